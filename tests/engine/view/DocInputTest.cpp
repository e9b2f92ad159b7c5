// The browser keys the host window keeps, and the payloads of the input messages for the engine
// thread.
#include <gtest/gtest.h>

#include "engine/view/DocInput.h"

namespace {

// Each row stands alone: a key and its modifiers go through ShortcutOfKey, and TDocShortcut::None
// is the answer for a combination that is no browser shortcut. The same key can give different
// answers by modifier, as D does: None when plain, AddressBarFocused with Alt, AddBookmark with
// Ctrl.
TEST(DocInputTest, ShortcutKeys) {
    struct TCase {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        TDocShortcut Shortcut;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Close relatives are kept apart on purpose: Ctrl+R gives Refresh but F5 gives
    // RefreshIgnoreCache, and Ctrl+F gives SearchNew but F3 gives SearchNext. Ctrl+A must stay
    // None, so holding Ctrl does not by itself make a letter a shortcut.
    const TCase cases[] = {
        {Qt::Key_Home, Qt::AltModifier, TDocShortcut::BrowserHome},
        // Without their modifier these keys belong to the page: Home scrolls, letters are typed.
        {Qt::Key_Home, none, TDocShortcut::None},
        {Qt::Key_Home, Qt::ShiftModifier, TDocShortcut::None},
        {Qt::Key_D, none, TDocShortcut::None},
        {Qt::Key_D, Qt::AltModifier, TDocShortcut::AddressBarFocused},
        {Qt::Key_D, Qt::ControlModifier, TDocShortcut::AddBookmark},
        {Qt::Key_E, Qt::ControlModifier, TDocShortcut::SearchBarFocused},
        {Qt::Key_E, none, TDocShortcut::None},
        {Qt::Key_F, Qt::ControlModifier, TDocShortcut::SearchNew},
        {Qt::Key_F, Qt::ShiftModifier, TDocShortcut::None},
        {Qt::Key_L, Qt::ControlModifier, TDocShortcut::AddressBarFocused},
        {Qt::Key_P, Qt::ControlModifier, TDocShortcut::Print},
        {Qt::Key_R, Qt::ControlModifier, TDocShortcut::Refresh},
        {Qt::Key_T, Qt::ControlModifier, TDocShortcut::OpenNewTab},
        {Qt::Key_W, Qt::ControlModifier, TDocShortcut::CloseTab},
        {Qt::Key_W, none, TDocShortcut::None},
        // Function and browser keys with any modifier.
        {Qt::Key_F3, none, TDocShortcut::SearchNext},
        {Qt::Key_F3, Qt::ShiftModifier, TDocShortcut::SearchNext},
        {Qt::Key_Search, none, TDocShortcut::SearchNext},
        {Qt::Key_F5, none, TDocShortcut::RefreshIgnoreCache},
        {Qt::Key_Refresh, none, TDocShortcut::RefreshIgnoreCache},
        {Qt::Key_F6, Qt::ControlModifier, TDocShortcut::AddressBarFocused},
        {Qt::Key_F11, none, TDocShortcut::FullScreen},
        {Qt::Key_Back, none, TDocShortcut::Back},
        {Qt::Key_Forward, none, TDocShortcut::Forward},
        {Qt::Key_Stop, none, TDocShortcut::Stop},
        {Qt::Key_Favorites, none, TDocShortcut::Favorites},
        {Qt::Key_HomePage, none, TDocShortcut::BrowserHome},
        {Qt::Key_Tab, none, TDocShortcut::None},
        {Qt::Key_PageDown, none, TDocShortcut::None},
        {Qt::Key_A, Qt::ControlModifier, TDocShortcut::None},
    };
    // std::hex stays in force for the rest of the message, so a failing row prints its modifiers
    // in hexadecimal too.
    for (const TCase& c : cases)
        EXPECT_EQ(ShortcutOfKey(c.Key, c.Modifiers), c.Shortcut)
            << "key " << std::hex << c.Key << " modifiers " << c.Modifiers.toInt();
}

// X takes the low 16 bits and Y the next 16, each in two's complement, so a coordinate survives
// the round trip from -32768 to 32767.
TEST(DocInputTest, PointsKeepTheirSignInSixteenBits) {
    struct TCase {
        int32_t X;
        int32_t Y;
        int64_t Packed;
    };
    // For {3, -4}, Y becomes 0xFFFC in the upper half and X 0x0003 in the lower, giving
    // 0xFFFC0003. In {-1, 2} the negative X fills just its own half with 0xFFFF; were its sign to
    // spread further, the 0x0002 of Y would be lost.
    for (const TCase& c : {TCase {0, 0, 0}, TCase {5, 7, 0x00070005}, TCase {-1, 2, 0x0002FFFF},
                           TCase {3, -4, 0xFFFC0003}, TCase {32767, -32768, 0x80007FFF}}) {
        // The packed value stays positive in its 64 bits even when Y is negative: a sign carried
        // above bit 31 would not equal the expected constant.
        const int64_t packed = DocInput::PackPoint(c.X, c.Y);
        EXPECT_EQ(packed, c.Packed) << c.X << "," << c.Y;
        // Unpacking has to restore the sign: the half 0xFFFF must read as -1, not as 65535.
        EXPECT_EQ(DocInput::PointX(packed), c.X);
        EXPECT_EQ(DocInput::PointY(packed), c.Y);
    }
}

TEST(DocInputTest, KeyDataAndPointerModifiers) {
    EXPECT_EQ(DocInput::PackKeyData(1, Qt::NoModifier), 1);
    // The count fills the low bits and Shift sets bit 27 above them, so neither disturbs the
    // other.
    EXPECT_EQ(DocInput::PackKeyData(3, Qt::ShiftModifier), (1LL << 27) | 3);
    EXPECT_EQ(DocInput::PackKeyData(1, Qt::ControlModifier | Qt::AltModifier), (1LL << 28) | (1LL << 29) | 1);
    // The repeat count has 16 bits.
    EXPECT_EQ(DocInput::PackKeyData(0x12345, Qt::NoModifier), 0x2345);
    EXPECT_EQ(DocInput::PointerModifiers(Qt::NoModifier), 0U);
    EXPECT_EQ(DocInput::PointerModifiers(Qt::ShiftModifier), 1U);
    // Alt adds nothing to the pointer's flags: with Ctrl held as well, the result is Ctrl's 2
    // alone.
    EXPECT_EQ(DocInput::PointerModifiers(Qt::ControlModifier | Qt::AltModifier), 2U);
    EXPECT_EQ(DocInput::PointerModifiers(Qt::ShiftModifier | Qt::ControlModifier), 3U);
}

// The page reads the same key codes whatever code the window system gave the key.
TEST(DocInputTest, VirtualKeysOfQtKeys) {
    struct TCase {
        int Key;
        uint16_t VirtualKey;
    };
    // Keys that differ in Qt may share a code, as Tab with Backtab and Return with Enter do.
    // Letters and digits give their ASCII codes, and a key without a code, such as Key_Eacute,
    // gives 0.
    const TCase cases[] = {
        {Qt::Key_Tab, 0x09},       {Qt::Key_Backtab, 0x09}, {Qt::Key_Return, 0x0D}, {Qt::Key_Enter, 0x0D},
        {Qt::Key_Backspace, 0x08}, {Qt::Key_Escape, 0x1B},  {Qt::Key_Space, 0x20},  {Qt::Key_PageUp, 0x21},
        {Qt::Key_PageDown, 0x22},  {Qt::Key_End, 0x23},     {Qt::Key_Home, 0x24},   {Qt::Key_Left, 0x25},
        {Qt::Key_Up, 0x26},        {Qt::Key_Right, 0x27},   {Qt::Key_Down, 0x28},   {Qt::Key_Delete, 0x2E},
        {Qt::Key_A, 0x41},         {Qt::Key_C, 0x43},       {Qt::Key_Z, 0x5A},      {Qt::Key_0, 0x30},
        {Qt::Key_9, 0x39},         {Qt::Key_F1, 0x70},      {Qt::Key_F3, 0x72},     {Qt::Key_F12, 0x7B},
        {Qt::Key_Search, 0xAA},    {Qt::Key_Control, 0x11}, {Qt::Key_Eacute, 0},    {Qt::Key_unknown, 0},
        {Qt::Key_Launch0, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DocInput::VirtualKeyOf(c.Key), c.VirtualKey) << "key " << std::hex << c.Key;
}

} // namespace
