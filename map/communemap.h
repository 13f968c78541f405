// The map of the communes and cantons: their borders, hit testing, moving between and
// measuring neighbours, and the communes' official names and areas, in the map's own metres;
// free of any widget.
#pragma once

#include "compiledmap.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A commune or a canton. Its rings are closed polygons in metres, x to the east and y to the
// north: outer rings anticlockwise, holes clockwise.
struct TMapRegion {
    std::string Name;
    std::string Canton; // the canton a commune lies in; empty for a canton
    QPointF LabelPoint; // well inside the region, where its name is written
    std::vector<QPolygonF> Rings;
    QRectF Bounds;
    // The arcs each ring joins: k for the map's arc k as written, ~k for it reversed.
    std::vector<std::vector<std::int32_t>> RingArcs;
};

// The area in square metres.
double RegionArea(const TMapRegion &region);

// Whether the point lies inside the region (a point on its border may count either way).
bool RegionContains(const TMapRegion &region, QPointF point);

enum class TMapDirection { North, East, South, West };

// Two communes are neighbours when their borders share a line at least this long, in metres:
// a corner, or a few metres of common border, is not what a learner knows as bordering.
constexpr double NeighbourBorderMetres = 50;

class TCommuneMap {
public:
    // Reads the text of a map file (the layout is described at the top of Kaart.txt).
    // A fault throws AppError naming the line.
    explicit TCommuneMap(std::string_view text);
    // Takes the map from the tables the build compiled in.
    explicit TCommuneMap(const TCompiledMap &compiled);

    const std::vector<TMapRegion> &Communes() const { return communes; }
    const std::vector<TMapRegion> &Cantons() const { return cantons; }
    // Every stretch of border once (the arcs of the file), so that each is drawn once.
    const std::vector<QPolygonF> &Borders() const { return arcs; }
    // The stretches that bound a canton: between two cantons, and the country's outline.
    const std::vector<QPolygonF> &CantonBorders() const { return cantonBorders; }
    // For each point of each border, the squared tolerance (in square metres) below which
    // Simplified keeps it: the ends of a border are always kept.
    const std::vector<std::vector<double>> &KeepAbove() const { return keepAbove; }
    QRectF Bounds() const { return bounds; }
    const std::string &Credit() const { return credit; }

    // Indexes into Communes() or Cantons(); -1 for none.
    std::int32_t CommuneAt(QPointF point) const;
    std::int32_t CommuneNamed(const std::string &name) const;
    std::int32_t CantonNamed(const std::string &name) const;
    // The commune whose label point is nearest the point.
    std::int32_t NearestCommune(QPointF point) const;
    // The nearest commune whose label point lies within 45 degrees of the direction, seen from
    // the label point of the commune given; -1 when there is none that way.
    std::int32_t NextCommune(std::int32_t from, TMapDirection direction) const;
    // The communes whose borders share at least NeighbourBorderMetres with the commune's, in
    // the order of Communes().
    const std::vector<std::int32_t> &Neighbours(std::int32_t commune) const;
    // The commune's official French name, and its area in km² as the official boundaries have
    // it before rounding; empty and 0 where the map file gives none.
    const std::string &FrenchName(std::int32_t commune) const;
    double AreaKm2(std::int32_t commune) const;

    // The same map with fewer points, for drawing it small: no point of a border is dropped
    // that lies farther than the tolerance (in metres) from the border kept. The arcs are
    // simplified once each, so neighbours still meet exactly. Bounds and label points stay.
    TCommuneMap Simplified(double tolerance) const;

private:
    TCommuneMap() = default;
    void GatherCantonBorders();
    void FindNeighbours();

    std::vector<QPolygonF> arcs;
    std::vector<std::vector<double>> keepAbove;
    std::vector<TMapRegion> communes;
    std::vector<TMapRegion> cantons;
    std::vector<QPolygonF> cantonBorders;
    // Per commune, in the order of communes.
    std::vector<std::vector<std::int32_t>> neighbours;
    std::vector<std::string> frenchNames;
    std::vector<double> areasKm2;
    QRectF bounds;
    std::string credit;
};

// Maps the map's metres onto the view, as large as fits, centred, north up, with the same
// scale along both axes.
QTransform MapToView(const QRectF &mapBounds, const QRectF &view);
