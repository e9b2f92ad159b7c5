#include "platform/cef/CustomLoadHandler.h"

#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>

#include "platform/cef/CefWebPage.h"

namespace plat {

TCustomLoadHandler::TCustomLoadHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser,
                                       TCefWebPage* aPage)
    : TCefPageHandler(aEvents, aBrowser, aPage) {
    Keep(QObject::connect(aPage, &QWebEnginePage::loadingChanged, aPage,
                          [this](const QWebEngineLoadingInfo& aInfo) { LoadingChanged(aInfo); }));
}

void TCustomLoadHandler::LoadingChanged(const QWebEngineLoadingInfo& aInfo) {
    const ICefBrowser browser = Browser();
    switch (aInfo.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        ReportLoadStart();
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
    case QWebEngineLoadingInfo::LoadFailedStatus:
        if (aInfo.status() == QWebEngineLoadingInfo::LoadSucceededStatus ||
            aInfo.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
            int32_t status = 0;
            if (aInfo.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
                status = aInfo.errorCode();
            else if (aInfo.url().scheme() == QLatin1String("http") ||
                     aInfo.url().scheme() == QLatin1String("https"))
                status = 200;
            Forward("TCustomLoadHandler.OnLoadEnd",
                    [&](IChromiumEvents& aTarget) { aTarget.Internal_OnLoadEnd(browser, nullptr, status); });
        } else {
            const int32_t code = aInfo.errorCode() != 0 ? aInfo.errorCode() : ERR_FAILED;
            Forward("TCustomLoadHandler.OnLoadError", [&](IChromiumEvents& aTarget) {
                aTarget.Internal_OnLoadError(browser, nullptr, code, aInfo.errorString(),
                                             aInfo.url().toString(QUrl::FullyEncoded));
            });
        }
        ReportLoadingState(false);
        return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        Forward("TCustomLoadHandler.OnLoadError", [&](IChromiumEvents& aTarget) {
            aTarget.Internal_OnLoadError(browser, nullptr, ERR_ABORTED, QStringLiteral("ERR_ABORTED"),
                                         aInfo.url().toString(QUrl::FullyEncoded));
        });
        ReportLoadingState(false);
        return;
    }
}

void TCustomLoadHandler::ReportLoadStart() {
    ReportLoadingState(true);
    const ICefBrowser browser = Browser();
    const uint32_t transition = Page() != nullptr ? Page()->LastTransitionType() : TT_LINK;
    Forward("TCustomLoadHandler.OnLoadStart",
            [&](IChromiumEvents& aTarget) { aTarget.Internal_OnLoadStart(browser, nullptr, transition); });
}

void TCustomLoadHandler::ReportLoadEnd() {
    const ICefBrowser browser = Browser();
    const int32_t status = Page() != nullptr ? Page()->LastHttpStatusCode() : 0;
    Forward("TCustomLoadHandler.OnLoadEnd",
            [&](IChromiumEvents& aTarget) { aTarget.Internal_OnLoadEnd(browser, nullptr, status); });
    ReportLoadingState(false);
}

void TCustomLoadHandler::ReportLoadingState(bool aLoading) {
    const TCefWebPage* page = Page();
    const bool back = page != nullptr && page->history()->canGoBack();
    const bool forward = page != nullptr && page->history()->canGoForward();
    const ICefBrowser browser = Browser();
    Forward("TCustomLoadHandler.OnLoadingStateChange", [&](IChromiumEvents& aTarget) {
        aTarget.Internal_OnLoadingStateChange(browser, aLoading, back, forward);
    });
}

} // namespace plat
