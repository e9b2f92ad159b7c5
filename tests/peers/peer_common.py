"""What the loopback peers of the tests share (standard library only).

Servers listen on free ports of 127.0.0.1, plain or with TLS. A peer prints one line,
"READY NAME=PORT ...", once every server listens, and serves until its standard input closes.
"""
import http.server
import ssl
import struct
import sys
import threading
import zlib


def solid_png(width, height, rgb):
    """A PNG of width by height pixels, all of the colour rgb (0xRRGGBB)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    row = b"\x00" + bytes(((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)) * width
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(row * height)) + chunk(b"IEND", b""))


class Server(http.server.ThreadingHTTPServer):
    """An HTTP server on a free loopback port; HTTPS with a TLS context."""

    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, handler, context=None):
        super().__init__(("127.0.0.1", 0), handler)
        self.context = context
        self.count_lock = threading.Lock()
        self.connection_count = 0

    def get_request(self):
        conn, address = self.socket.accept()
        if self.context is not None:
            # The handshake runs in the handler's thread, so a stalled client blocks nobody else.
            conn = self.context.wrap_socket(conn, server_side=True, do_handshake_on_connect=False)
        return conn, address

    def handle_error(self, request, client_address):
        pass  # refused handshakes and aborted clients are what the tests provoke


class Handler(http.server.BaseHTTPRequestHandler):
    """A quiet HTTP/1.1 handler that knows which of its server's connections it serves."""

    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def setup(self):
        super().setup()
        with self.server.count_lock:
            self.server.connection_count += 1
            self.connection_id = self.server.connection_count

    def wait_for_close(self):
        # Holds the connection silent until the client gives up.
        self.close_connection = True
        try:
            while self.rfile.read(1):
                pass
        except OSError:
            pass


def tls_servers(handler, args, usage):
    """One HTTPS server per "--tls NAME CERTFILE KEYFILE" of args, as (NAME, server) pairs."""
    servers = []
    while args:
        if args[0] != "--tls" or len(args) < 4:
            sys.exit(usage)
        name, cert, key = args[1:4]
        args = args[4:]
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        servers.append((name, Server(handler, context)))
    return servers


def serve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()


def ready_until_input_ends(ports):
    """Prints the ready line for (NAME, PORT) pairs and returns once standard input closes."""
    print("READY " + " ".join("%s=%d" % pair for pair in ports), flush=True)
    sys.stdin.read()
