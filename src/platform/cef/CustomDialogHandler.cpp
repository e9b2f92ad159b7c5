/*
 * Offers a page's file chooser to the owner and holds the caller until the owner has answered. The
 * callback waits in FPending meanwhile, so that RemoveReferences or the destructor can end the
 * wait by abandoning it.
 */
#include "platform/cef/CustomDialogHandler.h"

#include "platform/cef/CefWebPage.h"

namespace plat {

TCustomDialogHandler::TCustomDialogHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser,
                                           TCefWebPage* aPage)
    : TCefPageHandler(aEvents, aBrowser, aPage) {}

TCustomDialogHandler::~TCustomDialogHandler() {
    AbandonPending();
}

std::optional<QStringList> TCustomDialogHandler::FileDialog(uint32_t aMode, const QStringList& aOldFiles,
                                                            const QStringList& aAcceptedMimeTypes) {
    const ICefBrowser browser = Browser();
    const auto callback = std::make_shared<TCefFileDialogCallback>();
    const bool handled = Ask("TCustomDialogHandler.OnFileDialog", false, [&](IChromiumEvents& aTarget) {
        // value(0) gives the first old file, or an empty string when there is none.
        return aTarget.Internal_OnFileDialog(browser, aMode, QString(), aOldFiles.value(0),
                                             aAcceptedMimeTypes, 0, callback);
    });
    if (!handled)
        return std::nullopt;
    // The callback has to be listed before the wait starts: AbandonPending can only reach it
    // through this list.
    FPending.push_back(callback);
    const QPointer<TCefWebPage> page = Page();
    static_cast<void>(callback->WaitForAnswer());
    // This handler may have gone while the owner answered.
    if (page != nullptr && page->Client() != nullptr)
        std::erase(FPending, callback);
    // From here on only the local callback is used, which this function shares in owning, so the
    // result can be read even when the handler is gone.
    if (!callback->Chosen())
        return QStringList();
    return callback->FilePaths();
}

void TCustomDialogHandler::RemoveReferences() {
    AbandonPending();
    TCefPageHandler::RemoveReferences();
}

void TCustomDialogHandler::AbandonPending() {
    // Taking the list out first keeps the loop valid if abandoning a callback leads back to
    // FPending.
    const std::vector<std::shared_ptr<TCefFileDialogCallback>> pending = std::exchange(FPending, {});
    for (const std::shared_ptr<TCefFileDialogCallback>& callback : pending)
        callback->Abandon();
}

} // namespace plat
