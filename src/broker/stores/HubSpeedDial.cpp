#include "broker/stores/HubSpeedDial.h"

#include <memory>
#include <utility>

#include <QByteArray>
#include <QString>

#include "broker/hub/FacadeCall.h"
#include "broker/stores/HubStoreAccess.h"
#include "core/CriticalSectionLock.h"
#include "core/MailValueHelpers.h"
#include "storage/BookmarkMessages.h"
#include "storage/SpeedDialItem.h"

THubSpeedDial::THubSpeedDial(const THubStoreAccess& aStores) : FStores(aStores) {}

THubSpeedDial::~THubSpeedDial() = default;

int32_t THubSpeedDial::SpeedDialCols() {
    const TCriticalSectionLock lock(SpeedDialCS);
    return FSpeedDialCols;
}

void THubSpeedDial::SetSpeedDialCols(int32_t aValue) {
    const TCriticalSectionLock lock(SpeedDialCS);
    if (lock.Owned())
        FSpeedDialCols = aValue;
}

int32_t THubSpeedDial::SpeedDialRows() {
    const TCriticalSectionLock lock(SpeedDialCS);
    return FSpeedDialRows;
}

void THubSpeedDial::SetSpeedDialRows(int32_t aValue) {
    const TCriticalSectionLock lock(SpeedDialCS);
    if (lock.Owned())
        FSpeedDialRows = aValue;
}

bool THubSpeedDial::CopySpeedDialFromStore(TBookmarksDBThread* aStore) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpeedDialCS);
        return lock.Owned() && aStore != nullptr && aStore->CopyToSpeedDial(FSpeedDialList);
    });
}

TSpeedDialItem* THubSpeedDial::Find(int32_t aPosition) const {
    for (const auto& item : FSpeedDialList) {
        if (item && item->FPosition == aPosition)
            return item.get();
    }
    return nullptr;
}

bool THubSpeedDial::GetSpeedDialInfo(int32_t aPosition, QString& aURI, QString& aTitle) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpeedDialCS);
        const TSpeedDialItem* item = lock.Owned() && aPosition >= 0 ? Find(aPosition) : nullptr;
        if (item == nullptr)
            return false;
        aURI = item->FURI;
        aTitle = item->FTitle;
        return true;
    });
}

bool THubSpeedDial::GetSpeedDialInfo(int32_t aPosition, QString& aURI, QString& aTitle, QByteArray& aSnapshot,
                                     QByteArray& aFavIcon, QByteArray& aCustomImg, int32_t& aUsedImg) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpeedDialCS);
        const TSpeedDialItem* item = lock.Owned() && aPosition >= 0 ? Find(aPosition) : nullptr;
        if (item == nullptr)
            return false;
        aURI = item->FURI;
        aTitle = item->FTitle;
        aUsedImg = item->FUsedImg;
        aSnapshot = item->FSnapshot;
        aFavIcon = item->FFavIcon;
        aCustomImg = item->FCustomImg;
        return true;
    });
}

bool THubSpeedDial::GetSpeedDialInfo(int32_t aPosition, int32_t& aUsedImg) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpeedDialCS);
        const TSpeedDialItem* item = lock.Owned() && aPosition >= 0 ? Find(aPosition) : nullptr;
        if (item == nullptr)
            return false;
        aUsedImg = item->FUsedImg;
        return true;
    });
}

bool THubSpeedDial::SetSpeedDialList(const TBookmarksDBThread::TSpeedDialList& aList) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpeedDialCS);
        if (!lock.Owned())
            return false;
        FSpeedDialList.clear();
        const int64_t slots = static_cast<int64_t>(FSpeedDialCols) * FSpeedDialRows;
        for (int64_t i = 0; i < slots && i < static_cast<int64_t>(aList.size()); ++i) {
            const std::unique_ptr<TSpeedDialItem>& source = aList[static_cast<std::size_t>(i)];
            auto item = std::make_unique<TSpeedDialItem>();
            if (!item->CopyFromItem(source.get()) || !IsValidURI(item->FURI))
                continue;
            item->FPosition = static_cast<int32_t>(i);
            FSpeedDialList.push_back(std::move(item));
        }
        return SaveLocked();
    });
}

bool THubSpeedDial::SetSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle,
                                     const QByteArray& aSnapshot, const QByteArray& aFavIcon,
                                     const QByteArray& aCustomImg, int32_t aUsedImg) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpeedDialCS);
        if (!lock.Owned() || aPosition < 0 || !IsValidURI(aURI))
            return false;
        TSpeedDialItem* item = Find(aPosition);
        if (item == nullptr) {
            FSpeedDialList.push_back(std::make_unique<TSpeedDialItem>());
            item = FSpeedDialList.back().get();
            item->FPosition = aPosition;
        }
        item->FURI = aURI;
        item->FTitle = aTitle;
        item->FUsedImg = aUsedImg;
        item->LoadSnapshotFromStream(aSnapshot);
        item->LoadFavIconFromStream(aFavIcon);
        item->LoadCustomImgFromStream(aCustomImg);
        return SaveLocked();
    });
}

bool THubSpeedDial::EditSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpeedDialCS);
        if (!lock.Owned() || aPosition < 0 || !IsValidURI(aURI))
            return false;
        TSpeedDialItem* item = Find(aPosition);
        if (item == nullptr)
            return false;
        item->FTitle = aTitle;
        if (item->FURI.compare(aURI, Qt::CaseInsensitive) != 0) {
            item->FURI = aURI;
            // Another page: the pictures of the old one no longer fit.
            item->FUsedImg = TSpeedDialItem::USEDIMG_FAVICON;
            item->DestroySnapshot();
            item->DestroyFavIcon();
            item->DestroyCustomImg();
        }
        return SaveLocked();
    });
}

bool THubSpeedDial::AddSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpeedDialCS);
        if (!lock.Owned() || aPosition < 0 || !IsValidURI(aURI) || Find(aPosition) != nullptr)
            return false;
        auto item = std::make_unique<TSpeedDialItem>();
        item->Initialize();
        item->FURI = aURI;
        item->FTitle = aTitle;
        item->FPosition = aPosition;
        FSpeedDialList.push_back(std::move(item));
        return SaveLocked();
    });
}

bool THubSpeedDial::SetSpeedDialPosition(int32_t aOldPosition, int32_t aNewPosition) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpeedDialCS);
        const int64_t slots = static_cast<int64_t>(FSpeedDialCols) * FSpeedDialRows;
        if (!lock.Owned() || aOldPosition < 0 || aNewPosition < 0 || aOldPosition >= slots ||
            aNewPosition >= slots || aOldPosition == aNewPosition)
            return false;
        // The moved tile is taken first, so the shift below never moves it as well.
        TSpeedDialItem* moved = Find(aOldPosition);
        for (const auto& item : FSpeedDialList) {
            if (!item || item.get() == moved)
                continue;
            if (aOldPosition < aNewPosition && item->FPosition > aOldPosition &&
                item->FPosition <= aNewPosition)
                --item->FPosition;
            else if (aOldPosition > aNewPosition && item->FPosition >= aNewPosition &&
                     item->FPosition < aOldPosition)
                ++item->FPosition;
        }
        if (moved != nullptr)
            moved->FPosition = aNewPosition;
        return SaveLocked();
    });
}

bool THubSpeedDial::ClearSpeedDialInfo(int32_t aPosition) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpeedDialCS);
        if (!lock.Owned() || aPosition < 0)
            return false;
        for (auto& item : FSpeedDialList) {
            if (item && item->FPosition == aPosition) {
                item.reset();
                return SaveLocked();
            }
        }
        return false;
    });
}

bool THubSpeedDial::SpeedDialSetUsedImg(int32_t aPosition, int32_t aValue) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpeedDialCS);
        TSpeedDialItem* item = lock.Owned() && aPosition >= 0 ? Find(aPosition) : nullptr;
        if (item == nullptr)
            return false;
        item->FUsedImg = aValue;
        return SaveLocked();
    });
}

bool THubSpeedDial::UpdateCustomImg(int32_t aPosition, const QByteArray& aImage) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpeedDialCS);
        TSpeedDialItem* item = lock.Owned() && aPosition >= 0 ? Find(aPosition) : nullptr;
        if (item == nullptr || aImage.isEmpty())
            return false;
        item->LoadCustomImgFromStream(aImage);
        item->FUsedImg = TSpeedDialItem::USEDIMG_CUSTOM;
        return SaveLocked();
    });
}

bool THubSpeedDial::URIExists(const QString& aURI) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpeedDialCS);
        if (!lock.Owned() || aURI.isEmpty())
            return false;
        for (const auto& item : FSpeedDialList) {
            if (item && item->FURI == aURI)
                return true;
        }
        return false;
    });
}

bool THubSpeedDial::CheckSpeedDialLength() {
    const TCriticalSectionLock lock(SpeedDialCS);
    return lock.Owned() && static_cast<int64_t>(FSpeedDialList.size()) ==
                               static_cast<int64_t>(FSpeedDialCols) * FSpeedDialRows;
}

bool THubSpeedDial::SaveSpeedDialInfo() {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpeedDialCS);
        return lock.Owned() && SaveLocked();
    });
}

bool THubSpeedDial::SaveLocked() {
    auto* store = FStores.Store<TBookmarksDBThread>(THubThread::htBookmarksStore);
    return store != nullptr && store->CopyFromSpeedDial(FSpeedDialList) &&
           FStores.Post(THubThread::htBookmarksStore, BMM_SAVE_SPEEDDIAL, 0, 0);
}

bool THubSpeedDial::RefreshSpeedDialInfo(plat::HWND aHubWindow) {
    return FStores.Post(THubThread::htBookmarksStore, BMM_LOAD_SPEEDDIAL,
                        static_cast<plat::WPARAM>(aHubWindow), 0);
}

bool THubSpeedDial::UpdateFavIcon(const QString& aCurrentURI, const QString& aInitialURI,
                                  const QByteArray& aFavIcon) {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TBookmarksDBThread>(THubThread::htBookmarksStore);
        return store != nullptr && store->UpdateFavIcon(aCurrentURI, aInitialURI, aFavIcon);
    });
}
