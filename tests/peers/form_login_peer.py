#!/usr/bin/env python3
"""Loopback HTTP peer of a site with a login form (standard library only).

Usage: form_login_peer.py
Prints "READY http=PORT" and serves until its standard input closes.

/form is a yellow page with a login form that posts to /welcome: its user name input ("username")
is blue over the page's upper third, its password input ("password") orange over the middle third;
a white button under them sends the form, as Return in either input does; the user name input
has the focus once the page has loaded. While the two inputs hold the right
login (user name "ada", password "open sesame") the page turns green. /welcome, given the right
login, is a magenta page that is one link back to /form; a wrong one is answered 403 with a red
page. /seen lists every request, in order, with the user names posted (never the passwords).
"""
import os
import urllib.parse

import peer_common

USER = "ada"
PASSWORD = "open sesame"
SEEN = []

FORM = b"""<!DOCTYPE html><html><head><title>Sign in</title></head>
<body style="margin:0;background:#ffff00;height:100vh">
<form method="post" action="/welcome">
<input name="username" autofocus autocomplete="username"
 style="display:block;box-sizing:border-box;width:100vw;height:33vh;border:0;background:#0000ff;color:#ffffff">
<input type="password" name="password"
 style="display:block;box-sizing:border-box;width:100vw;height:33vh;border:0;background:#ff8000">
<button type="submit" style="display:block;width:100vw;height:10vh;border:0;background:#ffffff">Sign in</button>
</form>
<script>
var form = document.forms[0];
var check = function () {
  var right = form.username.value === "ada" && form.password.value === "open sesame";
  document.body.style.background = right ? "#00ff00" : "#ffff00";
};
form.addEventListener("input", check);
</script></body></html>"""
WELCOME = b"""<!DOCTYPE html><html><head><title>Welcome</title></head><body style="margin:0">
<a href="/form" style="display:block;width:100vw;height:100vh;background:#ff00ff">again</a>
</body></html>"""
WRONG = b"""<!DOCTYPE html><html><body style="margin:0;background:#ff0000;height:100vh">wrong</body></html>"""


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
        self.send_header("Cache-Control", "no-store")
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
        html = [("Content-Type", "text/html; charset=utf-8")]
        if path == "/seen":
            return self.reply(200, "\n".join(SEEN).encode(), [("Content-Type", "text/plain; charset=utf-8")])
        if path == "/form":
            SEEN.append("GET /form")
            return self.reply(200, FORM, html)
        if path == "/welcome" and self.command == "POST":
            form = dict(urllib.parse.parse_qsl(body.decode("utf-8", "replace")))
            right = form.get("username") == USER and form.get("password") == PASSWORD
            SEEN.append("POST /welcome user=%s %s" % (form.get("username", ""), "right" if right else "wrong"))
            if right:
                return self.reply(200, WELCOME, html)
            return self.reply(403, WRONG, html)
        SEEN.append(self.command + " " + path)
        return self.reply(404, b"no such page")


def main():
    server = peer_common.Server(Handler)
    peer_common.serve(server)
    peer_common.ready_until_input_ends([("http", server.server_address[1])])
    os._exit(0)


if __name__ == "__main__":
    main()
