"""What the checks of the generated sources share: running a generator script into a folder, and
running it on a copy of the scripts folder with one data file edited (standard library only)."""

import shutil
import subprocess
import sys
from pathlib import Path


def run_generator(scripts_dir, generator, out_dir):
    return subprocess.run([sys.executable, str(Path(scripts_dir) / generator), str(out_dir)],
                          capture_output=True, text=True, check=False)


def replace_line(text, old, new):
    """The text with the whole line old replaced by new, or removed when new is empty."""
    lines = text.splitlines(keepends=True)
    index = lines.index(old)
    lines[index:index + 1] = [new] if new else []
    return "".join(lines)


def generate_edited(scripts_dir, generator, work, data_file, edit):
    """Runs the generator on a copy of the scripts whose data file was edited; (result, out dir)."""
    scripts = Path(work) / "scripts"
    shutil.copytree(scripts_dir, scripts)
    data = scripts / data_file
    data.write_text(edit(data.read_text(encoding="utf-8")), encoding="utf-8", newline="\n")
    out = Path(work) / "out"
    out.mkdir()
    return run_generator(scripts, generator, out), out
