/*
 * Turns each request for a text, image or style sheet into an element of the memory list of its
 * kind: one found there, one read from the disk cache or a new one. The loading methods hold that
 * list's lock while they look up the address, choose by the status of what they find and attach
 * the requester. An element that has to be fetched goes into its list first and onto the pending
 * list second. The three document methods meet in LoadForDocument, while panels and contacts
 * follow shorter paths of their own.
 */
#include "broker/road/RequestRoad.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "broker/hub/BrokerLog.h"
#include "broker/hub/HubDocument.h"
#include "broker/settings/HubSettings.h"
#include "broker/hub/IDCounter.h"
#include "broker/road/PendingList.h"
#include "broker/road/RefererPolicy.h"
#include "core/CriticalSectionLock.h"
#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"
#include "platform/base/SwallowedError.h"
#include "storage/CacheDBThread.h"
#include "resources/ImageResourceElement.h"
#include "resources/OwnerInfo.h"
#include "resources/ResourceElement.h"
#include "resources/StyleResourceElement.h"
#include "resources/TextResourceElement.h"

namespace {

// Wider than ImageSchemeServed by two schemes: dns and whois addresses can be loaded as texts
// only.
[[nodiscard]] bool TextSchemeServed(int32_t aScheme) {
    switch (aScheme) {
    case SchemeNumber::Cid:
    case SchemeNumber::Data:
    case SchemeNumber::Dns:
    case SchemeNumber::File:
    case SchemeNumber::Ftp:
    case SchemeNumber::Http:
    case SchemeNumber::Https:
    case SchemeNumber::Whois:
        return true;
    default:
        return false;
    }
}

// LoadStyle asks this too, so a scheme added here is opened for images, icons, contact pictures
// and style sheets alike.
[[nodiscard]] bool ImageSchemeServed(int32_t aScheme) {
    return aScheme == SchemeNumber::Cid || aScheme == SchemeNumber::Data || aScheme == SchemeNumber::File ||
           aScheme == SchemeNumber::Ftp || aScheme == SchemeNumber::Http || aScheme == SchemeNumber::Https;
}

// Decides only whether CachedCopy looks on the disk; an element with another scheme can still be
// found in the memory list.
[[nodiscard]] bool DiskCacheScheme(int32_t aScheme) {
    return aScheme == SchemeNumber::Ftp || aScheme == SchemeNumber::Http || aScheme == SchemeNumber::Https;
}

// Addresses made from the message or the page itself are never stale.
[[nodiscard]] bool SelfContainedScheme(int32_t aScheme) {
    return aScheme == SchemeNumber::Cid || aScheme == SchemeNumber::Data;
}

// The two error states count as finished as well: nothing is being fetched any more, so a caller
// must reuse the element or make a successor instead of waiting for it.
[[nodiscard]] bool Finished(uint8_t aStatus) {
    return aStatus == TResourceElement::OK || aStatus == TResourceElement::DOWNLOAD_ERROR ||
           aStatus == TResourceElement::PROCESSING_ERROR;
}

// Compares pointers only, on a copy of the owner list taken at the call.
[[nodiscard]] bool HasOwner(const TResourceElement& aElement, const TResourceOwner* aOwner) {
    const std::vector<TOwnerInfo> owners = aElement.Owners();
    return std::any_of(owners.begin(), owners.end(),
                       [aOwner](const TOwnerInfo& aInfo) { return aInfo.ResOwner() == aOwner; });
}

[[nodiscard]] TURI ParsedURI(const QString& aURI) {
    TURI uri;
    uri.SetURI(aURI);
    return uri;
}

} // namespace

TRequestRoad::TRequestRoad(const THubSettings& aSettings, TIDCounter& aResourceIDs, TPendingList& aPending)
    : FSettings(aSettings), FResourceIDs(aResourceIDs), FPending(aPending) {}

void TRequestRoad::SetCacheStore(TCacheDBThread* aStore) {
    // Code that nests these locks has to keep this order, texts, images, styles, or two threads
    // could each wait for a lock the other holds.
    const TCriticalSectionLock texts(FTextResourceList.CS);
    const TCriticalSectionLock images(FImageResourceList.CS);
    const TCriticalSectionLock styles(FStyleResourceList.CS);
    FCacheStore = aStore;
}

// What a document method hands to LoadForDocument. Document is not null here, because
// ExternalRequestAllowed has already refused a null one. Referer is final: images bring one
// reduced by the referrer policy, style sheets the page's address, texts the caller's string.
struct TRequestRoad::TSharedRequest {
    TSharedKind Kind = TSharedKind::Text;
    TURI URI;
    THubDocument* Document = nullptr;
    uint8_t Priority = 0;
    QString Referer;
    bool IsObject = false;
    bool IsFavIcon = false;
    bool IsBackground = false;
};

// Each call uses up a number. The element comes back without address or owner, which the caller
// sets before inserting it.
std::unique_ptr<TResourceElement> TRequestRoad::NewSharedElement(TSharedKind aKind) {
    const uint32_t id = FResourceIDs.Next();
    switch (aKind) {
    case TSharedKind::Image:
        return std::make_unique<TImageResourceElement>(id, FSettings.UseGDIPlus());
    case TSharedKind::Style:
        return std::make_unique<TStyleResourceElement>(id);
    case TSharedKind::Text:
        break;
    }
    auto text = std::make_unique<TTextResourceElement>(id);
    // The text shares its images through this road, so the road must outlive the use of the
    // element.
    text->SetImageSharing(this);
    return text;
}

// Null stands for every kind of miss: a database size of 0 or less, a scheme that is not kept on
// disk, no store, or a failed look-up. The caller holds the list lock of aKind, which keeps
// SetCacheStore from swapping the store during the look-up.
std::unique_ptr<TResourceElement> TRequestRoad::CachedCopy(TSharedKind aKind, const TURI& aURI) {
    if (FSettings.MaxDatabaseSize() <= 0 || !DiskCacheScheme(aURI.Scheme()))
        return nullptr;
    TCacheDBThread* store = FCacheStore;
    if (store == nullptr)
        return nullptr;
    std::unique_ptr<TResourceElement> copy;
    bool found = false;
    switch (aKind) {
    // The store fills a pointer of the exact element type, and a pointer to the base class cannot
    // be passed for it; hence one branch per kind.
    case TSharedKind::Text: {
        std::unique_ptr<TTextResourceElement> text;
        found = store->GetTextResourceElement(aURI, text);
        copy = std::move(text);
        break;
    }
    case TSharedKind::Image: {
        std::unique_ptr<TImageResourceElement> image;
        found = store->GetImageResourceElement(aURI, image);
        copy = std::move(image);
        break;
    }
    case TSharedKind::Style: {
        std::unique_ptr<TStyleResourceElement> style;
        found = store->GetStyleResourceElement(aURI, style);
        copy = std::move(style);
        break;
    }
    }
    if (!found || !copy)
        return nullptr;
    copy->SetURI(aURI);
    // With this status the callers take the copy for a finished element, to be used or
    // revalidated, not one to wait for.
    copy->SetStatus(TResourceElement::OK);
    return copy;
}

// True means that a fetch is queued or under way and the document has to wait for aRsltElement.
// False comes with an element that can be used at once. The public methods also answer false when
// they refuse, but then aRsltElement is null, so the pointer tells the two cases apart.
bool TRequestRoad::LoadForDocument(THashedResourceList& aList, const TSharedRequest& aRequest,
                                   TResourceElement*& aRsltElement) {
    THubDocument* document = aRequest.Document;
    const int32_t scheme = aRequest.URI.Scheme();
    // Called before FPending.Add on each path, so the document knows the number before a worker
    // can be given the element.
    const auto registerWith = [&](uint32_t aID) {
        switch (aRequest.Kind) {
        case TSharedKind::Text:
            document->AddText(aID);
            break;
        case TSharedKind::Image:
            document->AddImage(aID);
            document->SetCanChangeCodePage(false);
            break;
        case TSharedKind::Style:
            document->AddStyle(aID);
            document->SetCanChangeCodePage(false);
            break;
        }
    };
    // Applied to new, cached and revived elements alike, so a revived one carries the referrer and
    // flags of the present request, not those of the one that was aborted.
    const auto describe = [&](TResourceElement& aElement) {
        aElement.SetReferer(aRequest.Referer);
        aElement.SetLoadedFromObject(aRequest.IsObject);
        aElement.SetForPlaylistReader(document->ReadsPlaylists());
        if (aRequest.Kind == TSharedKind::Image) {
            aElement.SetIsFavIcon(aRequest.IsFavIcon);
            // Once any element shows it, an image is no longer a background only.
            if (auto* image = dynamic_cast<TImageResourceElement*>(&aElement);
                image != nullptr && !aRequest.IsBackground)
                image->ClearIsBackground();
        }
    };

    // Find also sets the place for an insertion. It stays valid for the inserts below because the
    // list's lock is held throughout.
    int32_t index = 0;
    TResourceElement* found = aList.Find(aRequest.URI, index);
    if (found == nullptr) {
        if (std::unique_ptr<TResourceElement> copy = CachedCopy(aRequest.Kind, aRequest.URI)) {
            describe(*copy);
            found = aList.Insert(index, std::move(copy));
            // A newer version of the address goes after the copy, so that it is the one found next.
            ++index;
        }
    }

    // An image that some element shows is no longer a background only, whichever request made it.
    if (auto* image = dynamic_cast<TImageResourceElement*>(found);
        image != nullptr && aRequest.Kind == TSharedKind::Image && !aRequest.IsBackground)
        image->ClearIsBackground();
    // Printing accepts a finished element as it is, even one that may not be kept in memory, so it
    // starts no new request for it.
    const bool printing = document->IsPrinting();
    if (found != nullptr && (printing || found->IsCacheableOnRAM())) {
        // Asked once and remembered, because the check can change the element: after a revival a
        // second call could answer differently.
        const uint8_t status = found->CheckDownloadStatus(document);
        if (Finished(status)) {
            // Say document 7 owns a finished https picture: asking again, it gets the same element
            // unless that must be revalidated. Document 8, not yet an owner, goes on to the
            // conditional request below. A data or cid address is reused for both.
            if (printing || SelfContainedScheme(scheme) ||
                (found->ExistsDocID(document->DocID()) && !found->MustRevalidate())) {
                static_cast<void>(found->AddDocument(document));
                aRsltElement = found;
                return false;
            }
            // A conditional request with the found element's validators.
            std::unique_ptr<TResourceElement> element = NewSharedElement(aRequest.Kind);
            element->SetURI(aRequest.URI);
            static_cast<void>(element->AddDocument(document));
            element->SetDownloadPriority(aRequest.Priority);
            describe(*element);
            // The old element must stay alive while the new one refers to it; the clean-up passes
            // spare an element that another one revalidates.
            element->SetOldResElement(found);
            element->SetAuthRequired(found->AuthRequired());
            // The list becomes the owner here and the local pointer is left empty, so the lines
            // below work through aRsltElement. The pending list holds a plain pointer, which is
            // why the insertion comes first.
            aRsltElement = aList.Insert(index, std::move(element));
            registerWith(aRsltElement->ID());
            FPending.Add(aRsltElement);
            return true;
        }
        if (status == TResourceElement::ABORTED) {
            // Revived to idle and given the document by the status check: fetched again as is.
            found->SetDownloadPriority(aRequest.Priority);
            describe(*found);
            aRsltElement = found;
            registerWith(found->ID());
            FPending.Add(found);
            return true;
        }
        // A cancelled element is not reused: control falls through to a new element that has no
        // link to it.
        if (status != TResourceElement::DOWNLOAD_CANCELLED) {
            // Under way: the status check made the document an owner that waits for it by its kind.
            aRsltElement = found;
            return true;
        }
    }

    std::unique_ptr<TResourceElement> element = NewSharedElement(aRequest.Kind);
    element->SetURI(aRequest.URI);
    static_cast<void>(element->AddDocument(document));
    element->SetDownloadPriority(aRequest.Priority);
    describe(*element);
    // Only a text made on this path can become a POST; the conditional and revived requests above
    // leave the method alone.
    if (aRequest.Kind == TSharedKind::Text && document->HasFormDataToSubmit())
        element->SetHTTPMethod(TResourceElement::MethodPOST);
    aRsltElement = aList.Insert(index, std::move(element));
    registerWith(aRsltElement->ID());
    FPending.Add(aRsltElement);
    return true;
}

// The null test comes first, so callers may pass a null document and may dereference it after a
// true answer.
bool TRequestRoad::ExternalRequestAllowed(const THubDocument* aDocument, bool aIsExternal) {
    return aDocument != nullptr && !aDocument->StopProcessing() &&
           (!aIsExternal || aDocument->LoadExternalLinks());
}

bool TRequestRoad::LoadText(const QString& aURI, const QString& aReferer, THubDocument* aDocument,
                            uint8_t aDownloadPriority, TResourceElement*& aRsltElement, bool aIsObject) {
    // Cleared ahead of every check, so a refusal never leaves the caller with a pointer from an
    // earlier call.
    aRsltElement = nullptr;
    // The text of a frame or object is a resource of the page around it; a page's own text is not.
    if (!ExternalRequestAllowed(aDocument,
                                aDocument != nullptr && aDocument->ParentDocumentURI().has_value()))
        return false;
    const TCriticalSectionLock lock(FTextResourceList.CS);
    if (!lock.Owned())
        return false;
    TSharedRequest request {TSharedKind::Text, ParsedURI(aURI), aDocument, aDownloadPriority,
                            aReferer,          aIsObject,       false};
    // A frame or object of a remote page may not read the user's files.
    const std::optional<TURI> parent = aDocument->ParentDocumentURI();
    // A page's own text has no parent, and null is passed for it. Otherwise the pointer refers
    // into the local optional, which lives until the method returns.
    if (!TextSchemeServed(request.URI.Scheme()) ||
        !TResourceElement::LocalResourceAllowed(request.URI, parent ? &*parent : nullptr))
        return false;
    return LoadForDocument(FTextResourceList, request, aRsltElement);
}

bool TRequestRoad::LoadImage(const QString& aURI, const TURI* aReferer, const TURI* aBaseURI,
                             THubDocument* aDocument, uint8_t aDownloadPriority, bool aIsFavIcon,
                             TResourceElement*& aRsltElement, bool aIsObject, bool aIsBackground) {
    aRsltElement = nullptr;
    TURI uri = ParsedURI(aURI);
    // Merged before the checks, since they read the scheme: a relative "a/b.png" on an https page
    // becomes an https address and is judged as one.
    if (aBaseURI != nullptr)
        uri.MergeBaseURI(aBaseURI);
    // An image the page carries in its own address fetches nothing from outside.
    if (!ExternalRequestAllowed(aDocument, uri.Scheme() != SchemeNumber::Data))
        return false;
    const TCriticalSectionLock lock(FImageResourceList.CS);
    if (!lock.Owned())
        return false;
    const std::optional<TURI> page = aDocument->DocumentURI();
    if (!ImageSchemeServed(uri.Scheme()) ||
        !TResourceElement::LocalResourceAllowed(uri, page ? &*page : nullptr))
        return false;
    // The values follow the field order of TSharedRequest. A field added in the middle there has
    // to be added here, in LoadText and in LoadStyle too; those two leave out the last one, which
    // stays false.
    const TSharedRequest request {TSharedKind::Image,
                                  uri,
                                  aDocument,
                                  aDownloadPriority,
                                  aReferer != nullptr ? StrictOriginWhenCrossOriginReferer(*aReferer, uri)
                                                      : QString(),
                                  aIsObject,
                                  aIsFavIcon,
                                  aIsBackground};
    return LoadForDocument(FImageResourceList, request, aRsltElement);
}

bool TRequestRoad::LoadStyle(const TURI& aURI, const TURI* aReferer, THubDocument* aDocument,
                             uint8_t aDownloadPriority, TResourceElement*& aRsltElement) {
    aRsltElement = nullptr;
    // A style sheet counts as external whatever its scheme, so unlike an image even a data address
    // is refused when external links are off.
    if (!ExternalRequestAllowed(aDocument, true))
        return false;
    const TCriticalSectionLock lock(FStyleResourceList.CS);
    if (!lock.Owned())
        return false;
    const std::optional<TURI> page = aDocument->DocumentURI();
    if (!ImageSchemeServed(aURI.Scheme()) ||
        !TResourceElement::LocalResourceAllowed(aURI, page ? &*page : nullptr))
        return false;
    const TSharedRequest request {TSharedKind::Style,
                                  aURI,
                                  aDocument,
                                  aDownloadPriority,
                                  aReferer != nullptr ? aReferer->URI() : QString(),
                                  false,
                                  false};
    return LoadForDocument(FStyleResourceList, request, aRsltElement);
}

// The panel's road for icons. Unlike LoadForDocument it never answers with a finished element to
// use at once: past the lock and scheme checks the result is always true, and the panel waits for
// a notice.
bool TRequestRoad::LoadImage(const QString& aURI, TResourceOwner* aPanel, uint8_t aDownloadPriority,
                             TResourceElement*& aRsltElement, bool aSaveToCache) {
    aRsltElement = nullptr;
    const TCriticalSectionLock lock(FImageResourceList.CS);
    if (!lock.Owned())
        return false;
    const TURI uri = ParsedURI(aURI);
    if (!ImageSchemeServed(uri.Scheme()))
        return false;
    // With aOld the new element revalidates that one; with null it is a plain fetch. It always
    // answers true, so the branches below can return its result directly.
    const auto newElement = [&](TResourceElement* aOld, int32_t aIndex) {
        std::unique_ptr<TResourceElement> element = NewSharedElement(TSharedKind::Image);
        element->SetURI(uri);
        static_cast<void>(element->AddHTMLPanel(aPanel));
        element->SetDownloadPriority(aDownloadPriority);
        element->SetIsFavIcon(true);
        element->SetSaveToCache(aSaveToCache);
        if (aOld != nullptr) {
            element->SetOldResElement(aOld);
            element->SetAuthRequired(aOld->AuthRequired());
        }
        aRsltElement = FImageResourceList.Insert(aIndex, std::move(element));
        FPending.Add(aRsltElement);
        return true;
    };

    int32_t index = 0;
    TResourceElement* found = FImageResourceList.Find(uri, index);
    if (found == nullptr) {
        if (std::unique_ptr<TResourceElement> copy = CachedCopy(TSharedKind::Image, uri)) {
            copy->SetIsFavIcon(true);
            found = FImageResourceList.Insert(index, std::move(copy));
            // A copy inserted at 4 leaves 5 for its successor, which must come after it to be the
            // one found next.
            ++index;
        }
    }
    // Tested before the status, so an element that may not be kept in memory is requested anew
    // even while its own fetch is still running.
    if (found == nullptr || !found->IsCacheableOnRAM())
        return newElement(nullptr, index);
    // This check is given no requester, so the panel has to be attached by hand further down.
    const uint8_t status = found->CheckStatus();
    if (Finished(status))
        return newElement(found, index);
    // A cancelled icon is fetched anew; one that is under way, or revived from an abort, tells
    // the panel too, which waits for that notice.
    if (status == TResourceElement::DOWNLOAD_CANCELLED)
        return newElement(nullptr, index);
    // A panel that asks again while the fetch is running is not attached a second time.
    if (!HasOwner(*found, aPanel))
        static_cast<void>(found->AddHTMLPanel(aPanel));
    // Only a revived element needs queueing; any other status that gets here means that it is
    // already on its way.
    if (status == TResourceElement::ABORTED)
        FPending.Add(found);
    aRsltElement = found;
    return true;
}

// No element is handed back: the window is told its number later and can then take the picture
// with CopyImageResource. True therefore promises a notice, and false means that none will follow
// from this call.
bool TRequestRoad::Contacts_LoadImage(const QString& aURI, TResourceOwner* aRscOwner) {
    const TCriticalSectionLock lock(FImageResourceList.CS);
    if (!lock.Owned())
        return false;
    const TURI uri = ParsedURI(aURI);
    if (!ImageSchemeServed(uri.Scheme()))
        return false;
    // Sets neither a priority nor the icon flag, so the element keeps the defaults it was
    // constructed with.
    const auto newElement = [&](TResourceElement* aOld, int32_t aIndex) {
        std::unique_ptr<TResourceElement> element = NewSharedElement(TSharedKind::Image);
        element->SetURI(uri);
        static_cast<void>(element->AddVCardChildPanel(aRscOwner));
        if (aOld != nullptr) {
            element->SetOldResElement(aOld);
            element->SetAuthRequired(aOld->AuthRequired());
        }
        FPending.Add(FImageResourceList.Insert(aIndex, std::move(element)));
        return true;
    };

    int32_t index = 0;
    TResourceElement* found = FImageResourceList.Find(uri, index);
    if (found == nullptr) {
        if (std::unique_ptr<TResourceElement> copy = CachedCopy(TSharedKind::Image, uri)) {
            found = FImageResourceList.Insert(index, std::move(copy));
            ++index;
        }
    }
    // Whether the element may be kept in memory is not asked here, unlike in the panel's
    // LoadImage; a found element is judged by its status alone.
    if (found == nullptr)
        return newElement(nullptr, index);
    const uint8_t status = found->CheckStatus();
    // A finished data or cid picture cannot be stale, so nothing is queued and the answer is
    // false. A finished https picture gets a successor that revalidates it, and the answer is
    // true.
    if (Finished(status))
        return SelfContainedScheme(uri.Scheme()) ? false : newElement(found, index);
    if (status == TResourceElement::DOWNLOAD_CANCELLED)
        return newElement(nullptr, index);
    // Under way or revived from an abort: the panel waits for the notice, so it is attached.
    static_cast<void>(found->AddVCardChildPanel(aRscOwner));
    // Queued after the panel is attached, so the panel is already an owner when a worker takes the
    // element.
    if (status == TResourceElement::ABORTED)
        FPending.Add(found);
    return true;
}
