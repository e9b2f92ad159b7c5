/*
 * Registers itself as the program's cookie worker on construction and forwards the cookie calls to
 * the background browser, handing back its results unchanged.
 */
#include "app/ProgramCookies.h"

#include "app/BkgBrowser.h"

TProgramCookies::TProgramCookies(TBkgBrowser& aBrowser) : FBrowser(aBrowser) {
    SetProgramCookies(this);
}

TProgramCookies::~TProgramCookies() {
    // Cleared only while this object is still the registered one, so a later registration survives
    // its end.
    if (ProgramCookies() == this)
        SetProgramCookies(nullptr);
}

bool TProgramCookies::FlushCookieStore() {
    return FBrowser.FlushCookieStore();
}

bool TProgramCookies::VisitAllCookies(plat::HWND aHandle) {
    return FBrowser.VisitAllCookies(aHandle);
}

bool TProgramCookies::DeleteCEFCookies(plat::HWND aHandle, const TCEFCustomCookieArray& aCookies) {
    return FBrowser.DeleteCookies(aHandle, aCookies);
}

bool TProgramCookies::CopyToCookieArray(TCEFCustomCookieArray& aDstCookieArray) {
    return FBrowser.CopyToCookieArray(aDstCookieArray);
}
