#pragma once

#include <cstdint>
#include <functional>

#include "core/CriticalSectionWrapper.h"
#include "platform/base/WinTypes.h"
#include "platform/cef/CefCookieManager.h"
#include "webtabs/CoreCookies.h"

enum class TCookieVisitorStatus {
    cvIdle,
    cvVisiting,
    cvDeleting,
    cvFiltering,
};

// The cookie work of the background browser, one visit at a time: collecting every cookie for the
// cookie viewer, deleting the cookies the viewer chose, and, at close, deleting every cookie or
// those the cookie policy refuses. The runtime's visit reports each cookie here and the end of the
// visit; the viewer hears of the end through its window. Any thread; one lock guards the list, the
// status and the viewer's window.
class TCookieVisitor {
public:
    // Posted to the viewer's window when a visit (0x8470) or a deletion (0x8471) has ended.
    static constexpr plat::UINT CookiesVisitedMsg = TCoreCookies::CookiesVisitedMsg;
    static constexpr plat::UINT CookiesDeletedMsg = TCoreCookies::CookiesDeletedMsg;

    // Starts the runtime's visit (or deletion); true when it started.
    using TStart = std::function<bool()>;

    // aCookieAllowed: whether the cookie policy keeps cookies of a domain.
    explicit TCookieVisitor(std::function<bool(const QString& aDomain)> aCookieAllowed);

    // Each only in cvIdle and only when aStart started the visit.
    [[nodiscard]] bool VisitAllCookies(plat::HWND aHandle, const TStart& aStart);
    [[nodiscard]] bool DeleteCookies(plat::HWND aHandle, const TCEFCustomCookieArray& aCookieArray,
                                     const TStart& aStart);
    // The close-time policies: a visit that deletes what the policy refuses, or a deletion of all.
    [[nodiscard]] bool FilterCookies(const TStart& aStart);
    [[nodiscard]] bool DeleteAllCookies(const TStart& aStart);

    // One cookie of the running visit; answers whether to go on. aDeleteCookie: remove it.
    [[nodiscard]] bool CookieVisited(const plat::TCookie& aCookie, int32_t aCount, int32_t aTotal,
                                     bool& aDeleteCookie);
    // The visit (or the deletion of all) has ended; true when it was the close-time one, whose
    // follow-up (flush, close the browser) is the caller's, outside this lock.
    [[nodiscard]] bool VisitEnded();

    // Only in cvIdle: the collected list (emptied here) or a list to hold.
    [[nodiscard]] bool CopyToCookieArray(TCEFCustomCookieArray& aDstCookieArray);
    [[nodiscard]] bool CopyFromCookieArray(const TCEFCustomCookieArray& aSrcCookieArray);

    [[nodiscard]] TCookieVisitorStatus Status();
    // Forgets the list at teardown.
    void Clear();

private:
    [[nodiscard]] bool Start(TCookieVisitorStatus aStatus, const TStart& aStart);
    [[nodiscard]] bool Listed(const plat::TCookie& aCookie) const;

    std::function<bool(const QString&)> FCookieAllowed;
    TCriticalSectionWrapper FCookieVisitorCS;
    TCookieVisitorStatus FCookieVisitorStatus = TCookieVisitorStatus::cvIdle;
    TCEFCustomCookieArray FCookieArray;
    plat::HWND FCookieViewerHandle = 0;
};
