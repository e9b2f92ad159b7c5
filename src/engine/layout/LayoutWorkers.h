#pragma once

#include <cstdint>
#include <memory>

#include "engine/layout/BoxSizing.h"
#include "engine/layout/FlexLayout.h"
#include "engine/layout/FloatPlacement.h"
#include "engine/layout/PositionedLayout.h"

class TCoordOrigInfo;
class TElement;
class TNode;
class TNodeExt;
class TPrevNodeSet;
struct TLayoutContext;

// The layout walk of a coordinate origin's content: the dispatch that sends each node to the one
// worker its box kind asks for, the workers that place a node after what was laid out before it
// (carried in the running line state), lay its children out and size it, the boxes a node is offered
// (its enclosure) and offers its children, the pass bookkeeping of boxes laid out twice, and the
// once-per-selection step that finds atomic inlines, empty blocks and width dependencies. The walk
// recurses once per nesting level of boxes; siblings are a loop. Engine thread.
class TLayoutWorkers final : public TBoxSizing::TServices,
                             public TPositionedLayout::TServices,
                             public TFlexLayout::TServices {
public:
    explicit TLayoutWorkers(const TLayoutContext& aContext);
    ~TLayoutWorkers();
    TLayoutWorkers(const TLayoutWorkers&) = delete;
    TLayoutWorkers& operator=(const TLayoutWorkers&) = delete;

    // aFirst and its following siblings.
    void HandleNode(TNode* aFirst, TPrevNodeSet& aLine);
    // The box-size pass before an origin lays out its children: pass modes, percentages against the
    // offered room, enclosures; aFirst and its following siblings.
    void CalculateNodeBox(TNode* aFirst, bool aRecalc);
    void CalculateChildrenEncl(TElement& aNode) override;
    // The box's children with a fresh line state, in the room it offers them.
    void LayoutChildrenFresh(TElement& aNode) override;
    // Stretches the box's lines when its text is justified, once its content is laid out.
    void JustifyLines(TElement& aNode);
    // The room of the HTML element: the document's children enclosure (the viewport).
    void CalculateRootEnclosure(TElement& aHtml);

    // Atomic inlines, empty inlines, collapse-through blocks, width dependencies and double passes of
    // the subtree of aRoot (the HTML element); once per selection.
    void SetIgnoredSpacesCollapseThrough(TElement& aRoot);
    // Whether a box is laid out twice (measured, then at its final width).
    static void SetDoublePassStatus(TElement& aNode);
    // Resets the subtree from aFirst on for a second pass.
    static void SetDefaultValues2ndPass(TNode* aFirst, bool aReset);
    // Lays a block of normal flow out again, its subtree reset, from the line state aEntry it was
    // entered with the last time.
    void RelayoutBlock(TElement& aBlock, const TPrevNodeSet& aEntry);
    // Lays an origin's children out again at the margin-box width aWidth; false when that failed.
    bool RelayoutChildren(TElement& aNode, float aWidth) override;
    void LayoutChildrenAgain(TElement& aNode) override;
    void RelayoutFlexItem(TElement& aItem, float aContentWidth) override;
    float AutoMarginCenter(TElement& aNode) override;
    [[nodiscard]] TSingleSize ScrollBarSize() const override;
    [[nodiscard]] bool DocModeLoose() const override;
    [[nodiscard]] bool DocModeStrict() const override;
    // Box sizing and float placement as these workers run them.
    [[nodiscard]] const TBoxSizing& Sizing() const { return FSizing; }

    // The box of an inline element spanned over its first and last in-line children.
    void SetSize_InLine(TElement& aNode, TPrevNodeSet& aLine);
    // Moves a float candidate of the given size down until it fits beside the floats before it.
    static void SetFloatingNodeOffsets(TElement& aNode, float& aDx, float& aDy, float& aRightBottom,
                                       float& aLeftBottom, float aHeight, float aWidth);

private:
    void HandleElement(TElement& aNode, TPrevNodeSet& aLine);
    void Prologue(TElement& aNode, TPrevNodeSet& aLine);
    void ForcedLineBreak(TElement& aNode, TPrevNodeSet& aLine);
    void MoveBelowBlock(TElement& aNode, TPrevNodeSet& aLine);
    void FirstLineBookkeeping(TElement& aNode, bool aFirstLine);
    void LayoutChildren(TElement& aNode, TPrevNodeSet& aLine);
    // Step 1 of the inline-block worker for tables: whether the children are laid out this time.
    [[nodiscard]] bool TableKeepsColumns(TElement& aNode);
    void LayoutOriginContent(TElement& aNode, bool aRecalc, bool aInline);
    void DropRecalculate(TElement& aNode, bool aWasRecalculate);
    // A flex container's items, once its children are laid out.
    void ArrangeFlexItems(TElement& aNode);
    // A flex container of auto height: as high as its lines.
    static void SizeFlexContainer(TElement& aNode);
    void FreeOriginLists(TElement& aNode);

    // A replaced element sized by content that may arrive later keeps its block's entry state.
    void KeepEntryForImage(const TElement& aNode);
    void HandleNode_VoidInLine(TElement& aNode, TPrevNodeSet& aLine);
    void HandleNode_InLineBlock(TElement& aNode, TPrevNodeSet& aLine);
    void HandleNode_InLineModifier(TElement& aNode, TPrevNodeSet& aLine);
    void HandleNode_TableElement(TElement& aNode, TPrevNodeSet& aLine);
    void HandleNode_Float(TElement& aNode, TPrevNodeSet& aLine);
    void HandleNode_Positioned(TElement& aNode, TPrevNodeSet& aLine);
    void HandleNode_CoordOrigin(TElement& aNode, TPrevNodeSet& aLine);
    void HandleNode_CollapseThrough(TElement& aNode, TPrevNodeSet& aLine);
    void HandleNode_Block(TElement& aNode, TPrevNodeSet& aLine, bool aCollapseThrough = false);
    void HandleRoot(TElement& aHtml, TPrevNodeSet& aLine);

    // The used box values against the room offered: copied from the computed ones, then resolved.
    void CalculateBox(TElement& aNode, float aWidth, float aHeight) const;
    [[nodiscard]] bool ContainingHeightKnown(const TElement& aNode) const;
    void CalculateNodeBoxOf(TElement& aNode, bool aRecalc);
    void CalculateNodeBox_InLine(TElement& aNode, bool aRecalc, bool aVoid);
    void CalculateNodeBox_Block(TElement& aNode, bool aRecalc);
    void CalculateNodeBox_TableElement(TElement& aNode, bool aRecalc);
    void CalculateRootNodeBox(TElement& aHtml, bool aRecalc);
    void ChildrenEncl_InlineBlock(TElement& aNode, bool aHasMaxWidth);
    void ChildrenEncl_Block(TElement& aNode);
    void ChildrenEncl_Table(TElement& aNode);
    void ChildrenEncl_TablePart(TElement& aNode);
    void ChildrenEncl_TableCaption(TElement& aNode);
    void ChildrenEncl_Root(TElement& aHtml);

    struct TChildFlags {
        bool CollapseThrough = true;
        bool HasText = false;
        bool ChildIgnored = false; // an empty inline child was left out
    };
    void CollapseThroughStep(TNodeExt& aNode, TChildFlags& aParentFlags);

    // The line bookkeeping of the origin aNode is laid out in.
    [[nodiscard]] TCoordOrigInfo& RootInfo(const TNodeExt& aNode);

    const TLayoutContext& FContext;
    TBoxSizing FSizing;
    TFloatPlacement FFloats;
    std::unique_ptr<TCoordOrigInfo> FNoOrigin;
};
