#include "storage/SpeedDialItem.h"

void TSpeedDialItem::Initialize() {
    FURI.clear();
    FTitle.clear();
    FPosition = -1;
    FUsedImg = USEDIMG_FAVICON;
    FSnapshot.clear();
    FFavIcon.clear();
    FCustomImg.clear();
}

bool TSpeedDialItem::CopyFromItem(const TSpeedDialItem* aSrcItem) {
    if (aSrcItem == nullptr)
        return false;
    FURI = aSrcItem->FURI;
    FTitle = aSrcItem->FTitle;
    FPosition = aSrcItem->FPosition;
    FUsedImg = aSrcItem->FUsedImg;
    FSnapshot = aSrcItem->FSnapshot;
    FFavIcon = aSrcItem->FFavIcon;
    FCustomImg = aSrcItem->FCustomImg;
    return true;
}
