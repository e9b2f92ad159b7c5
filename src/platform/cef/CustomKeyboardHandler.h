#pragma once

#include <memory>

#include "platform/cef/CefPageHandler.h"
#include "platform/cef/CefViewEventTap.h"

class QWidget;

namespace plat {

// The keys of a browser's view: each press and release reaches OnPreKeyEvent before the page, which
// keeps it from the page by answering true; a key the page leaves unhandled and Qt hands back to the
// view reaches OnKeyEvent. Qt tells no keyboard shortcut apart, so the shortcut flag starts false.
// A windowless browser has no keys. GUI thread only.
class TCustomKeyboardHandler final : public TCefPageHandler {
public:
    TCustomKeyboardHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser, TCefWebPage* aPage);

    void AttachView(QWidget* aView);

private:
    bool ViewEvent(QEvent* aEvent, bool aIsView);

    std::unique_ptr<TCefViewEventTap> FTap;
};

} // namespace plat
