#pragma once

#include "platform/cef/CefPageHandler.h"

class QWebEngineNewWindowRequest;

namespace plat {

// The browser's life span: pop-up requests (OnBeforePopup; Qt names no target frame and has no
// counterpart of "no JavaScript access"), and the close. A close asked by the page (window.close)
// or by the owner without force runs the page's unload handlers first; the owner then decides
// through OnClose, and OnBeforeClose follows from the event loop, never from inside the close. An
// owner that delays the close completes it by destroying the browser's window (its view, or the
// widget that holds it).
class TCustomLifeSpanHandler final : public TCefPageHandler {
public:
    TCustomLifeSpanHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser, TCefWebPage* aPage);

    void AttachView(QWidget* aView);
    void RequestClose(bool aForceClose);
    // The owner delays the close it let go on.
    void CloseDelayed() { FCloseDelayed = true; }
    // Posted by the close once the owner let it go on.
    void BeforeClose();

private:
    void NewWindowRequested(QWebEngineNewWindowRequest& aRequest);
    void DoClose();
    void PostBeforeClose();

    bool FCloseRequested {false};
    bool FCloseDelayed {false};
};

} // namespace plat
