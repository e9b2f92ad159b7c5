#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QObject>
#include <QPoint>
#include <QString>

#include "platform/cef/CefBrowserRef.h"
#include "platform/cef/CefContextMenuParams.h"
#include "platform/cef/CefKeyEvent.h"
#include "platform/cef/CefMenuModel.h"
#include "platform/cef/CefNavigationEntry.h"
#include "platform/cef/CefEventsCallback.h"
#include "platform/cef/CefRequestContextRef.h"
#include "platform/cef/ChromiumEvents.h"
#include "platform/cef/ChromiumOptions.h"
#include "platform/cef/ChromiumPreferences.h"
#include "platform/cef/ChromiumZoom.h"
#include "platform/cef/CustomClientHandler.h"

namespace plat {

class TCefImageDownloader;
class TChromiumCore;

// The browser component: owns one browser, creates it, commands it and raises an event for every
// callback of it. Its life cycle: empty, requested (CreateBrowser answered true), initialised
// (OnAfterCreated adopted the browser), closing (OnClose let the close go on), closed (after
// OnBeforeClose). A component that has begun to close never makes another browser.
//
// Events are raised on the GUI thread, except OnBeforeResourceLoad, which comes on the thread of
// Qt WebEngine's request interceptors and must neither block nor touch widgets. An event answers
// through its last argument; an event not assigned leaves the starting value (false, except that
// OnBeforeResourceLoad starts as RV_CONTINUE).
class TChromiumCore : public QObject, public IChromiumEvents {
    Q_OBJECT

public:
    using TOnLoadStart = std::function<void(TChromiumCore*, const ICefBrowser&, const ICefFrame&, uint32_t)>;
    using TOnLoadEnd = std::function<void(TChromiumCore*, const ICefBrowser&, const ICefFrame&, int32_t)>;
    using TOnLoadError = std::function<void(TChromiumCore*, const ICefBrowser&, const ICefFrame&, int32_t,
                                            const QString&, const QString&)>;
    using TOnLoadingStateChange = std::function<void(TChromiumCore*, const ICefBrowser&, bool, bool, bool)>;
    using TOnAddressChange =
        std::function<void(TChromiumCore*, const ICefBrowser&, const ICefFrame&, const QString&)>;
    using TOnTitleChange = std::function<void(TChromiumCore*, const ICefBrowser&, const QString&)>;
    using TOnFavIconUrlChange = std::function<void(TChromiumCore*, const ICefBrowser&, const QStringList&)>;
    using TOnFullScreenModeChange = std::function<void(TChromiumCore*, const ICefBrowser&, bool)>;
    using TOnStatusMessage = std::function<void(TChromiumCore*, const ICefBrowser&, const QString&)>;
    using TOnConsoleMessage = std::function<void(TChromiumCore*, const ICefBrowser&, uint32_t, const QString&,
                                                 const QString&, int32_t, bool&)>;
    using TOnLoadingProgressChange = std::function<void(TChromiumCore*, const ICefBrowser&, double)>;
    using TOnBeforeDownload = std::function<void(TChromiumCore*, const ICefBrowser&, const ICefDownloadItem&,
                                                 const QString&, const ICefBeforeDownloadCallback&)>;
    using TOnDownloadUpdated = std::function<void(TChromiumCore*, const ICefBrowser&, const ICefDownloadItem&,
                                                  const ICefDownloadItemCallback&)>;
    using TOnJsdialog =
        std::function<void(TChromiumCore*, const ICefBrowser&, const QString&, TCefJsDialogType,
                           const QString&, const QString&, const ICefJsDialogCallback&, bool&, bool&)>;
    using TOnResetDialogState = std::function<void(TChromiumCore*, const ICefBrowser&)>;
    using TOnDialogClosed = std::function<void(TChromiumCore*, const ICefBrowser&)>;
    using TOnBeforePopup =
        std::function<void(TChromiumCore*, const ICefBrowser&, const ICefFrame&, const QString&,
                           const QString&, TCefWindowOpenDisposition, bool, const TCefPopupFeatures&,
                           TCefWindowInfo&, ICefClient&, bool&, bool&)>;
    using TOnAfterCreated = std::function<void(TChromiumCore*, const ICefBrowser&)>;
    using TOnBeforeClose = std::function<void(TChromiumCore*, const ICefBrowser&)>;
    using TOnClose = std::function<void(TChromiumCore*, const ICefBrowser&, TCefCloseBrowserAction&)>;
    using TOnBeforeBrowse = std::function<void(TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                               const ICefRequest&, bool, bool, bool&)>;
    using TOnGetAuthCredentials =
        std::function<void(TChromiumCore*, const ICefBrowser&, const QString&, bool, const QString&, int32_t,
                           const QString&, const QString&, const ICefAuthCallback&, bool&)>;
    using TOnCertificateError =
        std::function<void(TChromiumCore*, const ICefBrowser&, int32_t, const QString&, const ICefSslInfo&,
                           const ICefRequestCallback&, bool&)>;
    using TOnSelectClientCertificate =
        std::function<void(TChromiumCore*, const ICefBrowser&, bool, const QString&, int32_t,
                           const QList<QSslCertificate>&, const ICefSelectClientCertificateCallback&, bool&)>;
    using TOnRenderProcessTerminated =
        std::function<void(TChromiumCore*, const ICefBrowser&, TCefTerminationStatus)>;
    using TOnBeforeResourceLoad =
        std::function<void(TChromiumCore*, const ICefBrowser&, const ICefFrame&, const ICefRequest&,
                           const ICefRequestCallback&, TCefReturnValue&)>;
    using TOnFindResult = std::function<void(TChromiumCore*, const ICefBrowser&, int32_t, int32_t,
                                             const QRect*, int32_t, bool)>;
    using TOnPdfPrintFinishedEvent = std::function<void(TChromiumCore*, bool)>;
    using TOnTextResultAvailableEvent = std::function<void(TChromiumCore*, const QString&)>;
    using TOnExecuteTaskOnCefThread = std::function<void(TChromiumCore*, uint32_t)>;
    using TOnRenderViewReady = std::function<void(TChromiumCore*, const ICefBrowser&)>;
    using TOnTakeFocus = std::function<void(TChromiumCore*, const ICefBrowser&, bool)>;
    using TOnSetFocus = std::function<void(TChromiumCore*, const ICefBrowser&, TCefFocusSource, bool&)>;
    using TOnGotFocus = std::function<void(TChromiumCore*, const ICefBrowser&)>;
    using TOnBeforeContextMenu = std::function<void(TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                                    const ICefContextMenuParams&, const ICefMenuModel&)>;
    using TOnRunContextMenu =
        std::function<void(TChromiumCore*, const ICefBrowser&, const ICefFrame&, const ICefContextMenuParams&,
                           const ICefMenuModel&, const ICefRunContextMenuCallback&, bool&)>;
    using TOnContextMenuCommand = std::function<void(TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                                     const ICefContextMenuParams&, int32_t, uint32_t, bool&)>;
    using TOnContextMenuDismissed = std::function<void(TChromiumCore*, const ICefBrowser&, const ICefFrame&)>;
    using TOnPreKeyEvent = std::function<void(TChromiumCore*, const ICefBrowser&, const TCefKeyEvent*,
                                              QKeyEvent*, bool&, bool&)>;
    using TOnKeyEvent =
        std::function<void(TChromiumCore*, const ICefBrowser&, const TCefKeyEvent*, QKeyEvent*, bool&)>;
    using TOnFileDialog =
        std::function<void(TChromiumCore*, const ICefBrowser&, uint32_t, const QString&, const QString&,
                           const QStringList&, int32_t, const ICefFileDialogCallback&, bool&)>;
    using TOnRequestContextInitialized = std::function<void(TChromiumCore*, const ICefRequestContext&)>;
    using TOnResolvedHostAvailable = std::function<void(TChromiumCore*, int32_t, const QStringList&)>;
    using TOnNavigationVisitorResultAvailable =
        std::function<void(TChromiumCore*, const ICefNavigationEntry&, bool, int32_t, int32_t, bool&)>;
    using TOnDownloadImageFinished =
        std::function<void(TChromiumCore*, const QString&, int32_t, const QImage&)>;
    using TOnZoomPctAvailable = std::function<void(TChromiumCore*, double)>;
    using TOnDragEnter =
        std::function<void(TChromiumCore*, const ICefBrowser&, const ICefDragData&, uint32_t, bool&)>;
    using TOnPrefsAvailable = std::function<void(TChromiumCore*, bool)>;

    explicit TChromiumCore(QObject* aOwner = nullptr);
    ~TChromiumCore() override;

    // Makes the browser: a child of aWindowInfo.Parent, or windowless without one; in aContext, or
    // in the application object's profile. It arrives through OnAfterCreated. False when the
    // runtime's context is not ready, a browser or client already exists, or the component has
    // begun to close.
    [[nodiscard]] virtual bool CreateBrowser(const TCefWindowInfo& aWindowInfo,
                                             const ICefRequestContext& aContext = nullptr);
    // A client for a browser that another browser's pop-up request makes on this component's
    // behalf (OnBeforePopup); false when the component has one already or is closing.
    [[nodiscard]] bool CreateClientHandler(ICefClient& aClient, bool aIsOSR);
    // Without force the page's unload handlers run first and may keep it open.
    void CloseBrowser(bool aForceClose);

    [[nodiscard]] bool Initialized() const { return FInitialized && !FClosing && FBrowser != nullptr; }
    [[nodiscard]] bool HasBrowser() const { return FBrowser != nullptr; }
    [[nodiscard]] bool HasClientHandler() const { return FHandler != nullptr; }
    [[nodiscard]] const ICefBrowser& Browser() const { return FBrowser; }
    [[nodiscard]] int32_t BrowserId() const { return FBrowserId; }
    [[nodiscard]] const ICefClient& CefClient() const { return FHandler; }
    [[nodiscard]] const TCefWindowInfo& CefWindowInfo() const { return FWindowInfo; }
    [[nodiscard]] const QString& DefaultUrl() const { return FDefaultUrl; }
    void SetDefaultUrl(const QString& aUrl) { FDefaultUrl = aUrl; }

    // Navigation and commands; each does nothing (or answers its neutral value) unless Initialized.
    // Qt WebEngine 6.4 has no frame objects: a frame name other than empty (the main frame)
    // names no frame, so the command does nothing.
    void LoadURL(const QString& aURL, const QString& aFrameName = QString());
    // The text as a data: address of type text/html in UTF-8; nothing for an empty text.
    void LoadString(const QString& aHTML, const QString& aFrameName = QString());
    void GoBack();
    void GoForward();
    void Reload();
    void ReloadIgnoreCache();
    void StopLoad();
    void StartDownload(const QString& aURL);
    void Find(int32_t aIdentifier, const QString& aSearchText, bool aForward, bool aMatchCase,
              bool aFindNext);
    void StopFinding(bool aClearSelection);
    void ExitFullscreen();
    void SetFocus(bool aFocus);
    // The page's text (RetrieveText) or HTML source arrives as OnTextResultAvailable.
    void RetrieveText();
    void RetrieveHTML();
    void ExecuteJavaScript(const QString& aCode, const QString& aScriptURL = QString(),
                           int32_t aStartLine = 0);
    // The result arrives as OnPdfPrintFinished.
    void PrintToPDF(const QString& aFilePath);
    // Raises OnExecuteTaskOnCefThread(aTaskID) on that runtime thread; whether it was posted.
    [[nodiscard]] bool ExecuteTaskOnCefThread(TCefThreadId aCefThreadId, uint32_t aTaskID,
                                              int64_t aDelayMs = 0);

    // Developer tools for the browser: a child of aWindowInfo->Parent filling its Bounds, or a
    // window of their own without one. Qt inspects no element at a point: aInspectElementAt is kept
    // for the callers and not used.
    void ShowDevTools(const QPoint& aInspectElementAt, const TCefWindowInfo* aWindowInfo = nullptr);
    void CloseDevTools();
    [[nodiscard]] bool HasDevTools() const;
    // The current history entry; nullptr unless Initialized.
    [[nodiscard]] ICefNavigationEntry VisibleNavigationEntry() const;
    // Raises OnNavigationVisitorResultAvailable for each history entry (or the current one) until
    // the event answers false; false unless Initialized.
    bool GetNavigationEntries(bool aCurrentOnly);
    // The answer arrives as OnResolvedHostAvailable; nothing unless Initialized or for an empty address.
    void ResolveHost(const QString& aURL);
    // The answer arrives as OnDownloadImageFinished; see TCefImageDownloader for how the image comes.
    // Qt gives no icon of its own by address: aIsFavicon changes nothing.
    void DownloadImage(const QString& aImageUrl, bool aIsFavicon, uint32_t aMaxImageSize, bool aBypassCache);

    // Zoom, raising OnZoomPctAvailable after each change. Off the GUI thread a change is posted there
    // and applied later, and only while Initialized.
    [[nodiscard]] double ZoomLevel() const;
    [[nodiscard]] double ZoomPct() const;
    [[nodiscard]] uint8_t ZoomStep() const { return FZoom.Step(); }
    void SetZoomLevel(double aValue);
    void SetZoomPct(double aValue);
    void SetZoomStep(uint8_t aValue);
    void IncZoomStep();
    void DecZoomStep();
    void IncZoomPct();
    void DecZoomPct();
    void ResetZoomStep() { SetZoomStep(TChromiumZoom::ZOOM_STEP_DEF); }
    void ResetZoomLevel() { SetZoomLevel(0); }
    void ResetZoomPct() { SetZoomPct(TChromiumZoom::ZoomStepValues[TChromiumZoom::ZOOM_STEP_DEF]); }
    void ReadZoom();

    // The preferences Qt WebEngine can hold (see TChromiumPreferences). A change reaches the
    // browser's profile at its next navigation, or at once through UpdatePreferences.
    [[nodiscard]] bool HyperlinkAuditing() const { return FPreferences.HyperlinkAuditing(); }
    void SetHyperlinkAuditing(bool aValue) { FPreferences.SetHyperlinkAuditing(aValue); }
    [[nodiscard]] bool SpellChecking() const { return FPreferences.SpellChecking(); }
    void SetSpellChecking(bool aValue) { FPreferences.SetSpellChecking(aValue); }
    [[nodiscard]] QString SpellCheckerDicts() const { return FPreferences.SpellCheckerDicts(); }
    void SetSpellCheckerDicts(const QString& aValue) { FPreferences.SetSpellCheckerDicts(aValue); }
    [[nodiscard]] QString AcceptLanguageList() const { return FPreferences.AcceptLanguageList(); }
    void SetAcceptLanguageList(const QString& aValue) { FPreferences.SetAcceptLanguageList(aValue); }
    [[nodiscard]] TCefWebRTCHandlingPolicy WebRTCIPHandlingPolicy() const {
        return FPreferences.WebRTCIPHandlingPolicy();
    }
    void SetWebRTCIPHandlingPolicy(TCefWebRTCHandlingPolicy aValue) {
        FPreferences.SetWebRTCIPHandlingPolicy(aValue);
    }
    // Google searches forced to safe search and YouTube's restriction (TSafeSearchRules) hold for
    // every request of the browser from the change on.
    [[nodiscard]] bool SafeSearch() const { return FPreferences.SafeSearch(); }
    void SetSafeSearch(bool aValue);
    [[nodiscard]] int32_t YouTubeRestrict() const { return FPreferences.YouTubeRestrict(); }
    void SetYouTubeRestrict(int32_t aValue);
    // False refuses every print of the page: the program's commands, the page's window.print() and
    // PrintToPDF, whose end is then told as a failure.
    [[nodiscard]] bool PrintingEnabled() const { return FPreferences.PrintingEnabled(); }
    void SetPrintingEnabled(bool aValue);
    // Both work from a task posted to the GUI thread, and only while Initialized. The saved file
    // holds one line per preference of the browser's profile; OnPrefsAvailable tells whether it was
    // written.
    void UpdatePreferences();
    void SavePreferences(const QString& aFileName);

    [[nodiscard]] bool IsLoading() const;
    [[nodiscard]] bool CanGoBack() const;
    [[nodiscard]] bool CanGoForward() const;
    [[nodiscard]] bool IsPopUp() const;
    [[nodiscard]] QString DocumentURL() const;
    // The profile's folder, or the application object's cache folder before the browser exists.
    [[nodiscard]] QString RequestContextCache() const;
    [[nodiscard]] bool RequestContextIsGlobal() const;

    // A header added to every request, when both texts are set.
    [[nodiscard]] QString CustomHeaderName() const;
    [[nodiscard]] QString CustomHeaderValue() const;
    void SetCustomHeaderName(const QString& aValue);
    void SetCustomHeaderValue(const QString& aValue);
    // False sends no referrer with any request.
    [[nodiscard]] bool SendReferrer() const;
    void SetSendReferrer(bool aValue);
    // The browser's own options over its profile's, written into its page when it arrives.
    TChromiumOptions Options;
    TChromiumFontOptions FontOptions;
    // The page layout of every PrintToPDF.
    TPDFPrintOptions PDFPrintOptions;
    // 3 (fixed servers) answers a proxy's log-in with the user name and password below.
    int32_t ProxyType {2};
    QString ProxyUsername;
    QString ProxyPassword;

    // IChromiumEvents.
    void Internal_OnLoadingStateChange(const ICefBrowser& browser, bool isLoading, bool canGoBack,
                                       bool canGoForward) override;
    void Internal_OnLoadStart(const ICefBrowser& browser, const ICefFrame& frame,
                              uint32_t transitionType) override;
    void Internal_OnLoadEnd(const ICefBrowser& browser, const ICefFrame& frame,
                            int32_t httpStatusCode) override;
    void Internal_OnLoadError(const ICefBrowser& browser, const ICefFrame& frame, int32_t errorCode,
                              const QString& errorText, const QString& failedUrl) override;
    void Internal_OnAddressChange(const ICefBrowser& browser, const ICefFrame& frame,
                                  const QString& url) override;
    void Internal_OnTitleChange(const ICefBrowser& browser, const QString& title) override;
    void Internal_OnFavIconUrlChange(const ICefBrowser& browser, const QStringList& iconUrls) override;
    void Internal_OnFullScreenModeChange(const ICefBrowser& browser, bool fullscreen) override;
    void Internal_OnStatusMessage(const ICefBrowser& browser, const QString& value) override;
    bool Internal_OnConsoleMessage(const ICefBrowser& browser, uint32_t level, const QString& message,
                                   const QString& source, int32_t line) override;
    void Internal_OnLoadingProgressChange(const ICefBrowser& browser, double progress) override;
    void Internal_OnBeforeDownload(const ICefBrowser& browser, const ICefDownloadItem& downloadItem,
                                   const QString& suggestedName,
                                   const ICefBeforeDownloadCallback& callback) override;
    void Internal_OnDownloadUpdated(const ICefBrowser& browser, const ICefDownloadItem& downloadItem,
                                    const ICefDownloadItemCallback& callback) override;
    bool Internal_OnJsdialog(const ICefBrowser& browser, const QString& originUrl,
                             TCefJsDialogType dialogType, const QString& messageText,
                             const QString& defaultPromptText, const ICefJsDialogCallback& callback,
                             bool& suppressMessage) override;
    void Internal_OnResetDialogState(const ICefBrowser& browser) override;
    void Internal_OnDialogClosed(const ICefBrowser& browser) override;
    bool Internal_OnBeforePopup(const ICefBrowser& browser, const ICefFrame& frame, const QString& targetUrl,
                                const QString& targetFrameName, TCefWindowOpenDisposition targetDisposition,
                                bool userGesture, const TCefPopupFeatures& popupFeatures,
                                TCefWindowInfo& windowInfo, ICefClient& client,
                                bool& noJavascriptAccess) override;
    void Internal_OnAfterCreated(const ICefBrowser& browser) override;
    void Internal_OnBeforeClose(const ICefBrowser& browser) override;
    bool Internal_OnClose(const ICefBrowser& browser) override;
    bool Internal_OnBeforeBrowse(const ICefBrowser& browser, const ICefFrame& frame,
                                 const ICefRequest& request, bool user_gesture, bool isRedirect) override;
    bool Internal_OnGetAuthCredentials(const ICefBrowser& browser, const QString& originUrl, bool isProxy,
                                       const QString& host, int32_t port, const QString& realm,
                                       const QString& scheme, const ICefAuthCallback& callback) override;
    bool Internal_OnCertificateError(const ICefBrowser& browser, int32_t certError, const QString& requestUrl,
                                     const ICefSslInfo& sslInfo,
                                     const ICefRequestCallback& callback) override;
    bool Internal_OnSelectClientCertificate(const ICefBrowser& browser, bool isProxy, const QString& host,
                                            int32_t port, const QList<QSslCertificate>& certificates,
                                            const ICefSelectClientCertificateCallback& callback) override;
    void Internal_OnRenderProcessTerminated(const ICefBrowser& browser,
                                            TCefTerminationStatus status) override;
    TCefReturnValue Internal_OnBeforeResourceLoad(const ICefBrowser& browser, const ICefFrame& frame,
                                                  const ICefRequest& request,
                                                  const ICefRequestCallback& callback) override;
    void Internal_OnFindResult(const ICefBrowser& browser, int32_t identifier, int32_t count,
                               const QRect* selectionRect, int32_t activeMatchOrdinal,
                               bool finalUpdate) override;
    void Internal_OnPdfPrintFinished(bool aResultOK) override;
    void Internal_OnTextResultAvailable(const QString& aText) override;
    void Internal_OnExecuteTaskOnCefThread(uint32_t aTaskID) override;
    void Internal_OnRenderViewReady(const ICefBrowser& browser) override;
    void Internal_OnTakeFocus(const ICefBrowser& browser, bool next) override;
    bool Internal_OnSetFocus(const ICefBrowser& browser, TCefFocusSource source) override;
    void Internal_OnGotFocus(const ICefBrowser& browser) override;
    void Internal_OnBeforeContextMenu(const ICefBrowser& browser, const ICefFrame& frame,
                                      const ICefContextMenuParams& params,
                                      const ICefMenuModel& model) override;
    bool Internal_OnRunContextMenu(const ICefBrowser& browser, const ICefFrame& frame,
                                   const ICefContextMenuParams& params, const ICefMenuModel& model,
                                   const ICefRunContextMenuCallback& callback) override;
    bool Internal_OnContextMenuCommand(const ICefBrowser& browser, const ICefFrame& frame,
                                       const ICefContextMenuParams& params, int32_t commandId,
                                       uint32_t eventFlags) override;
    void Internal_OnContextMenuDismissed(const ICefBrowser& browser, const ICefFrame& frame) override;
    bool Internal_OnPreKeyEvent(const ICefBrowser& browser, const TCefKeyEvent* event, QKeyEvent* osEvent,
                                bool& isKeyboardShortcut) override;
    bool Internal_OnKeyEvent(const ICefBrowser& browser, const TCefKeyEvent* event,
                             QKeyEvent* osEvent) override;
    bool Internal_OnFileDialog(const ICefBrowser& browser, uint32_t mode, const QString& title,
                               const QString& defaultFilePath, const QStringList& acceptFilters,
                               int32_t selectedAcceptFilter, const ICefFileDialogCallback& callback) override;
    void Internal_OnRequestContextInitialized(const ICefRequestContext& request_context) override;
    void Internal_OnResolvedHostAvailable(int32_t result, const QStringList& resolvedIps) override;
    bool Internal_OnNavigationVisitorResultAvailable(const ICefNavigationEntry& entry, bool current,
                                                     int32_t index, int32_t total) override;
    void Internal_OnDownloadImageFinished(const QString& imageUrl, int32_t httpStatusCode,
                                          const QImage& image) override;
    bool Internal_OnDragEnter(const ICefBrowser& browser, const ICefDragData& dragData,
                              uint32_t mask) override;
    void Internal_ApplyPreferences(const ICefBrowser& aBrowser) override;
    void Internal_UpdatePreferences() override;
    bool Internal_SavePreferences() override;
    void Internal_UpdateZoomStep(bool aInc) override;
    void Internal_UpdateZoomPct(bool aInc) override;
    void Internal_SetZoomLevel(double aValue) override;
    void Internal_SetZoomPct(double aValue) override;
    void Internal_SetZoomStep(uint8_t aValue) override;
    void Internal_ReadZoom() override;
    [[nodiscard]] bool MustCreateLoadHandler() const override;
    [[nodiscard]] bool MustCreateDisplayHandler() const override;
    [[nodiscard]] bool MustCreateDownloadHandler() const override;
    [[nodiscard]] bool MustCreateJsDialogHandler() const override;
    [[nodiscard]] bool MustCreateLifeSpanHandler() const override { return true; }
    [[nodiscard]] bool MustCreateRequestHandler() const override { return true; }
    [[nodiscard]] bool MustCreateFindHandler() const override;
    // Also when a custom header or the no-referrer rule is set, so that they hold with no event.
    [[nodiscard]] bool MustCreateResourceRequestHandler() const override;
    [[nodiscard]] bool MustCreateFocusHandler() const override;
    [[nodiscard]] bool MustCreateContextMenuHandler() const override;
    [[nodiscard]] bool MustCreateDialogHandler() const override;
    [[nodiscard]] bool MustCreateKeyboardHandler() const override;
    [[nodiscard]] bool MustCreateDragHandler() const override { return OnDragEnter != nullptr; }

    // Events; assign them before CreateBrowser: the handler of an event's kind is made with the
    // browser only when one of its events is assigned.
    TOnLoadStart OnLoadStart;
    TOnLoadEnd OnLoadEnd;
    TOnLoadError OnLoadError;
    TOnLoadingStateChange OnLoadingStateChange;
    TOnAddressChange OnAddressChange;
    TOnTitleChange OnTitleChange;
    TOnFavIconUrlChange OnFavIconUrlChange;
    TOnFullScreenModeChange OnFullScreenModeChange;
    TOnStatusMessage OnStatusMessage;
    TOnConsoleMessage OnConsoleMessage;
    TOnLoadingProgressChange OnLoadingProgressChange;
    TOnBeforeDownload OnBeforeDownload;
    TOnDownloadUpdated OnDownloadUpdated;
    TOnJsdialog OnJsdialog;
    TOnResetDialogState OnResetDialogState;
    TOnDialogClosed OnDialogClosed;
    TOnBeforePopup OnBeforePopup;
    TOnAfterCreated OnAfterCreated;
    TOnBeforeClose OnBeforeClose;
    TOnClose OnClose;
    TOnBeforeBrowse OnBeforeBrowse;
    TOnGetAuthCredentials OnGetAuthCredentials;
    TOnCertificateError OnCertificateError;
    TOnSelectClientCertificate OnSelectClientCertificate;
    TOnRenderProcessTerminated OnRenderProcessTerminated;
    // Assigned before the browser is made, and not changed while it lives: it is called off the GUI thread.
    TOnBeforeResourceLoad OnBeforeResourceLoad;
    TOnFindResult OnFindResult;
    TOnPdfPrintFinishedEvent OnPdfPrintFinished;
    TOnTextResultAvailableEvent OnTextResultAvailable;
    TOnExecuteTaskOnCefThread OnExecuteTaskOnCefThread;
    TOnRenderViewReady OnRenderViewReady;
    TOnTakeFocus OnTakeFocus;
    TOnSetFocus OnSetFocus;
    TOnGotFocus OnGotFocus;
    // Without an owner's menu the layer shows the model as a Qt menu.
    TOnBeforeContextMenu OnBeforeContextMenu;
    TOnRunContextMenu OnRunContextMenu;
    TOnContextMenuCommand OnContextMenuCommand;
    TOnContextMenuDismissed OnContextMenuDismissed;
    TOnPreKeyEvent OnPreKeyEvent;
    TOnKeyEvent OnKeyEvent;
    // Unhandled, Qt's own file chooser shows.
    TOnFileDialog OnFileDialog;
    // Raised from the event loop once the browser's context is ready, when assigned before CreateBrowser.
    TOnRequestContextInitialized OnRequestContextInitialized;
    TOnResolvedHostAvailable OnResolvedHostAvailable;
    TOnNavigationVisitorResultAvailable OnNavigationVisitorResultAvailable;
    TOnDownloadImageFinished OnDownloadImageFinished;
    TOnZoomPctAvailable OnZoomPctAvailable;
    // A drag from another program entering the view; answering true refuses it.
    TOnDragEnter OnDragEnter;
    // Raised from the event loop after a save.
    TOnPrefsAvailable OnPrefsAvailable;

protected:
    // Fills FWindowInfo for a new browser.
    virtual void PrepareWindowInfo(const TCefWindowInfo& aWindowInfo);

private:
    [[nodiscard]] bool CreateClientHandler(bool aIsOSR);
    void DestroyClientHandler();
    [[nodiscard]] ICefEventsCallback TrackCallback(const QString& aContext);
    [[nodiscard]] bool IsOwnBrowser(const ICefBrowser& aBrowser) const;
    void ApplyRequestSettings();
    // Runs aWork on the GUI thread: at once when already there, otherwise as a task posted there
    // while Initialized.
    void RunZoomTask(const QString& aContext, const std::function<void(IChromiumEvents&)>& aWork);
    void ApplyZoomLevel(double aLevel);
    void RaiseZoomPct(double aPct);

    ICefClient FHandler;
    ICefBrowser FBrowser;
    int32_t FBrowserId {0};
    QString FDefaultUrl {QStringLiteral("about:blank")};
    bool FIsOSR {false};
    bool FInitialized {false};
    bool FClosing {false};
    TCefWindowInfo FWindowInfo;
    // Tasks may be posted from other threads.
    std::mutex FCallbacksLock;
    std::vector<std::weak_ptr<TCefEventsCallback>> FCallbacks;
    TChromiumZoom FZoom;
    TChromiumPreferences FPreferences;
    QString FPrefsFileName;
    std::unique_ptr<TCefImageDownloader> FImageDownloader;

    // Read by the request interceptor off the GUI thread.
    mutable std::mutex FRequestSettingsLock;
    QString FCustomHeaderName;
    QString FCustomHeaderValue;
    bool FAddCustomHeader {false};
    bool FSendReferrer {true};
};

} // namespace plat
