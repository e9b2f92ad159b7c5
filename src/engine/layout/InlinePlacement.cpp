/*
 * Turns what has already been laid out before a node into numbers for the node's own line: a top
 * edge, an enclosure cut down by floats, a remaining width and a left edge. The functions keep no
 * state of their own; they read and write the node's layout record and the TPrevNodeSet that the
 * caller carries from node to node. Its x is the running position on the line, and the alignment
 * code moves it together with the nodes already placed. Several bottoms and columns are inclusive,
 * the last pixel taken, which is why 1 is added or subtracted when they meet tops and widths.
 */
#include "engine/layout/InlinePlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/layout/BlockPosition.h"
#include "engine/layout/LineMetrics.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/PrevNodeSet.h"
#include "engine/parser/Element.h"
#include "engine/parser/TextNode.h"

namespace {

// Lengths are floats built up by repeated sums, so they are compared with this slack instead of
// exactly.
constexpr float Tolerance = TNodeExt::Tolerance;
constexpr uint8_t WhiteSpaceNormal = 1;
constexpr uint8_t WhiteSpacePre = 2;
constexpr uint8_t WhiteSpaceNowrap = 3;
constexpr uint8_t WhiteSpacePreWrap = 4;
constexpr uint8_t WhiteSpacePreLine = 5;

// Nowrap and pre are the two values left out: neither lets a line break where it runs out of room.
bool Wraps(uint8_t aWhiteSpace) {
    return aWhiteSpace == WhiteSpaceNormal || aWhiteSpace == WhiteSpacePreWrap ||
           aWhiteSpace == WhiteSpacePreLine;
}

// a is not greater than b beyond the tolerance: smaller, or equal within it.
bool NotAbove(float a, float b) {
    return a - b <= Tolerance;
}

bool CollapsesThrough(const TElement* aElement) {
    return aElement != nullptr && aElement->Style()->Us_COLLAPSETHROUGH;
}

bool IsFloated(const TNodeExt& aNode) {
    const uint8_t f = StyleInfoOf(aNode).Computed.float_;
    return f == AlignCode::Left || f == AlignCode::Right;
}

float Bottom(const TNodeExt& aNode) {
    float bottom = 0;
    TLineMetrics::GetBottom(aNode, bottom);
    return bottom;
}

} // namespace

// Starts from the enclosure's top and lets two candidates push it down: first the previous node,
// then the last float. A candidate equal to the current top also wins, so that the node above is
// still recorded in FTopNode when it moves nothing.
void TInlinePlacement::CalculateLineTop(TNodeExt& aNode, TPrevNodeSet& aPrevNodeSet, float& aTop,
                                        bool aStrictMode) {
    TNodeLayout& box = aNode.Layout();
    aTop = box.Enclosure.top;
    TNodeExt* previous = aPrevNodeSet.PrevInLine;
    const TElement* through = nullptr;
    bool previousDecides = false;

    // A box that collapses through has no height to stand below, so the node above it takes its
    // place. The box itself is kept in "through", because its margins still join the collapse.
    if (const auto* element = AsElementNode(previous); CollapsesThrough(element)) {
        if (previous->LayoutValues().FTopNode != nullptr) {
            through = element;
            previous = previous->LayoutValues().FTopNode;
        } else {
            float pos = 0;
            float neg = 0;
            TBlockPosition::BottomMargins(*element, true, pos, neg);
            if (std::fabs(pos) <= Tolerance && std::fabs(neg) <= Tolerance)
                previous = nullptr; // an empty box with nothing to collapse decides nothing
        }
    }

    if (previous != nullptr) {
        const auto* element = AsElementNode(previous);
        float pos = 0;
        float neg = 0;
        // The bottom margins of the block above (and of the last blocks inside it) collapse into
        // the space above the line.
        if (element != nullptr && !CollapsesThrough(element))
            TBlockPosition::BottomMargins(*element, false, pos, neg);
        else if (element != nullptr)
            TBlockPosition::BottomMargins(TBlockPosition::FirstCollapsedThroughParent(*element), true, pos,
                                          neg);
        // Collapsing takes the largest positive and the most negative margin, not their sum: 20
        // and 30 with -5 and 0 give 30 and -5.
        if (through != nullptr) {
            float throughPos = 0;
            float throughNeg = 0;
            TBlockPosition::BottomMargins(*through, true, throughPos, throughNeg);
            pos = std::max(pos, throughPos);
            neg = std::min(neg, throughNeg);
        }

        // The edge the margins are added to. Bottom is the last pixel taken, so 1 is added, and
        // the block's own bottom margin is taken off because pos and neg bring it back in
        // collapsed form. With a bottom of 119 and a margin of 20, base is 100; with pos 30 and
        // neg -5 the candidate is 125.
        float base = 0;
        if (CollapsesThrough(element)) {
            const TNodeExt* block = element->LayoutValues().FParentBlockNode;
            const bool blockCollapses = block != nullptr && block->Style()->Us_TopCollapses;
            const float height = element->LayoutValues().FTopNode == nullptr && blockCollapses
                                     ? TBlockPosition::CollapsedHeight(*element)
                                     : TBlockPosition::CollapsedHeightTop(*element);
            base = element->LayoutValues().top + StyleInfoOf(*element).Used.margin_top.Value - height;
        } else if (element != nullptr) {
            base = Bottom(*element) + 1;
            // A BR and an inline-block keep their bottom margin in the base.
            if (element->TagNumber() != HtmlTag::BR && !element->Style()->FCo_IsInLineBlock)
                base -= StyleInfoOf(*element).Used.margin_bottom.Value;
        } else {
            base = Bottom(*previous) + 1;
        }
        // The line box holds the strut, whose descent may reach below the line's lowest box.
        if (aStrictMode && !CollapsesThrough(element))
            if (const float strut = TLineMetrics::StrutBottom(*previous); strut - base + 1 > Tolerance)
                base = strut + 1;
        const float candidate = base + pos + neg;
        if (NotAbove(aTop, candidate)) {
            aTop = candidate;
            previousDecides = true;
        }
    }

    bool floatDecides = false;
    // Compared with a top the previous node may already have raised, so the float decides only
    // when it reaches at least as low.
    if (TNodeExt* floatNode = aPrevNodeSet.PrevFloat) {
        const auto* floatElement = AsElementNode(floatNode);
        const float carried = floatElement != nullptr ? floatElement->Margins.MaxMinBottom : 0;
        const float candidate =
            carried + (Bottom(*floatNode) - StyleInfoOf(*floatNode).Used.margin_bottom.Value) + 1;
        if (NotAbove(aTop, candidate)) {
            aTop = candidate;
            floatDecides = true;
        }
    }

    // The float is tested first because it was compared last: if it won, it overrode the previous
    // node. In each branch ClearedNode and the CLEARED flag are set together and must stay in
    // step, set for a float and reset otherwise.
    if (floatDecides) {
        box.FTopNode = aPrevNodeSet.PrevFloat;
        aPrevNodeSet.ClearedNode = aPrevNodeSet.PrevFloat;
        aNode.SetStatusFlags(NodeStatus::CLEARED, true);
    } else if (previousDecides) {
        box.FTopNode = previous;
        const bool floated = IsFloated(*previous);
        aPrevNodeSet.ClearedNode = floated ? previous : nullptr;
        aNode.SetStatusFlags(NodeStatus::CLEARED, floated);
    } else {
        box.FTopNode = nullptr;
        aPrevNodeSet.ClearedNode = nullptr;
        aNode.SetStatusFlags(NodeStatus::CLEARED, false);
    }
}

// Narrows the enclosure in place, so a second call starts from the already narrowed box. The range
// may come in upside down, since it is sorted before the search.
void TInlinePlacement::GetMargins(TNodeExt& aNode, const TMarginNodeSearch* aFloats, float aTop,
                                  float aBottom, float& aLeftBottom, float& aRightBottom,
                                  TNodeExt*& aLeftMarginNode, TNodeExt*& aRightMarginNode) {
    aLeftMarginNode = nullptr;
    aRightMarginNode = nullptr;
    float leftFound = TNodeExt::NotSet;
    float rightFound = TNodeExt::NotSet;
    if (aFloats != nullptr)
        aFloats->SearchMarginNodes(std::min(aTop, aBottom), std::max(aTop, aBottom), aNode.InternalID,
                                   aNode.ParentIsFirstPass(), aLeftMarginNode, aRightMarginNode, leftFound,
                                   rightFound);
    const uint8_t clear = StyleInfoOf(aNode).Used.clear;
    constexpr uint8_t ClearLeft = 2;
    constexpr uint8_t ClearRight = 3;
    constexpr uint8_t ClearBoth = 4;
    TEnclosureRecord& e = aNode.Layout().Enclosure;
    if (const TNodeExt* left = aLeftMarginNode) {
        const TNodeLayout& f = left->LayoutValues();
        // For a node that clears this side, the bottom is the one the search found, plus 1;
        // otherwise it is the end of the float that was found.
        aLeftBottom = clear == ClearLeft || clear == ClearBoth ? leftFound + 1 : f.top + f.height;
        const float edge = f.left + f.width;
        // Moves the left edge and keeps the right one. An enclosure at 0, 300 wide, beside a float
        // ending at 100 becomes 100 with a width of 200. A float that ends before the enclosure
        // changes nothing.
        if (edge - e.left > Tolerance) {
            e.width -= edge - e.left;
            e.left = edge;
        }
    } else {
        aLeftBottom = TNodeExt::NotSet;
    }
    // Works on the enclosure the left float has already narrowed, so the order matters for the
    // width: with the left edge now 100, a right float at 220 leaves 120.
    if (const TNodeExt* right = aRightMarginNode) {
        const TNodeLayout& f = right->LayoutValues();
        aRightBottom = clear == ClearRight || clear == ClearBoth ? rightFound + 1 : f.top + f.height;
        if ((e.left + e.width - 1) - (f.left - 1) > Tolerance)
            e.width = f.left - e.left;
    } else {
        aRightBottom = TNodeExt::NotSet;
    }
}

void TInlinePlacement::GetFloatMargins(TNodeExt& aNode, const TMarginNodeSearch* aFloats, float aTop,
                                       TNodeExt*& aLeftMarginNode, TNodeExt*& aRightMarginNode,
                                       float& aLeftBottom, float& aRightBottom) {
    const TElementStyleInfo& info = StyleInfoOf(aNode);
    // A positive top margin moves the range down for a node that is not floated; a negative one is
    // ignored.
    float start = aTop;
    if (!IsFloated(aNode) && info.Used.margin_top.Value > Tolerance)
        start += info.Used.margin_top.Value;
    float end = 0;
    // An explicit height of 20 at 50 covers 50 to 69. Auto or zero height falls back to the taller
    // of the font and the line box, and if both are 0 the end lies one above the start, which
    // GetMargins puts in order.
    if (info.Used.height.ValueType != UnitCode::Auto && info.Used.height.Value > Tolerance) {
        end = start + info.Used.height.Value - 1;
    } else {
        const TNodeLayout& box = aNode.LayoutValues();
        const float fontHeight = box.TextInfo != nullptr ? box.TextInfo->Height : 0;
        end = start + std::max(fontHeight, box.LineBoxHeight) - 1;
    }
    GetMargins(aNode, aFloats, start, end, aLeftBottom, aRightBottom, aLeftMarginNode, aRightMarginNode);
}

void TInlinePlacement::GetLineSpaceLeft(const TNodeExt& aNode, const TNodeExt& aAlignNode,
                                        const TPrevNodeSet& aPrevNodeSet, float& aSpace, bool aNewLine,
                                        float aWidth) {
    const TNodeLayout& box = aNode.LayoutValues();
    const float w = box.Enclosure.width;
    const float x = box.Enclosure.left;
    const TStyle& align = *aAlignNode.Style();
    // Nothing stands on the line yet, so the whole enclosure is available, less aWidth and the
    // right side of the parents.
    if (aNewLine || aPrevNodeSet.PrevSameLineIDMaxBottom == nullptr) {
        aSpace = w - aWidth - box.ParentRightWidth;
    } else if (align.Us_IsRightAlignedText && aPrevNodeSet.FirstSameLineID != nullptr) {
        // The room left of a right-aligned line: up to its first node, less that node's indent.
        TNodeExt* first = aPrevNodeSet.FirstSameLineID;
        // An entity reference is represented by its first child, whose layout is read instead.
        if (first->nodeType() == NodeType::EntityReference)
            if (auto* child = AsNodeExt(first->firstChild()))
                first = child;
        float indent = first->LayoutValues().ParentLeftWidth;
        const TNodeExt* block = first->LayoutValues().FParentBlockNode;
        if (first->HasStatus(NodeStatus::ADDINDENT) && block != nullptr)
            indent += StyleInfoOf(*block).Used.text_indent.Value;
        aSpace = first->LayoutValues().left - indent - aWidth - box.ParentRightWidth - x;
    } else if (align.Us_IsCenterAlignedText) {
        // A centred line has equal room on both sides, so the room after its end is doubled. The
        // set's x already includes aWidth, which is added back first to find that end. In an
        // enclosure from 0 to 300 with x 210 and aWidth 10, the line ends at 200 and the result is
        // 100 * 2 - 10 = 190.
        aSpace = (x + w - aPrevNodeSet.x + aWidth) * 2 - aWidth - box.ParentRightWidth;
    } else {
        // No aWidth here, since the set's x already counts it.
        aSpace = x + w - aPrevNodeSet.x - box.ParentRightWidth;
    }
}

bool TInlinePlacement::BreaksAfter(char16_t c) {
    const auto in = [c](char16_t aFrom, char16_t aTo) { return c >= aFrom && c <= aTo; };
    return in(0x0E00, 0x0E7F) || in(0x1100, 0x11FF) || in(0x2E80, 0x2FDF) || in(0x3040, 0x30FF) ||
           in(0x3130, 0x319F) || in(0x31C0, 0x31FF) || in(0x3400, 0x4DBF) || in(0x4E00, 0x9FCF) ||
           in(0xA960, 0xA97F) || in(0xAC00, 0xD7FF) || in(0xF900, 0xFAFF);
}

int32_t TInlinePlacement::BreakPosition(const QString& aText, uint8_t aWhiteSpace) {
    if (aWhiteSpace == WhiteSpaceNowrap)
        return 0;
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const char16_t c = aText.at(i).unicode();
        // The position counts the breaking character itself: "ab cd" gives 3, and a leading space
        // gives 1. Pre text breaks only at a carriage return, so there "ab cd" gives 0.
        if (c == 13 || (aWhiteSpace != WhiteSpacePre && (c == 32 || BreaksAfter(c))))
            return static_cast<int32_t>(i + 1);
    }
    return 0;
}

// Walks the following siblings and adds widths until one offers a break. For "foo" followed by
// "bar baz", the first has no break and is added whole, and the second breaks at position 4, is
// added and ends the walk. With no sibling the width is 0 and the answer is false.
bool TInlinePlacement::GetNoBreakRunWidth(const TNodeExt& aNode, float& aWidth) {
    aWidth = 0;
    bool canWrap = false;
    const bool nodeWraps = Wraps(StyleInfoOf(aNode).Computed.white_space);
    for (const TNodeExt* next = aNode.NextInLineSibling(); next != nullptr;
         next = next->NextInLineSibling()) {
        const TNodeLayout& box = next->LayoutValues();
        const uint8_t whiteSpace = StyleInfoOf(*next).Computed.white_space;
        if (const auto* text = AsTextNode(next)) {
            if (whiteSpace != WhiteSpacePre && text->FLastInlineSpace)
                break;
            const int32_t position = BreakPosition(text->nodeValue(), whiteSpace);
            // A break at position 1 comes before any visible text of the run, so it does not count
            // as a chance to wrap.
            if (Wraps(whiteSpace) && position != 1)
                canWrap = true;
            if (position == 0) {
                aWidth += text->FPreCalcPartialWidth + box.ParentLeftWidth + box.ParentRightWidth;
                continue;
            }
            // The run's end lies beyond the break, so the parents' right side is not added.
            if (position > 1)
                aWidth += text->FPreCalcPartialWidth + box.ParentLeftWidth;
            break;
        }
        if (!next->Style()->FCo_IsInLineBlock)
            break;
        if (Wraps(whiteSpace))
            canWrap = true;
        // A line may break before an atomic box that wraps, as before an ideograph.
        if (!nodeWraps || Wraps(whiteSpace))
            break;
        // Reached only when the node itself wraps and this box does not, so the box has to stay
        // with what precedes it.
        const TElementStyleInfo& info = StyleInfoOf(*next);
        aWidth += info.Used.width.Value + info.Used.margin_left.Value + info.Used.margin_right.Value;
        const auto* element = AsElementNode(next);
        if (element == nullptr || !element->IsExtendedWidth())
            aWidth += info.Computed.border_left_width.Value + info.Computed.border_right_width.Value +
                      info.Used.padding_left.Value + info.Used.padding_right.Value;
        aWidth += box.ParentLeftWidth + box.ParentRightWidth;
    }
    return canWrap;
}

namespace {

void AlignLine(TNodeExt& aNode, TPrevNodeSet& aSet, bool aFirstOnLine, float aWidth, float aShare,
               bool aRight, const TInlinePlacement::TShiftLine& aShiftLine) {
    TNodeLayout& box = aNode.Layout();
    const TEnclosureRecord& e = box.Enclosure;
    // The share of the new content by which the line start moves left: half when centred, all when
    // right-aligned.
    float d = (box.width + aWidth + box.ParentLeftWidth + box.ParentRightWidth) * aShare;
    if (aFirstOnLine) {
        const float start = aRight ? e.left + e.width - d : e.left + e.width * 0.5f - d;
        // Content wider than the enclosure starts at its left edge instead of sticking out before
        // it. Centring 80 plus an aWidth of 20 in 300 gives d 50, a start of 100 and x 120;
        // right-aligned, the start is 200.
        aSet.x = std::max(start, e.left) + aWidth + box.ParentLeftWidth;
    } else if (std::fabs(d) > Tolerance) {
        // Undoes the advance already made for this node, giving the point where the line ended
        // before it.
        const float a = aSet.x - aWidth - box.ParentLeftWidth;
        if (!aRight) {
            const float lastColumn = e.left + e.width - 1;
            // The room after a centred line equals the room before it, so limiting the shift to
            // the former keeps the line start inside. In 0 to 300, a line ending at 290 that gains
            // 60 would shift by 30, but only 10 is left.
            if (a + d - 1 - lastColumn > Tolerance)
                d = lastColumn - a + 1;
        } else if (aNode.HasStatus(NodeStatus::ADDINDENT) && e.left - (a - d) > Tolerance) {
            d = a - e.left;
        }
        if (std::fabs(d) > Tolerance) {
            TNodeExt* first = aSet.FirstSameLineID;
            if (first != nullptr && first->InternalID <= aNode.InternalID && aShiftLine)
                aShiftLine(first, aNode.InternalID, box.lineID, d);
            // Follows the shifted nodes by the same amount, so that this node still joins them
            // without a gap or overlap. It moves even when no shift callback was given.
            aSet.x -= d;
        }
    }
    box.left = aSet.x;
}

} // namespace

void TInlinePlacement::AlignLineCenter(TNodeExt& aNode, TPrevNodeSet& aPrevNodeSet, bool aFirstOnLine,
                                       float aWidth, const TShiftLine& aShiftLine) {
    AlignLine(aNode, aPrevNodeSet, aFirstOnLine, aWidth, 0.5f, false, aShiftLine);
}

void TInlinePlacement::AlignLineRight(TNodeExt& aNode, TPrevNodeSet& aPrevNodeSet, bool aFirstOnLine,
                                      float aWidth, const TShiftLine& aShiftLine) {
    AlignLine(aNode, aPrevNodeSet, aFirstOnLine, aWidth, 1.0f, true, aShiftLine);
}

TNodeExt* TInlinePlacement::PrevInLineSpaceSibling(const TNodeExt& aNode) {
    TNodeExt* previous = aNode.PrevInLineSibling();
    while (previous != nullptr) {
        const auto* element = AsElementNode(previous);
        if (element == nullptr || element->TagNumber() != HtmlTag::WBR)
            break;
        previous = previous->PrevInLineSibling();
    }
    // Lines are compared only after the WBRs are passed, so a WBR's own line number plays no part.
    if (previous == nullptr || previous->LayoutValues().lineID != aNode.LayoutValues().lineID)
        return nullptr;
    return previous;
}

void TInlinePlacement::RestoreTrimmedSpace(TNodeExt& aNode, TTextNode* aTextNode, float& aAdded,
                                           float aWidth) {
    TTextNode* text = aTextNode;
    float amount = aWidth;
    if (text == nullptr) {
        // Stays 0 unless the previous run really lost a space and its white-space collapses
        // spaces; pre and pre-wrap are left out.
        amount = 0;
        text = AsTextNode(PrevInLineSpaceSibling(aNode));
        if (text != nullptr) {
            const uint8_t whiteSpace = StyleInfoOf(*text).Computed.white_space;
            const TTextInfo* info = text->LayoutValues().TextInfo;
            if (info != nullptr && text->FTrimmedRight &&
                (whiteSpace == WhiteSpaceNormal || whiteSpace == WhiteSpaceNowrap ||
                 whiteSpace == WhiteSpacePreLine))
                amount = info->SpaceWidth;
        }
    }
    // Set before the early return, so the caller reads 0 when nothing was put back.
    aAdded = amount;
    if (std::fabs(amount) <= Tolerance || text == nullptr)
        return;
    // Width, flag and text change together. Clearing the flag stops a second call from adding the
    // space again, and TJustifiedLines later counts the spaces in this string.
    text->Layout().width += amount;
    text->FTrimmedRight = false;
    text->FTextString += QLatin1Char(' ');

    const int32_t line = aNode.LayoutValues().lineID;
    // The walk stops here without moving aNode; aAdded tells the caller how far the content before
    // it moved.
    const auto isTarget = [&aNode, line](const TNodeExt& aOther) {
        return aOther.IsHandledNode() && aOther.InternalID == aNode.InternalID &&
               aOther.LayoutValues().lineID == line;
    };
    const auto shift = [amount](TNodeExt& aOther) { aOther.Layout().left += amount; };
    // Forward in document order from the run; climbing out of a box passes it on the way.
    TNode* current = text;
    // The child to visit next, set when an in-line element is entered; otherwise the walk goes on
    // to the next sibling.
    TNode* descendTo = nullptr;
    while (true) {
        TNode* next = descendTo;
        descendTo = nullptr;
        if (next == nullptr)
            next = current->nextSibling();
        while (next == nullptr) {
            current = current->parentNode();
            if (current == nullptr)
                return; // the end of the document
            if (auto* ancestor = AsNodeExt(current)) {
                if (isTarget(*ancestor))
                    return;
                if (ancestor->LayoutValues().lineID == line) {
                    // For a run inside a bold element followed by more text, the element starts
                    // before the run and grows by the space, while the text after it moves. An
                    // element entered after the run is moved here as a whole, once its children
                    // are done.
                    if (ancestor->InternalID < text->InternalID)
                        ancestor->Layout().width += amount; // it holds the run
                    else
                        shift(*ancestor);
                }
            }
            next = current->nextSibling();
        }
        current = next;
        auto* node = AsNodeExt(current);
        if (node == nullptr)
            continue;
        if (isTarget(*node))
            return;
        // Skips the node together with its children, as nothing is set to descend into.
        if (!node->IsHandledNode() || node->IsIgnored())
            continue;
        const TStyle& style = *node->Style();
        if (style.FCo_IsInLineModifier || node->nodeType() == NodeType::EntityReference) {
            // An in-line element with children is entered and gets its own shift on the way out;
            // moving it here too would count the space twice. Without children, or with position 3
            // or 4, it is moved here and not entered.
            const uint8_t position = StyleInfoOf(*node).Computed.position;
            if (node->firstChild() != nullptr && position != 3 && position != 4)
                descendTo = node->firstChild();
            else
                shift(*node);
        } else if (AsTextNode(node) != nullptr || style.FCo_IsInLineBlock || style.Co_IsInlineNode) {
            shift(*node);
        }
    }
}
