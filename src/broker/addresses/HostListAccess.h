#pragma once

#include <QStringList>

#include "broker/addresses/AllowedAddresses.h"

#include "platform/base/WinTypes.h"

class TResourceOwner;

// The cookie-block and cookie-allow lists as the domain editor and the cookie viewer reach them
// through the hub: copied out, replaced and saved through the settings store; and the ad-block and
// cookie-block verdicts the engine's request rules ask for.
class THostListAccess {
public:
    // Sent to a panel's window when its full-hash request ended: the request's number, and its
    // status, SafeBrowsingAnswerIn when the verdicts are cached.
    static constexpr plat::UINT SafeBrowsingAnsweredMsg = plat::WM_APP + 0x352;
    static constexpr plat::LPARAM SafeBrowsingAnswerIn = 3;

    // The ad blocker's list in force; the copy back keeps it sorted.
    virtual bool CopyAdBlockHostsToList(QStringList& aList) = 0;
    virtual bool CopyAdBlockHostsFromList(const QStringList& aList) = 0;
    // The settings store writes the ad blocker's list in force; no answer comes. False without a
    // store.
    virtual bool SaveAdBlockHosts() = 0;
    virtual bool CopyCookieBlockHostsToList(QStringList& aList) = 0;
    virtual bool CopyCookieAllowHostsToList(QStringList& aList) = 0;
    virtual bool CopyCookieBlockHostsFromList(const QStringList& aList) = 0;
    virtual bool CopyCookieAllowHostsFromList(const QStringList& aList) = 0;
    // The settings store writes the list in force; no answer comes. False without a store.
    virtual bool SaveCookieBlockHosts() = 0;
    virtual bool SaveCookieAllowHosts() = 0;
    // Adds aDomains to the stored cookie-block list and the one in force: the store answers aHandle
    // with SDBM_DOMAINS_BLACKLISTED (wParam 1 for success). False when the settings store does not
    // run or aDomains is empty.
    [[nodiscard]] virtual bool BlacklistDomains(plat::HWND aHandle, const QStringList& aDomains) = 0;
    // Whether a web tab's request for aAddress may go ahead: always while the ad blocker is off.
    [[nodiscard]] virtual bool CheckAdBlocker(const QString& aAddress) = 0;
    // Whether a cookie domain falls under a listed domain (leading dots ignored).
    [[nodiscard]] virtual bool CheckCookieBlocker(const QString& aDomain) = 0;
    // What the phishing and safe-browsing lists in use say of a page's address; aHashes takes the
    // full hashes an online check needs (SafeBrowsingOther: ask LoadSafeBrowsing_FULLHASHES_FIND,
    // then look again).
    [[nodiscard]] virtual TAddressVerdict HTTP_AllowedURI(const QString& aAddress, QStringList& aHashes) = 0;
    // An address the user opens despite a warning: allowed for the rest of the run.
    [[nodiscard]] virtual bool HTTP_AddAllowedURI(const QString& aAddress) = 0;
    // Asks the safe-browsing service for aHashes' verdicts for the panel aOwner, which is told when
    // they are cached; the request's number, 0 when it cannot be asked. The panel hands the number
    // back to SafeBrowsing_RemoveRequest once told.
    [[nodiscard]] virtual uint32_t LoadSafeBrowsing_FULLHASHES_FIND(TResourceOwner* aOwner,
                                                                    const QStringList& aHashes) = 0;
    virtual void SafeBrowsing_RemoveRequest(uint32_t aID) = 0;
    // A manual threat check of aAddress at the safe-browsing service or at the second look-up
    // service: a job of the scheduler whose verdict the announcer shows; false while that service
    // is not set.
    [[nodiscard]] virtual bool SafeBrowsing_GoogleManualCheck(const QString& aAddress) = 0;
    [[nodiscard]] virtual bool SafeBrowsing_YandexManualCheck(const QString& aAddress) = 0;

protected:
    ~THostListAccess() = default;
};
