/*
 * Tracks, while a block's lines are filled, the nodes that decide where the next line starts.
 * SetPrevFirstSameLineID updates the first, the lowest and the latest node of a line in one call;
 * AddNewLine then hands the lowest node and the line's float on as the previous ones. IncLineID
 * starts a new number but leaves PrevSameLineIDMaxBottom standing, so it is the lineID comparison
 * in SetPrevSameLineID that lets a newer line's node replace it.
 */
#include "engine/layout/PrevNodeSet.h"

#include <cmath>

#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/NodeExt.h"
#include "engine/layout/LineMetrics.h"

void TPrevNodeSet::Initialize() {
    x = 0;
    LineID = 0;
    PrevInLine = PrevBlock = PrevSameLineID = PrevSameLineIDMaxBottom = FirstSameLineID = nullptr;
    PrevFloat = SameLineFloat = ClearedNode = ParentClearedNode = nullptr;
    ClearedByBR = false;
    FirstLine = true;
    FirstInlinePos = true;
    HasPreviousNBSP = false;
    ForcedClearAll = false;
}

void TPrevNodeSet::AddNewLine() {
    PrevInLine = PrevSameLineIDMaxBottom;
    PrevBlock = PrevSameLineIDMaxBottom;
    // Must come before SameLineFloat is cleared. A line without a float leaves PrevFloat null too.
    PrevFloat = SameLineFloat;
    SameLineFloat = nullptr;
    PrevSameLineIDMaxBottom = nullptr;
    PrevSameLineID = nullptr;
    FirstSameLineID = nullptr;
    HasPreviousNBSP = false;
    ClearedByBR = false;
}

void TPrevNodeSet::CopyFrom(const TPrevNodeSet& aSource) {
    // Saved around the assignment of the whole object, so a field added to the class is copied
    // without a change here.
    const float keptX = x;
    *this = aSource;
    x = keptX;
}

void TPrevNodeSet::SetPrevSameLineID(TNodeExt* aNode) {
    TNodeExt* const current = PrevSameLineIDMaxBottom;
    if (current == nullptr || aNode->LayoutValues().lineID > current->LayoutValues().lineID) {
        PrevSameLineIDMaxBottom = aNode;
        return;
    }
    if (aNode->LayoutValues().lineID < current->LayoutValues().lineID)
        return;
    // Same line: the lower bottom wins. Bottoms within Tolerance count as equal, and then the new
    // node replaces only a top-aligned one.
    float bottom = 0;
    float currentBottom = 0;
    TLineMetrics::GetBottom(*aNode, bottom);
    TLineMetrics::GetBottom(*current, currentBottom);
    if (bottom - currentBottom > TNodeExt::Tolerance)
        PrevSameLineIDMaxBottom = aNode;
    else if (std::fabs(bottom - currentBottom) <= TNodeExt::Tolerance &&
             StyleInfoOf(*current).Used.vertical_align.ValueType == AlignCode::Top)
        PrevSameLineIDMaxBottom = aNode;
}

void TPrevNodeSet::SetFirstSameLineID(TNodeExt* aNode) {
    if (FirstSameLineID != nullptr && FirstSameLineID->LayoutValues().lineID >= aNode->LayoutValues().lineID)
        return;
    const uint8_t position = StyleInfoOf(*aNode).Computed.position;
    if (position == 3 || position == 4 || aNode->HasStatus(NodeStatus::ANCHOREDTOP))
        return;
    FirstSameLineID = aNode;
}

void TPrevNodeSet::SetPrevFirstSameLineID(TNodeExt* aNode) {
    SetFirstSameLineID(aNode);
    SetPrevSameLineID(aNode);
    PrevSameLineID = aNode;
}

void TPrevNodeSet::IncLineID(int32_t aNextLineID) {
    LineID = aNextLineID;
    PrevSameLineID = nullptr;
    FirstSameLineID = nullptr;
    FirstInlinePos = true;
    HasPreviousNBSP = false;
}
