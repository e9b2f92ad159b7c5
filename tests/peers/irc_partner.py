"""A second chat user for the program tests: joins a channel on an IRC server and talks back.

usage: irc_partner.py PORT CHANNEL NICK

Registers as NICK on 127.0.0.1:PORT, joins CHANNEL (so it holds operator status there) and sets
its topic to "Plans for the week", then
prints one line per event the tests wait for: "JOINED" once in the channel; "LOCKED" once it
also holds "#locked", made invite-only; "SAW JOIN <nick>" when
another user joins, who is then given voice; "HEARD <nick> <text>" for text said in the channel,
answered there with "Answer to <text>" and privately with "A private word" ("op me" also gives the
sender operator status, "kick me" kicks the sender with the reason "as asked"); "SAW MODE <parameters>" for another user's mode line; "SAW TOPIC <topic>" for another user's topic; "KICKED <nick>
<reason>"; "SAW PART <nick>" and "SAW QUIT <nick>". Ends when standard input closes.
"""
import select
import socket
import sys


def send(sock, line):
    sock.sendall((line + "\r\n").encode())


def parse(line):
    prefix = ""
    if line.startswith(":"):
        prefix, line = line[1:].split(" ", 1)
    if " :" in line:
        head, trailing = line.split(" :", 1)
        params = head.split() + [trailing]
    else:
        params = line.split()
    return prefix.split("!", 1)[0], params[0].upper(), params[1:]


def say(text):
    print(text, flush=True)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    port, channel, nick = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    sock = socket.create_connection(("127.0.0.1", port))
    send(sock, "NICK " + nick)
    send(sock, "USER partner 0 * :Chat partner")
    buffer = b""
    while True:
        ready, _, _ = select.select([sock, sys.stdin], [], [])
        if sys.stdin in ready and not sys.stdin.readline():
            send(sock, "QUIT :done")
            return
        if sock not in ready:
            continue
        data = sock.recv(4096)
        if not data:
            return
        buffer += data
        while b"\r\n" in buffer:
            raw, buffer = buffer.split(b"\r\n", 1)
            sender, command, params = parse(raw.decode(errors="replace"))
            if command == "PING":
                send(sock, "PONG :" + params[-1])
            elif command == "001":
                send(sock, "JOIN " + channel)
                send(sock, "JOIN #locked")
            elif command == "JOIN" and sender == nick and params[0] == "#locked":
                send(sock, "MODE #locked +i")
            elif command == "JOIN" and sender == nick:
                send(sock, "TOPIC %s :Plans for the week" % channel)
            elif command == "TOPIC" and sender == nick:
                say("JOINED")
            elif command == "TOPIC":
                say("SAW TOPIC " + params[-1])
            elif command == "MODE" and params[0] == "#locked":
                say("LOCKED")
            elif command == "JOIN":
                say("SAW JOIN " + sender)
                send(sock, "MODE %s +v %s" % (channel, sender))
            elif command == "PRIVMSG" and params[0].lower() == channel.lower():
                say("HEARD %s %s" % (sender, params[1]))
                if params[1] == "op me":
                    send(sock, "MODE %s +o %s" % (channel, sender))
                if params[1] == "kick me":
                    send(sock, "KICK %s %s :as asked" % (channel, sender))
                send(sock, "PRIVMSG %s :Answer to %s" % (channel, params[1]))
                send(sock, "PRIVMSG %s :A private word" % sender)
            elif command == "MODE" and sender != nick:
                say("SAW MODE " + " ".join(params))
            elif command == "KICK":
                say("KICKED %s %s" % (params[1], params[-1]))
            elif command == "PART":
                say("SAW PART " + sender)
            elif command == "QUIT":
                say("SAW QUIT " + sender)


if __name__ == "__main__":
    main()
