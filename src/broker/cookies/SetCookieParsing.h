#pragma once

#include "core/text/DateTime.h"

class QString;
class TBrowserCookie;
class TPublicSuffixCheck;
class TURI;

// Reading "Set-Cookie" values into cookies, in the storage model of RFC 6265. All times are UTC.

// Reads one "Set-Cookie" value received for aURI into aCookie, which starts from its defaults. The
// first ";"-separated part is the name and value; of the attributes, "domain", "path", "max-age",
// "expires", "secure" and "httponly" are read (names in any letter case, the last one of a name
// counts) and the others ignored, as are attribute values that do not parse. False, for a value
// without a name or a Domain the request's host does not lie in, or that is a public suffix other
// than the host itself. Without aPublicSuffixes nobody can tell a shared suffix from a site, so a
// Domain other than the host is narrowed to the host alone instead of being trusted.
[[nodiscard]] bool ParseSetCookie(TBrowserCookie& aCookie, const TURI& aURI, const QString& aSetCookie,
                                  const TPublicSuffixCheck* aPublicSuffixes);

// Completes a parsed cookie for aURI: without a domain it belongs to the request's host alone
// (false when the address has no host), without a path to the request's folder; without max-age
// and expiry it is a session cookie, otherwise persistent, max-age counting from aNowUTC and
// winning over expiry.
[[nodiscard]] bool FinalizeCookie(TBrowserCookie& aCookie, const TURI& aURI, TDateTime aNowUTC);

// A cookie date ("Wed, 09 Jun 2021 10:18:14 GMT" and the looser forms servers send); false, with
// aResult unchanged, when the text holds no complete valid date and time.
[[nodiscard]] bool ParseCookieDate(const QString& aText, TDateTime& aResult);

// The path a cookie without a Path attribute gets: the request path up to its last "/", "/" for
// paths with a single "/" or none.
[[nodiscard]] QString DefaultCookiePath(const TURI& aURI);
