/*
 * Estimates the least width an element can take by recursion over its subtree. ChildrenMinWidth
 * feeds a TMinWidthFold with one record per shown child, Child classifies the node and measures
 * it, and ElementMinWidth applies the element's own width limits and edges. In-line elements
 * return a summary instead of a width, so that unbreakable runs can continue across their borders.
 * Table estimates and text widths must exist beforehand, as they are only read here.
 */
#include "engine/layout/InlineMinWidth.h"

#include <algorithm>

#include "engine/css/UsedStyleCalculator.h"
#include "engine/layout/BoxEdges.h"
#include "engine/layout/LayoutContext.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/OriginLines.h"
#include "engine/parser/EntityReference.h"
#include "engine/parser/TextWhiteSpace.h"

using namespace BoxEdges;

namespace {

bool Nowrap(const TNodeExt& aNode) {
    return Computed(aNode).white_space == TextWhiteSpace::Nowrap;
}
bool Shown(const TNodeExt& aNode) {
    return aNode.IsHandledNode() && !aNode.IsIgnored() && aNode.Style() != nullptr;
}

} // namespace

// Without a text flow, text contributes an empty summary.
TMinWidthSummary TInlineMinWidth::Text(const TNodeExt& aNode) const {
    return FFlow != nullptr ? FFlow->TextMinWidth(aNode) : TMinWidthSummary {};
}

float TInlineMinWidth::ChildrenMinWidth(TElement& aElement) {
    const TNestingGuard guard;
    // Beyond the nesting limit the content counts as 0, which bounds the recursion at the price of
    // a low estimate.
    if (guard.TooDeep() || !aElement.HandledChildren())
        return 0;
    TMinWidthFold fold;
    for (TNode* child = aElement.firstChild(); child != nullptr; child = child->nextSibling())
        if (TNodeExt* node = AsNodeExt(child); node != nullptr && Shown(*node))
            fold.Add(Child(*node, Nowrap(*node), fold));
    return fold.Result();
}

TMinWidthChild TInlineMinWidth::Child(TNodeExt& aNode, bool aNowrap, TMinWidthFold& aFold) {
    using K = TMinWidthChildKind;
    TMinWidthChild c;
    c.Nowrap = aNowrap;
    if (aNode.nodeType() == NodeType::EntityReference) {
        c.Kind = K::EntityReference;
        if (const TNodeExt* text = AsNodeExt(aNode.firstChild()))
            c.Summary = Text(*text);
        // Set after the text's summary is assigned, which would otherwise overwrite it.
        c.Summary.NoBreakSpace = static_cast<const TEntityReference&>(aNode).IsNBSP();
        return c;
    }
    TElement* element = AsElementNode(&aNode);
    if (element == nullptr) {
        c.Kind = K::Text;
        c.Summary = Text(aNode);
        return c;
    }
    const TStyle& s = *element->Style();
    const int32_t tag = element->TagNumber();
    // The order of the tests matters: a positioned box can also carry block or inline-block flags
    // and must be taken as positioned.
    if (tag == HtmlTag::BR || tag == HtmlTag::WBR) {
        c.Kind = K::LineBreak;
    } else if (s.IsPositionAbsoluteOrFixed()) {
        c.Kind = K::Positioned;
        c.Width = ElementMinWidth(*element);
        c.BlockLevel = s.FCo_IsBlockNode && !s.FCo_IsInLineBlock;
    } else if (s.FCo_IsInLineBlock || s.Us_VOIDINLINE) {
        c.Kind = K::InlineBlock;
        c.Width = ElementMinWidth(*element);
        // An atomic box wraps by the white space around it, its parent's.
        if (const TNodeExt* parent = AsNodeExt(element->parentNode()); parent != nullptr && parent->Style())
            c.Nowrap = Nowrap(*parent);
    } else if (s.FCo_IsBlockNode || s.FCo_IsTable || s.Co_IsTableElement) {
        c.Kind = K::Block;
        c.Width = ElementMinWidth(*element);
    } else {
        c.Kind = K::InlineElement;
        c.Summary = InlineElementSummary(*element, aFold);
    }
    return c;
}

TMinWidthSummary TInlineMinWidth::InlineElementSummary(TElement& aElement, const TMinWidthFold& aOuter) {
    const TNestingGuard guard;
    if (guard.TooDeep() || !aElement.HandledChildren() || aElement.firstChild() == nullptr)
        return {};
    // The fold opens with the left edge and the outer fold's last state, so a no-break space or
    // joined atomic box before the element still binds to its first child.
    TMinWidthFold fold(LeftEdge(aElement), aOuter.PrevNoBreakSpace(), aOuter.PrevJoinedAtomic());
    for (TNode* child = aElement.firstChild(); child != nullptr; child = child->nextSibling()) {
        TNodeExt* node = AsNodeExt(child);
        if (node == nullptr || !Shown(*node) || node->Style()->IsPositionAbsoluteOrFixed())
            continue;
        fold.Add(Child(*node, Nowrap(*node), fold));
    }
    return fold.ElementSummary(RightEdge(aElement));
}

float TInlineMinWidth::ElementMinWidth(TElement& aElement) {
    const TStyle& s = *aElement.Style();
    // Tables are estimated inside out before their containers.
    if (s.FCo_IsTable) {
        const TCoordOrigInfo* origin = CoordOrigInfoOf(&aElement);
        return origin != nullptr && IsSet(origin->EstimatedMinWidth) ? origin->EstimatedMinWidth : 0;
    }
    const TUsedStyleRecord& u = Used(aElement);
    const TComputedStyleRecord& c = Computed(aElement);
    const bool extended = aElement.IsExtendedWidth();
    float b = 0;
    // Without content only a fixed width counts; auto, shrink and percentage widths give 0.
    if (aElement.firstChild() == nullptr || !aElement.HandledChildren()) {
        if (!IsAutoOrShrink(u.width) && !IsPercent(c.width))
            b = u.width.Value;
    } else {
        b = ChildrenMinWidth(aElement);
        // The width properties of such an element include padding and border, so b must as well
        // before it is compared with them.
        if (extended)
            b += HorzPaddingBorder(aElement);
    }
    // A list item's width can only raise the estimate, whereas the branch below lets a fixed width
    // replace it, even with a smaller one.
    if (s.Co_IsListItem) {
        if (!IsPercent(c.width) && u.width.Value > b)
            b = u.width.Value;
    } else if (s.FCo_IsBlockNode || s.FCo_IsInLineBlock || s.IsPositionAbsoluteOrFixed()) {
        // A fieldset's own width never goes below its content's.
        if (!IsAutoOrShrink(u.width) && !IsPercent(c.width))
            b = aElement.Is_FIELDSET_TAG() ? std::max(b, u.width.Value) : u.width.Value;
        // The maximum is applied before the minimum, so the minimum wins: content 200, maximum 150
        // and minimum 180 give 180.
        if (u.max_width.ValueType != UnitCode::KeywordNone && !IsPercent(c.max_width) &&
            u.max_width.Value < b)
            b = u.max_width.Value;
        if (Greater(u.min_width.Value, 0) && !IsPercent(c.min_width) && u.min_width.Value > b)
            b = u.min_width.Value;
    }
    const float margins = u.margin_left.Value + u.margin_right.Value;
    const float result = b + (extended ? margins : HorzEdges(aElement));
    // Stored without the margins, which only the returned value includes.
    if (s.FCo_IsCoordSystemOrigin)
        CoordOrigInfoOf(&aElement, true)->EstimatedMinWidth = b;
    // An element with nothing but margins counts as 0: b = 0 with margins of 20 returns 0, not 20.
    return Same(result, margins) ? 0 : result;
}
