#include "platform/cef/ChromiumCore.h"

#include <QUrl>

#include "platform/base/SwallowedError.h"
#include "platform/cef/CefApplicationCore.h"
#include "platform/cef/CefBrowserHostRef.h"
#include "platform/cef/CefEventsTask.h"
#include "platform/cef/CefLog.h"
#include "platform/cef/CefWebPage.h"
#include "platform/cef/RuntimeHelpers.h"

namespace plat {

TChromiumCore::TChromiumCore(QObject* aOwner) : QObject(aOwner) {}

TChromiumCore::~TChromiumCore() {
    for (const std::weak_ptr<TCefEventsCallback>& tracked : FCallbacks) {
        if (const ICefEventsCallback callback = tracked.lock())
            callback->RemoveReferences();
    }
    FBrowser.reset();
    FBrowserId = 0;
    DestroyClientHandler();
}

bool TChromiumCore::CreateBrowser(const TCefWindowInfo& aWindowInfo, const ICefRequestContext& aContext) {
    try {
        if (FClosing || FBrowser != nullptr || FBrowserId != 0 || GlobalCEFApp() == nullptr)
            return false;
        if (!GlobalCEFApp()->GlobalContextInitialized() ||
            !CreateClientHandler(aWindowInfo.Parent == nullptr))
            return false;
        PrepareWindowInfo(aWindowInfo);
        QWebEngineProfile* profile = aContext != nullptr ? aContext->Profile() : GlobalCEFApp()->Profile();
        return FHandler->CreateBrowser(profile, FWindowInfo, FDefaultUrl, false);
    } catch (...) {
        LogSwallowedError(lcPlatformCef());
        return false;
    }
}

bool TChromiumCore::CreateClientHandler(bool aIsOSR) {
    if (FHandler != nullptr)
        return false;
    FIsOSR = aIsOSR;
    FHandler = std::make_shared<TCustomClientHandler>(this);
    return true;
}

bool TChromiumCore::CreateClientHandler(ICefClient& aClient, bool aIsOSR) {
    if (FClosing || !CreateClientHandler(aIsOSR))
        return false;
    aClient = FHandler;
    return true;
}

void TChromiumCore::DestroyClientHandler() {
    if (FHandler == nullptr)
        return;
    FHandler->RemoveReferences();
    FHandler.reset();
}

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

void TChromiumCore::LoadURL(const QString& aURL, const QString& aFrameName) {
    if (!Initialized() || !aFrameName.isEmpty() || FBrowser->Page() == nullptr)
        return;
    FBrowser->Page()->load(QUrl(aURL));
}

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

void TChromiumCore::SetFocus(bool aFocus) {
    if (Initialized())
        FBrowser->GetHost()->SetFocus(aFocus);
}

void TChromiumCore::RetrieveText() {
    if (!Initialized() || FBrowser->Page() == nullptr)
        return;
    const ICefEventsCallback visitor = TrackCallback(QStringLiteral("TCustomCefStringVisitor.Visit"));
    FBrowser->Page()->toPlainText([visitor](const QString& aText) {
        visitor->Forward([&](IChromiumEvents& aEvents) { aEvents.Internal_OnTextResultAvailable(aText); });
    });
}

void TChromiumCore::RetrieveHTML() {
    if (!Initialized() || FBrowser->Page() == nullptr)
        return;
    const ICefEventsCallback visitor = TrackCallback(QStringLiteral("TCustomCefStringVisitor.Visit"));
    FBrowser->Page()->toHtml([visitor](const QString& aText) {
        visitor->Forward([&](IChromiumEvents& aEvents) { aEvents.Internal_OnTextResultAvailable(aText); });
    });
}

void TChromiumCore::ExecuteJavaScript(const QString& aCode, const QString&, int32_t) {
    if (Initialized() && FBrowser->Page() != nullptr)
        FBrowser->Page()->runJavaScript(aCode);
}

void TChromiumCore::PrintToPDF(const QString& aFilePath) {
    if (!Initialized() || FBrowser->Page() == nullptr)
        return;
    const ICefEventsCallback callback =
        TrackCallback(QStringLiteral("TCefCustomPDFPrintCallBack.OnPdfPrintFinished"));
    TCefWebPage* page = FBrowser->Page();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(page, &QWebEnginePage::pdfPrintingFinished, page,
                          [callback, connection, aFilePath](const QString& aPath, bool aSuccess) {
                              if (aPath != aFilePath)
                                  return;
                              QObject::disconnect(*connection);
                              callback->Forward([&](IChromiumEvents& aEvents) {
                                  aEvents.Internal_OnPdfPrintFinished(aSuccess);
                              });
                          });
    page->printToPdf(aFilePath);
}

bool TChromiumCore::ExecuteTaskOnCefThread(TCefThreadId aCefThreadId, uint32_t aTaskID, int64_t aDelayMs) {
    const ICefTask task =
        TCefEventsTask::Generic(TrackCallback(QStringLiteral("TCefGenericTask.Execute")), aTaskID);
    if (aDelayMs != 0)
        return PostDelayedRuntimeTask(aCefThreadId, task, aDelayMs);
    return PostRuntimeTask(aCefThreadId, task);
}

ICefEventsCallback TChromiumCore::TrackCallback(const QString& aContext) {
    std::erase_if(FCallbacks, [](const std::weak_ptr<TCefEventsCallback>& aTracked) {
        const ICefEventsCallback callback = aTracked.lock();
        return callback == nullptr || !callback->HasEvents();
    });
    auto callback = std::make_shared<TCefEventsCallback>(this, aContext);
    FCallbacks.push_back(callback);
    return callback;
}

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
    const std::lock_guard<std::mutex> lock(FRequestSettingsLock);
    return FCustomHeaderName;
}

QString TChromiumCore::CustomHeaderValue() const {
    const std::lock_guard<std::mutex> lock(FRequestSettingsLock);
    return FCustomHeaderValue;
}

void TChromiumCore::SetCustomHeaderName(const QString& aValue) {
    {
        const std::lock_guard<std::mutex> lock(FRequestSettingsLock);
        FCustomHeaderName = aValue;
        FAddCustomHeader = !FCustomHeaderName.isEmpty() && !FCustomHeaderValue.isEmpty();
    }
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

void TChromiumCore::ApplyRequestSettings() {
    // A header or the no-referrer rule set after the browser was made still holds.
    if (FHandler != nullptr && MustCreateResourceRequestHandler())
        FHandler->CreateResourceRequestHandler();
}

// Load.

void TChromiumCore::Internal_OnLoadingStateChange(const ICefBrowser& browser, bool isLoading, bool canGoBack,
                                                  bool canGoForward) {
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
    bool result = false;
    if (OnBeforePopup)
        OnBeforePopup(this, browser, frame, targetUrl, targetFrameName, targetDisposition, userGesture,
                      popupFeatures, windowInfo, client, noJavascriptAccess, result);
    return result;
}

void TChromiumCore::Internal_OnAfterCreated(const ICefBrowser& browser) {
    if (FBrowser == nullptr && browser != nullptr && !FClosing) {
        FBrowser = browser;
        FBrowserId = browser->GetIdentifier();
        FInitialized = FBrowserId != 0;
    }
    if (OnAfterCreated)
        OnAfterCreated(this, browser);
}

bool TChromiumCore::IsOwnBrowser(const ICefBrowser& aBrowser) const {
    // Identifiers start at 1: a component without a browser owns none.
    return aBrowser != nullptr && FBrowserId != 0 && aBrowser->GetIdentifier() == FBrowserId;
}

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
        if (ours)
            FClosing = true;
        return true;
    case TCefCloseBrowserAction::cbaCancel:
        break;
    }
    return true;
}

void TChromiumCore::Internal_OnBeforeClose(const ICefBrowser& browser) {
    // The handler that called lets go of the browser here: keep what the event needs.
    const ICefBrowser closed = browser;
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
    bool result = false;
    if (OnCertificateError)
        OnCertificateError(this, browser, certError, requestUrl, sslInfo, callback, result);
    return result;
}

void TChromiumCore::Internal_OnRenderProcessTerminated(const ICefBrowser& browser,
                                                       TCefTerminationStatus status) {
    if (OnRenderProcessTerminated)
        OnRenderProcessTerminated(this, browser, status);
}

TCefReturnValue TChromiumCore::Internal_OnBeforeResourceLoad(const ICefBrowser& browser,
                                                             const ICefFrame& frame,
                                                             const ICefRequest& request,
                                                             const ICefRequestCallback& callback) {
    if (request != nullptr) {
        const std::lock_guard<std::mutex> lock(FRequestSettingsLock);
        if (FAddCustomHeader)
            request->SetHeaderByName(FCustomHeaderName, FCustomHeaderValue, false);
        if (!FSendReferrer)
            request->SetReferrer(QString(), TCefRequest::REFERRER_POLICY_NO_REFERRER);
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

void TChromiumCore::Internal_OnExecuteTaskOnCefThread(uint32_t aTaskID) {
    if (OnExecuteTaskOnCefThread)
        OnExecuteTaskOnCefThread(this, aTaskID);
}

// Which handlers a browser gets.

bool TChromiumCore::MustCreateLoadHandler() const {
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
    return static_cast<bool>(OnFindResult);
}

bool TChromiumCore::MustCreateResourceRequestHandler() const {
    if (OnBeforeResourceLoad)
        return true;
    const std::lock_guard<std::mutex> lock(FRequestSettingsLock);
    return FAddCustomHeader || !FSendReferrer;
}

} // namespace plat
