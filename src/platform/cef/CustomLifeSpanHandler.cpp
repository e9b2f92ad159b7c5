#include "platform/cef/CustomLifeSpanHandler.h"

#include <QTimer>
#include <QWebEngineNewWindowRequest>
#include <QWidget>

#include "platform/cef/CefBrowserRef.h"
#include "platform/cef/CefWebPage.h"
#include "platform/cef/CustomClientHandler.h"

namespace plat {
namespace {

TCefWindowOpenDisposition DispositionOf(QWebEngineNewWindowRequest::DestinationType aDestination) {
    switch (aDestination) {
    case QWebEngineNewWindowRequest::InNewWindow:
        return TCefWindowOpenDisposition::WOD_NEW_WINDOW;
    case QWebEngineNewWindowRequest::InNewTab:
        return TCefWindowOpenDisposition::WOD_NEW_FOREGROUND_TAB;
    case QWebEngineNewWindowRequest::InNewBackgroundTab:
        return TCefWindowOpenDisposition::WOD_NEW_BACKGROUND_TAB;
    case QWebEngineNewWindowRequest::InNewDialog:
        return TCefWindowOpenDisposition::WOD_NEW_POPUP;
    }
    return TCefWindowOpenDisposition::WOD_UNKNOWN;
}

} // namespace

TCustomLifeSpanHandler::TCustomLifeSpanHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser,
                                               TCefWebPage* aPage)
    : TCefPageHandler(aEvents, aBrowser, aPage) {
    Keep(QObject::connect(aPage, &QWebEnginePage::newWindowRequested, aPage,
                          [this](QWebEngineNewWindowRequest& aRequest) { NewWindowRequested(aRequest); }));
    Keep(QObject::connect(aPage, &QWebEnginePage::windowCloseRequested, aPage, [this] { DoClose(); }));
}

void TCustomLifeSpanHandler::AttachView(QWidget* aView) {
    Keep(QObject::connect(aView, &QObject::destroyed, Page(), [this] {
        if (FCloseDelayed && !FCloseRequested)
            PostBeforeClose();
    }));
}

void TCustomLifeSpanHandler::RequestClose(bool aForceClose) {
    if (FCloseRequested || Page() == nullptr)
        return;
    if (aForceClose)
        DoClose();
    else
        Page()->triggerAction(QWebEnginePage::RequestClose);
}

void TCustomLifeSpanHandler::NewWindowRequested(QWebEngineNewWindowRequest& aRequest) {
    const ICefBrowser browser = Browser();
    TCefPopupFeatures features;
    const QRect geometry = aRequest.requestedGeometry();
    if (geometry.isValid()) {
        features = {.x = geometry.x(),
                    .xSet = true,
                    .y = geometry.y(),
                    .ySet = true,
                    .width = geometry.width(),
                    .widthSet = true,
                    .height = geometry.height(),
                    .heightSet = true};
    }
    TCefWindowInfo windowInfo;
    ICefClient client;
    bool noJavascriptAccess = false;
    const QString target = aRequest.requestedUrl().toString(QUrl::FullyEncoded);
    const bool cancel = Ask("TCustomLifeSpanHandler.OnBeforePopup", false, [&](IChromiumEvents& aTarget) {
        return aTarget.Internal_OnBeforePopup(
            browser, nullptr, target, QString(), DispositionOf(aRequest.destination()),
            aRequest.isUserInitiated(), features, windowInfo, client, noJavascriptAccess);
    });
    // Without a client of the owner's there is nowhere to show the page.
    if (cancel || client == nullptr || Page() == nullptr)
        return;
    if (client->CreateBrowser(Page()->profile(), windowInfo, QString(), true))
        aRequest.openIn(client->Page());
}

void TCustomLifeSpanHandler::DoClose() {
    if (FCloseRequested)
        return;
    const ICefBrowser browser = Browser();
    const bool keep = Ask("TCustomLifeSpanHandler.DoClose", false,
                          [&](IChromiumEvents& aTarget) { return aTarget.Internal_OnClose(browser); });
    if (!keep)
        PostBeforeClose();
}

void TCustomLifeSpanHandler::PostBeforeClose() {
    FCloseRequested = true;
    // The owner lets go of the browser's handlers in OnBeforeClose, this one among them.
    const QPointer<TCefWebPage> page = Page();
    QTimer::singleShot(0, page, [page] {
        if (page != nullptr && page->Client() != nullptr && page->Client()->LifeSpanHandler() != nullptr)
            page->Client()->LifeSpanHandler()->BeforeClose();
    });
}

void TCustomLifeSpanHandler::BeforeClose() {
    const ICefBrowser browser = Browser();
    if (Page() != nullptr)
        Page()->triggerAction(QWebEnginePage::Stop);
    Forward("TCustomLifeSpanHandler.OnBeforeClose",
            [browser](IChromiumEvents& aTarget) { aTarget.Internal_OnBeforeClose(browser); });
}

} // namespace plat
