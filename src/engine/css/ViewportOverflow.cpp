/*
 * Decides, per axis, which overflow a page's viewport takes and which element supplied it. OfPage
 * reads the computed values of the root and of its first BODY child and hands them to Axis, which
 * prefers the root, then the body, then the frame's scrolling. GivesAxis applies the same
 * precedence from the element's side, so a change to one must be made in the other too.
 */
#include "engine/css/ViewportOverflow.h"

#include "engine/css/ElementStyleInfo.h"
#include "engine/parser/Element.h"
#include "engine/parser/HtmlTag.h"

namespace {

bool IsTag(const TNode* aNode, int32_t aTag) {
    const auto* element = dynamic_cast<const TElement*>(aNode);
    return element != nullptr && element->TagNumber() == aTag;
}

// The root element: the HTML element right below the document.
bool IsRoot(const TNodeExt& aNode) {
    return IsTag(&aNode, HtmlTag::HTML) && aNode.parentNode() != nullptr &&
           aNode.parentNode()->nodeType() == NodeType::Document;
}

uint8_t Computed(const TNodeExt& aNode, bool aHorizontal) {
    if (aNode.Style() == nullptr)
        return 0;
    const TComputedStyleRecord& c = StyleInfoOf(aNode).Computed;
    return aHorizontal ? c.overflow_x : c.overflow_y;
}

// 0 means no value, from a missing body or a node without a style, and counts like Visible.
bool Shows(uint8_t aOverflow) {
    return aOverflow != 0 && aOverflow != TViewportOverflow::Visible;
}

const TNodeExt* BodyOf(const TNodeExt& aRoot) {
    for (TNode* child = aRoot.firstChild(); child != nullptr; child = child->nextSibling())
        if (IsTag(child, HtmlTag::BODY))
            return dynamic_cast<const TNodeExt*>(child);
    return nullptr;
}

} // namespace

uint8_t TViewportOverflow::Axis(uint8_t aRoot, uint8_t aBody, uint8_t aScrolling) {
    // Root 1, body 2 gives 2 (Hidden); with both 1, scrolling 2 gives 3 (Scroll).
    if (Shows(aRoot))
        return aRoot;
    if (Shows(aBody))
        return aBody;
    return aScrolling == ScrollingYes ? Scroll : aScrolling == ScrollingNo ? Hidden : Auto;
}

uint8_t TViewportOverflow::OfPage(const TElement* aRoot, uint8_t aScrolling, bool aHorizontal) {
    if (aRoot == nullptr)
        return Axis(0, 0, aScrolling);
    const TNodeExt* body = BodyOf(*aRoot);
    return Axis(Computed(*aRoot, aHorizontal), body != nullptr ? Computed(*body, aHorizontal) : 0,
                aScrolling);
}

bool TViewportOverflow::GivesAxis(const TNodeExt& aNode, bool aHorizontal) {
    if (IsRoot(aNode))
        return Shows(Computed(aNode, aHorizontal));
    const auto* parent = dynamic_cast<const TNodeExt*>(aNode.parentNode());
    // A second BODY fails the BodyOf test, just as OfPage ignores it.
    return IsTag(&aNode, HtmlTag::BODY) && parent != nullptr && IsRoot(*parent) &&
           BodyOf(*parent) == &aNode && !Shows(Computed(*parent, aHorizontal)) &&
           Shows(Computed(aNode, aHorizontal));
}
