#!/usr/bin/env python3
"""Loopback HTTP and HTTPS peer for the HTTP client tests (standard library only).

Usage: http_peer.py [--tls NAME CERTFILE KEYFILE]...
Listens on free ports of 127.0.0.1: one plain HTTP port, which also answers as a forward proxy, one
SOCKS5 port, and one HTTPS port per --tls certificate. Prints one line,
"READY http=PORT socks5=PORT NAME=PORT ...", and serves until its standard input closes.
"""
import base64
import email.parser
import email.policy
import gzip
import hashlib
import os
import socket
import socketserver
import struct
import sys
import threading
import time
import urllib.parse
import zlib

import peer_common

TEXT = b"The quick brown fox jumps over the lazy dog.\n" * 40
# A 1x1 PNG, served as a page's icon.
ICON = base64.b64decode(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==")
# Every path asked for, in order, for tests that check what never reached the peer.
SEEN = []
# The keys of /hangup already hung up on.
HUNG = set()
# Each file posted to /uploaded as "name size sha256", for tests that check what arrived.
FILES = []


class Handler(peer_common.Handler):
    # Answers go out at once: Nagle's algorithm would hold each answer on a kept connection until
    # the client's delayed acknowledgement, some 40 ms.
    disable_nagle_algorithm = True

    def do_GET(self):
        self.route()

    def do_HEAD(self):
        self.route()

    def do_POST(self):
        self.route()

    def reply(self, code, body=b"", headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        if code not in (204, 304):
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD" and code not in (204, 304):
            self.wfile.write(body)

    def route(self):
        length = int(self.headers.get("Content-Length") or 0)
        request_body = self.rfile.read(length) if length else b""
        if self.path.startswith("http://"):
            auth = self.headers.get("Proxy-Authorization", "")
            return self.reply(200, ("proxied %s auth=%s" % (self.path, auth)).encode())
        path, _, query = self.path.partition("?")
        args = dict(urllib.parse.parse_qsl(query))
        if path == "/seen":
            return self.reply(200, "\n".join(SEEN).encode(), [("Content-Type", "text/plain")])
        if path == "/files":
            return self.reply(200, "\n".join(FILES).encode(), [("Content-Type", "text/plain")])
        if path == "/uploaded" and self.command == "POST":
            kind = self.headers.get("Content-Type", "").encode("latin-1")
            message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
                b"Content-Type: " + kind + b"\r\n\r\n" + request_body)
            for part in message.iter_parts() if message.is_multipart() else []:
                if part.get_filename():
                    data = part.get_payload(decode=True) or b""
                    FILES.append("%s %d %s" % (part.get_filename(), len(data), hashlib.sha256(data).hexdigest()))
            return self.reply(200, b"<body style='background:#8000ff'>uploaded</body>",
                              [("Content-Type", "text/html; charset=utf-8")])
        SEEN.append(self.path)
        if path == "/hangup":
            # The first request of key "k" meets a connection reset before any answer, as a kept
            # connection the server dropped meanwhile does; later ones are answered.
            if args.get("k") not in HUNG:
                HUNG.add(args.get("k"))
                self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                self.close_connection = True
                return
            return self.reply(200, b"again")
        if path == "/html":
            return self.reply(200, args.get("b", "").encode(), [("Content-Type", "text/html; charset=utf-8")])
        if path == "/linkpage":
            # One link that covers the page, to the html page of the given body.
            body = ('<body style="margin:0"><a href="/html?b=%s" style="display:block;width:3000px;'
                    'height:3000px">link</a></body>' % urllib.parse.quote(args.get("to", "")))
            return self.reply(200, body.encode(), [("Content-Type", "text/html; charset=utf-8")])
        if path == "/icon.png":
            return self.reply(200, ICON, [("Content-Type", "image/png")])
        if path == "/archive":
            # An empty zip file, typed by "t" (a zip by default) and with the disposition "d".
            headers = [("Content-Type", args.get("t", "application/zip"))]
            if "d" in args:
                headers.append(("Content-Disposition", args["d"]))
            return self.reply(200, b"PK\x05\x06" + b"\0" * 18, headers)
        if path == "/notes":
            # The peer's text as a plain-text file, with the disposition "d".
            headers = [("Content-Type", "text/plain; charset=utf-8")]
            if "d" in args:
                headers.append(("Content-Disposition", args["d"]))
            return self.reply(200, TEXT, headers)
        if path == "/box.png":
            # "d" holds the answer back that many milliseconds, so that it comes after the page's
            # first layout.
            time.sleep(int(args.get("d", "0")) / 1000.0)
            png = peer_common.solid_png(int(args.get("w", "1")), int(args.get("h", "1")), int(args.get("c", "0"), 16))
            return self.reply(200, png, [("Content-Type", "image/png")])
        if path == "/padded.png":
            # A small PNG made exactly "n" bytes long by a text chunk before its end.
            png = peer_common.solid_png(4, 4, int(args.get("c", "ff0000"), 16))
            text = b"Comment\0" + b"x" * max(0, int(args.get("n", "0")) - len(png) - 12 - 8)
            chunk = struct.pack(">I", len(text)) + b"tEXt" + text + struct.pack(">I", zlib.crc32(b"tEXt" + text))
            png = png[:-12] + chunk + png[-12:]
            return self.reply(200, png, [("Content-Type", "image/png")])
        size = int(args.get("n", "0"))
        if path.startswith("/status/"):
            code = int(path[len("/status/"):])
            return self.reply(code, ("status %d" % code).encode())
        if path == "/redirect":
            return self.reply(302, b"moved", [("Location", args.get("to", "/"))])
        if path == "/echo":
            lines = [self.command] + ["%s: %s" % (k, v) for k, v in self.headers.items()]
            return self.reply(200, ("\n".join(lines) + "\n\n").encode() + request_body)
        if path == "/conn":
            headers = [("Connection", "close")] if "close" in args else []
            return self.reply(200, str(self.connection_id).encode(), headers)
        if path == "/raw":
            # The answer's bytes exactly as the query "b" spells them, percent-encoded; the
            # connection closes after them.
            self.close_connection = True
            self.wfile.write(urllib.parse.unquote_to_bytes(query[len("b="):]))
            return
        if path == "/gzip":
            # "e" spells the coding's name another way.
            return self.reply(200, gzip.compress(TEXT), [("Content-Encoding", args.get("e", "gzip"))])
        if path == "/deflate":
            # "raw" leaves out the zlib wrapping, as some servers do.
            if "raw" in args:
                packer = zlib.compressobj(wbits=-15)
                return self.reply(200, packer.compress(TEXT) + packer.flush(), [("Content-Encoding", "deflate")])
            return self.reply(200, zlib.compress(TEXT), [("Content-Encoding", "deflate")])
        if path == "/badgzip":
            return self.reply(200, b"this is not gzip", [("Content-Encoding", "gzip")])
        if path == "/bomb":
            return self.reply(200, gzip.compress(b"\0" * size), [("Content-Encoding", "gzip")])
        if path == "/big":
            return self.reply(200, b"x" * size, [("Content-Type", "application/octet-stream")])
        if path == "/chunked":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for start in range(0, size, 1000):
                piece = b"y" * min(1000, size - start)
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            self.wfile.write(b"0\r\n\r\n")
            return
        if path == "/ip.php":
            # An external-address answer that looks like markup, which must be shown as it is.
            return self.reply(200, b"<b>203.0.113.9</b>\n", [("Content-Type", "text/html")])
        if path == "/cookies":
            return self.reply(200, b"ok", [("Set-Cookie", "a=1; Path=/"), ("Set-Cookie", "b=2; Path=/")])
        if path == "/auth":
            expected = "Basic " + base64.b64encode(b"user:secret").decode()
            if self.headers.get("Authorization") == expected:
                return self.reply(200, b"welcome")
            return self.reply(401, b"who are you", [("WWW-Authenticate", 'Basic realm="corvalune"')])
        if path == "/silent":
            return self.wait_for_close()
        if path == "/stall":
            # "first" bytes of the 1000 (or of "n") the answer announces, then nothing more.
            first = int(args.get("first", "10"))
            self.send_response(200)
            self.send_header("Content-Length", str(max(first, int(args.get("n", "1000")))))
            self.end_headers()
            self.wfile.write(b"z" * first)
            self.wfile.flush()
            return self.wait_for_close()
        return self.reply(404, b"no such page")


class Socks5Handler(socketserver.BaseRequestHandler):
    """A SOCKS5 proxy with user name "user" and password "pass" that only reaches 127.0.0.1."""

    def handle(self):
        s = self.request
        try:
            version, count = s.recv(2)
            methods = s.recv(count)
            if version != 5 or 2 not in methods:
                s.sendall(b"\x05\xff")
                return
            s.sendall(b"\x05\x02")
            _, ulen = s.recv(2)
            user = s.recv(ulen)
            plen = s.recv(1)[0]
            password = s.recv(plen)
            if (user, password) != (b"user", b"pass"):
                s.sendall(b"\x01\x01")
                return
            s.sendall(b"\x01\x00")
            _, command, _, kind = s.recv(4)
            if kind == 3:
                name = s.recv(s.recv(1)[0]).decode()
            elif kind == 1:
                name = socket.inet_ntoa(s.recv(4))
            else:
                return
            port = int.from_bytes(s.recv(2), "big")
            # Names are resolved here, as a proxy like Tor does; only the loopback peer is reachable.
            target = socket.create_connection(("127.0.0.1" if name.endswith(".peer.test") else name, port))
            s.sendall(b"\x05\x00\x00\x01" + socket.inet_aton("127.0.0.1") + (0).to_bytes(2, "big"))
            pump(s, target)
        except (OSError, ValueError):
            pass


def pump(a, b):
    def copy(src, dst):
        try:
            while True:
                data = src.recv(65536)
                if not data:
                    break
                dst.sendall(data)
        except OSError:
            pass
        finally:
            for sock in (src, dst):
                try:
                    sock.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass

    other = threading.Thread(target=copy, args=(b, a), daemon=True)
    other.start()
    copy(a, b)
    other.join()


class Socks5Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    servers = [("http", peer_common.Server(Handler))]
    servers += peer_common.tls_servers(Handler, sys.argv[1:],
                                       "usage: http_peer.py [--tls NAME CERTFILE KEYFILE]...")
    socks = Socks5Server(("127.0.0.1", 0), Socks5Handler)
    for _, server in servers:
        peer_common.serve(server)
    threading.Thread(target=socks.serve_forever, daemon=True).start()
    ports = [(name, server.server_address[1]) for name, server in servers]
    ports.insert(1, ("socks5", socks.server_address[1]))
    peer_common.ready_until_input_ends(ports)
    os._exit(0)


if __name__ == "__main__":
    main()
