#pragma once

#include <memory>

#include "platform/cef/CefPageHandler.h"

class QWebEngineDownloadRequest;

namespace plat {

class TCefDownloadSpeed;

// Turns the profile's downloads that this browser's page started into OnBeforeDownload, and their
// progress, pauses, resumptions and end into OnDownloadUpdated, with the speed measured here (and
// reported each second while a download runs, so that a stalled one shows none). A
// download the owner does not accept during OnBeforeDownload is cancelled, as Qt WebEngine does
// with a download nobody accepts.
class TCustomDownloadHandler final : public TCefPageHandler {
public:
    TCustomDownloadHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser, TCefWebPage* aPage);

private:
    void DownloadRequested(QWebEngineDownloadRequest* aDownload);
    void Updated(QWebEngineDownloadRequest* aDownload, TCefDownloadSpeed& aSpeed);
};

} // namespace plat
