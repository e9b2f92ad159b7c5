// The real program as a new user meets it, under a private X server: a fresh home's first tab offers
// the new-tab chooser; tabs open at exit come back at the next start; a closed tab comes back from
// the tab menu with its page; the exit confirmation may be declined and asked again; Exit ends the
// program with the downloads window open; and the main window's title follows the selected page.
// Keys and clicks go through the X server's test extension (xdotool), pages come from the loopback
// HTTP peer. Pictures of the screen are saved in the build's screenshots folder.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/TestPath.h"

namespace {

// Generous upper bounds for a loaded machine; every wait ends on its event long before.
constexpr int LimitMs = 90000;
const QString ProgramName = QStringLiteral("Corvalune");
constexpr int SelectorPageType = 17;
constexpr int ChromiumPageType = 24;
// The main window's tab strip: the top of the window, this many pixels high, the menu button first.
constexpr int TabStripHeight = 28;
constexpr int MenuButtonWidth = 28;
constexpr int TabWidth = 180;

class FirstStartProgramTest : public TProgramTestBase {
protected:
    FirstStartProgramTest()
        : TProgramTestBase(
              {.HTTPPeer = true,
               .Screenshots = true,
               .LoggingRules = QStringLiteral("corvalune.app.debug=true;corvalune.shell.debug=true")}) {}
    void TearDown() override { Kill(); }

    // A page of the peer titled aTitle.
    [[nodiscard]] QString Page(const QString& aTitle) const {
        const QString body = QStringLiteral("<title>%1</title><body>%1</body>").arg(aTitle);
        return QStringLiteral("http://127.0.0.1:%1/html?b=%2")
            .arg(FPeer.Port(QStringLiteral("http")))
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(body)));
    }

    // One of the settings the program reads from its registry file at start.
    [[nodiscard]] bool StoreSetting(const QString& aName, int32_t aValue) const {
        return StoreProgramSetting(FHome.path(), aName, aValue);
    }

    void Start(const QStringList& aArguments = {}) {
        Kill();
        FOutput.clear();
        FProcess = std::make_unique<QProcess>();
        PrepareProgramProcess(*FProcess, FEnvironment);
        FProcess->start(TestPath(CORVALUNE_EXE), aArguments);
        ASSERT_TRUE(FProcess->waitForStarted(LimitMs));
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(ProgramName, 1);
        ASSERT_EQ(windows.size(), 1U) << Output();
        FWindow = windows.front();
        ASSERT_TRUE(WaitForOutput("hub: ready")) << Output();
    }
    void Kill() {
        if (FProcess)
            StopProgramProcess(*FProcess, LimitMs);
    }
    [[nodiscard]] bool Ended() {
        const bool ended = FProcess->waitForFinished(LimitMs);
        FOutput += FProcess->readAll();
        return ended && FProcess->exitStatus() == QProcess::NormalExit && FProcess->exitCode() == 0;
    }
    [[nodiscard]] const char* Output() {
        if (FProcess)
            FOutput += FProcess->readAll();
        return FOutput.constData();
    }

    // Reads the program's output and handles the display's events until aDone holds; false when the
    // program ended or the limit passed first.
    template <typename TDone> [[nodiscard]] bool WaitFor(TDone aDone) {
        const QDeadlineTimer deadline(LimitMs);
        while (!aDone()) {
            if (FProcess->state() == QProcess::NotRunning || deadline.hasExpired()) {
                FOutput += FProcess->readAll();
                return aDone();
            }
            FProcess->waitForReadyRead(100);
            FOutput += FProcess->readAll();
            FWatcher->Drain(50);
        }
        return true;
    }
    [[nodiscard]] bool WaitForOutput(const QByteArray& aText) {
        return WaitFor([&] { return FOutput.contains(aText); });
    }
    [[nodiscard]] bool WaitForTitle(const QString& aTitle) {
        return WaitFor([&] { return FWatcher->Title(FWindow) == aTitle; });
    }

    // The kinds of the visible tabs opened so far, in the order they opened.
    [[nodiscard]] std::vector<int> TabKinds() {
        static const QRegularExpression line(
            QStringLiteral("tab \\d+: page type (\\d+), task \\d+(, hidden)?"));
        std::vector<int> kinds;
        for (auto it = line.globalMatch(QString::fromUtf8(Output())); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const int kind = match.captured(1).toInt();
            // The loader and the spare pages of the engine's new windows are no tabs of the user's.
            if (match.captured(2).isEmpty() && kind != 26)
                kinds.push_back(kind);
        }
        return kinds;
    }

    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }
    [[nodiscard]] bool Focus(uint32_t aWindow) const {
        // No window manager gives a window the keyboard: take it as a click would.
        return Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(aWindow)});
    }
    // Keys one after the other, separated by blanks ("Down Down Return").
    [[nodiscard]] bool Key(const QString& aKeys) const {
        return Xdotool(QStringList {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} +
                       aKeys.split(QLatin1Char(' ')));
    }
    [[nodiscard]] bool Click(const QPoint& aScreenPoint, int aButton = 1) const {
        return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                        QString::number(aScreenPoint.x()), QString::number(aScreenPoint.y()),
                        QStringLiteral("click"), QString::number(aButton)});
    }
    [[nodiscard]] QRect WindowRect(uint32_t aWindow) const { return XWindowGeometry(FEnvironment, aWindow); }
    // Selects the tab at aPosition of the strip (aButton 1), or opens the tab menu over it (3).
    [[nodiscard]] bool ClickTab(int aPosition, int aButton = 1) const {
        const QRect window = WindowRect(FWindow);
        return !window.isEmpty() &&
               Click(QPoint(window.left() + MenuButtonWidth + aPosition * TabWidth + TabWidth / 2,
                            window.top() + TabStripHeight / 2),
                     aButton);
    }
    // The pop-up windows mapped now, to tell the next menu by.
    [[nodiscard]] size_t Popups() { return FWatcher->WaitForPopups(0, 0).size(); }
    // A menu opens once its contents are ready (the main menu asks the settings store for the
    // languages first); the keys wait for its window, the one more than aPopupsBefore.
    [[nodiscard]] bool KeysInMenu(size_t aPopupsBefore, const QString& aKeys) {
        return FWatcher->WaitForPopups(aPopupsBefore + 1, LimitMs).size() > aPopupsBefore && Key(aKeys);
    }
    void SaveScreen(const QString& aName) const {
        EXPECT_TRUE(ScreenImage(FXServer.Display()).save(QDir(ScreenshotsFolder()).filePath(aName)));
    }

    // The exit confirmation, once it shows; 0 when it never did.
    [[nodiscard]] uint32_t WaitForConfirmation() {
        const std::vector<uint32_t> found =
            FWatcher->WaitForMapped(QStringLiteral("Close all tabs \u2014 Corvalune"), 1, LimitMs);
        return found.empty() ? 0 : found.front();
    }
    // Its Yes (left) or No (right) button, 150 by 25 pixels in the 35 pixels high bottom row.
    [[nodiscard]] bool Answer(uint32_t aDialog, bool aYes) {
        const QRect dialog = WindowRect(aDialog);
        if (dialog.isEmpty())
            return false;
        const int x = aYes ? dialog.left() + 40 + 75 : dialog.right() - 40 - 75;
        return Click(QPoint(x, dialog.bottom() - 17));
    }

    // The kinds of the tabs the settings store keeps for the next start, by position.
    [[nodiscard]] std::vector<int> SavedTabKinds() const {
        std::vector<int> kinds;
        const QString file = FHome.filePath(QStringLiteral("data/Corvalune/settings.db"));
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return kinds;
        }
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT tabs_type FROM tabs ORDER BY tabs_index;", -1, &statement,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                kinds.push_back(sqlite3_column_int(statement, 0));
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return kinds;
    }

    std::unique_ptr<QProcess> FProcess;
    QByteArray FOutput;
    uint32_t FWindow = 0;
};

TEST_F(FirstStartProgramTest, AFreshHomeOffersTheChooserWhoseWebButtonOpensAWebTab) {
    Start();
    ASSERT_TRUE(WaitFor([&] { return !TabKinds().empty(); })) << Output();
    EXPECT_EQ(TabKinds(), std::vector<int> {SelectorPageType}) << Output();
    ASSERT_TRUE(WaitForTitle(QStringLiteral("Select new tab - Corvalune")))
        << FWatcher->Title(FWindow).toStdString();
    SaveScreen(QStringLiteral("first-start-chooser.png"));

    // The web button is the first of two columns of five in the middle of the tab's body.
    const QRect window = WindowRect(FWindow);
    ASSERT_FALSE(window.isEmpty());
    const int bodyTop = window.top() + TabStripHeight;
    const QPoint blockTopLeft(window.left() + (window.width() - 678) / 2,
                              bodyTop + (window.bottom() + 1 - bodyTop - 186) / 2);
    ASSERT_TRUE(Click(blockTopLeft + QPoint(6 + 165, 6 + 15)));
    ASSERT_TRUE(WaitFor([&] { return TabKinds().size() >= 2; })) << Output();
    EXPECT_EQ(TabKinds(), (std::vector<int> {SelectorPageType, ChromiumPageType})) << Output();
    // The chooser gave way to the web tab.
    ASSERT_TRUE(WaitForTitle(QStringLiteral("New browser tab - Corvalune")))
        << FWatcher->Title(FWindow).toStdString();
    SaveScreen(QStringLiteral("first-start-web-tab.png"));

    FWatcher->Close(FWindow);
    EXPECT_TRUE(Ended()) << Output();
}

// A chooser button and the kind of tab it opens; the buttons stand in two columns of five.
struct TChooserButton {
    const char* Name;
    int Index;
    int PageType;
};

class ChooserButtonProgramTest : public FirstStartProgramTest,
                                 public testing::WithParamInterface<TChooserButton> {};

TEST_P(ChooserButtonProgramTest, OpensItsKindOfTab) {
    const TChooserButton& button = GetParam();
    Start();
    ASSERT_TRUE(WaitForTitle(QStringLiteral("Select new tab - Corvalune")))
        << FWatcher->Title(FWindow).toStdString();
    const QRect window = WindowRect(FWindow);
    ASSERT_FALSE(window.isEmpty());
    const int bodyTop = window.top() + TabStripHeight;
    const QPoint blockTopLeft(window.left() + (window.width() - 678) / 2,
                              bodyTop + (window.bottom() + 1 - bodyTop - 186) / 2);
    const int column = button.Index / 5;
    const int row = button.Index % 5;
    ASSERT_TRUE(Click(blockTopLeft + QPoint(6 + column * 336 + 165, 6 + row * 36 + 15)));
    ASSERT_TRUE(WaitFor([&] { return TabKinds().size() >= 2; })) << Output();
    EXPECT_EQ(TabKinds(), (std::vector<int> {SelectorPageType, button.PageType})) << Output();
    // The chooser gave way: the title is no longer its own.
    ASSERT_TRUE(
        WaitFor([&] { return FWatcher->Title(FWindow) != QStringLiteral("Select new tab - Corvalune"); }));
    SaveScreen(QStringLiteral("chooser-%1.png").arg(QString::fromLatin1(button.Name)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChooserButtonProgramTest,
                         testing::Values(TChooserButton {"News", 2, 3}, TChooserButton {"Telnet", 4, 7},
                                         TChooserButton {"Chat", 6, 8}, TChooserButton {"FTP", 7, 16},
                                         TChooserButton {"Whois", 8, 5}, TChooserButton {"DNS", 9, 6}),
                         [](const testing::TestParamInfo<TChooserButton>& aInfo) {
                             return std::string(aInfo.param.Name);
                         });

TEST_F(FirstStartProgramTest, ThreeTabsOpenAtExitComeBackAtTheNextStartOnceTheExitIsConfirmed) {
    ASSERT_TRUE(StoreSetting(QStringLiteral("BrowserStartupTask"), 1));
    Start({Page(QStringLiteral("One")), Page(QStringLiteral("Two")), Page(QStringLiteral("Three"))});
    ASSERT_TRUE(WaitFor([&] { return TabKinds().size() >= 3; })) << Output();
    EXPECT_EQ(TabKinds(), (std::vector<int> {24, 24, 24})) << Output();
    // The first tab is in front, and the title follows its page.
    ASSERT_TRUE(WaitForTitle(QStringLiteral("One - Corvalune"))) << FWatcher->Title(FWindow).toStdString();

    // Declining the confirmation keeps everything; the close button then asks again.
    FWatcher->Close(FWindow);
    uint32_t dialog = WaitForConfirmation();
    ASSERT_NE(dialog, 0U) << Output();
    SaveScreen(QStringLiteral("exit-confirmation.png"));
    ASSERT_TRUE(Answer(dialog, false));
    ASSERT_TRUE(WaitFor([&] { return FWatcher->Title(dialog).isEmpty(); }));
    EXPECT_EQ(FProcess->state(), QProcess::Running);
    FWatcher->Close(FWindow);
    dialog = WaitForConfirmation();
    ASSERT_NE(dialog, 0U) << "declining must not stop the close button\n" << Output();
    ASSERT_TRUE(Answer(dialog, true));
    ASSERT_TRUE(Ended()) << Output();
    EXPECT_EQ(SavedTabKinds(), (std::vector<int> {24, 24, 24}));

    Start();
    ASSERT_TRUE(WaitFor([&] { return TabKinds().size() >= 3; })) << Output();
    EXPECT_EQ(TabKinds(), (std::vector<int> {24, 24, 24})) << Output();
    // Each tab loaded its page again: its caption is the page's title.
    const char* const titles[] = {"One", "Two", "Three"};
    for (int position = 0; position < 3; ++position) {
        ASSERT_TRUE(ClickTab(position));
        const QString expected = QString::fromLatin1(titles[position]) + QStringLiteral(" - Corvalune");
        ASSERT_TRUE(WaitForTitle(expected))
            << expected.toStdString() << ": " << FWatcher->Title(FWindow).toStdString() << "\n"
            << Output();
    }
    SaveScreen(QStringLiteral("reopened-tabs.png"));
}

TEST_F(FirstStartProgramTest, ReopenClosedTabBringsBackTheClosedPage) {
    Start({Page(QStringLiteral("Kept")), Page(QStringLiteral("Closed"))});
    ASSERT_TRUE(WaitFor([&] { return TabKinds().size() >= 2; })) << Output();
    ASSERT_TRUE(WaitForTitle(QStringLiteral("Kept - Corvalune"))) << FWatcher->Title(FWindow).toStdString();
    ASSERT_TRUE(ClickTab(1));
    ASSERT_TRUE(WaitForTitle(QStringLiteral("Closed - Corvalune"))) << FWatcher->Title(FWindow).toStdString();
    ASSERT_TRUE(Focus(FWindow));
    ASSERT_TRUE(Key(QStringLiteral("ctrl+w")));
    ASSERT_TRUE(WaitForTitle(QStringLiteral("Kept - Corvalune"))) << FWatcher->Title(FWindow).toStdString();
    // The tab is kept once its browser has closed.
    ASSERT_TRUE(WaitForOutput("closed tab kept for reopening: page type 24")) << Output();

    // The tab menu over the remaining tab: Duplicate, then Reopen closed tab.
    const size_t popups = Popups();
    ASSERT_TRUE(ClickTab(0, 3));
    ASSERT_TRUE(KeysInMenu(popups, QStringLiteral("Down Down")));
    SaveScreen(QStringLiteral("tab-menu.png"));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    ASSERT_TRUE(WaitFor([&] { return TabKinds().size() >= 3; })) << Output();
    EXPECT_EQ(TabKinds(), (std::vector<int> {24, 24, 24})) << Output();
    // The reopened tab opens behind; in front it shows the closed page again.
    ASSERT_TRUE(ClickTab(1));
    ASSERT_TRUE(WaitForTitle(QStringLiteral("Closed - Corvalune"))) << FWatcher->Title(FWindow).toStdString();
    SaveScreen(QStringLiteral("reopened-closed-tab.png"));
}

TEST_F(FirstStartProgramTest, ExitFromTheMainMenuEndsTheProgramWithTheDownloadsWindowOpen) {
    // The downloads window is one of the program's dialogs, which the exit confirmation names.
    ASSERT_TRUE(StoreSetting(QStringLiteral("AskCloseSeveralTabs"), 0));
    Start({Page(QStringLiteral("Downloads"))});
    ASSERT_TRUE(WaitForTitle(QStringLiteral("Downloads - Corvalune")))
        << FWatcher->Title(FWindow).toStdString();
    ASSERT_TRUE(Focus(FWindow));
    ASSERT_TRUE(Key(QStringLiteral("ctrl+j")));
    const std::vector<uint32_t> downloads =
        FWatcher->WaitForMapped(QStringLiteral("Downloads \u2014 Corvalune"), 1);
    ASSERT_EQ(downloads.size(), 1U) << Output();
    SaveScreen(QStringLiteral("downloads-window-open.png"));

    // The menu button opens the main menu; Exit is its last entry.
    const QRect window = WindowRect(FWindow);
    const size_t popups = Popups();
    ASSERT_TRUE(Click(QPoint(window.left() + MenuButtonWidth / 2, window.top() + TabStripHeight / 2)));
    ASSERT_TRUE(KeysInMenu(popups, QStringLiteral("Up Return")));
    EXPECT_TRUE(Ended()) << "the program kept running\n" << Output();
}

} // namespace
