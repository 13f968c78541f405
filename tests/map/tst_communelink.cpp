// Tests of the link between the commune table and the map, what the map tells the quizzes, and
// of what the map marks after an answer or for a map-quiz choice, on small made-up maps.
#include <QtTest>

#include "communelink.h"
#include "mapmarks.h"
#include "quizrules.h"

#include <string>

namespace {

// Three square communes in a row, each its own canton's outline: Ost and West in canton "Uewen",
// Mëtt in "Ënnen".
const std::string RowMap = "arc\t0 0 10 0 0 10 -10 0 0 -10\n"
                           "arc\t10 0 10 0 0 10 -10 0 0 -10\n"
                           "arc\t20 0 10 0 0 10 -10 0 0 -10\n"
                           "commune\tWest\tUewen\t5 5\t0\n"
                           "commune\tMëtt\tËnnen\t15 5\t1\n"
                           "commune\tOst\tUewen\t25 5\t2\n"
                           "canton\tËnnen\t15 5\t1\n"
                           "canton\tUewen\t5 5\t0\n";

// The same row as squares of 100 m that share their borders, so that each one borders the next,
// with official French names: one its own name folded, one another name.
const std::string SharedRowMap = "arc\t100 0 -100 0 0 100 100 0\n"
                                 "arc\t100 100 0 -100\n"
                                 "arc\t100 0 100 0\n"
                                 "arc\t200 0 0 100\n"
                                 "arc\t200 100 -100 0\n"
                                 "arc\t200 0 100 0 0 100 -100 0\n"
                                 "commune\tWest\tUewen\t50 50\t~0 ~1\n"
                                 "commune\tMëtt\tËnnen\t150 50\t2 3 4 1\n"
                                 "commune\tOst\tUewen\t250 50\t5 ~3\n"
                                 "canton\tËnnen\t150 50\t2 3 4 1\n"
                                 "canton\tUewen\t50 50\t~0 ~1\t5 ~3\n"
                                 "official\tMëtt\tMett\t0.01\n"
                                 "official\tOst\tEst\t0.01\n";

// The table: a commune the map lacks, one named twice, and the map's order turned about.
TTownships Table() {
    return {{"Ost", "Uewen", "N", 100},
            {"Nirgendwou", "Ënnen", "S", 10},
            {"Mëtt", "Ënnen", "S", 200},
            {"Ost", "Uewen", "N", 100}};
}

// The canton list: "Uewen" first, then one the map lacks; the rest stays empty.
TCantonNames Cantons() {
    TCantonNames cantons;
    cantons[0] = "Uewen";
    cantons[1] = "Bausch";
    cantons[2] = "Ënnen";
    return cantons;
}

TJudgedQuestion Judged(std::int32_t kind, std::int32_t entry, const std::string &question,
                       bool correct, const std::string &given) {
    TJudgedQuestion judged;
    judged.Kind = kind;
    judged.Number = 1;
    judged.Entry = entry;
    judged.Question = question;
    judged.Correct = correct;
    judged.Given = given;
    return judged;
}

} // namespace

class TestCommuneLink : public QObject {
    Q_OBJECT

private slots:
    void linksTheTableAndTheMapBothWays();
    void answerShowing_data();
    void answerShowing();
    void selectionShowing();
    void askedShowing();
    void mapFactsByTableEntry();
    void neighboursShowing();
};

void TestCommuneLink::linksTheTableAndTheMapBothWays() {
    const TCommuneMap map(RowMap);
    const TCommuneLink link(Table(), Cantons(), map);
    QCOMPARE(&link.Map(), &map);
    const std::vector<std::int32_t> regions = {2, -1, 1, 2};
    for (std::int32_t township = 0; township < 4; ++township) {
        QCOMPARE(link.RegionOf(township), regions[static_cast<std::size_t>(township)]);
        QCOMPARE(link.OnMap(township), township != 1);
    }
    QCOMPARE(link.TownshipsOnMap(), std::vector<std::int32_t>({0, 2, 3}));
    // Back from the map: the first commune of its name, none for a region the table lacks.
    QCOMPARE(link.TownshipOf(0), -1);
    QCOMPARE(link.TownshipOf(1), 2);
    QCOMPARE(link.TownshipOf(2), 0);
    QCOMPARE(link.OutlineOf(0), 1);
    QCOMPARE(link.OutlineOf(1), -1);
    QCOMPARE(link.OutlineOf(2), 0);
    QCOMPARE(link.OutlineOf(3), -1); // an empty name
    QCOMPARE(link.OutlineAround(0), 1);
    QCOMPARE(link.OutlineAround(1), 0);
    QCOMPARE(link.OutlineAround(2), 1);
    // Indexes outside either list are nowhere.
    for (const std::int32_t outside : {-1, 12}) {
        QCOMPARE(link.RegionOf(outside), -1);
        QCOMPARE(link.TownshipOf(outside), -1);
        QCOMPARE(link.OutlineOf(outside), -1);
        QCOMPARE(link.OutlineAround(outside), -1);
    }
}

void TestCommuneLink::answerShowing_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("commune");
    QTest::addColumn<int>("canton");
    QTest::addColumn<int>("stressed");
    QTest::addColumn<int>("outlined");
    QTest::addColumn<QString>("description");
    const QString ostMarked = QStringLiteral("Markéiert: Ost, Kanton Uewen.");
    QTest::newRow("canton quiz, right")
        << CantonQuiz << 0 << "Ost" << true << -1 << 2 << -1 << 1 << -1 << ostMarked;
    QTest::newRow("ward quiz, wrong")
        << WardQuiz << 3 << "Ost" << false << -1 << 2 << -1 << 1 << -1 << ostMarked;
    QTest::newRow("inhabitants quiz, commune off the map")
        << InhabitantsQuiz << 1 << "Nirgendwou" << false << -1 << -1 << -1 << -1 << -1 << QString();
    QTest::newRow("coat of arms, wrong") << EmblemQuiz << 2 << "Ënnen" << false << -1 << -1 << 0
                                         << -1 << -1 << QStringLiteral("Markéiert: Kanton Ënnen.");
    QTest::newRow("coat of arms, canton off the map")
        << EmblemQuiz << 1 << "Bausch" << true << -1 << -1 << -1 << -1 << -1 << QString();
    // The map quiz stresses no canton, keeps a wrong answer's choice outlined and says the
    // verdict, as the feedback line does.
    QTest::newRow("map quiz, right") << MapQuiz << 2 << "Mëtt" << true << 1 << 1 << -1 << -1 << -1
                                     << QStringLiteral("Richteg: Mëtt, Kanton Ënnen.");
    QTest::newRow("map quiz, wrong")
        << MapQuiz << 0 << "Ost" << false << 0 << 2 << -1 << -1 << 0
        << QStringLiteral("Falsch: Ost, Kanton Uewen. Ausgewielt: West.");
    QTest::newRow("map quiz, nothing chosen")
        << MapQuiz << 0 << "Ost" << false << -1 << 2 << -1 << -1 << -1
        << QStringLiteral("Falsch: Ost, Kanton Uewen.");
}

void TestCommuneLink::answerShowing() {
    QFETCH(int, kind);
    QFETCH(int, entry);
    QFETCH(QString, question);
    QFETCH(bool, correct);
    QFETCH(int, chosen);
    const TCommuneMap map(RowMap);
    const TCommuneLink link(Table(), Cantons(), map);
    // The map quiz gives the name of the region chosen.
    const std::string given =
        kind == MapQuiz && chosen >= 0 ? map.Communes()[static_cast<std::size_t>(chosen)].Name : "";
    const TMapShowing showing =
        AnswerShowing(Judged(kind, entry, question.toStdString(), correct, given), chosen, link);
    QTEST(showing.Marks.Commune, "commune");
    QTEST(showing.Marks.Canton, "canton");
    QTEST(showing.Marks.StressedCanton, "stressed");
    QTEST(showing.Marks.Outlined, "outlined");
    QCOMPARE(showing.Marks.Right, correct);
    QTEST(QString::fromStdString(showing.Description), "description");
}

void TestCommuneLink::selectionShowing() {
    const TCommuneMap map(RowMap);
    const TMapShowing chosen = SelectionShowing(1, map);
    QCOMPARE(chosen.Marks.Outlined, 1);
    QCOMPARE(chosen.Marks.Commune, -1);
    QCOMPARE(chosen.Marks.Right, false);
    QCOMPARE(chosen.Description, std::string("Ausgewielt: Mëtt."));
    const TMapShowing none = SelectionShowing(-1, map);
    QCOMPARE(none.Marks.Outlined, -1);
    QCOMPARE(none.Description, std::string());
}

// The name quiz's question fills its commune and tells a screen reader no name.
void TestCommuneLink::askedShowing() {
    const TMapShowing asked = AskedShowing(2);
    QCOMPARE(asked.Marks.Asked, 2);
    QCOMPARE(asked.Marks.Commune, -1);
    QCOMPARE(asked.Marks.Outlined, -1);
    QCOMPARE(QString::fromStdString(asked.Description), QStringLiteral("Gefrot: déi blo Gemeng."));
    QCOMPARE(AskedShowing(-1).Marks.Asked, -1);
    QCOMPARE(AskedShowing(-1).Description, std::string());
}

// What the map tells the quizzes, by entry of the table: nothing for a commune it lacks.
void TestCommuneLink::mapFactsByTableEntry() {
    const TCommuneMap map(SharedRowMap);
    const TTownships table = Table();
    const TMapFacts facts = MapFactsOf(TCommuneLink(table, Cantons(), map), table);
    using TNames = std::vector<std::string>;
    QCOMPARE(facts.Neighbours, (std::vector<TNames>{{"Mëtt"}, {}, {"Ost", "West"}, {"Mëtt"}}));
    // "Mett" is Mëtt's own name folded: nothing else to accept or tell.
    QCOMPARE(facts.FrenchNames, (TNames{"Est", "", "", "Est"}));
}

// A waiting neighbours question fills the commune asked, tints those chosen and outlines the
// one the keys reached; its answer marks the neighbours found and missed and the wrong choices.
void TestCommuneLink::neighboursShowing() {
    const TCommuneMap map(SharedRowMap);
    const TCommuneLink link(Table(), Cantons(), map);
    const TMapShowing picking = PickingShowing(1, {2, 0}, 2, map);
    QCOMPARE(picking.Marks.Asked, 1);
    QCOMPARE(picking.Marks.Picked, (std::vector<std::int32_t>{2, 0}));
    QCOMPARE(picking.Marks.Outlined, 2);
    QCOMPARE(picking.Marks.Commune, -1);
    QCOMPARE(QString::fromStdString(picking.Description),
             QStringLiteral("Gefrot: déi blo Gemeng. Ausgewielt: Ost, West."));
    QCOMPARE(PickingShowing(1, {}, -1, map).Description, AskedShowing(1).Description);

    TJudgedQuestion judged = Judged(NeighbourQuiz, 2, "Mëtt", false, "West");
    judged.GivenSet = {"West"};
    const TMapShowing missed = AnswerShowing(judged, -1, link);
    QCOMPARE(missed.Marks.Asked, 1);
    QCOMPARE(missed.Marks.Found, std::vector<std::int32_t>{0});
    QCOMPARE(missed.Marks.Missed, std::vector<std::int32_t>{2});
    QVERIFY(missed.Marks.WrongPicks.empty() && missed.Marks.Picked.empty());
    QCOMPARE(missed.Marks.Commune, -1);
    QCOMPARE(QString::fromStdString(missed.Description),
             QStringLiteral("Falsch. Noperen: Ost, West. Ausgewielt: West."));

    judged = Judged(NeighbourQuiz, 0, "Ost", false, "Mëtt, West");
    judged.GivenSet = {"Mëtt", "West"};
    const TMapShowing extra = AnswerShowing(judged, -1, link);
    QCOMPARE(extra.Marks.Asked, 2);
    QCOMPARE(extra.Marks.Found, std::vector<std::int32_t>{1});
    QVERIFY(extra.Marks.Missed.empty());
    QCOMPARE(extra.Marks.WrongPicks, std::vector<std::int32_t>{0});

    judged = Judged(NeighbourQuiz, 0, "Ost", true, "Mëtt");
    judged.GivenSet = {"Mëtt"};
    QCOMPARE(QString::fromStdString(AnswerShowing(judged, -1, link).Description),
             QStringLiteral("Richteg. Noperen: Mëtt."));
}

QTEST_APPLESS_MAIN(TestCommuneLink)
#include "tst_communelink.moc"
