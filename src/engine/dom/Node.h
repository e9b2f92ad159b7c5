#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include <QString>

#include "core/FastList.h"
#include "engine/dom/HtmlTagNames.h"
#include "engine/dom/NodePool.h"
#include "engine/dom/NodeRecords.h"
#include "engine/dom/TreeWalk.h"

class TFastStringList;
class TFormDataSetList;
class TNamedNodeMap;

// The base of every node of the engine's document tree. A node owns its children (freeing a node
// frees its subtree) and, when it has one, its attribute list; the parent, sibling and owner
// document links only observe. Nodes belong to their document's engine thread and take no locks.
//
// Every pipeline step is a chain along the tree: the node's share of the step, then its subtree
// when the share answers Descend, then its following siblings. The public step (SetInternalID,
// SearchNodeExt, ...) runs that chain as a loop with a heap stack, never by recursion, so deep or
// wide trees cannot exhaust the engine thread's stack. Subclasses override the share, the virtual
// operation named after the step with "SingleNode" added, and answer how the walk goes on; the
// share of a plain node does nothing and passes the step on to the next sibling.
class TNode : public TPooledAllocation {
public:
    TNode(TNode* aOwnerDocument, const QString& aQualifiedName);
    virtual ~TNode(); // frees the subtree without recursion
    TNode(const TNode&) = delete;
    TNode& operator=(const TNode&) = delete;

    // Tree links.
    [[nodiscard]] TNode* parentNode() const { return FParentNode; }
    [[nodiscard]] TNode* firstChild() const { return FFirstChild; }
    [[nodiscard]] TNode* lastChild() const { return FLastChild; }
    [[nodiscard]] TNode* previousSibling() const { return FPreviousSibling; }
    [[nodiscard]] TNode* nextSibling() const { return FNextSibling; }
    [[nodiscard]] TNode* ownerDocument() const { return FOwnerDocument; }
    void SetOwnerDocument(TNode* aDocument) { FOwnerDocument = aDocument; }
    [[nodiscard]] TNamedNodeMap* attributes() const { return FAttributes.get(); }
    // The stored name, FNodeName, not the virtual nodeName().
    [[nodiscard]] const QString& StoredNodeName() const { return FNodeName; }
    void SetNodeName(const QString& aName) { FNodeName = aName; }
    [[nodiscard]] const QString& nodeValue() const { return FNodeValue; }
    void SetNodeValue(const QString& aValue) { FNodeValue = aValue; }

    // Tree operations. The node inserted must be detached (no parent, no siblings); the tree takes
    // it over and the returned pointer observes it. None of them checks that a reference node is a
    // child of this node.
    TNode* appendChild(std::unique_ptr<TNode> newChild);
    // Without refChild the same as appendChild.
    TNode* insertBefore(std::unique_ptr<TNode> newChild, TNode* refChild);
    // Unlinks oldChild and hands it back to the caller.
    std::unique_ptr<TNode> removeChild(TNode* oldChild);
    // newChild takes oldChild's place; oldChild is unlinked and handed back.
    std::unique_ptr<TNode> replaceChild(std::unique_ptr<TNode> newChild, TNode* oldChild);
    // Moves every child, in order, to the end of NewFather's children.
    void MoveChildren(TNode* NewFather);
    // Frees every child with its subtree, without recursion, and leaves the node childless.
    void DestroyChildNodes();
    [[nodiscard]] bool hasChildNodes() const { return FFirstChild != nullptr; }
    // How many times a node left a tree or dropped its layout record so far, in any document: a
    // list that keeps pointers to nodes or their records from one step to the next is valid only
    // while this stands still.
    [[nodiscard]] static uint64_t Releases() { return ReleaseCounter().load(std::memory_order_acquire); }
    [[nodiscard]] bool hasAttributes() const;
    // The first document up the owner chain that is not a sub-document; nullptr when none.
    [[nodiscard]] TNode* RootDocument() const;

    // A deep copy of the node and its subtree (each node by CloneNode), made without recursion.
    [[nodiscard]] std::unique_ptr<TNode> CloneTree() const;
    // A detached copy of this node alone: its class, name, value, owner document and attributes.
    [[nodiscard]] virtual std::unique_ptr<TNode> CloneNode() const;

    // Attribute look-ups; they find nothing on a node without an attribute list. Attribute numbers
    // are those of the attribute numbering; names are compared exactly.
    [[nodiscard]] bool getAttributeByTagNumber(int32_t TagNmbr, const QString& defaultValue,
                                               QString& ResultValue) const;
    [[nodiscard]] bool AttributeExistsByTagNumber(int32_t TagNmbr) const;
    void getAttribute(const QString& attribName, const QString& defaultValue, QString& Result) const;
    [[nodiscard]] bool AttributeExists(const QString& attribName) const;

    // Virtual operations, in the order of their slots.
    [[nodiscard]] virtual QString nodeName() const { return FNodeName; }
    // Kept in the node, not answered by a virtual call: layout and style ask it of every node, and
    // an indirect call whose target alternates between elements and text was mispredicted often.
    [[nodiscard]] uint8_t nodeType() const { return FNodeType; }
    [[nodiscard]] virtual bool IsHandledNode() const { return false; }
    [[nodiscard]] virtual bool HasSubDocument() const { return false; }
    [[nodiscard]] virtual bool HasFinishedSubDocument() const { return false; }
    [[nodiscard]] virtual bool InsideBrowserTab() const;
    [[nodiscard]] virtual QString DOMInspectorString() const;
    virtual void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const;
    [[nodiscard]] virtual bool IsAttribute() const { return false; }
#define CORVALUNE_TAG_PREDICATE(Tag)                                                                         \
    [[nodiscard]] virtual bool Is_##Tag##_TAG() const {                                                      \
        return false;                                                                                        \
    }
    CORVALUNE_HTML_TAGS(CORVALUNE_TAG_PREDICATE)
#undef CORVALUNE_TAG_PREDICATE
    [[nodiscard]] virtual bool Is_AUTO_TAG() const {
        return false;
    }
    [[nodiscard]] virtual bool IsGenericBlockElement() const {
        return false;
    }
    [[nodiscard]] virtual bool IsInlineBlockElement() const {
        return false;
    }
    [[nodiscard]] virtual bool CheckClassStr(const QString& aClass) const;

    // Pipeline steps: each runs the chain from this node (see the class comment).
    void StackAllNodes(TStackingContextNodeList* aStackingContext);
    void CreateMissingTableElements();
    void CalculateNodeBox(bool Recalc);
    void SetDefaultValues2ndPass(bool ResetValues);
    void SetIgnoredSpacesCollapseThrough();
    void SetAllIgnoredSpaces(bool aCollapseWhiteSpace);
    void RemoveAllCRLFTAB(uint8_t aWhiteSpace);
    void SetInternalID(int32_t& NodeID);
    void SelectRules(TNode*& TempPrevInlinePosNode);
    void ReadExtraAttributes();
    void ResetConfig_SelectRulesReRun();
    void CalculateAllStyles();
    void CountTableElements();
    void DestroyAllSelectionInfo();
    void SetEstimatedMinWidths();
    void SetFinalCoords();
    void SetFinalCoords_Absolute();
    void SetFinalCoords_Fixed();
    void CalculateBackgroundPosition();
    void FillStatisticsInfo(TStatisticsRecord& TempStatistics);
    void HandlePositionedNode();
    void SetDefaultValuesFormResize(bool ResetValues);
    void ResetConfig_EstimatedMinWidthReRun();
    void HandleNode(TPrevNodeSet*& PrevNodeSetObj);
    void ResetConfig();
    void SetReprocessChildren(bool& aNeedsReprocessing, bool& aNeedsRefresh);
    void ReprocessChildren();
    void ResetSelection(int32_t aDocID);
    void ResetSubDocSelection();
    void SetSelection(const TSetSelectionParams& TempParams);
    void GetSelection(QString& aRsltSelText);
    void SetImgResourcesProcessed();
    void UncheckRadioButtons(const QString& aName, int32_t aID);
    void UnClick();
    void CollectFormDataSet(TFormDataSetList& aFormDataSetList, int32_t& aButtonID);
    void UnFocusControl(int32_t aID);
    void UnHotNodes(int32_t aID);
    void GetAllText(QString& aRsltText);
    void GetAllTextExt(QString& aRsltText, TFastList<TNode>& aTextNodeSelList);
    void SetAllClippingRect();
    void PrintAllSubDocuments();
    void ResetPrintAllSubDocuments();
    void SendSubDocChangedSize();
    void UnSelectNodes();
    void ResetControls();
    [[nodiscard]] bool KnownDocID(int32_t aDocID);
    [[nodiscard]] bool ExistsTargetName(const QString& aTargetName);
    void SetFrameIndex();
    void GetBlockNodeMetrics(TBlockNodeMetricsParams& TempParams);
    void GetFloatingNodeMetrics(TFloatingNodeMetricsParams& TempParams);
    void GetBlockMetrics(TBlockMetricsParams& TempParams);
    void UpdateTopLeft(TSinglePoint aPoint);
    void GetBitmapMetrics(TSingleRect& aSize);
    [[nodiscard]] TNode* SearchNodeExt(const TSearchNodeExtParams& TempParams);
    [[nodiscard]] TNode* SearchSelectNode(int32_t aInternalID);
    [[nodiscard]] TNode* SearchSubDocument(int32_t aDocID);
    [[nodiscard]] TNode* SearchSubDocumentNode(int32_t aDocID);
    [[nodiscard]] TNode* SearchSubDocumentTarget(const QString& aTarget);
    [[nodiscard]] bool SearchPageBreak(TSearchPageBreakParams& TempParams);
    [[nodiscard]] bool SearchFixedPageBreak(TSearchPageBreakParams& TempParams);
    [[nodiscard]] TNode* SearchAnchorNode(const QString& aAnchor);
    void ConvertToRTF(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim);
    void GetRTFFontColorInfo(TRTFConversionInfo& aRTFConversionInfo);

    // The node's share of each step. A search share that finds its answer stores it in aResult and
    // answers Finish.
    virtual TWalkStep StackAllNodesSingleNode(TStackingContextNodeList* aStackingContext);
    virtual TWalkStep CreateMissingTableElementsSingleNode();
    virtual TWalkStep CalculateNodeBoxSingleNode(bool Recalc);
    virtual TWalkStep SetDefaultValues2ndPassSingleNode(bool ResetValues);
    virtual TWalkStep SetIgnoredSpacesCollapseThroughSingleNode();
    // aChildCollapse starts as aCollapseWhiteSpace; a share that descends may change it for its children.
    virtual TWalkStep SetAllIgnoredSpacesSingleNode(bool aCollapseWhiteSpace, bool& aChildCollapse);
    virtual TWalkStep RemoveAllCRLFTABSingleNode(uint8_t aWhiteSpace, uint8_t& aChildWhiteSpace);
    virtual TWalkStep SetInternalIDSingleNode(int32_t& NodeID);
    virtual TWalkStep SelectRulesSingleNode(TNode*& TempPrevInlinePosNode);
    virtual TWalkStep ReadExtraAttributesSingleNode();
    virtual TWalkStep ResetConfig_SelectRulesReRunSingleNode();
    virtual TWalkStep CalculateAllStylesSingleNode();
    virtual TWalkStep CountTableElementsSingleNode();
    virtual TWalkStep DestroyAllSelectionInfoSingleNode();
    virtual TWalkStep SetEstimatedMinWidthsSingleNode();
    virtual TWalkStep SetFinalCoordsSingleNode();
    virtual TWalkStep SetFinalCoords_AbsoluteSingleNode();
    virtual TWalkStep SetFinalCoords_FixedSingleNode();
    virtual TWalkStep CalculateBackgroundPositionSingleNode();
    // The node's own counters; a subclass calls its parent class's version first.
    virtual void FillStatisticsSingleNode(TStatisticsRecord& TempStatistics) const;
    virtual TWalkStep HandlePositionedNodeSingleNode();
    virtual TWalkStep SetDefaultValuesFormResizeSingleNode(bool ResetValues);
    virtual TWalkStep ResetConfig_EstimatedMinWidthReRunSingleNode();
    virtual TWalkStep HandleNodeSingleNode(TPrevNodeSet*& PrevNodeSetObj);
    virtual TWalkStep ResetConfigSingleNode();
    virtual TWalkStep SetReprocessChildrenSingleNode(bool& aNeedsReprocessing, bool& aNeedsRefresh);
    virtual TWalkStep ReprocessChildrenSingleNode();
    virtual TWalkStep ResetSelectionSingleNode(int32_t aDocID);
    virtual TWalkStep ResetSubDocSelectionSingleNode();
    virtual TWalkStep SetSelectionSingleNode(const TSetSelectionParams& TempParams);
    virtual TWalkStep GetSelectionSingleNode(QString& aRsltSelText);
    virtual TWalkStep SetImgResourcesProcessedSingleNode();
    virtual TWalkStep UncheckRadioButtonsSingleNode(const QString& aName, int32_t aID);
    virtual TWalkStep UnClickSingleNode();
    virtual TWalkStep CollectFormDataSetSingleNode(TFormDataSetList& aFormDataSetList, int32_t& aButtonID);
    virtual TWalkStep UnFocusControlSingleNode(int32_t aID);
    virtual TWalkStep UnHotNodesSingleNode(int32_t aID);
    virtual TWalkStep GetAllTextSingleNode(QString& aRsltText);
    virtual TWalkStep GetAllTextExtSingleNode(QString& aRsltText, TFastList<TNode>& aTextNodeSelList);
    virtual TWalkStep SetAllClippingRectSingleNode();
    virtual TWalkStep PrintAllSubDocumentsSingleNode();
    virtual TWalkStep ResetPrintAllSubDocumentsSingleNode();
    virtual TWalkStep SendSubDocChangedSizeSingleNode();
    virtual TWalkStep UnSelectNodesSingleNode();
    virtual TWalkStep ResetControlsSingleNode();
    virtual TWalkStep KnownDocIDSingleNode(int32_t aDocID, bool& aResult);
    virtual TWalkStep ExistsTargetNameSingleNode(const QString& aTargetName, bool& aResult);
    virtual TWalkStep SetFrameIndexSingleNode();
    virtual TWalkStep GetBlockNodeMetricsSingleNode(TBlockNodeMetricsParams& TempParams);
    virtual TWalkStep GetFloatingNodeMetricsSingleNode(TFloatingNodeMetricsParams& TempParams);
    virtual TWalkStep GetBlockMetricsSingleNode(TBlockMetricsParams& TempParams);
    virtual TWalkStep UpdateTopLeftSingleNode(TSinglePoint aPoint);
    virtual TWalkStep GetBitmapMetricsSingleNode(TSingleRect& aSize);
    virtual TWalkStep SearchNodeExtSingleNode(const TSearchNodeExtParams& TempParams, TNode*& aResult);
    virtual TWalkStep SearchSelectNodeSingleNode(int32_t aInternalID, TNode*& aResult);
    virtual TWalkStep SearchSubDocumentSingleNode(int32_t aDocID, TNode*& aResult);
    virtual TWalkStep SearchSubDocumentNodeSingleNode(int32_t aDocID, TNode*& aResult);
    virtual TWalkStep SearchSubDocumentTargetSingleNode(const QString& aTarget, TNode*& aResult);
    virtual TWalkStep SearchPageBreakSingleNode(TSearchPageBreakParams& TempParams, bool& aResult);
    virtual TWalkStep SearchFixedPageBreakSingleNode(TSearchPageBreakParams& TempParams, bool& aResult);
    virtual TWalkStep SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult);
    virtual TWalkStep ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim);
    virtual TWalkStep GetRTFFontColorInfoSingleNode(TRTFConversionInfo& aRTFConversionInfo);

protected:
    // For each node class's constructor: the type nodeType answers.
    void SetNodeType(uint8_t aType) {
        FNodeType = aType;
    }
    // For the element classes: the node's attribute list, made once and owned by the node.
    TNamedNodeMap* CreateAttributes();
    // Copies the name, value and attributes of this node into aCopy (a fresh node of the same class).
    void CopyNodeDataTo(TNode& aCopy) const;
    static void NoteRelease() {
        ReleaseCounter().fetch_add(1, std::memory_order_acq_rel);
    }

private:
    friend class TNamedNodeMap; // chains attribute nodes through the sibling and parent links

    void Link(TNode* aChild, TNode* aBefore);
    void Unlink(TNode* aChild);
    static std::atomic<uint64_t>& ReleaseCounter();

    QString FNodeName;
    QString FNodeValue;
    std::unique_ptr<TNamedNodeMap> FAttributes;
    TNode* FOwnerDocument = nullptr;
    TNode* FPreviousSibling = nullptr;
    TNode* FNextSibling = nullptr;
    TNode* FParentNode = nullptr;
    TNode* FFirstChild = nullptr; // owned, with its siblings
    TNode* FLastChild = nullptr;
    uint8_t FNodeType = NodeType::Plain;
};
