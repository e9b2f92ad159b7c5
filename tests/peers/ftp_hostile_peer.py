"""An FTP server whose listing names files outside the folder they would be saved in (standard
library only). Any login passes; LIST and MLSD send LISTING, RETR sends "x" for any name, STOR
is refused.

Usage: ftp_hostile_peer.py. Prints "READY ftp=P" and serves until standard input closes.
"""
import socket
import socketserver
import threading

from peer_common import ready_until_input_ends

LISTING = (b"-rw-r--r-- 1 0 0 1 Jan 02 03:04 ../escape.txt\r\n"
           b"-rw-r--r-- 1 0 0 1 Jan 02 03:04 /etc/escape.txt\r\n"
           b"-rw-r--r-- 1 0 0 1 Jan 02 03:04 line\rbreak.txt\r\n"
           b"-rw-r--r-- 1 0 0 1 Jan 02 03:04 sub/inner.txt\r\n"
           b"-rw-r--r-- 1 0 0 1 Jan 02 03:04 good.txt\r\n")


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        pass


class Handler(socketserver.StreamRequestHandler):
    def send(self, answer):
        self.wfile.write(answer + b"\r\n")
        self.wfile.flush()

    def handle(self):
        data = None
        self.send(b"220 ready")
        while True:
            line = self.rfile.readline(1 << 16)
            if not line:
                return
            verb = line.rstrip(b"\r\n").partition(b" ")[0].upper()
            if verb == b"USER":
                self.send(b"331 password")
            elif verb == b"PASS":
                self.send(b"230 logged in")
            elif verb == b"FEAT":
                self.send(b"211-Features\r\n UTF8\r\n211 End")
            elif verb == b"EPSV":
                data = socket.create_server(("127.0.0.1", 0))
                self.send(b"229 Entering Extended Passive Mode (|||%d|)" % data.getsockname()[1])
            elif verb in (b"LIST", b"RETR") and data is not None:
                self.send(b"150 here it comes")
                conn, _ = data.accept()
                conn.sendall(LISTING if verb == b"LIST" else b"x")
                conn.close()
                data.close()
                data = None
                self.send(b"226 done")
            elif verb == b"STOR":
                self.send(b"553 refused")
            elif verb == b"QUIT":
                self.send(b"221 bye")
                return
            else:
                self.send(b"250 ok" if verb == b"CWD" else b"200 ok")


def main():
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    ready_until_input_ends([("ftp", server.server_address[1])])


if __name__ == "__main__":
    main()
