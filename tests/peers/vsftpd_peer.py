"""vsftpd on a free loopback port: anonymous read-only access to a copy of ANON, and the virtual
user tester (password secret) in a copy of USER; passive mode, explicit TLS with CERT and KEY.

Usage: vsftpd_peer.py CERT KEY ANON USER. Prints "READY ftp=PORT" once the server greets; stops it
(and the sessions it forked) when standard input closes.

vsftpd reads its PAM service only from /etc/pam.d, so the server runs in a private mount namespace
with the test's PAM file mounted over /etc/pam.d/vsftpd; the system's file is not touched.
"""
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

from peer_common import ready_until_input_ends


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def greets(port):
    try:
        with socket.create_connection(("127.0.0.1", port), 1) as s:
            return s.makefile("rb").readline().startswith(b"220")
    except OSError:
        return False


def stop(server):
    children = subprocess.run(["ps", "-o", "pid=", "--ppid", str(server.pid)], capture_output=True,
                              text=True).stdout.split()
    for child in children:
        try:
            os.killpg(int(child), signal.SIGTERM)
        except OSError:
            pass
    os.killpg(server.pid, signal.SIGTERM)
    try:
        server.wait(5)
    except subprocess.TimeoutExpired:
        os.killpg(server.pid, signal.SIGKILL)
        server.wait()


def main():
    cert, key, anon, user = sys.argv[1:5]
    folder = tempfile.mkdtemp()
    os.chmod(folder, 0o755)
    for name in ("empty", "users"):
        os.mkdir(os.path.join(folder, name), 0o755)
    shutil.copytree(anon, os.path.join(folder, "anon"))
    shutil.copytree(user, os.path.join(folder, "users", "tester"))
    shutil.copy(cert, os.path.join(folder, "cert.pem"))
    shutil.copy(key, os.path.join(folder, "key.pem"))
    for root, dirs, files in os.walk(os.path.join(folder, "anon")):
        for name in dirs:
            os.chmod(os.path.join(root, name), 0o755)
        for name in files:
            os.chmod(os.path.join(root, name), 0o644)
    os.chmod(os.path.join(folder, "anon"), 0o755)
    subprocess.run(["chown", "-R", "ftp:ftp", os.path.join(folder, "users", "tester")], check=True)
    subprocess.run(["perl", "-MDB_File", "-e",
                    'tie my %h, "DB_File", $ARGV[0], O_RDWR|O_CREAT, 0600, $DB_HASH or die $!; $h{tester} = "secret"',
                    os.path.join(folder, "users.db")], check=True)
    with open(os.path.join(folder, "pam"), "w") as f:
        f.write("auth required pam_userdb.so db=%s/users\naccount required pam_userdb.so db=%s/users\n"
                % (folder, folder))
    for attempt in range(5):
        port = free_port()
        settings = [
            "listen=YES", "listen_address=127.0.0.1", "listen_port=%d" % port, "background=NO",
            "secure_chroot_dir=%s/empty" % folder, "anonymous_enable=YES", "anon_root=%s/anon" % folder,
            "no_anon_password=YES", "local_enable=YES", "write_enable=YES", "local_umask=022", "guest_enable=YES",
            "guest_username=ftp", "virtual_use_local_privs=YES", "user_sub_token=$USER",
            "local_root=%s/users/$USER" % folder, "chroot_local_user=YES", "allow_writeable_chroot=YES",
            "pam_service_name=vsftpd", "pasv_enable=YES", "delay_failed_login=0", "ssl_enable=YES",
            "rsa_cert_file=%s/cert.pem" % folder, "rsa_private_key_file=%s/key.pem" % folder, "allow_anon_ssl=YES",
            "force_local_logins_ssl=NO", "force_local_data_ssl=NO", "require_ssl_reuse=NO",
            "vsftpd_log_file=%s/vsftpd.log" % folder, "log_ftp_protocol=YES",
        ]
        with open(os.path.join(folder, "vsftpd.conf"), "w") as f:
            f.write("\n".join(settings) + "\n")
        server = subprocess.Popen(
            ["unshare", "--mount", "--propagation", "private", "sh", "-c",
             'mount --bind "$1/pam" /etc/pam.d/vsftpd && exec /usr/sbin/vsftpd "$1/vsftpd.conf"', "sh", folder],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        for _ in range(100):
            if server.poll() is not None or greets(port):
                break
            time.sleep(0.05)
        if server.poll() is None and greets(port):
            break
        server.wait()  # the port was taken meanwhile: another try
    else:
        sys.exit("vsftpd did not start")
    try:
        ready_until_input_ends([("ftp", port)])
    finally:
        stop(server)
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
