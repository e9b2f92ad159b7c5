#include "engine/layout/BlockInInline.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/css/AutoElement.h"
#include "engine/css/BackgroundFields.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/NodeStyleCalculator.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/NodeExtCast.h"
#include "engine/dom/Style.h"
#include "engine/parser/Element.h"

namespace {

constexpr uint8_t DisplayBlock = 1;
constexpr uint8_t DisplayInline = 2;
constexpr uint8_t DisplayInlineBlock = 12;
constexpr uint8_t DirectionRtl = 2;
constexpr auto WhiteSpaceNormal = static_cast<uint8_t>(TCSSWhiteSpace::Normal);
constexpr auto WhiteSpaceNowrap = static_cast<uint8_t>(TCSSWhiteSpace::Nowrap);

bool IsShownElement(const TNodeExt& aNode) {
    return aNode.nodeType() == NodeType::Element && aNode.Style() != nullptr && !aNode.IsIgnored() &&
           !aNode.Style()->FSp_Ignore;
}

bool OutOfFlow(const TNodeExt& aNode) {
    const uint8_t f = StyleInfoOf(aNode).Computed.float_;
    return aNode.Style()->IsPositionAbsoluteOrFixed() || f == AlignCode::Left || f == AlignCode::Right;
}

bool IsInlineElement(const TNode& aNode) {
    const TNodeExt* node = AsNodeExt(&aNode);
    return node != nullptr && IsShownElement(*node) && node->Style()->FCo_IsInLineModifier;
}

// White space that collapses away at a line's start or end.
bool IsBlankText(const TNode& aNode) {
    if (aNode.nodeType() != NodeType::Text)
        return false;
    const TNodeExt* text = AsNodeExt(&aNode);
    const TNodeExt* parent = AsNodeExt(aNode.parentNode());
    if (text == nullptr || parent == nullptr || parent->Style() == nullptr)
        return false;
    const uint8_t whiteSpace = StyleInfoOf(*parent).Computed.white_space;
    if (whiteSpace != 0 && whiteSpace != WhiteSpaceNormal && whiteSpace != WhiteSpaceNowrap)
        return false;
    for (const QChar c : aNode.nodeValue())
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f')
            return false;
    return true;
}

bool IsZeroLength(const TDoubleTypeStyle& aLength) {
    return aLength.ValueType == UnitCode::Auto || aLength.Value == 0;
}

// No margin, border or padding: the element's own edges would open pieces of lines.
bool HasNoEdges(const TNodeExt& aNode) {
    const TComputedStyleRecord& c = StyleInfoOf(aNode).Computed;
    for (const TDoubleTypeStyle* length :
         {&c.margin_left, &c.margin_right, &c.margin_top, &c.margin_bottom, &c.padding_left, &c.padding_right,
          &c.padding_top, &c.padding_bottom, &c.border_left_width, &c.border_right_width, &c.border_top_width,
          &c.border_bottom_width})
        if (!IsZeroLength(*length))
            return false;
    return true;
}

// The empty box that holds the edges of a split element on a line of their own; neither the
// before nor the after box of generated content, so selectors pass over it.
bool IsEdgeBox(const TNode* aNode) {
    if (aNode == nullptr || !aNode->Is_AUTO_TAG())
        return false;
    const auto& box = static_cast<const TAUTO_Element&>(*aNode);
    return !box.FIsBefore && !box.FIsAfter;
}

using TEdgesOf = TAUTO_Element::TEdgesOf;

// An edge box that holds the edges of the element aOwner names, seen from the box.
bool IsEdgeBox(const TNode* aNode, TEdgesOf aOwner) {
    return IsEdgeBox(aNode) && static_cast<const TAUTO_Element&>(*aNode).FEdgesOf == aOwner;
}

// An edge box in aElement at its start (aLeading) or end, laid out as aDisplay; nullptr when none.
TNode* InsideEdgeBox(const TElement& aElement, bool aLeading, uint8_t aDisplay) {
    TNode* box = aLeading ? aElement.firstChild() : aElement.lastChild();
    return IsEdgeBox(box, TEdgesOf::Parent) && StyleInfoOf(*AsNodeExt(box)).Computed.display == aDisplay
               ? box
               : nullptr;
}

// The edge box beside aElement, before it for its start (aLeading) or after it for its end;
// nullptr when none.
TNode* BesideEdgeBox(const TElement& aElement, bool aLeading) {
    TNode* box = aLeading ? aElement.previousSibling() : aElement.nextSibling();
    return IsEdgeBox(box, aLeading ? TEdgesOf::Next : TEdgesOf::Previous) ? box : nullptr;
}

// Takes away the edge boxes an earlier run put at aElement's start (aLeading) or end that the
// way it is laid out now has no use for: beside it, and in it as aDisplay.
void DropEdgeBoxes(TElement& aElement, bool aLeading, uint8_t aDisplay) {
    if (TNode* box = BesideEdgeBox(aElement, aLeading); box != nullptr)
        (void)aElement.parentNode()->removeChild(box);
    if (TNode* box = InsideEdgeBox(aElement, aLeading, aDisplay); box != nullptr)
        (void)aElement.removeChild(box);
}

// Whether the element's margin, border or padding on its left side (aLeft) or right side is
// non-zero: those edges keep a line even where nothing else is on it.
bool HasEdgeOn(const TNodeExt& aNode, bool aLeft) {
    const TComputedStyleRecord& c = StyleInfoOf(aNode).Computed;
    const auto left = {&c.margin_left, &c.border_left_width, &c.padding_left};
    const auto right = {&c.margin_right, &c.border_right_width, &c.padding_right};
    for (const TDoubleTypeStyle* length : aLeft ? left : right)
        if (!IsZeroLength(*length))
            return true;
    return false;
}

// An element laid out as a block keeps none of its in-line edges: those above and below move no
// line, and those on its left or right are held by an edge box (TakeEdgesOf).
void DropEdges(TElement& aElement) {
    TComputedStyleRecord& c = StyleInfoOf(aElement).Computed;
    for (TDoubleTypeStyle* length :
         {&c.margin_left, &c.margin_right, &c.margin_top, &c.margin_bottom, &c.padding_left, &c.padding_right,
          &c.padding_top, &c.padding_bottom, &c.border_left_width, &c.border_right_width, &c.border_top_width,
          &c.border_bottom_width})
        if (!IsZeroLength(*length))
            length->Value = 0;
}

bool IsBlankOrComment(const TNode& aNode) {
    return aNode.nodeType() == NodeType::Comment || AsNodeExt(&aNode) == nullptr || IsBlankText(aNode);
}

// An in-line element with no edges and nothing in it, such as the empty anchors that documentation
// generators put before headings.
bool IsEmptyInline(const TNode& aNode) {
    if (!IsInlineElement(aNode) || static_cast<const TElement&>(aNode).EmptyNode() ||
        !HasNoEdges(*AsNodeExt(&aNode)))
        return false;
    for (const TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling())
        if (!IsBlankOrComment(*child))
            return false;
    return true;
}

// Nodes that put nothing on a line: comments, blank text, empty in-line elements, hidden, floating
// and positioned boxes.
bool PutsNothingOnALine(const TNode& aNode) {
    const TNodeExt* node = AsNodeExt(&aNode);
    if (node == nullptr || aNode.nodeType() == NodeType::Comment || IsEdgeBox(&aNode))
        return true;
    if (aNode.nodeType() == NodeType::Element)
        return !IsShownElement(*node) || OutOfFlow(*node) || IsEmptyInline(aNode);
    return IsBlankText(aNode);
}

// The in-line elements that are laid out as blocks. Whether one begins its line can depend on a
// sibling that holds blocks itself, so every element that might be one is taken first, and those
// that cannot be are dropped until none is.
class TSplitElements {
public:
    explicit TSplitElements(const std::vector<TElement*>& aElements) {
        for (TElement* element : aElements)
            if (IsInlineElement(*element) && !OutOfFlow(*element) &&
                !(HasEdgeOn(*element, true) && HasEdgeOn(*element, false)))
                FChosen.insert(element);
    }

    // Drops the elements that break no block, or whose content before its first block or after its
    // last would share a line with content outside; aElements has inner elements before those
    // holding them.
    void Settle(const std::vector<TElement*>& aElements) {
        constexpr int MaxRounds = 8;
        bool dropped = true;
        for (int round = 0; dropped && round < MaxRounds; ++round) {
            dropped = false;
            for (TElement* element : aElements)
                if (FChosen.contains(element) &&
                    (!HoldsFlowBlock(*element) ||
                     !(BlankUpToABlock(*element, true) || StartsALine(*element)) ||
                     !(BlankUpToABlock(*element, false) || EndsALine(*element)))) {
                    FChosen.erase(element);
                    dropped = true;
                }
        }
    }
    [[nodiscard]] bool Contains(TElement* aElement) const { return FChosen.contains(aElement); }

    // Whether content outside aElement shares the line of its start (aLeading) or of its end.
    [[nodiscard]] bool SharesItsLine(const TElement& aElement, bool aLeading) const {
        return aLeading ? !StartsALine(aElement) : !EndsALine(aElement);
    }

    // Whether all aElement puts on lines of its own are its edges: everything else in it is a block.
    [[nodiscard]] bool HoldsOnlyBlocks(const TElement& aElement) const {
        for (const TNode* child = aElement.firstChild(); child != nullptr; child = child->nextSibling())
            if (!IsFlowBlock(*child) && !PutsNothingOnALine(*child))
                return false;
        return true;
    }

    // Whether an in-line element that stays in-line needs a box before its first block (aLeading)
    // or after its last: its edges on that side have nothing else of its own to share a line with.
    // Where one side needs it and the other side is blank as well, that side gets one too: the
    // lines after the element's blocks are counted from its last box.
    [[nodiscard]] bool NeedsEdgeBox(const TElement& aElement, bool aLeading) const {
        if (!IsInlineElement(aElement) || OutOfFlow(aElement) || FChosen.contains(&aElement) ||
            !HoldsFlowBlock(aElement) || !BlankUpToABlock(aElement, aLeading))
            return false;
        return HasEdgeOn(aElement, aLeading) ||
               (HasEdgeOn(aElement, !aLeading) && BlankUpToABlock(aElement, !aLeading));
    }

private:
    // A block-level box in flow: it breaks the lines of an in-line element that holds it.
    [[nodiscard]] bool IsFlowBlock(const TNode& aNode) const {
        const TNodeExt* node = AsNodeExt(&aNode);
        if (node == nullptr || !IsShownElement(*node) || OutOfFlow(*node))
            return false;
        return !IsEdgeBox(&aNode) && (node->Style()->FCo_IsBlockNode || FChosen.contains(&aNode));
    }

    [[nodiscard]] bool HoldsFlowBlock(const TNode& aElement) const {
        for (const TNode* child = aElement.firstChild(); child != nullptr; child = child->nextSibling())
            if (IsFlowBlock(*child))
                return true;
        return false;
    }

    // Whether the in-line content of aElement before its first block (aLeading) or after its last
    // puts nothing on a line.
    [[nodiscard]] bool BlankUpToABlock(const TNode& aElement, bool aLeading) const {
        for (const TNode* child = aLeading ? aElement.firstChild() : aElement.lastChild(); child != nullptr;
             child = aLeading ? child->nextSibling() : child->previousSibling()) {
            if (IsFlowBlock(*child))
                return true;
            if (!PutsNothingOnALine(*child))
                return false;
        }
        return true;
    }

    // Whether nothing before aElement shares its first line: the nearest sibling that puts
    // something on a line is a block, or there is none up to the containing block.
    [[nodiscard]] bool StartsALine(const TNode& aElement) const {
        return AloneOnItsSide(aElement, &TNode::previousSibling);
    }
    [[nodiscard]] bool EndsALine(const TNode& aElement) const {
        return AloneOnItsSide(aElement, &TNode::nextSibling);
    }
    [[nodiscard]] bool AloneOnItsSide(const TNode& aElement, TNode* (TNode::*aStep)() const) const {
        for (const TNode* node = &aElement; node != nullptr;) {
            const TNode* sibling = (node->*aStep)();
            while (sibling != nullptr && PutsNothingOnALine(*sibling))
                sibling = (sibling->*aStep)();
            if (sibling != nullptr)
                return IsFlowBlock(*sibling);
            // The edge of a block, or of an element laid out as one, begins and ends lines.
            node = node->parentNode();
            if (node == nullptr || !IsInlineElement(*node) || FChosen.contains(node))
                return true;
        }
        return true;
    }

    std::unordered_set<const TNode*> FChosen;
};

} // namespace

namespace {

// Puts an empty in-line box at aElement's start (aLeading) or end when its edges need a line
// there, or takes away the one an earlier run put there when they need none now.
void KeepEdgeBox(TElement& aElement, bool aNeeded, bool aLeading, const TNodeStyleCalculator& aCalculator) {
    DropEdgeBoxes(aElement, aLeading, DisplayInline);
    TNode* present = aLeading ? aElement.firstChild() : aElement.lastChild();
    if (IsEdgeBox(present, TEdgesOf::Parent) == aNeeded)
        return;
    if (!aNeeded) {
        (void)aElement.removeChild(present);
        return;
    }
    TNode* document = aElement.ownerDocument() != nullptr ? aElement.ownerDocument() : &aElement;
    auto made = std::make_unique<TAUTO_Element>(document);
    StyleInfoOf(*made).CreateSelfManagedStyle().display = DisplayInlineBlock;
    auto* box = static_cast<TAUTO_Element*>(aLeading ? aElement.insertBefore(std::move(made), present)
                                                     : aElement.appendChild(std::move(made)));
    box->CopyNodeInfo();
    aCalculator.Sp_SetAllProperties(*box);
    aCalculator.Co_CalculateStyle(*box);
    aElement.SetStatusFlags(NodeStatus::HASCHILDREN, true);
}

// Puts the edge box of aElement's start (aLeading) or end in it or, where aBeside, beside it, as
// an empty in-line box, and takes away those an earlier run put where none is needed now. Answers
// the box, nullptr when there is none.
TAUTO_Element* KeepEdgeBoxOfBlock(TElement& aElement, bool aNeeded, bool aLeading, bool aBeside,
                                  uint8_t aDisplay, const TNodeStyleCalculator& aCalculator) {
    TNode* parent = aElement.parentNode();
    if (aBeside && parent == nullptr)
        aNeeded = false;
    const uint8_t otherDisplay = aDisplay == DisplayInline ? DisplayInlineBlock : DisplayInline;
    if (TNode* box = InsideEdgeBox(aElement, aLeading, otherDisplay); box != nullptr)
        (void)aElement.removeChild(box);
    if (TNode* box = InsideEdgeBox(aElement, aLeading, aDisplay); box != nullptr && (!aNeeded || aBeside))
        (void)aElement.removeChild(box);
    if (TNode* box = BesideEdgeBox(aElement, aLeading); box != nullptr && (!aNeeded || !aBeside))
        (void)parent->removeChild(box);
    if (!aNeeded)
        return nullptr;
    if (TNode* box =
            aBeside ? BesideEdgeBox(aElement, aLeading) : InsideEdgeBox(aElement, aLeading, aDisplay);
        box != nullptr && StyleInfoOf(*AsNodeExt(box)).Computed.display == aDisplay)
        return static_cast<TAUTO_Element*>(box);
    if (TNode* box = BesideEdgeBox(aElement, aLeading); box != nullptr)
        (void)parent->removeChild(box);
    TNode* document = aElement.ownerDocument() != nullptr ? aElement.ownerDocument() : &aElement;
    auto made = std::make_unique<TAUTO_Element>(document);
    made->FEdgesOf = !aBeside ? TEdgesOf::Parent : aLeading ? TEdgesOf::Next : TEdgesOf::Previous;
    StyleInfoOf(*made).CreateSelfManagedStyle().display = aDisplay;
    TNode* host = aBeside ? parent : &aElement;
    TNode* before = aBeside ? (aLeading ? static_cast<TNode*>(&aElement) : aElement.nextSibling())
                            : (aLeading ? aElement.firstChild() : nullptr);
    auto* box = static_cast<TAUTO_Element*>(before != nullptr ? host->insertBefore(std::move(made), before)
                                                              : host->appendChild(std::move(made)));
    box->CopyNodeInfo();
    aCalculator.Sp_SetAllProperties(*box);
    aCalculator.Co_CalculateStyle(*box);
    if (host->nodeType() == NodeType::Element)
        static_cast<TElement*>(host)->SetStatusFlags(NodeStatus::HASCHILDREN, true);
    return box;
}

// An edge box of aElement takes the element's margin, border and padding on its left side (aLeft)
// or right side, which the element laid out as a block gives up.
void TakeSideEdgesOf(const TElement& aElement, TAUTO_Element& aBox, bool aLeft) {
    const TComputedStyleRecord& from = StyleInfoOf(aElement).Computed;
    TComputedStyleRecord& to = StyleInfoOf(aBox).Computed;
    if (aLeft) {
        to.margin_left = from.margin_left;
        to.padding_left = from.padding_left;
        to.border_left_width = from.border_left_width;
        to.border_style_left = from.border_style_left;
        to.border_color_left = from.border_color_left;
    } else {
        to.margin_right = from.margin_right;
        to.padding_right = from.padding_right;
        to.border_right_width = from.border_right_width;
        to.border_style_right = from.border_style_right;
        to.border_color_right = from.border_color_right;
    }
}

// As the piece of aElement on its line, the box takes them with its borders and padding above and
// below, its font (it may stand beside the element) and, where aBackground, its background.
void TakeEdgesOf(const TElement& aElement, TAUTO_Element& aBox, bool aLeft, bool aBackground) {
    TakeSideEdgesOf(aElement, aBox, aLeft);
    const TComputedStyleRecord& from = StyleInfoOf(aElement).Computed;
    TComputedStyleRecord& to = StyleInfoOf(aBox).Computed;
    to.padding_top = from.padding_top;
    to.padding_bottom = from.padding_bottom;
    to.border_top_width = from.border_top_width;
    to.border_style_top = from.border_style_top;
    to.border_color_top = from.border_color_top;
    to.border_bottom_width = from.border_bottom_width;
    to.border_style_bottom = from.border_style_bottom;
    to.border_color_bottom = from.border_color_bottom;
    to.font_family = from.font_family;
    to.font_size = from.font_size;
    to.font_style = from.font_style;
    to.font_variant = from.font_variant;
    to.font_weight = from.font_weight;
    to.line_height = from.line_height;
    to.color = from.color;
    if (aBackground)
        CopyBackground(from, to);
}

// Whether the piece of aNode on the line of its left edges (aLeft) or right ones paints something:
// a border there or above or below, or, where aBackground, a background.
bool PaintsOnItsLine(const TNodeExt& aNode, bool aLeft, bool aBackground) {
    const TComputedStyleRecord& c = StyleInfoOf(aNode).Computed;
    for (const TDoubleTypeStyle* width :
         {aLeft ? &c.border_left_width : &c.border_right_width, &c.border_top_width, &c.border_bottom_width})
        if (!IsZeroLength(*width))
            return true;
    const int32_t color = c.background_color.Value;
    const bool image = !c.background_image.Value.isEmpty() &&
                       c.background_image.Value.compare(u"none", Qt::CaseInsensitive) != 0;
    return aBackground && ((color != ColorCode::NoColor && color != ColorCode::Transparent) || image);
}

// A block's background would cover its blocks, which an in-line element's does not.
void DropBackground(TElement& aElement) {
    TComputedStyleRecord& c = StyleInfoOf(aElement).Computed;
    c.background_color = TColorStyle {};
    c.background_image = TStringTypeStyle {};
}

} // namespace

void TBlockInInline::Split(TElement& aRoot, const TNodeStyleCalculator& aCalculator) {
    std::vector<TElement*> elements;
    std::vector<TNode*> pending {&aRoot};
    while (!pending.empty()) {
        TNode* node = pending.back();
        pending.pop_back();
        if (node->nodeType() != NodeType::Element)
            continue;
        elements.push_back(static_cast<TElement*>(node));
        for (TNode* child = node->lastChild(); child != nullptr; child = child->previousSibling())
            pending.push_back(child);
    }
    // Children come after their parents in that order: from its end, inner elements go first.
    std::reverse(elements.begin(), elements.end());
    TSplitElements split(elements);
    split.Settle(elements);
    for (TElement* element : elements) {
        if (IsEdgeBox(element))
            continue;
        if (!split.Contains(element)) {
            // Decided before any box goes in: a box is never a sibling of the elements asked about.
            const bool leading = split.NeedsEdgeBox(*element, true);
            const bool trailing = split.NeedsEdgeBox(*element, false);
            KeepEdgeBox(*element, leading, true, aCalculator);
            KeepEdgeBox(*element, trailing, false, aCalculator);
            continue;
        }
        // An element with edges on one side only keeps them on a line on that side (before its
        // first block for the left ones): as a block with an edge box there, in it or beside it
        // where content outside shares that line, its other side takes no line. The boxes paint
        // its background where it holds nothing but blocks (otherwise the block does) and its
        // borders, as an in-line box whose borders and padding above and below move no line; a
        // box that paints nothing is an inline-block, whose margins count as the line's content.
        // Right to left, the element starts with its right edges and ends with its left ones.
        const bool onlyBlocks = split.HoldsOnlyBlocks(*element);
        const bool rtl = StyleInfoOf(*element).Computed.direction == DirectionRtl;
        for (const bool leading : {true, false}) {
            const bool left = leading != rtl;
            const bool edges = HasEdgeOn(*element, left);
            const uint8_t display =
                PaintsOnItsLine(*element, left, onlyBlocks) ? DisplayInline : DisplayInlineBlock;
            TAUTO_Element* box = KeepEdgeBoxOfBlock(
                *element, edges, leading, split.SharesItsLine(*element, leading), display, aCalculator);
            if (box != nullptr && display == DisplayInline)
                TakeEdgesOf(*element, *box, left, onlyBlocks);
            else if (box != nullptr)
                TakeSideEdgesOf(*element, *box, left);
        }
        DropEdges(*element);
        if (onlyBlocks)
            DropBackground(*element);
        TComputedStyleRecord& c = StyleInfoOf(*element).Computed;
        c.display = c.display_copy = DisplayBlock;
        element->SetSpecifiedDisplayProperties(DisplayBlock);
        element->SetComputedDisplayProperties(DisplayBlock);
    }
}
