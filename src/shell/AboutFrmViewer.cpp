/*
 * Each run clears the link number first, so a click from an earlier showing is never reported
 * again.
 */
#include "shell/AboutFrmViewer.h"

#include <memory>

#include "platform/base/SwallowedError.h"
#include "shell/AboutFrm.h"
#include "shell/ShellLog.h"

bool TAboutFrmViewer::Execute() {
    FShowWebPage = 0;
    auto dialog = std::make_unique<TAboutFrm>(*this, FOwner);
    FDialog = dialog.get();
    dialog->AfterConstruction();
    static_cast<void>(dialog->exec());
    return true;
}
