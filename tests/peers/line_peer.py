"""A scripted line-protocol server for the socket and line client tests (standard library only).

usage: line_peer.py [--tls NAME CERTFILE KEYFILE]...

Serves "plain" (STARTTLS with the "trusted" certificate) and one implicit-TLS port per certificate.
It greets "+OK ready" and answers one command per line:
  ECHO TEXT    "+OK TEXT"
  STARTTLS     "+OK go", then the TLS handshake
  INJECT       "+OK go" and, before the handshake, a second line the client must not take
  LONG N       a line of N "x"
  MULTI N      "+OK", then N lines "line I" and every third one starting with a dot, then "."
  LINES        "+OK", then a stuffed listing: "..a", ".", then "b" ending in a bare LF, then "."
  SILENT       nothing
  CLOSE        closes the connection
"""
import socketserver
import threading
import ssl
import sys

from peer_common import ready_until_input_ends


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, implicit, starttls):
        super().__init__(("127.0.0.1", 0), Handler)
        self.implicit = implicit
        self.starttls = starttls

    def handle_error(self, request, client_address):
        pass  # refused handshakes and dropped clients are what the tests provoke


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        conn = self.request
        if self.server.implicit is not None:
            conn = self.server.implicit.wrap_socket(conn, server_side=True)
        self.conn = conn
        self.reader = conn.makefile("rb")
        self.send(b"+OK ready\r\n")
        while True:
            line = self.reader.readline(1 << 20)
            if not line:
                return
            word, _, rest = line.strip().partition(b" ")
            if word == b"ECHO":
                self.send(b"+OK " + rest + b"\r\n")
            elif word in (b"STARTTLS", b"INJECT"):
                self.send(b"+OK go\r\n" + (b"+OK injected\r\n" if word == b"INJECT" else b""))
                self.conn = self.server.starttls.wrap_socket(self.conn, server_side=True)
                self.reader = self.conn.makefile("rb")
            elif word == b"LONG":
                self.send(b"x" * int(rest) + b"\r\n")
            elif word == b"MULTI":
                out = [b"+OK"]
                for i in range(int(rest)):
                    text = b"line %d" % i
                    out.append(b".." + text if i % 3 == 0 else text)
                self.send(b"\r\n".join(out) + b"\r\n.\r\n")
            elif word == b"LINES":
                self.send(b"+OK\r\n..a\r\n..\r\nb\n.\r\n")
            elif word == b"SILENT":
                pass
            elif word == b"CLOSE":
                return
            else:
                self.send(b"-ERR unknown\r\n")

    def send(self, data):
        self.conn.sendall(data)


def main():
    args = sys.argv[1:]
    contexts = {}
    while args:
        if args[0] != "--tls" or len(args) < 4:
            sys.exit(__doc__)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args[2], args[3])
        contexts[args[1]] = context
        args = args[4:]
    servers = [("plain", Server(None, contexts.get("trusted")))]
    servers += [(name, Server(context, None)) for name, context in contexts.items()]
    for _, server in servers:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    ready_until_input_ends([(name, server.server_address[1]) for name, server in servers])


if __name__ == "__main__":
    main()
