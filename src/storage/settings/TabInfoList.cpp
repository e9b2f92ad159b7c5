/*
 * Keeps a list of heap-allocated tab records that it frees itself and can deep-copy from another
 * list.
 */
#include "storage/settings/TabInfoList.h"

#include <memory>

TTabInfoList::~TTabInfoList() {
    ClearAndFree();
}

bool TTabInfoList::AddItem(int32_t aID, int32_t aPageType, int32_t aPageIndex, const QString& aURI,
                           uint32_t aColor) {
    Add(new TTabInfoItem {aID, aPageType, aPageIndex, aURI, aColor});
    return true;
}

bool TTabInfoList::CopyFrom(const TTabInfoList* aSrcList) {
    ClearAndFree();
    if (aSrcList == nullptr)
        return false;
    for (int32_t i = 0; i < aSrcList->Count(); ++i) {
        // Empty slots are skipped, so the copy can be shorter: A, null, B becomes A, B.
        if (const TTabInfoItem* item = aSrcList->Items[i])
            Add(new TTabInfoItem(*item));
    }
    return true;
}
