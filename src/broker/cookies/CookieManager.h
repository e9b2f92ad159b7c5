#pragma once

#include <QtContainerFwd>

class QString;
class TCookieManagerServices;
class TPublicSuffixCheck;
class TURI;

// Exchanges the cookies of one network worker's requests with the browser's cookie jar through the
// hub. Each worker owns one; it keeps no cookies and no state of its own.
class TCookieManager {
public:
    // Neither object is owned. Without a hub every operation does nothing and answers false.
    // aPublicSuffixes, when given, replaces the hub's list; without either, received cookies are
    // kept to the host that set them.
    explicit TCookieManager(TCookieManagerServices* aDownloadManagerObj,
                            const TPublicSuffixCheck* aPublicSuffixes = nullptr);

    // The "Cookie" header value for a request to aURI made for documents of aDocHosts (or
    // aDocHost); empty when no cookie applies. False without a hub or when the hub fails.
    [[nodiscard]] bool GetCookies(const QString& aURI, const QStringList& aDocHosts, QString& RsltCookies);
    [[nodiscard]] bool GetCookies(const QString& aURI, const QString& aDocHost, QString& RsltCookies);
    // The same for an address the caller has already parsed: a worker parses each once.
    [[nodiscard]] bool GetCookies(const TURI& aURI, const QStringList& aDocHosts, QString& RsltCookies);
    // CookiesSL holds one "Set-Cookie" value per line, received for aURI, in the order received.
    // Each cookie that parses and that the rule on other sites' cookies allows goes to the hub, in
    // that order; the others are dropped.
    void SetCookies(const QString& aURI, const QStringList& aDocHosts, const QStringList& CookiesSL);
    void SetCookies(const QString& aURI, const QString& aDocHost, const QStringList& CookiesSL);

private:
    template <typename THosts>
    bool GetCookiesFor(const QString& aURI, const THosts& aDocHosts, QString& RsltCookies);
    template <typename THosts>
    bool GetCookiesFor(const TURI& aURI, const THosts& aDocHosts, QString& RsltCookies);
    template <typename THosts>
    void SetCookiesFor(const QString& aURI, const THosts& aDocHosts, const QStringList& CookiesSL);

    TCookieManagerServices* FDownloadManagerObj = nullptr;
    const TPublicSuffixCheck* FPublicSuffixes = nullptr;
};
