#pragma once

#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/cef/CefCookieManager.h"

// Chromium's cookies as one visit lists them, in the visit's order.
using TCEFCustomCookieArray = std::vector<plat::TCookie>;

// The main window core's cookie work for the cookie viewer, done by its background browser on the
// engine's own cookie store: one visit or deletion at a time, whose end is posted to the viewer's
// window. The program registers its core's (TProgramCookies). GUI thread.
class TCoreCookies {
public:
    // Posted to the viewer's window when a visit (CookiesVisitedMsg) or a deletion
    // (CookiesDeletedMsg) has ended.
    static constexpr plat::UINT CookiesVisitedMsg = 0x8470;
    static constexpr plat::UINT CookiesDeletedMsg = 0x8471;

    TCoreCookies(const TCoreCookies&) = delete;
    TCoreCookies& operator=(const TCoreCookies&) = delete;

    // Each false when nothing was started: no background browser, the browser going, or another
    // visit under way.
    [[nodiscard]] virtual bool FlushCookieStore() = 0;
    [[nodiscard]] virtual bool VisitAllCookies(plat::HWND aHandle) = 0;
    [[nodiscard]] virtual bool DeleteCEFCookies(plat::HWND aHandle,
                                                const TCEFCustomCookieArray& aCookies) = 0;
    // The cookies the last visit collected, handed over once; false when there are none.
    [[nodiscard]] virtual bool CopyToCookieArray(TCEFCustomCookieArray& aDstCookieArray) = 0;

    // The program's, null for none; the owner clears it before it goes.
    static void SetProgramCookies(TCoreCookies* aCookies);
    [[nodiscard]] static TCoreCookies* ProgramCookies();

protected:
    TCoreCookies() = default;
    // Callers only borrow the program's.
    virtual ~TCoreCookies() = default;
};
