/*
 * Translates Qt key events into the runtime's key event structure. FromQt copies the kind,
 * modifiers, codes and typed character one after the other and asks WindowsKeyCode for the virtual
 * key code, which comes from arithmetic on ranges where it can and from a table otherwise.
 */
#include "platform/cef/CefKeyEvent.h"

#include <array>
#include <utility>

#include <QKeyEvent>

namespace plat {
namespace {

// Qt has separate keys for some shifted characters, so two rows can share one code: Tab and
// Backtab, Semicolon and Colon, Equal and Plus. The array size is fixed, so a new row needs a
// larger count.
constexpr std::array<std::pair<int, int32_t>, 40> KeyCodes {{
    {Qt::Key_Backspace, 0x08},    {Qt::Key_Tab, 0x09},         {Qt::Key_Backtab, 0x09},
    {Qt::Key_Clear, 0x0C},        {Qt::Key_Return, 0x0D},      {Qt::Key_Enter, 0x0D},
    {Qt::Key_Shift, 0x10},        {Qt::Key_Control, 0x11},     {Qt::Key_Alt, 0x12},
    {Qt::Key_Pause, 0x13},        {Qt::Key_CapsLock, 0x14},    {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},        {Qt::Key_PageUp, 0x21},      {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},          {Qt::Key_Home, 0x24},        {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},           {Qt::Key_Right, 0x27},       {Qt::Key_Down, 0x28},
    {Qt::Key_Print, 0x2C},        {Qt::Key_Insert, 0x2D},      {Qt::Key_Delete, 0x2E},
    {Qt::Key_Meta, 0x5B},         {Qt::Key_Menu, 0x5D},        {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},   {Qt::Key_Semicolon, 0xBA},   {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},        {Qt::Key_Plus, 0xBB},        {Qt::Key_Comma, 0xBC},
    {Qt::Key_Minus, 0xBD},        {Qt::Key_Period, 0xBE},      {Qt::Key_Slash, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},    {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_Backslash, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
}};

} // namespace

int32_t TCefKeyEvent::WindowsKeyCode(int aQtKey) {
    // Letters and digits keep their upper-case ASCII code; F1 to F24 follow 0x70.
    if ((aQtKey >= Qt::Key_A && aQtKey <= Qt::Key_Z) || (aQtKey >= Qt::Key_0 && aQtKey <= Qt::Key_9))
        return aQtKey;
    // Qt numbers the function keys consecutively, so F5 gives 0x70 + 4 = 0x74.
    if (aQtKey >= Qt::Key_F1 && aQtKey <= Qt::Key_F24)
        return 0x70 + (aQtKey - Qt::Key_F1);
    for (const auto& [qtKey, code] : KeyCodes) {
        if (qtKey == aQtKey)
            return code;
    }
    return 0;
}

// The field focus_on_editable_field stays false, since a Qt key event does not tell it.
TCefKeyEvent TCefKeyEvent::FromQt(const QKeyEvent& aEvent) {
    TCefKeyEvent event;
    // Any type other than a release counts as a key press.
    event.kind = aEvent.type() == QEvent::KeyRelease ? TCefKeyEventType::KEYEVENT_KEYUP
                                                     : TCefKeyEventType::KEYEVENT_RAWKEYDOWN;
    const Qt::KeyboardModifiers modifiers = aEvent.modifiers();
    if (modifiers.testFlag(Qt::ShiftModifier))
        event.modifiers |= EVENTFLAG_SHIFT_DOWN;
    if (modifiers.testFlag(Qt::ControlModifier))
        event.modifiers |= EVENTFLAG_CONTROL_DOWN;
    if (modifiers.testFlag(Qt::AltModifier))
        event.modifiers |= EVENTFLAG_ALT_DOWN;
    if (modifiers.testFlag(Qt::MetaModifier))
        event.modifiers |= EVENTFLAG_COMMAND_DOWN;
    if (modifiers.testFlag(Qt::KeypadModifier))
        event.modifiers |= EVENTFLAG_IS_KEY_PAD;
    if (aEvent.isAutoRepeat())
        event.modifiers |= EVENTFLAG_IS_REPEAT;
    event.windows_key_code = WindowsKeyCode(aEvent.key());
    event.native_key_code = static_cast<int32_t>(aEvent.nativeScanCode());
    // Alt held makes a system key, as on Windows.
    event.is_system_key = modifiers.testFlag(Qt::AltModifier);
    const QString text = aEvent.text();
    // Text of no character or of several UTF-16 units, such as a surrogate pair, leaves both
    // characters 0. Shift+A gives 'A' as the character and 'a' as the unmodified one.
    if (text.size() == 1) {
        event.character = text.at(0).unicode();
        event.unmodified_character = text.at(0).toLower().unicode();
    }
    return event;
}

} // namespace plat
