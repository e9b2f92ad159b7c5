"""An FTP server whose transfers go wrong the ways real ones do (standard library only).

Usage: ftp_transfer_peer.py [RECORD [CERT KEY]]. Any login passes; the user name picks how RETR behaves:
  refused    550 Permission denied, nothing sent;
  cut        sends HALF bytes of the file, then closes the data and the control connection;
  stall      sends HALF bytes, then keeps both connections open and silent;
  steady     sends SIZE bytes at RATE bytes a second, then 226;
  drop       2 s after each login the control connection gets "421 Timeout." and is closed;
  account    PASS is answered "332 Need account", ACCT "230";
  mute       nothing after USER is answered;
  noconnect  an active transfer (PORT, EPRT) is announced but never connected: 425 after 1 s;
  noccc      CCC is refused (534), the session stays encrypted;
  any other  sends SIZE bytes at once, then 226.
Data connections: EPSV and PASV (on the control connection's address), PORT and EPRT (to the
address the client names). "ftp" listens on 127.0.0.1, "ftp6" on ::1 when the host has IPv6.
The file is SIZE bytes of "0123456789" repeated. With RECORD, every command line received (the
PASS argument left out but for the user anonymous) is appended to that file. Prints "READY ftp=P" and serves until standard
input closes.
With CERT and KEY, AUTH TLS secures the control connection (other AUTH mechanisms: 504), PROT P
the data connections and PROT C leaves them clear; after "200" to CCC the control connection's
TLS is ended (close_notify both ways) and "TLS ended" is recorded.
"""
import os
import socket
import socketserver
import ssl
import sys
import threading
import time

from peer_common import ready_until_input_ends

# FTP_TRANSFER_SIZE makes the file larger, for a long run by hand (64 KiB/s for 10 minutes:
# 39321600).
SIZE = int(os.environ.get("FTP_TRANSFER_SIZE", 256 * 1024))
HALF = SIZE // 2
RATE = 64 * 1024
PAYLOAD = (b"0123456789" * (SIZE // 10 + 1))[:SIZE]
RECORD = sys.argv[1] if len(sys.argv) > 1 and sys.argv[1] else None
RECORD_LOCK = threading.Lock()
TLS = None
if len(sys.argv) > 3:
    TLS = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    TLS.load_cert_chain(sys.argv[2], sys.argv[3])


def record(line, user):
    if RECORD is None:
        return
    # Only the anonymous login's password is kept: it is public by convention.
    if line.upper().startswith(b"PASS ") and user != b"anonymous":
        line = b"PASS"
    with RECORD_LOCK, open(RECORD, "ab") as out:
        out.write(line + b"\n")


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, host, family):
        self.address_family = family
        super().__init__((host, 0), Handler)

    def handle_error(self, request, client_address):
        pass  # clients that hang up are no fault of the peer


class Handler(socketserver.StreamRequestHandler):
    def send(self, answer):
        self.connection.sendall(answer + b"\r\n")

    def use_connection(self, connection):
        """Reads and writes go over connection from now on (TLS started or ended on it)."""
        self.connection = connection
        self.rfile = connection.makefile("rb")

    def drop_when_idle(self):
        time.sleep(2)
        try:
            self.send(b"421 Timeout.")
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def retrieve(self, conn):
        if self.user == b"cut":
            conn.sendall(PAYLOAD[:HALF])
            conn.close()
            self.connection.shutdown(socket.SHUT_RDWR)
            return False
        if self.user == b"stall":
            conn.sendall(PAYLOAD[:HALF])
            # Silent until the client gives up and hangs up (or sends anything).
            self.rfile.readline(1 << 16)
            conn.close()
            return False
        if self.user == b"steady":
            step = RATE // 8
            for start in range(0, SIZE, step):
                conn.sendall(PAYLOAD[start:start + step])
                time.sleep(step / RATE)
        else:
            conn.sendall(PAYLOAD)
        conn.close()
        return True

    def passive(self):
        host = self.connection.getsockname()[0]
        return socket.create_server((host, 0), family=self.connection.family)

    def open_data(self, data, active):
        """The data connection of a transfer: accepted, or made to the client's address."""
        if active is not None:
            if self.user == b"noconnect":
                return None
            conn = socket.create_connection(active)
        else:
            conn, _ = data.accept()
            data.close()
        return TLS.wrap_socket(conn, server_side=True) if self.protect else conn

    def handle(self):
        self.user = b""
        self.protect = False
        data = None
        active = None
        self.send(b"220 ready")
        while True:
            line = self.rfile.readline(1 << 16)
            if not line:
                return
            line = line.rstrip(b"\r\n")
            record(line, self.user)
            verb, _, rest = line.partition(b" ")
            verb = verb.upper()
            if self.user == b"mute":
                continue
            if verb == b"USER":
                self.user = rest
                if rest != b"mute":
                    self.send(b"331 password")
            elif verb == b"PASS" and self.user == b"account":
                self.send(b"332 Need account")
            elif verb == b"ACCT":
                self.send(b"230 logged in")
            elif verb == b"PASS":
                self.send(b"230 logged in")
                if self.user == b"drop":
                    threading.Thread(target=self.drop_when_idle, daemon=True).start()
            elif verb == b"AUTH" and TLS is not None:
                if rest.upper() != b"TLS":
                    self.send(b"504 Only AUTH TLS.")
                    continue
                self.send(b"234 AUTH TLS ok")
                self.use_connection(TLS.wrap_socket(self.connection, server_side=True))
            elif verb == b"PROT" and TLS is not None:
                self.protect = rest.upper() == b"P"
                self.send(b"200 PROT ok")
            elif verb == b"CCC" and isinstance(self.connection, ssl.SSLSocket):
                if self.user == b"noccc":
                    self.send(b"534 CCC refused.")
                    continue
                self.send(b"200 CCC ok")
                self.use_connection(self.connection.unwrap())
                record(b"TLS ended", self.user)
            elif verb == b"EPSV":
                data, active = self.passive(), None
                self.send(b"229 Entering Extended Passive Mode (|||%d|)" % data.getsockname()[1])
            elif verb == b"PASV":
                data, active = self.passive(), None
                port = data.getsockname()[1]
                self.send(b"227 Entering Passive Mode (127,0,0,1,%d,%d)" % (port >> 8, port & 0xFF))
            elif verb == b"PORT":
                numbers = rest.split(b",")
                active = (".".join(n.decode() for n in numbers[:4]), int(numbers[4]) * 256 + int(numbers[5]))
                self.send(b"200 PORT ok")
            elif verb == b"EPRT":
                fields = rest.split(rest[:1])
                active = (fields[2].decode(), int(fields[3]))
                self.send(b"200 EPRT ok")
            elif verb == b"LIST" and (data is not None or active is not None):
                self.send(b"150 here it comes")
                conn = self.open_data(data, active)
                data = active = None
                if conn is None:
                    time.sleep(1)
                    self.send(b"425 Can't open data connection.")
                    continue
                conn.sendall(b"-rw-r--r-- 1 0 0 %d Jan 02 03:04 file.bin\r\n" % SIZE)
                conn.close()
                self.send(b"226 done")
            elif verb == b"RETR" and self.user == b"refused":
                self.send(b"550 Permission denied.")
            elif verb == b"RETR" and (data is not None or active is not None):
                self.send(b"150 here it comes")
                conn = self.open_data(data, active)
                data = active = None
                if conn is None:
                    continue
                if not self.retrieve(conn):
                    return
                self.send(b"226 done")
            elif verb == b"SIZE":
                self.send(b"213 %d" % SIZE)
            elif verb == b"QUIT":
                self.send(b"221 bye")
                return
            elif verb == b"CWD":
                self.send(b"250 ok")
            else:
                self.send(b"200 ok")


def main():
    servers = [("ftp", Server("127.0.0.1", socket.AF_INET))]
    if socket.has_ipv6:
        try:
            servers.append(("ftp6", Server("::1", socket.AF_INET6)))
        except OSError:
            pass  # no IPv6 loopback here
    for _, server in servers:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    ready_until_input_ends([(name, server.server_address[1]) for name, server in servers])


if __name__ == "__main__":
    main()
