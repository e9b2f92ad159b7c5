"""INN (innd with nnrpd) on loopback for the news client tests, from a folder of its own.

usage: inn_peer.py DIR

DIR must be an empty folder. Groups: test.one and test.two (empty, posting allowed); test.huge,
whose active line claims articles 1 to 2,000,000,000 (LIST shows it; GROUP counts what is stored);
test.new, made once INN runs (NEWGROUPS names it). Readers and posters from localhost need no login.
STARTTLS uses DIR/etc/cert.pem (names localhost and 127.0.0.1). Prints "READY nntp=P" once innd
greets, and shuts INN down when standard input closes.
"""
import os
import pwd
import subprocess
import sys

from peer_common import ready_until_input_ends
from server_common import free_ports, make_certificate, start_group, stop_group, wait_banner

BIN = "/usr/lib/news/bin"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.chmod(folder, 0o755)
    for sub in ("etc", "db", "run", "log", "tmp", "spool/articles", "spool/overview", "spool/incoming/bad",
                "spool/outgoing"):
        os.makedirs(os.path.join(folder, sub))
    make_certificate(folder + "/etc")
    env = dict(os.environ, INNCONF=folder + "/etc/inn.conf")
    # Another process may take the port between its choice and innd's start: innd then exits, and only
    # a greeting naming this run's host counts as its own.
    host = "news-%s.example.test" % os.urandom(6).hex()
    settings = [("pathnews", folder), ("pathbin", BIN), ("pathcontrol", BIN + "/control"),
                ("bindaddress", "127.0.0.1"), ("domain", "example.test"), ("pathhost", host),
                ("organization", '"Test news"'), ("mta", '"/bin/true %s"'), ("ovmethod", "tradindexed"),
                ("hismethod", "hisv6"), ("enableoverview", "true"), ("doinnwatch", "false"),
                ("pgpverify", "false"), ("tlscertfile", folder + "/etc/cert.pem"),
                ("tlskeyfile", folder + "/etc/key.pem"), ("nnrpdloadlimit", 0),  # busy test machines: no load limit
                ("allownewnews", "true")]

    def configure(port):
        with open(env["INNCONF"], "w") as f:  # rewritten in place: keeps the owner given below
            f.writelines("%s: %s\n" % pair for pair in settings + [("port", port)])

    configure(119)
    files = {
        "etc/storage.conf": "method tradspool {\n  newsgroups: *\n  class: 0\n}\n",
        "etc/readers.conf": 'auth "local" {\n  hosts: "localhost, 127.0.0.1, ::1"\n  default: "<local>"\n}\n'
                            'access "local" {\n  users: "<local>"\n  newsgroups: "*"\n  access: RPAN\n}\n',
        "etc/incoming.conf": 'peer ME {\n  hostname: "news.invalid"\n}\n',
        "etc/newsfeeds": "ME:*,!junk,!control*::\n",
        "db/active": "control 0000000000 0000000001 n\ncontrol.cancel 0000000000 0000000001 n\n"
                     "junk 0000000000 0000000001 n\ntest.one 0000000000 0000000001 y\n"
                     "test.two 0000000000 0000000001 y\ntest.huge 2000000000 0000000001 y\n",
        "db/newsgroups": "test.one\tFirst test group.\ntest.two\tSecond test group.\n"
                         "test.huge\tA group that claims two thousand million articles.\n",
        "db/active.times": "", "db/history": "",
    }
    for name, text in files.items():
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)
    run_as = []
    if os.geteuid() == 0:  # innd started as root runs as news
        news = pwd.getpwnam("news")
        for path, dirs, names in os.walk(folder):
            for name in [path] + [os.path.join(path, n) for n in dirs + names]:
                os.chown(name, news.pw_uid, news.pw_gid)
        run_as = ["runuser", "-u", "news", "--"]
    subprocess.run(run_as + [BIN + "/makedbz", "-i", "-o", "-s", "1000"], cwd=folder + "/db", env=env, check=True)
    for _ in range(5):
        (port,) = free_ports(1)
        configure(port)
        server = start_group([BIN + "/innd", "-f", "-N"], folder + "/innd.out", env)
        if wait_banner(port, b"200", host.encode(), server):
            break
        stop_group(server)
    else:
        sys.exit("innd did not greet; see %s/innd.out" % folder)
    try:
        # Made while running, so that NEWGROUPS has a group to name.
        subprocess.run([BIN + "/ctlinnd", "-t", "10", "newgroup", "test.new", "y", "tester"], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        ready_until_input_ends([("nntp", port)])
    finally:
        subprocess.run([BIN + "/ctlinnd", "-t", "10", "shutdown", "done"], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        stop_group(server)


if __name__ == "__main__":
    main()
