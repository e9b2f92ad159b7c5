// The real program's Chromium tab against a loopback peer of the Safe Browsing v4 interface: an
// address whose prefix the lists in the data folder hold is asked at the service, whose answer
// names it, so the tab shows the red warning instead of the page; "Ignore" opens the page.

#include <utility>

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "broker/safebrowsing/SafeBrowsingURL.h"
#include "platform/base/Registry.h"
#include "storage/SafeBrowsingStore.h"
#include "support/TestPath.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
constexpr QRgb WarningColour = qRgb(0xFF, 0x00, 0x00);
constexpr QRgb ListedPageColour = qRgb(0x00, 0xFF, 0x00);
constexpr QRgb OpenerColour = qRgb(0xFF, 0x80, 0x00);
// The hub's engine of new web tabs: the third engine.
constexpr int32_t ThirdEngine = 1;
// The warning's buttons, at 96 dots per inch.
constexpr int ButtonWidth = 89;
constexpr int ButtonBarHeight = 40;

// The first and last rows of aColour down the middle column; -1 when it has none.
std::pair<int, int> ColourRows(const QImage& aScreen, QRgb aColour) {
    const int x = aScreen.width() / 2;
    int first = -1;
    int last = -1;
    for (int y = 0; y < aScreen.height(); ++y) {
        if ((aScreen.pixel(x, y) & 0xFFFFFF) == (aColour & 0xFFFFFF)) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    return {first, last};
}

// A pop-up window stands anywhere on the screen: every eighth column is looked at.
bool ShowsColour(const QImage& aScreen, QRgb aColour) {
    for (int x = 0; x < aScreen.width(); x += 8)
        for (int y = 0; y < aScreen.height(); ++y)
            if ((aScreen.pixel(x, y) & 0xFFFFFF) == (aColour & 0xFFFFFF))
                return true;
    return false;
}

class SafeBrowsingProgramTest : public TProgramTestBase {
protected:
    SafeBrowsingProgramTest()
        : TProgramTestBase(
              {.LoggingRules = QStringLiteral("corvalune.app.debug=true;corvalune.webtabs.debug=true")}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        const QString peerError = FPeer.Start(TestPath(SAFEBROWSING_PEER_SCRIPT));
        ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
        plat::TRegistry registry(
            QDir(FHome.path()).filePath(QStringLiteral("config/Corvalune/registry.ini")));
        ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\Corvalune\\instance1\\"), true) &&
                    registry.WriteString(QStringLiteral("SafeBrowsingService"), Address("")) &&
                    registry.Flush());
        ASSERT_NO_FATAL_FAILURE(ListThePrefixOf(QStringLiteral("127.0.0.1/listed.html")));
        PrepareProgramProcess(FProcess, FEnvironment);
    }
    void TearDown() override { StopProgramProcess(FProcess, LimitMs); }

    // The malware list in the data folder holds the first four bytes of aExpression's hash, as a
    // full update from the service would have left it.
    void ListThePrefixOf(const QString& aExpression) {
        const QString folder = FHome.filePath(QStringLiteral("data/Corvalune"));
        ASSERT_TRUE(QDir().mkpath(folder));
        TSafeBrowsingStore store(QDir(folder).filePath(QString::fromUtf16(TSafeBrowsingStore::FileName)));
        TSafeBrowsingListUpdate update;
        update.responseType = QStringLiteral("FULL_UPDATE");
        const QString prefix = TSafeBrowsingURL::FullHash(aExpression).left(8);
        ASSERT_TRUE(update.additions.AddHexPrefix(prefix));
        update.checksum = QString::fromLatin1(
            QCryptographicHash::hash(QByteArray::fromHex(prefix.toLatin1()), QCryptographicHash::Sha256)
                .toHex()
                .toUpper());
        ASSERT_EQ(store.Apply(TSafeBrowsingStore::TList::Malware, update),
                  TSafeBrowsingStore::TApplyResult::Applied);
    }

    [[nodiscard]] QString Address(const char* aPath) const {
        return QStringLiteral("http://127.0.0.1:%1%2")
            .arg(FPeer.Port(QStringLiteral("http")))
            .arg(QLatin1String(aPath));
    }

    [[nodiscard]] QImage WaitForColour(QRgb aColour) {
        return WaitForProgramScreen(
            FProcess, [aColour](const QImage& aScreen) { return ColourRows(aScreen, aColour).first >= 0; },
            LimitMs);
    }

    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }
    [[nodiscard]] bool Click(int aX, int aY) const {
        return Xdotool({QStringLiteral("mousemove"), QString::number(aX), QString::number(aY)}) &&
               Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }

    QProcess FProcess;
};

TEST_F(SafeBrowsingProgramTest, AListedPageShowsTheWarningAndIgnoreOpensIt) {
    FProcess.start(TestPath(CORVALUNE_EXE), {Address("/listed.html")});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    ASSERT_FALSE(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).empty());

    const QImage warning = WaitForColour(WarningColour);
    ASSERT_FALSE(warning.isNull()) << "no warning:\n" << FProcess.readAll().toStdString();
    EXPECT_LT(ColourRows(warning, ListedPageColour).first, 0) << "the listed page is not shown";

    // Ignore stands one button width left of the middle, in the warning's bottom bar.
    const int bottom = ColourRows(warning, WarningColour).second;
    ASSERT_TRUE(Click(warning.width() / 2 - ButtonWidth, bottom - ButtonBarHeight / 2));
    EXPECT_FALSE(WaitForColour(ListedPageColour).isNull()) << "the page opened after Ignore";
}

// A third-engine page's window.open of a listed page: the pop-up window shows the warning over its
// page instead of loading it.
TEST_F(SafeBrowsingProgramTest, AThirdEnginePopUpOfAListedPageShowsTheWarningInstead) {
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("DefaultWebBrowserEngine"), ThirdEngine));
    // Scripts may open windows; they open as windows, not tabs.
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("PopUpBlocker"), 1));
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("PopUpsAsTabs"), 0));
    FProcess.start(TestPath(CORVALUNE_EXE), {Address("/opener.html")});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    ASSERT_FALSE(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).empty());
    // The opener's script asks for the window as the page loads; scripts may open windows.
    ASSERT_FALSE(WaitForColour(OpenerColour).isNull()) << "no opener page:\n"
                                                       << FProcess.readAll().toStdString();

    const QImage warning = WaitForProgramScreen(
        FProcess, [](const QImage& aScreen) { return ShowsColour(aScreen, WarningColour); }, LimitMs);
    const QString shots = ScreenshotsFolder();
    if (warning.isNull())
        static_cast<void>(QDir().mkpath(shots) && ScreenImage(FXServer.Display())
                                                      .save(QDir(shots).filePath(QStringLiteral(
                                                          "third-engine-popup-no-warning.png"))));
    ASSERT_FALSE(warning.isNull()) << "no warning:\n" << FProcess.readAll().toStdString();
    EXPECT_TRUE(QDir().mkpath(shots) &&
                warning.save(QDir(shots).filePath(QStringLiteral("third-engine-popup-warning.png"))));
    EXPECT_FALSE(ShowsColour(warning, ListedPageColour)) << "the listed page is not shown";
}

} // namespace
