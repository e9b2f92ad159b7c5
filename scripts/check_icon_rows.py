#!/usr/bin/env python3
"""Fails when src/ names an icon number that the default icon set's table has no row for.

The default icon set is made from the table data/icons/default-icon-set.tsv; a number the program
asks for without a row there gives an empty picture, and the button, menu item or address-bar sign
that shows it stays blank without a word. The program names its icon numbers as constants whose
names begin or end with "Icon" or "Glyph" ("IconTor = 210", "CloseIcon = 50") or passes a number
straight to LoadImage; those are checked. Names of sizes and places ("IconSize", "IconRight") and
the generated name tables (src/core/tables, whose MIME names end in "Icon") are left out.

Usage: check_icon_rows.py <checkout root>. Exit status 0 when every number has a row, 1 when one
lacks it (each listed with the files that name it).
"""

import re
import sys
from collections import defaultdict
from pathlib import Path

SOURCE_SUFFIXES = {".h", ".cpp"}
TABLE = Path("data/icons/default-icon-set.tsv")
SKIPPED = (Path("src/core/tables"),)
CONSTANT = re.compile(
    r"\bconstexpr\s+(?:std::)?u?int(?:32_t)?\s+(\w*(?:Icon|Glyph)\w*)\s*=\s*(\d+)\s*;")
NOT_A_NUMBER = re.compile(r"Size|Count|Padding|Width|Height|Right|Left|Top|Bottom|Inset|Side|Gap|Margin")
NAMED = re.compile(r"^(?:Icon|Glyph)(?:[A-Z0-9]|$)|(?:Icon|Glyph)$")
LOAD = re.compile(r"\bLoadImage\(\s*(\d+)\s*,")


def table_numbers(root):
    """The icon numbers of the table's rows."""
    numbers = set()
    for line in (root / TABLE).read_text(encoding="utf-8").splitlines():
        fields = line.strip().split("\t")
        if fields[0] and not fields[0].startswith("#") and fields[0].isdigit():
            numbers.add(int(fields[0]))
    return numbers


def used_numbers(root):
    """Each icon number the sources name, with the files naming it."""
    used = defaultdict(set)
    for path in sorted((root / "src").rglob("*")):
        relative = path.relative_to(root)
        if path.suffix not in SOURCE_SUFFIXES or any(part in relative.parents for part in SKIPPED):
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for name, number in CONSTANT.findall(text):
            if NAMED.search(name) and not NOT_A_NUMBER.search(name):
                used[int(number)].add(str(relative))
        for number in LOAD.findall(text):
            used[int(number)].add(str(relative))
    return used


def main(argv):
    if len(argv) != 2:
        print("usage: check_icon_rows.py <checkout root>")
        return 2
    root = Path(argv[1])
    rows = table_numbers(root)
    missing = {number: files for number, files in used_numbers(root).items() if number not in rows}
    for number in sorted(missing):
        print(f"icon {number} has no row in {TABLE}: named in {', '.join(sorted(missing[number]))}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
