#pragma once

#include <optional>

#include <Qt>

#include "platform/base/WinTypes.h"

class QPoint;

// The message one wheel turn becomes for the main window core: which of the three numbers by the
// Ctrl and Shift keys, the pointer's screen position packed into wParam and the signed delta in
// lParam.
struct TWheelMessage {
    // Ctrl down, Shift up.
    static constexpr plat::UINT WM_MOUSEHOOK_CTRLWHEEL = 0x80A0;
    // No Ctrl (Shift alone counts as no modifier).
    static constexpr plat::UINT WM_MOUSEHOOK_WHEEL = 0x80A1;
    // Ctrl and Shift down.
    static constexpr plat::UINT WM_MOUSEHOOK_CTRLSHIFTWHEEL = 0x80A2;

    plat::UINT Msg = 0;
    // x in bits 16..31 and y in bits 0..15 of the low 32 bits, each clamped to -32768..32767.
    plat::WPARAM WParam = 0;
    // The vertical delta, +120 per notch away from the user, clamped to the 16-bit range.
    plat::LPARAM LParam = 0;

    // aAngleDelta as Qt gives it (eighths of a degree, y vertical). Nothing for a turn without a
    // vertical part: horizontal turns and zero deltas are not reported.
    [[nodiscard]] static std::optional<TWheelMessage>
    FromWheel(const QPoint& aScreenPos, const QPoint& aAngleDelta, Qt::KeyboardModifiers aModifiers);

    friend bool operator==(const TWheelMessage&, const TWheelMessage&) = default;
};
