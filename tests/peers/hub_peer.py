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
  /slow?k=NAME    a page whose headers and first half come at once, its rest once /release?k=NAME is
                  asked for (or after 30 seconds)
  /release?k=NAME lets the held /slow answers of that name end
  /slowseen?k=NAME  how many /slow requests of that name arrived, and how many of them the client
                  dropped while its answer was held ("seen=[N] dropped=[M]")
  /held/N         page N, answered after 50 ms; the peer counts how many such answers are under way
  /maxheld        the most /held answers that were under way at once ("max=[N]")
  anything else   404
"""
import select
import socket
import threading
import time

import peer_common

LATIN_BODY = "<html><head><title>l</title></head><body><p>Caf\u00e9 \u20ac na\u00efve</p></body></html>"
SLOW_BODY = b"<html><body><p>slow start " + b"." * 2000 + b" slow end</p></body></html>"
SLOW_LOCK = threading.Lock()
SLOW_RELEASE = {}
SLOW_SEEN = {}
SLOW_DROPPED = {}
HELD_LOCK = threading.Lock()
HELD = {"now": 0, "max": 0}


def slow_release(name):
    with SLOW_LOCK:
        return SLOW_RELEASE.setdefault(name, threading.Event())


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
            return self.slow_reply(args.get("k", ""))
        if path == "/release":
            slow_release(args.get("k", "")).set()
            return self.reply(200, b"<html><body><p>released</p></body></html>", "text/html")
        if path == "/slowseen":
            name = args.get("k", "")
            with SLOW_LOCK:
                seen = SLOW_SEEN.get(name, 0)
                dropped = SLOW_DROPPED.get(name, 0)
            return self.reply(200, ("<html><body><p>seen=[%d] dropped=[%d]</p></body></html>"
                                    % (seen, dropped)).encode(), "text/html; charset=utf-8")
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
        if path == "/sized":
            # A page of exactly n bytes.
            frame = b"<html><body><p></p></body></html>"
            filler = max(0, int(args.get("n", "0")) - len(frame))
            return self.reply(200, frame[:15] + b"x" * filler + frame[15:], "text/html; charset=utf-8")
        if path.startswith("/p/"):
            return self.reply(200, ("<html><body><p>page %s</p></body></html>" % path[3:]).encode(),
                              "text/html; charset=utf-8")
        return self.reply(404, b"no such page", "text/plain")

    def slow_reply(self, name):
        with SLOW_LOCK:
            SLOW_SEEN[name] = SLOW_SEEN.get(name, 0) + 1
        half = len(SLOW_BODY) // 2
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(SLOW_BODY)))
        self.end_headers()
        self.wfile.write(SLOW_BODY[:half])
        release = slow_release(name)
        deadline = time.monotonic() + 30
        while not release.is_set() and time.monotonic() < deadline:
            readable, _, _ = select.select([self.connection], [], [], 0.05)
            if readable and self.connection.recv(1, socket.MSG_PEEK) == b"":
                with SLOW_LOCK:
                    SLOW_DROPPED[name] = SLOW_DROPPED.get(name, 0) + 1
                self.close_connection = True
                return
        try:
            self.wfile.write(SLOW_BODY[half:])
        except OSError:
            # The client gave up on the answer.
            self.close_connection = True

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
