#pragma once

#include <cstdint>
#include <memory>

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include "platform/cef/CefAuthCallback.h"
#include "platform/cef/CefBeforeDownloadCallback.h"
#include "platform/cef/CefDownloadItem.h"
#include "platform/cef/CefDownloadItemCallback.h"
#include "platform/cef/CefFileDialogCallback.h"
#include "platform/cef/CefJsDialogCallback.h"
#include "platform/cef/CefRequest.h"
#include "platform/cef/CefRequestCallback.h"
#include "platform/cef/CefRequestContextRef.h"
#include "platform/cef/CefRunContextMenuCallback.h"
#include "platform/cef/CefSelectClientCertificateCallback.h"
#include "platform/cef/CefSslInfo.h"
#include "platform/cef/CefTypes.h"

class QKeyEvent;
class QWidget;

namespace plat {

class TCefBrowserRef;
class TCustomClientHandler;
using ICefBrowser = std::shared_ptr<TCefBrowserRef>;
using ICefClient = std::shared_ptr<TCustomClientHandler>;
class TCefContextMenuParams;
class TCefMenuModel;
class TCefNavigationEntry;
struct TCefKeyEvent;
using ICefContextMenuParams = std::shared_ptr<TCefContextMenuParams>;
using ICefMenuModel = std::shared_ptr<TCefMenuModel>;
using ICefNavigationEntry = std::shared_ptr<TCefNavigationEntry>;

// Qt WebEngine 6.4 gives no frame objects, so that argument is always null; the request's resource
// type tells a main frame from a sub-frame.
class TCefFrameRef;
using ICefFrame = std::shared_ptr<TCefFrameRef>;
using ICefSslInfo = std::shared_ptr<TCefSslInfo>;
class TCefDragData;
using ICefDragData = std::shared_ptr<TCefDragData>;

// A new window a page asks for; a member is meaningful only when its ...Set flag is.
struct TCefPopupFeatures {
    int32_t x {0};
    bool xSet {false};
    int32_t y {0};
    bool ySet {false};
    int32_t width {0};
    bool widthSet {false};
    int32_t height {0};
    bool heightSet {false};
};

// Where a browser shows: a child of Parent filling Bounds, or, without a parent, no window at
// all (a windowless browser whose page still loads and runs).
struct TCefWindowInfo {
    QWidget* Parent {nullptr};
    QRect Bounds;
    QString WindowName;
    bool Windowless {true};
};

// The one interface through which the layer's handler, callback and task objects report to the
// browser component. Holders keep it as a plain pointer, never own it, and forget it when told
// (RemoveReferences); an operation with a result gets the holder's default while none is held.
// Page events come on the GUI thread; Internal_OnBeforeResourceLoad comes on the thread Qt
// WebEngine runs its request interceptors on, and must neither block nor touch widgets.
class IChromiumEvents {
public:
    // Load.
    virtual void Internal_OnLoadingStateChange(const ICefBrowser& browser, bool isLoading, bool canGoBack,
                                               bool canGoForward) = 0;
    virtual void Internal_OnLoadStart(const ICefBrowser& browser, const ICefFrame& frame,
                                      uint32_t transitionType) = 0;
    virtual void Internal_OnLoadEnd(const ICefBrowser& browser, const ICefFrame& frame,
                                    int32_t httpStatusCode) = 0;
    virtual void Internal_OnLoadError(const ICefBrowser& browser, const ICefFrame& frame, int32_t errorCode,
                                      const QString& errorText, const QString& failedUrl) = 0;

    // Display.
    virtual void Internal_OnAddressChange(const ICefBrowser& browser, const ICefFrame& frame,
                                          const QString& url) = 0;
    virtual void Internal_OnTitleChange(const ICefBrowser& browser, const QString& title) = 0;
    virtual void Internal_OnFavIconUrlChange(const ICefBrowser& browser, const QStringList& iconUrls) = 0;
    virtual void Internal_OnFullScreenModeChange(const ICefBrowser& browser, bool fullscreen) = 0;
    virtual void Internal_OnStatusMessage(const ICefBrowser& browser, const QString& value) = 0;
    // True suppresses the message.
    virtual bool Internal_OnConsoleMessage(const ICefBrowser& browser, uint32_t level, const QString& message,
                                           const QString& source, int32_t line) = 0;
    // 0 to 1.
    virtual void Internal_OnLoadingProgressChange(const ICefBrowser& browser, double progress) = 0;

    // Downloads.
    virtual void Internal_OnBeforeDownload(const ICefBrowser& browser, const ICefDownloadItem& downloadItem,
                                           const QString& suggestedName,
                                           const ICefBeforeDownloadCallback& callback) = 0;
    virtual void Internal_OnDownloadUpdated(const ICefBrowser& browser, const ICefDownloadItem& downloadItem,
                                            const ICefDownloadItemCallback& callback) = 0;

    // JavaScript dialogs: true when the owner will answer through the callback.
    virtual bool Internal_OnJsdialog(const ICefBrowser& browser, const QString& originUrl,
                                     TCefJsDialogType dialogType, const QString& messageText,
                                     const QString& defaultPromptText, const ICefJsDialogCallback& callback,
                                     bool& suppressMessage) = 0;
    virtual void Internal_OnResetDialogState(const ICefBrowser& browser) = 0;
    virtual void Internal_OnDialogClosed(const ICefBrowser& browser) = 0;

    // Life span. OnBeforePopup answers true to cancel the pop-up; a client set in aClient shows it.
    virtual bool Internal_OnBeforePopup(const ICefBrowser& browser, const ICefFrame& frame,
                                        const QString& targetUrl, const QString& targetFrameName,
                                        TCefWindowOpenDisposition targetDisposition, bool userGesture,
                                        const TCefPopupFeatures& popupFeatures, TCefWindowInfo& windowInfo,
                                        ICefClient& client, bool& noJavascriptAccess) = 0;
    virtual void Internal_OnAfterCreated(const ICefBrowser& browser) = 0;
    virtual void Internal_OnBeforeClose(const ICefBrowser& browser) = 0;
    // False lets the close go on now.
    virtual bool Internal_OnClose(const ICefBrowser& browser) = 0;

    // Requests. OnBeforeBrowse answers true to cancel the navigation before it reaches the network.
    virtual bool Internal_OnBeforeBrowse(const ICefBrowser& browser, const ICefFrame& frame,
                                         const ICefRequest& request, bool user_gesture, bool isRedirect) = 0;
    // True when the owner will answer through the callback.
    virtual bool Internal_OnGetAuthCredentials(const ICefBrowser& browser, const QString& originUrl,
                                               bool isProxy, const QString& host, int32_t port,
                                               const QString& realm, const QString& scheme,
                                               const ICefAuthCallback& callback) = 0;
    // True when the owner will answer through the callback; otherwise the certificate is refused.
    virtual bool Internal_OnCertificateError(const ICefBrowser& browser, int32_t certError,
                                             const QString& requestUrl, const ICefSslInfo& sslInfo,
                                             const ICefRequestCallback& callback) = 0;
    // True when the owner will choose through the callback; otherwise the connection goes on
    // without a certificate. Asked only when there are certificates to offer.
    virtual bool Internal_OnSelectClientCertificate(const ICefBrowser& browser, bool isProxy,
                                                    const QString& host, int32_t port,
                                                    const QList<QSslCertificate>& certificates,
                                                    const ICefSelectClientCertificateCallback& callback) = 0;
    virtual void Internal_OnRenderProcessTerminated(const ICefBrowser& browser,
                                                    TCefTerminationStatus status) = 0;
    // A render process serves the browser's page now (a new one after the last ended).
    virtual void Internal_OnRenderViewReady(const ICefBrowser& browser) = 0;
    // Off the GUI thread; RV_CANCEL blocks the request. Qt asks synchronously, so
    // RV_CONTINUE_ASYNC counts as RV_CONTINUE and the callback is always null.
    virtual TCefReturnValue Internal_OnBeforeResourceLoad(const ICefBrowser& browser, const ICefFrame& frame,
                                                          const ICefRequest& request,
                                                          const ICefRequestCallback& callback) = 0;

    // Find.
    virtual void Internal_OnFindResult(const ICefBrowser& browser, int32_t identifier, int32_t count,
                                       const QRect* selectionRect, int32_t activeMatchOrdinal,
                                       bool finalUpdate) = 0;

    // Answers of callback and task objects.
    virtual void Internal_OnPdfPrintFinished(bool aResultOK) = 0;
    virtual void Internal_OnTextResultAvailable(const QString& aText) = 0;
    virtual void Internal_OnExecuteTaskOnCefThread(uint32_t aTaskID) = 0;

    // Focus: the page gives the focus away (Tab past its end, aNext false for Shift+Tab), is about
    // to take it (true refuses it) and has it.
    virtual void Internal_OnTakeFocus(const ICefBrowser& browser, bool next) = 0;
    virtual bool Internal_OnSetFocus(const ICefBrowser& browser, TCefFocusSource source) = 0;
    virtual void Internal_OnGotFocus(const ICefBrowser& browser) = 0;

    // Context menu. The model may be changed before the menu shows; RunContextMenu answers true when
    // the owner shows the menu itself and answers through the callback; ContextMenuCommand answers
    // true when the owner carried out the command itself.
    virtual void Internal_OnBeforeContextMenu(const ICefBrowser& browser, const ICefFrame& frame,
                                              const ICefContextMenuParams& params,
                                              const ICefMenuModel& model) = 0;
    virtual bool Internal_OnRunContextMenu(const ICefBrowser& browser, const ICefFrame& frame,
                                           const ICefContextMenuParams& params, const ICefMenuModel& model,
                                           const ICefRunContextMenuCallback& callback) = 0;
    virtual bool Internal_OnContextMenuCommand(const ICefBrowser& browser, const ICefFrame& frame,
                                               const ICefContextMenuParams& params, int32_t commandId,
                                               uint32_t eventFlags) = 0;
    virtual void Internal_OnContextMenuDismissed(const ICefBrowser& browser, const ICefFrame& frame) = 0;

    // Keyboard: before the page sees a key (true keeps it from the page) and after the page left it
    // unhandled (true when the owner used it). osEvent is Qt's event, valid during the call only.
    virtual bool Internal_OnPreKeyEvent(const ICefBrowser& browser, const TCefKeyEvent* event,
                                        QKeyEvent* osEvent, bool& isKeyboardShortcut) = 0;
    virtual bool Internal_OnKeyEvent(const ICefBrowser& browser, const TCefKeyEvent* event,
                                     QKeyEvent* osEvent) = 0;

    // A file chooser the page opens; true when the owner answers through the callback.
    virtual bool Internal_OnFileDialog(const ICefBrowser& browser, uint32_t mode, const QString& title,
                                       const QString& defaultFilePath, const QStringList& acceptFilters,
                                       int32_t selectedAcceptFilter,
                                       const ICefFileDialogCallback& callback) = 0;

    // Request context: ready for use.
    virtual void Internal_OnRequestContextInitialized(const ICefRequestContext& request_context) = 0;

    // Later answers: a host name resolved (result ERR_NONE or a network error), one entry of the
    // history (true visits the next), an image downloaded (a null image when it failed).
    virtual void Internal_OnResolvedHostAvailable(int32_t result, const QStringList& resolvedIps) = 0;
    virtual bool Internal_OnNavigationVisitorResultAvailable(const ICefNavigationEntry& entry, bool current,
                                                             int32_t index, int32_t total) = 0;
    virtual void Internal_OnDownloadImageFinished(const QString& imageUrl, int32_t httpStatusCode,
                                                  const QImage& image) = 0;

    // A drag from another program enters the view; true refuses it. aMask holds the runtime's
    // drag operations the drag allows.
    virtual bool Internal_OnDragEnter(const ICefBrowser& browser, const ICefDragData& dragData,
                                      uint32_t mask) = 0;

    // Preferences: written into a browser's profile (from the task of UpdatePreferences, when a
    // browser is made and at a navigation while a change waits), and saved as text.
    virtual void Internal_ApplyPreferences(const ICefBrowser& aBrowser) = 0;
    virtual void Internal_UpdatePreferences() = 0;
    virtual bool Internal_SavePreferences() = 0;

    // Zoom, run on the GUI thread, each ending with the zoom percentage event.
    virtual void Internal_UpdateZoomStep(bool aInc) = 0;
    virtual void Internal_UpdateZoomPct(bool aInc) = 0;
    virtual void Internal_SetZoomLevel(double aValue) = 0;
    virtual void Internal_SetZoomPct(double aValue) = 0;
    virtual void Internal_SetZoomStep(uint8_t aValue) = 0;
    virtual void Internal_ReadZoom() = 0;

    // Which handler objects a browser gets.
    [[nodiscard]] virtual bool MustCreateLoadHandler() const = 0;
    [[nodiscard]] virtual bool MustCreateDisplayHandler() const = 0;
    [[nodiscard]] virtual bool MustCreateDownloadHandler() const = 0;
    [[nodiscard]] virtual bool MustCreateJsDialogHandler() const = 0;
    [[nodiscard]] virtual bool MustCreateLifeSpanHandler() const = 0;
    [[nodiscard]] virtual bool MustCreateRequestHandler() const = 0;
    [[nodiscard]] virtual bool MustCreateFindHandler() const = 0;
    [[nodiscard]] virtual bool MustCreateResourceRequestHandler() const = 0;
    [[nodiscard]] virtual bool MustCreateFocusHandler() const = 0;
    [[nodiscard]] virtual bool MustCreateContextMenuHandler() const = 0;
    [[nodiscard]] virtual bool MustCreateDialogHandler() const = 0;
    [[nodiscard]] virtual bool MustCreateKeyboardHandler() const = 0;
    [[nodiscard]] virtual bool MustCreateDragHandler() const = 0;

protected:
    // Nobody deletes the component through its events.
    ~IChromiumEvents() = default;
};

} // namespace plat
