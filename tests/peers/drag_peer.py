#!/usr/bin/env python3
"""Loopback HTTP peer of the pages drag and drop is tried on (standard library only).

Usage: drag_peer.py
Prints "READY http=PORT" and serves until its standard input closes.

/links is a page whose upper half is one cyan link to /target and whose lower half is blue.
/target is a green page. /upload is a form whose file field fills the page (orange); a file chosen
or dropped on it is posted at once, as multipart/form-data, to /uploaded, whose page is purple.
/seen lists every path asked for, in order; /files lists each uploaded file as "name size sha256".
"""
import email.parser
import email.policy
import hashlib
import os

import peer_common

SEEN = []
FILES = []

LINKS = b"""<!DOCTYPE html><html><head><title>Links</title></head><body style="margin:0">
<a href="/target" style="display:block;width:100vw;height:50vh;background:#00ffff">target</a>
<div style="width:100vw;height:50vh;background:#0000ff"></div>
</body></html>"""
TARGET = b"""<!DOCTYPE html><html><head><title>Target</title></head>
<body style="margin:0;background:#00ff00;height:100vh"></body></html>"""
UPLOAD = b"""<!DOCTYPE html><html><head><title>Upload</title></head><body style="margin:0">
<form method="post" action="/uploaded" enctype="multipart/form-data">
<input type="file" name="file" onchange="this.form.submit()"
       style="display:block;width:100vw;height:100vh;background:#ff8000;border:0;padding:0;margin:0">
</form></body></html>"""
UPLOADED = b"""<!DOCTYPE html><html><head><title>Uploaded</title></head>
<body style="margin:0;background:#8000ff;height:100vh"></body></html>"""


class Handler(peer_common.Handler):
    def do_GET(self):
        self.route()

    def do_POST(self):
        self.route()

    def reply(self, code, body=b"", headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def route(self):
        try:
            self.dispatch()
        except (BrokenPipeError, ConnectionResetError):
            pass

    def dispatch(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        path = self.path.partition("?")[0]
        if path == "/seen":
            return self.reply(200, "\n".join(SEEN).encode(), [("Content-Type", "text/plain")])
        if path == "/files":
            return self.reply(200, "\n".join(FILES).encode(), [("Content-Type", "text/plain")])
        SEEN.append(self.command + " " + self.path)
        html = [("Content-Type", "text/html; charset=utf-8")]
        if path == "/links":
            return self.reply(200, LINKS, html)
        if path == "/target":
            return self.reply(200, TARGET, html)
        if path == "/upload":
            return self.reply(200, UPLOAD, html)
        if path == "/uploaded" and self.command == "POST":
            kind = self.headers.get("Content-Type", "").encode()
            message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
                b"Content-Type: " + kind + b"\r\n\r\n" + body)
            for part in message.iter_parts() if message.is_multipart() else []:
                if part.get_param("name", header="content-disposition") == "file" and part.get_filename():
                    data = part.get_payload(decode=True) or b""
                    FILES.append("%s %d %s" % (part.get_filename(), len(data), hashlib.sha256(data).hexdigest()))
            return self.reply(200, UPLOADED, html)
        return self.reply(404, b"no such page")


def main():
    server = peer_common.Server(Handler)
    peer_common.serve(server)
    peer_common.ready_until_input_ends([("http", server.server_address[1])])
    os._exit(0)


if __name__ == "__main__":
    main()
