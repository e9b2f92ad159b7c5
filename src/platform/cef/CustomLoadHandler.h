#pragma once

#include "platform/cef/CefPageHandler.h"

class QWebEngineLoadingInfo;

namespace plat {

// Turns the page's loading states into the load events: loading state and load start when a load
// begins, then load end (or load error) and the loading state when it ends. Qt reports an HTTP
// status only for an error status, so a successful http(s) load ends with 200 and a load of any
// other scheme with 0; a load the user or the owner stops ends as ERR_ABORTED.
class TCustomLoadHandler final : public TCefPageHandler {
public:
    TCustomLoadHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser, TCefWebPage* aPage);

    // The events of a load that began and of one that ended well, for a load the page made before
    // this handler was there.
    void ReportLoadStart();
    void ReportLoadEnd();

private:
    void LoadingChanged(const QWebEngineLoadingInfo& aInfo);
    void ReportLoadingState(bool aLoading);
};

} // namespace plat
