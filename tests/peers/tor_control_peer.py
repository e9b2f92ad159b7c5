#!/usr/bin/env python3
"""A stand-in for the tor program, for the program tests (standard library only).

Usage: tor_control_peer.py --quiet -f TORRC __OwningControllerProcess PID
(the arguments the program starts tor with). Reads from TORRC the lines the program forces:
HashedControlPassword, ControlPortWriteToFile and SocksPort. Listens on a free control port of
127.0.0.1, writes "PORT=127.0.0.1:N" to the port file, and speaks tor's control protocol:
AUTHENTICATE with the password the hash was made of, TAKEOWNERSHIP, SETEVENTS (then reports
bootstrap done and the network up), GETINFO status/bootstrap-phase and net/listeners/socks,
GETCONF, SETCONF, RESETCONF, SAVECONF, SIGNAL and QUIT. Its SOCKS port is a SOCKS5 proxy without
login that connects to any host, names resolved by itself.

Records, one line each, in the file "seen" beside TORRC: every control command (AUTHENTICATE
without its password) and, for each SOCKS connection, "CONNECT host:port" followed by the request
line of every HTTP request sent through it.
Ends when the owning connection closes, on SIGNAL SHUTDOWN or HALT, on SIGTERM, or once PID is gone.
"""
import hashlib
import os
import re
import socket
import socketserver
import struct
import sys
import threading
import time

BOOTSTRAP_DONE = 'NOTICE BOOTSTRAP PROGRESS=100 TAG=done SUMMARY="Done"'


def torrc_values(path):
    """The first value of each key of the torrc, quotes taken off."""
    values = {}
    with open(path, encoding="utf-8") as torrc:
        for line in torrc:
            parts = line.strip().split(None, 1)
            if len(parts) == 2 and not parts[0].startswith("#"):
                value = parts[1].strip()
                if value.startswith('"') and value.endswith('"'):
                    value = re.sub(r"\\(.)", r"\1", value[1:-1])
                values.setdefault(parts[0].lower(), value)
    return values


def password_matches(hashed, password):
    """Tor's salted, iterated SHA-1 ("16:" + salt, count byte, digest in hex)."""
    if not hashed.startswith("16:"):
        return False
    raw = bytes.fromhex(hashed[3:])
    salt, count_byte, digest = raw[:8], raw[8], raw[9:]
    count = (16 + (count_byte & 15)) << ((count_byte >> 4) + 6)
    block = salt + password.encode()
    data = (block * (count // len(block) + 1))[:count]
    return hashlib.sha1(data).digest() == digest


class Tor:
    def __init__(self, torrc):
        self.values = torrc_values(torrc)
        self.seen_path = os.path.join(os.path.dirname(torrc), "seen")
        self.lock = threading.Lock()
        open(self.seen_path, "w").close()

    def record(self, line):
        with self.lock, open(self.seen_path, "a", encoding="utf-8") as seen:
            seen.write(line + "\n")

    def socks_port(self):
        match = re.match(r"127\.0\.0\.1:(\d+)$", self.values.get("socksport", ""))
        return int(match.group(1)) if match else 0


class Control(socketserver.StreamRequestHandler):
    def send(self, *lines):
        self.wfile.write(b"".join(line.encode() + b"\r\n" for line in lines))
        self.wfile.flush()

    def handle(self):
        tor = self.server.tor
        authenticated = owner = False
        for raw in self.rfile:
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            word, _, rest = line.partition(" ")
            word = word.upper()
            tor.record("AUTHENTICATE" if word == "AUTHENTICATE" else line)
            if word == "QUIT":
                self.send("250 closing connection")
                break
            if word == "AUTHENTICATE":
                password = rest.strip()
                if password.startswith('"') and password.endswith('"'):
                    password = re.sub(r"\\(.)", r"\1", password[1:-1])
                authenticated = password_matches(tor.values.get("hashedcontrolpassword", ""), password)
                self.send("250 OK" if authenticated else "515 Authentication failed")
                if not authenticated:
                    break
                continue
            if not authenticated:
                self.send("514 Authentication required.")
                break
            if word == "TAKEOWNERSHIP":
                owner = True
                self.send("250 OK")
            elif word == "SETEVENTS":
                self.send("250 OK", "650 STATUS_CLIENT " + BOOTSTRAP_DONE, "650 NETWORK_LIVENESS UP")
            elif word == "GETINFO":
                self.getinfo(rest.split())
            elif word == "GETCONF":
                keys = rest.split()
                self.send(*["250%s%s" % ("-" if i + 1 < len(keys) else " ", key) for i, key in enumerate(keys)])
            elif word in ("SETCONF", "RESETCONF", "SAVECONF"):
                self.send("250 OK")
            elif word == "SIGNAL":
                self.send("250 OK")
                if rest.strip().upper() in ("SHUTDOWN", "HALT"):
                    os._exit(0)
            else:
                self.send('510 Unrecognized command "%s"' % word)
        if owner:
            os._exit(0)

    def getinfo(self, keys):
        answers = {"status/bootstrap-phase": BOOTSTRAP_DONE,
                   "net/listeners/socks": '"127.0.0.1:%d"' % self.server.tor.socks_port()}
        unknown = [key for key in keys if key not in answers]
        if unknown:
            return self.send('552 Unrecognized key "%s"' % unknown[0])
        self.send(*["250-%s=%s" % (key, answers[key]) for key in keys], "250 OK")


class Socks(socketserver.BaseRequestHandler):
    def read(self, size):
        data = b""
        while len(data) < size:
            chunk = self.request.recv(size - len(data))
            if not chunk:
                raise ConnectionError("closed")
            data += chunk
        return data

    def handle(self):
        try:
            version, methods = self.read(2)
            self.read(methods)
            if version != 5:
                return
            self.request.sendall(b"\x05\x00")
            _, command, _, kind = self.read(4)
            if kind == 1:
                host = socket.inet_ntoa(self.read(4))
            elif kind == 3:
                host = self.read(self.read(1)[0]).decode("idna")
            else:
                return self.request.sendall(b"\x05\x08\x00\x01" + b"\0" * 6)
            port = struct.unpack(">H", self.read(2))[0]
            if command != 1:
                return self.request.sendall(b"\x05\x07\x00\x01" + b"\0" * 6)
            self.server.tor.record("CONNECT %s:%d" % (host, port))
            # Any name stands for loopback: the tests' servers listen there.
            try:
                upstream = socket.create_connection(("127.0.0.1", port), timeout=30)
            except OSError:
                return self.request.sendall(b"\x05\x05\x00\x01" + b"\0" * 6)
            self.request.sendall(b"\x05\x00\x00\x01" + b"\0" * 6)
            threading.Thread(target=self.relay, args=(upstream, self.request, None), daemon=True).start()
            self.relay(self.request, upstream, self.server.tor.record)
        except (ConnectionError, OSError, ValueError):
            pass

    @staticmethod
    def relay(source, target, record):
        # With record, the request line of each request: GETs carry no body.
        pending = b""
        try:
            while True:
                data = source.recv(65536)
                if not data:
                    break
                if record is not None:
                    pending += data
                    while b"\r\n\r\n" in pending:
                        head, pending = pending.split(b"\r\n\r\n", 1)
                        record(head.split(b"\r\n", 1)[0].decode("latin-1"))
                target.sendall(data)
        except OSError:
            pass
        finally:
            try:
                target.shutdown(socket.SHUT_WR)
            except OSError:
                pass


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, tor, port, handler):
        super().__init__(("127.0.0.1", port), handler)
        self.tor = tor


def main(argv):
    if "-f" not in argv or argv.index("-f") + 1 >= len(argv):
        sys.exit("usage: tor_control_peer.py -f TORRC [__OwningControllerProcess PID]")
    tor = Tor(argv[argv.index("-f") + 1])
    owner = int(argv[argv.index("__OwningControllerProcess") + 1]) if "__OwningControllerProcess" in argv else 0
    control = Server(tor, 0, Control)
    servers = [control]
    if tor.socks_port():
        servers.append(Server(tor, tor.socks_port(), Socks))
    for server in servers:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    port_file = tor.values["controlportwritetofile"]
    with open(port_file + ".tmp", "w") as written:
        written.write("PORT=127.0.0.1:%d\n" % control.server_address[1])
    os.replace(port_file + ".tmp", port_file)
    while True:
        time.sleep(0.2)
        if owner:
            try:
                os.kill(owner, 0)
            except ProcessLookupError:
                os._exit(0)


if __name__ == "__main__":
    main(sys.argv[1:])
