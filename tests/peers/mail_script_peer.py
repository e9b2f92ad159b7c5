"""Scripted POP3 and IMAP servers for answers Dovecot does not give on demand (standard library only).

usage: mail_script_peer.py

Serves "pop3" and "imap" on their own ports. Any login passes; the user name picks the answers:
  pop3  LIST answers the listing of LISTINGS[user]; STAT "+OK 0 0"; other commands "+OK"
  imap  LIST answers the lines of FOLDERS[user], UID FETCH those of FETCHES[user], then a tagged OK
Prints "READY pop3=P imap=Q" and serves until standard input closes.
"""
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


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, protocol):
        super().__init__(("127.0.0.1", 0), Handler)
        self.protocol = protocol

    def handle_error(self, request, client_address):
        pass  # clients that hang up are no fault of the peer


class Handler(socketserver.StreamRequestHandler):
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
        self.send(b"* OK ready")
        for line in self.lines():
            tag, _, rest = line.partition(b" ")
            words = rest.split(b" ")
            verb = words[0].upper()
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


def main():
    servers = []
    for protocol in ("pop3", "imap"):
        server = Server(protocol)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        servers.append((protocol, server.server_address[1]))
    ready_until_input_ends(servers)


if __name__ == "__main__":
    main()
