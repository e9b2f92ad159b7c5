// The real program under a private X server against a hostile sender's loopback web server: a
// mail whose HTML body holds <meta http-equiv="refresh"> elements pointing at the server opens in
// the message viewer, draws its body, and the program ends without the server having been asked
// for anything, so the sender never learns that the mail was read.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "ProgramProcessTest.h"
#include "XServer.h"
#include "support/TestPath.h"

namespace MessageRefreshProgram {
namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
// The body's marked box, drawn once the body is on the screen.
constexpr QRgb BoxColour = 0x00FF00;

// The peer's log so far, one request a line; null when it could not be read.
std::optional<QStringList> PeerLog(int aPort) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(aPort));
    if (!socket.waitForConnected(LimitMs))
        return std::nullopt;
    socket.write("GET /log HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(LimitMs))
        answer += socket.readAll();
    answer += socket.readAll();
    const qsizetype body = answer.indexOf("\r\n\r\n");
    if (body < 0)
        return std::nullopt;
    return QString::fromUtf8(answer.mid(body + 4)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class MessageRefreshProgramTest : public TProgramProcessTest {
protected:
    MessageRefreshProgramTest()
        : TProgramProcessTest({.Screenshots = true,
                               .LoggingRules = QStringLiteral("corvalune.app.debug=true\n"
                                                              "corvalune.mail.view.debug=true")}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramProcessTest::SetUp());
        const QString peerError = FPeer.Start(TestPath(PRIVACY_PEER_SCRIPT));
        ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
        FOrigin = FPeer.Port(QStringLiteral("http"));
    }

    // A tracking mail: refresh elements as senders write them, in the head, in the body, spelt
    // with a character reference, with a ">" in the address.
    [[nodiscard]] QByteArray Message() const {
        const QByteArray origin = "http://127.0.0.1:" + QByteArray::number(FOrigin);
        return "From: Mallory <mallory@example.org>\r\n"
               "To: Bob <bob@example.org>\r\n"
               "Subject: Refresh test\r\n"
               "Date: Tue, 03 Mar 2026 10:20:30 +0000\r\n"
               "MIME-Version: 1.0\r\n"
               "Content-Type: text/html; charset=utf-8\r\n\r\n"
               "<html><head><meta http-equiv=\"refresh\" content=\"0;url=" +
               origin +
               "/opened?head\"></head><body>"
               "<META HTTP-EQUIV=Refresh CONTENT=0;URL=" +
               origin +
               "/opened?body>"
               "<meta http-equiv=\"&#114;efresh\" content=\"0; url=" +
               origin +
               "/opened?reference\">"
               "<meta content=\"0;url=" +
               origin +
               "/opened?a>b\" http-equiv='refresh'>"
               "<div style=\"background-color: #00FF00; width: 300px; height: 300px\">Hello</div>"
               "</body></html>\r\n";
    }

    int FOrigin = 0;
};

TEST_F(MessageRefreshProgramTest, AMailWithRefreshElementsAsksTheSendersServerForNothing) {
    const QString path = QDir(FHome.path()).filePath(QStringLiteral("refresh.eml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(Message()) > 0);
    file.close();

    FProcess.start(TestPath(CORVALUNE_EXE), {path});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().toStdString();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "laid out the body of Refresh test", LimitMs))
        << FOutput.toStdString();
    const QImage screen = WaitForProgramScreen(
        FProcess,
        [](const QImage& aScreen) {
            const QRect box = ColourBox(aScreen, aScreen.rect(), BoxColour);
            return box.width() >= 290 && box.height() >= 290;
        },
        ScreenLimitMs);
    ASSERT_FALSE(screen.isNull()) << "the body never showed\n" << Output().toStdString();
    EXPECT_TRUE(QDir().mkpath(ScreenshotsFolder()) &&
                screen.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("mail-viewer-refresh.png"))));

    // Any refresh would have fired on the body's drawing; the program is closed before the log is read.
    StopProgramProcess(FProcess, StopLimitMs);
    EXPECT_FALSE(Output().contains("/opened")) << Output().toStdString();
    const std::optional<QStringList> log = PeerLog(FOrigin);
    ASSERT_TRUE(log.has_value());
    EXPECT_TRUE(log->isEmpty()) << log->join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace MessageRefreshProgram
