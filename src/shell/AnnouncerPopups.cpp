#include "shell/AnnouncerPopups.h"

#include "shell/AnnouncerForm.h"

void TAnnouncerPopups::ShowPopup(const TAnnouncerItem& aItem, int32_t aSlot, uint32_t aID) {
    auto* form = new TAnnouncerForm(aItem.FTitle, aItem.FMsgText, aItem.FBkgColor, aSlot, aID);
    form->show();
}
