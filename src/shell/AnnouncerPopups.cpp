#include "shell/AnnouncerPopups.h"

#include "shell/AnnouncerForm.h"
#include "shell/ShellLog.h"

void TAnnouncerPopups::ShowPopup(const TAnnouncerItem& aItem, int32_t aSlot, uint32_t aID) {
    // The log keeps what was told: the pop-up goes on its own a few seconds later.
    qCDebug(lcShell).noquote() << "announced:" << aItem.FTitle << "|" << aItem.FMsgText;
    auto* form = new TAnnouncerForm(aItem.FTitle, aItem.FMsgText, aItem.FBkgColor, aSlot, aID);
    form->show();
}
