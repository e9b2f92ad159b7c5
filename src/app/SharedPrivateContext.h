#pragma once

#include <functional>
#include <memory>

#include "platform/cef/PrivateContextSource.h"

// The request context that every private Chromium tab and pop-up window shares: one in-memory
// (off-the-record) profile, kept apart from the program's profile, with the program's languages
// and user agent. It lives while a private browser holds it; once the last one has let it go, the
// next private tab starts a fresh one, so nothing of a private session outlives it. It caches
// nothing on disk and never takes over a setting that ignores certificate errors.
class TSharedPrivateContext final : public plat::TPrivateContextSource {
public:
    // aDestroyingBrowser: while it answers true no context is given out.
    explicit TSharedPrivateContext(std::function<bool()> aDestroyingBrowser);
    ~TSharedPrivateContext() override = default;

    // False while the browser is being torn down or without the Chromium runtime.
    [[nodiscard]] bool CreateSharedPrvCtxt(plat::ICefRequestContext& aContext) override;

private:
    std::function<bool()> FDestroyingBrowser;
    std::weak_ptr<plat::TCefRequestContextRef> FContext;
};
