#pragma once

#include <memory>

#include <QString>

#include "platform/cef/CefAnswerCallback.h"

namespace plat {

// The answer to a log-in request of a server or proxy: a user name and password, or cancel.
class TCefAuthCallback final : public TCefAnswerCallback {
public:
    void Cont(const QString& aUsername, const QString& aPassword) {
        if (!TakeAnswer())
            return;
        FGiven = true;
        FUsername = aUsername;
        FPassword = aPassword;
    }
    void Cancel() { static_cast<void>(TakeAnswer()); }

    // Whether Cont gave credentials.
    [[nodiscard]] bool Given() const { return FGiven; }
    [[nodiscard]] const QString& Username() const { return FUsername; }
    [[nodiscard]] const QString& Password() const { return FPassword; }

private:
    bool FGiven {false};
    QString FUsername;
    QString FPassword;
};

using ICefAuthCallback = std::shared_ptr<TCefAuthCallback>;

} // namespace plat
