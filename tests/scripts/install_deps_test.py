"""The deps script run with stand-ins for the system tools: what apt-get sees when the script needs sudo."""
import os
import stat
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "install-deps.sh")


def write_tool(folder, name, body):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write("#!/bin/bash\n" + body + "\n")
    os.chmod(path, stat.S_IRWXU)


class InstallDepsTest(unittest.TestCase):
    def run_script(self, uid):
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "calls.log")
            # Nothing is installed yet, so the script asks apt for every package.
            write_tool(folder, "dpkg-query", "exit 1")
            write_tool(folder, "id", f"echo {uid}")
            # sudo resets the environment, as the real one does by default.
            write_tool(folder, "sudo", 'exec env -i PATH="$PATH" "$@"')
            write_tool(folder, "apt-get", f'echo "apt-get $1 frontend=${{DEBIAN_FRONTEND:-unset}}" >> {log}')
            write_tool(folder, "dpkg", f'echo "dpkg frontend=${{DEBIAN_FRONTEND:-unset}}" >> {log}')
            env = {"PATH": folder + ":/usr/bin:/bin", "HOME": folder}
            subprocess.run(["bash", SCRIPT], env=env, check=True, capture_output=True)
            with open(log) as f:
                return f.read().splitlines()

    def test_apt_get_install_is_noninteractive_with_and_without_sudo(self):
        for uid in ("1000", "0"):
            with self.subTest(uid=uid):
                calls = self.run_script(uid)
                installs = [c for c in calls if c.startswith("apt-get install")]
                self.assertEqual(installs, ["apt-get install frontend=noninteractive"])


if __name__ == "__main__":
    sys.exit(unittest.main())
