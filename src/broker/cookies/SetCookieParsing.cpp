/*
 * Turns a "Set-Cookie" value into a complete cookie in two steps. ParseSetCookie fills in what the
 * text says and leaves domain or path empty where nothing usable was given; FinalizeCookie then
 * takes the missing ones from the request's address and settles whether and when the cookie
 * expires. Dates go through a tolerant token reader that accepts the time, day, month and year in
 * varying order. A Domain attribute is judged only after all attributes are read, so that the last
 * one decides.
 */
#include "broker/cookies/SetCookieParsing.h"

#include <algorithm>
#include <limits>

#include <QString>
#include <QStringList>

#include "broker/cookies/PublicSuffixCheck.h"
#include "core/CookieRules.h"
#include "core/URI.h"
#include "core/text/DateUtils.h"
#include "storage/BrowserCookie.h"

namespace {

constexpr double SecondsPerDay = 86400.0;

// The colon (0x3A) falls between two of the ranges and is no delimiter, which keeps "10:18:14" in
// one token; "-" is one, so "09-Jun-21" gives three tokens.
bool IsDateDelimiter(QChar aChar) {
    const char16_t c = aChar.unicode();
    return c == 0x09 || (c >= 0x20 && c <= 0x2F) || (c >= 0x3B && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

// The number of ASCII digits at aFrom.
qsizetype DigitRun(const QString& aText, qsizetype aFrom) {
    qsizetype i = aFrom;
    while (i < aText.size() && aText.at(i) >= u'0' && aText.at(i) <= u'9')
        ++i;
    return i - aFrom;
}

// The number of aMinDigits to aMaxDigits digits at aFrom, aEnd just after them; -1 otherwise.
int32_t LeadingNumber(const QString& aToken, qsizetype aFrom, qsizetype aMinDigits, qsizetype aMaxDigits,
                      qsizetype& aEnd) {
    const qsizetype n = DigitRun(aToken, aFrom);
    // The whole run of digits counts: "2021" read with at most 2 digits gives -1, not 20, so a
    // four-digit year is never taken for a day.
    if (n < aMinDigits || n > aMaxDigits)
        return -1;
    aEnd = aFrom + n;
    return aToken.mid(aFrom, n).toInt();
}

// Reads hour, minute and second of one or two digits each and ignores what follows: "10:18:14Z"
// passes, "10:18" does not. The results are written only on success, and their ranges are left for
// ParseCookieDate to check.
bool ParseTimeToken(const QString& aToken, int32_t& aHour, int32_t& aMinute, int32_t& aSecond) {
    qsizetype pos = 0;
    const int32_t h = LeadingNumber(aToken, pos, 1, 2, pos);
    if (h < 0 || pos >= aToken.size() || aToken.at(pos) != u':')
        return false;
    const int32_t m = LeadingNumber(aToken, pos + 1, 1, 2, pos);
    if (m < 0 || pos >= aToken.size() || aToken.at(pos) != u':')
        return false;
    const int32_t s = LeadingNumber(aToken, pos + 1, 1, 2, pos);
    if (s < 0)
        return false;
    aHour = h;
    aMinute = m;
    aSecond = s;
    return true;
}

// Applies a normalised Domain attribute to aCookie; false when the cookie must be refused.
bool ApplyDomain(TBrowserCookie& aCookie, const QString& aDomain, const QString& aHost,
                 const TPublicSuffixCheck* aPublicSuffixes) {
    if (aDomain.isEmpty()) {
        aCookie.SetDomain(QString());
        return true;
    }
    // Without the list nobody can tell a shared suffix from a site: the host alone is trusted.
    const bool suffix = aPublicSuffixes == nullptr || aPublicSuffixes->IsPublicSuffix(aDomain);
    // Without a list every domain is passed on as a suffix, the stricter assumption; the cases
    // below then soften the verdict where the host lies in the domain.
    switch (CookieRules::CheckDomainAttribute(aHost, aDomain, suffix)) {
    case CookieRules::TDomainVerdict::Accept:
        aCookie.SetDomain(aDomain);
        return true;
    case CookieRules::TDomainVerdict::HostOnly:
        // Left empty, the domain becomes the request's host alone.
        aCookie.SetDomain(aPublicSuffixes == nullptr ? aDomain : QString());
        return true;
    case CookieRules::TDomainVerdict::Refuse:
        // A refusal that may be due only to the absent list does not lose the cookie: the empty
        // domain makes FinalizeCookie bind it to the host alone.
        if (aPublicSuffixes == nullptr && CookieRules::HostInsideDomain(aHost, aDomain)) {
            aCookie.SetDomain(QString());
            return true;
        }
        return false;
    }
    return false;
}

} // namespace

bool ParseCookieDate(const QString& aText, TDateTime& aResult) {
    int32_t hour = -1, minute = -1, second = -1, day = -1, month = -1, year = -1;
    qsizetype i = 0;
    while (i < aText.size()) {
        while (i < aText.size() && IsDateDelimiter(aText.at(i)))
            ++i;
        const qsizetype start = i;
        while (i < aText.size() && !IsDateDelimiter(aText.at(i)))
            ++i;
        // Only delimiters were left, so there is no further token.
        if (i == start)
            break;
        const QString token = aText.mid(start, i - start);
        qsizetype end = 0;
        int32_t h = 0, m = 0, s = 0;
        // Each token goes to the first field still open that it fits. In "Wed, 09 Jun 2021
        // 10:18:14 GMT", "09" becomes the day, "2021" has too many digits for a day and becomes
        // the year, and "GMT" fits nothing and is skipped. In "09-Jun-21" the day is already set
        // when "21" arrives, so that is the year.
        if (hour < 0 && ParseTimeToken(token, h, m, s)) {
            hour = h;
            minute = m;
            second = s;
        } else if (day < 0 && LeadingNumber(token, 0, 1, 2, end) >= 0) {
            // Text after the digits is dropped, so "09th" reads as "09". A day that is refused
            // ends the parse; the token is not tried as a year.
            day = ParseDayOfMonth(token.left(end));
            if (day < 0)
                return false;
        } else if (month < 0 && token.size() >= 3 && ParseMonthAbbrev(token.left(3).toLower()) >= 0) {
            month = ParseMonthAbbrev(token.left(3).toLower());
        } else if (year < 0 && LeadingNumber(token, 0, 2, 4, end) >= 0) {
            year = ParseCookieYear(token.left(end));
            if (year < 0)
                return false;
        }
    }
    // Hour, minute and second are set together, so testing the hour shows whether a time was found
    // at all. A leap second (60) is refused.
    if (hour < 0 || day < 0 || month < 0 || year < 0 || hour > 23 || minute > 59 || second > 59)
        return false;
    // A local result keeps aResult untouched when composing the date fails.
    TDateTime result = 0;
    if (!ComposeCookieDateTime(day, month, year, hour, minute, second, result))
        return false;
    aResult = result;
    return true;
}

QString DefaultCookiePath(const TURI& aURI) {
    return CookieRules::DefaultPath(aURI.Path());
}

bool ParseSetCookie(TBrowserCookie& aCookie, const TURI& aURI, const QString& aSetCookie,
                    const TPublicSuffixCheck* aPublicSuffixes) {
    // Splitting an empty text still yields one part, so first() has an entry to return.
    const QStringList parts = aSetCookie.split(u';');
    const QString& pair = parts.first();
    // Only the first "=" separates: "a=b=c" is the cookie "a" with the value "b=c".
    const qsizetype eq = pair.indexOf(u'=');
    if (eq < 0)
        return false;
    const QString name = pair.left(eq).trimmed();
    if (name.isEmpty())
        return false;
    aCookie.SetName(name);
    aCookie.SetValue(pair.mid(eq + 1).trimmed());

    bool haveDomain = false;
    QString domain;
    for (qsizetype p = 1; p < parts.size(); ++p) {
        const QString& part = parts.at(p);
        const qsizetype sep = part.indexOf(u'=');
        const QString attr = (sep < 0 ? part : part.left(sep)).trimmed().toLower();
        const QString value = sep < 0 ? QString() : part.mid(sep + 1).trimmed();
        if (attr == u"domain") {
            // An empty Domain says nothing; leading dots are ignored. International names are
            // compared, and checked against the public suffixes, in their ASCII form.
            QStringView bare(value);
            while (bare.startsWith(u'.'))
                bare = bare.mid(1);
            if (bare.isEmpty())
                continue;
            // Unlike an unreadable Max-Age or Expires, a Domain that cannot be normalised refuses
            // the whole cookie, even if another Domain follows.
            if (!CookieRules::NormalizeDomainAttribute(bare, domain))
                return false;
            haveDomain = true;
        } else if (attr == u"path") {
            // A later Path without a leading "/" also cancels an earlier good one, and the default
            // path applies.
            aCookie.SetPath(value.startsWith(u'/') ? value : QString());
        } else if (attr == u"max-age") {
            // One minus sign and then digits only: "", "-", "+5" and "1.5" are all ignored and
            // leave an earlier Max-Age standing.
            const qsizetype digitsFrom = value.startsWith(u'-') ? 1 : 0;
            if (value.size() == digitsFrom || DigitRun(value, digitsFrom) != value.size() - digitsFrom)
                continue;
            bool ok = false;
            qlonglong seconds = value.toLongLong(&ok);
            // Too many digits: for ever, or long past. Any count at or below zero means "expired".
            if (!ok)
                seconds = digitsFrom == 0 ? std::numeric_limits<int32_t>::max() : -1;
            // Clamped before the cast, which could otherwise change the sign: "3000000000" becomes
            // 2147483647 and "-300" becomes -1.
            aCookie.SetMaxAge(static_cast<int32_t>(
                std::clamp<qlonglong>(seconds, -1, std::numeric_limits<int32_t>::max())));
        } else if (attr == u"expires") {
            TDateTime expires = 0;
            if (ParseCookieDate(value, expires))
                aCookie.SetExpires(expires);
        } else if (attr == u"secure") {
            aCookie.SetSecure(true);
        } else if (attr == u"httponly") {
            aCookie.SetHTTPonly(true);
        }
    }
    return !haveDomain || ApplyDomain(aCookie, domain, aURI.Host().toLower(), aPublicSuffixes);
}

bool FinalizeCookie(TBrowserCookie& aCookie, const TURI& aURI, TDateTime aNowUTC) {
    if (aCookie.Domain().isEmpty()) {
        const QString host = aURI.Host().toLower();
        if (host.isEmpty())
            return false;
        aCookie.SetDomain(host);
        // Set only where the host stands in for a missing domain; a domain accepted from the
        // attribute leaves the mark alone.
        aCookie.SetHostOnly(true);
    }
    if (aCookie.Path().isEmpty())
        aCookie.SetPath(DefaultCookiePath(aURI));
    // Compared with the marker for "none", because zero and negative counts are real values that
    // mean "expired".
    const bool hasMaxAge = aCookie.MaxAge() != TBrowserCookie::NoMaxAge;
    if (!hasMaxAge && aCookie.Expires() == 0) {
        aCookie.SetPersistent(false);
        return true;
    }
    aCookie.SetPersistent(true);
    if (hasMaxAge) {
        // A count of zero or less must already be past when the cookie is first looked at.
        const double seconds = aCookie.MaxAge() > 0 ? aCookie.MaxAge() : -1.0;
        // Dates count in days: a max-age of 43200 adds 0.5, and one of 0 gives a time one second
        // before aNowUTC. This overwrites any date that came from Expires.
        aCookie.SetExpires(aNowUTC + seconds / SecondsPerDay);
    }
    return true;
}
