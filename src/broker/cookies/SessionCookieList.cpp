/*
 * Keeps one list of owned cookies behind a reader-writer lock: adding, removing and clearing hold
 * it exclusively, while searching, counting and matching share it. Adding and removing look a
 * cookie up with the unlocked search, so that the index they get still holds when they use it.
 * Matching lends raw pointers to a callback and keeps the shared lock until the callback is done.
 */
#include "broker/cookies/SessionCookieList.h"

#include <exception>
#include <mutex>
#include <utility>

#include "storage/BrowserCookie.h"
#include "storage/CookieList.h"

TSessionCookieList::~TSessionCookieList() {
    FSessionCookieList.ClearAndFree();
}

void TSessionCookieList::AddSessionCookie(std::unique_ptr<TBrowserCookie> aCookie) {
    if (!aCookie)
        return;
    // A cookie in a cookie list is freed only by its owner; this one belongs to the session list.
    aCookie->SetMustFree(false);
    const std::unique_lock lock(SessionCookieList_MREW);
    const int32_t index = SearchUnlocked(*aCookie);
    if (index < 0) {
        FSessionCookieList.AddOwned(std::move(aCookie));
        return;
    }
    // An updated cookie keeps its place among cookies of equal path length in the Cookie header.
    TBrowserCookie*& slot = FSessionCookieList.Items[static_cast<size_t>(index)];
    // The creation time must be read before the old cookie is freed. As slot refers to the list's
    // own pointer, the new cookie lands at the same index.
    aCookie->SetCreation(slot->Creation());
    delete slot;
    slot = aCookie.release();
}

bool TSessionCookieList::RemoveSessionCookie(const TBrowserCookie& aCookie) {
    const std::unique_lock lock(SessionCookieList_MREW);
    const int32_t index = SearchUnlocked(aCookie);
    if (index < 0)
        return false;
    delete FSessionCookieList.Items[static_cast<size_t>(index)];
    FSessionCookieList.Delete(index);
    return true;
}

int32_t TSessionCookieList::SearchSessionCookie(const TBrowserCookie& aCookie) const {
    const std::shared_lock lock(SessionCookieList_MREW);
    return SearchUnlocked(aCookie);
}

int32_t TSessionCookieList::SearchUnlocked(const TBrowserCookie& aCookie) const {
    for (int32_t i = FSessionCookieList.Count() - 1; i >= 0; --i) {
        const TBrowserCookie* stored = FSessionCookieList.Items[static_cast<size_t>(i)];
        if (stored->Name() == aCookie.Name() && stored->Domain() == aCookie.Domain() &&
            stored->Path() == aCookie.Path())
            return i;
    }
    return -1;
}

void TSessionCookieList::ClearSessionCookies() {
    const std::unique_lock lock(SessionCookieList_MREW);
    FSessionCookieList.ClearAndFree();
}

int32_t TSessionCookieList::Count() const {
    const std::shared_lock lock(SessionCookieList_MREW);
    return FSessionCookieList.Count();
}

bool TSessionCookieList::UseMatchingCookies(const TURI& aURI, const TCookieFilter& aAllow,
                                            const TCookieListUse& aUse) const {
    // The cookie list borrows the session cookies, so it must be gone before the lock is released.
    const std::shared_lock lock(SessionCookieList_MREW);
    // The list lives inside the try block and the lock outside it, so on a normal return and on an
    // exception alike the list is destroyed first.
    try {
        TCookieList cookies;
        for (int32_t i = FSessionCookieList.Count() - 1; i >= 0; --i) {
            TBrowserCookie* cookie = FSessionCookieList.Items[static_cast<size_t>(i)];
            if (cookie->CheckScope(aURI) && (!aAllow || aAllow(*cookie)))
                cookies.Add(cookie);
        }
        // The lock is not recursive: a callback that adds, removes or clears session cookies here
        // would block on its own thread.
        if (aUse)
            aUse(cookies);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
