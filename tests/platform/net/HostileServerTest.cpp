#include <chrono>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "MailTestAccounts.h"
#include "platform/net/FTPClient.h"
#include "platform/net/IMAPClient.h"
#include "platform/net/NNTPClient.h"
#include "platform/net/POP3Client.h"
#include "platform/net/SMTPClient.h"
#include "support/PeerProcess.h"
#include "support/TestPath.h"

using plat::TFTPClient;
using plat::TIMAPClient;
using plat::TNetError;
using plat::TNNTPClient;
using plat::TPOP3Client;
using plat::TProtocolAccount;
using plat::TSMTPClient;

namespace {

// Short, so that the rows whose server would hold a client for ever end soon. The read time-out
// stays at its minute: only the deadline can end them.
constexpr int DeadlineMs = 1000;
// For the rows about other limits, which must not meet the deadline while the peer is busy
// flooding the other rows' clients.
constexpr int RoomyDeadlineMs = 60000;
constexpr int64_t MaxMessageSize = 64 * 1024;

// The servers of tests/peers/hostile_line_peer.py, one port per behaviour.
std::unique_ptr<TPeerProcess> Peer;

uint16_t PortOf(const char* aName) {
    return static_cast<uint16_t>(Peer->Port(QString::fromLatin1(aName)));
}

TProtocolAccount Account(const char* aPort, int aDeadlineMs) {
    TProtocolAccount account;
    account.Host = QStringLiteral("127.0.0.1");
    account.Port = PortOf(aPort);
    account.User = QStringLiteral("user");
    account.Password = QStringLiteral("secret");
    account.TLS = plat::TTLSUse::Plain;
    account.AllowPlainTextPassword = true;
    account.DeadlineMs = aDeadlineMs;
    return account;
}

// How one call against a hostile server ended.
struct TOutcome {
    TNetError Error {TNetError::None};
    bool Connected {false};
    // The client's error text, for the clients that give one.
    std::optional<QString> Text;
};

using TRun = std::function<TOutcome(const char* aPort, int aDeadlineMs)>;

// Connects a mail or news client and makes aCall; a failed connection is the outcome itself.
template <typename TClient> TRun Calling(std::function<TNetError(TClient& aClient)> aCall = {}) {
    return [aCall](const char* aPort, int aDeadlineMs) {
        TClient client;
        TNetError error = TNetError::None;
        if constexpr (std::is_same_v<TClient, TSMTPClient>) {
            TProtocolAccount account = Account(aPort, aDeadlineMs);
            account.Auth = plat::TAuthMethod::None;
            error = client.Connect(account, "localhost");
        } else {
            error = client.Connect(Account(aPort, aDeadlineMs));
        }
        if (error == TNetError::None && aCall)
            error = aCall(client);
        return TOutcome {error, client.Connected(), client.LastError()};
    };
}

// Connects with the fetch's end OverallMs ahead and makes aCall again and again, as a fetch of many
// commands does, until it fails; a client no deadline ends gives up after MaxCalls. Each command's
// deadline is far above the server's delay, the login's few answers included.
constexpr int OverallMs = 2500;
constexpr int MaxCalls = 200;
constexpr int CommandDeadlineMs = 20000;

template <typename TClient> TRun Repeating(std::function<TNetError(TClient& aClient)> aCall) {
    return [aCall](const char* aPort, int) {
        TProtocolAccount account = Account(aPort, CommandDeadlineMs);
        account.OverallEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(OverallMs);
        TClient client;
        TNetError error = client.Connect(account);
        for (int i = 0; error == TNetError::None && i < MaxCalls; ++i)
            error = aCall(client);
        return TOutcome {error, client.Connected(), client.LastError()};
    };
}

TRun FTPRepeatingSize() {
    return [](const char* aPort, int) {
        TFTPClient client;
        client.SetDeadline(CommandDeadlineMs);
        client.SetOverallEnd(std::chrono::steady_clock::now() + std::chrono::milliseconds(OverallMs));
        TNetError error = client.Connect(QStringLiteral("127.0.0.1"), PortOf(aPort), QStringLiteral("user"),
                                         QStringLiteral("secret"));
        int64_t size = 0;
        for (int i = 0; error == TNetError::None && i < MaxCalls; ++i)
            error = client.Size(QStringLiteral("/f"), size);
        return TOutcome {error, client.Connected(), std::nullopt};
    };
}

TRun POP3List() {
    return Calling<TPOP3Client>([](TPOP3Client& aClient) {
        QList<int64_t> sizes;
        return aClient.List(sizes);
    });
}

// A message far larger than the socket buffers between client and server, so that a server that
// stops reading stalls the writes.
TRun SMTPSend() {
    return Calling<TSMTPClient>([](TSMTPClient& aClient) {
        const QByteArray line = QByteArray(998, 'x') + "\r\n";
        return aClient.Send("a@example.test", {"b@example.test"}, line.repeated(32 * 1024));
    });
}

// A short message from aSender, whose name picks the server's answer to MAIL FROM.
TRun SMTPSendFrom(const QByteArray& aSender) {
    return Calling<TSMTPClient>([aSender](TSMTPClient& aClient) {
        return aClient.Send(aSender + "@example.test", {"b@example.test"}, "Subject: s\r\n\r\nbody\r\n");
    });
}

TRun IMAPExamine() {
    return Calling<TIMAPClient>([](TIMAPClient& aClient) {
        plat::TIMAPMailbox mailbox;
        return aClient.Examine("INBOX", mailbox);
    });
}

// The peer answers the set "2" with more literals than one answer may hold, any other with 1000
// literals at the message size cap.
TRun IMAPFetch(const QByteArray& aSet) {
    return Calling<TIMAPClient>([aSet](TIMAPClient& aClient) {
        aClient.SetMaxMessageSize(MaxMessageSize);
        return aClient.UIDFetch(aSet, true, [](const plat::TIMAPMessage&) { return true; });
    });
}

TRun NNTPList() {
    return Calling<TNNTPClient>(
        [](TNNTPClient& aClient) { return aClient.List([](const plat::TNNTPGroup&) { return true; }); });
}

TRun NNTPGroup(const QByteArray& aName) {
    return Calling<TNNTPClient>([aName](TNNTPClient& aClient) {
        plat::TNNTPGroup group;
        return aClient.Group(aName, group);
    });
}

// Logs in as aUser, who picks the server's passive answer, and lists the root folder when aList.
TRun FTPList(const QString& aUser, bool aList = true) {
    return [aUser, aList](const char* aPort, int aDeadlineMs) {
        TFTPClient client;
        client.SetDeadline(aDeadlineMs);
        TNetError error =
            client.Connect(QStringLiteral("127.0.0.1"), PortOf(aPort), aUser, QStringLiteral("secret"));
        QByteArray listing;
        if (error == TNetError::None && aList)
            error = client.List(QStringLiteral("/"), 1 << 20, listing);
        return TOutcome {error, client.Connected(), std::nullopt};
    };
}

class HostileServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Peer = std::make_unique<TPeerProcess>();
        FStartError = Peer->Start(TestPath(HOSTILE_LINE_PEER_SCRIPT));
    }
    static void TearDownTestSuite() { Peer.reset(); }

    void SetUp() override { ASSERT_TRUE(FStartError.isEmpty()) << qPrintable(FStartError); }

    static inline QString FStartError;
};

TEST_F(HostileServerTest, EveryClientFailsCleanlyWhereTheServerWouldHoldItOrFloodIt) {
    struct TCase {
        const char* Name;
        const char* Port;
        TRun Run;
        TNetError Error;
        bool Connected; // after the call
    };
    const std::vector<TCase> cases = {
        // Bytes that keep coming, too slowly for the read time-out to fire or without an end.
        {"pop3_trickled_greeting", "pop3-trickle", Calling<TPOP3Client>(), TNetError::DeadlinePassed, false},
        {"pop3_list_without_end", "pop3", POP3List(), TNetError::DeadlinePassed, false},
        {"imap_trickled_greeting", "imap-trickle", Calling<TIMAPClient>(), TNetError::DeadlinePassed, false},
        {"imap_untagged_without_end", "imap", IMAPExamine(), TNetError::DeadlinePassed, false},
        {"smtp_trickled_greeting", "smtp-trickle", Calling<TSMTPClient>(), TNetError::DeadlinePassed, false},
        {"smtp_data_never_read", "smtp", SMTPSend(), TNetError::DeadlinePassed, false},
        {"nntp_trickled_greeting", "nntp-trickle", Calling<TNNTPClient>(), TNetError::DeadlinePassed, false},
        {"nntp_list_without_dot", "nntp", NNTPList(), TNetError::DeadlinePassed, false},
        {"ftp_trickled_greeting", "ftp-trickle", FTPList({}, false), TNetError::DeadlinePassed, false},
        {"ftp_120_without_end", "ftp-120", FTPList({}, false), TNetError::DeadlinePassed, false},
        {"ftp_trickled_data", "ftp", FTPList(QStringLiteral("slow-data")), TNetError::DeadlinePassed, false},
        // Each answer well within its command's deadline: only the whole fetch's deadline ends them.
        {"pop3_each_answer_just_in_time", "pop3-slow", Repeating<TPOP3Client>([](TPOP3Client& aClient) {
             int count = 0;
             int64_t size = 0;
             return aClient.Stat(count, size);
         }),
         TNetError::DeadlinePassed, false},
        {"nntp_each_answer_just_in_time", "nntp-slow", Repeating<TNNTPClient>([](TNNTPClient& aClient) {
             plat::TNNTPGroup group;
             return aClient.Group("fine", group);
         }),
         TNetError::DeadlinePassed, false},
        {"ftp_each_answer_just_in_time", "ftp-slow", FTPRepeatingSize(), TNetError::DeadlinePassed, false},
        // One IMAP answer of 1000 literals, each under the message cap, together far over it.
        {"imap_literals_over_answer_cap", "imap", IMAPFetch("1:*"), TNetError::TooLarge, false},
        // A literal announced but not read leaves the connection out of step.
        {"imap_literal_count_over_cap", "imap", IMAPFetch("2"), TNetError::ProtocolError, false},
        // Passive answers whose numbers would wrap into another port.
        {"ftp_pasv_port_byte_over_255", "ftp", FTPList(QStringLiteral("pasv-port")), TNetError::ProtocolError,
         true},
        {"ftp_pasv_host_byte_over_255", "ftp", FTPList(QStringLiteral("pasv-octet")),
         TNetError::ProtocolError, true},
        {"ftp_epsv_port_over_65535", "ftp", FTPList(QStringLiteral("epsv-port")), TNetError::ProtocolError,
         true},
        // GROUP numbers a caller cannot go on from; an empty group may name a range below its low.
        {"nntp_group_negative_count", "nntp", NNTPGroup("negative"), TNetError::ProtocolError, true},
        {"nntp_group_low_above_high", "nntp", NNTPGroup("backwards"), TNetError::ProtocolError, true},
        {"nntp_group_count_not_a_number", "nntp", NNTPGroup("words"), TNetError::ProtocolError, true},
        {"nntp_group_negative_low", "nntp", NNTPGroup("negativelow"), TNetError::ProtocolError, true},
        {"nntp_group_missing_high", "nntp", NNTPGroup("short"), TNetError::ProtocolError, true},
        {"nntp_group_empty", "nntp", NNTPGroup("empty"), TNetError::None, true},
        // A reply whose rest would be read as the next command's answer ends the connection.
        {"smtp_reply_over_line_cap", "smtp", SMTPSendFrom("long"), TNetError::ProtocolError, false},
        {"smtp_reply_line_without_code", "smtp", SMTPSendFrom("garbled"), TNetError::ProtocolError, false},
        {"nntp_group_fine", "nntp", NNTPGroup("fine"), TNetError::None, true},
    };
    // The rows run side by side, so the table takes about one short deadline; only the rows that
    // expect it have one.
    std::vector<TOutcome> outcomes(cases.size());
    {
        std::vector<std::jthread> runs;
        for (size_t i = 0; i < cases.size(); ++i)
            runs.emplace_back([&, i] {
                outcomes[i] =
                    cases[i].Run(cases[i].Port,
                                 cases[i].Error == TNetError::DeadlinePassed ? DeadlineMs : RoomyDeadlineMs);
            });
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        const TCase& c = cases[i];
        const TOutcome& outcome = outcomes[i];
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(outcome.Error, c.Error) << plat::NetErrorName(outcome.Error);
        EXPECT_EQ(outcome.Connected, c.Connected);
        if (outcome.Text && c.Error != TNetError::None)
            EXPECT_TRUE(outcome.Text->contains(QString::fromLatin1(plat::NetErrorName(c.Error))))
                << qPrintable(*outcome.Text);
    }
}

// A listing's numbers size what callers ask for next, as a GROUP answer's do: a group whose range
// is negative is left out, and a range as wide as the numbers go counts without wrapping.
TEST_F(HostileServerTest, NNTPListLeavesOutGroupsWithRangesNoCallerCanGoOnFrom) {
    TNNTPClient client;
    ASSERT_EQ(client.Connect(Account("nntp-ranges", RoomyDeadlineMs)), TNetError::None);
    std::vector<plat::TNNTPGroup> groups;
    ASSERT_EQ(client.List([&](const plat::TNNTPGroup& aGroup) {
        groups.push_back(aGroup);
        return true;
    }),
              TNetError::None);
    const struct {
        QByteArray Name;
        int64_t Low;
        int64_t High;
        int64_t Count;
    } expected[] = {
        {"fine", 1, 10, 10},
        {"empty", 5, 4, 0},
        {"huge", 0, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()},
    };
    ASSERT_EQ(groups.size(), std::size(expected));
    for (size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(expected[i].Name.constData());
        EXPECT_EQ(groups[i].Name, expected[i].Name);
        EXPECT_EQ(groups[i].Low, expected[i].Low);
        EXPECT_EQ(groups[i].High, expected[i].High);
        EXPECT_EQ(groups[i].Count, expected[i].Count);
    }
    EXPECT_TRUE(client.Connected());
}

} // namespace
