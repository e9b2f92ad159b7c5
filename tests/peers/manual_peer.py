"""Serves the HTML manuals Debian installs under /usr/share/doc, read-only, on loopback.

Only files below that folder are served; anything else, and any path that leaves it, is a 404.
"""
import mimetypes
import os
import urllib.parse

import peer_common

ROOT = os.path.realpath("/usr/share/doc")


class Handler(peer_common.Handler):
    def do_GET(self):
        path = urllib.parse.unquote(self.path.partition("?")[0])
        full = os.path.realpath(os.path.join(ROOT, path.lstrip("/")))
        if os.path.commonpath([full, ROOT]) != ROOT or not os.path.isfile(full):
            return self.reply(404, b"no such file", "text/plain")
        with open(full, "rb") as f:
            body = f.read()
        content_type = mimetypes.guess_type(full)[0] or "application/octet-stream"
        if content_type.startswith("text/"):
            content_type += "; charset=utf-8"
        return self.reply(200, body, content_type)

    def reply(self, code, body, content_type):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    server = peer_common.Server(Handler)
    peer_common.serve(server)
    peer_common.ready_until_input_ends([("http", server.server_address[1])])


if __name__ == "__main__":
    main()
