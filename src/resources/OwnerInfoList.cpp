/*
 * Searches, extends and thins out one vector of owner records that stays in order of arrival.
 * Searches for a tick and removals by document number start at the newest end, so an owner listed
 * twice under one number is read and removed from its latest record first. No method locks
 * anything; the caller must hold the lock.
 */
#include "resources/OwnerInfoList.h"

#include <algorithm>

#include "resources/ResourceOwner.h"

bool TOwnerInfoList::HasDocumentOwner(int32_t aDocID, int32_t aPageID) const {
    return std::any_of(FOwners.begin(), FOwners.end(), [&](const TOwnerInfo& aOwner) {
        return aOwner.DocID() == aDocID && aOwner.PageID() == aPageID;
    });
}

bool TOwnerInfoList::ExistsDocID(int32_t aDocID) const {
    return std::any_of(FOwners.begin(), FOwners.end(),
                       [aDocID](const TOwnerInfo& aOwner) { return aOwner.DocID() == aDocID; });
}

bool TOwnerInfoList::AnyReloading() const {
    return std::any_of(FOwners.begin(), FOwners.end(),
                       [](const TOwnerInfo& aOwner) { return aOwner.IsReloading(); });
}

uint32_t TOwnerInfoList::TickCount(int32_t aDocID) const {
    for (const TOwnerInfo& owner : NewestFirst())
        if (owner.DocID() == aDocID)
            return owner.TickCount();
    return 0;
}

void TOwnerInfoList::RefreshTickCounts() {
    for (TOwnerInfo& owner : FOwners)
        owner.SetTickCount();
}

int32_t TOwnerInfoList::AddMissingDocuments(const TOwnerInfoList& aOther) {
    int32_t added = 0;
    for (const TOwnerInfo& other : aOther.FOwners) {
        // The test looks at this list as it grows, so a document listed twice in aOther is still
        // copied once.
        if (other.OwnerType() != TOwnerInfo::otDocument || HasDocumentOwner(other.DocID(), other.PageID()))
            continue;
        TOwnerInfo owner = other;
        // The kind alone does not prove that there is an object to ask; without one the copied
        // flag stays.
        if (owner.IsDocument())
            owner.SetIsReloading(owner.ResOwner()->IsReloading());
        FOwners.push_back(owner);
        ++added;
    }
    return added;
}

bool TOwnerInfoList::RemoveNewestDocID(int32_t aDocID) {
    const auto newest = std::find_if(FOwners.rbegin(), FOwners.rend(),
                                     [aDocID](const TOwnerInfo& aOwner) { return aOwner.DocID() == aDocID; });
    if (newest == FOwners.rend())
        return false;
    // base() of a reverse iterator points one element further on, so the iterator is advanced
    // first: for the last of three owners, rbegin() becomes index 2 and not end().
    FOwners.erase(std::next(newest).base());
    return true;
}

int32_t TOwnerInfoList::RemoveHTMLPanels(plat::HWND aHandle) {
    return static_cast<int32_t>(std::erase_if(FOwners, [aHandle](const TOwnerInfo& aOwner) {
        return aOwner.OwnerType() == TOwnerInfo::otHTMLPanel && aOwner.Handle() == aHandle;
    }));
}
