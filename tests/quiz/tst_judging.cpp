// Table tests of a question's rules without a window: judging by kind, the feedback line a
// judged question gets, and how many entries a quiz can ask.
#include <QtTest>

#include <cstdint>
#include <stdexcept>

#include "apperror.h"
#include "judging.h"
#include "quizrules.h"

namespace {

// Three communes: one on a band's upper bound, one of several words, one in two tables.
const TTownships Communes = {
    {"Bech", "Iechternach", "Osten", 1200},
    {"Esch-Uelzecht", "Esch-Uelzecht", "Süden", 36000},
    {"Wolz", "Wolz", "Norden", 2500},
};
// The last canton has no name, as after a data file that names fewer.
const TCantonNames Cantons = {"Dikrech",  "Esch-Uelzecht", "Gréiwemaacher", "Iechternach",
                              "Kapellen", "Klierf",        "Lëtzebuerg",    "Miersch",
                              "Réiden",   "Réimech",       "Veianen",       ""};
const TQuizTables Tables{Communes, Cantons};
// What a map tells of them: Bech's neighbours, and the French names where they are other ones.
const TMapFacts Map = {{{"Biwer", "Iechternach", "Konsdref", "Manternach"}, {}, {}},
                       {"", "Esch-sur-Alzette", "Wiltz"}};
const TQuizTables TablesWithMap{Communes, Cantons, &Map};

const QByteArrayList Bands = {
    "manner wéi 2.500",  "2.500 bis 5.000",   "5.000 bis 7.500",   "7.500 bis 10.000",
    "10.000 bis 15.000", "15.000 bis 20.000", "20.000 bis 50.000", "iwwer 50.000",
};

QByteArray Bytes(const std::string &text) {
    return QByteArray::fromStdString(text);
}

// The answer as the main window passes it in: kinds 1 to 3 with their list's items.
TAnswer Answer(std::int32_t kind, std::int32_t entry, const QByteArray &given) {
    TAnswer answer;
    answer.Kind = kind;
    answer.Number = 7;
    answer.Entry = entry;
    answer.Given = given.toStdString();
    if (kind == InhabitantsQuiz) {
        for (const QByteArray &band : Bands)
            answer.Choices.push_back(band.toStdString());
    }
    return answer;
}

} // namespace

class TestJudging : public QObject {
    Q_OBJECT

private slots:
    void judge_data();
    void judge();
    void judgeRejectsWhatIsNoBand();
    void feedback_data();
    void feedback();
    void poolSize_data();
    void poolSize();
    void unknownKindIsRefused();
    void nameQuizShowsNoQuestion();
    void neighboursJudgedAsSets_data();
    void neighboursJudgedAsSets();
    void frenchNames_data();
    void frenchNames();
};

void TestJudging::judge_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("question");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<bool>("correct");

    QTest::newRow("canton right") << CantonQuiz << 0 << QByteArray("Iechternach")
                                  << QByteArray("Bech") << QByteArray("Iechternach") << true;
    QTest::newRow("canton in other letter case")
        << CantonQuiz << 0 << QByteArray("iechternach") << QByteArray("Bech")
        << QByteArray("Iechternach") << false;
    QTest::newRow("canton, nothing selected")
        << CantonQuiz << 0 << QByteArray() << QByteArray("Bech") << QByteArray("Iechternach")
        << false;
    QTest::newRow("band on its upper bound")
        << InhabitantsQuiz << 2 << QByteArray("manner wéi 2.500") << QByteArray("Wolz")
        << QByteArray("manner wéi 2.500") << true;
    QTest::newRow("band above the upper bound")
        << InhabitantsQuiz << 2 << QByteArray("2.500 bis 5.000") << QByteArray("Wolz")
        << QByteArray("manner wéi 2.500") << false;
    QTest::newRow("band of a large commune")
        << InhabitantsQuiz << 1 << QByteArray("iwwer 50.000") << QByteArray("Esch-Uelzecht")
        << QByteArray("20.000 bis 50.000") << false;
    QTest::newRow("ward right") << WardQuiz << 1 << QByteArray("Süden")
                                << QByteArray("Esch-Uelzecht") << QByteArray("Süden") << true;
    QTest::newRow("ward wrong") << WardQuiz << 1 << QByteArray("Norden")
                                << QByteArray("Esch-Uelzecht") << QByteArray("Süden") << false;
    QTest::newRow("coat of arms right") << EmblemQuiz << 4 << QByteArray("Kapellen")
                                        << QByteArray("Kapellen") << QByteArray("Kapellen") << true;
    QTest::newRow("another coat of arms")
        << EmblemQuiz << 4 << QByteArray("Dikrech") << QByteArray("Kapellen")
        << QByteArray("Kapellen") << false;
    QTest::newRow("no coat of arms, canton without a name")
        << EmblemQuiz << 11 << QByteArray() << QByteArray() << QByteArray() << false;
    QTest::newRow("map right") << MapQuiz << 1 << QByteArray("Esch-Uelzecht")
                               << QByteArray("Esch-Uelzecht") << QByteArray("Esch-Uelzecht")
                               << true;
    QTest::newRow("map, another commune")
        << MapQuiz << 1 << QByteArray("Wolz") << QByteArray("Esch-Uelzecht")
        << QByteArray("Esch-Uelzecht") << false;
    QTest::newRow("map, nothing clicked")
        << MapQuiz << 1 << QByteArray() << QByteArray("Esch-Uelzecht")
        << QByteArray("Esch-Uelzecht") << false;
    // A typed name is judged folded; the record keeps it as typed.
    QTest::newRow("name exact") << NameQuiz << 1 << QByteArray("Esch-Uelzecht")
                                << QByteArray("Esch-Uelzecht") << QByteArray("Esch-Uelzecht")
                                << true;
    QTest::newRow("name folded") << NameQuiz << 1 << QByteArray("esch uelzecht")
                                 << QByteArray("Esch-Uelzecht") << QByteArray("Esch-Uelzecht")
                                 << true;
    QTest::newRow("name of another commune")
        << NameQuiz << 1 << QByteArray("Wolz") << QByteArray("Esch-Uelzecht")
        << QByteArray("Esch-Uelzecht") << false;
    QTest::newRow("name, nothing typed")
        << NameQuiz << 0 << QByteArray() << QByteArray("Bech") << QByteArray("Bech") << false;
}

void TestJudging::judge() {
    QFETCH(int, kind);
    QFETCH(int, entry);
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, question);
    QFETCH(QByteArray, right);
    QFETCH(bool, correct);

    const TJudgedQuestion judged = Judge(Answer(kind, entry, given), Tables);
    QCOMPARE(judged.Kind, kind);
    QCOMPARE(judged.Number, 7);
    QCOMPARE(judged.Entry, entry);
    QCOMPARE(Bytes(judged.Question), question);
    QCOMPARE(Bytes(judged.Given), given);
    QCOMPARE(Bytes(judged.Right), right);
    QCOMPARE(judged.Correct, correct);
}

// The given band's own fault is told, not that of a list item before the right one.
void TestJudging::judgeRejectsWhatIsNoBand() {
    TAnswer answer = Answer(InhabitantsQuiz, 1, "vill");
    answer.Choices.insert(answer.Choices.begin(), "keng");
    try {
        Judge(answer, Tables);
        QFAIL("no AppError");
    } catch (const AppError &error) {
        QCOMPARE(QByteArray(error.what()), QByteArray("\"vill\" is an invalid integer"));
    }
}

void TestJudging::feedback_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("readFromStart");

    const QByteArray rightLine = "Dat ass richteg!";
    QTest::newRow("canton right") << CantonQuiz << 0 << QByteArray("Iechternach") << rightLine
                                  << true << false;
    QTest::newRow("map right") << MapQuiz << 2 << QByteArray("Wolz") << rightLine << true << false;
    QTest::newRow("canton wrong") << CantonQuiz << 0 << QByteArray("Dikrech")
                                  << QByteArray("Falsch! Bech läit am Kanton Iechternach.") << false
                                  << false;
    QTest::newRow("inhabitants wrong, grouped")
        << InhabitantsQuiz << 1 << QByteArray("iwwer 50.000")
        << QByteArray("Falsch! Esch-Uelzecht huet 36'000 Awunner.") << false << false;
    QTest::newRow("ward wrong") << WardQuiz << 2 << QByteArray("Süden")
                                << QByteArray("Falsch! Wolz gehéiert zum Wahlbezierk Norden.")
                                << false << false;
    QTest::newRow("coat of arms wrong")
        << EmblemQuiz << 0 << QByteArray("Kapellen")
        << QByteArray("Falsch! Dat ausgewielte Wopen ass dat vu Kapellen") << false << false;
    QTest::newRow("no coat of arms")
        << EmblemQuiz << 0 << QByteArray() << QByteArray("Falsch! ") << false << false;
    QTest::newRow("map wrong, read from its start")
        << MapQuiz << 1 << QByteArray("Wolz")
        << QByteArray("Falsch! Dir hutt op Wolz geklickt. Esch-Uelzecht läit am Kanton "
                      "Esch-Uelzecht.")
        << false << true;
    QTest::newRow("name right") << NameQuiz << 0 << QByteArray("bech") << rightLine << true
                                << false;
    QTest::newRow("name wrong, read from its start")
        << NameQuiz << 1 << QByteArray("Wolz")
        << QByteArray("Falsch! Dat ass Esch-Uelzecht am Kanton Esch-Uelzecht.") << false << true;
}

void TestJudging::feedback() {
    QFETCH(int, kind);
    QFETCH(int, entry);
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, text);
    QFETCH(bool, right);
    QFETCH(bool, readFromStart);

    const TFeedback feedback = FeedbackFor(Judge(Answer(kind, entry, given), Tables), Tables, "'");
    QCOMPARE(Bytes(feedback.Text), text);
    QCOMPARE(feedback.Right, right);
    QCOMPARE(feedback.ReadFromStart, readFromStart);
}

void TestJudging::poolSize_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("communes");
    QTest::addColumn<int>("size");

    for (const int kind : {CantonQuiz, InhabitantsQuiz, WardQuiz, MapQuiz, NameQuiz}) {
        QTest::addRow("kind %d, every commune", kind) << kind << 3 << 3;
        QTest::addRow("kind %d, no commune", kind) << kind << 0 << 0;
    }
    QTest::newRow("coat of arms, every canton") << EmblemQuiz << 3 << CantonCount;
    QTest::newRow("coat of arms without communes") << EmblemQuiz << 0 << CantonCount;
}

void TestJudging::poolSize() {
    QFETCH(int, kind);
    QFETCH(int, communes);
    QFETCH(int, size);

    const TTownships table(Communes.begin(), Communes.begin() + communes);
    QCOMPARE(PoolSizeOf(kind, TQuizTables{table, Cantons}), size);
    // A narrowed pool holds the entries it keeps, whatever the kind's table.
    QCOMPARE(PoolSizeOf(std::vector<std::int32_t>{2, 0}), 2);
    QCOMPARE(PoolSizeOf(std::vector<std::int32_t>{}), 0);
}

void TestJudging::unknownKindIsRefused() {
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RulesOf(0));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RulesOf(8));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Judge(Answer(8, 0, "Bech"), Tables));
}

// The name quiz's question field would give its answer away.
void TestJudging::nameQuizShowsNoQuestion() {
    QCOMPARE(Bytes(ShownQuestion(NameQuiz, 1, Tables)), QByteArray());
    QCOMPARE(Bytes(ShownQuestion(MapQuiz, 1, Tables)), QByteArray("Esch-Uelzecht"));
    QCOMPARE(Bytes(ShownQuestion(EmblemQuiz, 1, Tables)), QByteArray("Esch-Uelzecht"));
}

void TestJudging::neighboursJudgedAsSets_data() {
    QTest::addColumn<QByteArrayList>("chosen");
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("exact, chosen in another order")
        << QByteArrayList{"Manternach", "Biwer", "Konsdref", "Iechternach"}
        << QByteArray("Biwer, Iechternach, Konsdref, Manternach") << true
        << QByteArray("Dat ass richteg!");
    QTest::newRow("one missing") << QByteArrayList{"Biwer", "Konsdref", "Manternach"}
                                 << QByteArray("Biwer, Konsdref, Manternach") << false
                                 << QByteArray("Falsch! Et feelt: Iechternach.");
    QTest::newRow("two missing") << QByteArrayList{"Konsdref", "Biwer"}
                                 << QByteArray("Biwer, Konsdref") << false
                                 << QByteArray("Falsch! Et feelen: Iechternach, Manternach.");
    QTest::newRow("one too many") << QByteArrayList{"Biwer", "Iechternach", "Konsdref",
                                                    "Manternach", "Mompech"}
                                  << QByteArray("Biwer, Iechternach, Konsdref, Manternach, Mompech")
                                  << false << QByteArray("Falsch! Keen Noper: Mompech.");
    QTest::newRow("missing and too many, accents read among their letters")
        << QByteArrayList{"Zolwer", "Biwer", "Éischen", "Ell"}
        << QByteArray("Biwer, Éischen, Ell, Zolwer") << false
        << QByteArray("Falsch! Et feelen: Iechternach, Konsdref, Manternach. Keng Noperen: "
                      "Éischen, Ell, Zolwer.");
    QTest::newRow("none chosen")
        << QByteArrayList{} << QByteArray() << false
        << QByteArray("Falsch! Et feelen: Biwer, Iechternach, Konsdref, Manternach.");
}

// The answer is the set chosen: right only when it is exactly the neighbours, and both are
// listed for the results in the order a reader looks names up.
void TestJudging::neighboursJudgedAsSets() {
    QFETCH(QByteArrayList, chosen);
    QFETCH(QByteArray, given);
    QFETCH(bool, correct);
    QFETCH(QByteArray, line);

    TAnswer answer = Answer(NeighbourQuiz, 0, QByteArray());
    for (const QByteArray &name : chosen)
        answer.GivenSet.push_back(name.toStdString());
    const TJudgedQuestion judged = Judge(answer, TablesWithMap);
    QCOMPARE(Bytes(judged.Question), QByteArray("Bech"));
    QCOMPARE(Bytes(judged.Given), given);
    QCOMPARE(Bytes(judged.Right), QByteArray("Biwer, Iechternach, Konsdref, Manternach"));
    QCOMPARE(judged.Correct, correct);
    const TFeedback feedback = FeedbackFor(judged, TablesWithMap, "'");
    QCOMPARE(Bytes(feedback.Text), line);
    QCOMPARE(feedback.Right, correct);
    QCOMPARE(feedback.ReadFromStart, !correct);
    // The question field names the commune whose neighbours are asked.
    QCOMPARE(Bytes(ShownQuestion(NeighbourQuiz, 0, TablesWithMap)), QByteArray("Bech"));
}

void TestJudging::frenchNames_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QByteArray>("line");

    const QByteArray rightLine = "Dat ass richteg!";
    QTest::newRow("French name") << 1 << QByteArray("Esch-sur-Alzette") << true
                                 << QByteArray(
                                        "Dat ass richteg! Op Lëtzebuergesch: Esch-Uelzecht.");
    QTest::newRow("French name folded")
        << 1 << QByteArray("Esch sur alzette") << true
        << QByteArray("Dat ass richteg! Op Lëtzebuergesch: Esch-Uelzecht.");
    QTest::newRow("French name in small letters")
        << 2 << QByteArray("wiltz") << true
        << QByteArray("Dat ass richteg! Op Lëtzebuergesch: Wolz.");
    QTest::newRow("Luxembourgish name") << 2 << QByteArray("wolz") << true << rightLine;
    QTest::newRow("French name the same") << 0 << QByteArray("Bech") << true << rightLine;
    QTest::newRow("another commune's French name")
        << 1 << QByteArray("Wiltz") << false
        << QByteArray("Falsch! Dat ass Esch-Uelzecht am Kanton Esch-Uelzecht.");
    QTest::newRow("nothing typed, no French name")
        << 0 << QByteArray() << false << QByteArray("Falsch! Dat ass Bech am Kanton Iechternach.");
}

// The name quiz takes the official French name as right and then tells the Luxembourgish one;
// the record keeps what was typed and the Luxembourgish name as the right answer.
void TestJudging::frenchNames() {
    QFETCH(int, entry);
    QFETCH(QByteArray, typed);
    QFETCH(bool, correct);
    QFETCH(QByteArray, line);

    const TJudgedQuestion judged = Judge(Answer(NameQuiz, entry, typed), TablesWithMap);
    QCOMPARE(Bytes(judged.Given), typed);
    QCOMPARE(Bytes(judged.Right), Bytes(Communes[std::size_t(entry)].Name));
    QCOMPARE(judged.Correct, correct);
    const TFeedback feedback = FeedbackFor(judged, TablesWithMap, "'");
    QCOMPARE(Bytes(feedback.Text), line);
    QCOMPARE(feedback.ReadFromStart, line != "Dat ass richteg!");
    // Before the map is read no French name is known.
    if (line.contains("Lëtzebuergesch"))
        QVERIFY(!Judge(Answer(NameQuiz, entry, typed), Tables).Correct);
}

QTEST_APPLESS_MAIN(TestJudging)
#include "tst_judging.moc"
