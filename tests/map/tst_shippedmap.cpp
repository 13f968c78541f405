// Checks the map the program ships against its data file and the official areas: the same
// communes in the same cantons, twelve canton outlines, the areas, hit testing and neighbours;
// and the tables compiled in against Kaart.txt, which they are made of.
#include <QtTest>

#include "apperror.h"
#include "shippedmap.h"
#include "townships.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// The country's area; the sums of the communes, full and simplified, must come within 0.5 % of it,
// about 13 km².
constexpr double CountryKm2 = 2593.09;
constexpr double SquareMetresPerKm2 = 1e6;

// Turns each pair into one line of text and sorts the lines, so that two lists compare equal
// whatever their order. Duplicates remain and make the lists differ.
QStringList Described(const std::vector<std::pair<std::string, std::string>> &communes) {
    QStringList described;
    for (const auto &[name, canton] : communes)
        described << QString::fromStdString(name + " | " + canton);
    described.sort();
    return described;
}

// The areas computed from the official boundaries: name_lb, ..., area_km2 in the fourth column.
std::map<std::string, double> ReferenceAreas() {
    // A file that cannot be opened raises no error here: the reads fail and the map stays empty,
    // which the caller notices by checking for 100 entries.
    std::ifstream table(FIXTURES_DIR "/communes-2026-areas.tsv");
    std::map<std::string, double> areas;
    std::string line;
    std::getline(table, line); // the header
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string name, nameFr, canton, area;
        // The fields have to be read in column order; the French name and the canton are read only
        // to get past them.
        std::getline(fields, name, '\t');
        std::getline(fields, nameFr, '\t');
        std::getline(fields, canton, '\t');
        std::getline(fields, area, '\t');
        // std::stod throws on a field without a number. A name that came twice would overwrite its
        // first entry and so lower the count.
        areas[name] = std::stod(area);
    }
    return areas;
}

TCommuneMap KaartTxt() {
    QFile file(QStringLiteral(SOURCE_DIR "/map/Kaart.txt"));
    // Throws because QFAIL cannot serve here: it returns without a value, and this function must
    // return a map.
    if (!file.open(QIODevice::ReadOnly))
        throw AppError("cannot read map/Kaart.txt");
    const QByteArray text = file.readAll();
    return TCommuneMap(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

// Douglas and Peucker's simplification as it is usually written: the farthest point from the
// line between the ends stays if it lies beyond the tolerance, and both halves are simplified
// likewise.
void Simplify(const QPolygonF &line, qsizetype first, qsizetype last, double tolerance,
              QPolygonF &kept) {
    qsizetype farthest = -1;
    // Starting from the tolerance means that only a point strictly beyond it can become the
    // farthest; if none does, farthest stays -1 and all points between the ends are dropped.
    double farthestDistance = tolerance;
    const QLineF chord(line[first], line[last]);
    for (qsizetype i = first + 1; i < last; ++i) {
        const QPointF along = chord.p2() - chord.p1();
        const double length2 = QPointF::dotProduct(along, along);
        // Clamping t to 0..1 measures the distance to the stretch between the ends, not to the
        // endless line through them. A closed border has equal ends and length 0, so t is set to 0
        // to avoid dividing by zero, and distances are taken from that one point.
        const double t =
            length2 == 0
                ? 0
                : std::clamp(QPointF::dotProduct(line[i] - chord.p1(), along) / length2, 0.0, 1.0);
        const QPointF offset = line[i] - (chord.p1() + t * along);
        const double distance = std::sqrt(QPointF::dotProduct(offset, offset));
        // Of several points equally far away the first one stays, which can affect what the two
        // halves keep.
        if (distance > farthestDistance) {
            farthest = i;
            farthestDistance = distance;
        }
    }
    if (farthest < 0)
        return;
    // The ends are never added here, only the farthest point, between the two halves. That keeps
    // the points in order and adds none twice; Simplified supplies the first and last point.
    Simplify(line, first, farthest, tolerance, kept);
    kept << line[farthest];
    Simplify(line, farthest, last, tolerance, kept);
}

QPolygonF Simplified(const QPolygonF &line, double tolerance) {
    // The line must have at least one point. Its ends always stay, so borders that meet in a point
    // still meet there after thinning.
    QPolygonF kept = {line.first()};
    Simplify(line, 0, line.size() - 1, tolerance, kept);
    return kept << line.last();
}

} // namespace

// The tests only read what initTestCase has set up, so none depends on another having run before
// it.
class TestShippedMap : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void communesAreThoseOfTheDataFile();
    void twelveCantonOutlinesMadeOfTheirCommunes();
    void areasMatchTheOfficialFigures();
    void everyLabelPointHitsItsRegion();
    void arrowKeysReachEveryCommune();
    void neighboursAlongTheirCommonBorder_data();
    void neighboursAlongTheirCommonBorder();
    void simplifiedForDrawingItStillTiles();
    void creditsTheSource();
    void compiledInAsKaartTxtReads();
    void thinnedAsDouglasAndPeucker_data();
    void thinnedAsDouglasAndPeucker();

private:
    // Not owned: it points to the map that ShippedMap() returns by reference.
    const TCommuneMap *map_ = nullptr;
    TCantonNames cantonNames_;
    TTownships townships_;
};

void TestShippedMap::initTestCase() {
    try {
        // Fills both lists that the map is checked against. If this or the map fails to load,
        // QFAIL in initTestCase keeps Qt Test from running the other tests, so they use map_
        // without checking it for null.
        LoadTownshipsFromFile(SOURCE_DIR "/runtime/Gemengen.txt", cantonNames_, townships_);
        map_ = &ShippedMap();
    } catch (const AppError &error) {
        QFAIL(error.what());
    }
}

void TestShippedMap::communesAreThoseOfTheDataFile() {
    std::vector<std::pair<std::string, std::string>> ofData, ofMap;
    for (const TTownship &township : townships_)
        ofData.emplace_back(township.Name, township.Canton);
    for (const TMapRegion &commune : map_->Communes())
        ofMap.emplace_back(commune.Name, commune.Canton);
    QCOMPARE(ofMap.size(), std::size_t(100));
    // Compares name and canton together, so a commune placed in the wrong canton fails even if all
    // the names agree.
    QCOMPARE(Described(ofMap), Described(ofData));
}

void TestShippedMap::twelveCantonOutlinesMadeOfTheirCommunes() {
    const std::set<std::string> ofData(cantonNames_.begin(), cantonNames_.end());
    std::set<std::string> ofMap;
    for (const TMapRegion &canton : map_->Cantons())
        ofMap.insert(canton.Name);
    // Checked on the list itself, because the set of names would hide a canton that occurs twice.
    QCOMPARE(map_->Cantons().size(), std::size_t(12));
    QVERIFY(ofMap == ofData);
    for (const TMapRegion &canton : map_->Cantons()) {
        double communesArea = 0;
        for (const TMapRegion &commune : map_->Communes())
            communesArea += commune.Canton == canton.Name ? RegionArea(commune) : 0;
        // Areas are in m². A difference below 1 m² leaves room for rounding only, so a commune
        // missing from an outline or counted in the wrong canton fails.
        QVERIFY2(qAbs(RegionArea(canton) - communesArea) < 1.0, canton.Name.c_str());
    }
}

void TestShippedMap::areasMatchTheOfficialFigures() {
    const std::map<std::string, double> reference = ReferenceAreas();
    QCOMPARE(reference.size(), std::size_t(100));
    double country = 0;
    for (const TMapRegion &commune : map_->Communes()) {
        const double km2 = RegionArea(commune) / SquareMetresPerKm2;
        country += km2;
        // Has to come before at(), which throws for an unknown name instead of naming the commune
        // in a test failure.
        QVERIFY2(reference.count(commune.Name), commune.Name.c_str());
        const double expected = reference.at(commune.Name);
        QVERIFY2(qAbs(km2 - expected) <= 0.01 * expected,
                 qPrintable(QStringLiteral("%1: %2 km², officially %3 km²")
                                .arg(QString::fromStdString(commune.Name))
                                .arg(km2)
                                .arg(expected)));
    }
    // Stricter than the 1 % allowed to a single commune: if all erred the same way, the country
    // could be off by about 26 km² and still pass the check above.
    QVERIFY2(qAbs(country - CountryKm2) <= 0.005 * CountryKm2,
             qPrintable(QString::number(country)));
}

void TestShippedMap::everyLabelPointHitsItsRegion() {
    for (std::size_t index = 0; index < map_->Communes().size(); ++index) {
        const TMapRegion &commune = map_->Communes()[index];
        // Comparing the index, not just asking whether the commune contains the point, also shows
        // that no other commune is found there first.
        QVERIFY2(map_->CommuneAt(commune.LabelPoint) == static_cast<std::int32_t>(index),
                 commune.Name.c_str());
    }
    for (const TMapRegion &canton : map_->Cantons())
        QVERIFY2(RegionContains(canton, canton.LabelPoint), canton.Name.c_str());
}

// The map quiz can be played with the keyboard alone only if every commune can be reached.
void TestShippedMap::arrowKeysReachEveryCommune() {
    const TMapDirection directions[] = {TMapDirection::North, TMapDirection::East,
                                        TMapDirection::South, TMapDirection::West};
    // Searches outward from the commune nearest the middle of the map: reached holds every commune
    // found so far, waiting those whose four directions are still to be tried.
    std::set<std::int32_t> reached = {map_->NearestCommune(map_->Bounds().center())};
    std::vector<std::int32_t> waiting(reached.begin(), reached.end());
    while (!waiting.empty()) {
        const std::int32_t from = waiting.back();
        waiting.pop_back();
        for (TMapDirection direction : directions) {
            const std::int32_t next = map_->NextCommune(from, direction);
            // A negative number means that nothing lies that way. insert() reports true only for a
            // new commune, so each one waits once and the loop ends even though steps lead back
            // and forth.
            if (next >= 0 && reached.insert(next).second)
                waiting.push_back(next);
        }
    }
    // The set holds distinct numbers, so equal sizes mean that no commune was left out.
    QCOMPARE(reached.size(), map_->Communes().size());
}

// The common borders of the official boundaries, as the neighbours quiz counts them.
void TestShippedMap::neighboursAlongTheirCommonBorder_data() {
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("neighbours");
    // The rows lie on both sides of the 50 m limit: a border that exists but is too short, one
    // that is long enough, and none.
    QTest::newRow("9.5 m") << QStringLiteral("Fréiseng") << QStringLiteral("Munneref") << false;
    QTest::newRow("97 m") << QStringLiteral("Colmer-Bierg") << QStringLiteral("Mäerzeg") << true;
    QTest::newRow("far apart") << QStringLiteral("Klierf") << QStringLiteral("Esch-Uelzecht")
                               << false;
}

void TestShippedMap::neighboursAlongTheirCommonBorder() {
    QFETCH(QString, one);
    QFETCH(QString, other);
    QFETCH(bool, neighbours);
    const std::int32_t a = map_->CommuneNamed(one.toStdString());
    const std::int32_t b = map_->CommuneNamed(other.toStdString());
    // A misspelt name gives -1; it is caught here, before it is used to ask for neighbours.
    QVERIFY(a >= 0 && b >= 0);
    const auto borders = [this](std::int32_t from, std::int32_t to) {
        const std::vector<std::int32_t> &of = map_->Neighbours(from);
        return std::find(of.begin(), of.end(), to) != of.end();
    };
    // Asked both ways, since each commune has its own list and the two must agree.
    QCOMPARE(borders(a, b), neighbours);
    QCOMPARE(borders(b, a), neighbours);
}

// As drawn in a small window: a pixel of about 150 m, points dropped up to a third of it.
void TestShippedMap::simplifiedForDrawingItStillTiles() {
    const TCommuneMap simpler = map_->Simplified(50);
    const auto points = [](const std::vector<QPolygonF> &lines) {
        qsizetype count = 0;
        for (const QPolygonF &line : lines)
            count += line.size();
        return count;
    };
    QVERIFY(points(simpler.Borders()) < points(map_->Borders()) / 2);
    double country = 0;
    for (const TMapRegion &canton : simpler.Cantons()) {
        double communesArea = 0;
        for (const TMapRegion &commune : simpler.Communes())
            communesArea += commune.Canton == canton.Name ? RegionArea(commune) : 0;
        // Canton outlines and communes must be thinned from the same borders; if they were not,
        // the areas would drift apart by more than rounding.
        QVERIFY2(qAbs(RegionArea(canton) - communesArea) < 1.0, canton.Name.c_str());
        country += communesArea / SquareMetresPerKm2;
    }
    QVERIFY2(qAbs(country - CountryKm2) <= 0.005 * CountryKm2,
             qPrintable(QString::number(country)));
}

void TestShippedMap::creditsTheSource() {
    // Only the start is fixed, so the credit may go on after it.
    QVERIFY(QString::fromStdString(map_->Credit())
                .startsWith(QStringLiteral(
                    "Kaart: Administration du cadastre et de la topographie (ACT), Lëtzebuerg")));
}

void TestShippedMap::compiledInAsKaartTxtReads() {
    const TCommuneMap text = KaartTxt();
    QVERIFY(map_->Borders() == text.Borders());
    QVERIFY(map_->KeepAbove() == text.KeepAbove());
    QVERIFY(map_->CantonBorders() == text.CantonBorders());
    QCOMPARE(map_->Bounds(), text.Bounds());
    QCOMPARE(map_->Credit(), text.Credit());
    // The same checks serve communes and cantons; the pairs hold pointers so that the lists are
    // not copied.
    for (const auto &[compiled, read] : {std::pair(&map_->Communes(), &text.Communes()),
                                         std::pair(&map_->Cantons(), &text.Cantons())}) {
        // A failed QCOMPARE returns from the test, so the loop below cannot index past the end of
        // a shorter list.
        QCOMPARE(compiled->size(), read->size());
        for (std::size_t index = 0; index < read->size(); ++index) {
            const TMapRegion &region = (*compiled)[index];
            QCOMPARE(region.Name, (*read)[index].Name);
            QCOMPARE(region.Canton, (*read)[index].Canton);
            QCOMPARE(region.LabelPoint, (*read)[index].LabelPoint);
            QVERIFY(region.Rings == (*read)[index].Rings);
            QVERIFY(region.RingArcs == (*read)[index].RingArcs);
            QCOMPARE(region.Bounds, (*read)[index].Bounds);
        }
    }
    for (std::int32_t commune = 0; commune < static_cast<std::int32_t>(text.Communes().size());
         ++commune) {
        QVERIFY(map_->Neighbours(commune) == text.Neighbours(commune));
        QCOMPARE(map_->FrenchName(commune), text.FrenchName(commune));
        QCOMPARE(map_->AreaKm2(commune), text.AreaKm2(commune));
    }
}

// Every border keeps the points that simplifying it at that tolerance keeps, and the regions
// are made of the borders kept.
void TestShippedMap::thinnedAsDouglasAndPeucker_data() {
    // Tolerances are in metres, the unit of the map.
    QTest::addColumn<double>("tolerance");
    QTest::newRow("a large window") << 1.0;
    QTest::newRow("the map's default size") << 80.0;
    QTest::newRow("a thumbnail") << 700.0;
}

void TestShippedMap::thinnedAsDouglasAndPeucker() {
    QFETCH(double, tolerance);
    const TCommuneMap simpler = map_->Simplified(tolerance);
    QCOMPARE(simpler.Borders().size(), map_->Borders().size());
    // Thinning keeps the number and order of the borders, so each can be compared with the plain
    // version above under the same index.
    for (std::size_t arc = 0; arc < map_->Borders().size(); ++arc)
        QCOMPARE(simpler.Borders()[arc], Simplified(map_->Borders()[arc], tolerance));
    const TMapRegion &commune = simpler.Communes().front();
    QPolygonF ring;
    for (std::int32_t reference : commune.RingArcs.front()) {
        // A negative reference is ~n, arc n backwards: -1 stands for arc 0 and -3 for arc 2. Plain
        // minus could not mark arc 0. The arc is copied because it may be reversed in place.
        QPolygonF arc =
            simpler.Borders()[static_cast<std::size_t>(reference < 0 ? ~reference : reference)];
        if (reference < 0)
            std::reverse(arc.begin(), arc.end());
        // Each further arc starts at the point where the ring has come to, so its first point is
        // left out: two arcs of four points make seven.
        ring << (ring.isEmpty() ? arc : arc.mid(1));
    }
    QCOMPARE(commune.Rings.front(), ring);
}

QTEST_APPLESS_MAIN(TestShippedMap)
#include "tst_shippedmap.moc"
