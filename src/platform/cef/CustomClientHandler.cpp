/*
 * Assembles a browser from a web page, an optional view and a handler for each kind of event that
 * the owner asks for, and takes it apart again. CreateBrowser gets the page, either new or the
 * process's spare one, and Start then makes the handlers, the view and the first load, at once or
 * when the spare page's blank load has ended. The owner hears of the new browser from a zero
 * timer, after Start has returned. FEvents is the link to the owner: once RemoveReferences has
 * cleared it, a pending Start or AfterCreated does nothing.
 */
#include "platform/cef/CustomClientHandler.h"

#include <atomic>

#include <QPointer>
#include <QTimer>
#include <QWebEngineView>

#include "platform/cef/CefBrowserRef.h"
#include "platform/cef/CefLog.h"
#include "platform/cef/CefRequestFilter.h"
#include "platform/cef/CefWebPage.h"
#include "platform/cef/CustomContextMenuHandler.h"
#include "platform/cef/CustomDialogHandler.h"
#include "platform/cef/CustomDisplayHandler.h"
#include "platform/cef/CustomDownloadHandler.h"
#include "platform/cef/CustomFindHandler.h"
#include "platform/cef/CustomDragHandler.h"
#include "platform/cef/CustomFocusHandler.h"
#include "platform/cef/CustomJsDialogHandler.h"
#include "platform/cef/CustomKeyboardHandler.h"
#include "platform/cef/CustomLifeSpanHandler.h"
#include "platform/cef/CustomLoadHandler.h"
#include "platform/cef/CustomRequestHandler.h"
#include "platform/cef/CustomResourceRequestHandler.h"

namespace plat {
namespace {

// Browser identifiers count from 1 in the process, as the runtime's do.
std::atomic<int32_t> LastBrowserId {0};

// The one spare page of the process (GUI thread only).
QPointer<TCefWebPage> SparePage;
// Whether the spare page's own blank load has ended.
bool SpareLoaded = false;

// The spare page when it was made on aProfile, now the caller's; aLoading tells whether its blank
// load is still going.
TCefWebPage* TakeSparePage(QWebEngineProfile* aProfile, bool& aLoading) {
    // A page belongs to its profile for life, so a spare page made on another profile is of no use
    // and stays where it is.
    if (SparePage == nullptr || SparePage->profile() != aProfile)
        return nullptr;
    TCefWebPage* page = SparePage.data();
    aLoading = !SpareLoaded;
    // Clearing the pointer hands the page over: ReleaseSparePage can no longer delete it, and
    // PrepareSparePage may make the next one.
    SparePage.clear();
    qCDebug(lcPlatformCef) << "chromium: browser" << page->Identifier() << "takes the spare page"
                           << (aLoading ? "while it loads" : "");
    return page;
}

} // namespace

TCustomClientHandler::TCustomClientHandler(IChromiumEvents* aEvents) : FEvents(aEvents) {}

// The owner is cut off first, so that nothing during the teardown calls into it. The page rule
// refers to the resource request handler and is therefore removed while that handler still exists.
// The handlers go before the view and the page that they were made for.
TCustomClientHandler::~TCustomClientHandler() {
    RemoveReferences();
    if (FPage != nullptr && FResourceRequestHandler != nullptr) {
        if (TCefRequestFilter* filter = TCefRequestFilter::Of(*FPage->profile()))
            filter->RemovePageRule(*FResourceRequestHandler);
    }
    FLoadHandler.reset();
    FDisplayHandler.reset();
    FDownloadHandler.reset();
    FJsDialogHandler.reset();
    FLifeSpanHandler.reset();
    FRequestHandler.reset();
    FFindHandler.reset();
    FResourceRequestHandler.reset();
    FFocusHandler.reset();
    FContextMenuHandler.reset();
    FDialogHandler.reset();
    FKeyboardHandler.reset();
    FDragHandler.reset();
    // Deferred, because this destructor may run inside an event that the view is still handling.
    if (FView != nullptr)
        FView->deleteLater();
    if (FPage != nullptr)
        FPage->DeleteWhenIdle();
}

// Answers whether a browser was set up, not whether it has started: with a spare page still
// loading it returns true while the handlers and the view do not exist yet. A second call on the
// same handler is refused as long as its page lives.
bool TCustomClientHandler::CreateBrowser(QWebEngineProfile* aProfile, const TCefWindowInfo& aWindowInfo,
                                         const QString& aUrl, bool aPopup) {
    if (FPage != nullptr || FEvents == nullptr || aProfile == nullptr)
        return false;
    // Only a browser with a view on the screen: a hidden one has no render process waiting for it.
    bool spareLoading = false;
    TCefWebPage* page = !aPopup && !aWindowInfo.Windowless && aWindowInfo.Parent != nullptr
                            ? TakeSparePage(aProfile, spareLoading)
                            : nullptr;
    // The spare page got its identifier when it was prepared, so identifiers need not follow the
    // order of creation: a spare page with 1 may be taken after a popup was given 2.
    if (page == nullptr)
        page = new TCefWebPage(aProfile, ++LastBrowserId, aPopup);
    FPage = page;
    FBrowser = std::make_shared<TCefBrowserRef>(page);
    // Must come before Start, since the delayed calls find their way back to this handler through
    // the page's client.
    page->SetClient(this);
    if (!spareLoading) {
        Start(aWindowInfo, aUrl);
        return true;
    }
    // The browser, its view too, starts once the spare page's blank load has ended. A load begun
    // before, or a view given to the page during that load, can bring an end of the blank load after
    // the browser's own load began: the runtime takes it for that load's end and tells nothing more
    // of that load. The owner cannot load before the browser has started.
    QObject::connect(
        page, &QWebEnginePage::loadFinished, page,
        [held = QPointer<TCefWebPage>(page), info = aWindowInfo,
         parent = QPointer<QWidget>(aWindowInfo.Parent), aUrl](bool) mutable {
            // The parent may have been destroyed during the wait. The copied window information
            // would then hold a dangling pointer; with null instead, Start makes no view.
            info.Parent = parent.data();
            if (held != nullptr && held->Client() != nullptr)
                held->Client()->Start(info, aUrl);
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    return true;
}

// The handlers are made first, so that they are in place when the view is attached and the first
// load begins. Each exists only if the owner asks for it, which is why their pointers are checked
// wherever they are used.
void TCustomClientHandler::Start(const TCefWindowInfo& aWindowInfo, const QString& aUrl) {
    TCefWebPage* page = FPage.data();
    if (FEvents == nullptr || page == nullptr)
        return;
    if (FEvents->MustCreateLoadHandler())
        FLoadHandler = std::make_unique<TCustomLoadHandler>(FEvents, FBrowser, page);
    if (FEvents->MustCreateDisplayHandler())
        FDisplayHandler = std::make_unique<TCustomDisplayHandler>(FEvents, FBrowser, page);
    if (FEvents->MustCreateDownloadHandler())
        FDownloadHandler = std::make_unique<TCustomDownloadHandler>(FEvents, FBrowser, page);
    if (FEvents->MustCreateJsDialogHandler())
        FJsDialogHandler = std::make_unique<TCustomJsDialogHandler>(FEvents, FBrowser, page);
    if (FEvents->MustCreateLifeSpanHandler())
        FLifeSpanHandler = std::make_unique<TCustomLifeSpanHandler>(FEvents, FBrowser, page);
    if (FEvents->MustCreateRequestHandler())
        FRequestHandler = std::make_unique<TCustomRequestHandler>(FEvents, FBrowser, page);
    if (FEvents->MustCreateFindHandler())
        FFindHandler = std::make_unique<TCustomFindHandler>(FEvents, FBrowser, page);
    if (FEvents->MustCreateResourceRequestHandler())
        CreateResourceRequestHandler();
    if (FEvents->MustCreateFocusHandler())
        FFocusHandler = std::make_unique<TCustomFocusHandler>(FEvents, FBrowser, page);
    if (FEvents->MustCreateContextMenuHandler())
        FContextMenuHandler = std::make_unique<TCustomContextMenuHandler>(FEvents, FBrowser, page);
    if (FEvents->MustCreateDialogHandler())
        FDialogHandler = std::make_unique<TCustomDialogHandler>(FEvents, FBrowser, page);
    if (FEvents->MustCreateKeyboardHandler())
        FKeyboardHandler = std::make_unique<TCustomKeyboardHandler>(FEvents, FBrowser, page);
    if (FEvents->MustCreateDragHandler())
        FDragHandler = std::make_unique<TCustomDragHandler>(FEvents, FBrowser, page);

    if (!aWindowInfo.Windowless && aWindowInfo.Parent != nullptr) {
        auto* view = new QWebEngineView(aWindowInfo.Parent);
        view->setObjectName(aWindowInfo.WindowName);
        view->setPage(page);
        view->setGeometry(aWindowInfo.Bounds);
        view->show();
        FView = view;
        // These handlers were made before there was a view and get it only now; without a view on
        // the screen they never do.
        if (FFocusHandler != nullptr)
            FFocusHandler->AttachView(view);
        if (FContextMenuHandler != nullptr)
            FContextMenuHandler->AttachView(view);
        if (FKeyboardHandler != nullptr)
            FKeyboardHandler->AttachView(view);
        if (FLifeSpanHandler != nullptr)
            FLifeSpanHandler->AttachView(view);
        if (FDragHandler != nullptr)
            FDragHandler->AttachView(view);
    }
    // A spare page has shown about:blank already: loading it again would only repeat that load.
    const QUrl url(aUrl);
    // With "about:blank" on a spare page that has finished loading, nothing is loaded and so no
    // load events would come. The timer below reports them instead. An empty address loads nothing
    // and reports no load.
    const bool shown = !aUrl.isEmpty() && page->ShowsLoaded(url);
    if (!aUrl.isEmpty() && !shown)
        page->load(url);
    const QPointer<TCefWebPage> created = page;
    // The zero timer lets Start return first. The page is the timer's context, so the call is
    // dropped if the page is gone by then. The checks are repeated after AfterCreated because the
    // owner's code runs in it and may close the browser.
    QTimer::singleShot(0, page, [created, shown, url] {
        if (created != nullptr && created->Client() != nullptr)
            created->Client()->AfterCreated();
        // Unless the owner has started another load meanwhile, whose own events tell it the same.
        if (shown && created != nullptr && created->Client() != nullptr && created->ShowsLoaded(url))
            created->Client()->ReportShownLoad();
    });
}

// Makes the spare page unless there is one already. An existing one is returned whatever its
// profile; TakeSparePage is where the profile is compared.
TCefWebPage* TCustomClientHandler::PrepareSparePage(QWebEngineProfile* aProfile) {
    if (SparePage != nullptr || aProfile == nullptr)
        return SparePage.data();
    SparePage = new TCefWebPage(aProfile, ++LastBrowserId, false);
    SpareLoaded = false;
    TCefWebPage* page = SparePage.data();
    // The connection outlives the handover of the page. The comparison keeps later loads of a page
    // already taken from marking a newer spare page as loaded.
    QObject::connect(page, &QWebEnginePage::loadFinished, page, [page] {
        if (SparePage == page)
            SpareLoaded = true;
    });
    SparePage->load(QUrl(QStringLiteral("about:blank")));
    return SparePage.data();
}

// Deletes only a page that no browser has taken. Without a spare page the pointer is null and
// nothing happens.
void TCustomClientHandler::ReleaseSparePage() {
    delete SparePage.data();
    SparePage.clear();
}

TCefWebPage* TCustomClientHandler::Page() const {
    return FPage.data();
}

QWidget* TCustomClientHandler::View() const {
    return FView.data();
}

// Does nothing when the handler exists, so that the page never gets a second rule. This handler
// does not take the page: it is tied to it by the rule in the profile's request filter, which the
// destructor removes again.
void TCustomClientHandler::CreateResourceRequestHandler() {
    if (FResourceRequestHandler != nullptr || FPage == nullptr || FEvents == nullptr)
        return;
    FResourceRequestHandler = std::make_unique<TCustomResourceRequestHandler>(FEvents, FBrowser);
    TCefRequestFilter::Install(*FPage->profile()).AddPageRule(*FPage, *FResourceRequestHandler);
}

// Cuts this object and its handlers off from the owner without destroying them. It can run more
// than once, as the destructor calls it in any case.
void TCustomClientHandler::RemoveReferences() {
    FEvents = nullptr;
    for (TCefPageHandler* handler : std::initializer_list<TCefPageHandler*> {
             FLoadHandler.get(), FDisplayHandler.get(), FDownloadHandler.get(), FJsDialogHandler.get(),
             FLifeSpanHandler.get(), FRequestHandler.get(), FFindHandler.get(), FFocusHandler.get(),
             FContextMenuHandler.get(), FDialogHandler.get(), FKeyboardHandler.get(), FDragHandler.get()}) {
        if (handler != nullptr)
            handler->RemoveReferences();
    }
    if (FResourceRequestHandler != nullptr)
        FResourceRequestHandler->RemoveReferences();
}

// Gives the owner the events of a load that ended before the owner was listening, in the order of
// a real one: start, address and title, end.
void TCustomClientHandler::ReportShownLoad() {
    if (FLoadHandler != nullptr)
        FLoadHandler->ReportLoadStart();
    if (FDisplayHandler != nullptr)
        FDisplayHandler->ReportAddressAndTitle();
    if (FLoadHandler != nullptr)
        FLoadHandler->ReportLoadEnd();
}

void TCustomClientHandler::AfterCreated() {
    if (FEvents == nullptr)
        return;
    // A local copy, because the owner may destroy this handler, and the member with it, during the
    // call.
    const ICefBrowser browser = FBrowser;
    try {
        FEvents->Internal_OnAfterCreated(browser);
    } catch (...) {
        // Stopped here because this runs from a timer, and an exception must not travel through
        // Qt's event loop.
        static_cast<void>(ReportCallbackException(QStringLiteral("TCustomClientHandler.OnAfterCreated"),
                                                  QStringLiteral("unknown error")));
    }
}

} // namespace plat
