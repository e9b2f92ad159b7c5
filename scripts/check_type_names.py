#!/usr/bin/env python3
"""Fails when two files of src/ define a class or struct of the same name at namespace level.

Two definitions of one name linked into one program break the one-definition rule without a word
from the compiler or the linker: each library's inline members and layout are taken for the
other's, and the program corrupts memory far from the cause. Types inside anonymous namespaces are
each file's own and are left out; so are forward declarations and nested types (the code is
formatted with namespace bodies not indented, so a namespace-level definition starts its line).

Usage: check_type_names.py <checkout root>. Exit status 0 when every name is defined once, 1 when
one is defined in several files (each listed with the files).
"""

import re
import sys
from collections import defaultdict
from pathlib import Path

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".cxx"}
# "class TName", "struct TName final : public TBase {", "class [[nodiscard]] TName {", templates
# after their template line; not "class TName;".
DEFINITION = re.compile(r"^(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Za-z_]\w*)(?![\w:])(?!\s*;)([^;]*)$")
NAMESPACE_OPEN = re.compile(r"^(?:inline\s+)?namespace\s*(\w[\w:]*)?\s*\{")
NAMESPACE_CLOSE = re.compile(r"^\}\s*//\s*namespace\b")


def definitions(path):
    """The namespace-qualified names of the types this file defines outside anonymous namespaces."""
    names = []
    scopes = []  # the open namespaces, None for an anonymous one
    for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
        opened = NAMESPACE_OPEN.match(line)
        if opened:
            scopes.append(opened.group(1))
            continue
        if NAMESPACE_CLOSE.match(line) and scopes:
            scopes.pop()
            continue
        match = DEFINITION.match(line)
        if match is None or None in scopes:
            continue
        names.append("::".join([s for s in scopes] + [match.group(1)]))
    return names


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    where = defaultdict(set)
    source = Path(argv[1]) / "src"
    for path in sorted(source.rglob("*")):
        if path.suffix in SOURCE_SUFFIXES and path.is_file():
            for name in definitions(path):
                where[name].add(path.relative_to(argv[1]).with_suffix("").as_posix())
    twice = {name: files for name, files in where.items() if len(files) > 1}
    for name, files in sorted(twice.items()):
        print(f"{name}: " + ", ".join(sorted(files)))
    return 1 if twice else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
