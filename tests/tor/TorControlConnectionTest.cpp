/*
 * Tests the tor control connection against small socket servers on loopback, each on its own
 * thread, so that framing, limits and logging are checked over real TCP. One server plays back
 * scripted replies and records the commands it got; the other floods the client until it hangs up.
 * The client's two callbacks, for log lines and for events, append to locals that the tests then
 * compare. Asking the scripted server for its received lines waits for its thread, which ends
 * after the last step or when the client disconnects. The tables for quoting and for masking
 * logged lines need no server.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tor/TorControlConnection.h"

using namespace tor;
using namespace Qt::StringLiterals;

namespace {

// A one-connection server on loopback: reads one line per scripted step and answers it with the
// step's chunks, pausing between chunks so a reply arrives bit by bit.
class TScriptedTor {
public:
    // The answer to one received line. A chunk need not be a whole reply line, so a line can be
    // split between two sends.
    struct TStep {
        QList<QByteArray> Chunks;
    };

    // The socket is already listening when the constructor returns, so a client can connect at
    // once; the kernel queues the connection until the thread accepts it.
    explicit TScriptedTor(QList<TStep> aSteps) : FSteps(std::move(aSteps)) {
        FListen = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which makes the kernel choose a free one;
        // getsockname then tells which.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(FListen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(FListen, 1);
        socklen_t size = sizeof address;
        ::getsockname(FListen, reinterpret_cast<sockaddr*>(&address), &size);
        FPort = ntohs(address.sin_port);
        FThread = std::thread([this] { Run(); });
    }
    // The join comes before the close because Run uses the listening socket. The thread may have
    // been joined by Received already, hence the check. The join waits for accept too, so a client
    // has to have connected.
    ~TScriptedTor() {
        if (FThread.joinable())
            FThread.join();
        ::close(FListen);
    }
    [[nodiscard]] uint16_t Port() const { return FPort; }
    // The lines the client sent, once the connection is over.
    [[nodiscard]] QList<QByteArray> Received() {
        // After the join the thread can no longer append to FReceived, so the list is read without
        // a lock.
        if (FThread.joinable())
            FThread.join();
        return FReceived;
    }

private:
    // Bytes beyond the current line stay in the buffer for the next step, so commands may arrive
    // split or joined. Once the steps run out the connection is closed, which a client still
    // waiting for a reply sees as the end of it.
    void Run() {
        const int peer = ::accept(FListen, nullptr, nullptr);
        QByteArray buffer;
        for (const TStep& step : FSteps) {
            qsizetype end;
            while ((end = buffer.indexOf("\r\n")) < 0) {
                char chunk[512];
                const ssize_t got = ::recv(peer, chunk, sizeof chunk, 0);
                // Zero means the client closed, a negative value an error; the remaining steps are
                // dropped either way.
                if (got <= 0) {
                    ::close(peer);
                    return;
                }
                buffer.append(chunk, got);
            }
            FReceived << buffer.left(end);
            // The two extra bytes are the CR and LF: for "QUIT\r\n" end is 4 and 6 bytes go.
            buffer.remove(0, end + 2);
            // MSG_NOSIGNAL turns a send to a closed connection into an error instead of a SIGPIPE,
            // which would end the whole test program.
            for (const QByteArray& chunk : step.Chunks) {
                // TCP keeps no message boundaries: without the pause several chunks could reach
                // the client in a single read, and its handling of split lines would go untested.
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                ::send(peer, chunk.constData(), chunk.size(), MSG_NOSIGNAL);
            }
        }
        ::close(peer);
    }

    QList<TStep> FSteps;
    QList<QByteArray> FReceived;
    int FListen {-1};
    uint16_t FPort {0};
    std::thread FThread;
};

// A one-connection server on loopback that reads the command, answers aHead, and then sends aRepeat
// again and again (pausing aPause between) until the client closes or FloodLimit passes.
class TFloodingTor {
public:
    // Ends the server's thread even if the client never hangs up. The test wants the client back
    // within half of it, which tells a client that gave up from a flood that ran out.
    static constexpr auto FloodLimit = std::chrono::seconds(60);

    // A pause of zero means an unpaced flood, sent 64 repeats to a write: for the 9 bytes of
    // "250-x=1\r\n" that is 576 bytes at a time.
    TFloodingTor(QByteArray aHead, QByteArray aRepeat, std::chrono::microseconds aPause)
        : FHead(std::move(aHead)), FRepeat(std::move(aRepeat)), FPause(aPause) {
        FListen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(FListen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(FListen, 1);
        socklen_t size = sizeof address;
        ::getsockname(FListen, reinterpret_cast<sockaddr*>(&address), &size);
        FPort = ntohs(address.sin_port);
        FThread = std::thread([this] { Run(); });
    }
    // Waits until Run has seen a send fail after the client closed, or until the flood limit has
    // passed.
    ~TFloodingTor() {
        FThread.join();
        ::close(FListen);
    }
    [[nodiscard]] uint16_t Port() const { return FPort; }

private:
    void Run() {
        const int peer = ::accept(FListen, nullptr, nullptr);
        char chunk[512];
        // The command is not parsed; any bytes start the answer. With an empty head the send
        // returns 0, which equals the head's size, so the flood still follows.
        if (::recv(peer, chunk, sizeof chunk, 0) > 0 &&
            ::send(peer, FHead.constData(), FHead.size(), MSG_NOSIGNAL) == FHead.size()) {
            // Many repeats a write, unless they are paced.
            const QByteArray block = FPause.count() > 0 ? FRepeat : FRepeat.repeated(64);
            const auto end = std::chrono::steady_clock::now() + FloodLimit;
            // A failed or short send ends the loop, which is how a client that closed stops the
            // flood. The clock is looked at only between sends.
            while (std::chrono::steady_clock::now() < end &&
                   ::send(peer, block.constData(), block.size(), MSG_NOSIGNAL) == block.size()) {
                if (FPause.count() > 0)
                    std::this_thread::sleep_for(FPause);
            }
        }
        ::close(peer);
    }

    QByteArray FHead;
    QByteArray FRepeat;
    std::chrono::microseconds FPause;
    int FListen {-1};
    uint16_t FPort {0};
    std::thread FThread;
};

} // namespace

// A reply that would not end (lines without an end line, a data block without its dot, events that
// keep the reply from coming) ends at the reply's caps or deadline: the connection is closed and
// the log tells why. The flood lasts a minute; the reply deadline is a second and a half.
TEST(TorControlConnection, AReplyThatWouldNotEndClosesTheConnectionAtItsCapOrDeadline) {
    using namespace std::chrono_literals;
    // Logged is a fragment that the last log line must contain. An empty Head means that the
    // repeats start the answer.
    struct TCase {
        const char* Name;
        QByteArray Head;
        QByteArray Repeat;
        std::chrono::microseconds Pause;
        // The caps' cases get a deadline a loaded machine cannot reach first.
        int DeadlineMs;
        const char* Logged;
    };
    // Each flood is shaped to reach one limit first. 200000 lines of 9 bytes are only 1.8 MB, so
    // the first case meets the line cap. Lines of 1002 bytes reach 32 MB after some 33,000 lines,
    // well before that cap. With at least 1 ms between events, no more than about 1500 fit into
    // 1.5 s, so the third case meets its deadline.
    const TCase cases[] = {
        {"endless 250- lines", {}, "250-x=1\r\n", 0us, 25000, "longer than 200000 lines"},
        {"a data block without its dot", "250+config-text=\r\n", QByteArray(1000, 'a') + "\r\n", 0us, 25000,
         "or 32 MB"},
        {"events that keep the reply from coming",
         {},
         "650 STATUS_CLIENT NOTICE CIRCUIT_ESTABLISHED\r\n",
         1000us,
         1500,
         "took longer than 1.5 s"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFloodingTor server(c.Head, c.Repeat, c.Pause);
        QStringList log;
        qsizetype events = 0;
        TTorControlConnection connection([&](const QStringList& aLines) { log << aLines; },
                                         [&](const QString&) { ++events; });
        connection.SetReplyDeadline(c.DeadlineMs);
        ASSERT_TRUE(connection.Connect(u"127.0.0.1"_s, server.Port(), 2000));
        const auto started = std::chrono::steady_clock::now();
        // The server floods in answer to the first command, so Authenticate is the call that has
        // to give up.
        EXPECT_FALSE(connection.Authenticate(u"secret"_s));
        EXPECT_LT(std::chrono::steady_clock::now() - started, TFloodingTor::FloodLimit / 2);
        EXPECT_FALSE(connection.Connected());
        EXPECT_LE(events, TTorControlConnection::MaxReplyLines);
        // This must stop the test, since last() may not be called on an empty list.
        ASSERT_FALSE(log.isEmpty());
        EXPECT_TRUE(log.last().contains(QString::fromLatin1(c.Logged))) << log.last().toStdString();
        EXPECT_TRUE(log.last().contains(u"the control connection was closed"_s));
    }
}

// A quote and a backslash each gain a backslash. A CR or LF makes the whole value fail instead of
// being escaped: the protocol ends a command at a line break, so the rest of the value, here
// SIGNAL HALT, would run as a command of its own.
TEST(TorControlConnection, QuotingTable) {
    EXPECT_EQ(QuoteTorValue(u"plain"_s), QByteArray("\"plain\""));
    EXPECT_EQ(QuoteTorValue(uR"(a"b\c)"_s), QByteArray(R"("a\"b\\c")"));
    EXPECT_EQ(QuoteTorValue(u"x\r\nSIGNAL HALT"_s), std::nullopt);
    EXPECT_EQ(QuoteTorValue(u"x\nQUIT"_s), std::nullopt);
}

// A masked value ends at its closing quote, not at the first space or escaped quote: in "s e\"c"
// both lie inside the password, and UseBridges=1 behind it must still be shown. Proxy addresses
// stay readable.
TEST(TorControlConnection, SecretsNeverReachTheLog) {
    EXPECT_EQ(TorLoggedCommand("AUTHENTICATE \"pw\""), u"AUTHENTICATE..."_s);
    EXPECT_EQ(TorLoggedCommand(R"(SETCONF Socks5Proxy="p:1" Socks5ProxyPassword="s e\"c" UseBridges=1)"),
              uR"(SETCONF Socks5Proxy="p:1" Socks5ProxyPassword=... UseBridges=1)"_s);
    EXPECT_EQ(TorLoggedCommand(R"(SETCONF HTTPSProxyAuthenticator="u:pw")"),
              u"SETCONF HTTPSProxyAuthenticator=..."_s);
}

TEST(TorControlConnection, RepliesAreReadToTheirEndLineWhateverTheGaps) {
    TScriptedTor server({
        {{"250 OK\r\n"}},
        // A reply in chunks with events between its lines, and a data block.
        {{"250-version=0.4", ".9\r\n", "650 STATUS_CLIENT NOTICE CIRCUIT_ESTABLISHED\r\n",
          "250+config-text=\r\nSocksPort 9050\r\n", "..dotted\r\n.\r\n", "250 OK\r\n"}},
        {{"552 Unrecognized key\r\n"}},
    });
    QStringList log;
    QStringList events;
    TTorControlConnection connection([&](const QStringList& aLines) { log << aLines; },
                                     [&](const QString& aLine) { events << aLine; });
    ASSERT_TRUE(connection.Connect(u"127.0.0.1"_s, server.Port(), 2000));
    ASSERT_TRUE(connection.Authenticate(u"pa\"ss"_s));
    // Its version line arrives in two sends and must be joined to 250-version=0.4.9. The event
    // after it goes to the callback and not into Lines, "..dotted" loses one dot, and the lone dot
    // that closes the block is not kept.
    const TTorReply info = connection.Command("GETINFO version config-text");
    EXPECT_TRUE(info.Ok());
    EXPECT_EQ(info.Lines, (QStringList {u"250-version=0.4.9"_s, u"250+config-text="_s, u"SocksPort 9050"_s,
                                        u".dotted"_s, u"250 OK"_s}));
    EXPECT_EQ(events, QStringList {u"650 STATUS_CLIENT NOTICE CIRCUIT_ESTABLISHED"_s});
    const TTorReply refused = connection.Command("GETCONF Nope");
    EXPECT_EQ(refused.Code, 552);
    EXPECT_FALSE(refused.Ok());
    // One string to the caller, but two commands on the wire, so it has to fail.
    EXPECT_FALSE(connection.Command("GETCONF A\r\nSIGNAL HALT").Ok());
    connection.Disconnect();
    EXPECT_EQ(server.Received(), (QList<QByteArray> {R"(AUTHENTICATE "pa\"ss")",
                                                     "GETINFO version config-text", "GETCONF Nope"}));
    // The password starts with these two letters, so nothing else that gets logged in this test
    // may contain them.
    EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(u"pa"_s));
}

// The hyphen in "250-" promises a further line. The server has no step left after this one and
// closes, so the end line never comes and the command must fail rather than return a partial
// reply.
TEST(TorControlConnection, AReplyCutByTheServerFails) {
    TScriptedTor server({{{"250-version=1\r\n"}}});
    TTorControlConnection connection({}, {});
    ASSERT_TRUE(connection.Connect(u"127.0.0.1"_s, server.Port(), 2000));
    EXPECT_FALSE(connection.Command("GETINFO version").Ok());
}

// The refused block must not reach the server, where it would use up the second step. That GETINFO
// still gets its answer, and that the received lines hold nothing between the two commands, shows
// that nothing was sent and that the connection stays usable.
TEST(TorControlConnection, AConfigurationBlockWithALoneCarriageReturnIsNotSent) {
    TScriptedTor server({{{"250 OK\r\n"}}, {{"250-version=1\r\n250 OK\r\n"}}});
    TTorControlConnection connection({}, {});
    ASSERT_TRUE(connection.Connect(u"127.0.0.1"_s, server.Port(), 2000));
    ASSERT_TRUE(connection.Authenticate(u"pw"_s));
    EXPECT_FALSE(connection.LoadConf(u"SocksPort 0\rSIGNAL HALT"_s).Ok());
    EXPECT_TRUE(connection.Command("GETINFO version").Ok());
    connection.Disconnect();
    EXPECT_EQ(server.Received(), (QList<QByteArray> {R"(AUTHENTICATE "pw")", "GETINFO version"}));
}

TEST(TorControlConnection, LoggedLinesHideProxyPasswordsTable) {
    // Command chooses the function under test: TorLoggedCommand for a line sent,
    // TorLoggedReplyLine for a line received.
    struct TCase {
        const char* Name;
        bool Command;
        const char* Line;
        const char* Logged;
    };
    // Masking starts after the separator, which is kept, so a tab stays a tab. Rows that only name
    // an option, such as "250-Socks5ProxyPassword", have nothing to hide and come back unchanged,
    // as do options other than the password ones. In the quoted row the mask must run past the
    // space, or ter2 would be left showing.
    const TCase cases[] = {
        // Tor takes keywords in any case, so a lower-case command still carries the password.
        {"lower-case authenticate", true, R"(authenticate "hunter2")", "AUTHENTICATE..."},
        {"mixed-case authenticate with a cookie", true, "Authenticate 0a1b2c", "AUTHENTICATE..."},
        {"getconf names no value", true, "GETCONF Socks5ProxyPassword HTTPSProxy",
         "GETCONF Socks5ProxyPassword HTTPSProxy"},
        {"getconf answer", false, "250 Socks5ProxyPassword=hunter2", "250 Socks5ProxyPassword=..."},
        {"mid line quoted", false, R"(250-HTTPSProxyAuthenticator="me:hun ter2")",
         "250-HTTPSProxyAuthenticator=..."},
        {"unset option", false, "250-Socks5ProxyPassword", "250-Socks5ProxyPassword"},
        {"other option", false, "250 Socks5ProxyUsername=me", "250 Socks5ProxyUsername=me"},
        {"torrc text line", false, "Socks5ProxyPassword hunter2", "Socks5ProxyPassword ..."},
        {"torrc text line in another case, tab", false, "httpsproxyauthenticator\tme:hunter2",
         "httpsproxyauthenticator\t..."},
        {"directory proxy's password in torrc text", false, "HTTPProxyAuthenticator me:hunter2",
         "HTTPProxyAuthenticator ..."},
        {"torrc text line of another option", false, "Socks5Proxy 10.0.0.1:1080",
         "Socks5Proxy 10.0.0.1:1080"},
        {"changed configuration event", false, "650-Socks5ProxyPassword=hunter2",
         "650-Socks5ProxyPassword=..."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Command ? TorLoggedCommand(c.Line) : TorLoggedReplyLine(QString::fromUtf8(c.Line)),
                  QString::fromUtf8(c.Logged));
    }
}

// Each row is one command's whole answer as tor sends it.
TEST(TorControlConnection, ReplyFramingTable) {
    // Code and Lines are what the returned reply must hold, Events what the event callback must
    // have been given. A malformed line gives code 0 and no lines.
    struct TCase {
        const char* Name;
        QByteArray Answer;
        int Code;
        QStringList Lines;
        QStringList Events;
    };
    // In a data block one leading dot is removed: "..", "...two" and "x.y" become ".", "..two" and
    // "x.y", while a lone "." ends the block and is dropped. An event's block is read to its dot
    // as well, but its contents are not reported, so "r relay AAAA" is in neither list; without
    // that, the lines after it would be taken for the reply.
    const TCase cases[] = {
        {"an event's data block between reply lines",
         "250-version=1\r\n650+NS\r\nr relay AAAA\r\n..dotted\r\n.\r\n650 OK\r\n250 OK\r\n",
         250,
         {u"250-version=1"_s, u"250 OK"_s},
         {u"650+NS"_s, u"650 OK"_s}},
        {"a multi-line event before the reply",
         "650-CONF_CHANGED\r\n650-SocksPort=9050\r\n650 OK\r\n250 OK\r\n",
         250,
         {u"250 OK"_s},
         {u"650-CONF_CHANGED"_s, u"650-SocksPort=9050"_s, u"650 OK"_s}},
        {"data lines unstuffed, a dot inside a line kept",
         "250+config-text=\r\n..\r\n...two\r\nx.y\r\n.\r\n250 OK\r\n",
         250,
         {u"250+config-text="_s, u"."_s, u"..two"_s, u"x.y"_s, u"250 OK"_s},
         {}},
        {"two data blocks and an empty one",
         "250+a=\r\n1\r\n.\r\n250+b=\r\n.\r\n250-c=3\r\n250 OK\r\n",
         250,
         {u"250+a="_s, u"1"_s, u"250+b="_s, u"250-c=3"_s, u"250 OK"_s},
         {}},
        {"a refusal ends the reply",
         "250-a=1\r\n552 Unrecognized key \"b\"\r\n",
         552,
         {u"250-a=1"_s, uR"(552 Unrecognized key "b")"_s},
         {}},
        {"a line without a status code", "hello there\r\n", 0, {}, {}},
        {"an unknown separator", "250*x\r\n", 0, {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScriptedTor server({{{c.Answer}}});
        QStringList events;
        TTorControlConnection connection({}, [&](const QString& aLine) { events << aLine; });
        ASSERT_TRUE(connection.Connect(u"127.0.0.1"_s, server.Port(), 2000));
        // The text is arbitrary, as the server gives its answer to whatever line comes first.
        const TTorReply reply = connection.Command("GETINFO x");
        EXPECT_EQ(reply.Code, c.Code);
        EXPECT_EQ(reply.Lines, c.Lines);
        EXPECT_EQ(events, c.Events);
    }
}

// Masking belongs to the log alone: the caller gets the real password in both forms tor answers
// with, option=value and the space-separated torrc line inside a data block.
TEST(TorControlConnection, AnAnsweredProxyPasswordIsKeptButNotLogged) {
    TScriptedTor server({{{"250 Socks5ProxyPassword=hunter2\r\n"}},
                         {{"250+config-text=\r\nSocks5ProxyPassword hunter2\r\n.\r\n250 OK\r\n"}}});
    QStringList log;
    TTorControlConnection connection([&](const QStringList& aLines) { log << aLines; }, {});
    ASSERT_TRUE(connection.Connect(u"127.0.0.1"_s, server.Port(), 2000));
    EXPECT_EQ(connection.Command("GETCONF Socks5ProxyPassword").Lines,
              QStringList {u"250 Socks5ProxyPassword=hunter2"_s});
    EXPECT_EQ(connection.Command("GETINFO config-text").Lines,
              (QStringList {u"250+config-text="_s, u"Socks5ProxyPassword hunter2"_s, u"250 OK"_s}));
    // With an empty log the next check would pass without proving anything.
    EXPECT_FALSE(log.isEmpty());
    EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(u"hunter2"_s))
        << log.join(QLatin1Char('\n')).toStdString();
}
