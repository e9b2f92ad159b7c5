#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include <QStringList>

#include "broker/cookies/PublicSuffixRulesCheck.h"
#include "broker/cookies/SessionCookieList.h"
#include "core/FastList.h"

class TBrowserCookie;
class TCookiesDBThread;
class THubSettings;
class TURI;

// The cookies of the hub's requests: the session cookies it keeps in memory for this run, the
// cookie store behind them, and the rule on cookies of other sites. Any thread; the session
// cookies have their own lock.
class THubCookies {
public:
    explicit THubCookies(const THubSettings& aSettings);
    THubCookies(const THubCookies&) = delete;
    THubCookies& operator=(const THubCookies&) = delete;

    // See TDownloadManager, which forwards each of them here.
    [[nodiscard]] bool Check3rdPtyDomain(const QString& aCookieHost, const QStringList& aDocHosts) const;
    [[nodiscard]] bool GetCookies(const TURI& aURI, const QStringList& aDocHosts, QString& RsltCookies);
    [[nodiscard]] bool GetCookies(const TURI& aURI, const QString& aDocHost, QString& RsltCookies);
    void StoreCookie(std::unique_ptr<TBrowserCookie> aCookie);
    [[nodiscard]] bool CopyCookieResults(TFastList<TBrowserCookie>& aCookieList);
    void ClearSessionCookies() { FSessionCookies.ClearSessionCookies(); }
    // The cookie store while it runs, null for none.
    void SetStore(TCookiesDBThread* aStore);
    // Where the public-suffix list is looked for (see TPublicSuffixRulesCheck::Load); set before
    // any worker asks.
    void SetPublicSuffixFolder(const QString& aDataFolder) { FPublicSuffixFolder = aDataFolder; }
    // The list, loaded by the first caller; null when there is none.
    [[nodiscard]] const TPublicSuffixCheck* PublicSuffixes() const;

private:
    const THubSettings& FSettings;
    TSessionCookieList FSessionCookies;
    std::atomic<TCookiesDBThread*> FStore {nullptr};
    QString FPublicSuffixFolder;
    mutable std::once_flag FPublicSuffixesLoaded;
    mutable TPublicSuffixRulesCheck FPublicSuffixes;
    mutable bool FHavePublicSuffixes = false;
};
