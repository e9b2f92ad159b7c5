#!/usr/bin/env python3
"""Loopback HTTP peer for the tests and benchmark of frames, inline frames and objects (standard
library only).

Prints "READY http=PORT" and serves until its standard input closes.

Routes:
  /child          a small page
  /framed         an inline frame of /child, 200 by 100
  /nested         an inline frame of /framed, 300 by 200
  /same           an inline frame of itself
  /self?n=K       an inline frame of /self?n=K+1: itself under an address that changes each time
  /hangframe      a frame named "f" whose source never answers
  /hang           sends nothing and holds the connection until the client gives up
  /missing        an inline frame of an address no fetcher takes
  /local          inline frames of a local file and of a message part
  /frameset       a frame set of two columns, 100 and *, each a frame of /child
  /object         an OBJECT showing /child, with fallback text
  /iframes?n=N    N inline frames, each of its own /child?i=K
  /tinted?c=HEX   a page of that background colour, all one link to /tinted?c=00ff00
  /fsboth         a frame set of two columns, 100 and *: "left" shows /tinted?c=ff0000, "right"
                  /withiframe
  /tall           a page 2000 pixels high
  /scrolling?s=S&p=P  an inline frame of /P (default tall; child, tall or over), 200 by 100, with
                  scrolling S; the rest of the query goes on to /P
  /over?on=E&o=O&h=H  a white page H pixels high (default 40) with overflow O on its E (html or body)
  /framedlink     an inline frame of /tinted (a link), 200 by 100
  /withiframe     a blue page with an inline frame "inner" of /tinted?c=ffff00, 100 by 80
  anything else   404
"""
import peer_common


def alnum(text):
    return "".join(ch for ch in text if ch.isalnum())


def page(body):
    return ("<html><head><title>t</title></head><body>" + body + "</body></html>").encode()


class Handler(peer_common.Handler):
    disable_nagle_algorithm = True

    def do_GET(self):
        path, _, query = self.path.partition("?")
        args = dict(pair.split("=", 1) for pair in query.split("&") if "=" in pair)
        if path == "/child":
            return self.reply(200, page("<p id=\"c\">child page</p>"))
        if path == "/framed":
            return self.reply(200, page("<iframe id=\"f\" src=\"/child\" width=\"200\" height=\"100\"></iframe>"))
        if path == "/nested":
            return self.reply(200, page("<iframe id=\"f\" src=\"/framed\" width=\"300\" height=\"200\"></iframe>"))
        if path == "/same":
            return self.reply(200, page("<iframe id=\"f\" src=\"/same\">fallback</iframe>"))
        if path == "/self":
            n = int(args.get("n", "0"))
            return self.reply(200, page("<iframe id=\"f\" src=\"/self?n=%d\"></iframe>" % (n + 1)))
        if path == "/hangframe":
            return self.reply(200, page("<iframe id=\"f\" name=\"f\" src=\"/hang\"></iframe>"))
        if path == "/hang":
            return self.wait_for_close()
        if path == "/missing":
            return self.reply(200, page("<iframe id=\"f\" src=\"bogus:nothing\">"
                                        "<p id=\"fb\">fallback</p></iframe>"))
        if path == "/local":
            return self.reply(200, page("<iframe id=\"f\" src=\"file:///etc/hostname\"></iframe>"
                                        "<iframe id=\"g\" src=\"cid:part1@example.org\"></iframe>"))
        if path == "/frameset":
            return self.reply(200, b"<html><head><title>fs</title></head><frameset id=\"s\" cols=\"100,*\">"
                              b"<frame id=\"a\" name=\"a\" src=\"/child\"><frame id=\"b\" src=\"/child?b\">"
                              b"</frameset></html>")
        if path == "/object":
            return self.reply(200, page("<object id=\"o\" data=\"/child\" width=\"120\" height=\"60\">"
                                        "<p id=\"fb\">fallback</p></object>"))
        if path == "/iframes":
            n = int(args.get("n", "20"))
            frames = "".join("<iframe src=\"/child?i=%d\" width=\"160\" height=\"90\"></iframe>" % i for i in range(n))
            return self.reply(200, page(frames))
        if path == "/tinted":
            colour = "".join(ch for ch in args.get("c", "ffffff") if ch in "0123456789abcdef")[:6]
            return self.reply(200, ("<html><head><title>t</title></head><body id=\"c\" style=\"margin:0;"
                                    "background:#%s\"><a id=\"go\" href=\"/tinted?c=00ff00\" style=\""
                                    "display:block;height:400px\">go</a></body></html>" % colour).encode())
        if path == "/tall":
            return self.reply(200, page("<div id=\"t\" style=\"height:2000px\">tall</div>"))
        if path == "/scrolling":
            scrolling = "".join(ch for ch in args.get("s", "auto") if ch.isalpha())
            inner = args.get("p", "tall")
            inner = inner if inner in ("child", "tall", "over") else "tall"
            rest = "&amp;".join("%s=%s" % (k, alnum(v)) for k, v in args.items() if k in ("on", "o", "h"))
            return self.reply(200, page("<iframe id=\"f\" src=\"/%s?%s\" width=\"200\" height=\"100\" "
                                        "scrolling=\"%s\"></iframe>" % (inner, rest, scrolling)))
        if path == "/over":
            on = "html" if args.get("on") == "html" else "body"
            style = "overflow:%s" % alnum(args.get("o", "visible"))
            height = int(alnum(args.get("h", "40")) or "40")
            html_style = style if on == "html" else ""
            body_style = "margin:0;background:#ffffff;" + (style if on == "body" else "")
            return self.reply(200, ("<html id=\"h\" style=\"%s\"><head><title>o</title></head><body id=\"b\" style=\"%s\">"
                                    "<div style=\"height:%dpx\">x</div></body></html>"
                                    % (html_style, body_style, height)).encode())
        if path == "/framedlink":
            return self.reply(200, page("<iframe id=\"f\" src=\"/tinted?c=ff0000\" width=\"200\" height=\"100\">"
                                        "</iframe>"))
        if path == "/fsboth":
            return self.reply(200, b"<html><head><title>fs</title></head><frameset cols=\"100,*\">"
                              b"<frame id=\"l\" name=\"left\" src=\"/tinted?c=ff0000\" frameborder=\"0\">"
                              b"<frame id=\"r\" name=\"right\" src=\"/withiframe\" frameborder=\"0\">"
                              b"</frameset></html>")
        if path == "/withiframe":
            return self.reply(200, ("<html><head><title>w</title></head><body style=\"margin:0;"
                                    "background:#0000ff\"><iframe id=\"i\" name=\"inner\" "
                                    "src=\"/tinted?c=ffff00\" width=\"100\" height=\"80\" frameborder=\"0\">"
                                    "</iframe></body></html>").encode())
        return self.reply(404, b"no such page", "text/plain")

    def reply(self, code, body, content_type="text/html; charset=utf-8"):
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
