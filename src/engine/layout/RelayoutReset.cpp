#include "engine/layout/RelayoutReset.h"

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/Style.h"
#include "engine/dom/TreeWalk.h"
#include "engine/layout/FixedWidthBlocks.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/OriginLines.h"

namespace {

void FreeOriginLists(TNode* aNode, bool aKeepsContent = false) {
    if (TCoordOrigInfo* info = CoordOrigInfoOf(AsElementNode(aNode)))
        info->FreeLists(aKeepsContent);
}

} // namespace

void ResetForRelayout(TNode* aFirst, const TFixedWidthBlocks* aKept) {
    if (aFirst == nullptr)
        return;
    // The reset joins the runs that line ends had cut and frees the cut-off pieces; no line list of
    // the origins around or within the chain may point at them afterwards.
    FreeOriginLists(aFirst->parentNode());
    // One walk for the nodes' own reset and the layout's: on a large page each walk fetches every
    // node's records again.
    WalkChain(aFirst, [aKept](TNode* aNode) {
        const TWalkStep step = aNode->SetDefaultValuesFormResizeSingleNode(true);
        TElement* element = AsElementNode(aNode);
        if (step == TWalkStep::Skip || element == nullptr || element->Style() == nullptr)
            return step;
        const bool kept = aKept != nullptr && aKept->Holds(*element);
        FreeOriginLists(element, kept);
        const TStyle& style = *element->Style();
        if ((style.FCo_IsTableCell || style.FCo_IsTable) && !style.IsPositionAbsoluteOrFixed()) {
            TElementStyleInfo& info = StyleInfoOf(*element);
            info.Used.width = info.Computed.width;
            info.Used.min_width = info.Computed.min_width;
            info.Used.max_width = info.Computed.max_width;
            info.Used.height = info.Computed.height;
            info.Used.min_height = info.Computed.min_height;
            info.Used.max_height = info.Computed.max_height;
        }
        return kept ? TWalkStep::Skip : step;
    });
}
