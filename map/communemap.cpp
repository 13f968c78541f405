// The map of the communes and cantons: the reader of the map file, hit testing, moving
// between neighbours and measuring which communes are neighbours.
#include "communemap.h"

#include "apperror.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace {

// Calls take(part) for each part of the text between separators, without copying it.
template <typename Take> void ForEachPart(std::string_view text, char separator, Take take) {
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        take(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return;
        start = end + 1;
    }
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    ForEachPart(text, separator, [&parts](std::string_view part) { parts.push_back(part); });
    return parts;
}

std::int32_t ArcIndex(std::int32_t reference) {
    return reference < 0 ? ~reference : reference;
}

// Where two arcs meet, the point is written once.
void AppendArc(QPolygonF &ring, const QPolygonF &arc, bool reversed) {
    const qsizetype skip = ring.isEmpty() ? 0 : 1;
    if (reversed)
        std::copy(arc.rbegin() + skip, arc.rend(), std::back_inserter(ring));
    else
        std::copy(arc.begin() + skip, arc.end(), std::back_inserter(ring));
}

double SquaredDistanceToSegment(QPointF point, QPointF start, QPointF end) {
    const QPointF along = end - start;
    const double squaredLength = QPointF::dotProduct(along, along);
    const double t =
        squaredLength == 0
            ? 0
            : std::clamp(QPointF::dotProduct(point - start, along) / squaredLength, 0.0, 1.0);
    const QPointF offset = point - (start + t * along);
    return QPointF::dotProduct(offset, offset);
}

// Douglas and Peucker's simplification, done once for every tolerance: each point gets the
// squared tolerance below which it is kept. The farthest point of a span from the line between
// its ends is kept while the tolerance is below its distance and below its span's own point
// (the spans within are only looked at once that point is kept), so for any tolerance the
// points above it are the fewest, both ends kept, that leave no dropped point farther than the
// tolerance from the line.
std::vector<double> KeepAboveOf(const QPolygonF &line) {
    constexpr double Always = std::numeric_limits<double>::infinity();
    std::vector<double> keepAbove(static_cast<std::size_t>(line.size()), 0);
    keepAbove.front() = keepAbove.back() = Always;
    struct TSpan {
        qsizetype first, last;
        double keptBelow;
    };
    std::vector<TSpan> spans = {{0, line.size() - 1, Always}};
    while (!spans.empty()) {
        const TSpan span = spans.back();
        spans.pop_back();
        qsizetype farthest = -1;
        double farthestDistance = 0;
        for (qsizetype i = span.first + 1; i < span.last; ++i) {
            const double distance =
                SquaredDistanceToSegment(line[i], line[span.first], line[span.last]);
            if (distance > farthestDistance) {
                farthest = i;
                farthestDistance = distance;
            }
        }
        if (farthest < 0)
            continue;
        const double kept = std::min(farthestDistance, span.keptBelow);
        keepAbove[static_cast<std::size_t>(farthest)] = kept;
        spans.push_back({span.first, farthest, kept});
        spans.push_back({farthest, span.last, kept});
    }
    return keepAbove;
}

// The points of the line kept at the tolerance, and what each keeps of its tolerances.
void KeepPoints(const QPolygonF &line, const std::vector<double> &keepAbove, double tolerance,
                QPolygonF &simpler, std::vector<double> &simplerKeepAbove) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (keepAbove[static_cast<std::size_t>(i)] > tolerance * tolerance) {
            simpler << line[i];
            simplerKeepAbove.push_back(keepAbove[static_cast<std::size_t>(i)]);
        }
    }
}

// Joins the arcs a region's rings name into the rings.
void JoinRings(TMapRegion &region, const std::vector<QPolygonF> &arcs) {
    region.Rings.clear();
    for (const std::vector<std::int32_t> &ringArcs : region.RingArcs) {
        QPolygonF &ring = region.Rings.emplace_back();
        for (std::int32_t reference : ringArcs)
            AppendArc(ring, arcs[static_cast<std::size_t>(ArcIndex(reference))], reference < 0);
    }
}

double Length(const QPolygonF &line) {
    double length = 0;
    for (qsizetype i = 0; i + 1 < line.size(); ++i)
        length += QLineF(line[i], line[i + 1]).length();
    return length;
}

double SignedArea(const QPolygonF &ring) {
    double twiceArea = 0;
    for (qsizetype i = 0; i + 1 < ring.size(); ++i)
        twiceArea += ring[i].x() * ring[i + 1].y() - ring[i + 1].x() * ring[i].y();
    return twiceArea / 2;
}

// Reads the map file line by line; every fault names its line.
class TMapReader {
public:
    explicit TMapReader(std::size_t lineNumber) : line(lineNumber) {}

    [[noreturn]] void Fail(const std::string &fault) const {
        throw AppError("Kaart.txt, line " + std::to_string(line) + ": " + fault);
    }

    std::int32_t Number(std::string_view word) const {
        std::int32_t number = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
        if (error != std::errc() || end != word.data() + word.size())
            Fail("\"" + std::string(word) + "\" is not a whole number");
        return number;
    }

    double AreaKm2(std::string_view word) const {
        double area = 0;
        const auto [end, error] =
            std::from_chars(word.data(), word.data() + word.size(), area, std::chars_format::fixed);
        if (error != std::errc() || end != word.data() + word.size() || !(area > 0))
            Fail("\"" + std::string(word) + "\" is not an area in km²");
        return area;
    }

    QPointF Point(std::string_view field) const {
        const std::vector<std::string_view> words = Split(field, ' ');
        if (words.size() != 2)
            Fail("\"" + std::string(field) + "\" is not a point \"x y\"");
        return QPointF(Number(words[0]), Number(words[1]));
    }

    // "x y" of the first point, then "dx dy" to each next one.
    QPolygonF Arc(std::string_view field) const {
        QPolygonF arc;
        arc.reserve((std::count(field.begin(), field.end(), ' ') + 1) / 2);
        QPointF point;
        bool isX = true;
        ForEachPart(field, ' ', [&](std::string_view word) {
            (isX ? point.rx() : point.ry()) += Number(word);
            if (!isX)
                arc << point;
            isX = !isX;
        });
        if (arc.size() < 2 || !isX)
            Fail("an arc needs two points or more, as pairs of numbers");
        return arc;
    }

    // The arcs named in the field, joined end to start into one closed ring.
    QPolygonF Ring(std::string_view field, const std::vector<QPolygonF> &arcs,
                   std::vector<std::int32_t> &references) const {
        QPolygonF ring;
        ForEachPart(field, ' ', [&](std::string_view word) {
            const bool reversed = !word.empty() && word.front() == '~';
            const std::int32_t index = Number(word.substr(reversed ? 1 : 0));
            if (index < 0 || static_cast<std::size_t>(index) >= arcs.size())
                Fail("arc " + std::to_string(index) + " is not among the arcs above");
            const QPolygonF &arc = arcs[static_cast<std::size_t>(index)];
            if (!ring.isEmpty() && ring.last() != (reversed ? arc.last() : arc.first()))
                Fail("arc " + std::string(word) + " does not start where the ring has come to");
            AppendArc(ring, arc, reversed);
            references.push_back(reversed ? ~index : index);
        });
        if (ring.first() != ring.last())
            Fail("a ring does not close");
        return ring;
    }

    TMapRegion Region(std::string name, std::string canton, std::string_view label,
                      const std::vector<std::string_view> &ringFields,
                      const std::vector<QPolygonF> &arcs) const {
        TMapRegion region{std::move(name), std::move(canton), Point(label), {}, {}, {}};
        if (region.Name.empty())
            Fail("a region without a name");
        for (std::string_view field : ringFields) {
            region.RingArcs.emplace_back();
            region.Rings.push_back(Ring(field, arcs, region.RingArcs.back()));
            region.Bounds |= region.Rings.back().boundingRect();
        }
        return region;
    }

private:
    std::size_t line;
};

// Unit steps of the arrow keys, in map coordinates.
QPointF Heading(TMapDirection direction) {
    switch (direction) {
    case TMapDirection::North:
        return {0, 1};
    case TMapDirection::East:
        return {1, 0};
    case TMapDirection::South:
        return {0, -1};
    case TMapDirection::West:
        return {-1, 0};
    }
    return {};
}

} // namespace

double RegionArea(const TMapRegion &region) {
    double area = 0;
    for (const QPolygonF &ring : region.Rings)
        area += SignedArea(ring);
    return area;
}

bool RegionContains(const TMapRegion &region, QPointF point) {
    if (!region.Bounds.contains(point))
        return false;
    // A hole's ring lies inside its outer ring, so inside an odd number of rings is inside.
    bool inside = false;
    for (const QPolygonF &ring : region.Rings)
        inside ^= ring.containsPoint(point, Qt::OddEvenFill);
    return inside;
}

TCommuneMap::TCommuneMap(std::string_view text) {
    std::size_t lineNumber = 0;
    ForEachPart(text, '\n', [&](std::string_view line) {
        const TMapReader reader(++lineNumber);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            return;
        const std::vector<std::string_view> fields = Split(line, '\t');
        const std::string_view kind = fields[0];
        if (kind == "credit" && fields.size() == 2) {
            credit = fields[1];
        } else if (kind == "arc" && fields.size() == 2) {
            arcs.push_back(reader.Arc(fields[1]));
        } else if (kind == "commune" && fields.size() >= 5) {
            communes.push_back(reader.Region(std::string(fields[1]), std::string(fields[2]),
                                             fields[3], {fields.begin() + 4, fields.end()}, arcs));
            bounds |= communes.back().Bounds;
            frenchNames.emplace_back();
            areasKm2.push_back(0);
        } else if (kind == "official" && fields.size() == 4) {
            const std::int32_t commune = CommuneNamed(std::string(fields[1]));
            if (commune < 0)
                reader.Fail("no commune \"" + std::string(fields[1]) + "\" above");
            frenchNames[static_cast<std::size_t>(commune)] = fields[2];
            areasKm2[static_cast<std::size_t>(commune)] = reader.AreaKm2(fields[3]);
        } else if (kind == "canton" && fields.size() >= 4) {
            cantons.push_back(reader.Region(std::string(fields[1]), std::string(), fields[2],
                                            {fields.begin() + 3, fields.end()}, arcs));
        } else {
            reader.Fail("\"" + std::string(kind) + "\" with " + std::to_string(fields.size()) +
                        " fields is no record of a map");
        }
    });
    if (communes.empty())
        throw AppError("Kaart.txt holds no commune");
    for (const QPolygonF &arc : arcs)
        keepAbove.push_back(KeepAboveOf(arc));
    GatherCantonBorders();
    FindNeighbours();
}

TCommuneMap::TCommuneMap(const TCompiledMap &compiled) : credit(compiled.Credit) {
    for (std::int32_t arc = 0; arc < compiled.ArcCount; ++arc) {
        QPolygonF &points = arcs.emplace_back();
        const std::int32_t first = compiled.ArcStarts[arc];
        const std::int32_t end = compiled.ArcStarts[arc + 1];
        points.reserve(end - first);
        for (std::int32_t point = first; point < end; ++point)
            points << QPointF(compiled.Points[2 * point], compiled.Points[2 * point + 1]);
        keepAbove.emplace_back(compiled.KeepAbove + first, compiled.KeepAbove + end);
    }
    const auto take = [&](const TCompiledRegion *table, std::int32_t count) {
        std::vector<TMapRegion> regions;
        for (const TCompiledRegion *entry = table; entry != table + count; ++entry) {
            TMapRegion &region = regions.emplace_back();
            region.Name = entry->Name;
            region.Canton = entry->Canton;
            region.LabelPoint = QPointF(entry->LabelX, entry->LabelY);
            for (std::int32_t ring = entry->FirstRing; ring < entry->FirstRing + entry->RingCount;
                 ++ring)
                region.RingArcs.emplace_back(compiled.RingArcs + compiled.RingStarts[ring],
                                             compiled.RingArcs + compiled.RingStarts[ring + 1]);
            JoinRings(region, arcs);
            for (const QPolygonF &points : region.Rings)
                region.Bounds |= points.boundingRect();
        }
        return regions;
    };
    communes = take(compiled.Communes, compiled.CommuneCount);
    cantons = take(compiled.Cantons, compiled.CantonCount);
    for (const TMapRegion &commune : communes)
        bounds |= commune.Bounds;
    GatherCantonBorders();
    frenchNames.assign(compiled.FrenchNames, compiled.FrenchNames + compiled.CommuneCount);
    areasKm2.assign(compiled.AreasKm2, compiled.AreasKm2 + compiled.CommuneCount);
    for (std::int32_t commune = 0; commune < compiled.CommuneCount; ++commune)
        neighbours.emplace_back(compiled.NeighbourIndexes + compiled.NeighbourStarts[commune],
                                compiled.NeighbourIndexes + compiled.NeighbourStarts[commune + 1]);
}

// The arcs of the canton outlines, each once, in the order of the file.
void TCommuneMap::GatherCantonBorders() {
    std::set<std::int32_t> used;
    for (const TMapRegion &canton : cantons)
        for (const std::vector<std::int32_t> &ring : canton.RingArcs)
            for (std::int32_t reference : ring)
                used.insert(ArcIndex(reference));
    cantonBorders.clear();
    for (std::int32_t arc : used)
        cantonBorders.push_back(arcs[static_cast<std::size_t>(arc)]);
}

// Neighbours meet along the arcs that rings of both join; the lengths of those arcs add up to
// their common border. The arcs keep every point, so the lengths are those of the file.
void TCommuneMap::FindNeighbours() {
    std::vector<std::vector<std::int32_t>> users(arcs.size());
    for (std::size_t commune = 0; commune < communes.size(); ++commune)
        for (const std::vector<std::int32_t> &ring : communes[commune].RingArcs)
            for (std::int32_t reference : ring)
                users[static_cast<std::size_t>(ArcIndex(reference))].push_back(
                    static_cast<std::int32_t>(commune));
    std::map<std::pair<std::int32_t, std::int32_t>, double> sharedMetres;
    for (std::size_t arc = 0; arc < arcs.size(); ++arc)
        for (std::int32_t one : users[arc])
            for (std::int32_t other : users[arc])
                if (one < other)
                    sharedMetres[{one, other}] += Length(arcs[arc]);
    neighbours.assign(communes.size(), {});
    for (const auto &[pair, metres] : sharedMetres) {
        if (metres >= NeighbourBorderMetres) {
            neighbours[static_cast<std::size_t>(pair.first)].push_back(pair.second);
            neighbours[static_cast<std::size_t>(pair.second)].push_back(pair.first);
        }
    }
    for (std::vector<std::int32_t> &ofCommune : neighbours)
        std::sort(ofCommune.begin(), ofCommune.end());
}

TCommuneMap TCommuneMap::Simplified(double tolerance) const {
    TCommuneMap simpler;
    simpler.bounds = bounds;
    simpler.credit = credit;
    simpler.neighbours = neighbours;
    simpler.frenchNames = frenchNames;
    simpler.areasKm2 = areasKm2;
    for (std::size_t arc = 0; arc < arcs.size(); ++arc)
        KeepPoints(arcs[arc], keepAbove[arc], tolerance, simpler.arcs.emplace_back(),
                   simpler.keepAbove.emplace_back());
    const auto simplify = [&simpler](const std::vector<TMapRegion> &regions) {
        std::vector<TMapRegion> simplerRegions;
        for (const TMapRegion &region : regions)
            JoinRings(simplerRegions.emplace_back(TMapRegion{region.Name,
                                                             region.Canton,
                                                             region.LabelPoint,
                                                             {},
                                                             region.Bounds,
                                                             region.RingArcs}),
                      simpler.arcs);
        return simplerRegions;
    };
    simpler.communes = simplify(communes);
    simpler.cantons = simplify(cantons);
    simpler.GatherCantonBorders();
    return simpler;
}

std::int32_t TCommuneMap::CommuneAt(QPointF point) const {
    for (std::size_t index = 0; index < communes.size(); ++index) {
        if (RegionContains(communes[index], point))
            return static_cast<std::int32_t>(index);
    }
    return -1;
}

namespace {
std::int32_t RegionNamed(const std::vector<TMapRegion> &regions, const std::string &name) {
    const auto found =
        std::find_if(regions.begin(), regions.end(),
                     [&name](const TMapRegion &region) { return region.Name == name; });
    return found == regions.end() ? -1 : static_cast<std::int32_t>(found - regions.begin());
}
} // namespace

std::int32_t TCommuneMap::CommuneNamed(const std::string &name) const {
    return RegionNamed(communes, name);
}

std::int32_t TCommuneMap::CantonNamed(const std::string &name) const {
    return RegionNamed(cantons, name);
}

std::int32_t TCommuneMap::NearestCommune(QPointF point) const {
    std::int32_t nearest = -1;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t index = 0; index < communes.size(); ++index) {
        const QPointF offset = communes[index].LabelPoint - point;
        const double distance = std::hypot(offset.x(), offset.y());
        if (distance < nearestDistance) {
            nearest = static_cast<std::int32_t>(index);
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::int32_t TCommuneMap::NextCommune(std::int32_t from, TMapDirection direction) const {
    const QPointF origin = communes.at(static_cast<std::size_t>(from)).LabelPoint;
    const QPointF heading = Heading(direction);
    std::int32_t next = -1;
    double nextDistance = std::numeric_limits<double>::infinity();
    for (std::size_t index = 0; index < communes.size(); ++index) {
        const QPointF offset = communes[index].LabelPoint - origin;
        const double along = QPointF::dotProduct(offset, heading);
        const double across = std::abs(offset.x() * heading.y() - offset.y() * heading.x());
        const double distance = std::hypot(along, across);
        if (along > 0 && across <= along && distance < nextDistance) {
            next = static_cast<std::int32_t>(index);
            nextDistance = distance;
        }
    }
    return next;
}

const std::vector<std::int32_t> &TCommuneMap::Neighbours(std::int32_t commune) const {
    return neighbours.at(static_cast<std::size_t>(commune));
}

const std::string &TCommuneMap::FrenchName(std::int32_t commune) const {
    return frenchNames.at(static_cast<std::size_t>(commune));
}

double TCommuneMap::AreaKm2(std::int32_t commune) const {
    return areasKm2.at(static_cast<std::size_t>(commune));
}

QTransform MapToView(const QRectF &mapBounds, const QRectF &view) {
    QTransform transform;
    if (mapBounds.width() <= 0 || mapBounds.height() <= 0)
        return transform;
    const double scale =
        std::min(view.width() / mapBounds.width(), view.height() / mapBounds.height());
    transform.translate(view.center().x(), view.center().y());
    transform.scale(scale, -scale);
    transform.translate(-mapBounds.center().x(), -mapBounds.center().y());
    return transform;
}
