// The map's pieces of drawing, shared by its view and by the benchmarks' floors that must draw
// exactly what it draws.
#include "mapdrawing.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QTextLayout>

#include <algorithm>
#include <array>

namespace {

// Pale tones, each canton its own, that keep neighbours apart for colour-blind eyes too and
// leave the marks' pure lime and red standing out; in the order of the map's cantons.
const std::array<QColor, 12> CantonColours = {
    QColor(0xEE, 0xC0, 0x9E), // Dikrech
    QColor(0xCD, 0xBB, 0xE0), // Esch-Uelzecht
    QColor(0xA9, 0xDB, 0xC9), // Gréiwemaacher
    QColor(0xEE, 0xE2, 0xA2), // Iechternach
    QColor(0xB6, 0xD3, 0xEE), // Kapellen
    QColor(0xD6, 0xE6, 0xB0), // Klierf
    QColor(0xF2, 0xD2, 0xDE), // Lëtzebuerg
    QColor(0xD8, 0xD8, 0xD8), // Miersch
    QColor(0xF1, 0xE8, 0xCC), // Réiden
    QColor(0xC2, 0xE5, 0xF0), // Réimech
    QColor(0xD5, 0xC2, 0xAD), // Veianen
    QColor(0xE6, 0xCF, 0xEA), // Wolz
};
const QColor BorderColour(120, 120, 120);
const QColor CantonBorderColour(60, 60, 60);
const QColor NameColour(20, 20, 20);

// Stroking lines one by one is many times faster than stroking them as one path.
void DrawLines(QPainter &painter, const std::vector<QPolygonF> &lines, const QPen &pen)
{
    painter.setPen(pen);
    for (const QPolygonF &line : lines)
        painter.drawPolyline(line);
}

} // namespace

QColor CantonColour(std::size_t canton) { return CantonColours[canton % CantonColours.size()]; }

// Cosmetic widths count device pixels, which a high-density screen has more of.
QPen LinePen(const QColor &colour, double width, qreal pixelRatio)
{
    QPen pen(colour, width * pixelRatio);
    pen.setCosmetic(true);
    pen.setJoinStyle(Qt::BevelJoin); // round joins cost twice as much to draw
    return pen;
}

QPainterPath RegionPath(const TMapRegion &region)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF &ring : region.Rings)
        path.addPolygon(ring);
    return path;
}

void DrawBorders(QPainter &painter, const TCommuneMap &drawn, const QTransform &toView,
                 qreal pixelRatio)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(toView);
    // The thin borders stay at most a device pixel wide, which Qt draws fastest.
    DrawLines(painter, drawn.Borders(),
              LinePen(BorderColour, std::min(0.7, 1 / pixelRatio), pixelRatio));
    DrawLines(painter, drawn.CantonBorders(), LinePen(CantonBorderColour, 1.6, pixelRatio));
    painter.resetTransform();
}

TShapedName ShapedName(const QString &name, const QFont &font)
{
    QTextLayout layout(name, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    TShapedName shaped;
    shaped.Name = name;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    shaped.Glyphs = runs.isEmpty() ? QGlyphRun() : runs.front();
    // The runs stand on the line's base line; the name is drawn from the left end of its own.
    shaped.FromBaseLine = QPointF(0, -line.ascent());
    return shaped;
}

void DrawName(QPainter &painter, const TShapedName &name, QPointF at)
{
    const QPointF origin = at + name.FromBaseLine;
    painter.setPen(QColor(255, 255, 255, 200));
    for (const QPointF rim : {QPointF(-1, -1), QPointF(0, -1), QPointF(1, -1), QPointF(-1, 0),
                              QPointF(1, 0), QPointF(-1, 1), QPointF(0, 1), QPointF(1, 1)})
        painter.drawGlyphRun(origin + rim, name.Glyphs);
    painter.setPen(NameColour);
    painter.drawGlyphRun(origin, name.Glyphs);
}

// A pen stroked in the device's pixels, as Qt strokes a cosmetic one: square caps, bevelled
// joins, the outline filled by the winding rule.
QPainterPath StrokedOutline(const QPainterPath &area, const QTransform &toView, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::SquareCap);
    stroker.setJoinStyle(Qt::BevelJoin);
    return stroker.createStroke(toView.map(area));
}
