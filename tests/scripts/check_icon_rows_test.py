#!/usr/bin/env python3
"""The icon-row check on small source trees: which icon numbers it reports and which it lets through."""

import io
import sys
import tempfile
import unittest
from contextlib import redirect_stdout
from pathlib import Path

SCRIPTS = Path(__file__).resolve().parents[2] / "scripts"
sys.path.insert(0, str(SCRIPTS))
sys.dont_write_bytecode = True  # keeps the checkout free of a __pycache__ beside the script
import check_icon_rows  # noqa: E402

TABLE = "# number, theme name, size\n4\tlist-add\t32\n50\twindow-close\t32\n"

# Each case: a source file's text, and the icon numbers reported (empty: none).
CASES = [
    ("a constant named for its icon, with a row", "constexpr int32_t IconAdd = 4;\n", []),
    ("a constant named for its icon, without a row", "constexpr int32_t IconHat = 170;\n", [170]),
    ("a name that ends in Icon", "static constexpr int32_t CloseIcon = 50;\nconstexpr int WarningIcon = 32;\n",
     [32]),
    ("a glyph number", "constexpr int32_t GlyphTor = 210;\n", [210]),
    ("a number passed straight to the library", "library.LoadImage(77, image, 0, false, 16, 16);\n", [77]),
    ("sizes and places are not icon numbers",
     "constexpr int IconSize = 16;\nconstexpr int IconRight = 30;\nconstexpr int32_t CloseIconSide = 12;\n", []),
    ("other names holding the word are not icon numbers", "constexpr int32_t Iconic = 99;\n", []),
]


def run(source, folder="src/shell"):
    """The check's exit status and output over a tree of the table and one source file."""
    with tempfile.TemporaryDirectory() as root:
        table = Path(root) / "data/icons/default-icon-set.tsv"
        table.parent.mkdir(parents=True)
        table.write_text(TABLE, encoding="utf-8")
        path = Path(root) / folder / "Bar.cpp"
        path.parent.mkdir(parents=True)
        path.write_text(source, encoding="utf-8")
        output = io.StringIO()
        with redirect_stdout(output):
            status = check_icon_rows.main(["check_icon_rows.py", root])
        return status, output.getvalue()


class IconRowCheck(unittest.TestCase):
    def test_cases(self):
        for name, source, reported in CASES:
            with self.subTest(name):
                status, output = run(source)
                self.assertEqual(status, 1 if reported else 0, output)
                for number in reported:
                    self.assertIn(f"icon {number} has no row", output)
                self.assertEqual(output.count("has no row"), len(reported), output)

    def test_the_generated_name_tables_are_left_out(self):
        status, output = run("inline constexpr int32_t VndMicrosoftIcon = 37;\n", "src/core/tables")
        self.assertEqual(status, 0, output)


if __name__ == "__main__":
    unittest.main()
