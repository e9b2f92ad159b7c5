"""Debian's inetutils telnetd on a loopback port, for the Telnet tab tests.

usage: telnetd_peer.py [login]

Listens on a free port of 127.0.0.1 and, as inetd would, starts "telnetd -h -E PROGRAM" for each
connection with the connection as its standard input and output. PROGRAM runs on telnetd's
terminal: it prints "hello TERM=<terminal type>", then answers every line L with "got: L" and
"hex: <the line's bytes in hex>"; the line "quit" ends it. With "login", PROGRAM asks as login(1)
does: "login: " with the terminal echoing, then "Password: " with the echo off; the password
"secret" gets "Welcome USER", any other "Login incorrect"; then it answers lines as above. Ready line "READY telnetd=PORT"; when
standard input closes, every session still open is ended.
"""
import os
import signal
import socket
import stat
import sys
import tempfile
import threading

from peer_common import ready_until_input_ends

TELNETD = "/usr/sbin/telnetd"
PROGRAM = """#!/bin/sh
stty -echo
echo "hello TERM=$TERM"
while IFS= read -r l; do
  [ "$l" = latin1 ] && { printf 'latin1: caf\\351\\n'; continue; }
  echo "got: $l"
  printf 'hex: %s\\n' "$(printf '%s' "$l" | od -An -tx1 | tr -d ' \\n')"
  [ "$l" = quit ] && exit 0
done
"""

LOGIN = """#!/bin/sh
printf 'login: '
IFS= read -r user
stty -echo
printf 'Password: '
IFS= read -r pass
stty echo
echo
if [ "$pass" = secret ]; then echo "Welcome $user"; else echo "Login incorrect"; fi
while IFS= read -r l; do
  echo "got: $l"
  [ "$l" = quit ] && exit 0
done
"""
if sys.argv[1:] == ["login"]:
    PROGRAM = LOGIN

folder = tempfile.mkdtemp()
os.chmod(folder, 0o755)
program = os.path.join(folder, "session.sh")
with open(program, "w") as f:
    f.write(PROGRAM)
os.chmod(program, stat.S_IRWXU | stat.S_IRGRP | stat.S_IXGRP | stat.S_IROTH | stat.S_IXOTH)
children = []
listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 0))
listener.listen(8)


def serve():
    while True:
        try:
            conn, _ = listener.accept()
        except OSError:
            return
        pid = os.fork()
        if pid == 0:
            try:
                os.setsid()
                fd = conn.fileno()
                os.dup2(fd, 0)
                os.dup2(fd, 1)
                devnull = os.open(os.devnull, os.O_WRONLY)
                os.dup2(devnull, 2)
                os.execv(TELNETD, [TELNETD, "-h", "-E", program])
            finally:
                os._exit(127)
        children.append(pid)
        conn.close()


threading.Thread(target=serve, daemon=True).start()
ready_until_input_ends([("telnetd", listener.getsockname()[1])])
listener.close()
for pid in children:
    try:
        os.killpg(pid, signal.SIGTERM)
    except OSError:
        pass
    try:
        os.waitpid(pid, 0)
    except OSError:
        pass
os.remove(program)
os.rmdir(folder)
