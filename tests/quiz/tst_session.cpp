// Table tests of the running quiz without a window: the pool and its edges, the canton it keeps
// to, repeats and reviews, the count field given back, and when the start is told.
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>

#include "apperror.h"
#include "draw.h"
#include "quizrules.h"
#include "session.h"

namespace {

using TEntries = QList<int>;

// Three cantons of 3, 4 and 8 communes: entries 0-2 in A, 3-6 in B, 7-14 in C.
TTownships SampleCommunes() {
    TTownships communes;
    const std::vector<std::pair<std::string, int>> cantons = {{"A", 3}, {"B", 4}, {"C", 8}};
    for (const auto &[canton, count] : cantons)
        for (int commune = 1; commune <= count; ++commune)
            communes.push_back({canton + std::to_string(commune), canton, "Norden", 1000});
    return communes;
}

std::vector<std::int32_t> Entries(const TEntries &entries) {
    return {entries.begin(), entries.end()};
}

// The window's quiz state and what its controls would show, as the session sets them.
struct TWindowStandIn : TQuizFrontend {
    std::int32_t QuizKind = 0;
    std::int32_t EmblemIndex = 0;
    std::int32_t TownshipIndex = 0;
    std::int32_t QuestionTotal = 0;
    std::int32_t QuestionsAsked = 0;
    std::int32_t CorrectAnswers = 0;
    TCantonNames CantonNames = {"A", "B", "C"};
    TEmblemsDone EmblemsDone{};
    TTownships Townships = SampleCommunes();
    TTownshipsDone TownshipsDone = TTownshipsDone(Townships.size(), false);
    TQuizSession Session{{QuizKind, EmblemIndex, TownshipIndex, QuestionTotal, QuestionsAsked,
                          CorrectAnswers, EmblemsDone, TownshipsDone, Townships, CantonNames},
                         *this};

    // The count field.
    std::string Count = "25";
    bool CountReadOnly = false;
    // What the listeners of the start would find: the count field and whether it can be played.
    QStringList StartsTold;

    void ShowCount(const std::string &text, bool readOnly) override {
        Count = text;
        CountReadOnly = readOnly;
    }
    // As the window's NewQuiz does.
    void ShowNewQuiz() override {
        EmblemsDone.fill(false);
        TownshipsDone.assign(TownshipsDone.size(), false);
        QuestionsAsked = 0;
        CorrectAnswers = 0;
        CountReadOnly = RulesOf(QuizKind).FixedTotal > 0;
        if (CountReadOnly)
            Count = std::to_string(RulesOf(QuizKind).FixedTotal);
    }
    // The kinds whose controls a quiz that mixes them showed, one per change of kind.
    std::vector<std::int32_t> KindsShown;
    void ShowKind() override { KindsShown.push_back(QuizKind); }
    void QuizReady() override {
        StartsTold << QStringLiteral("%1 %2%3 %4")
                          .arg(QString::fromStdString(Count), CountReadOnly ? "locked" : "open",
                               Session.CanBePlayed() ? "" : " empty",
                               QString::fromStdString(Session.KeptCanton()));
    }

    // Types a count into the field, as the learner does.
    void Type(const std::string &count) {
        Count = count;
        Session.CountTyped();
    }
    // Answers the question asked with nothing, or with a band for the inhabitants quiz, which
    // judges only bands.
    void AnswerIt() { Session.Answer(QuizKind == InhabitantsQuiz ? "manner wéi 2.500" : "", {}); }
    // Asks and answers until the quiz is over; the entries asked, in their order.
    TEntries Play() {
        TEntries asked;
        while (QuestionsAsked == 0 || !Session.IsOver()) {
            Session.Ask(Count);
            asked << Session.AskedEntry();
            AnswerIt();
        }
        Session.Finish();
        CountReadOnly = false; // as the verdict leaves it
        return asked;
    }
};

// Starts a quiz as the window's commands do: "menu", "map", "repeat" or "review" over the given
// entries.
void StartBy(TWindowStandIn &window, const QString &how, int kind, const TEntries &given) {
    if (how == "menu")
        window.Session.Start(kind);
    else if (how == "map")
        window.Session.StartOnMap(kind, Entries(given));
    else if (how == "repeat")
        window.Session.Repeat(kind, Entries(given), window.Count);
    else
        window.Session.Review(kind, Entries(given), window.Count);
}

} // namespace

class TestSession : public QObject {
    Q_OBJECT

private slots:
    void init() { SeedProcessRandom(20240601u); }
    void asksEachEntryOfItsPoolOnce_data();
    void asksEachEntryOfItsPoolOnce();
    void tellsTheStartOnceSetUp_data();
    void tellsTheStartOnceSetUp();
    void givesTheCountBack_data();
    void givesTheCountBack();
    void countsTheRightAnswers();
    void refusesACountThatIsNoNumber();
    void mixesTheKinds_data();
    void mixesTheKinds();
};

void TestSession::asksEachEntryOfItsPoolOnce_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("canton");
    QTest::addColumn<QString>("how");
    QTest::addColumn<TEntries>("given");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<TEntries>("pool");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("inOrder");

    const TEntries all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    QTest::newRow("total above the pool") << CantonQuiz << ""
                                          << "menu" << TEntries() << "50" << all << "15" << false;
    QTest::newRow("below the minimum") << CantonQuiz << ""
                                       << "menu" << TEntries() << "3" << all << "10" << false;
    QTest::newRow("the canton's communes")
        << InhabitantsQuiz << "B"
        << "menu" << TEntries() << "25" << TEntries{3, 4, 5, 6} << "4" << false;
    QTest::newRow("a kind that ignores the canton")
        << WardQuiz << "B"
        << "menu" << TEntries() << "12" << all << "12" << false;
    QTest::newRow("the coat of arms, always 12")
        << EmblemQuiz << "B"
        << "menu" << TEntries() << "25" << TEntries{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << "12"
        << false;
    QTest::newRow("the communes on the map")
        << MapQuiz << ""
        << "map" << TEntries{14, 0, 3, 7, 8, 9, 10, 11, 12, 13, 1} << "25"
        << TEntries{14, 0, 3, 7, 8, 9, 10, 11, 12, 13, 1} << "11" << false;
    QTest::newRow("the canton's communes on the map")
        << NameQuiz << "C"
        << "map" << TEntries{0, 3, 8, 7} << "25" << TEntries{8, 7} << "2" << false;
    QTest::newRow("repeat below the minimum")
        << CantonQuiz << ""
        << "repeat" << TEntries{4, 2, 9} << "25" << TEntries{4, 2, 9} << "3" << false;
    QTest::newRow("repeat of the last one")
        << InhabitantsQuiz << "A"
        << "repeat" << TEntries{1} << "25" << TEntries{1} << "1" << false;
    QTest::newRow("review in the order given")
        << InhabitantsQuiz << ""
        << "review" << TEntries{9, 0, 4, 13} << "25" << TEntries{9, 0, 4, 13} << "4" << true;
    QTest::newRow("review of cantons")
        << EmblemQuiz << ""
        << "review" << TEntries{2, 0} << "12" << TEntries{2, 0} << "2" << true;
}

// Each entry of the pool at most once, the total cut to the pool, and no draw beyond it.
void TestSession::asksEachEntryOfItsPoolOnce() {
    QFETCH(int, kind);
    QFETCH(QString, canton);
    QFETCH(QString, how);
    QFETCH(TEntries, given);
    QFETCH(QString, typed);
    QFETCH(TEntries, pool);
    QFETCH(QString, count);
    QFETCH(bool, inOrder);
    TWindowStandIn window;
    window.Session.TablesLoaded();
    window.Session.PractiseCanton(canton.toStdString());
    window.Type(typed.toStdString());
    StartBy(window, how, kind, given);
    QVERIFY(window.Session.CanBePlayed());

    window.Session.Ask(window.Count);
    QCOMPARE(QString::fromStdString(window.Count), count);
    QCOMPARE(window.QuestionTotal, count.toInt());
    TEntries asked = {window.Session.AskedEntry()};
    window.AnswerIt();
    asked << window.Play();
    QCOMPARE(window.QuestionsAsked, count.toInt());
    if (inOrder) {
        QCOMPARE(asked, pool);
        return;
    }
    const std::set<int> distinct(asked.begin(), asked.end());
    QCOMPARE(int(distinct.size()), asked.size());
    QVERIFY(
        std::all_of(asked.begin(), asked.end(), [&](int entry) { return pool.contains(entry); }));
}

void TestSession::tellsTheStartOnceSetUp_data() {
    // What the start's listeners find: the count field, whether there is anything to ask, and
    // the canton kept to.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("canton");
    QTest::addColumn<QString>("how");
    QTest::addColumn<TEntries>("given");
    QTest::addColumn<QString>("told");

    QTest::newRow("menu") << InhabitantsQuiz << "B"
                          << "menu" << TEntries() << "25 open B";
    QTest::newRow("coat of arms") << EmblemQuiz << "B"
                                  << "menu" << TEntries() << "12 locked ";
    QTest::newRow("map") << MapQuiz << "C"
                         << "map" << TEntries{0, 8} << "25 open C";
    QTest::newRow("map, nothing of the canton shown")
        << MapQuiz << "C"
        << "map" << TEntries{0, 3} << "25 open empty C";
    QTest::newRow("repeat") << CantonQuiz << ""
                            << "repeat" << TEntries{4, 2} << "2 locked ";
    QTest::newRow("repeat of nothing") << CantonQuiz << ""
                                       << "repeat" << TEntries() << "0 locked empty ";
    QTest::newRow("review") << WardQuiz << ""
                            << "review" << TEntries{9, 0, 4} << "3 locked ";
    QTest::newRow("review within the canton") << MapQuiz << "C"
                                              << "review" << TEntries{9, 7} << "2 locked C";
    QTest::newRow("review beyond the canton") << MapQuiz << "C"
                                              << "review" << TEntries{9, 0, 4} << "3 locked ";
    QTest::newRow("repeat beyond the canton") << InhabitantsQuiz << "A"
                                              << "repeat" << TEntries{1, 5} << "2 locked ";
    QTest::newRow("review of a kind that ignores the canton")
        << CantonQuiz << "C"
        << "review" << TEntries{9, 7} << "2 locked ";
}

void TestSession::tellsTheStartOnceSetUp() {
    QFETCH(int, kind);
    QFETCH(QString, canton);
    QFETCH(QString, how);
    QFETCH(TEntries, given);
    QFETCH(QString, told);
    TWindowStandIn window;
    window.Session.TablesLoaded();
    window.Session.PractiseCanton(canton.toStdString());
    StartBy(window, how, kind, given);
    QCOMPARE(window.StartsTold, QStringList{told});
}

void TestSession::givesTheCountBack_data() {
    // Steps: "canton X", "type N", "start K" (from the menu), "repeat K", "ask", "play" (to the
    // verdict); then what the count field shows.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("repeat, to its verdict")
        << QStringList{"type 30", "repeat 1", "play"} << "30" << false;
    QTest::newRow("repeat, left for another quiz")
        << QStringList{"type 30", "repeat 1", "ask", "start 2"} << "30" << false;
    QTest::newRow("repeat of a repeat")
        << QStringList{"type 30", "repeat 1", "repeat 2", "play"} << "30" << false;
    QTest::newRow("repeat while a canton caps")
        << QStringList{"canton B", "start 2", "ask", "repeat 2", "play"} << "25" << false;
    QTest::newRow("capped by the canton")
        << QStringList{"canton B", "start 2", "ask"} << "4" << true;
    QTest::newRow("cap given back with the whole country")
        << QStringList{"canton B", "start 2", "ask", "canton ", "start 2"} << "25" << false;
    QTest::newRow("capped again after a restart")
        << QStringList{"canton B", "start 2", "ask", "start 2", "ask", "canton ", "start 2"} << "25"
        << false;
    QTest::newRow("typed after a cap")
        << QStringList{"canton B", "start 2", "play", "type 40", "canton ", "start 2"} << "40"
        << false;
    QTest::newRow("coat of arms after a repeat")
        << QStringList{"type 30", "repeat 1", "start 4"} << "12" << true;
}

void TestSession::givesTheCountBack() {
    QFETCH(QStringList, steps);
    QFETCH(QString, count);
    QFETCH(bool, readOnly);
    TWindowStandIn window;
    window.Session.TablesLoaded();
    for (const QString &step : steps) {
        const QString verb = step.section(' ', 0, 0);
        const QString value = step.section(' ', 1);
        if (verb == "canton")
            window.Session.PractiseCanton(value.toStdString());
        else if (verb == "type")
            window.Type(value.toStdString());
        else if (verb == "start")
            window.Session.Start(value.toInt());
        else if (verb == "repeat")
            window.Session.Repeat(value.toInt(), {3, 5}, window.Count);
        else if (verb == "ask")
            window.Session.Ask(window.Count);
        else
            window.Play();
    }
    QCOMPARE(QString::fromStdString(window.Count), count);
    QCOMPARE(window.CountReadOnly, readOnly);
}

void TestSession::countsTheRightAnswers() {
    TWindowStandIn window;
    window.Session.TablesLoaded();
    window.Session.Start(CantonQuiz);
    window.Count = "10";
    for (int question = 1; question <= 10; ++question) {
        window.Session.Ask(window.Count);
        const TTownship &asked = window.Townships[std::size_t(window.Session.AskedEntry())];
        const TJudgedQuestion judged =
            window.Session.Answer(question % 3 == 0 ? asked.Canton : "D", {});
        QCOMPARE(judged.Number, question);
        QCOMPARE(judged.Question, asked.Name);
        QCOMPARE(judged.Correct, question % 3 == 0);
        QCOMPARE(window.Session.IsOver(), question == 10);
    }
    QCOMPARE(window.QuestionsAsked, 10);
    QCOMPARE(window.CorrectAnswers, 3);
}

// Nothing changes, and the learner can correct the count.
void TestSession::refusesACountThatIsNoNumber() {
    TWindowStandIn window;
    window.Session.TablesLoaded();
    window.Session.Start(CantonQuiz);
    QVERIFY_THROWS_EXCEPTION(AppError, window.Session.Ask("99999999999"));
    QCOMPARE(window.QuestionsAsked, 0);
    QCOMPARE(window.TownshipsDone, TTownshipsDone(15, false));
    window.Session.Ask("12");
    QCOMPARE(window.QuestionsAsked, 1);

    // Before the tables have loaded, nothing can be asked.
    TWindowStandIn unloaded;
    unloaded.Session.Start(CantonQuiz);
    QCOMPARE(unloaded.StartsTold, QStringList{"25 open empty "});
}

QTEST_MAIN(TestSession)
void TestSession::mixesTheKinds_data() {
    QTest::addColumn<bool>("repeat");
    QTest::newRow("review") << false;
    QTest::newRow("repeat") << true;
}

// The same commune due in two kinds is asked in both; each question is of its own kind, whose
// controls are shown when the kind changes; the score counts them all, and the count comes back.
void TestSession::mixesTheKinds() {
    QFETCH(bool, repeat);
    TWindowStandIn window;
    window.Session.TablesLoaded();
    window.Session.Start(CantonQuiz);
    const std::vector<TMixedQuestion> questions = {
        {MapQuiz, 2}, {CantonQuiz, 2}, {CantonQuiz, 7}, {EmblemQuiz, 1}, {MapQuiz, 14}};
    if (repeat)
        window.Session.RepeatMixed(questions, window.Count);
    else
        window.Session.ReviewMixed(questions, window.Count);
    QVERIFY(window.Session.MixesKinds());
    QCOMPARE(window.StartsTold.last(), QStringLiteral("5 locked "));
    QStringList asked;
    std::vector<std::int32_t> kindsAsked;
    while (window.QuestionsAsked == 0 || !window.Session.IsOver()) {
        window.Session.Ask(window.Count);
        asked << QStringLiteral("%1:%2").arg(window.QuizKind).arg(window.Session.AskedEntry());
        if (kindsAsked.empty() || kindsAsked.back() != window.QuizKind)
            kindsAsked.push_back(window.QuizKind);
        const TJudgedQuestion judged = window.Session.Answer("", {});
        QCOMPARE(judged.Kind, window.QuizKind);
        QCOMPARE(judged.Entry, window.Session.AskedEntry());
    }
    QCOMPARE(window.QuestionsAsked, 5);
    const QStringList given = {"5:2", "1:2", "1:7", "4:1", "5:14"};
    if (repeat) {
        QStringList sorted = asked;
        sorted.sort();
        QStringList expected = given;
        expected.sort();
        QCOMPARE(sorted, expected);
    } else {
        QCOMPARE(asked, given);
    }
    // The first kind's controls are the new quiz's.
    kindsAsked.erase(kindsAsked.begin());
    QCOMPARE(window.KindsShown, kindsAsked);
    window.Session.Finish();
    QCOMPARE(window.Count, std::string("25"));
    QVERIFY(!window.CountReadOnly);
    window.Session.Start(WardQuiz);
    QVERIFY(!window.Session.MixesKinds());
    // Questions all of one kind are asked as that kind's review.
    window.Session.ReviewMixed({{EmblemQuiz, 3}, {EmblemQuiz, 0}}, window.Count);
    QVERIFY(!window.Session.MixesKinds());
    QCOMPARE(window.QuizKind, EmblemQuiz);
    window.Session.Ask(window.Count);
    QCOMPARE(window.Session.AskedEntry(), 3);
    // Nothing to review starts nothing.
    const qsizetype starts = window.StartsTold.size();
    window.Session.ReviewMixed({}, window.Count);
    QCOMPARE(window.StartsTold.size(), starts);
}

#include "tst_session.moc"
