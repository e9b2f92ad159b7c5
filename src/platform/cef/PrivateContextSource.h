#pragma once

#include "platform/cef/CefRequestContextRef.h"

namespace plat {

// Where private Chromium tabs and pop-up windows get the one request context they share. The main
// window core provides it and registers it for the program, so the tabs reach it without knowing
// the core.
class TPrivateContextSource {
public:
    TPrivateContextSource(const TPrivateContextSource&) = delete;
    TPrivateContextSource& operator=(const TPrivateContextSource&) = delete;

    // The shared private context in aContext (cleared first); false when there is none to give.
    [[nodiscard]] virtual bool CreateSharedPrvCtxt(ICefRequestContext& aContext) = 0;

    // The program's source, null for none; the owner clears it before the source goes.
    static void SetProgramSource(TPrivateContextSource* aSource);
    [[nodiscard]] static TPrivateContextSource* ProgramSource();
    // The program source's context; false without a source.
    [[nodiscard]] static bool SharedPrivateContext(ICefRequestContext& aContext);

protected:
    TPrivateContextSource() = default;
    // A new in-memory (off-the-record) context with the program profile's languages and user
    // agent: no disk cache, no stored cookies. Its profile goes once the last holder lets go.
    // Null without the runtime's profile.
    [[nodiscard]] static ICefRequestContext NewPrivateContext();
    // Callers only borrow the program's source.
    virtual ~TPrivateContextSource() = default;
};

} // namespace plat
