"""Hostile IRC servers for the chat client's deadline and limit tests (standard library only).

usage: hostile_irc_peer.py

Serves, each on its own port, once the client's first line arrived:
  endless  notices without end, never a welcome
  huge     a welcome line of one megabyte
  drop     closes the connection in the middle of the registration
  silent   a welcome, then nothing at all (PING goes unanswered)
  ping     a welcome and "PING :tok-123"; the answer "PONG tok-123" is acknowledged with the
           notice "pong ok"
Prints "READY endless=P huge=P drop=P silent=P ping=P" and ends when standard input closes.
"""
import socketserver
import threading

from peer_common import ready_until_input_ends


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        sock = self.request
        try:
            if not sock.recv(4096):
                return
            kind = self.server.kind
            if kind == "endless":
                n = 0
                while True:
                    n += 1
                    sock.sendall(b":irc.example.test NOTICE * :line %d\r\n" % n)
            elif kind == "huge":
                sock.sendall(b":irc.example.test 001 alice :" + b"a" * (1024 * 1024) + b"\r\n")
            elif kind == "drop":
                return
            elif kind == "silent":
                sock.sendall(b":irc.example.test 001 alice :Welcome\r\n")
                while sock.recv(4096):
                    pass
            elif kind == "ping":
                sock.sendall(b":irc.example.test 001 alice :Welcome\r\nPING :tok-123\r\n")
                received = b""
                while b"tok-123" not in received:
                    chunk = sock.recv(4096)
                    if not chunk:
                        return
                    received += chunk
                if b"PONG tok-123\r\n" in received or b"PONG :tok-123\r\n" in received:
                    sock.sendall(b":irc.example.test NOTICE alice :pong ok\r\n")
                while sock.recv(4096):
                    pass
        except OSError:
            pass


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    ports = []
    for kind in ("endless", "huge", "drop", "silent", "ping"):
        server = Server(("127.0.0.1", 0), Handler)
        server.kind = kind
        threading.Thread(target=server.serve_forever, daemon=True).start()
        ports.append((kind, server.server_address[1]))
    ready_until_input_ends(ports)


if __name__ == "__main__":
    main()
