#!/usr/bin/env python3
"""Loopback HTTP peer for the hub's job requests (standard library only).

Prints "READY http=PORT" once it listens; serves until its standard input closes.

Routes:
  /list/effective_tld_names.dat  a small public-suffix list, bzip2-compressed
  /version.txt                   POST only: "1.8.5" when the form field v is below 1008005, else "1.8.4"
  /feed.xml                      a small RSS 2.0 feed
  /growing.xml                   an RSS 2.0 feed that has one item more at every request
  /labelled.xml                  an RSS 2.0 feed of items for the label rules, dated days before now:
                                 with and without a description, one older than a week, one whose
                                 description is above 160 characters and one of exactly 160
  /spellchk/fr-FR.zip            a dictionary archive: fr_FR.aff, fr_FR.dic and a read-me
  /spellchk/ev-IL.zip            an archive with a dictionary file named "../evil.dic"
  /phish.csv.bz2                 a phishing list: its header and three addresses, bzip2-compressed
  /complete/search?output=toolbar&q=TEXT
                                 suggestions "TEXT one" and "TEXT two" in the toolbar XML form;
                                 for q=hostile an answer with an entity-expanding DOCTYPE, for
                                 q=oversized an answer far above any sensible size
  /ip.php                        the address "198.51.100.23" as the body of an HTML answer
  anything else                  404
"""
import bz2
import email.utils
import io
import time
import re
import zipfile
import urllib.parse
from xml.sax.saxutils import quoteattr

import peer_common

SUFFIX_LIST = (
    "// ===BEGIN ICANN DOMAINS===\n"
    "com\n"
    "uk\n"
    "co.uk\n"
    "// ===END ICANN DOMAINS===\n"
).encode()

FEED = (b'<?xml version="1.0"?><rss version="2.0"><channel><title>Peer</title>'
        b'<item><title>One</title><link>http://peer.example/1</link></item>'
        b'<item><title>Two</title><link>http://peer.example/2</link></item></channel></rss>')


HOSTILE = (b'<?xml version="1.0"?><!DOCTYPE toplevel [<!ENTITY a "aaaaaaaaaaaaaaaa">'
           b'<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>'
           b'<toplevel><CompleteSuggestion><suggestion data="&b;"/></CompleteSuggestion></toplevel>')


def suggestions(query):
    if query == "hostile":
        return HOSTILE
    items = [query + " one", query + " two"]
    if query == "oversized":
        items *= 2000
    body = "".join("<CompleteSuggestion><suggestion data=%s/></CompleteSuggestion>" % quoteattr(i)
                   for i in items)
    return ('<?xml version="1.0"?><toplevel>' + body + "</toplevel>").encode()


PHISHING_LIST = (
    "phish_id,url,phish_detail_url,submission_time,verified\n"
    "1,http://phish.example/login,http://detail.example/1,2026-12-01,yes\n"
    "2,\"http://phish.example/a,b\",http://detail.example/2,2026-12-01,yes\n"
    "3, http://phish.example/q?a=1&amp;b=2 ,http://detail.example/3,2026-12-01,yes\n"
).encode()


def archive(files):
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as packed:
        for name, body in files:
            packed.writestr(name, body)
    return data.getvalue()


DICTIONARIES = {
    "/spellchk/fr-FR.zip": [("fr_FR.aff", "SET UTF-8\n"), ("fr_FR.dic", "1\nbonjour\n"),
                            ("README.txt", "read me\n")],
    "/spellchk/ev-IL.zip": [("ev_IL.aff", "SET UTF-8\n"), ("../evil.dic", "1\nevil\n")],
}

GROWING_REQUESTS = [0]


def growing_feed():
    GROWING_REQUESTS[0] += 1
    items = "".join("<item><title>Item %d</title><link>http://peer.example/g%d</link></item>" % (i, i)
                    for i in range(1, GROWING_REQUESTS[0] + 1))
    return ('<?xml version="1.0"?><rss version="2.0"><channel><title>Growing</title>'
            + items + "</channel></rss>").encode()


# Title, description (None: none) and age in days of the labelled feed's items.
LABELLED_ITEMS = [
    ("Corvid sighted", "calm day", 6),
    ("Plain report", "an urgent note", 5),
    ("Bare title", None, 4),
    ("Old Corvid", "urgent but old", 10),
    ("Long", "x" * 200, 3),
    ("Exactly 160", "y" * 160, 2),
    ("quiet corvid", "Urgent in capitals", 1),
]


def labelled_feed():
    now = time.time()
    items = ""
    for title, description, days in LABELLED_ITEMS:
        items += "<item><title>%s</title>" % title
        if description is not None:
            items += "<description>%s</description>" % description
        items += "<pubDate>%s</pubDate></item>" % email.utils.formatdate(now - days * 86400, usegmt=True)
    return ('<?xml version="1.0"?><rss version="2.0"><channel><title>Labelled</title>'
            + items + "</channel></rss>").encode()


class Handler(peer_common.Handler):
    def do_GET(self):
        address = urllib.parse.urlsplit(self.path)
        if address.path == "/complete/search":
            fields = urllib.parse.parse_qs(address.query)
            if fields.get("output") != ["toolbar"] or len(fields.get("q", [])) != 1:
                return self.reply(400, b"bad query", "text/plain")
            return self.reply(200, suggestions(fields["q"][0]), "text/xml; charset=UTF-8")
        if self.path == "/ip.php":
            return self.reply(200, b"198.51.100.23\n", "text/html")
        if self.path == "/list/effective_tld_names.dat":
            return self.reply(200, bz2.compress(SUFFIX_LIST), "application/octet-stream")
        if self.path == "/feed.xml":
            return self.reply(200, FEED, "application/rss+xml")
        if self.path in DICTIONARIES:
            return self.reply(200, archive(DICTIONARIES[self.path]), "application/zip")
        if self.path == "/phish.csv.bz2":
            return self.reply(200, bz2.compress(PHISHING_LIST), "application/x-bzip2")
        if self.path == "/growing.xml":
            return self.reply(200, growing_feed(), "application/rss+xml")
        if self.path == "/labelled.xml":
            return self.reply(200, labelled_feed(), "application/rss+xml")
        return self.reply(404, b"no such file", "text/plain")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length).decode("utf-8", "replace")
        if self.path != "/version.txt":
            return self.reply(404, b"no such file", "text/plain")
        found = re.search(r'name="v"\r\n\r\n(\d+)\r\n', body)
        version = int(found.group(1)) if found else 0
        return self.reply(200, b"1.8.5\r\n" if version < 1008005 else b"1.8.4", "text/plain")

    def reply(self, code, body, content_type):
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
