#!/usr/bin/env python3
"""Loopback HTTP peer that serves the files of one folder, read anew at every request, so that a
test changes what it serves by writing the files (standard library only).

Usage: feed_files_peer.py FOLDER
Prints "READY http=PORT" once it listens; serves until its standard input closes. A file whose
name ends in ".opml" goes out as "text/x-opml", one in ".png" as "image/png", any other as
"application/xml"; a name with a
slash or that is not in the folder answers 404.
"""
import os
import sys

import peer_common


def main():
    folder = sys.argv[1]

    class Handler(peer_common.Handler):
        def do_GET(self):
            name = self.path.lstrip("/").partition("?")[0]
            path = os.path.join(folder, name)
            if not name or "/" in name or not os.path.isfile(path):
                return self.reply(404, b"no such file", "text/plain")
            with open(path, "rb") as source:
                body = source.read()
            kinds = {".opml": "text/x-opml", ".png": "image/png"}
            return self.reply(200, body, kinds.get(os.path.splitext(name)[1], "application/xml"))

        def reply(self, code, body, content_type):
            self.send_response(code)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    server = peer_common.Server(Handler)
    peer_common.serve(server)
    peer_common.ready_until_input_ends([("http", server.server_address[1])])


if __name__ == "__main__":
    main()
