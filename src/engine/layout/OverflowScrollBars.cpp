/*
 * Decides which scroll bars a box with overflow scroll or auto gets, and records their sizes in
 * the scroll bar record that the element owns. ApplyOverflowScrollBars turns the box's outer size
 * into room and control sizes, and CreateOverflowScrollBars picks one branch per pair of overflow
 * values, taking the thickness of a bar off the room of the other axis where both can appear.
 * Where a vertical bar may narrow content that is already laid out, RelayoutOnce runs the layout
 * callback, at most once while the record's Calculated flag stays set. A true result therefore
 * reports a new layout, not the presence of bars.
 */
#include "engine/layout/OverflowScrollBars.h"

#include <algorithm>

#include "engine/layout/BoxEdges.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/OriginLines.h"

using namespace BoxEdges;

namespace {

constexpr uint8_t OverflowScroll = 3;
constexpr uint8_t OverflowAuto = 4;

bool IsScroll(uint8_t aOverflow) {
    return aOverflow == OverflowScroll;
}

bool IsAuto(uint8_t aOverflow) {
    return aOverflow == OverflowAuto;
}

// A node that is not an element counts as empty, so overflow scroll alone never reports a bar for
// it.
bool EmptyBox(const TNodeExt& aNode) {
    const auto* element = AsElementNode(&aNode);
    return element == nullptr || element->EmptyNode();
}

// A bar for a content size against the room: enabled with the content size when it exceeds the
// room, else the room twice.
TOverflowBar Bar(float aControl, float aContent, float aAvailable) {
    const bool enabled = Greater(aContent, aAvailable);
    // Content 300 in room 200 gives an enabled bar with 300 and 200; content 150 gives a disabled
    // one with 200 and 200, which leaves nothing to scroll.
    return {enabled, aControl, enabled ? aContent : aAvailable, aAvailable};
}

// For callers that have already found the content larger than the room; it does not test again.
TOverflowBar Enabled(float aControl, float aContent, float aAvailable) {
    return {true, aControl, aContent, aAvailable};
}

void SetVertical(TScrollBarInfo& aInfo, const TOverflowBar& aBar, TSingleSize aButtons) {
    aInfo.CreateScrollBarVert(aBar.Enabled, aBar.ControlSize, aBar.ContentSize, aBar.AvailableSize, aButtons);
}

void SetHorizontal(TScrollBarInfo& aInfo, const TOverflowBar& aBar, TSingleSize aButtons) {
    aInfo.CreateScrollBarHorz(aBar.Enabled, aBar.ControlSize, aBar.ContentSize, aBar.AvailableSize, aButtons);
}

} // namespace

TScrollBarInfo* TOverflowScrollBars::ScrollBarInfoOf(const TNodeExt& aNode) {
    return ScrollBarsOf(aNode);
}

// Returns the existing record or makes one; an empty element without a record gets nullptr, which
// callers must check. The element keeps ownership, so the returned pointer is only good until
// FreeScrollBarInfo.
TScrollBarInfo* TOverflowScrollBars::EnsureScrollBarInfo(TElement& aNode) {
    if (TScrollBarInfo* info = ScrollBarInfoOf(aNode))
        return info;
    if (aNode.EmptyNode())
        return nullptr;
    auto info = std::make_unique<TScrollBarInfo>(aNode);
    // Taken before the move, which leaves the local pointer null.
    TScrollBarInfo* made = info.get();
    aNode.ScrollBarInfo = std::move(info);
    return made;
}

void TOverflowScrollBars::FreeScrollBarInfo(TElement& aNode) {
    aNode.ScrollBarInfo.reset();
}

// The bars of overflow scroll are there from the start, so that the content is laid out beside them
// the first time.
bool TOverflowScrollBars::ShowsVerticalBar(const TNodeExt& aNode) {
    const TScrollBarInfo* info = ScrollBarInfoOf(aNode);
    return (info != nullptr && info->HasVert()) ||
           (IsScroll(StyleInfoOf(aNode).Used.overflow_y) && !EmptyBox(aNode));
}

bool TOverflowScrollBars::ShowsHorizontalBar(const TNodeExt& aNode) {
    const TScrollBarInfo* info = ScrollBarInfoOf(aNode);
    return (info != nullptr && info->HasHorz()) ||
           (IsScroll(StyleInfoOf(aNode).Used.overflow_x) && !EmptyBox(aNode));
}

bool TOverflowScrollBars::ApplyOverflowScrollBars(TElement& aNode, float aContentHeight, float aContentWidth,
                                                  float aHeight, float aWidth) const {
    const TBoxEdges all = TBoxEdges::Of(aNode, false);
    const TElementStyleInfo& info = StyleInfoOf(aNode);
    TOverflowSizes sizes;
    // Edges wider than the box give room 0, not a negative one. With width 200, horizontal edges
    // of 30 and padding of 10 on each side, the room is 170 and the control width 190.
    sizes.AvailableWidth = std::max(0.0f, aWidth - all.Horizontal());
    sizes.AvailableHeight = std::max(0.0f, aHeight - all.Vertical());
    sizes.ControlHeight =
        sizes.AvailableHeight + info.Used.padding_top.Value + info.Used.padding_bottom.Value;
    sizes.ControlWidth = sizes.AvailableWidth + info.Used.padding_left.Value + info.Used.padding_right.Value;
    sizes.ContentHeight = aContentHeight;
    sizes.ContentWidth = aContentWidth;
    bool hasBars = false;
    return CreateOverflowScrollBars(aNode, hasBars, aWidth, sizes);
}

bool TOverflowScrollBars::RelayoutOnce(TElement& aNode, TScrollBarInfo& aInfo, float aWidth) const {
    if (aInfo.Calculated())
        return false;
    // Set before the callback runs, so that a call for the same record from within the new layout
    // returns false instead of starting another one.
    aInfo.SetCalculated(true);
    return FRelayout && FRelayout(aNode, aWidth);
}

// The sizes come by value, so the branches can reduce the room without touching the caller's.
// aHasBars tells that a record is kept; with auto on both axes that holds even when neither bar is
// needed.
bool TOverflowScrollBars::CreateOverflowScrollBars(TElement& aNode, bool& aHasBars, float aRelayoutWidth,
                                                   TOverflowSizes s) const {
    const TElementStyleInfo& style = StyleInfoOf(aNode);
    const uint8_t x = style.Used.overflow_x;
    const uint8_t y = style.Used.overflow_y;
    const float vw = FBarSize.cx;
    const float hh = FBarSize.cy;
    aHasBars = false;
    if (!(IsScroll(x) || IsAuto(x) || IsScroll(y) || IsAuto(y))) {
        // Drops bars left over from an earlier style that allowed them.
        FreeScrollBarInfo(aNode);
        return false;
    }
    TScrollBarInfo* info = EnsureScrollBarInfo(aNode);
    if (info == nullptr)
        return false;
    aHasBars = true;
    const TSingleSize buttons = FBarSize;
    const auto horizontalOnly = [&] {
        info->DestroyScrollBarVert();
        SetHorizontal(*info, Bar(s.ControlWidth, s.ContentWidth, s.AvailableWidth), buttons);
        info->SetShown(false, true);
    };
    const auto verticalOnly = [&](const TOverflowBar& aBar) {
        info->DestroyScrollBarHorz();
        SetVertical(*info, aBar, buttons);
        info->SetShown(true, false);
    };
    const auto both = [&](const TOverflowBar& aVertical, const TOverflowBar& aHorizontal) {
        SetVertical(*info, aVertical, buttons);
        SetHorizontal(*info, aHorizontal, buttons);
        info->SetShown(true, true);
    };
    // The info pointer dangles after this, so callers must return at once.
    const auto release = [&] {
        FreeScrollBarInfo(aNode);
        aHasBars = false;
        return false;
    };

    if (IsScroll(x) && IsScroll(y)) {
        // Both bars take their room whether or not the content overflows; Bar merely disables the
        // one with nothing to scroll.
        s.AvailableWidth = std::max(0.0f, s.AvailableWidth - vw);
        s.AvailableHeight = std::max(0.0f, s.AvailableHeight - hh);
        both(Bar(s.ControlHeight, s.ContentHeight, s.AvailableHeight),
             Bar(s.ControlWidth, s.ContentWidth, s.AvailableWidth));
        return false;
    }
    if (IsScroll(x) && IsAuto(y)) {
        // The horizontal bar is certain, so its height comes off before the vertical test: with
        // room 100, bar 16 and content 90, 90 exceeds 84 and a vertical bar is needed too.
        s.AvailableHeight = std::max(0.0f, s.AvailableHeight - hh);
        if (!Greater(s.ContentHeight, s.AvailableHeight)) {
            horizontalOnly();
            return false;
        }
        s.AvailableWidth = std::max(0.0f, s.AvailableWidth - vw);
        both(Enabled(s.ControlHeight, s.ContentHeight, s.AvailableHeight),
             Bar(s.ControlWidth, s.ContentWidth, s.AvailableWidth));
        return RelayoutOnce(aNode, *info, aRelayoutWidth);
    }
    if (IsScroll(x)) {
        horizontalOnly();
        return false;
    }
    if (IsAuto(x) && IsScroll(y)) {
        // The mirrored case: the vertical bar is certain and narrows the room first. A horizontal
        // bar that follows only takes height, so no new layout is asked for.
        s.AvailableWidth = std::max(0.0f, s.AvailableWidth - vw);
        if (!Greater(s.ContentWidth, s.AvailableWidth)) {
            verticalOnly(Bar(s.ControlHeight, s.ContentHeight, s.AvailableHeight));
            return false;
        }
        s.AvailableHeight = std::max(0.0f, s.AvailableHeight - hh);
        both(Bar(s.ControlHeight, s.ContentHeight, s.AvailableHeight),
             Enabled(s.ControlWidth, s.ContentWidth, s.AvailableWidth));
        return false;
    }
    if (IsAuto(x) && IsAuto(y)) {
        // A vertical bar narrows the room, which may call for a horizontal one, and back.
        bool vertical = Greater(s.ContentHeight, s.AvailableHeight);
        float aw = vertical ? std::max(0.0f, s.AvailableWidth - vw) : s.AvailableWidth;
        const bool horizontal = Greater(s.ContentWidth, aw);
        const float ah = horizontal ? std::max(0.0f, s.AvailableHeight - hh) : s.AvailableHeight;
        // The second look at the vertical bar. With room 200 by 100, bars of 16 and content 210 by
        // 90, only the width overflows at first, but the horizontal bar leaves 84 for 90, so both
        // appear. One pass is enough, since the horizontal bar is already set when this adds the
        // vertical one.
        if (horizontal && !vertical && Greater(s.ContentHeight, ah)) {
            vertical = true;
            aw = std::max(0.0f, s.AvailableWidth - vw);
        }
        if (vertical)
            SetVertical(*info, Bar(s.ControlHeight, s.ContentHeight, ah), buttons);
        else
            info->DestroyScrollBarVert();
        if (horizontal)
            SetHorizontal(*info, Bar(s.ControlWidth, s.ContentWidth, aw), buttons);
        else
            info->DestroyScrollBarHorz();
        info->SetShown(vertical, horizontal);
        const bool fits =
            !Greater(s.ContentWidth, s.AvailableWidth) && !Greater(s.ContentHeight, s.AvailableHeight);
        // Content that fits the full room, or whose width fits even beside a vertical bar, keeps
        // its layout. Setting the flag also makes RelayoutOnce decline later calls for this record
        // while it stays set.
        if (fits || !Greater(s.ContentWidth, s.AvailableWidth - vw)) {
            info->SetCalculated(true);
            return false;
        }
        return RelayoutOnce(aNode, *info, aRelayoutWidth);
    }
    if (IsAuto(x)) {
        info->DestroyScrollBarVert();
        // Here the other axis is visible or hidden, so without overflow no bar remains and the
        // record goes.
        if (!Greater(s.ContentWidth, s.AvailableWidth))
            return release();
        SetHorizontal(*info, Enabled(s.ControlWidth, s.ContentWidth, s.AvailableWidth), buttons);
        info->SetShown(false, true);
        return false;
    }
    if (IsScroll(y)) {
        verticalOnly(Bar(s.ControlHeight, s.ContentHeight, s.AvailableHeight));
        return false;
    }
    // Overflow-y auto with the other side visible or hidden.
    if (!Greater(s.ContentHeight, s.AvailableHeight))
        return release();
    verticalOnly(Enabled(s.ControlHeight, s.ContentHeight, s.AvailableHeight));
    // Content narrower than the room, say 150 in 200, keeps its layout; content that fills or
    // exceeds the width goes to RelayoutOnce, as the vertical bar now takes part of it.
    if (Greater(s.AvailableWidth, s.ContentWidth)) {
        info->SetCalculated(true);
        return false;
    }
    return RelayoutOnce(aNode, *info, aRelayoutWidth);
}
