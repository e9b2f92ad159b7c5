"""Loopback peers of the small clients: WHOIS (with a referral and an endless answer), SNTP
(a good server an hour ahead; others unsynchronised, answering another request or telling a time
of the era from 2036), a DNS
server whose answers are malformed on purpose (or a flood under another ID), and an FTP proxy
that agrees to every login step and tells, on its log port, the commands of its last session.

Usage: lookup_peer.py. Prints "READY whois=P referral=P sntp=P sntpbad=P sntpwrong=P sntpalarm=P
sntpbroadcast=P sntpnotransmit=P sntpera=P dns=P ftpproxy=P ftplog=P".
"""
import socket
import socketserver
import struct
import threading
import time

from peer_common import ready_until_input_ends


class Whois(socketserver.StreamRequestHandler):
    """One query line, one answer, then the connection closes."""

    def handle(self):
        query = self.rfile.readline(1024).decode("utf-8", "replace").strip()
        self.server.queries.append(query)
        if self.server.name == "referral":
            self.wfile.write(("Registrar answer for %s\r\n" % query).encode())
            return
        if query.lstrip("=").lower() == "example.test":
            self.wfile.write(b"Domain Name: EXAMPLE.TEST\r\nRegistrar WHOIS Server: whois.example.test\r\n"
                             b"Name Server: NS1.EXAMPLE.TEST\r\n")
        elif query == "elsewhere.test":
            self.wfile.write(b"Domain Name: ELSEWHERE.TEST\r\nWhois Server: http://evil.test/x\r\n")
        elif query == "endless.test":
            try:
                while True:
                    self.wfile.write(b"Domain Name: ENDLESS.TEST " + b"x" * 1000 + b"\r\n")
            except OSError:
                pass
        else:
            self.wfile.write(('No match for "%s".\r\n' % query).encode())


class WhoisServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, name):
        super().__init__(("127.0.0.1", 0), Whois)
        self.name = name
        self.queries = []

    def handle_error(self, request, client_address):
        pass


def ntp_time(t):
    """Seconds wrap at 2**32: from 2036 on, a time is told in the protocol's next era."""
    return struct.pack(">II", (int(t) + 2208988800) % 2**32, int(t % 1 * 2**32))


# The time the "era" server tells: 2040-01-01 00:00:00 UTC, in the era that starts in 2036.
ERA_TIME = 2208988800


def sntp(sock, mode):
    """Answers each request as a good server an hour ahead would, but for the fault mode names."""
    while True:
        query, peer = sock.recvfrom(512)
        if len(query) < 48 or query[0] & 7 != 3:
            continue
        now = ERA_TIME if mode == "era" else time.time() + 3600
        leap = 3 if mode == "alarm" else 0  # 3: the server's clock is not synchronised
        answer_mode = 5 if mode == "broadcast" else 4
        stratum = 0 if mode == "bad" else 1
        origin = b"\0" * 8 if mode == "wrong" else query[40:48]
        transmit = b"\0" * 8 if mode == "notransmit" else ntp_time(now)
        sock.sendto(struct.pack(">BBbbII4s", leap << 6 | (query[0] & 0x38) | answer_mode, stratum, query[2],
                                -20, 0, 0, b"LOCL")
                    + ntp_time(now) + origin + ntp_time(now) + transmit, peer)


def question(query):
    """The question's name (lower case) and the bytes of the whole question section."""
    pos, labels = 12, []
    while query[pos]:
        labels.append(query[pos + 1:pos + 1 + query[pos]].decode().lower())
        pos += 1 + query[pos]
    return ".".join(labels), query[12:pos + 5]


def header(ident, flags, answers):
    return struct.pack(">HHHHHH", ident, flags, 1, answers, 0, 0)


def a_record(name_bytes, address):
    return name_bytes + struct.pack(">HHIH", 1, 1, 60, 4) + socket.inet_aton(address)


# Questions that differ from the one asked in one part each, for answers meant for another query.
OTHER_QUESTIONS = {
    "othername.test": lambda quest: b"\x04evil\x04test\x00" + quest[-4:],
    "othertype.test": lambda quest: quest[:-4] + struct.pack(">H", 28) + quest[-2:],
    "otherclass.test": lambda quest: quest[:-2] + struct.pack(">H", 3),
}


def dns_answer(query, over_tcp):
    """The answer to a query: a name in the test's table picks the fault."""
    ident = struct.unpack(">H", query[:2])[0]
    name, quest = question(query)
    ok = 0x8400
    here = b"\xc0\x0c"  # pointer to the question's name
    if name == "loop.test":  # the answer's name points at itself
        return header(ident, ok, 1) + quest + b"\xc0" + bytes([12 + len(quest)]) + struct.pack(">HHIH", 1, 1, 60, 4) + b"\1\2\3\4"
    if name == "forward.test":  # a pointer that leads forwards
        return header(ident, ok, 1) + quest + b"\xc0\xff" + struct.pack(">HHIH", 1, 1, 60, 4) + b"\1\2\3\4"
    if name == "cut.test":  # the data length runs past the end
        return header(ident, ok, 1) + quest + here + struct.pack(">HHIH", 1, 1, 60, 40) + b"\1\2\3\4"
    if name == "short.test":  # the record stops inside its fixed fields
        return header(ident, ok, 1) + quest + here + b"\0\1\0"
    if name == "cname.test":  # a pointer into the middle of the record's own data, forwards
        start = 12 + len(quest)
        return header(ident, ok, 1) + quest + here + struct.pack(">HHIH", 5, 1, 60, 2) + struct.pack(">H", 0xC000 | (start + 12))
    if name == "big.test":  # does not fit a datagram: the whole answer only over TCP
        if not over_tcp:
            return header(ident, ok | 0x0200, 0) + quest
        records = b"".join(a_record(here, "192.0.2.%d" % i) for i in range(1, 101))
        return header(ident, ok, 100) + quest + records
    if name == "spoof.test":  # another ID first, then the real answer
        return [header(ident ^ 1, ok, 1) + quest + a_record(here, "6.6.6.6"),
                header(ident, ok, 1) + quest + a_record(here, "192.0.2.7")]
    if name in OTHER_QUESTIONS:  # under the query's ID, first an answer to another question
        return [header(ident, ok, 1) + OTHER_QUESTIONS[name](quest) + a_record(here, "6.6.6.6"),
                header(ident, ok, 1) + quest + a_record(here, "192.0.2.7")]
    if name == "otherbroken.test":  # under the query's ID, first a malformed answer to another question
        other = OTHER_QUESTIONS["othername.test"](quest)
        return [header(ident, ok, 1) + other + here + struct.pack(">HHIH", 1, 1, 60, 40) + b"\1\2\3\4",
                header(ident, ok, 1) + quest + a_record(here, "192.0.2.7")]
    if name == "tcpother.test":  # truncated, and over TCP the answer to another question
        if not over_tcp:
            return header(ident, ok | 0x0200, 0) + quest
        return header(ident, ok, 1) + OTHER_QUESTIONS["othername.test"](quest) + a_record(here, "6.6.6.6")
    if name == "case.test":  # the question comes back in upper case
        return header(ident, ok, 1) + quest[:-4].upper() + quest[-4:] + a_record(here, "192.0.2.8")
    return header(ident, ok | 3, 0) + quest


# How long flood.test is answered with datagrams under another ID: far longer than a query waits.
FLOOD_SECONDS = 30


def dns_flood(sock, peer, reply):
    end = time.monotonic() + FLOOD_SECONDS
    while time.monotonic() < end:
        sock.sendto(reply, peer)
        time.sleep(0.0005)


def dns_udp(sock):
    while True:
        query, peer = sock.recvfrom(512)
        if question(query)[0] == "flood.test":
            ident = struct.unpack(">H", query[:2])[0]
            reply = header(ident ^ 1, 0x8400, 1) + question(query)[1] + a_record(b"\xc0\x0c", "6.6.6.6")
            threading.Thread(target=dns_flood, args=(sock, peer, reply), daemon=True).start()
            continue
        answers = dns_answer(query, False)
        for answer in answers if isinstance(answers, list) else [answers]:
            sock.sendto(answer, peer)


class DNSStream(socketserver.BaseRequestHandler):
    def handle(self):
        size = struct.unpack(">H", self.request.recv(2))[0]
        query = b""
        while len(query) < size:
            query += self.request.recv(size - len(query))
        answer = dns_answer(query, True)
        self.request.sendall(struct.pack(">H", len(answer)) + answer)


class FTPProxy(socketserver.StreamRequestHandler):
    """Greets, answers USER with 331 and every other command with 2xx, records the commands."""

    def handle(self):
        commands = self.server.last = []  # filled as they come: the log is whole once QUIT is answered
        self.wfile.write(b"220 proxy ready\r\n")
        for raw in self.rfile:
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            commands.append(line)
            verb = line.split(" ")[0].upper()
            if verb == "QUIT":
                self.wfile.write(b"221 bye\r\n")
                break
            self.wfile.write(b"331 password please\r\n" if verb == "USER" else
                             b"230 logged in\r\n" if verb == "PASS" else b"200 ok\r\n")


class FTPLog(socketserver.StreamRequestHandler):
    def handle(self):
        self.wfile.write(("\n".join(self.server.proxy.last) + "\n").encode())


def main():
    whois, referral = WhoisServer("whois"), WhoisServer("referral")
    for server in (whois, referral):
        threading.Thread(target=server.serve_forever, daemon=True).start()
    ports = [("whois", whois.server_address[1]), ("referral", referral.server_address[1])]
    for name, mode in (("sntp", "good"), ("sntpbad", "bad"), ("sntpwrong", "wrong"), ("sntpalarm", "alarm"),
                       ("sntpbroadcast", "broadcast"), ("sntpnotransmit", "notransmit"), ("sntpera", "era")):
        sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        sock.bind(("127.0.0.1", 0))
        threading.Thread(target=sntp, args=(sock, mode), daemon=True).start()
        ports.append((name, sock.getsockname()[1]))
    # UDP and TCP on one port, as a DNS server listens.
    socketserver.ThreadingTCPServer.allow_reuse_address = True
    while True:
        udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        udp.bind(("127.0.0.1", 0))
        try:
            tcp = socketserver.ThreadingTCPServer(("127.0.0.1", udp.getsockname()[1]), DNSStream)
            break
        except OSError:
            udp.close()
    tcp.daemon_threads = True
    threading.Thread(target=dns_udp, args=(udp,), daemon=True).start()
    threading.Thread(target=tcp.serve_forever, daemon=True).start()
    ports.append(("dns", udp.getsockname()[1]))
    proxy = socketserver.ThreadingTCPServer(("127.0.0.1", 0), FTPProxy)
    proxy.daemon_threads, proxy.last = True, []
    log = socketserver.ThreadingTCPServer(("127.0.0.1", 0), FTPLog)
    log.daemon_threads, log.proxy = True, proxy
    for server in (proxy, log):
        threading.Thread(target=server.serve_forever, daemon=True).start()
    ports += [("ftpproxy", proxy.server_address[1]), ("ftplog", log.server_address[1])]
    ready_until_input_ends(ports)


if __name__ == "__main__":
    main()
