#pragma once

#include <cstdint>

class TElement;
class TNodeExt;

// The overflow of a page's viewport, per axis: the root element's when it is not visible, else the
// body's, else what the frame showing the page asks for with its scrolling. The element whose value
// the viewport takes keeps none for itself: it neither clips nor shows bars of its own.
class TViewportOverflow {
public:
    static constexpr uint8_t Visible = 1;
    static constexpr uint8_t Hidden = 2;
    static constexpr uint8_t Scroll = 3;
    static constexpr uint8_t Auto = 4;
    // Frame scrolling: 1 auto, 2 yes, 3 no.
    static constexpr uint8_t ScrollingYes = 2;
    static constexpr uint8_t ScrollingNo = 3;

    // One axis from the computed values of the root and the body (0 for one that is missing).
    [[nodiscard]] static uint8_t Axis(uint8_t aRoot, uint8_t aBody, uint8_t aScrolling);
    // The horizontal and vertical values of the page whose root element is aRoot (may be none).
    [[nodiscard]] static uint8_t OfPage(const TElement* aRoot, uint8_t aScrolling, bool aHorizontal);
    // aNode is the root or the body and the viewport takes its value on that axis.
    [[nodiscard]] static bool GivesAxis(const TNodeExt& aNode, bool aHorizontal);
    // ... on either axis.
    [[nodiscard]] static bool GivesAny(const TNodeExt& aNode) {
        return GivesAxis(aNode, true) || GivesAxis(aNode, false);
    }
};
