#include "engine/layout/ResourceRects.h"

#include <algorithm>

#include "engine/dom/TreeWalk.h"
#include "core/images/ImageResource.h"
#include "engine/layout/ListInfo.h"
#include "engine/layout/NodeBoxes.h"
#include "engine/parser/Element.h"

namespace {

void Join(TIntRect& aRect, const TIntRect& aOther) {
    if (TResourceRects::IsNone(aOther))
        return;
    if (TResourceRects::IsNone(aRect)) {
        aRect = aOther;
        return;
    }
    aRect = {std::min(aRect.Left, aOther.Left), std::min(aRect.Top, aOther.Top),
             std::max(aRect.Right, aOther.Right), std::max(aRect.Bottom, aOther.Bottom)};
}

bool Shows(const TImageResource* aImage, uint32_t aImageID) {
    return aImage != nullptr && aImage->ImageID() == aImageID;
}

} // namespace

void TResourceRects::UnionResourceRect(const TNodeExt& aNode, const TImageResource* aImage, uint32_t aImageID,
                                       TIntRect& aRect) {
    if (Shows(aImage, aImageID))
        Join(aRect, TNodeBoxes::GetClippingRect(aNode));
}

TIntRect TResourceRects::GetMaxResourceRect(TNode& aRoot, uint32_t aImageID) {
    TIntRect rect = None;
    WalkChain(&aRoot, [&](TNode* aNode) {
        const auto* element = dynamic_cast<const TElement*>(aNode);
        // A box that is not shown, or was never laid out, paints nowhere; neither does its content.
        if (element == nullptr || element->IsIgnored() || !element->HasLayout() ||
            element->Style() == nullptr)
            return TWalkStep::Skip;
        UnionResourceRect(*element, element->OwnImage(), aImageID, rect);
        // The root's and the body's backgrounds cover the canvas, wherever their boxes lie.
        if (element->Is_HTML_TAG() || element->Is_BODY_TAG()) {
            if (Shows(element->BG_ImageElement, aImageID))
                Join(rect, TResourceRects::Canvas);
        } else {
            UnionResourceRect(*element, element->BG_ImageElement, aImageID, rect);
        }
        if (const auto* list = dynamic_cast<const TListInfo*>(element->NodeInfo.get());
            list != nullptr && Shows(list->ImageElement, aImageID)) {
            // A marker outside its item hangs left of the item's box: the item's rows from the
            // page's left edge hold it.
            TIntRect rows = TNodeBoxes::GetClippingRect(*element);
            rows.Left = std::min(rows.Left, 0);
            Join(rect, rows);
        }
        return element->HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
    });
    return rect;
}

TIntRect TResourceRects::GetMaxResourceRect(TNode& aRoot, const std::vector<uint32_t>& aImageIDs) {
    TIntRect area = None;
    for (const uint32_t id : aImageIDs)
        Join(area, GetMaxResourceRect(aRoot, id));
    return area;
}
