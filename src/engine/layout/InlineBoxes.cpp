/*
 * Element boxes are put on a line by taking the line's baseline, subtracting the distance from box
 * top to baseline, and moving the result down when it would rise above the line's top. Stored
 * baselines name the last row above the baseline, hence the many "- 1" and "+ 1" terms.
 * TPrevNodeSet carries the state of the line (x, line number, lowest box, float to stay below)
 * from one box to the next, so boxes must come in tree order. SetBaseLineOffset has to run before
 * LayoutInlineBlockLine, which reads the offsets it leaves in the layout record. BR and WBR share
 * StartOnLine and then part ways.
 */
#include "engine/layout/InlineBoxes.h"

#include <cmath>

#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/layout/InlinePlacement.h"
#include "engine/layout/LineMetrics.h"
#include "engine/layout/ListInfo.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/PrevNodeSet.h"
#include "engine/layout/TextLayout.h"
#include "engine/parser/Element.h"
#include "engine/parser/TextNode.h"

namespace {

constexpr float Tolerance = TNodeExt::Tolerance;
// The codes of the used clear value. Comparisons such as clear > ClearNone rely on their numeric
// order.
constexpr uint8_t ClearNone = 1;
constexpr uint8_t ClearLeft = 2;
constexpr uint8_t ClearRight = 3;
constexpr uint8_t ClearBoth = 4;

// The sentinel is a float, so it is recognised within the tolerance rather than by equality.
bool IsNotSet(float aValue) {
    return std::fabs(aValue - TNodeExt::NotSet) <= Tolerance;
}

bool Wraps(uint8_t aWhiteSpace) {
    return aWhiteSpace == 1 || aWhiteSpace == 4 || aWhiteSpace == 5;
}

// Gives the keyword or unit code alone. For a length or percentage the amount is read by RaisedBy.
uint8_t VerticalAlign(const TNodeExt& aNode) {
    return StyleInfoOf(aNode).Used.vertical_align.ValueType;
}

// Callers test the Sub and Super keywords first; what still answers true here is shifted by
// RaisedBy.
bool IsSubOrSuper(const TNodeExt& aNode) {
    return aNode.Style() != nullptr && aNode.Style()->ShiftsBaseline();
}

bool IsPositioned(const TNodeExt& aNode) {
    return aNode.Style()->IsPositionAbsoluteOrFixed();
}

TElement* ParentBlock(const TNodeExt& aNode) {
    return AsElementNode(aNode.LayoutValues().FParentBlockNode);
}

// Without a parent block the node's own enclosure is returned, so IsNarrowed then compares it with
// itself and answers false.
TEnclosureRecord BlockArea(const TNodeExt& aNode) {
    const TElement* block = ParentBlock(aNode);
    return block != nullptr ? block->ChildrenEncl : aNode.LayoutValues().Enclosure;
}

bool RootHasFloats(const TNodeExt& aNode) {
    const TNodeExt* root = aNode.LayoutValues().FRootNode;
    return root != nullptr && root->HasStatus(NodeStatus::HASFLOATINGCHILDREN);
}

// Compares widths only: an enclosure of 450 in a block area of 600 is narrowed, one of equal width
// but another left edge is not.
bool IsNarrowed(const TNodeExt& aNode) {
    return std::fabs(aNode.LayoutValues().Enclosure.width - BlockArea(aNode).width) > Tolerance;
}

// The font metrics of the node's parent (sub and super shifts are halves of them).
const TTextInfo* ParentFont(const TNodeExt& aNode) {
    const auto* parent = AsNodeExt(aNode.parentNode());
    return parent != nullptr ? parent->LayoutValues().TextInfo : nullptr;
}

// The distance from the margin edge down to the content: margin 10, border 1 and padding 4 give
// 15.
float TopEdges(const TNodeExt& aNode) {
    const TElementStyleInfo& info = StyleInfoOf(aNode);
    return info.Used.margin_top.Value + info.Computed.border_top_width.Value + info.Used.padding_top.Value;
}

float MarkerOffset(const TNodeExt& aNode) {
    if (!aNode.HasStatus(NodeStatus::HASLISTITEMPARENT))
        return 0;
    const auto* item = AsElementNode(aNode.ParentListItemNode());
    const auto* info = item != nullptr ? dynamic_cast<const TListInfo*>(item->NodeInfo.get()) : nullptr;
    return info != nullptr ? info->x_offset : 0;
}

// Looks at the white space of the previous box, not of the one being placed. A text offers a break
// only if its trailing space was trimmed, another box only if it is an inline-block.
bool OffersBreak(const TNodeExt* aPrevious) {
    if (aPrevious == nullptr || !Wraps(StyleInfoOf(*aPrevious).Computed.white_space))
        return false;
    if (const auto* text = AsTextNode(aPrevious))
        return text->FTrimmedRight;
    return aPrevious->Style()->FCo_IsInLineBlock;
}

// Nothing of the current line is placed yet: its lowest box, if any, lies on an earlier line (a
// BR leaves itself as the lowest box of the line it ended).
bool LineEmpty(const TPrevNodeSet& aLine) {
    const TNodeExt* lowest = aLine.PrevSameLineIDMaxBottom;
    return lowest == nullptr || lowest->LayoutValues().lineID != aLine.LineID;
}

float Bottom(const TNodeExt& aNode) {
    float bottom = 0;
    TLineMetrics::GetBottom(aNode, bottom);
    return bottom;
}

// How far a vertical-align length or percentage (of the box's line height) lifts the box above
// the baseline; 0 for a keyword.
float RaisedBy(const TNodeExt& aNode) {
    // A percentage of 50 on a line box height of 20 gives 10. Positive results lift the box, so
    // callers subtract them from a y coordinate or add them to a baseline offset.
    const TDoubleTypeStyle& align = StyleInfoOf(aNode).Used.vertical_align;
    if (align.ValueType == UnitCode::Px)
        return align.Value;
    if (align.ValueType == UnitCode::Percent)
        return align.Value * 0.01f * aNode.LayoutValues().LineBoxHeight;
    return 0;
}

} // namespace

void TInlineBoxes::CalculateInlineTop(TElement& aNode, TPrevNodeSet& aLine) {
    TNodeLayout& box = aNode.Layout();
    float a = box.baseline;
    // With a baseline of 100, an upper leading of 2 and an ascent of 12, b is 13 and t is 87.
    // Adding b to t at the end gives 100 again unless the box was shifted.
    const float b = box.LineBoxUpperExtLeading + box.LineBoxAscent - 1;
    float t = a - b;
    const TTextInfo* parentFont = ParentFont(aNode);
    // y grows downwards: a parent descent of 4 lowers a sub by 2, a parent ascent of 12 raises a
    // super by 6.
    if (parentFont != nullptr && VerticalAlign(aNode) == AlignCode::Sub)
        t += 0.5f * parentFont->Descent;
    else if (parentFont != nullptr && VerticalAlign(aNode) == AlignCode::Super)
        t -= 0.5f * parentFont->Ascent;
    else if (IsSubOrSuper(aNode))
        t -= RaisedBy(aNode);
    float c = 0;
    if (FHost.StrictMode() && aNode.HasStatus(NodeStatus::HASSUBSUPPARENT)) {
        // t cancels out of t - f, so c is the amount by which RealLineTopOffset exceeds b, and 0
        // when it does not.
        const float f = b + t - TLineMetrics::RealLineTopOffset(aNode);
        if (t - f > Tolerance)
            c = t - f;
    }
    float lineTop = 0;
    TInlinePlacement::CalculateLineTop(aNode, aLine, lineTop, FHost.StrictMode());
    lineTop += c;
    if (FHost.StrictMode())
        lineTop += TLineMetrics::StrutRaise(aNode, b + 1);
    const bool positioned = IsPositioned(aNode);
    // A positioned box takes the line's top outright. So does a box in strict mode whose line has
    // no baseline yet; neither moves other boxes.
    if (positioned || (lineTop - t > Tolerance && IsNotSet(box.baseline) && FHost.StrictMode())) {
        // The reference baseline moves along with the top, so the sub or super offset computed
        // below keeps its size.
        if (IsSubOrSuper(aNode))
            a += lineTop - t;
        t = lineTop;
    } else if (FHost.StrictMode() && IsSubOrSuper(aNode) && lineTop - t > Tolerance &&
               aLine.FirstSameLineID != nullptr && aLine.FirstSameLineID->InternalID < aNode.InternalID) {
        // A raised box reaching above its line's top moves the line down, with the boxes before it
        // on the line, as a text does: left there it would lift its block above its margins.
        TTextLayout::UpdateLineID(aLine.FirstSameLineID, aNode.InternalID - 1, box.lineID, lineTop - t);
        a += lineTop - t;
        t = lineTop;
    }
    // t is the top of the content area. In the flow the stored top is the margin edge, so t = 87
    // with edges of 15 is stored as 72.
    box.top = positioned ? t : t - TopEdges(aNode);
    box.baseline = b + t;
    if (IsSubOrSuper(aNode))
        box.SubSupBaseLineOffset = box.baseline - a;
    if (RootHasFloats(aNode)) {
        TNodeExt* left = nullptr;
        TNodeExt* right = nullptr;
        float leftBottom = 0;
        float rightBottom = 0;
        TInlinePlacement::GetFloatMargins(aNode, FHost.Floats(aNode), std::max(lineTop, t), left, right,
                                          leftBottom, rightBottom);
    }
}

void TInlineBoxes::SetInlineLeft(TElement& aNode, TPrevNodeSet& aLine) {
    // Must come first: it sets the top and baseline, and the alignment calls below then work on a
    // box already placed vertically.
    CalculateInlineTop(aNode, aLine);
    TNodeLayout& box = aNode.Layout();
    // The first box of a line may not start left of the enclosure.
    if (aLine.FirstInlinePos && box.Enclosure.left - aLine.x > Tolerance)
        aLine.x = box.Enclosure.left;
    const TElement* block = ParentBlock(aNode);
    // Alignment is skipped in a first pass and for positioned boxes, which take the line's x as it
    // stands. In the aligned cases box.left is left to the alignment call.
    if (!aNode.ParentIsFirstPass() && !IsPositioned(aNode) && block != nullptr) {
        if (block->Style()->Us_IsCenterAlignedText) {
            TInlinePlacement::AlignLineCenter(aNode, aLine, aLine.FirstInlinePos, 0, TTextLayout::ShiftLine);
            return;
        }
        if (block->Style()->Us_IsRightAlignedText) {
            TInlinePlacement::AlignLineRight(aNode, aLine, aLine.FirstInlinePos, 0, TTextLayout::ShiftLine);
            return;
        }
    }
    box.left = aLine.x;
}

void TInlineBoxes::SetBaseLineOffset(TElement& aNode, TPrevNodeSet& aLine) {
    TNodeLayout& box = aNode.Layout();
    switch (VerticalAlign(aNode)) {
    // These alignments depend on the line or the parent's font, so the line metrics work them out;
    // the default branch derives the offset from the box itself.
    case AlignCode::Bottom:
    case AlignCode::Middle:
    case AlignCode::ReplacedMiddle:
    case AlignCode::TextTop:
    case AlignCode::TextBottom:
        TLineMetrics::CalculateBaseLineOffset(aNode, aLine);
        break;
    default: {
        const float edges = TopEdges(aNode);
        TNodeExt* last = nullptr;
        // A clipping inline-block is left out, as CSS puts its baseline at the bottom margin edge
        // whatever lines it holds.
        if (aNode.Style()->FCo_IsInLineBlock && aNode.HandledChildren() && !aNode.Style()->Co_IsClippingNode)
            last = FHost.LastLineNode(aNode);
        if (last != nullptr) {
            // The last line's baseline is a row inside the content, so 1 is added to make it a
            // distance: edges of 6 and a baseline of 13 give 20.
            box.BaseLineOffset = edges + last->LayoutValues().baseline + 1;
            if (last->HasStatus(NodeStatus::HASSUBSUPPARENT))
                box.BaseLineOffset -= TLineMetrics::AddedBaselineOffset_refr(*last, nullptr);
        } else if (aNode.Style()->Us_VOIDINLINE) {
            box.BaseLineOffset = edges + box.LineBoxUpperExtLeading + box.LineBoxAscent;
        } else {
            box.BaseLineOffset = box.height; // the bottom margin edge is the baseline
        }
        aNode.CalculateBaseLineOffset(&aLine); // a form control puts it at its text
        // An in-line element's length moves its content's baseline instead (below).
        if (!IsSubOrSuper(aNode))
            box.BaseLineOffset += RaisedBy(aNode);
        break;
    }
    }
    const TTextInfo* parentFont = ParentFont(aNode);
    // The offset is positive downwards, the opposite sense of RaisedBy. CalculateInlineBlockTop
    // adds it to the box's top.
    if (parentFont != nullptr && VerticalAlign(aNode) == AlignCode::Sub)
        box.SubSupBaseLineOffset = 0.5f * parentFont->Descent;
    else if (parentFont != nullptr && VerticalAlign(aNode) == AlignCode::Super)
        box.SubSupBaseLineOffset = -0.5f * parentFont->Ascent;
    else if (IsSubOrSuper(aNode))
        box.SubSupBaseLineOffset = -RaisedBy(aNode);
}

// Besides its result this rewrites SubSupBaseLineOffset, and for Top alignment BaseLineOffset too,
// but leaves top and baseline to the caller. Example: baseline 100 and BaseLineOffset 30 give q =
// 29 and y = 71; if the line's top is 80, Shift is 9, Y is 80 and the baseline ends at 109.
TInlineBoxes::TAtomicTop TInlineBoxes::CalculateInlineBlockTop(TElement& aNode, TPrevNodeSet& aLine) {
    TAtomicTop r;
    TNodeLayout& box = aNode.Layout();
    float a = box.baseline;
    const bool voidInline = aNode.Style()->Us_VOIDINLINE;
    // A void in-line box is measured from the top of its line box, not from its margin edge; the
    // caller takes its top edges off afterwards.
    float q = voidInline ? box.LineBoxUpperExtLeading + box.LineBoxAscent - 1 : box.BaseLineOffset - 1;
    float y = a - q;
    if (IsSubOrSuper(aNode))
        y += box.SubSupBaseLineOffset;
    // The box's baseline lies no higher than the strut's on the line.
    const float g = FHost.StrictMode() && VerticalAlign(aNode) != AlignCode::Top
                        ? TLineMetrics::StrutRaise(aNode, box.BaseLineOffset)
                        : 0;
    float c = 0;
    if (FHost.StrictMode() && aNode.HasStatus(NodeStatus::HASSUBSUPPARENT)) {
        const float f = y + q - TLineMetrics::RealLineTopOffset(aNode);
        // z - f reduces to RealLineTopOffset - q - g, so g + c comes to the larger of the strut's
        // raise and the excess of the real line top.
        const float z = y - g;
        if (z - f > Tolerance)
            c = z - f;
    }
    float lineTop = 0;
    TInlinePlacement::CalculateLineTop(aNode, aLine, lineTop, FHost.StrictMode());
    lineTop += g + c;
    // A Top box hangs from the line's top and its baseline offset follows from that, instead of
    // the other way round. With the baseline at 100 and the line's top at 80 the offset is 21, q
    // is 20, and 80 + 20 meets the line's baseline again.
    if (VerticalAlign(aNode) == AlignCode::Top) {
        if (IsNotSet(a)) {
            r.Shift = lineTop - y;
            // The line's baseline lies where the strut puts it.
            const float above = box.LineBoxUpperExtLeading + box.LineBoxAscent;
            box.BaseLineOffset = above + (FHost.StrictMode() ? TLineMetrics::StrutRaise(aNode, above) : 0);
        } else {
            box.BaseLineOffset = a - lineTop + 1;
        }
        q = box.BaseLineOffset - 1;
        y = lineTop;
    } else if (lineTop - y > Tolerance) {
        // As in CalculateInlineTop, the reference moves too, so only the box's own shift remains
        // in the offset stored below.
        if (IsSubOrSuper(aNode))
            a += lineTop - y;
        r.Shift = lineTop - y;
        y = lineTop;
    }
    if (IsSubOrSuper(aNode))
        box.SubSupBaseLineOffset = y + q - a;
    r.Y = y;
    r.BaselineOffsetLess1 = q;
    // These stay unset when the root has no floats; the float pointers are then null as well.
    r.LeftBottom = TNodeExt::NotSet;
    r.RightBottom = TNodeExt::NotSet;
    if (RootHasFloats(aNode))
        TInlinePlacement::GetMargins(aNode, FHost.Floats(aNode), y, y + box.height - 1, r.LeftBottom,
                                     r.RightBottom, r.LeftFloat, r.RightFloat);
    return r;
}

void TInlineBoxes::LayoutInlineBlockLine(TElement& aNode, TPrevNodeSet& aLine) {
    TNodeLayout& box = aNode.Layout();
    auto* parent = AsNodeExt(aNode.parentNode());
    // For an inline-block text-align is read from the parent, since its own value applies to the
    // lines inside it.
    const TNodeExt& alignNode =
        aNode.Style()->FCo_IsInLineBlock && parent != nullptr ? static_cast<const TNodeExt&>(*parent) : aNode;
    const bool noWrap = aNode.Style()->Us_HASMARQUEEPARENT;
    const bool wrapAllowed = parent != nullptr && Wraps(StyleInfoOf(*parent).Computed.white_space);
    const bool positioned = IsPositioned(aNode);
    const bool firstPass = aNode.ParentIsFirstPass();
    const float savedX = aLine.x;
    TElement* block = ParentBlock(aNode);

    float indent = 0;
    float marker = 0;
    // Indent and marker belong to the first box of the block's first line. Clearing FirstLine
    // keeps later boxes from adding them again.
    if (aLine.FirstLine) {
        if (block != nullptr) {
            block->SetStatusFlags(NodeStatus::FIRSTNODEFOUND, true);
            indent = StyleInfoOf(*block).Used.text_indent.Value;
        }
        marker = MarkerOffset(aNode);
        aNode.SetStatusFlags(NodeStatus::ADDINDENT, true);
        aLine.FirstLine = false;
    }
    // The text before the box may have had its trailing space trimmed as if it ended the line.
    // With a box following, the space counts again, unless the box moves to a new line.
    float pending = 0;
    if (const auto* text = AsTextNode(aLine.PrevSameLineID)) {
        const uint8_t ws = StyleInfoOf(*text).Computed.white_space;
        if ((ws == 1 || ws == 3 || ws == 5) && text->FTrimmedRight &&
            text->LayoutValues().TextInfo != nullptr)
            pending = text->LayoutValues().TextInfo->SpaceWidth;
    }

    float previousY = TNodeExt::NotSet;
    bool broke = false;
    bool firstOnLine = false;
    TAtomicTop top;
    float offset = 0;
    // A round computes the top, sets the left and tests the fit. If the box does not fit, a new
    // line is opened and the round repeats; once a line was broken, the loop ends when two
    // successive rounds give the same top.
    while (true) {
        top = CalculateInlineBlockTop(aNode, aLine);
        // A round repeated after a line break keeps the box first on its new line.
        if (aLine.FirstInlinePos) {
            if (!positioned)
                aLine.FirstInlinePos = false;
            firstOnLine = true;
            if (box.Enclosure.left - aLine.x > Tolerance)
                aLine.x = box.Enclosure.left;
        }
        offset = marker + indent + pending + box.ParentLeftWidth;
        aLine.x += offset;
        box.left = aLine.x;
        // Ends the search even if the box is still too wide, so an oversized box cannot go on
        // opening lines at the same height.
        if (std::fabs(top.Y - previousY) <= Tolerance)
            break;
        bool testFit = false;
        if (!firstPass && !noWrap && !positioned) {
            // What follows the box without a break opportunity must fit along with it: width 80
            // and run 15 in a room of 90 break the line, in a room of 95 they stay.
            float run = 0;
            const bool runWraps = TInlinePlacement::GetNoBreakRunWidth(aNode, run);
            (void)runWraps;
            if (wrapAllowed) {
                // On an empty line a break helps only where the enclosure is narrower than the
                // block, since a lower line may then be wider. A no-break space before the box
                // forbids the break in either case.
                testFit =
                    LineEmpty(aLine) ? IsNarrowed(aNode) && !aLine.HasPreviousNBSP : !aLine.HasPreviousNBSP;
            } else {
                testFit = OffersBreak(aLine.PrevSameLineID) || (RootHasFloats(aNode) && IsNarrowed(aNode) &&
                                                                !aLine.HasPreviousNBSP && run > Tolerance);
            }
            if (testFit) {
                float room = 0;
                TInlinePlacement::GetLineSpaceLeft(aNode, alignNode, aLine, room, firstOnLine, offset);
                testFit = (box.width + run) - room > Tolerance; // it does not fit: break the line
            }
        }
        if (!testFit) {
            if (!broke)
                break;
            // After a line break the round repeats until the box's top settles.
            previousY = top.Y;
            // The offset is added anew in each round, so it has to come off before the repeat.
            aLine.x -= offset;
            continue;
        }
        const uint8_t clear = StyleInfoOf(aNode).Used.clear;
        if (clear > ClearNone) {
            aLine.SameLineFloat = FHost.LowestFloat(aNode, ClearBoth);
            aLine.PrevSameLineIDMaxBottom = nullptr;
        } else if (RootHasFloats(aNode) && firstOnLine && IsNarrowed(aNode)) {
            // The next try starts below the float that ends first: the box may fit there.
            TNodeExt* below = top.LeftFloat;
            // Picks the float with the smaller bottom: left 120 and right 90 give the right one.
            // Lower floats are reached by further rounds if the box still does not fit.
            if (top.RightFloat != nullptr &&
                (below == nullptr || top.LeftBottom - top.RightBottom > Tolerance))
                below = top.RightFloat;
            aLine.SameLineFloat = below;
            aLine.PrevSameLineIDMaxBottom = nullptr;
        }
        // The narrowing belonged to the old line, so the new one starts from the full block area.
        // The old baseline is dropped too, or the next round would place the box by the line it
        // has left.
        box.Enclosure = BlockArea(aNode);
        aLine.x = box.Enclosure.left;
        aLine.IncLineID(FHost.GetNextLineID(aNode));
        box.lineID = aLine.LineID;
        box.baseline = TNodeExt::NotSet;
        box.top = 0;
        // A space trimmed at the end of the old line stays trimmed; indent and marker are kept, as
        // the box is still the block's first.
        pending = 0;
        firstOnLine = false;
        previousY = top.Y;
        aLine.AddNewLine();
        // CalculateInlineBlockTop overwrote the offset of a Top box with one that fits the old
        // line, so it is derived afresh.
        if (VerticalAlign(aNode) == AlignCode::Top)
            SetBaseLineOffset(aNode, aLine);
        broke = true;
    }

    // The box sits at its top on the line; the boxes before it on the line move down with it.
    const float edges = aNode.Style()->Us_VOIDINLINE ? TopEdges(aNode) : 0;
    // Adding the edges back makes the baseline Y + q for both kinds of box: Y = 80, edges 6 and q
    // = 13 give a top of 74 and a baseline of 93.
    box.top = top.Y - edges;
    box.baseline = box.top + top.BaselineOffsetLess1 + edges;
    if (top.Shift > Tolerance && !positioned && aLine.FirstSameLineID != nullptr &&
        aLine.FirstSameLineID->InternalID < aNode.InternalID)
        TTextLayout::UpdateLineID(aLine.FirstSameLineID, aNode.InternalID - 1, box.lineID, top.Shift);
    if (!positioned && pending > Tolerance && aLine.PrevSameLineID != nullptr) {
        float added = 0;
        TInlinePlacement::RestoreTrimmedSpace(aNode, nullptr, added, 0);
    }
    if (!firstPass && !positioned) {
        // Alignment comes after the loop, when the line and its first box are final.
        const float alignOffset = pending + marker + indent;
        if (alignNode.Style()->Us_IsCenterAlignedText)
            TInlinePlacement::AlignLineCenter(aNode, aLine, firstOnLine, alignOffset, TTextLayout::ShiftLine);
        else if (alignNode.Style()->Us_IsRightAlignedText)
            TInlinePlacement::AlignLineRight(aNode, aLine, firstOnLine, alignOffset, TTextLayout::ShiftLine);
    }
    // A positioned box takes no room on the line, so x returns to its value before the box.
    aLine.x = positioned ? savedX : aLine.x + box.width + box.ParentRightWidth;
    if (aNode.HasStatus(NodeStatus::CLEARED) && block != nullptr)
        block->SetStatusFlags(NodeStatus::HASCLEAREDCHILDREN, true);
}

void TInlineBoxes::StartOnLine(TElement& aNode, TPrevNodeSet& aLine) {
    TNodeLayout& box = aNode.Layout();
    box.Enclosure = BlockArea(aNode);
    // The line end is carried out late, by the first box after it.
    if (aLine.PrevSameLineID != nullptr && aLine.PrevSameLineID->HasStatus(NodeStatus::ADDNEWLINE)) {
        aLine.x = box.Enclosure.left;
        aLine.IncLineID(FHost.GetNextLineID(aNode));
        aLine.AddNewLine();
    }
    box.lineID = aLine.LineID;
    // The baseline comes from the parent if it is on this line, else from the line's first box,
    // else from the host. A parent that is a coordinate origin is passed over because its baseline
    // is in other coordinates.
    const auto* parent = AsNodeExt(aNode.parentNode());
    if (parent != nullptr && parent->LayoutValues().lineID == box.lineID &&
        !parent->Style()->FCo_IsCoordSystemOrigin)
        box.baseline = parent->LayoutValues().baseline;
    else if (aLine.FirstSameLineID != nullptr && aLine.FirstSameLineID->LayoutValues().lineID == box.lineID)
        TLineMetrics::GetRealBaseline(*aLine.FirstSameLineID, aNode);
    else
        FHost.GetBaseLine(aNode);
}

bool TInlineBoxes::PlaceBreak(TElement& aNode, TPrevNodeSet& aLine, float& aClearedFloatBottom) {
    TNodeLayout& box = aNode.Layout();
    const bool strict = FHost.StrictMode();
    // Negative when a small line height pulls the lower edge above the baseline: descent 3 and
    // lower leading -5 give -2.
    const float below = box.LineBoxDescent + box.LineBoxLowerExtLeading;
    float top = 0;
    if (strict)
        top = box.baseline - (box.LineBoxUpperExtLeading + box.LineBoxAscent) + 1;
    else
        top = below < -Tolerance ? box.baseline + below : box.baseline;
    float lineTop = 0;
    TInlinePlacement::CalculateLineTop(aNode, aLine, lineTop, FHost.StrictMode());
    if (lineTop - top > Tolerance || IsNotSet(box.baseline))
        top = std::max(top, lineTop);
    if (aNode.HasStatus(NodeStatus::CLEARED) && RootHasFloats(aNode)) {
        TNodeExt* left = nullptr;
        TNodeExt* right = nullptr;
        float leftBottom = 0;
        float rightBottom = 0;
        TInlinePlacement::GetMargins(aNode, FHost.Floats(aNode), top, top + box.LineBoxHeight - 1, leftBottom,
                                     rightBottom, left, right);
    }
    box.top = top;
    // In strict mode, or when nothing has set a baseline, the BR gets a full line box, so an empty
    // line still takes up height. Otherwise its height is 0.
    if (strict || IsNotSet(box.baseline)) {
        box.height = box.LineBoxHeight;
        box.baseline = top + box.LineBoxUpperExtLeading + box.LineBoxAscent - 1;
    } else {
        box.height = 0;
        box.baseline = below < -Tolerance ? top + box.LineBoxUpperExtLeading + box.LineBoxAscent - 1 : top;
    }

    bool cleared = false;
    uint8_t clear = StyleInfoOf(aNode).Used.clear;
    if (clear == ClearRight && aNode.ParentIsFirstPass())
        clear = ClearLeft; // in a measuring pass every float counts as a left one
    aLine.ClearedByBR = false;
    if (clear == ClearLeft || clear == ClearRight || clear == ClearBoth) {
        if (TNodeExt* floatNode = FHost.LowestFloat(aNode, clear)) {
            const float floatBottom = Bottom(*floatNode);
            // Reported even if the float turns out not to push the next line down.
            aClearedFloatBottom = floatBottom;
            const float ownBottom = Bottom(aNode);
            const float lineBottom = aLine.PrevSameLineIDMaxBottom != nullptr
                                         ? Bottom(*aLine.PrevSameLineIDMaxBottom)
                                         : TNodeExt::NotSet;
            // The float counts only if it reaches below both the BR and the line's lowest box: a
            // bottom of 150 against 114 and 120 clears, against a line bottom of 160 it does not.
            if (floatBottom - ownBottom > Tolerance && floatBottom - lineBottom > Tolerance) {
                aLine.ClearedByBR = true;
                aLine.SameLineFloat = floatNode;
                cleared = true;
            }
        }
    }
    float added = 0;
    TInlinePlacement::RestoreTrimmedSpace(aNode, nullptr, added, 0);
    aLine.x += added;
    if (aLine.FirstInlinePos && box.Enclosure.left - aLine.x > Tolerance)
        aLine.x = box.Enclosure.left;
    box.width = 0;
    box.left = aLine.x;
    if (aNode.HasStatus(NodeStatus::CLEARED))
        if (TElement* block = ParentBlock(aNode))
            block->SetStatusFlags(NodeStatus::HASCLEAREDCHILDREN, true);
    return cleared;
}

void TInlineBoxes::HandleBreak(TElement& aNode, TPrevNodeSet& aLine, float& aClearedFloatBottom) {
    if (aNode.IsIgnored())
        return;
    StartOnLine(aNode, aLine);
    const float x = aLine.x;
    if (aLine.FirstLine)
        if (TElement* block = ParentBlock(aNode))
            block->SetStatusFlags(NodeStatus::FIRSTNODEFOUND, true);
    const bool positioned = IsPositioned(aNode);
    bool cleared = false;
    if (!positioned)
        cleared = PlaceBreak(aNode, aLine, aClearedFloatBottom);
    FHost.AddLineIDNode(aNode);
    if (positioned)
        aLine.x = x;
    FHost.AddBaseLineNode(aNode);
    // A positioned or floated BR is recorded but does not end the line.
    const uint8_t floating = StyleInfoOf(aNode).Computed.float_;
    if (positioned || floating == AlignCode::Left || floating == AlignCode::Right)
        return;
    TNodeLayout& box = aNode.Layout();
    box.Enclosure = BlockArea(aNode);
    aLine.x = box.Enclosure.left;
    aLine.IncLineID(FHost.GetNextLineID(aNode));
    // After a clearance the BR is not made the previous box: the float in SameLineFloat is to
    // decide where the next line starts.
    if (!cleared)
        aLine.SetPrevSameLineID(&aNode);
    aLine.PrevInLine = aLine.PrevSameLineIDMaxBottom;
    aLine.PrevBlock = aLine.PrevSameLineIDMaxBottom;
    aLine.PrevFloat = aLine.SameLineFloat;
    if (aNode.HasStatus(NodeStatus::FIRST_PASS))
        aLine.ForcedClearAll = true;
}

void TInlineBoxes::HandleWordBreak(TElement& aNode, TPrevNodeSet& aLine) {
    if (aNode.IsIgnored())
        return;
    StartOnLine(aNode, aLine);
    // Sets the baseline that becomes the box's top below, so it must run before the top and the
    // size are overwritten.
    SetInlineLeft(aNode, aLine);
    TNodeLayout& box = aNode.Layout();
    if (!IsPositioned(aNode)) {
        if (aNode.HasStatus(NodeStatus::CLEARED))
            aLine.PrevBlock = aLine.ClearedNode;
        box.top = box.baseline; // a zero-height box on the baseline
    }
    box.width = 0;
    box.height = 0;
    FHost.AddLineIDNode(aNode);
    FHost.AddBaseLineNode(aNode);
}
