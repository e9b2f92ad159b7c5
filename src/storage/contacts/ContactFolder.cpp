/*
 * Builds, copies and searches one branch of the contact tree in memory, without touching the
 * database. A folder owns its sub-folders and cards through unique pointers, while the link to the
 * parent is an id, so a folder needs its own id before children are added. Copying and the id
 * search recurse through sub-folders; counting and index look-up stay within one folder's own
 * contacts.
 */
#include "storage/contacts/ContactFolder.h"

#include <algorithm>

#include "core/text/DateUtils.h"

void TContactFolder::SetNew(bool aValue) {
    // The modified and deleted bits pass through unchanged; only the new and old pair is switched.
    FStatus = aValue ? (FStatus & ~TVCard::StatusOld) | TVCard::StatusNew
                     : (FStatus & ~TVCard::StatusNew) | TVCard::StatusOld;
}

void TContactFolder::CopyToFolder(TContactFolder& aTarget) const {
    aTarget.FID = FID;
    aTarget.FParentFolderID = FParentFolderID;
    aTarget.FStatus = FStatus;
    aTarget.FName = FName;
    aTarget.FDate = FDate;
    for (const auto& folder : FSubFolders) {
        // Empty slots are dropped, so an index into the copy can differ from one into the source.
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

bool TContactFolder::AddFolder(const QString& aName, int32_t aID) {
    auto folder = std::make_unique<TContactFolder>();
    folder->FID = aID;
    folder->FParentFolderID = FID;
    folder->FName = aName;
    folder->FDate = UTCNow();
    folder->SetNew(true);
    FSubFolders.push_back(std::move(folder));
    return true;
}

bool TContactFolder::AddContact(const QString& aFullName, int32_t aID, const QString& aEmail) {
    auto card = std::make_unique<TVCard>();
    card->FID = aID;
    card->FParentFolderID = FID;
    card->SetNew(true);
    if (!card->AddHeaderProperties() || !card->AddFullNameProperty(aFullName) ||
        (!aEmail.isEmpty() && !card->AddEmailProperty(aEmail)) || !card->AddFooterProperties())
        return false;
    // The card joins the list only once its text is complete, so a failed property leaves the
    // folder unchanged.
    FContacts.push_back(std::move(card));
    return true;
}

void TContactFolder::SearchMaxID(int32_t& aMaxID) const {
    // The caller's starting value takes part in the comparison, and cards marked deleted count
    // too.
    aMaxID = std::max(aMaxID, FID);
    for (const auto& card : FContacts)
        if (card)
            aMaxID = std::max(aMaxID, card->FID);
    for (const auto& folder : FSubFolders)
        if (folder)
            folder->SearchMaxID(aMaxID);
}

int32_t TContactFolder::ActiveContactCount() const {
    return static_cast<int32_t>(std::count_if(
        FContacts.begin(), FContacts.end(), [](const auto& aCard) { return aCard && !aCard->IsDeleted(); }));
}

int32_t TContactFolder::SearchActiveContact(int32_t aActiveIdx) const {
    if (aActiveIdx < 0 || aActiveIdx >= ContactCount())
        return -1;
    // With cards A, B (deleted) and C, index 1 gives 2: A raises seen to 1, B is passed over, and
    // C matches.
    int32_t seen = 0;
    for (int32_t i = 0; i < ContactCount(); ++i) {
        const auto& card = FContacts[static_cast<size_t>(i)];
        if (card && !card->IsDeleted() && seen++ == aActiveIdx)
            return i;
    }
    return -1;
}
