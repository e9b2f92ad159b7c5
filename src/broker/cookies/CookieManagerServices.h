#pragma once

#include <memory>

#include <QtContainerFwd>

class QString;
class TBrowserCookie;
class TPublicSuffixCheck;
class TURI;

// What the cookie manager of a network worker needs of the hub: the Cookie header of a request,
// the rule on cookies of other sites, and taking over a received cookie. The hub implements it;
// every call comes from a worker thread.
class TCookieManagerServices {
public:
    TCookieManagerServices(const TCookieManagerServices&) = delete;
    TCookieManagerServices& operator=(const TCookieManagerServices&) = delete;

    // The "Cookie" header value for a request to aURI made for documents of aDocHosts (or
    // aDocHost); empty when no cookie applies. False on failure.
    [[nodiscard]] virtual bool GetCookies(const TURI& aURI, const QStringList& aDocHosts,
                                          QString& RsltCookies) = 0;
    [[nodiscard]] virtual bool GetCookies(const TURI& aURI, const QString& aDocHost,
                                          QString& RsltCookies) = 0;
    // Whether a cookie of aCookieHost may be exchanged for documents of aDocHosts (or aDocHost).
    [[nodiscard]] virtual bool Check3rdPtyDomain(const QString& aCookieHost,
                                                 const QStringList& aDocHosts) = 0;
    [[nodiscard]] virtual bool Check3rdPtyDomain(const QString& aCookieHost, const QString& aDocHost) = 0;
    // Takes over a complete cookie: a persistent one goes to the cookie store, a session one into
    // the hub's memory.
    virtual void StoreCookie(std::unique_ptr<TBrowserCookie> aCookie) = 0;
    // The public-suffix list received cookies' Domain attributes are checked against; null while
    // none is loaded (a Domain other than the host is then narrowed to the host).
    [[nodiscard]] virtual const TPublicSuffixCheck* PublicSuffixes() { return nullptr; }

protected:
    TCookieManagerServices() = default;
    virtual ~TCookieManagerServices() = default;
};
