#!/usr/bin/env python3
"""Loopback origin and HTTP proxy for the tests of the browser's privacy settings (standard library
only).

Listens on two free ports of 127.0.0.1 and prints one line, "READY http=PORT proxy=PORT". Serves
until its standard input closes.

Both servers log every request they answer, one line each, "SERVER HOST PATH dnt=VALUE
cookie=VALUE" (an absent header as "-"), and answer /log (asked of either) with the log so far (not logged itself).
The proxy takes absolute-form requests ("GET http://host:port/path") and answers them itself, as
the origin would, so any host name reaches it. Routes:
  /cookie?next=ADDRESS    a page that sets the cookie "c=1" and shows the image
                          /probe.png?after-cookie
  /page?img=ADDRESS,...&next=ADDRESS    a page that shows an image from each address
  /keep?name=NAME&next=ADDRESS    a page that sets the lasting cookie "NAME=1" (a day)
  /opener?target=ADDRESS    a page that opens ADDRESS in a window of its own once loaded
  /icons?big=ADDRESS    a page that sets the cookie "icons=1" and names ADDRESS its large icon
  /sized.png?n=N    an N by N PNG (at most 256)
Once loaded (its images shown or refused), a page with "next" goes on to that address.
  anything else   a small page (an image path gets a 1x1 PNG)
"""
import base64
import html
import json
import struct
import threading
import urllib.parse
import zlib

import peer_common

PNG = base64.b64decode(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==")
LOG = []


def sized_png(n):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\x00" + b"\x20\x60\xa0" * n for _ in range(n))
    header = struct.pack(">IIBBBBB", n, n, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
            chunk(b"IEND", b""))


LOG_LOCK = threading.Lock()


class Origin(peer_common.Handler):
    name = "origin"

    def do_GET(self):
        target = urllib.parse.urlsplit(self.path)
        if self.path == "/log":
            with LOG_LOCK:
                text = "\n".join(LOG) + "\n"
            return self.reply(200, text.encode(), "text/plain")
        if target.scheme:
            if self.name != "proxy":
                return self.reply(400, b"not a proxy", "text/plain")
            host = target.netloc
        elif self.name == "proxy":
            return self.reply(400, b"not a proxy request", "text/plain")
        else:
            host = self.headers.get("Host", "-")
        path = target.path or "/"
        if target.query:
            path += "?" + target.query
        with LOG_LOCK:
            LOG.append("%s %s %s dnt=%s cookie=%s" % (self.name, host, path, self.headers.get("DNT", "-"),
                                                     self.headers.get("Cookie", "-")))
        args = dict(urllib.parse.parse_qsl(target.query))
        onload = ' onload="location.href=%s"' % html.escape(json.dumps(args["next"])) if "next" in args else ""
        if target.path == "/cookie":
            body = '<html><body bgcolor="lime"%s><img src="/probe.png?after-cookie"></body></html>' % onload
            return self.reply(200, body.encode(), "text/html", [("Set-Cookie", "c=1; Path=/")])
        if target.path == "/keep":
            body = '<html><body bgcolor="lime"%s>kept</body></html>' % onload
            cookie = "%s=1; Path=/; Max-Age=86400" % args.get("name", "k")
            return self.reply(200, body.encode(), "text/html", [("Set-Cookie", cookie)])
        if target.path == "/opener":
            script = "window.open(%s, '_blank', 'width=400,height=300')" % json.dumps(args.get("target", "/"))
            body = '<html><body bgcolor="orange" onload="%s">opener</body></html>' % html.escape(script)
            return self.reply(200, body.encode(), "text/html")
        if target.path == "/page":
            images = [a for a in args.get("img", "").split(",") if a]
            tags = "".join('<img src="%s">' % html.escape(a) for a in images)
            body = '<html><body bgcolor="lime"%s>%s</body></html>' % (onload, tags)
            return self.reply(200, body.encode(), "text/html")
        if target.path == "/icons":
            links = ('<link rel="icon" sizes="16x16" href="/small.png">'
                     '<link rel="apple-touch-icon" sizes="180x180" href="%s">' % html.escape(args.get("big", "")))
            body = '<html><head><title>icons</title>%s</head><body bgcolor="lime">icons</body></html>' % links
            return self.reply(200, body.encode(), "text/html", [("Set-Cookie", "icons=1; Path=/")])
        if target.path == "/sized.png":
            return self.reply(200, sized_png(max(1, min(256, int(args.get("n", "1"))))), "image/png")
        if target.path.endswith(".png"):
            return self.reply(200, PNG, "image/png")
        return self.reply(200, b'<html><body bgcolor="lime">page</body></html>', "text/html")

    def reply(self, code, body, content_type, headers=()):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Cache-Control", "no-store")
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Proxy(Origin):
    name = "proxy"


if __name__ == "__main__":
    servers = [("http", peer_common.Server(Origin)), ("proxy", peer_common.Server(Proxy))]
    for _, server in servers:
        peer_common.serve(server)
    peer_common.ready_until_input_ends([(name, server.server_address[1]) for name, server in servers])
