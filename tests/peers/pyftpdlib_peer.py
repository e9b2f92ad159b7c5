"""pyftpdlib on free loopback ports: the user tester (password secret, every right) in a copy of
USER, anonymous read-only in a copy of USER too. "ftp" takes plain FTP and explicit TLS (AUTH TLS),
"ftps" implicit TLS, both with CERT and KEY.

Usage: /usr/bin/python3 pyftpdlib_peer.py CERT KEY USER [LIMIT [IDLE]]. With LIMIT (not 0), plain
transfers send at most LIMIT bytes a second (TLS is then left out), so that a transfer is still
running when a test acts on it. With IDLE, a session that sends no command for IDLE seconds is
dropped with a 421, as servers do. Files whose names start with "refused" cannot be read by anyone: the server answers 550,
as to a file without read rights. Prints "READY ftp=P ftps=Q" and serves until standard input
closes.
"""
import logging
import os
import shutil
import sys
import tempfile
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

from peer_common import ready_until_input_ends


def main():
    cert, key, user = sys.argv[1:4]
    limit = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    idle = int(sys.argv[5]) if len(sys.argv) > 5 else 0
    folder = tempfile.mkdtemp()
    shutil.copytree(user, folder + "/tester")
    logging.basicConfig(filename=folder + "/ftp.log", level=logging.INFO)
    class Authorizer(DummyAuthorizer):
        # Running as root, the server could read any file: the refusal goes by name instead.
        def has_perm(self, username, perm, path=None):
            if perm == "r" and path and os.path.basename(path).startswith("refused"):
                return False
            return super().has_perm(username, perm, path)

    auth = Authorizer()
    auth.add_user("tester", "secret", folder + "/tester", perm="elradfmwMT")
    auth.add_anonymous(folder + "/tester")

    class DTP(TLS_DTPHandler):
        # pyftpdlib drops a data connection whose handshake comes before the command otherwise.
        def readable(self):
            return self._ssl_accepting or super().readable()

    class Explicit(TLS_FTPHandler):
        authorizer, certfile, keyfile = auth, cert, key
        banner, dtp_handler = "test FTP server ready", DTP
        tls_control_required = tls_data_required = False
        auth_failed_timeout = 0

    class Slow(ThrottledDTPHandler):
        read_limit = write_limit = limit
        # A data connection closed while the handler is still being made reaches close() before
        # pyftpdlib sets this, and the error would end the whole server's loop.
        _throttler = None

    if limit:
        Explicit.dtp_handler = Slow
    if idle:
        Explicit.timeout = idle

    class Implicit(Explicit):
        # The TLS handshake first, then the greeting over TLS.
        def handle(self):
            self.secure_connection(self.ssl_context)

        def handle_ssl_established(self):
            Explicit.handle(self)

        def ftp_AUTH(self, line):
            self.respond("503 Already using TLS.")

    servers = [FTPServer(("127.0.0.1", 0), Explicit), FTPServer(("127.0.0.1", 0), Implicit)]
    threading.Thread(target=servers[0].serve_forever, daemon=True).start()
    ready_until_input_ends([("ftp", servers[0].address[1]), ("ftps", servers[1].address[1])])
    for server in servers:
        server.close_all()
    shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
