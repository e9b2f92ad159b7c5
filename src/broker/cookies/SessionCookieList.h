#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <shared_mutex>

#include "core/FastList.h"

class TBrowserCookie;
class TCookieList;
class TURI;

// The hub's session cookies: cookies that live in memory until the program ends or the user
// deletes the cookies. The list owns them; many request threads read it at once, one at a time
// changes it.
class TSessionCookieList {
public:
    // Whether a cookie that matches the address may go with the request (the rule on cookies of
    // other sites).
    using TCookieFilter = std::function<bool(const TBrowserCookie& aCookie)>;
    // Gets the matching session cookies while they are still guarded.
    using TCookieListUse = std::function<void(TCookieList& aCookies)>;

    TSessionCookieList() = default;
    ~TSessionCookieList();
    TSessionCookieList(const TSessionCookieList&) = delete;
    TSessionCookieList& operator=(const TSessionCookieList&) = delete;

    // Takes over aCookie. A cookie with the same name, domain and path (letter case counts) is
    // freed and aCookie takes its place and its creation time; otherwise aCookie is appended. A null
    // cookie is ignored.
    void AddSessionCookie(std::unique_ptr<TBrowserCookie> aCookie);
    // The index of the last cookie with aCookie's name, domain and path; -1 when there is none.
    [[nodiscard]] int32_t SearchSessionCookie(const TBrowserCookie& aCookie) const;
    // Frees the session cookie with aCookie's name, domain and path; false when there is none.
    bool RemoveSessionCookie(const TBrowserCookie& aCookie);
    // Frees every session cookie.
    void ClearSessionCookies();
    [[nodiscard]] int32_t Count() const;

    // Under the read lock: makes an empty cookie list, adds to it, from the last session cookie to
    // the first, each whose scope covers aURI and that aAllow (when set) lets pass, and hands the list to
    // aUse. The list only borrows these cookies, and aUse must not keep them: they may be freed
    // as soon as it returns. aUse may add owned cookies (MustFree set); the list frees them.
    // False when something failed on the way; aUse may then have run already.
    [[nodiscard]] bool UseMatchingCookies(const TURI& aURI, const TCookieFilter& aAllow,
                                          const TCookieListUse& aUse) const;

private:
    [[nodiscard]] int32_t SearchUnlocked(const TBrowserCookie& aCookie) const;

    mutable std::shared_mutex SessionCookieList_MREW;
    TFastList<TBrowserCookie> FSessionCookieList;
};
