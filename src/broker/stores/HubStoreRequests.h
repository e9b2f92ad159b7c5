#pragma once

#include <cstdint>

#include "broker/hub/HubThreads.h"
#include "platform/base/WinTypes.h"

class QString;
class THubStoreAccess;
struct THistoryData;

// The hub's requests to the cache store (cache and history), the cookie store's deletions, and the
// integrity checks every store takes. Posted requests answer whether the store took them; the store
// then answers the window given (0: no answer). Without a running store nothing is posted and the
// answer is false. Any thread.
class THubStoreRequests {
public:
    explicit THubStoreRequests(const THubStoreAccess& aStores) : FStores(aStores) {}

    // DBM_FULL_CHECK to any store.
    [[nodiscard]] bool FullCheck(THubThread aStore, plat::HWND aHandle) const;

    [[nodiscard]] bool CacheQuickCheck(plat::HWND aHandle) const;
    [[nodiscard]] bool CacheDelete(plat::HWND aHandle) const;
    // The store trims itself when its file has outgrown the largest database size.
    [[nodiscard]] bool CacheCheckSize() const;

    [[nodiscard]] bool HistorySelectAll(plat::HWND aHandle) const;
    [[nodiscard]] bool HistoryDeleteOldItems(plat::HWND aHandle, bool aClearAll) const;
    // Queues a visit (without user name or password) and asks the store to write it.
    [[nodiscard]] bool HistoryInsertItem(const QString& aURI, const QString& aTitle) const;
    // The rows of the last history listing; false without rows or without a store.
    [[nodiscard]] bool HistoryCopyToData(THistoryData& aHistoryData) const;

    [[nodiscard]] bool CookiesDeleteAll(plat::HWND aHandle) const;
    [[nodiscard]] bool CookiesDeleteByID(plat::HWND aHandle, int32_t aID) const;
    [[nodiscard]] bool CookiesSelectAll(plat::HWND aHandle) const;

private:
    const THubStoreAccess& FStores;
};
