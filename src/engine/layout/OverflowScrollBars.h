#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/dom/NodeRecords.h"
#include "engine/layout/ScrollBarInfo.h"

class TElement;
class TNodeExt;

// One scroll bar of a box: enabled when the content exceeds the room, with the sizes its thumb is
// made from (the padding box it scrolls, the content, the room the content has).
struct TOverflowBar {
    bool Enabled = false;
    float ControlSize = 0;
    float ContentSize = 0;
    float AvailableSize = 0;
};

// The sizes the decision starts from: the box's padding box (control), its content, and the room
// the content has (available), CSS pixels.
struct TOverflowSizes {
    float ControlHeight = 0;
    float ControlWidth = 0;
    float ContentHeight = 0;
    float ContentWidth = 0;
    float AvailableHeight = 0;
    float AvailableWidth = 0;
};

// Decides a box's scroll bars from its overflow values and the size of its content, and answers
// whether the children must be laid out once more in the room the bars leave.
class TOverflowScrollBars {
public:
    // Lays the box's children out again for a margin-box width; answers whether it did.
    using TRelayout = std::function<bool(TElement& aNode, float aWidth)>;

    TOverflowScrollBars(TSingleSize aBarSize, TRelayout aRelayout)
        : FBarSize(aBarSize), FRelayout(std::move(aRelayout)) {}

    // From the box's margin-box size: answers whether the box's sizing must run again.
    [[nodiscard]] bool ApplyOverflowScrollBars(TElement& aNode, float aContentHeight, float aContentWidth,
                                               float aHeight, float aWidth) const;
    [[nodiscard]] bool CreateOverflowScrollBars(TElement& aNode, bool& aHasBars, float aRelayoutWidth,
                                                TOverflowSizes aSizes) const;

    // The box's bars record (the element owns it), made unless the box is empty; nullptr for an
    // empty box. Its calculated flag says that the bars were decided in this layout pass: the
    // children are laid out again at most once.
    [[nodiscard]] static TScrollBarInfo* EnsureScrollBarInfo(TElement& aNode);
    [[nodiscard]] static TScrollBarInfo* ScrollBarInfoOf(const TNodeExt& aNode);
    static void FreeScrollBarInfo(TElement& aNode);
    [[nodiscard]] static bool ShowsVerticalBar(const TNodeExt& aNode);
    [[nodiscard]] static bool ShowsHorizontalBar(const TNodeExt& aNode);

private:
    [[nodiscard]] bool RelayoutOnce(TElement& aNode, TScrollBarInfo& aInfo, float aWidth) const;

    TSingleSize FBarSize;
    TRelayout FRelayout;
};
