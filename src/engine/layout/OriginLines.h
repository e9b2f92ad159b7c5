#pragma once

#include <cstdint>
#include <vector>

#include "engine/dom/NodeInfo.h"
#include "engine/layout/InlinePlacement.h"

class TNodeExt;

// What a coordinate origin keeps of the content it lays out: its lines with their baselines, and in
// layout order its floats, positioned boxes and collapse-through blocks, which later blocks search
// for the floats to clear and the boxes to move. The lists borrow the nodes. This is the part the
// block workers use; the float search beside a range is the smallest that keeps a block beside or
// below the floats before it.
class TCoordOrigInfo final : public TNodeInfo, public TInlinePlacement::TMarginNodeSearch {
public:
    static constexpr float NotSet = -2097152.0f;

    [[nodiscard]] bool IsCoordOrigInfo() const override { return true; }

    [[nodiscard]] int32_t GetNextLineID() const { return ++FLastLineID; }
    void AddLineIDNode(TNodeExt* aNode) { FLineIDList.push_back(aNode); }
    void AddBaseLineNode(TNodeExt* aNode) { FBaselineList.push_back(aNode); }
    // The baseline of the line aNewNode is on, NotSet when the line has none.
    void GetBaseLine(TNodeExt& aNewNode) const;

    void AddFloatingNode(TNodeExt* aNode) { FAbsFltColNodesList.push_back(aNode); }
    void AddAbsoluteNode(TNodeExt* aNode) { FAbsFltColNodesList.push_back(aNode); }
    void AddCollapseNode(TNodeExt* aNode) { FAbsFltColNodesList.push_back(aNode); }
    // Among the floats laid out before line aMaxLineID: the lowest one on the cleared sides.
    [[nodiscard]] TNodeExt* SearchFloatingNode(int32_t aMaxLineID, bool aClearLeft, bool aClearRight) const;
    void SearchMarginNodes(float aMinValue, float aMaxValue, int32_t aInternalID, bool aParentIsFirstPass,
                           TNodeExt*& aLeftNode, TNodeExt*& aRightNode, float& aLeftBottom,
                           float& aRightBottom) const override;
    // The lowest float (aMinID: only floats numbered after it); false and NotSet when there is none.
    bool SearchMaxFloatBottom(TNodeExt*& aNode, float& aBottom, int32_t aMinID = -1) const;
    bool GetFirstFloatLineBox(int32_t aMinID, float& aLineBox) const;
    void IncFloatTop(int32_t aMinID, float aTopOffset);
    bool GetFirstAbsoluteLineBox(int32_t aMinID, float& aLineBox) const;
    void IncAbsoluteTop(int32_t aMinID, float aTopOffset);
    void SetNewCollapsedLineBoxTop(int32_t aMinID, float aNewLineBoxTop);

    // Drops the line, baseline and float lists before the content is laid out again.
    void FreeLists();

    float EstimatedMinWidth = NotSet;

private:
    mutable int32_t FLastLineID = 0;
    std::vector<TNodeExt*> FLineIDList;
    std::vector<TNodeExt*> FBaselineList;
    std::vector<TNodeExt*> FAbsFltColNodesList;
};

// The origin record of an element (nullptr for any other node); made on demand when aCreate.
[[nodiscard]] TCoordOrigInfo* CoordOrigInfoOf(TNodeExt* aNode, bool aCreate = false);
// The record of the coordinate origin a node is laid out in (its root).
[[nodiscard]] TCoordOrigInfo* RootOrigInfoOf(const TNodeExt& aNode, bool aCreate = false);
// A node is a float: computed float left or right.
[[nodiscard]] bool IsFloatingNode(const TNodeExt& aNode);
