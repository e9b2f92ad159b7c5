#pragma once

#include <memory>
#include <vector>

class TNodeExt;

// The five paint lists of one stacking context: in-flow blocks, in-line content, floats,
// positioned nodes, and the child contexts sorted by z-index. Nodes are borrowed; each list but
// the last is in document order. A list is made when something is first filed into it.
class TStackingContextNodeList {
public:
    using TNodeList = std::vector<TNodeExt*>;

    TStackingContextNodeList();

    // Drops every list; the next filing makes a list again.
    void InitializeLists();
    // Files one node by its computed style.
    void StackNode(TNodeExt* aNode);
    // Sorts the child contexts by z-index, then number, then line.
    void SortStackingNodes();
    // Appends another context's lists: the content of a float, a positioned box and an
    // inline-block is painted as one layer with it.
    void ImportFloatingNodes(const TStackingContextNodeList& aContext);
    void ImportPositionedNodes(const TStackingContextNodeList& aContext);
    void ImportInLineNodes(const TStackingContextNodeList& aContext);

    // Files aNode and, for a handled node that is not ignored, its subtree, then the siblings that
    // follow it (the default for nodes that are not elements).
    static void StackAllNodes(TNodeExt* aNode, TStackingContextNodeList& aContext);

    // The order of SortStackingNodes: below 0 when aFirst paints first.
    [[nodiscard]] static int CompareStackingNodes(const TNodeExt* aFirst, const TNodeExt* aSecond);

    // nullptr while the list does not exist.
    [[nodiscard]] const TNodeList* BlockNodeList() const { return FBlock.get(); }
    [[nodiscard]] const TNodeList* InLineNodeList() const { return FInLine.get(); }
    [[nodiscard]] const TNodeList* FloatNodeList() const { return FFloat.get(); }
    [[nodiscard]] const TNodeList* PositionedNodeList() const { return FPositioned.get(); }
    [[nodiscard]] const TNodeList* StackingContextNodeList() const { return FStacking.get(); }

private:
    static void Append(std::unique_ptr<TNodeList>& aTarget, const std::unique_ptr<TNodeList>& aSource);
    static void Add(std::unique_ptr<TNodeList>& aTarget, TNodeExt* aNode);
    void Import(const TStackingContextNodeList& aContext, std::unique_ptr<TNodeList>& aFlowTarget);

    std::unique_ptr<TNodeList> FBlock;
    std::unique_ptr<TNodeList> FInLine;
    std::unique_ptr<TNodeList> FFloat;
    std::unique_ptr<TNodeList> FPositioned;
    std::unique_ptr<TNodeList> FStacking;
};
