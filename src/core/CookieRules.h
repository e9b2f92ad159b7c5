#pragma once

#include <QString>
#include <QStringView>

class TPublicSuffixRules;

// The matching rules of HTTP cookies (RFC 6265), shared by every cookie jar of the program. Hosts
// and domains are compared in their ASCII form without regard to letter case; paths exactly.
namespace CookieRules {

// An IPv4 address (digits and dots) or an IPv6 one (holds ":" or begins with "[").
[[nodiscard]] bool IsIPAddress(QStringView aHost);

// Domain-match (RFC 6265 5.1.3): aHost equals aDomain, or aHost is a name (not an IP address) that
// ends with "." and aDomain.
[[nodiscard]] bool DomainMatches(QStringView aHost, QStringView aDomain);
// aHost lies strictly inside aDomain: it has more labels and ends with "." and the domain.
[[nodiscard]] bool HostInsideDomain(QStringView aHost, QStringView aDomain);

// Path-match (RFC 6265 5.1.4): equal, or aCookiePath is a prefix of aRequestPath that ends with "/"
// or is followed there by "/". Letter case counts. An empty cookie path matches every path.
[[nodiscard]] bool PathMatches(QStringView aRequestPath, QStringView aCookiePath);
// The default path (RFC 6265 5.1.4) of a cookie set by a request for aRequestPath: up to, not
// including, its last "/"; "/" when the path does not begin with "/" or has only one.
[[nodiscard]] QString DefaultPath(QStringView aRequestPath);

// A Domain attribute value in the form cookies keep: lower case, without leading dots, labels in
// ASCII ("xn--") form. False when it does not convert (or is empty).
[[nodiscard]] bool NormalizeDomainAttribute(QStringView aValue, QString& aDomain);

// Whether a cookie from aHost may name aDomain (normalised) in its Domain attribute (RFC 6265
// 5.3 steps 5 and 6): the host must domain-match it, and a public suffix is refused unless it is
// the host itself, when the cookie belongs to that host alone.
enum class TDomainVerdict { Accept, HostOnly, Refuse };
[[nodiscard]] TDomainVerdict CheckDomainAttribute(QStringView aHost, QStringView aDomain,
                                                  bool aDomainIsPublicSuffix);
[[nodiscard]] TDomainVerdict CheckDomainAttribute(QStringView aHost, QStringView aDomain,
                                                  const TPublicSuffixRules& aSuffixes);

} // namespace CookieRules
