"""dnsmasq as an authoritative server of the zone example.test, with one name or more for each
record type the DNS page lists, on a free loopback port (UDP and TCP).

Usage: dnsmasq_peer.py. Prints "READY dns=PORT" once the zone answers; stops dnsmasq when standard
input closes.
"""
import os
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

from peer_common import ready_until_input_ends

ZONE = [
    "--auth-server=ns1.example.test,127.0.0.1",
    "--auth-zone=example.test,127.0.0.0/8,192.0.2.0/24,2001:db8::/32",
    "--auth-soa=2024010101,hostmaster.example.test,1200,180,1209600",
    "--auth-ttl=300",
    "--auth-sec-servers=ns2.example.test",
    "--host-record=www.example.test,192.0.2.10,2001:db8::10",
    "--host-record=mail.example.test,192.0.2.25",
    "--host-record=backup.example.test,192.0.2.26",
    "--host-record=ns1.example.test,127.0.0.1",
    "--cname=alias.example.test,www.example.test",
    "--mx-host=example.test,mail.example.test,10",
    "--mx-host=example.test,backup.example.test,20",
    "--txt-record=example.test,v=spf1 -all",
    "--srv-host=_imap._tcp.example.test,mail.example.test,143,0,10",
    "--ptr-record=10.2.0.192.in-addr.arpa,www.example.test",
    # HINFO "x86" "Linux"; MINFO admin.example.test errors.example.test
    "--dns-rr=example.test,13,03783836054c696e7578",
    "--dns-rr=example.test,14,0561646d696e076578616d706c65047465737400"
    "066572726f7273076578616d706c650474657374" "00",
]


def free_port():
    while True:
        with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as tcp, \
                socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as udp:
            tcp.bind(("127.0.0.1", 0))
            port = tcp.getsockname()[1]
            try:
                udp.bind(("127.0.0.1", port))
            except OSError:
                continue
            return port


def answers(port):
    query = struct.pack(">HHHHHH", 7, 0, 1, 0, 0, 0) + b"\x07example\x04test\x00\x00\x06\x00\x01"
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.settimeout(0.2)
        try:
            s.sendto(query, ("127.0.0.1", port))
            return s.recv(512)[:2] == b"\x00\x07"
        except OSError:
            return False


def main():
    folder = tempfile.mkdtemp()
    for attempt in range(5):
        port = free_port()
        server = subprocess.Popen(
            ["/usr/sbin/dnsmasq", "--keep-in-foreground", "--conf-file=/dev/null", "--no-resolv", "--no-hosts",
             "--no-poll", "--port=%d" % port, "--listen-address=127.0.0.1", "--bind-interfaces",
             "--pid-file=%s/dnsmasq.pid" % folder, "--log-facility=%s/dnsmasq.log" % folder] + ZONE,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        for _ in range(100):
            if server.poll() is not None or answers(port):
                break
            time.sleep(0.05)
        if server.poll() is None and answers(port):
            break
        # The port was taken meanwhile, or the server never answered on a busy machine: another try,
        # with a server that is not left running (waiting for it would hang the peer).
        if server.poll() is None:
            os.killpg(server.pid, signal.SIGKILL)
        server.wait()
    else:
        sys.exit("dnsmasq did not start")
    try:
        ready_until_input_ends([("dns", port)])
    finally:
        os.killpg(server.pid, signal.SIGTERM)
        try:
            server.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(server.pid, signal.SIGKILL)
            server.wait()


if __name__ == "__main__":
    main()
