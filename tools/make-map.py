#!/usr/bin/python3
"""Writes the quiz's map file map/Kaart.txt from ACT's commune boundaries.

Usage: tools/make-map.py BOUNDARIES.geojson COMMUNES.tsv [OUTPUT]

BOUNDARIES is ACT's communes.geojson (EPSG:2169, the 102 communes before the mergers of 2023);
COMMUNES is the table that tools/make-gemengen.py reads, of which the columns name_lb, name_fr
and canton are used. OUTPUT defaults to map/Kaart.txt in this checkout.

The map keeps every point of the boundaries, rounded to whole metres, and gives each commune
its official French name and its area as the boundaries have it before rounding. Each stretch of border
between two junctions is written once, as an arc, and every commune and canton is made of
arcs, so that neighbours meet exactly: no gaps, no overlaps. The script checks that the
communes tile the country before it writes anything.

Needs Debian's python3-shapely, which serves /usr/bin/python3 (not another python3 on PATH).
"""

import collections
import csv
import json
import math
import pathlib
import sys

from shapely.geometry import MultiPolygon, Point, Polygon, shape
from shapely.geometry.polygon import orient
from shapely.ops import polylabel, unary_union
from shapely.validation import make_valid

# The mergers of 1 September 2023: today's commune (its French name) and the 2018 features.
MERGERS = {
    "Bous": "Bous-Waldbredimus",
    "Waldbredimus": "Bous-Waldbredimus",
    "Grosbous": "Groussbus-Wal",
    "Wahl": "Groussbus-Wal",
}
# Where the boundaries spell a commune otherwise than the table.
SPELLINGS = {"Lac de la Haute Sûre": "Lac de la Haute-Sûre"}
# The boundaries' canton names (French) and the quiz's (Luxembourgish).
CANTONS = {
    "Capellen": "Kapellen",
    "Clervaux": "Klierf",
    "Diekirch": "Dikrech",
    "Echternach": "Iechternach",
    "Esch-sur-Alzette": "Esch-Uelzecht",
    "Grevenmacher": "Gréiwemaacher",
    "Luxembourg": "Lëtzebuerg",
    "Mersch": "Miersch",
    "Redange": "Réiden",
    "Remich": "Réimech",
    "Vianden": "Veianen",
    "Wiltz": "Wolz",
}
CREDIT = "Kaart: Administration du cadastre et de la topographie (ACT), Lëtzebuerg, 2022"
# A hole this small (square metres) inside a merged commune is a gap between its old parts.
SLIVER_AREA = 10.0
# How close (metres) a label point is placed to the best point inside its region.
LABEL_TOLERANCE = 10.0

HEADER = """\
# Kaart.txt: the communes and cantons of Luxembourg for the map of the Lëtzebuerg Quiz.
# Made by tools/make-map.py; remake it with that script rather than by hand.
#
# Boundaries: Administration du cadastre et de la topographie (ACT), Luxembourg, communes.geojson
# of the geoportal's public examples (2022-01-06), free re-use (Grand-Ducal Regulation of
# 10 August 2018). Today's communes after the mergers of 2023:
# {mergers}.
# Coordinates: LUREF (EPSG:2169), whole metres, x to the east, y to the north.
#
# One record a line, its fields separated by tabs:
#   credit   the attribution line the map shows
#   arc      one stretch of border: "x y" of its first point, then "dx dy" to each next point,
#            all in one field separated by blanks; arcs are numbered from 0 in file order
#   commune  name, canton, label point "x y", then one field per ring
#   canton   name, label point "x y", then one field per ring
#   official a commune's name, its official French name, and its area in km² from the
#            boundaries before rounding
# A ring lists its arcs in order, separated by blanks: "k" is arc k as written, "~k" arc k
# reversed. Outer rings run anticlockwise, holes clockwise. Lines beginning with "#" are skipped.
"""


def fail(message):
    sys.exit(f"make-map: {message}")


def read_table(path):
    with open(path, encoding="utf-8", newline="") as table:
        return {row["name_fr"]: row for row in csv.DictReader(table, delimiter="\t")}


def polygon_parts(geometry):
    if geometry["type"] == "Polygon":
        return [geometry["coordinates"]]
    if geometry["type"] == "MultiPolygon":
        return geometry["coordinates"]
    fail(f"a feature of type {geometry['type']}")


def clean_ring(coordinates):
    """The ring rounded to whole metres, open, without the repeated points and the spikes
    (a, b, a) that rounding leaves."""
    ring = [(round(x), round(y)) for x, y in coordinates[:-1]]
    while True:
        count = len(ring)
        for i in range(count):
            after = (i + 1) % count
            if ring[i] == ring[after]:
                drop = {after}
            elif ring[i - 1] == ring[after]:
                drop = {i, after}
            else:
                continue
            ring = [point for j, point in enumerate(ring) if j not in drop]
            break
        else:
            return ring


def rounded_polygon(part):
    return Polygon(clean_ring(part[0]), [clean_ring(hole) for hole in part[1:]])


def union_of(polygons, name):
    """The union of a commune's pieces, anticlockwise, made of the points it had."""
    union = unary_union(polygons)
    parts = list(union.geoms) if isinstance(union, MultiPolygon) else [union]
    before = {point for polygon in polygons for point in polygon.exterior.coords}
    if any(not set(part.exterior.coords) <= before for part in parts):
        fail(f"the union of {name} has points of its own")
    return [orient(part) for part in parts]


def load_communes(boundaries_path, table_path):
    """Today's communes in the table's order: (name, canton, [oriented polygons]), and each
    one's official record."""
    table = read_table(table_path)
    with open(boundaries_path, encoding="utf-8") as boundaries:
        features = json.load(boundaries)["features"]
    parts = collections.defaultdict(list)
    official_parts = collections.defaultdict(list)
    for feature in features:
        name = feature["properties"]["COMMUNE"]
        today = MERGERS.get(name, SPELLINGS.get(name, name))
        row = table.get(today) or fail(f"{today} is not in the table")
        if CANTONS[feature["properties"]["CANTON"]] != row["canton"]:
            fail(f"{today} lies in {feature['properties']['CANTON']}, not {row['canton']}")
        parts[today] += [rounded_polygon(part) for part in polygon_parts(feature["geometry"])]
        official_parts[today].append(shape(feature["geometry"]))
    if set(parts) != set(table):
        fail(f"no boundaries for {sorted(set(table) - set(parts))}")
    communes, officials = [], []
    for name_fr, row in table.items():
        polygons = parts[name_fr]
        if name_fr in MERGERS.values():
            polygons = union_of(polygons, name_fr)
        communes.append((row["name_lb"], row["canton"], [orient(p) for p in polygons]))
        area_km2 = unary_union(official_parts[name_fr]).area / 1e6
        officials.append(f"official\t{row['name_lb']}\t{name_fr}\t{area_km2:.3f}\n")
    return communes, officials


def rings_of(polygons):
    for polygon in polygons:
        for ring in [polygon.exterior, *polygon.interiors]:
            yield [(int(x), int(y)) for x, y in ring.coords[:-1]]


def edges_of(ring):
    return zip(ring, ring[1:] + ring[:1])


def outline_rings(communes):
    """Who runs along each edge, and the rings of the edges that only one commune runs along:
    the country's outline, and any gaps."""
    owner = {}
    for index, (name, _, polygons) in enumerate(communes):
        for ring in rings_of(polygons):
            for edge in edges_of(ring):
                if edge in owner:
                    fail(f"{name} and {communes[owner[edge]][0]} both run along {edge}")
                owner[edge] = index
    outline = {}
    for a, b in owner:
        if (b, a) in owner:
            continue
        if a in outline:
            fail(f"the outline of the communes touches itself at {a}")
        outline[a] = b
    rings = []
    while outline:
        ring = [next(iter(outline))]
        point = outline.pop(ring[0])
        while point != ring[0]:
            ring.append(point)
            point = outline.pop(point)
        rings.append(ring)
    return owner, rings


def fill_gaps(communes):
    """Gives each sliver between the old parts of a commune to that commune; fails on any other
    gap, so that the communes tile the country."""
    owner, rings = outline_rings(communes)
    country = max(rings, key=lambda ring: Polygon(ring).area)
    for ring in rings:
        if ring is country:
            continue
        gap = Polygon(ring)
        owners = {owner[edge] for edge in edges_of(ring)}
        names = sorted(communes[index][0] for index in owners)
        if len(owners) != 1 or gap.area >= SLIVER_AREA:
            fail(f"a gap of {gap.area:.1f} m² at {ring[0]} beside {', '.join(names)}")
        name, canton, polygons = communes[owners.pop()]
        communes[communes.index((name, canton, polygons))] = (name, canton, union_of(polygons + [gap], name))
    if len(outline_rings(communes)[1]) != 1:
        fail("the communes leave gaps")


def junctions(communes):
    """The points where three or more borders meet, and one point of each ring that has none."""
    neighbours = collections.defaultdict(set)
    rings = [ring for _, _, polygons in communes for ring in rings_of(polygons)]
    for ring in rings:
        for a, b in edges_of(ring):
            neighbours[a].add(b)
            neighbours[b].add(a)
    points = {point for point, near in neighbours.items() if len(near) != 2}
    for ring in rings:
        if points.isdisjoint(ring):
            points.add(min(ring))  # both rings along a loop pick the same point
    return points


class Arcs:
    """The stretches of border between junctions, each kept once in one direction."""

    def __init__(self, junction_points):
        self.junctions = junction_points
        self.points = []
        self.index = {}

    def reference(self, stretch):
        key = tuple(stretch)
        if key in self.index:
            return self.index[key]
        reverse = key[::-1]
        if reverse in self.index:
            return ~self.index[reverse]
        self.index[key] = len(self.points)
        self.points.append(stretch)
        return self.index[key]

    def ring(self, ring):
        cuts = [i for i, point in enumerate(ring) if point in self.junctions]
        ring = ring[cuts[0]:] + ring[:cuts[0]] + [ring[cuts[0]]]
        cuts = [i - cuts[0] for i in cuts] + [len(ring) - 1]
        return [self.reference(ring[a:b + 1]) for a, b in zip(cuts, cuts[1:])]

    def ends(self, reference):
        stretch = self.points[reference if reference >= 0 else ~reference]
        return (stretch[0], stretch[-1]) if reference >= 0 else (stretch[-1], stretch[0])


def canton_rings(arcs, commune_rings, cantons_of):
    """Each canton's outline: the arcs of its communes that no other commune of it shares."""
    users = {}
    for commune, rings in enumerate(commune_rings):
        for ring in rings:
            for reference in ring:
                users[reference] = commune
    outlines = collections.defaultdict(dict)
    for reference, commune in users.items():
        canton = cantons_of[commune]
        neighbour = users.get(~reference)
        if neighbour is None or cantons_of[neighbour] != canton:
            start, _ = arcs.ends(reference)
            if start in outlines[canton]:
                fail(f"the outline of {canton} touches itself at {start}")
            outlines[canton][start] = reference
    result = {}
    for canton, by_start in outlines.items():
        rings, unused = [], dict(by_start)
        while unused:
            first = next(iter(unused))
            ring, point = [], first
            while point in unused:
                reference = unused.pop(point)
                ring.append(reference)
                point = arcs.ends(reference)[1]
            if point != first:
                fail(f"the outline of {canton} does not close")
            rings.append(ring)
        result[canton] = rings
    return result


def ring_points(arcs, ring):
    points = []
    for reference in ring:
        stretch = arcs.points[reference if reference >= 0 else ~reference]
        points += (stretch if reference >= 0 else stretch[::-1])[:-1]
    return points


def region_polygon(arcs, rings):
    """The region as shapely polygons, each outer ring with the holes that lie in it."""
    outer, holes = [], []
    for ring in rings:
        points = ring_points(arcs, ring)
        (outer if Polygon(points).exterior.is_ccw else holes).append(points)
    polygons = [Polygon(o, [h for h in holes if Polygon(o).contains(Polygon(h))]) for o in outer]
    return MultiPolygon(polygons) if len(polygons) > 1 else polygons[0]


def label_point(region, name):
    # A border may touch itself where rounding met two points (Bech); the label needs a
    # polygon without such a point.
    region = make_valid(region)
    largest = max(getattr(region, "geoms", [region]), key=lambda polygon: polygon.area)
    point = polylabel(largest, tolerance=LABEL_TOLERANCE)
    x, y = round(point.x), round(point.y)
    if not region.contains(Point(x, y)):
        fail(f"the label point of {name} lies outside it")
    return f"{x} {y}"


def ring_field(ring):
    return " ".join(str(reference) if reference >= 0 else f"~{~reference}" for reference in ring)


def arc_field(points):
    numbers = list(points[0])
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        numbers += [x1 - x0, y1 - y0]
    return " ".join(map(str, numbers))


def region_record(kind, fields, label, rings):
    return "\t".join([kind, *fields, label, *map(ring_field, rings)]) + "\n"


def check_areas(communes, cantons, arcs):
    country = unary_union([p for _, _, polygons in communes for p in polygons]).area
    parts = sum(p.area for _, _, polygons in communes for p in polygons)
    outlines = sum(region_polygon(arcs, rings).area for rings in cantons.values())
    if not math.isclose(parts, country, rel_tol=1e-9) or not math.isclose(outlines, country, rel_tol=1e-9):
        fail(f"communes {parts:.0f} m², cantons {outlines:.0f} m², country {country:.0f} m²")
    return country


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    default_output = pathlib.Path(__file__).resolve().parent.parent / "map" / "Kaart.txt"
    output = pathlib.Path(sys.argv[3]) if len(sys.argv) == 4 else default_output
    communes, officials = load_communes(sys.argv[1], sys.argv[2])
    fill_gaps(communes)
    arcs = Arcs(junctions(communes))
    commune_rings = [[arcs.ring(ring) for ring in rings_of(polygons)] for _, _, polygons in communes]
    cantons = canton_rings(arcs, commune_rings, [canton for _, canton, _ in communes])
    country = check_areas(communes, cantons, arcs)

    mergers = ", ".join(f"{today} = {' + '.join(old for old, new in MERGERS.items() if new == today)}"
                        for today in dict.fromkeys(MERGERS.values()))
    lines = [HEADER.format(mergers=mergers), f"credit\t{CREDIT}\n"]
    lines += [f"arc\t{arc_field(points)}\n" for points in arcs.points]
    for (name, canton, polygons), rings in zip(communes, commune_rings):
        region = region_polygon(arcs, rings)
        lines.append(region_record("commune", [name, canton], label_point(region, name), rings))
    for canton, rings in cantons.items():
        region = region_polygon(arcs, rings)
        lines.append(region_record("canton", [canton], label_point(region, canton), rings))
    lines += officials
    output.write_text("".join(lines), encoding="utf-8", newline="\n")
    points = sum(len(stretch) for stretch in arcs.points)
    print(f"{output}: {len(communes)} communes, {len(cantons)} cantons, {len(arcs.points)} arcs, "
          f"{points} points, {country / 1e6:.2f} km²")


if __name__ == "__main__":
    main()
