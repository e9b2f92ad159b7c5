// The real program under a private X server, started with a WHOIS or a DNS address: the address
// opens its tab, the tab runs the query through the hub against a loopback peer (a WHOIS registry
// whose answer refers to a registrar, dnsmasq with a test zone) and the answer shows on the screen
// below the tab's query bar. The screens are saved in the build's screenshots folder.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");

// Whether the window's left part below aFromY shows text: some dark pixels on the white page.
bool PageHasText(const QImage& aScreen, const QRect& aWindow, int aFromY) {
    int dark = 0;
    for (int y = aFromY; y < std::min(aWindow.bottom(), aScreen.height()); ++y)
        for (int x = aWindow.left() + 2; x < std::min(aWindow.left() + 400, aScreen.width()); ++x)
            dark += qGray(aScreen.pixel(x, y)) < 100 ? 1 : 0;
    return dark > 30;
}

// The number of characters the log says the tab's document has for aAddress; -1 without the line.
int ShownCharacters(const QByteArray& aOutput, const QString& aAddress) {
    const QRegularExpression line(u"shows "_s + QRegularExpression::escape(aAddress) +
                                  u" with (\\d+) characters"_s);
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(aOutput));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

class LookupTabsProgramTest : public TProgramTestBase {
protected:
    LookupTabsProgramTest()
        : TProgramTestBase({.Screenshots = true,
                            .LoggingRules = QStringLiteral(
                                "corvalune.app.debug=true\ncorvalune.webtabs.lookup.debug=true")}) {}

    void TearDown() override { StopProgramProcess(FProcess, LimitMs); }

    // Starts the program with aAddress, waits for the tab to show its answer and saves the screen
    // as aShot; false when it never did.
    [[nodiscard]] ::testing::AssertionResult ShowsAnswer(const QString& aAddress, const QString& aShot) {
        PrepareProgramProcess(FProcess, FEnvironment);
        FProcess.start(TestPath(CORVALUNE_EXE), {aAddress});
        if (!FProcess.waitForStarted(LimitMs))
            return ::testing::AssertionFailure() << "the program did not start";
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
        if (windows.size() != 1)
            return ::testing::AssertionFailure() << "no main window\n" << FOutput.constData();
        if (!ReadOutputUntil(
                FProcess, FOutput, [&] { return ShownCharacters(FOutput, aAddress) >= 0; }, LimitMs))
            return ::testing::AssertionFailure() << "the answer never showed\n" << FOutput.constData();
        // The hub's answer is the document: more than the page the engine wraps around it.
        if (ShownCharacters(FOutput, aAddress) < 100)
            return ::testing::AssertionFailure() << "the answer is empty\n" << FOutput.constData();
        const QRect window = XWindowGeometry(FEnvironment, windows.front());
        // The tab strip and the query bar take the window's top 70 pixels; the answer is below them.
        const int pageTop = window.top() + 70;
        const QImage screen = WaitForProgramScreen(
            FProcess, [&](const QImage& aScreen) { return PageHasText(aScreen, window, pageTop); }, LimitMs);
        if (screen.isNull()) {
            static_cast<void>(
                ScreenImage(FXServer.Display()).save(QDir(ScreenshotsFolder()).filePath(aShot)));
            return ::testing::AssertionFailure() << "no answer on the screen\n" << FOutput.constData();
        }
        EXPECT_TRUE(screen.save(QDir(ScreenshotsFolder()).filePath(aShot)));
        FWatcher->Close(windows.front());
        if (!FProcess.waitForFinished(LimitMs) || FProcess.exitCode() != 0)
            return ::testing::AssertionFailure() << "the program did not end well\n" << FOutput.constData();
        return ::testing::AssertionSuccess();
    }

    QProcess FProcess;
    QByteArray FOutput;
};

TEST_F(LookupTabsProgramTest, AWhoisAddressShowsTheRegistrysAnswerInItsTab) {
    TPeerProcess lookups;
    const QString error = lookups.Start(TestPath(LOOKUP_PEER_SCRIPT));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString address =
        QStringLiteral("whois://127.0.0.1:%1/example.test").arg(lookups.Port(QStringLiteral("whois")));
    EXPECT_TRUE(ShowsAnswer(address, QStringLiteral("whois-tab.png")));
    EXPECT_TRUE(FOutput.contains(QStringLiteral("queries \"%1\"").arg(address).toUtf8()));
}

TEST_F(LookupTabsProgramTest, ADnsAddressShowsTheZonesRecordsInItsTab) {
    TPeerProcess zone;
    const QString error = zone.Start(TestPath(DNSMASQ_PEER_SCRIPT));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString address =
        QStringLiteral("dns://127.0.0.1:%1/example.test").arg(zone.Port(QStringLiteral("dns")));
    EXPECT_TRUE(ShowsAnswer(address, QStringLiteral("dns-tab.png")));
}

} // namespace
