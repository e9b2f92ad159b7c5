#pragma once

#include <memory>

#include <QString>

#include "platform/cef/CefAnswerCallback.h"

namespace plat {

// The answer to a download about to start: the full path to save it to (empty: the suggested
// name in the profile's download folder). Qt WebEngine cancels a download that is not accepted
// while it asks, so the answer must come during the OnBeforeDownload event; the layer never shows
// a dialog of its own.
class TCefBeforeDownloadCallback final : public TCefAnswerCallback {
public:
    void Cont(const QString& aDownloadPath, bool aShowDialog) {
        if (!TakeAnswer())
            return;
        FDownloadPath = aDownloadPath;
        FShowDialog = aShowDialog;
    }

    [[nodiscard]] const QString& DownloadPath() const { return FDownloadPath; }
    [[nodiscard]] bool ShowDialog() const { return FShowDialog; }

private:
    QString FDownloadPath;
    bool FShowDialog {false};
};

using ICefBeforeDownloadCallback = std::shared_ptr<TCefBeforeDownloadCallback>;

} // namespace plat
