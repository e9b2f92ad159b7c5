#pragma once

#include "platform/cef/CefPageHandler.h"

class QWebEngineDownloadRequest;

namespace plat {

// Turns the profile's downloads that this browser's page started into OnBeforeDownload, and their
// progress into OnDownloadUpdated. A download the owner does not accept during OnBeforeDownload is
// cancelled, as Qt WebEngine does with a download nobody accepts.
class TCustomDownloadHandler final : public TCefPageHandler {
public:
    TCustomDownloadHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser, TCefWebPage* aPage);

private:
    void DownloadRequested(QWebEngineDownloadRequest* aDownload);
    void Updated(QWebEngineDownloadRequest* aDownload);
};

} // namespace plat
