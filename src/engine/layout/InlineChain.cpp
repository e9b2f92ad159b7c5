/*
 * Rebuilds the doubly linked in-line order in one recursive walk of the tree. The last box joined
 * travels by reference through LinkNode and LinkChildren; handing on the same variable continues
 * an order, a fresh null one starts another.
 */
#include "engine/layout/InlineChain.h"

#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/Style.h"
#include "engine/layout/NodeCasts.h"
#include "engine/parser/Element.h"
#include "engine/parser/TextNode.h"

namespace {

// The next link is cleared here and filled by the following Join, so the last box of an order ends
// in null whatever an earlier run left.
void Join(TNodeExt& aNode, TNodeExt*& aPrevious) {
    TNodeLayout& box = aNode.Layout();
    box.FPrevInLinePosSibling = aPrevious;
    box.FNextInLinePosSibling = nullptr;
    if (aPrevious != nullptr)
        aPrevious->Layout().FNextInLinePosSibling = &aNode;
    aPrevious = &aNode;
}

void LinkChildren(TNode& aParent, TNodeExt*& aPrevious);

void LinkNode(TNode& aNode, TNodeExt*& aPrevious) {
    auto* box = AsNodeExt(&aNode);
    if (box == nullptr || box->IsIgnored() || !box->IsHandledNode())
        return;
    if (auto* text = AsTextNode(box)) {
        Join(*text, aPrevious);
        return;
    }
    auto* element = AsElementNode(box);
    if (element == nullptr) {
        LinkChildren(aNode, aPrevious); // an entity reference holds its text
        return;
    }
    // The white-space walk hands each element's value down to its text.
    if (const uint8_t whiteSpace = StyleInfoOf(*element).Computed.white_space; whiteSpace != 0)
        element->Style()->Sp_WhiteSpace = static_cast<TCSSWhiteSpace>(whiteSpace);
    const TStyle& style = *element->Style();
    const uint8_t floating = StyleInfoOf(*element).Computed.float_;
    // Such a box leaves aPrevious untouched: in text, float, text the two texts become neighbours.
    const bool ownOrder =
        style.IsPositionAbsoluteOrFixed() || floating == AlignCode::Left || floating == AlignCode::Right;
    if (element->TagNumber() == HtmlTag::WBR && !ownOrder) {
        Join(*element, aPrevious);
        return;
    }
    if (ownOrder || style.FCo_IsInLineBlock || style.Us_VOIDINLINE) {
        if (!ownOrder)
            Join(*element, aPrevious);
        // The content starts from null, so it never links to the boxes around the atomic, floated
        // or positioned box.
        TNodeExt* inner = nullptr;
        LinkChildren(aNode, inner);
        return;
    }
    // An in-line element is not a member itself; its children continue the surrounding order.
    if (style.FCo_IsInLineModifier) {
        LinkChildren(aNode, aPrevious);
        return;
    }
    // A block or a BR ends the order; a block's content starts one of its own.
    aPrevious = nullptr;
    TNodeExt* inner = nullptr;
    if (element->HandledChildren())
        LinkChildren(aNode, inner);
}

void LinkChildren(TNode& aParent, TNodeExt*& aPrevious) {
    for (TNode* child = aParent.firstChild(); child != nullptr; child = child->nextSibling())
        LinkNode(*child, aPrevious);
}

} // namespace

void TInlineChain::Link(TNode& aRoot) {
    // The root's first box has no predecessor, even if in-line content precedes the root in the
    // tree.
    TNodeExt* previous = nullptr;
    LinkNode(aRoot, previous);
}
