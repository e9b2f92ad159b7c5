// Hostile servers flooding the chat client (tests/peers/hostile_irc_peer.py): a reply that never
// ends keeps the client's memory under a cap, and a flood of CTCP queries is answered only a few
// times a second.

#include <chrono>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "irc/IRCClient.h"
#include "irc/IRCMessage.h"
#include "support/PeerProcess.h"
#include "support/TestPath.h"

namespace {

// Each flood sends 32 MiB: held whole, its text alone would take 64 MiB.
constexpr long MemoryCapBytes = 24L * 1024 * 1024;

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

class IRCFloodTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString error = FPeer.Start(TestPath(HOSTILE_IRC_PEER_SCRIPT));
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // Connects to the peer's aKind server and reads until a notice starting with aEnd arrives (or
    // the connection ends); every other message goes to aSeen.
    [[nodiscard]] QString ReadUntilNotice(const char* aKind, const QString& aEnd,
                                          const std::function<void(const TIRCMessage&)>& aSeen) {
        QString notice;
        TIRCClient client(
            [&](std::unique_ptr<TIRCMessage> aMessage) {
                if (aMessage->MsgType() == TIRCMessageNotice::TYPE &&
                    static_cast<const TIRCMessageNotice&>(*aMessage).Notice.startsWith(aEnd))
                    notice = static_cast<const TIRCMessageNotice&>(*aMessage).Notice;
                else
                    aSeen(*aMessage);
            },
            {});
        TIRCIdentity identity;
        identity.Host = QStringLiteral("127.0.0.1");
        identity.Port = static_cast<uint16_t>(FPeer.Port(QString::fromLatin1(aKind)));
        identity.Nickname = QStringLiteral("alice");
        identity.Realname = QStringLiteral("Alice");
        if (client.Connect(identity) != plat::TNetError::None)
            return {};
        const long before = ResidentBytes();
        while (notice.isEmpty() && client.Poll(100) == plat::TNetError::None)
            PeakGrowth = std::max(PeakGrowth, ResidentBytes() - before);
        return notice;
    }

    TPeerProcess FPeer;
    long PeakGrowth = 0;
};

TEST_F(IRCFloodTest, AReplyWithoutItsEndKeepsTheClientUnderTheCap) {
    struct TCase {
        const char* Kind;
        int32_t Type;
    };
    for (const TCase& c :
         {TCase {"names", TIRCMessageNicknamesList::TYPE}, TCase {"motd", TIRCMessageMOTD::TYPE},
          TCase {"who", TIRCMessageWho::TYPE}, TCase {"whois", TIRCMessageWhoIs::TYPE}}) {
        SCOPED_TRACE(c.Kind);
        PeakGrowth = 0;
        qsizetype lines = -1;
        qsizetype chars = 0;
        const QString notice =
            ReadUntilNotice(c.Kind, QStringLiteral("flood over"), [&](const TIRCMessage& aMessage) {
                if (aMessage.MsgType() != c.Type)
                    return;
                QStringList list;
                if (c.Type == TIRCMessageNicknamesList::TYPE)
                    list = static_cast<const TIRCMessageNicknamesList&>(aMessage).NicknameList;
                else if (c.Type == TIRCMessageMOTD::TYPE)
                    list = static_cast<const TIRCMessageMOTD&>(aMessage).MOTD;
                else if (c.Type == TIRCMessageWho::TYPE)
                    list = static_cast<const TIRCMessageWho&>(aMessage).WhoResults;
                else
                    list = static_cast<const TIRCMessageWhoIs&>(aMessage).WhoIsResults;
                lines = list.size();
                for (const QString& line : list)
                    chars += line.size();
            });
        // The reply still ends and the connection goes on: only its excess was dropped.
        EXPECT_EQ(notice, QStringLiteral("flood over"));
        EXPECT_GT(lines, 0);
        EXPECT_LE(lines, TIRCReplyLines::MaxLines);
        EXPECT_LE(chars, TIRCReplyLines::MaxChars);
        EXPECT_LT(PeakGrowth, MemoryCapBytes);
    }
}

TEST_F(IRCFloodTest, AFloodOfCTCPQueriesIsAnsweredOnlyAFewTimesASecond) {
    const auto start = std::chrono::steady_clock::now();
    const QString notice = ReadUntilNotice("ctcp", QStringLiteral("replies "), [](const TIRCMessage&) {});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(notice.startsWith(QStringLiteral("replies "))) << notice.toStdString();
    const int replies = notice.mid(8).toInt();
    // 200,000 queries arrived; the first ones are answered, then a few per second of the flood.
    EXPECT_GE(replies, 1);
    EXPECT_LE(replies,
              TCTCPReplyBudget::Burst * (1 + static_cast<int>(seconds / TCTCPReplyBudget::BurstSeconds)));
}

} // namespace
