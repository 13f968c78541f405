// Zooming and panning a map in a view: the transform from the map's metres to the view's
// pixels, kept within limits that never lose the country from sight.
#include "mapzoom.h"

#include "communemap.h"

#include <algorithm>

namespace {

// Along one axis: a map no wider than the area is centred on it; a wider one covers it.
double ClampedShift(double shift, double mapLow, double mapHigh, double low, double high) {
    if (mapHigh - mapLow <= high - low)
        return shift + (low + high) / 2 - (mapLow + mapHigh) / 2;
    if (mapLow > low)
        return shift + low - mapLow;
    if (mapHigh < high)
        return shift + high - mapHigh;
    return shift;
}

} // namespace

void TMapZoom::SetView(const QRectF &mapBounds, const QRectF &viewArea) {
    bounds = mapBounds;
    area = viewArea;
    fitted = MapToView(bounds, area);
    Reset();
}

// The fitted transform centres the country already; left exact, it draws as without a zoom.
void TMapZoom::Reset() {
    zoom = 1;
    shift = QPointF();
    Update();
}

void TMapZoom::ZoomAt(QPointF viewPoint, double factor) {
    const double newZoom = std::clamp(zoom * factor, 1.0, MaximumZoom);
    shift = viewPoint - (viewPoint - shift) * (newZoom / zoom);
    zoom = newZoom;
    Clamp();
}

void TMapZoom::PanBy(QPointF viewDelta) {
    shift += viewDelta;
    Clamp();
}

void TMapZoom::Frame(const QRectF &mapPart) {
    const QRectF fittedPart = fitted.mapRect(mapPart);
    zoom =
        std::clamp(std::min(area.width() / fittedPart.width(), area.height() / fittedPart.height()),
                   1.0, MaximumZoom);
    shift = area.center() - fittedPart.center() * zoom;
    Clamp();
}

void TMapZoom::Reveal(QPointF mapPoint) {
    const QPointF at = toView.map(mapPoint);
    shift += QPointF(std::clamp(at.x(), area.left(), area.right()) - at.x(),
                     std::clamp(at.y(), area.top(), area.bottom()) - at.y());
    Clamp();
}

void TMapZoom::Clamp() {
    Update();
    const QRectF shown = toView.mapRect(bounds);
    shift =
        QPointF(ClampedShift(shift.x(), shown.left(), shown.right(), area.left(), area.right()),
                ClampedShift(shift.y(), shown.top(), shown.bottom(), area.top(), area.bottom()));
    Update();
}

void TMapZoom::Update() {
    toView = fitted * QTransform(zoom, 0, 0, zoom, shift.x(), shift.y());
    toMap = toView.inverted();
}
