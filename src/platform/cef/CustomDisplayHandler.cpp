/*
 * Connects the page's signals to the owner's display events, each handler passing the new value
 * straight on. The connections are made in the constructor, so changes from before it are not
 * seen; ReportAddressAndTitle makes up for that by reading the page's present address and title
 * and sending them through the same two methods the signals use. Console messages come by a direct
 * call instead of a signal.
 */
#include "platform/cef/CustomDisplayHandler.h"

#include <QWebEngineFullScreenRequest>

#include "platform/cef/CefWebPage.h"

namespace plat {

TCustomDisplayHandler::TCustomDisplayHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser,
                                             TCefWebPage* aPage)
    : TCefPageHandler(aEvents, aBrowser, aPage) {
    Keep(QObject::connect(aPage, &QWebEnginePage::urlChanged, aPage,
                          [this](const QUrl& aUrl) { ReportAddress(aUrl); }));
    Keep(QObject::connect(aPage, &QWebEnginePage::titleChanged, aPage,
                          [this](const QString& aTitle) { ReportTitle(aTitle); }));
    Keep(QObject::connect(aPage, &QWebEnginePage::iconUrlChanged, aPage, [this](const QUrl& aUrl) {
        // Qt clears the icon when a new page starts; the runtime reports icons only.
        if (aUrl.isEmpty())
            return;
        const ICefBrowser browser = Browser();
        // The event takes a list, but Qt names a single icon, so the list has exactly one entry.
        const QStringList urls {aUrl.toString(QUrl::FullyEncoded)};
        Forward("TCustomDisplayHandler.OnFaviconURLChange",
                [&](IChromiumEvents& aTarget) { aTarget.Internal_OnFavIconUrlChange(browser, urls); });
    }));
    Keep(QObject::connect(aPage, &QWebEnginePage::loadProgress, aPage, [this](int aProgress) {
        const ICefBrowser browser = Browser();
        Forward("TCustomDisplayHandler.OnLoadingProgressChange", [&](IChromiumEvents& aTarget) {
            // Qt counts from 0 to 100 and the event takes a fraction: 45 becomes 0.45.
            aTarget.Internal_OnLoadingProgressChange(browser, aProgress / 100.0);
        });
    }));
    // Qt sends an empty address when the pointer leaves a link; it is passed on, which lets the
    // owner clear its status text.
    Keep(QObject::connect(aPage, &QWebEnginePage::linkHovered, aPage, [this](const QString& aUrl) {
        const ICefBrowser browser = Browser();
        Forward("TCustomDisplayHandler.OnStatusMessage",
                [&](IChromiumEvents& aTarget) { aTarget.Internal_OnStatusMessage(browser, aUrl); });
    }));
    Keep(QObject::connect(
        aPage, &QWebEnginePage::fullScreenRequested, aPage, [this](QWebEngineFullScreenRequest aRequest) {
            const ICefBrowser browser = Browser();
            // The request is accepted before the owner hears of it, so the event is a notice and
            // cannot refuse. toggleOn tells entering (true) from leaving (false).
            aRequest.accept();
            Forward("TCustomDisplayHandler.OnFullScreenModeChange", [&](IChromiumEvents& aTarget) {
                aTarget.Internal_OnFullScreenModeChange(browser, aRequest.toggleOn());
            });
        }));
}

// The address goes first and the title second. Nothing is reported once the page is gone.
void TCustomDisplayHandler::ReportAddressAndTitle() {
    const TCefWebPage* page = Page();
    if (page == nullptr)
        return;
    ReportAddress(page->url());
    ReportTitle(page->title());
}

void TCustomDisplayHandler::ReportAddress(const QUrl& aUrl) {
    const ICefBrowser browser = Browser();
    Forward("TCustomDisplayHandler.OnAddressChange", [&](IChromiumEvents& aTarget) {
        aTarget.Internal_OnAddressChange(browser, nullptr, aUrl.toString(QUrl::FullyEncoded));
    });
}

void TCustomDisplayHandler::ReportTitle(const QString& aTitle) {
    const ICefBrowser browser = Browser();
    Forward("TCustomDisplayHandler.OnTitleChange",
            [&](IChromiumEvents& aTarget) { aTarget.Internal_OnTitleChange(browser, aTitle); });
}

void TCustomDisplayHandler::ConsoleMessage(uint32_t aLevel, const QString& aMessage, const QString& aSource,
                                           int32_t aLine) {
    const ICefBrowser browser = Browser();
    // The owner's answer is dropped on purpose: nothing here depends on whether it handled the
    // message.
    static_cast<void>(Ask("TCustomDisplayHandler.OnConsoleMessage", false, [&](IChromiumEvents& aTarget) {
        return aTarget.Internal_OnConsoleMessage(browser, aLevel, aMessage, aSource, aLine);
    }));
}

} // namespace plat
