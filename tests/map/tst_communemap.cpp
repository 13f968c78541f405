// Tests of the map's geometry on small made-up maps: reading, areas, hit testing, moving
// between neighbours, which communes are neighbours, the official names and areas, the
// projection onto a view, and the reader's errors.
#include <QtTest>

#include "apperror.h"
#include "communemap.h"

#include <string>
#include <vector>

namespace {

// A grid of square communes, 10 m a side, named "<column><row>" from "00" at the south-west.
std::string GridMap(int columns, int rows) {
    std::string arcs;
    std::string communes;
    int arc = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column, ++arc) {
            const std::string x = std::to_string(10 * column);
            const std::string y = std::to_string(10 * row);
            arcs += "arc\t" + x + " " + y + " 10 0 0 10 -10 0 0 -10\n";
            communes += "commune\t" + std::to_string(column) + std::to_string(row) + "\tK\t" +
                        std::to_string(10 * column + 5) + " " + std::to_string(10 * row + 5) +
                        "\t" + std::to_string(arc) + "\n";
        }
    }
    return "# a grid\ncredit\tKaart: Test\n" + arcs + communes;
}

// A square "Ring" with a square hole, filled by "Inside"; Ring's outer ring is made of two
// arcs, one of them reversed, and the hole runs clockwise.
const std::string HoleMap = "arc\t0 0 30 0 0 30\n"
                            "arc\t0 0 0 30 30 0\n"
                            "arc\t10 10 0 10 10 0 0 -10 -10 0\n"
                            "commune\tRing\tK\t5 5\t0 ~1\t2\n"
                            "commune\tInside\tK\t15 15\t~2\n"
                            "canton\tK\t5 5\t0 ~1\n";

// Two communes, one above the other, sharing a border that bulges 1 m north between x = 10
// and x = 20.
const std::string BentBorderMap = "arc\t0 10 10 1 10 0 10 -1\n"
                                  "arc\t30 10 0 -10 -30 0 0 10\n"
                                  "arc\t30 10 0 10 -30 0 0 -10\n"
                                  "commune\tSouth\tK\t15 5\t~1 ~0\n"
                                  "commune\tNorth\tK\t15 15\t0 2\n";

// "South" and "North", 10 m deep, meet along the border arcs given, which lead from 0 0 to
// width 0; "Corner" touches North only at its north-east corner.
std::string CommonBorderMap(const std::vector<std::string> &border, int width) {
    const std::string w = std::to_string(width);
    const int count = static_cast<int>(border.size());
    std::string map;
    std::string south;
    std::string north;
    for (int arc = 0; arc < count; ++arc) {
        map += "arc\t" + border[static_cast<std::size_t>(arc)] + "\n";
        south = " ~" + std::to_string(arc) + south;
        north += std::to_string(arc) + " ";
    }
    map += "arc\t" + w + " 0 0 -10 -" + w + " 0 0 10\n";
    map += "arc\t" + w + " 0 0 10 -" + w + " 0 0 -10\n";
    map += "arc\t" + w + " 10 10 0 0 10 -10 0 0 -10\n";
    map += "commune\tSouth\tK\t1 -5\t~" + std::to_string(count) + south + "\n";
    map += "commune\tNorth\tK\t1 5\t" + north + std::to_string(count + 1) + "\n";
    return map + "commune\tCorner\tK\t" + w + " 15\t" + std::to_string(count + 2) + "\n";
}

const char *const DirectionNames[] = {"north", "east", "south", "west"};

} // namespace

Q_DECLARE_METATYPE(TMapDirection)

class TestCommuneMap : public QObject {
    Q_OBJECT

private slots:
    void readsRegionsMadeOfArcs();
    void areasCountHolesOut();
    void hitTestFindsTheCommuneAtAPoint_data();
    void hitTestFindsTheCommuneAtAPoint();
    void nextCommuneInADirection_data();
    void nextCommuneInADirection();
    void nearestCommuneToAPoint();
    void bordersAreDrawnOnce();
    void neighboursShareFiftyMetresOfBorder_data();
    void neighboursShareFiftyMetresOfBorder();
    void readsOfficialNamesAndAreas();
    void simplifyingKeepsSharedBordersShared_data();
    void simplifyingKeepsSharedBordersShared();
    void projectionKeepsProportionsAndTurnsNorthUp_data();
    void projectionKeepsProportionsAndTurnsNorthUp();
    void faultsNameTheirLine_data();
    void faultsNameTheirLine();
};

void TestCommuneMap::readsRegionsMadeOfArcs() {
    const TCommuneMap map(HoleMap);
    QCOMPARE(map.Communes().size(), std::size_t(2));
    const TMapRegion &ring = map.Communes()[0];
    QCOMPARE(ring.Name, std::string("Ring"));
    QCOMPARE(ring.Canton, std::string("K"));
    QCOMPARE(ring.LabelPoint, QPointF(5, 5));
    QCOMPARE(ring.Rings.size(), std::size_t(2));
    const QPolygonF outer({{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}});
    QCOMPARE(ring.Rings[0], outer);
    QCOMPARE(ring.Bounds, QRectF(0, 0, 30, 30));
    QCOMPARE(map.Bounds(), QRectF(0, 0, 30, 30));
    QCOMPARE(map.Cantons().size(), std::size_t(1));
    QVERIFY(map.Cantons()[0].Canton.empty());
    QCOMPARE(map.CantonNamed("K"), 0);
    QCOMPARE(map.CommuneNamed("Inside"), 1);
    QCOMPARE(map.CommuneNamed("inside"), -1);
    QCOMPARE(map.Credit(), std::string());
    QCOMPARE(TCommuneMap(GridMap(1, 1)).Credit(), std::string("Kaart: Test"));
}

void TestCommuneMap::areasCountHolesOut() {
    const TCommuneMap map(HoleMap);
    QCOMPARE(RegionArea(map.Communes()[0]), 800.0);
    QCOMPARE(RegionArea(map.Communes()[1]), 100.0);
    QCOMPARE(RegionArea(map.Cantons()[0]), 900.0);
}

void TestCommuneMap::hitTestFindsTheCommuneAtAPoint_data() {
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("commune");
    QTest::newRow("in the ring") << QPointF(5, 25) << 0;
    QTest::newRow("in the hole") << QPointF(15, 15) << 1;
    QTest::newRow("just outside") << QPointF(15, -1) << -1;
    QTest::newRow("far outside") << QPointF(1000, 1000) << -1;
}

void TestCommuneMap::hitTestFindsTheCommuneAtAPoint() {
    QFETCH(QPointF, point);
    QFETCH(int, commune);
    QCOMPARE(TCommuneMap(HoleMap).CommuneAt(point), commune);
}

void TestCommuneMap::nextCommuneInADirection_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<TMapDirection>("direction");
    QTest::addColumn<QString>("next");
    const auto row = [](const char *from, TMapDirection direction, const char *next) {
        QTest::addRow("%s %s", from, DirectionNames[static_cast<int>(direction)])
            << QString::fromLatin1(from) << direction << QString::fromLatin1(next);
    };
    row("11", TMapDirection::North, "12");
    row("11", TMapDirection::East, "21");
    row("11", TMapDirection::South, "10");
    row("11", TMapDirection::West, "01");
    row("00", TMapDirection::North, "01");
    row("02", TMapDirection::East, "12");
    // Nothing lies beyond the edge.
    row("22", TMapDirection::North, "");
    row("20", TMapDirection::East, "");
    row("00", TMapDirection::South, "");
    row("01", TMapDirection::West, "");
}

void TestCommuneMap::nextCommuneInADirection() {
    QFETCH(QString, from);
    QFETCH(TMapDirection, direction);
    QFETCH(QString, next);
    const TCommuneMap map(GridMap(3, 3));
    const std::int32_t found = map.NextCommune(map.CommuneNamed(from.toStdString()), direction);
    QCOMPARE(found == -1 ? QString() : QString::fromStdString(map.Communes()[found].Name), next);
}

void TestCommuneMap::nearestCommuneToAPoint() {
    const TCommuneMap map(GridMap(3, 3));
    QCOMPARE(map.Communes()[map.NearestCommune(QPointF(15, 15))].Name, std::string("11"));
    QCOMPARE(map.Communes()[map.NearestCommune(QPointF(-100, 60))].Name, std::string("02"));
}

void TestCommuneMap::bordersAreDrawnOnce() {
    const TCommuneMap map(HoleMap);
    QCOMPARE(map.Borders().size(), std::size_t(3));
    QCOMPARE(map.CantonBorders().size(), std::size_t(2));
}

void TestCommuneMap::neighboursShareFiftyMetresOfBorder_data() {
    QTest::addColumn<QStringList>("border");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("neighbours");
    QTest::newRow("50 m") << QStringList{QStringLiteral("0 0 50 0")} << 50 << true;
    QTest::newRow("49 m") << QStringList{QStringLiteral("0 0 49 0")} << 49 << false;
    QTest::newRow("50 m along a bend, its ends 48 m apart")
        << QStringList{QStringLiteral("0 0 24 7 24 -7")} << 48 << true;
    QTest::newRow("two stretches of 30 m")
        << QStringList{QStringLiteral("0 0 30 0"), QStringLiteral("30 0 30 0")} << 60 << true;
}

void TestCommuneMap::neighboursShareFiftyMetresOfBorder() {
    QFETCH(QStringList, border);
    QFETCH(int, width);
    QFETCH(bool, neighbours);
    std::vector<std::string> arcs;
    for (const QString &arc : border)
        arcs.push_back(arc.toStdString());
    const TCommuneMap map(CommonBorderMap(arcs, width));
    QCOMPARE(RegionArea(map.Communes()[0]) + RegionArea(map.Communes()[1]), 20.0 * width);
    const std::vector<std::int32_t> none;
    QCOMPARE(map.Neighbours(0), neighbours ? std::vector<std::int32_t>{1} : none);
    QCOMPARE(map.Neighbours(1), neighbours ? std::vector<std::int32_t>{0} : none);
    QCOMPARE(map.Neighbours(2), none);
    QCOMPARE(map.Simplified(100).Neighbours(1), map.Neighbours(1));
}

void TestCommuneMap::readsOfficialNamesAndAreas() {
    const TCommuneMap map(HoleMap + "official\tInside\tÀ l'intérieur\t0.0001\n");
    QCOMPARE(map.FrenchName(1), std::string("À l'intérieur"));
    QCOMPARE(map.AreaKm2(1), 0.0001);
    QCOMPARE(map.FrenchName(0), std::string()); // where the file gives none
    QCOMPARE(map.AreaKm2(0), 0.0);
    const TCommuneMap simpler = map.Simplified(5);
    QCOMPARE(simpler.FrenchName(1), map.FrenchName(1));
    QCOMPARE(simpler.AreaKm2(1), map.AreaKm2(1));
}

void TestCommuneMap::simplifyingKeepsSharedBordersShared_data() {
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QPolygonF>("border");
    QTest::addColumn<double>("southArea");
    QTest::newRow("bulge kept") << 0.25 << QPolygonF({{0, 10}, {10, 11}, {20, 11}, {30, 10}})
                                << 320.0;
    QTest::newRow("bulge dropped") << 2.0 << QPolygonF({{0, 10}, {30, 10}}) << 300.0;
}

void TestCommuneMap::simplifyingKeepsSharedBordersShared() {
    QFETCH(double, tolerance);
    QFETCH(QPolygonF, border);
    QFETCH(double, southArea);
    const TCommuneMap map(BentBorderMap);
    const TCommuneMap simpler = map.Simplified(tolerance);
    QCOMPARE(simpler.Borders().front(), border);
    QCOMPARE(RegionArea(simpler.Communes()[0]), southArea);
    QCOMPARE(RegionArea(simpler.Communes()[0]) + RegionArea(simpler.Communes()[1]), 600.0);
    QCOMPARE(simpler.Communes()[1].Rings[0].size(), border.size() + 3);
    QCOMPARE(simpler.Communes()[0].LabelPoint, map.Communes()[0].LabelPoint);
    QCOMPARE(RegionArea(map.Communes()[0]), 320.0); // the map itself keeps every point
}

void TestCommuneMap::projectionKeepsProportionsAndTurnsNorthUp_data() {
    QTest::addColumn<QRectF>("view");
    QTest::addColumn<QPointF>("southWest");
    QTest::addColumn<QPointF>("northEast");
    // The map is 100 m wide and 200 m high.
    QTest::newRow("square view") << QRectF(0, 0, 400, 400) << QPointF(100, 400) << QPointF(300, 0);
    QTest::newRow("tall view") << QRectF(0, 0, 100, 400) << QPointF(0, 300) << QPointF(100, 100);
    QTest::newRow("shifted view") << QRectF(10, 20, 50, 100) << QPointF(10, 120) << QPointF(60, 20);
}

void TestCommuneMap::projectionKeepsProportionsAndTurnsNorthUp() {
    QFETCH(QRectF, view);
    QFETCH(QPointF, southWest);
    QFETCH(QPointF, northEast);
    const QRectF bounds(1000, 5000, 100, 200);
    const QTransform transform = MapToView(bounds, view);
    QCOMPARE(transform.map(bounds.topLeft()), southWest); // the bounds' least x and y
    QCOMPARE(transform.map(bounds.bottomRight()), northEast);
    QCOMPARE(transform.map(bounds.center()), view.center());
}

void TestCommuneMap::faultsNameTheirLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString square = QStringLiteral("arc\t0 0 10 0 0 10 -10 0 0 -10\n");
    QTest::newRow("unknown record")
        << QStringLiteral("# map\ncounty\tX\n")
        << QStringLiteral("Kaart.txt, line 2: \"county\" with 2 fields is no record of a map");
    QTest::newRow("commune without a ring")
        << square + QStringLiteral("commune\tA\tK\t5 5\n")
        << QStringLiteral("Kaart.txt, line 2: \"commune\" with 4 fields is no record of a map");
    QTest::newRow("not a number") << QStringLiteral("arc\t0 0 1 1x\n")
                                  << QStringLiteral(
                                         "Kaart.txt, line 1: \"1x\" is not a whole number");
    QTest::newRow("two blanks") << QStringLiteral("arc\t0 0  1 1\n")
                                << QStringLiteral("Kaart.txt, line 1: \"\" is not a whole number");
    QTest::newRow("number beyond 32 bits")
        << QStringLiteral("arc\t0 0 1 4294967296\n")
        << QStringLiteral("Kaart.txt, line 1: \"4294967296\" is not a whole number");
    QTest::newRow("odd count of numbers")
        << QStringLiteral("arc\t0 0 1\n")
        << QStringLiteral(
               "Kaart.txt, line 1: an arc needs two points or more, as pairs of numbers");
    QTest::newRow("unknown arc") << square + QStringLiteral("commune\tA\tK\t5 5\t0 ~1\n")
                                 << QStringLiteral(
                                        "Kaart.txt, line 2: arc 1 is not among the arcs above");
    QTest::newRow("negative arc") << square + QStringLiteral("commune\tA\tK\t5 5\t-1\n")
                                  << QStringLiteral(
                                         "Kaart.txt, line 2: arc -1 is not among the arcs above");
    QTest::newRow("arcs that do not join")
        << square + QStringLiteral("arc\t5 5 1 0\ncommune\tA\tK\t5 5\t0 ~1\n")
        << QStringLiteral("Kaart.txt, line 3: arc ~1 does not start where the ring has come to");
    QTest::newRow("open ring") << QStringLiteral("arc\t0 0 10 0 0 10\ncommune\tA\tK\t5 5\t0\n")
                               << QStringLiteral("Kaart.txt, line 2: a ring does not close");
    QTest::newRow("label point of three numbers")
        << square + QStringLiteral("canton\tK\t5 5 5\t0\n")
        << QStringLiteral("Kaart.txt, line 2: \"5 5 5\" is not a point \"x y\"");
    QTest::newRow("no name") << square + QStringLiteral("canton\t\t5 5\t0\n")
                             << QStringLiteral("Kaart.txt, line 2: a region without a name");
    QTest::newRow("official record of an unknown commune")
        << square + QStringLiteral("commune\tA\tK\t5 5\t0\nofficial\tB\tB\t1.5\n")
        << QStringLiteral("Kaart.txt, line 3: no commune \"B\" above");
    QTest::newRow("area with a decimal comma")
        << square + QStringLiteral("commune\tA\tK\t5 5\t0\nofficial\tA\tA\t1,5\n")
        << QStringLiteral("Kaart.txt, line 3: \"1,5\" is not an area in km²");
    QTest::newRow("no commune") << square + QStringLiteral("credit\tKaart\n")
                                << QStringLiteral("Kaart.txt holds no commune");
    QTest::newRow("empty") << QString() << QStringLiteral("Kaart.txt holds no commune");
}

void TestCommuneMap::faultsNameTheirLine() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        TCommuneMap map(text.toStdString());
        QFAIL("the map was read");
    } catch (const AppError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

QTEST_APPLESS_MAIN(TestCommuneMap)
#include "tst_communemap.moc"
