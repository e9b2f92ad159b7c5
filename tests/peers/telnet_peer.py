"""A scripted Telnet server for the Telnet tab tests (standard library only).

usage: telnet_peer.py

Serves two ports of 127.0.0.1:
  telnet  a Telnet server: it greets with IAC DO TTYPE, IAC WILL ECHO, IAC DO NAWS, IAC WILL SGA,
          asks for the terminal type once the client says WILL TTYPE, and then "Welcome\r\n".
  raw     a line server that never sends a Telnet command; it greets "Hello\r\n".
Each line the client sends (ended by CR LF, CR NUL or LF) is answered, on both ports, by
"got HEX" with the line's bytes as they came over the wire, IAC IAC and the line end included,
unless the line is one of these words:
  neg      "neg: " and the option commands received so far, e.g. "WILL TTYPE,DONT ECHO"; then
           "ttype: " and the terminal type the client named
  utf8     "utf8: café ✓" in UTF-8
  latin1   "latin1: café" in Latin-1
  ff       the data byte 255 (sent as IAC IAC) between "<" and ">"
  lines N  N lines "line I"
  split    "one" ending in CR, then after a pause LF "two", in two sends
  close    "bye" and the connection closes
  flood N  N MiB of "x" without a line end, then CR LF and "end" CR LF
"""
import socketserver
import threading
import time

from peer_common import ready_until_input_ends

IAC, DONT, DO, WONT, WILL, SB, SE = 255, 254, 253, 252, 251, 250, 240
ECHO, SGA, TTYPE, NAWS = 1, 3, 24, 31
NAMES = {ECHO: "ECHO", SGA: "SGA", TTYPE: "TTYPE", NAWS: "NAWS", 25: "EOR"}
VERBS = {DO: "DO", DONT: "DONT", WILL: "WILL", WONT: "WONT"}


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, telnet):
        super().__init__(("127.0.0.1", 0), Handler)
        self.telnet = telnet

    def handle_error(self, request, client_address):
        pass


class Handler(socketserver.BaseRequestHandler):
    def send(self, data):
        self.request.sendall(data)

    def text(self, data):
        self.send(data.replace(b"\xff", b"\xff\xff") if self.server.telnet else data)

    def handle(self):
        self.commands, self.ttype = [], ""
        if self.server.telnet:
            self.send(bytes([IAC, DO, TTYPE, IAC, WILL, ECHO, IAC, DO, NAWS, IAC, WILL, SGA]))
            self.text(b"Welcome\r\n")
        else:
            self.text(b"Hello\r\n")
        buf, raw, line = bytearray(), bytearray(), bytearray()
        while True:
            data = self.request.recv(4096)
            if not data:
                return
            buf.extend(data)
            while buf:
                b = buf[0]
                if b == IAC:
                    if len(buf) < 2:
                        break
                    if buf[1] in VERBS:
                        if len(buf) < 3:
                            break
                        verb, option = buf[1], buf[2]
                        del buf[:3]
                        self.commands.append("%s %s" % (VERBS[verb], NAMES.get(option, option)))
                        if verb == WILL and option == TTYPE:
                            self.send(bytes([IAC, SB, TTYPE, 1, IAC, SE]))
                        continue
                    if buf[1] == SB:
                        end = buf.find(bytes([IAC, SE]))
                        if end < 0:
                            break
                        sub = bytes(buf[2:end]).replace(b"\xff\xff", b"\xff")
                        del buf[:end + 2]
                        if sub[:2] == bytes([TTYPE, 0]):
                            self.ttype = sub[2:].decode("ascii", "replace")
                        continue
                    raw.extend(buf[:2])
                    if buf[1] == IAC:
                        line.append(IAC)
                    del buf[:2]
                    continue
                if b == 13 and len(buf) < 2:
                    break
                del buf[:1]
                raw.append(b)
                if b in (10, 13):
                    if b == 13 and buf[:1] in (b"\n", b"\0"):
                        raw.append(buf[0])
                        del buf[:1]
                    if not self.answer(bytes(line), bytes(raw)):
                        return
                    raw.clear()
                    line.clear()
                else:
                    line.append(b)

    def answer(self, line, raw):
        word, _, rest = line.partition(b" ")
        if line == b"neg":
            self.text(("neg: %s\r\nttype: %s\r\n" % (",".join(self.commands), self.ttype)).encode())
        elif line == b"utf8":
            self.text("utf8: café ✓\r\n".encode("utf-8"))
        elif line == b"latin1":
            self.text("latin1: café\r\n".encode("latin-1"))
        elif line == b"ff":
            self.text(b"<\xff>\r\n")
        elif word == b"lines":
            self.text(b"".join(b"line %d\r\n" % i for i in range(1, int(rest) + 1)))
        elif line == b"split":
            self.text(b"one\r")
            time.sleep(0.2)
            self.text(b"\ntwo\r\n")
        elif word == b"flood":
            block = b"x" * (1 << 20)
            for _ in range(int(rest)):
                self.send(block)
            self.send(b"\r\nend\r\n")
        elif line == b"close":
            self.text(b"bye\r\n")
            self.request.shutdown(2)
            return False
        else:
            self.text(b"got " + raw.hex().encode() + b"\r\n")
        return True


servers = [Server(True), Server(False)]
for server in servers:
    threading.Thread(target=server.serve_forever, daemon=True).start()
ready_until_input_ends([("telnet", servers[0].server_address[1]), ("raw", servers[1].server_address[1])])
