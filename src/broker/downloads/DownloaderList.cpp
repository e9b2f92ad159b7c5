#include "broker/downloads/DownloaderList.h"

#include <algorithm>

#include "platform/base/SwallowedError.h"
#include "broker/hub/BrokerLog.h"

std::optional<uint16_t> TDownloaderList::Add(const QString& aURI, const QString& aFileName,
                                             const QString& aDirectory, bool aAutoExecute, int32_t aType,
                                             const QString& aReferrer) {
    const std::lock_guard lock(FLock);
    Prune();
    const std::optional<uint16_t> id = TakeFreeID();
    if (!id)
        return std::nullopt;
    TDownloaderListItem item(*id, aURI, aFileName, aDirectory, aAutoExecute, aType);
    item.SetReferrer(aReferrer);
    FItems.push_back(std::move(item));
    FHeld.set(*id);
    return id;
}

std::optional<uint16_t> TDownloaderList::NextID() {
    const std::lock_guard lock(FLock);
    return TakeFreeID();
}

std::optional<uint16_t> TDownloaderList::TakeFreeID() {
    for (uint32_t tries = 0; tries <= 0xFFFF; ++tries) {
        const uint16_t candidate = FNextID++;
        if (!FHeld.test(candidate))
            return candidate;
    }
    return std::nullopt;
}

void TDownloaderList::Prune() {
    if (FEnded == 0)
        return;
    std::erase_if(FItems, [this](const TDownloaderListItem& aItem) {
        if (aItem.Status() != TDownloaderListItem::ENDED || aItem.AutoExecute())
            return false;
        FHeld.reset(aItem.ID());
        --FEnded;
        return true;
    });
}

bool TDownloaderList::GetNextPending(TDownloaderListItem& aDstItem) {
    const std::lock_guard lock(FLock);
    for (TDownloaderListItem& item : FItems) {
        if (item.Status() == TDownloaderListItem::PENDING) {
            item.SetStatus(TDownloaderListItem::TAKEN);
            aDstItem = item;
            return true;
        }
    }
    return false;
}

bool TDownloaderList::HasPending() const {
    const std::lock_guard lock(FLock);
    return std::any_of(FItems.begin(), FItems.end(), [](const TDownloaderListItem& aItem) {
        return aItem.Status() == TDownloaderListItem::PENDING;
    });
}

QString TDownloaderList::ItemPath(uint16_t aID) const {
    const std::lock_guard lock(FLock);
    const TDownloaderListItem* item = Find(aID);
    return item != nullptr ? item->Path() : QString();
}

bool TDownloaderList::PathInUse(const QString& aPath) const {
    const std::lock_guard lock(FLock);
    return std::any_of(FItems.begin(), FItems.end(), [&](const TDownloaderListItem& aItem) {
        return aItem.Status() != TDownloaderListItem::ENDED && aItem.Path() == aPath;
    });
}

void TDownloaderList::SetEnded(uint16_t aID, const QString& aFinalPath, bool aFinished) {
    const std::lock_guard lock(FLock);
    TDownloaderListItem* item = Find(aID);
    if (item == nullptr || item->Status() == TDownloaderListItem::ENDED)
        return;
    item->SetStatus(TDownloaderListItem::ENDED);
    ++FEnded;
    if (!aFinalPath.isEmpty())
        item->SetPath(aFinalPath);
    if (!aFinished)
        item->SetAutoExecute(false);
}

QString TDownloaderList::TakeOpenPath(uint16_t aID) {
    const std::lock_guard lock(FLock);
    TDownloaderListItem* item = Find(aID);
    if (item == nullptr || item->Status() != TDownloaderListItem::ENDED || !item->AutoExecute())
        return QString();
    item->SetAutoExecute(false);
    return item->Path();
}

int32_t TDownloaderList::Count() const {
    const std::lock_guard lock(FLock);
    return static_cast<int32_t>(FItems.size());
}

TDownloaderListItem* TDownloaderList::Find(uint16_t aID) {
    const auto it = std::find_if(FItems.begin(), FItems.end(),
                                 [aID](const TDownloaderListItem& aItem) { return aItem.ID() == aID; });
    return it != FItems.end() ? &*it : nullptr;
}

const TDownloaderListItem* TDownloaderList::Find(uint16_t aID) const {
    const auto it = std::find_if(FItems.begin(), FItems.end(),
                                 [aID](const TDownloaderListItem& aItem) { return aItem.ID() == aID; });
    return it != FItems.end() ? &*it : nullptr;
}
