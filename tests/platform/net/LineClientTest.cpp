/*
 * Runs the line client and its socket against a scripted peer process, which the suite starts once
 * and its tests share. Tests steer the peer with command lines such as ECHO, MULTI or SILENT and
 * compare both the answers and the reported TNetError. ConnectPlain also consumes the greeting, so
 * the next line read belongs to the next command. After a failure the tests look at the connection
 * too, because a client that has lost step with its peer must not go on using it.
 */
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>
#include <openssl/x509_vfy.h>

#include "LinePeer.h"
#include "MailTestAccounts.h"
#include "platform/net/LineClient.h"
#include "support/Printers.h"
#include "support/RefusedPort.h"

using plat::TCertificateCheck;
using plat::TCertificateStage;
using plat::TLineClient;
using plat::TNetError;
using plat::TSocketClient;

namespace {

// The peer and its start error are static and outlive a single test; FClient is a member, so a new
// test begins with a new client.
class LineClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FPeer = std::make_unique<TLinePeer>();
        // A failed start is only recorded here. SetUp asserts on it, so every test fails with the
        // reason instead of with a puzzling connection error.
        FStartError = FPeer->Start();
    }
    static void TearDownTestSuite() { FPeer.reset(); }

    void SetUp() override {
        ASSERT_TRUE(FStartError.isEmpty()) << qPrintable(FStartError);
        FClient.Socket().SetCAFile(FPeer->CAFile());
    }

    // A name the peer does not know gives port 0, which the cast keeps as 0.
    static uint16_t Port(const char* aName) {
        return static_cast<uint16_t>(FPeer->Port(QString::fromLatin1(aName)));
    }

    // Connects to the plain port and reads the greeting.
    void ConnectPlain() {
        // A failing ASSERT leaves just this helper; the calling test goes on with its next
        // statement.
        ASSERT_EQ(
            FClient.Connect(QStringLiteral("localhost"), Port("plain"), TSocketClient::TTLSStart::Plain),
            TNetError::None);
        QByteArray greeting;
        // Without this read, the first Ask of a test would get the greeting as its answer.
        ASSERT_EQ(FClient.ReadLine(greeting), TNetError::None);
        ASSERT_EQ(greeting, "+OK ready");
    }

    // Sends aCommand and reads one answer line.
    QByteArray Ask(const QByteArray& aCommand) {
        QByteArray answer;
        // EXPECT is used because ASSERT cannot be used in a function that returns a value. After a
        // failure the caller still gets whatever is in answer and compares it.
        EXPECT_EQ(FClient.SendLine(aCommand), TNetError::None);
        EXPECT_EQ(FClient.ReadLine(answer), TNetError::None);
        return answer;
    }

    static inline std::unique_ptr<TLinePeer> FPeer;
    static inline QString FStartError;
    TLineClient FClient;
};

TEST_F(LineClientTest, ImplicitTLSVerifiesTheChainAndHostAndOnlyTheAcceptedCertificatePasses) {
    // Certificate names both the port to connect to and the fingerprint to expect. Stage and
    // ErrorCode describe what the check found, not what was decided: "self_signed_accepted"
    // connects with Error None, yet its Stage stays Chain.
    struct TCase {
        const char* Name;
        const char* Certificate;
        bool OwnCA;
        const char* AcceptCertificate; // the hook accepts the fingerprint of this one
        TNetError Error;
        TCertificateStage Stage;
        int ErrorCode;
    };
    const TCase cases[] = {
        {.Name = "trusted",
         .Certificate = "trusted",
         .OwnCA = true,
         .AcceptCertificate = "",
         .Error = TNetError::None,
         .Stage = TCertificateStage::Verified,
         .ErrorCode = X509_V_OK},
        {.Name = "ca_not_given",
         .Certificate = "trusted",
         .OwnCA = false,
         .AcceptCertificate = "",
         .Error = TNetError::CertificateRejected,
         .Stage = TCertificateStage::Chain,
         .ErrorCode = X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY},
        {.Name = "self_signed",
         .Certificate = "selfsigned",
         .OwnCA = true,
         .AcceptCertificate = "",
         .Error = TNetError::CertificateRejected,
         .Stage = TCertificateStage::Chain,
         .ErrorCode = X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT},
        {.Name = "expired",
         .Certificate = "expired",
         .OwnCA = true,
         .AcceptCertificate = "",
         .Error = TNetError::CertificateRejected,
         .Stage = TCertificateStage::Chain,
         .ErrorCode = X509_V_ERR_CERT_HAS_EXPIRED},
        {.Name = "wrong_host",
         .Certificate = "wronghost",
         .OwnCA = true,
         .AcceptCertificate = "",
         .Error = TNetError::CertificateRejected,
         .Stage = TCertificateStage::HostMismatch,
         .ErrorCode = X509_V_ERR_HOSTNAME_MISMATCH},
        {.Name = "self_signed_accepted",
         .Certificate = "selfsigned",
         .OwnCA = true,
         .AcceptCertificate = "selfsigned",
         .Error = TNetError::None,
         .Stage = TCertificateStage::Chain,
         .ErrorCode = X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT},
        {.Name = "other_certificate_accepted",
         .Certificate = "expired",
         .OwnCA = true,
         .AcceptCertificate = "selfsigned",
         .Error = TNetError::CertificateRejected,
         .Stage = TCertificateStage::Chain,
         .ErrorCode = X509_V_ERR_CERT_HAS_EXPIRED},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new client per row keeps the CA file, hook and certificate result of one row out of
        // the next.
        TLineClient client;
        client.Socket().SetCAFile(c.OwnCA ? FPeer->CAFile() : QString());
        const QByteArray accepted = FPeer->Fingerprint(QString::fromLatin1(c.AcceptCertificate));
        int hookCalls = 0;
        client.Socket().SetCertificateHook([&](const TCertificateCheck& aCheck) {
            ++hookCalls;
            // The isEmpty test keeps a missing fingerprint from matching. A certificate passes
            // here just when it is the very one named: with "selfsigned" accepted, the "expired"
            // certificate is still rejected.
            return !accepted.isEmpty() && aCheck.Fingerprint == accepted;
        });
        ASSERT_EQ(client.Connect(QStringLiteral("localhost"), Port(c.Certificate),
                                 TSocketClient::TTLSStart::Implicit),
                  c.Error);
        const TCertificateCheck& check = client.Socket().Certificate();
        EXPECT_EQ(check.Stage, c.Stage);
        EXPECT_EQ(check.ErrorCode, c.ErrorCode);
        EXPECT_EQ(check.Fingerprint, FPeer->Fingerprint(QString::fromLatin1(c.Certificate)));
        // The hook is asked once when the check fails and not at all when it succeeds, so
        // "trusted" expects 0 calls and "expired" 1. The hook therefore cannot be used to refuse a
        // verified certificate.
        EXPECT_EQ(hookCalls, c.Stage == TCertificateStage::Verified ? 0 : 1);
        // A rejected certificate must not leave an open socket behind, while an accepted one must
        // carry data, which the greeting read below shows.
        EXPECT_EQ(client.Socket().Connected(), c.Error == TNetError::None);
        if (c.Error == TNetError::None) {
            QByteArray greeting;
            ASSERT_EQ(client.ReadLine(greeting), TNetError::None);
            EXPECT_EQ(greeting, "+OK ready");
            EXPECT_TRUE(client.Socket().Encrypted());
        }
    }
}

TEST_F(LineClientTest, ConnectionAtAFoundAddressChecksTheCertificateForTheName) {
    ConnectPlain();
    // The address the name led to, which a second connection can go to without resolving anew.
    const QString address = FClient.Socket().PeerAddress();
    // The peer is reached over IPv4 loopback, so "localhost" has to lead to this address for the
    // test to pass.
    EXPECT_EQ(address, QStringLiteral("127.0.0.1"));
    struct TCase {
        const char* Name;
        const char* Host;
        TNetError Error;
        TCertificateStage Stage;
    };
    const TCase cases[] = {
        {"name_of_the_certificate", "localhost", TNetError::None, TCertificateStage::Verified},
        {"other_name", "other.example", TNetError::CertificateRejected, TCertificateStage::HostMismatch},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSocketClient socket;
        socket.SetCAFile(FPeer->CAFile());
        // Both rows go to the same address and port and differ just in the host name. The result
        // changes from Verified to HostMismatch, so the name is what the certificate is checked
        // against, not the address.
        EXPECT_EQ(socket.ConnectAt(address, QString::fromLatin1(c.Host), Port("trusted"),
                                   TSocketClient::TTLSStart::Implicit),
                  c.Error);
        EXPECT_EQ(socket.Certificate().Stage, c.Stage);
        // The socket reports the name it was given, not the address, even after the certificate
        // was rejected.
        EXPECT_EQ(socket.Host(), QString::fromLatin1(c.Host));
    }
    FClient.Disconnect();
    // Disconnecting clears the address, so a caller that wants to reuse it has to copy it first,
    // as this test does.
    EXPECT_TRUE(FClient.Socket().PeerAddress().isEmpty());
}

TEST_F(LineClientTest, StartTLSUpgradesThePlainConnectionAndChecksTheHost) {
    ConnectPlain();
    EXPECT_FALSE(FClient.Socket().Encrypted());
    // The answer has to be read before StartTLS: the handshake may begin once the peer has agreed,
    // and a plain line still waiting would make the upgrade fail, as the next test shows.
    ASSERT_EQ(Ask("STARTTLS"), "+OK go");
    ASSERT_EQ(FClient.StartTLS(), TNetError::None);
    EXPECT_TRUE(FClient.Socket().Encrypted());
    EXPECT_EQ(FClient.Socket().Certificate().Stage, TCertificateStage::Verified);
    // Lines work as before over the encrypted connection, with the same client object and no
    // second greeting to read.
    EXPECT_EQ(Ask("ECHO secret"), "+OK secret");
    EXPECT_EQ(FClient.StartTLS(), TNetError::TLSFailed) << "a second upgrade of the same connection";
}

TEST_F(LineClientTest, LinesSentBeforeTheUpgradeFailItAndNothingMoreIsSent) {
    ConnectPlain();
    // INJECT makes the peer send one more plain line after its go-ahead. If that line survived the
    // upgrade, it would be taken for an answer that came over TLS.
    ASSERT_EQ(Ask("INJECT"), "+OK go");
    // The injected line normally arrives with the answer; should it come later, the handshake
    // takes it for a record and fails instead.
    const TNetError error = FClient.StartTLS();
    // Timing decides which of the two errors appears, so either is right; what matters is that the
    // upgrade fails.
    EXPECT_TRUE(error == TNetError::ProtocolError || error == TNetError::TLSFailed)
        << plat::NetErrorName(error);
    EXPECT_FALSE(FClient.Socket().Connected());
    // The connection is already closed, so the line with the password is refused with Closed and
    // does not go out in plain text.
    EXPECT_EQ(FClient.SendLine("PASS secret"), TNetError::Closed);
}

TEST_F(LineClientTest, LineCapCountsTheLineWithoutItsEnd) {
    struct TCase {
        const char* Name;
        int Length;
        TNetError Error;
    };
    // The cap of 100 applies to the text alone: a line of 100 characters passes although its CR LF
    // makes it 102 bytes on the wire, and 101 characters fail. The 300000 row makes the client
    // meet the cap long before the line ends.
    const TCase cases[] = {
        {.Name = "at_cap", .Length = 100, .Error = TNetError::None},
        {.Name = "over_cap", .Length = 101, .Error = TNetError::LineTooLong},
        {.Name = "far_over_cap", .Length = 300000, .Error = TNetError::LineTooLong},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ConnectPlain();
        // Set after the greeting was read. FClient serves all rows, but the 9 characters of "+OK
        // ready" would fit this cap as well at the next connection.
        FClient.SetMaxLineLength(100);
        ASSERT_EQ(FClient.SendLine("LONG " + QByteArray::number(c.Length)), TNetError::None);
        QByteArray line;
        EXPECT_EQ(FClient.ReadLine(line), c.Error);
        // A line that is too long yields nothing, not its first 100 characters, so a caller cannot
        // mistake a cut line for a whole one.
        EXPECT_EQ(line.size(), c.Error == TNetError::None ? c.Length : 0);
        // A cut line leaves the protocol out of step: the connection is dropped.
        EXPECT_EQ(FClient.Socket().Connected(), c.Error == TNetError::None);
    }
}

TEST_F(LineClientTest, MultiLineAnswersAreUnstuffedAndEndAtTheLoneDot) {
    ConnectPlain();
    ASSERT_EQ(Ask("LINES"), "+OK");
    QByteArray body;
    ASSERT_EQ(FClient.ReadMultiLine(body, 1000), TNetError::None);
    // On the wire these lines are "..a", "..", "b" and a final ".". One leading dot is taken off
    // each stuffed line, so ".." becomes a line holding a dot and does not end the answer. The
    // final dot is not part of the body.
    EXPECT_EQ(body, ".a\r\n.\r\nb\r\n");
    ASSERT_EQ(Ask("MULTI 4"), "+OK");
    ASSERT_EQ(FClient.ReadMultiLine(body, 1000), TNetError::None);
    EXPECT_EQ(body, ".line 0\r\nline 1\r\nline 2\r\n.line 3\r\n");
}

TEST_F(LineClientTest, AnAbandonedAnswerIsReadToItsEndSoTheNextAnswerMatches) {
    struct TCase {
        const char* Name;
        int64_t MaxBytes;    // for the capped read; -1 skips the answer
        bool SinkStopsEarly; // the line sink says stop after the first line
        TNetError Error;
    };
    // Three ways to give up on an answer of 5000 lines. Only the size cap is an error; skipping
    // and stopping the sink are the caller's choice and report None.
    const TCase cases[] = {
        {.Name = "over_size_cap", .MaxBytes = 100, .SinkStopsEarly = false, .Error = TNetError::TooLarge},
        {.Name = "skipped", .MaxBytes = -1, .SinkStopsEarly = false, .Error = TNetError::None},
        {.Name = "sink_stops", .MaxBytes = -1, .SinkStopsEarly = true, .Error = TNetError::None},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ConnectPlain();
        ASSERT_EQ(Ask("MULTI 5000"), "+OK");
        // The old content shows what happens to the buffer: the capped read must empty it when it
        // fails, while the other two rows do not pass it and leave it as it is.
        QByteArray body = "old";
        int lines = 0;
        TNetError error = TNetError::None;
        if (c.MaxBytes >= 0)
            error = FClient.ReadMultiLine(body, c.MaxBytes);
        else if (c.SinkStopsEarly)
            error = FClient.ReadMultiLine([&](const QByteArray&) { return ++lines < 1; });
        else
            error = FClient.SkipMultiLine();
        EXPECT_EQ(error, c.Error);
        EXPECT_EQ(body.isEmpty(), c.MaxBytes >= 0);
        // The sink returns ++lines < 1, which is false at its first call. A second call would make
        // the count 2, so 1 shows that the rest of the answer is read without calling the sink.
        EXPECT_EQ(lines, c.SinkStopsEarly ? 1 : 0);
        // This answer matches only if the remaining lines were read and dropped; otherwise Ask
        // would return one of them.
        EXPECT_EQ(Ask("ECHO next"), "+OK next");
    }
}

TEST_F(LineClientTest, ALineWithALineBreakIsRefusedUnsent) {
    ConnectPlain();
    // CR LF, a lone LF and a lone CR at the end are all refused, since a break inside a line could
    // turn one command into two.
    for (const QByteArray& line :
         {QByteArray("ECHO a\r\nCLOSE"), QByteArray("ECHO a\nCLOSE"), QByteArray("ECHO a\r")}) {
        SCOPED_TRACE(line.constData());
        EXPECT_EQ(FClient.SendLine(line), TNetError::ProtocolError);
    }
    // Had one of the lines gone out, the peer would have answered "+OK a" or closed the
    // connection, and this answer would not match.
    EXPECT_EQ(Ask("ECHO still here"), "+OK still here");
}

TEST_F(LineClientTest, ReadsAndWritesReportTheirEnd) {
    // A server that stays silent past the read time-out.
    ConnectPlain();
    FClient.Socket().SetReadTimeout(200);
    ASSERT_EQ(FClient.SendLine("SILENT"), TNetError::None);
    QByteArray line;
    EXPECT_EQ(FClient.ReadLine(line), TNetError::TimedOut);
    // An answer arriving after the time-out could be taken for that of a later command, so the
    // connection is closed.
    EXPECT_FALSE(FClient.Socket().Connected());

    // A server that closes.
    ConnectPlain();
    ASSERT_EQ(FClient.SendLine("CLOSE"), TNetError::None);
    EXPECT_EQ(FClient.ReadLine(line), TNetError::Closed);

    // Abort from another thread ends a read that would wait for the default minute.
    ConnectPlain();
    // Zero brings back the default limit in place of the short one set above. Otherwise the read
    // could end as TimedOut.
    FClient.Socket().SetReadTimeout(0);
    ASSERT_EQ(FClient.SendLine("SILENT"), TNetError::None);
    // Joining before the read fixes the order: the abort is already in place when ReadLine starts.
    // The socket must therefore remember it, and the result does not depend on thread timing.
    std::thread aborter([this] { FClient.Socket().Abort(); });
    aborter.join();
    EXPECT_EQ(FClient.ReadLine(line), TNetError::Aborted);

    // Nobody listening.
    const TRefusedPort refused;
    // The abort from the step above no longer counts: a new Connect reports its own failure,
    // ConnectFailed, instead of Aborted.
    EXPECT_EQ(FClient.Connect(QStringLiteral("127.0.0.1"), refused.Port(), TSocketClient::TTLSStart::Plain),
              TNetError::ConnectFailed);
    EXPECT_EQ(FClient.SendLine("ECHO x"), TNetError::Closed);
}

TEST_F(LineClientTest, AnOperationPastItsDeadlineFailsAndClosesUntilTheNextOneStarts) {
    ConnectPlain();
    FClient.Socket().SetDeadline(1);
    // The deadline of 1 is counted from this call, so the sleep of 5 milliseconds is certain to
    // pass it before the next send.
    FClient.StartOperation();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The connection itself is still good at this point; the passed deadline alone makes the send
    // fail and closes it.
    EXPECT_EQ(FClient.SendLine("ECHO late"), TNetError::DeadlinePassed);
    EXPECT_FALSE(FClient.Socket().Connected());

    // Connecting again starts a new operation, with the default deadline.
    FClient.Socket().SetDeadline(0);
    ConnectPlain();
    EXPECT_EQ(Ask("ECHO again"), "+OK again");
}

} // namespace
