#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/cef/CefAnswerCallback.h"

namespace plat {

// The answer to a question that is allowed or refused (a certificate error, a storage quota). The
// answer is applied at once; an abandoned question is refused.
class TCefRequestCallback final : public TCefAnswerCallback {
public:
    explicit TCefRequestCallback(std::function<void(bool)> aApply) : FApply(std::move(aApply)) {}

    void Cont(bool aAllow) {
        if (TakeAnswer())
            Apply(aAllow);
    }
    void Cancel() { Cont(false); }

protected:
    void DoAbandon() override { Apply(false); }

private:
    void Apply(bool aAllow) {
        if (FApply)
            std::exchange(FApply, nullptr)(aAllow);
    }

    std::function<void(bool)> FApply;
};

using ICefRequestCallback = std::shared_ptr<TCefRequestCallback>;

} // namespace plat
