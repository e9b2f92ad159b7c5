#include "storage/CookiesDBThread.h"

#include <mutex>
#include <utility>

#include <QScopeGuard>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include "core/CriticalSectionLock.h"
#include "core/URI.h"
#include "core/text/DateUtils.h"
#include "platform/base/Messages.h"
#include "storage/BrowserCookie.h"
#include "storage/CookieList.h"
#include "storage/CookieStoreServices.h"
#include "storage/DatabaseMessages.h"
#include "storage/DownloadManagerServices.h"
#include "storage/SQLiteStatement.h"

namespace {

const QString CookiesFileName = QStringLiteral("cookies.db");

// A flag column counts only when it holds exactly the integer 1.
[[nodiscard]] bool ColumnFlag(const TSQLiteStatement& aStatement, int aColumn) {
    return sqlite3_column_type(aStatement.Handle(), aColumn) == SQLITE_INTEGER &&
           sqlite3_column_int64(aStatement.Handle(), aColumn) == 1;
}

// The request path as cookies see it: an address without a path asks for the root.
[[nodiscard]] QString RequestPath(const TURI& aURI) {
    QString path = aURI.Path();
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    return path;
}

} // namespace

TCookiesDBThread::TCookiesDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath)
    : TDatabaseThread(aDownloadManagerObj),
      FCookieServices(dynamic_cast<TCookieStoreServices*>(aDownloadManagerObj)), FUTCNow(&UTCNow) {
    SetDBPath(aDBPath);
}

TCookiesDBThread::~TCookiesDBThread() {
    {
        const TCriticalSectionLock lock(RsltCookieListCS);
        if (lock.Owned())
            FreeResultList();
    }
    RsltCookieListCS.Destroy();
}

QString TCookiesDBThread::DefaultDBPath(const TDataFolder& aDataFolder) {
    return DatabasePath(aDataFolder, CookiesFileName);
}

void TCookiesDBThread::Execute() {
    RunMessageLoop(ReadinessBit);
}

QString TCookiesDBThread::GetThreadsInfo() const {
    return FormatThreadsInfo(QStringLiteral("CookiesDB ("));
}

QString TCookiesDBThread::GetMutexName() const {
    return DatabaseMutexName(CookiesFileName);
}

void TCookiesDBThread::FreeResultList() {
    if (RsltCookieList != nullptr)
        RsltCookieList->ClearAndFree();
    RsltCookieList.reset();
}

bool TCookiesDBThread::CreateTables() {
    if (!TableExists(QStringLiteral("cookies"))) {
        SendDMMessage(DMM_CREATING_DATABASE, 0, 0);
        TSQLiteStatement statement;
        if (!PrepareStatement(
                QStringLiteral("CREATE TABLE cookies (id INTEGER PRIMARY KEY,ck_name TEXT,ck_value "
                               "TEXT,ck_domain TEXT,ck_path TEXT,ck_creation TEXT,ck_expires "
                               "TEXT,ck_httponly INTEGER,ck_secure INTEGER,ck_hostonly INTEGER);"),
                statement) ||
            StepStatement(statement) != SQLITE_DONE)
            return false;
    }
    {
        const std::lock_guard lock(FDomainsLock);
        FChangeCounter.Open(DBPath());
        FIsMemoryFile = DBPath() == QStringLiteral(":memory:");
    }
    return DeleteExpiredCookies();
}

void TCookiesDBThread::ReleaseKeptStatements() {
    FLookUpStatement.Reset();
}

bool TCookiesDBThread::ReloadCookieDomains() {
    {
        const std::lock_guard lock(FDomainsLock);
        FCookieDomains.clear();
        FDomainsKnown = false;
    }
    TSQLiteStatement statement;
    if (!PrepareStatement(QStringLiteral("SELECT DISTINCT ck_domain FROM cookies;"), statement))
        return false;
    QSet<QString> domains;
    int result = SQLITE_ROW;
    while ((result = StepStatement(statement)) == SQLITE_ROW)
        domains.insert(statement.ColumnText(0).toCaseFolded());
    if (result != SQLITE_DONE)
        return false;
    const std::lock_guard lock(FDomainsLock);
    FCookieDomains = std::move(domains);
    FDomainsKnown = true;
    FSeenChange = FChangeCounter.Read();
    return true;
}

bool TCookiesDBThread::CookieDomainsCurrent() {
    {
        // Another process sharing the file may have changed it since the domains were read; its
        // commits raise the file's change counter.
        const std::lock_guard lock(FDomainsLock);
        if (FDomainsKnown && (FIsMemoryFile || (FSeenChange && FChangeCounter.Read() == FSeenChange)))
            return true;
    }
    return ReloadCookieDomains();
}

bool TCookiesDBThread::KnownWithoutCookies(const QString& aHost) {
    // A commit of this store changes the counter before the domains are read anew, so a look-up
    // in between finds them stale and waits for the file mutex.
    const std::lock_guard lock(FDomainsLock);
    return FDomainsKnown && (FIsMemoryFile || (FSeenChange && FChangeCounter.Read() == FSeenChange)) &&
           !MayHaveCookies(aHost);
}

bool TCookiesDBThread::MayHaveCookies(const QString& aHost) const {
    // A cookie goes with a request when its domain is the host or a domain the host lies inside: the
    // host and each part after one of its dots.
    const QString host = aHost.toCaseFolded();
    if (FCookieDomains.contains(host))
        return true;
    for (qsizetype dot = host.indexOf(u'.'); dot >= 0; dot = host.indexOf(u'.', dot + 1)) {
        if (FCookieDomains.contains(QStringView(host).mid(dot + 1).toString()))
            return true;
    }
    return false;
}

bool TCookiesDBThread::DeleteExpiredCookies() {
    if (Terminated() || IsFailed() || !BeginTransaction())
        return false;
    SetStatus(DBSTATUS_BUSY);
    TSQLiteStatement statement;
    // The fixed "yyyy-mm-dd hh:nn:ss" form makes text order the order of time.
    bool deleted = PrepareStatement(QStringLiteral("DELETE FROM cookies WHERE (ck_expires<?);"), statement) &&
                   BindText(statement, 1, DateTimeToDBStr(FUTCNow())) &&
                   StepStatement(statement) == SQLITE_DONE;
    statement.Reset();
    SetStatus(DBSTATUS_READY);
    if (!CommitTransaction())
        deleted = false;
    static_cast<void>(ReloadCookieDomains());
    return deleted;
}

void TCookiesDBThread::StoreCookie(const TBrowserCookie& aCookie) {
    const TDBMutexLock lock(*this);
    if (!lock.Owned())
        return;
    static_cast<void>(ReplaceCookie(aCookie));
    static_cast<void>(ReloadCookieDomains());
}

void TCookiesDBThread::DeleteCookie(const TBrowserCookie& aCookie) {
    const TDBMutexLock lock(*this);
    if (!lock.Owned() || Terminated() || IsFailed() || !BeginTransaction())
        return;
    static_cast<void>(DeleteEqualCookie(aCookie));
    static_cast<void>(CommitTransaction());
    static_cast<void>(ReloadCookieDomains());
}

bool TCookiesDBThread::DeleteEqualCookie(const TBrowserCookie& aCookie) {
    TSQLiteStatement statement;
    return PrepareStatement(
               QStringLiteral("DELETE FROM cookies WHERE (ck_name=?) AND (ck_domain=?) AND (ck_path=?);"),
               statement) &&
           BindText(statement, 1, aCookie.Name()) && BindText(statement, 2, aCookie.Domain()) &&
           BindText(statement, 3, aCookie.Path()) && StepStatement(statement) == SQLITE_DONE;
}

QString TCookiesDBThread::CreationToKeep(const TBrowserCookie& aCookie) {
    TSQLiteStatement statement;
    if (PrepareStatement(QStringLiteral("SELECT ck_creation FROM cookies WHERE (ck_name=?) AND (ck_domain=?) "
                                        "AND (ck_path=?);"),
                         statement) &&
        BindText(statement, 1, aCookie.Name()) && BindText(statement, 2, aCookie.Domain()) &&
        BindText(statement, 3, aCookie.Path()) && StepStatement(statement) == SQLITE_ROW)
        return statement.ColumnText(0);
    return DateTimeToDBStr(aCookie.Creation());
}

bool TCookiesDBThread::ReplaceCookie(const TBrowserCookie& aCookie) {
    if (Terminated() || IsFailed() || !BeginTransaction())
        return false;
    // An updated cookie keeps its place among cookies of equal path length in the Cookie header.
    const QString creation = CreationToKeep(aCookie);
    // A failed delete of the older copy does not stop the insert.
    static_cast<void>(DeleteEqualCookie(aCookie));
    bool inserted = false;
    {
        TSQLiteStatement statement;
        inserted =
            PrepareStatement(
                QStringLiteral("INSERT OR ROLLBACK INTO cookies (ck_name, ck_value, ck_domain, ck_path, "
                               "ck_creation, ck_expires, ck_httponly, ck_secure, ck_hostonly) VALUES "
                               "(?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                statement) &&
            BindText(statement, 1, aCookie.Name()) && BindText(statement, 2, aCookie.Value()) &&
            BindText(statement, 3, aCookie.Domain()) && BindText(statement, 4, aCookie.Path()) &&
            BindText(statement, 5, creation) && BindText(statement, 6, DateTimeToDBStr(aCookie.Expires())) &&
            BindInt64(statement, 7, aCookie.HTTPonly() ? 1 : 0) &&
            BindInt64(statement, 8, aCookie.Secure() ? 1 : 0) &&
            BindInt64(statement, 9, aCookie.HostOnly() ? 1 : 0) && StepStatement(statement) == SQLITE_DONE;
    }
    if (!CommitTransaction())
        inserted = false;
    return inserted;
}

bool TCookiesDBThread::GetCookies(const TURI& aURI, const QStringList& aDocHosts, TCookieList& aCookieList) {
    TCookieStoreServices* services = CookieServices();
    return GatherCookies(
        aURI,
        [services, &aDocHosts](const QString& aDomain) {
            return services != nullptr && services->Check3rdPtyDomain(aDomain, aDocHosts);
        },
        aCookieList);
}

bool TCookiesDBThread::GetCookies(const TURI& aURI, const QString& aDocHost, TCookieList& aCookieList) {
    TCookieStoreServices* services = CookieServices();
    return GatherCookies(
        aURI,
        [services, &aDocHost](const QString& aDomain) {
            return services != nullptr && services->Check3rdPtyDomain(aDomain, aDocHost);
        },
        aCookieList);
}

bool TCookiesDBThread::GatherCookies(const TURI& aURI, const std::function<bool(const QString&)>& aThirdParty,
                                     TCookieList& aCookieList) {
    const QString host = aURI.Host();
    // Most hosts have no cookie: the domains in memory answer them without any SQL.
    if (KnownWithoutCookies(host))
        return false;
    const TDBMutexLock lock(*this);
    if (!lock.Owned() || Terminated() || IsFailed() || !CookieDomainsCurrent())
        return false;
    {
        const std::lock_guard domainsLock(FDomainsLock);
        if (!MayHaveCookies(host))
            return false;
    }
    const TDateTime now = FUTCNow();
    const QString path = RequestPath(aURI);
    // A first cut by the database: not expired, the domain a trailing part of the host (letter case
    // ignored, as in host names) and the path a leading part of the request path. CheckScope then
    // applies the exact rules to these few rows.
    if (!FLookUpStatement.Prepared() &&
        !PrepareStatement(
            QStringLiteral("SELECT * FROM cookies WHERE (ck_expires >= ?) AND (LOWER(ck_domain)= "
                           "LOWER(SUBSTR(?, LENGTH(?) - LENGTH(ck_domain) + 1, LENGTH(ck_domain)))) "
                           "AND (ck_path= SUBSTR(?, 1, LENGTH(ck_path)));"),
            FLookUpStatement))
        return false;
    const TSQLiteStatement& statement = FLookUpStatement;
    // Reset when the look-up ends, however it ends: a statement left in a row holds a read lock on
    // the file.
    const auto resetStatement = qScopeGuard([this] { static_cast<void>(ResetStatement(FLookUpStatement)); });
    if (!BindText(statement, 1, DateTimeToDBStr(now)) || !BindText(statement, 2, host) ||
        !BindText(statement, 3, host) || !BindText(statement, 4, path))
        return false;
    bool added = false;
    while (!Terminated() && StepStatement(statement) == SQLITE_ROW) {
        auto cookie = std::make_unique<TBrowserCookie>();
        cookie->SetMustFree(true);
        cookie->SetName(statement.ColumnText(1));
        cookie->SetValue(statement.ColumnText(2));
        cookie->SetDomain(statement.ColumnText(3));
        cookie->SetPath(statement.ColumnText(4));
        cookie->SetCreation(DBStrToDateTime(statement.ColumnText(5)));
        cookie->SetExpires(DBStrToDateTime(statement.ColumnText(6)));
        cookie->SetHTTPonly(ColumnFlag(statement, 7));
        cookie->SetSecure(ColumnFlag(statement, 8));
        cookie->SetHostOnly(ColumnFlag(statement, 9));
        if (cookie->CheckScope(aURI, now) && aThirdParty(cookie->Domain())) {
            aCookieList.AddOwned(std::move(cookie));
            added = true;
        }
    }
    return added;
}

bool TCookiesDBThread::CopyResults(TFastList<TBrowserCookie>& aCookieList) {
    const TCriticalSectionLock lock(RsltCookieListCS);
    if (!lock.Owned())
        return false;
    const bool listed = RsltCookieList != nullptr;
    if (listed) {
        for (int32_t i = 0; i < RsltCookieList->Count(); ++i) {
            // Stopped early, the cookies not handed over are freed with the list.
            if (Terminated()) {
                RsltCookieList->FreeRange(i, RsltCookieList->Count() - 1);
                break;
            }
            aCookieList.Add(RsltCookieList->Items[i]);
            RsltCookieList->Items[i] = nullptr;
        }
        RsltCookieList->Clear();
        RsltCookieList.reset();
    }
    return listed;
}

bool TCookiesDBThread::SelectAllCookies(plat::HWND aHandle) {
    bool any = false;
    {
        const TDBMutexLock lock(*this);
        const TCriticalSectionLock results(RsltCookieListCS, lock.Owned());
        if (results.Owned()) {
            if (!Terminated() && !IsFailed()) {
                SetStatus(DBSTATUS_BUSY);
                TSQLiteStatement statement;
                if (PrepareStatement(
                        QStringLiteral("SELECT * FROM cookies ORDER BY ck_domain,ck_path,ck_name;"),
                        statement)) {
                    FreeResultList();
                    RsltCookieList = std::make_unique<TFastList<TBrowserCookie>>();
                    while (!Terminated() && StepStatement(statement) == SQLITE_ROW) {
                        auto* cookie = new TBrowserCookie();
                        cookie->SetMustFree(true);
                        cookie->SetID(static_cast<int32_t>(statement.ColumnInt64(0)));
                        cookie->SetName(statement.ColumnText(1));
                        cookie->SetValue(statement.ColumnText(2));
                        cookie->SetDomain(statement.ColumnText(3));
                        cookie->SetPath(statement.ColumnText(4));
                        cookie->SetCreation(DBStrToDateTime(statement.ColumnText(5)));
                        cookie->SetExpires(DBStrToDateTime(statement.ColumnText(6)));
                        cookie->SetHTTPonly(ColumnFlag(statement, 7));
                        cookie->SetSecure(ColumnFlag(statement, 8));
                        cookie->SetHostOnly(ColumnFlag(statement, 9));
                        RsltCookieList->Add(cookie);
                        any = true;
                    }
                }
                SetStatus(DBSTATUS_READY);
            }
        }
    }
    if (aHandle != 0)
        static_cast<void>(plat::PostMessage(aHandle, DBM_COOKIES_SELECTED, any ? 1 : 0, 0));
    return any;
}

bool TCookiesDBThread::DeleteAllCookies() {
    const TDBMutexLock lock(*this);
    if (!lock.Owned() || Terminated() || IsFailed() || !BeginTransaction())
        return false;
    SetStatus(DBSTATUS_BUSY);
    TSQLiteStatement statement;
    bool deleted = false;
    if (PrepareStatement(QStringLiteral("DELETE FROM cookies;"), statement)) {
        const int result = StepStatement(statement);
        deleted = result == SQLITE_ROW || result == SQLITE_DONE;
    }
    statement.Reset();
    SetStatus(DBSTATUS_READY);
    if (!CommitTransaction())
        deleted = false;
    static_cast<void>(ReloadCookieDomains());
    return deleted;
}

bool TCookiesDBThread::DeleteCookieByID(int64_t aID) {
    const TDBMutexLock lock(*this);
    if (!lock.Owned() || Terminated() || IsFailed() || !BeginTransaction())
        return false;
    SetStatus(DBSTATUS_BUSY);
    TSQLiteStatement statement;
    bool deleted = PrepareStatement(QStringLiteral("DELETE FROM cookies WHERE (id=?);"), statement) &&
                   BindInt64(statement, 1, aID) && StepStatement(statement) == SQLITE_DONE;
    statement.Reset();
    SetStatus(DBSTATUS_READY);
    if (!CommitTransaction())
        deleted = false;
    static_cast<void>(ReloadCookieDomains());
    return deleted;
}

bool TCookiesDBThread::HandleRequest(const plat::MSG& aMsg) {
    switch (aMsg.message) {
    case DBM_DELETE_ALL_COOKIES:
        ReplyToRequest(aMsg, DeleteAllCookies());
        return true;
    case DBM_DELETE_COOKIE:
        ReplyToRequest(aMsg, DeleteCookieByID(static_cast<int64_t>(aMsg.lParam)));
        return true;
    case DBM_SELECT_ALL_COOKIES:
        static_cast<void>(SelectAllCookies(static_cast<plat::HWND>(aMsg.wParam)));
        return true;
    default:
        return TDatabaseThread::HandleRequest(aMsg);
    }
}
