#pragma once

#include <memory>

#include <QString>

#include "platform/cef/CefAnswerCallback.h"

namespace plat {

// The answer to a JavaScript alert, confirm or prompt: OK (with the prompt's text) or cancel.
class TCefJsDialogCallback final : public TCefAnswerCallback {
public:
    void Cont(bool aSuccess, const QString& aUserInput) {
        if (!TakeAnswer())
            return;
        FSuccess = aSuccess;
        FUserInput = aUserInput;
    }

    [[nodiscard]] bool Success() const { return FSuccess; }
    [[nodiscard]] const QString& UserInput() const { return FUserInput; }

private:
    bool FSuccess {false};
    QString FUserInput;
};

using ICefJsDialogCallback = std::shared_ptr<TCefJsDialogCallback>;

} // namespace plat
