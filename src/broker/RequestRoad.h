#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "broker/HashedResourceList.h"

class QString;
class TCacheDBThread;
class THubDocument;
class THubSettings;
class TIDCounter;
class TPendingList;
class TResourceElement;
class TResourceFetchWorker;
class TResourceOwner;
class TURI;

// The road a request of a document or panel takes: the memory lists of the shared resources, each
// under its own lock, the disk cache behind them, and the pending list the elements are queued on.
// The loading methods run on the user-interface thread; the list lock of a kind is held for the
// whole of a loading call, and the pending list's lock is taken under it.
class TRequestRoad {
public:
    TRequestRoad(const THubSettings& aSettings, TIDCounter& aResourceIDs, TPendingList& aPending);
    TRequestRoad(const TRequestRoad&) = delete;
    TRequestRoad& operator=(const TRequestRoad&) = delete;

    // See TDownloadManager, which forwards each of them here.
    [[nodiscard]] bool LoadText(const QString& aURI, const QString& aReferer, THubDocument* aDocument,
                                uint8_t aDownloadPriority, TResourceElement*& aRsltElement, bool aIsObject);
    [[nodiscard]] bool LoadImage(const QString& aURI, const TURI* aReferer, const TURI* aBaseURI,
                                 THubDocument* aDocument, uint8_t aDownloadPriority, bool aIsFavIcon,
                                 TResourceElement*& aRsltElement, bool aIsObject);
    [[nodiscard]] bool LoadStyle(const TURI& aURI, const TURI* aReferer, THubDocument* aDocument,
                                 uint8_t aDownloadPriority, TResourceElement*& aRsltElement);
    [[nodiscard]] bool LoadImage(const QString& aURI, TResourceOwner* aPanel, uint8_t aDownloadPriority,
                                 TResourceElement*& aRsltElement, bool aSaveToCache);
    [[nodiscard]] bool Contacts_LoadImage(const QString& aURI, TResourceOwner* aRscOwner);

    // Clears every kept element's link to a worker that is about to be freed; any thread.
    void CheckAndRemoveDownloaderThread(const TResourceFetchWorker* aThread);
    // The cache store the loading calls look in, null for none. Set with every list's lock held,
    // so once it returns no loading call is inside a look-up of the store it replaced.
    void SetCacheStore(TCacheDBThread* aStore);

private:
    enum class TSharedKind { Text, Image, Style };
    struct TSharedRequest;

    // The road the three document methods share, with the lock of aList held.
    [[nodiscard]] bool LoadForDocument(THashedResourceList& aList, const TSharedRequest& aRequest,
                                       TResourceElement*& aRsltElement);
    [[nodiscard]] std::unique_ptr<TResourceElement> NewSharedElement(TSharedKind aKind);
    // The disk cache's copy of the address, owned by the caller; null without one.
    [[nodiscard]] std::unique_ptr<TResourceElement> CachedCopy(TSharedKind aKind, const TURI& aURI);

    const THubSettings& FSettings;
    TIDCounter& FResourceIDs;
    TPendingList& FPending;
    THashedResourceList FTextResourceList;
    THashedResourceList FImageResourceList;
    THashedResourceList FStyleResourceList;
    // Read by loading calls under their list's lock.
    std::atomic<TCacheDBThread*> FCacheStore {nullptr};
};
