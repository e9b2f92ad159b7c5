#include "platform/cef/CefRequestContextRef.h"

#include "platform/cef/CefApplicationCore.h"

namespace plat {

std::shared_ptr<TCefRequestContextRef> TCefRequestContextRef::Global() {
    if (GlobalCEFApp() == nullptr || GlobalCEFApp()->Profile() == nullptr)
        return nullptr;
    return std::make_shared<TCefRequestContextRef>(GlobalCEFApp()->Profile());
}

bool TCefRequestContextRef::IsGlobal() const {
    return FProfile != nullptr && GlobalCEFApp() != nullptr && GlobalCEFApp()->Profile() == FProfile.data();
}

QString TCefRequestContextRef::GetCachePath() const {
    if (FProfile == nullptr || FProfile->isOffTheRecord())
        return {};
    return FProfile->persistentStoragePath();
}

} // namespace plat
