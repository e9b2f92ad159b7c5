// The chat settings dialog in the real program, under a private X server: opened from the main
// menu's instant messaging entries, the away message changed and confirmed; the program stores it.

#include <gtest/gtest.h>

#include "SettingsDialogProgramFixture.h"

namespace {

const QString ChatSettingsTitle = QStringLiteral("Chat configuration \u2014 Corvalune");
const QString BookmarkManagerTitle = QStringLiteral("Bookmarks manager \u2014 Corvalune");
// The instant messaging entries, counted upwards from Exit at the bottom of the main menu.
constexpr int ChatEntryFromBottom = 13;

class ChatSettingsProgramTest : public TSettingsDialogProgramTest {
protected:
    ChatSettingsProgramTest() : TSettingsDialogProgramTest(ChatEntryFromBottom) {}

    // Opens the instant messaging entry aDowns below the first and waits for the window aTitle;
    // 0 when it never showed.
    [[nodiscard]] uint32_t OpenChatEntry(int aDowns, const QString& aTitle) {
        const QRect window = XWindowGeometry(FEnvironment, FWindow);
        if (window.isEmpty() || !Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                          QString::number(window.left() + SettingsMenuButtonWidth / 2),
                                          QString::number(window.top() + SettingsTabStripHeight / 2),
                                          QStringLiteral("click"), QStringLiteral("1")}))
            return 0;
        Settle();
        // The submenu opens on its first entry, the chat settings.
        if (!Key(Repeat(QStringLiteral("Up"), ChatEntryFromBottom) + QStringLiteral(" Right")))
            return 0;
        Settle();
        if (!Key((aDowns > 0 ? Repeat(QStringLiteral("Down"), aDowns) + u' ' : QString()) +
                 QStringLiteral("Return")))
            return 0;
        const std::vector<uint32_t> found = FWatcher->WaitForMapped(aTitle, 1, SettingsDialogLimitMs);
        if (found.empty())
            return 0;
        Settle();
        return Focus(found.front()) ? found.front() : 0;
    }
};

TEST_F(ChatSettingsProgramTest, TheAwayMessageIsConfirmedAndStored) {
    Start();
    const uint32_t dialog = OpenChatEntry(0, ChatSettingsTitle);
    ASSERT_NE(dialog, 0U) << Output();
    SaveScreen(QStringLiteral("chat-settings.png"));
    ASSERT_TRUE(Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(Type(QStringLiteral("Back at five")));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(dialog, SettingsDialogLimitMs)) << Output();
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
    EXPECT_EQ(StoredString(QStringLiteral("IRCAwayMessage")).value_or(QString()),
              QStringLiteral("Back at five"));
}

TEST_F(ChatSettingsProgramTest, TheIRCBookmarkManagerOpensFromTheMenu) {
    Start();
    const uint32_t manager = OpenChatEntry(1, BookmarkManagerTitle);
    ASSERT_NE(manager, 0U) << Output();
    SaveScreen(QStringLiteral("irc-bookmark-manager.png"));
    ASSERT_TRUE(Key(QStringLiteral("Escape")));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(manager, SettingsDialogLimitMs)) << Output();
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
}

} // namespace
