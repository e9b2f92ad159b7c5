#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include <QStringList>

#include "broker/road/HashedResourceList.h"
#include "platform/base/WinTypes.h"
#include "resources/ImageSharing.h"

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
class TRequestRoad : public TImageSharing {
public:
    TRequestRoad(const THubSettings& aSettings, TIDCounter& aResourceIDs, TPendingList& aPending);
    TRequestRoad(const TRequestRoad&) = delete;
    TRequestRoad& operator=(const TRequestRoad&) = delete;

    // See TDownloadManager, which forwards each of them here.
    [[nodiscard]] bool LoadText(const QString& aURI, const QString& aReferer, THubDocument* aDocument,
                                uint8_t aDownloadPriority, TResourceElement*& aRsltElement, bool aIsObject);
    [[nodiscard]] bool LoadImage(const QString& aURI, const TURI* aReferer, const TURI* aBaseURI,
                                 THubDocument* aDocument, uint8_t aDownloadPriority, bool aIsFavIcon,
                                 TResourceElement*& aRsltElement, bool aIsObject, bool aIsBackground = false);
    [[nodiscard]] bool LoadStyle(const TURI& aURI, const TURI* aReferer, THubDocument* aDocument,
                                 uint8_t aDownloadPriority, TResourceElement*& aRsltElement);
    [[nodiscard]] bool LoadImage(const QString& aURI, TResourceOwner* aPanel, uint8_t aDownloadPriority,
                                 TResourceElement*& aRsltElement, bool aSaveToCache);
    [[nodiscard]] bool Contacts_LoadImage(const QString& aURI, TResourceOwner* aRscOwner);

    // Clears every kept element's link to a worker that is about to be freed, in the image, style
    // and text lists, newest first; any thread.
    void CheckAndRemoveDownloaderThread(const TResourceFetchWorker* aThread);

    // Bookkeeping. Every element the road makes is kept in its kind's list until a clean-up pass
    // frees it; the pending list only refers to those that wait for a worker. Any thread.

    // Detach a closing document, or every HTML panel of a closing window, from every kept element,
    // newest first. Nothing is freed here: the elements left without owners go in the next pass.
    void RemoveDocFromResources(int32_t aDocID);
    void RemoveHTMLPanelFromResources(plat::HWND aHandle);
    // Takes the newest pending entry with that number off the pending list; frees nothing.
    void RemoveResourceFromPending(uint32_t aID);
    // A clean-up pass over one list, newest first: frees every finished element without owners that
    // no other element of the list revalidates. A newer version freed in the pass no longer keeps
    // its old element, which then goes in the same pass.
    void FreeTextResources();
    void FreeImageResources();
    void FreeStyleResources();
    // The three passes: images, styles, texts.
    void FreeUnusedResources();
    // Runs aUse on the newest kept element with that number, under its list's lock so that no
    // clean-up pass can free it meanwhile; aUse must not keep it. False, without running aUse, when
    // there is none or the lock cannot be taken.
    bool UseResourceByID(uint32_t aID, const std::function<void(TResourceElement& aElement)>& aUse);
    // Appends one line per kept element, in the order they were made: a prefix by kind ("Image - ",
    // "Text - ", "Style - ", "None - " for the base kind, "Unknown - " for any other) and its
    // information text.
    void GetResourcesInfo(QStringList& aLines);
    // Appends the information text of every kept image, in list order.
    void GetImagesInfo(QStringList& aLines);
    // The prefix of a resource line for an element of that kind.
    [[nodiscard]] static QString ResourceInfoPrefix(int32_t aResourceType);

    // Image sharing with other panels. AddImageResource: the image already kept for the address of
    // aNewImageElement, which then stays with the caller; otherwise null, and the list has taken
    // aNewImageElement over (it is left empty). A null element, or a lock that cannot be taken,
    // answers null and leaves it with the caller. A finished image nobody owns may be freed by the
    // next clean-up pass once the lock is let go: whoever joins the answer uses ShareImageResource,
    // which joins it under the lock.
    [[nodiscard]] TResourceElement* AddImageResource(std::unique_ptr<TResourceElement>& aNewImageElement);
    [[nodiscard]] bool ShareImageResource(std::unique_ptr<TResourceElement>& aNewImageElement,
                                          const std::function<void(TResourceElement&)>& aJoinListed) override;
    // The text elements the road makes share their image answers through these.
    [[nodiscard]] uint32_t NextResourceID() override;
    [[nodiscard]] bool UseGDIPlus() const override;
    // Asks aDstResource to copy the newest kept image with that number that it can copy.
    [[nodiscard]] bool CopyImageResource(uint32_t aID, TResourceElement* aDstResource);
    // Whether an image with that number, above 0, is kept.
    [[nodiscard]] bool SearchImageResource(uint32_t aID);
    // The elements kept in each list; 0 when the lock cannot be taken.
    [[nodiscard]] int32_t TextCount();
    [[nodiscard]] int32_t ImageCount();
    [[nodiscard]] int32_t StyleCount();
    // The cache store the loading calls look in, null for none. Set with every list's lock held,
    // so once it returns no loading call is inside a look-up of the store it replaced.
    void SetCacheStore(TCacheDBThread* aStore);

private:
    enum class TSharedKind { Text, Image, Style };
    struct TSharedRequest;

    // The one gate of every request a document makes: a stopping document asks for nothing, and one
    // whose external resources are off (mail and news) asks for no image, sheet or frame.
    [[nodiscard]] static bool ExternalRequestAllowed(const THubDocument* aDocument, bool aIsExternal);
    // The road the three document methods share, with the lock of aList held.
    [[nodiscard]] bool LoadForDocument(THashedResourceList& aList, const TSharedRequest& aRequest,
                                       TResourceElement*& aRsltElement);
    [[nodiscard]] std::unique_ptr<TResourceElement> NewSharedElement(TSharedKind aKind);
    // The disk cache's copy of the address, owned by the caller; null without one.
    [[nodiscard]] std::unique_ptr<TResourceElement> CachedCopy(TSharedKind aKind, const TURI& aURI);
    void FreeResources(THashedResourceList& aList);
    [[nodiscard]] static int32_t LockedCount(THashedResourceList& aList);

    const THubSettings& FSettings;
    TIDCounter& FResourceIDs;
    TPendingList& FPending;
    THashedResourceList FTextResourceList;
    THashedResourceList FImageResourceList;
    THashedResourceList FStyleResourceList;
    // Read by loading calls under their list's lock.
    std::atomic<TCacheDBThread*> FCacheStore {nullptr};
};
