// Answers that POP3 and IMAP allow but Dovecot gives on no demand, from tests/peers/mail_script_peer.py.
#include <memory>

#include <gtest/gtest.h>

#include "MailTestAccounts.h"
#include "platform/net/IMAPClient.h"
#include "platform/net/POP3Client.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/TestPath.h"

using plat::TIMAPClient;
using plat::TNetError;
using plat::TPOP3Client;

namespace {

// The scripted peer lives as long as the suite and picks its script by user name, so a case is
// chosen by the account it logs in with. A new case needs its user known to the peer as well.
class ScriptedMailAnswersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FPeer = std::make_unique<TPeerProcess>();
        FStartError = FPeer->Start(TestPath(MAIL_SCRIPT_PEER_SCRIPT));
    }
    static void TearDownTestSuite() { FPeer.reset(); }
    void SetUp() override { ASSERT_TRUE(FStartError.isEmpty()) << qPrintable(FStartError); }

    // The peer picks its answers by the user name.
    static plat::TProtocolAccount Account(const char* aProtocol, const char* aUser) {
        plat::TProtocolAccount account;
        account.Host = QStringLiteral("127.0.0.1");
        account.Port = static_cast<uint16_t>(FPeer->Port(QString::fromLatin1(aProtocol)));
        account.User = QString::fromLatin1(aUser);
        account.Password = QStringLiteral("secret");
        // The connection has no TLS, so the account must permit the password to cross it
        // unencrypted.
        account.TLS = plat::TTLSUse::Plain;
        account.AllowPlainTextPassword = true;
        return account;
    }

    static inline std::unique_ptr<TPeerProcess> FPeer;
    static inline QString FStartError;
};

// One line per folder or message, so that a failing row shows every field at once.
QByteArray Describe(const plat::TIMAPFolder& aFolder) {
    // A missing delimiter leaves nothing after the equals sign, as in name=Top delimiter=
    // attributes=\Noselect. The expected strings in the tables must follow this layout exactly.
    return "name=" + aFolder.Name + " delimiter=" + aFolder.Delimiter +
           " attributes=" + aFolder.Attributes.join(',');
}

QByteArray Describe(const plat::TIMAPMessage& aMessage) {
    return "uid=" + QByteArray::number(aMessage.UID) + " size=" + QByteArray::number(aMessage.Size) +
           " flags=" + aMessage.Flags.join(',') + " content=" + aMessage.Content;
}

TEST_F(ScriptedMailAnswersTest, POP3ScanListingsKeepTheSizeWhateverFollowsIt) {
    struct TCase {
        const char* Name;
        const char* User;
        QList<int64_t> Sizes;
    };
    // Index i holds message i + 1, and -1 marks a number the listing left out: {120, -1, 80} is
    // 120 bytes for message 1, nothing for 2 and 80 for 3. Without the placeholder message 3 would
    // be taken for message 2.
    const TCase cases[] = {
        {.Name = "text_after_the_size", .User = "extras", .Sizes = {120, 200}},
        {.Name = "deleted_message_not_listed", .User = "gap", .Sizes = {120, -1, 80}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPOP3Client client;
        ASSERT_EQ(client.Connect(Account("pop3", c.User)), TNetError::None) << qPrintable(client.LastError());
        QList<int64_t> sizes;
        ASSERT_EQ(client.List(sizes), TNetError::None) << qPrintable(client.LastError());
        EXPECT_EQ(sizes, c.Sizes);
        EXPECT_EQ(client.Quit(), TNetError::None);
    }
}

TEST_F(ScriptedMailAnswersTest, IMAPFolderNamesAndDelimitersAreReadAsValues) {
    struct TCase {
        const char* Name;
        const char* User;
        QList<QByteArray> Folders;
    };
    const TCase cases[] = {
        {.Name = "nil_delimiter_of_a_flat_server",
         .User = "flat",
         .Folders = {"name=INBOX delimiter= attributes=", "name=Top delimiter= attributes=\\Noselect"}},
        {.Name = "quoted_name_with_escapes",
         .User = "quoted",
         .Folders = {"name=Team \"A\" \\ B delimiter=/ attributes=\\HasNoChildren"}},
        {.Name = "name_as_a_literal",
         .User = "literal",
         .Folders = {"name=Work.Old delimiter=. attributes="}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TIMAPClient client;
        ASSERT_EQ(client.Connect(Account("imap", c.User)), TNetError::None) << qPrintable(client.LastError());
        QList<plat::TIMAPFolder> folders;
        ASSERT_EQ(client.ListFolders(folders), TNetError::None) << qPrintable(client.LastError());
        QList<QByteArray> described;
        for (const plat::TIMAPFolder& folder : folders)
            described.append(Describe(folder));
        EXPECT_EQ(described, c.Folders);
        EXPECT_EQ(client.Logout(), TNetError::None);
    }
}

TEST_F(ScriptedMailAnswersTest, IMAPFetchItemsAreReadInAnyOrderAndNilIsNoContent) {
    // The text is 48 bytes long and holds two lines that look like an end: a lone dot and a tagged
    // OK. An IMAP literal is delimited by its byte count, so a reader that looked for such lines
    // would stop early.
    const QByteArray message = "Subject: odd\r\n\r\n.\r\nA0004 OK looks like the end\r\n";
    struct TCase {
        const char* Name;
        const char* User;
        QList<QByteArray> Messages;
    };
    // A NIL body still yields a message, with empty content. In the last row the single expected
    // entry shows that an update nobody asked for does not reach the sink.
    const TCase cases[] = {
        {.Name = "nil_body", .User = "nil-body", .Messages = {"uid=5 size=0 flags= content="}},
        {.Name = "literal_first_holding_a_tagged_line",
         .User = "any-order",
         .Messages = {"uid=9 size=" + QByteArray::number(message.size()) +
                      " flags=\\Seen,\\Flagged content=" + message}},
        {.Name = "unasked_flag_change_skipped",
         .User = "unasked",
         .Messages = {"uid=11 size=-1 flags= content=Subject: x"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TIMAPClient client;
        ASSERT_EQ(client.Connect(Account("imap", c.User)), TNetError::None) << qPrintable(client.LastError());
        QList<QByteArray> described;
        ASSERT_EQ(client.UIDFetch("1:*", true,
                                  [&](const plat::TIMAPMessage& aMessage) {
                                      described.append(Describe(aMessage));
                                      return true;
                                  }),
                  TNetError::None)
            << qPrintable(client.LastError());
        EXPECT_EQ(described, c.Messages);
        // The session is still in step: the next command gets its own answer.
        EXPECT_EQ(client.Logout(), TNetError::None) << qPrintable(client.LastError());
    }
}

} // namespace

// The peer answers a fetch only once the next one has come, and then newest first: a client that
// waited for each answer before sending the next set would be refused.
TEST_F(ScriptedMailAnswersTest, IMAPFetchSetsAreSentAheadAndEachAnswerIsTakenWhateverItsOrder) {
    struct TCase {
        const char* Name;
        const char* User;
        // Messages taken before the sink answers false; 0 for all.
        int Take;
        // Stopping from the sink is no error: the stop row expects None, as a complete fetch does.
        TNetError Result;
        QList<uint32_t> UIDs;
    };
    // The order 3, 2, 1, 5, 4 comes from the first three sets being outstanding together and
    // answered newest first, then the last two. In the refused row set 2 is the one turned down.
    const TCase cases[] = {
        {.Name = "every_set", .User = "ahead", .Take = 0, .Result = TNetError::None, .UIDs = {3, 2, 1, 5, 4}},
        // The sets sent before the refusal are read; no later one is sent.
        {.Name = "refused_set",
         .User = "ahead-refused",
         .Take = 0,
         .Result = TNetError::ServerRefused,
         .UIDs = {3, 1}},
        {.Name = "stop_after_the_first", .User = "ahead", .Take = 1, .Result = TNetError::None, .UIDs = {3}},
    };
    const QList<QByteArray> sets = {"1", "2", "3", "4", "5"};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TIMAPClient client;
        ASSERT_EQ(client.Connect(Account("imap", c.User)), TNetError::None) << qPrintable(client.LastError());
        QList<uint32_t> uids;
        QList<QByteArray> contents;
        EXPECT_EQ(client.UIDFetchEach(sets, TIMAPClient::TFetchItems::Whole,
                                      [&](const plat::TIMAPMessage& aMessage) {
                                          uids.append(aMessage.UID);
                                          contents.append(aMessage.Content);
                                          // The message is appended before the comparison, so with
                                          // Take 1 the first call sees 1 < 1 and returns false.
                                          // The sink must not be called again after that, which is
                                          // why uids is expected to stay at {3}.
                                          return c.Take == 0 || uids.size() < c.Take;
                                      }),
                  c.Result)
            << qPrintable(client.LastError());
        EXPECT_EQ(uids, c.UIDs);
        // Each content names its own UID, so content joined to the wrong message would show up
        // here.
        for (qsizetype i = 0; i < uids.size(); ++i)
            EXPECT_EQ(contents.at(i), "Subject: " + QByteArray::number(uids.at(i)));
        // Every answer was read: the next command gets its own.
        EXPECT_EQ(client.Logout(), TNetError::None) << qPrintable(client.LastError());
    }
}
