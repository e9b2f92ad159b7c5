#include <optional>

#include <QPoint>

#include <gtest/gtest.h>

#include "ui/WheelMessage.h"

namespace {

struct TWheelCase {
    const char* Name;
    QPoint Pos;
    QPoint AngleDelta;
    Qt::KeyboardModifiers Modifiers;
    std::optional<TWheelMessage> Expected;
};

constexpr plat::UINT Ctrl = TWheelMessage::WM_MOUSEHOOK_CTRLWHEEL;
constexpr plat::UINT Plain = TWheelMessage::WM_MOUSEHOOK_WHEEL;
constexpr plat::UINT CtrlShift = TWheelMessage::WM_MOUSEHOOK_CTRLSHIFTWHEEL;

TEST(WheelMessage, ClassifiesAndPacksEachTurn) {
    const TWheelCase cases[] = {
        {.Name = "NoModifierAwayFromUser",
         .Pos = {10, 20},
         .AngleDelta = {0, 120},
         .Modifiers = Qt::NoModifier,
         .Expected = TWheelMessage {Plain, 0x000A0014, 120}},
        {.Name = "ShiftAloneCountsAsNone",
         .Pos = {10, 20},
         .AngleDelta = {0, -120},
         .Modifiers = Qt::ShiftModifier,
         .Expected = TWheelMessage {Plain, 0x000A0014, -120}},
        {.Name = "CtrlZooms",
         .Pos = {1, 2},
         .AngleDelta = {0, 240},
         .Modifiers = Qt::ControlModifier,
         .Expected = TWheelMessage {Ctrl, 0x00010002, 240}},
        {.Name = "CtrlShiftStepsByPercent",
         .Pos = {1, 2},
         .AngleDelta = {0, -360},
         .Modifiers = Qt::ControlModifier | Qt::ShiftModifier,
         .Expected = TWheelMessage {CtrlShift, 0x00010002, -360}},
        {.Name = "AltDoesNotCount",
         .Pos = {1, 2},
         .AngleDelta = {0, 120},
         .Modifiers = Qt::AltModifier | Qt::ControlModifier,
         .Expected = TWheelMessage {Ctrl, 0x00010002, 120}},
        {.Name = "NegativeYOnAMonitorAbove",
         .Pos = {300, -5},
         .AngleDelta = {0, 120},
         .Modifiers = Qt::NoModifier,
         .Expected = TWheelMessage {Plain, 0x012CFFFB, 120}},
        {.Name = "NegativeXFillsTheHighWordOnly",
         .Pos = {-1, 0},
         .AngleDelta = {0, 120},
         .Modifiers = Qt::NoModifier,
         .Expected = TWheelMessage {Plain, 0xFFFF0000, 120}},
        {.Name = "CoordinatesClampedTo16Bits",
         .Pos = {40000, -40000},
         .AngleDelta = {0, 120},
         .Modifiers = Qt::NoModifier,
         .Expected = TWheelMessage {Plain, 0x7FFF8000, 120}},
        {.Name = "FineDeltaKeptAsIs",
         .Pos = {0, 0},
         .AngleDelta = {0, 15},
         .Modifiers = Qt::NoModifier,
         .Expected = TWheelMessage {Plain, 0, 15}},
        {.Name = "DeltaClampedTo16Bits",
         .Pos = {0, 0},
         .AngleDelta = {0, -100000},
         .Modifiers = Qt::NoModifier,
         .Expected = TWheelMessage {Plain, 0, -32768}},
        {.Name = "ZeroDeltaPostsNothing",
         .Pos = {10, 20},
         .AngleDelta = {0, 0},
         .Modifiers = Qt::ControlModifier,
         .Expected = std::nullopt},
        {.Name = "HorizontalTurnPostsNothing",
         .Pos = {10, 20},
         .AngleDelta = {120, 0},
         .Modifiers = Qt::NoModifier,
         .Expected = std::nullopt},
    };
    for (const TWheelCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<TWheelMessage> actual =
            TWheelMessage::FromWheel(c.Pos, c.AngleDelta, c.Modifiers);
        ASSERT_EQ(actual.has_value(), c.Expected.has_value());
        if (!actual)
            continue;
        EXPECT_EQ(actual->Msg, c.Expected->Msg);
        EXPECT_EQ(actual->WParam, c.Expected->WParam);
        EXPECT_EQ(actual->LParam, c.Expected->LParam);
    }
}

} // namespace
