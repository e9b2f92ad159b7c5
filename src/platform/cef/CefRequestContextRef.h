#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWebEngineProfile>

namespace plat {

// A request context: the unit of cache, cookies and storage that browsers share, on Qt WebEngine
// a profile. The global one is the application object's profile.
class TCefRequestContextRef {
public:
    explicit TCefRequestContextRef(QWebEngineProfile* aProfile) : FProfile(aProfile) {}

    // The application object's profile; nullptr before the runtime is initialised.
    [[nodiscard]] static std::shared_ptr<TCefRequestContextRef> Global();

    [[nodiscard]] bool IsSame(const std::shared_ptr<TCefRequestContextRef>& aOther) const {
        return aOther != nullptr && aOther->FProfile == FProfile;
    }
    // Browsers of one profile share their storage.
    [[nodiscard]] bool IsSharingWith(const std::shared_ptr<TCefRequestContextRef>& aOther) const {
        return IsSame(aOther);
    }
    [[nodiscard]] bool IsGlobal() const;
    // Empty for a context kept in memory.
    [[nodiscard]] QString GetCachePath() const;
    // Resolves the host of the address aOrigin through the system's resolver (Qt WebEngine lends
    // its own to no one). aDone gets ERR_NONE with the addresses, or a network error with none, from
    // the event loop; it is not called once the context's profile has gone.
    void ResolveHost(const QString& aOrigin, std::function<void(int32_t, const QStringList&)> aDone) const;

    [[nodiscard]] QWebEngineProfile* Profile() const { return FProfile.data(); }

private:
    QPointer<QWebEngineProfile> FProfile;
};

using ICefRequestContext = std::shared_ptr<TCefRequestContextRef>;

} // namespace plat
