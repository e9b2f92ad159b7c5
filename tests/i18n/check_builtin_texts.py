#!/usr/bin/env python3
"""Checks the generated built-in texts against the generator and its data files (standard library only).

Usage: check_builtin_texts.py SCRIPTS_DIR I18N_DIR

The committed BuiltInTexts*.cpp in I18N_DIR must be exactly what scripts/gen-builtin-texts.py
writes from the data files beside it, and the generator must refuse damaged data with nothing
written, rather than leave a shorter table or a changed text behind.
"""

import sys
import tempfile
import unittest
from pathlib import Path

GENERATOR = "gen-builtin-texts.py"
SOURCES = ("BuiltInTextsEnglish.cpp", "BuiltInTextsSpanish.cpp", "BuiltInTextsFrench.cpp")
SCRIPTS_DIR = Path()
I18N_DIR = Path()

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
sys.dont_write_bytecode = True  # keeps the checkout free of a __pycache__ beside the helper
from generator_check import generate_edited, replace_line, run_generator  # noqa: E402


# Each case damages one data file the way a careless edit would. The French file is read last,
# so damage there shows that the other languages were not written either.
DAMAGED_CASES = [
    {"name": "number_missing", "file": "builtin-texts-french.tsv",
     "edit": lambda t: replace_line(t, "1\tSélectionnez un répertoire pour enregistrer le fichier téléchargé.\n", "")},
    {"name": "number_given_twice", "file": "builtin-texts-english.tsv",
     "edit": lambda t: t + "0\tSelect the downloads directory\n"},
    {"name": "number_given_twice_with_another_text", "file": "builtin-texts-french.tsv",
     "edit": lambda t: t + "1297\tMoteur Corvalune\n"},
    {"name": "text_empty", "file": "builtin-texts-spanish.tsv",
     "edit": lambda t: replace_line(t, "0\tSeleccione el directorio de descargas\n", "0\t\n")},
    {"name": "text_only_spaces", "file": "builtin-texts-french.tsv",
     "edit": lambda t: replace_line(t, "0\tSélectionner le répertoire de téléchargements\n", "0\t\\s\\s\n")},
    {"name": "number_beyond_the_last", "file": "builtin-texts-english.tsv",
     "edit": lambda t: t + "1885\tOne too many\n"},
    {"name": "text_split_over_two_lines", "file": "builtin-texts-english.tsv",
     "edit": lambda t: replace_line(t, "0\tSelect the downloads directory\n",
                                    "0\tSelect the downloads\\ndirectory\n")},
    {"name": "trailing_space_written_raw", "file": "builtin-texts-spanish.tsv",
     "edit": lambda t: replace_line(t, "1555\tSe produjo un error en la conexión a\\s\n",
                                    "1555\tSe produjo un error en la conexión a \n")},
    {"name": "unknown_escape", "file": "builtin-texts-english.tsv",
     "edit": lambda t: replace_line(t, "0\tSelect the downloads directory\n", "0\tSelect the \\downloads directory\n")},
    {"name": "placeholder_lost", "file": "builtin-texts-french.tsv",
     "edit": lambda t: "".join(line.replace(" %s ", " ce site ") if line.startswith("1351\t") else line
                               for line in t.splitlines(keepends=True))},
    {"name": "product_name_lost", "file": "builtin-texts-spanish.tsv",
     "edit": lambda t: replace_line(t, "1297\tMotor Corvalune\n", "1297\tMotor\n")},
]


class GeneratedTexts(unittest.TestCase):
    def test_committed_sources_are_what_the_generator_writes(self):
        with tempfile.TemporaryDirectory() as out:
            result = run_generator(SCRIPTS_DIR, GENERATOR, Path(out))
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(sorted(path.name for path in Path(out).iterdir()), sorted(SOURCES))
            stale = [name for name in SOURCES
                     if (I18N_DIR / name).read_bytes() != (Path(out) / name).read_bytes()]
            self.assertEqual(stale, [], "regenerate them: scripts/%s src/i18n" % GENERATOR)

    def test_escapes_and_edge_spaces_reach_the_source_exactly(self):
        rows = [
            {"name": "spaces_at_both_ends", "tsv": "\\sAbout\\s", "cpp": 'u" About ",'},
            {"name": "backslash_and_quotes", "tsv": 'C:\\\\Corvalune "home"', "cpp": 'u"C:\\\\Corvalune \\"home\\"",'},
            {"name": "inner_spaces_kept_raw_or_escaped", "tsv": "a  b\\s\\sc", "cpp": 'u"a  b  c",'},
        ]
        for row in rows:
            with self.subTest(row["name"]), tempfile.TemporaryDirectory() as work:
                result, out = generate_edited(
                    SCRIPTS_DIR, GENERATOR, work, "builtin-texts-english.tsv",
                    lambda t: replace_line(t, "0\tSelect the downloads directory\n", "0\t%s\n" % row["tsv"]))
                self.assertEqual(result.returncode, 0, result.stderr)
                lines = (out / "BuiltInTextsEnglish.cpp").read_text(encoding="utf-8").splitlines()
                self.assertIn("    %s // 0" % row["cpp"], lines)

    def test_damaged_data_is_refused_and_nothing_is_written(self):
        for case in DAMAGED_CASES:
            with self.subTest(case["name"]), tempfile.TemporaryDirectory() as work:
                result, out = generate_edited(SCRIPTS_DIR, GENERATOR, work, case["file"], case["edit"])
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("gen-builtin-texts:", result.stderr)
                self.assertEqual(list(out.iterdir()), [])


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    SCRIPTS_DIR, I18N_DIR = Path(sys.argv[1]), Path(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
