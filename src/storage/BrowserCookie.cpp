#include "storage/BrowserCookie.h"

#include "core/CookieRules.h"
#include "core/URI.h"
#include "core/text/DateUtils.h"

TBrowserCookie::TBrowserCookie() {
    Initialize();
}

void TBrowserCookie::Initialize() {
    FName.clear();
    FValue.clear();
    FDomain.clear();
    FPath.clear();
    FCreation = UTCNow();
    FExpires = 0;
    FMaxAge = NoMaxAge;
    FID = 0;
    FHTTPonly = false;
    FSecure = false;
    FPersistent = true;
    FHostOnly = false;
    FMustFree = false;
}

bool TBrowserCookie::IsIPAddressHost(const QString& aHost) {
    return CookieRules::IsIPAddress(aHost);
}

bool TBrowserCookie::HostInsideDomain(const QString& aHost, const QString& aDomain) {
    return CookieRules::HostInsideDomain(aHost, aDomain);
}

bool TBrowserCookie::PathMatches(const QString& aRequestPath, const QString& aCookiePath) {
    return CookieRules::PathMatches(aRequestPath, aCookiePath);
}

bool TBrowserCookie::CheckScope(const TURI& aURI) const {
    return CheckScope(aURI, UTCNow());
}

bool TBrowserCookie::CheckScope(const TURI& aURI, TDateTime aNowUTC) const {
    if (FPersistent && FExpires < aNowUTC)
        return false;
    if (FSecure && aURI.SchemeStr().compare(u"https", Qt::CaseInsensitive) != 0)
        return false;
    const QString host = aURI.Host();
    if (FHostOnly ? host.compare(FDomain, Qt::CaseInsensitive) != 0
                  : !CookieRules::DomainMatches(host, FDomain))
        return false;
    // An address without a path asks for the root.
    QString path = aURI.Path();
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    return PathMatches(path, FPath);
}

void TBrowserCookie::CheckMaxLifetime(int32_t aMaxLifetime) {
    CheckMaxLifetime(aMaxLifetime, UTCNow());
}

void TBrowserCookie::CheckMaxLifetime(int32_t aMaxLifetime, TDateTime aNowUTC) {
    if (aMaxLifetime == NoLifetimeCap)
        return;
    const TDateTime limit = aNowUTC + aMaxLifetime;
    if (FExpires > limit)
        FExpires = limit;
}
