/*
 * Implements the layout-capable tree node: its share of the pipeline walks, its status flags and
 * layout record, and its look-ups of ancestors, in-line neighbours and text. Many walk shares
 * change nothing and answer with one of a few families, which turn the ignored, handled and
 * handles-children tests into Descend or Skip; the rest first update Status, the layout record or
 * InternalID. Results build on earlier steps: ID comparisons need the numbers from SetInternalID,
 * and the double-pass questions need flags set by SetIgnoredSpacesCollapseThrough and
 * CalculateNodeBox. Several steps read the parent's flags, so a parent has to be processed before
 * its children.
 */
#include "engine/dom/NodeExt.h"

#include <vector>

#include "engine/dom/NodeExtCast.h"
#include "engine/dom/Style.h"

namespace {

// A node is meant to be in one pass at a time, so the three bits are cleared together before one
// is set.
constexpr uint32_t kPassFlags = NodeStatus::SINGLE_PASS | NodeStatus::FIRST_PASS | NodeStatus::SECOND_PASS;

// Limited to ASCII because ApplyTextTransform shifts by a fixed 32, which is valid only inside
// these ranges.
bool IsAsciiLower(QChar aChar) {
    return aChar >= QLatin1Char('a') && aChar <= QLatin1Char('z');
}
bool IsAsciiUpper(QChar aChar) {
    return aChar >= QLatin1Char('A') && aChar <= QLatin1Char('Z');
}

// The first ancestor of aNode that is a layout-capable node and satisfies aMatch, walking up from
// the parent; aStop ends the walk with nullptr at a node that does not match.
template <typename TMatch, typename TStop>
TNodeExt* FindAncestor(const TNode* aNode, TMatch aMatch, TStop aStop) {
    // The walk starts at the parent, so a node is never its own answer.
    for (TNode* node = aNode->parentNode(); node != nullptr; node = node->parentNode()) {
        auto* ext = AsNodeExt(node);
        // Ancestors that are not layout-capable are stepped over; they do not end the search.
        if (ext == nullptr)
            continue;
        // Testing the match before the stop matters where one node satisfies both:
        // ParentFieldSetNode still returns a fieldset that is itself a coordinate system origin.
        if (aMatch(*ext))
            return ext;
        if (aStop(*ext))
            return nullptr;
    }
    return nullptr;
}

template <typename TMatch> TNodeExt* FindAncestor(const TNode* aNode, TMatch aMatch) {
    return FindAncestor(aNode, aMatch, [](const TNodeExt&) { return false; });
}

bool IsCoordSystemOrigin(const TNodeExt& aNode) {
    return aNode.Style() != nullptr && aNode.Style()->FCo_IsCoordSystemOrigin;
}

bool IsTableCellOrCaption(const TNodeExt& aNode) {
    return aNode.Style() != nullptr && (aNode.Style()->FCo_IsTableCell || aNode.Style()->Co_IsTableCaption);
}

bool IsBlockNode(const TNodeExt& aNode) {
    return aNode.Style() != nullptr && aNode.Style()->FCo_IsBlockNode;
}

} // namespace

// Each node gets its own style at construction, which is why the code below can use FStyle
// directly.
TNodeExt::TNodeExt(TNode* aOwnerDocument, const QString& aQualifiedName)
    : TNode(aOwnerDocument, aQualifiedName), FStyle(std::make_unique<TStyle>()) {}

// Defined here, where Style.h is included, because destroying the owned style needs the complete
// type.
TNodeExt::~TNodeExt() = default;

// Builds a plain TNodeExt, so a subclass whose copies must keep their class has to override this.
std::unique_ptr<TNode> TNodeExt::CloneNode() const {
    auto copy = std::make_unique<TNodeExt>(ownerDocument(), StoredNodeName());
    CopyNodeExtDataTo(*copy);
    return copy;
}

// The style is copied by value into the style object aCopy already owns, so later changes to one
// node do not show in the other. The layout record is not copied.
void TNodeExt::CopyNodeExtDataTo(TNodeExt& aCopy) const {
    CopyNodeDataTo(aCopy);
    *aCopy.FStyle = *FStyle;
}

TNodeExt* TNodeExt::ParentExt() const {
    return AsNodeExt(parentNode());
}

const TNodeLayout TNodeExt::DefaultLayout;

TNodeLayout& TNodeExt::MakeLayout() {
    FLayout = std::make_unique<TNodeLayout>();
    return *FLayout;
}

// The release count rises only when a record is really dropped, which tells holders of pointers
// into layout records that these are stale. A node without a record leaves such lists valid.
void TNodeExt::ResetLayoutState() {
    // Every value back at its default: the record goes until a step writes again.
    if (FLayout != nullptr)
        NoteRelease();
    FLayout.reset();
}

// Asks the layout root in FRootNode, not the direct parent. For text whose root is a cell, and
// whose cell has a root in FIRST_PASS, the answer is true whatever pass the cell itself is in.
// Without HASDOUBLEPASSPARENT the answer is false without looking further.
bool TNodeExt::ParentIsFirstPass() const {
    const TNodeExt* root = LayoutValues().FRootNode;
    if (!HasStatus(NodeStatus::HASDOUBLEPASSPARENT) || root == nullptr)
        return false;
    // A cell or caption lays out within its table's passes, so its own root decides.
    const TNodeExt* governing = IsTableCellOrCaption(*root) ? root->LayoutValues().FRootNode : root;
    // A cell or caption may have no root of its own yet; that counts as not being in the pass.
    return governing != nullptr && governing->HasStatus(NodeStatus::FIRST_PASS);
}

// Not the opposite of ParentIsFirstPass: without HASDOUBLEPASSPARENT, or with the governing root
// in SINGLE_PASS, both answer false.
bool TNodeExt::ParentIsSecondPass() const {
    const TNodeExt* root = LayoutValues().FRootNode;
    if (!HasStatus(NodeStatus::HASDOUBLEPASSPARENT) || root == nullptr)
        return false;
    const TNodeExt* governing = IsTableCellOrCaption(*root) ? root->LayoutValues().FRootNode : root;
    return governing != nullptr && governing->HasStatus(NodeStatus::SECOND_PASS);
}

// Gives DestNode the same block parent and root this node has, not this node itself. The flags are
// written whether set or not, so stale ones on DestNode are cleared as well.
void TNodeExt::SetParents(TNodeExt* DestNode) {
    const TNodeLayout& own = LayoutValues();
    TNodeLayout& dest = DestNode->Layout();
    dest.FParentBlockNode = own.FParentBlockNode;
    dest.FRootNode = own.FRootNode;
    DestNode->SetStatusFlags(NodeStatus::HASSUBSUPPARENT, HasStatus(NodeStatus::HASSUBSUPPARENT));
    DestNode->SetStatusFlags(NodeStatus::HASLISTITEMPARENT, HasStatus(NodeStatus::HASLISTITEMPARENT));
    DestNode->FStyle->Us_HASMARQUEEPARENT = FStyle->Us_HASMARQUEEPARENT;
}

// Takes the line box minimums and the layout parents one level down, so the parent's own values
// must be in place first. Without a layout-capable parent the node keeps what it had.
void TNodeExt::CopyNodeInfo() {
    TNodeExt* parent = ParentExt();
    if (parent == nullptr)
        return;
    // An inline-block parent hands down the metrics of its own lines, which its element class
    // keeps; that case belongs to the element and is added with it.
    const TNodeLayout& from = parent->LayoutValues();
    TNodeLayout& own = Layout();
    own.LineBoxMinAscent = from.LineBoxMinAscent;
    own.LineBoxMinDescent = from.LineBoxMinDescent;
    own.LineBoxMinUpperExtLeading = from.LineBoxMinUpperExtLeading;
    own.LineBoxMinLowerExtLeading = from.LineBoxMinLowerExtLeading;
    parent->SetParents(this);
}

// Prepares a node for a new layout pass. The left position is not touched here;
// InitializeFormResize clears it too.
void TNodeExt::Initialize2ndPass() {
    TNodeLayout& layout = Layout();
    layout.top = 0;
    layout.baseline = NotSet;
    layout.BaseLineOffset = NotSet;
    layout.lineID = LineNotPlaced;
    layout.ParentLeftWidth = layout.ParentRightWidth = 0;
    // For these nodes the size is kept as input for the coming pass; the others start from 0 and
    // get their size anew.
    const bool keepsSize = FStyle->FCo_IsCoordSystemOrigin || FStyle->Co_IsTableElement || IsReplacedNode();
    if (!keepsSize) {
        layout.width = 0;
        layout.height = 0;
    }
    // Back to a single pass, with the clear and new-line marks gone. Status bits not named here,
    // such as ISCLIPPED and HASDOUBLEPASSPARENT, survive.
    Status |= NodeStatus::SINGLE_PASS;
    Status &= ~(NodeStatus::FIRST_PASS | NodeStatus::SECOND_PASS | NodeStatus::CLEARED |
                NodeStatus::CLEAREDOFFSET | NodeStatus::ADDNEWLINE | NodeStatus::ADDINDENT);
}

// Goes further than Initialize2ndPass by dropping the size for every kind of node: a replaced node
// 100 wide keeps its 100 there but has 0 after this.
void TNodeExt::InitializeFormResize() {
    Initialize2ndPass();
    TNodeLayout& layout = Layout();
    layout.left = layout.top = layout.width = layout.height = 0;
}

// Clipping is derived from the parent alone and handed down through ISCLIPPED, so the parent's
// flag must be final before its children are handled. Overflow is looked at here only for absolute
// or fixed parents.
void TNodeExt::CalculateStyles() {
    const TNodeExt* parent = ParentExt();
    bool clipped = false;
    if (parent != nullptr) {
        const TStyle& style = *parent->FStyle;
        const auto clips = [](TCSSOverflow aOverflow) {
            return aOverflow == TCSSOverflow::Hidden || aOverflow == TCSSOverflow::Scroll ||
                   aOverflow == TCSSOverflow::Auto;
        };
        clipped =
            style.Co_IsClippingNode || parent->HasStatus(NodeStatus::ISCLIPPED) || parent->Is_BUTTON_TAG() ||
            (style.IsPositionAbsoluteOrFixed() && (clips(style.Co_OverflowX) || clips(style.Co_OverflowY)));
    }
    // Written in both cases, so a node whose parent no longer clips loses the flag.
    SetStatusFlags(NodeStatus::ISCLIPPED, clipped);
}

// Walk families.

TWalkStep TNodeExt::FamilyA() const {
    // The strictest of FamilyA to FamilyD: the subtree is left out if the node is ignored or does
    // not handle its children. Skip still lets the walk go on to the following siblings.
    return !IsIgnored() && HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
}
// Also enters nodes that do not handle their children, unlike FamilyA.
TWalkStep TNodeExt::FamilyB() const {
    return !IsIgnored() ? TWalkStep::Descend : TWalkStep::Skip;
}
// Enters ignored nodes too, so these steps reach every layout-capable node whose ancestors also
// let the walk descend.
TWalkStep TNodeExt::FamilyC() const {
    return TWalkStep::Descend;
}
// Being ignored does not matter here: form data is still collected below an ignored node that
// handles its children.
TWalkStep TNodeExt::FamilyD() const {
    return HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
}
TWalkStep TNodeExt::FamilyE() const {
    return IsHandledNode() && !IsIgnored() ? TWalkStep::Descend : TWalkStep::Skip;
}
// A node without children also ends the chain, so siblings after an empty node are not searched.
TWalkStep TNodeExt::PageBreakFamily() const {
    // A node that does not lay out children ends the page-break search of its chain with false.
    const bool searches = IsHandledNode() && !IsIgnored() && hasChildNodes() && HandledChildren();
    return searches ? TWalkStep::Descend : TWalkStep::EndChain;
}

TWalkStep TNodeExt::HandlePositionedNodeSingleNode() {
    return FamilyA();
}
TWalkStep TNodeExt::SetReprocessChildrenSingleNode(bool&, bool&) {
    return FamilyA();
}
TWalkStep TNodeExt::ReprocessChildrenSingleNode() {
    return FamilyA();
}
TWalkStep TNodeExt::ResetSelectionSingleNode(int32_t) {
    return FamilyA();
}
TWalkStep TNodeExt::ResetSubDocSelectionSingleNode() {
    return FamilyA();
}
TWalkStep TNodeExt::SetSelectionSingleNode(const TSetSelectionParams&) {
    return FamilyA();
}
TWalkStep TNodeExt::GetSelectionSingleNode(QString&) {
    return FamilyA();
}
TWalkStep TNodeExt::GetAllTextSingleNode(QString&) {
    return FamilyA();
}
TWalkStep TNodeExt::GetAllTextExtSingleNode(QString&, TFastList<TNode>&) {
    return FamilyA();
}
TWalkStep TNodeExt::SetAllClippingRectSingleNode() {
    return FamilyA();
}
TWalkStep TNodeExt::PrintAllSubDocumentsSingleNode() {
    return FamilyA();
}
TWalkStep TNodeExt::ResetPrintAllSubDocumentsSingleNode() {
    return FamilyA();
}
TWalkStep TNodeExt::SendSubDocChangedSizeSingleNode() {
    return FamilyA();
}
TWalkStep TNodeExt::SetImgResourcesProcessedSingleNode() {
    // Cleared before the family test, so ignored nodes lose the flag as well.
    SetStatusFlags(NodeStatus::REPROCESSCHILDREN, false);
    return FamilyA();
}

TWalkStep TNodeExt::CountTableElementsSingleNode() {
    return FamilyB();
}
TWalkStep TNodeExt::SetEstimatedMinWidthsSingleNode() {
    return FamilyB();
}
TWalkStep TNodeExt::CalculateBackgroundPositionSingleNode() {
    return FamilyB();
}
TWalkStep TNodeExt::ReadExtraAttributesSingleNode() {
    return FamilyB();
}
TWalkStep TNodeExt::UncheckRadioButtonsSingleNode(const QString&, int32_t) {
    return FamilyB();
}
TWalkStep TNodeExt::UnFocusControlSingleNode(int32_t) {
    return FamilyB();
}
TWalkStep TNodeExt::ResetControlsSingleNode() {
    return FamilyB();
}
TWalkStep TNodeExt::ConvertToRTFSingleNode(TRTFConversionInfo&, TFontDim&) {
    return FamilyB();
}
TWalkStep TNodeExt::GetRTFFontColorInfoSingleNode(TRTFConversionInfo&) {
    return FamilyB();
}
TWalkStep TNodeExt::UnClickSingleNode() {
    return FStyle != nullptr ? FamilyB() : TWalkStep::Skip;
}

TWalkStep TNodeExt::UnHotNodesSingleNode(int32_t) {
    return FamilyC();
}
TWalkStep TNodeExt::UnSelectNodesSingleNode() {
    return FamilyC();
}
TWalkStep TNodeExt::SetFrameIndexSingleNode() {
    return FamilyC();
}

TWalkStep TNodeExt::CollectFormDataSetSingleNode(TFormDataSetList&, int32_t&) {
    return FamilyD();
}

TWalkStep TNodeExt::CreateMissingTableElementsSingleNode() {
    return FamilyE();
}

// Numbers nodes in document order, a parent before its subtree. Starting at 5, a parent gets 5,
// its first child 6, that child's child 7 and the second child 8. GetCommonParent and
// GetLastInlineSiblingLineID rely on this order.
TWalkStep TNodeExt::SetInternalIDSingleNode(int32_t& NodeID) {
    InternalID = NodeID++;
    return TWalkStep::Descend;
}

TWalkStep TNodeExt::SearchNodeExtSingleNode(const TSearchNodeExtParams& TempParams, TNode*& aResult) {
    // The left edge must match exactly: the caller took it from this very node.
    const TNodeLayout& layout = LayoutValues();
    // All three values must agree, so a search with values from an earlier layout finds nothing
    // once the node has moved to another line or position.
    if (InternalID == TempParams.InternalID && layout.lineID == TempParams.LineID &&
        layout.left == TempParams.Left) {
        aResult = this;
        return TWalkStep::Finish;
    }
    return TWalkStep::Descend;
}
// Like the sub-document and anchor searches below, never an answer itself: aResult stays untouched
// and the search goes on into the subtree, even under an ignored node.
TWalkStep TNodeExt::SearchSelectNodeSingleNode(int32_t, TNode*&) {
    return TWalkStep::Descend;
}
TWalkStep TNodeExt::SearchSubDocumentSingleNode(int32_t, TNode*&) {
    return TWalkStep::Descend;
}
TWalkStep TNodeExt::SearchSubDocumentNodeSingleNode(int32_t, TNode*&) {
    return TWalkStep::Descend;
}
TWalkStep TNodeExt::SearchSubDocumentTargetSingleNode(const QString&, TNode*&) {
    return TWalkStep::Descend;
}
TWalkStep TNodeExt::SearchAnchorNodeSingleNode(const QString&, TNode*&) {
    return TWalkStep::Descend;
}
TWalkStep TNodeExt::SearchPageBreakSingleNode(TSearchPageBreakParams&, bool&) {
    return PageBreakFamily();
}
TWalkStep TNodeExt::SearchFixedPageBreakSingleNode(TSearchPageBreakParams&, bool&) {
    return PageBreakFamily();
}

// Takes over the parent's pass, so the parent's flags must already be set for the current pass. An
// ignored node, or one without a layout-capable parent, keeps its old flags.
TWalkStep TNodeExt::CalculateNodeBoxSingleNode(bool) {
    const TNodeExt* parent = ParentExt();
    if (!IsIgnored() && parent != nullptr) {
        // Clearing first leaves exactly one flag afterwards. SINGLE_PASS wins over FIRST_PASS, and
        // a parent with neither gives SECOND_PASS.
        Status &= ~kPassFlags;
        if (parent->HasStatus(NodeStatus::SINGLE_PASS))
            Status |= NodeStatus::SINGLE_PASS;
        else if (parent->HasStatus(NodeStatus::FIRST_PASS))
            Status |= NodeStatus::FIRST_PASS;
        else
            Status |= NodeStatus::SECOND_PASS;
    }
    // The walk does not enter the children, so a class that lays out children has to see to them
    // in its own override.
    return TWalkStep::Skip;
}

TWalkStep TNodeExt::SetDefaultValues2ndPassSingleNode(bool) {
    if (IsIgnored())
        return TWalkStep::Skip;
    Initialize2ndPass();
    // Initialize2ndPass leaves the enclosure alone, so it is emptied separately.
    Layout().Enclosure = {};
    return TWalkStep::Descend;
}

TWalkStep TNodeExt::SetDefaultValuesFormResizeSingleNode(bool ResetValues) {
    if (IsIgnored())
        return TWalkStep::Skip;
    if (ResetValues) {
        InitializeFormResize();
        Layout().Enclosure = {};
    }
    // Descends even when ResetValues is false, so that overrides further down still get their
    // turn.
    return TWalkStep::Descend;
}

TWalkStep TNodeExt::ResetConfig_EstimatedMinWidthReRunSingleNode() {
    if (IsIgnored())
        return TWalkStep::Skip;
    InitializeFormResize();
    // Set after InitializeFormResize has cleared the old geometry, marking the node for a fresh
    // calculation.
    Status |= NodeStatus::RECALCULATE;
    Layout().Enclosure = {};
    return TWalkStep::Descend;
}

TWalkStep TNodeExt::ResetConfigSingleNode() {
    const TWalkStep step = TNode::ResetConfigSingleNode();
    // Read before Status is overwritten: this is the one flag that outlives a reset, and every
    // other bit returns to its initial state.
    const bool anyLink = HasStatus(NodeStatus::INTERNAL_ANYLINK);
    ResetLayoutState();
    Status = NodeStatus::Initial | (anyLink ? NodeStatus::INTERNAL_ANYLINK : 0);
    return step;
}

TWalkStep TNodeExt::ResetConfig_SelectRulesReRunSingleNode() {
    ResetConfig();
    return TWalkStep::Descend;
}

TWalkStep TNodeExt::SetIgnoredSpacesCollapseThroughSingleNode() {
    if (IsIgnored())
        return TWalkStep::Skip;
    const TNodeExt* parent = ParentExt();
    bool doublePassParent = false;
    // An absolutely or fixed positioned node leaves the flow of its parent, so it never inherits
    // the double pass.
    if (!FStyle->IsPositionAbsoluteOrFixed() && parent != nullptr) {
        const TStyle& style = *parent->FStyle;
        // Decides from the parent's flags, so parents must come first. A cell or caption passes on
        // what it inherited. Another parent does so only if its width depends on content or a
        // percentage, or it is itself DOUBLEPASS; an origin then answers with its own DOUBLEPASS
        // instead. A fixed-width parent without DOUBLEPASS thus ends the inheritance.
        if (IsTableCellOrCaption(*parent)) {
            doublePassParent = parent->HasStatus(NodeStatus::HASDOUBLEPASSPARENT);
        } else if (style.Us_WidthIsAutoOrShrinkToFit || style.Co_WidthIsPercentage ||
                   parent->HasStatus(NodeStatus::DOUBLEPASS)) {
            doublePassParent = style.FCo_IsCoordSystemOrigin
                                   ? parent->HasStatus(NodeStatus::DOUBLEPASS)
                                   : parent->HasStatus(NodeStatus::HASDOUBLEPASSPARENT);
        }
    }
    SetStatusFlags(NodeStatus::HASDOUBLEPASSPARENT, doublePassParent);
    return TWalkStep::Skip;
}

TWalkStep TNodeExt::SetAllIgnoredSpacesSingleNode(bool aCollapseWhiteSpace, bool& aChildCollapse) {
    if (IsIgnored())
        return TWalkStep::Skip;
    // Marked by the child, so HASCHILDREN means at least one child that is not ignored, which
    // hasChildNodes() does not tell.
    if (TNodeExt* parent = ParentExt())
        parent->Status |= NodeStatus::HASCHILDREN;
    switch (FStyle->Sp_GetWhiteSpace()) {
    // An unset value inherits. Below a Pre node the children receive false, and unset descendants
    // pass that on until one with Normal, Nowrap or PreLine turns collapsing on again.
    case TCSSWhiteSpace::NotSet:
        aChildCollapse = aCollapseWhiteSpace;
        break;
    case TCSSWhiteSpace::Normal:
    case TCSSWhiteSpace::Nowrap:
    case TCSSWhiteSpace::PreLine:
        aChildCollapse = true;
        break;
    case TCSSWhiteSpace::Pre:
    case TCSSWhiteSpace::PreWrap:
        aChildCollapse = false;
        break;
    }
    return TWalkStep::Descend;
}

// In-line order and ancestors.

TNodeExt* TNodeExt::NextInLineSibling() const {
    // Follows the in-line position links of the layout record, which are separate from the tree's
    // sibling links, and passes over ignored nodes.
    TNodeExt* node = LayoutValues().FNextInLinePosSibling;
    while (node != nullptr && node->IsIgnored())
        node = node->LayoutValues().FNextInLinePosSibling;
    return node;
}

TNodeExt* TNodeExt::PrevInLineSibling() const {
    TNodeExt* node = LayoutValues().FPrevInLinePosSibling;
    while (node != nullptr && node->IsIgnored())
        node = node->LayoutValues().FPrevInLinePosSibling;
    return node;
}

void TNodeExt::GetLastInlineSiblingLineID(int32_t LastInternalID, TNodeExt*& Result) {
    Result = this;
    for (TNodeExt* next = NextInLineSibling();
         next != nullptr && next->LayoutValues().lineID == Result->LayoutValues().lineID &&
         next->InternalID <= LastInternalID;
         next = next->NextInLineSibling())
        Result = next;
}

// Looks for the nearest ancestor that began no later than the previous node, provided each
// ancestor up to and including it lets its top collapse. For a node with ancestors 7 and 4 and
// PrevInternalID 5, 7 must collapse and 4 is the result if it collapses too; otherwise the result
// is nullptr.
void TNodeExt::GetCommonParent(int32_t PrevInternalID, TNodeExt*& Result) const {
    Result = nullptr;
    const auto collapses = [](const TNodeExt& aNode) {
        return aNode.FStyle->Us_TopCollapses && !aNode.FStyle->FCo_IsCoordSystemOrigin;
    };
    for (TNode* node = parentNode(); node != nullptr; node = node->parentNode()) {
        auto* ancestor = AsNodeExt(node);
        // Unlike FindAncestor, an ancestor that is not layout-capable ends the climb.
        if (ancestor == nullptr)
            return;
        if (ancestor->InternalID <= PrevInternalID) {
            if (collapses(*ancestor))
                Result = ancestor;
            return;
        }
        if (!collapses(*ancestor))
            return;
    }
}

// True for an ancestor at any depth, but not for the node's own ID.
bool TNodeExt::HasParentID(int32_t aParentID) const {
    return FindAncestor(this, [aParentID](const TNodeExt& n) { return n.InternalID == aParentID; }) !=
           nullptr;
}

TNode* TNodeExt::FirstElementNode() const {
    for (TNode* child = firstChild(); child != nullptr; child = child->nextSibling()) {
        if (child->nodeType() == NodeType::Element)
            return child;
    }
    return nullptr;
}

TNode* TNodeExt::LastElementNode() const {
    for (TNode* child = lastChild(); child != nullptr; child = child->previousSibling()) {
        if (child->nodeType() == NodeType::Element)
            return child;
    }
    return nullptr;
}

TNodeExt* TNodeExt::ParentFormNode() const {
    return FindAncestor(this, [](const TNodeExt& n) { return n.Is_FORM_TAG(); });
}
TNodeExt* TNodeExt::ParentControlNode() const {
    return FindAncestor(this, [](const TNodeExt& n) { return n.IsControlNode(); });
}
TNodeExt* TNodeExt::ParentScrollingNode() const {
    return FindAncestor(this, [](const TNodeExt& n) { return n.CanScroll(); });
}
// A generic block between the node and its item hides the item: text in a DIV inside a DD gets
// nullptr, text in a SPAN there gets the DD.
TNodeExt* TNodeExt::ParentDefItemNode() const {
    return FindAncestor(
        this, [](const TNodeExt& n) { return n.Is_DD_TAG() || n.Is_DT_TAG(); },
        [](const TNodeExt& n) { return n.IsGenericBlockElement(); });
}
TNodeExt* TNodeExt::ParentParagraphNode() const {
    return FindAncestor(
        this, [](const TNodeExt& n) { return n.Is_P_TAG(); },
        [](const TNodeExt& n) { return n.IsInlineBlockElement(); });
}
TNodeExt* TNodeExt::ParentOptionNode() const {
    return FindAncestor(
        this, [](const TNodeExt& n) { return n.Is_OPTION_TAG(); },
        [](const TNodeExt& n) { return n.Is_SELECT_TAG(); });
}
TNodeExt* TNodeExt::ParentLegendNode() const {
    return FindAncestor(this, [](const TNodeExt& n) { return n.Is_LEGEND_TAG(); });
}
TNodeExt* TNodeExt::ParentFieldSetNode() const {
    return FindAncestor(
        this, [](const TNodeExt& n) { return n.Is_FIELDSET_TAG(); }, IsCoordSystemOrigin);
}
TNodeExt* TNodeExt::ParentANode() const {
    return FindAncestor(this, [](const TNodeExt& n) { return n.Is_A_TAG(); });
}
TNodeExt* TNodeExt::ParentSelectNode() const {
    return FindAncestor(this, [](const TNodeExt& n) { return n.Is_SELECT_TAG(); });
}
// The nearer of the two wins, so an option inside a group gets the OPTGROUP and not the SELECT.
TNodeExt* TNodeExt::ParentSelectOptGrpNode() const {
    return FindAncestor(this, [](const TNodeExt& n) { return n.Is_SELECT_TAG() || n.Is_OPTGROUP_TAG(); });
}
TNodeExt* TNodeExt::ParentListMainNode() const {
    return FindAncestor(this, [](const TNodeExt& n) {
        return n.Is_DIR_TAG() || n.Is_MENU_TAG() || n.Is_OL_TAG() || n.Is_UL_TAG();
    });
}
TNodeExt* TNodeExt::ParentLINode() const {
    return FindAncestor(
        this, [](const TNodeExt& n) { return n.Is_LI_TAG(); },
        [](const TNodeExt& n) { return n.IsGenericBlockElement(); });
}
TNodeExt* TNodeExt::ParentHTMLNode() const {
    return FindAncestor(this, [](const TNodeExt& n) { return n.Is_HTML_TAG(); });
}
TNodeExt* TNodeExt::ParentListItemNode() const {
    return FindAncestor(
        this, [](const TNodeExt& n) { return n.FStyle->Co_IsListItem; }, IsCoordSystemOrigin);
}

// In RTF \line breaks the line within a paragraph while \par ends the paragraph, so a list item
// stays one paragraph. The trailing space ends the control word and is not output as text.
QString TNodeExt::RTFLineEnd() const {
    return ParentListItemNode() != nullptr ? QStringLiteral("\\line ") : QStringLiteral("\\par ");
}
TNodeExt* TNodeExt::ParentColGroupNode() const {
    return FindAncestor(
        this, [](const TNodeExt& n) { return n.Is_COLGROUP_TAG(); },
        [](const TNodeExt& n) { return n.Is_TABLE_TAG(); });
}
// Stopping at the table keeps a node of a nested table from being given a section of the outer
// one; the row and column group look-ups do the same.
TNodeExt* TNodeExt::ParentSectionNode() const {
    return FindAncestor(
        this, [](const TNodeExt& n) { return n.Is_TBODY_TAG() || n.Is_TFOOT_TAG() || n.Is_THEAD_TAG(); },
        [](const TNodeExt& n) { return n.Is_TABLE_TAG(); });
}
TNodeExt* TNodeExt::ParentRowNode() const {
    return FindAncestor(
        this, [](const TNodeExt& n) { return n.Is_TR_TAG(); },
        [](const TNodeExt& n) { return n.Is_TABLE_TAG(); });
}
TNodeExt* TNodeExt::ParentTABLE() const {
    return FindAncestor(this, [](const TNodeExt& n) { return n.Is_TABLE_TAG(); });
}
// In-line ancestors are passed over even if their top does not collapse; only block, table,
// in-line block and positioned boxes can hold the margin.
TNodeExt* TNodeExt::ParentNonCollapsingTop() const {
    return FindAncestor(this, [](const TNodeExt& n) {
        const TStyle& s = *n.FStyle;
        return !s.Us_TopCollapses && (s.FCo_IsBlockNode || s.Co_IsTableElement || s.FCo_IsInLineBlock ||
                                      s.IsPositionAbsoluteOrFixed());
    });
}
TNodeExt* TNodeExt::ParentSUBSUPNode() const {
    // The stop is tested before the match here: a block or an origin never counts as the box.
    for (TNode* node = parentNode(); node != nullptr; node = node->parentNode()) {
        auto* ext = AsNodeExt(node);
        if (ext == nullptr)
            continue;
        if (IsBlockNode(*ext) || IsCoordSystemOrigin(*ext))
            return nullptr;
        const uint8_t align = ext->FStyle->Us_VerticalAlign;
        if (align == TStyle::VerticalAlignSub || align == TStyle::VerticalAlignSuper)
            return ext;
    }
    return nullptr;
}
// Reads the recorded root instead of climbing the tree, so it answers nullptr until layout has set
// FRootNode, and again after ResetLayoutState. ParentTableNode works the same way and looks at
// that one root only.
TNodeExt* TNodeExt::ParentCellNode() const {
    TNodeExt* root = LayoutValues().FRootNode;
    return root != nullptr && IsTableCellOrCaption(*root) ? root : nullptr;
}
TNodeExt* TNodeExt::ParentTableNode() const {
    TNodeExt* root = LayoutValues().FRootNode;
    return root != nullptr && root->FStyle->FCo_IsTable ? root : nullptr;
}
TNodeExt* TNodeExt::PositionedRootNode() const {
    // Fixed boxes ignore positioned ancestors and go straight to the HTML node; other nodes take
    // the nearest positioned ancestor, with HTML as the fallback.
    if (FStyle->Co_Position == TCSSPosition::Fixed)
        return ParentHTMLNode();
    return FindAncestor(this, [](const TNodeExt& n) { return n.FStyle->IsPositioned() || n.Is_HTML_TAG(); });
}

namespace {

// Gathers the text below aNode in document order; aTakes(child) says whether a child's value counts
// as text, aEnters(child) whether its children are gathered. An explicit stack of the siblings still
// to visit keeps deep nesting off the call stack.
template <typename TTakes, typename TEnters>
void GatherText(const TNode* aNode, QString& Result, TTakes aTakes, TEnters aEnters) {
    // Any earlier content of Result is lost, also when no text is found.
    Result.clear();
    std::vector<const TNode*> pending;
    const TNode* node = aNode->firstChild();
    while (node != nullptr || !pending.empty()) {
        // A null node means a sibling chain has ended, so the walk resumes at the last sibling put
        // aside. For text a, an element holding b and c, then text d, d is stored on entering the
        // element and fetched after c, giving abcd.
        if (node == nullptr) {
            node = pending.back();
            pending.pop_back();
        }
        const TNode* next = node->nextSibling();
        if (aTakes(*node)) {
            Result += node->nodeValue();
        } else if (aEnters(*node) && node->firstChild() != nullptr) {
            // Only existing siblings are stored, so the stack holds at most one entry per level of
            // nesting and never a null.
            if (next != nullptr)
                pending.push_back(next);
            next = node->firstChild();
        }
        node = next;
    }
}

} // namespace

void TNodeExt::GetTextFromChildren(QString& Result) const {
    GatherText(
        this, Result, [](const TNode& n) { return n.IsHandledNode() && n.nodeType() == NodeType::Text; },
        [](const TNode& n) { return n.IsHandledNode(); });
}

// Takes text even from nodes that are not handled, unlike GetTextFromChildren, but still enters
// only handled ones.
void TNodeExt::GetTextAndCommentsFromChildren(QString& Result) const {
    GatherText(
        this, Result,
        [](const TNode& n) { return n.nodeType() == NodeType::Text || n.nodeType() == NodeType::Comment; },
        [](const TNode& n) { return n.IsHandledNode(); });
}

void TNodeExt::ApplyTextTransform(QString& aSrcString) const {
    switch (FStyle->Sp_GetTextTransform()) {
    case TCSSTextTransform::Capitalize:
        for (qsizetype i = 0; i < aSrcString.size(); ++i) {
            // Only a space starts a new word, so a letter after a hyphen or a tab keeps its case.
            if (i == 0 || aSrcString.at(i - 1) == QLatin1Char(' '))
                aSrcString[i] = aSrcString.at(i).toUpper();
        }
        break;
    case TCSSTextTransform::Uppercase:
        for (QChar& c : aSrcString) {
            // Letters outside a to z, such as accented ones, stay as they are; a (97) becomes A
            // (65).
            if (IsAsciiLower(c))
                c = QChar(c.unicode() - 32);
        }
        break;
    case TCSSTextTransform::Lowercase:
        for (QChar& c : aSrcString) {
            if (IsAsciiUpper(c))
                c = QChar(c.unicode() + 32);
        }
        break;
    case TCSSTextTransform::NotSet:
    case TCSSTextTransform::None:
        break;
    }
}
