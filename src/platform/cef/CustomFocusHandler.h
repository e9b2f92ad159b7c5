#pragma once

#include <memory>

#include "platform/cef/CefPageHandler.h"
#include "platform/cef/CefViewEventTap.h"

class QWidget;

namespace plat {

// The focus of a browser's view: the page gets it (OnSetFocus may refuse it, and the view then lets
// it go; a focus the owner gave counts as a navigation's, the user's as the system's), has it
// (OnGotFocus), and gives it away by Tab or Shift+Tab (OnTakeFocus). A windowless browser has no
// focus. GUI thread only.
class TCustomFocusHandler final : public TCefPageHandler {
public:
    TCustomFocusHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser, TCefWebPage* aPage);

    void AttachView(QWidget* aView);

private:
    bool ViewEvent(QWidget* aWatched, QEvent* aEvent);

    std::unique_ptr<TCefViewEventTap> FTap;
};

} // namespace plat
