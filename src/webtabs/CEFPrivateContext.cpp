#include "webtabs/CEFPrivateContext.h"

bool TCEFPrivateContext::Shared(plat::ICefRequestContext& aContext) {
    if (plat::TPrivateContextSource::ProgramSource() != nullptr)
        return plat::TPrivateContextSource::SharedPrivateContext(aContext);
    static TCEFPrivateContext ownSource;
    return ownSource.CreateSharedPrvCtxt(aContext);
}

bool TCEFPrivateContext::CreateSharedPrvCtxt(plat::ICefRequestContext& aContext) {
    aContext = FContext.lock();
    if (aContext == nullptr) {
        aContext = NewPrivateContext();
        FContext = aContext;
    }
    return aContext != nullptr;
}
