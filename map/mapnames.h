// Where the map writes its names, in the view's pixels: the canton names on their label points,
// and the name of the commune an answer marks beside it, never over a canton name.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Between the view's edges and the map, in pixels.
constexpr double MapMargin = 8;
constexpr int CantonNamePixels = 12;
constexpr int MarkedNamePixels = 13;
constexpr int CommuneNamePixels = 11;

// The face the map writes its names in, at the size in pixels: bold for the canton names and
// the marked commune's, normal for every commune's name at once.
QFont MapNameFont(int pixelSize, QFont::Weight weight = QFont::Bold);

// The left end of the base line of a canton's name, which is centred on its label point.
QPointF CantonNameOrigin(const QFontMetricsF &metrics, const QString &name, QPointF labelPoint);

// The box a name takes with the pixel of rim about its letters, its base line from the origin.
QRectF NameBox(const QFontMetricsF &metrics, const QString &name, QPointF origin);

struct TMarkedNamePlace {
    QPointF Origin; // the left end of the name's base line
    QRectF Box;
    // The canton names the marked name meets where it found no free place; hidden while it shows.
    std::vector<std::int32_t> HiddenCantons;
};

// Places the marked commune's name beside its label point: to the right (to the left where the
// right leaves the area) while that lies inside the area and meets no canton name, with a
// little air between. Otherwise, of the places to the right, left, above, below, diagonally
// beside it, or so a line or two farther up or down, the free one that covers the least of the
// commune (onCommune tells whether a point of the view lies on it), the first of equals. Where
// none is free the name stays beside it and the canton names it meets are to be hidden.
TMarkedNamePlace PlaceMarkedName(const QFontMetricsF &metrics, const QString &name,
                                 QPointF labelPoint, const std::vector<QRectF> &cantonNames,
                                 const QRectF &area, const std::function<bool(QPointF)> &onCommune);
