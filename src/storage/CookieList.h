#pragma once

#include "core/FastList.h"
#include "storage/BrowserCookie.h"

class QString;

// The cookies gathered for one request. It owns only the cookies whose MustFree is set (those read
// from the store); the others are the hub's session cookies, borrowed for the request.
class TCookieList : public TFastList<TBrowserCookie> {
public:
    TCookieList() = default;
    // Frees the owned cookies.
    ~TCookieList();
    TCookieList(const TCookieList&) = delete;
    TCookieList& operator=(const TCookieList&) = delete;

    // Longer paths first; of equal lengths, the earlier created first.
    void SortCookies();
    // Below 0 when a goes before b.
    [[nodiscard]] static int CompareCookies(const TBrowserCookie* a, const TBrowserCookie* b);
    // Appends "name=value" of every cookie in list order, joined by "; ", to aRsltCookies.
    void GetCookieHeader(QString& aRsltCookies) const;

private:
    void FreeOwnedCookies();
};
