/*
 * Works out how far a node reaches above and below its baseline and derives from that the tops and
 * bottoms used to place lines. GetTextNodeMetrics comes first: it copies the font's metrics into
 * the node's layout record, spreads the line-height over them through SetLineBoxHeight and then
 * applies the strut. The baseline functions walk the chain of sub and super boxes to get from a
 * shifted baseline to that of the surrounding line. The strut, top and bottom queries only read
 * the record, so metrics, position and baseline must be set beforehand. Rows are counted
 * inclusively, which is where the differences of 1 come from.
 */
#include "engine/layout/LineMetrics.h"

#include <algorithm>
#include <cmath>

#include "engine/css/DeviceRounding.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/NodeExtCast.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/PrevNodeSet.h"
#include "engine/layout/TextInfoList.h"

namespace {

bool IsSubOrSuper(const TNodeExt& aNode) {
    return aNode.Style() != nullptr && aNode.Style()->ShiftsBaseline();
}

bool IsBold(uint8_t aWeight) {
    return aWeight == 2 || aWeight == 3 || (aWeight >= 10 && aWeight <= 13);
}

// Shares aPart between a metric and its leading in proportion, the leading's share truncated.
void Share(float aPart, float& aMetric, float& aLeading) {
    // The two values together grow by exactly aPart, because the metric takes whatever the
    // truncated share leaves. With metric 12, leading 3 and part 5, the leading gets trunc(3 * 5 /
    // 15) = 1 and the metric 4. A negative part shrinks both in the same way. A zero sum has no
    // proportion, so the metric takes it all.
    const float sum = aMetric + aLeading;
    if (sum != 0) {
        const float k = std::trunc(aLeading * aPart / sum);
        aLeading += k;
        aMetric += aPart - k;
    } else {
        aMetric += aPart;
    }
}

// The sum of the sub and super shifts from aBox up its chain of sub and super boxes, stopping
// before a box that aStop says is the end; answers the outermost box reached.
const TNodeExt* SumChain(const TNodeExt* aBox, float& aSum, const TNodeExt* aStopA, const TNodeExt* aStopB) {
    // aSum is added to, not reset, so a caller can put a shift in first. A null stop never
    // matches, which lets the walk run to the top of the chain. When the first box is already a
    // stop, it is still the one returned, with nothing added.
    const TNodeExt* outermost = aBox;
    while (aBox != nullptr) {
        if (TLineMetrics::SameBox(aBox, aStopA) || TLineMetrics::SameBox(aBox, aStopB))
            break;
        if (IsSubOrSuper(*aBox))
            aSum += aBox->LayoutValues().SubSupBaseLineOffset;
        outermost = aBox;
        if (!aBox->HasStatus(NodeStatus::HASSUBSUPPARENT))
            break;
        aBox = aBox->ParentSUBSUPNode();
    }
    return outermost;
}

} // namespace

bool TLineMetrics::SameBox(const TNodeExt* aFirst, const TNodeExt* aSecond) {
    // Null matches nothing, not even another null. The lineID is part of the test because boxes
    // with the same number can stand on different lines.
    return aFirst != nullptr && aSecond != nullptr && aFirst->InternalID == aSecond->InternalID &&
           aFirst->LayoutValues().lineID == aSecond->LayoutValues().lineID;
}

void TLineMetrics::GetTextNodeMetrics(TNodeExt& aNode, TTextInfoList& aList, TFontMeasurer& aMeasurer,
                                      bool aStrictMode) {
    const TComputedStyleRecord& c = StyleInfoOf(aNode).Computed;
    // The size goes into the key rounded and at least 1, so a font size of 0 still finds an entry,
    // and sizes that round alike share one.
    const TTextInfoKey key {c.font_family - 1, std::max(1, DeviceRound(c.font_size.Value)),
                            IsBold(c.font_weight), c.font_style == 2 || c.font_style == 3};
    TNodeLayout& box = aNode.Layout();
    box.TextInfo = aList.Find(key, aMeasurer);
    const TTextInfo& info = *box.TextInfo;
    box.LineBoxHeight = info.Height + info.ExternalLeading;
    box.LineBoxAscent = info.Ascent;
    box.LineBoxDescent = info.Descent;
    box.LineBoxUpperExtLeading = info.UpperExternalLeading;
    box.LineBoxLowerExtLeading = info.LowerExternalLeading;
    // Has to follow the copying of the font's raw values, which it stretches or shrinks, and
    // precede the strut, which is compared with the adjusted ones.
    SetLineBoxHeight(aNode, aNode);

    const TNodeExt* block = box.FParentBlockNode;
    const bool inListItem = block != nullptr && block->Style() != nullptr && block->Style()->Co_IsListItem;
    if (!aStrictMode && !inListItem)
        return;
    // An in-line box raises the strut its descendants inherit (the comparisons read the values as
    // they were before).
    if (aNode.Style()->FCo_IsInLineModifier) {
        // The leading follows whichever box reaches higher, so it can also drop. With an inherited
        // ascent of 10 and leading of 2 against an own ascent of 14 and leading of 1, 12 <= 15
        // holds: the minimum leading becomes 1 and the minimum ascent 14. The copy keeps the four
        // tests independent of the order of the assignments.
        const TNodeLayout before = box;
        if (before.LineBoxMinAscent + before.LineBoxMinUpperExtLeading <=
                before.LineBoxAscent + before.LineBoxUpperExtLeading ||
            before.LineBoxUpperExtLeading > before.LineBoxMinUpperExtLeading)
            box.LineBoxMinUpperExtLeading = before.LineBoxUpperExtLeading;
        if (before.LineBoxMinDescent + before.LineBoxMinLowerExtLeading <=
                before.LineBoxDescent + before.LineBoxLowerExtLeading ||
            before.LineBoxLowerExtLeading > before.LineBoxMinLowerExtLeading)
            box.LineBoxMinLowerExtLeading = before.LineBoxLowerExtLeading;
        box.LineBoxMinAscent = std::max(before.LineBoxMinAscent, before.LineBoxAscent);
        box.LineBoxMinDescent = std::max(before.LineBoxMinDescent, before.LineBoxDescent);
    }
    // The strut applies to every node.
    if (box.LineBoxMinUpperExtLeading > box.LineBoxUpperExtLeading) {
        // What the strut adds above the text counts in both the height and HalfLeading; what it
        // adds below counts in the height only. With a minimum of 3 against an own leading of 1, a
        // height of 18 becomes 20 and HalfLeading grows by 2.
        const float d = box.LineBoxMinUpperExtLeading - box.LineBoxUpperExtLeading;
        box.LineBoxHeight += d;
        box.HalfLeading += d;
        box.LineBoxUpperExtLeading = box.LineBoxMinUpperExtLeading;
    }
    if (box.LineBoxMinLowerExtLeading > box.LineBoxLowerExtLeading)
        box.LineBoxHeight += box.LineBoxMinLowerExtLeading - box.LineBoxLowerExtLeading;
    if (box.LineBoxMinAscent > box.LineBoxAscent) {
        // The ascent itself keeps the font's value; only the height and the space above the text
        // take up the difference.
        const float d = box.LineBoxMinAscent - box.LineBoxAscent;
        box.LineBoxHeight += d;
        box.HalfLeading += d;
    }
    if (box.LineBoxMinDescent > box.LineBoxDescent)
        box.LineBoxHeight += box.LineBoxMinDescent - box.LineBoxDescent;
}

void TLineMetrics::SetLineBoxHeight(TNodeExt& aBox, TNodeExt& aLineHeightNode) {
    TNodeLayout& box = aBox.Layout();
    // A reference into the used style, since a normal line-height is written back below. Only the
    // box's own style receives it: when the line-height comes from another node, that node's value
    // must not be overwritten with this box's height.
    TDoubleTypeStyle& lineHeight = StyleInfoOf(aLineHeightNode).Used.line_height;
    if (lineHeight.ValueType == UnitCode::Normal) {
        box.HalfLeading = 0;
        if (SameBox(&aBox, &aLineHeightNode))
            lineHeight.Value = box.LineBoxHeight;
        return;
    }
    // Expects line-box values fresh from the font. Once they are adjusted, the same line-height
    // gives no difference and HalfLeading becomes 0.
    const float d = lineHeight.Value - box.LineBoxHeight;
    if (std::fabs(d) <= TNodeExt::Tolerance) {
        box.HalfLeading = 0;
        return;
    }
    // The upper half is truncated and the lower half takes the rest, so the parts still add up to
    // the line-height. For a line-height of 20 over a font height of 15, d is 5, with 2 going
    // above and 3 below. For 12 over 15, d is -3, with -1 above and -2 below.
    const float h = std::trunc(d / 2);
    const float r = d - h;
    box.HalfLeading = h;
    box.LineBoxHeight = lineHeight.Value;
    Share(h, box.LineBoxAscent, box.LineBoxUpperExtLeading);
    Share(r, box.LineBoxDescent, box.LineBoxLowerExtLeading);
}

// BaseLineOffset counts the rows from the box's top down to and including its baseline row. The
// box's height, and for bottom alignment its lineID and baseline too, must be known by now.
void TLineMetrics::CalculateBaseLineOffset(TNodeExt& aNode, const TPrevNodeSet& aPrevNodeSet) {
    TNodeLayout& box = aNode.Layout();
    switch (StyleInfoOf(aNode).Used.vertical_align.ValueType) {
    case AlignCode::Bottom: {
        const TNodeExt* lowest = aPrevNodeSet.PrevSameLineIDMaxBottom;
        if (lowest != nullptr && lowest->LayoutValues().lineID == box.lineID) {
            // Puts the box's last row on the last row of the lowest node in the line. With height
            // 30, bottom 104 and baseline 100 the offset is 26, so the box starts at row 75 and
            // ends at 104.
            float bottom = 0;
            GetBottom(*lowest, bottom);
            box.BaseLineOffset = box.height - (bottom - box.baseline);
        } else {
            // Nothing else on this line sets a bottom, so the node's own descent and lower leading
            // stand in for it.
            box.BaseLineOffset = box.height - (box.LineBoxDescent + box.LineBoxLowerExtLeading);
        }
        break;
    }
    case AlignCode::Middle:
        // The centre ends up a quarter of the ascent above the baseline. Height 40 and ascent 16
        // give 24, four rows past the centre at 20.
        box.BaseLineOffset = box.height * 0.5f + box.LineBoxAscent * 0.25f;
        break;
    case AlignCode::ReplacedMiddle:
        box.BaseLineOffset = box.height * 0.5f;
        break;
    case AlignCode::TextTop:
        box.BaseLineOffset = box.LineBoxAscent;
        break;
    case AlignCode::TextBottom:
        box.BaseLineOffset = box.height - box.LineBoxDescent;
        break;
    default:
        // Other alignments rest the box's bottom edge on the baseline.
        box.BaseLineOffset = box.height;
        break;
    }
}

float TLineMetrics::AddedBaselineOffset_refr(const TNodeExt& aNode, const TNodeExt* aOrigNode) {
    float sum = 0;
    if (aOrigNode == nullptr) {
        // Without aOrigNode the walk starts at aNode itself, so its own shift counts when it is a
        // sub or super box.
        SumChain(&aNode, sum, nullptr, nullptr);
        return sum;
    }
    if (IsSubOrSuper(*aOrigNode))
        sum += aOrigNode->LayoutValues().SubSupBaseLineOffset;
    if (aOrigNode->HasStatus(NodeStatus::HASSUBSUPPARENT))
        SumChain(aOrigNode->ParentSUBSUPNode(), sum, &aNode, aNode.ParentSUBSUPNode());
    return sum;
}

float TLineMetrics::AddedBaselineOffset_orig(const TNodeExt& aNode, const TNodeExt* aOrigNode,
                                             float aPPIRatio) {
    return AddedBaselineOffset_refr(aNode, aOrigNode) * aPPIRatio;
}

void TLineMetrics::GetRealBaseline(const TNodeExt& aNode, TNodeExt& aNewNode) {
    const bool ownSub = aNode.HasStatus(NodeStatus::HASSUBSUPPARENT);
    const bool newSub = aNewNode.HasStatus(NodeStatus::HASSUBSUPPARENT);
    const bool sameLine =
        (!ownSub && !newSub) ||
        (ownSub && newSub && SameBox(aNode.ParentSUBSUPNode(), aNewNode.ParentSUBSUPNode()));
    // The baseline can be handed on unchanged only between nodes under the same sub or super box,
    // or under none. Otherwise the shifts aNode has beyond aNewNode are taken off: a baseline of
    // 104 with a shift of 4 gives 100.
    const float baseline = aNode.LayoutValues().baseline;
    if (!IsSubOrSuper(aNode) && sameLine)
        aNewNode.Layout().baseline = baseline;
    else
        aNewNode.Layout().baseline = baseline - AddedBaselineOffset_refr(aNewNode, &aNode);
}

namespace {

// The shifts above aNode and the parent of the outermost sub or super box; nullptr without one.
const TNodeExt* LineOwner(const TNodeExt& aNode, float& aSum) {
    const TNodeExt* first = aNode.ParentSUBSUPNode();
    if (first == nullptr)
        return nullptr;
    const TNodeExt* outermost = SumChain(first, aSum, nullptr, nullptr);
    return AsNodeExt(outermost->parentNode());
}

} // namespace

float TLineMetrics::RealLineBottom(const TNodeExt& aNode) {
    float sum = 0;
    const TNodeExt* owner = LineOwner(aNode, sum);
    if (owner == nullptr)
        return aNode.LayoutValues().baseline;
    const TNodeLayout& p = owner->LayoutValues();
    // Goes back to the surrounding line's baseline and down by the owner's descent. Baseline 104,
    // shift 4, descent 5 and lower leading 1 give 106.
    return aNode.LayoutValues().baseline - sum + (p.LineBoxDescent + p.LineBoxLowerExtLeading);
}

float TLineMetrics::RealLineTopOffset(const TNodeExt& aNode) {
    float sum = 0;
    const TNodeExt* owner = LineOwner(aNode, sum);
    if (owner == nullptr)
        return -1;
    const TNodeLayout& p = owner->LayoutValues();
    // The distance from the shifted baseline up to the owner's first row, less 1 because the
    // baseline row is itself one of the ascent rows. With shift 4, ascent 12 and leading 1 it is
    // 16, so a baseline of 104 leads to row 88.
    return sum + (p.LineBoxAscent + p.LineBoxUpperExtLeading) - 1;
}

bool TLineMetrics::GetStrut(const TNodeExt& aNode, float& aAbove, float& aBelow) {
    const TNodeExt* block = aNode.LayoutValues().FParentBlockNode;
    if (block == nullptr || block->LayoutValues().LineBoxHeight <= TNodeExt::Tolerance)
        block = &aNode; // a block not measured for lines: the node's own font stands in
    // On false the two results are left as they were, so callers must check the answer before
    // using them.
    if (block->LayoutValues().LineBoxHeight <= TNodeExt::Tolerance)
        return false;
    const TNodeLayout& b = block->LayoutValues();
    aAbove = b.LineBoxUpperExtLeading + b.LineBoxAscent;
    aBelow = b.LineBoxDescent + b.LineBoxLowerExtLeading;
    return true;
}

float TLineMetrics::StrutRaise(const TNodeExt& aNode, float aAbove) {
    float above = 0;
    float below = 0;
    // Sub and super boxes keep the shifts of their own baselines.
    if (aNode.HasStatus(NodeStatus::HASSUBSUPPARENT) || IsSubOrSuper(aNode) || !GetStrut(aNode, above, below))
        return 0;
    // A strut reaching 14 above the baseline against an own 11 pushes the baseline down by 3; a
    // lower strut never pulls it up.
    return std::max(0.0f, above - aAbove);
}

float TLineMetrics::StrutBottom(const TNodeExt& aNode) {
    const TNodeLayout& box = aNode.LayoutValues();
    if (aNode.HasStatus(NodeStatus::HASSUBSUPPARENT) || aNode.Style() == nullptr)
        return TNodeExt::NotSet;
    const TStyle& style = *aNode.Style();
    const bool atomic = style.FCo_IsInLineBlock || style.Us_VOIDINLINE;
    if (aNode.nodeType() != NodeType::Text) {
        // Only elements need this test: floats, positioned boxes and sub or super boxes do not sit
        // on the line's baseline, and a block is not in-line content.
        const uint8_t floated = StyleInfoOf(aNode).Computed.float_;
        if (!(atomic || style.FCo_IsInLineModifier) || style.IsPositionAbsoluteOrFixed() ||
            floated == AlignCode::Left || floated == AlignCode::Right || IsSubOrSuper(aNode))
            return TNodeExt::NotSet;
    }
    // An atomic box's baseline row follows from its top, placed on a line or not.
    const float baseline = atomic ? box.top + box.BaseLineOffset - 1 : box.baseline;
    float above = 0;
    float below = 0;
    // An atomic box's BaseLineOffset is tested by itself, because once the top is added an unset
    // value may no longer compare equal to NotSet.
    if (std::fabs(baseline - TNodeExt::NotSet) <= TNodeExt::Tolerance ||
        (atomic && std::fabs(box.BaseLineOffset - TNodeExt::NotSet) <= TNodeExt::Tolerance) ||
        !GetStrut(aNode, above, below))
        return TNodeExt::NotSet;
    return baseline + below;
}

void TLineMetrics::GetBottom(const TNodeExt& aNode, float& aResult, bool aStrictMode) {
    const TNodeLayout& box = aNode.LayoutValues();
    if (aNode.Style() != nullptr && aNode.Style()->FCo_IsInLineModifier) {
        const TElementStyleInfo& info = StyleInfoOf(aNode);
        // The height of an in-line box includes its lower margin, border and padding. They are
        // taken off so that the result is the last row of its content.
        aResult = box.top + box.height -
                  (info.Used.margin_bottom.Value + info.Computed.border_bottom_width.Value +
                   info.Used.padding_bottom.Value) -
                  1;
    } else {
        aResult = box.top + box.height - 1;
    }
    // Sub and super content also has to cover the line it is shifted from, so the lower of the two
    // bottoms wins.
    if (aStrictMode && aNode.HasStatus(NodeStatus::HASSUBSUPPARENT))
        aResult = std::max(aResult, RealLineBottom(aNode));
}

void TLineMetrics::GetNodeTopFloat(const TNodeExt& aNode, float& aResult, bool aStrictMode) {
    const TNodeLayout& box = aNode.LayoutValues();
    aResult = box.top;
    // The mirror of GetBottom: the higher of the box's own top and the surrounding line's top.
    if (aStrictMode && aNode.HasStatus(NodeStatus::HASSUBSUPPARENT))
        aResult = std::min(box.top, box.baseline - RealLineTopOffset(aNode));
}

void TLineMetrics::GetNodeTop(const TNodeExt& aNode, float& aResult, bool aStrictMode) {
    float top = 0;
    GetNodeTopFloat(aNode, top, aStrictMode);
    const TStyle* style = aNode.Style();
    // The line's top lies above the box by as much as the strut raised the line's baseline.
    const TNodeLayout& box = aNode.LayoutValues();
    const float ownAbove = box.LineBoxUpperExtLeading + box.LineBoxAscent;
    const float raised = aStrictMode ? StrutRaise(aNode, ownAbove) : 0;
    if (style != nullptr && style->FCo_IsInLineBlock) {
        // For an atomic box BaseLineOffset is its reach above the baseline: an offset of 10 under
        // a strut of 14 moves the top up by 4. A box aligned to the top does not hang from the
        // baseline, so the strut leaves it alone.
        const bool raises = aStrictMode && StyleInfoOf(aNode).Used.vertical_align.ValueType != AlignCode::Top;
        aResult = top - (raises ? StrutRaise(aNode, box.BaseLineOffset) : 0);
    } else if (style != nullptr && style->FCo_IsInLineModifier) {
        const TElementStyleInfo& info = StyleInfoOf(aNode);
        aResult = top + info.Used.margin_top.Value + info.Computed.border_top_width.Value +
                  info.Used.padding_top.Value - raised;
    } else if (aNode.nodeType() == NodeType::Text || aNode.nodeType() == NodeType::CDATASection ||
               (AsElementNode(&aNode) != nullptr && AsElementNode(&aNode)->TagNumber() == HtmlTag::BR)) {
        // A text run, and a BR like one: its top less the line box's ascent offset, so that a
        // block whose first line is text takes its top from that line.
        float ascentOffset = 0;
        aNode.GetLineBoxAscentOffset(ascentOffset);
        aResult = top - ascentOffset - (AsElementNode(&aNode) == nullptr ? raised : 0);
    } else {
        // Boxes of other kinds give no line top, so callers must be ready for NotSet.
        aResult = TNodeExt::NotSet;
    }
}
