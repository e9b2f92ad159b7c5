#!/usr/bin/env python3
"""The type-name check on small source trees: which repeats it reports and which it lets through."""

import io
import sys
import tempfile
import unittest
from contextlib import redirect_stdout
from pathlib import Path

SCRIPTS = Path(__file__).resolve().parents[2] / "scripts"
sys.path.insert(0, str(SCRIPTS))
sys.dont_write_bytecode = True  # keeps the checkout free of a __pycache__ beside the script
import check_type_names  # noqa: E402

# Each case: the two files' texts, and the names reported (empty: none).
CASES = [
    ("two structs of one name in two libraries",
     "struct TSettings {\n    int Port = 0;\n};\n",
     "struct TSettings final {\n    QString Host;\n};\n", ["TSettings"]),
    ("a class with a base and an attribute",
     "class [[nodiscard]] TResult : public TBase {\n};\n",
     "class TResult\n{\n};\n", ["TResult"]),
    ("the same name in two named namespaces is two types",
     "namespace mail {\nstruct TItem {\n};\n} // namespace mail\n",
     "namespace news {\nstruct TItem {\n};\n} // namespace news\n", []),
    ("the same name in one named namespace is one type",
     "namespace plat {\nstruct TItem {\n};\n} // namespace plat\n",
     "namespace plat {\nclass TItem {\n};\n} // namespace plat\n", ["plat::TItem"]),
    ("types of anonymous namespaces are each file's own",
     "namespace {\nstruct TRow {\n};\n} // namespace\n",
     "namespace {\nstruct TRow {\n};\n} // namespace\n", []),
    ("a forward declaration defines nothing",
     "class TStore;\n", "class TStore {\n};\n", []),
    ("a nested type defined out of its class is the class's",
     "struct TThread::TStatements {\n};\n", "class TThread {\n};\n", []),
    ("a nested type inside its class is indented",
     "class TOuter {\n    struct TInner {\n    };\n};\n", "struct TInner {\n};\n", []),
]


def run(first, second):
    """The check's exit status and output over a tree holding the two files in two libraries."""
    with tempfile.TemporaryDirectory() as root:
        for folder, text in (("src/ftp", first), ("src/storage", second)):
            path = Path(root) / folder / "File.h"
            path.parent.mkdir(parents=True)
            path.write_text(text, encoding="utf-8")
        output = io.StringIO()
        with redirect_stdout(output):
            status = check_type_names.main(["check_type_names.py", root])
        return status, output.getvalue()


class TypeNameCheck(unittest.TestCase):
    def test_cases(self):
        for name, first, second, reported in CASES:
            with self.subTest(name):
                status, output = run(first, second)
                self.assertEqual(status, 1 if reported else 0, output)
                self.assertEqual([line.split(": ", 1)[0] for line in output.splitlines()], reported)

    def test_a_header_and_its_source_are_one_file(self):
        with tempfile.TemporaryDirectory() as root:
            folder = Path(root) / "src/core"
            folder.mkdir(parents=True)
            (folder / "Store.h").write_text("class TStore {\n};\n", encoding="utf-8")
            (folder / "Store.cpp").write_text("class TStore {\n};\n", encoding="utf-8")
            with redirect_stdout(io.StringIO()):
                self.assertEqual(check_type_names.main(["check_type_names.py", root]), 0)


if __name__ == "__main__":
    unittest.main()
