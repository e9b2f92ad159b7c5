#include "engine/document/DocumentPainter.h"

#include <chrono>

#include <QPainter>

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/NodeExt.h"
#include "engine/layout/StackingContextNodeList.h"

namespace {

// Contexts whose z-index lies within this of zero are painted by their parent's lists.
constexpr float ZeroZ = 0.015f;

float UsedZIndex(const TNodeExt& aNode) {
    return StyleInfoOf(aNode).Computed.zindex.Value;
}

void DrawList(const TStackingContextNodeList::TNodeList* aList) {
    if (aList == nullptr)
        return;
    for (TNodeExt* node : *aList)
        node->Draw();
}

} // namespace

void TDocumentPainter::PaintStackingContext(const TStackingContextNodeList& aContext) {
    const auto* children = aContext.StackingContextNodeList();
    if (children != nullptr)
        for (TNodeExt* child : *children) {
            if (UsedZIndex(*child) >= -ZeroZ)
                break;
            child->Draw();
        }
    DrawList(aContext.BlockNodeList());
    DrawList(aContext.FloatNodeList());
    DrawList(aContext.InLineNodeList());
    DrawList(aContext.PositionedNodeList());
    if (children != nullptr)
        for (TNodeExt* child : *children)
            if (UsedZIndex(*child) > ZeroZ)
                child->Draw();
}

bool TDocumentPainter::DrawElements(const QRect& aClip, bool aUseClip,
                                    const TStackingContextNodeList* aStacking) {
    if (FBackBuffer == nullptr || FMutex == nullptr ||
        !FMutex->try_lock_for(std::chrono::milliseconds(FWaitMs))) {
        ++FSkippedCount;
        return false;
    }
    const std::unique_lock buffer(*FMutex, std::adopt_lock);
    {
        QPainter painter(FBackBuffer);
        painter.fillRect(aUseClip ? aClip : FBackBuffer->rect(), Qt::white);
    }
    if (aStacking != nullptr)
        PaintStackingContext(*aStacking);
    ++FPaintCount;
    return true;
}
