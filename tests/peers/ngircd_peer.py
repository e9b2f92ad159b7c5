"""ngIRCd on loopback for the chat client tests, from a folder of its own.

usage: ngircd_peer.py DIR

DIR must be an empty folder. One plain and one TLS port on 127.0.0.1; the TLS certificate
(DIR/cert.pem, self-signed) names localhost and 127.0.0.1. No flood penalties, no DNS or ident
look-ups, any number of clients from one address. Prints "READY irc=P ircs=P" once both ports
listen, and stops the server when standard input closes.
"""
import os
import subprocess
import sys
import time

from peer_common import ready_until_input_ends
from server_common import free_ports, make_certificate, start_group, stop_group


def write_config(folder, plain, tls):
    lines = ["[Global]", "Name = irc.example.test", "Info = Test IRC server", "AdminInfo1 = Test",
             "AdminInfo2 = Test", "AdminEMail = admin@example.test", "Listen = 127.0.0.1",
             "Ports = %d" % plain, "MotdPhrase = Hello from the test server", "ServerUID = nobody",
             "ServerGID = nogroup", "[Limits]", "MaxConnectionsIP = 0", "MaxPenaltyTime = 0",
             "[Options]", "DNS = no", "Ident = no", "PAM = no", "IncludeDir = %s/conf.d" % folder,
             "[SSL]", "CertFile = %s/cert.pem" % folder, "KeyFile = %s/key.pem" % folder,
             "DHFile = %s/dh.pem" % folder, "Ports = %d" % tls]
    with open(folder + "/ngircd.conf", "w") as f:
        f.write("\n".join(lines) + "\n")


def wait_listening(log, ports, server):
    """True once the log names every port as listening; false when the server ended first (a port
    was taken) or after thirty seconds."""
    wanted = ["Now listening on [127.0.0.1]:%d " % p for p in ports]
    for _ in range(600):
        if server.poll() is not None:
            return False
        with open(log, errors="replace") as f:
            text = f.read()
        if all(w in text for w in wanted):
            return True
        time.sleep(0.05)
    return False


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.chmod(folder, 0o755)
    os.makedirs(folder + "/conf.d")
    make_certificate(folder)
    subprocess.run(["openssl", "genpkey", "-genparam", "-algorithm", "DH", "-pkeyopt", "group:ffdhe2048",
                    "-out", folder + "/dh.pem"], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    for _ in range(5):
        plain, tls = free_ports(2)
        write_config(folder, plain, tls)
        log = folder + "/ngircd.log"
        server = start_group(["/usr/sbin/ngircd", "-n", "-f", folder + "/ngircd.conf"], log)
        if wait_listening(log, (plain, tls), server):
            break
        stop_group(server)
    else:
        sys.exit("ngircd did not listen; see %s/ngircd.log" % folder)
    try:
        ready_until_input_ends([("irc", plain), ("ircs", tls)])
    finally:
        stop_group(server)


if __name__ == "__main__":
    main()
