#!/usr/bin/env python3
"""Loopback HTTP peer of the media player tests: serves the files of one folder.

Usage: media_file_peer.py FOLDER
Prints "READY http=PORT" and serves GET and HEAD of FOLDER's files (by their plain names, with
their types by extension, or the type a "type" query names, as other servers call them) until its
standard input closes.
"""
import os
import re
import sys
import urllib.parse

import peer_common

TYPES = {".m3u": "audio/x-mpegurl", ".pls": "audio/x-scpls", ".xspf": "application/xspf+xml",
         ".wpl": "application/vnd.ms-wpl",
         ".wav": "audio/wav", ".ogg": "audio/ogg", ".flac": "audio/flac", ".webm": "video/webm"}


class Handler(peer_common.Handler):
    def do_GET(self):
        self.send(True)

    def do_HEAD(self):
        self.send(False)

    def send(self, with_body):
        name = os.path.basename(self.path.split("?")[0])
        path = os.path.join(sys.argv[1], name)
        if not name or not os.path.isfile(path):
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        with open(path, "rb") as f:
            body = f.read()
        size = len(body)
        # GStreamer's HTTP source seeks with byte ranges.
        ranged = re.fullmatch(r"bytes=(\d+)-(\d*)", self.headers.get("Range", ""))
        if ranged:
            start = int(ranged.group(1))
            end = min(int(ranged.group(2)) if ranged.group(2) else size - 1, size - 1)
            body = body[start:end + 1]
            self.send_response(206)
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, end, size))
        else:
            self.send_response(200)
        self.send_header("Accept-Ranges", "bytes")
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
        default = TYPES.get(os.path.splitext(name)[1], "application/octet-stream")
        self.send_header("Content-Type", query.get("type", [default])[0])
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if with_body:
            self.wfile.write(body)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    server = peer_common.Server(Handler)
    peer_common.serve(server)
    peer_common.ready_until_input_ends([("http", server.server_address[1])])


if __name__ == "__main__":
    main()
