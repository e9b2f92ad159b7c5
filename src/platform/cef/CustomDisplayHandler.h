#pragma once

#include "platform/cef/CefPageHandler.h"

namespace plat {

// Turns the page's address, title, icon, progress, hovered link and full-screen requests into the
// display events, and its console messages (handed over by the page) into OnConsoleMessage. Qt
// has no tool-tip or auto-resize notices, so those events never come.
class TCustomDisplayHandler final : public TCefPageHandler {
public:
    TCustomDisplayHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser, TCefWebPage* aPage);

    void ConsoleMessage(uint32_t aLevel, const QString& aMessage, const QString& aSource, int32_t aLine);
    // The address and title the page shows, as their changes report them, for a page that took
    // them before this handler was there.
    void ReportAddressAndTitle();

private:
    void ReportAddress(const QUrl& aUrl);
    void ReportTitle(const QString& aTitle);
};

} // namespace plat
