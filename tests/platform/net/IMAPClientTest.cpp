/*
 * Drives the IMAP client against a Dovecot server that the fixture starts once for its whole
 * suite. Most tests deliver messages straight into an account's mailbox through the peer, log a
 * client in as that account, and compare what the client reports with what was delivered. The
 * server and its mailboxes outlive the single test, so exact counts rest on each account being
 * filled by one test alone. The two mailbox name tests at the end use no fixture and need no
 * server, as they check text conversion.
 */
#include <algorithm>
#include <memory>

#include <QMap>

#include <gtest/gtest.h>

#include "MailTestAccounts.h"
#include "ServerPeer.h"
#include "platform/net/IMAPClient.h"
#include "support/Printers.h"
#include "support/TestPath.h"

using plat::TAuthMethod;
using plat::TIMAPClient;
using plat::TIMAPFolder;
using plat::TIMAPMailbox;
using plat::TIMAPMessage;
using plat::TNetError;
using plat::TTLSUse;

namespace {

// The accounts the peer is started with. A new test that counts messages needs a name of its own
// here, or its deliveries would upset another test's counts.
const char* const Users[] = {"login", "folders", "news", "bulk", "caps", "changes", "large"};

class IMAPClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FPeer = std::make_unique<TServerPeer>();
        QStringList users;
        for (const char* user : Users)
            users << QString::fromLatin1(user);
        // The error is kept rather than asserted here, so that SetUp fails each test with the
        // reason before its body touches the peer.
        FStartError = FPeer->Start(TestPath(DOVECOT_PEER_SCRIPT), users);
    }
    static void TearDownTestSuite() { FPeer.reset(); }
    void SetUp() override { ASSERT_TRUE(FStartError.isEmpty()) << qPrintable(FStartError); }

    // Returns nothing because ASSERT_EQ needs a void function. A failed assertion leaves this
    // helper but not the calling test.
    static void Connect(TIMAPClient& aClient, const char* aUser) {
        ASSERT_EQ(aClient.Connect(TestAccount(*FPeer, "imap", aUser)), TNetError::None)
            << qPrintable(aClient.LastError());
    }

    static inline std::unique_ptr<TServerPeer> FPeer;
    static inline QString FStartError;
};

// The rule under test: a password goes out under TLS or as a CRAM-MD5 digest, and otherwise the
// login is given up before it is sent.
TEST_F(IMAPClientTest, LogsInOnlyWhereThePasswordIsProtected) {
    struct TCase {
        const char* Name;
        const char* Port;
        TTLSUse TLS;
        TAuthMethod Auth;
        const char* Password;
        TNetError Error;
        bool Encrypted;
    };
    // The rows differ in port, TLS use and method. Without TLS, CRAM-MD5 passes because the
    // password itself does not travel, while PLAIN is refused. In the last row WhenOffered meets a
    // port without the offer, and must end in TLSUnavailable instead of falling back to an open
    // login.
    const TCase cases[] = {
        {.Name = "starttls_login",
         .Port = "imap",
         .TLS = TTLSUse::WhenOffered,
         .Auth = TAuthMethod::Default,
         .Password = "secret",
         .Error = TNetError::None,
         .Encrypted = true},
        {.Name = "starttls_sasl_plain",
         .Port = "imap",
         .TLS = TTLSUse::Required,
         .Auth = TAuthMethod::Plain,
         .Password = "secret",
         .Error = TNetError::None,
         .Encrypted = true},
        {.Name = "sasl_login",
         .Port = "imap",
         .TLS = TTLSUse::WhenOffered,
         .Auth = TAuthMethod::Login,
         .Password = "secret",
         .Error = TNetError::None,
         .Encrypted = true},
        {.Name = "cram_md5_without_tls",
         .Port = "imap",
         .TLS = TTLSUse::Plain,
         .Auth = TAuthMethod::CRAMMD5,
         .Password = "secret",
         .Error = TNetError::None,
         .Encrypted = false},
        {.Name = "implicit_tls",
         .Port = "imaps",
         .TLS = TTLSUse::Implicit,
         .Auth = TAuthMethod::Default,
         .Password = "secret",
         .Error = TNetError::None,
         .Encrypted = true},
        {.Name = "plain_text_refused",
         .Port = "imap",
         .TLS = TTLSUse::Plain,
         .Auth = TAuthMethod::Plain,
         .Password = "secret",
         .Error = TNetError::TLSUnavailable,
         .Encrypted = false},
        {.Name = "stripped_offer",
         .Port = "imapstrip",
         .TLS = TTLSUse::WhenOffered,
         .Auth = TAuthMethod::Default,
         .Password = "secret",
         .Error = TNetError::TLSUnavailable,
         .Encrypted = false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        plat::TProtocolAccount account = TestAccount(*FPeer, c.Port, "login", c.TLS, c.Auth);
        account.Password = QString::fromLatin1(c.Password);
        TIMAPClient client;
        ASSERT_EQ(client.Connect(account), c.Error) << qPrintable(client.LastError());
        // A refusal for want of TLS names the server's offer of it, which the account did not take.
        if (c.Error == TNetError::TLSUnavailable)
            EXPECT_EQ(client.LastError().contains(QStringLiteral("offers TLS")), c.TLS == TTLSUse::Plain)
                << qPrintable(client.LastError());
        EXPECT_EQ(client.Connected(), c.Error == TNetError::None);
        // Error texts may end up in logs or on screen, so the password must not be in them,
        // whether the login worked or not.
        EXPECT_FALSE(client.LastError().contains(QString::fromLatin1(c.Password)));
        // A refused login leaves no session whose encryption or capabilities could be looked at.
        if (c.Error != TNetError::None)
            continue;
        EXPECT_EQ(client.Encrypted(), c.Encrypted);
        // Servers announce LOGINDISABLED while a plain login is barred. Finding it here would mean
        // the client still held the list from before TLS or login.
        EXPECT_FALSE(client.Capabilities().contains("LOGINDISABLED"));
        EXPECT_EQ(client.Logout(), TNetError::None);
    }
    // The error code alone would not show whether the password had already left the client; the
    // bytes that passed through the relay do.
    EXPECT_FALSE(RelayedBytes(*FPeer, "imapstrip").contains("secret"));
}

TEST_F(IMAPClientTest, FoldersAreListedWithTheirDelimiter) {
    TIMAPClient client;
    Connect(client, "folders");
    QList<TIMAPFolder> folders;
    ASSERT_EQ(client.ListFolders(folders), TNetError::None);
    // Nothing is delivered to this account and no mailbox is added to it, so INBOX is the whole
    // list.
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(folders.at(0).Name, "INBOX");
    EXPECT_FALSE(folders.at(0).Delimiter.isEmpty());
    TIMAPMailbox mailbox;
    // A mailbox that does not exist is a refusal of one command, not a broken session, so the
    // client must stay connected. The quotes in the name also put the client's quoting to use.
    EXPECT_EQ(client.Examine("No \"such\" folder", mailbox), TNetError::ServerRefused);
    EXPECT_TRUE(client.Connected());
}

TEST_F(IMAPClientTest, NewMessagesAreFoundByRecentCountAndByUID) {
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(FPeer->Deliver(QStringLiteral("news"), QStringLiteral("n%1").arg(i), TestMessage(i)));
    // Delivered as already seen: it counts among the four existing messages but not among the
    // three unseen ones.
    ASSERT_TRUE(
        FPeer->Deliver(QStringLiteral("news"), QStringLiteral("seen"), TestMessage(4), QStringLiteral("S")));
    TIMAPClient client;
    Connect(client, "news");
    TIMAPMailbox mailbox;
    // EXAMINE opens the mailbox read-only and leaves the recent marks alone, so all four messages
    // still count as recent.
    ASSERT_EQ(client.Examine("INBOX", mailbox), TNetError::None);
    EXPECT_EQ(mailbox.Exists, 4);
    EXPECT_EQ(mailbox.Recent, 4);
    // IMAP does not allow a UIDVALIDITY of zero, so zero would mean the value was not read from
    // the answer.
    EXPECT_NE(mailbox.UIDValidity, 0u);
    QList<uint32_t> unseen;
    ASSERT_EQ(client.UIDSearch("UNSEEN", unseen), TNetError::None);
    EXPECT_EQ(unseen.size(), 3);

    // A message that arrives later is the only one at or above the next UID.
    const uint32_t next = mailbox.UIDNext;
    ASSERT_TRUE(FPeer->Deliver(QStringLiteral("news"), QStringLiteral("late"), TestMessage(5)));
    // Examined again to learn of the late message. This overwrites the mailbox data, which is why
    // the next UID was saved before.
    ASSERT_EQ(client.Examine("INBOX", mailbox), TNetError::None);
    EXPECT_EQ(mailbox.Exists, 5);
    QList<uint32_t> fresh;
    // In IMAP a range ending in * takes in the newest message even when its UID is below the
    // range's start. One hit is therefore no proof of a new message; the content compared at the
    // end is.
    ASSERT_EQ(client.UIDSearch("UID " + QByteArray::number(next) + ":*", fresh), TNetError::None);
    ASSERT_EQ(fresh.size(), 1);
    QList<TIMAPMessage> fetched;
    ASSERT_EQ(client.UIDFetch(QByteArray::number(fresh.at(0)), true,
                              [&](const TIMAPMessage& aMessage) {
                                  fetched.append(aMessage);
                                  return true;
                              }),
              TNetError::None);
    ASSERT_EQ(fetched.size(), 1);
    EXPECT_EQ(fetched.at(0).Content, TestMessage(5));
}

TEST_F(IMAPClientTest, AThousandMessagesArriveWholeAndUnread) {
    constexpr int Count = 1000;
    for (int i = 1; i <= Count; ++i)
        ASSERT_TRUE(FPeer->Deliver(QStringLiteral("bulk"), QStringLiteral("b%1").arg(i), TestMessage(i)));
    TIMAPClient client;
    Connect(client, "bulk");
    TIMAPMailbox mailbox;
    // SELECT and not EXAMINE: in a read-only mailbox no fetch could mark a message seen, and the
    // check at the end would prove nothing.
    ASSERT_EQ(client.Select("INBOX", mailbox), TNetError::None);
    ASSERT_EQ(mailbox.Exists, Count);
    QSet<QByteArray> seen;
    int wrong = 0;
    ASSERT_EQ(client.UIDFetch("1:*", true,
                              [&](const TIMAPMessage& aMessage) {
                                  const QByteArray& content = aMessage.Content;
                                  // 14 is the length of "Subject: test ", so the number starts
                                  // there and runs up to the carriage return: "Subject: test 37"
                                  // gives 37. Reading the number from the message itself means
                                  // that no order of arrival is assumed.
                                  const qsizetype at = content.indexOf("Subject: test ") + 14;
                                  const int which = content.mid(at, content.indexOf('\r', at) - at).toInt();
                                  // Adds one for a message that differs from the delivered text or
                                  // whose reported size is not the length of its content.
                                  wrong += content != TestMessage(which) || aMessage.Size != content.size();
                                  // A set, so that a message arriving twice in place of another
                                  // shows up as 999 instead of 1000.
                                  seen.insert(content);
                                  return true;
                              }),
              TNetError::None);
    EXPECT_EQ(seen.size(), Count);
    EXPECT_EQ(wrong, 0);
    QList<uint32_t> unseen;
    ASSERT_EQ(client.UIDSearch("UNSEEN", unseen), TNetError::None);
    EXPECT_EQ(unseen.size(), Count) << "fetching must not mark messages seen";
}

// The flags of every message of the selected mailbox by UID, sorted.
QMap<uint32_t, QList<QByteArray>> FlagsByUID(TIMAPClient& aClient) {
    // Stays with the mailbox selected last, so the same call reads INBOX or Archive depending on
    // what the caller opened before.
    QMap<uint32_t, QList<QByteArray>> flags;
    const TNetError error = aClient.UIDFetch("1:*", false, [&](const TIMAPMessage& aMessage) {
        QList<QByteArray> kept = aMessage.Flags;
        // The server sets \Recent by itself and it depends on the session, so it would make exact
        // comparisons unsteady.
        kept.removeAll("\\Recent");
        // Servers may list flags in any order; sorted lists can be compared with ==.
        std::sort(kept.begin(), kept.end());
        flags.insert(aMessage.UID, kept);
        return true;
    });
    // A failed fetch gives an empty map rather than a partial one, so comparisons with expected
    // flags or keys fail.
    return error == TNetError::None ? flags : QMap<uint32_t, QList<QByteArray>> {};
}

// The steps build on one another, and the UIDs 1 to 4 written out below hold because these are the
// first messages of a new mailbox.
TEST_F(IMAPClientTest, MessagesAreFlaggedMovedAndExpungedByUID) {
    ASSERT_TRUE(FPeer->AddMailbox(QStringLiteral("changes"), QStringLiteral("Archive")));
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(FPeer->Deliver(QStringLiteral("changes"), QStringLiteral("c%1").arg(i), TestMessage(i)));
    TIMAPClient client;
    Connect(client, "changes");
    TIMAPMailbox mailbox;
    ASSERT_EQ(client.Select("INBOX", mailbox), TNetError::None);
    ASSERT_EQ(mailbox.Exists, 4);
    EXPECT_FALSE(mailbox.ReadOnly);
    EXPECT_TRUE(mailbox.PermanentFlags.contains("\\Seen"));
    EXPECT_TRUE(mailbox.Flags.contains("\\Flagged"));

    ASSERT_EQ(client.UIDStore("1,2", true, {"\\Seen", "\\Flagged"}), TNetError::None);
    // Message 1 keeps both flags, message 2 is left with \Seen, and 3 and 4 have none.
    ASSERT_EQ(client.UIDStore("2", false, {"\\Flagged"}), TNetError::None);
    QMap<uint32_t, QList<QByteArray>> flags = FlagsByUID(client);
    EXPECT_EQ(flags.value(1), (QList<QByteArray> {"\\Flagged", "\\Seen"}));
    EXPECT_EQ(flags.value(2), QList<QByteArray> {"\\Seen"});
    // A UID that is missing from the map gives an empty list too. That message 3 exists is shown
    // by the move below, which must name two new UIDs.
    EXPECT_TRUE(flags.value(3).isEmpty());

    // The moved message leaves the INBOX and is named by its new UID in the Archive.
    QList<uint32_t> moved;
    ASSERT_EQ(client.UIDMove("1,3", "Archive", moved), TNetError::None) << qPrintable(client.LastError());
    ASSERT_EQ(moved.size(), 2);
    // Another client marked message 4 deleted; expunging message 2 must leave it.
    ASSERT_EQ(client.UIDStore("2,4", true, {"\\Deleted"}), TNetError::None);
    ASSERT_EQ(client.Expunge("2"), TNetError::None);
    flags = FlagsByUID(client);
    // Messages 1 and 3 were moved and 2 was expunged. Message 4 stays although it is marked
    // deleted; a plain EXPUNGE would have taken it as well.
    EXPECT_EQ(flags.keys(), QList<uint32_t> {4});

    TIMAPMailbox archive;
    // UIDs belong to one mailbox, so the new ones in moved mean something only once the Archive is
    // open.
    ASSERT_EQ(client.Examine("Archive", archive), TNetError::None);
    EXPECT_EQ(archive.Exists, 2);
    flags = FlagsByUID(client);
    EXPECT_EQ(flags.keys(), moved);
    // The new UIDs must come in the order of the old ones: the first is old message 1 with its two
    // flags, the second is old message 3 without any.
    EXPECT_EQ(flags.value(moved.at(0)), (QList<QByteArray> {"\\Flagged", "\\Seen"}));
    EXPECT_TRUE(flags.value(moved.at(1)).isEmpty());
    // A copy leaves the original where it is.
    QList<uint32_t> copied;
    // The Archive is open read-only, which is enough for a copy, since the source is not changed.
    ASSERT_EQ(client.UIDCopy(QByteArray::number(moved.at(1)), "INBOX", copied), TNetError::None);
    EXPECT_EQ(copied.size(), 1);
    ASSERT_EQ(client.Examine("Archive", archive), TNetError::None);
    EXPECT_EQ(archive.Exists, 2);
}

// Shares its account with the test before it, which works because it delivers nothing and its
// commands must change nothing.
TEST_F(IMAPClientTest, CommandTextThatCouldEndTheCommandIsRefusedUnsent) {
    TIMAPClient client;
    Connect(client, "changes");
    TIMAPMailbox mailbox;
    ASSERT_EQ(client.Select("INBOX", mailbox), TNetError::None);
    QList<uint32_t> uids;
    struct TCase {
        const char* Name;
        TNetError Error;
    };
    // The calls run here, in the order of the rows, while the table is being filled; the loop
    // below just compares their results. The first row shows the danger: sent as it stands, its
    // line break would end the STORE and make LOGOUT a command of its own.
    const TCase cases[] = {
        {"store_set_with_blank", client.UIDStore("1 (\\Seen)\r\nA9 LOGOUT", true, {"\\Seen"})},
        {"store_flag_with_bracket", client.UIDStore("1", true, {"\\Seen) A9"})},
        {"store_no_flag", client.UIDStore("1", true, {})},
        {"move_name_with_line_break", client.UIDMove("1", "Archive\r\nA9 LOGOUT", uids)},
        {"copy_empty_set", client.UIDCopy("", "Archive", uids)},
        {"expunge_bad_set", client.Expunge("1;2")},
        {"select_name_with_line_break", client.Select("INBOX\nA9 LOGOUT", mailbox)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Error, TNetError::ProtocolError);
    }
    // Nothing reached the server: the session goes on.
    EXPECT_EQ(client.Select("INBOX", mailbox), TNetError::None);
}

TEST_F(IMAPClientTest, UIDSetsAreWrittenAndReadWithTheirRanges) {
    EXPECT_EQ(TIMAPClient::UIDSet({4, 7, 9}), "4,7,9");
    EXPECT_TRUE(TIMAPClient::UIDSet({}).isEmpty());
    struct TCase {
        QByteArray Set;
        int Max;
        QList<uint32_t> UIDs;
    };
    // Max bounds the result, so "1:1000000" with 3 gives 1, 2, 3 and not a million entries. A
    // reversed range such as "9:7" means the same as "7:9". A set with an open end, a zero or a
    // malformed part gives an empty list, not the part that could be read: "3,,4" does not yield
    // 3.
    const TCase cases[] = {
        {"5", 10, {5}},         {"4,7:9", 10, {4, 7, 8, 9}},
        {"9:7", 10, {7, 8, 9}}, {"1:1000000", 3, {1, 2, 3}},
        {"1:*", 10, {}},        {"0", 10, {}},
        {"3,,4", 10, {}},       {"1:2:3", 10, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Set.constData());
        EXPECT_EQ(TIMAPClient::ExpandUIDSet(c.Set, c.Max), c.UIDs);
    }
}

TEST_F(IMAPClientTest, AMessageOverTheCapIsDroppedAndTheSessionStaysInStep) {
    ASSERT_TRUE(FPeer->Deliver(QStringLiteral("caps"), QStringLiteral("small"), TestMessage(1)));
    ASSERT_TRUE(FPeer->Deliver(QStringLiteral("caps"), QStringLiteral("large"),
                               TestMessage(2) + QByteArray("x").repeated(500) + "\r\n"));
    TIMAPClient client;
    // The second message has a run of 500 bytes and so must exceed this cap, while the first must
    // fit under it.
    client.SetMaxMessageSize(300);
    Connect(client, "caps");
    TIMAPMailbox mailbox;
    ASSERT_EQ(client.Select("INBOX", mailbox), TNetError::None);
    QList<TIMAPMessage> fetched;
    ASSERT_EQ(client.UIDFetch("1:*", true,
                              [&](const TIMAPMessage& aMessage) {
                                  fetched.append(aMessage);
                                  return true;
                              }),
              TNetError::None);
    // The message over the cap is still handed to the sink, marked and without content, so a
    // caller learns that it exists.
    ASSERT_EQ(fetched.size(), 2);
    int dropped = 0;
    for (const TIMAPMessage& message : fetched) {
        dropped += message.TooLarge;
        EXPECT_EQ(message.Content.isEmpty(), message.TooLarge);
        // The size is reported for the dropped message as well, though its content is gone.
        EXPECT_GT(message.Size, 0);
    }
    EXPECT_EQ(dropped, 1);

    // A sink that stops after the first message still leaves the connection ready for the next command.
    int taken = 0;
    // The first call makes taken 1, and 1 < 1 is false, so the sink stops at once. That is no
    // error, and the remaining messages of the answer must still be read off the connection, or
    // the search below would take them for its own answer.
    ASSERT_EQ(client.UIDFetch("1:*", true, [&](const TIMAPMessage&) { return ++taken < 1; }),
              TNetError::None);
    EXPECT_EQ(taken, 1);
    QList<uint32_t> all;
    ASSERT_EQ(client.UIDSearch("ALL", all), TNetError::None);
    EXPECT_EQ(all.size(), 2);
}

// A mailbox whose plain answer to UID SEARCH (over 140 KB) and whose ESEARCH ranges of the unseen
// (every third message seen: over 200 KB) are each far longer than the line cap.
TEST_F(IMAPClientTest, AMailboxOfTensOfThousandsIsSearchedWholeWithAndWithoutESEARCH) {
    // A third of the messages, 8000, are delivered as seen. Spread among the others, they keep the
    // unseen from folding into one short range such as 1:24000.
    constexpr int Count = 24000;
    for (int i = 1; i <= Count; ++i)
        ASSERT_TRUE(FPeer->Deliver(QStringLiteral("large"), QStringLiteral("l%1").arg(i), TestMessage(i),
                                   i % 3 == 0 ? QStringLiteral("S") : QString()));
    const struct {
        const char* Name;
        const char* Port;
        bool ESEARCH;
    } rows[] = {{"ESEARCH", "imap", true}, {"plain SEARCH", "imapnoesearch", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        plat::TProtocolAccount account = TestAccount(*FPeer, row.Port, "large");
        account.AllowPlainTextPassword = true;
        TIMAPClient client;
        ASSERT_EQ(client.Connect(account), TNetError::None) << qPrintable(client.LastError());
        // Makes sure that each port behaves as its row says; otherwise both rows could run the
        // same kind of search.
        ASSERT_EQ(client.Capabilities().contains("ESEARCH"), row.ESEARCH);
        TIMAPMailbox mailbox;
        ASSERT_EQ(client.Select("INBOX", mailbox), TNetError::None);
        ASSERT_EQ(mailbox.Exists, Count);
        // What the server's own flags say, fetched in sets short enough for any answer.
        QList<uint32_t> unseenByFlags;
        ASSERT_EQ(client.UIDFetch("1:*", false,
                                  [&](const TIMAPMessage& aMessage) {
                                      if (!aMessage.Flags.contains("\\Seen"))
                                          unseenByFlags.append(aMessage.UID);
                                      return true;
                                  }),
                  TNetError::None);
        // The lists are compared place by place below, so the search must return its UIDs in
        // ascending order.
        std::sort(unseenByFlags.begin(), unseenByFlags.end());
        // 24000 less 8000 leaves 16000 unseen.
        ASSERT_EQ(unseenByFlags.size(), Count - Count / 3);

        QList<uint32_t> all;
        ASSERT_EQ(client.UIDSearch("ALL", all), TNetError::None) << qPrintable(client.LastError());
        ASSERT_EQ(all.size(), Count);
        // Nothing was removed from this new mailbox, so its UIDs run from 1 to 24000 without gaps.
        // Together with the size, the two ends show that neither the start nor the end of the long
        // answer was lost.
        EXPECT_EQ(all.front(), 1u);
        EXPECT_EQ(all.back(), static_cast<uint32_t>(Count));
        QList<uint32_t> unseen;
        ASSERT_EQ(client.UIDSearch("UNSEEN", unseen), TNetError::None) << qPrintable(client.LastError());
        EXPECT_EQ(unseen, unseenByFlags);
        int64_t unseenCount = 0;
        ASSERT_EQ(client.SearchCount("UNSEEN", unseenCount), TNetError::None);
        EXPECT_EQ(unseenCount, unseenByFlags.size());
        // Criteria that pick from the whole mailbox still meet every piece.
        QList<uint32_t> newest;
        // The range starts at 23991, and 23991 to 24000 with both ends are 10 messages.
        ASSERT_EQ(client.UIDSearch("UID " + QByteArray::number(Count - 9) + ":*", newest), TNetError::None);
        EXPECT_EQ(newest.size(), 10);
        EXPECT_EQ(client.Logout(), TNetError::None);
    }
}

// Last in the suite: Dovecot slows every login from an address after refused ones.
TEST_F(IMAPClientTest, AWrongPasswordIsALoginErrorThatDoesNotRepeatThePassword) {
    // Both ways are tried because the password reaches the server differently: as text, or as a
    // digest.
    for (const TAuthMethod auth : {TAuthMethod::Default, TAuthMethod::CRAMMD5}) {
        SCOPED_TRACE(auth == TAuthMethod::Default ? "default" : "cram-md5");
        // TLS from the first byte, so that the attempt cannot already end for want of encryption
        // and it is the server that refuses the password.
        plat::TProtocolAccount account = TestAccount(*FPeer, "imaps", "login", TTLSUse::Implicit, auth);
        account.Password = QStringLiteral("wrong-password");
        TIMAPClient client;
        EXPECT_EQ(client.Connect(account), TNetError::LoginFailed);
        EXPECT_FALSE(client.Connected());
        EXPECT_TRUE(client.LastError().contains(QStringLiteral("login"))) << qPrintable(client.LastError());
        EXPECT_FALSE(client.LastError().contains(QStringLiteral("wrong-password")));
    }
}

// Mailbox names beyond ASCII travel in modified UTF-7: read for the folder list, written back for
// the commands that name the mailbox.
TEST(IMAPMailboxNameTest, ModifiedUTF7NamesReadAndWriteBack) {
    // Between & and - stands base64 of UTF-16: "APw" holds the bytes 00 FC, which is U+00FC. A
    // plain ampersand is written "&-". The base64 uses a comma in place of the slash, as a slash
    // could be taken for the folder delimiter. A character beyond 16 bits takes two units, here
    // D83D and DE00.
    const struct {
        const char* Name;
        QByteArray Wire;
        QString Text;
    } cases[] = {
        {.Name = "ascii", .Wire = "INBOX/Sent Items", .Text = QStringLiteral("INBOX/Sent Items")},
        {.Name = "ampersand", .Wire = "A&-B&-", .Text = QStringLiteral("A&B&")},
        {.Name = "latin", .Wire = "Entw&APw-rfe", .Text = QStringLiteral("Entw\u00fcrfe")},
        {.Name = "slash_in_base64",
         .Wire = "~peter/mail/&U,BTFw-/&ZeVnLIqe-",
         .Text = QStringLiteral("~peter/mail/\u53f0\u5317/\u65e5\u672c\u8a9e")},
        {.Name = "surrogate_pair", .Wire = "&2D3eAA-", .Text = QString::fromUtf8("\xF0\x9F\x98\x80")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(plat::DecodeMailboxName(c.Wire), c.Text);
        EXPECT_EQ(plat::EncodeMailboxName(c.Text), c.Wire);
    }
}

// A name that is no modified UTF-7 is kept as the server sent it, read as UTF-8.
TEST(IMAPMailboxNameTest, ANameThatIsNoModifiedUTF7IsReadAsUTF8) {
    // Each row but the first breaks one rule: a run without its closing -, a run that hides the
    // printable letter a, 12 bits where a UTF-16 unit needs 16, and the high surrogate D83D
    // without its partner.
    const struct {
        const char* Name;
        QByteArray Wire;
        QString Text;
    } cases[] = {
        {.Name = "raw_utf8", .Wire = "Caf\xC3\xA9", .Text = QStringLiteral("Caf\u00e9")},
        {.Name = "unterminated", .Wire = "a&APw", .Text = QStringLiteral("a&APw")},
        {.Name = "printable_in_run", .Wire = "&AGE-", .Text = QStringLiteral("&AGE-")},
        {.Name = "odd_bytes", .Wire = "&AP-", .Text = QStringLiteral("&AP-")},
        {.Name = "lone_surrogate", .Wire = "&2D0-", .Text = QStringLiteral("&2D0-")},
    };
    // Reading alone is checked, because these names do not survive a round trip: "a&APw" would be
    // written back as "a&-APw".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(plat::DecodeMailboxName(c.Wire), c.Text);
    }
}

} // namespace
