"""An SMTP sink on loopback for the mail sending tests, on aiosmtpd (Debian's python3-aiosmtpd).

usage: smtp_peer.py DIR

Offers STARTTLS on "smtp" and implicit TLS on "smtps" with DIR/cert.pem (made here, for localhost
and 127.0.0.1), and AUTH PLAIN, LOGIN and CRAM-MD5 for the user "tester" with the password
"secret". Each message received is written whole to DIR/mail/N.eml as the client sent it (after
the removal of the dot-stuffing), after two lines "X-Envelope-From:" and "X-Envelope-To:". Prints
"READY smtp=P smtps=P" and serves until standard input closes.
"""
import hmac
import logging
import os
import secrets
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

from peer_common import ready_until_input_ends
from server_common import free_ports, make_certificate

USERS = {b"tester": b"secret"}


def authenticator(server, session, envelope, mechanism, data):  # PLAIN and LOGIN
    ok = isinstance(data, LoginPassword) and USERS.get(data.login) == data.password
    return AuthResult(success=ok, handled=False)  # handled=False: aiosmtpd answers 235/535 itself


class Sink:
    def __init__(self, folder):
        self.folder = folder

    async def handle_DATA(self, server, session, envelope):
        names = os.listdir(self.folder)
        path = "%s/%d.eml" % (self.folder, len([n for n in names if n.endswith(".eml")]) + 1)
        with open(path + ".tmp", "wb") as f:  # renamed after writing: readers never see half a file
            f.write(b"X-Envelope-From: %s\r\nX-Envelope-To: %s\r\n"
                    % (envelope.mail_from.encode(), ",".join(envelope.rcpt_tos).encode()))
            f.write(envelope.original_content or envelope.content)
        os.rename(path + ".tmp", path)
        return "250 2.0.0 OK queued"

    async def auth_CRAM__MD5(self, server, args):  # the method name gives the mechanism "CRAM-MD5"
        challenge = ("<%s@localhost>" % secrets.token_hex(8)).encode()
        answer = await server.challenge_auth(challenge)  # comes back base64-decoded
        user, _, digest = answer.partition(b" ") if isinstance(answer, bytes) else (b"", b"", b"")
        good = hmac.new(USERS.get(user, b"\0"), challenge, "md5").hexdigest().encode()
        return AuthResult(success=user in USERS and hmac.compare_digest(good, digest), handled=False,
                          auth_data=LoginPassword(user, b""))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    logging.basicConfig(level=logging.CRITICAL)  # refused logins are what the tests provoke
    folder = sys.argv[1]
    make_certificate(folder)
    os.makedirs(folder + "/mail", exist_ok=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(folder + "/cert.pem", folder + "/key.pem")
    common = dict(hostname="127.0.0.1", server_hostname="localhost", authenticator=authenticator,
                  auth_require_tls=False, data_size_limit=64 * 1024 * 1024)
    sink = Sink(folder + "/mail")
    # Another process may take a port between its choice and the bind: then choose again.
    for _ in range(5):
        smtp, smtps = free_ports(2)
        controllers = [Controller(sink, port=smtp, tls_context=context, **common),
                       Controller(sink, port=smtps, ssl_context=context, **common)]
        try:
            for c in controllers:
                c.start()  # returns once the port answers
            break
        except Exception:
            for c in controllers:
                try:
                    c.stop()
                except Exception:
                    pass
    else:
        sys.exit("the SMTP sink could not take its ports")
    try:
        ready_until_input_ends([("smtp", smtp), ("smtps", smtps)])
    finally:
        for c in controllers:
            c.stop()


if __name__ == "__main__":
    main()
