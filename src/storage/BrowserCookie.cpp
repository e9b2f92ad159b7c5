#include "storage/BrowserCookie.h"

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
    if (aHost.contains(u':') || aHost.startsWith(u'['))
        return true;
    for (const QChar c : aHost)
        if (c != u'.' && (c < u'0' || c > u'9'))
            return false;
    return !aHost.isEmpty();
}

bool TBrowserCookie::HostInsideDomain(const QString& aHost, const QString& aDomain) {
    if (aDomain.isEmpty() || aHost.size() <= aDomain.size() + 1 || IsIPAddressHost(aHost))
        return false;
    return aHost.endsWith(aDomain, Qt::CaseInsensitive) &&
           aHost.at(aHost.size() - aDomain.size() - 1) == u'.';
}

bool TBrowserCookie::PathMatches(const QString& aRequestPath, const QString& aCookiePath) {
    // A cookie without a path belongs to the whole site, as one whose path is "/".
    if (aCookiePath.isEmpty())
        return true;
    if (!aRequestPath.startsWith(aCookiePath, Qt::CaseSensitive))
        return false;
    return aRequestPath.size() == aCookiePath.size() || aCookiePath.endsWith(u'/') ||
           aRequestPath.at(aCookiePath.size()) == u'/';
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
    if (host.compare(FDomain, Qt::CaseInsensitive) != 0 && (FHostOnly || !HostInsideDomain(host, FDomain)))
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
