// Key events in the runtime's terms: the virtual key codes the program's shortcuts are written in,
// and the kind, modifiers and characters of Qt's key events.

#include <QKeyEvent>

#include <gtest/gtest.h>

#include "platform/cef/CefKeyEvent.h"

namespace {

using namespace plat;

struct TCodeRow {
    const char* Name;
    int QtKey;
    int32_t Code;
};

TEST(CefKeyEvent, QtKeysBecomeTheirVirtualKeyCodes) {
    // Letters and digits have their ASCII codes, and function keys count up from 0x70, so F12 is
    // 0x70 + 11 = 0x7B. Return and the keypad's Enter share 0x0D, so a code does not always lead
    // back to one Qt key. A key without an entry gives 0.
    const TCodeRow rows[] = {
        {.Name = "Letter", .QtKey = Qt::Key_A, .Code = 0x41},
        {.Name = "LastLetter", .QtKey = Qt::Key_Z, .Code = 0x5A},
        {.Name = "Digit", .QtKey = Qt::Key_7, .Code = 0x37},
        {.Name = "F1", .QtKey = Qt::Key_F1, .Code = 0x70},
        {.Name = "F12", .QtKey = Qt::Key_F12, .Code = 0x7B},
        {.Name = "Return", .QtKey = Qt::Key_Return, .Code = 0x0D},
        {.Name = "KeypadEnter", .QtKey = Qt::Key_Enter, .Code = 0x0D},
        {.Name = "Escape", .QtKey = Qt::Key_Escape, .Code = 0x1B},
        {.Name = "Home", .QtKey = Qt::Key_Home, .Code = 0x24},
        {.Name = "Left", .QtKey = Qt::Key_Left, .Code = 0x25},
        {.Name = "Delete", .QtKey = Qt::Key_Delete, .Code = 0x2E},
        {.Name = "Minus", .QtKey = Qt::Key_Minus, .Code = 0xBD},
        {.Name = "Unnamed", .QtKey = Qt::Key_MediaPlay, .Code = 0},
    };
    for (const TCodeRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(TCefKeyEvent::WindowsKeyCode(row.QtKey), row.Code);
    }
}

TEST(CefKeyEvent, APressIsARawKeyDownWithItsModifiersAndCharacters) {
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier,
                          QStringLiteral("A"));
    const TCefKeyEvent down = TCefKeyEvent::FromQt(press);
    EXPECT_EQ(down.kind, TCefKeyEventType::KEYEVENT_RAWKEYDOWN);
    // Compared for equality, so a flag for a modifier that is not held would fail as well.
    EXPECT_EQ(down.modifiers, EVENTFLAG_SHIFT_DOWN | EVENTFLAG_CONTROL_DOWN);
    EXPECT_EQ(down.windows_key_code, 0x41);
    EXPECT_EQ(down.character, u'A');
    // The character follows the event's text, "A", while the unmodified one is the lower-case
    // letter the key gives without Shift.
    EXPECT_EQ(down.unmodified_character, u'a');
    EXPECT_FALSE(down.is_system_key);

    // The last argument marks the event as auto-repeated, which adds the repeat flag to the
    // modifiers. With no text the character is 0. Alt makes this a system key, which Shift and
    // Control did not do above.
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_F4, Qt::AltModifier, QString(), true);
    const TCefKeyEvent up = TCefKeyEvent::FromQt(release);
    EXPECT_EQ(up.kind, TCefKeyEventType::KEYEVENT_KEYUP);
    EXPECT_EQ(up.modifiers, EVENTFLAG_ALT_DOWN | EVENTFLAG_IS_REPEAT);
    EXPECT_TRUE(up.is_system_key);
    EXPECT_EQ(up.character, 0);
}

} // namespace
