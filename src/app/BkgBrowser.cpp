/*
 * Runs one windowless Chromium browser for work that no tab owns, turning its events into calls on
 * the close sequence, the hub and the login object. Create wires the handlers before it asks for
 * the browser, and CheckCreation then follows that request from the event loop. StartDownload
 * notes each address, and the engine's later question is matched against those notes. Cookie
 * visits and deletions share one visitor object and one end handler. Load end, load error and the
 * creation limit share a flag, so readiness is reported at most once.
 */
#include "app/BkgBrowser.h"

#include <utility>

#include <QTimer>
#include <QUrl>

#include "app/AppLog.h"
#include "app/BrowserCloseSequence.h"
#include "broker/downloads/CEFDownloadCallback.h"
#include "broker/downloads/DownloadAccess.h"
#include "broker/hub/HubAccess.h"
#include "broker/logins/LoginManagerAccess.h"
#include "platform/base/SwallowedError.h"
#include "platform/cef/CefApplicationCore.h"
#include "platform/cef/CefCookieManager.h"
#include "platform/cef/Chromium.h"

namespace {

// The engine's callback of one progress report as the hub's download list keeps it.
class TEngineDownloadCallback final : public TCEFDownloadCallback {
public:
    // Takes the callback by value and keeps it, so the hub can still pause, resume or cancel after
    // the progress handler has returned.
    explicit TEngineDownloadCallback(plat::ICefDownloadItemCallback aCallback)
        : FCallback(std::move(aCallback)) {}

    void Cancel() override { FCallback->Cancel(); }
    void Pause() override { FCallback->Pause(); }
    void Resume() override { FCallback->Resume(); }

private:
    plat::ICefDownloadItemCallback FCallback;
};

} // namespace

// FCookies is built from the hook inside FHooks, not from aHooks, which has been moved from by
// then. FHooks must therefore stay declared before FCookies, as members are initialised in
// declaration order.
TBkgBrowser::TBkgBrowser(TBrowserCloseSequence& aCloseSequence, THooks aHooks, QObject* aParent)
    : QObject(aParent), FCloseSequence(aCloseSequence), FHooks(std::move(aHooks)),
      FCookies(FHooks.CookieAllowed) {}

// The component is also a child of this object, but QObject deletes children only after the
// members here are gone. Its handlers use those members through the captured pointer, so it is
// deleted by hand first. The QPointer is null if the component has already gone, and deleting null
// does nothing.
TBkgBrowser::~TBkgBrowser() {
    FCookies.Clear();
    delete FWebBrowser.data();
}

void TBkgBrowser::Create(int32_t aBrowserID) {
    if (FWebBrowser != nullptr)
        return;
    FWebBrowser = new plat::TChromium(this);
    FWebBrowser->setObjectName(QStringLiteral("WebBrowser%1").arg(aBrowserID));
    // Without the runtime object there is no cookie manager, and the methods that start cookie
    // work then return false.
    if (const plat::TCefApplicationCore* chromium = plat::GlobalCEFApp())
        FCookieManager = std::make_unique<plat::TCefCookieManager>(chromium->Profile());
    // The handlers must be in place before the browser is asked for, or an early event would find
    // none.
    WireEvents();
    // The result can be dropped, since CheckCreation asks again if no browser has come up.
    static_cast<void>(FWebBrowser->CreateBrowser(nullptr));
    // The creation check runs from the event loop, as the runtime reports the browser there.
    QTimer::singleShot(0, this, &TBkgBrowser::CheckCreation);
}

void TBkgBrowser::WireEvents() {
    FWebBrowser->OnAfterCreated = [this](plat::TChromiumCore*, const plat::ICefBrowser&) {
        qCDebug(lcCorvalune) << "background browser: created";
        FCloseSequence.BrowserCreated();
    };
    FWebBrowser->OnLoadEnd = [this](plat::TChromiumCore*, const plat::ICefBrowser&, const plat::ICefFrame&,
                                    int32_t) {
        // Only a load end seen in bsInitialized counts. BrowserLoaded then moves the status on,
        // and the flag keeps later load ends quiet.
        if (Destroying() || FReadinessReported || FCloseSequence.Status() != TBkgBrowserStatus::bsInitialized)
            return;
        qCDebug(lcCorvalune) << "background browser: loaded";
        FCloseSequence.BrowserLoaded();
        // Set before the hook runs, so an event raised from inside the hook cannot report a second
        // time.
        FReadinessReported = true;
        if (FHooks.ReportReadiness)
            FHooks.ReportReadiness(true);
    };
    FWebBrowser->OnLoadError = [this](plat::TChromiumCore*, const plat::ICefBrowser&, const plat::ICefFrame&,
                                      int32_t aErrorCode, const QString&, const QString& aFailedUrl) {
        // Read once, so that both tests below judge the same status even if another thread changes
        // it in between.
        const TBkgBrowserStatus status = FCloseSequence.Status();
        // Once loaded, a load that fails is a download the engine could not fetch.
        if (status == TBkgBrowserStatus::bsLoaded) {
            if (THubAccess* hub = DownloadHub())
                hub->Downloads().DownloaderList_SetProcessingError(aFailedUrl);
            return;
        }
        // A first load that fails before the readiness was reported fails the start: left alone,
        // the loader would wait for a bit that never comes.
        if (Destroying() || FReadinessReported ||
            (status != TBkgBrowserStatus::bsUninitialized && status != TBkgBrowserStatus::bsInitialized))
            return;
        qCWarning(lcCorvalune).noquote()
            << "background browser: first load failed" << aErrorCode << aFailedUrl;
        FReadinessReported = true;
        if (FHooks.ReportReadiness)
            FHooks.ReportReadiness(false);
    };
    // This Chromium layer completes a close that goes on at once; nothing would finish a delayed one.
    FWebBrowser->OnClose = [](plat::TChromiumCore*, const plat::ICefBrowser&,
                              plat::TCefCloseBrowserAction& aAction) {
        aAction = plat::TCefCloseBrowserAction::cbaClose;
    };
    FWebBrowser->OnBeforeClose = [this](plat::TChromiumCore*, const plat::ICefBrowser&) {
        qCDebug(lcCorvalune) << "background browser: closed";
        FCloseSequence.BrowserClosed();
    };
    WireDownloadEvents();
    WireLoginEvents();
}

void TBkgBrowser::WireDownloadEvents() {
    // A download the hub does not know is left unanswered, so the engine drops it.
    FWebBrowser->OnBeforeDownload = [this](plat::TChromiumCore*, const plat::ICefBrowser&,
                                           const plat::ICefDownloadItem& aItem, const QString&,
                                           const plat::ICefBeforeDownloadCallback& aCallback) {
        // An exception from the hub is logged here and does not travel back into the engine's
        // event code.
        try {
            THubAccess* hub = DownloadHub();
            if (hub == nullptr || !aItem || !aCallback)
                return;
            QString original = TakeRequestedAddress(aItem->GetOriginalUrl());
            // Nothing was noted under this address, for example because the page itself began the
            // download, so the engine's own form has to do.
            if (original.isEmpty())
                original = aItem->GetOriginalUrl();
            QString path;
            // The engine may go on only when the hub has found the entry and filled in the path;
            // false means no save dialog.
            if (hub->Downloads().DownloaderList_SearchCEFDownloadItem(aItem->GetUrl(), original,
                                                                      aItem->GetId(), path))
                aCallback->Cont(path, false);
        } catch (...) {
            plat::LogSwallowedError(lcCorvalune());
        }
    };
    FWebBrowser->OnDownloadUpdated = [this](plat::TChromiumCore*, const plat::ICefBrowser&,
                                            const plat::ICefDownloadItem& aItem,
                                            const plat::ICefDownloadItemCallback& aCallback) {
        try {
            THubAccess* hub = DownloadHub();
            if (hub == nullptr || !aItem)
                return;
            // A report may come without a callback, and the hub then gets null.
            const std::shared_ptr<TCEFDownloadCallback> callback =
                aCallback ? std::make_shared<TEngineDownloadCallback>(aCallback) : nullptr;
            QString fileName;
            // A transfer that broke off goes no further: the entry fails.
            const bool completed = hub->Downloads().DownloaderList_UpdateCEFDownloadItem(
                aItem->GetId(), aItem->GetUrl(), aItem->GetOriginalUrl(), aItem->GetReceivedBytes(),
                aItem->GetTotalBytes(), aItem->GetCurrentSpeed(), aItem->GetPercentComplete(),
                aItem->IsValid() && !aItem->IsInterrupted(), aItem->IsInProgress(), aItem->IsComplete(),
                aItem->IsCanceled(), callback, fileName);
            // Both values come from the hub's update call: its result says that the entry has just
            // finished, and fileName is its output.
            if (completed && FHooks.DownloadCompleted)
                FHooks.DownloadCompleted(fileName);
        } catch (...) {
            plat::LogSwallowedError(lcCorvalune());
        }
    };
}

// Handlers ask here each time and do not keep the pointer, because the hook may answer null later.
// Teardown and an unset hook also give null, so callers need a single test.
THubAccess* TBkgBrowser::DownloadHub() const {
    if (Destroying() || !FHooks.DownloadManager)
        return nullptr;
    return FHooks.DownloadManager();
}

void TBkgBrowser::StartDownload(const QString& aURL) {
    if (Destroying() || FWebBrowser == nullptr)
        return;
    // Noted before the engine is asked, so that a question raised during the call already finds
    // the address.
    FRequestedDownloads.append(aURL);
    FWebBrowser->StartDownload(aURL);
}

// Searches from the oldest request and removes the one it returns. An address requested twice has
// two entries, and each question takes one of them.
QString TBkgBrowser::TakeRequestedAddress(const QString& aEngineUrl) {
    for (qsizetype i = 0; i < FRequestedDownloads.size(); ++i) {
        // A copy, not a reference: removeAt below would leave a reference to the element dangling.
        const QString requested = FRequestedDownloads[i];
        // The engine may name a requested path "a b" as "a%20b". The plain comparison fails, the
        // encoded one matches, and the caller gets back "a b", the form the hub knows.
        if (requested == aEngineUrl || QUrl(requested).toString(QUrl::FullyEncoded) == aEngineUrl) {
            FRequestedDownloads.removeAt(i);
            return requested;
        }
    }
    return QString();
}

void TBkgBrowser::CheckCreation() {
    // The last test relies on the order of the enumerators: bsClosingTabs and all after it belong
    // to the close, when no new browser may be requested.
    if (FWebBrowser == nullptr || FWebBrowser->Initialized() || FReadinessReported ||
        FCloseSequence.Status() >= TBkgBrowserStatus::bsClosingTabs)
        return;
    // Refused while the first request is still on its way.
    if (FWebBrowser->CreateBrowser(nullptr))
        return;
    // The first check runs without delay and each refused one adds a pulse. With 30 pulses of 200
    // ms, the check that finds the counter at 30 comes about six seconds after Create and reports
    // the failure.
    if (FBrowserTimerCnt >= MaxCreationPulses) {
        qCWarning(lcCorvalune) << "background browser: not created in time";
        FReadinessReported = true;
        if (FHooks.ReportReadiness)
            FHooks.ReportReadiness(false);
        return;
    }
    ++FBrowserTimerCnt;
    QTimer::singleShot(CreationPulseMs, this, &TBkgBrowser::CheckCreation);
}

// Stricter than a null test: the component exists from Create on, but until it is initialised
// there is no browser to flush for or to close.
bool TBkgBrowser::Ready() const {
    return FWebBrowser != nullptr && FWebBrowser->Initialized();
}

// An unset hook counts as no teardown.
bool TBkgBrowser::Destroying() const {
    return FHooks.DestroyingBrowser && FHooks.DestroyingBrowser();
}

// Guards the viewer's visits and deletions. DeleteAllCookies and FilterCookies leave out the
// teardown test, so the close-time policy can still run while the browser is being torn down.
bool TBkgBrowser::CanStartCookieWork() const {
    return !Destroying() && FWebBrowser != nullptr && FCookieManager != nullptr;
}

// The engine's visit is handed to FCookies as a function and not started here. Each cookie then
// goes to CookieVisited, and the end of the visit to CookieVisitEnded.
bool TBkgBrowser::VisitAllCookies(plat::HWND aHandle) {
    if (!CanStartCookieWork())
        return false;
    return FCookies.VisitAllCookies(aHandle, [this] {
        return FCookieManager->VisitAllCookies(
            [this](const plat::TCookie& aCookie, int32_t aCount, int32_t aTotal, bool& aDelete) {
                return FCookies.CookieVisited(aCookie, aCount, aTotal, aDelete);
            },
            [this] { CookieVisitEnded(); });
    });
}

// Deleting is the same walk over the whole store as showing: CookieVisited answers through aDelete
// whether the cookie at hand goes.
bool TBkgBrowser::DeleteCookies(plat::HWND aHandle, const TCEFCustomCookieArray& aCookieArray) {
    if (!CanStartCookieWork())
        return false;
    return FCookies.DeleteCookies(aHandle, aCookieArray, [this] {
        return FCookieManager->VisitAllCookies(
            [this](const plat::TCookie& aCookie, int32_t aCount, int32_t aTotal, bool& aDelete) {
                return FCookies.CookieVisited(aCookie, aCount, aTotal, aDelete);
            },
            [this] { CookieVisitEnded(); });
    });
}

bool TBkgBrowser::CopyToCookieArray(TCEFCustomCookieArray& aDstCookieArray) {
    return !Destroying() && FCookies.CopyToCookieArray(aDstCookieArray);
}

bool TBkgBrowser::CopyFromCookieArray(const TCEFCustomCookieArray& aSrcCookieArray) {
    return !Destroying() && FCookies.CopyFromCookieArray(aSrcCookieArray);
}

bool TBkgBrowser::FlushCookieStore() {
    // False means that no flush was started and no callback will follow, so the caller must go on
    // by itself.
    return Ready() && FCookieManager != nullptr &&
           FCookieManager->FlushStore([this] { FCloseSequence.CookiesFlushed(); });
}

// The flush before the deletion is a request only: its result is ignored and the deletion starts
// either way. The number of deleted cookies is dropped too, as the sequence needs to know only
// that the work has ended.
bool TBkgBrowser::DeleteAllCookies() {
    if (FWebBrowser == nullptr || FCookieManager == nullptr)
        return false;
    return FCookies.DeleteAllCookies([this] {
        static_cast<void>(FCookieManager->FlushStore());
        return FCookieManager->DeleteAllCookies([this](int32_t) { CookieVisitEnded(); });
    });
}

// Flushes first like DeleteAllCookies, but then visits the cookies so that each one is decided on
// separately.
bool TBkgBrowser::FilterCookies() {
    if (FWebBrowser == nullptr || FCookieManager == nullptr)
        return false;
    return FCookies.FilterCookies([this] {
        static_cast<void>(FCookieManager->FlushStore());
        return FCookieManager->VisitAllCookies(
            [this](const plat::TCookie& aCookie, int32_t aCount, int32_t aTotal, bool& aDelete) {
                return FCookies.CookieVisited(aCookie, aCount, aTotal, aDelete);
            },
            [this] { CookieVisitEnded(); });
    });
}

// Viewer work and close-time work both end here, and the answer of VisitEnded tells them apart.
void TBkgBrowser::CookieVisitEnded() {
    // The close-time policy is done: the sequence flushes the store and closes the browser.
    if (FCookies.VisitEnded())
        FCloseSequence.CookiesFiltered();
}

// True means only that the close was requested. Its end arrives later through OnBeforeClose, which
// calls BrowserClosed.
bool TBkgBrowser::CloseWebBrowser() {
    if (!Ready())
        return false;
    qCDebug(lcCorvalune) << "background browser: closing";
    FWebBrowser->CloseBrowser(true);
    return true;
}

void TBkgBrowser::WireLoginEvents() {
    FWebBrowser->OnGetAuthCredentials = [this](plat::TChromiumCore*, const plat::ICefBrowser&,
                                               const QString& aOriginUrl, bool aIsProxy, const QString& aHost,
                                               int32_t aPort, const QString& aRealm, const QString&,
                                               const plat::ICefAuthCallback& aCallback, bool& aResult) {
        // Set first, so that each early return and an exception leave the request unclaimed.
        aResult = false;
        try {
            THubAccess* hub = DownloadHub();
            if (hub == nullptr || aHost.isEmpty() || aCallback == nullptr)
                return;
            // The answer may come after this handler has returned, so the lambda holds its own
            // copy of the engine's callback.
            aResult = FLogins.Request(
                hub->Logins(), aOriginUrl, TLoginTarget::OfOrigin(aOriginUrl, aIsProxy, aHost, aPort, aRealm),
                [aCallback](bool aGiven, const QString& aUsername, const QString& aPassword) {
                    // One answer leads to exactly one of the two calls.
                    if (aGiven)
                        aCallback->Cont(aUsername, aPassword);
                    else
                        aCallback->Cancel();
                });
        } catch (...) {
            plat::LogSwallowedError(lcCorvalune());
        }
    };
}

// Touches no download entry itself: it passes the hub's login manager to FLogins, and does nothing
// when there is no hub.
void TBkgBrowser::ResumeDownloads() {
    if (THubAccess* hub = DownloadHub())
        FLogins.Resume(hub->Logins());
}
