#!/usr/bin/python3
"""Reads CSV files with Python's csv module and prints their rows as JSON, one list per file."""
import csv
import json
import sys

tables = []
for path in sys.argv[1:]:
    with open(path, newline="", encoding="utf-8", errors="strict") as file:
        tables.append(list(csv.reader(file, strict=True)))
json.dump(tables, sys.stdout, ensure_ascii=False)
