/*
 * Keeps a scroll bar's position, range and steps, and turns them into button and thumb geometry
 * and back. The position changes all end in SetPosition, which clamps them to the range. Button
 * length, thumb length and thumb ratio are derived values that Recalculate refreshes; the setters
 * do not call it, and Layout does so just when the bar's length changes. After a change of range,
 * page step or button size, Recalculate therefore has to run before the thumb is drawn or hit.
 */
#include "engine/layout/HTMLScrollBar.h"

#include <algorithm>
#include <cmath>

#include "core/FastStringList.h"

namespace {

constexpr float Epsilon = 0.015f;

int32_t Round(float aValue) {
    return static_cast<int32_t>(std::round(aValue));
}

} // namespace

void THTMLScrollBar::SetPosition(float aValue) {
    FPosition = std::clamp(aValue, MinPos, FMaxPos);
}

void THTMLScrollBar::SetMaxPos(float aValue) {
    // The maximum never drops below MinPos, which also keeps the bounds of the clamp in
    // SetPosition in order.
    FMaxPos = std::max(aValue, MinPos);
    if (FPosition >= FMaxPos)
        FPosition = FMaxPos;
}

void THTMLScrollBar::SetWidth(float aValue) {
    FWidth = std::max(aValue, 0.0f);
}

void THTMLScrollBar::SetHeight(float aValue) {
    FHeight = std::max(aValue, 0.0f);
}

void THTMLScrollBar::SetSmallChange(float aValue) {
    // Raising the line step can raise the page step with it; lowering it leaves the page step
    // alone.
    FSmallChange = std::max(aValue, 1.0f);
    FLargeChange = std::max(FLargeChange, FSmallChange);
}

void THTMLScrollBar::SetLargeChange(float aValue) {
    FLargeChange = std::max(aValue, FSmallChange);
}

void THTMLScrollBar::SetButtonSize(TSingleSize aValue) {
    FButtonSize = aValue;
    if (FKind == TScrollBarKind::Vertical)
        SetWidth(aValue.cx);
    else
        SetHeight(aValue.cy);
}

// With length 100, buttons of 17, maximum 200 and page step 100, the track is 66, the thumb 100 *
// 66 / 300 = 22 and the ratio (66 - 22) / 200 = 0.22.
void THTMLScrollBar::Recalculate() {
    const float h = Length();
    const float b = FKind == TScrollBarKind::Vertical ? FButtonSize.cy : FButtonSize.cx;
    FThumbRatio = 1;
    // Too short for two full buttons: they share the length and the thumb vanishes, so a bar of 30
    // gets two buttons of 15.
    if (h < 2 * b) {
        FButtonLength = h / 2;
        FThumbLength = 0;
        return;
    }
    FButtonLength = b;
    // Less than a button's length remains for the thumb, which then fills the whole track: a bar
    // of 40 leaves it 6. The ratio stays 1, as there is no travel.
    if (h < 3 * b) {
        FThumbLength = std::max(0.0f, h - 2 * b);
        return;
    }
    const float track = h - 2 * b;
    const float total = FMaxPos + FLargeChange;
    FThumbLength = total != 0 ? std::max(b, h * track / total) : b;
    if (FMaxPos > 0 && track > FThumbLength)
        FThumbRatio = (track - FThumbLength) / FMaxPos;
}

float THTMLScrollBar::ThumbStart() const {
    // The cap matters when the ratio is 1 for lack of travel: in that bar of 40, position 50 would
    // give 17 + 50 = 67, and the cap holds the thumb at 40 - 17 - 6 = 17.
    return std::min(FButtonLength + FPosition * FThumbRatio, Length() - FButtonLength - FThumbLength);
}

void THTMLScrollBar::SetThumbPosition(float aCoordinate) {
    const float low = FButtonLength;
    // std::clamp needs its upper bound not below the lower one, hence the max.
    const float high = std::max(low, Length() - FButtonLength - FThumbLength);
    const float t = std::clamp(aCoordinate - FThumbOffset, low, high);
    // Inverts ThumbStart: with buttons of 17 and a ratio of 0.22, a thumb start of 39 gives (39 -
    // 17) / 0.22 = 100.
    SetPosition(FThumbRatio == 0 ? 0 : (t - FButtonLength) / FThumbRatio);
}

bool THTMLScrollBar::InsideThumbRect(float aCoordinate) const {
    return aCoordinate >= ThumbStart() && aCoordinate <= ThumbEnd();
}

void THTMLScrollBar::IncPosLarge(int32_t aCount) {
    SetPosition(FPosition + static_cast<float>(aCount) * FLargeChange);
}

void THTMLScrollBar::IncPosSmall(int32_t aCount) {
    SetPosition(FPosition + static_cast<float>(aCount) * FSmallChange);
}

void THTMLScrollBar::DecPosLarge(int32_t aCount) {
    SetPosition(FPosition - static_cast<float>(aCount) * FLargeChange);
}

void THTMLScrollBar::DecPosSmall(int32_t aCount) {
    SetPosition(FPosition - static_cast<float>(aCount) * FSmallChange);
}

// Coordinates count from 0 and ends are inclusive, so in a bar of 100 the buttons of 17 cover 0 to
// 16 and 83 to 99. The buttons are tested before the thumb. A hit on the thumb goes through the
// stored grab offset, which should be set beforehand.
void THTMLScrollBar::Click(float aCoordinate) {
    if (aCoordinate <= FButtonLength - 1)
        DecPosSmall(1);
    else if (aCoordinate >= Length() - FButtonLength)
        IncPosSmall(1);
    else if (aCoordinate < ThumbStart())
        DecPosLarge(1);
    else if (aCoordinate > ThumbEnd())
        IncPosLarge(1);
    else
        SetThumbPosition(aCoordinate);
}

void THTMLScrollBar::Scroll(int32_t aDelta) {
    SetPosition(FPosition - static_cast<float>(aDelta) * FSmallChange);
}

THTMLScrollBar::TParts THTMLScrollBar::Layout(const TIntRect& aRect, float aRatio) {
    const bool vertical = FKind == TScrollBarKind::Vertical;
    const int32_t start = vertical ? aRect.Top : aRect.Left;
    const int32_t end = vertical ? aRect.Bottom : aRect.Right;
    if (aRatio > 0) {
        // The rectangle's last pixel belongs to it, hence the + 1: pixels 0 to 149 at ratio 1.5
        // make a length of 100. Differences within Epsilon are ignored.
        const float length = static_cast<float>(end - start + 1) / aRatio;
        if (std::abs(Length() - length) > Epsilon) {
            if (vertical)
                SetHeight(length);
            else
                SetWidth(length);
            Recalculate();
        }
    }
    // Uses the lengths refreshed above. At ratio 1.5 a button of 17 rounds from 25.5 to 26, so the
    // first covers 0 to 25 and a thumb at position 0 starts at 26. A thumb of zero length ends one
    // pixel before its start.
    const int32_t button = Round(aRatio * FButtonLength);
    const int32_t thumbStart = start + Round(aRatio * ThumbStart());
    const int32_t thumbEnd = thumbStart + Round(aRatio * FThumbLength) - 1;
    const auto along = [&](int32_t aFrom, int32_t aTo) {
        return vertical ? TIntRect {aRect.Left, aFrom, aRect.Right, aTo}
                        : TIntRect {aFrom, aRect.Top, aTo, aRect.Bottom};
    };
    return {along(start, start + button - 1), along(end - button + 1, end), along(thumbStart, thumbEnd)};
}

void THTMLScrollBar::GetAllPropertiesAsText(const QString& aPrefix, TFastStringList& aNames,
                                            TFastStringList& aValues) const {
    const bool vertical = FKind == TScrollBarKind::Vertical;
    const auto add = [&](const char* aName, const QString& aValue) {
        aNames.Add(aPrefix + QLatin1StringView(aName));
        aValues.Add(aValue);
    };
    const auto number = [](float aValue) { return QString::number(static_cast<double>(aValue)); };
    // Taken from the button size, not from FWidth or FHeight, so it can differ from them after a
    // separate SetWidth or SetHeight.
    const float thickness = vertical ? FButtonSize.cx : FButtonSize.cy;
    add("FPosition", number(FPosition));
    add("FMaxPos", number(FMaxPos));
    add("FWidth", number(FWidth));
    add("FHeight", number(FHeight));
    add("FSmallChange", number(FSmallChange));
    add("FLargeChange", number(FLargeChange));
    add("FButtonHeight", number(vertical ? FButtonLength : thickness));
    add("FButtonWidth", number(vertical ? thickness : FButtonLength));
    add("FThumbHeight", number(vertical ? FThumbLength : thickness));
    add("FThumbWidth", number(vertical ? thickness : FThumbLength));
    add("FThumbOffset", number(FThumbOffset));
    add("FThumbRatio", number(FThumbRatio));
    add("FButtonSize.cx", number(FButtonSize.cx));
    add("FButtonSize.cy", number(FButtonSize.cy));
    add("FEnabled", FEnabled ? QStringLiteral("True") : QStringLiteral("False"));
}
