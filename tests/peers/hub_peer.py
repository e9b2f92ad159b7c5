#!/usr/bin/env python3
"""Loopback HTTP peer for whole-road tests of the hub and for its benchmark (standard library only).

Listens on a free port of 127.0.0.1 and prints one line, "READY http=PORT closed=PORT", where the
closed port was free a moment ago and has nothing listening. Serves until its standard input closes.

Routes:
  /latin?cs=NAME  a page in windows-1252 bytes, its charset named by the header
  /setcookie      sets the cookie sid=s1 for this host
  /foreigncookie  sets a cookie for the domain unrelated.example
  /echo           a page that shows the Cookie header it got ("cookie=[...]")
  /p/N            a small page numbered N
  /slow           a page whose headers and first half come at once, its rest once /release is asked
                  for (or after 30 seconds)
  /release        lets every held /slow answer end
  /held/N         page N, answered after 50 ms; the peer counts how many such answers are under way
  /maxheld        the most /held answers that were under way at once ("max=[N]")
  anything else   404
"""
import socket
import threading
import time

import peer_common

LATIN_BODY = "<html><head><title>l</title></head><body><p>Caf\u00e9 \u20ac na\u00efve</p></body></html>"
SLOW_BODY = b"<html><body><p>slow start " + b"." * 2000 + b" slow end</p></body></html>"
RELEASE = threading.Event()
HELD_LOCK = threading.Lock()
HELD = {"now": 0, "max": 0}


class Server(peer_common.Server):
    # The benchmark opens many connections at once.
    request_queue_size = 256


class Handler(peer_common.Handler):
    # Headers and body go out as separate writes; without this each answer waits for the client's
    # delayed acknowledgement.
    disable_nagle_algorithm = True

    def do_GET(self):
        path, _, query = self.path.partition("?")
        args = dict(pair.split("=", 1) for pair in query.split("&") if "=" in pair)
        if path == "/latin":
            charset = args.get("cs", "windows-1252")
            return self.reply(200, LATIN_BODY.encode("cp1252"), "text/html; charset=" + charset)
        if path == "/setcookie":
            return self.reply(200, b"<html><body><p>set</p></body></html>", "text/html",
                              [("Set-Cookie", "sid=s1; Path=/")])
        if path == "/foreigncookie":
            return self.reply(200, b"<html><body><p>foreign</p></body></html>", "text/html",
                              [("Set-Cookie", "far=f1; Domain=unrelated.example; Path=/")])
        if path == "/echo":
            cookie = self.headers.get("Cookie", "")
            return self.reply(200, ("<html><body><p>cookie=[%s]</p></body></html>" % cookie).encode(),
                              "text/html; charset=utf-8")
        if path == "/slow":
            return self.slow_reply()
        if path == "/release":
            RELEASE.set()
            return self.reply(200, b"<html><body><p>released</p></body></html>", "text/html")
        if path.startswith("/held/"):
            with HELD_LOCK:
                HELD["now"] += 1
                HELD["max"] = max(HELD["max"], HELD["now"])
            time.sleep(0.05)
            with HELD_LOCK:
                HELD["now"] -= 1
            return self.reply(200, ("<html><body><p>page %s</p></body></html>" % path[6:]).encode(),
                              "text/html; charset=utf-8")
        if path == "/maxheld":
            with HELD_LOCK:
                most = HELD["max"]
            return self.reply(200, ("<html><body><p>max=[%d]</p></body></html>" % most).encode(),
                              "text/html; charset=utf-8")
        if path.startswith("/p/"):
            return self.reply(200, ("<html><body><p>page %s</p></body></html>" % path[3:]).encode(),
                              "text/html; charset=utf-8")
        return self.reply(404, b"no such page", "text/plain")

    def slow_reply(self):
        half = len(SLOW_BODY) // 2
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(SLOW_BODY)))
        self.end_headers()
        self.wfile.write(SLOW_BODY[:half])
        RELEASE.wait(30)
        self.wfile.write(SLOW_BODY[half:])

    def reply(self, code, body, content_type, headers=()):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def closed_port():
    probe = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    return port


def main():
    server = Server(Handler)
    peer_common.serve(server)
    peer_common.ready_until_input_ends([("http", server.server_address[1]), ("closed", closed_port())])


if __name__ == "__main__":
    main()
