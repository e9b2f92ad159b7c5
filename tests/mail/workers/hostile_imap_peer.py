"""Hostile IMAP servers for the IMAP account thread's deadline tests (standard library only).

usage: hostile_imap_peer.py

Serves, each on its own port, a greeting, CAPABILITY, a LOGIN that always passes and a LIST of
INBOX, and then:
  endless  SELECT answers untagged lines without end
  cut      SELECT and the searches answer one message; the FETCH of its content announces a literal
           longer than what follows, and the connection closes
  drop     the connection closes when SELECT arrives
  huge     INBOX holds HUGE_COUNT messages of HUGE_SIZE bytes each (UIDs 1 to HUGE_COUNT), sent whole
           as one FETCH answer
Prints "READY endless=P cut=P drop=P huge=P" and serves until standard input closes.
"""
import os
import socketserver
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "peers"))
from peer_common import ready_until_input_ends  # noqa: E402

HUGE_COUNT = 20
HUGE_SIZE = 60 * 1024 * 1024


def huge_message(uid):
    header = b"From: a@example.test\r\nSubject: huge %d\r\nMessage-ID: <h%d@example.test>\r\n\r\n" % (uid, uid)
    line = b"x" * 78 + b"\r\n"
    body = line * ((HUGE_SIZE - len(header)) // len(line))
    return header + body + b"y" * (HUGE_SIZE - len(header) - len(body))


def send_huge_fetch(handler, tag, rest):
    """Answers a UID FETCH of set "a:b" or "a,b,..." of the huge mailbox."""
    uids = []
    for part in rest.split(b" ")[2].split(b","):
        first, _, last = part.partition(b":")
        uids += range(int(first), int(last or first) + 1)
    with_body = b"BODY" in rest.upper()
    for uid in uids:
        if not 1 <= uid <= HUGE_COUNT:
            continue
        items = b"UID %d RFC822.SIZE %d FLAGS ()" % (uid, HUGE_SIZE)
        if not with_body:
            handler.send(b"* %d FETCH (%s)\r\n" % (uid, items))
            continue
        handler.send(b"* %d FETCH (%s BODY[] {%d}\r\n" % (uid, items, HUGE_SIZE))
        handler.send(huge_message(uid))
        handler.send(b")\r\n")
    handler.send(tag + b" OK done\r\n")


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, behaviour):
        super().__init__(("127.0.0.1", 0), Handler)
        self.behaviour = behaviour

    def handle_error(self, request, client_address):
        pass  # the client giving up is what the tests provoke


class Handler(socketserver.StreamRequestHandler):
    def send(self, data):
        self.wfile.write(data)
        self.wfile.flush()

    def handle(self):
        behaviour = self.server.behaviour
        self.send(b"* OK ready\r\n")
        while True:
            line = self.rfile.readline(1 << 16)
            if not line:
                return
            tag, _, rest = line.rstrip(b"\r\n").partition(b" ")
            words = rest.split(b" ")
            verb = words[0].upper()
            if verb == b"CAPABILITY":
                self.send(b"* CAPABILITY IMAP4rev1\r\n" + tag + b" OK done\r\n")
            elif verb == b"LIST":
                self.send(b'* LIST () "/" INBOX\r\n' + tag + b" OK done\r\n")
            elif verb == b"SELECT" and behaviour == "drop":
                return
            elif verb == b"SELECT" and behaviour == "endless":
                block = b"* 1 EXISTS\r\n" * 1000
                while True:
                    self.send(block)
            elif verb == b"SELECT" and behaviour == "huge":
                self.send(b"* %d EXISTS\r\n* OK [UIDVALIDITY 7] v\r\n* OK [UIDNEXT %d] n\r\n%s OK done\r\n"
                          % (HUGE_COUNT, HUGE_COUNT + 1, tag))
            elif verb == b"UID" and words[1].upper() == b"SEARCH" and behaviour == "huge":
                uids = b" ".join(b"%d" % uid for uid in range(1, HUGE_COUNT + 1))
                self.send(b"* SEARCH " + uids + b"\r\n" + tag + b" OK done\r\n")
            elif verb == b"UID" and words[1].upper() == b"FETCH" and behaviour == "huge":
                send_huge_fetch(self, tag, rest)
            elif verb == b"SELECT":
                self.send(b"* 1 EXISTS\r\n* OK [UIDVALIDITY 7] v\r\n* OK [UIDNEXT 2] n\r\n" + tag + b" OK done\r\n")
            elif verb == b"UID" and words[1].upper() == b"SEARCH":
                self.send(b"* SEARCH 1\r\n" + tag + b" OK done\r\n")
            elif verb == b"UID" and words[1].upper() == b"FETCH" and b"BODY" not in rest.upper():
                self.send(b"* 1 FETCH (UID 1 RFC822.SIZE 100000 FLAGS ())\r\n" + tag + b" OK done\r\n")
            elif verb == b"UID" and words[1].upper() == b"FETCH":
                self.send(b"* 1 FETCH (UID 1 RFC822.SIZE 100000 FLAGS () BODY[] {100000}\r\nSubject: cut\r\n")
                return
            else:
                self.send(tag + b" OK done\r\n")


def main():
    servers = {name: Server(name) for name in ("endless", "cut", "drop", "huge")}
    for server in servers.values():
        threading.Thread(target=server.serve_forever, daemon=True).start()
    ready_until_input_ends([(name, server.server_address[1]) for name, server in servers.items()])


if __name__ == "__main__":
    sys.exit(main())
