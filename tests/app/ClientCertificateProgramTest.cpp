// The real program's client certificates as a user meets them, under a private X server: a TLS
// server on loopback (the openssl tool's, which insists on a client certificate) asks for one, the
// program offers the certificate of the user's NSS database in its selector, the user picks it with
// the keyboard, the page opens and the server saw that certificate; cancelled, none is sent and the
// refusal is told; a Chromium page's pop-up window asks in the same selector, its opener served by
// the loopback privacy peer. The NSS database, which Chromium reads on Linux, is made in the
// test's home with certutil and pk12util and trusts the test CA, so the server's own certificate
// raises no error.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/TestCertificates.h"
#include "support/TestPath.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
const QString SelectorTitle = QStringLiteral("Certificate selection");
const QString ClientName = QStringLiteral("Corvalune Test Client");
constexpr QRgb PageColour = qRgb(0xFF, 0x80, 0x00);

// A pop-up window stands anywhere on the screen: every eighth column is looked at.
bool ShowsColour(const QImage& aScreen, QRgb aColour) {
    for (int x = 0; x < aScreen.width(); x += 8)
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
              {.AskCloseSeveralTabs = false,
               .LoggingRules = QStringLiteral("corvalune.app.debug=true;corvalune.webtabs.debug=true")}) {}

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

    // The window titled aTitle, once mapped; 0 when none showed.
    [[nodiscard]] uint32_t WindowTitled(const QString& aTitle) {
        const QDeadlineTimer deadline(LimitMs);
        while (!deadline.hasExpired()) {
            const std::optional<QByteArray> found =
                ::Xdotool(FEnvironment, {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral("^") + aTitle});
            const uint32_t window = found.has_value() ? found->trimmed().split('\n').constLast().toUInt() : 0;
            if (window != 0)
                return window;
            FWatcher->Drain(250);
        }
        return 0;
    }

    // The selector asks (its log line names the asking window, aAsker: "tab", "pop-up") while the
    // page waits; the user answers with aKeys. Its window, focused; 0 when none showed.
    [[nodiscard]] uint32_t AnswerTheSelector(QProcess& aProgram, QByteArray& aOutput, const QString& aAsker,
                                             const QStringList& aKeys, const QString& aScreenshot) {
        const QRegularExpression asked(
            QStringLiteral("%1 \\d+ : the certificate selector asks for localhost with 1 certificates")
                .arg(aAsker));
        EXPECT_TRUE(ReadOutputUntil(
            aProgram, aOutput, [&] { return asked.match(QString::fromUtf8(aOutput)).hasMatch(); }, LimitMs))
            << aOutput.constData() << "\nserver:\n"
            << ServerOutput().constData();
        EXPECT_FALSE(ShowsColour(ScreenImage(FXServer.Display()), PageColour))
            << "the page waits for the choice";
        const uint32_t selector = WindowTitled(SelectorTitle);
        if (selector == 0)
            return 0;
        const QImage asking = ScreenImage(FXServer.Display());
        EXPECT_TRUE(QDir().mkpath(ScreenshotsFolder()) &&
                    asking.save(QDir(ScreenshotsFolder()).filePath(aScreenshot)));
        const bool answered =
            ::Xdotool(FEnvironment,
                      {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(selector)}) &&
            ::Xdotool(FEnvironment,
                      QStringList {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} +
                          aKeys);
        return answered ? selector : 0;
    }

    // The user picks the one certificate with the keyboard, the page opens and the server's check
    // of the client's chain names the certificate.
    void ChooseTheCertificate(QProcess& aProgram, const QString& aAsker, const QString& aScreenshot) {
        QByteArray output;
        // The list takes the focus with its one certificate as the current row: Space chooses it (OK
        // stays off until then) and Enter presses OK.
        ASSERT_NE(AnswerTheSelector(aProgram, output, aAsker,
                                    {QStringLiteral("space"), QStringLiteral("Return")}, aScreenshot),
                  0U)
            << "no selector window";

        const QImage shown = WaitForProgramScreen(
            aProgram, [](const QImage& aScreen) { return ShowsColour(aScreen, PageColour); }, LimitMs);
        EXPECT_FALSE(shown.isNull()) << "the page did not open\n"
                                     << output.constData() << aProgram.readAll().constData() << "\nserver:\n"
                                     << ServerOutput().constData();
        EXPECT_TRUE(ServerOutput().contains("CN = " + ClientName.toUtf8())) << ServerOutput().constData();
    }

    // Starts the program on aAddress; its main window, 0 when none showed.
    [[nodiscard]] uint32_t Start(QProcess& aProgram, const QString& aAddress) {
        PrepareProgramProcess(aProgram, FEnvironment);
        aProgram.start(TestPath(CORVALUNE_EXE), {aAddress});
        if (!aProgram.waitForStarted(LimitMs))
            return 0;
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
        return windows.empty() ? 0 : windows.front();
    }

    void Stop(QProcess& aProgram, uint32_t aMainWindow) {
        FWatcher->Close(aMainWindow);
        EXPECT_TRUE(aProgram.waitForFinished(LimitMs));
        StopProgramProcess(aProgram, LimitMs);
    }

    [[nodiscard]] QString PageAddress() const {
        return QStringLiteral("https://localhost:%1/page.html").arg(FPort);
    }

    TTestCertificates FCertificates;
    QString FFolder;
    QProcess FServer;
    QByteArray FServerOutput;
    int FPort = 0;
};

TEST_F(ClientCertificateProgramTest, TheCertificateChosenInTheSelectorOpensThePageAndReachesTheServer) {
    QProcess program;
    const uint32_t mainWindow = Start(program, PageAddress());
    ASSERT_NE(mainWindow, 0U) << program.readAll().constData();
    ChooseTheCertificate(program, QStringLiteral("tab"), QStringLiteral("client-certificate-tab.png"));
    Stop(program, mainWindow);
}

// Cancelling the selector sends no certificate: the server refuses the connection, and the tab
// tells so in the program's error box instead of showing the page.
TEST_F(ClientCertificateProgramTest, CancellingTheSelectorSendsNoCertificateAndTheRefusalIsTold) {
    QProcess program;
    const uint32_t mainWindow = Start(program, PageAddress());
    ASSERT_NE(mainWindow, 0U) << program.readAll().constData();
    QByteArray output;
    ASSERT_NE(AnswerTheSelector(program, output, QStringLiteral("tab"), {QStringLiteral("Escape")},
                                QStringLiteral("client-certificate-asked.png")),
              0U)
        << "no selector window";
    ASSERT_TRUE(ReadOutputUntil(
        program, output, [&] { return output.contains("no client certificate was given"); }, LimitMs))
        << output.constData();
    const uint32_t box = WindowTitled(QStringLiteral("Connection error"));
    EXPECT_NE(box, 0U) << "the refusal was not told\n"
                       << output.constData() << "\nserver:\n"
                       << ServerOutput().constData();
    EXPECT_FALSE(ShowsColour(ScreenImage(FXServer.Display()), PageColour)) << "the page stays closed";
    EXPECT_FALSE(ServerOutput().contains("CN = " + ClientName.toUtf8())) << ServerOutput().constData();
    if (box != 0) {
        const QImage told = ScreenImage(FXServer.Display());
        EXPECT_TRUE(
            QDir().mkpath(ScreenshotsFolder()) &&
            told.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("client-certificate-refused.png"))));
        EXPECT_TRUE(::Xdotool(FEnvironment, {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                             QString::number(box)}) &&
                    ::Xdotool(FEnvironment, {QStringLiteral("key"), QStringLiteral("Return")}));
        EXPECT_TRUE(FWatcher->WaitForUnmapped(box, LimitMs));
    }
    Stop(program, mainWindow);
}

// A page's script opens the server's page in a pop-up window, which asks in the same selector.
TEST_F(ClientCertificateProgramTest, APopUpWindowAsksForTheCertificateAndItsPageOpensWithTheChosenOne) {
    const QString peerError = FPeer.Start(TestPath(PRIVACY_PEER_SCRIPT));
    ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
    // Scripts may open windows; they open as windows, not tabs.
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("PopUpBlocker"), 1));
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("PopUpsAsTabs"), 0));
    const QString opener = QStringLiteral("http://127.0.0.1:%1/opener?target=%2")
                               .arg(FPeer.Port(QStringLiteral("http")))
                               .arg(QString::fromLatin1(QUrl::toPercentEncoding(PageAddress())));
    QProcess program;
    const uint32_t mainWindow = Start(program, opener);
    ASSERT_NE(mainWindow, 0U) << program.readAll().constData();
    ChooseTheCertificate(program, QStringLiteral("pop-up"), QStringLiteral("client-certificate-pop-up.png"));
    Stop(program, mainWindow);
}

} // namespace
