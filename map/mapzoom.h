// Zooming and panning a map in a view: the transform from the map's metres to the view's
// pixels, kept within limits that never lose the country from sight.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QTransform>

class TMapZoom {
public:
    // The largest zoom, as a multiple of the whole country fitting the area.
    static constexpr double MaximumZoom = 8;

    // The map's bounds and the view's area they fit at zoom 1; resets the zoom.
    void SetView(const QRectF &mapBounds, const QRectF &viewArea);
    // Back to the whole country, as large as fits and centred.
    void Reset();

    // Multiplies the zoom by the factor (within 1 and MaximumZoom), the map's point under the
    // view point staying where it is as far as the limits allow.
    void ZoomAt(QPointF viewPoint, double factor);
    // Moves the map by the view's pixels.
    void PanBy(QPointF viewDelta);
    // Shows the part of the map (in metres) as large as fits, centred where the limits allow.
    void Frame(const QRectF &mapPart);
    // Pans as little as needed to bring the map's point into the view's area.
    void Reveal(QPointF mapPoint);

    double Zoom() const { return zoom; }
    const QTransform &ToView() const { return toView; }
    const QTransform &ToMap() const { return toMap; }

private:
    void Clamp();
    void Update();

    QRectF bounds;
    QRectF area;
    QTransform fitted; // zoom 1
    double zoom = 1;
    QPointF shift; // in the view's pixels, after the zoom
    QTransform toView;
    QTransform toMap;
};
