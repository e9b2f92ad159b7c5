#include "engine/layout/OriginLines.h"

#include <algorithm>

#include "engine/layout/BoxEdges.h"
#include "engine/layout/LineMetrics.h"
#include "engine/parser/Element.h"

using namespace BoxEdges;

namespace {

float BottomOf(const TNodeExt& aNode) {
    float bottom = 0;
    TLineMetrics::GetBottom(aNode, bottom);
    return bottom;
}

bool IsLeftFloat(const TNodeExt& aNode) {
    return Computed(aNode).float_ == AlignCode::Left;
}

} // namespace

void TCoordOrigInfo::GetBaseLine(TNodeExt& aNewNode) const {
    TNodeLayout& layout = aNewNode.Layout();
    layout.baseline = NotSet;
    for (const TNodeExt* node : FBaselineList)
        if (node->LayoutValues().lineID == layout.lineID)
            layout.baseline = std::max(layout.baseline, node->LayoutValues().baseline);
}

TNodeExt* TCoordOrigInfo::SearchFloatingNode(int32_t aMaxLineID, bool aClearLeft, bool aClearRight) const {
    TNodeExt* found = nullptr;
    float lowest = NotSet;
    for (TNodeExt* node : FAbsFltColNodesList) {
        if (!IsFloatingNode(*node) || node->LayoutValues().lineID >= aMaxLineID)
            continue;
        if (IsLeftFloat(*node) ? !aClearLeft : !aClearRight)
            continue;
        if (const float bottom = BottomOf(*node); found == nullptr || Greater(bottom, lowest)) {
            found = node;
            lowest = bottom;
        }
    }
    return found;
}

void TCoordOrigInfo::SearchMarginNodes(float aMinValue, float aMaxValue, int32_t aInternalID,
                                       bool /*aParentIsFirstPass*/, TNodeExt*& aLeftNode,
                                       TNodeExt*& aRightNode, float& aLeftBottom, float& aRightBottom) const {
    aLeftNode = aRightNode = nullptr;
    aLeftBottom = aRightBottom = NotSet;
    for (TNodeExt* node : FAbsFltColNodesList) {
        if (!IsFloatingNode(*node) || node->InternalID >= aInternalID)
            continue;
        const float top = node->LayoutValues().top;
        const float bottom = BottomOf(*node);
        if (Greater(top, aMaxValue) || Greater(aMinValue, bottom))
            continue;
        TNodeExt*& side = IsLeftFloat(*node) ? aLeftNode : aRightNode;
        float& sideBottom = IsLeftFloat(*node) ? aLeftBottom : aRightBottom;
        const TNodeLayout& box = node->LayoutValues();
        const bool further =
            side == nullptr ||
            (IsLeftFloat(*node)
                 ? Greater(box.left + box.width, side->LayoutValues().left + side->LayoutValues().width)
                 : Greater(side->LayoutValues().left, box.left));
        if (further)
            side = node;
        sideBottom = std::max(sideBottom, bottom);
    }
}

bool TCoordOrigInfo::SearchMaxFloatBottom(TNodeExt*& aNode, float& aBottom, int32_t aMinID) const {
    aNode = nullptr;
    aBottom = NotSet;
    for (TNodeExt* node : FAbsFltColNodesList)
        if (IsFloatingNode(*node) && node->InternalID > aMinID)
            if (const float bottom = BottomOf(*node); aNode == nullptr || Greater(bottom, aBottom)) {
                aNode = node;
                aBottom = bottom;
            }
    return aNode != nullptr;
}

bool TCoordOrigInfo::GetFirstFloatLineBox(int32_t aMinID, float& aLineBox) const {
    for (const TNodeExt* node : FAbsFltColNodesList)
        if (IsFloatingNode(*node) && node->InternalID > aMinID) {
            aLineBox = node->LayoutValues().top;
            return true;
        }
    return false;
}

void TCoordOrigInfo::IncFloatTop(int32_t aMinID, float aTopOffset) {
    for (TNodeExt* node : FAbsFltColNodesList)
        if (IsFloatingNode(*node) && node->InternalID > aMinID) {
            node->Layout().top += aTopOffset;
            node->Layout().baseline += aTopOffset;
        }
}

bool TCoordOrigInfo::GetFirstAbsoluteLineBox(int32_t aMinID, float& aLineBox) const {
    for (const TNodeExt* node : FAbsFltColNodesList)
        if (IsAbsoluteOrFixed(*node) && node->InternalID > aMinID) {
            aLineBox = node->LayoutValues().top;
            return true;
        }
    return false;
}

void TCoordOrigInfo::IncAbsoluteTop(int32_t aMinID, float aTopOffset) {
    for (TNodeExt* node : FAbsFltColNodesList)
        if (IsAbsoluteOrFixed(*node) && node->InternalID > aMinID)
            node->Layout().top += aTopOffset;
}

void TCoordOrigInfo::SetNewCollapsedLineBoxTop(int32_t /*aMinID*/, float /*aNewLineBoxTop*/) {}

void TCoordOrigInfo::FreeLists() {
    FLineIDList.clear();
    FBaselineList.clear();
    FAbsFltColNodesList.clear();
}

TCoordOrigInfo* CoordOrigInfoOf(TNodeExt* aNode, bool aCreate) {
    auto* element = dynamic_cast<TElement*>(aNode);
    if (element == nullptr)
        return nullptr;
    if (!element->CoordOrigInfo && aCreate)
        element->CoordOrigInfo = std::make_unique<TCoordOrigInfo>();
    return static_cast<TCoordOrigInfo*>(element->CoordOrigInfo.get());
}

TCoordOrigInfo* RootOrigInfoOf(const TNodeExt& aNode, bool aCreate) {
    return CoordOrigInfoOf(aNode.LayoutValues().FRootNode, aCreate);
}

bool IsFloatingNode(const TNodeExt& aNode) {
    return aNode.Style() != nullptr && IsFloating(aNode);
}
