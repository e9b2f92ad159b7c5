#!/usr/bin/env python3
"""Checks the generated row tables against the generator and its data files (standard library only).

Usage: check_generated_rows.py SCRIPTS_DIR TABLES_DIR

The committed sources in TABLES_DIR must be exactly what scripts/gen-name-tables.py writes from
the data files beside it, and the generator must refuse damaged data rather than write shorter
tables.
"""

import sys
import tempfile
import unittest
from pathlib import Path

GENERATOR = "gen-name-tables.py"
SCRIPTS_DIR = Path()
TABLES_DIR = Path()

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support"))
sys.dont_write_bytecode = True  # keeps the checkout free of a __pycache__ beside the helper
from generator_check import generate_edited, replace_line, run_generator  # noqa: E402


# Each case damages one data file the way a careless edit would.
DAMAGED_CASES = [
    {"name": "scheme_row_removed", "file": "name-table-schemes.tsv",
     "edit": lambda t: replace_line(t, "39\thttp\n", "")},
    {"name": "scheme_numbers_swapped", "file": "name-table-schemes.tsv",
     "edit": lambda t: replace_line(replace_line(t, "39\thttp\n", "40\thttp\n"), "40\thttps\n", "39\thttps\n")},
    {"name": "scheme_row_named_like_the_unknown_number", "file": "name-table-schemes.tsv",
     "edit": lambda t: replace_line(t, "113\turn\n", "113\tunknown\n")},
    {"name": "char_set_page_not_a_number", "file": "name-table-char-sets.tsv",
     "edit": lambda t: replace_line(t, "cp437\t437\n", "cp437\tx437\n")},
    {"name": "char_sets_out_of_order", "file": "name-table-char-sets.tsv",
     "edit": lambda t: replace_line(t, "437\t437\n", "") + "437\t437\n"},
    {"name": "tag_field_missing", "file": "name-table-html-tags.tsv",
     "edit": lambda t: replace_line(t, "1\ta\n", "a\n")},
    {"name": "subtype_of_unknown_type", "file": "name-table-mime-subtypes.tsv",
     "edit": lambda t: t + "example\t0\tfoo\n"},
    {"name": "subtype_names_that_read_as_one_constant", "file": "name-table-mime-subtypes.tsv",
     "edit": lambda t: replace_line(t, "application\t6\tatomicmail\n", "application\t6\tatom-xml\n")},
    {"name": "extension_held_twice", "file": "name-table-extensions.tsv",
     "edit": lambda t: t + "wmv\tvideo/x-ms-wmv\n"},
    {"name": "top_level_extension_removed", "file": "name-table-top-level-extensions.tsv",
     "edit": lambda t: replace_line(t, "message\teml\n", "")},
]


class GeneratedRows(unittest.TestCase):
    def test_committed_sources_are_what_the_generator_writes(self):
        with tempfile.TemporaryDirectory() as out:
            result = run_generator(SCRIPTS_DIR, GENERATOR, Path(out))
            self.assertEqual(result.returncode, 0, result.stderr)
            generated = sorted(Path(out).iterdir())
            self.assertTrue(generated, "the generator wrote nothing")
            stale = [path.name for path in generated
                     if not (TABLES_DIR / path.name).is_file()
                     or (TABLES_DIR / path.name).read_bytes() != path.read_bytes()]
            self.assertEqual(stale, [], "regenerate them: scripts/%s src/core/tables" % GENERATOR)

    def test_damaged_data_is_refused_and_nothing_is_written(self):
        for case in DAMAGED_CASES:
            with self.subTest(case["name"]), tempfile.TemporaryDirectory() as work:
                result, out = generate_edited(SCRIPTS_DIR, GENERATOR, work, case["file"], case["edit"])
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("gen-name-tables:", result.stderr)
                self.assertEqual(list(out.iterdir()), [])


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    SCRIPTS_DIR, TABLES_DIR = Path(sys.argv[1]), Path(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
