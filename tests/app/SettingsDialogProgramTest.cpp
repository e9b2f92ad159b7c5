// The settings dialog in the real program, under a private X server: opened from the main menu, a
// setting changed on three of its pages and confirmed; the program keeps them across a restart.
// Keys and clicks go through the X server's test extension (xdotool). Pictures of the dialog are
// saved in the build's screenshots folder.

#include <memory>
#include <optional>
#include <vector>

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include "SettingsDialogProgramFixture.h"

namespace {

const QString NoticeTitle = QStringLiteral("Configuration updated \u2014 Corvalune");
const QString HomePage = QStringLiteral("https://example.org/Start/Page");
const QString PhishingList = QStringLiteral("https://lists.example/data/key/online-valid.csv.bz2");
// The settings entry, counted upwards from Exit at the bottom of the main menu.
constexpr int SettingsEntryFromBottom = 11;
// Steps down the dialog's strip: from General to Cookies, then on to Security and Privacy.
constexpr int DownsToCookies = 9;
constexpr int DownsToSecurity = 3;

class SettingsDialogProgramTest : public TSettingsDialogProgramTest {
protected:
    SettingsDialogProgramTest() : TSettingsDialogProgramTest(SettingsEntryFromBottom) {}

    void ExpectKept() const {
        EXPECT_EQ(StoredString(QStringLiteral("HomePage")).value_or(QString()), HomePage);
        EXPECT_EQ(StoredBool(QStringLiteral("Allow3rdPtyCookies")), std::optional<bool>(true));
        EXPECT_EQ(StoredBool(QStringLiteral("UsePhishTank")), std::optional<bool>(false));
    }
};

TEST_F(SettingsDialogProgramTest, ChangesOnThreePagesAreConfirmedAndKeptAcrossARestart) {
    // PhishTank can be switched off only once its list is named.
    ASSERT_TRUE(StoreString(QStringLiteral("PhishTankList"), PhishingList));
    Start();
    uint32_t dialog = OpenSettings();
    ASSERT_NE(dialog, 0U) << Output();
    SaveScreen(QStringLiteral("settings-dialog-general.png"));

    // General: the start page. The strip has the keyboard; its pages follow it.
    ASSERT_TRUE(Key(QStringLiteral("Tab ctrl+a")));
    ASSERT_TRUE(Type(HomePage));
    // Cookies: third-party cookies on.
    ASSERT_TRUE(Key(QStringLiteral("shift+Tab ") + Repeat(QStringLiteral("Down"), DownsToCookies) +
                    QStringLiteral(" Tab Tab space")));
    Settle(500);
    SaveScreen(QStringLiteral("settings-dialog-cookies.png"));
    // Security and Privacy: PhishTank off.
    ASSERT_TRUE(Key(QStringLiteral("shift+Tab shift+Tab ") + Repeat(QStringLiteral("Down"), DownsToSecurity) +
                    QStringLiteral(" Tab space")));
    Settle(500);
    SaveScreen(QStringLiteral("settings-dialog-security.png"));
    ASSERT_TRUE(Key(QStringLiteral("Return")));

    // The program says the configuration was updated.
    const std::vector<uint32_t> notice = FWatcher->WaitForMapped(NoticeTitle, 1, SettingsDialogLimitMs);
    ASSERT_EQ(notice.size(), 1U) << Output();
    SaveScreen(QStringLiteral("settings-dialog-notice.png"));
    ASSERT_TRUE(Focus(notice.front()));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    Settle(500);
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
    ExpectKept();

    // The next run reads them, shows them, and keeps them again.
    Start();
    dialog = OpenSettings();
    ASSERT_NE(dialog, 0U) << Output();
    SaveScreen(QStringLiteral("settings-dialog-after-restart.png"));
    ASSERT_TRUE(Key(QStringLiteral("Escape")));
    Settle(500);
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
    ExpectKept();
}

// No phishing service is built in: on a fresh home both boxes are greyed, each with its tip, and
// the page says that pages are not checked.
TEST_F(SettingsDialogProgramTest, OnAFreshHomeThePhishingBoxesAreGreyedWithTheirTip) {
    Start();
    ASSERT_NE(OpenSettings(), 0U) << Output();
    ASSERT_TRUE(WaitFor([&] { return FOutput.contains("phishing protection shown:"); })) << Output();
    const QString shown = QString::fromUtf8(FOutput.mid(FOutput.indexOf("phishing protection shown:")))
                              .section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(shown.contains(QStringLiteral("PhishTank greyed (No phishing list is configured")))
        << Output();
    EXPECT_TRUE(
        shown.contains(QStringLiteral("Google Safe Browsing greyed (No Safe Browsing service is configured")))
        << Output();
    EXPECT_TRUE(shown.contains(QStringLiteral("Pages are not checked"))) << Output();
    // The strip has the keyboard.
    ASSERT_TRUE(Key(Repeat(QStringLiteral("Down"), DownsToCookies + DownsToSecurity)));
    Settle(500);
    SaveScreen(QStringLiteral("settings-dialog-security-fresh.png"));
    ASSERT_TRUE(Key(QStringLiteral("Escape")));
    Settle(500);
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
    EXPECT_EQ(StoredBool(QStringLiteral("UsePhishTank")).value_or(true), true) << "the stored choice stays";
}

} // namespace
