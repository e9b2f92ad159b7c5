#pragma once

#include <memory>

#include <QPointer>
#include <QString>

#include "platform/cef/ChromiumEvents.h"

class QWebEngineProfile;
class QWidget;

namespace plat {

class TCefWebPage;
class TCustomContextMenuHandler;
class TCustomDialogHandler;
class TCustomDisplayHandler;
class TCustomDownloadHandler;
class TCustomFindHandler;
class TCustomDragHandler;
class TCustomFocusHandler;
class TCustomJsDialogHandler;
class TCustomKeyboardHandler;
class TCustomLifeSpanHandler;
class TCustomLoadHandler;
class TCustomRequestHandler;
class TCustomResourceRequestHandler;

// The client of one browser: it makes the browser's page (and its view inside a parent widget),
// owns the handler objects that the events ask for when the browser is made, and lets go of the
// page when it goes, deleting it once no question of the page is waiting. GUI thread only.
class TCustomClientHandler {
public:
    explicit TCustomClientHandler(IChromiumEvents* aEvents);
    ~TCustomClientHandler();
    TCustomClientHandler(const TCustomClientHandler&) = delete;
    TCustomClientHandler& operator=(const TCustomClientHandler&) = delete;

    // Makes the browser in aProfile and loads aUrl (nothing for an empty one); the browser then
    // reaches the events through OnAfterCreated, from the event loop. A spare page it takes that has
    // loaded aUrl already is not loaded again: after OnAfterCreated that load's events come as a
    // load of aUrl would raise them. A spare page still loading about:blank is taken too, and the
    // browser starts once that load has ended. False when this client already has a browser, has been let go
    // of, or there is no profile.
    [[nodiscard]] bool CreateBrowser(QWebEngineProfile* aProfile, const TCefWindowInfo& aWindowInfo,
                                     const QString& aUrl, bool aPopup);
    // A page made on aProfile ahead of the first browser that shows one: it loads about:blank at
    // once, so its render process starts while the program still waits for other work, and the next
    // browser with a view on that profile takes it instead of a new page. Nothing when a spare page
    // exists or aProfile is nullptr. Answers the spare page (nullptr when there is none), which stays
    // this class's until a browser takes it.
    static TCefWebPage* PrepareSparePage(QWebEngineProfile* aProfile);
    // Deletes a spare page that no browser took, with its render process.
    static void ReleaseSparePage();
    // Makes the resource-request handler now if it is missing.
    void CreateResourceRequestHandler();
    // Every handler forgets the events; questions still open are refused.
    void RemoveReferences();

    [[nodiscard]] TCefWebPage* Page() const;
    [[nodiscard]] const ICefBrowser& Browser() const { return FBrowser; }
    [[nodiscard]] QWidget* View() const;

    [[nodiscard]] TCustomLoadHandler* LoadHandler() const { return FLoadHandler.get(); }
    [[nodiscard]] TCustomDisplayHandler* DisplayHandler() const { return FDisplayHandler.get(); }
    [[nodiscard]] TCustomDownloadHandler* DownloadHandler() const { return FDownloadHandler.get(); }
    [[nodiscard]] TCustomJsDialogHandler* JsDialogHandler() const { return FJsDialogHandler.get(); }
    [[nodiscard]] TCustomLifeSpanHandler* LifeSpanHandler() const { return FLifeSpanHandler.get(); }
    [[nodiscard]] TCustomRequestHandler* RequestHandler() const { return FRequestHandler.get(); }
    [[nodiscard]] TCustomFindHandler* FindHandler() const { return FFindHandler.get(); }
    [[nodiscard]] TCustomResourceRequestHandler* ResourceRequestHandler() const {
        return FResourceRequestHandler.get();
    }
    [[nodiscard]] TCustomFocusHandler* FocusHandler() const { return FFocusHandler.get(); }
    [[nodiscard]] TCustomContextMenuHandler* ContextMenuHandler() const { return FContextMenuHandler.get(); }
    [[nodiscard]] TCustomDialogHandler* DialogHandler() const { return FDialogHandler.get(); }
    [[nodiscard]] TCustomKeyboardHandler* KeyboardHandler() const { return FKeyboardHandler.get(); }
    [[nodiscard]] TCustomDragHandler* DragHandler() const { return FDragHandler.get(); }

private:
    // Makes the handlers the events ask for and the view, loads aUrl and tells the owner the
    // browser exists.
    void Start(const TCefWindowInfo& aWindowInfo, const QString& aUrl);
    void AfterCreated();
    // The page's load that ended before this browser took the page, reported as the browser's own
    // first load: the owner then sees what a load of its first address would have told it.
    void ReportShownLoad();

    IChromiumEvents* FEvents;
    QPointer<TCefWebPage> FPage;
    QPointer<QWidget> FView;
    ICefBrowser FBrowser;
    std::unique_ptr<TCustomLoadHandler> FLoadHandler;
    std::unique_ptr<TCustomDisplayHandler> FDisplayHandler;
    std::unique_ptr<TCustomDownloadHandler> FDownloadHandler;
    std::unique_ptr<TCustomJsDialogHandler> FJsDialogHandler;
    std::unique_ptr<TCustomLifeSpanHandler> FLifeSpanHandler;
    std::unique_ptr<TCustomRequestHandler> FRequestHandler;
    std::unique_ptr<TCustomFindHandler> FFindHandler;
    std::unique_ptr<TCustomResourceRequestHandler> FResourceRequestHandler;
    std::unique_ptr<TCustomFocusHandler> FFocusHandler;
    std::unique_ptr<TCustomContextMenuHandler> FContextMenuHandler;
    std::unique_ptr<TCustomDialogHandler> FDialogHandler;
    std::unique_ptr<TCustomKeyboardHandler> FKeyboardHandler;
    std::unique_ptr<TCustomDragHandler> FDragHandler;
};

} // namespace plat
