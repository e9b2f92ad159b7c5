/*
 * Turns a wheel turn's position, angle and modifier keys into one message, or into nothing when
 * the vertical delta is zero.
 */
#include "ui/WheelMessage.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <QPoint>

namespace {

int32_t Clamp16(int32_t aValue) {
    return std::clamp<int32_t>(aValue, std::numeric_limits<int16_t>::min(),
                               std::numeric_limits<int16_t>::max());
}

} // namespace

std::optional<TWheelMessage> TWheelMessage::FromWheel(const QPoint& aScreenPos, const QPoint& aAngleDelta,
                                                      Qt::KeyboardModifiers aModifiers) {
    const int32_t delta = Clamp16(aAngleDelta.y());
    if (delta == 0)
        return std::nullopt;
    const bool ctrl = aModifiers.testFlag(Qt::ControlModifier);
    const bool shift = aModifiers.testFlag(Qt::ShiftModifier);
    TWheelMessage message;
    message.Msg = ctrl ? (shift ? WM_MOUSEHOOK_CTRLSHIFTWHEEL : WM_MOUSEHOOK_CTRLWHEEL) : WM_MOUSEHOOK_WHEEL;
    // Going through uint16_t keeps a negative coordinate's sign bits out of the other half: x =
    // -1, y = 5 packs to 0xFFFF0005.
    const auto x = static_cast<uint16_t>(Clamp16(aScreenPos.x()));
    const auto y = static_cast<uint16_t>(Clamp16(aScreenPos.y()));
    // Widened before the shift, since x promoted to int would overflow from 0x8000 up.
    message.WParam = (static_cast<plat::WPARAM>(x) << 16) | y;
    message.LParam = delta;
    return message;
}
