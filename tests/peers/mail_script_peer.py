"""Scripted POP3 and IMAP servers for answers Dovecot does not give on demand (standard library only).

usage: mail_script_peer.py

Serves "pop3" and "imap" on their own ports. Any login passes; the user name picks the answers:
  pop3  LIST answers the listing of LISTINGS[user]; STAT "+OK 0 0"; other commands "+OK"
  imap  LIST answers the lines of FOLDERS[user], UID FETCH those of FETCHES[user], then a tagged OK;
        users "ahead" and "ahead-refused" get the fetches of AHEAD_SETS as described there
Prints "READY pop3=P imap=Q" and serves until standard input closes.
"""
import select
import socketserver
import threading

from peer_common import ready_until_input_ends

LISTINGS = {
    # A scan listing may carry more after the size.
    b"extras": [b"1 120 more text", b"2 200"],
    # Message 2 is marked deleted, so it is not listed.
    b"gap": [b"1 120", b"3 80"],
}

MESSAGE = b"Subject: odd\r\n\r\n.\r\nA0004 OK looks like the end\r\n"

FOLDERS = {
    b"flat": [b'* LIST () NIL INBOX', b'* LIST (\\Noselect) nil "Top"'],
    b"quoted": [b'* LIST (\\HasNoChildren) "/" "Team \\"A\\" \\\\ B"'],
    b"literal": [b'* LIST () "." {8}\r\nWork.Old'],
}

FETCHES = {
    b"nil-body": [b"* 1 FETCH (UID 5 RFC822.SIZE 0 FLAGS () BODY[] NIL)"],
    # The literal comes first, holds line ends and a line that reads like a tagged answer.
    b"any-order": [b"* 2 FETCH (BODY[] {%d}\r\n%s FLAGS (\\Seen \\Flagged) RFC822.SIZE %d UID 9)"
                   % (len(MESSAGE), MESSAGE, len(MESSAGE))],
    # A flag change the server sends on its own comes before the message asked for.
    b"unasked": [b"* 3 FETCH (FLAGS (\\Deleted))", b"* 4 FETCH (FLAGS () UID 11 BODY[] \"Subject: x\")"],
}

# Users "ahead" and "ahead-refused" fetch these sets, one UID each. A fetch is answered only once
# the next one arrives: the server holds the commands until three wait (or the last set came),
# then answers them newest first. A command left waiting for two seconds is refused, so that a
# client sending one fetch at a time fails quickly. "ahead-refused" gets NO for REFUSED_SET.
AHEAD_SETS = [b"1", b"2", b"3", b"4", b"5"]
REFUSED_SET = b"2"
HELD_FETCHES = 3
HOLD_SECONDS = 2.0


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, protocol):
        super().__init__(("127.0.0.1", 0), Handler)
        self.protocol = protocol

    def handle_error(self, request, client_address):
        pass  # clients that hang up are no fault of the peer


class Handler(socketserver.StreamRequestHandler):
    # Unbuffered, so that waiting for the socket tells whether a command has come.
    rbufsize = 0

    def send(self, *lines):
        self.wfile.write(b"".join(line + b"\r\n" for line in lines))
        self.wfile.flush()

    def lines(self):
        while True:
            line = self.rfile.readline(1 << 16)
            if not line:
                return
            yield line.rstrip(b"\r\n")

    def handle(self):
        getattr(self, self.server.protocol)()

    def pop3(self):
        user = b""
        self.send(b"+OK ready")
        for line in self.lines():
            verb, _, rest = line.partition(b" ")
            verb = verb.upper()
            if verb == b"CAPA":
                self.send(b"-ERR no capabilities")
            elif verb == b"USER":
                user = rest
                self.send(b"+OK")
            elif verb == b"STAT":
                self.send(b"+OK 0 0")
            elif verb == b"LIST":
                self.send(b"+OK listing", *LISTINGS.get(user, []), b".")
            elif verb == b"QUIT":
                self.send(b"+OK bye")
                return
            else:
                self.send(b"+OK")

    def imap(self):
        user = b""
        held = []
        self.send(b"* OK ready")
        while True:
            if held and not select.select([self.connection], [], [], HOLD_SECONDS)[0]:
                self.send(*[tag + b" NO waited for the next command" for tag, _ in held])
                held = []
                continue
            line = self.rfile.readline(1 << 16)
            if not line:
                return
            tag, _, rest = line.rstrip(b"\r\n").partition(b" ")
            words = rest.split(b" ")
            verb = words[0].upper()
            if user.startswith(b"ahead") and verb == b"UID" and words[1].upper() == b"FETCH":
                held.append((tag, words[2]))
                if len(held) == HELD_FETCHES or words[2] == AHEAD_SETS[-1]:
                    self.send(*[answer for held_tag, uid in reversed(held)
                                for answer in self.ahead(user, held_tag, uid)])
                    held = []
                continue
            answers = []
            if verb == b"CAPABILITY":
                answers = [b"* CAPABILITY IMAP4rev1"]
            elif verb == b"LOGIN":
                user = words[1].strip(b'"')
            elif verb == b"LIST":
                answers = FOLDERS.get(user, [])
            elif verb == b"UID" and words[1].upper() == b"FETCH":
                answers = FETCHES.get(user, [])
            self.send(*answers, tag + b" OK done")
            if verb == b"LOGOUT":
                return

    @staticmethod
    def ahead(user, tag, uid):
        if user == b"ahead-refused" and uid == REFUSED_SET:
            return [tag + b" NO no such set"]
        return [b"* %s FETCH (UID %s FLAGS () BODY[] \"Subject: %s\")" % (uid, uid, uid), tag + b" OK done"]


def main():
    servers = []
    for protocol in ("pop3", "imap"):
        server = Server(protocol)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        servers.append((protocol, server.server_address[1]))
    ready_until_input_ends(servers)


if __name__ == "__main__":
    main()
