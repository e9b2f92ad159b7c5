#include "engine/layout/StackingContextNodeList.h"

#include <algorithm>

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/Style.h"
#include "engine/layout/LayoutChainWalk.h"

TStackingContextNodeList::TStackingContextNodeList()
    : FBlock(std::make_unique<TNodeList>()), FInLine(std::make_unique<TNodeList>()),
      FFloat(std::make_unique<TNodeList>()), FPositioned(std::make_unique<TNodeList>()),
      FStacking(std::make_unique<TNodeList>()) {}

void TStackingContextNodeList::InitializeLists() {
    FBlock.reset();
    FInLine.reset();
    FFloat.reset();
    FPositioned.reset();
    FStacking.reset();
}

void TStackingContextNodeList::Add(std::unique_ptr<TNodeList>& aTarget, TNodeExt* aNode) {
    if (!aTarget)
        aTarget = std::make_unique<TNodeList>();
    aTarget->push_back(aNode);
}

void TStackingContextNodeList::StackNode(TNodeExt* aNode) {
    const TStyle& style = *aNode->Style();
    const TComputedStyleRecord& c = StyleInfoOf(*aNode).Computed;
    if (c.position >= 2 && c.position <= 5) // relative, absolute, fixed, sticky
        Add(style.Co_IsStackingContext ? FStacking : FPositioned, aNode);
    else if (c.float_ == AlignCode::Left || c.float_ == AlignCode::Right)
        Add(FFloat, aNode);
    else if (style.FCo_IsBlockNode || style.Co_IsTableElement)
        Add(FBlock, aNode);
    else
        Add(FInLine, aNode);
}

int TStackingContextNodeList::CompareStackingNodes(const TNodeExt* aFirst, const TNodeExt* aSecond) {
    const float z = StyleInfoOf(*aFirst).Computed.zindex.Value - StyleInfoOf(*aSecond).Computed.zindex.Value;
    if (z > TNodeExt::Tolerance)
        return 1;
    if (z < -TNodeExt::Tolerance)
        return -1;
    if (aFirst->InternalID != aSecond->InternalID)
        return aFirst->InternalID < aSecond->InternalID ? -1 : 1;
    const int32_t firstLine = aFirst->LayoutValues().lineID;
    const int32_t secondLine = aSecond->LayoutValues().lineID;
    if (firstLine != secondLine)
        return firstLine < secondLine ? -1 : 1;
    return 0;
}

void TStackingContextNodeList::SortStackingNodes() {
    if (FStacking)
        std::stable_sort(FStacking->begin(), FStacking->end(),
                         [](const TNodeExt* a, const TNodeExt* b) { return CompareStackingNodes(a, b) < 0; });
}

void TStackingContextNodeList::Append(std::unique_ptr<TNodeList>& aTarget,
                                      const std::unique_ptr<TNodeList>& aSource) {
    if (!aSource || aSource->empty())
        return;
    if (!aTarget)
        aTarget = std::make_unique<TNodeList>();
    aTarget->insert(aTarget->end(), aSource->begin(), aSource->end());
}

void TStackingContextNodeList::Import(const TStackingContextNodeList& aContext,
                                      std::unique_ptr<TNodeList>& aFlowTarget) {
    Append(FStacking, aContext.FStacking);
    Append(aFlowTarget, aContext.FBlock);
    Append(aFlowTarget, aContext.FFloat);
    Append(aFlowTarget, aContext.FInLine);
    Append(FPositioned, aContext.FPositioned);
}

void TStackingContextNodeList::ImportFloatingNodes(const TStackingContextNodeList& aContext) {
    Import(aContext, FFloat);
}

void TStackingContextNodeList::ImportPositionedNodes(const TStackingContextNodeList& aContext) {
    Import(aContext, FPositioned);
}

void TStackingContextNodeList::ImportInLineNodes(const TStackingContextNodeList& aContext) {
    Import(aContext, FInLine);
}

void TStackingContextNodeList::StackAllNodes(TNodeExt* aNode, TStackingContextNodeList& aContext) {
    // Without recursion: a page's nesting depth must not become the engine thread's stack depth.
    WalkLayoutChain(aNode, [&aContext](TNodeExt* aExt) {
        if (!aExt->IsHandledNode() || aExt->IsIgnored())
            return TWalkStep::Skip;
        aContext.StackNode(aExt);
        return aExt->HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
    });
}
