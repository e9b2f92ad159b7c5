"""Hostile mail, news and FTP servers for the clients' deadline and limit tests (standard library only).

usage: hostile_line_peer.py

Serves, each on its own port:
  pop3, imap, smtp, nntp, ftp    a greeting, a login that always passes, and then:
      pop3  LIST answers lines without end (never the final dot)
      imap  EXAMINE answers untagged lines without end; UID FETCH answers one response of 1000
            literals of 64 KiB each (of 1001 literals of one byte for the set "2"), then a tagged OK
      smtp  after DATA's 354 nothing more is read; MAIL FROM:<long@...> is answered with more
            reply lines than a reply may hold, MAIL FROM:<garbled@...> with a line without a code
      nntp  LIST answers group lines without end; GROUP NAME answers the numbers GROUPS gives NAME
      ftp   the user name picks the passive answer: "pasv-port" and "pasv-octet" a PASV answer with
            a number over 255, "epsv-port" an EPSV port over 65535, "slow-data" a data connection
            that sends one byte every 100 ms without end
  NAME-trickle                   the greeting, one byte every 100 ms without end
  ftp-120                        "120" replies (ready later) without end
  nntp-ranges                    as nntp, but LIST answers the lines of LISTING
  NAME-slow                      as NAME, but every reply comes SLOW_REPLY_SECONDS late
"""
import socket
import socketserver
import threading
import time

from peer_common import ready_until_input_ends

GREETINGS = {
    "pop3": b"+OK ready",
    "imap": b"* OK ready",
    "smtp": b"220 ready",
    "nntp": b"200 ready",
    "ftp": b"220 ready",
}

# The GROUP answers by group name: count, low, high.
GROUPS = {
    b"fine": b"3 1 3",
    b"empty": b"0 5 4",
    b"negative": b"-5 1 10",
    b"backwards": b"5 10 1",
    b"words": b"five 1 10",
    b"negativelow": b"5 -1 3",
    b"short": b"5 1",
}

# The LIST answer of nntp-ranges: name high low status.
LISTING = [
    b"fine 10 1 y",
    b"empty 4 5 y",
    b"huge 9223372036854775807 0 y",
    b"wrapping 9223372036854775807 -9223372036854775808 y",
    b"negative -1 -10 y",
    b"negativelow 10 -1 y",
    b"words ten 1 y",
]

SMTP_LONG_REPLY_LINES = 1001

# Well within a command's deadline, so that only a deadline of the whole fetch can end a client
# that keeps asking.
SLOW_REPLY_SECONDS = 0.3

LITERAL_SIZE = 64 * 1024
LITERAL_COUNT = 1000


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, protocol, behaviour):
        super().__init__(("127.0.0.1", 0), Handler)
        self.protocol = protocol
        self.behaviour = behaviour

    def handle_error(self, request, client_address):
        pass  # clients that give up and drop the connection are what the tests provoke


class Handler(socketserver.StreamRequestHandler):
    def handle(self):
        protocol = self.server.protocol
        if self.server.behaviour == "trickle":
            self.trickle(self.connection, GREETINGS[protocol][:4])
        elif self.server.behaviour == "120":
            self.endless(b"120 ready in a moment\r\n")
        else:
            self.send(GREETINGS[protocol] + b"\r\n")
            getattr(self, protocol)()

    def send(self, data):
        if self.server.behaviour == "slow":
            time.sleep(SLOW_REPLY_SECONDS)
        self.wfile.write(data)
        self.wfile.flush()

    def lines(self):
        while True:
            line = self.rfile.readline(1 << 16)
            if not line:
                return
            yield line.rstrip(b"\r\n")

    def endless(self, line):
        block = line * 1000
        while True:
            self.send(block)

    @staticmethod
    def trickle(conn, start):
        conn.sendall(start)
        while True:
            time.sleep(0.1)
            conn.sendall(b"x")

    def pop3(self):
        for line in self.lines():
            verb = line.split(b" ")[0].upper()
            if verb == b"CAPA":
                self.send(b"-ERR no capabilities\r\n")
            elif verb == b"STAT":
                self.send(b"+OK 1 10\r\n")
            elif verb == b"LIST":
                self.send(b"+OK listing\r\n")
                self.endless(b"1 10\r\n")
            else:
                self.send(b"+OK\r\n")

    def imap(self):
        for line in self.lines():
            tag, _, rest = line.partition(b" ")
            verb = rest.split(b" ")[0].upper()
            if verb == b"CAPABILITY":
                self.send(b"* CAPABILITY IMAP4rev1\r\n" + tag + b" OK done\r\n")
            elif verb == b"EXAMINE":
                self.endless(b"* 1 EXISTS\r\n")
            elif verb == b"UID":
                small = rest.split(b" ")[2] == b"2"
                size, count = (1, LITERAL_COUNT + 1) if small else (LITERAL_SIZE, LITERAL_COUNT)
                literal = b"{%d}\r\n" % size + b"x" * size
                self.send(b"* 1 FETCH (UID 1 BODY[] " + literal)
                for i in range(1, count):
                    self.send(b" BODY[%d] " % i + literal)
                self.send(b")\r\n" + tag + b" OK done\r\n")
            else:
                self.send(tag + b" OK done\r\n")

    def smtp(self):
        for line in self.lines():
            upper = line.upper()
            if upper == b"DATA":
                self.send(b"354 go ahead\r\n")
                threading.Event().wait()  # the client's writes fill the buffers and stall
            if upper.startswith(b"MAIL FROM:<LONG@"):
                self.send(b"250-more\r\n" * SMTP_LONG_REPLY_LINES + b"250 ok\r\n")
            elif upper.startswith(b"MAIL FROM:<GARBLED@"):
                self.send(b"fine by me\r\n250 ok\r\n")
            else:
                self.send(b"250 ok\r\n")

    def nntp(self):
        for line in self.lines():
            verb, _, rest = line.partition(b" ")
            verb = verb.upper()
            if verb == b"CAPABILITIES":
                self.send(b"101 capabilities\r\nVERSION 2\r\nREADER\r\n.\r\n")
            elif verb == b"LIST" and self.server.behaviour == "ranges":
                self.send(b"215 groups\r\n" + b"".join(entry + b"\r\n" for entry in LISTING) + b".\r\n")
            elif verb == b"LIST":
                self.send(b"215 groups\r\n")
                self.endless(b"group.a 10 1 y\r\n")
            elif verb == b"GROUP":
                self.send(b"211 " + GROUPS.get(rest, b"0 0 0") + b" " + rest + b"\r\n")
            else:
                self.send(b"500 unknown\r\n")

    def ftp(self):
        user = b""
        data = None
        for line in self.lines():
            verb, _, rest = line.partition(b" ")
            verb = verb.upper()
            if verb == b"USER":
                user = rest
                self.send(b"331 password\r\n")
            elif verb == b"PASS":
                self.send(b"230 logged in\r\n")
            elif verb == b"EPSV" and user == b"epsv-port":
                self.send(b"229 Entering Extended Passive Mode (|||99999|)\r\n")
            elif verb == b"EPSV" and user == b"slow-data":
                data = socket.create_server(("127.0.0.1", 0))
                self.send(b"229 Entering Extended Passive Mode (|||%d|)\r\n" % data.getsockname()[1])
            elif verb == b"EPSV":
                self.send(b"500 no EPSV\r\n")
            elif verb == b"PASV" and user == b"pasv-port":
                self.send(b"227 Entering Passive Mode (127,0,0,1,300,1)\r\n")
            elif verb == b"PASV" and user == b"pasv-octet":
                self.send(b"227 Entering Passive Mode (127,0,0,999,4,1)\r\n")
            elif verb in (b"LIST", b"RETR") and data is not None:
                self.send(b"150 here it comes\r\n")
                conn, _ = data.accept()
                threading.Thread(target=self.trickle, args=(conn, b"x"), daemon=True).start()
            elif verb == b"SIZE":
                self.send(b"213 10\r\n")
            elif verb == b"QUIT":
                self.send(b"221 bye\r\n")
                return
            else:
                self.send(b"200 ok\r\n")


def main():
    names = [(protocol, "") for protocol in GREETINGS]
    names += [(protocol, "trickle") for protocol in GREETINGS]
    names.append(("ftp", "120"))
    names.append(("nntp", "ranges"))
    names += [(protocol, "slow") for protocol in ("pop3", "nntp", "ftp")]
    servers = []
    for protocol, behaviour in names:
        server = Server(protocol, behaviour)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        name = protocol + ("-" + behaviour if behaviour else "")
        servers.append((name, server.server_address[1]))
    ready_until_input_ends(servers)


if __name__ == "__main__":
    main()
