#!/usr/bin/env python3
"""Fails when a library of src/ includes a header of a library it may not link.

The build enforces the "Allowed links" table of docs/ARCHITECTURE.md on links, but a header can be
included without a link and still compile (an inline or header-only class). This reads the same
document: the "Layers" table says which folder makes which library, the "Allowed links" table what
each library may link. A quoted include that names a file of src/ must belong to the including
file's own library or to one it may reach through its allowed links: the table does not repeat
every library reached through another (storage reaches core_text through core), and a header of
such a library is linked all the same. Includes of files outside src/ (Qt, the C++ library,
generated files) are not ours to check.

Usage: check_includes.py <checkout root>. Exit status 0 when every include is allowed, 1 when one
is not (each is printed as file:line), 2 when the document's tables cannot be read.
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ROW = re.compile(r"^\|(.*)\|\s*$")
CODE = re.compile(r"`([^`]+)`")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".cxx"}


class TableError(Exception):
    pass


def section_rows(text, heading):
    """The table rows (cells as lists of code spans) of the section under this '## ' heading."""
    rows = []
    inside = False
    for line in text.splitlines():
        if line.startswith("## "):
            inside = line[3:].strip() == heading
            continue
        match = ROW.match(line) if inside else None
        if match:
            cells = match.group(1).split("|")
            rows.append([CODE.findall(cell) for cell in cells])
    return rows


def read_tables(document):
    """Folder -> libraries it makes, and library -> libraries it may link."""
    text = document.read_text(encoding="utf-8")
    folders = {}
    for cells in section_rows(text, "Layers, lowest first"):
        if len(cells) >= 2 and len(cells[0]) == 1 and len(cells[1]) == 1:
            folder = cells[0][0].rstrip("/") + "/"
            folders.setdefault(folder, set()).add(cells[1][0])
    links = {}
    for cells in section_rows(text, "Allowed links"):
        if len(cells) >= 2 and len(cells[0]) == 1:
            links[cells[0][0]] = set(cells[1])
    if not folders:
        raise TableError(f"{document}: no folder rows under '## Layers, lowest first'")
    if not links:
        raise TableError(f"{document}: no rows under '## Allowed links'")
    return folders, links


def libraries_of(relative, folders):
    """The libraries of the deepest listed folder that holds this path (relative to the root)."""
    best = None
    for folder in folders:
        if relative.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return folders[best] if best is not None else None


def reachable(libraries, links):
    """The libraries themselves and every one they may link, directly or through another."""
    seen = set()
    waiting = list(libraries)
    while waiting:
        library = waiting.pop()
        if library not in seen:
            seen.add(library)
            waiting.extend(links.get(library, ()))
    return seen


def check(root):
    """The list of problems found under root/src, each a printable line."""
    root = Path(root)
    folders, links = read_tables(root / "docs" / "ARCHITECTURE.md")
    src = root / "src"
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        own = libraries_of(relative, folders)
        if own is None:
            problems.append(f"{relative}: its folder is in no library of docs/ARCHITECTURE.md")
            continue
        allowed = reachable(own, links)
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1)
            target = src / name
            if not target.is_file():
                target = path.parent / name
            if not target.is_file():
                continue
            try:
                target_relative = target.resolve().relative_to(root.resolve()).as_posix()
            except ValueError:
                continue
            theirs = libraries_of(target_relative, folders)
            if theirs is None or theirs & allowed:
                continue
            problems.append(
                f"{relative}:{number}: includes \"{name}\" of {', '.join(sorted(theirs))}, "
                f"which {', '.join(sorted(own))} may not link"
            )
    return problems


def main(argv):
    if len(argv) != 2:
        print("usage: check_includes.py <checkout root>", file=sys.stderr)
        return 2
    try:
        problems = check(argv[1])
    except (TableError, OSError) as error:
        print(error, file=sys.stderr)
        return 2
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
