#!/usr/bin/env python3
"""Loopback HTTP peer that serves style sheets for the engine's sheet loading tests (standard
library only).

Listens on a free port of 127.0.0.1 and prints one line, "READY http=PORT". Serves until its
standard input closes. Every answer counts its path; /count?p=PATH tells how often PATH was asked for.

Routes:
  /chain/a.css      imports b.css, which imports c.css; each holds one rule
  /cycle/a.css      imports b.css, which imports a.css again
  /deep/N.css       imports (N+1).css, up to 99; each holds the rule .dN
  /plain.css        a sheet served as text/plain
  /untyped.css      a sheet served without a content type
  /count?p=PATH     the number of requests for PATH so far
  anything else     404
"""
import threading

import peer_common

COUNTS = {}
LOCK = threading.Lock()

SHEETS = {
    "/chain/a.css": '@import "b.css"; .a { color: red }',
    "/chain/b.css": "@import url(c.css) screen; .b { color: green }",
    "/chain/c.css": ".c { color: blue }",
    "/cycle/a.css": '@import "b.css"; .ca { color: red }',
    "/cycle/b.css": '@import "a.css"; .cb { color: blue }',
}


class Handler(peer_common.Handler):
    disable_nagle_algorithm = True

    def do_GET(self):
        path, _, query = self.path.partition("?")
        if path == "/count":
            asked = query.partition("=")[2]
            with LOCK:
                return self.reply(200, str(COUNTS.get(asked, 0)).encode(), "text/plain")
        with LOCK:
            COUNTS[path] = COUNTS.get(path, 0) + 1
        if path in SHEETS:
            return self.reply(200, SHEETS[path].encode(), "text/css")
        if path.startswith("/deep/") and path.endswith(".css"):
            number = int(path[6:-4])
            body = ".d%d { color: red }" % number
            if number < 99:
                body = '@import "%d.css"; ' % (number + 1) + body
            return self.reply(200, body.encode(), "text/css; charset=utf-8")
        if path == "/plain.css":
            return self.reply(200, b".plain { color: red }", "text/plain")
        if path == "/untyped.css":
            return self.reply(200, b".untyped { color: red }", None)
        return self.reply(404, b"no such sheet", "text/plain")

    def reply(self, code, body, content_type):
        self.send_response(code)
        if content_type is not None:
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
