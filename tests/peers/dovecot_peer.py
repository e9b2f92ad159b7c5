"""Dovecot on loopback for the mail client tests: IMAP and POP3, plain and implicit TLS.

usage: dovecot_peer.py DIR USER...

DIR must be an empty folder with a short path (Dovecot's sockets live in it). Each USER gets the
password "secret" and an empty maildir DIR/home/USER/Maildir that a test fills with message files
(new/NAME, or cur/NAME:2,FLAGS). The server certificate DIR/cert.pem names localhost and
127.0.0.1. "imapstrip" and "pop3strip" relay to the plain ports as a man in the middle would who
removes the offer of STARTTLS (STLS), writing what the client sent to DIR/stripped-PORT.log;
"pop3nouidl" relays to POP3 hiding the UIDL capability, "imapnoesearch" to IMAP hiding STARTTLS
and ESEARCH (of sessions without TLS).
Prints "READY imap=P imaps=P pop3=P pop3s=P imapstrip=P pop3strip=P pop3nouidl=P imapnoesearch=P"
once both greet,
and stops Dovecot when standard input closes.
"""
import os
import pwd
import re
import socket
import sys
import threading

from peer_common import ready_until_input_ends
from server_common import free_ports, make_certificate, start_group, stop_group, wait_banner


class StrippingRelay:
    """Relays loopback connections to a port, dropping capabilities from what the server offers."""

    def __init__(self, target, folder, pop3_capability=b"STLS", imap_capabilities=b"STARTTLS"):
        self.target = target
        self.pop3_capability = pop3_capability
        self.imap_capabilities = imap_capabilities
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        self.log = os.path.join(folder, "stripped-%d.log" % self.port)
        open(self.log, "wb").close()
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            client, _ = self.listener.accept()
            server = socket.create_connection(("127.0.0.1", self.target))
            threading.Thread(target=self.upstream, args=(client, server), daemon=True).start()
            threading.Thread(target=self.downstream, args=(server, client), daemon=True).start()

    def upstream(self, client, server):
        with open(self.log, "ab", buffering=0) as log:
            try:
                while data := client.recv(65536):
                    log.write(data)
                    server.sendall(data)
            except OSError:
                pass
        server.close()

    def downstream(self, server, client):
        try:
            while data := server.recv(65536):
                data = re.sub(rb"(?m)^" + self.pop3_capability + rb"\r\n", b"", data)  # a POP3 capability line
                client.sendall(re.sub(rb" (?:" + self.imap_capabilities + rb")(?=[ \]\r])", b"", data))
        except OSError:
            pass
        client.close()


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    folder, users = sys.argv[1], sys.argv[2:]
    os.chmod(folder, 0o755)  # the auth process runs as another user and reads the user list
    make_certificate(folder)
    for sub in ("run", "state"):
        os.makedirs(os.path.join(folder, sub))
    root = os.geteuid() == 0
    # As root the mail processes run as nobody (Dovecot refuses uid 0); otherwise as the caller.
    owner = pwd.getpwnam("nobody") if root else pwd.getpwuid(os.geteuid())
    group = "nogroup" if root else str(owner.pw_gid)
    with open(os.path.join(folder, "passwd"), "w") as f:
        for user in users:
            home = os.path.join(folder, "home", user)
            for sub in ("cur", "new", "tmp"):
                os.makedirs(os.path.join(home, "Maildir", sub))
            # Clear text: CRAM-MD5 needs the password itself.
            f.write("%s:{PLAIN}secret:%d:%d::%s::\n" % (user, owner.pw_uid, owner.pw_gid, home))
            if root:
                for path, dirs, _ in os.walk(home):
                    os.chown(path, owner.pw_uid, owner.pw_gid)
                    for d in dirs:
                        os.chown(os.path.join(path, d), owner.pw_uid, owner.pw_gid)
    # Another process may take a port between its choice and Dovecot's start: Dovecot then exits,
    # and only a greeting carrying this run's token counts as its own.
    token = "peer %s" % os.urandom(6).hex()
    for _ in range(5):
        imap, imaps, pop3, pop3s = free_ports(4)
        lines = [
            "protocols = imap pop3", "listen = 127.0.0.1", "base_dir = %s/run" % folder,
            "state_dir = %s/state" % folder, "log_path = %s/dovecot.log" % folder,
            "ssl_cert = <%s/cert.pem" % folder, "ssl_key = <%s/key.pem" % folder,
            "disable_plaintext_auth = no", "auth_mechanisms = plain login cram-md5", "auth_failure_delay = 0",
            "mail_location = maildir:~/Maildir", "first_valid_uid = 0",
            "login_greeting = Dovecot ready (%s)." % token,
            "passdb {", "driver = passwd-file", "args = scheme=PLAIN %s/passwd" % folder, "}",
            "userdb {", "driver = passwd-file", "args = %s/passwd" % folder, "}",
        ]
        if not root:
            lines += ["default_internal_user = %s" % owner.pw_name, "default_login_user = %s" % owner.pw_name]
        for service, plain, tls, pp, tp in (("imap-login", "imap", "imaps", imap, imaps),
                                            ("pop3-login", "pop3", "pop3s", pop3, pop3s)):
            lines += ["service %s {" % service, "inet_listener %s {" % plain, "port = %d" % pp, "}",
                      "inet_listener %s {" % tls, "port = %d" % tp, "}", "}"]
        config = os.path.join(folder, "dovecot.conf")
        with open(config, "w") as f:
            f.write("\n".join(lines) + "\n")
        server = start_group(["/usr/sbin/dovecot", "-c", config, "-F"], os.path.join(folder, "stdout.log"))
        # The greeting waits for the auth process: wait for it, not for the port.
        if (wait_banner(imap, b"* OK", token.encode(), server) and
                wait_banner(pop3, b"+OK", token.encode(), server)):
            break
        stop_group(server)
    else:
        sys.exit("dovecot did not greet; see %s/dovecot.log" % folder)
    try:
        relays = [StrippingRelay(imap, folder), StrippingRelay(pop3, folder), StrippingRelay(pop3, folder, b"UIDL"),
                  StrippingRelay(imap, folder, imap_capabilities=b"STARTTLS|ESEARCH")]
        ready_until_input_ends([("imap", imap), ("imaps", imaps), ("pop3", pop3), ("pop3s", pop3s),
                                ("imapstrip", relays[0].port), ("pop3strip", relays[1].port),
                                ("pop3nouidl", relays[2].port), ("imapnoesearch", relays[3].port)])
    finally:
        stop_group(server)


if __name__ == "__main__":
    main()
