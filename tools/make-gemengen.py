#!/usr/bin/env python3
"""Writes the quiz's commune data file Gemengen.txt from a tab-separated table of the communes.

Usage: tools/make-gemengen.py COMMUNES.tsv [OUTPUT]

The table needs the columns name_lb, canton, ward and population, one row per commune, the
communes of a canton on consecutive rows, in the order the quiz lists the cantons. OUTPUT
defaults to runtime/Gemengen.txt in this checkout. The reference date of the figures comes
from the column population_date. Rerun it when STATEC publishes new figures.
"""

import csv
import datetime
import pathlib
import sys

HEADER = """\
# Gemengen.txt: the communes of Luxembourg for the Lëtzebuerg Quiz, one commune a line.
# Made by tools/make-gemengen.py; remake it with that script rather than by hand.
#
# Layout, counted in characters (not bytes), 42 characters a line:
#   columns  1-20  commune name (Luxembourgish), left-aligned, padded with blanks
#   columns 21-35  canton name, left-aligned, padded with blanks
#   columns 36-41  resident population, right-aligned
#   column  42     electoral ward: N Norden, O Osten, S Süden, Z Zentrum
# The communes of a canton stand on consecutive lines, one group per canton.
# Lines beginning with "#" in column 1, and empty lines, are skipped.
#
# Population: STATEC, LUSTAT dataflow DF_X021 "Population par canton et commune",
# resident population at {date} (national total {total}).
# Communes: the {count} communes as the country is divided since 1 September 2023.
# Cantons, wards and Luxembourgish names: ACT "Limites administratives du Grand-Duché de
# Luxembourg" (CC0) and Wikidata (CC0).
"""

NAME_WIDTH, CANTON_WIDTH, POPULATION_WIDTH = 20, 15, 6
WARDS = "NOSZ"
MAX_CANTON_GROUPS = 12


def data_line(row):
    name, canton, ward = row["name_lb"], row["canton"], row["ward"]
    population = int(row["population"])
    if len(name) > NAME_WIDTH or len(canton) > CANTON_WIDTH:
        sys.exit(f"{name} ({canton}): name or canton too long for its column")
    if not 0 <= population < 10**POPULATION_WIDTH or ward not in WARDS or len(ward) != 1:
        sys.exit(f"{name}: population {population} or ward {ward!r} does not fit")
    return f"{name:<{NAME_WIDTH}}{canton:<{CANTON_WIDTH}}{population:>{POPULATION_WIDTH}}{ward}"


def check_canton_groups(rows):
    groups = [row["canton"] for i, row in enumerate(rows)
              if i == 0 or row["canton"] != rows[i - 1]["canton"]]
    if len(groups) != len(set(groups)):
        sys.exit("the communes of a canton are not on consecutive rows")
    if len(groups) > MAX_CANTON_GROUPS:
        sys.exit(f"{len(groups)} cantons; the quiz has room for {MAX_CANTON_GROUPS}")


def population_date(rows):
    dates = {row["population_date"] for row in rows}
    if len(dates) != 1:
        sys.exit(f"the figures are of more than one date: {sorted(dates)}")
    date = datetime.date.fromisoformat(dates.pop())
    return f"{date.day} {date:%B %Y}"


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    default_output = pathlib.Path(__file__).resolve().parent.parent / "runtime" / "Gemengen.txt"
    output = pathlib.Path(sys.argv[2]) if len(sys.argv) == 3 else default_output
    with open(sys.argv[1], encoding="utf-8", newline="") as table:
        rows = list(csv.DictReader(table, delimiter="\t"))
    check_canton_groups(rows)
    total = sum(int(row["population"]) for row in rows)
    lines = [HEADER.format(date=population_date(rows), total=total, count=len(rows))] + [data_line(row) + "\n" for row in rows]
    output.write_text("".join(lines), encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
