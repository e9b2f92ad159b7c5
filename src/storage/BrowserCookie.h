#pragma once

#include <cstdint>
#include <limits>

#include <QString>

#include "core/text/DateTime.h"

class TURI;

// One HTTP cookie of the system's own network stack, in the storage model of RFC 6265. All times
// are UTC. A cookie is not locked: it is made on one thread and handed over whole; lists that hold
// it guard it.
class TBrowserCookie {
public:
    // MaxAge when the attribute was not given.
    static constexpr int32_t NoMaxAge = std::numeric_limits<int32_t>::min();
    // The lifetime cap that means "no cap".
    static constexpr int32_t NoLifetimeCap = std::numeric_limits<int32_t>::max();

    // The defaults of Initialize.
    TBrowserCookie();

    // Name, value, domain and path empty; no expiry; ID 0; created now; no Max-Age; persistent; the
    // other flags false.
    void Initialize();

    // Whether the cookie goes with a request to aURI: not expired (persistent cookies only), not
    // secure or the address is https, the host equal to the domain or, for a domain cookie, inside
    // it (letter case ignored), and the request path matching the cookie's path (RFC 6265 5.1.4).
    [[nodiscard]] bool CheckScope(const TURI& aURI) const;
    [[nodiscard]] bool CheckScope(const TURI& aURI, TDateTime aNowUTC) const;
    // Brings a later expiry down to aMaxLifetime days from now; NoLifetimeCap changes nothing.
    void CheckMaxLifetime(int32_t aMaxLifetime);
    void CheckMaxLifetime(int32_t aMaxLifetime, TDateTime aNowUTC);

    // True when aHost lies inside aDomain: it has more labels and ends with "." and the domain,
    // letter case ignored. Never for an IP address: "2.3.4" is no domain of "1.2.3.4".
    [[nodiscard]] static bool HostInsideDomain(const QString& aHost, const QString& aDomain);
    // An IPv4 address (digits and dots) or an IPv6 one (a colon or a "[").
    [[nodiscard]] static bool IsIPAddressHost(const QString& aHost);
    // RFC 6265 5.1.4: equal, or the cookie path is a prefix that ends with "/" or is followed by "/"
    // in the request path. Letter case counts, as it does in paths. An empty cookie path matches
    // every request path.
    [[nodiscard]] static bool PathMatches(const QString& aRequestPath, const QString& aCookiePath);

    [[nodiscard]] const QString& Name() const { return FName; }
    void SetName(const QString& aValue) { FName = aValue; }
    [[nodiscard]] const QString& Value() const { return FValue; }
    void SetValue(const QString& aValue) { FValue = aValue; }
    [[nodiscard]] const QString& Domain() const { return FDomain; }
    void SetDomain(const QString& aValue) { FDomain = aValue; }
    [[nodiscard]] const QString& Path() const { return FPath; }
    void SetPath(const QString& aValue) { FPath = aValue; }
    [[nodiscard]] TDateTime Creation() const { return FCreation; }
    void SetCreation(TDateTime aValue) { FCreation = aValue; }
    // 0 when none was given.
    [[nodiscard]] TDateTime Expires() const { return FExpires; }
    void SetExpires(TDateTime aValue) { FExpires = aValue; }
    [[nodiscard]] int32_t MaxAge() const { return FMaxAge; }
    void SetMaxAge(int32_t aValue) { FMaxAge = aValue; }
    // The row id in the cookie store; 0 for a new cookie.
    [[nodiscard]] int32_t ID() const { return FID; }
    void SetID(int32_t aValue) { FID = aValue; }
    [[nodiscard]] bool HTTPonly() const { return FHTTPonly; }
    void SetHTTPonly(bool aValue) { FHTTPonly = aValue; }
    [[nodiscard]] bool Secure() const { return FSecure; }
    void SetSecure(bool aValue) { FSecure = aValue; }
    [[nodiscard]] bool Persistent() const { return FPersistent; }
    void SetPersistent(bool aValue) { FPersistent = aValue; }
    [[nodiscard]] bool HostOnly() const { return FHostOnly; }
    void SetHostOnly(bool aValue) { FHostOnly = aValue; }
    // Set on cookies read from the store: a cookie list frees them, and only them.
    [[nodiscard]] bool MustFree() const { return FMustFree; }
    void SetMustFree(bool aValue) { FMustFree = aValue; }

private:
    QString FName;
    QString FValue;
    QString FDomain;
    QString FPath;
    TDateTime FCreation = 0;
    TDateTime FExpires = 0;
    int32_t FMaxAge = NoMaxAge;
    int32_t FID = 0;
    bool FHTTPonly = false;
    bool FSecure = false;
    bool FPersistent = true;
    bool FHostOnly = false;
    bool FMustFree = false;
};
