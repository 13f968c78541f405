// Tests of where the map writes the marked commune's name: beside the commune, never over a
// canton name and leaving most of the commune in sight, for every commune of the shipped map at
// three sizes, measured with the font the map writes in.
#include <QtTest>

#include "mapnames.h"
#include "namelayout.h"
#include "shippedmap.h"

namespace {

std::vector<QRectF> CantonNameBoxes(const TCommuneMap &map, const QTransform &toView) {
    const QFontMetricsF metrics(MapNameFont(CantonNamePixels));
    std::vector<QRectF> boxes;
    for (const TMapRegion &canton : map.Cantons()) {
        const QString name = QString::fromStdString(canton.Name);
        boxes.push_back(
            NameBox(metrics, name, CantonNameOrigin(metrics, name, toView.map(canton.LabelPoint))));
    }
    return boxes;
}

int Meeting(const QRectF &box, const std::vector<QRectF> &boxes) {
    return int(std::count_if(boxes.begin(), boxes.end(),
                             [&box](const QRectF &other) { return NameBoxesMeet(box, other); }));
}

// How much of the commune, counted in the view's pixels, lies under the box.
double CoveredShare(const QRectF &box, const QRectF &communeBounds,
                    const std::function<bool(QPointF)> &onCommune) {
    const QRect pixels = communeBounds.toAlignedRect();
    int inside = 0, covered = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QPointF centre(x + 0.5, y + 0.5);
            if (onCommune(centre)) {
                ++inside;
                covered += box.contains(centre);
            }
        }
    return inside ? double(covered) / inside : 0;
}

} // namespace

class TestMapNames : public QObject {
    Q_OBJECT

private slots:
    void markedNameMeetsNoCantonName_data();
    void markedNameMeetsNoCantonName();
    void cantonNamesMetAreHiddenWhereNoPlaceIsFree();
};

void TestMapNames::markedNameMeetsNoCantonName_data() {
    QTest::addColumn<QSize>("view");
    QTest::addColumn<bool>("noneHidden");
    // The map's default size, where every name finds a free place, and two smaller ones.
    QTest::newRow("default") << QSize(420, 579) << true;
    QTest::newRow("small") << QSize(300, 400) << false;
    QTest::newRow("200 x 200") << QSize(200, 200) << false;
}

// Beside the commune's label point, inside the view, and over no canton name that is shown.
void TestMapNames::markedNameMeetsNoCantonName() {
    QFETCH(QSize, view);
    QFETCH(bool, noneHidden);
    const TCommuneMap &map = ShippedMap();
    const QRectF area =
        QRectF(QPointF(), QSizeF(view)).adjusted(MapMargin, MapMargin, -MapMargin, -MapMargin);
    const QTransform toView = MapToView(map.Bounds(), area);
    const std::vector<QRectF> cantons = CantonNameBoxes(map, toView);
    const QFontMetricsF metrics(MapNameFont(MarkedNamePixels));
    int hiding = 0;
    int besideOnly = 0; // met a canton name where the name was only ever put right or left
    for (const TMapRegion &commune : map.Communes()) {
        const QString name = QString::fromStdString(commune.Name);
        const QPointF at = toView.map(commune.LabelPoint);
        const QTransform toMap = toView.inverted();
        const auto onCommune = [&](QPointF point) {
            return RegionContains(commune, toMap.map(point));
        };
        const TMarkedNamePlace place = PlaceMarkedName(metrics, name, at, cantons, area, onCommune);
        std::vector<QRectF> shown;
        for (std::size_t canton = 0; canton < cantons.size(); ++canton) {
            const auto &hidden = place.HiddenCantons;
            if (std::find(hidden.begin(), hidden.end(), std::int32_t(canton)) == hidden.end())
                shown.push_back(cantons[canton]);
        }
        QVERIFY2(Meeting(place.Box, shown) == 0, qPrintable(name));
        QCOMPARE(place.Box, NameBox(metrics, name, place.Origin));
        // Near: at most two lines and a gap from the label point.
        const double near = 3 * (metrics.capHeight() + 6);
        QVERIFY2(place.Box.adjusted(-near, -near, near, near).contains(at), qPrintable(name));
        hiding += !place.HiddenCantons.empty();
        QVERIFY2(CoveredShare(place.Box, toView.mapRect(commune.Bounds), onCommune) <= 0.6,
                 qPrintable(name)); // the mark's fill stays in sight

        const double right = at.x() + 6;
        const QPointF beside(right + metrics.horizontalAdvance(name) <= area.right()
                                 ? right
                                 : at.x() - 6 - metrics.horizontalAdvance(name),
                             at.y() + metrics.capHeight() / 2);
        besideOnly += Meeting(NameBox(metrics, name, beside), cantons) > 0;
    }
    QVERIFY2(!noneHidden || hiding == 0, qPrintable(QString::number(hiding)));
    qInfo("%d of 100 names put to the right or left only would meet a canton name; %d hide one",
          besideOnly, hiding);
    QVERIFY(besideOnly > 0);
}

// With no free place near the commune the name keeps its place to the right, and exactly the
// canton names it meets are hidden.
void TestMapNames::cantonNamesMetAreHiddenWhereNoPlaceIsFree() {
    const QFontMetricsF metrics(MapNameFont(MarkedNamePixels));
    const QString name = QStringLiteral("Stengefort");
    const QPointF at(100, 100);
    const QRectF area(0, 0, 400, 400);
    // Canton names all about the point, and one far off.
    std::vector<QRectF> cantons = {QRectF(0, 0, 400, 96), QRectF(0, 101, 400, 299),
                                   QRectF(0, 99, 97, 2), QRectF(103, 99, 297, 2),
                                   QRectF(300, 300, 50, 20)};
    const auto nowhere = [](QPointF) { return false; };
    const TMarkedNamePlace place = PlaceMarkedName(metrics, name, at, cantons, area, nowhere);
    QCOMPARE(place.Origin, QPointF(106, at.y() + metrics.capHeight() / 2));
    QCOMPARE(place.HiddenCantons, (std::vector<std::int32_t>{0, 1, 3}));
    // Free above it, the name goes there.
    cantons.erase(cantons.begin());
    const TMarkedNamePlace above = PlaceMarkedName(metrics, name, at, cantons, area, nowhere);
    QVERIFY(above.HiddenCantons.empty());
    QVERIFY(above.Box.bottom() <= at.y());
}

QTEST_MAIN(TestMapNames)
#include "tst_mapnames.moc"
