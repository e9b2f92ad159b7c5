#!/usr/bin/env python3
"""Loopback HTTP peer for the user download tests (standard library only).

Usage: download_peer.py
Prints "READY http=PORT" and serves until its standard input closes. /stall sends the first 4096 bytes (or ?at=N bytes) and then holds the transfer open. The bodies of /file, /cut,
/resume and /stall are the same pattern at every offset: byte N is pattern_byte(N), so a client
can check a whole file, or a file put together from ranges, without storing it.
"""
import base64
import os
import threading
import urllib.parse

import peer_common

BLOCK = bytes((i * 7 + 3) % 256 for i in range(65536))
CUT_ONCE = set()
CUT_LOCK = threading.Lock()


def pattern(start, end):
    """The pattern's bytes from offset start up to end, in blocks of at most 64 KiB."""
    pos = start
    while pos < end:
        inner = pos % len(BLOCK)
        piece = BLOCK[inner:inner + min(len(BLOCK) - inner, end - pos)]
        yield piece
        pos += len(piece)


class Handler(peer_common.Handler):
    def do_GET(self):
        try:
            self.route()
        except (BrokenPipeError, ConnectionResetError):
            pass

    def send_pattern(self, size, ranges, name):
        start = 0
        wanted = self.headers.get("Range", "")
        if ranges and wanted.startswith("bytes=") and wanted.endswith("-"):
            start = int(wanted[6:-1])
        self.send_response(206 if start else 200)
        self.send_header("Content-Type", "application/octet-stream")
        if ranges:
            self.send_header("Accept-Ranges", "bytes")
            self.send_header("ETag", '"v1"')
        if start:
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, size - 1, size))
        self.send_header("Content-Length", str(size - start))
        self.end_headers()
        return start

    def route(self):
        path, _, query = self.path.partition("?")
        args = dict(urllib.parse.parse_qsl(query))
        size = int(args.get("n", "0"))
        if path.startswith("/file/"):
            start = self.send_pattern(size, True, path)
            for piece in pattern(start, size):
                self.wfile.write(piece)
            return
        if path.startswith("/cut/") or path.startswith("/resume/"):
            # /cut never takes ranges and always stops half way; /resume stops half way once per
            # key, then serves ranges.
            resumable = path.startswith("/resume/")
            with CUT_LOCK:
                cut = not resumable or args.get("key") not in CUT_ONCE
                if resumable:
                    CUT_ONCE.add(args.get("key"))
            start = self.send_pattern(size, resumable, path)
            end = start + (size - start) // 2 if cut else size
            for piece in pattern(start, end):
                self.wfile.write(piece)
            self.wfile.flush()
            if cut:
                self.close_connection = True
                self.connection.shutdown(2)
            return
        if path.startswith("/stall/"):
            self.send_pattern(size, False, path)
            for piece in pattern(0, min(size, int(args.get("at", "4096")))):
                self.wfile.write(piece)
            self.wfile.flush()
            return self.wait_for_close()
        if path.startswith("/auth/"):
            expected = "Basic " + base64.b64encode(b"user:secret").decode()
            if self.headers.get("Authorization") == expected:
                return self.plain(200, b"secret body")
            # One realm per file, so that a login given for one is not taken for another.
            realm = path[len("/auth/"):]
            return self.plain(401, b"who are you", [("WWW-Authenticate", 'Basic realm="%s"' % realm)])
        if path.startswith("/authmove/"):
            # With the login of /auth/, a redirect to "to"; a Basic challenge of the realm "move NAME"
            # without it.
            expected = "Basic " + base64.b64encode(b"user:secret").decode()
            if self.headers.get("Authorization") == expected:
                return self.plain(302, b"moved", [("Location", args.get("to", "/"))])
            return self.plain(401, b"who are you", [("WWW-Authenticate", 'Basic realm="move %s"' % path[len("/authmove/"):])])
        if path == "/named":
            return self.plain(200, b"named body", [("Content-Disposition", args.get("cd", ""))])
        if path == "/redirect":
            return self.plain(302, b"moved", [("Location", args.get("to", "/"))])
        return self.plain(404, b"no such file")

    def plain(self, code, body, headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    server = peer_common.Server(Handler)
    peer_common.serve(server)
    peer_common.ready_until_input_ends([("http", server.server_address[1])])
    os._exit(0)


if __name__ == "__main__":
    main()
