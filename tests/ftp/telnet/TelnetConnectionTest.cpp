/*
 * Runs TTelnetConnection against real servers in a peer process: a scripted one with a raw and a
 * telnet port, and telnetd. A test connects, sends lines and waits for the server's answer, which
 * often gives the received bytes in hex so that line ends and encoding can be compared exactly.
 * Events may arrive on the connection's reading thread, so TEventLog collects them under a mutex
 * and the tests poll copies. The remaining tests cover failed connects, closing from either side
 * and destruction during a flood.
 */
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "ftp/telnet/TelnetConnection.h"
#include "support/PeerProcess.h"
#include "support/RefusedPort.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// What a connection's events told, from whichever thread raised them.
class TEventLog {
public:
    // The handlers capture this, so the log must stay where it is and outlive the connection.
    // OnConnected stays empty; the tests see a connect through the statuses.
    TTelnetConnection::TEvents Events() {
        return {.OnStatus =
                    [this](int32_t aStatus) {
                        const std::lock_guard lock(FLock);
                        FStatuses.push_back(aStatus);
                    },
                .OnConnected = {},
                .OnDisconnected =
                    [this] {
                        const std::lock_guard lock(FLock);
                        ++FDisconnects;
                    },
                .OnData =
                    [this](const QString& aText) {
                        const std::lock_guard lock(FLock);
                        FText += aText;
                    }};
    }
    [[nodiscard]] QString Text() const {
        const std::lock_guard lock(FLock);
        return FText;
    }
    [[nodiscard]] int Disconnects() const {
        const std::lock_guard lock(FLock);
        return FDisconnects;
    }
    [[nodiscard]] std::vector<int32_t> Statuses() const {
        const std::lock_guard lock(FLock);
        return FStatuses;
    }
    // Waits until the received text holds aText.
    [[nodiscard]] bool WaitFor(const QString& aText) const {
        // Text() takes the lock anew for each poll, so the reading thread can add data in between.
        // The search covers all text since the log was made.
        return SpinUntil([&] { return Text().contains(aText); });
    }

private:
    mutable std::mutex FLock;
    QString FText;
    std::vector<int32_t> FStatuses;
    int FDisconnects = 0;
};

// A line sent, and what the server must answer to it.
struct TStep {
    QString Send;
    QString Answer;
};

// The log is not cleared between steps, so an answer that already occurred earlier would match at
// once; the steps of one run need distinct answers. A failed ASSERT leaves this helper, not the
// calling test.
template <std::size_t N>
void RunSteps(TTelnetConnection& aConnection, const TEventLog& aLog, const TStep (&aSteps)[N]) {
    for (const TStep& step : aSteps) {
        SCOPED_TRACE(step.Send.toStdString());
        ASSERT_TRUE(aConnection.Send(step.Send));
        EXPECT_TRUE(aLog.WaitFor(step.Answer)) << aLog.Text().toStdString();
    }
}

class TelnetConnectionTest : public testing::Test {
protected:
    void SetUp() override {
        const QString failure = FPeer.Start(TestPath(TELNET_PEER_SCRIPT));
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }

    TPeerProcess FPeer;
    TEventLog FLog;
    // Declared last and so destroyed first, while the log its events write to and the server it
    // talks to still exist.
    TTelnetConnection FConnection {FLog.Events()};
};

TEST_F(TelnetConnectionTest, ToALineServerALineEndsWithCRLF) {
    ASSERT_TRUE(FConnection.Connect(u"127.0.0.1"_s, static_cast<uint16_t>(FPeer.Port(u"raw"_s))));
    ASSERT_TRUE(FLog.WaitFor(u"Hello\r\n"_s));
    ASSERT_TRUE(FConnection.Send(u"ls\r"_s));
    EXPECT_TRUE(FLog.WaitFor(u"got 6c730d0a\r\n"_s)) << FLog.Text().toStdString();
    // The whole vector is compared, so a repeated or additional status fails as well.
    EXPECT_EQ(FLog.Statuses(),
              (std::vector<int32_t> {TTelnetConnection::stResolving, TTelnetConnection::stConnecting,
                                     TTelnetConnection::stConnected}));
}

TEST_F(TelnetConnectionTest, NegotiatesWithATelnetServerAndThenEndsLinesWithCRNUL) {
    ASSERT_TRUE(FConnection.Connect(u"localhost"_s, static_cast<uint16_t>(FPeer.Port(u"telnet"_s))));
    ASSERT_TRUE(FLog.WaitFor(u"Welcome\r\n"_s));
    ASSERT_TRUE(FConnection.Send(u"ls\r"_s));
    EXPECT_TRUE(FLog.WaitFor(u"got 6c730d00\r\n"_s)) << FLog.Text().toStdString();
    // The answer came after the server's question for the terminal type, which has been answered.
    ASSERT_TRUE(FConnection.Send(u"neg\r"_s));
    // The server reports how its requests were answered: the terminal type and the server's echo
    // are accepted, window size and suppress-go-ahead are refused.
    EXPECT_TRUE(FLog.WaitFor(u"neg: WILL TTYPE,DO ECHO,WONT NAWS,DONT SGA\r\nttype: dumb\r\n"_s))
        << FLog.Text().toStdString();
}

TEST_F(TelnetConnectionTest, SpeaksUTF8UntilTheServerSendsLatin1) {
    ASSERT_TRUE(FConnection.Connect(u"127.0.0.1"_s, static_cast<uint16_t>(FPeer.Port(u"telnet"_s))));
    ASSERT_TRUE(FLog.WaitFor(u"Welcome\r\n"_s));
    // The order matters, as the encoding switches on the way. é goes out as c3 a9 before the
    // server has sent Latin-1 and as e9 afterwards. ✓ does not exist in Latin-1 and becomes 3f, a
    // question mark. The last step checks that a byte 255 from the server arrives as a single ÿ.
    const TStep steps[] = {{u"utf8\r"_s, u"utf8: café ✓\r\n"_s},
                           {u"é\r"_s, u"got c3a90d00\r\n"_s},
                           {u"latin1\r"_s, u"latin1: café\r\n"_s},
                           {u"é\r"_s, u"got e90d00\r\n"_s},
                           // Latin-1 ÿ is the byte 255, which goes out doubled.
                           {u"ÿ✓\r"_s, u"got ffff3f0d00\r\n"_s},
                           {u"ff\r"_s, u"<ÿ>\r\n"_s}};
    RunSteps(FConnection, FLog, steps);
}

TEST_F(TelnetConnectionTest, TellsOnceWhenTheServerCloses) {
    ASSERT_TRUE(FConnection.Connect(u"127.0.0.1"_s, static_cast<uint16_t>(FPeer.Port(u"telnet"_s))));
    ASSERT_TRUE(FConnection.Send(u"close\r"_s));
    ASSERT_TRUE(SpinUntil([&] { return FLog.Disconnects() > 0; }));
    // The last text must have been delivered before the disconnect was told, so it is checked
    // without waiting.
    EXPECT_TRUE(FLog.Text().endsWith(u"bye\r\n"_s));
    EXPECT_FALSE(FConnection.Connected());
    EXPECT_FALSE(FConnection.Send(u"more\r"_s));
    // Disconnecting a session the server has already closed must not raise the event a second
    // time.
    FConnection.Disconnect(true);
    EXPECT_EQ(FLog.Disconnects(), 1);
    EXPECT_EQ(FLog.Statuses().back(), TTelnetConnection::stDisconnected);
}

TEST_F(TelnetConnectionTest, DisconnectingClosesAndTellsOnce) {
    ASSERT_TRUE(FConnection.Connect(u"127.0.0.1"_s, static_cast<uint16_t>(FPeer.Port(u"raw"_s))));
    // No wait follows: with true, the event has been raised by the time the call returns.
    FConnection.Disconnect(true);
    EXPECT_FALSE(FConnection.Connected());
    EXPECT_EQ(FLog.Disconnects(), 1);
    FConnection.Disconnect(true);
    EXPECT_EQ(FLog.Disconnects(), 1);
    // The same object connects again.
    ASSERT_TRUE(FConnection.Connect(u"127.0.0.1"_s, static_cast<uint16_t>(FPeer.Port(u"raw"_s))));
    EXPECT_TRUE(FConnection.Send(u"x\r"_s));
}

TEST_F(TelnetConnectionTest, DestroyedWhileTheServerFloodsItWaitsForTheReaderAndCallsNoMoreEvents) {
    // The handlers hold their own references to the counters, so even an event that came too late
    // would touch live memory and could be noticed.
    auto calls = std::make_shared<std::atomic<int>>(0);
    auto inside = std::make_shared<std::atomic<bool>>(false);
    TTelnetConnection::TEvents events;
    events.OnStatus = [calls](int32_t) { ++*calls; };
    events.OnDisconnected = [calls] { ++*calls; };
    events.OnData = [calls, inside](const QString&) {
        inside->store(true);
        ++*calls;
        // Makes it likelier that the destructor runs while a handler is still active.
        std::this_thread::yield();
        inside->store(false);
    };
    auto connection = std::make_unique<TTelnetConnection>(std::move(events));
    ASSERT_TRUE(connection->Connect(u"127.0.0.1"_s, static_cast<uint16_t>(FPeer.Port(u"raw"_s))));
    ASSERT_TRUE(connection->Send(u"flood 50\r"_s));
    ASSERT_TRUE(SpinUntil([&] { return calls->load() > 100; }));
    // The reading thread is inside OnData now or about to be.
    connection.reset();
    const int after = calls->load();
    EXPECT_FALSE(inside->load()) << "an event still ran after the connection was gone";
    EXPECT_EQ(calls->load(), after);
}

TEST(TelnetConnection, FailsForAHostThatCannotBeResolvedOrReached) {
    const TRefusedPort refused;
    for (const auto& [host, port] : {std::pair {u"host.invalid"_s, uint16_t {23}},
                                     std::pair {u"127.0.0.1"_s, static_cast<uint16_t>(refused.Port())}}) {
        SCOPED_TRACE(host.toStdString());
        TEventLog log;
        TTelnetConnection connection(log.Events());
        EXPECT_FALSE(connection.Connect(host, port));
        EXPECT_FALSE(connection.Connected());
        EXPECT_FALSE(connection.Send(u"ls\r"_s));
        // No session was ever open, so there is no disconnect to tell; the false result of Connect
        // is the news.
        EXPECT_EQ(log.Disconnects(), 0);
    }
}

// Debian's telnetd, with a program on its terminal instead of a login.
class TelnetdTest : public testing::Test {
protected:
    void SetUp() override {
        const QString failure = FPeer.Start(TestPath(TELNETD_PEER_SCRIPT));
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        // Connects here because all telnetd tests need a session; the ASSERT stops a test whose
        // connect failed.
        ASSERT_TRUE(FConnection.Connect(u"127.0.0.1"_s, static_cast<uint16_t>(FPeer.Port(u"telnetd"_s))));
    }

    TPeerProcess FPeer;
    TEventLog FLog;
    TTelnetConnection FConnection {FLog.Events()};
};

TEST_F(TelnetdTest, NamesTheTerminalTypeAndRunsLinesBothWays) {
    // telnetd starts the program only once the negotiation has settled.
    ASSERT_TRUE(FLog.WaitFor(u"hello TERM=dumb\r\n"_s)) << FLog.Text().toStdString();
    // The program prints the line as text and as hex without its line end: "ls -l" is 6c 73 20 2d
    // 6c. After the Latin-1 answer é arrives as the single byte e9, where café before it still
    // held c3 a9.
    const TStep steps[] = {{u"ls -l\r"_s, u"got: ls -l\r\nhex: 6c73202d6c\r\n"_s},
                           {u"café ✓\r"_s, u"got: café ✓\r\nhex: 636166c3a920e29c93\r\n"_s},
                           {u"latin1\r"_s, u"latin1: café\r\n"_s},
                           {u"é\r"_s, u"got: é\r\nhex: e9\r\n"_s}};
    RunSteps(FConnection, FLog, steps);
    // Ending the program closes the session from the server's side.
    ASSERT_TRUE(FConnection.Send(u"quit\r"_s));
    EXPECT_TRUE(SpinUntil([&] { return FLog.Disconnects() == 1; }));
}

} // namespace
