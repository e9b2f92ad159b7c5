#!/usr/bin/env python3
"""Loopback peer of the Safe Browsing v4 interface and the second look-up service (standard
library only), serving the lists of tests/fixtures/safebrowsing_lists.json.

Prints "READY http=PORT" once it listens; serves until its standard input closes.

Routes:
  POST /v4/threatListUpdates:fetch  both lists: FULL_UPDATE for an empty state (new state "1"),
                                    PARTIAL_UPDATE adding the fixture's partial entries for state "1"
                                    (new state "2"), a PARTIAL_UPDATE with a wrong checksum for
                                    state "bad", an empty PARTIAL_UPDATE otherwise
  POST /v4/fullHashes:find          the listed full hashes under every asked prefix; the
                                    fixture's prefix_only entries are never named
  POST /v4/threatMatches:find       a match when the address's expressions hold a listed one
  GET  /lookup?...&url=ADDRESS      200 text/plain when ADDRESS contains "listed", else 204
  GET  /listed.html, /phish.html, /safe.html, /decoy.html   small pages
  GET  /opener.html                 an orange page that opens /listed.html in a window as it loads
  GET  /stats                       the number of requests per path, as JSON
"""
import base64
import hashlib
import json
import os
import threading
import urllib.parse

import peer_common

HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "..", "fixtures", "safebrowsing_lists.json"), encoding="utf-8") as fixture:
    FIXTURE = json.load(fixture)

LIST_TYPES = ("MALWARE", "SOCIAL_ENGINEERING")
STATS = {}
STATS_LOCK = threading.Lock()


def full_hash(expression):
    return hashlib.sha256(expression.encode()).digest()


def entries(list_type, part):
    return [(full_hash(expression), size) for expression, size in FIXTURE[list_type][part]]


def prefixes(list_type, part):
    return [digest[:size] for digest, size in entries(list_type, part)]


def checksum(list_prefixes):
    return base64.b64encode(hashlib.sha256(b"".join(sorted(list_prefixes))).digest()).decode()


def additions(list_prefixes):
    sets = []
    for size in sorted({len(p) for p in list_prefixes}):
        raw = b"".join(p for p in list_prefixes if len(p) == size)
        sets.append({"compressionType": "RAW",
                     "rawHashes": {"prefixSize": size, "rawHashes": base64.b64encode(raw).decode()}})
    return sets


def list_response(list_type, state):
    full = prefixes(list_type, "full") + prefixes(list_type, "prefix_only")
    response = {"threatType": list_type, "threatEntryType": "URL", "platformType": "ANY_PLATFORM"}
    if state == "":
        response.update(responseType="FULL_UPDATE", additions=additions(full), newClientState="1",
                        checksum={"sha256": checksum(full)})
    elif state == "1":
        late = prefixes(list_type, "partial")
        response.update(responseType="PARTIAL_UPDATE", additions=additions(late), newClientState="2",
                        checksum={"sha256": checksum(full + late)})
    elif state == "bad":
        late = prefixes(list_type, "partial")
        response.update(responseType="PARTIAL_UPDATE", additions=additions(late), newClientState="3",
                        checksum={"sha256": checksum(full)})
    else:
        # Nothing new: the removal of no entry keeps the list as it is.
        response.update(responseType="PARTIAL_UPDATE", newClientState=state,
                        removals=[{"compressionType": "RAW", "rawIndices": {"indices": [999999]}}],
                        checksum={"sha256": checksum(full + prefixes(list_type, "partial"))})
    return response


def listed_hashes():
    for list_type in LIST_TYPES:
        for part in ("full", "partial"):
            for digest, _size in entries(list_type, part):
                yield list_type, digest


def full_hash_matches(request):
    asked = [base64.b64decode(e["hash"]) for e in request["threatInfo"]["threatEntries"]]
    matches = []
    for list_type, digest in listed_hashes():
        if any(digest.startswith(prefix) for prefix in asked):
            matches.append({"threatType": list_type, "platformType": "ANY_PLATFORM", "threatEntryType": "URL",
                            "threat": {"hash": base64.b64encode(digest).decode()}, "cacheDuration": "300s"})
    return {"matches": matches, "minimumWaitDuration": "0s", "negativeCacheDuration": "300s"}


def threat_matches(request):
    matches = []
    for entry in request["threatInfo"]["threatEntries"]:
        url = entry.get("url", "")
        if "listed" in url:
            matches.append({"threatType": "MALWARE", "platformType": "ANY_PLATFORM", "threatEntryType": "URL",
                            "threat": {"url": url}, "cacheDuration": "300s"})
    return {"matches": matches} if matches else {}


# Each page fills the window with its own colour, so a screen shows which one is open.
PAGES = {"/listed.html": ("Listed page", "#00FF00"), "/phish.html": ("Phishing page", "#FFFF00"),
         "/safe.html": ("Safe page", "#0000FF"), "/decoy.html": ("Decoy page", "#FF00FF")}


class Handler(peer_common.Handler):
    def count(self, path):
        with STATS_LOCK:
            STATS[path] = STATS.get(path, 0) + 1

    def do_GET(self):
        address = urllib.parse.urlsplit(self.path)
        self.count(address.path)
        if address.path == "/stats":
            with STATS_LOCK:
                return self.reply(200, json.dumps(STATS).encode(), "application/json")
        if address.path == "/lookup":
            url = urllib.parse.parse_qs(address.query).get("url", [""])[0]
            if "listed" in url:
                return self.reply(200, b"listed", "text/plain")
            return self.reply(204, b"", "text/plain")
        if address.path == "/opener.html":
            body = (b"<html><body style=\"margin:0;background:#FF8000;height:100vh\">"
                    b"<script>window.open(\"/listed.html\", \"listed\", \"width=420,height=320\");</script>"
                    b"</body></html>")
            return self.reply(200, body, "text/html")
        if address.path in PAGES:
            title, colour = PAGES[address.path]
            body = ("<html><head><title>%s</title></head><body style=\"margin:0;background:%s;height:100vh\">"
                    "<h1>%s</h1></body></html>" % (title, colour, title))
            return self.reply(200, body.encode(), "text/html")
        return self.reply(404, b"no such file", "text/plain")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        address = urllib.parse.urlsplit(self.path)
        self.count(address.path)
        try:
            request = json.loads(self.rfile.read(length))
        except ValueError:
            return self.reply(400, b"{}", "application/json")
        if self.headers.get("Content-Type") != "application/json":
            return self.reply(415, b"{}", "application/json")
        if address.path == "/v4/threatListUpdates:fetch":
            answer = {"listUpdateResponses": [list_response(r["threatType"], r.get("state", ""))
                                              for r in request["listUpdateRequests"]],
                      "minimumWaitDuration": "0s"}
        elif address.path == "/v4/fullHashes:find":
            answer = full_hash_matches(request)
        elif address.path == "/v4/threatMatches:find":
            answer = threat_matches(request)
        else:
            return self.reply(404, b"{}", "application/json")
        return self.reply(200, json.dumps(answer).encode(), "application/json")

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
