#!/usr/bin/env python3
"""Loopback HTTP peer whose downloads wait at a gate (standard library only).

Usage: gated_download_peer.py
Prints "READY http=PORT" and serves until its standard input closes.

/gated/NAME?key=K&n=N&first=F sends the headers of an N-byte body and its first F bytes, then
waits at the gate K. /release?key=K opens the gate and answers "sent" once the rest of that body
has been written (so a client that stops reading while the rest is on its way can be told from
one that reads it), or 504 when the gated body never came. Byte I of every body is (I * 7 + 3) % 256.
"""
import os
import threading
import urllib.parse

import peer_common

BLOCK = bytes((i * 7 + 3) % 256 for i in range(65536))
# How long a release waits for its body; only keeps a broken test from hanging.
RELEASE_LIMIT_S = 120

GATES = {}
GATES_LOCK = threading.Lock()


class Gate:
    def __init__(self):
        self.opened = threading.Event()
        self.sent = threading.Event()


def gate(key):
    with GATES_LOCK:
        return GATES.setdefault(key, Gate())


def pattern(start, end):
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

    def route(self):
        path, _, query = self.path.partition("?")
        args = dict(urllib.parse.parse_qsl(query))
        if path.startswith("/gated/"):
            size = int(args.get("n", "0"))
            first = min(size, int(args.get("first", "0")))
            waiting = gate(args.get("key", ""))
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(size))
            self.end_headers()
            for piece in pattern(0, first):
                self.wfile.write(piece)
            self.wfile.flush()
            waiting.opened.wait()
            for piece in pattern(first, size):
                self.wfile.write(piece)
            self.wfile.flush()
            waiting.sent.set()
            return
        if path == "/release":
            waiting = gate(args.get("key", ""))
            waiting.opened.set()
            if waiting.sent.wait(RELEASE_LIMIT_S):
                return self.plain(200, b"sent")
            return self.plain(504, b"the gated body was not sent")
        return self.plain(404, b"no such file")

    def plain(self, code, body):
        self.send_response(code)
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
