#include "engine/layout/BoxSizing.h"

#include <algorithm>

#include "engine/dom/NodeExtCast.h"
#include "engine/dom/Style.h"
#include "engine/layout/BlockPosition.h"
#include "engine/layout/BoxEdges.h"
#include "engine/layout/ContentExtents.h"
#include "engine/layout/OriginLines.h"

using namespace BoxEdges;

namespace {

constexpr uint8_t OverflowScroll = 3;
constexpr uint8_t OverflowAuto = 4;
// Scroll bars ask for one more round at most; the bound only guards against a relayout that keeps
// answering that it ran.
constexpr int MaxSizingRounds = 3;

TNodeExt* FirstChildExt(const TNode& aNode) {
    for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling())
        if (auto* node = AsNodeExt(child))
            return node;
    return nullptr;
}

// Undefined sides of a metric rectangle: an empty box at the start (or left) of the content.
void Normalise(TSingleRect& r) {
    if (!IsSet(r.Left))
        r.Left = 0;
    if (!IsSet(r.Right))
        r.Right = r.Left - 1;
    if (!IsSet(r.Top))
        r.Top = 0;
    if (!IsSet(r.Bottom))
        r.Bottom = r.Top - 1;
}

bool IsLimit(const TDoubleTypeStyle& aValue) {
    return aValue.ValueType != UnitCode::None && aValue.ValueType != UnitCode::KeywordNone &&
           aValue.ValueType != UnitCode::Auto;
}

// Max first, then a positive min, which wins.
float Clamp(float aValue, const TDoubleTypeStyle& aMax, const TDoubleTypeStyle& aMin) {
    if (IsLimit(aMax) && Greater(aValue, aMax.Value))
        aValue = aMax.Value;
    if (IsLimit(aMin) && Greater(aMin.Value, 0) && Greater(aMin.Value, aValue))
        aValue = aMin.Value;
    return aValue;
}

float ClampWidth(const TElementStyleInfo& aInfo, float aValue) {
    return Clamp(aValue, aInfo.Used.max_width, aInfo.Used.min_width);
}

float ClampHeight(const TElementStyleInfo& aInfo, float aValue) {
    return Clamp(aValue, aInfo.Used.max_height, aInfo.Used.min_height);
}

bool HeightIsAuto(const TElementStyleInfo& aInfo) {
    return aInfo.Used.height.ValueType == UnitCode::Auto;
}

bool Scrolls(const TElementStyleInfo& aInfo) {
    const auto scrolls = [](uint8_t aOverflow) {
        return aOverflow == OverflowScroll || aOverflow == OverflowAuto;
    };
    return scrolls(aInfo.Used.overflow_x) || scrolls(aInfo.Used.overflow_y);
}

// The extent of a block's in-flow children, their tops and bottoms as the margin chains give them
// to the parent: the top of the first, the bottom of the last (a later line lies lower), the left
// and right edges of all.
struct TChildExtent {
    TSingleRect Rect {NotSet, NotSet, NotSet, NotSet};
    bool ClearedTop = false;
    bool TopHasOffset = false;
};

// The first of the empty blocks that end a box's in-flow content, whose margins collapse through
// them into the box's bottom margin; nullptr when the content ends otherwise.
const TNode* TrailingCollapseThrough(const TElement& aBox) {
    const TNode* first = nullptr;
    for (const TNode* child = aBox.lastChild(); child != nullptr; child = child->previousSibling()) {
        const auto* node = AsNodeExt(child);
        if (node == nullptr || !node->IsHandledNode() || node->IsIgnored() || node->Style() == nullptr)
            continue;
        if (child->nodeType() != NodeType::Element)
            break;
        if (IsAbsoluteOrFixed(*node) || IsFloating(*node))
            continue;
        if (!node->Style()->Us_COLLAPSETHROUGH || node->HasStatus(NodeStatus::CLEAREDCOLLAPSEDTHROUGH))
            break;
        first = child;
    }
    return first;
}

TChildExtent ChildExtent(const TElement& aBox, bool aTopCollapses, bool aBottomCollapses, bool aStrictMode) {
    TChildExtent extent;
    TSingleRect& r = extent.Rect;
    const TNodeExt* prevInLine = nullptr; // the last box of the previous child when it was on a line
    // Empty blocks at the end whose margins pass on to the box's bottom margin end no content: the
    // box ends at the last box before them.
    const TNode* trailing = aBottomCollapses ? TrailingCollapseThrough(aBox) : nullptr;
    bool inTrailing = false;
    for (TNode* child = aBox.firstChild(); child != nullptr; child = child->nextSibling()) {
        inTrailing = inTrailing || child == trailing;
        auto* node = AsNodeExt(child);
        if (node == nullptr || !node->IsHandledNode() || node->IsIgnored() || node->Style() == nullptr)
            continue;
        if (child->nodeType() == NodeType::Element && (IsAbsoluteOrFixed(*node) || IsFloating(*node)))
            continue;
        const TStyle& s = *node->Style();
        const bool inLine = child->nodeType() != NodeType::Element || s.FCo_IsInLineBlock ||
                            s.FCo_IsInLineModifier || s.Us_VOIDINLINE || !s.FCo_IsBlockNode;
        const float top = TBlockPosition::GetNodeTop(*node, aTopCollapses, aStrictMode);
        float bottom = TBlockPosition::GetNodeBottom(*node, aBottomCollapses, aStrictMode);
        const TNodeExt* lastBox = node;
        // An in-line element's box is that of its first line: its last line is its last box's.
        if (s.FCo_IsInLineModifier && child->nodeType() == NodeType::Element)
            if (const TNodeExt* last = static_cast<const TElement*>(child)->LastInlinePositioned();
                last != nullptr && last != node) {
                const float lastBottom = TBlockPosition::GetNodeBottom(*last, aBottomCollapses, aStrictMode);
                if (IsSet(lastBottom) && (!IsSet(bottom) || Greater(lastBottom, bottom)))
                    bottom = lastBottom;
                lastBox = last;
            }
        // Boxes on one line: the highest top and the lowest bottom of the line count. Otherwise the
        // first line gives the top, and a later line lies lower.
        const bool sameLine = inLine && prevInLine != nullptr &&
                              prevInLine->LayoutValues().lineID == node->LayoutValues().lineID;
        if (IsSet(top) && (!IsSet(r.Top) || (sameLine && Greater(r.Top, top)))) {
            r.Top = top;
            // An in-line element is pushed below floats by its first box on the line.
            const TNodeExt* pushed = node;
            if (s.FCo_IsInLineModifier && child->nodeType() == NodeType::Element &&
                !node->HasStatus(NodeStatus::CLEARED))
                if (const TNodeExt* first = static_cast<const TElement*>(child)->FirstInlinePositioned())
                    pushed = first;
            extent.ClearedTop = pushed->HasStatus(NodeStatus::CLEARED);
            extent.TopHasOffset = pushed->HasStatus(NodeStatus::CLEAREDOFFSET);
        }
        if (IsSet(bottom) && !(inTrailing && IsSet(r.Bottom)) &&
            (!sameLine || !IsSet(r.Bottom) || Greater(bottom, r.Bottom)))
            r.Bottom = bottom;
        prevInLine = inLine ? lastBox : nullptr;
        const TNodeLayout& box = node->LayoutValues();
        if (!IsSet(r.Left) || Greater(r.Left, box.left))
            r.Left = box.left;
        if (!IsSet(r.Right) || Greater(box.left + box.width - 1, r.Right))
            r.Right = box.left + box.width - 1;
    }
    return extent;
}

} // namespace

TOverflowScrollBars TBoxSizing::Bars() const {
    return TOverflowScrollBars(FServices.ScrollBarSize(), [this](TElement& aNode, float aWidth) {
        return FServices.RelayoutChildren(aNode, aWidth);
    });
}

void TBoxSizing::SetSize_Block(TElement& aNode) const {
    SizeBlock(aNode, false);
}

void TBoxSizing::SetSize_BlockFirstPass(TElement& aNode) const {
    SizeBlock(aNode, true);
}

void TBoxSizing::SizeBlock(TElement& aNode, bool aFirstPass) const {
    const TElementStyleInfo& info = StyleInfoOf(aNode);
    const TStyle& style = *aNode.Style();
    const bool extended = aNode.IsExtendedWidth();
    const TBoxEdges edges = TBoxEdges::Of(aNode, extended);
    TNodeLayout& box = aNode.Layout();

    TChildExtent p =
        ChildExtent(aNode, style.Us_TopCollapses, style.Us_BottomCollapses, FServices.DocModeStrict());
    TSingleRect& r = p.Rect;

    float w = info.Used.width.Value;
    if (aFirstPass && IsAutoOrShrink(info.Used.width)) {
        const float contentLeft = box.left + edges.Left;
        if (!IsSet(r.Left) || Greater(r.Left, contentLeft))
            r.Left = contentLeft;
        if (!IsSet(r.Right))
            r.Right = r.Left - 1;
        w = r.Right - r.Left + 1;
    } else if (!aFirstPass && info.Used.width.ValueType == UnitCode::ShrinkToFit) {
        w = box.width - edges.Horizontal();
    } else if (!aFirstPass && info.Used.width.ValueType == UnitCode::Auto) {
        w = box.Enclosure.width - edges.Horizontal();
    }
    box.width = ClampWidth(info, w) + edges.Horizontal();

    if (!style.Us_COLLAPSETHROUGH) {
        const TBoxEdges all = TBoxEdges::Of(aNode, false);
        const float e = all.Top;
        const float k = box.top + e;
        if (!IsSet(r.Top)) {
            r.Top = k;
            p.ClearedTop = false;
        }
        // The first child's collapsed margin pushes the box down rather than open a gap inside it.
        if ((style.Us_TopCollapses || !Greater(k, r.Top)) && (!p.ClearedTop || p.TopHasOffset))
            box.top = r.Top - e;
        if (extended) {
            r.Top = box.top + info.Used.margin_top.Value;
            if (!IsSet(r.Bottom))
                r.Bottom = e + box.top - 1;
            r.Bottom += info.Used.padding_bottom.Value + info.Computed.border_bottom_width.Value;
        } else {
            r.Top = box.top + e;
            if (!IsSet(r.Bottom))
                r.Bottom = r.Top - 1;
        }
        float h = r.Bottom - r.Top + 1;
        if (h < 0 && !style.Us_BottomCollapses)
            h = 0;
        if (!HeightIsAuto(info))
            h = info.Used.height.Value;
        box.height = ClampHeight(info, h) + edges.Vertical();
        box.baseline = TBlockPosition::GetBottom(aNode, FServices.DocModeStrict()) - all.Bottom;
    }

    if (!aNode.HasStatus(NodeStatus::FIRST_PASS) && !aNode.ParentIsFirstPass() &&
        IsAutoOrShrink(info.Used.width)) {
        const float margin = FServices.AutoMarginCenter(aNode);
        TNodeExt* first = FirstChildExt(aNode);
        if (!Same(margin, 0) && first != nullptr && !style.FCo_IsCoordSystemOrigin &&
            aNode.HasStatus(NodeStatus::RECALCULATE))
            TContentExtents::UpdateTopLeft(first, {margin, 0});
    }
    aNode.SetStatusFlags(NodeStatus::CALCULATEDSIZE, true);
}

void TBoxSizing::SetSize_Float(TElement& aNode) const {
    SizeFromContent(aNode, false);
}

void TBoxSizing::SetSize_InLineBlock(TElement& aNode) const {
    SizeFromContent(aNode, true);
}

void TBoxSizing::SizeFromContent(TElement& aNode, bool aInlineBlock) const {
    const TElementStyleInfo& info = StyleInfoOf(aNode);
    const TStyle& style = *aNode.Style();
    const bool extended = aNode.IsExtendedWidth();
    const TBoxEdges edges = TBoxEdges::Of(aNode, extended);
    const TBoxEdges all = TBoxEdges::Of(aNode, false);
    const TBoxEdges inner = TBoxEdges::Inner(aNode);
    TNodeLayout& box = aNode.Layout();
    const bool scrolls = Scrolls(info);

    // The bars are decided anew in every pass, with at most one relayout each time.
    if (TScrollBarInfo* bars = TOverflowScrollBars::ScrollBarInfoOf(aNode))
        bars->SetCalculated(false);
    for (int round = 0; round < MaxSizingRounds; ++round) {
        float w = info.Used.width.Value;
        float h = info.Used.height.Value;
        float ch = 0;
        float cw = 0;
        bool barCounted = false;
        if (IsAutoOrShrink(info.Used.width) || HeightIsAuto(info) || scrolls) {
            TSingleRect r;
            if (aInlineBlock) {
                TBlockMetricsParams p;
                p.UpdateHeight = scrolls || HeightIsAuto(info);
                TContentExtents::GetBlockMetrics(FirstChildExt(aNode), p);
                r = p.TempRect;
            } else {
                TFloatingNodeMetricsParams p;
                p.UpdateHeight = scrolls || HeightIsAuto(info);
                TContentExtents::GetFloatingNodeMetrics(FirstChildExt(aNode), p);
                r = p.TempRect;
            }
            // The margins that end inside the box (its content does not collapse with it) count.
            const TChildExtent chain = ChildExtent(aNode, false, false, FServices.DocModeStrict());
            if (IsSet(chain.Rect.Top) && (!IsSet(r.Top) || Greater(r.Top, chain.Rect.Top)))
                r.Top = chain.Rect.Top;
            if (IsSet(chain.Rect.Bottom) && (!IsSet(r.Bottom) || Greater(chain.Rect.Bottom, r.Bottom)))
                r.Bottom = chain.Rect.Bottom;
            Normalise(r);
            if (!aInlineBlock)
                if (const TCoordOrigInfo* own = CoordOrigInfoOf(&aNode)) {
                    TNodeExt* lowest = nullptr;
                    float floatBottom = 0;
                    if (own->SearchMaxFloatBottom(lowest, floatBottom) && Greater(floatBottom, r.Bottom))
                        r.Bottom = floatBottom;
                }
            ch = r.Bottom - r.Top + 1;
            cw = r.Right - r.Left + 1;
            if (!aInlineBlock && ch < 0 && !(style.Us_TopCollapses && style.Us_BottomCollapses))
                ch = 0;
            if (extended) {
                ch += inner.Vertical();
                cw += inner.Horizontal();
            }
            w = cw;
            if (aNode.HasStatus(NodeStatus::DOUBLEPASS))
                w = box.width - edges.Horizontal();
            if (!IsAutoOrShrink(info.Used.width))
                w = info.Used.width.Value;
            else if (!aInlineBlock && info.Used.width.ValueType == UnitCode::Auto)
                w = box.Enclosure.left + box.Enclosure.width - box.left - all.Horizontal();
            if (HeightIsAuto(info)) {
                barCounted = TOverflowScrollBars::ShowsHorizontalBar(aNode);
                h = ch + (barCounted ? FServices.ScrollBarSize().cy : 0);
            }
        }
        box.width = ClampWidth(info, w) + edges.Horizontal();
        box.height = ClampHeight(info, h) + edges.Vertical();
        if (!scrolls)
            break;
        if (!Bars().ApplyOverflowScrollBars(aNode, ch, cw, box.height, box.width)) {
            // A horizontal bar shown only now stands below the content, as it does when it was
            // shown before: it would cover the last line of an auto height.
            if (HeightIsAuto(info) && !barCounted && TOverflowScrollBars::ShowsHorizontalBar(aNode))
                box.height = ClampHeight(info, ch + FServices.ScrollBarSize().cy) + edges.Vertical();
            break;
        }
    }
    aNode.SetStatusFlags(NodeStatus::CALCULATEDSIZE, true);
}

TSingleRect TBoxSizing::TablePartContent(const TElement& aNode, bool aFirstPass, bool aStrictMode) {
    TBlockMetricsParams p;
    p.IsFirstPass = aFirstPass;
    TContentExtents::GetBlockMetrics(FirstChildExt(aNode), p);
    TSingleRect r = p.TempRect;
    // The block metrics take no top from a block and end a line at its boxes' bottoms; the
    // children's margin chains give the first, and the line box reaches below the boxes (the
    // descent under the baseline an inline-block or an image sits on).
    const TChildExtent chain = ChildExtent(aNode, false, false, aStrictMode);
    if (IsSet(chain.Rect.Top) && (!IsSet(r.Top) || Greater(r.Top, chain.Rect.Top)))
        r.Top = chain.Rect.Top;
    if (IsSet(chain.Rect.Bottom) && (!IsSet(r.Bottom) || Greater(chain.Rect.Bottom, r.Bottom)))
        r.Bottom = chain.Rect.Bottom;
    return r;
}

void TBoxSizing::SetSize_TablePart(TElement& aNode) const {
    const TElementStyleInfo& info = StyleInfoOf(aNode);
    const bool extended = aNode.IsExtendedWidth();
    const TBoxEdges edges = TBoxEdges::Of(aNode, extended);
    const TBoxEdges inner = TBoxEdges::Inner(aNode);
    const bool loose = FServices.DocModeLoose();
    TNodeLayout& box = aNode.Layout();

    TSingleRect r = TablePartContent(aNode, aNode.ParentIsFirstPass(), FServices.DocModeStrict());
    Normalise(r);
    if (!Same(box.width, 0)) {
        r.Right = std::max(r.Right, box.width - edges.Horizontal() - 1);
        if (Greater(r.Left, 0))
            r.Left = 0;
    }
    if (!Same(box.height, 0)) {
        r.Bottom = std::max(r.Bottom, box.height - edges.Vertical() - 1);
        if (Greater(r.Top, 0))
            r.Top = 0;
    }

    float b = r.Right - r.Left + 1 + (extended ? inner.Horizontal() : 0);
    const TNodeExt* table = aNode.ParentTableNode();
    if (table != nullptr && !table->Style()->Co_IsTableFixedLayout &&
        ((table->HasStatus(NodeStatus::DOUBLEPASS) && table->HasStatus(NodeStatus::FIRST_PASS)) ||
         aNode.Style()->Co_IsTableCaption)) {
        if (!IsAutoOrShrink(info.Used.width))
            b = std::max(b, info.Used.width.Value);
        box.width = ClampWidth(info, b) + edges.Horizontal();
    }

    const bool withInner = loose || extended;
    float c = r.Bottom - r.Top + 1 + (withInner ? inner.Vertical() : 0);
    if (!HeightIsAuto(info))
        c = std::max(c, info.Used.height.Value);
    c = ClampHeight(info, c);
    const TBoxEdges margins = TBoxEdges::Of(aNode, true);
    box.height = c + (withInner ? margins.Vertical() : TBoxEdges::Of(aNode, false).Vertical());
}

void TBoxSizing::ShrinkToFitPostProcessing(TElement& aNode, float aAvailableWidth) const {
    const TElementStyleInfo& info = StyleInfoOf(aNode);
    const bool extended = aNode.IsExtendedWidth();
    const TBoxEdges edges = TBoxEdges::Of(aNode, extended);
    const TBoxEdges inner = TBoxEdges::Inner(aNode);
    const bool positioned = aNode.Style()->IsPositionAbsoluteOrFixed();
    TNodeLayout& box = aNode.Layout();
    TCoordOrigInfo* origin = CoordOrigInfoOf(&aNode, true);

    if (positioned || !aNode.ParentIsSecondPass()) {
        TBlockMetricsParams p;
        p.UpdateHeight = HeightIsAuto(info);
        p.IsFirstPass = aNode.HasStatus(NodeStatus::FIRST_PASS);
        TContentExtents::GetBlockMetrics(FirstChildExt(aNode), p);
        TSingleRect& r = p.TempRect;
        Normalise(r);
        float cw = r.Right - r.Left + 1;
        float ch = r.Bottom - r.Top + 1;
        if (extended) {
            cw += inner.Horizontal();
            ch += inner.Vertical();
        }
        box.width = ClampWidth(info, cw) + edges.Horizontal();
        const float h = HeightIsAuto(info) ? ch : info.Used.height.Value;
        box.height = ClampHeight(info, h) + edges.Vertical();
        if (origin != nullptr) {
            origin->OldUsedWidth = cw;
            origin->OldUsedHeight = ch;
        }
        aNode.SetStatusFlags(NodeStatus::CALCULATEDSIZE | NodeStatus::PROCESSED, true);
    }

    // A nested double-pass box waits for its ancestor's second pass.
    if (!(positioned || aNode.ParentIsSecondPass() || !aNode.HasStatus(NodeStatus::HASDOUBLEPASSPARENT)))
        return;
    if (origin != nullptr)
        origin->FreeLists();
    aNode.SetStatusFlags(NodeStatus::SINGLE_PASS | NodeStatus::FIRST_PASS, false);
    aNode.SetStatusFlags(NodeStatus::SECOND_PASS, true);
    const float minimum =
        (origin != nullptr && IsSet(origin->EstimatedMinWidth) ? origin->EstimatedMinWidth : 0) +
        edges.Horizontal();
    box.width = std::min(box.width, std::max(aAvailableWidth, minimum));
    FServices.LayoutChildrenAgain(aNode);
}
