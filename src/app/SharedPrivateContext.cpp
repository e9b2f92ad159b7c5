#include "app/SharedPrivateContext.h"

#include <utility>

#include "app/AppLog.h"
#include "platform/base/SwallowedError.h"

TSharedPrivateContext::TSharedPrivateContext(std::function<bool()> aDestroyingBrowser)
    : FDestroyingBrowser(std::move(aDestroyingBrowser)) {}

bool TSharedPrivateContext::CreateSharedPrvCtxt(plat::ICefRequestContext& aContext) {
    aContext.reset();
    if (FDestroyingBrowser && FDestroyingBrowser())
        return false;
    // A private browser still open holds the context: the new one shares it.
    aContext = FContext.lock();
    if (aContext == nullptr) {
        aContext = NewPrivateContext();
        FContext = aContext;
    }
    return aContext != nullptr;
}
