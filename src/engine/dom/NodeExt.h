#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "engine/dom/Node.h"
#include "engine/dom/NodeLayout.h"
#include "engine/dom/NodeRecords.h"
#include "engine/dom/Style.h"

class TBoxPaint;

// The layout state flags of a node, one bit each from the least significant.
namespace NodeStatus {
constexpr uint32_t HASFLOATINGCHILDREN = 1u << 0;
constexpr uint32_t HASCOLLAPSEDCHILDREN = 1u << 1;
constexpr uint32_t HASABSOLUTECHILDREN = 1u << 2;
constexpr uint32_t HASFIXEDDESCENDANTS = 1u << 3;
constexpr uint32_t HASABSOLUTEDESCENDANTS = 1u << 4;
constexpr uint32_t HASRELATIVEDESCENDANTS = 1u << 5;
constexpr uint32_t HASFLOATINGDESCENDANTS = 1u << 6;
constexpr uint32_t HASCLEAREDCHILDREN = 1u << 7;
constexpr uint32_t CALCULATEDSIZE = 1u << 8;
constexpr uint32_t PROCESSED = 1u << 9;
constexpr uint32_t ANCHOREDTOP = 1u << 10;
constexpr uint32_t FIRSTNODEFOUND = 1u << 11;
constexpr uint32_t ISFIRSTBLOCKNODE = 1u << 12;
constexpr uint32_t CLEAREDCOLLAPSEDTHROUGH = 1u << 13;
constexpr uint32_t INTERNAL_ANYLINK = 1u << 14;
constexpr uint32_t HASFIXEDWIDTHPARENT = 1u << 15;
constexpr uint32_t HASCHILDREN = 1u << 16;
constexpr uint32_t RECALCULATE = 1u << 17;
constexpr uint32_t RECALCULATEFINALCOORDS = 1u << 18;
constexpr uint32_t REPROCESSCHILDREN = 1u << 19;
constexpr uint32_t DOUBLEPASS = 1u << 20;
constexpr uint32_t SINGLE_PASS = 1u << 21;
constexpr uint32_t FIRST_PASS = 1u << 22;
constexpr uint32_t SECOND_PASS = 1u << 23;
constexpr uint32_t CLEARED = 1u << 24;
constexpr uint32_t CLEAREDOFFSET = 1u << 25;
constexpr uint32_t ADDNEWLINE = 1u << 26;
constexpr uint32_t ISCLIPPED = 1u << 27;
constexpr uint32_t ADDINDENT = 1u << 28;
constexpr uint32_t HASLISTITEMPARENT = 1u << 29;
constexpr uint32_t HASDOUBLEPASSPARENT = 1u << 30;
constexpr uint32_t HASSUBSUPPARENT = 1u << 31;
constexpr uint32_t Initial = RECALCULATE | SINGLE_PASS;
} // namespace NodeStatus

// A single as the shortest text that reads back to it, with "." for decimals.
[[nodiscard]] QString PlainFloatText(float aValue);

// The node that is also its own layout box: elements, character data, entity references and the
// document derive from it. Its layout state lives in a side record made on demand, so that a parsed
// node stays small. All of it belongs to the document's engine thread.
class TNodeExt : public TNode {
public:
    static constexpr float NotSet = TNodeLayout::NotSet;
    static constexpr int32_t LineNotPlaced = TNodeLayout::LineNotPlaced;
    // Two layout values are the same when they differ by no more than this.
    static constexpr float Tolerance = 0.015f;

    TNodeExt(TNode* aOwnerDocument, const QString& aQualifiedName);
    ~TNodeExt() override; // frees the style and the layout state; never the shared TextInfo

    [[nodiscard]] std::unique_ptr<TNode> CloneNode() const override;
    // The inspector's lines of the node: its name and value, its box, line and final coordinates,
    // its font and line-box metrics, its layout flags, its enclosure. Classes add theirs after.
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    [[nodiscard]] TStyle* Style() const { return FStyle.get(); }
    [[nodiscard]] bool HasStatus(uint32_t aFlags) const { return (Status & aFlags) != 0; }
    void SetStatusFlags(uint32_t aFlags, bool aOn) { Status = aOn ? (Status | aFlags) : (Status & ~aFlags); }
    // The node is not rendered (display none). Inline, as the next three: every layout run asks
    // them of every node, many times.
    [[nodiscard]] bool IsIgnored() const { return FStyle != nullptr && FStyle->FSp_Ignore; }

    // The layout state (see TNodeLayout), made here the first time a step asks for it to write.
    [[nodiscard]] TNodeLayout& Layout() { return FLayout != nullptr ? *FLayout : MakeLayout(); }
    // The layout state to read: the defaults while the node has none of its own, without making it.
    [[nodiscard]] const TNodeLayout& LayoutValues() const {
        return FLayout != nullptr ? *FLayout : DefaultLayout;
    }
    [[nodiscard]] bool HasLayout() const { return FLayout != nullptr; }

    // Numbered in document order by the tree builder and SetInternalID.
    int32_t InternalID = -1;
    uint32_t Status = NodeStatus::Initial;

    // Whether the double-pass ancestor that governs this node is in its first (second) pass.
    [[nodiscard]] bool ParentIsFirstPass() const;
    [[nodiscard]] bool ParentIsSecondPass() const;
    // Copies the parent's minimum line metrics and has the parent pass its links on to this node.
    void CopyNodeInfo();

    // Virtual operations added after those of the node, in the order of their slots. The defaults
    // of the drawing, metric, scrolling and input operations are the neutral answers below; the
    // layout, display, drawing and interaction steps override them.
    [[nodiscard]] virtual bool IsControlNode() const { return false; }
    virtual void DrawOutline(const TIntRect& /*aRect*/, const TIntRect& /*aClipRect*/, bool /*aClip*/) {}
    virtual void DrawHighlight() {}
    virtual bool TextOutClipped(const QString& /*aText*/, const TIntRect& /*aRect*/,
                                const TIntRect& /*aClipRect*/, bool /*aClip*/) {
        return false;
    }
    virtual void CalculateBaseLineOffset(TPrevNodeSet* /*aPrevNodeSet*/) {}
    [[nodiscard]] virtual bool Disabled() const { return false; }
    [[nodiscard]] virtual bool CanScrollVert() const { return false; }
    [[nodiscard]] virtual bool CanScrollHorz() const { return false; }
    [[nodiscard]] virtual bool CanScroll() const { return false; }
    [[nodiscard]] virtual bool CanScrollBoth() const { return false; }
    [[nodiscard]] virtual bool HasScrollBarInfo() const { return false; }
    [[nodiscard]] virtual float TextLineHeight() const { return 0; }
    [[nodiscard]] virtual float TextAvgCharWidth() const { return 0; }
    [[nodiscard]] virtual TSingleSize ScrollBarSize() const { return {}; }
    [[nodiscard]] virtual bool Hot() const { return false; }
    virtual void SetHot(bool /*aValue*/) {}
    [[nodiscard]] virtual float ScrollVertPos() const { return 0; }
    [[nodiscard]] virtual float ScrollHorzPos() const { return 0; }
    [[nodiscard]] virtual uint32_t VertWheelLines() const { return 3; }
    [[nodiscard]] virtual uint32_t HorzWheelChars() const { return 3; }
    [[nodiscard]] virtual bool Scrolling() const { return true; }
    [[nodiscard]] virtual int32_t SubDocMouseStatus() const { return 0; }
    virtual void SetSubDocMouseStatus(int32_t /*aValue*/) {}
    [[nodiscard]] virtual int32_t SubDocID() const { return -1; }
    // Gives DestNode (a child) this node's parent block, root and inherited flags.
    virtual void SetParents(TNodeExt* DestNode);
    [[nodiscard]] virtual float RealLineBottom() const { return 0; }
    [[nodiscard]] virtual float RealLineTopOffset() const { return 0; }
    virtual void GetBottom(float& Result) const { Result = 0; }
    virtual void GetNodeTop(bool /*ParentTopCollapses*/, float& Result) const { Result = 0; }
    virtual void GetNodeTopFloat(float& Result) const { Result = 0; }
    virtual void GetNodeBottom(bool /*ParentBottomCollapses*/, float& Result) const { GetBottom(Result); }
    virtual void GetNodeBottomFloat(float& Result) const { GetBottom(Result); }
    virtual void GetTextNodeMetrics() {}
    virtual void Initialize2ndPass();
    virtual void InitializeFormResize();
    [[nodiscard]] virtual bool IsReplacedNode() const { return false; }
    // A replaced element fills in the used sizes its style leaves automatic from its content (an
    // image's size or aspect ratio), once the box's percentages are resolved.
    virtual void SetUsedIntrinsicSize() {}
    virtual void SetNodeCoords() {}
    // The display classification of the style (DisplayClassification.cpp).
    virtual void SetComputedDisplayProperties(uint8_t aDisplay);
    virtual void SetSpecifiedDisplayProperties(uint8_t aDisplay);
    // Paints the node when its class draws more than the box every element draws (an image, a
    // control, a sub-document): true when it did, false leaves the node to aPaint's common steps.
    virtual bool Draw(TBoxPaint& /*aPaint*/) { return false; }
    virtual void DrawSelected() { DrawHighlight(); }
    [[nodiscard]] virtual bool IsFirstLine() const { return false; }
    [[nodiscard]] virtual bool HandledChildren() const { return true; }
    virtual bool UpdateTextDecorationColor() { return false; }
    virtual bool SetClippedChildren() { return HasStatus(NodeStatus::ISCLIPPED); }
    [[nodiscard]] virtual int32_t DefaultVerticalAlign() const { return 59; } // baseline
    // What a table gives the cells below it where their own style sets nothing: a padding (value
    // and unit, unit 0 for none) and whether they get a border. False for anything but a table.
    virtual bool CellDefaults(float& /*aPadding*/, uint8_t& /*aPaddingUnit*/, bool& /*aBorder*/) const {
        return false;
    }
    virtual void GetLineBoxAscentOffset(float& Result) const { Result = 0; }
    virtual void CalculateStyles();
    [[nodiscard]] virtual TIntRect GetFinalContentsRect() const { return {}; }
    [[nodiscard]] virtual bool InsideScrollBarSizeGripRect(TIntPoint /*aViewportPt*/) const { return false; }
    [[nodiscard]] virtual bool InsideScrollBarVertRect(TIntPoint /*aViewportPt*/) const { return false; }
    [[nodiscard]] virtual bool InsideScrollBarHorizRect(TIntPoint /*aViewportPt*/) const { return false; }
    [[nodiscard]] virtual bool InsideScrollBarVertThumbRect(TIntPoint /*aViewportPt*/) const { return false; }
    [[nodiscard]] virtual bool InsideScrollBarHorizThumbRect(TIntPoint /*aViewportPt*/) const {
        return false;
    }
    [[nodiscard]] virtual bool InsideContentRect(TIntPoint /*aViewportPt*/) const { return false; }
    virtual void SetScrollVertPosition(int32_t /*y*/) {}
    virtual void SetScrollHorzPosition(int32_t /*x*/) {}
    virtual void SetScrollVertThumbOffset(int32_t /*aValue*/) {}
    virtual void SetScrollHorzThumbOffset(int32_t /*aValue*/) {}
    virtual void ScrollVert(int32_t /*aDelta*/) {}
    virtual void ScrollHoriz(int32_t /*aDelta*/) {}
    virtual void OnLeftMouseButtonDown(TShiftState /*ShiftState*/, TIntPoint /*aViewportPt*/) {}
    virtual void OnLeftMouseButtonUp(TShiftState /*ShiftState*/, TIntPoint /*aViewportPt*/) {}
    virtual void OnKeyDown(uint16_t /*CharCode*/, int32_t /*RepeatCount*/, TShiftState /*ShiftState*/) {}
    virtual void OnKeyUp(uint16_t /*CharCode*/, int32_t /*RepeatCount*/, TShiftState /*ShiftState*/) {}
    virtual void OnKeyPress(uint16_t /*CharCode*/, int32_t /*RepeatCount*/) {}
    virtual void OnHover() {}
    virtual void OnUnHover() {}
    virtual bool OnHeldBtn(TIntPoint /*aViewportPt*/) { return false; }
    virtual void ReloadSubDocument(int32_t /*aDocID*/) {}
    virtual void PendingLinkAction(int32_t /*aDocID*/, int32_t /*aLinkActionID*/) {}
    virtual void SendEWSubDocMessage(uint32_t /*aMsg*/, uint32_t /*wParam*/, int32_t /*lParam*/) {}
    // A frame's size and place in its frame set's grid: the size as value and unit (% or px), the
    // offsets in CSS pixels within aAvailWidth by aAvailHeight. False outside a grid.
    [[nodiscard]] virtual bool FrameGridSize(float& /*aWidth*/, uint8_t& /*aWidthUnit*/, float& /*aHeight*/,
                                             uint8_t& /*aHeightUnit*/) const {
        return false;
    }
    [[nodiscard]] virtual bool FrameGridPosition(float /*aAvailWidth*/, float /*aAvailHeight*/,
                                                 float& /*aLeft*/, float& /*aTop*/) const {
        return false;
    }

    // In-line order and ancestor queries.
    [[nodiscard]] TNodeExt* NextInLineSibling() const;
    [[nodiscard]] TNodeExt* PrevInLineSibling() const;
    void GetLastInlineSiblingLineID(int32_t LastInternalID, TNodeExt*& Result);
    void GetCommonParent(int32_t PrevInternalID, TNodeExt*& Result) const;
    [[nodiscard]] bool HasParentID(int32_t aParentID) const;
    [[nodiscard]] TNode* FirstElementNode() const;
    [[nodiscard]] TNode* LastElementNode() const;
    [[nodiscard]] TNodeExt* ParentFormNode() const;
    [[nodiscard]] TNodeExt* ParentControlNode() const;
    [[nodiscard]] TNodeExt* ParentScrollingNode() const;
    [[nodiscard]] TNodeExt* ParentDefItemNode() const;
    [[nodiscard]] TNodeExt* ParentParagraphNode() const;
    [[nodiscard]] TNodeExt* ParentOptionNode() const;
    [[nodiscard]] TNodeExt* ParentLegendNode() const;
    [[nodiscard]] TNodeExt* ParentFieldSetNode() const;
    [[nodiscard]] TNodeExt* ParentANode() const;
    [[nodiscard]] TNodeExt* ParentSelectNode() const;
    [[nodiscard]] TNodeExt* ParentSelectOptGrpNode() const;
    [[nodiscard]] TNodeExt* ParentListMainNode() const;
    [[nodiscard]] TNodeExt* ParentLINode() const;
    [[nodiscard]] TNodeExt* ParentHTMLNode() const;
    [[nodiscard]] TNodeExt* ParentListItemNode() const;
    // The RTF word that ends a line here: inside a list item a new paragraph would start a new item.
    [[nodiscard]] QString RTFLineEnd() const;
    [[nodiscard]] TNodeExt* ParentColGroupNode() const;
    [[nodiscard]] TNodeExt* ParentSectionNode() const;
    [[nodiscard]] TNodeExt* ParentRowNode() const;
    [[nodiscard]] TNodeExt* ParentTABLE() const;
    [[nodiscard]] TNodeExt* ParentNonCollapsingTop() const;
    [[nodiscard]] TNodeExt* ParentSUBSUPNode() const;
    [[nodiscard]] TNodeExt* ParentCellNode() const;
    [[nodiscard]] TNodeExt* ParentTableNode() const;
    [[nodiscard]] TNodeExt* PositionedRootNode() const;

    // Text gathering, without recursion: the text children of the handled children, in order.
    void GetTextFromChildren(QString& Result) const;
    // The same, but text and comment children count whether handled or not.
    void GetTextAndCommentsFromChildren(QString& Result) const;
    // Applies the node's specified text-transform to aSrcString.
    void ApplyTextTransform(QString& aSrcString) const;

    // The node's shares of the pipeline steps.
    TWalkStep CreateMissingTableElementsSingleNode() override;
    TWalkStep CalculateNodeBoxSingleNode(bool Recalc) override;
    TWalkStep SetDefaultValues2ndPassSingleNode(bool ResetValues) override;
    TWalkStep SetIgnoredSpacesCollapseThroughSingleNode() override;
    TWalkStep SetAllIgnoredSpacesSingleNode(bool aCollapseWhiteSpace, bool& aChildCollapse) override;
    TWalkStep SetInternalIDSingleNode(int32_t& NodeID) override;
    TWalkStep ReadExtraAttributesSingleNode() override;
    TWalkStep ResetConfig_SelectRulesReRunSingleNode() override;
    TWalkStep CountTableElementsSingleNode() override;
    TWalkStep SetEstimatedMinWidthsSingleNode() override;
    TWalkStep CalculateBackgroundPositionSingleNode() override;
    TWalkStep HandlePositionedNodeSingleNode() override;
    TWalkStep SetDefaultValuesFormResizeSingleNode(bool ResetValues) override;
    TWalkStep ResetConfig_EstimatedMinWidthReRunSingleNode() override;
    TWalkStep ResetConfigSingleNode() override;
    TWalkStep SetReprocessChildrenSingleNode(bool& aNeedsReprocessing, bool& aNeedsRefresh) override;
    TWalkStep ReprocessChildrenSingleNode() override;
    TWalkStep ResetSelectionSingleNode(int32_t aDocID) override;
    TWalkStep ResetSubDocSelectionSingleNode() override;
    TWalkStep SetSelectionSingleNode(const TSetSelectionParams& TempParams) override;
    TWalkStep GetSelectionSingleNode(QString& aRsltSelText) override;
    TWalkStep SetImgResourcesProcessedSingleNode() override;
    TWalkStep UncheckRadioButtonsSingleNode(const QString& aName, int32_t aID) override;
    TWalkStep UnClickSingleNode() override;
    TWalkStep CollectFormDataSetSingleNode(TFormDataSetList& aFormDataSetList, int32_t& aButtonID) override;
    TWalkStep UnFocusControlSingleNode(int32_t aID) override;
    TWalkStep UnHotNodesSingleNode(int32_t aID) override;
    TWalkStep GetAllTextSingleNode(QString& aRsltText) override;
    TWalkStep GetAllTextExtSingleNode(QString& aRsltText, TFastList<TNode>& aTextNodeSelList) override;
    TWalkStep SetAllClippingRectSingleNode() override;
    TWalkStep PrintAllSubDocumentsSingleNode() override;
    TWalkStep ResetPrintAllSubDocumentsSingleNode() override;
    TWalkStep SendSubDocChangedSizeSingleNode() override;
    TWalkStep UnSelectNodesSingleNode() override;
    TWalkStep ResetControlsSingleNode() override;
    TWalkStep SetFrameIndexSingleNode() override;
    TWalkStep SearchNodeExtSingleNode(const TSearchNodeExtParams& TempParams, TNode*& aResult) override;
    TWalkStep SearchSelectNodeSingleNode(int32_t aInternalID, TNode*& aResult) override;
    TWalkStep SearchSubDocumentSingleNode(int32_t aDocID, TNode*& aResult) override;
    TWalkStep SearchSubDocumentNodeSingleNode(int32_t aDocID, TNode*& aResult) override;
    TWalkStep SearchSubDocumentTargetSingleNode(const QString& aTarget, TNode*& aResult) override;
    TWalkStep SearchPageBreakSingleNode(TSearchPageBreakParams& TempParams, bool& aResult) override;
    TWalkStep SearchFixedPageBreakSingleNode(TSearchPageBreakParams& TempParams, bool& aResult) override;
    TWalkStep SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult) override;
    TWalkStep ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) override;
    TWalkStep GetRTFFontColorInfoSingleNode(TRTFConversionInfo& aRTFConversionInfo) override;

protected:
    // For CloneNode of subclasses: this node's name, value, attributes and style into aCopy.
    void CopyNodeExtDataTo(TNodeExt& aCopy) const;

private:
    // The walk families: when the node's children take part in a step.
    [[nodiscard]] TWalkStep FamilyA() const; // not ignored, children laid out
    [[nodiscard]] TWalkStep FamilyB() const; // not ignored
    [[nodiscard]] TWalkStep FamilyC() const; // always
    [[nodiscard]] TWalkStep FamilyD() const; // children laid out, ignored or not
    [[nodiscard]] TWalkStep FamilyE() const; // handled and not ignored
    [[nodiscard]] TWalkStep PageBreakFamily() const;
    [[nodiscard]] TNodeExt* ParentExt() const;
    void ResetLayoutState();
    TNodeLayout& MakeLayout();

    // What LayoutValues answers for a node without a layout state of its own.
    static const TNodeLayout DefaultLayout;
    std::unique_ptr<TStyle> FStyle;
    std::unique_ptr<TNodeLayout> FLayout;
};
