// Window tests of recording the learner's progress and of the due reviews: played through the
// real windows, with the store read as an outside tool reads it. Run with "--child FOLDER N",
// the test program is a player of its own, for the tests that need another process.
#include "cantonpool.h"
#include "emblemimage.h"
#include "emblems.h"
#include "mapview.h"
#include "progressstore.h"
#include "quizkinds.h"
#include "quizrules.h"
#include "recording.h"
#include "startup.h"
#include "storefixtures.h"
#include "tarvo1.h"
#include "testclock.h"
#include "windowtestkit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

constexpr TMilliseconds Minute = 60 * 1000;
constexpr TMilliseconds Day = 24 * 60 * Minute;
const QString NoAnswer = QStringLiteral("–");

QString StorePath(const QTemporaryDir &home)
{
    return home.filePath(QStringLiteral("valdora1/progress.sqlite"));
}

// A connection of another program to the store, named "other".
QSqlDatabase OtherProgram(const QString &path)
{
    QSqlDatabase other =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    other.setDatabaseName(path);
    other.open();
    return other;
}

QAction *RecordCommand() { return MainControl<QAction>("mLearnRecord"); }
QAction *DueCommand(int kind)
{
    return MainControl<QAction>(qPrintable(QStringLiteral("mLearnDue%1").arg(kind)));
}
QPushButton *QuestionButton() { return MainControl<QPushButton>("btQuestion"); }
QString Asked() { return MainControl<QLineEdit>("edQuestion")->text(); }

// The due commands of the kinds as the submenu shows them once opened, and whether each can be
// chosen; the one over all kinds is tested with the mixed reviews.
QStringList ShownDueCommands()
{
    auto *menuBar = fTarvo1->findChild<QMenuBar *>(QStringLiteral("mMenu"));
    auto *learn = MainControl<QMenu>("mLearn");
    auto *due = MainControl<QMenu>("mLearnDue");
    QTest::mouseClick(menuBar, Qt::LeftButton, {},
                      menuBar->actionGeometry(learn->menuAction()).center());
    [&] { QTRY_VERIFY(learn->isVisible()); }();
    QTest::mouseClick(learn, Qt::LeftButton, {}, learn->actionGeometry(due->menuAction()).center());
    [&] { QTRY_VERIFY(due->isVisible()); }();
    QStringList shown;
    for (QAction *command : due->actions()) {
        if (command != DueCommand(0))
            shown << WithoutAccessLetter(command->text()) +
                         (command->isEnabled() ? QString() : QStringLiteral(" (aus)"));
    }
    QTest::keyClick(due, Qt::Key_Escape);
    QTest::keyClick(learn, Qt::Key_Escape);
    return shown;
}

void ChooseDueReview(int kind)
{
    auto *menuBar = fTarvo1->findChild<QMenuBar *>(QStringLiteral("mMenu"));
    auto *learn = MainControl<QMenu>("mLearn");
    auto *due = MainControl<QMenu>("mLearnDue");
    QTest::mouseClick(menuBar, Qt::LeftButton, {},
                      menuBar->actionGeometry(learn->menuAction()).center());
    QTRY_VERIFY(learn->isVisible());
    QTest::mouseClick(learn, Qt::LeftButton, {}, learn->actionGeometry(due->menuAction()).center());
    QTRY_VERIFY(due->isVisible());
    QTest::mouseClick(due, Qt::LeftButton, {}, due->actionGeometry(DueCommand(kind)).center());
}

// Texts written as plain literals.
QStringList Texts(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}

QStringList DueTexts(std::initializer_list<const char *> counts)
{
    const QStringList kinds = {QStringLiteral("Kantonen"),      QStringLiteral("Awunner"),
                               QStringLiteral("Wahlbezierker"), QStringLiteral("Wopen"),
                               QStringLiteral("Kaart"),         QStringLiteral("Nimm"),
                               QStringLiteral("Noperen")};
    QStringList texts;
    for (int kind = 0; kind < kinds.size(); ++kind)
        texts << kinds[kind] + QStringLiteral(": ") + QString::fromUtf8(counts.begin()[kind]);
    return texts;
}

// Answers the canton question asked, right or wrong; returns the answer given.
QString AnswerCanton(bool right)
{
    const QString asked = Asked();
    const QString canton = asked.left(asked.size() - 1); // the sample communes are canton + digit
    const int rightItem = int(CantonList().indexOf(canton));
    auto *list = MainControl<QComboBox>("cobCanton");
    ChooseComboItem(list, right ? rightItem : (rightItem + 1) % 12);
    const QString given = list->currentText();
    Click(QuestionButton());
    return given;
}

// The mixed review's question asked, answered right or wrong in its own kind's control: the
// canton list, the coat-of-arms picker, or a click on the map.
void AnswerMixed(bool right)
{
    const std::string asked = Asked().toStdString();
    const TTownships &communes = fTarvo1->Communes();
    const auto commune =
        std::find_if(communes.begin(), communes.end(),
                     [&](const TTownship &township) { return township.Name == asked; });
    if (MainControl<QComboBox>("cobCanton")->isVisible()) {
        const int rightItem = int(CantonList().indexOf(QString::fromStdString(commune->Canton)));
        ChooseComboItem(MainControl<QComboBox>("cobCanton"),
                        right ? rightItem : (rightItem + 1) % 12);
    } else if (MainControl<QPushButton>("btEmblem")->isVisible()) {
        // The fixture pictures are 40 + canton index pixels wide.
        const int canton = int(CantonList().indexOf(Asked())) + (right ? 0 : 1);
        OnNextModalDialog(
            [canton](QWidget *) {
                for (auto *slot : fEmblems->findChildren<TEmblemImage *>())
                    if (slot->picture().width() == 40 + canton % 12)
                        Click(slot);
                Click(fEmblems->findChild<QPushButton *>(QStringLiteral("btOK")));
            },
            "TfEmblems");
        Click(MainControl<QPushButton>("btEmblem"));
    } else {
        auto *map = fTarvo1->findChild<TMapView *>(QStringLiteral("pbMap"));
        const TCommuneMap &regions = map->Map();
        const std::int32_t region = regions.CommuneNamed(right ? asked : "Mamer");
        const QPointF label = regions.Communes()[static_cast<std::size_t>(region)].LabelPoint;
        QTest::mouseClick(map, Qt::LeftButton, {}, map->ToView().map(label).toPoint());
    }
    Click(QuestionButton());
}

// The kind the main window shows: the one whose title line it shows.
int ShownKind()
{
    const QString title = MainControl<QLabel>("laQuiz")->text();
    for (int kind = 1; KnowsKind(kind); ++kind)
        if (title == QString::fromStdString(TitleLine(QuizTitles[std::size_t(kind - 1)], "")))
            return kind;
    return 0;
}

// Turns recording on with a real click on the command.
void TurnRecordingOn() { ChooseMenu(fTarvo1, "mLearn", "mLearnRecord"); }

// The child's play: starts in the quiz folder of its working directory, turns recording on and
// answers canton questions, telling each answer on its output once the feedback line shows it;
// it never reaches a verdict. A negative count answers until it is killed.
int PlayInChild(int answers)
{
    // No one answers a message here: it is told, and the player gives up.
    QTimer messages;
    QObject::connect(&messages, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "message: %s\n", qPrintable(box->text()));
            std::_Exit(4);
        }
    });
    messages.start(50);
    CreateWindows();
    ShowMainWindow();
    if (!QTest::qWaitFor([] { return WindowsPrepared(); }, 60000)) {
        std::fprintf(stderr, "the windows were not prepared\n");
        return 2;
    }
    // The other player may have turned it on already, in the store both read.
    if (!RecordCommand()->isChecked())
        RecordCommand()->trigger();
    if (!RecordCommand()->isChecked()) {
        std::fprintf(stderr, "recording did not start\n");
        return 3;
    }
    for (int answer = 1; answers < 0 || answer <= answers; ++answer) {
        if (answer % 9 == 1)
            MainControl<QAction>("mQuiz1")->trigger();
        QuestionButton()->click();
        MainControl<QComboBox>("cobCanton")->setCurrentIndex(answer % 12);
        QuestionButton()->click();
        std::printf("answered %d\n", answer);
        std::fflush(stdout);
    }
    DestroyWindows();
    return 0;
}

} // namespace

class TestRecording : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesNothingWhileRecordingIsOff();
    void writesNothingBesideAStoreWhileRecordingIsOff();
    void tellsOfEachAnswerOnceAsStored();
    void recordsAnswersOfTwoKinds();
    void commitsBeforeTheFeedbackIsPainted();
    void asksExactlyTheDueItemsAfterARestart();
    void dueCountsFollowTheProgramsClock();
    void keepsEveryAnswerOfAKilledProcess();
    void leavesABadStoreAsItIs_data();
    void leavesABadStoreAsItIs();
    void tellsOfAnAnswerThatCannotBeStored();
    void tellsOfItsStoreRemoved();
    void goesOnOnceAStoreInUseIsFree();
    void keepsANameWithQuotesVerbatim();
    void reviewsAndRecordsTheNameQuiz();
    void reviewsAndRecordsTheNeighbourQuiz();
    void reviewsEveryKindInOneQuiz();
    void showsTheNameFieldForItsQuestionsOnly();
    void recordsTwoProcessesAtOnce();

private:
    void Start(const QByteArray &data = SampleData());
    // Starts, turns recording on and records one right answer.
    void StartRecordingOne();
    QProcess *StartChild(const QString &home, int answers);

    std::unique_ptr<QTemporaryDir> home;
    std::optional<TQuizFolder> folder;
    std::vector<std::unique_ptr<QTemporaryDir>> childFolders;
};

void TestRecording::init()
{
    home = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", home->path().toUtf8());
}

void TestRecording::cleanup()
{
    EndQuiz();
    folder.reset();
    childFolders.clear();
    home.reset();
    qunsetenv("XDG_DATA_HOME");
}

void TestRecording::Start(const QByteArray &data)
{
    folder.emplace();
    StartQuizIn(*folder, data);
}

void TestRecording::StartRecordingOne()
{
    Start();
    TurnRecordingOn();
    Click(QuestionButton());
    AnswerCanton(true);
}

void TestRecording::writesNothingWhileRecordingIsOff()
{
    Start();
    QVERIFY(!RecordCommand()->isChecked());
    QCOMPARE(ShownDueCommands(),
             DueTexts({"0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)",
                       "0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)"}));
    for (int question = 0; question < 3; ++question) {
        Click(QuestionButton());
        AnswerCanton(question != 1);
    }
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz4");
    Click(QuestionButton());
    Click(QuestionButton());
    EndQuiz();
    QVERIFY(QDir(home->path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// With a store and recording off, the store is only read, by the due commands, the progress
// window and the map's layer: nothing is written into it or made beside it. Recording turned on
// and off again leaves nothing beside it either.
void TestRecording::writesNothingBesideAStoreWhileRecordingIsOff()
{
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        QVERIFY(store.Record(
            {1, "Wolz2", "Wolz", false, QDateTime::currentMSecsSinceEpoch() - Day, 900}));
        QVERIFY(store.Record({5, "Wolz", "Wolz", true, QDateTime::currentMSecsSinceEpoch(), 900}));
    }
    const QString storeFolder = QFileInfo(StorePath(*home)).absolutePath();
    const TFolderSnapshot before(storeFolder);
    Start();
    QCOMPARE(ShownDueCommands(),
             DueTexts({"1 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)",
                       "0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)"}));
    for (const bool right : {true, false}) {
        Click(QuestionButton());
        AnswerCanton(right);
    }
    ChooseMenu(fTarvo1, "mLearn", "mLearnProgress");
    QTRY_VERIFY(MainControl<QWidget>("fProgress") &&
                MainControl<QWidget>("fProgress")->isVisible());
    ChooseMenu(fTarvo1, "mLearn", "mLearnMap");
    auto *layers = MainControl<QComboBox>("cobMapLayer");
    QTRY_VERIFY(layers->isVisible());
    ChooseComboItem(layers, 1);
    QCOMPARE(TFolderSnapshot(storeFolder), before);

    fTarvo1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fTarvo1));
    TurnRecordingOn();
    Click(QuestionButton());
    AnswerCanton(true);
    ChooseMenu(fTarvo1, "mLearn", "mLearnRecord");
    QVERIFY(!RecordCommand()->isChecked());
    QCOMPARE(QDir(storeFolder).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("progress.sqlite")});
}

// Each answer judged is told once, after it is stored, with its card as saved; with nothing
// while recording is off.
void TestRecording::tellsOfEachAnswerOnceAsStored()
{
    Start();
    auto *recording = fTarvo1->findChild<TProgressRecording *>();
    QVERIFY(recording);
    std::vector<std::vector<TRecordedAnswer>> told;
    connect(recording, &TProgressRecording::answerHandled, this,
            [&told](const std::vector<TRecordedAnswer> &stored) { told.push_back(stored); });
    Click(QuestionButton());
    AnswerCanton(true);
    QCOMPARE(told.size(), std::size_t(1));
    QVERIFY(told.front().empty());

    TurnRecordingOn();
    QMap<QString, QString> toldCards; // the last told of each item
    for (const bool right : {true, false}) {
        Click(QuestionButton());
        AnswerCanton(right);
        QCOMPARE(told.back().size(), std::size_t(1));
        const TRecordedAnswer &stored = told.back().front();
        QCOMPARE(QString::fromStdString(stored.Answer.Item), Asked());
        toldCards[QString::fromStdString(stored.Answer.Item)] = QStringLiteral("%1|%2|%3|%4|%5")
                                                                    .arg(stored.Answer.Kind)
                                                                    .arg(int(stored.Card.State))
                                                                    .arg(stored.Card.Reps)
                                                                    .arg(stored.Card.Due)
                                                                    .arg(stored.Card.LastReview);
    }
    QCOMPARE(told.size(), std::size_t(3));
    const TSqlReader reader(StorePath(*home));
    QStringList saved;
    for (const QString &item : toldCards.keys())
        saved << reader
                     .Values(QStringLiteral("SELECT kind || '|' || state || '|' || reps || '|' || "
                                            "due || '|' || last_review FROM card WHERE item = '%1'")
                                 .arg(item))
                     .join(QString());
    QCOMPARE(saved, toldCards.values());
}

// A canton question right and one wrong, then a coat of arms left unpicked.
void TestRecording::recordsAnswersOfTwoKinds()
{
    Start();
    TurnRecordingOn();
    QVERIFY(RecordCommand()->isChecked());
    const TMilliseconds before = QDateTime::currentMSecsSinceEpoch();
    QStringList expected;
    for (const bool right : {true, false}) {
        Click(QuestionButton());
        const QString asked = Asked();
        QTest::qWait(20);
        const QString given = AnswerCanton(right);
        expected
            << QStringLiteral("1|%1|%2|%3|%4").arg(asked, given).arg(int(right)).arg(right ? 3 : 1);
    }
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz4");
    Click(QuestionButton());
    expected << QStringLiteral("4|%1|%2|0|1").arg(Asked(), NoAnswer);
    Click(QuestionButton());
    const TMilliseconds after = QDateTime::currentMSecsSinceEpoch();

    const TSqlReader reader(StorePath(*home));
    QCOMPARE(reader.Values(QStringLiteral("SELECT kind || '|' || item || '|' || given || '|' || "
                                          "correct || '|' || rating FROM review ORDER BY id")),
             expected);
    QCOMPARE(reader.Values(QStringLiteral("SELECT count(*) FROM review WHERE answered_at BETWEEN "
                                          "%1 AND %2 AND took_ms >= 0 AND took_ms < 60000")
                               .arg(before)
                               .arg(after)),
             Texts({"3"}));
    // The canton questions took the pause before their answer at least.
    QCOMPARE(reader.Values(QStringLiteral("SELECT count(*) FROM review WHERE kind = 1 AND "
                                          "took_ms >= 20")),
             Texts({"2"}));
    QCOMPARE(reader.Values(QStringLiteral("SELECT group_concat(kind || ' ' || state || ' ' || "
                                          "reps, ', ') FROM (SELECT * FROM card ORDER BY kind)")),
             QStringList{QStringLiteral("1 1 1, 1 1 1, 4 1 1")});
    // Right after, nothing is due yet: learning steps are minutes.
    QCOMPARE(ShownDueCommands(),
             DueTexts({"0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)",
                       "0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)"}));
}

// The answer is in the file, for any other reader, as soon as its signal has been handled.
void TestRecording::commitsBeforeTheFeedbackIsPainted()
{
    Start();
    TurnRecordingOn();
    const TSqlReader reader(StorePath(*home));
    QStringList seen;
    connect(fTarvo1, &TfTarvo1::answerJudged, this,
            [&] { seen << reader.Values(QStringLiteral("SELECT count(*) FROM review")); });
    for (const bool right : {true, false}) {
        Click(QuestionButton());
        AnswerCanton(right);
    }
    QCOMPARE(seen, Texts({"1", "2"}));
}

// A store from earlier days: some cards due now, some later, one of a commune the data file no
// longer has; recording was left on.
void TestRecording::asksExactlyTheDueItemsAfterARestart()
{
    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        QVERIFY(store.SetRecording(true));
        const auto record = [&store](int kind, const char *item, bool right, TMilliseconds at) {
            QVERIFY(store.Record({kind, item, "Wolz", right, at, 800}));
        };
        record(1, "Wolz2", false, now - 3 * Day);       // due since three days
        record(1, "Réiden1", false, now - 5 * Day);     // due since five days: asked first
        record(1, "Ewechgefall", false, now - 6 * Day); // not in the data file
        record(1, "Miersch3", true, now - Minute);      // due in nine minutes
        record(3, "Klierf1", false, now - Day);
        record(2, "Klierf1", true, now - 2 * Minute);
    }
    Start();
    QVERIFY(RecordCommand()->isChecked());
    QCOMPARE(ShownDueCommands(),
             DueTexts({"2 fälleg", "0 fälleg (aus)", "1 fälleg", "0 fälleg (aus)", "0 fälleg (aus)",
                       "0 fälleg (aus)", "0 fälleg (aus)"}));

    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    ChooseDueReview(1);
    auto *count = MainControl<QLineEdit>("edQuestions");
    QCOMPARE(count->text(), QStringLiteral("2"));
    QVERIFY(count->isReadOnly());
    QStringList asked;
    for (int question = 0; question < 2; ++question) {
        Click(QuestionButton());
        asked << Asked();
        AnswerCanton(true);
    }
    QCOMPARE(asked, Texts({"Réiden1", "Wolz2"}));
    QTRY_VERIFY(verdict->seen);
    QVERIFY(!count->isReadOnly());
    // Answered right, they are due again in minutes; the others stay as they were.
    QCOMPARE(ShownDueCommands(),
             DueTexts({"0 fälleg (aus)", "0 fälleg (aus)", "1 fälleg", "0 fälleg (aus)",
                       "0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)"}));
    const TSqlReader reader(StorePath(*home));
    QCOMPARE(reader.Values(QStringLiteral("SELECT count(*) FROM card")), Texts({"6"}));
}

// A canton answered right a moment ago is due again after its ten minutes' learning step, by the
// program's clock.
void TestRecording::dueCountsFollowTheProgramsClock()
{
    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        QVERIFY(store.SetRecording(true));
        QVERIFY(store.Record({1, "Wolz2", "Wolz", true, now, 900}));
    }
    TTestClock clock(now);
    Start();
    QCOMPARE(ShownDueCommands(),
             DueTexts({"0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)",
                       "0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)"}));
    clock.Set(now + 10 * Minute);
    QCOMPARE(ShownDueCommands(),
             DueTexts({"1 fälleg", "0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)",
                       "0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)"}));
}

// A name-quiz card due: "Nimm" asks it on the map, and the typed answer is recorded as kind 6
// as it was typed.
void TestRecording::reviewsAndRecordsTheNameQuiz()
{
    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        QVERIFY(store.SetRecording(true));
        QVERIFY(store.Record({6, "Esch-Sauer", "Wolz", false, now - 2 * Day, 4000}));
        QVERIFY(store.Record({5, "Bech", "Bech", true, now - Minute, 900}));
    }
    Start(ShippedData());
    QCOMPARE(ShownDueCommands(),
             DueTexts({"0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)",
                       "0 fälleg (aus)", "1 fälleg", "0 fälleg (aus)"}));
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    ChooseDueReview(6);
    QCOMPARE(MainControl<QLabel>("laQuiz")->text(), QStringLiteral("Wéi heescht déi blo Gemeng?"));
    Click(QuestionButton());
    auto *map = fTarvo1->findChild<TMapView *>(QStringLiteral("pbMap"));
    QVERIFY(map);
    QCOMPARE(map->Marks().Asked, map->Map().CommuneNamed("Esch-Sauer"));
    QTest::keyClicks(MainControl<QLineEdit>("edAnswer"), QStringLiteral("esch sauer"));
    Click(QuestionButton());
    QVERIFY(verdict->seen);
    const TSqlReader reader(StorePath(*home));
    QCOMPARE(reader.Values(QStringLiteral("SELECT kind || '|' || item || '|' || given || '|' || "
                                          "correct FROM review WHERE kind = 6 ORDER BY id")),
             Texts({"6|Esch-Sauer|Wolz|0", "6|Esch-Sauer|esch sauer|1"}));
    QCOMPARE(reader.Values(QStringLiteral("SELECT kind || ' ' || reps FROM card ORDER BY kind")),
             Texts({"5 1", "6 2"}));
}

// A neighbours question due comes back on the map; its answer, the set chosen, is stored with
// the commune as its item, and a wrong one is due again soon.
void TestRecording::reviewsAndRecordsTheNeighbourQuiz()
{
    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        QVERIFY(store.SetRecording(true));
        QVERIFY(store.Record({7, "Bech", "Biwer", false, now - 2 * Day, 4000}));
    }
    Start(ShippedData());
    QCOMPARE(ShownDueCommands(),
             DueTexts({"0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)", "0 fälleg (aus)",
                       "0 fälleg (aus)", "0 fälleg (aus)", "1 fälleg"}));
    ChooseDueReview(7);
    QCOMPARE(MainControl<QLabel>("laQuiz")->text(),
             QStringLiteral("Wéi eng Gemenge grenzen un déi blo Gemeng?"));
    auto *map = fTarvo1->findChild<TMapView *>(QStringLiteral("pbMap"));
    QVERIFY(map);
    QVERIFY(QTest::qWaitForWindowExposed(map->window()));
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    Click(QuestionButton());
    QCOMPARE(Asked(), QStringLiteral("Bech"));
    const std::int32_t bech = map->Map().CommuneNamed("Bech");
    QCOMPARE(map->Marks().Asked, bech);
    QStringList chosen;
    for (const std::int32_t neighbour : map->Map().Neighbours(bech)) {
        const TMapRegion &region = map->Map().Communes()[std::size_t(neighbour)];
        QTest::mouseClick(map, Qt::LeftButton, {}, map->ToView().map(region.LabelPoint).toPoint());
        chosen << QString::fromStdString(region.Name);
    }
    Click(QuestionButton());
    QVERIFY(verdict->seen);
    QCOMPARE(MainControl<QLineEdit>("edEval")->text(), QStringLiteral("Dat ass richteg!"));
    const TSqlReader reader(StorePath(*home));
    const QStringList stored = reader.Values(
        QStringLiteral("SELECT kind || '|' || item || '|' || given || '|' || correct FROM review "
                       "ORDER BY id"));
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.back().section(QLatin1Char('|'), 0, 1), QStringLiteral("7|Bech"));
    QCOMPARE(stored.back().section(QLatin1Char('|'), 3), QStringLiteral("1"));
    const QStringList given =
        stored.back().section(QLatin1Char('|'), 2, 2).split(QStringLiteral(", "));
    QCOMPARE(QSet<QString>(given.begin(), given.end()),
             QSet<QString>(chosen.begin(), chosen.end()));
    QCOMPARE(reader.Values(QStringLiteral("SELECT kind || ' ' || item || ' ' || reps FROM card")),
             Texts({"7 Bech 2"}));
}

// Cards due in three kinds: "Alles" asks each once, the earliest due first, each in its own
// kind's controls; the score and the verdict count them all, each answer is recorded as its
// kind, and the results say the kinds. The two missed, of two kinds, are repeated together.
void TestRecording::reviewsEveryKindInOneQuiz()
{
    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        QVERIFY(store.SetRecording(true));
        QVERIFY(store.Record({1, "Bech", "Wolz", false, now - 3 * Day, 900}));
        QVERIFY(store.Record({5, "Esch-Sauer", "Wolz", false, now - 4 * Day, 900}));
        QVERIFY(store.Record({4, "Klierf", "Wolz", false, now - 2 * Day, 900}));
        QVERIFY(store.Record({1, "Mamer", "Kapellen", true, now - Minute, 900})); // not due
    }
    Start(ShippedData());
    QCOMPARE(DueCommand(0)->text(), QStringLiteral("A&lles: 3 fälleg"));
    QCOMPARE(ShownDueCommands(), DueTexts({"1 fälleg", "0 fälleg (aus)", "0 fälleg (aus)",
                                           "1 fälleg", "1 fälleg", "0 fälleg (aus)",
                                           "0 fälleg (aus)"}));
    auto *count = MainControl<QLineEdit>("edQuestions");
    const QString countBefore = count->text();
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    ChooseDueReview(0);
    QCOMPARE(count->text(), QStringLiteral("3"));
    QVERIFY(count->isReadOnly());

    struct TShown {
        int Kind;
        QString Asked;
        bool List, Picker, Map, NameField;
    };
    QList<TShown> shown;
    auto *map = fTarvo1->findChild<TMapView *>(QStringLiteral("pbMap"));
    for (const bool right : {false, false, true}) {
        Click(QuestionButton());
        map = fTarvo1->findChild<TMapView *>(QStringLiteral("pbMap"));
        shown.append({ShownKind(), Asked(), MainControl<QComboBox>("cobCanton")->isVisible(),
                      MainControl<QPushButton>("btEmblem")->isVisible(),
                      map && map->window()->isVisible(),
                      MainControl<QLineEdit>("edAnswer")->isVisible()});
        QVERIFY(count->isReadOnly());
        AnswerMixed(right);
    }
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0].Kind, 5);
    QCOMPARE(shown[0].Asked, QStringLiteral("Esch-Sauer"));
    QVERIFY(shown[0].Map && !shown[0].List && !shown[0].Picker && !shown[0].NameField);
    QCOMPARE(shown[1].Kind, 1);
    QCOMPARE(shown[1].Asked, QStringLiteral("Bech"));
    QVERIFY(shown[1].List && !shown[1].Picker && !shown[1].NameField);
    QCOMPARE(shown[2].Kind, 4);
    QCOMPARE(shown[2].Asked, QStringLiteral("Klierf"));
    QVERIFY(shown[2].Picker && !shown[2].List && !shown[2].NameField);
    QTRY_VERIFY(verdict->seen);
    QCOMPARE(ScoreColumn(), ExpectedScore(3, 1));
    QCOMPARE(count->text(), countBefore);
    QVERIFY(!count->isReadOnly());

    const TSqlReader reader(StorePath(*home));
    QCOMPARE(reader.Values(QStringLiteral("SELECT kind || '|' || item || '|' || correct FROM "
                                          "review WHERE id > 4 ORDER BY id")),
             Texts({"5|Esch-Sauer|0", "1|Bech|0", "4|Klierf|1"}));
    ChooseMenu(fTarvo1, "mLearn", "mLearnResults");
    auto *results = fTarvo1->findChild<QTableView *>(QStringLiteral("tvResults"));
    QVERIFY(results);
    QStringList questions;
    for (int row = 0; row < results->model()->rowCount(); ++row)
        questions << results->model()->index(row, 1).data().toString();
    QCOMPARE(questions, Texts({"Kaart: Esch-Sauer", "Kantonen: Bech", "Wopen: Klierf"}));

    const auto repeatVerdict = AnswerNextMessageBox(QMessageBox::Ok);
    ChooseMenu(fTarvo1, "mLearn", "mLearnRepeat");
    QCOMPARE(count->text(), QStringLiteral("2"));
    QStringList repeated;
    for (int question = 0; question < 2; ++question) {
        Click(QuestionButton());
        repeated << QStringLiteral("%1|%2").arg(ShownKind()).arg(Asked());
        AnswerMixed(true);
    }
    repeated.sort();
    QCOMPARE(repeated, Texts({"1|Bech", "5|Esch-Sauer"}));
    QTRY_VERIFY(repeatVerdict->seen);
    QCOMPARE(ScoreColumn(), ExpectedScore(2, 2));
}

// In a review of several kinds the name field is there for the name quiz's questions alone, and
// the list for the others.
void TestRecording::showsTheNameFieldForItsQuestionsOnly()
{
    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        QVERIFY(store.SetRecording(true));
        QVERIFY(store.Record({6, "Esch-Sauer", "Wolz", false, now - 3 * Day, 900}));
        QVERIFY(store.Record({1, "Bech", "Wolz", false, now - 2 * Day, 900}));
    }
    Start(ShippedData());
    QVERIFY(RecordCommand()->isChecked());
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    ChooseDueReview(0);
    auto *field = MainControl<QLineEdit>("edAnswer");
    auto *list = MainControl<QComboBox>("cobCanton");
    Click(QuestionButton());
    QCOMPARE(ShownKind(), 6);
    QVERIFY(field->isVisible() && !field->isReadOnly() && !list->isVisible());
    QTest::keyClicks(field, QStringLiteral("esch sauer"));
    Click(QuestionButton());
    Click(QuestionButton());
    QCOMPARE(ShownKind(), 1);
    QVERIFY(!field->isVisible() && list->isVisible());
    AnswerMixed(true);
    QTRY_VERIFY(verdict->seen);
    QCOMPARE(ScoreColumn(), ExpectedScore(2, 2));
}

QProcess *TestRecording::StartChild(const QString &homePath, int answers)
{
    childFolders.push_back(std::make_unique<QTemporaryDir>());
    const QString path = childFolders.back()->path();
    QDir(path).mkdir(QStringLiteral("Wopen"));
    QFile data(path + QStringLiteral("/Gemengen.txt"));
    if (!data.open(QIODevice::WriteOnly))
        return nullptr;
    data.write(SampleData());
    data.close();
    auto *child = new QProcess(this);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), homePath);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child->setProcessEnvironment(environment);
    child->setWorkingDirectory(path);
    child->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--child"), QString::number(answers)});
    return child;
}

// However far the killed player got, every answer it told of is in the store, which opens.
void TestRecording::keepsEveryAnswerOfAKilledProcess()
{
    QProcess *child = StartChild(home->path(), -1);
    QVERIFY(child && child->waitForStarted());
    QByteArray told;
    QTRY_VERIFY_WITH_TIMEOUT((told += child->readAllStandardOutput()).count('\n') >= 25, 30000);
    child->kill();
    QVERIFY(child->waitForFinished());
    told += child->readAllStandardOutput();
    const int answers = int(told.count('\n'));

    TProgressStore store;
    QVERIFY(store.OpenExisting());
    const TSqlReader reader(StorePath(*home));
    const int stored = reader.Values(QStringLiteral("SELECT count(*) FROM review"))[0].toInt();
    QVERIFY2(stored == answers || stored == answers + 1,
             qPrintable(QStringLiteral("%1 told, %2 stored").arg(answers).arg(stored)));
    QCOMPARE(reader.Values(QStringLiteral("PRAGMA integrity_check")), Texts({"ok"}));
}

void TestRecording::leavesABadStoreAsItIs_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("log");     // beside the store, when not empty
    QTest::addColumn<QString>("unwritable"); // "folder" or "file": a store of its own, recording on
    QTest::addColumn<QString>("told");
    const QMap<TStoreFault, QString> told = {
        {TStoreFault::NotSqlite,
         QStringLiteral("ass keng SQLite-Datebank, oder si ass beschiedegt")},
        {TStoreFault::Truncated, QStringLiteral("ass ofgeschnidden")},
        {TStoreFault::ForeignLayout, QStringLiteral("mee net de Fortschrëtt vum Quiz")},
        {TStoreFault::Newer, QStringLiteral("vun enger méi neier Versioun vum Quiz")}};
    for (const TBadStore &bad : BadStores())
        QTest::newRow(bad.Name) << bad.Content << QByteArray() << QString() << told[bad.Fault];
    for (const QString &unwritable : {QStringLiteral("folder"), QStringLiteral("file")})
        QTest::newRow(qPrintable(QStringLiteral("read-only ") + unwritable))
            << QByteArray() << QByteArray() << unwritable
            << QStringLiteral("ka net geschriwwe ginn");
    const TStoreFiles withLog = StoreWithAnswersInItsLog(60);
    QTest::newRow("damaged log") << withLog.Store << QByteArray(withLog.Log.size(), '\x5A')
                                 << QString() << QStringLiteral("-wal“ nieft der Datei");
}

// Told at start and again when recording is turned on; the file stays as it was, the quiz plays.
void TestRecording::leavesABadStoreAsItIs()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, log);
    QFETCH(QString, unwritable);
    QFETCH(QString, told);
    const QString path = StorePath(*home);
    if (!unwritable.isEmpty()) {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate() && store.SetRecording(true));
    } else {
        WriteStoreFile(path, content);
        if (!log.isEmpty())
            WriteStoreFile(path + QStringLiteral("-wal"), log);
    }
    folder.emplace();
    folder->WriteData(SampleData());
    folder->WritePictures(CantonList());
    std::optional<TReadOnlyFolder> readOnlyFolder;
    std::optional<TReadOnlyStore> readOnlyStore;
    if (unwritable == QStringLiteral("folder"))
        readOnlyFolder.emplace(QFileInfo(path).absolutePath(), QStringList{folder->Path()});
    if (unwritable == QStringLiteral("file"))
        readOnlyStore.emplace(path, QStringList{folder->Path()});
    const TFolderSnapshot before(QFileInfo(path).absolutePath());
    const auto atStart = AnswerNextMessageBox(QMessageBox::Ok);
    CreateWindows();
    ShowMainWindow();
    QTRY_VERIFY(WindowsPrepared());
    QVERIFY(atStart->seen);
    QCOMPARE(atStart->objectName, QStringLiteral("StoreFaultDialog"));
    QCOMPARE(atStart->textFormat, Qt::PlainText);
    QVERIFY2(atStart->text.contains(QStringLiteral("„%1“").arg(path)) &&
                 atStart->text.contains(told),
             qPrintable(atStart->text));
    QVERIFY(!RecordCommand()->isChecked());

    const auto turnedOn = AnswerNextMessageBox(QMessageBox::Ok);
    TurnRecordingOn();
    QTRY_VERIFY(turnedOn->seen);
    QVERIFY2(turnedOn->text.contains(told), qPrintable(turnedOn->text));
    QVERIFY(!RecordCommand()->isChecked());

    Click(QuestionButton());
    AnswerCanton(true);
    QCOMPARE(MainControl<QLineEdit>("edEval")->text(), QStringLiteral("Dat ass richteg!"));
    EndQuiz();
    QCOMPARE(TFolderSnapshot(QFileInfo(path).absolutePath()), before);
}

// Another program breaks the store while the quiz records: the answer that cannot be stored is
// told of, recording stops, and the quiz goes on.
void TestRecording::tellsOfAnAnswerThatCannotBeStored()
{
    StartRecordingOne();
    {
        QSqlDatabase other = OtherProgram(StorePath(*home));
        QVERIFY(other.isOpen());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("DROP TABLE card")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    Click(QuestionButton());
    const auto told = AnswerNextMessageBox(QMessageBox::Ok);
    AnswerCanton(false);
    QTRY_VERIFY(told->seen);
    QCOMPARE(told->textFormat, Qt::PlainText);
    QVERIFY2(
        told->text.contains(QStringLiteral("„%1“ ka net geschriwwe ginn").arg(StorePath(*home))) &&
            told->text.contains(QStringLiteral("de Quiz geet weider")),
        qPrintable(told->text));
    QVERIFY(!RecordCommand()->isChecked());
    QVERIFY(!MainControl<QLineEdit>("edEval")->text().isEmpty()); // the feedback shows
    // The next answer is neither stored nor told of again.
    Click(QuestionButton());
    AnswerCanton(true);
    const TSqlReader reader(StorePath(*home));
    QCOMPARE(reader.Values(QStringLiteral("SELECT count(*) FROM review")), Texts({"1"}));
}

// Quotes and a semicolon in a commune's name reach the store as they stand in the data file.
// The learner deletes the store without quitting: the answer that went into the file removed is
// told of as not recorded, and recording stops.
void TestRecording::tellsOfItsStoreRemoved()
{
    StartRecordingOne();
    QVERIFY(QFile::remove(StorePath(*home)));
    Click(QuestionButton());
    const auto told = AnswerNextMessageBox(QMessageBox::Ok);
    AnswerCanton(false);
    QTRY_VERIFY(told->seen);
    QVERIFY2(told->text.contains(
                 QStringLiteral("„%1“ gouf geläscht oder ersat").arg(StorePath(*home))) &&
                 told->text.contains(QStringLiteral("Dës Äntwert an déi nächst ginn net notéiert")),
             qPrintable(told->text));
    QVERIFY(!RecordCommand()->isChecked());
}

// Another program holds the store's write lock: told once that it is in use, recording stays on,
// and the first answer once the file is free is stored.
void TestRecording::goesOnOnceAStoreInUseIsFree()
{
    StartRecordingOne();
    {
        QSqlDatabase other = OtherProgram(StorePath(*home));
        QVERIFY(other.isOpen());
        QSqlQuery holding(other);
        QVERIFY(holding.exec(QStringLiteral("BEGIN IMMEDIATE")));
        Click(QuestionButton());
        const auto told = AnswerNextMessageBox(QMessageBox::Ok);
        AnswerCanton(false);
        QTRY_VERIFY(told->seen);
        QVERIFY2(told->text.contains(QStringLiteral("„%1“ gëtt grad vun engem anere Programm "
                                                    "benotzt")
                                         .arg(StorePath(*home))) &&
                     told->text.contains(QStringLiteral("duerno gëtt erëm notéiert")),
                 qPrintable(told->text));
        QVERIFY(RecordCommand()->isChecked());
        // Not told again while it is in use.
        Click(QuestionButton());
        AnswerCanton(true);
        QVERIFY(holding.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    Click(QuestionButton());
    AnswerCanton(false);
    QVERIFY(RecordCommand()->isChecked());
    const TSqlReader reader(StorePath(*home));
    QCOMPARE(reader.Values(QStringLiteral("SELECT group_concat(correct, ' ') FROM review")),
             Texts({"1 0"}));
}

void TestRecording::keepsANameWithQuotesVerbatim()
{
    const QString name = QStringLiteral("O'Réi \"Eck\"; --x");
    QByteArray data = SampleData();
    data.replace(DataLine(QStringLiteral("Wolz1"), QStringLiteral("Wolz"), 12001, 'N'),
                 DataLine(name, QStringLiteral("Wolz"), 12001, 'N'));
    QVERIFY(data.contains(name.toUtf8()));
    Start(data);
    TurnRecordingOn();
    MainControl<QLineEdit>("edQuestions")->setText(QStringLiteral("36"));
    for (int question = 0; question < 36 && Asked() != name; ++question) {
        Click(QuestionButton());
        if (Asked() != name)
            Click(QuestionButton());
    }
    QCOMPARE(Asked(), name);
    AnswerNextMessageBox(QMessageBox::Ok); // in case it came last, the verdict follows
    ChooseComboItem(MainControl<QComboBox>("cobCanton"),
                    int(CantonList().indexOf(QStringLiteral("Wolz"))));
    Click(QuestionButton());
    const QString bytes = QString::fromLatin1(name.toUtf8().toHex().toUpper());
    const TSqlReader reader(StorePath(*home));
    QCOMPARE(reader.Values(QStringLiteral("SELECT hex(item) || ' ' || given || ' ' || correct "
                                          "FROM review ORDER BY id DESC LIMIT 1")),
             QStringList{bytes + QStringLiteral(" Wolz 1")});
    QCOMPARE(reader.Values(
                 QStringLiteral("SELECT count(*) FROM card WHERE hex(item) = '%1'").arg(bytes)),
             Texts({"1"}));
}

void TestRecording::recordsTwoProcessesAtOnce()
{
    constexpr int Answers = 40;
    QProcess *first = StartChild(home->path(), Answers);
    QProcess *second = StartChild(home->path(), Answers);
    QVERIFY(first && second);
    for (QProcess *child : {first, second}) {
        QVERIFY(child->waitForFinished(60000));
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QVERIFY2(child->exitCode() == 0,
                 qPrintable(QString::number(child->exitCode()) + QLatin1Char(' ') +
                            QString::fromUtf8(child->readAllStandardError())));
        QCOMPARE(child->readAllStandardOutput().count('\n'), Answers);
    }
    const TSqlReader reader(StorePath(*home));
    QCOMPARE(reader.Values(QStringLiteral("SELECT count(*) FROM review")),
             QStringList{QString::number(2 * Answers)});
    QCOMPARE(reader.Values(QStringLiteral("SELECT sum(reps) FROM card")),
             QStringList{QString::number(2 * Answers)});
    QCOMPARE(reader.Values(QStringLiteral("PRAGMA integrity_check")), Texts({"ok"}));
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return PlayInChild(QByteArray(argv[2]).toInt());
    TestRecording test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recording.moc"
