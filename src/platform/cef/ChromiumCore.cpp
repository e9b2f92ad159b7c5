/*
 * Runs one browser from creation to close and passes what happens in it to the owner's optional
 * events. CreateBrowser makes the client handler and starts the browser, Internal_OnAfterCreated
 * stores the browser with its identifier, and Internal_OnBeforeClose releases both. Commands that
 * need the browser test Initialized() first. Late answers travel through callbacks from
 * TrackCallback, which the destructor detaches. The header and referrer settings are shared with
 * request handling under FRequestSettingsLock, which must not be held when ApplyRequestSettings is
 * called.
 */
#include "platform/cef/ChromiumCore.h"

#include <exception>

#include <QPointer>
#include <QSaveFile>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "platform/base/SwallowedError.h"
#include "platform/cef/CefApplicationCore.h"
#include "platform/cef/CefBrowserHostRef.h"
#include "platform/cef/CefEventsTask.h"
#include "platform/cef/CefFrameRef.h"
#include "platform/cef/CefImageDownloader.h"
#include "platform/cef/CefLog.h"
#include "platform/cef/CefPagePrinter.h"
#include "platform/cef/CefWebPage.h"
#include "platform/cef/CustomLifeSpanHandler.h"
#include "platform/cef/RuntimeHelpers.h"

namespace plat {

// FZoom gets two functions instead of a browser, so it reads and sets the zoom of whichever
// browser is current. Both capture this, which holds because FZoom is a member and ends with the
// component.
TChromiumCore::TChromiumCore(QObject* aOwner)
    : QObject(aOwner),
      FZoom([this] { return ZoomLevel(); }, [this](double aLevel) { ApplyZoomLevel(aLevel); }) {}

// The callbacks are detached before the browser and the handler go, since pending work may still
// hold them and would otherwise forward into a component that is being destroyed.
TChromiumCore::~TChromiumCore() {
    {
        const std::lock_guard<std::mutex> lock(FCallbacksLock);
        // The list holds weak pointers: a callback whose work has ended gives null from lock() and
        // is passed over.
        for (const std::weak_ptr<TCefEventsCallback>& tracked : FCallbacks) {
            if (const ICefEventsCallback callback = tracked.lock())
                callback->RemoveReferences();
        }
    }
    FImageDownloader.reset();
    FBrowser.reset();
    FBrowserId = 0;
    DestroyClientHandler();
}

// True means that creation was started; FBrowser is filled in by Internal_OnAfterCreated and not
// here. A component that is closing, or that already has a browser or an identifier, refuses.
bool TChromiumCore::CreateBrowser(const TCefWindowInfo& aWindowInfo, const ICefRequestContext& aContext) {
    if (FClosing || FBrowser != nullptr || FBrowserId != 0 || GlobalCEFApp() == nullptr)
        return false;
    // The context is tested first, so a call made too early leaves no handler behind. A missing
    // parent widget is what makes the browser windowless.
    if (!GlobalCEFApp()->GlobalContextInitialized() || !CreateClientHandler(aWindowInfo.Parent == nullptr))
        return false;
    PrepareWindowInfo(aWindowInfo);
    // A given request context decides the profile; the application's own profile is used only
    // without one.
    QWebEngineProfile* profile = aContext != nullptr ? aContext->Profile() : GlobalCEFApp()->Profile();
    if (!FHandler->CreateBrowser(profile, FWindowInfo, FDefaultUrl, false))
        return false;
    // A profile is ready as soon as it exists; the event still comes from the event loop.
    if (OnRequestContextInitialized) {
        // The forwarder comes from TrackCallback like other late answers.
        const ICefEventsCallback forwarder =
            TrackCallback(QStringLiteral("TCustomRequestContextHandler.OnRequestContextInitialized"));
        // Held by the timer's function through a shared pointer, so the context still exists when
        // the event loop gets to it.
        const auto context = std::make_shared<TCefRequestContextRef>(profile);
        QTimer::singleShot(0, this, [forwarder, context] {
            forwarder->Forward(
                [&](IChromiumEvents& aEvents) { aEvents.Internal_OnRequestContextInitialized(context); });
        });
    }
    return true;
}

// A component has at most one client handler. When there is one already, the answer is false and
// FIsOSR keeps the value that handler was made with.
bool TChromiumCore::CreateClientHandler(bool aIsOSR) {
    if (FHandler != nullptr)
        return false;
    FIsOSR = aIsOSR;
    FHandler = std::make_shared<TCustomClientHandler>(this);
    return true;
}

// Hands the new handler to the caller, who then shares ownership of it. On false aClient is left
// as it was.
bool TChromiumCore::CreateClientHandler(ICefClient& aClient, bool aIsOSR) {
    if (FClosing || !CreateClientHandler(aIsOSR))
        return false;
    aClient = FHandler;
    return true;
}

void TChromiumCore::DestroyClientHandler() {
    if (FHandler == nullptr)
        return;
    // Resetting the pointer drops only this component's share, and a client given out by
    // CreateClientHandler may keep the handler alive. It is therefore told to let go of its
    // references first.
    FHandler->RemoveReferences();
    FHandler.reset();
}

// FIsOSR must be set before this runs, as it overrides the caller's flag: a window info without a
// parent but with Windowless false still ends up windowless.
void TChromiumCore::PrepareWindowInfo(const TCefWindowInfo& aWindowInfo) {
    FWindowInfo = aWindowInfo;
    FWindowInfo.Windowless = FIsOSR;
}

void TChromiumCore::CloseBrowser(bool aForceClose) {
    if (!Initialized())
        return;
    if (const ICefBrowserHost host = FBrowser->GetHost())
        host->CloseBrowser(aForceClose);
}

// Only the main frame can be loaded: a call with a frame name returns without doing anything.
void TChromiumCore::LoadURL(const QString& aURL, const QString& aFrameName) {
    if (!Initialized() || !aFrameName.isEmpty() || FBrowser->Page() == nullptr)
        return;
    FBrowser->Page()->load(QUrl(aURL));
}

// The text is turned into a data URI and loaded like an address, so the conditions of LoadURL hold
// here too. Empty text loads nothing and leaves the current page in place.
void TChromiumCore::LoadString(const QString& aHTML, const QString& aFrameName) {
    if (!aHTML.isEmpty())
        LoadURL(BuildDataURIFromText(aHTML, QStringLiteral("text/html")), aFrameName);
}

void TChromiumCore::GoBack() {
    if (Initialized() && FBrowser->CanGoBack())
        FBrowser->GoBack();
}

void TChromiumCore::GoForward() {
    if (Initialized() && FBrowser->CanGoForward())
        FBrowser->GoForward();
}

void TChromiumCore::Reload() {
    if (Initialized())
        FBrowser->Reload();
}

void TChromiumCore::ReloadIgnoreCache() {
    if (Initialized())
        FBrowser->ReloadIgnoreCache();
}

void TChromiumCore::StopLoad() {
    if (Initialized())
        FBrowser->StopLoad();
}

void TChromiumCore::StartDownload(const QString& aURL) {
    if (Initialized())
        FBrowser->GetHost()->StartDownload(aURL);
}

void TChromiumCore::Find(int32_t aIdentifier, const QString& aSearchText, bool aForward, bool aMatchCase,
                         bool aFindNext) {
    if (Initialized())
        FBrowser->GetHost()->Find(aIdentifier, aSearchText, aForward, aMatchCase, aFindNext);
}

void TChromiumCore::StopFinding(bool aClearSelection) {
    if (Initialized())
        FBrowser->GetHost()->StopFinding(aClearSelection);
}

void TChromiumCore::ExitFullscreen() {
    if (Initialized())
        FBrowser->GetHost()->ExitFullscreen();
}

void TChromiumCore::SetFocus(bool aFocus) {
    if (Initialized())
        FBrowser->GetHost()->SetFocus(aFocus);
}

// The text arrives later through OnTextResultAvailable. RetrieveHTML answers through the same
// event, which carries only the text and not which of the two was asked for.
void TChromiumCore::RetrieveText() {
    if (!Initialized() || FBrowser->Page() == nullptr)
        return;
    const ICefEventsCallback visitor = TrackCallback(QStringLiteral("TCustomCefStringVisitor.Visit"));
    // The function owns the visitor, while FCallbacks has only a weak pointer to it. The visitor
    // therefore lives as long as the pending request does.
    TCefFrameRef::MainOf(FBrowser)->GetText([visitor](const QString& aText) {
        visitor->Forward([&](IChromiumEvents& aEvents) { aEvents.Internal_OnTextResultAvailable(aText); });
    });
}

void TChromiumCore::RetrieveHTML() {
    if (!Initialized() || FBrowser->Page() == nullptr)
        return;
    const ICefEventsCallback visitor = TrackCallback(QStringLiteral("TCustomCefStringVisitor.Visit"));
    TCefFrameRef::MainOf(FBrowser)->GetSource([visitor](const QString& aText) {
        visitor->Forward([&](IChromiumEvents& aEvents) { aEvents.Internal_OnTextResultAvailable(aText); });
    });
}

void TChromiumCore::ExecuteJavaScript(const QString& aCode, const QString&, int32_t) {
    if (Initialized())
        TCefFrameRef::MainOf(FBrowser)->ExecuteJavaScript(aCode);
}

// Once the browser and its page are there, the owner gets an answer even if printing is switched
// off: OnPdfPrintFinished then reports false and no print is started.
void TChromiumCore::PrintToPDF(const QString& aFilePath) {
    if (!Initialized() || FBrowser->Page() == nullptr)
        return;
    const ICefEventsCallback callback =
        TrackCallback(QStringLiteral("TCefCustomPDFPrintCallBack.OnPdfPrintFinished"));
    if (!FPreferences.PrintingEnabled()) {
        // Told from the event loop, as a print that ran would be.
        QTimer::singleShot(0, FBrowser->Page(), [callback] {
            callback->Forward([](IChromiumEvents& aEvents) { aEvents.Internal_OnPdfPrintFinished(false); });
        });
        return;
    }
    TCefWebPage* page = FBrowser->Page();
    // The function below has to disconnect itself, but its connection is known only after connect
    // returns. The shared pointer is captured while still empty and filled by the assignment;
    // capturing the connection by value would keep the empty one.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(page, &QWebEnginePage::pdfPrintingFinished, page,
                          [callback, connection, aFilePath](const QString& aPath, bool aSuccess) {
                              // The signal belongs to the page and is raised for its other prints
                              // too. With a.pdf and b.pdf under way, the end of b.pdf is ignored
                              // by the function waiting for a.pdf.
                              if (aPath != aFilePath)
                                  return;
                              QObject::disconnect(*connection);
                              callback->Forward([&](IChromiumEvents& aEvents) {
                                  aEvents.Internal_OnPdfPrintFinished(aSuccess);
                              });
                          });
    // The background choice is a setting of the page and not an argument of the print, so it has
    // to be made before printToPdf starts.
    page->settings()->setAttribute(QWebEngineSettings::PrintElementBackgrounds,
                                   PDFPrintOptions.backgrounds_enabled);
    page->printToPdf(aFilePath, PDFPrintOptions.PageLayout());
}

// Needs no browser, as the task goes to the runtime's thread and not to a page. The result tells
// only whether the task was posted; its run is reported by OnExecuteTaskOnCefThread with aTaskID.
bool TChromiumCore::ExecuteTaskOnCefThread(TCefThreadId aCefThreadId, uint32_t aTaskID, int64_t aDelayMs) {
    const ICefTask task =
        TCefEventsTask::Generic(TrackCallback(QStringLiteral("TCefGenericTask.Execute")), aTaskID);
    // Only a delay of exactly 0 takes the undelayed path; a negative one is handed on as it is.
    if (aDelayMs != 0)
        return PostDelayedRuntimeTask(aCefThreadId, task, aDelayMs);
    return PostRuntimeTask(aCefThreadId, task);
}

// Makes a callback that the destructor can detach later. The caller must keep the returned
// pointer, usually inside the function that waits for the answer, because the list alone does not
// keep it alive. The lock is needed since RunZoomTask can get here from a thread other than the
// component's.
ICefEventsCallback TChromiumCore::TrackCallback(const QString& aContext) {
    const std::lock_guard<std::mutex> lock(FCallbacksLock);
    // Ended and detached callbacks are removed on each call, so the list does not grow with every
    // request made over the component's life.
    std::erase_if(FCallbacks, [](const std::weak_ptr<TCefEventsCallback>& aTracked) {
        const ICefEventsCallback callback = aTracked.lock();
        return callback == nullptr || !callback->HasEvents();
    });
    auto callback = std::make_shared<TCefEventsCallback>(this, aContext);
    FCallbacks.push_back(callback);
    return callback;
}

void TChromiumCore::ShowDevTools(const QPoint& aInspectElementAt, const TCefWindowInfo* aWindowInfo) {
    if (!Initialized())
        return;
    if (const ICefBrowserHost host = FBrowser->GetHost())
        host->ShowDevTools(aWindowInfo != nullptr ? *aWindowInfo : TCefWindowInfo {}, aInspectElementAt);
}

void TChromiumCore::CloseDevTools() {
    if (!Initialized())
        return;
    if (const ICefBrowserHost host = FBrowser->GetHost())
        host->CloseDevTools();
}

// False also stands for a browser that is not there yet or is already gone.
bool TChromiumCore::HasDevTools() const {
    if (!Initialized())
        return false;
    const ICefBrowserHost host = FBrowser->GetHost();
    return host != nullptr && host->HasDevTools();
}

ICefNavigationEntry TChromiumCore::VisibleNavigationEntry() const {
    if (!Initialized())
        return nullptr;
    const ICefBrowserHost host = FBrowser->GetHost();
    return host != nullptr ? host->GetVisibleNavigationEntry() : nullptr;
}

// True means that the visit was started, not that there were entries. The entries reach the owner
// one by one through OnNavigationVisitorResultAvailable, whose result is returned to the host.
bool TChromiumCore::GetNavigationEntries(bool aCurrentOnly) {
    if (!Initialized())
        return false;
    const ICefBrowserHost host = FBrowser->GetHost();
    if (host == nullptr)
        return false;
    // One visitor for every entry, as the runtime's visitor keeps its events for each visit.
    const QPointer<TChromiumCore> self = this;
    // The visitor does not own the component. The QPointer turns null when the component is
    // destroyed, and it is tested again for each entry because the owner's event may have
    // destroyed the component during the one before.
    host->GetNavigationEntries(
        [self](const ICefNavigationEntry& aEntry, bool aCurrent, int32_t aIndex, int32_t aTotal) {
            if (self == nullptr)
                return false;
            // An exception from the owner's event must not travel through the host's loop. It is
            // reported with the visitor's name, and the entry is answered with false.
            try {
                return self->Internal_OnNavigationVisitorResultAvailable(aEntry, aCurrent, aIndex, aTotal);
            } catch (const std::exception& error) {
                static_cast<void>(
                    ReportCallbackException(QStringLiteral("TCustomCefNavigationEntryVisitor.Visit"),
                                            QString::fromLocal8Bit(error.what())));
            } catch (...) {
                static_cast<void>(
                    ReportCallbackException(QStringLiteral("TCustomCefNavigationEntryVisitor.Visit"),
                                            QStringLiteral("unknown error")));
            }
            return false;
        },
        aCurrentOnly);
    return true;
}

// Nothing is reported to the owner when the request cannot be started, be it for an empty address,
// a missing browser or a missing context. A started one ends in OnResolvedHostAvailable.
void TChromiumCore::ResolveHost(const QString& aURL) {
    if (!Initialized() || aURL.isEmpty())
        return;
    const ICefBrowserHost host = FBrowser->GetHost();
    const ICefRequestContext context = host != nullptr ? host->GetRequestContext() : nullptr;
    if (context == nullptr)
        return;
    const ICefEventsCallback callback =
        TrackCallback(QStringLiteral("TCefCustomResolveCallback.OnResolveCompleted"));
    context->ResolveHost(aURL, [callback](int32_t aResult, const QStringList& aAddresses) {
        callback->Forward(
            [&](IChromiumEvents& aEvents) { aEvents.Internal_OnResolvedHostAvailable(aResult, aAddresses); });
    });
}

void TChromiumCore::DownloadImage(const QString& aImageUrl, bool, uint32_t aMaxImageSize, bool aBypassCache) {
    if (!Initialized() || aImageUrl.isEmpty())
        return;
    // Made on first use and kept for later images, so a component that never downloads one does
    // not carry it. The destructor ends it after the callbacks have been detached.
    if (FImageDownloader == nullptr)
        FImageDownloader = std::make_unique<TCefImageDownloader>();
    const ICefEventsCallback callback =
        TrackCallback(QStringLiteral("TCefCustomDownloadImageCallback.OnDownloadImageFinished"));
    FImageDownloader->Download(aImageUrl, aMaxImageSize, aBypassCache,
                               [callback](const QString& aUrl, int32_t aStatus, const QImage& aImage) {
                                   callback->Forward([&](IChromiumEvents& aEvents) {
                                       aEvents.Internal_OnDownloadImageFinished(aUrl, aStatus, aImage);
                                   });
                               });
}

// Zoom.

double TChromiumCore::ZoomLevel() const {
    // Level 0 is Chromium's unzoomed state of 100 percent, so a component without a browser reads
    // as unzoomed.
    if (!Initialized())
        return 0;
    const ICefBrowserHost host = FBrowser->GetHost();
    return host != nullptr ? host->GetZoomLevel() : 0;
}

double TChromiumCore::ZoomPct() const {
    return TChromiumZoom::PctOfLevel(ZoomLevel());
}

// This is the function FZoom writes through. It raises no event itself; the Internal_ methods do
// that with the percentage FZoom returns.
void TChromiumCore::ApplyZoomLevel(double aLevel) {
    if (!Initialized())
        return;
    if (const ICefBrowserHost host = FBrowser->GetHost())
        host->SetZoomLevel(aLevel);
}

void TChromiumCore::RaiseZoomPct(double aPct) {
    if (OnZoomPctAvailable)
        OnZoomPctAvailable(this, aPct);
}

// On the component's own thread the work is done before the call returns; from another thread it
// is posted to the UI thread and done later. aWork must therefore own what it needs, which is why
// the callers capture their values by copy.
void TChromiumCore::RunZoomTask(const QString& aContext, const std::function<void(IChromiumEvents&)>& aWork) {
    if (QThread::currentThread() == thread()) {
        // Initialized() is not tested on this path because the Internal_ zoom methods do it
        // themselves. That test also covers a posted task that runs after the browser has closed.
        aWork(*this);
        return;
    }
    if (!Initialized())
        return;
    static_cast<void>(PostRuntimeTask(
        TCefThreadId::TID_UI, std::make_shared<TCefEventsTask>(TrackCallback(aContext), aContext, aWork)));
}

void TChromiumCore::SetZoomLevel(double aValue) {
    RunZoomTask(QStringLiteral("TCefSetZoomLevelTask"),
                [aValue](IChromiumEvents& aEvents) { aEvents.Internal_SetZoomLevel(aValue); });
}

// As an example, SetZoomPct(150) on the component's thread calls Internal_SetZoomPct, which gives
// 150 to FZoom.SetPct and raises OnZoomPctAvailable with the percentage that comes back. The other
// setters take the same path.
void TChromiumCore::SetZoomPct(double aValue) {
    RunZoomTask(QStringLiteral("TCefSetZoomPctTask"),
                [aValue](IChromiumEvents& aEvents) { aEvents.Internal_SetZoomPct(aValue); });
}

void TChromiumCore::SetZoomStep(uint8_t aValue) {
    RunZoomTask(QStringLiteral("TCefSetZoomStepTask"),
                [aValue](IChromiumEvents& aEvents) { aEvents.Internal_SetZoomStep(aValue); });
}

void TChromiumCore::IncZoomStep() {
    RunZoomTask(QStringLiteral("TCefUpdateZoomStepTask"),
                [](IChromiumEvents& aEvents) { aEvents.Internal_UpdateZoomStep(true); });
}

void TChromiumCore::DecZoomStep() {
    RunZoomTask(QStringLiteral("TCefUpdateZoomStepTask"),
                [](IChromiumEvents& aEvents) { aEvents.Internal_UpdateZoomStep(false); });
}

void TChromiumCore::IncZoomPct() {
    RunZoomTask(QStringLiteral("TCefUpdateZoomPctTask"),
                [](IChromiumEvents& aEvents) { aEvents.Internal_UpdateZoomPct(true); });
}

void TChromiumCore::DecZoomPct() {
    RunZoomTask(QStringLiteral("TCefUpdateZoomPctTask"),
                [](IChromiumEvents& aEvents) { aEvents.Internal_UpdateZoomPct(false); });
}

// Leaves the zoom as it is and only raises OnZoomPctAvailable with the present percentage, so the
// owner can ask for it from any thread.
void TChromiumCore::ReadZoom() {
    RunZoomTask(QStringLiteral("TCefReadZoomTask"),
                [](IChromiumEvents& aEvents) { aEvents.Internal_ReadZoom(); });
}

// Preferences.

void TChromiumCore::UpdatePreferences() {
    if (!Initialized())
        return;
    const QString context = QStringLiteral("TCefUpdatePrefsTask");
    // Posted even when the caller is on the component's thread, unlike the zoom tasks. The
    // preferences are thus not yet applied when this method returns.
    static_cast<void>(PostRuntimeTask(
        TCefThreadId::TID_UI,
        std::make_shared<TCefEventsTask>(TrackCallback(context), context, [](IChromiumEvents& aEvents) {
            aEvents.Internal_UpdatePreferences();
        })));
}

void TChromiumCore::SavePreferences(const QString& aFileName) {
    if (!Initialized() || aFileName.isEmpty())
        return;
    // The task carries no file name of its own: Internal_SavePreferences reads this member, so the
    // name that counts is the one set when the task runs.
    FPrefsFileName = aFileName;
    const QString context = QStringLiteral("TCefSavePrefsTask");
    static_cast<void>(PostRuntimeTask(
        TCefThreadId::TID_UI,
        std::make_shared<TCefEventsTask>(TrackCallback(context), context, [](IChromiumEvents& aEvents) {
            static_cast<void>(aEvents.Internal_SavePreferences());
        })));
}

// Applies the preferences at two levels. The profile's part reaches other pages on the same
// profile as well, while the print commands are set for this browser's page alone. Either part is
// skipped when its object is missing, so a null browser does nothing.
void TChromiumCore::Internal_ApplyPreferences(const ICefBrowser& aBrowser) {
    const ICefBrowserHost host = aBrowser != nullptr ? aBrowser->GetHost() : nullptr;
    const ICefRequestContext context = host != nullptr ? host->GetRequestContext() : nullptr;
    if (context != nullptr && context->Profile() != nullptr)
        FPreferences.Apply(*context->Profile());
    if (aBrowser != nullptr && aBrowser->Page() != nullptr)
        TCefPagePrinter::EnablePrinting(*aBrowser->Page(), FPreferences.PrintingEnabled());
}

void TChromiumCore::Internal_UpdatePreferences() {
    if (Initialized())
        Internal_ApplyPreferences(FBrowser);
}

// Runs inside the task posted by SavePreferences. The return value and the event carry the same
// result, and without a browser, context or profile both are false and no file is opened.
bool TChromiumCore::Internal_SavePreferences() {
    bool saved = false;
    const ICefBrowserHost host = Initialized() ? FBrowser->GetHost() : nullptr;
    const ICefRequestContext context = host != nullptr ? host->GetRequestContext() : nullptr;
    if (context != nullptr && context->Profile() != nullptr) {
        // QSaveFile writes to a temporary file and replaces the target only in commit(). The &&
        // chain stops at a failed open or a short write, so an older file of that name then stays
        // whole.
        QSaveFile file(FPrefsFileName);
        // The values come from the profile, so the file shows what is in force there and not what
        // FPreferences still has to apply. Two lines "a" and "b" become "a\nb\n", with a line end
        // after the last one too.
        const QStringList lines = TChromiumPreferences::Dump(TChromiumPreferences::Read(*context->Profile()));
        const QByteArray text = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
        saved = file.open(QIODevice::WriteOnly | QIODevice::Text) && file.write(text) == text.size() &&
                file.commit();
    }
    // The owner hears of it on the component's own thread, after the task.
    QTimer::singleShot(0, this, [this, saved] {
        if (OnPrefsAvailable)
            OnPrefsAvailable(this, saved);
    });
    return saved;
}

// This and the Internal_ zoom methods below test the browser again, as it may have closed since
// the task was posted. No event is raised in that case.
void TChromiumCore::Internal_UpdateZoomStep(bool aInc) {
    if (Initialized())
        RaiseZoomPct(FZoom.UpdateStep(aInc));
}

void TChromiumCore::Internal_UpdateZoomPct(bool aInc) {
    if (Initialized())
        RaiseZoomPct(FZoom.UpdatePct(aInc));
}

void TChromiumCore::Internal_SetZoomLevel(double aValue) {
    if (Initialized())
        RaiseZoomPct(FZoom.SetLevel(aValue));
}

void TChromiumCore::Internal_SetZoomPct(double aValue) {
    if (Initialized())
        RaiseZoomPct(FZoom.SetPct(aValue));
}

void TChromiumCore::Internal_SetZoomStep(uint8_t aValue) {
    if (Initialized())
        RaiseZoomPct(FZoom.SetStep(aValue));
}

void TChromiumCore::Internal_ReadZoom() {
    if (Initialized())
        RaiseZoomPct(ZoomPct());
}

// The && keeps FBrowser from being used while there is no browser. This and the queries below then
// answer false or an empty string.
bool TChromiumCore::IsLoading() const {
    return Initialized() && FBrowser->IsLoading();
}

bool TChromiumCore::CanGoBack() const {
    return Initialized() && FBrowser->CanGoBack();
}

bool TChromiumCore::CanGoForward() const {
    return Initialized() && FBrowser->CanGoForward();
}

bool TChromiumCore::IsPopUp() const {
    return Initialized() && FBrowser->IsPopup();
}

QString TChromiumCore::DocumentURL() const {
    return Initialized() ? FBrowser->GetUrl() : QString();
}

// Falls back in steps: the browser's own context, then the cache path in the application's
// settings, then an empty string when there is no application object.
QString TChromiumCore::RequestContextCache() const {
    if (Initialized()) {
        if (const ICefBrowserHost host = FBrowser->GetHost())
            return host->GetRequestContext()->GetCachePath();
    }
    return GlobalCEFApp() != nullptr ? GlobalCEFApp()->Settings().Cache : QString();
}

bool TChromiumCore::RequestContextIsGlobal() const {
    if (!Initialized())
        return false;
    const ICefBrowserHost host = FBrowser->GetHost();
    return host != nullptr && host->GetRequestContext()->IsGlobal();
}

QString TChromiumCore::CustomHeaderName() const {
    // The string is copied while the lock is held, so the caller's copy stays whole when another
    // thread sets a new name.
    const std::lock_guard<std::mutex> lock(FRequestSettingsLock);
    return FCustomHeaderName;
}

QString TChromiumCore::CustomHeaderValue() const {
    const std::lock_guard<std::mutex> lock(FRequestSettingsLock);
    return FCustomHeaderValue;
}

// The header is sent only when both halves are there: setting the name while the value is still
// empty leaves FAddCustomHeader false, and the later SetCustomHeaderValue turns it on. Setting
// either to empty turns it off again.
void TChromiumCore::SetCustomHeaderName(const QString& aValue) {
    {
        const std::lock_guard<std::mutex> lock(FRequestSettingsLock);
        FCustomHeaderName = aValue;
        FAddCustomHeader = !FCustomHeaderName.isEmpty() && !FCustomHeaderValue.isEmpty();
    }
    // Must come after the block above has released the lock. ApplyRequestSettings reaches
    // MustCreateResourceRequestHandler, which takes the same mutex, and a std::mutex locked twice
    // by one thread would hang.
    ApplyRequestSettings();
}

void TChromiumCore::SetCustomHeaderValue(const QString& aValue) {
    {
        const std::lock_guard<std::mutex> lock(FRequestSettingsLock);
        FCustomHeaderValue = aValue;
        FAddCustomHeader = !FCustomHeaderName.isEmpty() && !FCustomHeaderValue.isEmpty();
    }
    ApplyRequestSettings();
}

bool TChromiumCore::SendReferrer() const {
    const std::lock_guard<std::mutex> lock(FRequestSettingsLock);
    return FSendReferrer;
}

void TChromiumCore::SetSendReferrer(bool aValue) {
    {
        const std::lock_guard<std::mutex> lock(FRequestSettingsLock);
        FSendReferrer = aValue;
    }
    ApplyRequestSettings();
}

// The value works in two places: in the preferences, and in Internal_OnBeforeResourceLoad, which
// rewrites addresses. The second needs the resource request handler, so it is asked for here.
void TChromiumCore::SetSafeSearch(bool aValue) {
    FPreferences.SetSafeSearch(aValue);
    ApplyRequestSettings();
}

void TChromiumCore::SetYouTubeRestrict(int32_t aValue) {
    FPreferences.SetYouTubeRestrict(aValue);
    ApplyRequestSettings();
}

void TChromiumCore::SetPrintingEnabled(bool aValue) {
    FPreferences.SetPrintingEnabled(aValue);
    // The print commands follow at once on the page's thread; elsewhere at the next apply.
    if (Initialized() && FBrowser->Page() != nullptr &&
        QThread::currentThread() == FBrowser->Page()->thread())
        TCefPagePrinter::EnablePrinting(*FBrowser->Page(), aValue);
}

// Before the client handler exists this does nothing. Nothing is taken away here when the settings
// are cleared again; Internal_OnBeforeResourceLoad reads them anew for each request, so an
// existing handler then simply changes nothing.
void TChromiumCore::ApplyRequestSettings() {
    // A header or the no-referrer rule set after the browser was made still holds.
    if (FHandler != nullptr && MustCreateResourceRequestHandler())
        FHandler->CreateResourceRequestHandler();
}

// Load.

void TChromiumCore::Internal_OnLoadingStateChange(const ICefBrowser& browser, bool isLoading, bool canGoBack,
                                                  bool canGoForward) {
    // Events are optional, and one the owner left unset is skipped. The Internal_ methods below
    // repeat this test and pass the component as the first argument, so one function can serve
    // several components.
    if (OnLoadingStateChange)
        OnLoadingStateChange(this, browser, isLoading, canGoBack, canGoForward);
}

void TChromiumCore::Internal_OnLoadStart(const ICefBrowser& browser, const ICefFrame& frame,
                                         uint32_t transitionType) {
    if (OnLoadStart)
        OnLoadStart(this, browser, frame, transitionType);
}

void TChromiumCore::Internal_OnLoadEnd(const ICefBrowser& browser, const ICefFrame& frame,
                                       int32_t httpStatusCode) {
    if (OnLoadEnd)
        OnLoadEnd(this, browser, frame, httpStatusCode);
}

void TChromiumCore::Internal_OnLoadError(const ICefBrowser& browser, const ICefFrame& frame,
                                         int32_t errorCode, const QString& errorText,
                                         const QString& failedUrl) {
    if (OnLoadError)
        OnLoadError(this, browser, frame, errorCode, errorText, failedUrl);
}

// Display.

void TChromiumCore::Internal_OnAddressChange(const ICefBrowser& browser, const ICefFrame& frame,
                                             const QString& url) {
    if (OnAddressChange)
        OnAddressChange(this, browser, frame, url);
}

void TChromiumCore::Internal_OnTitleChange(const ICefBrowser& browser, const QString& title) {
    if (OnTitleChange)
        OnTitleChange(this, browser, title);
}

void TChromiumCore::Internal_OnFavIconUrlChange(const ICefBrowser& browser, const QStringList& iconUrls) {
    if (OnFavIconUrlChange)
        OnFavIconUrlChange(this, browser, iconUrls);
}

void TChromiumCore::Internal_OnFullScreenModeChange(const ICefBrowser& browser, bool fullscreen) {
    if (OnFullScreenModeChange)
        OnFullScreenModeChange(this, browser, fullscreen);
}

void TChromiumCore::Internal_OnStatusMessage(const ICefBrowser& browser, const QString& value) {
    if (OnStatusMessage)
        OnStatusMessage(this, browser, value);
}

bool TChromiumCore::Internal_OnConsoleMessage(const ICefBrowser& browser, uint32_t level,
                                              const QString& message, const QString& source, int32_t line) {
    // The result is passed to the event by reference. It stays false when no event is set or the
    // event does not change it, which is also the pattern of the other methods with a result
    // below.
    bool result = false;
    if (OnConsoleMessage)
        OnConsoleMessage(this, browser, level, message, source, line, result);
    return result;
}

void TChromiumCore::Internal_OnLoadingProgressChange(const ICefBrowser& browser, double progress) {
    if (OnLoadingProgressChange)
        OnLoadingProgressChange(this, browser, progress);
}

// Downloads.

void TChromiumCore::Internal_OnBeforeDownload(const ICefBrowser& browser,
                                              const ICefDownloadItem& downloadItem,
                                              const QString& suggestedName,
                                              const ICefBeforeDownloadCallback& callback) {
    if (OnBeforeDownload)
        OnBeforeDownload(this, browser, downloadItem, suggestedName, callback);
}

void TChromiumCore::Internal_OnDownloadUpdated(const ICefBrowser& browser,
                                               const ICefDownloadItem& downloadItem,
                                               const ICefDownloadItemCallback& callback) {
    if (OnDownloadUpdated)
        OnDownloadUpdated(this, browser, downloadItem, callback);
}

// JavaScript dialogs.

bool TChromiumCore::Internal_OnJsdialog(const ICefBrowser& browser, const QString& originUrl,
                                        TCefJsDialogType dialogType, const QString& messageText,
                                        const QString& defaultPromptText,
                                        const ICefJsDialogCallback& callback, bool& suppressMessage) {
    // A closing browser's dialogs are suppressed.
    if (!Initialized()) {
        // Returning false alone would only say that the owner did not handle the dialog. This flag
        // is what keeps it from being shown, and the owner's event is not raised.
        suppressMessage = true;
        return false;
    }
    suppressMessage = false;
    bool result = false;
    if (OnJsdialog)
        OnJsdialog(this, browser, originUrl, dialogType, messageText, defaultPromptText, callback,
                   suppressMessage, result);
    return result;
}

void TChromiumCore::Internal_OnResetDialogState(const ICefBrowser& browser) {
    if (OnResetDialogState)
        OnResetDialogState(this, browser);
}

void TChromiumCore::Internal_OnDialogClosed(const ICefBrowser& browser) {
    if (OnDialogClosed)
        OnDialogClosed(this, browser);
}

// Life span.

bool TChromiumCore::Internal_OnBeforePopup(const ICefBrowser& browser, const ICefFrame& frame,
                                           const QString& targetUrl, const QString& targetFrameName,
                                           TCefWindowOpenDisposition targetDisposition, bool userGesture,
                                           const TCefPopupFeatures& popupFeatures, TCefWindowInfo& windowInfo,
                                           ICefClient& client, bool& noJavascriptAccess) {
    // False lets the pop-up go on, as in CEF, so pop-ups open unless the owner refuses them. The
    // window info, the client and the script access flag are references, through which the event
    // can change how the new browser is made.
    bool result = false;
    if (OnBeforePopup)
        OnBeforePopup(this, browser, frame, targetUrl, targetFrameName, targetDisposition, userGesture,
                      popupFeatures, windowInfo, client, noJavascriptAccess, result);
    return result;
}

bool TChromiumCore::Internal_OnDragEnter(const ICefBrowser& browser, const ICefDragData& dragData,
                                         uint32_t mask) {
    bool refuse = false;
    if (OnDragEnter)
        OnDragEnter(this, browser, dragData, mask, refuse);
    return refuse;
}

// Takes over the first browser reported and no other: a later pop-up finds FBrowser set and only
// gets the preferences and the event. While closing, a browser that arrives late is not taken over
// either.
void TChromiumCore::Internal_OnAfterCreated(const ICefBrowser& browser) {
    if (FBrowser == nullptr && browser != nullptr && !FClosing) {
        FBrowser = browser;
        FBrowserId = browser->GetIdentifier();
        // An identifier of 0 means no browser throughout this class, so such a browser does not
        // make the component ready.
        FInitialized = FBrowserId != 0;
        if (browser->Page() != nullptr) {
            // A copy is changed, so the resolved background colour does not overwrite what the
            // owner put in Options.
            TChromiumOptions options = Options;
            options.BackgroundColor = BrowserBackgroundColor(
                Options.BackgroundColor,
                GlobalCEFApp() != nullptr ? GlobalCEFApp()->Settings().BackgroundColor : 0);
            ApplyChromiumOptions(options, FontOptions, *browser->Page());
        }
    }
    // Done before OnAfterCreated, so the owner's event already meets a browser with the
    // preferences applied. It uses the reported browser, which need not be the component's own.
    if (browser != nullptr && FPreferences.UpdatePending())
        Internal_ApplyPreferences(browser);
    if (OnAfterCreated)
        OnAfterCreated(this, browser);
}

// Compares identifiers and not pointers, so a different reference object for the same browser
// still counts as the component's own.
bool TChromiumCore::IsOwnBrowser(const ICefBrowser& aBrowser) const {
    // Identifiers start at 1: a component without a browser owns none.
    return aBrowser != nullptr && FBrowserId != 0 && aBrowser->GetIdentifier() == FBrowserId;
}

// False lets the close go on and true holds it back. The owner may choose in OnClose; without an
// event the browser closes. Only the component's own browser changes FClosing, so closing a pop-up
// leaves the component usable.
bool TChromiumCore::Internal_OnClose(const ICefBrowser& browser) {
    TCefCloseBrowserAction action = TCefCloseBrowserAction::cbaClose;
    if (OnClose)
        OnClose(this, browser, action);
    const bool ours = IsOwnBrowser(browser);
    switch (action) {
    case TCefCloseBrowserAction::cbaClose:
        if (ours)
            FClosing = true;
        return false;
    case TCefCloseBrowserAction::cbaDelay:
        // The answer is true for any delayed browser, but only for the component's own one is the
        // life span handler told to finish the close.
        if (ours) {
            FClosing = true;
            // Destroying the browser's window completes the close.
            if (FHandler != nullptr && FHandler->LifeSpanHandler() != nullptr)
                FHandler->LifeSpanHandler()->CloseDelayed();
        }
        return true;
    case TCefCloseBrowserAction::cbaCancel:
        break;
    }
    // Reached by a cancelled close: true stops it, and FClosing is left as it was, so the
    // component goes on working with its browser.
    return true;
}

void TChromiumCore::Internal_OnBeforeClose(const ICefBrowser& browser) {
    // The handler that called lets go of the browser here: keep what the event needs.
    const ICefBrowser closed = browser;
    // The component gives up its browser before the owner is told. Inside OnBeforeClose it
    // therefore has no browser or handler any more, and the closed one is available only as the
    // argument. FClosing is not cleared here, so CreateBrowser refuses after a close that set it.
    if (IsOwnBrowser(closed)) {
        FInitialized = false;
        FBrowser.reset();
        FBrowserId = 0;
        DestroyClientHandler();
    }
    if (OnBeforeClose)
        OnBeforeClose(this, closed);
}

// Requests.

bool TChromiumCore::Internal_OnBeforeBrowse(const ICefBrowser& browser, const ICefFrame& frame,
                                            const ICefRequest& request, bool user_gesture, bool isRedirect) {
    // Preferences changed since the last apply are brought in before the navigation goes on, and
    // before the owner decides about it.
    if (FPreferences.UpdatePending())
        Internal_ApplyPreferences(browser);
    bool result = false;
    if (OnBeforeBrowse)
        OnBeforeBrowse(this, browser, frame, request, user_gesture, isRedirect, result);
    return result;
}

bool TChromiumCore::Internal_OnGetAuthCredentials(const ICefBrowser& browser, const QString& originUrl,
                                                  bool isProxy, const QString& host, int32_t port,
                                                  const QString& realm, const QString& scheme,
                                                  const ICefAuthCallback& callback) {
    if (isProxy) {
        // The proxy's log-in comes from the component's proxy settings, never from the page's owner.
        if (ProxyType != 3 || callback == nullptr)
            return false;
        // True says that the callback has been answered. Of the proxy requests only this one is;
        // the return above leaves the callback alone and answers false.
        callback->Cont(ProxyUsername, ProxyPassword);
        return true;
    }
    bool result = false;
    if (OnGetAuthCredentials)
        OnGetAuthCredentials(this, browser, originUrl, isProxy, host, port, realm, scheme, callback, result);
    return result;
}

bool TChromiumCore::Internal_OnCertificateError(const ICefBrowser& browser, int32_t certError,
                                                const QString& requestUrl, const ICefSslInfo& sslInfo,
                                                const ICefRequestCallback& callback) {
    // Without an event the answer stays false and the callback is not used, so a bad certificate
    // is never accepted by default here.
    bool result = false;
    if (OnCertificateError)
        OnCertificateError(this, browser, certError, requestUrl, sslInfo, callback, result);
    return result;
}

bool TChromiumCore::Internal_OnSelectClientCertificate(const ICefBrowser& browser, bool isProxy,
                                                       const QString& host, int32_t port,
                                                       const QList<QSslCertificate>& certificates,
                                                       const ICefSelectClientCertificateCallback& callback) {
    bool result = false;
    // An empty list offers nothing to choose from, so the owner is not asked and the answer is
    // false.
    if (OnSelectClientCertificate && !certificates.isEmpty())
        OnSelectClientCertificate(this, browser, isProxy, host, port, certificates, callback, result);
    return result;
}

void TChromiumCore::Internal_OnRenderProcessTerminated(const ICefBrowser& browser,
                                                       TCefTerminationStatus status) {
    if (OnRenderProcessTerminated)
        OnRenderProcessTerminated(this, browser, status);
}

// Changes the request in a fixed order: custom header and referrer, then the address, then the
// restriction header. The owner's event comes last, so it sees the request with these changes and
// can still alter it or return another result.
TCefReturnValue TChromiumCore::Internal_OnBeforeResourceLoad(const ICefBrowser& browser,
                                                             const ICefFrame& frame,
                                                             const ICefRequest& request,
                                                             const ICefRequestCallback& callback) {
    if (request != nullptr) {
        // The lock covers only these two settings and ends with this block. The owner's event
        // below can thus call SetCustomHeaderName or SetSendReferrer without waiting for a lock
        // its own thread holds.
        const std::lock_guard<std::mutex> lock(FRequestSettingsLock);
        if (FAddCustomHeader)
            request->SetHeaderByName(FCustomHeaderName, FCustomHeaderValue, false);
        if (!FSendReferrer)
            request->SetReferrer(QString(), TCefRequest::REFERRER_POLICY_NO_REFERRER);
    }
    if (request != nullptr && FPreferences.SafeSearch())
        request->SetUrl(
            TSafeSearchRules::ForceGoogleSafeSearch(QUrl(request->GetUrl())).toString(QUrl::FullyEncoded));
    if (request != nullptr) {
        // Reads the address again because safe search may just have rewritten it. An empty answer
        // means that no restriction applies and no header is added. The last argument below is
        // true, where the custom header passes false: in CEF it says whether a header already
        // present is replaced.
        const QByteArray restrict =
            TSafeSearchRules::YouTubeRestrictHeader(QUrl(request->GetUrl()), FPreferences.YouTubeRestrict());
        if (!restrict.isEmpty())
            request->SetHeaderByName(QStringLiteral("YouTube-Restrict"), QString::fromLatin1(restrict), true);
    }
    TCefReturnValue result = TCefReturnValue::RV_CONTINUE;
    if (OnBeforeResourceLoad)
        OnBeforeResourceLoad(this, browser, frame, request, callback, result);
    return result;
}

// Find and the answers of callbacks and tasks.

void TChromiumCore::Internal_OnFindResult(const ICefBrowser& browser, int32_t identifier, int32_t count,
                                          const QRect* selectionRect, int32_t activeMatchOrdinal,
                                          bool finalUpdate) {
    if (OnFindResult)
        OnFindResult(this, browser, identifier, count, selectionRect, activeMatchOrdinal, finalUpdate);
}

void TChromiumCore::Internal_OnPdfPrintFinished(bool aResultOK) {
    if (OnPdfPrintFinished)
        OnPdfPrintFinished(this, aResultOK);
}

void TChromiumCore::Internal_OnTextResultAvailable(const QString& aText) {
    if (OnTextResultAvailable)
        OnTextResultAvailable(this, aText);
}

// End of the path begun in ExecuteTaskOnCefThread. The identifier is the owner's own number and is
// the only thing that tells several posted tasks apart.
void TChromiumCore::Internal_OnExecuteTaskOnCefThread(uint32_t aTaskID) {
    if (OnExecuteTaskOnCefThread)
        OnExecuteTaskOnCefThread(this, aTaskID);
}

void TChromiumCore::Internal_OnRenderViewReady(const ICefBrowser& browser) {
    if (OnRenderViewReady)
        OnRenderViewReady(this, browser);
}

// Focus.

void TChromiumCore::Internal_OnTakeFocus(const ICefBrowser& browser, bool next) {
    if (OnTakeFocus)
        OnTakeFocus(this, browser, next);
}

bool TChromiumCore::Internal_OnSetFocus(const ICefBrowser& browser, TCefFocusSource source) {
    // False unless the owner's event says otherwise, so a component without one does not hold back
    // the focus.
    bool result = false;
    if (OnSetFocus)
        OnSetFocus(this, browser, source, result);
    return result;
}

void TChromiumCore::Internal_OnGotFocus(const ICefBrowser& browser) {
    if (OnGotFocus)
        OnGotFocus(this, browser);
}

// Context menu.

void TChromiumCore::Internal_OnBeforeContextMenu(const ICefBrowser& browser, const ICefFrame& frame,
                                                 const ICefContextMenuParams& params,
                                                 const ICefMenuModel& model) {
    if (OnBeforeContextMenu)
        OnBeforeContextMenu(this, browser, frame, params, model);
}

bool TChromiumCore::Internal_OnRunContextMenu(const ICefBrowser& browser, const ICefFrame& frame,
                                              const ICefContextMenuParams& params, const ICefMenuModel& model,
                                              const ICefRunContextMenuCallback& callback) {
    // False means that the owner shows no menu of its own. An owner that does show one also gets
    // the callback through which to answer.
    bool result = false;
    if (OnRunContextMenu)
        OnRunContextMenu(this, browser, frame, params, model, callback, result);
    return result;
}

bool TChromiumCore::Internal_OnContextMenuCommand(const ICefBrowser& browser, const ICefFrame& frame,
                                                  const ICefContextMenuParams& params, int32_t commandId,
                                                  uint32_t eventFlags) {
    bool result = false;
    if (OnContextMenuCommand)
        OnContextMenuCommand(this, browser, frame, params, commandId, eventFlags, result);
    return result;
}

void TChromiumCore::Internal_OnContextMenuDismissed(const ICefBrowser& browser, const ICefFrame& frame) {
    if (OnContextMenuDismissed)
        OnContextMenuDismissed(this, browser, frame);
}

// Keyboard and file dialogs.

bool TChromiumCore::Internal_OnPreKeyEvent(const ICefBrowser& browser, const TCefKeyEvent* event,
                                           QKeyEvent* osEvent, bool& isKeyboardShortcut) {
    // isKeyboardShortcut is a second answer beside the result. It is not set here, so without an
    // event it keeps the value the caller gave it.
    bool result = false;
    if (OnPreKeyEvent)
        OnPreKeyEvent(this, browser, event, osEvent, isKeyboardShortcut, result);
    return result;
}

bool TChromiumCore::Internal_OnKeyEvent(const ICefBrowser& browser, const TCefKeyEvent* event,
                                        QKeyEvent* osEvent) {
    bool result = false;
    if (OnKeyEvent)
        OnKeyEvent(this, browser, event, osEvent, result);
    return result;
}

bool TChromiumCore::Internal_OnFileDialog(const ICefBrowser& browser, uint32_t mode, const QString& title,
                                          const QString& defaultFilePath, const QStringList& acceptFilters,
                                          int32_t selectedAcceptFilter,
                                          const ICefFileDialogCallback& callback) {
    // False leaves the file dialog to the caller; the callback is then not used here.
    bool result = false;
    if (OnFileDialog)
        OnFileDialog(this, browser, mode, title, defaultFilePath, acceptFilters, selectedAcceptFilter,
                     callback, result);
    return result;
}

// Request context and late answers.

void TChromiumCore::Internal_OnRequestContextInitialized(const ICefRequestContext& request_context) {
    if (OnRequestContextInitialized)
        OnRequestContextInitialized(this, request_context);
}

void TChromiumCore::Internal_OnResolvedHostAvailable(int32_t result, const QStringList& resolvedIps) {
    if (OnResolvedHostAvailable)
        OnResolvedHostAvailable(this, result, resolvedIps);
}

bool TChromiumCore::Internal_OnNavigationVisitorResultAvailable(const ICefNavigationEntry& entry,
                                                                bool current, int32_t index, int32_t total) {
    // Goes back through the function in GetNavigationEntries as the answer for this entry. In CEF
    // false ends the visit, so the owner has to set it to true to be given the next entry.
    bool result = false;
    if (OnNavigationVisitorResultAvailable)
        OnNavigationVisitorResultAvailable(this, entry, current, index, total, result);
    return result;
}

void TChromiumCore::Internal_OnDownloadImageFinished(const QString& imageUrl, int32_t httpStatusCode,
                                                     const QImage& image) {
    if (OnDownloadImageFinished)
        OnDownloadImageFinished(this, imageUrl, httpStatusCode, image);
}

// Which handlers a browser gets.

bool TChromiumCore::MustCreateLoadHandler() const {
    // One event of the group is enough. The answer reflects the events set at the time of the
    // call, so it changes when the owner assigns one later. The same holds for the tests below.
    return OnLoadStart || OnLoadEnd || OnLoadError || OnLoadingStateChange;
}

bool TChromiumCore::MustCreateDisplayHandler() const {
    return OnAddressChange || OnTitleChange || OnFavIconUrlChange || OnFullScreenModeChange ||
           OnStatusMessage || OnConsoleMessage || OnLoadingProgressChange;
}

bool TChromiumCore::MustCreateDownloadHandler() const {
    return OnBeforeDownload || OnDownloadUpdated;
}

bool TChromiumCore::MustCreateJsDialogHandler() const {
    return OnJsdialog || OnResetDialogState || OnDialogClosed;
}

bool TChromiumCore::MustCreateFindHandler() const {
    // The conversion to bool is explicit and does not happen by itself in a return of a single
    // event. In the tests joined by || it does, so they need no cast.
    return static_cast<bool>(OnFindResult);
}

// True if the owner listens or if any built-in rule has to touch requests. With no event and no
// rules no handler is needed. The caller must not hold FRequestSettingsLock, as it is taken below.
bool TChromiumCore::MustCreateResourceRequestHandler() const {
    if (OnBeforeResourceLoad)
        return true;
    if (FPreferences.SafeSearch() || FPreferences.YouTubeRestrict() != TSafeSearchRules::YouTubeRestrictOff)
        return true;
    const std::lock_guard<std::mutex> lock(FRequestSettingsLock);
    // Sending the referrer is the normal case, so it is the switched-off setting that asks for a
    // handler.
    return FAddCustomHeader || !FSendReferrer;
}

} // namespace plat

namespace plat {

// OnSetFocus can refuse the focus while the other two only report it, but any of them needs the
// handler.
bool TChromiumCore::MustCreateFocusHandler() const {
    return OnTakeFocus || OnSetFocus || OnGotFocus;
}

bool TChromiumCore::MustCreateContextMenuHandler() const {
    return OnBeforeContextMenu || OnRunContextMenu || OnContextMenuCommand || OnContextMenuDismissed;
}

bool TChromiumCore::MustCreateDialogHandler() const {
    return static_cast<bool>(OnFileDialog);
}

// OnPreKeyEvent and OnKeyEvent share one handler, so setting either brings calls for both; the
// unset one answers false in its Internal_ method.
bool TChromiumCore::MustCreateKeyboardHandler() const {
    return OnPreKeyEvent || OnKeyEvent;
}

} // namespace plat
