#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QStringList>

#include "platform/cef/CefPageHandler.h"

namespace plat {

// The file choosers of a page (an INPUT of type file). Qt asks synchronously: the owner's answer is
// awaited without stopping the GUI thread, and a chooser still open when the browser closes is
// cancelled. Qt gives no title and no filter choice: the title is empty, the filters are the field's
// accepted types and the selected filter 0. GUI thread only.
class TCustomDialogHandler final : public TCefPageHandler {
public:
    TCustomDialogHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser, TCefWebPage* aPage);
    ~TCustomDialogHandler() override;

    // The files chosen (empty when cancelled); nothing when the owner leaves the chooser to Qt.
    [[nodiscard]] std::optional<QStringList> FileDialog(uint32_t aMode, const QStringList& aOldFiles,
                                                        const QStringList& aAcceptedMimeTypes);
    void RemoveReferences() override;

private:
    void AbandonPending();

    std::vector<std::shared_ptr<TCefFileDialogCallback>> FPending;
};

} // namespace plat
