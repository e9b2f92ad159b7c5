// The request road's bookkeeping: how kept elements lose their owners, leave the lists, and what the
// road tells about them.
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QString>

#include "broker/hub/BrokerLog.h"
#include "broker/settings/HubSettings.h"
#include "broker/hub/IDCounter.h"
#include "broker/road/PendingList.h"
#include "broker/road/RequestRoad.h"
#include "core/CriticalSectionLock.h"
#include "platform/base/SwallowedError.h"
#include "resources/ResourceElement.h"

using namespace Qt::StringLiterals;

// Takes the lists one after another and holds one lock at a time. A list whose lock is not owned
// is left untouched.
void TRequestRoad::CheckAndRemoveDownloaderThread(const TResourceFetchWorker* aThread) {
    for (THashedResourceList* list : {&FImageResourceList, &FStyleResourceList, &FTextResourceList}) {
        const TCriticalSectionLock lock(list->CS);
        if (!lock.Owned())
            continue;
        for (int32_t i = list->Count() - 1; i >= 0; --i)
            static_cast<void>(list->Item(i)->CheckAndRemoveDownloaderThread(aThread));
    }
}

// Elements only lose the document here and stay listed. Those left without owners go in a later
// FreeResources pass over their list, once their status allows it.
void TRequestRoad::RemoveDocFromResources(int32_t aDocID) {
    for (THashedResourceList* list : {&FTextResourceList, &FImageResourceList, &FStyleResourceList}) {
        const TCriticalSectionLock lock(list->CS);
        if (!lock.Owned())
            continue;
        for (int32_t i = list->Count() - 1; i >= 0; --i)
            static_cast<void>(list->Item(i)->RemoveDocID(aDocID));
    }
}

void TRequestRoad::RemoveHTMLPanelFromResources(plat::HWND aHandle) {
    for (THashedResourceList* list : {&FTextResourceList, &FImageResourceList, &FStyleResourceList}) {
        const TCriticalSectionLock lock(list->CS);
        if (!lock.Owned())
            continue;
        for (int32_t i = list->Count() - 1; i >= 0; --i)
            static_cast<void>(list->Item(i)->RemoveHTMLPanel(aHandle));
    }
}

void TRequestRoad::RemoveResourceFromPending(uint32_t aID) {
    FPending.Remove(aID);
}

// Deletes elements that have no owners, are not idle, loading or processing, and are not the old
// element of one still listed. Say 9 revalidates 5 and both are finished and ownerless: the count
// for 5 starts at 1. If 9 has the higher index, it goes first, the count falls to 0 and 5 goes in
// the same pass; otherwise 5 stays until a later call.
void TRequestRoad::FreeResources(THashedResourceList& aList) {
    const TCriticalSectionLock lock(aList.CS);
    if (!lock.Owned())
        return;
    // How many elements of the list revalidate each element, by number: an old element must
    // outlive every newer one that names it.
    std::unordered_map<uint32_t, int32_t> namedAsOld;
    for (int32_t i = 0; i < aList.Count(); ++i) {
        if (const TResourceElement* old = aList.Item(i)->OldResElement(); old != nullptr)
            ++namedAsOld[old->ID()];
    }
    // Runs from the end, because Delete(i) moves the later elements down; those still to be
    // visited keep their index.
    for (int32_t i = aList.Count() - 1; i >= 0; --i) {
        TResourceElement* element = aList.Item(i);
        const uint8_t status = element->Status();
        if (status == TResourceElement::IDLE || status == TResourceElement::LOADING ||
            status == TResourceElement::PROCESSING || element->OwnerInfoListCount() > 0)
            continue;
        if (const auto named = namedAsOld.find(element->ID()); named != namedAsOld.end() && named->second > 0)
            continue;
        // Only an element certain to go gives up its claim on the old one. This must come before
        // Delete, after which the element can no longer be asked.
        if (const TResourceElement* old = element->OldResElement(); old != nullptr)
            --namedAsOld[old->ID()];
        // Off the pending list first: it only refers to the element the list owns.
        RemoveResourceFromPending(element->ID());
        aList.Delete(i);
    }
}

void TRequestRoad::FreeTextResources() {
    FreeResources(FTextResourceList);
}

void TRequestRoad::FreeImageResources() {
    FreeResources(FImageResourceList);
}

void TRequestRoad::FreeStyleResources() {
    FreeResources(FStyleResourceList);
}

void TRequestRoad::FreeUnusedResources() {
    FreeImageResources();
    FreeStyleResources();
    FreeTextResources();
}

// aUse runs under the list's lock, so FreeResources cannot delete the element meanwhile; the
// reference must not be kept beyond the call. The first element with the number ends the search,
// and on false aUse was not called.
bool TRequestRoad::UseResourceByID(uint32_t aID,
                                   const std::function<void(TResourceElement& aElement)>& aUse) {
    for (THashedResourceList* list : {&FTextResourceList, &FImageResourceList, &FStyleResourceList}) {
        const TCriticalSectionLock lock(list->CS);
        if (!lock.Owned())
            continue;
        for (int32_t i = list->Count() - 1; i >= 0; --i) {
            if (list->Item(i)->ID() == aID) {
                aUse(*list->Item(i));
                return true;
            }
        }
    }
    return false;
}

// Any number outside 0 to 3, such as the 21 of TSafeBrowsingResourceElement, reads as Unknown.
QString TRequestRoad::ResourceInfoPrefix(int32_t aResourceType) {
    switch (aResourceType) {
    case 0:
        return u"None - "_s;
    case 1:
        return u"Image - "_s;
    case 2:
        return u"Text - "_s;
    case 3:
        return u"Style - "_s;
    default:
        return u"Unknown - "_s;
    }
}

// Gathers the texts list by list, each under its lock, then sorts them by number without one: text
// elements 7 and 12 and image 9 come out as 7, 9, 12. The lines are added to what aLines already
// holds.
void TRequestRoad::GetResourcesInfo(QStringList& aLines) {
    // Numbers are handed out in the order the elements are made.
    std::vector<std::pair<uint32_t, QString>> lines;
    for (THashedResourceList* list : {&FTextResourceList, &FImageResourceList, &FStyleResourceList}) {
        const TCriticalSectionLock lock(list->CS);
        if (!lock.Owned())
            continue;
        for (int32_t i = 0; i < list->Count(); ++i) {
            const TResourceElement* element = list->Item(i);
            lines.emplace_back(element->ID(),
                               ResourceInfoPrefix(element->ResourceType()) + element->GetInfoString());
        }
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& aLeft, const auto& aRight) { return aLeft.first < aRight.first; });
    for (auto& line : lines)
        aLines.append(std::move(line.second));
}

void TRequestRoad::GetImagesInfo(QStringList& aLines) {
    const TCriticalSectionLock lock(FImageResourceList.CS);
    if (!lock.Owned())
        return;
    for (int32_t i = 0; i < FImageResourceList.Count(); ++i)
        aLines.append(FImageResourceList.Item(i)->GetInfoString());
}

// Returns the element already listed under the same URI and leaves the new one with the caller.
// Null means that the new one was handed to the list, that there was none, or that the lock was
// not owned.
TResourceElement* TRequestRoad::AddImageResource(std::unique_ptr<TResourceElement>& aNewImageElement) {
    TResourceElement* listed = nullptr;
    static_cast<void>(
        ShareImageResource(aNewImageElement, [&listed](TResourceElement& aListed) { listed = &aListed; }));
    return listed;
}

// True only if the URI was already listed. Search and insertion share one lock, so two threads
// cannot both add the same URI. aJoinListed runs under it too, which keeps the listed element from
// being freed before it is joined.
bool TRequestRoad::ShareImageResource(std::unique_ptr<TResourceElement>& aNewImageElement,
                                      const std::function<void(TResourceElement&)>& aJoinListed) {
    {
        if (!aNewImageElement)
            return false;
        const TCriticalSectionLock lock(FImageResourceList.CS);
        if (!lock.Owned())
            return false;
        // Find sets index to the place where Insert then puts the new element, so the list must
        // not change between the two.
        int32_t index = 0;
        if (TResourceElement* listed = FImageResourceList.Find(aNewImageElement->URI(), index)) {
            aJoinListed(*listed);
            return true;
        }
        static_cast<void>(FImageResourceList.Insert(index, std::move(aNewImageElement)));
    }
    return false;
}

uint32_t TRequestRoad::NextResourceID() {
    return FResourceIDs.Next();
}

bool TRequestRoad::UseGDIPlus() const {
    return FSettings.UseGDIPlus();
}

// Copies under the list's lock, so that FreeResources cannot delete the source halfway. A failed
// copy does not end the search; it goes on to the remaining elements.
bool TRequestRoad::CopyImageResource(uint32_t aID, TResourceElement* aDstResource) {
    {
        if (aDstResource == nullptr)
            return false;
        const TCriticalSectionLock lock(FImageResourceList.CS);
        if (!lock.Owned())
            return false;
        for (int32_t i = FImageResourceList.Count() - 1; i >= 0; --i) {
            TResourceElement* image = FImageResourceList.Item(i);
            if (image->ID() == aID && aDstResource->CopyResource(image))
                return true;
        }
    }
    return false;
}

bool TRequestRoad::SearchImageResource(uint32_t aID) {
    if (aID == 0)
        return false;
    const TCriticalSectionLock lock(FImageResourceList.CS);
    if (!lock.Owned())
        return false;
    for (int32_t i = FImageResourceList.Count() - 1; i >= 0; --i) {
        if (FImageResourceList.Item(i)->ID() == aID)
            return true;
    }
    return false;
}

// Gives 0 also when the lock is not owned, so 0 does not prove the list empty.
int32_t TRequestRoad::LockedCount(THashedResourceList& aList) {
    const TCriticalSectionLock lock(aList.CS);
    return lock.Owned() ? aList.Count() : 0;
}

int32_t TRequestRoad::TextCount() {
    return LockedCount(FTextResourceList);
}

int32_t TRequestRoad::ImageCount() {
    return LockedCount(FImageResourceList);
}

int32_t TRequestRoad::StyleCount() {
    return LockedCount(FStyleResourceList);
}
