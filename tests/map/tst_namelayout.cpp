// Tests of placing names on a map: priority decides, names never meet, and on the shipped map
// at three zooms the names shown, measured by their font, stay apart.
#include <QtTest>

#include "shippedmap.h"
#include "mapzoom.h"
#include "namelayout.h"

#include <QFontMetricsF>

namespace {

// Tests PlaceNames on hand-made boxes with the expected indices written out, and on the shipped
// map's commune names as a font measures them. The rows reach placeNames through QFETCH, one call
// for each row. The map test makes a label for each commune at each zoom, turns the indices
// returned into boxes again and looks for a pair that overlaps. Both tests place names in this
// area, so the rows' coordinates depend on its size of 400 by 600.
const QRectF Area(0, 0, 400, 600);

std::vector<QRectF> ShownBoxes(const std::vector<TNameLabel> &labels,
                               const std::vector<std::int32_t> &shown) {
    std::vector<QRectF> boxes;
    for (const std::int32_t index : shown)
        boxes.push_back(labels[static_cast<std::size_t>(index)].Box);
    return boxes;
}

bool AnyTwoOverlap(const std::vector<QRectF> &boxes) {
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            // Boxes that share just an edge intersect in a rectangle that is not valid, so they
            // count as apart, as PlaceNames is expected to treat them.
            if (boxes[a].intersected(boxes[b]).isValid())
                return true;
        }
    }
    return false;
}

} // namespace

class TestNameLayout : public QObject {
    Q_OBJECT

private slots:
    void placeNames_data();
    void placeNames();
    void shippedMapAtThreeZooms();
};

void TestNameLayout::placeNames_data() {
    QTest::addColumn<std::vector<TNameLabel>>("labels");
    QTest::addColumn<std::vector<QRectF>>("taken");
    QTest::addColumn<std::vector<std::int32_t>>("shown");

    const QRectF left(10, 10, 50, 12);
    // The second label has the higher priority, yet 0 is expected before 1: the indices come back
    // in the order of the labels, and QCOMPARE minds that order.
    QTest::newRow("apart, both shown")
        << std::vector<TNameLabel>{{left, 1}, {left.translated(0, 20), 2}} << std::vector<QRectF>{}
        << std::vector<std::int32_t>{0, 1};
    QTest::newRow("overlapping, the higher priority wins")
        << std::vector<TNameLabel>{{left, 1}, {left.translated(20, 5), 2}} << std::vector<QRectF>{}
        << std::vector<std::int32_t>{1};
    QTest::newRow("equal priority, the first wins")
        << std::vector<TNameLabel>{{left, 1}, {left.translated(20, 5), 1}} << std::vector<QRectF>{}
        << std::vector<std::int32_t>{0};
    // The boxes span x = 10 to 60, 50 to 100 and 90 to 140. The first keeps out the second, and a
    // name left out blocks nothing, so the third is shown despite its lowest priority.
    QTest::newRow("a chain: the middle one out, both ends shown")
        << std::vector<TNameLabel>{{left, 3},
                                   {left.translated(40, 0), 2},
                                   {left.translated(80, 0), 1}}
        << std::vector<QRectF>{} << std::vector<std::int32_t>{0, 2};
    QTest::newRow("touching edges do not meet")
        << std::vector<TNameLabel>{{left, 1}, {left.translated(50, 0), 1}} << std::vector<QRectF>{}
        << std::vector<std::int32_t>{0, 1};
    // The taken box, x = 30 to 60, lies within the first label, which even priority 9 does not
    // save.
    QTest::newRow("a box already taken keeps its place")
        << std::vector<TNameLabel>{{left, 9}, {left.translated(0, 40), 1}}
        << std::vector<QRectF>{left.adjusted(20, 2, 0, 0)} << std::vector<std::int32_t>{1};
    // These span x = -10 to 40 and 370 to 420: a name partly outside is dropped, not moved or cut.
    QTest::newRow("past the area's edge") << std::vector<TNameLabel>{{left.translated(-20, 0), 5},
                                                                     {left.translated(360, 0), 5},
                                                                     {left.translated(0, 100), 1}}
                                          << std::vector<QRectF>{} << std::vector<std::int32_t>{2};
    QTest::newRow("nothing to place")
        << std::vector<TNameLabel>{} << std::vector<QRectF>{} << std::vector<std::int32_t>{};
}

void TestNameLayout::placeNames() {
    QFETCH(std::vector<TNameLabel>, labels);
    QFETCH(std::vector<QRectF>, taken);
    QFETCH(std::vector<std::int32_t>, shown);
    QCOMPARE(PlaceNames(labels, taken, Area), shown);
}

// The names centred on their label points, in a face and size the map might write them; the
// larger communes first. None ever meets another, and closer in a larger share of the names
// in view fits than for the whole country.
void TestNameLayout::shippedMapAtThreeZooms() {
    const TCommuneMap &map = ShippedMap();
    QFont font;
    font.setPixelSize(11);
    const QFontMetricsF metrics(font);
    TMapZoom zoom;
    zoom.SetView(map.Bounds(), Area);
    double shareOfWhole = 0;
    for (const double factor : {1.0, 2.0, 4.0}) {
        // ZoomAt multiplies the zoom it finds; without the reset, 4 would come on top of 2.
        zoom.Reset();
        zoom.ZoomAt(Area.center(), factor);
        std::vector<TNameLabel> labels;
        for (const TMapRegion &commune : map.Communes()) {
            // The rectangle is relative to the text's origin, so just its size counts once the
            // centre is moved.
            QRectF box = metrics.boundingRect(QString::fromStdString(commune.Name));
            box.moveCenter(zoom.ToView().map(commune.LabelPoint));
            labels.push_back({box, RegionArea(commune)});
        }
        const std::vector<std::int32_t> shown = PlaceNames(labels, {}, Area);
        const std::vector<QRectF> boxes = ShownBoxes(labels, shown);
        QVERIFY2(!AnyTwoOverlap(boxes), qPrintable(QString::number(factor)));
        const auto inView = std::count_if(labels.begin(), labels.end(),
                                          [](const TNameLabel &l) { return Area.contains(l.Box); });
        const double share = double(shown.size()) / double(inView);
        if (factor == 1)
            QVERIFY2(share < 1, "the whole country has no room for every name");
        else
            QVERIFY2(share > shareOfWhole, qPrintable(QString::number(factor)));
        // Keeps the share at factor 1, which must therefore come first in the list; 2 and 4 are
        // both compared with it, not with each other.
        shareOfWhole = factor == 1 ? share : shareOfWhole;
    }
}

// Measuring text needs the application object this macro creates.
QTEST_MAIN(TestNameLayout)
#include "tst_namelayout.moc"
