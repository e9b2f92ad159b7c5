#include <memory>

#include <QDateTime>

#include <gtest/gtest.h>

#include "platform/net/SNTPClient.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/TestPath.h"

namespace {

// The test peer's time servers run an hour ahead of this host.
constexpr int64_t PeerAheadSeconds = 3600;

class SNTPClient : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Peer = std::make_unique<TPeerProcess>();
        PeerError = Peer->Start(TestPath(LOOKUP_PEER_SCRIPT));
    }
    static void TearDownTestSuite() { Peer.reset(); }
    void SetUp() override { ASSERT_TRUE(PeerError.isEmpty()) << PeerError.toStdString(); }

    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline QString PeerError;
};

struct TTimeCase {
    const char* Name;
    const char* Server;
    // Part of the error, or empty when the time is taken.
    const char* Error;
    // The server's fixed time (ISO, UTC); empty when it tells its clock.
    const char* FixedTime = "";
};

const TTimeCase TimeCases[] = {
    {"SynchronisedServerGivesItsTime", "sntp", ""},
    {"TimeOfTheEraFrom2036IsRead", "sntpera", "", "2040-01-01T00:00:00Z"},
    {"UnsynchronisedServerIsRefused", "sntpbad", "not synchronised"},
    {"ServerWithTheAlarmLeapIndicatorIsRefused", "sntpalarm", "not synchronised"},
    {"ZeroTransmitTimeIsRefused", "sntpnotransmit", "not synchronised"},
    {"AnswerToAnotherRequestIsRefused", "sntpwrong", "not for this request"},
    {"BroadcastInsteadOfAServerAnswerIsRefused", "sntpbroadcast", "not for this request"},
};

class SNTPClientTime : public SNTPClient, public ::testing::WithParamInterface<TTimeCase> {};

TEST_P(SNTPClientTime, TakesOnlyAGoodAnswer) {
    const TTimeCase& c = GetParam();
    plat::TSNTPClient client;
    client.SetHost(QStringLiteral("127.0.0.1"),
                   static_cast<uint16_t>(Peer->Port(QString::fromUtf8(c.Server))));
    const QDateTime before = QDateTime::currentDateTimeUtc();
    QDateTime time;
    const QString error = client.GetTime(time);
    const QDateTime after = QDateTime::currentDateTimeUtc();
    if (QByteArray(c.Error).isEmpty()) {
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(time.timeSpec(), Qt::UTC);
        // The server's clock is the host's plus an hour, or stands still; the exchange lies between
        // the two readings.
        const QDateTime fixed = QDateTime::fromString(QString::fromUtf8(c.FixedTime), Qt::ISODate);
        const int64_t roundTripMs = before.msecsTo(after);
        if (fixed.isValid()) {
            EXPECT_GE(time, fixed.addSecs(-1));
            EXPECT_LE(time, fixed.addMSecs(roundTripMs).addSecs(1));
        } else {
            EXPECT_GE(time, before.addSecs(PeerAheadSeconds).addSecs(-1));
            EXPECT_LE(time, after.addSecs(PeerAheadSeconds).addSecs(1));
        }
    } else {
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.Error))) << error.toStdString();
        EXPECT_FALSE(time.isValid());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SNTPClientTime, ::testing::ValuesIn(TimeCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(SNTPClient, ClosedPortFailsWithoutAnAnswer) {
    // The WHOIS port listens for TCP only: the datagram is refused or never answered.
    plat::TSNTPClient client;
    client.SetHost(QStringLiteral("127.0.0.1"), static_cast<uint16_t>(Peer->Port(QStringLiteral("whois"))));
    client.SetReceiveTimeout(500);
    QDateTime time;
    EXPECT_FALSE(client.GetTime(time).isEmpty());
    EXPECT_FALSE(time.isValid());
}

} // namespace
