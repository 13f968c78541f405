// Window tests of the question cycle, the score grid and the verdict, played through whole quizzes.
#include "designlook.h"
#include "quizrules.h"
#include "startup.h"
#include "tarvo1.h"
#include "windowtestkit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <optional>

namespace {

// The order matters twice: a ward's index here is also its letter's index in WardLetters, and
// AnswerFor uses it as the item index in cobWards.
const QStringList Wards = {QStringLiteral("Norden"), QStringLiteral("Osten"),
                           QStringLiteral("Süden"), QStringLiteral("Zentrum")};
// Must stay parallel to Wards: 'S' is at index 2, as is "Süden".
const char *const WardLetters = "NOSZ";
// Highest population of each band, the limit itself included. The seven limits make eight bands,
// since index 7 stands for everything over 50000.
const int BandTops[] = {2500, 5000, 7500, 10000, 15000, 20000, 50000};

// What the tests expect of one commune. The ward is held as its full name from Wards, not as the
// letter used in the data line.
struct TRecord {
    QString canton;
    int inhabitants = 0;
    QString ward;
};

// The records of the sample data, by commune name.
QHash<QString, TRecord> SampleRecords()
{
    // One ward letter per canton, in the order of CantonList, so its three communes share a ward.
    // The string needs as many letters as there are cantons: running past its end would give an
    // index outside Wards.
    static const char wards[] = "NSOOSNZZNONN";
    QHash<QString, TRecord> records;
    const QStringList cantons = CantonList();
    // Populations come from the positions: the first canton's communes get 1001 to 1003, the
    // twelfth's 12001 to 12003. These values, like the names and wards, have to match what
    // SampleData writes, or right answers would be judged wrong.
    for (int index = 0; index < cantons.size(); ++index)
        for (int commune = 1; commune <= 3; ++commune)
            records.insert(cantons[index] + QString::number(commune),
                           {cantons[index], 1000 * (index + 1) + commune,
                            Wards[int(std::strchr(WardLetters, wards[index]) - WardLetters)]});
    return records;
}

// Counts the limits that the population exceeds: 2500 gives 0, 2501 gives 1, 50000 gives 6 and
// 50001 gives 7. The band test comes first in the loop, so the array is not read past its seventh
// entry.
int BandIndex(int inhabitants)
{
    int band = 0;
    while (band < 7 && inhabitants > BandTops[band])
        ++band;
    return band;
}

// One button serves both steps of a question: pressed as "Fro" it asks, pressed as "Äntwert" it
// judges.
QPushButton *QuestionButton() { return MainControl<QPushButton>("btQuestion"); }
QString EditText(const char *name) { return MainControl<QLineEdit>(name)->text(); }
QColor FeedbackColour()
{
    return MainControl<QLineEdit>("edEval")->palette().color(QPalette::Base);
}
// Taken from the style's standard palette, so it does not depend on what the feedback field shows
// at the moment.
QColor NormalColour() { return QApplication::style()->standardPalette().color(QPalette::Base); }

// The list and the item a user picks for the record, right or deliberately wrong.
std::pair<const char *, int> AnswerFor(int kind, const TRecord &record, bool right)
{
    // A wrong answer is the item after the right one, and the remainder wraps it round the end of
    // the list. For "Zentrum", item 3 of 4, the wrong pick is (3 + 1) % 4 = 0, "Norden". The
    // divisors must equal the item counts of the lists.
    const int shift = right ? 0 : 1;
    if (kind == CantonQuiz)
        return {"cobCanton", (int(CantonList().indexOf(record.canton)) + shift) % 12};
    if (kind == InhabitantsQuiz)
        return {"cobInhabitants", (BandIndex(record.inhabitants) + shift) % 8};
    // Any kind other than the first two ends up here, so the coat of arms quiz, which has no list
    // to pick from, must not be passed in.
    return {"cobWards", (int(Wards.indexOf(record.ward)) + shift) % 4};
}

// Builds the feedback expected after a wrong answer. The number is formatted with the default
// locale at the time of the call, which is why the tests fix that locale.
QString WrongLine(int kind, const QString &name, const TRecord &record)
{
    if (kind == CantonQuiz)
        return QStringLiteral("Falsch! %1 läit am Kanton %2.").arg(name, record.canton);
    if (kind == InhabitantsQuiz)
        return QStringLiteral("Falsch! %1 huet %2 Awunner.")
            .arg(name, QLocale().toString(record.inhabitants));
    return QStringLiteral("Falsch! %1 gehéiert zum Wahlbezierk %2.").arg(name, record.ward);
}

// Asks and answers as many questions as given, whatever the answer; returns what was asked.
QSet<QString> AskAndAnswer(int questions)
{
    QSet<QString> asked;
    // Two presses make one question, and the lists stay as they are. The names go into a set, so a
    // result as large as the number of questions proves that no name was repeated.
    for (int question = 0; question < questions; ++question) {
        Click(QuestionButton());
        asked.insert(EditText("edQuestion"));
        Click(QuestionButton());
    }
    return asked;
}

// Indexed by quiz kind. Kinds count from 1, so entry 0 only fills the place.
const char *const Commands[] = {nullptr, "mQuiz1", "mQuiz2", "mQuiz3", "mQuiz4"};

} // namespace

class TestQuestionCycle : public QObject {
    Q_OBJECT

private slots:
    // Fixes the thousands separator for the run, whatever the machine's regional settings are. A
    // test that changes the default locale has to set this one again.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup();

    void countFieldFixesTotal_data();
    void countFieldFixesTotal();
    void wholeQuizJudgesEveryAnswer_data();
    void wholeQuizJudgesEveryAnswer();
    void singleCommuneIsJudged_data();
    void singleCommuneIsJudged();
    void populationUsesRegionalSeparator_data();
    void populationUsesRegionalSeparator();
    void answerListKeepsLastChoice();
    void badBandTextIsReportedAndNotJudged();
    void shippedDataAsksDifferentCommunes();
    void totalAboveTableEndsNormally();
    void emptyTableAsksOnlyCantons();
    void coatOfArmsQuizAsksEachCantonOnce();
    void feedbackTextStandsOutOnItsFill_data();
    void feedbackTextStandsOutOnItsFill();
    void doubleClickIsOnePress_data();
    void doubleClickIsOnePress();

private:
    void Start(const QByteArray &data, int kind);
    // Asks one question and answers it; returns the name asked.
    QString PlayQuestion(int kind, const QHash<QString, TRecord> &records, bool right);
    // Optional, so that each test and each data row can have a folder of its own: Start creates it
    // and cleanup removes it.
    std::optional<TQuizFolder> folder;
};

// The folder must exist before the quiz is started in it, and the main window must exist before
// its menu can be used. The kind is an index into Commands, from 1 to 4.
void TestQuestionCycle::Start(const QByteArray &data, int kind)
{
    folder.emplace();
    StartQuizIn(*folder, data);
    ChooseMenu(fTarvo1, "mQuiz", Commands[kind]);
}

// Qt Test calls this after each test function and data row, also after a failed one. The quiz ends
// first, so its windows do not outlive the folder they were started in.
void TestQuestionCycle::cleanup()
{
    EndQuiz();
    folder.reset();
}

// The name can be read only after the first press, and it decides which item is right. The item
// has to be picked before the second press, which judges whatever the list then shows. The name is
// returned so that callers can look for repeats.
QString TestQuestionCycle::PlayQuestion(int kind, const QHash<QString, TRecord> &records,
                                        bool right)
{
    Click(QuestionButton());
    const QString name = EditText("edQuestion");
    const auto [list, item] = AnswerFor(kind, records.value(name), right);
    ChooseComboItem(MainControl<QComboBox>(list), item);
    Click(QuestionButton());
    return name;
}

// The rows show both limits. Nothing, 0 and 5 are raised to 10, and 999 is lowered to the 36
// communes of the sample data. A number within the limits keeps its typed form, so "025" stays in
// the field while the label counts to 25.
void TestQuestionCycle::countFieldFixesTotal_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("label");
    QTest::newRow("empty") << QString() << QStringLiteral("10") << QStringLiteral("Fro 1/10.");
    QTest::newRow("5") << QStringLiteral("5") << QStringLiteral("10")
                       << QStringLiteral("Fro 1/10.");
    QTest::newRow("0") << QStringLiteral("0") << QStringLiteral("10")
                       << QStringLiteral("Fro 1/10.");
    QTest::newRow("10") << QStringLiteral("10") << QStringLiteral("10")
                        << QStringLiteral("Fro 1/10.");
    QTest::newRow("025") << QStringLiteral("025") << QStringLiteral("025")
                         << QStringLiteral("Fro 1/25.");
    QTest::newRow("above table") << QStringLiteral("999") << QStringLiteral("36")
                                 << QStringLiteral("Fro 1/36.");
}

void TestQuestionCycle::countFieldFixesTotal()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, label);
    Start(SampleData(), CantonQuiz);
    auto *count = MainControl<QLineEdit>("edQuestions");
    Click(count);
    count->selectAll();
    // The field is emptied first because it may already hold a number. For the empty row keyClicks
    // then types nothing, and the field is still empty when the quiz begins.
    QTest::keyClick(count, Qt::Key_Backspace);
    QTest::keyClicks(count, typed);
    // The first press settles the total: it corrects the field, locks it and asks question 1.
    Click(QuestionButton());
    QCOMPARE(count->text(), shown);
    QVERIFY(count->isReadOnly());
    QCOMPARE(MainControl<QLabel>("laQuestion")->text(), label);
    QCOMPARE(QuestionButton()->text(), QStringLiteral("Äntwert"));
    QCOMPARE(QApplication::focusWidget(), QuestionButton());
}

// Each string has ten letters to match the total of ten set in the test. The rows end at 80, 0,
// 50, 100, 30 and 60 percent, so the verdict is checked for several scores.
void TestQuestionCycle::wholeQuizJudgesEveryAnswer_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("answers"); // R right, W wrong, one per question
    QTest::newRow("canton, 8 right") << int(CantonQuiz) << QStringLiteral("RRWRRRWRRR");
    QTest::newRow("canton, none right") << int(CantonQuiz) << QStringLiteral("WWWWWWWWWW");
    QTest::newRow("inhabitants, 5 right") << int(InhabitantsQuiz) << QStringLiteral("RWRWRWRWRW");
    QTest::newRow("inhabitants, all right") << int(InhabitantsQuiz) << QStringLiteral("RRRRRRRRRR");
    QTest::newRow("ward, 3 right") << int(WardQuiz) << QStringLiteral("WWRWWRWWRW");
    QTest::newRow("ward, 6 right") << int(WardQuiz) << QStringLiteral("RRRRRRWWWW");
}

void TestQuestionCycle::wholeQuizJudgesEveryAnswer()
{
    QFETCH(int, kind);
    QFETCH(QString, answers);
    Start(SampleData(), kind);
    // Has to equal the length of the answer string: with another total the verdict would not come
    // at the last letter.
    MainControl<QLineEdit>("edQuestions")->setText(QStringLiteral("10"));
    const QHash<QString, TRecord> records = SampleRecords();
    // Prepared before the first question because the box opens during the press that judges the
    // last one, before that click returns to the test.
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    std::vector<TJudgedQuestion> judged;
    // The vector is a local caught by reference, so answers may be given only while this function
    // runs. The menu command at the end starts a new quiz but answers nothing in it.
    connect(fTarvo1, &TfTarvo1::answerJudged, this,
            [&judged](const TJudgedQuestion &question) { judged.push_back(question); });
    QSet<QString> asked;
    int right = 0;
    for (int question = 0; question < answers.size(); ++question) {
        const bool answerRight = answers[question] == QLatin1Char('R');
        const QString name = PlayQuestion(kind, records, answerRight);
        asked.insert(name);
        right += answerRight;
        // What the main window tells the windows that look back on the quiz.
        QCOMPARE(judged.size(), std::size_t(question + 1));
        const TJudgedQuestion &told = judged.back();
        // Asks for the right item even when a wrong one was played, so that its text can be
        // compared with what the signal calls right. The list still shows the item that was given.
        const auto [list, rightItem] = AnswerFor(kind, records.value(name), true);
        auto *answerList = MainControl<QComboBox>(list);
        QCOMPARE(told.Kind, kind);
        QCOMPARE(told.Number, question + 1);
        QCOMPARE(QString::fromStdString(told.Question), name);
        QCOMPARE(QString::fromStdString(told.Given), answerList->currentText());
        QCOMPARE(QString::fromStdString(told.Right), answerList->itemText(rightItem));
        QCOMPARE(told.Correct, answerRight);
        QCOMPARE(MainControl<QLabel>("laQuestion")->text(),
                 QStringLiteral("Fro %1/10.").arg(question + 1));
        QCOMPARE(EditText("edEval"), answerRight ? QStringLiteral("Dat ass richteg!")
                                                 : WrongLine(kind, name, records.value(name)));
        QCOMPARE(FeedbackColour(), answerRight ? QColor(0, 255, 0) : QColor(255, 0, 0));
        // The running score is checked after each answer. For "RRW" the calls are (1, 1), (2, 2)
        // and (3, 2).
        QCOMPARE(ScoreColumn(), ExpectedScore(question + 1, right));
        QCOMPARE(QuestionButton()->text(), QStringLiteral("Fro"));
        // The verdict must appear with the last answer and not earlier.
        QCOMPARE(verdict->seen, question == answers.size() - 1);
    }
    // Ten different names for ten questions: no commune was asked twice.
    QCOMPARE(asked.size(), answers.size());
    QCOMPARE(verdict->title, QStringLiteral("Enn vum Quiz\""));
    QCOMPARE(verdict->icon, QMessageBox::Information);
    QCOMPARE(verdict->textFormat, Qt::PlainText);
    QCOMPARE(verdict->text,
             QString::fromStdString(VerdictMessage(ScorePercentage(right, 10), kind)));
    QVERIFY(!QuestionButton()->isEnabled());
    // The number of questions is locked while a quiz runs and can be changed again once it has
    // ended.
    QVERIFY(!MainControl<QLineEdit>("edQuestions")->isReadOnly());

    // A new quiz from the menu can be played again.
    ChooseMenu(fTarvo1, "mQuiz", Commands[kind]);
    QVERIFY(QuestionButton()->isEnabled());
    // Choosing the quiz again clears all four cells of the score column.
    QCOMPARE(ScoreColumn(), QStringList(4, QString()));
}

// Each table holds a single commune, so the quiz has one question and the commune asked is known.
// The rows test both sides of a limit: 2500 belongs to item 0 and 2501 to item 1. A population of
// 0 is not even in the lowest band, and a canton written in another case does not count as the
// same.
void TestQuestionCycle::singleCommuneIsJudged_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("right");
    const auto commune = [](int inhabitants) {
        return DataLine(QStringLiteral("Edge"), QStringLiteral("Wolz"), inhabitants, 'N');
    };
    const QString bands = QStringLiteral("cobInhabitants");
    QTest::newRow("2500 in lowest band") << commune(2500) << 2 << bands << 0 << true;
    QTest::newRow("2500 not in next band") << commune(2500) << 2 << bands << 1 << false;
    QTest::newRow("2501 in next band") << commune(2501) << 2 << bands << 1 << true;
    QTest::newRow("2501 not in lowest band") << commune(2501) << 2 << bands << 0 << false;
    QTest::newRow("50000 in band below") << commune(50000) << 2 << bands << 6 << true;
    QTest::newRow("50000 not over 50000") << commune(50000) << 2 << bands << 7 << false;
    QTest::newRow("0 in no band") << commune(0) << 2 << bands << 0 << false;
    QTest::newRow("ward letter") << commune(10) << 3 << QStringLiteral("cobWards") << 0 << true;
    QTest::newRow("canton in other case")
        << DataLine(QStringLiteral("Edge"), QStringLiteral("wolz"), 10, 'N') << 1
        << QStringLiteral("cobCanton") << 11 << false;
}

void TestQuestionCycle::singleCommuneIsJudged()
{
    QFETCH(QByteArray, data);
    QFETCH(int, kind);
    QFETCH(QString, list);
    QFETCH(int, item);
    QFETCH(bool, right);
    Start(data, kind);
    // The only question is also the last, so its answer opens the verdict box, which must be
    // closed for the click to return. Its contents are not checked here.
    AnswerNextMessageBox(QMessageBox::Ok);
    Click(QuestionButton());
    // The size of the table goes before the minimum of ten questions: one commune gives a total of
    // 1.
    QCOMPARE(MainControl<QLabel>("laQuestion")->text(), QStringLiteral("Fro 1/1."));
    ChooseComboItem(fTarvo1->findChild<QComboBox *>(list), item);
    Click(QuestionButton());
    // Compares two truth values, so the rows need not spell out the feedback for wrong answers.
    QCOMPARE(EditText("edEval") == QStringLiteral("Dat ass richteg!"), right);
    QCOMPARE(ScoreColumn(), ExpectedScore(1, right ? 1 : 0));
    QVERIFY(!QuestionButton()->isEnabled());
}

void TestQuestionCycle::populationUsesRegionalSeparator_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("line");
    QTest::newRow("full stop") << QLocale(QLocale::German, QLocale::Germany)
                               << QStringLiteral("Falsch! Edge huet 2.500 Awunner.");
    QTest::newRow("comma") << QLocale(QLocale::English, QLocale::UnitedStates)
                           << QStringLiteral("Falsch! Edge huet 2,500 Awunner.");
}

void TestQuestionCycle::populationUsesRegionalSeparator()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, line);
    // Set before the quiz starts, so that everything in it is formatted with the row's locale.
    QLocale::setDefault(locale);
    Start(DataLine(QStringLiteral("Edge"), QStringLiteral("Wolz"), 2500, 'N'), InhabitantsQuiz);
    AnswerNextMessageBox(QMessageBox::Ok);
    Click(QuestionButton());
    // Item 1 is the band above 2500 and so a wrong answer. Only the feedback for a wrong answer
    // names the population.
    ChooseComboItem(MainControl<QComboBox>("cobInhabitants"), 1);
    Click(QuestionButton());
    // Restored before the comparison, because a failing QCOMPARE leaves the function at once and
    // later tests would run with the wrong locale. The feedback text is already made by then.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(EditText("edEval"), line);
}

void TestQuestionCycle::answerListKeepsLastChoice()
{
    Start(SampleData(), WardQuiz);
    Click(QuestionButton());
    ChooseComboItem(MainControl<QComboBox>("cobWards"), 2);
    Click(QuestionButton());
    // The third press asks the second question. It clears the feedback text and its colour but
    // leaves the list at item 2, "Süden".
    Click(QuestionButton());
    QCOMPARE(MainControl<QComboBox>("cobWards")->currentText(), QStringLiteral("Süden"));
    QCOMPARE(EditText("edEval"), QString());
    QCOMPARE(FeedbackColour(), NormalColour());
}

void TestQuestionCycle::badBandTextIsReportedAndNotJudged()
{
    Start(SampleData(), InhabitantsQuiz);
    Click(QuestionButton());
    // Judging reads the limits of a band from the text of the item, so a text without a number
    // makes it fail.
    MainControl<QComboBox>("cobInhabitants")->setItemText(0, QStringLiteral("vill"));
    const auto error = AnswerNextMessageBox(QMessageBox::Ok);
    Click(QuestionButton());
    QVERIFY(error->seen);
    QVERIFY(error->text.startsWith(QStringLiteral("\"vill\" is an invalid integer.")));
    // After the error the same question is still open: the button still offers to judge, and
    // neither feedback nor score has changed.
    QCOMPARE(QuestionButton()->text(), QStringLiteral("Äntwert"));
    QCOMPARE(EditText("edEval"), QString());
    QCOMPARE(ScoreColumn(), QStringList(4, QString()));
}

void TestQuestionCycle::shippedDataAsksDifferentCommunes()
{
    // SOURCE_DIR is a string literal set by the build and joined to the path at compile time, so
    // the file is found whatever the working directory is.
    QFile shipped(QStringLiteral(SOURCE_DIR "/runtime/Gemengen.txt"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    Start(shipped.readAll(), CantonQuiz);
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    // The total is left at its initial 25, so 25 names in the set mean that all were different and
    // that the last answer ended the quiz.
    QCOMPARE(AskAndAnswer(25).size(), 25);
    QVERIFY(verdict->seen);
}

void TestQuestionCycle::totalAboveTableEndsNormally()
{
    Start(SampleData(), CantonQuiz);
    MainControl<QLineEdit>("edQuestions")->setText(QStringLiteral("999"));
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    // The total of 999 falls to the 36 communes of the table. Each is asked once, and the quiz
    // then ends instead of looking for a 37th.
    QCOMPARE(AskAndAnswer(36).size(), 36);
    QCOMPARE(EditText("edQuestions"), QStringLiteral("36"));
    QVERIFY(verdict->seen);
    QVERIFY(!QuestionButton()->isEnabled());
}

void TestQuestionCycle::emptyTableAsksOnlyCantons()
{
    // A comment and an empty line give no communes.
    Start("# only a comment\n\n", CantonQuiz);
    for (int kind : {CantonQuiz, InhabitantsQuiz, WardQuiz, EmblemQuiz}) {
        ChooseMenu(fTarvo1, "mQuiz", Commands[kind]);
        // The coat of arms quiz asks about cantons, which do not come from the table, so it alone
        // can still be played.
        QCOMPARE(QuestionButton()->isEnabled(), kind == EmblemQuiz);
    }
}

void TestQuestionCycle::coatOfArmsQuizAsksEachCantonOnce()
{
    Start(SampleData(), EmblemQuiz);
    auto *emblemButton = MainControl<QPushButton>("btEmblem");
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    QStringList asked;
    for (int question = 0; question < 12; ++question) {
        Click(QuestionButton());
        asked << EditText("edQuestion");
        QVERIFY(emblemButton->isEnabled());
        // In this quiz the focus moves to the button for picking a coat of arms, not to the
        // question button as in the canton quiz.
        QCOMPARE(QApplication::focusWidget(), emblemButton);
        Click(QuestionButton()); // answered without a coat of arms picked
        QVERIFY(!emblemButton->isEnabled());
        // The space at the end belongs to the expected text: nothing follows it when no coat of
        // arms was picked.
        QCOMPARE(EditText("edEval"), QStringLiteral("Falsch! "));
        QCOMPARE(FeedbackColour(), QColor(255, 0, 0));
    }
    asked.sort();
    // Equal sorted lists prove that each canton was asked exactly once. This relies on CantonList
    // being in the order that QStringList::sort gives.
    QCOMPARE(asked, CantonList());
    QCOMPARE(
        verdict->text,
        QStringLiteral("Kee Grond fir opzeginn! De Courage an zwou Hänn huelen a weider üben!"));
    // The total was lowered to the number of cantons, although the table holds 36 communes.
    QCOMPARE(EditText("edQuestions"), QStringLiteral("12"));
}

void TestQuestionCycle::feedbackTextStandsOutOnItsFill_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("right");
    QTest::newRow("light, right") << false << true;
    QTest::newRow("light, wrong") << false << false;
    QTest::newRow("dark, right") << true << true;
    QTest::newRow("dark, wrong") << true << false;
}

// A dark theme's light text on the marks' colours cannot be read; the light theme's black text
// stays as it is.
void TestQuestionCycle::feedbackTextStandsOutOnItsFill()
{
    QFETCH(bool, dark);
    QFETCH(bool, right);
    // The palette belongs to the whole application, so it is kept here to be put back for the
    // tests that follow.
    const QPalette before = QApplication::palette();
    QPalette palette = QApplication::style()->standardPalette();
    if (dark) {
        for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, QColor(42, 42, 42));
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, Qt::white);
    }
    // Set before the quiz starts, so that its windows are created with the theme under test.
    QApplication::setPalette(palette);
    Start(SampleData(), CantonQuiz);
    PlayQuestion(CantonQuiz, SampleRecords(), right);
    // A copy taken while the theme is still set. The old palette is put back before the checks,
    // because a failing one would leave the function and the dark palette with it.
    const QPalette shown = MainControl<QLineEdit>("edEval")->palette();
    QApplication::setPalette(before);
    QCOMPARE(shown.color(QPalette::Base), right ? QColor(0, 255, 0) : QColor(255, 0, 0));
    // By the usual luminance formula white on this red reaches about 4.0 and on this green about
    // 1.4, so a dark theme's white text fails on both fills. Black reaches about 5.3 and 15.3.
    QVERIFY2(ContrastRatio(shown.color(QPalette::Text), shown.color(QPalette::Base)) >= 4.5,
             qPrintable(shown.color(QPalette::Text).name()));
    if (!dark)
        QCOMPARE(shown.color(QPalette::Text), palette.color(QPalette::Text));
}

// The rows start the double click from either state of the button. If the second press counted
// too, "on Fro" would judge the question it had just asked, and "on Äntwert" would go on to "Fro
// 2/25.".
void TestQuestionCycle::doubleClickIsOnePress_data()
{
    QTest::addColumn<bool>("questionWaits");
    QTest::newRow("on Fro") << false;
    QTest::newRow("on Äntwert") << true;
}

// A double click as the window system reports it: two presses close together in time and place.
void TestQuestionCycle::doubleClickIsOnePress()
{
    QFETCH(bool, questionWaits);
    Start(SampleData(), CantonQuiz);
    if (questionWaits)
        Click(QuestionButton());
    QPushButton *button = QuestionButton();
    // Sent to the window rather than the button, so it takes Qt's normal way to the widget under
    // the pointer. The position must therefore be in the main window's coordinates.
    QTest::mouseDClick(fTarvo1->windowHandle(), Qt::LeftButton, {},
                       button->mapTo(fTarvo1, button->rect().center()));
    QCOMPARE(MainControl<QLabel>("laQuestion")->text(), QStringLiteral("Fro 1/25."));
    QCOMPARE(button->text(), questionWaits ? QStringLiteral("Fro") : QStringLiteral("Äntwert"));
    // Feedback appears only when the double click began on "Äntwert", where its one press judged
    // the question.
    QCOMPARE(EditText("edEval").isEmpty(), !questionWaits);
    QCOMPARE(ScoreColumn().first(), questionWaits ? QStringLiteral("    1") : QString());
}

// Supplies main, which creates the application object and runs the private slots. The moc output
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestQuestionCycle)
#include "tst_questioncycle.moc"
