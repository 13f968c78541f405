// Window tests of practising one canton: the submenu "Kanton", the draws it limits and the
// kinds that ignore it, the count field capped, the title line naming the canton, and a due
// review during the practice.
#include "cantonpool.h"
#include "mapview.h"
#include "progressstore.h"
#include "quizrules.h"
#include "windowtestkit.h"

#include <QAction>
#include <QActionGroup>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <optional>

namespace {

QPushButton *QuestionButton() { return MainControl<QPushButton>("btQuestion"); }
QLineEdit *CountField() { return MainControl<QLineEdit>("edQuestions"); }
QString Title() { return MainControl<QLabel>("laQuiz")->text(); }
// The canton's communes in the shipped data.
QSet<std::int32_t> CommunesIn(const std::string &canton)
{
    const std::vector<std::int32_t> indexes = CommunesOfCanton(fTarvo1->Communes(), canton);
    return QSet<std::int32_t>(indexes.begin(), indexes.end());
}

} // namespace

class TestCantons : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void submenuListsTheCantonsInTheDataOrder();
    void cantonLimitsTheDraws_data();
    void cantonLimitsTheDraws();
    void cantonIgnoredByKindsWhoseAnswersItWouldFix_data();
    void cantonIgnoredByKindsWhoseAnswersItWouldFix();
    void choosingACantonStartsTheQuizAgain();
    void countComesBackOnceTheCantonNoLongerCaps_data();
    void countComesBackOnceTheCantonNoLongerCaps();
    void dueReviewShowsWhatItAsks_data();
    void dueReviewShowsWhatItAsks();

private:
    void Start();
    std::optional<TQuizFolder> folder;
};

void TestCantons::Start()
{
    folder.emplace();
    StartQuizIn(*folder, ShippedData());
}

void TestCantons::cleanup()
{
    EndQuiz();
    folder.reset();
}

void TestCantons::submenuListsTheCantonsInTheDataOrder()
{
    Start();
    const QList<QAction *> choices = MainControl<QMenu>("mLearnCanton")->actions();
    QCOMPARE(choices.size(), 13);
    QCOMPARE(choices[0]->text(), QStringLiteral("Ganz Lëtzebuerg"));
    QVERIFY(choices[0]->isChecked());
    for (int index = 0; index < 13; ++index) {
        QCOMPARE(choices[index], CantonChoice(index));
        QVERIFY(choices[index]->isCheckable());
        QVERIFY(choices[index]->actionGroup() && choices[index]->actionGroup()->isExclusive());
        if (index > 0)
            QCOMPARE(choices[index]->text(),
                     QString::fromStdString(fTarvo1->Cantons()[std::size_t(index - 1)]));
    }
    // With the whole country, the title lines stay as they are.
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz2");
    QCOMPARE(Title(), QStringLiteral("Rode vun der Awunnerzuel vun de Gemengen."));
}

void TestCantons::cantonLimitsTheDraws_data()
{
    QTest::addColumn<QByteArray>("menu");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("canton");
    QTest::newRow("inhabitants, Wolz")
        << QByteArray("mQuiz") << QByteArray("mQuiz2") << InhabitantsQuiz << 12;
    QTest::newRow("map, Esch-Uelzecht")
        << QByteArray("mLearn") << QByteArray("mLearnMapQuiz") << MapQuiz << 2;
    QTest::newRow("name, Réiden") << QByteArray("mLearn") << QByteArray("mLearnNameQuiz")
                                  << NameQuiz << 9;
}

// Asked for 50 questions, the quiz asks each of the canton's communes once, then ends.
void TestCantons::cantonLimitsTheDraws()
{
    QFETCH(QByteArray, menu);
    QFETCH(QByteArray, command);
    QFETCH(int, kind);
    QFETCH(int, canton);
    Start();
    const std::string cantonName = fTarvo1->Cantons()[std::size_t(canton - 1)];
    ChooseCanton(canton);
    ChooseMenu(fTarvo1, menu.constData(), command.constData());
    QCOMPARE(Title(),
             QString::fromStdString(TitleLine(QuizTitles[std::size_t(kind - 1)], cantonName)));
    QVERIFY(Title().contains(QStringLiteral(" – Kanton ") + QString::fromStdString(cantonName)));

    const QSet<std::int32_t> inCanton = CommunesIn(cantonName);
    QVERIFY(inCanton.size() > 1 && inCanton.size() < 50);
    std::vector<std::int32_t> asked;
    connect(fTarvo1, &TfTarvo1::questionAsked, this,
            [&asked](std::int32_t, std::int32_t entry) { asked.push_back(entry); });
    CountField()->setText(QStringLiteral("50"));
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    for (int question = 0; question < inCanton.size(); ++question) {
        QVERIFY(!verdict->seen);
        Click(QuestionButton());
        Click(QuestionButton());
    }
    QCOMPARE(CountField()->text(), QString::number(inCanton.size()));
    QVERIFY(verdict->seen);
    QCOMPARE(QSet<std::int32_t>(asked.begin(), asked.end()), inCanton);
    QCOMPARE(asked.size(), std::size_t(inCanton.size()));
}

void TestCantons::cantonIgnoredByKindsWhoseAnswersItWouldFix_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("total");
    QTest::newRow("canton") << QByteArray("mQuiz1") << CantonQuiz << 100;
    QTest::newRow("ward") << QByteArray("mQuiz3") << WardQuiz << 100;
    QTest::newRow("coat of arms") << QByteArray("mQuiz4") << EmblemQuiz << 12;
}

void TestCantons::cantonIgnoredByKindsWhoseAnswersItWouldFix()
{
    QFETCH(QByteArray, command);
    QFETCH(int, kind);
    QFETCH(int, total);
    Start();
    ChooseCanton(12);
    ChooseMenu(fTarvo1, "mQuiz", command.constData());
    QCOMPARE(Title(), QString::fromStdString(QuizTitles[std::size_t(kind - 1)]) + u'.');
    CountField()->setText(QStringLiteral("999"));
    Click(QuestionButton());
    QCOMPARE(CountField()->text(), QString::number(total));
}

// The quiz under way starts again on the canton's communes if it keeps to one, and the whole
// country brings the plain title back.
void TestCantons::choosingACantonStartsTheQuizAgain()
{
    Start();
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz2");
    Click(QuestionButton());
    QCOMPARE(QuestionButton()->text(), QStringLiteral("Äntwert"));
    ChooseCanton(12);
    QCOMPARE(Title(), QStringLiteral("Rode vun der Awunnerzuel vun de Gemengen – Kanton Wolz."));
    QCOMPARE(QuestionButton()->text(), QStringLiteral("Fro"));
    QCOMPARE(ScoreColumn(), QStringList(4, QString()));
    ChooseCanton(0);
    QCOMPARE(Title(), QStringLiteral("Rode vun der Awunnerzuel vun de Gemengen."));
    // A kind that ignores the canton goes on as it is.
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz1");
    Click(QuestionButton());
    ChooseCanton(3);
    QCOMPARE(QuestionButton()->text(), QStringLiteral("Äntwert"));
    QCOMPARE(Title(), QStringLiteral("Rode vum Kanton an deem d'Gemenge leien."));
}

void TestCantons::countComesBackOnceTheCantonNoLongerCaps_data()
{
    // The canton chosen after a quiz on Wolz's 7 communes, and what the learner types between.
    QTest::addColumn<int>("canton");
    QTest::addColumn<QString>("typed");
    QTest::newRow("whole country") << 0 << QString();
    QTest::newRow("a larger canton") << 2 << QString();
    QTest::newRow("typed after the verdict") << 0 << QStringLiteral("30");
}

void TestCantons::countComesBackOnceTheCantonNoLongerCaps()
{
    QFETCH(int, canton);
    QFETCH(QString, typed);
    Start();
    CountField()->setText(QStringLiteral("25"));
    ChooseCanton(12);
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz2");
    Click(QuestionButton());
    QCOMPARE(CountField()->text(), QStringLiteral("7"));
    if (!typed.isEmpty()) {
        const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
        Click(QuestionButton());
        for (int question = 1; question < 7; ++question) {
            Click(QuestionButton());
            Click(QuestionButton());
        }
        QVERIFY(verdict->seen);
        CountField()->selectAll();
        QTest::keyClicks(CountField(), typed);
    }
    ChooseCanton(canton);
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz2");
    Click(QuestionButton());
    const int pool =
        canton == 0 ? 100 : int(CommunesIn(fTarvo1->Cantons()[std::size_t(canton - 1)]).size());
    QVERIFY(pool > 7);
    QCOMPARE(CountField()->text(), typed.isEmpty() ? QString::number(std::min(25, pool)) : typed);
}

void TestCantons::dueReviewShowsWhatItAsks_data()
{
    QTest::addColumn<QStringList>("due");
    QTest::addColumn<bool>("inCanton");
    QTest::newRow("beyond the canton")
        << QStringList{QStringLiteral("Wolz"), QStringLiteral("Leideleng"),
                       QStringLiteral("Déifferdeng")}
        << false;
    QTest::newRow("within the canton")
        << QStringList{QStringLiteral("Wanseler"), QStringLiteral("Esch-Sauer")} << true;
}

// With Wolz practised, a review of the map quiz asks every card due; the title and the map keep
// to Wolz only when every one of them lies there. The quiz is told as started once it is set up.
void TestCantons::dueReviewShowsWhatItAsks()
{
    QFETCH(QStringList, due);
    QFETCH(bool, inCanton);
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        QVERIFY(store.SetRecording(true));
        const TMilliseconds twoDaysAgo =
            QDateTime::currentMSecsSinceEpoch() - 2 * 24 * 60 * 60 * 1000;
        for (const QString &commune : due)
            QVERIFY(store.Record({MapQuiz, commune.toStdString(), "", false, twoDaysAgo, 900}));
    }
    Start();
    ChooseCanton(12);
    QStringList countsWhenStarted;
    connect(fTarvo1, &TfTarvo1::quizStarted, this, [&countsWhenStarted] {
        countsWhenStarted << CountField()->text() + (CountField()->isReadOnly()
                                                         ? QStringLiteral(" read-only")
                                                         : QString());
    });
    ChooseInLearnSubmenu("mLearnDue", MainControl<QAction>("mLearnDue5"));
    QCOMPARE(countsWhenStarted,
             QStringList{QString::number(due.size()) + QStringLiteral(" read-only")});
    QCOMPARE(Title(),
             QString::fromStdString(TitleLine(QuizTitles[MapQuiz - 1], inCanton ? "Wolz" : "")));
    auto *map = fTarvo1->findChild<TMapView *>(QStringLiteral("pbMap"));
    QVERIFY(map);
    QCOMPARE(map->FramedCanton(), inCanton ? map->Map().CantonNamed("Wolz") : -1);

    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    QStringList asked;
    for (int question = 0; question < due.size(); ++question) {
        Click(QuestionButton());
        asked << MainControl<QLineEdit>("edQuestion")->text();
        Click(QuestionButton());
    }
    QVERIFY(verdict->seen);
    QCOMPARE(QSet<QString>(asked.begin(), asked.end()), QSet<QString>(due.begin(), due.end()));
    qunsetenv("XDG_DATA_HOME");
}

QTEST_MAIN(TestCantons)
#include "tst_cantons.moc"
