/*
 * Drives the SMTP client against one server peer shared by the whole suite and checks the client's
 * results against the messages the peer stored on disk. The peer is started once, before the first
 * test; if that fails, its error text stops each test in SetUp. Each test makes its own clients,
 * while nothing here removes stored messages between tests. A test that looks at them must
 * therefore allow for earlier deliveries, either by relying on there being none or by counting
 * first.
 */
#include <memory>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "MailTestAccounts.h"
#include "ServerPeer.h"
#include "platform/net/SMTPClient.h"
#include "support/Printers.h"
#include "support/TestPath.h"

using plat::TAuthMethod;
using plat::TNetError;
using plat::TSMTPClient;
using plat::TTLSUse;

namespace {

class SMTPClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FPeer = std::make_unique<TServerPeer>();
        FStartError = FPeer->Start(TestPath(SMTP_PEER_SCRIPT));
    }
    static void TearDownTestSuite() { FPeer.reset(); }
    void SetUp() override { ASSERT_TRUE(FStartError.isEmpty()) << qPrintable(FStartError); }

    // The messages the sink stored, in arrival order, without the envelope lines it put first.
    static QList<QByteArray> Received() {
        QList<QByteArray> messages;
        const QDir folder(FPeer->Path(QStringLiteral("mail")));
        // Files are numbered from 1 without gaps: with 1.eml and 2.eml present, opening 3.eml
        // fails and the two messages read are returned. An absent folder gives an empty list.
        for (int i = 1;; ++i) {
            QFile file(folder.filePath(QStringLiteral("%1.eml").arg(i)));
            if (!file.open(QIODevice::ReadOnly))
                return messages;
            QByteArray message = file.readAll();
            // Each pass cuts through the first CRLF: a line of 20 characters has it at index 20,
            // so 22 bytes go. Both envelope lines must be there, or message text would be cut
            // instead.
            for (int line = 0; line < 2; ++line)
                message.remove(0, message.indexOf("\r\n") + 2);
            messages.append(message);
        }
    }

    static inline std::unique_ptr<TServerPeer> FPeer;
    static inline QString FStartError;
};

TEST_F(SMTPClientTest, LogsInOnlyWhereThePasswordIsProtected) {
    struct TCase {
        const char* Name;
        const char* Port;
        TTLSUse TLS;
        TAuthMethod Auth;
        const char* Password;
        TNetError Error;
        bool Encrypted;
    };
    // no_login and plain_text_refused both stay on an unencrypted connection. The first has no
    // password to send and connects; the second would have to send one and must get TLSUnavailable
    // instead.
    const TCase cases[] = {
        {.Name = "starttls_default",
         .Port = "smtp",
         .TLS = TTLSUse::WhenOffered,
         .Auth = TAuthMethod::Default,
         .Password = "secret",
         .Error = TNetError::None,
         .Encrypted = true},
        {.Name = "starttls_plain",
         .Port = "smtp",
         .TLS = TTLSUse::Required,
         .Auth = TAuthMethod::Plain,
         .Password = "secret",
         .Error = TNetError::None,
         .Encrypted = true},
        {.Name = "starttls_login",
         .Port = "smtp",
         .TLS = TTLSUse::WhenOffered,
         .Auth = TAuthMethod::Login,
         .Password = "secret",
         .Error = TNetError::None,
         .Encrypted = true},
        {.Name = "implicit_tls",
         .Port = "smtps",
         .TLS = TTLSUse::Implicit,
         .Auth = TAuthMethod::Plain,
         .Password = "secret",
         .Error = TNetError::None,
         .Encrypted = true},
        {.Name = "no_login",
         .Port = "smtp",
         .TLS = TTLSUse::Plain,
         .Auth = TAuthMethod::None,
         .Password = "",
         .Error = TNetError::None,
         .Encrypted = false},
        {.Name = "plain_text_refused",
         .Port = "smtp",
         .TLS = TTLSUse::Plain,
         .Auth = TAuthMethod::Login,
         .Password = "secret",
         .Error = TNetError::TLSUnavailable,
         .Encrypted = false},
        {.Name = "wrong_password",
         .Port = "smtp",
         .TLS = TTLSUse::Required,
         .Auth = TAuthMethod::Plain,
         .Password = "wrong-password",
         .Error = TNetError::LoginFailed,
         .Encrypted = true},
        {.Name = "wrong_password_cram_md5",
         .Port = "smtp",
         .TLS = TTLSUse::Required,
         .Auth = TAuthMethod::CRAMMD5,
         .Password = "wrong-password",
         .Error = TNetError::LoginFailed,
         .Encrypted = true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        plat::TProtocolAccount account = TestAccount(*FPeer, c.Port, "tester", c.TLS, c.Auth);
        account.Password = QString::fromLatin1(c.Password);
        TSMTPClient client;
        ASSERT_EQ(client.Connect(account, "client.example.test"), c.Error) << qPrintable(client.LastError());
        // A refusal for want of TLS names the server's offer of it, which the account did not take.
        if (c.Error == TNetError::TLSUnavailable)
            EXPECT_EQ(client.LastError().contains(QStringLiteral("offers TLS")), c.TLS == TTLSUse::Plain)
                << qPrintable(client.LastError());
        EXPECT_EQ(client.Connected(), c.Error == TNetError::None);
        if (c.Error != TNetError::None) {
            // The error text must not repeat the password that was tried; the two wrong_password
            // rows are the ones that log in with this string.
            EXPECT_FALSE(client.LastError().contains(QStringLiteral("wrong-password")));
            continue;
        }
        EXPECT_EQ(client.Encrypted(), c.Encrypted);
        EXPECT_EQ(client.Quit(), TNetError::None);
    }
}

TEST_F(SMTPClientTest, AMessageArrivesByteForByteWithProgressUpToItsSize) {
    // About 100 KB; lines starting with dots, one that is a lone dot, and no final line end.
    QByteArray message = "From: a@example.test\r\nTo: b@example.test\r\nSubject: dots\r\n\r\n";
    for (int i = 0; message.size() < 100 * 1024; ++i)
        message += (i % 7 == 0    ? QByteArray(".")
                    : i % 11 == 0 ? QByteArray("..")
                                  : QByteArray()) +
                   "line " + QByteArray::number(i) + " of the text\r\n";
    // In SMTP a line holding a single dot ends the message, so a sender that did not double
    // leading dots would cut the text here and lose the last line.
    message += ".\r\nlast line";
    TSMTPClient client;
    ASSERT_EQ(client.Connect(TestAccount(*FPeer, "smtp", "tester"), "client.example.test"), TNetError::None)
        << qPrintable(client.LastError());
    ASSERT_TRUE(client.Encrypted());
    QList<int64_t> progress;
    ASSERT_EQ(client.Send("a@example.test", {"b@example.test", "c@example.test"}, message,
                          [&](int64_t aWritten, int64_t aTotal) {
                              EXPECT_EQ(aTotal, message.size());
                              progress.append(aWritten);
                              return true;
                          }),
              TNetError::None)
        << qPrintable(client.LastError());
    EXPECT_EQ(client.Quit(), TNetError::None);
    const QList<QByteArray> received = Received();
    // Two recipients still make one stored message. The count holds only while no test that runs
    // earlier against the same peer delivers one.
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0), message + "\r\n") << "only the missing final line end may be added";
    // At least five reports show that progress comes during the transfer and not just at its end.
    // The last equals the size of the message as passed in, so doubled dots and the added line end
    // are not counted.
    ASSERT_GE(progress.size(), 5);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.last(), message.size());
}

TEST_F(SMTPClientTest, UnusableAddressesAreRefusedBeforeAnythingIsSent) {
    TSMTPClient client;
    ASSERT_EQ(client.Connect(TestAccount(*FPeer, "smtp", "tester"), "client.example.test"), TNetError::None);
    const qsizetype before = Received().size();
    // No recipient at all; a closing bracket that would end the address and add a parameter to the
    // command; and a line break that would start a command of its own, behind a valid first
    // recipient.
    const QList<QByteArray> recipients[] = {
        {}, {"b@example.test> NOTIFY=NEVER"}, {"b@example.test", "c\r\nQUIT"}};
    for (const QList<QByteArray>& list : recipients) {
        SCOPED_TRACE(list.join(',').constData());
        EXPECT_EQ(client.Send("a@example.test", list, "Subject: x\r\n\r\nx\r\n"), TNetError::ProtocolError);
    }
    EXPECT_EQ(client.Send("a@example.test>", {"b@example.test"}, "Subject: x\r\n\r\nx\r\n"),
              TNetError::ProtocolError);
    // A send the caller stops midway leaves no message behind.
    EXPECT_EQ(client.Send("a@example.test", {"b@example.test"}, QByteArray("x\r\n").repeated(50000),
                          [](int64_t, int64_t) { return false; }),
              TNetError::Aborted);
    // Once the message text has begun, SMTP has no command to take it back, and ending it properly
    // would deliver it, so the connection is given up.
    EXPECT_FALSE(client.Connected());
    EXPECT_EQ(Received().size(), before);
}

} // namespace
