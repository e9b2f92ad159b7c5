/*
 * Holds the open-tab list and the start-up pages in memory and passes requests to save them to the
 * settings store. One lock, TabInfoListCS, covers both in-memory lists; a second one, FSaveLock,
 * covers the flag that lets the stored tab list be written or deleted only once. Either list may
 * be absent until it is first copied in, and again after DestroyTabInfoFromList, so the readers
 * test for it.
 */
#include "broker/settings/HubTabInfo.h"

#include <algorithm>
#include <utility>

#include <QString>

#include "broker/hub/FacadeCall.h"
#include "broker/stores/HubStoreAccess.h"
#include "core/CriticalSectionLock.h"
#include "storage/settings/SettingsDBThread.h"
#include "storage/settings/SettingsMessages.h"
#include "storage/settings/TabInfoList.h"

THubTabInfo::THubTabInfo(const THubStoreAccess& aStores) : FStores(aStores) {}

THubTabInfo::~THubTabInfo() = default;

// Saving and deleting share one flag, so the first of them to succeed shuts out the other: after a
// successful save, DeleteTabInfoList returns false and the saved list stays. A failed write leaves
// the flag clear and may be tried again.
template <typename TWrite> bool THubTabInfo::WriteOnce(TWrite aWrite) {
    return FacadeCall(false, [&] {
        // Held through the write itself, so two threads cannot both find the flag clear and write
        // twice.
        const std::lock_guard lock(FSaveLock);
        auto* store = FStores.Store<TSettingsDBThread>(THubThread::htSettingsStore);
        if (FSavedTabInfo || store == nullptr || !aWrite(*store))
            return false;
        FSavedTabInfo = true;
        return true;
    });
}

bool THubTabInfo::SaveOpenTabInfo(const TTabInfoList* aList) {
    return WriteOnce([&](TSettingsDBThread& aStore) { return aStore.SaveTabInfoList(aList); });
}

bool THubTabInfo::DeleteTabInfoList() {
    return WriteOnce([](TSettingsDBThread& aStore) { return aStore.DeleteTabInfoList(); });
}

bool THubTabInfo::CopyTabInfoFromList(const TTabInfoList* aList) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(TabInfoListCS);
        if (!lock.Owned())
            return false;
        // Created on the first copy and reused by later ones until DestroyTabInfoFromList drops
        // it.
        if (!FTabInfoList)
            FTabInfoList = std::make_unique<TTabInfoList>();
        return FTabInfoList->CopyFrom(aList);
    });
}

bool THubTabInfo::ReadTabInfo(int32_t aIndex, int32_t& aPageType, int32_t& aPageIndex, QString& aURI,
                              uint32_t& aColor) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(TabInfoListCS);
        if (!lock.Owned() || !FTabInfoList)
            return false;
        // Matches the stored page index, not the position in the list. The search runs from the
        // end, so of entries with indexes 0, 2, 2 a request for 2 returns the last. The output
        // arguments are untouched when nothing matches.
        for (int32_t i = FTabInfoList->Count() - 1; i >= 0; --i) {
            const TTabInfoItem* item = FTabInfoList->Items[i];
            if (item != nullptr && item->FPageIndex == aIndex) {
                aPageType = item->FPageType;
                aPageIndex = item->FPageIndex;
                aURI = item->FURI;
                aColor = item->FColor;
                return true;
            }
        }
        return false;
    });
}

int32_t THubTabInfo::TabInfoCount() {
    const TCriticalSectionLock lock(TabInfoListCS);
    return lock.Owned() && FTabInfoList ? FTabInfoList->Count() : 0;
}

// Page indexes may have gaps: entries 0, 3 and 7 give 7, while TabInfoCount gives 3. The result 0
// stands both for no list and for a highest index of 0, so only the count tells them apart.
int32_t THubTabInfo::TabInfoMaxIndex() {
    const TCriticalSectionLock lock(TabInfoListCS);
    int32_t maxIndex = 0;
    if (lock.Owned() && FTabInfoList) {
        for (int32_t i = 0; i < FTabInfoList->Count(); ++i) {
            if (const TTabInfoItem* item = FTabInfoList->Items[i])
                maxIndex = std::max(maxIndex, item->FPageIndex);
        }
    }
    return maxIndex;
}

void THubTabInfo::DestroyTabInfoFromList() {
    FacadeRun([&] {
        const TCriticalSectionLock lock(TabInfoListCS);
        if (!lock.Owned())
            return;
        FStartupPages.reset();
        FTabInfoList.reset();
    });
}

bool THubTabInfo::CopyStartupPagesFromList(const QStringList& aList) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(TabInfoListCS);
        if (!lock.Owned())
            return false;
        FStartupPages = std::make_unique<QStringList>(aList);
        return true;
    });
}

bool THubTabInfo::CopyStartupPagesToList(QStringList& aList) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(TabInfoListCS);
        if (!lock.Owned())
            return false;
        // A missing list counts as an empty one and still succeeds; a failed lock leaves aList as
        // it was.
        aList = FStartupPages ? *FStartupPages : QStringList();
        return true;
    });
}

bool THubTabInfo::ReadStartupPage(int32_t aIndex, QString& aURI) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(TabInfoListCS);
        // Here aIndex is a position, unlike in ReadTabInfo, and QStringList::at needs it in range,
        // so the bounds are tested first.
        if (!lock.Owned() || !FStartupPages || aIndex < 0 || aIndex >= FStartupPages->size())
            return false;
        aURI = FStartupPages->at(aIndex);
        return true;
    });
}

int32_t THubTabInfo::StartupPageCount() {
    const TCriticalSectionLock lock(TabInfoListCS);
    return lock.Owned() && FStartupPages ? static_cast<int32_t>(FStartupPages->size()) : 0;
}

bool THubTabInfo::SaveStartupPages() {
    // The message carries no pages, only the request, and the result concerns the posting, not the
    // finished write.
    return FStores.Post(THubThread::htSettingsStore, SDBM_SAVE_STARTUP_PAGES, 0, 0);
}
