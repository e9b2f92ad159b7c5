#include "webtabs/ProfileURLRequestClientSource.h"

#include "platform/cef/CefRequestContextRef.h"
#include "platform/cef/PrivateContextSource.h"
#include "webtabs/ProfileURLRequestClient.h"

std::unique_ptr<TURLRequestClient> TProfileURLRequestClientSource::CreateClient(TURLRequestEvents& aEvents,
                                                                                bool aPrivate) {
    if (!aPrivate) {
        // The runtime's profile may come after the client: each fetch asks for it.
        return std::make_unique<TProfileURLRequestClient>(
            [] {
                const plat::ICefRequestContext global = plat::TCefRequestContextRef::Global();
                return global != nullptr ? global->Profile() : nullptr;
            },
            aEvents);
    }
    plat::ICefRequestContext context;
    if (!plat::TPrivateContextSource::SharedPrivateContext(context) || context == nullptr ||
        context->Profile() == nullptr)
        return nullptr;
    // The client keeps the private context, and so its profile, as long as it fetches.
    return std::make_unique<TProfileURLRequestClient>([context] { return context->Profile(); }, aEvents);
}
