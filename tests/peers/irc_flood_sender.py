"""A chat user that floods a channel, for the chat client's burst bench.

usage: irc_flood_sender.py PORT CHANNEL[,CHANNEL...] NICK

Registers as NICK on 127.0.0.1:PORT and joins the channels, then prints "JOINED". Each line
"TAG COUNT [CHANNEL]" on standard input sends COUNT messages "TAG line N ..." (N from 0) to that
channel (the first one when none is named), 1,000 every
10 ms (100,000 lines a second, far beyond what a server lets one user say, yet paced enough that
the server's 32 KiB write buffer for a reader never overflows), and prints "SENT TAG". Ends when
standard input closes.
"""
import select
import socket
import sys
import time

FILLER = "the quick brown fox jumps over the lazy dog"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    port, channels, nick = int(sys.argv[1]), sys.argv[2].split(","), sys.argv[3]
    sock = socket.create_connection(("127.0.0.1", port))
    sock.sendall(("NICK %s\r\nUSER flood 0 * :Flood\r\n" % nick).encode())
    buffer = b""
    joined = False
    waiting = set(channels)
    while True:
        ready, _, _ = select.select([sock] + ([sys.stdin] if joined else []), [], [])
        if sys.stdin in ready:
            order = sys.stdin.readline()
            if not order:
                sock.sendall(b"QUIT :done\r\n")
                return
            words = order.split()
            tag, count = words[0], words[1]
            channel = words[2] if len(words) > 2 else channels[0]
            for start in range(0, int(count), 1000):
                lines = "".join("PRIVMSG %s :%s line %d %s\r\n" % (channel, tag, i, FILLER)
                                for i in range(start, min(start + 1000, int(count))))
                sock.sendall(lines.encode())
                time.sleep(0.01)
            print("SENT " + tag, flush=True)
        if sock not in ready:
            continue
        data = sock.recv(65536)
        if not data:
            return
        buffer += data
        while b"\r\n" in buffer:
            raw, buffer = buffer.split(b"\r\n", 1)
            words = raw.decode(errors="replace").split()
            if words and words[0] == "PING":
                sock.sendall(("PONG %s\r\n" % words[-1]).encode())
            elif len(words) > 1 and words[1] == "001":
                sock.sendall(("JOIN %s\r\n" % ",".join(channels)).encode())
            elif len(words) > 3 and words[1] == "366" and not joined:
                waiting.discard(words[3])
                if not waiting:
                    joined = True
                    print("JOINED", flush=True)


if __name__ == "__main__":
    main()
