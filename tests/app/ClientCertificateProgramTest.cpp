// The real program's client certificates as a user meets them, under a private X server: a TLS
// server on loopback (the openssl tool's, which insists on a client certificate) asks for one, the
// program offers the certificate of the user's NSS database in its selector, the user picks it with
// the keyboard, the page opens and the server saw that certificate. The NSS database, which
// Chromium reads on Linux, is made in the test's home with certutil and pk12util and trusts the
// test CA, so the server's own certificate raises no error.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/TestCertificates.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
const QString SelectorTitle = QStringLiteral("Certificate selection");
const QString ClientName = QStringLiteral("Corvalune Test Client");
constexpr QRgb PageColour = qRgb(0xFF, 0x80, 0x00);

bool ShowsColour(const QImage& aScreen, QRgb aColour) {
    const int x = aScreen.width() / 2;
    for (int y = 0; y < aScreen.height(); ++y)
        if ((aScreen.pixel(x, y) & 0xFFFFFF) == (aColour & 0xFFFFFF))
            return true;
    return false;
}

// Runs a tool to its end in aFolder; empty when it succeeded, otherwise what it said.
QString RunTool(const QString& aFolder, const QString& aTool, const QStringList& aArguments) {
    QProcess process;
    process.setWorkingDirectory(aFolder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(FindProgram(aTool), aArguments);
    // The limit only keeps a broken tool from hanging the test.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return aTool + QLatin1Char(' ') + aArguments.join(QLatin1Char(' ')) + QStringLiteral(" failed: ") +
               QString::fromLocal8Bit(process.readAll());
    return {};
}

class ClientCertificateProgramTest : public TProgramTestBase {
protected:
    ClientCertificateProgramTest()
        : TProgramTestBase(
              {.LoggingRules = QStringLiteral("corvalune.app.debug=true;corvalune.webtabs.debug=true")}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        const QString made = FCertificates.Make();
        ASSERT_TRUE(made.isEmpty()) << made.toStdString();
        FFolder = QFileInfo(FCertificates.CAFile()).absolutePath();
        ASSERT_NO_FATAL_FAILURE(MakeClientCertificate());
        ASSERT_NO_FATAL_FAILURE(MakeNSSDatabase());
        ASSERT_NO_FATAL_FAILURE(StartServer());
    }

    void TearDown() override {
        if (FServer.state() != QProcess::NotRunning) {
            FServer.kill();
            FServer.waitForFinished(LimitMs);
        }
    }

    // A key and a certificate signed by the test CA, packed with the key for pk12util.
    void MakeClientCertificate() {
        const QStringList steps[] = {
            {QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-newkey"), QStringLiteral("ec"),
             QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
             QStringLiteral("-nodes"), QStringLiteral("-keyout"), QStringLiteral("client.key"),
             QStringLiteral("-out"), QStringLiteral("client.csr"), QStringLiteral("-subj"),
             QStringLiteral("/CN=") + ClientName},
            {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
             QStringLiteral("client.csr"), QStringLiteral("-CA"), QStringLiteral("ca.crt"),
             QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-set_serial"),
             QStringLiteral("77"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-out"),
             QStringLiteral("client.crt")},
            {QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-in"),
             QStringLiteral("client.crt"), QStringLiteral("-inkey"), QStringLiteral("client.key"),
             QStringLiteral("-name"), ClientName, QStringLiteral("-passout"), QStringLiteral("pass:"),
             QStringLiteral("-out"), QStringLiteral("client.p12")},
        };
        for (const QStringList& step : steps) {
            const QString error = RunTool(FFolder, QStringLiteral("openssl"), step);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        }
    }

    // The user's NSS database, as Chromium finds it: the client certificate with its key, and the
    // test CA trusted for servers. No password guards it.
    void MakeNSSDatabase() {
        const QString folder = QDir(FHome.path()).filePath(QStringLiteral(".pki/nssdb"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString database = QStringLiteral("sql:") + folder;
        const QPair<QString, QStringList> steps[] = {
            {QStringLiteral("certutil"),
             {QStringLiteral("-N"), QStringLiteral("-d"), database, QStringLiteral("--empty-password")}},
            {QStringLiteral("certutil"),
             {QStringLiteral("-A"), QStringLiteral("-d"), database, QStringLiteral("-n"),
              QStringLiteral("Corvalune Test CA"), QStringLiteral("-t"), QStringLiteral("C,,"),
              QStringLiteral("-i"), QStringLiteral("ca.crt")}},
            {QStringLiteral("pk12util"),
             {QStringLiteral("-i"), QStringLiteral("client.p12"), QStringLiteral("-d"), database,
              QStringLiteral("-W"), QString()}},
        };
        for (const auto& [tool, arguments] : steps) {
            const QString error = RunTool(FFolder, tool, arguments);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        }
    }

    // The openssl tool's server: the site's certificate, a client certificate of the test CA
    // required, and the files of its folder served, the tool adding the HTTP headers (with -HTTP
    // each file would have to hold them).
    void StartServer() {
        QFile page(QDir(FFolder).filePath(QStringLiteral("page.html")));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<!DOCTYPE html><html><body style=\"margin:0;background:#ff8000\">"
                   "<div style=\"height:100vh\"></div></body></html>");
        page.close();
        FServer.setWorkingDirectory(FFolder);
        FServer.setProcessChannelMode(QProcess::MergedChannels);
        // Line-buffered, so that what it says about each connection comes at once.
        FServer.start(FindProgram(QStringLiteral("stdbuf")),
                      {QStringLiteral("-oL"), FindProgram(QStringLiteral("openssl")),
                       QStringLiteral("s_server"), QStringLiteral("-accept"), QStringLiteral("127.0.0.1:0"),
                       QStringLiteral("-cert"), QStringLiteral("trusted.crt"), QStringLiteral("-key"),
                       QStringLiteral("trusted.key"), QStringLiteral("-CAfile"), QStringLiteral("ca.crt"),
                       QStringLiteral("-Verify"), QStringLiteral("1"), QStringLiteral("-WWW")});
        ASSERT_TRUE(FServer.waitForStarted(LimitMs));
        // "ACCEPT 127.0.0.1:<port>" once it listens.
        const QRegularExpression accept(QStringLiteral("ACCEPT 127\\.0\\.0\\.1:(\\d+)"));
        QRegularExpressionMatch match;
        while (!(match = accept.match(QString::fromLatin1(FServerOutput))).hasMatch()) {
            ASSERT_TRUE(FServer.waitForReadyRead(LimitMs)) << FServerOutput.constData();
            FServerOutput += FServer.readAll();
        }
        FPort = match.captured(1).toInt();
    }

    // The server's output so far.
    [[nodiscard]] const QByteArray& ServerOutput() {
        // No event loop runs here to fill the process's buffer: take what the pipe holds.
        while (FServer.waitForReadyRead(0))
            FServerOutput += FServer.readAll();
        return FServerOutput;
    }

    // The window of the selector, once mapped; 0 when none showed.
    [[nodiscard]] uint32_t SelectorWindow() {
        const QDeadlineTimer deadline(LimitMs);
        while (!deadline.hasExpired()) {
            const std::optional<QByteArray> found =
                ::Xdotool(FEnvironment, {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral("^") + SelectorTitle});
            const uint32_t window = found.has_value() ? found->trimmed().split('\n').constLast().toUInt() : 0;
            if (window != 0)
                return window;
            FWatcher->Drain(250);
        }
        return 0;
    }

    TTestCertificates FCertificates;
    QString FFolder;
    QProcess FServer;
    QByteArray FServerOutput;
    int FPort = 0;
};

TEST_F(ClientCertificateProgramTest, TheCertificateChosenInTheSelectorOpensThePageAndReachesTheServer) {
    QProcess program;
    PrepareProgramProcess(program, FEnvironment);
    program.start(QStringLiteral(CORVALUNE_EXE),
                  {QStringLiteral("https://localhost:%1/page.html").arg(FPort)});
    ASSERT_TRUE(program.waitForStarted(LimitMs));
    const std::vector<uint32_t> mainWindows = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
    ASSERT_FALSE(mainWindows.empty()) << program.readAll().constData();

    QByteArray output;
    ASSERT_TRUE(ReadOutputUntilText(
        program, output, "the certificate selector asks for localhost with 1 certificates", LimitMs))
        << output.constData() << "\nserver:\n"
        << ServerOutput().constData();
    EXPECT_FALSE(ShowsColour(ScreenImage(FXServer.Display()), PageColour)) << "the page waits for the choice";
    const uint32_t selector = SelectorWindow();
    ASSERT_NE(selector, 0U) << "no selector window";
    // The list takes the focus with its one certificate as the current row: Space chooses it (OK
    // stays off until then) and Enter presses OK.
    ASSERT_TRUE(::Xdotool(
        FEnvironment, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(selector)}));
    ASSERT_TRUE(
        ::Xdotool(FEnvironment, {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                                 QStringLiteral("space"), QStringLiteral("Return")}));

    const QImage shown = WaitForProgramScreen(
        program, [](const QImage& aScreen) { return ShowsColour(aScreen, PageColour); }, LimitMs);
    EXPECT_FALSE(shown.isNull()) << "the page did not open\n"
                                 << output.constData() << program.readAll().constData() << "\nserver:\n"
                                 << ServerOutput().constData();
    // The server's check of the client's chain names the certificate.
    EXPECT_TRUE(ServerOutput().contains("CN = " + ClientName.toUtf8())) << ServerOutput().constData();

    FWatcher->Close(mainWindows.front());
    EXPECT_TRUE(program.waitForFinished(LimitMs));
    StopProgramProcess(program, LimitMs);
}

} // namespace
