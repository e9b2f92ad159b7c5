#pragma once

#include <cstdint>
#include <memory>

#include <QStringList>

#include "platform/cef/CefAnswerCallback.h"

namespace plat {

// The answer to a file chooser of a page: the chosen files (with the filter the user picked), or
// cancel, which leaves the page's field as it was. An abandoned chooser counts as cancelled.
class TCefFileDialogCallback final : public TCefAnswerCallback {
public:
    void Cont(int32_t aSelectedAcceptFilter, const QStringList& aFilePaths) {
        if (!TakeAnswer())
            return;
        FChosen = true;
        FSelectedAcceptFilter = aSelectedAcceptFilter;
        FFilePaths = aFilePaths;
    }
    void Cancel() { static_cast<void>(TakeAnswer()); }

    // Whether Cont chose files.
    [[nodiscard]] bool Chosen() const { return FChosen; }
    [[nodiscard]] int32_t SelectedAcceptFilter() const { return FSelectedAcceptFilter; }
    [[nodiscard]] const QStringList& FilePaths() const { return FFilePaths; }

private:
    bool FChosen {false};
    int32_t FSelectedAcceptFilter {0};
    QStringList FFilePaths;
};

using ICefFileDialogCallback = std::shared_ptr<TCefFileDialogCallback>;

} // namespace plat
