// The chat settings dialog in the real program, under a private X server: opened from the main
// menu's instant messaging entries, the away message changed and confirmed; the program stores it.

#include <gtest/gtest.h>

#include "SettingsDialogProgramFixture.h"

namespace {

const QString ChatSettingsTitle = QStringLiteral("Chat configuration \u2014 Corvalune");
// The instant messaging entries, counted upwards from Exit at the bottom of the main menu.
constexpr int ChatEntryFromBottom = 13;

class ChatSettingsProgramTest : public TSettingsDialogProgramTest {
protected:
    ChatSettingsProgramTest() : TSettingsDialogProgramTest(ChatEntryFromBottom) {}
};

TEST_F(ChatSettingsProgramTest, TheAwayMessageIsConfirmedAndStored) {
    Start();
    const QRect window = XWindowGeometry(FEnvironment, FWindow);
    ASSERT_FALSE(window.isEmpty()) << Output();
    ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                         QString::number(window.left() + SettingsMenuButtonWidth / 2),
                         QString::number(window.top() + SettingsTabStripHeight / 2), QStringLiteral("click"),
                         QStringLiteral("1")}));
    Settle();
    // The submenu opens on its first entry, the chat settings.
    ASSERT_TRUE(Key(Repeat(QStringLiteral("Up"), ChatEntryFromBottom) + QStringLiteral(" Right")));
    Settle();
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    const std::vector<uint32_t> dialog = FWatcher->WaitForMapped(ChatSettingsTitle, 1, SettingsDialogLimitMs);
    ASSERT_EQ(dialog.size(), 1U) << Output();
    Settle();
    ASSERT_TRUE(Focus(dialog.front()));
    SaveScreen(QStringLiteral("chat-settings.png"));
    ASSERT_TRUE(Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(Type(QStringLiteral("Back at five")));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(dialog.front(), SettingsDialogLimitMs)) << Output();
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
    EXPECT_EQ(StoredString(QStringLiteral("IRCAwayMessage")).value_or(QString()),
              QStringLiteral("Back at five"));
}

} // namespace
