#pragma once

#include <vector>

#include "platform/cef/CefPageHandler.h"

class QUrl;

namespace plat {

// Raises OnJsdialog for the page's alerts, confirms and prompts and waits for the owner's answer
// without stopping the GUI thread. A dialog the owner does not take, or one it asks to suppress,
// is answered "cancel" at once; a dialog still waiting when the browser closes is abandoned
// (cancel) and reported by OnResetDialogState.
class TCustomJsDialogHandler final : public TCefPageHandler {
public:
    using TCefPageHandler::TCefPageHandler;
    ~TCustomJsDialogHandler() override;

    // Whether the user said OK; aResult, when given, receives a prompt's text.
    [[nodiscard]] bool Run(TCefJsDialogType aType, const QUrl& aOrigin, const QString& aMessage,
                           const QString& aDefaultText, QString* aResult);
    void RemoveReferences() override;

private:
    void AbandonPending();

    std::vector<ICefJsDialogCallback> FPending;
};

} // namespace plat
