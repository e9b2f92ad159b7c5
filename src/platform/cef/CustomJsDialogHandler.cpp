#include "platform/cef/CustomJsDialogHandler.h"

#include <algorithm>

#include <QUrl>

#include "platform/cef/CefWebPage.h"

namespace plat {

TCustomJsDialogHandler::~TCustomJsDialogHandler() {
    AbandonPending();
}

bool TCustomJsDialogHandler::Run(TCefJsDialogType aType, const QUrl& aOrigin, const QString& aMessage,
                                 const QString& aDefaultText, QString* aResult) {
    const ICefBrowser browser = Browser();
    const auto callback = std::make_shared<TCefJsDialogCallback>();
    bool suppress = false;
    const bool handled = Ask("TCustomJsDialogHandler.OnJsdialog", false, [&](IChromiumEvents& aEvents) {
        return aEvents.Internal_OnJsdialog(browser, aOrigin.toString(QUrl::FullyEncoded), aType, aMessage,
                                           aDefaultText, callback, suppress);
    });
    if (suppress || !handled) {
        callback->Abandon();
        return false;
    }
    FPending.push_back(callback);
    // The page outlives its questions, but this handler goes with the client when the browser
    // closes during the wait; the page then has no client any more.
    const QPointer<TCefWebPage> page = Page();
    const bool answered = callback->WaitForAnswer();
    if (!answered)
        return false;
    if (page != nullptr && page->Client() != nullptr) {
        std::erase(FPending, callback);
        Forward("TCustomJsDialogHandler.OnDialogClosed",
                [&](IChromiumEvents& aEvents) { aEvents.Internal_OnDialogClosed(browser); });
    }
    if (aResult != nullptr && callback->Success())
        *aResult = callback->UserInput();
    return callback->Success();
}

void TCustomJsDialogHandler::RemoveReferences() {
    AbandonPending();
    TCefPageHandler::RemoveReferences();
}

void TCustomJsDialogHandler::AbandonPending() {
    if (FPending.empty())
        return;
    const std::vector<ICefJsDialogCallback> pending = std::exchange(FPending, {});
    for (const ICefJsDialogCallback& callback : pending)
        callback->Abandon();
    const ICefBrowser browser = Browser();
    Forward("TCustomJsDialogHandler.OnResetDialogState",
            [&](IChromiumEvents& aEvents) { aEvents.Internal_OnResetDialogState(browser); });
}

} // namespace plat
