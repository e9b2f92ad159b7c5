#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include <optional>

#include <QSet>
#include <QString>
#include <QtContainerFwd>

#include "core/CriticalSectionWrapper.h"
#include "core/FastList.h"
#include "core/text/DateTime.h"
#include "storage/DatabaseThread.h"
#include "storage/FileChangeCounter.h"
#include "storage/SQLiteStatement.h"

class TBrowserCookie;
class TCookieList;
class TCookieStoreServices;
class TDataFolder;
class TURI;

// The store of "cookies.db": the persistent cookies of the requests the hub makes itself. Session
// cookies stay in the hub and never reach the file.
class TCookiesDBThread : public TDatabaseThread {
public:
    static constexpr uint32_t ReadinessBit = 0x80;

    using TClock = std::function<TDateTime()>;

    // aDBPath: DefaultDBPath, or a path of the caller's.
    TCookiesDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath);
    ~TCookiesDBThread() override;

    [[nodiscard]] static QString DefaultDBPath(const TDataFolder& aDataFolder);

    // The present UTC time of the expiry rules; UTCNow unless replaced. Set before Start.
    void SetUTCClock(TClock aClock) { FUTCNow = std::move(aClock); }

    // On the caller's thread: replaces the stored cookie of the same name, domain and path. The
    // caller keeps the cookie. A cookie that cannot be stored is lost; nothing is reported.
    void StoreCookie(const TBrowserCookie& aCookie);
    // On the caller's thread: removes the stored cookie with aCookie's name, domain and path.
    void DeleteCookie(const TBrowserCookie& aCookie);
    // On the caller's thread: appends to aCookieList the stored cookies that go with a request to
    // aURI made for a document of aDocHosts (or aDocHost); the list owns them. True when it
    // appended any.
    [[nodiscard]] bool GetCookies(const TURI& aURI, const QStringList& aDocHosts, TCookieList& aCookieList);
    [[nodiscard]] bool GetCookies(const TURI& aURI, const QString& aDocHost, TCookieList& aCookieList);
    // Hands the cookies of the last listing over to aCookieList; false when there is none.
    [[nodiscard]] bool CopyResults(TFastList<TBrowserCookie>& aCookieList);

protected:
    void Execute() override;
    [[nodiscard]] QString GetThreadsInfo() const override;
    bool CreateTables() override;
    [[nodiscard]] QString GetMutexName() const override;
    bool HandleRequest(const plat::MSG& aMsg) override;

private:
    // The shared part of both GetCookies: aThirdParty tests a cookie's domain against the document.
    [[nodiscard]] bool GatherCookies(const TURI& aURI, const std::function<bool(const QString&)>& aThirdParty,
                                     TCookieList& aCookieList);
    [[nodiscard]] bool ReplaceCookie(const TBrowserCookie& aCookie);
    // Inside a transaction: the row of the same name, domain and path goes.
    [[nodiscard]] bool DeleteEqualCookie(const TBrowserCookie& aCookie);
    // Inside a transaction: the stored creation time of the row of the same name, domain and path,
    // else aCookie's own, in the store's date form.
    [[nodiscard]] QString CreationToKeep(const TBrowserCookie& aCookie);
    [[nodiscard]] bool DeleteExpiredCookies();
    bool SelectAllCookies(plat::HWND aHandle);
    [[nodiscard]] bool DeleteAllCookies();
    [[nodiscard]] bool DeleteCookieByID(int64_t aID);
    void FreeResultList();
    void ReleaseKeptStatements() override;
    // Reads the domains of the stored cookies anew; false when they could not be read, and then
    // every look-up asks the file until a read succeeds.
    [[nodiscard]] bool ReloadCookieDomains();
    // True once the domains in memory are those of the file, read anew when it has changed.
    [[nodiscard]] bool CookieDomainsCurrent();
    // Whether a stored cookie's domain is aHost or a domain aHost lies inside; the caller holds
    // FDomainsLock.
    [[nodiscard]] bool MayHaveCookies(const QString& aHost) const;
    // True when the domains in memory are current and say that aHost has no cookie; answered
    // without the file mutex, which every fetch worker would otherwise queue for.
    [[nodiscard]] bool KnownWithoutCookies(const QString& aHost);
    [[nodiscard]] TCookieStoreServices* CookieServices() const { return FCookieServices; }

    // The owner's face for cookies, found once: every request's look-up asks it; null when the
    // owner is not the hub.
    TCookieStoreServices* FCookieServices = nullptr;

    // Cookies of the last listing, owned until CopyResults hands them over.
    std::unique_ptr<TFastList<TBrowserCookie>> RsltCookieList;
    TCriticalSectionWrapper RsltCookieListCS;
    TClock FUTCNow;
    // Under FDomainsLock, and read anew under the file mutex: the case-folded domains of the stored
    // cookies, and the file's change counter when they were read.
    mutable std::mutex FDomainsLock;
    QSet<QString> FCookieDomains;
    bool FDomainsKnown = false;
    bool FIsMemoryFile = false;
    std::optional<uint32_t> FSeenChange;
    TFileChangeCounter FChangeCounter;
    // The look-up query, prepared at its first use on the store's connection.
    TSQLiteStatement FLookUpStatement;
};
