/*
 * Fetches the cookies for an address and takes in those of a server's answer, working through the
 * TCookieManagerServices it was given. The public overloads, for one document host or a list of
 * them, lead into two templates that hold the logic once. Without services these do nothing, and
 * an exception is logged there and does not travel on to the caller.
 */
#include "broker/CookieManager.h"

#include <memory>

#include <QString>
#include <QStringList>

#include "broker/BrokerLog.h"
#include "broker/CookieManagerServices.h"
#include "broker/SetCookieParsing.h"
#include "core/URI.h"
#include "core/text/DateUtils.h"
#include "platform/base/SwallowedError.h"
#include "storage/BrowserCookie.h"

TCookieManager::TCookieManager(TCookieManagerServices* aDownloadManagerObj,
                               const TPublicSuffixCheck* aPublicSuffixes)
    : FDownloadManagerObj(aDownloadManagerObj), FPublicSuffixes(aPublicSuffixes) {}

template <typename THosts>
bool TCookieManager::GetCookiesFor(const QString& aURI, const THosts& aDocHosts, QString& RsltCookies) {
    if (FDownloadManagerObj == nullptr)
        return false;
    try {
        TURI uri;
        uri.SetURI(aURI);
        return FDownloadManagerObj->GetCookies(uri, aDocHosts, RsltCookies);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

template <typename THosts>
void TCookieManager::SetCookiesFor(const QString& aURI, const THosts& aDocHosts,
                                   const QStringList& CookiesSL) {
    if (FDownloadManagerObj == nullptr)
        return;
    try {
        TURI uri;
        uri.SetURI(aURI);
        const TDateTime now = UTCNow();
        // The list is walked from its last cookie to its first, so a failure loses those nearer
        // the front: if cookie 1 of 0 to 2 throws, 2 has already had its turn and 1 and 0 are
        // lost.
        for (qsizetype i = CookiesSL.size() - 1; i >= 0; --i) {
            auto cookie = std::make_unique<TBrowserCookie>();
            if (!ParseSetCookie(*cookie, uri, CookiesSL.at(i), FPublicSuffixes) ||
                !FinalizeCookie(*cookie, uri, now))
                continue;
            // The check reads the cookie's domain, so it comes after parsing and finalizing. A
            // refused cookie is freed with its unique_ptr at the end of the turn.
            if (FDownloadManagerObj->Check3rdPtyDomain(cookie->Domain(), aDocHosts))
                FDownloadManagerObj->StoreCookie(std::move(cookie));
        }
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        // Whatever was stored before the failure stays; the rest of the answer's cookies are lost.
    }
}

bool TCookieManager::GetCookies(const QString& aURI, const QStringList& aDocHosts, QString& RsltCookies) {
    return GetCookiesFor(aURI, aDocHosts, RsltCookies);
}

bool TCookieManager::GetCookies(const QString& aURI, const QString& aDocHost, QString& RsltCookies) {
    return GetCookiesFor(aURI, aDocHost, RsltCookies);
}

void TCookieManager::SetCookies(const QString& aURI, const QStringList& aDocHosts,
                                const QStringList& CookiesSL) {
    SetCookiesFor(aURI, aDocHosts, CookiesSL);
}

void TCookieManager::SetCookies(const QString& aURI, const QString& aDocHost, const QStringList& CookiesSL) {
    SetCookiesFor(aURI, aDocHost, CookiesSL);
}
