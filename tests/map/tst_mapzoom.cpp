// Tests of zooming and panning a map in a view: the point under the pointer stays, the limits
// keep the country in sight, framing a part shows it whole, and the way back is exact.
#include <QtTest>

#include "mapzoom.h"

namespace {

// A map twice as wide as high, in a square area with a margin: at zoom 1 it fills the width,
// 400 pixels for 2000 m, and is centred between y = 110 and y = 310.
const QRectF MapBounds(0, 0, 2000, 1000);
const QRectF Area(10, 10, 400, 400);

TMapZoom Fitted() {
    TMapZoom zoom;
    zoom.SetView(MapBounds, Area);
    return zoom;
}

bool Near(QPointF a, QPointF b) {
    return QLineF(a, b).length() < 1e-6;
}

} // namespace

class TestMapZoom : public QObject {
    Q_OBJECT

private slots:
    void zoomKeepsThePointUnderThePointer_data();
    void zoomKeepsThePointUnderThePointer();
    void zoomCentresWhatIsSmallerThanTheArea();
    void zoomStaysWithinItsLimits();
    void panStaysWithinTheCountry();
    void frameShowsThePartWhole();
    void revealBringsAPointIntoView();
    void resetAndTheWayBack();
};

void TestMapZoom::zoomKeepsThePointUnderThePointer_data() {
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<double>("factor");
    QTest::newRow("centre, 2x") << QPointF(210, 210) << 2.0;
    QTest::newRow("east of the centre, 1.25x") << QPointF(300, 210) << 1.25;
    QTest::newRow("north-west, 4x") << QPointF(40, 150) << 4.0;
}

void TestMapZoom::zoomKeepsThePointUnderThePointer() {
    QFETCH(QPointF, pointer);
    QFETCH(double, factor);
    TMapZoom zoom = Fitted();
    const QPointF under = zoom.ToMap().map(pointer);
    zoom.ZoomAt(pointer, factor);
    QCOMPARE(zoom.Zoom(), factor);
    QVERIFY(Near(zoom.ToView().map(under), pointer));
    QVERIFY(Near(zoom.ToMap().map(pointer), under));
}

// At 1.5x the map is 300 pixels high, still less than the area: it stays centred upright.
void TestMapZoom::zoomCentresWhatIsSmallerThanTheArea() {
    TMapZoom zoom = Fitted();
    zoom.ZoomAt(QPointF(100, 120), 1.5);
    QCOMPARE(zoom.ToView().map(MapBounds.center()).y(), Area.center().y());
    QCOMPARE(zoom.ToView().mapRect(MapBounds).left(), 100 - 90 * 1.5);
}

void TestMapZoom::zoomStaysWithinItsLimits() {
    TMapZoom zoom = Fitted();
    zoom.ZoomAt(Area.center(), 0.5);
    QCOMPARE(zoom.Zoom(), 1.0);
    QVERIFY(Near(zoom.ToView().map(MapBounds.center()), Area.center()));
    zoom.ZoomAt(Area.center(), 100);
    QCOMPARE(zoom.Zoom(), TMapZoom::MaximumZoom);
    // Zooming out from a corner ends at the country centred again, not shifted by the corner.
    zoom.ZoomAt(Area.topLeft(), 1 / TMapZoom::MaximumZoom);
    QVERIFY(Near(zoom.ToView().map(MapBounds.center()), Area.center()));
}

void TestMapZoom::panStaysWithinTheCountry() {
    TMapZoom zoom = Fitted();
    zoom.PanBy(QPointF(50, 50));
    QVERIFY2(Near(zoom.ToView().map(MapBounds.center()), Area.center()),
             "nothing to pan at zoom 1");
    zoom.ZoomAt(Area.center(), 4);
    const QPointF before = zoom.ToView().map(MapBounds.center());
    zoom.PanBy(QPointF(30, -20));
    QVERIFY(Near(zoom.ToView().map(MapBounds.center()), before + QPointF(30, -20)));
    // However far the drag, the map's edge stops at the area's edge.
    zoom.PanBy(QPointF(1e6, 1e6));
    const QRectF shown = zoom.ToView().mapRect(MapBounds);
    QCOMPARE(shown.left(), Area.left());
    QCOMPARE(shown.top(), Area.top());
    zoom.PanBy(QPointF(-1e6, -1e6));
    QCOMPARE(zoom.ToView().mapRect(MapBounds).bottomRight(), Area.bottomRight());
}

void TestMapZoom::frameShowsThePartWhole() {
    TMapZoom zoom = Fitted();
    const QRectF middle(800, 400, 400, 200);
    zoom.Frame(middle);
    QCOMPARE(zoom.Zoom(), 5.0); // 400 m fill the area's 400 pixels; the country's 2000 m do at 1
    QVERIFY(Near(zoom.ToView().map(middle.center()), Area.center()));
    // A part at the edge is shown whole, though not centred: the map stays in the area.
    const QRectF corner(0, 800, 800, 200);
    zoom.Frame(corner);
    QCOMPARE(zoom.Zoom(), 5.0 / 2);
    QVERIFY(Area.contains(zoom.ToView().mapRect(corner)));
    QCOMPARE(zoom.ToView().mapRect(MapBounds).left(), Area.left());
    // A part too small for the largest zoom, or as large as the country.
    zoom.Frame(QRectF(1000, 500, 1, 1));
    QCOMPARE(zoom.Zoom(), TMapZoom::MaximumZoom);
    zoom.Frame(MapBounds);
    QCOMPARE(zoom.Zoom(), 1.0);
}

void TestMapZoom::revealBringsAPointIntoView() {
    TMapZoom zoom = Fitted();
    zoom.ZoomAt(Area.center(), 4);
    const QPointF west(50, 500);
    QVERIFY(!Area.contains(zoom.ToView().map(west)));
    zoom.Reveal(west);
    QCOMPARE(zoom.ToView().map(west).x(), Area.left());
    const QPointF inView = zoom.ToMap().map(Area.center());
    const QTransform before = zoom.ToView();
    zoom.Reveal(inView);
    QCOMPARE(zoom.ToView(), before);
}

void TestMapZoom::resetAndTheWayBack() {
    TMapZoom zoom = Fitted();
    const QTransform whole = zoom.ToView();
    zoom.ZoomAt(QPointF(100, 300), 3);
    zoom.PanBy(QPointF(-40, 10));
    const QPointF somewhere(1234.5, 321.25);
    QVERIFY(Near(zoom.ToMap().map(zoom.ToView().map(somewhere)), somewhere));
    zoom.Reset();
    QCOMPARE(zoom.Zoom(), 1.0);
    QCOMPARE(zoom.ToView(), whole);
    // A new view size starts from the whole country again.
    zoom.ZoomAt(Area.center(), 2);
    zoom.SetView(MapBounds, QRectF(0, 0, 800, 800));
    QCOMPARE(zoom.Zoom(), 1.0);
    QVERIFY(Near(zoom.ToView().map(MapBounds.center()), QPointF(400, 400)));
}

QTEST_APPLESS_MAIN(TestMapZoom)
#include "tst_mapzoom.moc"
