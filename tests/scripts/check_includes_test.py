#!/usr/bin/env python3
"""The include check on small checkout trees: what it lets through and what it reports."""

import io
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout
from pathlib import Path

SCRIPTS = Path(__file__).resolve().parents[2] / "scripts"
sys.path.insert(0, str(SCRIPTS))
sys.dont_write_bytecode = True  # keeps the checkout free of a __pycache__ beside the script
import check_includes  # noqa: E402

# The interface table maps a folder to class names; read as a layer row it would give src/storage/
# a second library.
ARCHITECTURE = """# Map

## Layers, lowest first

| folder | library | holds |
|---|---|---|
| `src/platform/` | `corvalune_platform` | handles |
| `src/core/text/` | `corvalune_core_text` | routines |
| `src/core/` | `corvalune_core` | lists |
| `src/storage/` | `corvalune_storage` | stores |
| `src/i18n/` | `corvalune_i18n` | languages |
| `src/broker/` | `corvalune_broker` | the hub |
| `src/app/` | `corvalune_app` | start-up |
| `src/app/` | `corvalune` | `main()` |

## Interfaces that reach upwards

| declared in | interface | implemented by |
|---|---|---|
| `src/storage/` | `TCacheStoreServices` | the hub |

## Allowed links

| target | may link |
|---|---|
| `corvalune_platform` | `Qt6::Core` |
| `corvalune_core_text` | `corvalune_platform`, `Qt6::Core` |
| `corvalune_core` | `corvalune_core_text`, `corvalune_platform`, `Qt6::Core` |
| `corvalune_storage` | `corvalune_core`, `Qt6::Core` |
| `corvalune_i18n` | `corvalune_core`, `Qt6::Core` |
| `corvalune_broker` | `corvalune_storage`, `corvalune_core`, `Qt6::Core` |
| `corvalune_app` | `corvalune_core`, `Qt6::Widgets` |
| `corvalune` | `corvalune_app` |
"""

# Headers every case may include; each case adds the one source file it is about.
HEADERS = [
    "src/platform/Handle.h",
    "src/core/text/Dates.h",
    "src/core/List.h",
    "src/storage/Store.h",
    "src/i18n/Texts.h",
    "src/broker/Hub.h",
    "src/broker/road/Road.h",
    "src/app/Startup.h",
]

CASES = [
    {"name": "OwnLibraryAndADirectLinkPass", "file": "src/core/List.cpp",
     "text": '#include "core/List.h"\n#include "platform/Handle.h"\n', "problems": []},
    {"name": "LibraryReachedThroughAnAllowedLinkPasses", "file": "src/broker/Cookies.cpp",
     "text": '#include "core/text/Dates.h"\n', "problems": []},
    {"name": "SameFolderIncludeWithoutPathPasses", "file": "src/storage/Store.cpp",
     "text": '#include "Store.h"\n', "problems": []},
    {"name": "FilesOutsideTheTreeAreNotChecked", "file": "src/core/Page.cpp",
     "text": '#include <QString>\n#include "ui_Page.h"\n#include "moc_Page.cpp"\n', "problems": []},
    {"name": "TheProgramOfAFolderWithTwoLibrariesReachesBoth", "file": "src/app/main.cpp",
     "text": '#include "app/Startup.h"\n#include "core/List.h"\n', "problems": []},
    {"name": "CommentedIncludeIsNotAnInclude", "file": "src/core/Note.cpp",
     "text": '// #include "broker/Hub.h" would reach upwards\n', "problems": []},
    {"name": "UpwardIncludeIsReported", "file": "src/core/List.cpp",
     "text": '#include "core/List.h"\n\n#include "broker/Hub.h"\n',
     "problems": ['src/core/List.cpp:3: includes "broker/Hub.h" of corvalune_broker, '
                  "which corvalune_core may not link"]},
    {"name": "UpwardIncludeInAHeaderIsReported", "file": "src/storage/Records.h",
     "text": '#pragma once\n#include "broker/Hub.h"\n',
     "problems": ['src/storage/Records.h:2: includes "broker/Hub.h" of corvalune_broker, '
                  "which corvalune_storage may not link"]},
    {"name": "DeeperFolderIsALibraryOfItsOwn", "file": "src/core/text/Dates.cpp",
     "text": '#include "core/List.h"\n',
     "problems": ['src/core/text/Dates.cpp:1: includes "core/List.h" of corvalune_core, '
                  "which corvalune_core_text may not link"]},
    {"name": "SiblingLibraryNotLinkedIsReported", "file": "src/storage/Store.cpp",
     "text": '  #  include "i18n/Texts.h"\n',
     "problems": ['src/storage/Store.cpp:1: includes "i18n/Texts.h" of corvalune_i18n, '
                  "which corvalune_storage may not link"]},
    {"name": "RelativeIncludeIntoAnotherLibraryIsReported", "file": "src/core/Walk.cpp",
     "text": '#include "../broker/Hub.h"\n',
     "problems": ['src/core/Walk.cpp:1: includes "../broker/Hub.h" of corvalune_broker, '
                  "which corvalune_core may not link"]},
    {"name": "SubFolderIsPartOfItsFoldersLibrary", "file": "src/broker/hub/Facade.cpp",
     "text": '#include "broker/road/Road.h"\n#include "broker/Hub.h"\n#include "core/List.h"\n',
     "problems": []},
    {"name": "UpwardIncludeIntoASubFolderIsReported", "file": "src/storage/Cache.cpp",
     "text": '#include "broker/road/Road.h"\n',
     "problems": ['src/storage/Cache.cpp:1: includes "broker/road/Road.h" of corvalune_broker, '
                  "which corvalune_storage may not link"]},
    {"name": "FolderWithoutALibraryIsReported", "file": "src/mail/Box.cpp",
     "text": '#include "core/List.h"\n',
     "problems": ["src/mail/Box.cpp: its folder is in no library of docs/ARCHITECTURE.md"]},
]


def make_tree(root, architecture, extra_file=None, extra_text=""):
    (root / "docs").mkdir(parents=True)
    (root / "docs" / "ARCHITECTURE.md").write_text(architecture, encoding="utf-8")
    for header in HEADERS:
        (root / header).parent.mkdir(parents=True, exist_ok=True)
        (root / header).write_text("#pragma once\n", encoding="utf-8")
    if extra_file:
        (root / extra_file).parent.mkdir(parents=True, exist_ok=True)
        (root / extra_file).write_text(extra_text, encoding="utf-8")


def run_main(root):
    out, err = io.StringIO(), io.StringIO()
    with redirect_stdout(out), redirect_stderr(err):
        status = check_includes.main(["check_includes.py", str(root)])
    return status, out.getvalue(), err.getvalue()


class CheckIncludes(unittest.TestCase):
    def test_reports_exactly_the_includes_the_link_table_forbids(self):
        for case in CASES:
            with self.subTest(case["name"]), tempfile.TemporaryDirectory() as folder:
                root = Path(folder)
                make_tree(root, ARCHITECTURE, case["file"], case["text"])
                self.assertEqual(check_includes.check(root), case["problems"])

    def test_exit_status_says_whether_the_tree_is_clean(self):
        rows = [
            {"name": "CleanTree", "text": '#include "core/List.h"\n', "status": 0, "printed": ""},
            {"name": "PlantedUpwardInclude", "text": '#include "app/Startup.h"\n', "status": 1,
             "printed": 'src/core/Bad.cpp:1: includes "app/Startup.h" of corvalune, corvalune_app, '
                        "which corvalune_core may not link\n"},
        ]
        for row in rows:
            with self.subTest(row["name"]), tempfile.TemporaryDirectory() as folder:
                root = Path(folder)
                make_tree(root, ARCHITECTURE, "src/core/Bad.cpp", row["text"])
                status, printed, _ = run_main(root)
                self.assertEqual(status, row["status"])
                self.assertEqual(printed, row["printed"])

    def test_a_document_without_its_tables_fails_rather_than_passes(self):
        rows = [
            {"name": "NoLayersTable", "architecture": ARCHITECTURE.replace("## Layers, lowest first", "## Other")},
            {"name": "NoLinksTable", "architecture": ARCHITECTURE.replace("## Allowed links", "## Other")},
        ]
        for row in rows:
            with self.subTest(row["name"]), tempfile.TemporaryDirectory() as folder:
                root = Path(folder)
                make_tree(root, row["architecture"], "src/core/List.cpp", '#include "broker/Hub.h"\n')
                status, printed, error = run_main(root)
                self.assertEqual(status, 2)
                self.assertEqual(printed, "")
                self.assertIn("ARCHITECTURE.md", error)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
