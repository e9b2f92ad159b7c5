"""What the peers that run Debian servers (Dovecot, INN, the SMTP sink) share: ports, a certificate,
the server's process group."""

def free_ports(count):
    """Free loopback ports; a server started on them soon after almost always gets them."""
    import socket
    sockets = [socket.socket() for _ in range(count)]
    for s in sockets:
        s.bind(("127.0.0.1", 0))
    ports = [s.getsockname()[1] for s in sockets]
    for s in sockets:
        s.close()
    return ports


def make_certificate(folder):
    """A self-signed server certificate folder/cert.pem (key folder/key.pem) for localhost and 127.0.0.1."""
    import subprocess
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1",
                    "-keyout", folder + "/key.pem", "-out", folder + "/cert.pem"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def start_group(command, log, env=None):
    """Starts command in a process group of its own, output to the file log."""
    import subprocess
    with open(log, "wb") as out:
        return subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                                start_new_session=True, env=env)


def stop_group(process):
    """Ends process and everything it started: TERM to its group, KILL after five seconds."""
    import os
    import signal
    import subprocess
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            pass
        try:
            process.wait(5)
            return
        except subprocess.TimeoutExpired:
            pass


def wait_banner(port, prefix, token=b"", process=None):
    """True once a connection to port greets with a line starting with prefix and holding token
    (within thirty seconds: a server started while the whole suite runs in parallel can take more
    than ten to greet). False at once when process ended: it could not take its port, and a greeting
    there would come from whoever did."""
    import socket
    import time
    for _ in range(300):
        if process is not None and process.poll() is not None:
            return False
        try:
            with socket.create_connection(("127.0.0.1", port), 1) as s:
                line = s.makefile("rb").readline()
                if line.startswith(prefix) and token in line:
                    return True
        except OSError:
            pass
        time.sleep(0.1)
    return False
