#!/usr/bin/env python3
"""Loopback HTTP and HTTPS peer for the fetch worker tests (standard library only).

Usage: fetch_peer.py [--tls NAME CERTFILE KEYFILE]...
Listens on free ports of 127.0.0.1: one plain HTTP port and one HTTPS port per --tls certificate.
Prints one line, "READY http=PORT NAME=PORT ...", and serves until its standard input closes.
"""
import email.parser
import email.policy
import base64
import gzip
import hashlib
import sys
import time
import urllib.parse
import zlib

import peer_common

TEXT = b"The quick brown fox jumps over the lazy dog.\n" * 40
PAGE = b"<html><head><title>t</title></head><body><p>Hello</p></body></html>"
# The one login /basic and /digest take, each in a realm of its own.
USER, PASSWORD = "alice", "s3cret"
BASIC_REALM, DIGEST_REALM = "basic area", "digest area"
NONCE = "6f1d2c3b4a59687766554433221100ff"


def md5(text):
    return hashlib.md5(text.encode("utf-8")).hexdigest()


def digest_fields(header):
    """The name=value pairs of a Digest Authorization header."""
    fields, rest = {}, header[len("Digest "):]
    while rest:
        name, _, rest = rest.strip().partition("=")
        if rest.startswith('"'):
            value, _, rest = rest[1:].partition('"')
        else:
            value, _, rest = rest.partition(",")
        fields[name.strip().lower()] = value
        rest = rest.lstrip(", ")
    return fields


class Handler(peer_common.Handler):
    def do_GET(self):
        self.route()

    def do_POST(self):
        # /form answers one line per part of a multipart form: "name=value" for a field and
        # "name=filename:type:contents" for a file.
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        path, _, query = self.path.partition("?")
        if path == "/moved":
            # Sends the form on to /method with the status "c".
            code = int(dict(urllib.parse.parse_qsl(query)).get("c", "302"))
            return self.reply(code, b"moved", [("Location", "/method")])
        if path == "/method":
            return self.reply(200, b"POST %d" % len(body))
        if self.path != "/form":
            return self.reply(404, b"no such form")
        message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
            b"Content-Type: " + self.headers.get("Content-Type", "").encode("latin-1") + b"\r\n\r\n" + body)
        if not message.is_multipart():
            return self.reply(400, b"not a multipart form")
        lines = []
        for part in message.iter_parts():
            name = part.get_param("name", header="content-disposition")
            contents = part.get_payload(decode=True).decode("utf-8", "replace")
            filename = part.get_filename()
            if filename is None:
                lines.append("%s=%s" % (name, contents))
            else:
                lines.append("%s=%s:%s:%s" % (name, filename, part.get_content_type(), contents))
        return self.reply(200, ("\n".join(lines) + "\n").encode("utf-8"))

    def reply(self, code, body=b"", headers=(), content_type="text/plain"):
        self.send_response(code)
        if content_type:
            self.send_header("Content-Type", content_type)
        for name, value in headers:
            self.send_header(name, value)
        if code not in (204, 304):
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if code not in (204, 304):
            self.wfile.write(body)

    def route(self):
        path, _, query = self.path.partition("?")
        args = dict(urllib.parse.parse_qsl(query))
        compressed = "gzip" in self.headers.get("Accept-Encoding", "")
        if path == "/page":
            return self.reply(200, PAGE, [("Server", "fetch-peer"), ("ETag", '"v1"')], "text/html; charset=utf-8")
        if path.startswith("/status/"):
            code = int(path[len("/status/"):])
            return self.reply(code, ("status %d" % code).encode())
        if path.startswith("/chain/"):
            left = int(path[len("/chain/"):])
            if left > 0:
                return self.reply(302, b"moved", [("Location", "/chain/%d" % (left - 1))])
            return self.reply(200, b"end of chain")
        if path == "/tofile":
            return self.reply(302, b"moved", [("Location", "file:///etc/passwd")])
        if path == "/todata":
            return self.reply(302, b"moved", [("Location", "data:text/plain,hello")])
        if path == "/etag":
            # Revalidates the copy tagged "v1".
            if self.headers.get("If-None-Match") == '"v1"':
                return self.reply(304, b"", [("ETag", '"v1"')])
            return self.reply(200, b"fresh copy", [("ETag", '"v1"')])
        if path == "/headers":
            # The header lines the query names, in its order; a name may come more than once.
            return self.reply(200, b"headers", urllib.parse.parse_qsl(query))
        if path == "/method":
            return self.reply(200, b"GET")
        if path == "/echo":
            lines = ["%s: %s" % (k, v) for k, v in self.headers.items()]
            return self.reply(200, ("\n".join(lines) + "\n").encode())
        if path == "/cookies":
            lines = ["%s: %s" % (k, v) for k, v in self.headers.items()]
            return self.reply(200, ("\n".join(lines) + "\n").encode(),
                              [("Set-Cookie", "a=1; Path=/"), ("Set-Cookie", "b=2; Path=/")])
        if path == "/basic":
            # Answers the page for the right login, 401 with a Basic challenge otherwise.
            given = self.headers.get("Authorization", "")
            good = "Basic " + base64.b64encode(("%s:%s" % (USER, PASSWORD)).encode()).decode()
            if given == good:
                return self.reply(200, PAGE, content_type="text/html")
            return self.reply(401, b"who are you", [("WWW-Authenticate", 'Basic realm="%s"' % BASIC_REALM)])
        if path == "/digest":
            given = self.headers.get("Authorization", "")
            if given.startswith("Digest "):
                f = digest_fields(given)
                ha1 = md5("%s:%s:%s" % (USER, DIGEST_REALM, PASSWORD))
                ha2 = md5("%s:%s" % (self.command, f.get("uri", "")))
                good = md5(":".join([ha1, NONCE, f.get("nc", ""), f.get("cnonce", ""), "auth", ha2]))
                if f.get("username") == USER and f.get("uri") == self.path and f.get("response") == good:
                    return self.reply(200, PAGE, content_type="text/html")
            challenge = 'Digest realm="%s", qop="auth", nonce="%s", algorithm=MD5' % (DIGEST_REALM, NONCE)
            return self.reply(401, b"who are you", [("WWW-Authenticate", challenge)])
        if path == "/conn":
            return self.reply(200, str(self.connection_id).encode())
        if path == "/gzip":
            return self.reply(200, gzip.compress(TEXT), [("Content-Encoding", "gzip")])
        if path == "/deflate":
            return self.reply(200, zlib.compress(TEXT), [("Content-Encoding", "deflate")])
        if path == "/badgzip":
            # Broken only when compression was asked for: the retry without it gets the text.
            if compressed:
                return self.reply(200, b"this is not gzip", [("Content-Encoding", "gzip")])
            return self.reply(200, TEXT)
        if path == "/badgzip-then-silent":
            if compressed:
                return self.reply(200, b"this is not gzip", [("Content-Encoding", "gzip")])
            return self.wait_for_close()
        if path == "/big":
            return self.reply(200, b"x" * int(args.get("n", "0")), (), "application/octet-stream")
        if path == "/type":
            # "d" names the answer's disposition, as a server that sends a file does.
            headers = [("Content-Disposition", args["d"])] if "d" in args else ()
            return self.reply(200, TEXT, headers, args.get("t", "text/plain"))
        if path == "/silent":
            return self.wait_for_close()
        if path == "/slow":
            # A live server that thinks longer than a connect may take.
            time.sleep(int(args.get("ms", "0")) / 1000.0)
            return self.reply(200, b"slow answer")
        if path == "/stall":
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"z" * 10)
            self.wfile.flush()
            return self.wait_for_close()
        if path == "/trickle":
            # Two bytes at a time, fast enough never to look silent, too slow ever to finish.
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", "100000")
            self.end_headers()
            self.close_connection = True
            try:
                for _ in range(50000):
                    self.wfile.write(b"tt")
                    self.wfile.flush()
                    time.sleep(0.25)
            except OSError:
                pass
            return None
        if path == "/longheader":
            # One header line longer than any client buffers.
            return self.reply(200, b"ok", [("X-Long", "a" * 300000)])
        if path == "/manyheaders":
            return self.reply(200, b"ok", [("X-Many-%d" % i, "b" * 60000) for i in range(40)])
        if path in ("/notstatus", "/nocode"):
            line = b"HTTX/1.1 200 OK\r\n" if path == "/notstatus" else b"HTTP/1.1 abc OK\r\n"
            self.close_connection = True
            self.wfile.write(line + b"Content-Length: 2\r\n\r\nok")
            self.wfile.flush()
            return None
        return self.reply(404, b"no such page")


def main():
    servers = [("http", peer_common.Server(Handler))]
    servers += peer_common.tls_servers(Handler, sys.argv[1:],
                                       "usage: fetch_peer.py [--tls NAME CERTFILE KEYFILE]...")
    for _, server in servers:
        peer_common.serve(server)
    peer_common.ready_until_input_ends([(name, server.server_address[1]) for name, server in servers])


if __name__ == "__main__":
    main()
