// The real executable browsing as a user does: an address given at start shows its page in a
// Chromium tab under the button bar, an address typed into the bar (reached with Ctrl+L) shows the
// next one, and closing the window ends the program. Keys go through the X server's test extension
// (xdotool); the pages come from the loopback HTTP peer; each step is seen on the screen itself.

#include <memory>
#include <optional>

#include <QDir>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/TestPath.h"

namespace {

// Generous upper bounds for a loaded machine; every wait ends on its event long before.
constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
// Pure colours no part of the program's own look uses.
constexpr QRgb FirstPageColour = qRgb(0x00, 0xFF, 0x00);
constexpr QRgb TypedPageColour = qRgb(0x00, 0x00, 0xFF);

// Where a page of aColour fills the screen: the first row, down the middle column, of that colour;
// -1 when there is none.
int ColourTop(const QImage& aScreen, QRgb aColour) {
    const int x = aScreen.width() / 2;
    for (int y = 0; y < aScreen.height(); ++y)
        if ((aScreen.pixel(x, y) & 0xFFFFFF) == (aColour & 0xFFFFFF))
            return y;
    return -1;
}

class BrowsingProgramTest : public TProgramTestBase {
protected:
    BrowsingProgramTest() : TProgramTestBase({.HTTPPeer = true}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        PrepareProgramProcess(FProcess, FEnvironment);
    }
    void TearDown() override { StopProgramProcess(FProcess, LimitMs); }

    [[nodiscard]] QString PageAddress(const char* aBackground) const {
        return QStringLiteral("http://127.0.0.1:%1/html?b=<body bgcolor=%2>page</body>")
            .arg(FPeer.Port(QStringLiteral("http")))
            .arg(QLatin1String(aBackground));
    }

    // The screen once a page of aColour shows on it; null when none did within the limit.
    [[nodiscard]] QImage WaitForPage(QRgb aColour) {
        return WaitForProgramScreen(
            FProcess, [aColour](const QImage& aScreen) { return ColourTop(aScreen, aColour) >= 0; }, LimitMs);
    }

    // Keys through the X server's test extension, as a keyboard gives them to the focused window.
    [[nodiscard]] std::optional<QByteArray> Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments);
    }

    // The screen row of aWindow's top edge; -1 when unknown.
    [[nodiscard]] int WindowTop(uint32_t aWindow) const {
        const QRect geometry = XWindowGeometry(FEnvironment, aWindow);
        return geometry.isNull() ? -1 : geometry.top();
    }

    [[nodiscard]] QByteArray Output() {
        FOutput += FProcess.readAll();
        return FOutput;
    }

    QProcess FProcess;
    QByteArray FOutput;
};

TEST_F(BrowsingProgramTest, AGivenAndATypedAddressShowTheirPagesUnderTheButtonBar) {
    FProcess.start(TestPath(CORVALUNE_EXE), {PageAddress("lime")});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1U) << Output().constData();

    const QImage first = WaitForPage(FirstPageColour);
    ASSERT_FALSE(first.isNull()) << "the given address never showed its page\n" << Output().constData();
    // The tab strip and the button bar with its address edit stand above the page.
    const int windowTop = WindowTop(windows.front());
    ASSERT_GE(windowTop, 0);
    EXPECT_GT(ColourTop(first, FirstPageColour) - windowTop, 50);

    // No window manager gives the window the keyboard: take it as a click would.
    ASSERT_TRUE(
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(windows.front())}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+l")}));
    ASSERT_TRUE(Xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), PageAddress("blue")}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    const QImage typed = WaitForPage(TypedPageColour);
    ASSERT_FALSE(typed.isNull()) << "the typed address never showed its page\n" << Output().constData();
    EXPECT_EQ(ColourTop(typed, TypedPageColour), ColourTop(first, FirstPageColour))
        << "the page moved against the bars";
    const QString file = QDir::current().filePath(QStringLiteral("main-window-typed-address.png"));
    EXPECT_TRUE(typed.save(file)) << file.toStdString();

    // The window that was first shown is still the one to close.
    FWatcher->Close(windows.front());
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << Output().constData();
    EXPECT_EQ(FProcess.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(FProcess.exitCode(), 0) << Output().constData();
}

} // namespace
