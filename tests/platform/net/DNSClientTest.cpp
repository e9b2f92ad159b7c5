/*
 * Sends real DNS queries over the loopback interface with TDNSClient to two peer processes and
 * checks what it makes of the replies. The fixture starts the peers once per test suite and keeps
 * them in static members; Ask builds a client for a peer's port and runs one query. One table
 * checks the record types against a well-behaved server, the other feeds broken, misleading or
 * endless answers and expects an error or just the genuine answer.
 */
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "platform/net/DNSClient.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/TestPath.h"

using plat::TDNSAnswer;
using plat::TDNSClient;
namespace DNSType = plat::DNSType;

namespace {

// dnsmasq serving example.test, and a peer whose answers are malformed on purpose.
class DNSClient : public ::testing::Test {
protected:
    // Runs once for each suite built on this fixture, so the plain, the zone and the hostile tests
    // each get freshly started peers.
    static void SetUpTestSuite() {
        Zone = std::make_unique<TPeerProcess>();
        Hostile = std::make_unique<TPeerProcess>();
        // The error is kept for SetUp to report. The second peer starts only if the first did, so
        // the first failure is not overwritten.
        PeerError = Zone->Start(TestPath(DNSMASQ_PEER_SCRIPT));
        if (PeerError.isEmpty())
            PeerError = Hostile->Start(TestPath(LOOKUP_PEER_SCRIPT));
    }
    static void TearDownTestSuite() {
        Zone.reset();
        Hostile.reset();
    }
    // A fatal failure here keeps the test body from running, so no test queries a peer that did
    // not start.
    void SetUp() override { ASSERT_TRUE(PeerError.isEmpty()) << PeerError.toStdString(); }

    // A new client for each query, so no setting carries over between tests. The port is asked of
    // the peer, not fixed.
    static TDNSAnswer Ask(TPeerProcess& aPeer, const QString& aName, uint16_t aType) {
        TDNSClient client;
        client.SetServer(QStringLiteral("127.0.0.1"),
                         static_cast<uint16_t>(aPeer.Port(QStringLiteral("dns"))));
        client.SetTimeout(2000);
        return client.Query(aName, aType);
    }

    static inline std::unique_ptr<TPeerProcess> Zone;
    static inline std::unique_ptr<TPeerProcess> Hostile;
    static inline QString PeerError;
};

struct TZoneCase {
    const char* Name;
    const char* Domain;
    uint16_t Type;
    // Each answer of that type, rendered (the address, or the host and mailbox, or the texts), one
    // a line.
    const char* Values;
};

// Renders the fields that matter for the record's type, in an order of its own: a service record
// gives port, weight and host, as in "143 10 mail.example.test". Types not named here, such as NS,
// CNAME and PTR, give the host.
QString Value(const plat::TDNSRecord& aRecord) {
    switch (aRecord.Type) {
    case DNSType::A:
    case DNSType::AAAA:
        return aRecord.Address;
    case DNSType::MX:
        return QStringLiteral("%1 %2").arg(aRecord.Preference).arg(aRecord.Host);
    case DNSType::SOA:
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
            .arg(aRecord.Host, aRecord.Mailbox)
            .arg(aRecord.Serial)
            .arg(aRecord.Refresh)
            .arg(aRecord.Retry)
            .arg(aRecord.Expire)
            .arg(aRecord.Minimum);
    case DNSType::MINFO:
        return aRecord.Host + u' ' + aRecord.Mailbox;
    case DNSType::HINFO:
    case DNSType::TXT:
        return aRecord.Texts.join(u'|');
    case DNSType::SRV:
        return QStringLiteral("%1 %2 %3").arg(aRecord.Port).arg(aRecord.Weight).arg(aRecord.Host);
    default:
        return aRecord.Host;
    }
}

const TZoneCase ZoneCases[] = {
    {"Address", "www.example.test", DNSType::A, "192.0.2.10"},
    {"IPv6Address", "www.example.test", DNSType::AAAA, "2001:db8::10"},
    {"NameServers", "example.test", DNSType::NS, "ns1.example.test\nns2.example.test"},
    {"CanonicalName", "alias.example.test", DNSType::CNAME, "www.example.test"},
    {"StartOfAuthority", "example.test", DNSType::SOA,
     "ns1.example.test hostmaster.example.test 2024010101 1200 180 1209600 300"},
    {"HostInformation", "example.test", DNSType::HINFO, "x86|Linux"},
    {"Text", "example.test", DNSType::TXT, "v=spf1 -all"},
    {"MailExchanges", "example.test", DNSType::MX, "10 mail.example.test\n20 backup.example.test"},
    {"MailboxInformation", "example.test", DNSType::MINFO, "admin.example.test errors.example.test"},
    {"Pointer", "10.2.0.192.in-addr.arpa", DNSType::PTR, "www.example.test"},
    {"Service", "_imap._tcp.example.test", DNSType::SRV, "143 10 mail.example.test"},
};

class DNSClientZone : public DNSClient, public ::testing::WithParamInterface<TZoneCase> {};

TEST_P(DNSClientZone, AnswersEachRecordType) {
    const TZoneCase& c = GetParam();
    const TDNSAnswer answer = Ask(*Zone, QString::fromUtf8(c.Domain), c.Type);
    ASSERT_TRUE(answer.Error.isEmpty()) << answer.Error.toStdString();
    QStringList values;
    // Keeps the records of the requested type only, since a reply may carry others beside them.
    for (const plat::TDNSRecord& record : answer.Answers)
        if (record.Type == c.Type)
            values << Value(record);
    // The order of records in a reply is not fixed, so both lists are sorted before they are
    // compared.
    values.sort();
    QStringList expected = QString::fromUtf8(c.Values).split(u'\n');
    expected.sort();
    EXPECT_EQ(values.join(u'\n'), expected.join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(Table, DNSClientZone, ::testing::ValuesIn(ZoneCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Code 3 says that the name does not exist. That is a proper reply, so Error stays empty and the
// outcome is told by RCode alone.
TEST_F(DNSClient, MissingNameIsANameError) {
    const TDNSAnswer answer = Ask(*Zone, QStringLiteral("nothing.example.test"), DNSType::A);
    EXPECT_TRUE(answer.Error.isEmpty()) << answer.Error.toStdString();
    EXPECT_EQ(answer.RCode, 3);
    EXPECT_TRUE(answer.Answers.empty());
}

struct THostileCase {
    const char* Name;
    const char* Domain;
    // Part of the error, or empty when the answer is good.
    const char* Error;
    // The exact number of records expected. Rows with an error leave it at zero, so a failed query
    // must not hand out records read before the failure.
    int Answers = 0;
};

// Rows without an error text describe a peer whose reply must end in success: wrong answers are
// passed over until the right one comes, and a truncated one is asked for again, here giving 100
// records.
const THostileCase HostileCases[] = {
    {"PointerLoop", "loop.test", "does not lead backwards"},
    {"PointerForwards", "forward.test", "does not lead backwards"},
    {"PointerIntoItsOwnData", "cname.test", "does not lead backwards"},
    {"DataLengthPastTheEnd", "cut.test", "truncated"},
    {"RecordCutShort", "short.test", "truncated"},
    {"TruncatedAnswerIsAskedAgainOverTCP", "big.test", "", 100},
    {"AnswerWithAnotherIDIsIgnored", "spoof.test", "", 1},
    {"AnswerToAnotherNameIsIgnored", "othername.test", "", 1},
    {"AnswerToAnotherTypeIsIgnored", "othertype.test", "", 1},
    {"AnswerToAnotherClassIsIgnored", "otherclass.test", "", 1},
    {"MalformedAnswerToAnotherQuestionIsIgnored", "otherbroken.test", "", 1},
    {"QuestionInAnotherCaseIsTheSame", "case.test", "", 1},
    {"TCPAnswerToAnotherQuestionIsRefused", "tcpother.test", "another question"},
    {"FloodOfAnswersWithAnotherIDEndsAtTheTimeOut", "flood.test", "timed out"},
};

// The peer floods for 30 s: a query that ends with the flood was held by it. Far above the 2 s
// time-out, so that a loaded machine does not fail the test.
constexpr auto QueryEndsWithin = std::chrono::seconds(20);

class DNSClientHostile : public DNSClient, public ::testing::WithParamInterface<THostileCase> {};

TEST_P(DNSClientHostile, FailsCleanlyOrTakesOnlyTheRealAnswer) {
    const THostileCase& c = GetParam();
    // Taken from the steady clock, so a change of the system time cannot spoil the measurement.
    const auto started = std::chrono::steady_clock::now();
    const TDNSAnswer answer = Ask(*Hostile, QString::fromUtf8(c.Domain), DNSType::A);
    EXPECT_LT(std::chrono::steady_clock::now() - started, QueryEndsWithin);
    if (QByteArray(c.Error).isEmpty()) {
        EXPECT_TRUE(answer.Error.isEmpty()) << answer.Error.toStdString();
    } else {
        EXPECT_TRUE(answer.Error.contains(QString::fromUtf8(c.Error))) << answer.Error.toStdString();
    }
    // Fatal, as front() below needs at least one record.
    ASSERT_EQ(answer.Answers.size(), static_cast<size_t>(c.Answers));
    if (c.Answers > 0) {
        // This address marks an answer that must not be accepted, so the count alone is not
        // enough.
        EXPECT_NE(answer.Answers.front().Address, QStringLiteral("6.6.6.6"));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DNSClientHostile, ::testing::ValuesIn(HostileCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(DNSClient, SilentServerTimesOut) {
    // A time server gives nothing that reads as an answer to the query.
    TDNSClient client;
    // Directs the query to another port of the same peer. The short time-out of 300 ms keeps the
    // test quick, as it has to run out.
    client.SetServer(QStringLiteral("127.0.0.1"),
                     static_cast<uint16_t>(Hostile->Port(QStringLiteral("sntpbad"))));
    client.SetTimeout(300);
    const TDNSAnswer answer = client.Query(QStringLiteral("example.test"), DNSType::A);
    EXPECT_FALSE(answer.Error.isEmpty());
    EXPECT_TRUE(answer.Answers.empty());
}

} // namespace
