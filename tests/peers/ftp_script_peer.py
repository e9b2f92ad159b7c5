"""A scripted FTP server for answers real servers give but vsftpd does not (standard library only).

usage: ftp_script_peer.py

Serves "ftp" on a free loopback port. Any login passes; the user name picks the answers of
ANSWERS[user], the rest come from DEFAULTS. In an answer "{port}" stands for the port of a fresh
passive data socket, "{p1},{p2}" for its two bytes. LIST and RETR send LISTING over the data
connection between "150" and the answer of "CLOSE".
Prints "READY ftp=P" and serves until standard input closes.
"""
import socket
import socketserver
import threading

from peer_common import ready_until_input_ends

LISTING = b"-rw-r--r-- 1 0 0 5 Jan 02 03:04 readme.txt\r\n"

DEFAULTS = {
    b"USER": b"331 password",
    b"PASS": b"230 logged in",
    b"TYPE": b"200 binary",
    b"EPSV": b"229 Entering Extended Passive Mode (|||{port}|)",
    b"PASV": b"227 Entering Passive Mode (127,0,0,1,{p1},{p2})",
    b"CLOSE": b"226 done",
    b"SIZE": b"213 42",
    b"MDTM": b"213 20240102030405",
    b"QUIT": b"221 bye",
}

ANSWERS = {
    # Lines of a reply that look like codes but are not its end.
    b"welcome": {b"PASS": b"230-Welcome\r\n123 a line of the text\r\n230-still the welcome\r\n"
                          b" 230 indented\r\n230 logged in"},
    b"closing": {b"CLOSE": b"226-Transfer done\r\n213 a line of the text\r\n226 done"},
    # Passive answers in the forms servers send.
    b"pasv-elsewhere": {b"EPSV": b"500 no", b"PASV": b"227 Entering Passive Mode (10,9,8,7,{p1},{p2})"},
    b"pasv-bare": {b"EPSV": b"502 no", b"PASV": b"227 =127,0,0,1,{p1},{p2}"},
    b"pasv-long": {b"EPSV": b"500 no", b"PASV": b"227 Entering Passive Mode (127,0,0,1,{p1},1000)"},
    b"epsv-bang": {b"EPSV": b"229 Extended Passive Mode OK (!!!{port}!)"},
    b"epsv-mixed": {b"EPSV": b"229 Extended Passive Mode OK (|!|{port}|)"},
    # Modification times.
    b"mdtm-fraction": {b"MDTM": b"213 20240102030405.123"},
    b"mdtm-spring-gap": {b"MDTM": b"213 20240331023000"},
    b"mdtm-day-32": {b"MDTM": b"213 20240132030405"},
    b"mdtm-short": {b"MDTM": b"213 2024010203040"},
    b"mdtm-long": {b"MDTM": b"213 202401020304051"},
    # Servers without MDTM, or with an answer that is no date.
    b"no-mdtm": {b"MDTM": b"502 MDTM not implemented"},
    b"mdtm-words": {b"MDTM": b"213 yesterday"},
    # Sizes.
    b"size-huge": {b"SIZE": b"213 5000000000"},
    b"size-words": {b"SIZE": b"213 many"},
}


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self):
        super().__init__(("127.0.0.1", 0), Handler)

    def handle_error(self, request, client_address):
        pass  # clients that hang up are no fault of the peer


class Handler(socketserver.StreamRequestHandler):
    def send(self, answer):
        self.wfile.write(answer + b"\r\n")
        self.wfile.flush()

    def lines(self):
        while True:
            line = self.rfile.readline(1 << 16)
            if not line:
                return
            yield line.rstrip(b"\r\n")

    def handle(self):
        answers = DEFAULTS
        data = None
        self.send(b"220 ready")
        for line in self.lines():
            verb, _, rest = line.partition(b" ")
            verb = verb.upper()
            if verb == b"USER":
                answers = {**DEFAULTS, **ANSWERS.get(rest, {})}
            answer = answers.get(verb, b"200 ok")
            if b"{port}" in answer or b"{p1}" in answer:
                if data is not None:
                    data.close()
                data = socket.create_server(("127.0.0.1", 0))
                port = data.getsockname()[1]
                answer = (answer.replace(b"{port}", b"%d" % port).replace(b"{p1}", b"%d" % (port >> 8))
                          .replace(b"{p2}", b"%d" % (port & 0xFF)))
            if verb in (b"LIST", b"RETR") and data is not None:
                self.send(b"150 here it comes")
                conn, _ = data.accept()
                conn.sendall(LISTING)
                conn.close()
                data.close()
                data = None
                answer = answers[b"CLOSE"]
            self.send(answer)
            if verb == b"QUIT":
                return


def main():
    server = Server()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    ready_until_input_ends([("ftp", server.server_address[1])])


if __name__ == "__main__":
    main()
