/*
 * Runs the whois client against a local peer process and checks which servers it asks and how it
 * joins their answers. The fixture's connector sends both server names to the loopback address and
 * counts the connections to each, so a followed referral shows up as a registrar connection. A
 * second table checks, without any network, which server name is taken from an answer.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/net/Whois.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/RefusedPort.h"
#include "support/TestPath.h"

using plat::TWhois;

namespace {

// Expected between two joined answers. The first answer's own line end stays in front of it, so
// the body has three line ends before the 77 asterisks.
const QByteArray Separator = QByteArray("\r\n\r\n") + QByteArray(77, '*') + QByteArray("\r\n\r\n");
constexpr int64_t Cap = 5000;

// The test peer's registry server, and its registrar server reached under the name
// whois.example.test.
class Whois : public ::testing::Test {
protected:
    // WhoisQuery inherits this, so the peer is started once for each of the two suites. A failed
    // start is kept in PeerError, and SetUp then fails every test with that reason.
    static void SetUpTestSuite() {
        Peer = std::make_unique<TPeerProcess>();
        PeerError = Peer->Start(TestPath(LOOKUP_PEER_SCRIPT));
    }
    static void TearDownTestSuite() { Peer.reset(); }
    void SetUp() override {
        ASSERT_TRUE(PeerError.isEmpty()) << PeerError.toStdString();
        Client.SetHost(QStringLiteral("registry.example.test"));
        Client.SetPort(static_cast<uint16_t>(Peer->Port(QStringLiteral("whois"))));
        Client.SetMaxAnswerSize(Cap);
        // Captures nothing, as the peer and the counters are static. For the registrar the port
        // asked for is ignored and the peer's referral port is used instead; any other name keeps
        // its port.
        Client.SetConnector([](plat::TSocketClient& aSocket, const QString& aHost, uint16_t aPort) {
            const bool registrar = aHost == QStringLiteral("whois.example.test");
            ++(registrar ? RegistrarConnections : RegistryConnections);
            return aSocket.Connect(QStringLiteral("127.0.0.1"),
                                   registrar ? static_cast<uint16_t>(Peer->Port(QStringLiteral("referral")))
                                             : aPort,
                                   plat::TSocketClient::TTLSStart::Plain);
        });
        // Static counters outlive a test, so without this the next one would start with the
        // connections of the last.
        RegistryConnections = 0;
        RegistrarConnections = 0;
    }

    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline QString PeerError;
    static inline int RegistryConnections = 0;
    static inline int RegistrarConnections = 0;
    TWhois Client;
};

struct TQueryCase {
    const char* Name;
    const char* Domain;
    // The whole body, or (with Size) only its start.
    QByteArray Body;
    int RegistrarConnections;
    // Below zero, Body is compared whole. Otherwise this is the exact length of the answer, for
    // bodies too long to write out.
    int64_t Size = -1;
};

const QByteArray ExampleAnswer = "Domain Name: EXAMPLE.TEST\r\nRegistrar WHOIS Server: "
                                 "whois.example.test\r\nName Server: NS1.EXAMPLE.TEST\r\n";

// For the query with the equals sign, the registrar's answer names the domain without it, which
// shows that the second server got the bare name. A referral that holds a URL leaves the first
// answer in place and opens no second connection.
const TQueryCase QueryCases[] = {
    {"ReferralIsFollowedOnce", "example.test",
     ExampleAnswer + Separator + "Registrar answer for example.test\r\n", 1},
    {"EqualsSignGoesOnlyToTheFirstServer", "=example.test",
     ExampleAnswer + Separator + "Registrar answer for example.test\r\n", 1},
    {"ReferralThatIsNoHostNameIsIgnored", "elsewhere.test",
     "Domain Name: ELSEWHERE.TEST\r\nWhois Server: http://evil.test/x\r\n", 0},
    {"AnswerWithoutReferral", "nothing.test", "No match for \"nothing.test\".\r\n", 0},
    {"EndlessAnswerStopsAtTheCap", "endless.test", "Domain Name: ENDLESS.TEST xxx", 0, Cap},
};

class WhoisQuery : public Whois, public ::testing::WithParamInterface<TQueryCase> {};

TEST_P(WhoisQuery, AppendsTheAnswers) {
    const TQueryCase& c = GetParam();
    // Text already in the body must survive, as answers are appended. The five bytes are cut off
    // again before the comparison.
    QByteArray body("kept:");
    QString error;
    ASSERT_TRUE(Client.WhoIs(QString::fromUtf8(c.Domain), body, error)) << error.toStdString();
    EXPECT_EQ(RegistryConnections, 1);
    EXPECT_EQ(RegistrarConnections, c.RegistrarConnections);
    ASSERT_TRUE(body.startsWith("kept:"));
    body.remove(0, 5);
    if (c.Size < 0) {
        EXPECT_EQ(body, c.Body);
    } else {
        // Exactly 5000 after the cut, so the cap counts the answer and not the text that was there
        // before.
        EXPECT_EQ(body.size(), c.Size);
        EXPECT_TRUE(body.startsWith(c.Body));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WhoisQuery, ::testing::ValuesIn(QueryCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(Whois, RefusedConnectionFailsWithTheReason) {
    const TRefusedPort refused;
    // Takes the fixture's redirection away, so that the refused port below is really the one
    // tried.
    Client.SetConnector({});
    Client.SetHost(QStringLiteral("127.0.0.1"));
    Client.SetPort(refused.Port());
    QByteArray body;
    QString error;
    EXPECT_FALSE(Client.WhoIs(QStringLiteral("example.test"), body, error));
    EXPECT_TRUE(body.isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

struct TReferralCase {
    const char* Name;
    QByteArray Answer;
    // Empty when no server may be taken from the answer.
    const char* Server;
};

// The server line counts only after a domain line, and a bare line feed ends it as well as a full
// line end. The name comes back in lower case without blanks. It needs whois somewhere in it, not
// just at the start: rwhois.example.net passes and mail.example.com does not. A port or a second
// word spoils the whole name; it is not cut down to the valid part.
const TReferralCase ReferralCases[] = {
    {"AnyLetterCase", "DOMAIN NAME: X.COM\r\nRegistrar WHOIS Server: Whois.Registrar.Example\r\n",
     "whois.registrar.example"},
    {"TrimmedToTheLineEnd", "Domain Name: x\nWhois Server:   rwhois.example.net  \nmore",
     "rwhois.example.net"},
    {"ServerBeforeTheDomainIsNotTaken", "Whois Server: whois.a.example\r\nDomain Name: x\r\n", ""},
    {"NoDomainName", "Whois Server: whois.a.example\r\n", ""},
    {"AddressIsRefused", "Domain Name: x\r\nWhois Server: 10.0.0.1\r\n", ""},
    {"NameWithoutWhoisIsRefused", "Domain Name: x\r\nWhois Server: mail.example.com\r\n", ""},
    {"NameWithAPortIsRefused", "Domain Name: x\r\nWhois Server: whois.example.com:8080\r\n", ""},
    {"AddressWithSpacesIsRefused", "Domain Name: x\r\nWhois Server: whois.example.com evil\r\n", ""},
    {"EmptyName", "Domain Name: x\r\nWhois Server:\r\n", ""},
};

TEST(WhoisReferral, TakesOnlyAHostNamedAsAWhoisServer) {
    for (const TReferralCase& c : ReferralCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TWhois::ReferralServer(c.Answer), QString::fromUtf8(c.Server));
    }
}

} // namespace
