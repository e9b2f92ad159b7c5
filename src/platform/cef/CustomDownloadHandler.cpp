#include "platform/cef/CustomDownloadHandler.h"

#include <QFileInfo>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include "platform/cef/CefWebPage.h"

namespace plat {

TCustomDownloadHandler::TCustomDownloadHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser,
                                               TCefWebPage* aPage)
    : TCefPageHandler(aEvents, aBrowser, aPage) {
    Keep(QObject::connect(aPage->profile(), &QWebEngineProfile::downloadRequested, aPage,
                          [this](QWebEngineDownloadRequest* aDownload) { DownloadRequested(aDownload); }));
}

void TCustomDownloadHandler::DownloadRequested(QWebEngineDownloadRequest* aDownload) {
    // The profile is shared: only this page's downloads are this browser's.
    if (aDownload == nullptr || aDownload->page() == nullptr || aDownload->page() != Page())
        return;
    const ICefBrowser browser = Browser();
    const auto item = std::make_shared<TCefDownloadItem>(aDownload);
    const auto callback = std::make_shared<TCefBeforeDownloadCallback>();
    const QString suggested = aDownload->suggestedFileName();
    Forward("TCustomDownloadHandler.OnBeforeDownload", [&](IChromiumEvents& aTarget) {
        aTarget.Internal_OnBeforeDownload(browser, item, suggested, callback);
    });
    if (!callback->Answered()) {
        callback->Abandon();
        return;
    }
    if (!callback->DownloadPath().isEmpty()) {
        const QFileInfo target(callback->DownloadPath());
        aDownload->setDownloadDirectory(target.absolutePath());
        aDownload->setDownloadFileName(target.fileName());
    }
    const auto update = [this, aDownload] { Updated(aDownload); };
    Keep(QObject::connect(aDownload, &QWebEngineDownloadRequest::receivedBytesChanged, Page(), update));
    Keep(QObject::connect(aDownload, &QWebEngineDownloadRequest::stateChanged, Page(), update));
    aDownload->accept();
}

void TCustomDownloadHandler::Updated(QWebEngineDownloadRequest* aDownload) {
    const ICefBrowser browser = Browser();
    const auto item = std::make_shared<TCefDownloadItem>(aDownload);
    const auto callback = std::make_shared<TCefDownloadItemCallback>(aDownload);
    Forward("TCustomDownloadHandler.OnDownloadUpdated",
            [&](IChromiumEvents& aTarget) { aTarget.Internal_OnDownloadUpdated(browser, item, callback); });
}

} // namespace plat
