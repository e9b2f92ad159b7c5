#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/dom/NodeInfo.h"
#include "engine/dom/NodeRecords.h"
#include "engine/layout/InlinePlacement.h"

class TNodeExt;

// What a coordinate origin keeps of the content it lays out: one node per line id (the first on
// the line), the node whose baseline is the line's, and, in layout order, its floats, absolutely
// or fixed positioned boxes and collapse-through blocks, which later lines and blocks search for
// the float edges beside them and the boxes to move. It also keeps the origin's box of the previous
// run. The lists borrow the nodes (the tree owns them) and are made on first use, so that "no
// list" and "no entry" stay apart. CSS pixels; engine thread.
class TCoordOrigInfo final : public TNodeInfo, public TInlinePlacement::TMarginNodeSearch {
public:
    static constexpr float NotSet = -2097152.0f;
    static constexpr int32_t NoLine = -2097152;

    [[nodiscard]] bool IsCoordOrigInfo() const override { return true; }
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;

    // Line ids and baselines.
    [[nodiscard]] int32_t GetNextLineID() const;
    void AddLineIDNode(TNodeExt* aNode);
    void RemoveLineIDNode(const TNodeExt* aNode);
    void AddBaseLineNode(TNodeExt* aNode);
    void RemoveBaselineNode(const TNodeExt* aNode);
    [[nodiscard]] int32_t SearchBaselineNode(int32_t aLineID) const;
    // The baseline of the line aNewNode is on, NotSet when the line has none.
    void GetBaseLine(TNodeExt& aNewNode) const;
    [[nodiscard]] TNodeExt* GetLastNode() const;
    // From aNodeIndex on, the first baseline entry that is an inline-block, a text node or a void
    // in-line element; aNodeIndex stops at it, else at the count.
    [[nodiscard]] TNodeExt* GetInlinePosNodeAtIndex(int32_t& aNodeIndex) const;
    [[nodiscard]] int32_t GetBaselineListCount() const;
    [[nodiscard]] int32_t GetLineIDListCount() const;
    [[nodiscard]] int32_t GetAbsFltColNodesListCount() const;
    [[nodiscard]] const std::vector<TNodeExt*>& LineIDNodes() const;
    [[nodiscard]] const std::vector<TNodeExt*>& BaselineNodes() const;

    // Floats, positioned and collapse-through boxes, in layout order.
    void AddFloatingNode(TNodeExt* aNode) { Append(aNode); }
    void AddAbsoluteNode(TNodeExt* aNode) { Append(aNode); }
    void AddCollapseNode(TNodeExt* aNode) { Append(aNode); }
    // Among the entries before the first on line aMaxLineID or later: the lowest left float (when
    // aClearLeft), the lowest right float (when aClearRight), the lower of both; the earlier one on
    // equal bottoms.
    [[nodiscard]] TNodeExt* SearchFloatingNode(int32_t aMaxLineID, bool aClearLeft, bool aClearRight) const;
    // The floats laid out before node aInternalID that narrow the range [aMinValue, aMaxValue].
    void SearchMarginNodes(float aMinValue, float aMaxValue, int32_t aInternalID, bool aParentIsFirstPass,
                           TNodeExt*& aLeftNode, TNodeExt*& aRightNode, float& aLeftBottom,
                           float& aRightBottom) const override;
    // The lowest left, right or any float numbered after aMinID and before aBeforeID; false and
    // NotSet when there is none.
    bool SearchMaxFloatLeftBottom(TNodeExt*& aNode, float& aBottom, int32_t aMinID = -1,
                                  int32_t aBeforeID = INT32_MAX) const;
    bool SearchMaxFloatRightBottom(TNodeExt*& aNode, float& aBottom, int32_t aMinID = -1,
                                   int32_t aBeforeID = INT32_MAX) const;
    bool SearchMaxFloatBottom(TNodeExt*& aNode, float& aBottom, int32_t aMinID = -1,
                              int32_t aBeforeID = INT32_MAX) const;
    [[nodiscard]] bool SearchPreviousFloats(int32_t aMaxInternalID) const;
    bool GetLastFloatTop(float& aTop) const;
    bool GetFirstFloatLineBox(int32_t aMinID, float& aLineBox) const;
    void IncFloatTop(int32_t aMinID, float aTopOffset);
    bool GetFirstAbsoluteLineBox(int32_t aMinID, float& aLineBox) const;
    void IncAbsoluteTop(int32_t aMinID, float aTopOffset);
    void SetNewCollapsedLineBoxTop(int32_t aMinID, float aNewLineBoxTop);

    // The lists are empty, and the next line is numbered aNextLineID at least: a block in the
    // middle of the content is laid out again alone.
    void ResumeLineIDs(int32_t aNextLineID) { FLineIDFloor = aNextLineID; }
    // Drops the line, baseline and float lists before the content is laid out again, and the box
    // its content was last placed for: a new layout cuts the content's runs anew, and those have
    // no final coordinates until the content is placed again, even where the box stays. A block
    // that keeps its content's layout (aKeepsContent) keeps that box.
    void FreeLists(bool aKeepsContent = false);
    // The same, keeping the baselines (a positioned box keeps its baseline for its line).
    void FreeLineAndFloatLists();

    TIntRect ClipRect;
    // What the origin's content is clipped to, as the last layout left it: its padding box within
    // its own clip (ChildClip), and that for a clipping box, else its own clip (ChildrenClip).
    TIntRect ChildClip;
    TIntRect ChildrenClip;
    float EstimatedMinWidth = NotSet;
    float OldLeft = NotSet;
    float OldTop = NotSet;
    float OldWidth = NotSet;
    float OldHeight = NotSet;
    // The used content width and height of the last run (a table's after its last measuring pass).
    float OldUsedWidth = NotSet;
    float OldUsedHeight = NotSet;
    float LineBoxCalcAscent = 0;
    float LineBoxCalcDescent = 0;
    float LineBoxCalcUpperExtLeading = 0;
    float LineBoxCalcLowerExtLeading = 0;

private:
    enum class TFloatSide : uint8_t { Left, Right, Any };
    void Append(TNodeExt* aNode);
    bool SearchMaxBottom(TFloatSide aSide, int32_t aMinID, int32_t aBeforeID, TNodeExt*& aNode,
                         float& aBottom) const;

    int32_t FLineIDFloor = 0;
    std::optional<std::vector<TNodeExt*>> FLineIDList;
    std::optional<std::vector<TNodeExt*>> FBaselineList;
    std::optional<std::vector<TNodeExt*>> FAbsFltColNodesList;
    // The storage of the freed lists: every run of a resize fills them again to about the same
    // length, and growing them anew cost an allocation chain per origin and run.
    std::vector<TNodeExt*> FSpareLineIDList;
    std::vector<TNodeExt*> FSpareBaselineList;
    std::vector<TNodeExt*> FSpareAbsFltColNodesList;
};

// The origin record of an element (nullptr for any other node); made on demand when aCreate.
[[nodiscard]] TCoordOrigInfo* CoordOrigInfoOf(TNodeExt* aNode, bool aCreate = false);
[[nodiscard]] const TCoordOrigInfo* CoordOrigInfoOf(const TNodeExt* aNode);
// The record of the coordinate origin a node is laid out in (its root).
[[nodiscard]] TCoordOrigInfo* RootOrigInfoOf(const TNodeExt& aNode, bool aCreate = false);
// A node is a float: computed float left or right.
[[nodiscard]] bool IsFloatingNode(const TNodeExt& aNode);
