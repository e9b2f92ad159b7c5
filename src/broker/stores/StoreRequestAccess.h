#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

class QString;
class TBrowserCookie;
struct THistoryData;
template <typename T> class TFastList;

// The requests of the windows to the cache store (history and cache) and the cookie store's
// deletion. aHandle is the window that gets the answer (0: none); false when the store does not
// run.
class TStoreRequestAccess {
public:
    virtual bool History_SelectAllHistory(plat::HWND aHandle) = 0;
    virtual bool History_InsertHistoryItem(const QString& aURI, const QString& aTitle) = 0;
    [[nodiscard]] virtual bool History_CopyToData(THistoryData& aHistoryData) = 0;
    virtual bool History_DeleteOldHistoryItems(plat::HWND aHandle, bool aClearAll) = 0;
    // Also stamps the automatic cache clearing's date.
    virtual bool Cache_Delete(plat::HWND aHandle) = 0;
    // Empties the session cookies first, whether the cookie store runs or not.
    virtual bool Cookies_Delete(plat::HWND aHandle) = 0;
    // The stored cookies (not the session's): aHandle gets DBM_COOKIES_SELECTED, then takes the
    // list with CopyCookieResults.
    virtual bool GetAllCookies(plat::HWND aHandle) = 0;
    [[nodiscard]] virtual bool CopyCookieResults(TFastList<TBrowserCookie>& aCookieList) = 0;
    // aHandle gets DBM_COOKIE_DELETED with the id.
    virtual bool Cookies_DeleteByID(plat::HWND aHandle, int32_t aID) = 0;

protected:
    ~TStoreRequestAccess() = default;
};
