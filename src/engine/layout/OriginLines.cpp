/*
 * Keeps, for a node that is the origin of a coordinate system, the nodes that stand for its lines,
 * those that carry the lines' baselines, and the nodes passed to Append, among which floats,
 * absolute boxes and collapsed boxes are looked up. The first two lists are sorted by line ID with
 * one entry per line, and SearchLine both finds entries and says where new ones go; the third
 * stays in the order of appending. A list is absent until its first entry, and freeing it keeps
 * its storage for the next layout. Nodes are only pointed to, and some methods write their tops.
 */
#include "engine/layout/OriginLines.h"

#include <algorithm>

#include "core/FastStringList.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/Style.h"
#include "engine/layout/LineMetrics.h"
#include "engine/layout/NodeReportText.h"
#include "engine/parser/Element.h"

namespace {

// Edges are compared as a - b > Tolerance, so positions that differ by no more than this count as
// equal and the node found first is kept.
constexpr float Tolerance = TNodeExt::Tolerance;

const std::vector<TNodeExt*>& NoNodes() {
    // Lets the accessors return a reference even when their list is absent.
    static const std::vector<TNodeExt*> none;
    return none;
}

int32_t LineOf(const TNodeExt& aNode) {
    return aNode.LayoutValues().lineID;
}

float Bottom(const TNodeExt& aNode) {
    float bottom = 0;
    TLineMetrics::GetBottom(aNode, bottom);
    return bottom;
}

uint8_t FloatCode(const TNodeExt& aNode) {
    return StyleInfoOf(aNode).Computed.float_;
}

bool IsAbsoluteOrFixed(const TNodeExt& aNode) {
    return aNode.Style() != nullptr && aNode.Style()->IsPositionAbsoluteOrFixed();
}

bool IsTextNode(const TNodeExt& aNode) {
    return aNode.nodeType() == NodeType::Text;
}

bool IsInLineElement(const TNodeExt& aNode) {
    return aNode.Style() != nullptr && aNode.Style()->FCo_IsInLineModifier;
}

bool HoldsText(const TNodeExt& aNode) {
    // Looks at direct children only; text deeper down belongs to an element in between.
    for (const TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling())
        if (child->nodeType() == NodeType::Text)
            return true;
    return false;
}

// The node positions the line by itself: an inline-block, a text run or a void in-line element.
bool IsInlinePosNode(const TNodeExt& aNode) {
    const TStyle* style = aNode.Style();
    return IsTextNode(aNode) || (style != nullptr && (style->FCo_IsInLineBlock || style->Us_VOIDINLINE));
}

// The search of the sorted lists: the index of an entry on line aLineID or -1, and where such an
// entry would go.
int32_t SearchLine(const std::vector<TNodeExt*>& aList, int32_t aLineID, int32_t& aInsertAt) {
    // The list must be sorted by rising line ID, as the halving relies on it. An empty list puts
    // the entry at 0.
    const auto count = static_cast<int32_t>(aList.size());
    if (count == 0) {
        aInsertAt = 0;
        return -1;
    }
    int32_t high = count - 1;
    // Lines are laid out from the top, so the line asked for is nearly always the last one or the
    // next: one look at the last entry spares the halving steps, each a node that is seldom cached.
    const int32_t last = LineOf(*aList.back());
    if (aLineID > last) {
        aInsertAt = count;
        return -1;
    }
    if (aLineID == last) {
        aInsertAt = high;
        return high;
    }
    int32_t low = -1;
    while (high - low > 1) {
        const int32_t middle = (high + low) / 2;
        const int32_t key = LineOf(*aList[static_cast<size_t>(middle)]);
        if (aLineID < key) {
            high = middle;
        } else if (aLineID > key) {
            low = middle;
        } else {
            aInsertAt = middle;
            return middle;
        }
    }
    const int32_t key = LineOf(*aList[static_cast<size_t>(high)]);
    if (aLineID == key) {
        aInsertAt = high;
        return high;
    }
    aInsertAt = aLineID > key ? high + 1 : high;
    return -1;
}

// An absent list made, empty, in the storage a freed one left.
void Make(std::optional<std::vector<TNodeExt*>>& aList, std::vector<TNodeExt*>& aSpare) {
    if (!aList) {
        // The spare's capacity moves into the new list; the spare is then set to a plain empty
        // vector, as a moved-from one has no promised content.
        aList.emplace(std::move(aSpare));
        aSpare = {};
    }
}

// The list freed (absent, as before any line), its storage kept as the spare.
void Recycle(std::optional<std::vector<TNodeExt*>>& aList, std::vector<TNodeExt*>& aSpare) {
    if (!aList)
        return;
    // clear drops the entries but keeps the capacity. The reset matters too: absent and empty
    // lists are told apart by GetNextLineID.
    aSpare = std::move(*aList);
    aSpare.clear();
    aList.reset();
}

void Remove(std::optional<std::vector<TNodeExt*>>& aList, const TNodeExt* aNode) {
    if (!aList)
        return;
    // Found by address and not by line, so a node is removed even if its line ID has changed since
    // it was added.
    const auto it = std::find(aList->begin(), aList->end(), aNode);
    if (it != aList->end())
        aList->erase(it);
}

// Elements and the document are the nodes of the element class; the node type tells them apart
// without a dynamic cast, which the layout asks for every box of every run.
bool IsElementClass(const TNodeExt* aNode) {
    if (aNode == nullptr)
        return false;
    const uint8_t type = aNode->nodeType();
    return type == NodeType::Element || type == NodeType::Document;
}
TElement* ElementOf(TNodeExt* aNode) {
    // The cast is unchecked and rests on IsElementClass alone, so a node type added there must
    // belong to a class derived from TElement.
    return IsElementClass(aNode) ? static_cast<TElement*>(aNode) : nullptr;
}
const TElement* ElementOf(const TNodeExt* aNode) {
    return IsElementClass(aNode) ? static_cast<const TElement*>(aNode) : nullptr;
}

} // namespace

bool IsFloatingNode(const TNodeExt& aNode) {
    const uint8_t code = FloatCode(aNode);
    return code == AlignCode::Left || code == AlignCode::Right;
}

TCoordOrigInfo* CoordOrigInfoOf(TNodeExt* aNode, bool aCreate) {
    // Null for a null node and for one that is not of the element class, with or without aCreate.
    TElement* element = ElementOf(aNode);
    if (element == nullptr)
        return nullptr;
    if (!element->CoordOrigInfo) {
        if (!aCreate)
            return nullptr;
        // Owned by the element, so the returned pointer is good only while the element keeps this
        // record.
        element->CoordOrigInfo = std::make_unique<TCoordOrigInfo>();
    }
    // The slot can hold another kind of record. It is then left alone and the answer is null, even
    // when aCreate asks for one.
    if (!element->CoordOrigInfo->IsCoordOrigInfo())
        return nullptr;
    return static_cast<TCoordOrigInfo*>(element->CoordOrigInfo.get());
}

const TCoordOrigInfo* CoordOrigInfoOf(const TNodeExt* aNode) {
    const TElement* element = ElementOf(aNode);
    if (element == nullptr || !element->CoordOrigInfo || !element->CoordOrigInfo->IsCoordOrigInfo())
        return nullptr;
    return static_cast<const TCoordOrigInfo*>(element->CoordOrigInfo.get());
}

TCoordOrigInfo* RootOrigInfoOf(const TNodeExt& aNode, bool aCreate) {
    return CoordOrigInfoOf(aNode.LayoutValues().FRootNode, aCreate);
}

int32_t TCoordOrigInfo::GetNextLineID() const {
    // An absent list means no line yet and gives the floor itself, which is 0 after FreeLists. A
    // list that was made but emptied gives at least 1.
    if (!FLineIDList)
        return FLineIDFloor;
    if (FLineIDList->empty())
        return std::max(1, FLineIDFloor);
    const int32_t last = LineOf(*FLineIDList->back());
    // A last line of 4 gives 5, or 9 when the floor is 9. A last line of 0 or below gives 1 unless
    // the floor is higher.
    return std::max(last <= 0 ? 1 : last + 1, FLineIDFloor);
}

void TCoordOrigInfo::AddLineIDNode(TNodeExt* aNode) {
    if (aNode == nullptr)
        return;
    Make(FLineIDList, FSpareLineIDList);
    int32_t insertAt = 0;
    // The first node added on a line stands for it, and later ones are ignored. The node's line ID
    // must be set before the call, as it decides the place in the list.
    if (SearchLine(*FLineIDList, LineOf(*aNode), insertAt) >= 0)
        return;
    FLineIDList->insert(FLineIDList->begin() + insertAt, aNode);
}

void TCoordOrigInfo::RemoveLineIDNode(const TNodeExt* aNode) {
    // The line loses its entry; no other node of the same line takes its place.
    Remove(FLineIDList, aNode);
}

void TCoordOrigInfo::RemoveBaselineNode(const TNodeExt* aNode) {
    Remove(FBaselineList, aNode);
}

void TCoordOrigInfo::AddBaseLineNode(TNodeExt* aNode) {
    // Boxes out of the flow and nodes without a line have no part in a line's baseline. The null
    // test comes first because the others read the node.
    if (aNode == nullptr || aNode->IsIgnored() || IsAbsoluteOrFixed(*aNode) || IsFloatingNode(*aNode) ||
        LineOf(*aNode) < 0)
        return;
    // An in-line element with no text child of its own is left out, as what it contains can enter
    // the list for itself.
    if (IsInLineElement(*aNode) && !HoldsText(*aNode))
        return;
    Make(FBaselineList, FSpareBaselineList);
    int32_t insertAt = 0;
    const int32_t found = SearchLine(*FBaselineList, LineOf(*aNode), insertAt);
    if (found < 0) {
        FBaselineList->insert(FBaselineList->begin() + insertAt, aNode);
        return;
    }
    // Text and atomic boxes carry the line's baseline rather than the in-line elements around them.
    TNodeExt*& entry = (*FBaselineList)[static_cast<size_t>(found)];
    // When a span entered first, its text replaces it; a second text on that line does not replace
    // the first. The line ID is the same, so the list stays sorted.
    if (IsInLineElement(*entry) && !IsInLineElement(*aNode))
        entry = aNode;
}

int32_t TCoordOrigInfo::SearchBaselineNode(int32_t aLineID) const {
    if (!FBaselineList)
        return -1;
    int32_t insertAt = 0;
    return SearchLine(*FBaselineList, aLineID, insertAt);
}

void TCoordOrigInfo::GetBaseLine(TNodeExt& aNewNode) const {
    // Reset first, so a node whose line has no entry ends with NotSet and not with the baseline of
    // an earlier layout.
    aNewNode.Layout().baseline = NotSet;
    const int32_t line = LineOf(aNewNode);
    if (!FBaselineList || FBaselineList->empty() || line < 0)
        return;
    const TNodeExt* entry = nullptr;
    // The newest line is the usual one, so the last entry is tried before the search.
    if (LineOf(*FBaselineList->back()) == line) {
        entry = FBaselineList->back();
    } else if (const int32_t index = SearchBaselineNode(line); index >= 0) {
        entry = (*FBaselineList)[static_cast<size_t>(index)];
    }
    if (entry != nullptr)
        TLineMetrics::GetRealBaseline(*entry, aNewNode);
}

TNodeExt* TCoordOrigInfo::GetLastNode() const {
    if (!FBaselineList)
        return nullptr;
    // Walks back over in-line elements, which can be entries without positioning a line
    // themselves.
    for (auto it = FBaselineList->rbegin(); it != FBaselineList->rend(); ++it)
        if (IsInlinePosNode(**it))
            return *it;
    return nullptr;
}

TNodeExt* TCoordOrigInfo::GetInlinePosNodeAtIndex(int32_t& aNodeIndex) const {
    const int32_t count = GetBaselineListCount();
    TNodeExt* examined = nullptr;
    // aNodeIndex is moved to the node found, and a negative start counts as 0. When none is found
    // it ends at the list's count and the last entry looked at is returned, or null if there was
    // none: in a list of 3 started at 1, index 3 and entry 2. A caller has to check the index to
    // know that the node positions a line.
    for (aNodeIndex = std::max(aNodeIndex, 0); aNodeIndex < count; ++aNodeIndex) {
        examined = (*FBaselineList)[static_cast<size_t>(aNodeIndex)];
        if (IsInlinePosNode(*examined))
            return examined;
    }
    return examined;
}

int32_t TCoordOrigInfo::GetBaselineListCount() const {
    return FBaselineList ? static_cast<int32_t>(FBaselineList->size()) : 0;
}

int32_t TCoordOrigInfo::GetLineIDListCount() const {
    return FLineIDList ? static_cast<int32_t>(FLineIDList->size()) : 0;
}

int32_t TCoordOrigInfo::GetAbsFltColNodesListCount() const {
    return FAbsFltColNodesList ? static_cast<int32_t>(FAbsFltColNodesList->size()) : 0;
}

const std::vector<TNodeExt*>& TCoordOrigInfo::LineIDNodes() const {
    return FLineIDList ? *FLineIDList : NoNodes();
}

const std::vector<TNodeExt*>& TCoordOrigInfo::BaselineNodes() const {
    return FBaselineList ? *FBaselineList : NoNodes();
}

void TCoordOrigInfo::Append(TNodeExt* aNode) {
    if (aNode == nullptr)
        return;
    Make(FAbsFltColNodesList, FSpareAbsFltColNodesList);
    // Nothing is sorted or checked for duplicates here. SearchFloatingNode stops at the first line
    // that is too late and SearchMarginNodes at the first InternalID that is too high, so nodes
    // must be appended in that order, and once each, or IncFloatTop would shift a node twice.
    FAbsFltColNodesList->push_back(aNode);
}

TNodeExt* TCoordOrigInfo::SearchFloatingNode(int32_t aMaxLineID, bool aClearLeft, bool aClearRight) const {
    if (!FAbsFltColNodesList)
        return nullptr;
    TNodeExt* left = nullptr;
    TNodeExt* right = nullptr;
    float leftBottom = NotSet;
    float rightBottom = NotSet;
    for (TNodeExt* node : *FAbsFltColNodesList) {
        // Only floats on lines before aMaxLineID count, and the first node at or past it ends the
        // search.
        if (LineOf(*node) >= aMaxLineID)
            break;
        const uint8_t code = FloatCode(*node);
        const float bottom = Bottom(*node);
        // The null test lets the first float of a side in whatever value NotSet has; after that
        // only a clearly lower bottom replaces it.
        if (aClearLeft && code == AlignCode::Left && (left == nullptr || bottom - leftBottom > Tolerance)) {
            left = node;
            leftBottom = bottom;
        } else if (aClearRight && code == AlignCode::Right &&
                   (right == nullptr || bottom - rightBottom > Tolerance)) {
            right = node;
            rightBottom = bottom;
        }
    }
    // With one side found, or none, there is nothing to compare. Otherwise the lower bottom wins:
    // left 120 and right 150 give the right float, and equal bottoms give the node with the
    // smaller InternalID.
    if (left == nullptr || right == nullptr)
        return left != nullptr ? left : right;
    if (leftBottom - rightBottom > Tolerance)
        return left;
    if (rightBottom - leftBottom > Tolerance)
        return right;
    return left->InternalID <= right->InternalID ? left : right;
}

void TCoordOrigInfo::SearchMarginNodes(float aMinValue, float aMaxValue, int32_t aInternalID,
                                       bool aParentIsFirstPass, TNodeExt*& aLeftNode, TNodeExt*& aRightNode,
                                       float& aLeftBottom, float& aRightBottom) const {
    // The four results are not reset here: nodes and bottoms passed in take part in the
    // comparisons, so the caller must set starting values.
    if (!FAbsFltColNodesList)
        return;
    for (TNodeExt* node : *FAbsFltColNodesList) {
        if (node == nullptr || node->InternalID >= aInternalID)
            break;
        if (!IsFloatingNode(*node))
            continue;
        const TNodeLayout& box = node->LayoutValues();
        const float t = box.top;
        const float b = box.top + box.height - 1;
        // Skips floats that miss the rows from aMinValue to aMaxValue. Both ends are inclusive:
        // top 50 and height 20 give b = 69, which still meets a range starting at 69. The first
        // test is for boxes without rows, as height 0 puts b one above t.
        if (t - b > Tolerance || t - aMaxValue > Tolerance || aMinValue - b > Tolerance)
            continue;
        // A box being measured stands at the left edge, whichever side it floats to.
        const bool left = aParentIsFirstPass || FloatCode(*node) == AlignCode::Left;
        if (left) {
            // The lowest bottom and the innermost edge are tracked separately, so aLeftBottom may
            // come from another float than aLeftNode. Innermost is the greatest right edge on this
            // side and the smallest left edge on the other.
            if (b - aLeftBottom > Tolerance)
                aLeftBottom = b;
            if (aLeftNode == nullptr ||
                (box.left + box.width) - (aLeftNode->LayoutValues().left + aLeftNode->LayoutValues().width) >
                    Tolerance)
                aLeftNode = node;
        } else {
            if (b - aRightBottom > Tolerance)
                aRightBottom = b;
            if (aRightNode == nullptr || aRightNode->LayoutValues().left - box.left > Tolerance)
                aRightNode = node;
        }
    }
}

bool TCoordOrigInfo::SearchMaxBottom(TFloatSide aSide, int32_t aMinID, int32_t aBeforeID, TNodeExt*& aNode,
                                     float& aBottom) const {
    // Both results are reset, so NotSet and null stand when no float qualifies.
    aNode = nullptr;
    aBottom = NotSet;
    if (!FAbsFltColNodesList)
        return false;
    for (TNodeExt* node : *FAbsFltColNodesList) {
        // Both ID bounds are exclusive. The scan skips instead of stopping, so it does not depend
        // on the order of the list.
        if (node->InternalID <= aMinID || node->InternalID >= aBeforeID || !IsFloatingNode(*node))
            continue;
        const uint8_t code = FloatCode(*node);
        if ((aSide == TFloatSide::Left && code != AlignCode::Left) ||
            (aSide == TFloatSide::Right && code != AlignCode::Right))
            continue;
        const float bottom = Bottom(*node);
        if (aNode == nullptr || bottom - aBottom > Tolerance) {
            aNode = node;
            aBottom = bottom;
        }
    }
    return aNode != nullptr;
}

bool TCoordOrigInfo::SearchMaxFloatLeftBottom(TNodeExt*& aNode, float& aBottom, int32_t aMinID,
                                              int32_t aBeforeID) const {
    return SearchMaxBottom(TFloatSide::Left, aMinID, aBeforeID, aNode, aBottom);
}

bool TCoordOrigInfo::SearchMaxFloatRightBottom(TNodeExt*& aNode, float& aBottom, int32_t aMinID,
                                               int32_t aBeforeID) const {
    return SearchMaxBottom(TFloatSide::Right, aMinID, aBeforeID, aNode, aBottom);
}

bool TCoordOrigInfo::SearchMaxFloatBottom(TNodeExt*& aNode, float& aBottom, int32_t aMinID,
                                          int32_t aBeforeID) const {
    return SearchMaxBottom(TFloatSide::Any, aMinID, aBeforeID, aNode, aBottom);
}

bool TCoordOrigInfo::SearchPreviousFloats(int32_t aMaxInternalID) const {
    if (!FAbsFltColNodesList)
        return false;
    // Asks only whether a float precedes the given ID, on either side and wherever it lies.
    return std::any_of(FAbsFltColNodesList->begin(), FAbsFltColNodesList->end(), [&](const TNodeExt* aNode) {
        return aNode->InternalID < aMaxInternalID && IsFloatingNode(*aNode);
    });
}

bool TCoordOrigInfo::GetLastFloatTop(float& aTop) const {
    aTop = NotSet;
    if (!FAbsFltColNodesList)
        return false;
    // Takes the float appended last, which need not be the lowest one.
    for (auto it = FAbsFltColNodesList->rbegin(); it != FAbsFltColNodesList->rend(); ++it) {
        if (IsFloatingNode(**it)) {
            aTop = (*it)->LayoutValues().top;
            return true;
        }
    }
    return false;
}

bool TCoordOrigInfo::GetFirstFloatLineBox(int32_t aMinID, float& aLineBox) const {
    // aLineBox stays untouched when no float follows aMinID, so the result must be checked before
    // it is read.
    if (FAbsFltColNodesList)
        for (const TNodeExt* node : *FAbsFltColNodesList)
            if (node->InternalID > aMinID && IsFloatingNode(*node)) {
                aLineBox = node->LayoutValues().top;
                return true;
            }
    return false;
}

void TCoordOrigInfo::IncFloatTop(int32_t aMinID, float aTopOffset) {
    // Picks the floats by the same test as GetFirstFloatLineBox and shifts each by the offset: 100
    // and 5 give 105. Every call adds again, so it must run once per shift.
    if (FAbsFltColNodesList)
        for (TNodeExt* node : *FAbsFltColNodesList)
            if (node->InternalID > aMinID && IsFloatingNode(*node))
                node->Layout().top += aTopOffset;
}

bool TCoordOrigInfo::GetFirstAbsoluteLineBox(int32_t aMinID, float& aLineBox) const {
    // The counterpart for absolute and fixed boxes; again aLineBox is written only on success.
    if (FAbsFltColNodesList)
        for (const TNodeExt* node : *FAbsFltColNodesList)
            if (node->InternalID > aMinID && IsAbsoluteOrFixed(*node)) {
                aLineBox = node->LayoutValues().top;
                return true;
            }
    return false;
}

void TCoordOrigInfo::IncAbsoluteTop(int32_t aMinID, float aTopOffset) {
    // Adds to the present top as IncFloatTop does, so a repeated call moves the boxes further.
    if (FAbsFltColNodesList)
        for (TNodeExt* node : *FAbsFltColNodesList)
            if (node->InternalID > aMinID && IsAbsoluteOrFixed(*node))
                node->Layout().top += aTopOffset;
}

void TCoordOrigInfo::SetNewCollapsedLineBoxTop(int32_t aMinID, float aNewLineBoxTop) {
    // Sets the top instead of adding to it, so a repeated call changes nothing. A line box top of
    // 100 and a top margin of 10 put the node at 90.
    if (FAbsFltColNodesList)
        for (TNodeExt* node : *FAbsFltColNodesList)
            if (node->InternalID > aMinID && node->Style() != nullptr && node->Style()->Us_COLLAPSETHROUGH)
                node->Layout().top = aNewLineBoxTop - StyleInfoOf(*node).Used.margin_top.Value;
}

void TCoordOrigInfo::FreeLineAndFloatLists() {
    // The baseline list and the line floor are kept, so GetNextLineID starts again from that floor
    // while baselines can still be looked up.
    Recycle(FLineIDList, FSpareLineIDList);
    Recycle(FAbsFltColNodesList, FSpareAbsFltColNodesList);
}

void TCoordOrigInfo::FreeLists(bool aKeepsContent) {
    // With aKeepsContent the old box survives the freeing, for comparison with the next layout;
    // OldUsedWidth and OldUsedHeight stay in either case.
    if (!aKeepsContent)
        OldLeft = OldTop = OldWidth = OldHeight = NotSet;
    FLineIDFloor = 0;
    Recycle(FLineIDList, FSpareLineIDList);
    Recycle(FBaselineList, FSpareBaselineList);
    Recycle(FAbsFltColNodesList, FSpareAbsFltColNodesList);
}

void TCoordOrigInfo::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    // One helper adds to both lists, so a name and its value cannot get out of step.
    const auto add = [&](const char* aName, const QString& aValue) {
        NamesSL.Add(QStringLiteral("CoordOrigInfo.") + QString::fromLatin1(aName));
        PropertiesSL.Add(aValue);
    };
    add("EstimatedMinWidth", TNodeReportText::PlainFloat(EstimatedMinWidth));
    add("OldLeft", TNodeReportText::PlainFloat(OldLeft));
    add("OldTop", TNodeReportText::PlainFloat(OldTop));
    add("OldWidth", TNodeReportText::PlainFloat(OldWidth));
    add("OldHeight", TNodeReportText::PlainFloat(OldHeight));
    add("OldUsedWidth", TNodeReportText::PlainFloat(OldUsedWidth));
    add("OldUsedHeight", TNodeReportText::PlainFloat(OldUsedHeight));
    add("LineBoxCalcAscent", TNodeReportText::PlainFloat(LineBoxCalcAscent));
    add("LineBoxCalcDescent", TNodeReportText::PlainFloat(LineBoxCalcDescent));
    add("LineBoxCalcUpperExtLeading", TNodeReportText::PlainFloat(LineBoxCalcUpperExtLeading));
    add("LineBoxCalcLowerExtLeading", TNodeReportText::PlainFloat(LineBoxCalcLowerExtLeading));
    add("ClipRect", QStringLiteral("(%1, %2, %3, %4)")
                        .arg(ClipRect.Left)
                        .arg(ClipRect.Top)
                        .arg(ClipRect.Right)
                        .arg(ClipRect.Bottom));
}
