#pragma once

#include <cstdint>

#include <QString>

#include "engine/dom/NodeRecords.h"

class TFastStringList;

enum class TScrollBarKind : uint8_t { Horizontal = 0, Vertical = 1 };

// One scroll bar of a box or of the viewport: its position and range, its length along the bar and
// its thickness, its arrow buttons and its thumb. All values are CSS pixels; a coordinate is measured
// along the bar from its start (top or left). The writers keep the position within 0 .. MaxPos, the
// sizes non-negative, the line step at least 1 and the page step at least the line step.
class THTMLScrollBar {
public:
    static constexpr float MinPos = 0;

    explicit THTMLScrollBar(TScrollBarKind aKind) : FKind(aKind) {}

    [[nodiscard]] TScrollBarKind Kind() const { return FKind; }
    [[nodiscard]] float Position() const { return FPosition; }
    void SetPosition(float aValue);
    [[nodiscard]] float MaxPos() const { return FMaxPos; }
    // Pulls the position down to the new maximum.
    void SetMaxPos(float aValue);
    [[nodiscard]] float Width() const { return FWidth; }
    void SetWidth(float aValue);
    [[nodiscard]] float Height() const { return FHeight; }
    void SetHeight(float aValue);
    [[nodiscard]] float SmallChange() const { return FSmallChange; }
    void SetSmallChange(float aValue);
    [[nodiscard]] float LargeChange() const { return FLargeChange; }
    void SetLargeChange(float aValue);
    // Also the bar's thickness: cx for a vertical bar, cy for a horizontal one.
    [[nodiscard]] TSingleSize ButtonSize() const { return FButtonSize; }
    void SetButtonSize(TSingleSize aValue);
    [[nodiscard]] bool Enabled() const { return FEnabled; }
    void SetEnabled(bool aValue) { FEnabled = aValue; }
    // Where the thumb was grabbed, from the thumb's start.
    [[nodiscard]] float ThumbOffset() const { return FThumbOffset; }
    void SetThumbOffset(float aValue) { FThumbOffset = aValue; }

    // The length along the bar, each arrow button's and the thumb's, and the track pixels per
    // position unit.
    [[nodiscard]] float Length() const { return FKind == TScrollBarKind::Vertical ? FHeight : FWidth; }
    [[nodiscard]] float ButtonLength() const { return FButtonLength; }
    [[nodiscard]] float ThumbLength() const { return FThumbLength; }
    [[nodiscard]] float ThumbRatio() const { return FThumbRatio; }
    // The thumb's first and last coordinate (ThumbTop and ThumbBottom of a vertical bar, ThumbLeft
    // and ThumbRight of a horizontal one).
    [[nodiscard]] float ThumbStart() const;
    [[nodiscard]] float ThumbEnd() const { return ThumbStart() + FThumbLength - 1; }

    // The buttons' and the thumb's lengths from the bar's length, the range and the page step.
    void Recalculate();
    // A drag: the thumb follows the coordinate less the grab point, within the track.
    void SetThumbPosition(float aCoordinate);
    [[nodiscard]] bool InsideThumbRect(float aCoordinate) const;
    void IncPosLarge(int32_t aCount);
    void IncPosSmall(int32_t aCount);
    void DecPosLarge(int32_t aCount);
    void DecPosSmall(int32_t aCount);
    // A click: a line on a button, a page on the track, a drag's end on the thumb.
    void Click(float aCoordinate);
    // A wheel delta of notches times lines: a positive one moves back.
    void Scroll(int32_t aDelta);

    // The parts of the bar painted in aRect (device pixels) at aRatio device pixels per CSS pixel;
    // the bar's length follows the rectangle first.
    struct TParts {
        TIntRect FirstButton;
        TIntRect SecondButton;
        TIntRect Thumb;
    };
    [[nodiscard]] TParts Layout(const TIntRect& aRect, float aRatio);

    // The inspector's lines of the bar, each name after aPrefix. A vertical bar's buttons and
    // thumb are as wide as the bar and a horizontal one's as high.
    void GetAllPropertiesAsText(const QString& aPrefix, TFastStringList& aNames,
                                TFastStringList& aValues) const;

private:
    TScrollBarKind FKind;
    float FPosition = 0;
    float FMaxPos = 1;
    float FWidth = 17;
    float FHeight = 100;
    float FSmallChange = 1;
    float FLargeChange = 1;
    float FButtonLength = 17;
    float FThumbLength = 17;
    float FThumbOffset = 0;
    float FThumbRatio = 1;
    TSingleSize FButtonSize {17, 17};
    bool FEnabled = true;
};
