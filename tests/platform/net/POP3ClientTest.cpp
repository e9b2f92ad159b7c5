/*
 * Drives the POP3 client against a Dovecot server process that is started once for the suite.
 * Messages are put straight into a user's mailbox through the peer and then read over POP3.
 * Mailboxes outlive a test, so tests that deliver messages have a user each and can rely on exact
 * counts. The clients are local to the tests, since the accounts differ in port, TLS use and login
 * method.
 */
#include <memory>

#include <gtest/gtest.h>

#include "MailTestAccounts.h"
#include "ServerPeer.h"
#include "platform/net/POP3Client.h"
#include "support/Printers.h"
#include "support/TestPath.h"

using plat::TAuthMethod;
using plat::TNetError;
using plat::TPOP3Client;
using plat::TTLSUse;

namespace {

// No test delivers to "login", so its mailbox stays empty; the login test relies on that when it
// expects a count of 0.
const char* const Users[] = {"login", "messages", "caps", "delete"};

class POP3ClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FPeer = std::make_unique<TServerPeer>();
        QStringList users;
        for (const char* user : Users)
            users << QString::fromLatin1(user);
        // The users are handed over at the start, so a test that needs a new mailbox has to add
        // its name to Users.
        FStartError = FPeer->Start(TestPath(DOVECOT_PEER_SCRIPT), users);
    }
    static void TearDownTestSuite() { FPeer.reset(); }
    void SetUp() override { ASSERT_TRUE(FStartError.isEmpty()) << qPrintable(FStartError); }

    static inline std::unique_ptr<TServerPeer> FPeer;
    static inline QString FStartError;
};

TEST_F(POP3ClientTest, LogsInOnlyWhereThePasswordIsProtected) {
    struct TCase {
        const char* Name;
        const char* Port;
        TTLSUse TLS;
        TAuthMethod Auth;
        const char* Password;
        bool AllowPlainText;
        TNetError Error;
        bool Encrypted;
    };
    // Methods that reveal the password need TLS or the account's explicit permission. CRAM-MD5
    // sends a keyed digest instead, so "cram_md5_without_tls" succeeds where "plain_text_refused",
    // with the same port and TLS setting, ends in TLSUnavailable.
    const TCase cases[] = {
        {.Name = "starttls_user_pass",
         .Port = "pop3",
         .TLS = TTLSUse::WhenOffered,
         .Auth = TAuthMethod::Default,
         .Password = "secret",
         .AllowPlainText = false,
         .Error = TNetError::None,
         .Encrypted = true},
        {.Name = "implicit_tls",
         .Port = "pop3s",
         .TLS = TTLSUse::Implicit,
         .Auth = TAuthMethod::Default,
         .Password = "secret",
         .AllowPlainText = false,
         .Error = TNetError::None,
         .Encrypted = true},
        {.Name = "required_cram_md5",
         .Port = "pop3",
         .TLS = TTLSUse::Required,
         .Auth = TAuthMethod::CRAMMD5,
         .Password = "secret",
         .AllowPlainText = false,
         .Error = TNetError::None,
         .Encrypted = true},
        {.Name = "sasl_login",
         .Port = "pop3",
         .TLS = TTLSUse::WhenOffered,
         .Auth = TAuthMethod::Login,
         .Password = "secret",
         .AllowPlainText = false,
         .Error = TNetError::None,
         .Encrypted = true},
        {.Name = "sasl_plain",
         .Port = "pop3",
         .TLS = TTLSUse::WhenOffered,
         .Auth = TAuthMethod::Plain,
         .Password = "secret",
         .AllowPlainText = false,
         .Error = TNetError::None,
         .Encrypted = true},
        {.Name = "cram_md5_without_tls",
         .Port = "pop3",
         .TLS = TTLSUse::Plain,
         .Auth = TAuthMethod::CRAMMD5,
         .Password = "secret",
         .AllowPlainText = false,
         .Error = TNetError::None,
         .Encrypted = false},
        {.Name = "plain_text_refused",
         .Port = "pop3",
         .TLS = TTLSUse::Plain,
         .Auth = TAuthMethod::Default,
         .Password = "secret",
         .AllowPlainText = false,
         .Error = TNetError::TLSUnavailable,
         .Encrypted = false},
        {.Name = "plain_text_allowed",
         .Port = "pop3",
         .TLS = TTLSUse::Plain,
         .Auth = TAuthMethod::Default,
         .Password = "secret",
         .AllowPlainText = true,
         .Error = TNetError::None,
         .Encrypted = false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        plat::TProtocolAccount account = TestAccount(*FPeer, c.Port, "login", c.TLS, c.Auth);
        account.Password = QString::fromLatin1(c.Password);
        account.AllowPlainTextPassword = c.AllowPlainText;
        TPOP3Client client;
        // Connect covers the whole way to a logged-in session: greeting, TLS as the account asks,
        // and authentication. Its one result therefore reports a refused login as well as a
        // network failure.
        ASSERT_EQ(client.Connect(account), c.Error) << qPrintable(client.LastError());
        // A refusal for want of TLS names the server's offer of it, which the account did not take.
        if (c.Error == TNetError::TLSUnavailable)
            EXPECT_EQ(client.LastError().contains(QStringLiteral("offers TLS")), c.TLS == TTLSUse::Plain)
                << qPrintable(client.LastError());
        EXPECT_EQ(client.Connected(), c.Error == TNetError::None);
        // LastError may be shown or logged, so it must not contain the password, whether the login
        // worked or not.
        EXPECT_FALSE(client.LastError().contains(QString::fromLatin1(c.Password)));
        if (c.Error != TNetError::None)
            continue;
        EXPECT_EQ(client.Encrypted(), c.Encrypted);
        // Starting at -1 makes sure that the expected 0 was written by Stat.
        int count = -1;
        int64_t size = -1;
        EXPECT_EQ(client.Stat(count, size), TNetError::None);
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(client.HasUIDL());
        EXPECT_EQ(client.Quit(), TNetError::None);
    }
}

TEST_F(POP3ClientTest, AStrippedTLSOfferKeepsThePasswordBack) {
    // The order matters: both rows read the same relay log, and a password sent by the permitted
    // row could still be there when the other row looks for it.
    for (const bool allow : {false, true}) {
        SCOPED_TRACE(allow ? "plain text allowed" : "plain text not allowed");
        // TLS is left at WhenOffered. Behind this relay the client sees no offer, so the account's
        // permission alone decides whether the login goes ahead in plain text.
        plat::TProtocolAccount account = TestAccount(*FPeer, "pop3strip", "login");
        account.AllowPlainTextPassword = allow;
        TPOP3Client client;
        EXPECT_EQ(client.Connect(account), allow ? TNetError::None : TNetError::TLSUnavailable);
        // The relay's log shows what really left the client, which its return code cannot. The
        // permitted row must find the password there, and so proves that the log would reveal it
        // in the other row.
        EXPECT_EQ(RelayedBytes(*FPeer, "pop3strip").contains("secret"), allow);
        EXPECT_EQ(client.LastError().contains(QStringLiteral("TLS")), !allow)
            << qPrintable(client.LastError());
    }
}

TEST_F(POP3ClientTest, MessagesArriveByteForByteWithTheirIdsAndSizes) {
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(FPeer->Deliver(QStringLiteral("messages"), QStringLiteral("m%1").arg(i), TestMessage(i)));
    TPOP3Client client;
    ASSERT_EQ(client.Connect(TestAccount(*FPeer, "pop3", "messages")), TNetError::None)
        << qPrintable(client.LastError());
    int count = 0;
    int64_t size = 0;
    ASSERT_EQ(client.Stat(count, size), TNetError::None);
    ASSERT_EQ(count, 3);
    QList<int64_t> sizes;
    ASSERT_EQ(client.List(sizes), TNetError::None);
    QList<QByteArray> ids;
    ASSERT_EQ(client.UIDL(ids), TNetError::None);
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(QSet<QByteArray>(ids.begin(), ids.end()).size(), 3) << "ids must tell messages apart";
    int64_t total = 0;
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        // Dovecot numbers new messages in the order it finds them; the content says which one it is.
        QByteArray message;
        ASSERT_EQ(client.Retrieve(number, message, 1 << 20), TNetError::None);
        // The search text "Subject: test " is 14 characters long, so mid() takes the one digit
        // after it: "Subject: test 2" gives 2. This works for message numbers up to 9.
        const int which = message.mid(message.indexOf("Subject: test ") + 14, 1).toInt();
        // The test message has a line with a leading dot, so equality also shows that stuffing was
        // undone.
        EXPECT_EQ(message, TestMessage(which));
        // Message numbers start at 1 and list positions at 0. The listed size must equal the bytes
        // received after unstuffing.
        EXPECT_EQ(sizes.value(number - 1), message.size());
        total += message.size();
        QByteArray head;
        ASSERT_EQ(client.Top(number, 0, head, 1 << 20), TNetError::None);
        // Asking for 0 body lines gives the headers and the blank line that ends them; the + 4
        // keeps that CR LF CR LF in the expected text.
        EXPECT_EQ(head, message.left(message.indexOf("\r\n\r\n") + 4));
    }
    // Stat's total must agree with the messages as retrieved, not just with the sizes in the
    // listing.
    EXPECT_EQ(total, size);
    EXPECT_EQ(client.Quit(), TNetError::None);
}

TEST_F(POP3ClientTest, AMessageOverTheCapIsDroppedAndTheSessionGoesOn) {
    // The message has 202 bytes: 130 from TestMessage(1), 70 times x and a line end. It lies
    // between the two caps used below, 100 and 1000.
    ASSERT_TRUE(FPeer->Deliver(QStringLiteral("caps"), QStringLiteral("big"),
                               TestMessage(1) + QByteArray("x").repeated(70) + "\r\n"));
    TPOP3Client client;
    ASSERT_EQ(client.Connect(TestAccount(*FPeer, "pop3", "caps")), TNetError::None);
    QByteArray message = "old";
    EXPECT_EQ(client.Retrieve(1, message, 100), TNetError::TooLarge);
    // A message over the cap leaves the buffer empty, with neither the old content nor a cut-off
    // part in it.
    EXPECT_TRUE(message.isEmpty());
    // Reading the same message again works only if the rest of the oversized answer was taken off
    // the connection first.
    ASSERT_EQ(client.Retrieve(1, message, 1000), TNetError::None);
    EXPECT_TRUE(message.startsWith("From: a@example.test"));
    EXPECT_EQ(client.Retrieve(2, message, 1000), TNetError::ServerRefused) << "no such message";
    EXPECT_TRUE(client.Connected());
}

TEST_F(POP3ClientTest, DeletionsTakeEffectOnlyWhenTheSessionEndsPolitely) {
    for (int i = 1; i <= 2; ++i)
        ASSERT_TRUE(FPeer->Deliver(QStringLiteral("delete"), QStringLiteral("d%1").arg(i), TestMessage(i)));
    const plat::TProtocolAccount account = TestAccount(*FPeer, "pop3", "delete");
    struct TCase {
        const char* Name;
        bool Quit;
        int Left;
    };
    // The rows share one mailbox and must run in this order. The dropped session leaves both
    // messages, so the next one starts with 2 and leaves 1 after its Quit.
    for (const TCase& c : {TCase {.Name = "dropped", .Quit = false, .Left = 2},
                           TCase {.Name = "quit", .Quit = true, .Left = 1}}) {
        SCOPED_TRACE(c.Name);
        TPOP3Client client;
        ASSERT_EQ(client.Connect(account), TNetError::None);
        // Delete only marks the message; the server removes it when the session ends with Quit.
        ASSERT_EQ(client.Delete(1), TNetError::None);
        if (c.Quit)
            ASSERT_EQ(client.Quit(), TNetError::None);
        else
            client.Disconnect();
        // A second session is needed to see what the server kept, because the first one is over by
        // now.
        TPOP3Client check;
        ASSERT_EQ(check.Connect(account), TNetError::None);
        int count = 0;
        int64_t size = 0;
        ASSERT_EQ(check.Stat(count, size), TNetError::None);
        EXPECT_EQ(count, c.Left);
        EXPECT_EQ(check.Quit(), TNetError::None);
    }
}

// Last in the suite: Dovecot slows every login from an address after refused ones.
TEST_F(POP3ClientTest, AWrongPasswordIsALoginErrorThatDoesNotRepeatThePassword) {
    // With CRAM-MD5 the server judges a digest and not the password itself, yet both ways must end
    // in the same LoginFailed.
    for (const TAuthMethod auth : {TAuthMethod::Default, TAuthMethod::CRAMMD5}) {
        SCOPED_TRACE(auth == TAuthMethod::Default ? "default" : "cram-md5");
        // The user exists and TLS is available, so the password is the one thing wrong and the
        // error cannot come from elsewhere.
        plat::TProtocolAccount account = TestAccount(*FPeer, "pop3", "login", TTLSUse::WhenOffered, auth);
        account.Password = QStringLiteral("wrong-password");
        TPOP3Client client;
        EXPECT_EQ(client.Connect(account), TNetError::LoginFailed);
        EXPECT_FALSE(client.Connected());
        EXPECT_TRUE(client.LastError().contains(QStringLiteral("login"))) << qPrintable(client.LastError());
        EXPECT_FALSE(client.LastError().contains(QStringLiteral("wrong-password")));
    }
}

} // namespace
