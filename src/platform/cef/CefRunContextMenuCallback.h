#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/cef/CefAnswerCallback.h"

namespace plat {

// The answer of an owner that shows a page's context menu itself: the command chosen (with the
// event flags of the choice), or cancel when the menu went without a choice. The answer is applied
// at once; an abandoned menu counts as cancelled.
class TCefRunContextMenuCallback final : public TCefAnswerCallback {
public:
    // aApply gets the command, or -1 for cancel.
    explicit TCefRunContextMenuCallback(std::function<void(int32_t, uint32_t)> aApply)
        : FApply(std::move(aApply)) {}

    void Cont(int32_t aCommandId, uint32_t aEventFlags) {
        if (TakeAnswer())
            Apply(aCommandId, aEventFlags);
    }
    void Cancel() {
        if (TakeAnswer())
            Apply(-1, 0);
    }

protected:
    void DoAbandon() override { Apply(-1, 0); }

private:
    void Apply(int32_t aCommandId, uint32_t aEventFlags) {
        if (FApply)
            std::exchange(FApply, nullptr)(aCommandId, aEventFlags);
    }

    std::function<void(int32_t, uint32_t)> FApply;
};

using ICefRunContextMenuCallback = std::shared_ptr<TCefRunContextMenuCallback>;

} // namespace plat
