#include "platform/cef/CefBrowserHostRef.h"

#include <cmath>

#include <QWebEngineFindTextResult>
#include <QWebEngineView>

#include "platform/cef/CefBrowserRef.h"
#include "platform/cef/CefWebPage.h"
#include "platform/cef/CustomClientHandler.h"
#include "platform/cef/CustomFindHandler.h"
#include "platform/cef/CustomLifeSpanHandler.h"

namespace plat {
namespace {

constexpr double ZoomBase = 1.2;

} // namespace

ICefBrowser TCefBrowserHostRef::GetBrowser() const {
    if (FPage == nullptr)
        return nullptr;
    return std::make_shared<TCefBrowserRef>(FPage.data());
}

void TCefBrowserHostRef::CloseBrowser(bool aForceClose) {
    if (FPage != nullptr && FPage->Client() != nullptr && FPage->Client()->LifeSpanHandler() != nullptr)
        FPage->Client()->LifeSpanHandler()->RequestClose(aForceClose);
}

void TCefBrowserHostRef::SetFocus(bool aFocus) {
    QWebEngineView* view = FPage != nullptr ? QWebEngineView::forPage(FPage.data()) : nullptr;
    if (view == nullptr)
        return;
    if (aFocus)
        view->setFocus(Qt::OtherFocusReason);
    else
        view->clearFocus();
}

bool TCefBrowserHostRef::HasView() const {
    return FPage != nullptr && QWebEngineView::forPage(FPage.data()) != nullptr;
}

ICefRequestContext TCefBrowserHostRef::GetRequestContext() const {
    if (FPage == nullptr)
        return nullptr;
    return std::make_shared<TCefRequestContextRef>(FPage->profile());
}

double TCefBrowserHostRef::GetZoomLevel() const {
    if (FPage == nullptr)
        return 0;
    return std::log(FPage->zoomFactor()) / std::log(ZoomBase);
}

void TCefBrowserHostRef::SetZoomLevel(double aZoomLevel) {
    if (FPage != nullptr)
        FPage->setZoomFactor(std::pow(ZoomBase, aZoomLevel));
}

void TCefBrowserHostRef::StartDownload(const QString& aUrl) {
    if (FPage != nullptr)
        FPage->download(QUrl(aUrl));
}

void TCefBrowserHostRef::Find(int32_t aIdentifier, const QString& aSearchText, bool aForward, bool aMatchCase,
                              bool) {
    if (FPage == nullptr || aSearchText.isEmpty())
        return;
    QWebEnginePage::FindFlags flags;
    if (!aForward)
        flags |= QWebEnginePage::FindBackward;
    if (aMatchCase)
        flags |= QWebEnginePage::FindCaseSensitively;
    const QPointer<TCefWebPage> page = FPage;
    FPage->findText(aSearchText, flags, [page, aIdentifier](const QWebEngineFindTextResult& aResult) {
        if (page != nullptr && page->Client() != nullptr && page->Client()->FindHandler() != nullptr)
            page->Client()->FindHandler()->FindResult(aIdentifier, aResult);
    });
}

void TCefBrowserHostRef::StopFinding(bool) {
    // An empty search ends the search and its highlighting.
    if (FPage != nullptr)
        FPage->findText(QString());
}

void TCefBrowserHostRef::SetAudioMuted(bool aMute) {
    if (FPage != nullptr)
        FPage->setAudioMuted(aMute);
}

bool TCefBrowserHostRef::IsAudioMuted() const {
    return FPage != nullptr && FPage->isAudioMuted();
}

} // namespace plat
