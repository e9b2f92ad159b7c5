#pragma once

#include <mutex>

#include <QWebEngineUrlRequestInterceptor>

#include "platform/cef/ChromiumEvents.h"

namespace plat {

// The browser's resource requests, as its profile's request filter hands them over (a page rule of
// TCefRequestFilter, never the page's own interceptor): each raises OnBeforeResourceLoad, and the
// headers and referrer the event sets are applied; RV_CANCEL blocks the request. It must not block
// or touch widgets, and the events pointer is guarded so that RemoveReferences waits for a request
// in progress.
class TCustomResourceRequestHandler final : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT

public:
    TCustomResourceRequestHandler(IChromiumEvents* aEvents, ICefBrowser aBrowser);

    void interceptRequest(QWebEngineUrlRequestInfo& aInfo) override;
    void RemoveReferences();

private:
    std::mutex FLock;
    IChromiumEvents* FEvents;
    ICefBrowser FBrowser;
};

} // namespace plat
