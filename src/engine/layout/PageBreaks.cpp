#include "engine/layout/PageBreaks.h"

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/Style.h"
#include "engine/dom/TreeWalk.h"
#include "engine/layout/NodeCasts.h"
#include "engine/parser/Element.h"

namespace {

// The device top of an element's border box and the box's height.
struct TBorderBox {
    int32_t Top = 0;
    int32_t Height = 0;
};

TBorderBox BorderBox(const TElement& aElement) {
    const TActualStyleInfoRecord& a = StyleInfoOf(aElement).Actual;
    return {aElement.LayoutValues().FinalCoords.top + a.margin_top,
            a.border_top_width + a.padding_top + a.height + a.padding_bottom + a.border_bottom_width};
}

bool Forces(uint8_t aPageBreak) {
    return aPageBreak == 2 || aPageBreak == 4 || aPageBreak == 5; // always, left, right
}

// The shown element of a step, or nullptr for a node the step passes over.
const TElement* ShownElement(const TNode* aNode) {
    const auto* element = AsElementNode(aNode);
    return element != nullptr && aNode->nodeType() == NodeType::Element && !element->IsIgnored() ? element
                                                                                                 : nullptr;
}

} // namespace

bool TPageBreaks::SearchPageBreak(TNode* aFirst, TSearchPageBreakParams& aParams) {
    bool found = false;
    WalkChain(aFirst, [&](TNode* aNode) {
        const TElement* element = ShownElement(aNode);
        if (element == nullptr)
            return TWalkStep::Skip;
        if (element->Style()->FCo_IsInLineBlock) {
            const TBorderBox box = BorderBox(*element);
            if (box.Top < aParams.PageBottom && aParams.PageBottom <= box.Top + box.Height &&
                box.Top < aParams.PageBreak) {
                aParams.PageBreak = box.Top;
                found = true;
                return TWalkStep::Finish;
            }
        }
        return element->HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
    });
    return found;
}

bool TPageBreaks::SearchFixedPageBreak(TNode* aFirst, TSearchPageBreakParams& aParams) {
    bool found = false;
    const auto take = [&aParams, &found](int32_t aAt) {
        if (aParams.PageTop < aAt && aAt <= aParams.PageBottom && aAt < aParams.PageBreak) {
            aParams.PageBreak = aAt;
            found = true;
        }
    };
    WalkChain(aFirst, [&](TNode* aNode) {
        const TElement* element = ShownElement(aNode);
        if (element == nullptr)
            return TWalkStep::Skip;
        if (element->Style()->FCo_IsBlockNode) {
            const TComputedStyleRecord& c = StyleInfoOf(*element).Computed;
            const TBorderBox box = BorderBox(*element);
            if (Forces(c.page_break_before))
                take(box.Top);
            if (Forces(c.page_break_after))
                take(box.Top + box.Height);
        }
        return element->HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
    });
    return found;
}
