/*
 * Stands between a worker and one resource element: the worker claims the entry with CheckStatus,
 * reads the request through the getters and delivers the outcome through the setters, chiefly the
 * SetResourceInfo overloads. Those put the data and status on the element, then queue it for
 * processing, hand it back to the dispatcher or tell its owners. The element is reached through
 * WithElement, which holds StoppingCS and refuses once the entry is stopping or marked for
 * removal. The entry's own status has a separate lock, StatusCS, and each change of it keeps the
 * shared load counter in step.
 */
#include "broker/dispatch/ResourceListItem.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "broker/hub/BrokerLog.h"
#include "broker/dispatch/ChildThreadServices.h"
#include "core/ContentType.h"
#include "core/DocumentRecords.h"
#include "core/EmailConfig.h"
#include "core/NNTPGroupItem.h"
#include "core/FormDataSetList.h"
#include "platform/base/SwallowedError.h"
#include "resources/CacheControl.h"
#include "resources/EmailCheckerResourceElement.h"
#include "resources/EmailPostResourceElement.h"
#include "resources/NNTPArticleResourceElement.h"
#include "resources/NNTPHeadersResourceElement.h"
#include "resources/NNTPListResourceElement.h"
#include "resources/NNTPPostResourceElement.h"
#include "resources/NewsgroupCheckerResourceElement.h"
#include "core/CriticalSectionLock.h"
#include "resources/ResourceElement.h"
#include "resources/TextResourceElement.h"

namespace {

// A 304 describes the kept body: the headers it carries replace the kept ones and those it leaves
// out stay, or a kept text would lose its type and charset and the copy its validators.
[[nodiscard]] THTTPResourceInfo RefreshedInfo(const TResourceElement& aKept, THTTPResourceInfo aInfo) {
    // Zero and an empty string count as left out. A 304 with a new ETag but no Last-Modified
    // therefore yields the new ETag beside the kept date. Age and Date are not filled in, so they
    // stay as this answer gave them.
    if (aInfo.LastModified == 0)
        aInfo.LastModified = aKept.LastModified();
    if (aInfo.ETag.isEmpty())
        aInfo.ETag = aKept.ETag();
    if (aInfo.Expires == 0)
        aInfo.Expires = aKept.Expires();
    if (aInfo.CacheControl.isEmpty())
        aInfo.CacheControl = aKept.CacheControl().RawValue();
    // Type and charset are replaced as a pair, since a charset only has meaning for the type it
    // came with.
    if (aInfo.ContentType.isEmpty()) {
        aInfo.ContentType = aKept.ContentType();
        aInfo.CharSet = aKept.CharSet();
    }
    return aInfo;
}

// The validators and lifetime an answer gives.
void TakeCachingHeaders(TResourceElement& aElement, const THTTPResourceInfo& aInfo) {
    // Content type and charset are not touched here, so a copy that is not processed again keeps
    // those its body came with.
    aElement.SetLastModified(aInfo.LastModified);
    aElement.SetETag(aInfo.ETag);
    aElement.SetExpires(aInfo.Expires);
    aElement.SetAge(aInfo.Age);
    aElement.SetDate(aInfo.Date);
    aElement.SetCacheControl(aInfo.CacheControl);
}

} // namespace

// The ID, type and priority are copied once, so reading them later needs neither the element nor
// its lock. A null element gives an entry with an empty key that WithElement refuses. The load
// counter is observed and must outlive the entry, because the destructor still writes to it.
TResourceListItem::TResourceListItem(TResourceElement* aResourceObject, int32_t aID,
                                     std::atomic<uint32_t>* aLoad)
    : TMyHashedString(aResourceObject != nullptr ? aResourceObject->URI().URI() : QString()),
      FResourceObject(aResourceObject), FLoad(aLoad), FID(aID) {
    if (aResourceObject != nullptr) {
        FResourceID = static_cast<int32_t>(aResourceObject->ID());
        FResourceType = aResourceObject->ResourceType();
        // The load is later reduced by this same copy, so a priority that changes on the element
        // meanwhile cannot unbalance the counter.
        FDownloadPriority = aResourceObject->DownloadPriority();
    }
    if (FLoad != nullptr)
        *FLoad += FDownloadPriority;
}

TResourceListItem::~TResourceListItem() {
    // A finished entry has already given back its share. With priorities 3 and 5 the counter holds
    // 8; finishing the first leaves 5, and destroying it then takes off nothing more.
    if (FLoad != nullptr && FStatus != Finished)
        *FLoad -= FDownloadPriority;
}

// The caller holds StatusCS. Only crossing into or out of Finished moves the load: for priority 5,
// Queued to Taken changes nothing, Taken to Finished subtracts 5, and Finished back to Queued adds
// 5 again. Setting Finished twice subtracts once, which keeps the unsigned counter from wrapping.
void TResourceListItem::ChangeStatus(uint8_t aValue) {
    if (FLoad != nullptr && (FStatus == Finished) != (aValue == Finished)) {
        if (aValue == Finished)
            *FLoad -= FDownloadPriority;
        else
            *FLoad += FDownloadPriority;
    }
    FStatus = aValue;
}

// CheckStatus raises this flag when it claims the entry, because the status that gave the reason
// for the retry is overwritten by Taken in the same step.
bool TResourceListItem::RetryCompr() const {
    const TCriticalSectionLock lock(StatusCS);
    return lock.Owned() && FRetryCompr;
}

bool TResourceListItem::RetryTimeout() const {
    const TCriticalSectionLock lock(StatusCS);
    return lock.Owned() && FRetryTimeout;
}

uint8_t TResourceListItem::Status() const {
    const TCriticalSectionLock lock(StatusCS);
    // A lock that cannot be taken reads as Queued, but CheckStatus then refuses the entry as well,
    // so this alone never leads to a claim.
    return lock.Owned() ? FStatus : Queued;
}

void TResourceListItem::SetStatus(uint8_t aValue) {
    const TCriticalSectionLock lock(StatusCS);
    if (lock.Owned())
        ChangeStatus(aValue);
}

bool TResourceListItem::Stopping() const {
    const TCriticalSectionLock lock(StoppingCS);
    return lock.Owned() && FStopping;
}

void TResourceListItem::SetStopping(bool aValue) {
    const TCriticalSectionLock lock(StoppingCS);
    // The flag only ever goes up: passing false after true has no effect. Since WithElement holds
    // the same lock while it works, a stop that got the lock returns after any running step, and
    // no new one begins.
    if (lock.Owned())
        FStopping = FStopping || aValue;
}

// Claims the entry for a worker. Test and change happen under one lock, so of two callers only one
// gets true; the other finds Taken and falls to the default case. An entry in RetryAfterTimeout
// comes out as Taken with FRetryTimeout set, so the worker still knows why it runs again.
bool TResourceListItem::CheckStatus() {
    const TCriticalSectionLock lock(StatusCS);
    if (!lock.Owned())
        return false;
    switch (FStatus) {
    case RetryAfterDecompressionFailure:
        FRetryCompr = true;
        break;
    case RetryAfterTimeout:
        FRetryTimeout = true;
        break;
    case Queued:
    case WaitingForLogin:
        break;
    default:
        return false;
    }
    ChangeStatus(Taken);
    return true;
}

// Runs the work under StoppingCS, or returns false without running it. True says only that the
// work ran, not that it succeeded, so callers that need its outcome carry it out in a captured
// variable. A stop of the entry waits as long as the work takes, so slow steps belong outside.
template <typename TWork> bool TResourceListItem::WithElement(TWork&& aWork) {
    const TCriticalSectionLock lock(StoppingCS);
    if (!lock.Owned() || FStopping || FRemovalMark || FResourceObject == nullptr)
        return false;
    aWork(*FResourceObject);
    return true;
}

// Also returns false when the element is not of the wanted kind, and the work is then not run.
template <typename TKind, typename TWork> bool TResourceListItem::WithKind(TWork&& aWork) {
    bool matched = false;
    // The operands of && are evaluated left to right, so matched is read after the work has had
    // its chance to set it. The methods below that return a copied flag rely on the same order.
    return WithElement([&](TResourceElement& aElement) {
               if (auto* element = dynamic_cast<TKind*>(&aElement)) {
                   matched = true;
                   aWork(*element);
               }
           }) &&
           matched;
}

void TResourceListItem::ProcessResource() {
    // The lock stays held for the whole step, so stopping the entry waits for it to end.
    static_cast<void>(WithElement([](TResourceElement& aElement) { aElement.ProcessElement(); }));
    // Set even when the element was refused, so a stopped entry still gives its load back.
    SetStatus(Finished);
}

void TResourceListItem::FailUnfinishedFetch() {
    static_cast<void>(WithElement([](TResourceElement& aElement) {
        // Only a fetch that is still open is failed. An element that has moved on to processing or
        // already has a result keeps it.
        if (aElement.Status() != TResourceElement::LOADING)
            return;
        aElement.SetStatus(TResourceElement::DOWNLOAD_ERROR);
        // The owners are told after the status is set, so they find the error on the element when
        // they look.
        aElement.OwnerSetCompleted();
    }));
    SetStatus(Finished);
}

// Reads FResourceObject without a lock of its own; the methods here call it from inside
// WithElement, which has checked the pointer and keeps a stop waiting. Without a services object
// no task is added.
void TResourceListItem::QueueProcessing(TChildThreadServices* aDownloadManagerObj) {
    if (aDownloadManagerObj != nullptr)
        aDownloadManagerObj->AddResourceTask(FResourceObject);
}

// Ends a fetch with a text and no body, so the owners are told at once and no processing step
// follows. The entry takes aListStatus even if the element was refused.
void TResourceListItem::SetResourceInfo(const QString& aResponseText, uint8_t aResStatus,
                                        uint8_t aListStatus) {
    static_cast<void>(WithElement([&](TResourceElement& aElement) {
        aElement.SetResponseText(aResponseText);
        aElement.SetStatus(aResStatus);
        aElement.OwnerSetCompleted();
    }));
    SetStatus(aListStatus);
}

void TResourceListItem::SetResourceInfo(const QByteArray& aStream, TChildThreadServices* aDownloadManagerObj,
                                        uint8_t aResStatus, uint8_t aListStatus, const QString& aContenType) {
    static_cast<void>(WithElement([&](TResourceElement& aElement) {
        aElement.SetStatus(aResStatus);
        static_cast<void>(aElement.LoadFromStream(aStream));
        // Applied after loading, so a type given by the caller wins over one that loading may have
        // set. An empty one leaves the element's type alone.
        if (!aContenType.isEmpty())
            aElement.SetContentType(aContenType);
        QueueProcessing(aDownloadManagerObj);
    }));
    SetStatus(aListStatus);
}

// Moves an element on without new data. IDLE hands it back for another placement and PROCESSING
// queues what it already holds; with other values the status is only recorded, and this call does
// not tell the owners.
void TResourceListItem::SetResourceInfo(TChildThreadServices* aDownloadManagerObj, uint8_t aResStatus,
                                        uint8_t aListStatus) {
    static_cast<void>(WithElement([&](TResourceElement& aElement) {
        // Read while the element is still loading, so that the dispatcher cannot have placed it on
        // another worker yet.
        TResourceFetchWorker* worker = aElement.DownloaderThread();
        aElement.SetStatus(aResStatus);
        if (aResStatus == TResourceElement::IDLE) {
            // Back to the dispatcher, which places the element again. A stop of the element holds the
            // link's lock while it waits for this worker's queue lock, which is held here: the link is
            // released without its lock.
            static_cast<void>(aElement.ReleaseDownloaderThread(worker));
            // The link to this worker is gone by now, so the dispatcher meets an element that is
            // free to be placed on any worker.
            if (aDownloadManagerObj != nullptr)
                aDownloadManagerObj->DMWT_RequeueResource(&aElement);
        } else if (aResStatus == TResourceElement::PROCESSING) {
            QueueProcessing(aDownloadManagerObj);
        }
    }));
    SetStatus(aListStatus);
}

// With aReplace the body comes from the old element and aStream is ignored; without it the stream
// is loaded and queued for processing.
void TResourceListItem::SetResourceInfo(const QByteArray& aStream, TChildThreadServices* aDownloadManagerObj,
                                        uint8_t aListStatus, bool aReplace) {
    static_cast<void>(WithElement([&](TResourceElement& aElement) {
        if (!aReplace) {
            aElement.SetStatus(TResourceElement::PROCESSING);
            static_cast<void>(aElement.LoadFromStream(aStream));
            QueueProcessing(aDownloadManagerObj);
        } else if (!aElement.CopyResource(aElement.OldResElement())) {
            // Nothing could be copied, so there is nothing to process, and the owners have to hear
            // of the end here.
            aElement.SetStatus(TResourceElement::PROCESSING_ERROR);
            aElement.OwnerSetCompleted();
        } else if (aElement.IsStyle()) {
            // Style sheets are always processed again.
            aElement.SetStatus(TResourceElement::PROCESSING);
            QueueProcessing(aDownloadManagerObj);
        } else {
            // The copied content counts as done, so the element skips processing and completes
            // directly.
            aElement.SetStatus(TResourceElement::OK);
            aElement.OwnerSetCompleted();
        }
    }));
    SetStatus(aListStatus);
}

// Dereferences the element unchecked, so it may only run inside WithElement. It leaves the element
// in PROCESSING, and the caller must then load any new body and queue it.
void TResourceListItem::ApplyHTTPResourceInfo(const THTTPResourceInfo& aInfo) {
    TResourceElement& element = *FResourceObject;
    // A text shows who served it in the page information.
    if (auto* text = dynamic_cast<TTextResourceElement*>(&element); text != nullptr)
        text->ServerInfo = aInfo.ServerInfo;
    // The link to the old element ends here. Whatever is still needed from it has to be copied
    // first, as the replace path does with CopyResource.
    element.SetOldResElement(nullptr);
    TakeCachingHeaders(element, aInfo);
    element.SetContentType(aInfo.ContentType);
    element.SetOrigContentType(aInfo.ContentType);
    element.SetCharSet(aInfo.CharSet);
    element.SetStatus(TResourceElement::PROCESSING);
    element.SetThreadStatus(aInfo.ThreadStatus);
}

// Delivers an HTTP answer. With aReplace it is a 304, and the body is copied from the old element
// and its headers refreshed; otherwise headers and body are new. A new body goes to the disk cache
// only if it was not already decoded and MaxDatabaseSize is above zero, so a size of 0 also turns
// off storing for elements that report AlwaysStore.
void TResourceListItem::SetResourceInfo(const QByteArray& aStream, TChildThreadServices* aDownloadManagerObj,
                                        uint8_t aListStatus, bool aReplace, bool aAlreadyDecoded,
                                        const THTTPResourceInfo& aHTTPResourceInfo) {
    static_cast<void>(WithElement([&](TResourceElement& aElement) {
        if (aReplace) {
            // This exchange's times: the copy's age counts from the 304 that refreshed its Date.
            const TDateTime requestTime = aElement.RequestTime();
            // Both times are read before CopyResource and written back after it, so the old copy's
            // times cannot take their place.
            const TDateTime responseTime = aElement.ResponseTime();
            if (!aElement.CopyResource(aElement.OldResElement())) {
                aElement.SetStatus(TResourceElement::PROCESSING_ERROR);
                aElement.OwnerSetCompleted();
                // Leaves only the lambda; the entry still receives aListStatus at the end.
                return;
            }
            // Must follow the copy, since the kept headers are read from aElement itself, which
            // holds them only now.
            const THTTPResourceInfo refreshed = RefreshedInfo(aElement, aHTTPResourceInfo);
            // A copy from the disk cache is processed again with the refreshed headers.
            if (aElement.IsCacheCopy())
                ApplyHTTPResourceInfo(refreshed);
            else
                TakeCachingHeaders(aElement, refreshed);
            aElement.SetRequestTime(requestTime);
            aElement.SetResponseTime(responseTime);
            // The element is already in PROCESSING through ApplyHTTPResourceInfo, so it only has
            // to be queued. An empty stream keeps the copied body.
            if (aElement.IsCacheCopy()) {
                if (!aStream.isEmpty())
                    static_cast<void>(aElement.LoadFromStream(aStream));
                QueueProcessing(aDownloadManagerObj);
            } else if (aElement.IsStyle()) {
                // TakeCachingHeaders leaves the status alone, so it is set here before the style
                // sheet is queued again.
                aElement.SetStatus(TResourceElement::PROCESSING);
                QueueProcessing(aDownloadManagerObj);
            } else {
                aElement.SetStatus(TResourceElement::OK);
                aElement.OwnerSetCompleted();
                if (aElement.IsImage())
                    aElement.StartAnimating();
            }
            return;
        }
        // Set before the body is loaded and queued, so the flag is in place by the time the bytes
        // are decoded.
        if (aElement.IsText() || aElement.IsSafeBrowsing())
            aElement.SetAlreadyDecoded(aAlreadyDecoded);
        // The headers go on before the body, so loading already finds the type and charset of this
        // answer.
        ApplyHTTPResourceInfo(aHTTPResourceInfo);
        static_cast<void>(aElement.LoadFromStream(aStream));
        // A page made here for a failure carries the server's cache headers and charset; read back
        // from the cache it would pass for the server's own answer and be decoded again. Stored
        // before the processing step, which may run at once and change what the element holds.
        if (!aAlreadyDecoded && aDownloadManagerObj != nullptr &&
            aDownloadManagerObj->MaxDatabaseSize() > 0 &&
            (aElement.IsCacheableOnDisk() || aElement.AlwaysStore()))
            aDownloadManagerObj->StoreResourceElement(&aElement);
        // Queued last, because the processing step may start at once and must find headers, flag
        // and body complete.
        QueueProcessing(aDownloadManagerObj);
    }));
    SetStatus(aListStatus);
}

// When a getter built on WithElement returns false its outputs keep their earlier values, so the
// caller has to check the result before using them.
bool TResourceListItem::GetResourceBaseURI(QString& aBaseURI) {
    return WithElement([&](TResourceElement& aElement) { aBaseURI = aElement.BaseURIStr(); });
}

bool TResourceListItem::GetResourceBaseURI(TURI& aBaseURI) {
    return WithElement([&](TResourceElement& aElement) { aBaseURI = aElement.BaseURI(); });
}

bool TResourceListItem::GetResourceScheme(int32_t& aScheme) {
    return WithElement([&](TResourceElement& aElement) { aScheme = aElement.Scheme(); });
}

// Unlike GetResourceBaseURI, the text keeps the user information of the address, which may include
// a password.
bool TResourceListItem::GetResourceLoginURI(QString& aURI) {
    return WithElement(
        [&](TResourceElement& aElement) { aURI = aElement.BaseURI().URI(TUserInfo::Included); });
}

bool TResourceListItem::GetResourceHost(QString& aHost) {
    return WithElement([&](TResourceElement& aElement) { aHost = aElement.Host(); });
}

// Reads the element's type as it is now, while FResourceType holds the type it had when the entry
// was made.
bool TResourceListItem::GetCurrentResourceType(int32_t& aResourceType) {
    return WithElement([&](TResourceElement& aElement) { aResourceType = aElement.ResourceType(); });
}

// Collects what an HTTP request needs in one locked step, so the values belong together. The form
// is only copied under the lock, and its body is built afterwards.
bool TResourceListItem::GetResourceHTTPInfo(QString& aBaseURIPath, QString& aReferer, QString& aETag,
                                            TDateTime& aLastModified, int32_t& aResourceType,
                                            bool& aDocIsReloading, bool& aHasOldResElement,
                                            QByteArray& aSource, QString& aSourceContentType) {
    std::unique_ptr<TFormDataSetList> form;
    std::unique_ptr<TContentType> encType;
    int32_t codePage = 0xFFFF;
    const bool taken = WithElement([&](TResourceElement& aElement) {
        aBaseURIPath = aElement.BaseURI().Path();
        aReferer = aElement.Referer();
        aResourceType = aElement.ResourceType();
        aHasOldResElement = aElement.OldResElement() != nullptr;
        // The validators come from the old element, so a conditional request is possible only if
        // there is a copy to fall back on when the server answers 304. Without one the date is 0,
        // the ETag is empty and the reload flag is false.
        aLastModified = aHasOldResElement ? aElement.OldResLastModified() : 0;
        aETag = aHasOldResElement ? aElement.OldResETag() : QString();
        aDocIsReloading = aHasOldResElement && aElement.GetDocIsReloading();
        // Cleared first, so a request without a body does not send what the caller's variables
        // held before.
        aSource.clear();
        aSourceContentType.clear();
        if (aElement.IsJSON()) {
            // A JSON request carries its own body, unless a redirect made it a GET.
            if (aElement.HTTPMethod() == TResourceElement::MethodPOST)
                aSource = aElement.POSTData();
            // The type is named only for a body that exists; a JSON request turned into a GET
            // leaves both empty.
            if (!aSource.isEmpty())
                aSourceContentType = QStringLiteral("application/json");
        } else if (aElement.HTTPMethod() == TResourceElement::MethodPOST) {
            // Other methods leave form null, and the body step below is then skipped.
            static_cast<void>(aElement.CopyFormDataSetList(form, encType, codePage));
        }
    });
    // Files are read after the entry's lock is released: a stop must not wait for them.
    if (taken && form)
        static_cast<void>(
            TResourceElement::BuildFormBody(*form, encType.get(), codePage, aSource, aSourceContentType));
    // Tells whether the element could be read; the outcome of building the form body is not part
    // of it.
    return taken;
}

bool TResourceListItem::GetResourceFILEInfo(QString& aFilePath) {
    return WithElement([&](TResourceElement& aElement) { aFilePath = aElement.BaseURI().FilePath(); });
}

bool TResourceListItem::GetResourceFTPInfo(bool& aHasOldResElement, TDateTime& aOldResLastModified) {
    return WithElement([&](TResourceElement& aElement) {
        aHasOldResElement = aElement.OldResElement() != nullptr;
        // Zero stands for no old copy, in the same way as in GetResourceHTTPInfo.
        aOldResLastModified = aHasOldResElement ? aElement.OldResLastModified() : 0;
    });
}

// False means either that the element was refused or that it had nothing it could copy.
bool TResourceListItem::GetResourceCIDInfo(QByteArray& aStream) {
    bool copied = false;
    return WithElement([&](TResourceElement& aElement) { copied = aElement.CopyCIDToStream(aStream); }) &&
           copied;
}

bool TResourceListItem::GetResourceHTTPOnHeadersAvailableInfo(const QString& aContentType,
                                                              TContentType& aParsed, bool& aIsText,
                                                              bool& aForPlaylistReader) {
    return WithElement([&](TResourceElement& aElement) {
        // Set first, so the parsed type returned below is that of the headers that just arrived.
        aElement.SetContentType(aContentType);
        aParsed = aElement.ContentTypeObj();
        aIsText = aElement.IsText();
        aForPlaylistReader = aElement.ForPlaylistReader();
    });
}

// Bytes for an element that is not a text are dropped without a sign to the caller.
void TResourceListItem::SetResourceArrivedText(const QByteArray& aBytes) {
    static_cast<void>(WithKind<TTextResourceElement>(
        [&](TTextResourceElement& aElement) { aElement.SetArrivedBytes(aBytes); }));
}

bool TResourceListItem::GetResourceHTTPOnGetCookiesInfo(QStringList& aDocHosts) {
    // The result tells only that the element was reached, so the host list may still be empty.
    return WithElement(
        [&](TResourceElement& aElement) { static_cast<void>(aElement.GetDocHosts(aDocHosts)); });
}

bool TResourceListItem::GetResourceSSLIOHandlerCertVerifyInfo(bool& aIsText) {
    return WithElement([&](TResourceElement& aElement) { aIsText = aElement.IsText(); });
}

// Returns true only if the redirect was taken. False covers a stopped entry, a used-up redirect
// limit and an address that RecursiveURI rejects; in each case this method leaves method and
// address as they were.
bool TResourceListItem::IncResourceRedirectCount(const QString& aDest, bool aAsGet) {
    bool followed = false;
    static_cast<void>(WithElement([&](TResourceElement& aElement) {
        if (aElement.RedirectCount() >= MaxRedirects || aElement.RecursiveURI(aDest))
            return;
        // After this change GetResourceHTTPInfo yields no body, so the redirected request goes out
        // without the POST data.
        if (aAsGet)
            aElement.SetHTTPMethod(TResourceElement::MethodGET);
        aElement.SetRedirectedURI(aDest);
        followed = true;
    }));
    return followed;
}

// SetResourceInfo carries these times over the copy it makes for a 304, so they must be set before
// the answer is delivered.
void TResourceListItem::SetResourceTime(TDateTime aRequestTime, TDateTime aResponseTime) {
    static_cast<void>(WithElement([&](TResourceElement& aElement) {
        aElement.SetRequestTime(aRequestTime);
        aElement.SetResponseTime(aResponseTime);
    }));
}

// An HTTP answer delivered later overwrites this value through TakeCachingHeaders, and likewise
// the date from SetResourceDateTime.
void TResourceListItem::SetResourceLastModified(TDateTime aLastModified) {
    static_cast<void>(
        WithElement([&](TResourceElement& aElement) { aElement.SetLastModified(aLastModified); }));
}

void TResourceListItem::SetResourceDateTime(TDateTime aDateTime) {
    static_cast<void>(WithElement([&](TResourceElement& aElement) { aElement.SetDate(aDateTime); }));
}

void TResourceListItem::SetResourceContentType(const QString& aContentType) {
    static_cast<void>(
        WithElement([&](TResourceElement& aElement) { aElement.SetContentType(aContentType); }));
}

void TResourceListItem::SetResourceThreadStatus(uint32_t aThreadStatus) {
    static_cast<void>(
        WithElement([&](TResourceElement& aElement) { aElement.SetThreadStatus(aThreadStatus); }));
}

void TResourceListItem::SetResourceAuthRequired(bool aAuthRequired) {
    static_cast<void>(
        WithElement([&](TResourceElement& aElement) { aElement.SetAuthRequired(aAuthRequired); }));
}

// Passes a progress status to the owners; the entry's own status and its share of the load stay as
// they are.
void TResourceListItem::SendResourceStatus(uint8_t aStatus) {
    static_cast<void>(WithElement([&](TResourceElement& aElement) { aElement.OwnerSendStatus(aStatus); }));
}

bool TResourceListItem::GetResourceEmailConfig(TEmailConfig& aConfig) {
    bool copied = false;
    return WithKind<TEmailResourceElement>(
               [&](TEmailResourceElement& aElement) { copied = aElement.CopyConfig(aConfig); }) &&
           copied;
}

// True if at least one owner has a job type other than 0. A stopped entry gives false, the same
// answer as an element without such an owner.
bool TResourceListItem::ResourceForScheduledJob() {
    bool scheduled = false;
    static_cast<void>(WithElement([&](TResourceElement& aElement) {
        // Held in a local, so both iterators below belong to the same vector.
        const std::vector<TOwnerInfo> owners = aElement.Owners();
        scheduled = std::any_of(owners.begin(), owners.end(),
                                [](const TOwnerInfo& aOwner) { return aOwner.JobType() != 0; });
    }));
    return scheduled;
}

// The result says whether this is a mail element; the flag itself comes back in aConfigCheck.
bool TResourceListItem::GetResourceEmailConfigCheck(bool& aConfigCheck) {
    return WithKind<TEmailResourceElement>(
        [&](TEmailResourceElement& aElement) { aConfigCheck = aElement.ConfigCheck(); });
}

bool TResourceListItem::GetResourceIMAPChange(TIMAPMessageChange& aChange) {
    bool copied = false;
    return WithKind<TEmailResourceElement>(
               [&](TEmailResourceElement& aElement) { copied = aElement.CopyIMAPChange(aChange); }) &&
           copied;
}

// False for a refused entry, for an element that does not post mail and for a message that could
// not be copied; the caller cannot tell these apart.
bool TResourceListItem::CopyResourceMessage(QByteArray& aFrom, QList<QByteArray>& aRecipients,
                                            QByteArray& aMessage) {
    bool copied = false;
    return WithKind<TEmailPostResourceElement>([&](TEmailPostResourceElement& aElement) {
               copied = aElement.CopyToMessage(aFrom, aRecipients, aMessage);
           }) &&
           copied;
}

// Like the two methods that follow, reaches mail elements only and does nothing for the other
// kinds.
void TResourceListItem::SendPanelTotalMsg(int32_t aCounter) {
    static_cast<void>(WithKind<TEmailResourceElement>(
        [&](TEmailResourceElement& aElement) { aElement.SendPanelTotalMsg(aCounter); }));
}

void TResourceListItem::SendPanelNewMsgAvailable(int32_t aCounter, int32_t aFolderID) {
    static_cast<void>(WithKind<TEmailResourceElement>(
        [&](TEmailResourceElement& aElement) { aElement.SendPanelNewMsgAvailable(aCounter, aFolderID); }));
}

void TResourceListItem::SendPanelCheckedAccount() {
    static_cast<void>(WithKind<TEmailResourceElement>(
        [](TEmailResourceElement& aElement) { aElement.SendPanelCheckedAccount(); }));
}

bool TResourceListItem::GetResourceNNTPNewsgroupsListInfo(QDateTime& aListDate) {
    return WithKind<TNNTPListResourceElement>(
        [&](TNNTPListResourceElement& aElement) { aListDate = aElement.ListDate(); });
}

// Matches the NNTP base type, so elements of the kinds derived from it give host and group as
// well.
bool TResourceListItem::GetResourceNNTPHeadersInfo(QString& aHost, QString& aNewsgroup, int32_t& aNewsgroupID,
                                                   bool& aMustRefresh) {
    return WithKind<TNNTPResourceElement>([&](TNNTPResourceElement& aElement) {
        aHost = aElement.Host();
        aNewsgroup = aElement.NewsGroup();
        aNewsgroupID = aElement.NewsgroupID();
        // Only a headers element can ask for a refresh; for the other kinds the flag is written as
        // false, not left unset.
        const auto* headers = dynamic_cast<const TNNTPHeadersResourceElement*>(&aElement);
        aMustRefresh = headers != nullptr && headers->MustRefresh();
    });
}

bool TResourceListItem::GetResourceNNTPArticleInfo(QString& aHost, QString& aNewsgroup, QString& aMessageID,
                                                   int64_t& aMessageNumber) {
    return WithKind<TNNTPArticleResourceElement>([&](TNNTPArticleResourceElement& aElement) {
        aHost = aElement.Host();
        aNewsgroup = aElement.NewsGroup();
        aMessageID = aElement.MessageID();
        aMessageNumber = aElement.MessageNumber();
    });
}

bool TResourceListItem::GetResourceNNTPPostArticleInfo(QString& aHost, QString& aNewsgroup) {
    return WithKind<TNNTPPostResourceElement>([&](TNNTPPostResourceElement& aElement) {
        aHost = aElement.Host();
        aNewsgroup = aElement.NewsGroup();
    });
}

bool TResourceListItem::CopyResourceArticle(QByteArray& aArticle) {
    bool copied = false;
    return WithKind<TNNTPPostResourceElement>(
               [&](TNNTPPostResourceElement& aElement) { copied = aElement.CopyToArticle(aArticle); }) &&
           copied;
}

// Delivers the data only. Neither this method nor SetResourceArticle changes the entry's status,
// so an entry is not finished by them.
void TResourceListItem::SetResourceNewsgroupsList(const QList<TNNTPGroupItem>& aGroups) {
    static_cast<void>(WithKind<TNNTPListResourceElement>([&](TNNTPListResourceElement& aElement) {
        static_cast<void>(aElement.CopyFromNewsGroupsList(aGroups));
    }));
}

void TResourceListItem::SetResourceArticle(const QByteArray& aArticle) {
    static_cast<void>(WithKind<TNNTPArticleResourceElement>([&](TNNTPArticleResourceElement& aElement) {
        static_cast<void>(aElement.CopyFromArticle(aArticle));
    }));
}

void TResourceListItem::SendNNTPHeadersAvailable(int32_t aPosition) {
    static_cast<void>(WithKind<TNNTPHeadersResourceElement>(
        [&](TNNTPHeadersResourceElement& aElement) { aElement.SendHeadersAvailable(aPosition); }));
}

void TResourceListItem::SetResourceNewItems(int64_t aNewItems) {
    // Clamped before narrowing: -3 becomes 0 and 5000000000 becomes 4294967295, where a bare cast
    // would wrap the latter to 705032704.
    const auto count = static_cast<uint32_t>(std::clamp<int64_t>(aNewItems, 0, UINT32_MAX));
    static_cast<void>(WithElement([&](TResourceElement& aElement) {
        // Two separate checker types take the count, so each is tried in turn under one lock; an
        // element of another kind ignores it.
        if (auto* mail = dynamic_cast<TEmailCheckerResourceElement*>(&aElement))
            mail->SetNewItems(count);
        else if (auto* news = dynamic_cast<TNewsgroupCheckerResourceElement*>(&aElement))
            news->SetNewItems(count);
    }));
}
