"""A scripted news server for answers INN does not give on demand (standard library only).

usage: news_script_peer.py DIR

Greets "200", lists READER among its capabilities and knows two groups:
  test.huge    GROUP claims 2,000,000,000 articles (1 to 2000000000); two of them exist, and the
               Message-ID listing ends with a number outside the range asked for.
  test.broken  three articles whose Message-IDs list, but XHDR Subject fails with 503.
  test.gap     three articles, but the Message-ID listing leaves out number 2, which the Subject,
               From and Date listings give (as when it arrives between the passes).
  test.wide    400 articles, more than one batch; every listing gives each number from the range's
               start to the end of the group, whatever end the range asked for.
Prints "READY nntp=P" and serves until standard input closes. DIR is not used.
"""
import socketserver
import sys
import threading

from peer_common import ready_until_input_ends

HUGE = [1999999999, 2000000000]


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


class Handler(socketserver.StreamRequestHandler):
    def reply(self, *lines):
        self.wfile.write(b"".join(line + b"\r\n" for line in lines))

    def handle(self):
        group = b""
        self.reply(b"200 scripted news ready")
        for raw in self.rfile:
            words = raw.strip().split(b" ")
            command = words[0].upper()
            if command == b"CAPABILITIES":
                self.reply(b"101 capabilities", b"VERSION 2", b"READER", b".")
            elif command == b"GROUP" and words[1:] == [b"test.huge"]:
                group = b"test.huge"
                self.reply(b"211 2000000000 1 2000000000 test.huge")
            elif command == b"GROUP" and words[1:] == [b"test.broken"]:
                group = b"test.broken"
                self.reply(b"211 3 1 3 test.broken")
            elif command == b"GROUP" and words[1:] == [b"test.gap"]:
                group = b"test.gap"
                self.reply(b"211 3 1 3 test.gap")
            elif command == b"GROUP" and words[1:] == [b"test.wide"]:
                group = b"test.wide"
                self.reply(b"211 400 1 400 test.wide")
            elif command == b"XHDR" and len(words) == 3:
                self.xhdr(group, words[1].lower(), int(words[2].split(b"-")[0]))
            elif command == b"QUIT":
                self.reply(b"205 bye")
                return
            else:
                self.reply(b"500 unknown")

    def xhdr(self, group, header, low):
        numbers = HUGE if group == b"test.huge" else range(1, 401) if group == b"test.wide" else [1, 2, 3]
        if group == b"test.gap" and header == b"message-id":
            numbers = [1, 3]
        if group == b"test.broken" and header != b"message-id":
            self.reply(b"503 internal fault")
            return
        values = {b"message-id": b"<%d@scripted>", b"subject": b"subject %d", b"from": b"Ann <ann%d@example.test>",
                  b"date": b"Mon, 14 Dec 2026 10:00:00 +0000"}
        lines = [b"221 header follows"]
        for n in numbers:
            if n >= low:
                value = values[header]
                lines.append(b"%d %s" % (n, value % n if b"%d" in value else value))
        if group == b"test.huge" and header == b"message-id":
            lines.append(b"7 <stray@scripted>")
        self.reply(*lines, b".")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    ready_until_input_ends([("nntp", server.server_address[1])])


if __name__ == "__main__":
    main()
