#pragma once

#include "webtabs/CoreCookies.h"

class TBkgBrowser;

// The program's cookie work for the cookie viewer, done by the main window core's background
// browser. Registered as the program's while it lives; it must go before the browser. GUI thread.
class TProgramCookies final : public TCoreCookies {
public:
    explicit TProgramCookies(TBkgBrowser& aBrowser);
    ~TProgramCookies() override;

    [[nodiscard]] bool FlushCookieStore() override;
    [[nodiscard]] bool VisitAllCookies(plat::HWND aHandle) override;
    [[nodiscard]] bool DeleteCEFCookies(plat::HWND aHandle, const TCEFCustomCookieArray& aCookies) override;
    [[nodiscard]] bool CopyToCookieArray(TCEFCustomCookieArray& aDstCookieArray) override;

private:
    TBkgBrowser& FBrowser;
};
