#!/usr/bin/env python3
"""Loopback origin server and forwarding HTTP proxy for the settings tests (standard library only).

Listens on two free ports of 127.0.0.1 and prints one line, "READY http=PORT proxy=PORT". Serves
until its standard input closes.

The origin answers /headers with a page that lists the request's headers, one "Name: value" line
each, and anything else with 404. The proxy takes absolute-form requests ("GET http://host:port/path"),
forwards them to the origin named in them with "Via: 1.1 proxy-peer" added, and relays the answer;
it refuses every other request with 400.
"""
import html
import http.client
import urllib.parse

import peer_common


class Origin(peer_common.Handler):
    def do_GET(self):
        if self.path.split("?", 1)[0] != "/headers":
            return self.reply(404, b"no such page", "text/plain")
        lines = "\n".join("%s: %s" % (name, value) for name, value in self.headers.items())
        body = "<html><body><pre>%s</pre></body></html>" % html.escape(lines)
        return self.reply(200, body.encode(), "text/html; charset=utf-8")

    def reply(self, code, body, content_type, headers=()):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Proxy(Origin):
    def do_GET(self):
        target = urllib.parse.urlsplit(self.path)
        if target.scheme != "http" or not target.hostname:
            return self.reply(400, b"not a proxy request", "text/plain")
        headers = {name: value for name, value in self.headers.items()
                   if name.lower() not in ("proxy-connection", "proxy-authorization", "connection")}
        headers["Via"] = "1.1 proxy-peer"
        upstream = http.client.HTTPConnection(target.hostname, target.port or 80, timeout=30)
        try:
            path = target.path or "/"
            if target.query:
                path += "?" + target.query
            upstream.request("GET", path, headers=headers)
            answer = upstream.getresponse()
            body = answer.read()
            content_type = answer.getheader("Content-Type", "application/octet-stream")
            return self.reply(answer.status, body, content_type)
        finally:
            upstream.close()


if __name__ == "__main__":
    servers = [("http", peer_common.Server(Origin)), ("proxy", peer_common.Server(Proxy))]
    for _, server in servers:
        peer_common.serve(server)
    peer_common.ready_until_input_ends([(name, server.server_address[1]) for name, server in servers])
