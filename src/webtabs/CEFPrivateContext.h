#pragma once

#include "platform/cef/CefRequestContextRef.h"
#include "platform/cef/PrivateContextSource.h"

// Where a private Chromium tab gets its request context: the program's one off-the-record context
// when the program registered its source, so that every private tab and the background browser's
// private work share one profile; a context of its own that the open private tabs share when no
// program runs (a tab made on its own, as in tests). Either is kept in memory only, and never used
// by an ordinary tab. Either follows the program's request rules. GUI thread.
class TCEFPrivateContext final : public plat::TPrivateContextSource {
public:
    // The shared private context in aContext; false, with aContext empty, when the program's source
    // refuses one (its window is going): a private tab must then not fall back to an ordinary one.
    [[nodiscard]] static bool Shared(plat::ICefRequestContext& aContext);

    TCEFPrivateContext() = default;
    ~TCEFPrivateContext() override = default;

    // The context the open private tabs hold, or a new one once none holds it.
    [[nodiscard]] bool CreateSharedPrvCtxt(plat::ICefRequestContext& aContext) override;

private:
    std::weak_ptr<plat::TCefRequestContextRef> FContext;
};
