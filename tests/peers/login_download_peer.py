#!/usr/bin/env python3
"""Loopback HTTP peer of a site whose file lies behind a cookie login (standard library only).

Usage: login_download_peer.py
Prints "READY http=PORT" and serves until its standard input closes.

/login is a page that fills the window with one lime button; a click on it posts the form's user
name and password, and a right pair is answered with a session cookie and a redirect to /files.
/files, only with that cookie (else a redirect to /login), is a blue page that is one link to
/files/data.bin. /files/data.bin, only with the cookie (else 403), is a 20 MiB attachment: its first
FIRST bytes at once, the rest once /release is asked. /release answers "sent" once the rest has
been written, or "held" when the client took none of it within HOLD seconds (a paused download).
/dialogs is a magenta page whose first click asks confirm and prompt questions and alerts, then says
what it got by fetching /answer?confirm=...&prompt=...; /leave is a page that asks before it is left.
/members is behind an HTTP Basic login (realm "Members", user name "ada", password "s3cret"): a
cyan page with it, 401 without it. /seen lists
every path asked for, in order. Byte I of the file is (I * 7 + 3) % 256.
/menu, titled "Menu", is a cyan link to /plain.bin over its upper half and a red picture, /pic.png,
over its lower half; /plain.bin is PLAIN bytes of the same pattern.
/opener is an orange page whose click opens /popup in a pop-up window of 420 x 320; /popup, titled
"Pop-up page", is a purple link to /plain.bin over its upper half and a teal area over its lower
half whose click closes the window.
/members-opener is a pink page whose click opens /members in a pop-up window.
/print, titled "Print me", is an olive page of two words of text whose click calls window.print().
/switches is a grey page whose text asks for the web font /remote-font.woff2 and which reads back a
canvas and gathers WebRTC candidates; once loaded it fetches /switches-done?canvas=read|refused&udp=N
(N the number of UDP candidates gathered).
/permission is a brown page whose first click asks for notifications and fetches
/permission-answer?state=granted|denied|default with the answer.
"""
import base64
import os
import secrets
import struct
import threading
import urllib.parse
import zlib

import peer_common

SIZE = 20 * 1024 * 1024
FIRST = 4 * 1024 * 1024
HOLD_S = 5
# Only keeps a broken test from hanging.
RELEASE_LIMIT_S = 120
BLOCK = bytes((i * 7 + 3) % 256 for i in range(65536))
SESSION = secrets.token_hex(16)
SEEN = []
OPENED = threading.Event()
SENT = threading.Event()
PROGRESS = threading.Condition()
WRITTEN = [0]

LOGIN = b"""<!DOCTYPE html><html><body style="margin:0">
<form method="post" action="/login"><input type="hidden" name="user" value="user">
<input type="hidden" name="password" value="s3cret">
<button type="submit" style="border:0;width:100vw;height:100vh;background:#00ff00">Log in</button>
</form></body></html>"""
FILES = b"""<!DOCTYPE html><html><body style="margin:0">
<a href="/files/data.bin" style="display:block;width:100vw;height:100vh;background:#0000ff">data</a>
</body></html>"""
DIALOGS = b"""<!DOCTYPE html><html><body style="margin:0;background:#ff00ff;height:100vh">
<script>
document.body.onclick = function () {
  document.body.onclick = null;
  var confirmed = confirm("Go on?");
  var typed = prompt("Your name?", "nobody");
  alert("Thanks");
  fetch("/answer?confirm=" + confirmed + "&prompt=" + encodeURIComponent(typed));
};
</script></body></html>"""
MEMBERS = b"""<!DOCTYPE html><html><body style="margin:0;background:#00ffff;height:100vh">members</body></html>"""
MEMBERS_LOGIN = "Basic " + base64.b64encode(b"ada:s3cret").decode()
LEAVE = b"""<!DOCTYPE html><html><body style="margin:0;background:#ffff00;height:100vh">
<script>window.addEventListener("beforeunload", function (e) { e.preventDefault(); e.returnValue = "x"; });</script>
</body></html>"""
MENU = b"""<!DOCTYPE html><html><head><title>Menu</title></head><body style="margin:0">
<a href="/plain.bin" style="display:block;width:100vw;height:50vh;background:#00ffff">plain</a>
<img src="/pic.png" style="display:block;width:100vw;height:50vh">
</body></html>"""
PLAIN = 100000
MEMBERS_OPENER = b"""<!DOCTYPE html><html><body style="margin:0;background:#ff0080;height:100vh">
<script>
document.body.onclick = function () { window.open("/members", "members", "width=420,height=320"); };
</script></body></html>"""
PRINT = b"""<!DOCTYPE html><html><head><title>Print me</title></head>
<body style="margin:0;background:#808000;height:100vh;font-size:40px" onclick="window.print()">
Olive sample</body></html>"""
OPENER = b"""<!DOCTYPE html><html><body style="margin:0;background:#ff8000;height:100vh">
<script>
document.body.onclick = function () { window.open("/popup", "pop", "width=420,height=320"); };
</script></body></html>"""
POPUP = b"""<!DOCTYPE html><html><head><title>Pop-up page</title></head><body style="margin:0">
<a href="/plain.bin" style="display:block;width:100vw;height:50vh;background:#8000ff">plain</a>
<div style="width:100vw;height:50vh;background:#008080" onclick="window.close()"></div>
</body></html>"""
SWITCHES = b"""<!DOCTYPE html><html><head><style>
@font-face { font-family: Remote; src: url(/remote-font.woff2) format("woff2"); }
body { margin: 0; background: #808080; height: 100vh; font-family: Remote, sans-serif; font-size: 40px; }
</style></head><body>Switches
<script>
function canvasState() {
  var canvas = document.createElement("canvas");
  canvas.width = canvas.height = 4;
  canvas.getContext("2d").fillRect(0, 0, 4, 4);
  try { canvas.toDataURL(); return "read"; } catch (e) { return "refused"; }
}
function gather(done) {
  var udp = 0, reported = false;
  var report = function () { if (!reported) { reported = true; done(udp); } };
  var connection = new RTCPeerConnection({iceServers: []});
  connection.createDataChannel("probe");
  connection.onicecandidate = function (e) {
    if (!e.candidate) return report();
    if (/ udp /i.test(e.candidate.candidate)) udp++;
  };
  connection.createOffer().then(function (offer) { return connection.setLocalDescription(offer); });
  setTimeout(report, 10000);
}
window.addEventListener("load", function () {
  var canvas = canvasState();
  gather(function (udp) { fetch("/switches-done?canvas=" + canvas + "&udp=" + udp); });
});
</script></body></html>"""
PERMISSION = b"""<!DOCTYPE html><html><body style="margin:0;background:#804000;height:100vh">
<script>
document.body.onclick = function () {
  document.body.onclick = null;
  Notification.requestPermission().then(function (state) { fetch("/permission-answer?state=" + state); });
};
</script></body></html>"""


def png(width, height, rgb):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


PICTURE = png(64, 64, (0xFF, 0x00, 0x00))


def pattern(start, end):
    pos = start
    while pos < end:
        inner = pos % len(BLOCK)
        piece = BLOCK[inner:inner + min(len(BLOCK) - inner, end - pos)]
        yield piece
        pos += len(piece)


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

    def logged_in(self):
        cookies = self.headers.get("Cookie", "")
        return ("session=" + SESSION) in [c.strip() for c in cookies.split(";")]

    def route(self):
        try:
            self.dispatch()
        except (BrokenPipeError, ConnectionResetError):
            pass

    def dispatch(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        path, _, query = self.path.partition("?")
        if path == "/seen":
            return self.reply(200, "\n".join(SEEN).encode(), [("Content-Type", "text/plain")])
        SEEN.append(self.command + " " + self.path)
        html = [("Content-Type", "text/html; charset=utf-8")]
        if path == "/login" and self.command == "POST":
            form = dict(urllib.parse.parse_qsl(body.decode()))
            if form.get("user") == "user" and form.get("password") == "s3cret":
                return self.reply(303, b"welcome", [("Location", "/files"),
                                                    ("Set-Cookie", "session=%s; Path=/; HttpOnly" % SESSION)])
            return self.reply(403, b"wrong login")
        if path == "/login":
            return self.reply(200, LOGIN, html)
        if path == "/files":
            if not self.logged_in():
                return self.reply(302, b"log in first", [("Location", "/login")])
            return self.reply(200, FILES, html)
        if path == "/files/data.bin":
            if not self.logged_in():
                return self.reply(403, b"log in first")
            return self.send_file()
        if path == "/release":
            return self.release()
        if path == "/dialogs":
            return self.reply(200, DIALOGS, html)
        if path == "/leave":
            return self.reply(200, LEAVE, html)
        if path == "/answer":
            return self.reply(200, b"thanks")
        if path == "/menu":
            return self.reply(200, MENU, html)
        if path == "/members-opener":
            return self.reply(200, MEMBERS_OPENER, html)
        if path == "/print":
            return self.reply(200, PRINT, html)
        if path == "/switches":
            return self.reply(200, SWITCHES, html)
        if path == "/permission":
            return self.reply(200, PERMISSION, html)
        if path == "/opener":
            return self.reply(200, OPENER, html)
        if path == "/popup":
            return self.reply(200, POPUP, html)
        if path == "/plain.bin":
            return self.reply(200, b"".join(pattern(0, PLAIN)), [("Content-Type", "application/octet-stream")])
        if path == "/pic.png":
            return self.reply(200, PICTURE, [("Content-Type", "image/png")])
        if path == "/members":
            if self.headers.get("Authorization") != MEMBERS_LOGIN:
                return self.reply(401, b"members only", [("WWW-Authenticate", 'Basic realm="Members"')])
            return self.reply(200, MEMBERS, html)
        return self.reply(404, b"no such page")

    def send_file(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Disposition", 'attachment; filename="data.bin"')
        self.send_header("Content-Length", str(SIZE))
        self.end_headers()
        for piece in pattern(0, FIRST):
            self.wfile.write(piece)
        self.wfile.flush()
        OPENED.wait()
        for piece in pattern(FIRST, SIZE):
            self.wfile.write(piece)
            with PROGRESS:
                WRITTEN[0] += len(piece)
                PROGRESS.notify_all()
        self.wfile.flush()
        SENT.set()

    def release(self):
        # A client that takes nothing more leaves the rest in the sockets' buffers, which hold far
        # less than the rest of the file.
        OPENED.set()
        with PROGRESS:
            PROGRESS.wait_for(lambda: WRITTEN[0] >= SIZE - FIRST, HOLD_S)
        if WRITTEN[0] < SIZE - FIRST and not SENT.is_set():
            return self.reply(200, b"held")
        if SENT.wait(RELEASE_LIMIT_S):
            return self.reply(200, b"sent")
        return self.reply(504, b"the file was not sent")


def main():
    server = peer_common.Server(Handler)
    peer_common.serve(server)
    peer_common.ready_until_input_ends([("http", server.server_address[1])])
    os._exit(0)


if __name__ == "__main__":
    main()
