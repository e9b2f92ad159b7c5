/*
 * Maps a request context to a web engine profile that it watches without owning, so the methods
 * here check that the profile exists before they use it. A context is global when its profile is
 * the application's, since Global makes a new wrapper at every call. Host lookups answer later and
 * are tied to the profile's life.
 */
#include "platform/cef/CefRequestContextRef.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QTimer>
#include <QUrl>

#include "platform/cef/CefApplicationCore.h"
#include "platform/cef/CefTypes.h"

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

namespace plat {

void TCefRequestContextRef::ResolveHost(const QString& aOrigin,
                                        std::function<void(int32_t, const QStringList&)> aDone) const {
    if (FProfile == nullptr || !aDone)
        return;
    const QString host = QUrl(aOrigin).host();
    // An address without a scheme, such as example.com, parses as a path and has no host. The zero
    // timer makes this answer come from the event loop as well.
    if (host.isEmpty()) {
        QTimer::singleShot(0, FProfile.data(), [aDone] { aDone(ERR_INVALID_URL, {}); });
        return;
    }
    QHostInfo::lookupHost(host, FProfile.data(), [aDone](const QHostInfo& aInfo) {
        QStringList addresses;
        for (const QHostAddress& address : aInfo.addresses())
            addresses.append(address.toString());
        if (aInfo.error() != QHostInfo::NoError || addresses.isEmpty())
            aDone(ERR_NAME_NOT_RESOLVED, {});
        else
            aDone(ERR_NONE, addresses);
    });
}

} // namespace plat
