/*
 * Hands out the request context for private browsing, from the program's registered source or else
 * from one local source that all callers share, and puts the request rules on its profile before
 * returning.
 */
#include "webtabs/CEFPrivateContext.h"

#include "webtabs/CEFRequestRules.h"

bool TCEFPrivateContext::Shared(plat::ICefRequestContext& aContext) {
    static TCEFPrivateContext ownSource;
    const bool shared = plat::TPrivateContextSource::ProgramSource() != nullptr
                            ? plat::TPrivateContextSource::SharedPrivateContext(aContext)
                            : ownSource.CreateSharedPrvCtxt(aContext);
    // The hub's request rules hold in private browsing too.
    if (shared && aContext != nullptr && aContext->Profile() != nullptr)
        TCEFRequestRules::SetUpProfile(*aContext->Profile());
    return shared;
}

bool TCEFPrivateContext::CreateSharedPrvCtxt(plat::ICefRequestContext& aContext) {
    // FContext is weak, so the callers must hold the context; it ends with its last holder.
    aContext = FContext.lock();
    if (aContext == nullptr) {
        aContext = NewPrivateContext();
        FContext = aContext;
    }
    return aContext != nullptr;
}
