#include <gtest/gtest.h>

#include "webtabs/CEFKeyShortcuts.h"

namespace {

using plat::TCefKeyEventType;
constexpr uint32_t Shift = plat::EVENTFLAG_SHIFT_DOWN;
constexpr uint32_t Control = plat::EVENTFLAG_CONTROL_DOWN;
constexpr uint32_t Alt = plat::EVENTFLAG_ALT_DOWN;

TEST(CEFKeyShortcuts, TheBrowsersKeysAreToldFromThePages) {
    struct TCase {
        const char* Name;
        uint32_t Modifiers;
        int32_t Key;
        bool AutoFill;
        bool Shortcut;
    };
    const TCase cases[] = {
        {"Ctrl+T", Control, 0x54, false, true},
        {"Ctrl+L", Control, 0x4C, false, true},
        {"Ctrl+W", Control, 0x57, false, true},
        {"Ctrl+0", Control, 0x30, false, true},
        {"Ctrl+numeric plus", Control, 0x6B, false, true},
        {"Ctrl+minus", Control, 0xBD, false, true},
        {"Ctrl+F5", Control, 0x74, false, true},
        {"Ctrl+A is the page's", Control, 0x41, false, false},
        {"Ctrl+C is the page's", Control, 0x43, false, false},
        {"Ctrl+Shift+N", Control | Shift, 0x4E, false, true},
        {"Ctrl+Shift+T is not", Control | Shift, 0x54, false, false},
        {"Ctrl+Alt+D counts as Ctrl+D", Control | Alt, 0x44, false, true},
        {"Alt+Home", Alt, 0x24, false, true},
        {"Alt+D", Alt, 0x44, false, true},
        {"Alt+Left is the page's", Alt, 0x25, false, false},
        {"F5", 0, 0x74, false, true},
        {"F11", 0, 0x7A, false, true},
        {"F12", 0, 0x7B, false, true},
        {"browser back", 0, 0xA6, false, true},
        {"browser home", 0, 0xAC, false, true},
        {"F1 is the page's", 0, 0x70, false, false},
        {"a letter", 0, 0x41, false, false},
        {"up arrow", 0, 0x26, false, false},
        {"up arrow over the auto-fill list", 0, 0x26, true, true},
        {"down arrow over the auto-fill list", Shift, 0x28, true, true},
    };
    for (const TCase& c : cases) {
        for (const TCefKeyEventType kind :
             {TCefKeyEventType::KEYEVENT_RAWKEYDOWN, TCefKeyEventType::KEYEVENT_KEYDOWN,
              TCefKeyEventType::KEYEVENT_KEYUP})
            EXPECT_EQ(TCEFKeyShortcuts::IsShortcut(kind, c.Modifiers, c.Key, c.AutoFill), c.Shortcut)
                << c.Name << " kind " << static_cast<int>(kind);
        EXPECT_FALSE(
            TCEFKeyShortcuts::IsShortcut(TCefKeyEventType::KEYEVENT_CHAR, c.Modifiers, c.Key, c.AutoFill))
            << c.Name << ": a typed character never is";
    }
}

TEST(CEFKeyShortcuts, APlainKeyOfThePageEndsAShownFindResult) {
    EXPECT_TRUE(TCEFKeyShortcuts::EndsFindResult(TCefKeyEventType::KEYEVENT_RAWKEYDOWN, 0, 0x41, false));
    EXPECT_TRUE(TCEFKeyShortcuts::EndsFindResult(TCefKeyEventType::KEYEVENT_KEYUP, Shift, 0x26, false));
    EXPECT_FALSE(TCEFKeyShortcuts::EndsFindResult(TCefKeyEventType::KEYEVENT_RAWKEYDOWN, 0, 0x72, false))
        << "F3 finds the next one";
    EXPECT_FALSE(
        TCEFKeyShortcuts::EndsFindResult(TCefKeyEventType::KEYEVENT_RAWKEYDOWN, Control, 0x41, false));
    EXPECT_FALSE(TCEFKeyShortcuts::EndsFindResult(TCefKeyEventType::KEYEVENT_CHAR, 0, 0x41, false));
}

} // namespace
