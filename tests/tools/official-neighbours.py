#!/usr/bin/python3
"""Measures the common borders of today's communes on the official boundaries, apart from the
quiz's map: the boundaries as published, not rounded, with the mergers of 2023 applied as
tools/make-map.py applies them.

Usage: official-neighbours.py BOUNDARIES.geojson COMMUNES.tsv

Prints one line per pair of communes whose boundaries share a line: their Luxembourgish names
(as in COMMUNES, column name_lb) and the length of that line in metres, separated by tabs.
Needs Debian's python3-shapely (run it with /usr/bin/python3).
"""

import collections
import csv
import importlib.util
import itertools
import json
import pathlib
import sys

from shapely.geometry import shape
from shapely.ops import unary_union


def make_map():
    path = pathlib.Path(__file__).resolve().parents[2] / "tools" / "make-map.py"
    located = importlib.util.spec_from_file_location("make_map", path)
    module = importlib.util.module_from_spec(located)
    located.loader.exec_module(module)
    return module


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    tool = make_map()
    with open(sys.argv[2], encoding="utf-8", newline="") as table:
        luxembourgish = {row["name_fr"]: row["name_lb"]
                         for row in csv.DictReader(table, delimiter="\t")}
    with open(sys.argv[1], encoding="utf-8") as boundaries:
        features = json.load(boundaries)["features"]
    parts = collections.defaultdict(list)
    for feature in features:
        name = feature["properties"]["COMMUNE"]
        today = tool.MERGERS.get(name, tool.SPELLINGS.get(name, name))
        parts[luxembourgish[today]].append(shape(feature["geometry"]))
    communes = {name: unary_union(pieces) for name, pieces in parts.items()}
    for one, other in itertools.combinations(sorted(communes), 2):
        if communes[one].intersects(communes[other]):
            common = communes[one].boundary.intersection(communes[other].boundary)
            if common.length > 0:
                print(f"{one}\t{other}\t{common.length:.2f}")


if __name__ == "__main__":
    main()
