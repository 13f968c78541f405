// The map's pieces of drawing, shared by its view and by the benchmarks' floors that must draw
// exactly what it draws: the cantons' colours, the pens of its lines, its shaped names and the
// outlines of its marks.
#pragma once

#include "communemap.h"

#include <QColor>
#include <QGlyphRun>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <cstddef>
#include <vector>

class QFont;
class QPainter;

// The pale colour of the canton, by its index in the map.
QColor CantonColour(std::size_t canton);

// A pen whose width is in the widget's pixels whatever the scale of the map.
QPen LinePen(const QColor &colour, double width, qreal pixelRatio);

QPainterPath RegionPath(const TMapRegion &region);

// The thin commune borders and the thicker canton borders, in the map's metres.
void DrawBorders(QPainter &painter, const TCommuneMap &drawn, const QTransform &toView,
                 qreal pixelRatio);

// A name shaped once, for the times it is drawn.
struct TShapedName {
    QString Name;
    QGlyphRun Glyphs;
    QPointF FromBaseLine; // from the left end of the base line to where the glyphs are placed
};

TShapedName ShapedName(const QString &name, const QFont &font);

// A name in dark letters with a light rim, legible on every fill; the point is the left end
// of its base line.
void DrawName(QPainter &painter, const TShapedName &name, QPointF at);

// The area, in the widget's pixels, that a line of the width (in the widget's pixels) along
// the area's border covers, as a pen of that width draws it: filled, it draws the same pixels
// without stroking the border again.
QPainterPath StrokedOutline(const QPainterPath &area, const QTransform &toView, double width);
