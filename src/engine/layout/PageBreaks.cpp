/*
 * Finds where a printed page ends by walking the laid-out tree. One search looks for content the
 * page bottom would cut and pulls the break up to its top; the other looks for breaks that blocks
 * ask for in their styles. Both lower PageBreak in the caller's params, which keeps its value when
 * they answer false. The nodes' final coordinates must be set before either runs.
 */
#include "engine/layout/PageBreaks.h"

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/Style.h"
#include "engine/dom/TreeWalk.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/TextDrawing.h"
#include "engine/parser/Element.h"
#include "engine/parser/TextNode.h"

namespace {

// The device top of an element's border box and the box's height.
struct TBorderBox {
    int32_t Top = 0;
    int32_t Height = 0;
};

TBorderBox BorderBox(const TElement& aElement) {
    const TActualStyleInfoRecord& a = StyleInfoOf(aElement).Actual;
    // FinalCoords.top is the top of the margin box, so the top margin is stepped over; a.height is
    // the content height alone.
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

bool TPageBreaks::SearchPageBreak(TNode* aFirst, TSearchPageBreakParams& aParams, float aPPIRatio) {
    bool found = false;
    const auto take = [&aParams, &found](int32_t aTop, int32_t aEnd) {
        // With PageBottom and PageBreak both 1000, a box from 990 to 1010 lowers PageBreak to 990,
        // while one that starts at 1000 is not cut and changes nothing.
        if (aTop < aParams.PageBottom && aParams.PageBottom <= aEnd && aTop < aParams.PageBreak) {
            aParams.PageBreak = aTop;
            found = true;
        }
        return found;
    };
    WalkChain(aFirst, [&](TNode* aNode) {
        if (const auto* text = dynamic_cast<const TTextNode*>(aNode)) {
            if (text->IsIgnored() || text->LayoutValues().TextInfo == nullptr)
                return TWalkStep::Skip;
            // A line whose glyphs end within the leading above them of the page bottom counts as
            // reaching it.
            const TIntRect glyphs = TTextDrawing::GlyphRect(*text, aPPIRatio);
            // With the line's top at 100 and glyphs from 104 to 115, the leading is 4 and the end
            // 115 + 1 + 4 = 120; the 1 steps past the last glyph row.
            const int32_t leading = glyphs.Top - text->LayoutValues().FinalCoords.top;
            return take(glyphs.Top, glyphs.Bottom + 1 + leading) ? TWalkStep::Finish : TWalkStep::Skip;
        }
        const TElement* element = ShownElement(aNode);
        if (element == nullptr)
            return TWalkStep::Skip;
        if (element->Style()->FCo_IsInLineBlock) {
            const TBorderBox box = BorderBox(*element);
            if (take(box.Top, box.Top + box.Height))
                return TWalkStep::Finish;
        }
        return element->HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
    });
    return found;
}

bool TPageBreaks::SearchFixedPageBreak(TNode* aFirst, TSearchPageBreakParams& aParams) {
    bool found = false;
    const auto take = [&aParams, &found](int32_t aAt) {
        // The walk goes on after a hit, since a later block may lie higher: breaks at 600 and then
        // 400 on a page from 0 to 1000 leave PageBreak at 400. A break on PageTop itself would
        // make a page without height.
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
