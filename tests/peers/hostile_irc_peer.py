"""Hostile IRC servers for the chat client's deadline and limit tests (standard library only).

usage: hostile_irc_peer.py

Serves, each on its own port, once the client's first line arrived:
  endless  notices without end, never a welcome
  huge     a welcome line of one megabyte
  drop     closes the connection in the middle of the registration
  silent   a welcome, then nothing at all (PING goes unanswered)
  ping     a welcome and "PING :tok-123"; the answer "PONG tok-123" is acknowledged with the
           notice "pong ok"
  names, motd, who, whois
           a welcome, then 32 MiB of one reply (NAMES, MOTD, WHO or WHOIS lines) before its end
           numeric, then the notice "flood over"
  ctcp     a welcome, then 100,000 CTCP VERSION and PING queries and "PING :counted"; once the
           answer arrives, the notice "replies N" counts the CTCP replies received before it
Prints "READY endless=P huge=P drop=P silent=P ping=P names=P motd=P who=P whois=P ctcp=P" and
ends when standard input closes.
"""
import socketserver
import threading

FLOOD_BYTES = 32 * 1024 * 1024
# One reply's repeated line and its end numeric.
FLOODS = {
    "names": (b":irc.example.test 353 alice = #big :" + b" ".join(b"user%05d" % i for i in range(50)),
              b":irc.example.test 366 alice #big :End of NAMES list"),
    "motd": (b":irc.example.test 372 alice :- " + b"m" * 400,
             b":irc.example.test 376 alice :End of MOTD command"),
    "who": (b":irc.example.test 352 alice #big user host irc.example.test nick H :0 " + b"r" * 300,
            b":irc.example.test 315 alice #big :End of WHO list"),
    "whois": (b":irc.example.test 319 alice bob :" + b"#chan " * 60,
              b":irc.example.test 318 alice bob :End of WHOIS list"),
}


def flood(sock, kind):
    line, end = FLOODS[kind]
    chunk = (line + b"\r\n") * (1024 * 1024 // (len(line) + 2))
    for _ in range(FLOOD_BYTES // len(chunk)):
        sock.sendall(chunk)
    sock.sendall(end + b"\r\n:irc.example.test NOTICE alice :flood over\r\n")


def ctcp_flood(sock):
    queries = b":eve!e@host PRIVMSG alice :\x01VERSION\x01\r\n:eve!e@host PRIVMSG alice :\x01PING 1\x01\r\n"
    for _ in range(50):
        sock.sendall(queries * 1000)
    sock.sendall(b"PING :counted\r\n")
    received = b""
    while b"counted" not in received:
        chunk = sock.recv(65536)
        if not chunk:
            return
        received += chunk
    before = received[:received.index(b"counted")]
    replies = before.count(b"NOTICE eve")
    sock.sendall(b":irc.example.test NOTICE alice :replies %d\r\n" % replies)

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
            elif kind in FLOODS:
                sock.sendall(b":irc.example.test 001 alice :Welcome\r\n")
                flood(sock, kind)
                while sock.recv(4096):
                    pass
            elif kind == "ctcp":
                sock.sendall(b":irc.example.test 001 alice :Welcome\r\n")
                ctcp_flood(sock)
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
    for kind in ("endless", "huge", "drop", "silent", "ping", "names", "motd", "who", "whois", "ctcp"):
        server = Server(("127.0.0.1", 0), Handler)
        server.kind = kind
        threading.Thread(target=server.serve_forever, daemon=True).start()
        ports.append((kind, server.server_address[1]))
    ready_until_input_ends(ports)


if __name__ == "__main__":
    main()
