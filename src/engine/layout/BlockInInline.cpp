#include "engine/layout/BlockInInline.h"

#include <vector>

#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/NodeExtCast.h"
#include "engine/dom/Style.h"
#include "engine/parser/Element.h"

namespace {

constexpr uint8_t DisplayBlock = 1;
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

// A block-level box in flow: it breaks the lines of an in-line element that holds it.
bool IsFlowBlock(const TNode& aNode) {
    const TNodeExt* node = AsNodeExt(&aNode);
    return node != nullptr && IsShownElement(*node) && node->Style()->FCo_IsBlockNode && !OutOfFlow(*node);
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

// Nodes that put nothing on a line: comments, blank text, hidden, floating and positioned boxes.
bool PutsNothingOnALine(const TNode& aNode) {
    const TNodeExt* node = AsNodeExt(&aNode);
    if (node == nullptr || aNode.nodeType() == NodeType::Comment)
        return true;
    if (aNode.nodeType() == NodeType::Element)
        return !IsShownElement(*node) || OutOfFlow(*node);
    return IsBlankText(aNode);
}

bool IsInlineElement(const TNode& aNode) {
    const TNodeExt* node = AsNodeExt(&aNode);
    return node != nullptr && IsShownElement(*node) && node->Style()->FCo_IsInLineModifier;
}

// Whether nothing before aElement shares its first line: the nearest sibling that puts something
// on a line is a block, or there is none up to the containing block.
bool StartsALine(const TNode& aElement) {
    for (const TNode* node = &aElement; node != nullptr;) {
        const TNode* previous = node->previousSibling();
        while (previous != nullptr && PutsNothingOnALine(*previous))
            previous = previous->previousSibling();
        if (previous != nullptr)
            return IsFlowBlock(*previous);
        node = node->parentNode();
        if (node == nullptr || !IsInlineElement(*node))
            return true;
    }
    return true;
}

bool EndsALine(const TNode& aElement) {
    for (const TNode* node = &aElement; node != nullptr;) {
        const TNode* next = node->nextSibling();
        while (next != nullptr && PutsNothingOnALine(*next))
            next = next->nextSibling();
        if (next != nullptr)
            return IsFlowBlock(*next);
        node = node->parentNode();
        if (node == nullptr || !IsInlineElement(*node))
            return true;
    }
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

bool HoldsFlowBlock(const TNode& aElement) {
    for (const TNode* child = aElement.firstChild(); child != nullptr; child = child->nextSibling())
        if (IsFlowBlock(*child))
            return true;
    return false;
}

bool LaidOutAsBlock(TElement& aElement) {
    return IsInlineElement(aElement) && !OutOfFlow(aElement) && HoldsFlowBlock(aElement) &&
           HasNoEdges(aElement) && StartsALine(aElement) && EndsALine(aElement);
}

} // namespace

void TBlockInInline::Split(TElement& aRoot) {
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
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        TElement& element = **it;
        if (!LaidOutAsBlock(element))
            continue;
        TComputedStyleRecord& c = StyleInfoOf(element).Computed;
        c.display = c.display_copy = DisplayBlock;
        element.SetSpecifiedDisplayProperties(DisplayBlock);
        element.SetComputedDisplayProperties(DisplayBlock);
    }
}
