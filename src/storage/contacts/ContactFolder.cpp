#include "storage/contacts/ContactFolder.h"

void TContactFolder::CopyToFolder(TContactFolder& aTarget) const {
    aTarget.FID = FID;
    aTarget.FParentFolderID = FParentFolderID;
    aTarget.FStatus = FStatus;
    aTarget.FName = FName;
    aTarget.FDate = FDate;
    for (const auto& folder : FSubFolders) {
        if (!folder)
            continue;
        auto copy = std::make_unique<TContactFolder>();
        folder->CopyToFolder(*copy);
        aTarget.FSubFolders.push_back(std::move(copy));
    }
    for (const auto& card : FContacts) {
        if (!card)
            continue;
        auto copy = std::make_unique<TVCard>();
        card->CopyToVCard(*copy);
        aTarget.FContacts.push_back(std::move(copy));
    }
}
