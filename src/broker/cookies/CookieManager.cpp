/*
 * Passes cookies between a worker's requests and the hub. The public overloads differ in how they
 * take the address and the document hosts, and forward to templates in which THosts picks the
 * hub's QStringList or QString overload. For a request the hub builds the whole header; for a
 * response each line is parsed, completed, checked against the document hosts and then handed
 * over.
 */
#include "broker/cookies/CookieManager.h"

#include <memory>

#include <QString>
#include <QStringList>

#include "broker/hub/BrokerLog.h"
#include "broker/cookies/CookieManagerServices.h"
#include "broker/cookies/SetCookieParsing.h"
#include "core/URI.h"
#include "core/text/DateUtils.h"
#include "platform/base/SwallowedError.h"
#include "storage/BrowserCookie.h"

TCookieManager::TCookieManager(TCookieManagerServices* aDownloadManagerObj,
                               const TPublicSuffixCheck* aPublicSuffixes)
    : FDownloadManagerObj(aDownloadManagerObj), FPublicSuffixes(aPublicSuffixes) {}

// The templates can be defined in this source file because they are private and used only by the
// overloads further down.
template <typename THosts>
bool TCookieManager::GetCookiesFor(const QString& aURI, const THosts& aDocHosts, QString& RsltCookies) {
    // Tested here as well as in the overload this calls, so that no address is parsed when there
    // is no hub to ask.
    if (FDownloadManagerObj == nullptr)
        return false;
    TURI uri;
    uri.SetURI(aURI);
    return GetCookiesFor(uri, aDocHosts, RsltCookies);
}

template <typename THosts>
bool TCookieManager::GetCookiesFor(const TURI& aURI, const THosts& aDocHosts, QString& RsltCookies) {
    return FDownloadManagerObj != nullptr && FDownloadManagerObj->GetCookies(aURI, aDocHosts, RsltCookies);
}

template <typename THosts>
void TCookieManager::SetCookiesFor(const QString& aURI, const THosts& aDocHosts,
                                   const QStringList& CookiesSL) {
    if (FDownloadManagerObj == nullptr)
        return;
    TURI uri;
    uri.SetURI(aURI);
    // One reading of the clock serves all lines, so the cookies of one response are finalized
    // against the same moment.
    const TDateTime now = UTCNow();
    // The hub's list is asked for on each call rather than kept, since it is null until one is
    // loaded; suffixes may therefore be null.
    const TPublicSuffixCheck* suffixes =
        FPublicSuffixes != nullptr ? FPublicSuffixes : FDownloadManagerObj->PublicSuffixes();
    // In the order received: a later line replaces an earlier one of the same cookie, as when a
    // server deletes a cookie and sets it anew in one response.
    for (const QString& line : CookiesSL) {
        auto cookie = std::make_unique<TBrowserCookie>();
        // FinalizeCookie works on the cookie ParseSetCookie filled in, and || skips it after a
        // failed parse. A line that fails either step is dropped alone; the later ones are still
        // handled.
        if (!ParseSetCookie(*cookie, uri, line, suffixes) || !FinalizeCookie(*cookie, uri, now))
            continue;
        // Comes after parsing because it needs the cookie's own domain. StoreCookie takes
        // ownership; a refused cookie is freed at the end of this pass.
        if (FDownloadManagerObj->Check3rdPtyDomain(cookie->Domain(), aDocHosts))
            FDownloadManagerObj->StoreCookie(std::move(cookie));
    }
}

bool TCookieManager::GetCookies(const QString& aURI, const QStringList& aDocHosts, QString& RsltCookies) {
    return GetCookiesFor(aURI, aDocHosts, RsltCookies);
}

bool TCookieManager::GetCookies(const QString& aURI, const QString& aDocHost, QString& RsltCookies) {
    return GetCookiesFor(aURI, aDocHost, RsltCookies);
}

bool TCookieManager::GetCookies(const TURI& aURI, const QStringList& aDocHosts, QString& RsltCookies) {
    return GetCookiesFor(aURI, aDocHosts, RsltCookies);
}

void TCookieManager::SetCookies(const QString& aURI, const QStringList& aDocHosts,
                                const QStringList& CookiesSL) {
    SetCookiesFor(aURI, aDocHosts, CookiesSL);
}

void TCookieManager::SetCookies(const QString& aURI, const QString& aDocHost, const QStringList& CookiesSL) {
    SetCookiesFor(aURI, aDocHost, CookiesSL);
}
