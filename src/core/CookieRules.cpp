/*
 * Decides by string comparison which hosts and paths a cookie applies to. A Domain attribute goes
 * through NormalizeDomainAttribute first, and CheckDomainAttribute then weighs the result against
 * the host. The functions keep no state between calls.
 */
#include "core/CookieRules.h"

#include "core/PublicSuffixRules.h"
#include "core/text/IdnHelpers.h"

namespace CookieRules {

bool IsIPAddress(QStringView aHost) {
    if (aHost.contains(u':') || aHost.startsWith(u'['))
        return true;
    // Any mix of digits and dots counts, such as "10.1"; an empty host passes the loop and is
    // turned down after it.
    for (const QChar c : aHost)
        if (c != u'.' && (c < u'0' || c > u'9'))
            return false;
    return !aHost.isEmpty();
}

bool HostInsideDomain(QStringView aHost, QStringView aDomain) {
    // At least one character must precede the dot, which also keeps the index below from going
    // negative: "a.example.com" (13) passes against "example.com" (11), ".example.com" (12) does
    // not.
    if (aDomain.isEmpty() || aHost.size() <= aDomain.size() + 1 || IsIPAddress(aHost))
        return false;
    return aHost.endsWith(aDomain, Qt::CaseInsensitive) &&
           aHost.at(aHost.size() - aDomain.size() - 1) == u'.';
}

bool DomainMatches(QStringView aHost, QStringView aDomain) {
    return (!aHost.isEmpty() && aHost.compare(aDomain, Qt::CaseInsensitive) == 0) ||
           HostInsideDomain(aHost, aDomain);
}

bool PathMatches(QStringView aRequestPath, QStringView aCookiePath) {
    if (aCookiePath.isEmpty())
        return true;
    if (!aRequestPath.startsWith(aCookiePath, Qt::CaseSensitive))
        return false;
    // Equal sizes are tested first, so at() stays in range. "/foo" matches "/foo/x" but not
    // "/foobar", where character 4 is "b".
    return aRequestPath.size() == aCookiePath.size() || aCookiePath.endsWith(u'/') ||
           aRequestPath.at(aCookiePath.size()) == u'/';
}

QString DefaultPath(QStringView aRequestPath) {
    const qsizetype lastSlash = aRequestPath.lastIndexOf(u'/');
    // "/a/b" has its last slash at 2 and gives "/a"; "/a" has it at 0 and gives "/".
    if (!aRequestPath.startsWith(u'/') || lastSlash <= 0)
        return QStringLiteral("/");
    return aRequestPath.left(lastSlash).toString();
}

bool NormalizeDomainAttribute(QStringView aValue, QString& aDomain) {
    // Cleared first, so a false return leaves no earlier domain behind.
    aDomain.clear();
    while (aValue.startsWith(u'.'))
        aValue = aValue.mid(1);
    if (aValue.isEmpty())
        return false;
    QString normalized;
    QString ascii;
    if (!NormalizeNFKC(aValue.toString(), normalized) || !NormalizeHostName(normalized, ascii))
        return false;
    aDomain = ascii.toLower();
    return !aDomain.isEmpty();
}

TDomainVerdict CheckDomainAttribute(QStringView aHost, QStringView aDomain, bool aDomainIsPublicSuffix) {
    const bool sameHost = !aHost.isEmpty() && aHost.compare(aDomain, Qt::CaseInsensitive) == 0;
    if (!sameHost && !HostInsideDomain(aHost, aDomain))
        return TDomainVerdict::Refuse;
    if (aDomainIsPublicSuffix)
        return sameHost ? TDomainVerdict::HostOnly : TDomainVerdict::Refuse;
    return TDomainVerdict::Accept;
}

TDomainVerdict CheckDomainAttribute(QStringView aHost, QStringView aDomain,
                                    const TPublicSuffixRules& aSuffixes) {
    return CheckDomainAttribute(aHost, aDomain, aSuffixes.IsPublicSuffix(aDomain));
}

} // namespace CookieRules
