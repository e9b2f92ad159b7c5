#!/usr/bin/env python3
"""Loopback HTTP peer for the engine's document tests and benchmark (standard library only).

Prints "READY http=PORT closed=PORT" (the closed port was free a moment ago and has nothing
listening) and serves until its standard input closes.

Routes:
  /plain          a small UTF-8 page without external resources
  /declared       a windows-1252 page whose header names its character set
  /sniffed        a windows-1252 page whose header names none; a META does
  /styled         a page with one linked style sheet, /sheet.css
  /sheet.css      the style sheet
  /pictured       a page showing /anim.gif twice and, by its BASE, /pics/dot.gif
  /anim.gif       a two-frame 2 by 2 animation; /pics/dot.gif a still 1 by 1 GIF
  /sized          a page showing /box.png without a size, with a height of 10 and at half the width
                  of its 100 px wide block
  /box.png        a 40 by 20 PNG
  /narrowing      blocks #a and #b (margin 0) under /narrow.css (media screen), 100 px wide and
                  3 px high, #a 50 px wide while the view is at most 250 px wide, #b 7 px high
                  while it is portrait
  /arriving?flag=F  a 40 by 20 image /held.png?flag=F at the top left, above a blue block
  /held.png?flag=F  a red 40 by 20 PNG, sent once the file F exists (given up after 30 s)
  /growing?flag=F   a standards-mode page: /held.png?flag=F without a size in a paragraph, above a
                  blue block 30 px high
  /restyled?flag=F  an IMG #a of /box.png?again above a 40 by 20 block #b, under /restyle.css?flag=F:
                  #b's background /box.png?again, sent once the file F exists (given up after 30 s)
  /chained?flag=F&paras=N  a 30 px high block #box and a red one #gone above N paragraphs, under
                  /chain-a.css?flag=F, which imports /chain-b.css?flag=F, which imports
                  /chain-c.css?flag=F: the first block's green background and the second one
                  hidden, sent once the file F exists (given up after 30 s)
  /saveable       rows 20 pixels high: an IMG, an image INPUT and an image OBJECT of /box.png
                  (each under its own query, 40 by 20), then a line of text, then a line of
                  text over the background image /box.png?b
  /refresh?to=A   a page whose head refreshes to A after no delay; without A to itself
  /form           a page with a drop-down SELECT of three options, the second selected
  /framed         a frame named main showing /plain, above a link to /styled aimed at it
  /framed-form    /form in a frame whose content box stands 30 pixels right and 40 down
  /needle         a word 3000 pixels down the page
  /texts          rows 30 pixels high: a line of text, a link, a link typed as a zip file, a
                  password field
  /files          rows 30 pixels high of untyped links: to /attached, an HTML answer sent as an
                  attachment, and to /archive.zip, a zip file
  /headlinks      a page whose head names /box.png as its icon and two feeds, "Plain" (/plain)
                  and "Styled" (/styled)
  /empty          an HTML answer without a body
  /list.m3u       a play list (audio/x-mpegurl) of one entry, "Tone" at tone.wav
  /tone.wav       a few bytes typed audio/x-wav
  /hang           sends nothing and holds the connection until the client gives up
  /big?kb=N       a page of about N kilobytes of paragraphs; with sheet=1 it links /sheet.css
  /held?flag=F&cut=C&meta=M  about 120 KB of UTF-8 paragraphs (ids p0, p1 ...; character references,
                  accented letters, bold words), the first part sent at once and the rest once the
                  file F exists (given up after 30 s), cut 100 KB in: inside a tag (C "tag"), a
                  character reference ("ref") or a two-byte character ("utf8"); with M 1 the rest
                  begins with a META naming windows-1252; with F "none" all of it at once; with
                  green=1 black text on a green page (#00a000)
  /doc/PATH       the file PATH of the --docs folder (query ignored), typed by its extension
  /forms/NAME     the file NAME of the --pages folder; NAME ending in .cp1252.html as windows-1252,
                  any other as UTF-8
  /echo...        GET or POST: answers a small page and, with --record FILE, appends the request
                  to FILE as one JSON line (method, target, content type, body in hex)
  anything else   404
"""
import argparse
import json
import os
import socket
import threading
import time
import urllib.parse

import peer_common

LATIN = "<p id=\"t\">Caf\u00e9 \u20ac na\u00efve</p>"


class Handler(peer_common.Handler):
    disable_nagle_algorithm = True

    def do_POST(self):
        if self.path.startswith("/echo"):
            return self.echo()
        return self.reply(404, b"no such page", "text/plain")

    def echo(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length) if length > 0 else b""
        if RECORD:
            line = json.dumps({"method": self.command, "target": self.path,
                               "type": self.headers.get("Content-Type", ""), "body": body.hex()})
            with RECORD_LOCK, open(RECORD, "a", encoding="ascii") as out:
                out.write(line + "\n")
        return self.reply(200, b"<html><body><p id=\"t\">echoed</p></body></html>", "text/html; charset=utf-8")

    def do_GET(self):
        path, _, query = self.path.partition("?")
        if path.startswith("/echo"):
            return self.echo()
        if path.startswith("/forms/") and PAGES:
            name = os.path.basename(path[len("/forms/"):])
            try:
                with open(os.path.join(PAGES, name), "rb") as page:
                    body = page.read()
            except OSError:
                return self.reply(404, b"no such page", "text/plain")
            charset = "windows-1252" if name.endswith(".cp1252.html") else "utf-8"
            return self.reply(200, body, "text/html; charset=" + charset)
        args = dict(pair.split("=", 1) for pair in query.split("&") if "=" in pair)
        if path == "/list.m3u":
            return self.reply(200, b"#EXTM3U\n#EXTINF:5,Tone\ntone.wav\n", "audio/x-mpegurl")
        if path == "/tone.wav":
            return self.reply(200, b"RIFF\x24\x00\x00\x00WAVE", "audio/x-wav")
        if path == "/plain":
            return self.reply(200, b"<html><head><title>plain</title></head><body><p>plain page</p></body></html>",
                              "text/html; charset=utf-8")
        if path == "/dialogfonts":
            return self.reply(200, b"<html><body><p style=\"font-family:'MS Shell Dlg'\">one</p>"
                              b"<p style=\"font-family:'MS Shell Dlg 2'\">two</p></body></html>",
                              "text/html; charset=utf-8")
        if path == "/declared":
            body = "<html><head><title>d</title></head><body>" + LATIN + "</body></html>"
            return self.reply(200, body.encode("cp1252"), "text/html; charset=windows-1252")
        if path == "/sniffed":
            body = ("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                    "<title>s</title></head><body>" + LATIN + "</body></html>")
            return self.reply(200, body.encode("cp1252"), "text/html")
        if path == "/styled":
            return self.reply(200, b"<html><head><link rel=\"stylesheet\" href=\"/sheet.css\"></head>"
                              b"<body><p id=\"t\">styled</p></body></html>", "text/html; charset=utf-8")
        if path == "/sheet.css":
            return self.reply(200, b"p { color: #00ff00 }", "text/css")
        if path == "/pictured":
            return self.reply(200, b"<html><head><base href=\"/pics/\"></head><body>"
                              b"<img id=\"a\" src=\"/anim.gif\"><img id=\"b\" src=\"/anim.gif\">"
                              b"<img id=\"c\" src=\"dot.gif\"></body></html>", "text/html; charset=utf-8")
        if path == "/anim.gif":
            frame = b"\x21\xf9\x04\x04\x05\x00\x00\x00\x2c\x00\x00\x00\x00\x02\x00\x02\x00\x00\x02\x02\x84\x51\x00"
            return self.reply(200, b"GIF89a\x02\x00\x02\x00\x80\x00\x00\xff\x00\x00\x00\x00\xff" + frame * 2 + b";",
                              "image/gif")
        if path == "/pics/dot.gif":
            return self.reply(200, b"GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,\x00\x00\x00\x00"
                              b"\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", "image/gif")
        if path == "/sized":
            return self.reply(200, b"<html><body style=\"margin:0\"><div style=\"width:100px\">"
                              b"<img id=\"n\" src=\"/box.png\"><img id=\"h\" src=\"/box.png\" height=\"10\">"
                              b"<img id=\"w\" src=\"/box.png\" style=\"width:50%\"></div></body></html>",
                              "text/html; charset=utf-8")
        if path == "/narrowing":
            return self.reply(200, b"<html><head><link rel=\"stylesheet\" href=\"/narrow.css\" media=\"screen\">"
                              b"<style media=\"(orientation: portrait)\">#b { height: 7px }</style></head>"
                              b"<body style=\"margin:0\"><div id=\"a\"></div><div id=\"b\"></div></body></html>",
                              "text/html; charset=utf-8")
        if path == "/narrow.css":
            return self.reply(200, b"div { width: 100px; height: 3px } "
                              b"@media screen and (max-width: 250px) { #a { width: 50px } }", "text/css")
        if path == "/references":
            return self.reply(200, b"<html><body style=\"margin:0;background:#ffffff;font:16px sans-serif\">"
                              b"<p id=\"t\" style=\"margin:0\">a &amp; b &lt; c &gt; d&nbsp;e &#187; f</p></body></html>",
                              "text/html; charset=utf-8")
        if path == "/vector":
            return self.reply(200, b"<html><body style=\"margin:0;background:#ffffff\">"
                              b"<img id=\"v\" src=\"/logo.svg\" style=\"display:block\"></body></html>",
                              "text/html; charset=utf-8")
        if path == "/logo.svg":
            return self.reply(200, b"<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" "
                              b"width=\"30\" height=\"16\"><rect width=\"30\" height=\"16\" fill=\"#00ff00\"/></svg>",
                              "image/svg+xml")
        if path == "/box.png":
            return self.reply(200, peer_common.solid_png(40, 20, 0xFF0000), "image/png")
        if path == "/arriving":
            image = "/held.png?flag=" + args.get("flag", "")
            body = ("<html><body style=\"margin:0;background:#ffffff\"><img src=\"" + image + "\" width=\"40\" "
                    "height=\"20\" style=\"display:block\"><div style=\"height:30px;background:#0000ff\"></div>"
                    "</body></html>")
            return self.reply(200, body.encode(), "text/html; charset=utf-8")
        if path == "/growing":
            image = "/held.png?flag=" + args.get("flag", "")
            body = ("<!DOCTYPE html><html><body style=\"margin:0;background:#ffffff\"><p style=\"margin:0\">"
                    "<img src=\"" + image + "\"></p><div style=\"height:30px;background:#0000ff\"></div>"
                    "</body></html>")
            return self.reply(200, body.encode(), "text/html; charset=utf-8")
        if path == "/saveable":
            row = "<div style=\"height:20px;overflow:hidden\">%s</div>"
            size = "style=\"margin:0;border:0;padding:0;width:40px;height:20px\""
            body = ("<html><body style=\"margin:0\">"
                    + row % ("<img src=\"/box.png?i\" " + size + ">")
                    + row % ("<input type=\"image\" src=\"/box.png?n\" " + size + ">")
                    + row % ("<object data=\"/box.png?o\" type=\"image/png\" " + size + "></object>")
                    + row % "text"
                    + "<div style=\"height:20px;overflow:hidden;background:url(/box.png?b)\">text over a picture</div>"
                    + "</body></html>")
            return self.reply(200, body.encode(), "text/html; charset=utf-8")
        if path == "/chained":
            sheet = "/chain-a.css?flag=" + args.get("flag", "")
            body = ("<html><head><link rel=\"stylesheet\" href=\"" + sheet + "\"></head>"
                    "<body style=\"margin:0;background:#ffffff\"><div id=\"box\" style=\"height:30px\"></div>"
                    "<div id=\"gone\" style=\"height:30px;background:#ff0000\"></div>"
                    + "<p>lorem ipsum dolor sit amet</p>" * int(args.get("paras", "0")) + "</body></html>")
            return self.reply(200, body.encode(), "text/html; charset=utf-8")
        if path in ("/chain-a.css", "/chain-b.css"):
            following = "/chain-b.css" if path == "/chain-a.css" else "/chain-c.css"
            body = "@import \"" + following + "?flag=" + args.get("flag", "") + "\";\nhtml { color: #000000 }"
            return self.reply(200, body.encode(), "text/css")
        if path == "/chain-c.css":
            self.wait_for_flag(args)
            return self.reply(200, b"#box { background: #00ff00 }\n#gone { display: none }", "text/css")
        if path == "/restyled":
            sheet = "/restyle.css?flag=" + args.get("flag", "")
            body = ("<html><head><link rel=\"stylesheet\" href=\"" + sheet + "\"></head><body style=\"margin:0\">"
                    "<img id=\"a\" src=\"/box.png?again\"><div id=\"b\" style=\"width:40px;height:20px\"></div>"
                    "</body></html>")
            return self.reply(200, body.encode(), "text/html; charset=utf-8")
        if path == "/restyle.css":
            self.wait_for_flag(args)
            return self.reply(200, b"#b { background-image: url(/box.png?again) }", "text/css")
        if path == "/held.png":
            self.wait_for_flag(args)
            return self.reply(200, peer_common.solid_png(40, 20, 0xFF0000), "image/png")
        if path == "/refresh":
            content = "0; url=" + args["to"] if "to" in args else "0"
            head = "<meta http-equiv=\"refresh\" content=\"%s\">" % content
            return self.reply(200, ("<html><head>" + head + "</head><body><p>moving</p></body></html>").encode(),
                              "text/html; charset=utf-8")
        if path == "/form":
            return self.reply(200, b"<html><body><form><select name=\"s\"><option>one<option selected>two"
                              b"<option>three</select></form></body></html>", "text/html; charset=utf-8")
        if path == "/framed":
            return self.reply(200, b"<html><body style=\"margin:0\"><iframe name=\"main\" src=\"/plain\" "
                              b"style=\"display:block;border:0;width:200px;height:100px\"></iframe>"
                              b"<a href=\"/styled\" target=\"main\" style=\"display:block;height:30px\">in frame</a>"
                              b"</body></html>", "text/html; charset=utf-8")
        if path == "/framed-form":
            return self.reply(200, b"<html><body style=\"margin:0\"><div style=\"height:40px\"></div>"
                              b"<iframe src=\"/form\" style=\"display:block;margin-left:30px;border:0;"
                              b"width:200px;height:100px\"></iframe></body></html>", "text/html; charset=utf-8")
        if path == "/needle":
            return self.reply(200, b"<html><body style=\"font-size:32px\"><p>top of the page</p>"
                              b"<div style=\"height:3000px\"></div><p>the needle is here</p></body></html>",
                              "text/html; charset=utf-8")
        if path == "/texts":
            row = "display:block;margin:0;height:30px"
            body = ("<html><body style=\"margin:0;font:16px sans-serif\">"
                    "<p style=\"" + row + "\">alpha beta gamma beta</p>"
                    "<a href=\"/plain\" style=\"" + row + "\">go</a>"
                    "<a href=\"/file.zip\" type=\"application/zip\" style=\"" + row + "\">zip</a>"
                    "<input type=\"password\" value=\"secret\" style=\"" + row + ";width:200px\">"
                    "<textarea style=\"display:block;margin:0;height:60px;width:200px\"></textarea>"
                    "</body></html>")
            return self.reply(200, body.encode(), "text/html; charset=utf-8")
        if path == "/files":
            row = "display:block;margin:0;height:30px"
            body = ("<html><body style=\"margin:0;font:16px sans-serif\">"
                    "<a href=\"/attached\" style=\"" + row + "\">attached</a>"
                    "<a href=\"/archive.zip\" style=\"" + row + "\">archive</a></body></html>")
            return self.reply(200, body.encode(), "text/html; charset=utf-8")
        if path == "/headlinks":
            return self.reply(200, b"<html><head><title>head links</title>"
                              b"<link rel=\"icon\" href=\"/box.png\">"
                              b"<link rel=\"alternate\" type=\"application/rss+xml\" title=\"Plain\" href=\"/plain\">"
                              b"<link rel=\"alternate\" type=\"application/atom+xml\" title=\"Styled\" href=\"/styled\">"
                              b"</head><body><p>feeds</p></body></html>", "text/html; charset=utf-8")
        if path == "/attached":
            return self.reply(200, b"<p>a file</p>", "text/html", [("Content-Disposition", "attachment; filename=a.html")])
        if path == "/archive.zip":
            return self.reply(200, b"PK\x05\x06" + b"\0" * 18, "application/zip")
        if path == "/linked":
            # A block link under a small box of a higher layer, and a box that scrolls.
            return self.reply(200, b"<html><body style=\"margin:0\">"
                              b"<a id=\"go\" href=\"/plain\" style=\"display:block;width:100px;height:50px\">go</a>"
                              b"<div style=\"position:absolute;z-index:1;left:0;top:0;width:20px;height:20px\"></div>"
                              b"</body></html>", "text/html; charset=utf-8")
        if path == "/tall":
            return self.reply(200, b"<html><body><div id=\"t\" style=\"height:2000px\"></div></body></html>",
                              "text/html; charset=utf-8")
        if path == "/empty":
            return self.reply(200, b"", "text/html; charset=utf-8")
        if path == "/hang":
            return self.wait_for_close()
        if path.startswith("/doc/") and DOCS:
            return self.doc_file(path[len("/doc/"):])
        if path == "/held":
            return self.held(args)
        if path == "/big":
            size = int(args.get("kb", "1024")) * 1024
            para = "<p>" + "lorem ipsum dolor sit amet " * 8 + "</p>\n"
            count = max(1, size // len(para))
            sheet = "<link rel=\"stylesheet\" href=\"/sheet.css\">" if args.get("sheet") else ""
            body = "<html><head><title>big</title>" + sheet + "</head><body>\n" + para * count + "</body></html>"
            return self.reply(200, body.encode(), "text/html; charset=utf-8")
        return self.reply(404, b"no such page", "text/plain")

    def held(self, args):
        para = "<p id=\"p%d\">caf\u00e9 &amp; cr\u00e8me &lt;b&gt; <b>bold</b> na\u00efve " + "word " * 30 + "</p>\n"
        body = "".join(para % i for i in range(600)).encode()
        style = b" style=\"background:#00a000;color:#000000\"" if args.get("green") == "1" else b""
        head = b"<html><head><title>held</title></head><body" + style + b">\n"
        page = head + body + b"</body></html>"
        marks = {"tag": (b"<p id=", 3), "ref": (b"&amp;", 2), "utf8": ("\u00e9".encode(), 1)}
        mark, inside = marks.get(args.get("cut", "tag"), marks["tag"])
        cut = page.index(mark, 100 * 1024) + inside
        if args.get("meta") == "1":
            meta = b"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
            at = page.index(b"<p id=", cut)
            page = page[:at] + meta + page[at:]
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(page)))
        self.end_headers()
        self.wfile.write(page[:cut])
        self.wfile.flush()
        if args.get("flag") != "none":
            self.wait_for_flag(args)
        self.wfile.write(page[cut:])

    def doc_file(self, relative):
        full = os.path.realpath(os.path.join(DOCS, urllib.parse.unquote(relative)))
        if not full.startswith(os.path.realpath(DOCS) + os.sep) or not os.path.isfile(full):
            return self.reply(404, b"no such page", "text/plain")
        types = {".html": "text/html; charset=utf-8", ".css": "text/css", ".js": "text/javascript",
                 ".png": "image/png", ".svg": "image/svg+xml", ".ico": "image/x-icon"}
        with open(full, "rb") as data:
            return self.reply(200, data.read(), types.get(os.path.splitext(full)[1], "application/octet-stream"))

    @staticmethod
    def wait_for_flag(args):
        flag = urllib.parse.unquote(args.get("flag", ""))
        for _ in range(1500):
            if flag and os.path.exists(flag):
                break
            time.sleep(0.02)

    def reply(self, code, body, content_type, headers=()):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def closed_port():
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    return port


RECORD = None
RECORD_LOCK = threading.Lock()
PAGES = None
DOCS = None


def main():
    global RECORD, PAGES, DOCS
    parser = argparse.ArgumentParser()
    parser.add_argument("--record")
    parser.add_argument("--pages")
    parser.add_argument("--docs")
    args = parser.parse_args()
    RECORD, PAGES, DOCS = args.record, args.pages, args.docs
    server = peer_common.Server(Handler)
    peer_common.serve(server)
    peer_common.ready_until_input_ends([("http", server.server_address[1]), ("closed", closed_port())])


if __name__ == "__main__":
    main()
