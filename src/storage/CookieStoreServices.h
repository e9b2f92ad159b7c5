#pragma once

#include <QtContainerFwd>

class QString;

// What the cookie store asks the hub besides the services every store uses. The hub implements both;
// a store whose owner does not implement this one hands out no stored cookies. Every call may come
// from any thread.
class TCookieStoreServices {
public:
    TCookieStoreServices(const TCookieStoreServices&) = delete;
    TCookieStoreServices& operator=(const TCookieStoreServices&) = delete;

    // Whether a cookie of aCookieHost may go with a request made for a document of aDocHosts (or
    // aDocHost): always when third-party cookies are allowed, otherwise only for a document host
    // inside the cookie's domain.
    [[nodiscard]] virtual bool Check3rdPtyDomain(const QString& aCookieHost,
                                                 const QStringList& aDocHosts) = 0;
    [[nodiscard]] virtual bool Check3rdPtyDomain(const QString& aCookieHost, const QString& aDocHost) = 0;

protected:
    TCookieStoreServices() = default;
    virtual ~TCookieStoreServices() = default;
};
