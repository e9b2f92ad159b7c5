#include "engine/dom/Node.h"

#include <utility>
#include <vector>

#include "core/FastStringList.h"
#include "engine/dom/Attr.h"
#include "engine/dom/DomLog.h"
#include "engine/dom/NamedNodeMap.h"
#include "engine/dom/SubDocumentLink.h"
#include "platform/base/SwallowedError.h"

namespace {

QString Quoted(const QString& aText) {
    QString doubled = aText;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

} // namespace

TNode::TNode(TNode* aOwnerDocument, const QString& aQualifiedName)
    : FNodeName(aQualifiedName), FOwnerDocument(aOwnerDocument) {}

TNode::~TNode() {
    DestroyChildNodes();
}

std::atomic<uint64_t>& TNode::ReleaseCounter() {
    static std::atomic<uint64_t> counter {0};
    return counter;
}

void TNode::DestroyChildNodes() {
    if (FFirstChild != nullptr)
        NoteRelease();
    // The children form a work list chained through their sibling links. A node taken from its
    // front hands its own children to the front of the list before it goes, so every node is freed
    // childless and no destructor recurses.
    TNode* pending = FFirstChild;
    FFirstChild = nullptr;
    FLastChild = nullptr;
    while (pending != nullptr) {
        TNode* node = pending;
        if (node->FFirstChild != nullptr) {
            node->FLastChild->FNextSibling = node->FNextSibling;
            pending = node->FFirstChild;
            node->FFirstChild = nullptr;
            node->FLastChild = nullptr;
        } else {
            pending = node->FNextSibling;
        }
        node->FParentNode = nullptr;
        node->FPreviousSibling = nullptr;
        node->FNextSibling = nullptr;
        delete node;
    }
}

void TNode::Link(TNode* aChild, TNode* aBefore) {
    aChild->FParentNode = this;
    aChild->FNextSibling = aBefore;
    aChild->FPreviousSibling = aBefore != nullptr ? aBefore->FPreviousSibling : FLastChild;
    if (aChild->FPreviousSibling != nullptr)
        aChild->FPreviousSibling->FNextSibling = aChild;
    else
        FFirstChild = aChild;
    if (aBefore != nullptr)
        aBefore->FPreviousSibling = aChild;
    else
        FLastChild = aChild;
}

void TNode::Unlink(TNode* aChild) {
    NoteRelease();
    if (aChild->FPreviousSibling != nullptr)
        aChild->FPreviousSibling->FNextSibling = aChild->FNextSibling;
    else
        FFirstChild = aChild->FNextSibling;
    if (aChild->FNextSibling != nullptr)
        aChild->FNextSibling->FPreviousSibling = aChild->FPreviousSibling;
    else
        FLastChild = aChild->FPreviousSibling;
    aChild->FParentNode = nullptr;
    aChild->FPreviousSibling = nullptr;
    aChild->FNextSibling = nullptr;
}

TNode* TNode::appendChild(std::unique_ptr<TNode> newChild) {
    TNode* child = newChild.release();
    Link(child, nullptr);
    return child;
}

TNode* TNode::insertBefore(std::unique_ptr<TNode> newChild, TNode* refChild) {
    TNode* child = newChild.release();
    Link(child, refChild);
    return child;
}

std::unique_ptr<TNode> TNode::removeChild(TNode* oldChild) {
    Unlink(oldChild);
    return std::unique_ptr<TNode>(oldChild);
}

std::unique_ptr<TNode> TNode::replaceChild(std::unique_ptr<TNode> newChild, TNode* oldChild) {
    Link(newChild.release(), oldChild);
    return removeChild(oldChild);
}

void TNode::MoveChildren(TNode* NewFather) {
    while (FFirstChild != nullptr)
        NewFather->appendChild(removeChild(FFirstChild));
}

bool TNode::hasAttributes() const {
    return FAttributes != nullptr && FAttributes->hasNodes();
}

TNode* TNode::RootDocument() const {
    TNode* document = FOwnerDocument;
    while (document != nullptr) {
        const auto* link = dynamic_cast<const TSubDocumentLink*>(document);
        if (link == nullptr)
            return document;
        document = link->ParentDocument();
    }
    return nullptr;
}

bool TNode::InsideBrowserTab() const {
    // The document answers for itself; a node that is its own owner must not ask itself.
    return FOwnerDocument != nullptr && FOwnerDocument != this &&
           FOwnerDocument->nodeType() == NodeType::Document && FOwnerDocument->InsideBrowserTab();
}

TNamedNodeMap* TNode::CreateAttributes() {
    if (FAttributes == nullptr)
        FAttributes = std::make_unique<TNamedNodeMap>(this);
    return FAttributes.get();
}

std::unique_ptr<TNode> TNode::CloneNode() const {
    auto copy = std::make_unique<TNode>(FOwnerDocument, FNodeName);
    CopyNodeDataTo(*copy);
    return copy;
}

void TNode::CopyNodeDataTo(TNode& aCopy) const {
    aCopy.FNodeName = FNodeName;
    aCopy.FNodeValue = FNodeValue;
    if (FAttributes == nullptr)
        return;
    TNamedNodeMap* attributes = aCopy.CreateAttributes();
    for (TNode* attribute = FAttributes->firstNode(); attribute != nullptr;
         attribute = attribute->nextSibling())
        attributes->addNode(static_cast<const TAttr*>(attribute)->CloneAttr());
}

std::unique_ptr<TNode> TNode::CloneTree() const {
    std::unique_ptr<TNode> root = CloneNode();
    // Pairs of (original, copy) whose children are still to be copied.
    std::vector<std::pair<const TNode*, TNode*>> open {{this, root.get()}};
    while (!open.empty()) {
        const auto [original, copy] = open.back();
        open.pop_back();
        for (const TNode* child = original->FFirstChild; child != nullptr; child = child->FNextSibling) {
            TNode* childCopy = copy->appendChild(child->CloneNode());
            if (child->FFirstChild != nullptr)
                open.emplace_back(child, childCopy);
        }
    }
    return root;
}

bool TNode::getAttributeByTagNumber(int32_t TagNmbr, const QString& defaultValue,
                                    QString& ResultValue) const {
    TNode* found = nullptr;
    if (hasAttributes())
        FAttributes->getByTagNumber(TagNmbr, found);
    ResultValue = found != nullptr ? found->FNodeValue : defaultValue;
    return found != nullptr;
}

bool TNode::AttributeExistsByTagNumber(int32_t TagNmbr) const {
    TNode* found = nullptr;
    if (hasAttributes())
        FAttributes->getByTagNumber(TagNmbr, found);
    return found != nullptr;
}

void TNode::getAttribute(const QString& attribName, const QString& defaultValue, QString& Result) const {
    TNode* found = nullptr;
    if (hasAttributes())
        FAttributes->getNamedItem(attribName, found);
    Result = found != nullptr ? found->FNodeValue : defaultValue;
}

bool TNode::AttributeExists(const QString& attribName) const {
    TNode* found = nullptr;
    if (hasAttributes())
        FAttributes->getNamedItem(attribName, found);
    return found != nullptr;
}

QString TNode::DOMInspectorString() const {
    return nodeName() + QStringLiteral(" : ") + Quoted(FNodeValue);
}

void TNode::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    NamesSL.Add(QStringLiteral("NodeName"));
    PropertiesSL.Add(Quoted(FNodeName));
    NamesSL.Add(QStringLiteral("NodeValue"));
    PropertiesSL.Add(Quoted(FNodeValue));
}

bool TNode::CheckClassStr(const QString& /*aClass*/) const {
    return false;
}

void TNode::FillStatisticsSingleNode(TStatisticsRecord& TempStatistics) const {
    ++TempStatistics.NumberOfNodes;
}

// The chains. Each public step walks from this node with the node's share of the step.

void TNode::StackAllNodes(TStackingContextNodeList* aStackingContext) {
    WalkChain(this, [&](TNode* n) { return n->StackAllNodesSingleNode(aStackingContext); });
}
void TNode::CreateMissingTableElements() {
    WalkChain(this, [](TNode* n) { return n->CreateMissingTableElementsSingleNode(); });
}
void TNode::CalculateNodeBox(bool Recalc) {
    WalkChain(this, [&](TNode* n) { return n->CalculateNodeBoxSingleNode(Recalc); });
}
void TNode::SetDefaultValues2ndPass(bool ResetValues) {
    WalkChain(this, [&](TNode* n) { return n->SetDefaultValues2ndPassSingleNode(ResetValues); });
}
void TNode::SetIgnoredSpacesCollapseThrough() {
    WalkChain(this, [](TNode* n) { return n->SetIgnoredSpacesCollapseThroughSingleNode(); });
}
void TNode::SetAllIgnoredSpaces(bool aCollapseWhiteSpace) {
    WalkChainWithLevel(this, aCollapseWhiteSpace, [](TNode* n, const bool& aLevel, bool& aChildLevel) {
        return n->SetAllIgnoredSpacesSingleNode(aLevel, aChildLevel);
    });
}
void TNode::RemoveAllCRLFTAB(uint8_t aWhiteSpace) {
    WalkChainWithLevel(this, aWhiteSpace, [](TNode* n, const uint8_t& aLevel, uint8_t& aChildLevel) {
        return n->RemoveAllCRLFTABSingleNode(aLevel, aChildLevel);
    });
}
void TNode::SetInternalID(int32_t& NodeID) {
    WalkChain(this, [&](TNode* n) { return n->SetInternalIDSingleNode(NodeID); });
}
void TNode::SelectRules(TNode*& TempPrevInlinePosNode) {
    WalkChain(this, [&](TNode* n) { return n->SelectRulesSingleNode(TempPrevInlinePosNode); });
}
void TNode::ReadExtraAttributes() {
    WalkChain(this, [](TNode* n) { return n->ReadExtraAttributesSingleNode(); });
}
void TNode::ResetConfig_SelectRulesReRun() {
    WalkChain(this, [](TNode* n) { return n->ResetConfig_SelectRulesReRunSingleNode(); });
}
void TNode::CalculateAllStyles() {
    WalkChain(this, [](TNode* n) { return n->CalculateAllStylesSingleNode(); });
}
void TNode::CountTableElements() {
    WalkChain(this, [](TNode* n) { return n->CountTableElementsSingleNode(); });
}
void TNode::DestroyAllSelectionInfo() {
    WalkChain(this, [](TNode* n) { return n->DestroyAllSelectionInfoSingleNode(); });
}
void TNode::SetEstimatedMinWidths() {
    WalkChain(this, [](TNode* n) { return n->SetEstimatedMinWidthsSingleNode(); });
}
void TNode::SetFinalCoords() {
    WalkChain(this, [](TNode* n) { return n->SetFinalCoordsSingleNode(); });
}
void TNode::SetFinalCoords_Absolute() {
    WalkChain(this, [](TNode* n) { return n->SetFinalCoords_AbsoluteSingleNode(); });
}
void TNode::SetFinalCoords_Fixed() {
    WalkChain(this, [](TNode* n) { return n->SetFinalCoords_FixedSingleNode(); });
}
void TNode::CalculateBackgroundPosition() {
    WalkChain(this, [](TNode* n) { return n->CalculateBackgroundPositionSingleNode(); });
}
void TNode::FillStatisticsInfo(TStatisticsRecord& TempStatistics) {
    WalkChain(this, [&](TNode* n) {
        n->FillStatisticsSingleNode(TempStatistics);
        return TWalkStep::Descend;
    });
}
void TNode::HandlePositionedNode() {
    WalkChain(this, [](TNode* n) { return n->HandlePositionedNodeSingleNode(); });
}
void TNode::SetDefaultValuesFormResize(bool ResetValues) {
    WalkChain(this, [&](TNode* n) { return n->SetDefaultValuesFormResizeSingleNode(ResetValues); });
}
void TNode::ResetConfig_EstimatedMinWidthReRun() {
    WalkChain(this, [](TNode* n) { return n->ResetConfig_EstimatedMinWidthReRunSingleNode(); });
}
void TNode::HandleNode(TPrevNodeSet*& PrevNodeSetObj) {
    WalkChain(this, [&](TNode* n) { return n->HandleNodeSingleNode(PrevNodeSetObj); });
}
void TNode::ResetConfig() {
    WalkChain(this, [](TNode* n) { return n->ResetConfigSingleNode(); });
}
void TNode::SetReprocessChildren(bool& aNeedsReprocessing, bool& aNeedsRefresh) {
    WalkChain(this,
              [&](TNode* n) { return n->SetReprocessChildrenSingleNode(aNeedsReprocessing, aNeedsRefresh); });
}
void TNode::ReprocessChildren() {
    WalkChain(this, [](TNode* n) { return n->ReprocessChildrenSingleNode(); });
}
void TNode::ResetSelection(int32_t aDocID) {
    WalkChain(this, [&](TNode* n) { return n->ResetSelectionSingleNode(aDocID); });
}
void TNode::ResetSubDocSelection() {
    WalkChain(this, [](TNode* n) { return n->ResetSubDocSelectionSingleNode(); });
}
void TNode::SetSelection(const TSetSelectionParams& TempParams) {
    WalkChain(this, [&](TNode* n) { return n->SetSelectionSingleNode(TempParams); });
}
void TNode::GetSelection(QString& aRsltSelText) {
    WalkChain(this, [&](TNode* n) { return n->GetSelectionSingleNode(aRsltSelText); });
}
void TNode::SetImgResourcesProcessed() {
    WalkChain(this, [](TNode* n) { return n->SetImgResourcesProcessedSingleNode(); });
}
void TNode::UncheckRadioButtons(const QString& aName, int32_t aID) {
    WalkChain(this, [&](TNode* n) { return n->UncheckRadioButtonsSingleNode(aName, aID); });
}
void TNode::UnClick() {
    WalkChain(this, [](TNode* n) { return n->UnClickSingleNode(); });
}
void TNode::CollectFormDataSet(TFormDataSetList& aFormDataSetList, int32_t& aButtonID) {
    WalkChain(this, [&](TNode* n) { return n->CollectFormDataSetSingleNode(aFormDataSetList, aButtonID); });
}
void TNode::UnFocusControl(int32_t aID) {
    WalkChain(this, [&](TNode* n) { return n->UnFocusControlSingleNode(aID); });
}
void TNode::UnHotNodes(int32_t aID) {
    WalkChain(this, [&](TNode* n) { return n->UnHotNodesSingleNode(aID); });
}
void TNode::GetAllText(QString& aRsltText) {
    WalkChain(this, [&](TNode* n) { return n->GetAllTextSingleNode(aRsltText); });
}
void TNode::GetAllTextExt(QString& aRsltText, TFastList<TNode>& aTextNodeSelList) {
    WalkChain(this, [&](TNode* n) { return n->GetAllTextExtSingleNode(aRsltText, aTextNodeSelList); });
}
void TNode::SetAllClippingRect() {
    WalkChain(this, [](TNode* n) { return n->SetAllClippingRectSingleNode(); });
}
void TNode::PrintAllSubDocuments() {
    WalkChain(this, [](TNode* n) { return n->PrintAllSubDocumentsSingleNode(); });
}
void TNode::ResetPrintAllSubDocuments() {
    WalkChain(this, [](TNode* n) { return n->ResetPrintAllSubDocumentsSingleNode(); });
}
void TNode::SendSubDocChangedSize() {
    WalkChain(this, [](TNode* n) { return n->SendSubDocChangedSizeSingleNode(); });
}
void TNode::UnSelectNodes() {
    WalkChain(this, [](TNode* n) { return n->UnSelectNodesSingleNode(); });
}
void TNode::ResetControls() {
    WalkChain(this, [](TNode* n) { return n->ResetControlsSingleNode(); });
}
bool TNode::KnownDocID(int32_t aDocID) {
    bool result = false;
    WalkChain(this, [&](TNode* n) { return n->KnownDocIDSingleNode(aDocID, result); });
    return result;
}
bool TNode::ExistsTargetName(const QString& aTargetName) {
    bool result = false;
    WalkChain(this, [&](TNode* n) { return n->ExistsTargetNameSingleNode(aTargetName, result); });
    return result;
}
void TNode::SetFrameIndex() {
    WalkChain(this, [](TNode* n) { return n->SetFrameIndexSingleNode(); });
}
void TNode::GetBlockNodeMetrics(TBlockNodeMetricsParams& TempParams) {
    WalkChain(this, [&](TNode* n) { return n->GetBlockNodeMetricsSingleNode(TempParams); });
}
void TNode::GetFloatingNodeMetrics(TFloatingNodeMetricsParams& TempParams) {
    WalkChain(this, [&](TNode* n) { return n->GetFloatingNodeMetricsSingleNode(TempParams); });
}
void TNode::GetBlockMetrics(TBlockMetricsParams& TempParams) {
    WalkChain(this, [&](TNode* n) { return n->GetBlockMetricsSingleNode(TempParams); });
}
void TNode::UpdateTopLeft(TSinglePoint aPoint) {
    WalkChain(this, [&](TNode* n) { return n->UpdateTopLeftSingleNode(aPoint); });
}
void TNode::GetBitmapMetrics(TSingleRect& aSize) {
    WalkChain(this, [&](TNode* n) { return n->GetBitmapMetricsSingleNode(aSize); });
}
TNode* TNode::SearchNodeExt(const TSearchNodeExtParams& TempParams) {
    TNode* result = nullptr;
    WalkChain(this, [&](TNode* n) { return n->SearchNodeExtSingleNode(TempParams, result); });
    return result;
}
TNode* TNode::SearchSelectNode(int32_t aInternalID) {
    TNode* result = nullptr;
    WalkChain(this, [&](TNode* n) { return n->SearchSelectNodeSingleNode(aInternalID, result); });
    return result;
}
TNode* TNode::SearchSubDocument(int32_t aDocID) {
    TNode* result = nullptr;
    WalkChain(this, [&](TNode* n) { return n->SearchSubDocumentSingleNode(aDocID, result); });
    return result;
}
TNode* TNode::SearchSubDocumentNode(int32_t aDocID) {
    TNode* result = nullptr;
    WalkChain(this, [&](TNode* n) { return n->SearchSubDocumentNodeSingleNode(aDocID, result); });
    return result;
}
TNode* TNode::SearchSubDocumentTarget(const QString& aTarget) {
    TNode* result = nullptr;
    WalkChain(this, [&](TNode* n) { return n->SearchSubDocumentTargetSingleNode(aTarget, result); });
    return result;
}
bool TNode::SearchPageBreak(TSearchPageBreakParams& TempParams) {
    bool result = false;
    WalkChain(this, [&](TNode* n) { return n->SearchPageBreakSingleNode(TempParams, result); });
    return result;
}
bool TNode::SearchFixedPageBreak(TSearchPageBreakParams& TempParams) {
    bool result = false;
    WalkChain(this, [&](TNode* n) { return n->SearchFixedPageBreakSingleNode(TempParams, result); });
    return result;
}
TNode* TNode::SearchAnchorNode(const QString& aAnchor) {
    TNode* result = nullptr;
    WalkChain(this, [&](TNode* n) { return n->SearchAnchorNodeSingleNode(aAnchor, result); });
    return result;
}
void TNode::ConvertToRTF(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) {
    WalkChain(this, [&](TNode* n) { return n->ConvertToRTFSingleNode(aRTFConversionInfo, aFontDim); });
}
void TNode::GetRTFFontColorInfo(TRTFConversionInfo& aRTFConversionInfo) {
    WalkChain(this, [&](TNode* n) { return n->GetRTFFontColorInfoSingleNode(aRTFConversionInfo); });
}

// The shares of a plain node: pass the step on to the next sibling, except where noted.

TWalkStep TNode::StackAllNodesSingleNode(TStackingContextNodeList*) {
    return TWalkStep::Skip;
}
TWalkStep TNode::CreateMissingTableElementsSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::CalculateNodeBoxSingleNode(bool) {
    return TWalkStep::Skip;
}
TWalkStep TNode::SetDefaultValues2ndPassSingleNode(bool) {
    return TWalkStep::Skip;
}
TWalkStep TNode::SetIgnoredSpacesCollapseThroughSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::SetAllIgnoredSpacesSingleNode(bool, bool&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::RemoveAllCRLFTABSingleNode(uint8_t, uint8_t&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::SetInternalIDSingleNode(int32_t&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::SelectRulesSingleNode(TNode*&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::ReadExtraAttributesSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::ResetConfig_SelectRulesReRunSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::CalculateAllStylesSingleNode() {
    return TWalkStep::Descend;
}
TWalkStep TNode::CountTableElementsSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::DestroyAllSelectionInfoSingleNode() {
    return TWalkStep::Descend;
}
TWalkStep TNode::SetEstimatedMinWidthsSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::SetFinalCoordsSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::SetFinalCoords_AbsoluteSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::SetFinalCoords_FixedSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::CalculateBackgroundPositionSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::HandlePositionedNodeSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::SetDefaultValuesFormResizeSingleNode(bool) {
    return TWalkStep::Skip;
}
TWalkStep TNode::ResetConfig_EstimatedMinWidthReRunSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::HandleNodeSingleNode(TPrevNodeSet*&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::ResetConfigSingleNode() {
    return TWalkStep::EndChain;
} // a plain node ends this chain
TWalkStep TNode::SetReprocessChildrenSingleNode(bool&, bool&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::ReprocessChildrenSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::ResetSelectionSingleNode(int32_t) {
    return TWalkStep::Skip;
}
TWalkStep TNode::ResetSubDocSelectionSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::SetSelectionSingleNode(const TSetSelectionParams&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::GetSelectionSingleNode(QString&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::SetImgResourcesProcessedSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::UncheckRadioButtonsSingleNode(const QString&, int32_t) {
    return TWalkStep::Skip;
}
TWalkStep TNode::UnClickSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::CollectFormDataSetSingleNode(TFormDataSetList&, int32_t&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::UnFocusControlSingleNode(int32_t) {
    return TWalkStep::Skip;
}
TWalkStep TNode::UnHotNodesSingleNode(int32_t) {
    return TWalkStep::Skip;
}
TWalkStep TNode::GetAllTextSingleNode(QString&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::GetAllTextExtSingleNode(QString&, TFastList<TNode>&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::SetAllClippingRectSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::PrintAllSubDocumentsSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::ResetPrintAllSubDocumentsSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::SendSubDocChangedSizeSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::UnSelectNodesSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::ResetControlsSingleNode() {
    return TWalkStep::Skip;
}
// The two document queries answer false at a plain node and end its chain there.
TWalkStep TNode::KnownDocIDSingleNode(int32_t, bool&) {
    return TWalkStep::EndChain;
}
TWalkStep TNode::ExistsTargetNameSingleNode(const QString&, bool&) {
    return TWalkStep::EndChain;
}
TWalkStep TNode::SetFrameIndexSingleNode() {
    return TWalkStep::Skip;
}
TWalkStep TNode::GetBlockNodeMetricsSingleNode(TBlockNodeMetricsParams&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::GetFloatingNodeMetricsSingleNode(TFloatingNodeMetricsParams&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::GetBlockMetricsSingleNode(TBlockMetricsParams&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::UpdateTopLeftSingleNode(TSinglePoint) {
    return TWalkStep::Skip;
}
TWalkStep TNode::GetBitmapMetricsSingleNode(TSingleRect&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::SearchNodeExtSingleNode(const TSearchNodeExtParams&, TNode*&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::SearchSelectNodeSingleNode(int32_t, TNode*&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::SearchSubDocumentSingleNode(int32_t, TNode*&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::SearchSubDocumentNodeSingleNode(int32_t, TNode*&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::SearchSubDocumentTargetSingleNode(const QString&, TNode*&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::SearchPageBreakSingleNode(TSearchPageBreakParams&, bool&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::SearchFixedPageBreakSingleNode(TSearchPageBreakParams&, bool&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::SearchAnchorNodeSingleNode(const QString&, TNode*&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::ConvertToRTFSingleNode(TRTFConversionInfo&, TFontDim&) {
    return TWalkStep::Skip;
}
TWalkStep TNode::GetRTFFontColorInfoSingleNode(TRTFConversionInfo&) {
    return TWalkStep::Skip;
}
