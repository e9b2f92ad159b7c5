/*
 * Runs the settings database on its own thread: Execute opens the store, loads the settings and
 * then answers posted requests until the thread ends. A request carries little more than a window,
 * so the data travels through result fields guarded by ResultCS or through the hub's lists. A save
 * copies its list out first and then replaces the table's rows inside RunWrite, which takes the
 * database mutex and makes the steps one transaction. A requester therefore fills the result field
 * before it posts a save, and copies a result out after the answer has arrived.
 */
#include "storage/settings/SettingsDBThread.h"

#include <cmath>
#include <set>

#include <sqlite3.h>

#include "core/CriticalSectionLock.h"
#include "core/DataFolder.h"
#include "core/LocaleFormat.h"
#include "core/text/DateUtils.h"
#include "i18n/BuiltInTexts.h"
#include "i18n/LanguageList.h"
#include "i18n/TranslationList.h"
#include "i18n/Translations.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "storage/DatabaseMessages.h"
#include "storage/DownloadManagerServices.h"
#include "storage/SQLiteStatement.h"
#include "storage/settings/ContentTypeActionList.h"
#include "storage/settings/ProtocolList.h"
#include "storage/settings/SeedHosts.h"
#include "storage/settings/SettingsDBServices.h"
#include "storage/settings/SettingsLog.h"
#include "storage/settings/SettingsMessages.h"
#include "storage/settings/TabInfoList.h"

// The tables a host list lives in (names are the store's own constants, never outside text), and
// the hub's side of the list: its hosts in and out, and the hosts added since the last save.
struct TSettingsDBThread::THostTable {
    // Both names are put into the SQL text with arg(), because SQLite binds values but not table
    // or column names.
    QString Table;
    QString Column;
    // Pointers to members let one set of host methods serve all three lists. They are called as
    // (FServices->*aTable.CopyFromList)(hosts), so FServices has to be tested for null first.
    bool (TSettingsDBServices::*CopyFromList)(const QStringList&) = nullptr;
    bool (TSettingsDBServices::*CopyToList)(QStringList&) = nullptr;
    bool (TSettingsDBServices::*CopyNewToList)(QStringList&) = nullptr;
    // The requests about this list and the answer to an addition.
    plat::UINT AddMessage = 0;
    // Only the request to add hosts is answered; HandleRequest posts nothing back for a refresh or
    // a save.
    plat::UINT AddedMessage = 0;
    plat::UINT RefreshMessage = 0;
    plat::UINT SaveMessage = 0;
};

// The initializers go by position. The three CopyTo and CopyNew style members and the four message
// numbers have matching types among themselves, so two values in the wrong order would still
// compile and send a request to the wrong operation.
const TSettingsDBThread::THostTable TSettingsDBThread::AdBlockHosts {
    QStringLiteral("adblock"),
    QStringLiteral("adblck_host"),
    &TSettingsDBServices::CopyAdBlockHostsFromList,
    &TSettingsDBServices::CopyAdBlockHostsToList,
    &TSettingsDBServices::CopyAdBlockNewHostsToList,
    SDBM_ADD_AD_BLOCK_HOSTS,
    SDBM_AD_BLOCK_HOSTS_ADDED,
    SDBM_REFRESH_AD_BLOCK_HOSTS,
    SDBM_SAVE_AD_BLOCK_HOSTS};
const TSettingsDBThread::THostTable TSettingsDBThread::CookieBlockHosts {
    QStringLiteral("cookieblock"),
    QStringLiteral("cookieblck_host"),
    &TSettingsDBServices::CopyCookieBlockHostsFromList,
    &TSettingsDBServices::CopyCookieBlockHostsToList,
    &TSettingsDBServices::CopyCookieBlockNewHostsToList,
    SDBM_ADD_COOKIE_BLOCK_HOSTS,
    SDBM_COOKIE_BLOCK_HOSTS_ADDED,
    SDBM_REFRESH_COOKIE_BLOCK_HOSTS,
    SDBM_SAVE_COOKIE_BLOCK_HOSTS};
// This table starts empty: CreateTables seeds the two block lists but has no default hosts for the
// allowed ones.
const TSettingsDBThread::THostTable TSettingsDBThread::CookieAllowHosts {
    QStringLiteral("cookieallow"),
    QStringLiteral("cookiealw_host"),
    &TSettingsDBServices::CopyCookieAllowHostsFromList,
    &TSettingsDBServices::CopyCookieAllowHostsToList,
    &TSettingsDBServices::CopyCookieAllowNewHostsToList,
    SDBM_ADD_COOKIE_ALLOW_HOSTS,
    SDBM_COOKIE_ALLOW_HOSTS_ADDED,
    SDBM_REFRESH_COOKIE_ALLOW_HOSTS,
    SDBM_SAVE_COOKIE_ALLOW_HOSTS};

namespace {

// Keeps the low 29 bits of a tab colour, both when it is written and when it is read: 0xFF0000FF
// becomes 0x1F0000FF.
constexpr uint32_t ColorMask = 0x1FFFFFFF;
constexpr int32_t EnglishCode = BuiltInEnglishCode;

// Page types of private tabs (own engine on the IE panel, Chromium), which leave no trace.
constexpr int32_t PrivateIETabType = 23;
// InsertTabs skips exactly these two types, so another private page type needs a constant here and
// a test there.
constexpr int32_t PrivateCEFTabType = 25;

// Scheduler jobs: ids and types.
constexpr int32_t JobPublicSuffixID = 1;
constexpr int32_t JobPublicSuffixType = 4;
constexpr int32_t JobVersionID = 2;
constexpr int32_t JobVersionType = 5;
constexpr int32_t JobPhishTankID = 8;
constexpr int32_t JobPhishTankType = 13;
constexpr int32_t JobSafeBrowsingID = 9;
constexpr int32_t JobSafeBrowsingType = 14;

// A stamp that was never set (NaN) is due, and so is one later than now, as after the clock was
// set back; otherwise such a job would wait until the clock had caught up. The limit itself is not
// yet due: with aDays 4.0, a check 4.0 days ago gives false and one 4.1 days ago gives true.
[[nodiscard]] bool IsDue(TDateTime aLast, TDateTime aNow, double aDays) {
    return std::isnan(aLast) || aLast > aNow || aNow - aLast > aDays;
}

// A copy between a caller's list and a result field, run under aLock; a copy that throws counts
// as not done.
template <typename TCopy> [[nodiscard]] bool CopyUnderLock(TCriticalSectionWrapper& aLock, TCopy aCopy) {
    // The copy runs only while the lock is owned. It must not take the database mutex:
    // ListLanguagesRequest takes that mutex first and ResultCS second, and the opposite order on
    // another thread could leave both waiting for each other.
    const TCriticalSectionLock lock(aLock);
    if (!lock.Owned())
        return false;
    return aCopy();
}

// A built-in language with all its built-in texts.
[[nodiscard]] std::unique_ptr<TTranslations> BuiltInLanguage(int32_t aCode, const QString& aName) {
    // The language has no id yet. The caller sets one before InsertTranslations, which refuses an
    // id of 0 or below. Sub code 0 is also what the callers pass to FindLanguage when they look
    // for a built-in language.
    auto language = std::make_unique<TTranslations>();
    language->SetLangName(aName);
    language->SetLangCode(aCode);
    language->SetLangSubCode(0);
    for (int32_t i = 0; i < TranslationItemCount; ++i)
        language->SetItem(i, BuiltInText(aCode, i));
    return language;
}

} // namespace

// The cast gives null when the owner does not implement TSettingsDBServices, and Execute tests for
// that before it opens anything. FKeys is used for the addresses of tabs and start-up pages, which
// are stored encrypted.
TSettingsDBThread::TSettingsDBThread(TDownloadManagerServices* aDownloadManagerObj,
                                     const TDataFolder& aDataFolder, TStoredPasswordKeys aKeys)
    : TDatabaseThread(aDownloadManagerObj),
      FServices(dynamic_cast<TSettingsDBServices*>(aDownloadManagerObj)), FKeys(std::move(aKeys)),
      FReadOnlyPortable(aDataFolder.Mode() == TInstallationMode::ReadOnlyPortable) {
    SetDBPath(DatabasePath(aDataFolder, QStringLiteral("settings.db")));
}

// The inner block ends before Destroy, so the lock object has released ResultCS by the time the
// critical section goes away. The results are freed under the lock because other threads copy them
// out under it.
TSettingsDBThread::~TSettingsDBThread() {
    {
        const TCriticalSectionLock lock(ResultCS);
        if (lock.Owned()) {
            FContentTypeActionList.reset();
            FLanguagesList.reset();
            FTranslationList.reset();
            FProtocolList.reset();
            FTabInfoList.reset();
            FDomains.reset();
        }
    }
    ResultCS.Destroy();
}

// ---------------------------------------------------------------------------------------------
// Thread, requests and shared helpers

void TSettingsDBThread::Execute() {
    plat::MSG msg;
    // Creates the queue before the hub can post.
    static_cast<void>(plat::PeekMessage(&msg, 0, plat::WM_USER, plat::WM_USER, plat::PM_NOREMOVE));
    // Without the hub's services neither the interface language nor the host lists could be
    // exchanged, so the thread ends before it touches the database.
    if (FServices == nullptr) {
        SetStatus(DBSTATUS_FAILED);
        return;
    }
    bool started = false;
    try {
        started = InitializeStore();
    } catch (...) {
        plat::LogSwallowedError(lcStorageSettings());
        started = false;
    }
    // The status is set before the hub is notified, so a hub that reacts at once already sees
    // ready or failed.
    SetStatus(started ? DBSTATUS_READY : DBSTATUS_FAILED);
    DownloadManagerObj()->NextStatus(SettingsDBReadyBit, started);

    // GetMessage answers 0 for WM_QUIT and -1 for an error, and both end the loop. Terminated is
    // tested after the wait, so a message that arrives once the thread has been told to stop is
    // not handled any more. A store that failed to start never enters the loop.
    while (started && plat::GetMessage(&msg, 0, 0, 0) > 0 && !Terminated()) {
        try {
            static_cast<void>(HandleRequest(msg));
        } catch (...) {
            plat::LogSwallowedError(lcStorageSettings());
            // A failed request never ends the loop.
        }
    }
}

// The chain stops at the first step that fails, and the store then counts as failed. The busy
// flags are false because the methods that take one set DBSTATUS_READY when they finish, which
// would announce the store as ready while later steps are still loading. The language is loaded
// with aAtStartup true, which allows the fall back to English.
bool TSettingsDBThread::InitializeStore() {
    return OpenDatabase(false) && RefreshContentTypeActions() && RefreshProtocols(0, false) &&
           LoadUILanguage(0, FServices->UILangID(), false, true) && RefreshHosts(AdBlockHosts) &&
           RefreshHosts(CookieBlockHosts) && RefreshHosts(CookieAllowHosts) && RefreshTabs() &&
           RefreshStartupPages();
}

QString TSettingsDBThread::GetThreadsInfo() const {
    return FormatThreadsInfo(QStringLiteral("SettingsDB ("));
}

// Uses the same file name as the constructor's path; the two have to change together, or the mutex
// would no longer stand for the file that is opened.
QString TSettingsDBThread::GetMutexName() const {
    return DatabaseMutexName(QStringLiteral("settings.db"));
}

// The host requests are matched in a loop because their numbers are members of THostTable and
// cannot be case labels; whatever neither the loop nor the switch knows goes to the base class.
// Returning true means that the message was taken, not that the work succeeded: success is
// reported only in the posted answer, for the requests that have one.
bool TSettingsDBThread::HandleRequest(const plat::MSG& aMsg) {
    for (const THostTable* hosts : {&AdBlockHosts, &CookieBlockHosts, &CookieAllowHosts}) {
        if (aMsg.message == hosts->AddMessage) {
            Reply(aMsg, hosts->AddedMessage, StoreNewHosts(*hosts));
            return true;
        }
        if (aMsg.message == hosts->RefreshMessage) {
            static_cast<void>(RefreshHosts(*hosts));
            return true;
        }
        if (aMsg.message == hosts->SaveMessage) {
            static_cast<void>(StoreHosts(*hosts));
            return true;
        }
    }
    const auto window = static_cast<plat::HWND>(aMsg.wParam);
    switch (aMsg.message) {
    case DBM_VACUUM:
        static_cast<void>(Vacuum(window));
        return true;
    case DBM_SCHEDULE_UPDATE_JOBS:
        ScheduleUpdateJobs();
        return true;
    case SDBM_SAVE_CONTENT_TYPES:
        StoreContentTypeActions();
        return true;
    case SDBM_UPDATE_TRANSLATION:
        // lParam is the language id; a negative one lets ChooseLanguage pick a language from the
        // user's system settings.
        static_cast<void>(LoadUILanguage(window, static_cast<int32_t>(aMsg.lParam), true, false));
        return true;
    case SDBM_GET_LANGUAGES:
        ListLanguagesRequest(window);
        return true;
    case SDBM_GET_ALL_LANGUAGES: {
        TTranslationList list;
        // The result is in FTranslationList before the answer is posted, so the requester can copy
        // it out as soon as the answer arrives.
        const bool read = ReadAllLanguages(list) && CopyFromTranslationList(&list);
        Reply(aMsg, SDBM_ALL_LANGUAGES_READ, read);
        return true;
    }
    case SDBM_SET_ALL_LANGUAGES: {
        TTranslationList list;
        // The requester has filled FTranslationList through CopyFromTranslationList before
        // posting. The work is done on a local copy, whose ids WriteAllLanguages rewrites and
        // KeepUILanguageStored then reads; FTranslationList itself keeps the ids it was given.
        const bool saved = CopyToTranslationList(list) && WriteAllLanguages(list);
        if (saved)
            KeepUILanguageStored(list);
        Reply(aMsg, SDBM_ALL_LANGUAGES_SAVED, saved);
        return true;
    }
    case SDBM_SAVE_PROTOCOLS:
        StoreProtocols(window);
        return true;
    case SDBM_REFRESH_PROTOCOLS:
        static_cast<void>(RefreshProtocols(window, true));
        return true;
    case SDBM_ADD_SAFE_BROWSING_JOBS:
        AddSafeBrowsingJobs();
        return true;
    case SDBM_SAVE_STARTUP_PAGES:
        Reply(aMsg, SDBM_STARTUP_PAGES_SAVED, StoreStartupPages());
        return true;
    case SDBM_SAVE_TABS:
        Reply(aMsg, SDBM_TABS_SAVED, StoreTabs());
        return true;
    case SDBM_BLACKLIST_DOMAINS:
        Reply(aMsg, SDBM_DOMAINS_BLACKLISTED, MergeBlacklistDomains());
        return true;
    default:
        return TDatabaseThread::HandleRequest(aMsg);
    }
}

// Posts 1 for success and 0 for failure to the window in the request's wParam. A request with
// window 0 is carried out without an answer.
void TSettingsDBThread::Reply(const plat::MSG& aRequest, plat::UINT aReply, bool aResult) const {
    const auto window = static_cast<plat::HWND>(aRequest.wParam);
    if (window != 0)
        static_cast<void>(plat::PostMessage(window, aReply, aResult ? 1 : 0, 0));
}

// Asked before each use of the database, so that a stop request or a failed store ends a longer
// job between two statements instead of at its end.
bool TSettingsDBThread::CanRunStatement() const {
    return !Terminated() && !IsFailed();
}

// Carries out a change to a running store: mutex, transaction, steps, then commit or rollback.
// aSteps returns false to have its changes undone, and the result is true only when the commit
// succeeded too. The steps must not start a transaction of their own, as SQLite does not nest
// BEGIN; that rules out calling RunSeed or another RunWrite inside.
template <typename TSteps> bool TSettingsDBThread::RunWrite(TSteps aSteps) {
    const TDBMutexLock lock(*this);
    if (!lock.Owned() || !CanRunStatement() || !BeginTransaction())
        return false;
    // The status turns busy only after the transaction has begun, so the early return above leaves
    // it unchanged.
    SetStatus(DBSTATUS_BUSY);
    bool done = false;
    done = aSteps();
    // The rollback's result is ignored because an INSERT OR ROLLBACK that met a constraint has
    // already ended the transaction, and a second rollback then has nothing to undo.
    if (done)
        done = CommitTransaction();
    else
        static_cast<void>(RollbackTransaction());
    SetStatus(DBSTATUS_READY);
    return done;
}

// The counterpart of RunWrite for filling and completing tables while the store is being set up.
// It takes no mutex and leaves the status alone, so it must not be used for requests to a store
// that is already running.
template <typename TSteps> bool TSettingsDBThread::RunSeed(TSteps aSteps) {
    if (!BeginTransaction())
        return false;
    bool done = false;
    done = aSteps();
    if (done)
        return CommitTransaction();
    static_cast<void>(RollbackTransaction());
    return false;
}

// Calls aRow once for each row and returns true only when SQLite reported the end of the result.
// Rows delivered before an error or a stop stay in the caller's list, so a list may be used only
// when the result is true.
template <typename TRow> bool TSettingsDBThread::SelectRows(const QString& aSQL, TRow aRow) const {
    TSQLiteStatement statement;
    if (!CanRunStatement() || !PrepareStatement(aSQL, statement))
        return false;
    // Starting with SQLITE_ROW makes a stop before the first step count as unfinished, since only
    // SQLITE_DONE gives true.
    int result = SQLITE_ROW;
    while (!Terminated() && (result = StepStatement(statement)) == SQLITE_ROW)
        aRow(statement);
    return result == SQLITE_DONE && !Terminated();
}

// Puts the test for a stopped thread or a failed store in front of the base class's method, so the
// many direct calls in this class need no test of their own.
bool TSettingsDBThread::ExecSQL(const QString& aSQL) const {
    return CanRunStatement() && TDatabaseThread::ExecSQL(aSQL);
}

// The hub hears of the creation before the statement runs, so it can show it while the table and
// its default rows are being made.
bool TSettingsDBThread::CreateTable(const QString& aSQL) const {
    SendDMMessage(DMM_CREATING_DATABASE, 0, 0);
    return ExecSQL(aSQL);
}

// Each table is tested by itself, so a file that has only some of them gets the others and keeps
// its rows. Default rows go in only together with a new table: a user who has emptied the list of
// blocked hosts does not get the defaults back at the next start.
bool TSettingsDBThread::CreateTables() {
    if (!TableExists(QStringLiteral("mime")) &&
        !(CreateTable(
              QStringLiteral("CREATE TABLE mime (id INTEGER PRIMARY KEY,mime_type INTEGER,mime_typestr "
                             "TEXT,mime_subtype INTEGER,mime_subtypestr TEXT,mime_action INTEGER);")) &&
          InsertDefaultContentTypeActions()))
        return false;
    // This table has to exist before CheckTranslationsTable runs below, which looks up and inserts
    // its rows.
    if (!TableExists(QStringLiteral("languages")) &&
        !CreateTable(QStringLiteral("CREATE TABLE languages (id INTEGER PRIMARY KEY,lang_name TEXT,lang_code "
                                    "INTEGER,lang_subcode INTEGER);")))
        return false;
    if (!TableExists(QStringLiteral("protocols")) &&
        !CreateTable(QStringLiteral(
            "CREATE TABLE protocols (id INTEGER PRIMARY KEY,prot_scheme INTEGER,prot_path TEXT);")))
        return false;
    if (!TableExists(AdBlockHosts.Table) &&
        !(CreateTable(QStringLiteral("CREATE TABLE adblock (id INTEGER PRIMARY KEY,adblck_host TEXT);")) &&
          InsertDefaultHosts(AdBlockHosts, DefaultAdBlockHosts())))
        return false;
    if (!TableExists(CookieBlockHosts.Table) &&
        !(CreateTable(
              QStringLiteral("CREATE TABLE cookieblock (id INTEGER PRIMARY KEY,cookieblck_host TEXT);")) &&
          InsertDefaultHosts(CookieBlockHosts, DefaultCookieBlockHosts())))
        return false;
    if (!TableExists(CookieAllowHosts.Table) &&
        !CreateTable(
            QStringLiteral("CREATE TABLE cookieallow (id INTEGER PRIMARY KEY,cookiealw_host TEXT);")))
        return false;
    if (!TableExists(QStringLiteral("startuppages")) &&
        !CreateTable(QStringLiteral("CREATE TABLE startuppages (id INTEGER PRIMARY KEY,stup_url TEXT);")))
        return false;
    // The trigger removes a language's texts with its row. WriteAllLanguages relies on it: it
    // deletes only from languages, and without the trigger the old texts would remain and be mixed
    // with the new ones under the same ids. A delete without WHERE fires it as well, since SQLite
    // does not take its shortcut for emptying a table that has triggers.
    return CheckTabsTable() && CheckTranslationsTable() &&
           ExecSQL(
               QStringLiteral("CREATE TRIGGER IF NOT EXISTS languages_bef_del BEFORE DELETE ON languages FOR "
                              "EACH ROW BEGIN DELETE FROM translations WHERE (trans_lang_id=OLD.id); END"));
}

// ---------------------------------------------------------------------------------------------
// Copy-in and copy-out

bool TSettingsDBThread::CopyFromContenTypesList(const TContentTypeActionList* aSrcList) {
    // A null source is refused before the lock is taken. The result list is created at the first
    // use and keeps its object afterwards; only its items are replaced.
    return aSrcList != nullptr && CopyUnderLock(ResultCS, [&] {
               if (!FContentTypeActionList)
                   FContentTypeActionList = std::make_unique<TContentTypeActionList>();
               return FContentTypeActionList->CopyFromContentTypeActionList(aSrcList);
           });
}

bool TSettingsDBThread::CopyToContenTypesList(TContentTypeActionList& aDstList) {
    // The target is emptied outside the lock and before anything can fail, so after false it holds
    // none of the caller's earlier items. False also covers a result that has never been filled.
    aDstList.ClearAndFree();
    return CopyUnderLock(ResultCS, [&] {
        return FContentTypeActionList && aDstList.CopyFromContentTypeActionList(FContentTypeActionList.get());
    });
}

bool TSettingsDBThread::CopyToLanguagesList(TLanguageList& aDstList) {
    aDstList.ClearAndFree();
    return CopyUnderLock(ResultCS,
                         [&] { return FLanguagesList && aDstList.CopyFromList(FLanguagesList.get()); });
}

bool TSettingsDBThread::CopyFromTranslationList(const TTranslationList* aSrcList) {
    // The old items go before the copy starts, whether or not the copy then succeeds, so a failed
    // copy does not leave the previous languages behind as if they were current.
    return aSrcList != nullptr && CopyUnderLock(ResultCS, [&] {
               if (FTranslationList)
                   FTranslationList->ClearAndFree();
               else
                   FTranslationList = std::make_unique<TTranslationList>();
               return FTranslationList->CopyFromList(aSrcList);
           });
}

bool TSettingsDBThread::CopyToTranslationList(TTranslationList& aDstList) {
    aDstList.ClearAndFree();
    return CopyUnderLock(ResultCS,
                         [&] { return FTranslationList && aDstList.CopyFromList(FTranslationList.get()); });
}

bool TSettingsDBThread::CopyFromProtocolList(const TProtocolList* aSrcList) {
    // The same path serves both sides: RefreshProtocols puts the rows it has read here, and a
    // requester puts its edited list here before it posts SDBM_SAVE_PROTOCOLS.
    return aSrcList != nullptr && CopyUnderLock(ResultCS, [&] {
               if (!FProtocolList)
                   FProtocolList = std::make_unique<TProtocolList>();
               return FProtocolList->CopyFrom(aSrcList);
           });
}

bool TSettingsDBThread::CopyToProtocolList(TProtocolList& aDstList) {
    aDstList.ClearAndFree();
    return CopyUnderLock(ResultCS, [&] { return FProtocolList && aDstList.CopyFrom(FProtocolList.get()); });
}

bool TSettingsDBThread::CopyFromTabInfoList(const TTabInfoList* aSrcList) {
    // StoreTabs saves what this leaves in FTabInfoList. The tabs read at start do not pass through
    // that field; RefreshTabs gives them straight to the hub.
    return aSrcList != nullptr && CopyUnderLock(ResultCS, [&] {
               if (!FTabInfoList)
                   FTabInfoList = std::make_unique<TTabInfoList>();
               return FTabInfoList->CopyFrom(aSrcList);
           });
}

bool TSettingsDBThread::CopyToTabInfoList(TTabInfoList& aDstList) {
    aDstList.ClearAndFree();
    return CopyUnderLock(ResultCS, [&] { return FTabInfoList && aDstList.CopyFrom(FTabInfoList.get()); });
}

bool TSettingsDBThread::CopyFromDomains(const QStringList& aSrcDomains) {
    const TCriticalSectionLock lock(ResultCS);
    if (!lock.Owned())
        return false;
    // The new list is complete before it replaces the old one, so an allocation that throws leaves
    // the earlier domains in place.
    FDomains = std::make_unique<QStringList>(aSrcDomains);
    return true;
}

bool TSettingsDBThread::CopyToDomains(QStringList& aDstDomains) {
    const TCriticalSectionLock lock(ResultCS);
    if (!lock.Owned() || !FDomains)
        return false;
    // An empty list counts as nothing to do: MergeBlacklistDomains then stops without a
    // transaction and the request is answered with 0.
    aDstDomains = *FDomains;
    return !aDstDomains.isEmpty();
}

bool TSettingsDBThread::CopyToStartupList(QStringList& aDstList) {
    // Start-up pages are kept by the hub and not in a result field, so ResultCS is not needed
    // here.
    return FServices != nullptr && FServices->CopyStartupPagesToList(aDstList);
}

// ---------------------------------------------------------------------------------------------
// Content-type actions and protocol handlers

bool TSettingsDBThread::InsertDefaultContentTypeActions() {
    return RunSeed([this] {
        // The defaults are built completely in memory first. When the global MIME tables are not
        // there, SetDefaultValues returns false and the transaction is rolled back without a row.
        TContentTypeActionList defaults;
        return defaults.SetDefaultValues() && InsertContentTypeActions(defaults);
    });
}

bool TSettingsDBThread::SelectContentTypeActions(TContentTypeActionList& aList) const {
    aList.ClearAndFree();
    const bool read = SelectRows(
        QStringLiteral(
            "SELECT mime_type, mime_typestr, mime_subtype, mime_subtypestr, mime_action FROM mime;"),
        [&](const TSQLiteStatement& aRow) {
            // The arguments do not follow the column order: both texts (columns 1 and 3) come
            // first, then the two numbers (0 and 2) and the action (4). A change to the SELECT has
            // to be repeated here.
            aList.AddContentTypeAction(
                aRow.ColumnText(1), aRow.ColumnText(3), static_cast<int32_t>(aRow.ColumnInt64(0)),
                static_cast<int32_t>(aRow.ColumnInt64(2)), static_cast<int32_t>(aRow.ColumnInt64(4)));
        });
    // The query has no ORDER BY, and SearchContentTypeAction needs CompareTypes order.
    aList.SortList();
    return read;
}

bool TSettingsDBThread::InsertContentTypeActions(const TContentTypeActionList& aList) const {
    if (!CanRunStatement())
        return false;
    // One prepared statement serves all rows: bind, step, reset. A step on a finished statement
    // needs the reset first, and new values can be bound only after it.
    TSQLiteStatement statement;
    if (!PrepareStatement(
            QStringLiteral("INSERT OR ROLLBACK INTO mime (mime_type, mime_typestr, mime_subtype, "
                           "mime_subtypestr, mime_action) VALUES (?, ?, ?, ?, ?);"),
            statement))
        return false;
    for (int32_t i = 0; i < aList.Count(); ++i) {
        const TContentTypeAction* item = aList.Items[i];
        // An unset item fails the whole insertion, so the caller's rollback restores the old rows
        // instead of storing a shortened list.
        if (Terminated() || item == nullptr)
            return false;
        if (!BindInt64(statement, 1, item->MimeType()) || !BindText(statement, 2, item->MimeTypeStr()) ||
            !BindInt64(statement, 3, item->MimeSubType()) ||
            !BindText(statement, 4, item->MimeSubTypeStr()) || !BindInt64(statement, 5, item->Action()) ||
            StepStatement(statement) != SQLITE_DONE || !ResetStatement(statement))
            return false;
    }
    return !Terminated();
}

// Reads into a local list under the database mutex and publishes it under ResultCS after the mutex
// has been released. The two locks are not held together, and a failed read leaves the published
// list as it was.
bool TSettingsDBThread::RefreshContentTypeActions() {
    TContentTypeActionList list;
    bool loaded = false;
    {
        const TDBMutexLock lock(*this);
        loaded = lock.Owned() && SelectContentTypeActions(list);
    }
    return loaded && CopyFromContenTypesList(&list);
}

void TSettingsDBThread::StoreContentTypeActions() {
    TContentTypeActionList list;
    // Without a list to store, the method ends here; the delete below would otherwise empty the
    // table for nothing.
    if (!CopyToContenTypesList(list))
        return;
    // Delete and insert share one transaction, so a failure in any row brings the previous actions
    // back.
    static_cast<void>(RunWrite(
        [&] { return ExecSQL(QStringLiteral("DELETE FROM mime;")) && InsertContentTypeActions(list); }));
}

bool TSettingsDBThread::SelectProtocols(TProtocolList& aList) const {
    aList.ClearAndFree();
    const bool read =
        SelectRows(QStringLiteral("SELECT id, prot_scheme, prot_path FROM protocols;"),
                   [&](const TSQLiteStatement& aRow) {
                       aList.AddItem(static_cast<int32_t>(aRow.ColumnInt64(0)),
                                     static_cast<int32_t>(aRow.ColumnInt64(1)), aRow.ColumnText(2));
                   });
    // SearchScheme halves the list by scheme number, and the rows come in no guaranteed order.
    aList.SortList();
    return read;
}

bool TSettingsDBThread::InsertProtocols(const TProtocolList& aList) const {
    if (!CanRunStatement())
        return false;
    TSQLiteStatement statement;
    // FID is not written, so SQLite numbers the rows again at each save. The ids in a list that
    // was copied out earlier may then differ from the file until the protocols are read again.
    if (!PrepareStatement(
            QStringLiteral("INSERT OR ROLLBACK INTO protocols (prot_scheme, prot_path) VALUES (?, ?);"),
            statement))
        return false;
    for (int32_t i = 0; i < aList.Count(); ++i) {
        const TProtocolItem* item = aList.Items[i];
        if (Terminated() || item == nullptr)
            return false;
        if (!BindInt64(statement, 1, item->FScheme) || !BindText(statement, 2, item->FPath) ||
            StepStatement(statement) != SQLITE_DONE || !ResetStatement(statement))
            return false;
    }
    return !Terminated();
}

// Serves the start, with window 0 and aBusy false, and the refresh request. The status is touched
// only while the mutex is owned, so a failed lock does not turn another operation's busy status
// into ready.
bool TSettingsDBThread::RefreshProtocols(plat::HWND aWindow, bool aBusy) {
    TProtocolList list;
    bool loaded = false;
    {
        const TDBMutexLock lock(*this);
        if (lock.Owned()) {
            if (aBusy)
                SetStatus(DBSTATUS_BUSY);
            loaded = SelectProtocols(list);
            if (aBusy)
                SetStatus(DBSTATUS_READY);
        }
    }
    const bool refreshed = loaded && CopyFromProtocolList(&list);
    // Posted after CopyFromProtocolList, so the window finds the new list when it copies the
    // result out.
    if (aWindow != 0)
        static_cast<void>(plat::PostMessage(aWindow, SDBM_PROTOCOLS_REFRESHED, refreshed ? 1 : 0, 0));
    return refreshed;
}

void TSettingsDBThread::StoreProtocols(plat::HWND aWindow) {
    TProtocolList list;
    // The && order matters: RunWrite, which deletes the old handlers, starts only when there is a
    // list to put in their place.
    const bool stored = CopyToProtocolList(list) && RunWrite([&] {
                            return ExecSQL(QStringLiteral("DELETE FROM protocols;")) && InsertProtocols(list);
                        });
    if (aWindow != 0)
        static_cast<void>(plat::PostMessage(aWindow, SDBM_PROTOCOLS_SAVED, stored ? 1 : 0, 0));
}

// ---------------------------------------------------------------------------------------------
// Blocked and allowed hosts

bool TSettingsDBThread::SelectHosts(const THostTable& aTable, QStringList& aList) const {
    aList.clear();
    // Empty and NULL hosts are left out. The list is sorted here with the host lists' own
    // comparison, because an ORDER BY in SQLite would by default compare bytes and treat letter
    // case differently.
    const bool read = SelectRows(QStringLiteral("SELECT %1 FROM %2;").arg(aTable.Column, aTable.Table),
                                 [&](const TSQLiteStatement& aRow) {
                                     const QString host = aRow.ColumnText(0);
                                     if (!host.isEmpty())
                                         aList.append(host);
                                 });
    SortHostList(aList);
    return read;
}

bool TSettingsDBThread::InsertHosts(const THostTable& aTable, const QStringList& aList) const {
    if (!CanRunStatement())
        return false;
    TSQLiteStatement statement;
    // A plain INSERT, unlike the OR ROLLBACK of the other tables: on a constraint it undoes only
    // its own statement and keeps the transaction open, which the loop needs in order to go on
    // with the next host.
    if (!PrepareStatement(QStringLiteral("INSERT INTO %1 (%2) VALUES (?);").arg(aTable.Table, aTable.Column),
                          statement))
        return false;
    for (const QString& host : aList) {
        if (Terminated() || !BindText(statement, 1, host))
            return false;
        // The code is kept whole and masked below, because an extended code carries its kind in
        // the upper bits: 2067 (SQLITE_CONSTRAINT_UNIQUE) & 0xFF is 19, which is
        // SQLITE_CONSTRAINT.
        const int step = StepStatement(statement);
        // Resetting after a failed step answers that step's error again, so its result says nothing.
        static_cast<void>(ResetStatement(statement));
        if (step == SQLITE_DONE)
            continue;
        // A host the file refuses (a constraint or trigger on the table) only undoes its own row;
        // the rest of the batch still goes in. Anything else fails the whole batch.
        if ((step & 0xFF) != SQLITE_CONSTRAINT)
            return false;
        qCWarning(lcStorageSettings()) << "host refused by the table" << aTable.Table;
    }
    return !Terminated();
}

bool TSettingsDBThread::InsertDefaultHosts(const THostTable& aTable, const QStringList& aHosts) {
    return RunSeed([&] { return InsertHosts(aTable, aHosts); });
}

// Used at the start and for the refresh requests. The block around the read ends before the hub is
// called, so the hub's own lock on its list is not taken while the database mutex is held. A
// failed read returns early and the hub keeps the list it has.
bool TSettingsDBThread::RefreshHosts(const THostTable& aTable) {
    if (Terminated() || FServices == nullptr)
        return false;
    QStringList hosts;
    {
        const TDBMutexLock lock(*this);
        if (!lock.Owned() || !SelectHosts(aTable, hosts))
            return false;
    }
    return (FServices->*aTable.CopyFromList)(hosts);
}

bool TSettingsDBThread::StoreNewHosts(const THostTable& aTable) {
    if (Terminated() || FServices == nullptr)
        return false;
    QStringList hosts;
    static_cast<void>((FServices->*aTable.CopyNewToList)(hosts));
    // Only adds rows and leaves the stored ones alone. With no new hosts the insertion has nothing
    // to do and still counts as done, so the requester gets 1 once the empty transaction is
    // committed.
    return RunWrite([&] { return InsertHosts(aTable, hosts); });
}

bool TSettingsDBThread::StoreHosts(const THostTable& aTable) {
    if (Terminated() || FServices == nullptr)
        return false;
    QStringList hosts;
    static_cast<void>((FServices->*aTable.CopyToList)(hosts));
    // Replaces all rows of the table. As the delete belongs to the same transaction, an insertion
    // that fails brings the old hosts back.
    return RunWrite([&] {
        return ExecSQL(QStringLiteral("DELETE FROM %1;").arg(aTable.Table)) && InsertHosts(aTable, hosts);
    });
}

// Adds the domains left in FDomains to the blocked cookie hosts, in the file first and in the hub
// afterwards.
bool TSettingsDBThread::MergeBlacklistDomains() {
    if (Terminated() || FServices == nullptr)
        return false;
    QStringList domains;
    if (!CopyToDomains(domains))
        return false;
    QStringList merged;
    // The stored hosts are read inside the transaction and under the mutex, so no other writer
    // that takes the mutex can change them between this read and the rewrite below.
    const bool stored = RunWrite([&] {
        if (!SelectHosts(CookieBlockHosts, merged))
            return false;
        for (const QString& domain : domains) {
            // merged already contains the domains appended by earlier rounds, so this test drops
            // repeats within domains as well as those already stored. A domain that differs only
            // in letter case counts as present.
            if (!domain.isEmpty() && !merged.contains(domain, Qt::CaseInsensitive))
                merged.append(domain);
        }
        SortHostList(merged);
        return ExecSQL(QStringLiteral("DELETE FROM cookieblock;")) && InsertHosts(CookieBlockHosts, merged);
    });
    // Only rows that were committed reach the hub, so its list never holds what the file lacks.
    return stored && FServices->CopyCookieBlockHostsFromList(merged);
}

// ---------------------------------------------------------------------------------------------
// Tabs and start-up pages

bool TSettingsDBThread::CheckTabsTable() {
    // A new table gets all columns at once. An existing one is recognised as older by the lack of
    // tabs_color, and the hub is told of the upgrade before its columns are added.
    if (!TableExists(QStringLiteral("tabs")))
        return CreateTable(
            QStringLiteral("CREATE TABLE tabs (id INTEGER PRIMARY KEY,tabs_type INTEGER,tabs_url "
                           "TEXT,tabs_index INTEGER,tabs_color INTEGER);"));
    if (ColumnExists(QStringLiteral("tabs"), QStringLiteral("tabs_color")))
        return true;
    SendDMMessage(DMM_UPGRADING_DATABASE, 0, 0);
    return AddColumn(QStringLiteral("tabs"), QStringLiteral("tabs_index"), QStringLiteral("INTEGER")) &&
           AddColumn(QStringLiteral("tabs"), QStringLiteral("tabs_color"), QStringLiteral("INTEGER"));
}

bool TSettingsDBThread::SelectTabs(TTabInfoList& aList) const {
    aList.ClearAndFree();
    // Sorted by the stored page index, so the list comes back in the order the tabs had.
    return SelectRows(QStringLiteral("SELECT id, tabs_type, tabs_url, tabs_index, tabs_color FROM tabs ORDER "
                                     "BY tabs_index ASC;"),
                      [&](const TSQLiteStatement& aRow) {
                          // The address is in column 2 but is passed after the index from column
                          // 3. It is decrypted with the keys InsertTabs encrypts with and then
                          // trimmed, and the colour is reduced to the bits of ColorMask.
                          aList.AddItem(static_cast<int32_t>(aRow.ColumnInt64(0)),
                                        static_cast<int32_t>(aRow.ColumnInt64(1)),
                                        static_cast<int32_t>(aRow.ColumnInt64(3)),
                                        DecryptStoredPassword(aRow.ColumnText(2), FKeys).trimmed(),
                                        static_cast<uint32_t>(aRow.ColumnInt64(4)) & ColorMask);
                      });
}

bool TSettingsDBThread::InsertTabs(const TTabInfoList& aList) const {
    if (!CanRunStatement())
        return false;
    TSQLiteStatement statement;
    if (!PrepareStatement(
            QStringLiteral("INSERT OR ROLLBACK INTO tabs (tabs_type, tabs_url, tabs_index, tabs_color) "
                           "VALUES (?, ?, ?, ?);"),
            statement))
        return false;
    for (int32_t i = 0; i < aList.Count(); ++i) {
        const TTabInfoItem* item = aList.Items[i];
        if (Terminated())
            return false;
        // Private tabs and unset entries are skipped, not treated as errors. Skipped tabs leave
        // gaps, as the others keep their FPageIndex: tabs 0, 1, 2 with tab 1 private are stored
        // with 0 and 2, which still sorts correctly.
        if (item == nullptr || item->FPageType == PrivateIETabType || item->FPageType == PrivateCEFTabType)
            continue;
        // A tab whose address cannot be protected fails the save rather than leave it readable.
        const std::optional<QString> address = EncryptStoredPassword(item->FURI, FKeys);
        // The test of address comes first, since *address may be read only when there is a value;
        // the || chain stops there otherwise.
        if (!address || !BindInt64(statement, 1, item->FPageType) || !BindText(statement, 2, *address) ||
            !BindInt64(statement, 3, item->FPageIndex) ||
            !BindInt64(statement, 4, item->FColor & ColorMask) || StepStatement(statement) != SQLITE_DONE ||
            !ResetStatement(statement))
            return false;
    }
    return !Terminated();
}

bool TSettingsDBThread::SelectStartupPages(QStringList& aList) const {
    aList.clear();
    // The order of the ids is the order in which InsertStartupPages wrote the pages, so they come
    // back as the user arranged them.
    return SelectRows(QStringLiteral("SELECT stup_url FROM startuppages ORDER BY id ASC;"),
                      [&](const TSQLiteStatement& aRow) {
                          aList.append(DecryptStoredPassword(aRow.ColumnText(0), FKeys).trimmed());
                      });
}

bool TSettingsDBThread::InsertStartupPages(const QStringList& aList) const {
    if (!CanRunStatement())
        return false;
    TSQLiteStatement statement;
    if (!PrepareStatement(QStringLiteral("INSERT OR ROLLBACK INTO startuppages (stup_url) VALUES (?);"),
                          statement))
        return false;
    for (const QString& page : aList) {
        // A page that cannot be encrypted ends the insertion with false, and StoreStartupPages
        // then gets its old rows back through the rollback.
        const std::optional<QString> address = EncryptStoredPassword(page, FKeys);
        if (Terminated() || !address || !BindText(statement, 1, *address) ||
            StepStatement(statement) != SQLITE_DONE || !ResetStatement(statement))
            return false;
    }
    return !Terminated();
}

bool TSettingsDBThread::SaveTabInfoList(const TTabInfoList* aList) {
    if (aList == nullptr || Terminated())
        return false;
    // An empty list is valid here and leaves an empty table, the same state that DeleteTabInfoList
    // produces.
    return RunWrite([&] { return ExecSQL(QStringLiteral("DELETE FROM tabs;")) && InsertTabs(*aList); });
}

bool TSettingsDBThread::DeleteTabInfoList() {
    if (Terminated())
        return false;
    return RunWrite([&] { return ExecSQL(QStringLiteral("DELETE FROM tabs;")); });
}

// Hands the tabs of the last run to the hub at the start. They are read into a local list and
// passed on after the mutex has been released, as in RefreshHosts.
bool TSettingsDBThread::RefreshTabs() {
    TTabInfoList tabs;
    {
        const TDBMutexLock lock(*this);
        if (!lock.Owned() || !SelectTabs(tabs))
            return false;
    }
    return FServices != nullptr && FServices->CopyTabInfoFromList(&tabs);
}

bool TSettingsDBThread::RefreshStartupPages() {
    QStringList pages;
    {
        const TDBMutexLock lock(*this);
        if (!lock.Owned() || !SelectStartupPages(pages))
            return false;
    }
    return FServices != nullptr && FServices->CopyStartupPagesFromList(pages);
}

// The pages are fetched from the hub before RunWrite, so the hub's lock is not taken inside the
// transaction, and a failed fetch leaves the stored pages alone.
bool TSettingsDBThread::StoreStartupPages() {
    QStringList pages;
    if (!CopyToStartupList(pages))
        return false;
    return RunWrite(
        [&] { return ExecSQL(QStringLiteral("DELETE FROM startuppages;")) && InsertStartupPages(pages); });
}

bool TSettingsDBThread::StoreTabs() {
    TTabInfoList tabs;
    // SaveTabInfoList, which deletes the old tabs, is reached only when a list has been handed
    // over through CopyFromTabInfoList.
    return CopyToTabInfoList(tabs) && SaveTabInfoList(&tabs);
}

// ---------------------------------------------------------------------------------------------
// Languages and translations

bool TSettingsDBThread::CheckTranslationsTable() {
    const auto createIndex = [this] {
        return ExecSQL(
            QStringLiteral("CREATE INDEX IF NOT EXISTS translations_idx ON translations (trans_lang_id);"));
    };
    if (!TableExists(QStringLiteral("translations"))) {
        // A new table is filled first and indexed afterwards, so the index is built once over the
        // finished rows instead of being updated with every insert.
        return CreateTable(QStringLiteral("CREATE TABLE translations (id INTEGER PRIMARY KEY,trans_lang_id "
                                          "INTEGER,trans_field INTEGER,trans_text TEXT);")) &&
               InsertDefaultLanguages() && createIndex();
    }
    // The index is made at every opening: a store stopped between the table and its index has it then.
    return createIndex() && CheckDefaultLanguage(BuiltInEnglishCode, QStringLiteral("English")) &&
           CheckDefaultLanguage(BuiltInSpanishCode, QStringLiteral("Spanish")) &&
           CheckDefaultLanguage(BuiltInFrenchCode, QStringLiteral("French"));
}

bool TSettingsDBThread::InsertDefaultLanguages() {
    return RunSeed([this] {
        const std::pair<int32_t, QString> languages[] {{BuiltInEnglishCode, QStringLiteral("English")},
                                                       {BuiltInSpanishCode, QStringLiteral("Spanish")},
                                                       {BuiltInFrenchCode, QStringLiteral("French")}};
        for (const auto& [code, name] : languages) {
            const std::unique_ptr<TTranslations> language = BuiltInLanguage(code, name);
            // The languages table may already have this language although translations is new; its
            // row is then reused so that the language is not listed twice and its id stays valid.
            int32_t id = FindLanguage(code, 0);
            if (id < 0)
                id = InsertLanguage(0, code, 0, name);
            language->SetLangID(id);
            static_cast<void>(InsertTranslations(*language, false));
        }
        return true;
    });
}

// Brings one built-in language back to its full set at every opening: a language that is gone is
// inserted with all its texts, one whose number of stored texts differs from TranslationItemCount
// is completed, and a full one is left alone. This is why the other methods can fall back to
// English.
bool TSettingsDBThread::CheckDefaultLanguage(int32_t aCode, const QString& aName) {
    return RunSeed([&] {
        const int32_t id = FindLanguage(aCode, 0);
        if (id < 0) {
            const std::unique_ptr<TTranslations> language = BuiltInLanguage(aCode, aName);
            language->SetLangID(InsertLanguage(0, aCode, 0, aName));
            static_cast<void>(InsertTranslations(*language, false));
        } else if (CountTranslations(id) != TranslationItemCount) {
            // Only the missing texts come back: the user's edits of the others stay.
            TTranslations stored;
            stored.SetLangID(id);
            stored.SetLangCode(aCode);
            stored.SetLangSubCode(0);
            static_cast<void>(SelectTranslations(stored));
            static_cast<void>(RestoreEmptyBuiltInTexts(stored));
            // The stored texts are removed before the completed set is written. If the removal
            // fails nothing is inserted, because the table has no unique key on language and field
            // and each text would be there twice.
            if (DeleteTranslations(id))
                static_cast<void>(InsertTranslations(stored, false));
        }
        return true;
    });
}

// The last resort of ChooseLanguage: the row with the lowest id, or NoLangID, which the callers
// recognise by id < 0, when there is none or the query cannot run.
int32_t TSettingsDBThread::FirstLanguage() const {
    TSQLiteStatement statement;
    if (!CanRunStatement() ||
        !PrepareStatement(QStringLiteral("SELECT id FROM languages ORDER BY id;"), statement) ||
        StepStatement(statement) != SQLITE_ROW)
        return NoLangID;
    return static_cast<int32_t>(statement.ColumnInt64(0));
}

// Looks for an exact pair of code and sub code and does not widen the search itself.
// ChooseLanguage does that by asking again with sub code 0 and then for English.
int32_t TSettingsDBThread::FindLanguage(int32_t aCode, int32_t aSubCode) const {
    TSQLiteStatement statement;
    if (!CanRunStatement() ||
        !PrepareStatement(
            QStringLiteral("SELECT id FROM languages WHERE ((lang_code=?) AND (lang_subcode=?));"),
            statement) ||
        !BindInt64(statement, 1, aCode) || !BindInt64(statement, 2, aSubCode) ||
        StepStatement(statement) != SQLITE_ROW)
        return NoLangID;
    return static_cast<int32_t>(statement.ColumnInt64(0));
}

bool TSettingsDBThread::GetLanguage(int32_t aID, QString& aName, int32_t& aCode, int32_t& aSubCode) const {
    // The outputs are reset first, so after false they hold an empty name and zeros instead of the
    // caller's old values.
    aName.clear();
    aCode = 0;
    aSubCode = 0;
    TSQLiteStatement statement;
    if (!CanRunStatement() ||
        !PrepareStatement(
            QStringLiteral("SELECT lang_name, lang_code, lang_subcode FROM languages WHERE (id=?);"),
            statement) ||
        !BindInt64(statement, 1, aID) || StepStatement(statement) != SQLITE_ROW)
        return false;
    aName = statement.ColumnText(0);
    aCode = static_cast<int32_t>(statement.ColumnInt64(1));
    aSubCode = static_cast<int32_t>(statement.ColumnInt64(2));
    return true;
}

// Returns the id of the new row, or -1. With aID above 0 the row takes that id; otherwise SQLite
// assigns one.
int32_t TSettingsDBThread::InsertLanguage(int32_t aID, int32_t aCode, int32_t aSubCode,
                                          const QString& aName) const {
    if (!CanRunStatement())
        return -1;
    TSQLiteStatement statement;
    // The id takes the first place when it is given and moves the others up by one: with aID 7 the
    // name is parameter 2, the code 3 and the sub code 4; with aID 0 they are 1, 2 and 3.
    const bool keepID = aID > 0;
    const bool inserted =
        PrepareStatement(
            keepID ? QStringLiteral("INSERT INTO languages (id, lang_name, lang_code, lang_subcode) "
                                    "VALUES (?, ?, ?, ?);")
                   : QStringLiteral("INSERT INTO languages (lang_name, lang_code, lang_subcode) "
                                    "VALUES (?, ?, ?);"),
            statement) &&
        (!keepID || BindInt64(statement, 1, aID)) && BindText(statement, keepID ? 2 : 1, aName) &&
        BindInt64(statement, keepID ? 3 : 2, aCode) && BindInt64(statement, keepID ? 4 : 3, aSubCode) &&
        StepStatement(statement) == SQLITE_DONE;
    if (!inserted)
        return -1;
    // Has to be read before any other insert on this connection: the texts that InsertTranslations
    // adds afterwards would change the value to one of their own row ids.
    TSQLiteStatement rowid;
    if (!PrepareStatement(QStringLiteral("SELECT last_insert_rowid();"), rowid) ||
        StepStatement(rowid) != SQLITE_ROW)
        return -1;
    return static_cast<int32_t>(rowid.ColumnInt64(0));
}

// Fills aList when one is given and FLanguagesList otherwise. In the second case the caller must
// hold ResultCS and have created FLanguagesList, as ListLanguagesRequest does. False also means
// that there is no language at all.
bool TSettingsDBThread::ListLanguages(TTranslationList* aList) {
    if (!CanRunStatement())
        return false;
    TSQLiteStatement statement;
    if (!PrepareStatement(
            QStringLiteral("SELECT id, lang_name, lang_code, lang_subcode FROM languages ORDER BY "
                           "lang_name;"),
            statement))
        return false;
    while (!Terminated() && StepStatement(statement) == SQLITE_ROW) {
        const auto id = static_cast<int32_t>(statement.ColumnInt64(0));
        const QString name = statement.ColumnText(1);
        const auto code = static_cast<int32_t>(statement.ColumnInt64(2));
        const auto subCode = static_cast<int32_t>(statement.ColumnInt64(3));
        if (aList != nullptr) {
            // Only name, id and codes are set; ReadAllLanguages adds the texts with
            // SelectTranslations afterwards.
            auto* language = new TTranslations;
            language->SetLangName(name);
            language->SetLangID(id);
            language->SetLangCode(code);
            language->SetLangSubCode(subCode);
            aList->Add(language);
        } else {
            static_cast<void>(FLanguagesList->AddLanguage(name, id, code, subCode));
        }
    }
    return aList != nullptr ? aList->Count() > 0 : FLanguagesList->Count() > 0;
}

// Compared with TranslationItemCount to see whether a language is complete. InsertTranslations
// stores no empty text, so each text that is missing lowers this number by one.
int32_t TSettingsDBThread::CountTranslations(int32_t aID) const {
    TSQLiteStatement statement;
    if (!CanRunStatement() ||
        !PrepareStatement(QStringLiteral("SELECT COUNT(*) FROM translations WHERE (trans_lang_id=?);"),
                          statement) ||
        !BindInt64(statement, 1, aID) || StepStatement(statement) != SQLITE_ROW)
        return 0;
    return static_cast<int32_t>(statement.ColumnInt64(0));
}

bool TSettingsDBThread::DeleteTranslations(int32_t aID) const {
    if (aID < 0 || !CanRunStatement())
        return false;
    TSQLiteStatement statement;
    return PrepareStatement(QStringLiteral("DELETE FROM translations WHERE (trans_lang_id=?);"), statement) &&
           BindInt64(statement, 1, aID) && StepStatement(statement) == SQLITE_DONE;
}

// Overwrites only the items that have a row, so the others keep what aTranslations held before.
// True means that at least one row was found, not that the set is complete.
bool TSettingsDBThread::SelectTranslations(TTranslations& aTranslations) const {
    if (aTranslations.LangID() < 0 || !CanRunStatement())
        return false;
    TSQLiteStatement statement;
    if (!PrepareStatement(
            QStringLiteral("SELECT trans_field, trans_text FROM translations WHERE (trans_lang_id = ?);"),
            statement) ||
        !BindInt64(statement, 1, aTranslations.LangID()))
        return false;
    bool read = false;
    while (!Terminated() && StepStatement(statement) == SQLITE_ROW) {
        // Kept in 64 bits until the range test: 4294967297 converted to int32_t first would become
        // 1 and replace the text of item 1.
        const int64_t field = statement.ColumnInt64(0);
        // A number outside the table is ignored, and must not wrap into it.
        if (field >= 0 && field < TranslationItemCount)
            aTranslations.SetItem(static_cast<int32_t>(field), statement.ColumnText(1));
        read = true;
    }
    return read;
}

// Writes the texts of a language whose row exists, which is why an id of 0 or below is refused.
// The result is true when at least one text was stored, so a language whose texts are all empty
// gives false.
bool TSettingsDBThread::InsertTranslations(const TTranslations& aTranslations, bool aBusy) {
    if (aTranslations.LangID() <= 0 || !CanRunStatement())
        return false;
    TSQLiteStatement statement;
    if (!PrepareStatement(
            QStringLiteral("INSERT INTO translations (trans_lang_id, trans_field, trans_text) VALUES "
                           "(?, ?, ?);"),
            statement))
        return false;
    if (aBusy)
        SetStatus(DBSTATUS_BUSY);
    bool inserted = false;
    for (int32_t i = 0; i < TranslationItemCount && !Terminated(); ++i) {
        const QString text = aTranslations.GetItem(i);
        // An empty text gets no row. This is what lets CheckDefaultLanguage notice the gap and
        // fill it with the built-in text.
        if (text.isEmpty())
            continue;
        // A failing row does not stop the others.
        if (BindInt64(statement, 1, aTranslations.LangID()) && BindInt64(statement, 2, i) &&
            BindText(statement, 3, text) && StepStatement(statement) == SQLITE_DONE)
            inserted = true;
        // Reset after success and failure alike, so the next round can bind its values.
        static_cast<void>(ResetStatement(statement));
    }
    if (aBusy)
        SetStatus(DBSTATUS_READY);
    return inserted;
}

// Picks a stored language for the user's system language, from the closest match to the most
// general. It returns an id or NoLangID and loads nothing; LoadUILanguage does that with the
// result.
int32_t TSettingsDBThread::ChooseLanguage(bool aBusy) {
    const TDBMutexLock lock(*this);
    if (!lock.Owned())
        return NoLangID;
    if (aBusy)
        SetStatus(DBSTATUS_BUSY);
    const uint16_t userLanguage = GetUserUILanguage();
    // A Windows language id holds the primary language in the low 10 bits and the sub language
    // above them: 0x0409 gives primary 9 and sub 1. The first search then asks for (9, 1) and the
    // second for (9, 0), the form in which built-in languages are stored.
    const int32_t primary = userLanguage & 0x3FF;
    const int32_t sub = userLanguage >> 10;
    int32_t id = FindLanguage(primary, sub);
    if (id < 0)
        id = FindLanguage(primary, 0);
    if (id < 0)
        id = FindLanguage(EnglishCode, 0);
    if (id < 0)
        id = FirstLanguage();
    if (aBusy)
        SetStatus(DBSTATUS_READY);
    return id;
}

// Makes a stored language the program's current one. Both its texts and its row have to be found;
// otherwise the global translations stay as they are.
bool TSettingsDBThread::LoadLanguageInto(int32_t aID, bool aBusy) {
    if (aID < 0 || Terminated())
        return false;
    TTranslations language;
    language.SetLangID(aID);
    QString name;
    int32_t code = 0;
    int32_t subCode = 0;
    {
        // One lock covers the texts and the name, so a save of all languages cannot come between
        // the two reads and pair the texts of one state with the name of another. The global
        // translations are changed only after the mutex is released.
        const TDBMutexLock lock(*this);
        if (!lock.Owned())
            return false;
        if (aBusy)
            SetStatus(DBSTATUS_BUSY);
        const bool read = SelectTranslations(language);
        if (aBusy)
            SetStatus(DBSTATUS_READY);
        if (!read || !GetLanguage(aID, name, code, subCode))
            return false;
    }
    language.SetLangName(name);
    language.SetLangCode(code);
    language.SetLangSubCode(subCode);
    GlobalTranslations().LoadFromTranslations(&language);
    return true;
}

bool TSettingsDBThread::LoadUILanguage(plat::HWND aWindow, int32_t aID, bool aBusy, bool aAtStartup) {
    // ChooseLanguage and LoadLanguageInto each take the mutex themselves, so it is not held here
    // between the choice and the load.
    int32_t id = aID < 0 ? ChooseLanguage(aBusy) : aID;
    bool loaded = LoadLanguageInto(id, aBusy);
    if (!loaded && aAtStartup && !Terminated()) {
        // A language that is gone (removed in the translation manager, or a setting from another
        // file) must not keep the program from starting: English is always stored.
        int32_t english = NoLangID;
        {
            const TDBMutexLock lock(*this);
            if (lock.Owned())
                english = FindLanguage(EnglishCode, 0);
        }
        // English is not tried again when it was the language that just failed. If it was not
        // found, english is NoLangID and LoadLanguageInto refuses it.
        if (english != id && LoadLanguageInto(english, aBusy)) {
            id = english;
            loaded = true;
        }
    }
    // A request that names a window gets only the answer, and the hub's language id is left alone.
    // Without a window, as at the start, the hub is told the id that was used, which may be the
    // chosen one or English instead of the one asked for.
    if (aWindow != 0)
        static_cast<void>(plat::PostMessage(aWindow, SDBM_TRANSLATION_UPDATED, loaded ? 1 : 0, 0));
    else if (FServices != nullptr)
        FServices->SetUILangID(id);
    return loaded;
}

void TSettingsDBThread::ListLanguagesRequest(plat::HWND aWindow) {
    // This is the one place that holds both locks, the database mutex first and ResultCS second.
    // The second is tied to the first through lock.Owned(), so testing results covers both.
    const TDBMutexLock lock(*this);
    const TCriticalSectionLock results(ResultCS, lock.Owned());
    if (!results.Owned()) {
        if (aWindow != 0)
            static_cast<void>(plat::PostMessage(aWindow, SDBM_LANGUAGES_LISTED, 0, 0));
        return;
    }
    bool listed = false;
    // The list is emptied before it is read again, since ListLanguages only appends and would
    // otherwise repeat the languages of the last request.
    if (FLanguagesList)
        FLanguagesList->ClearAndFree();
    else
        FLanguagesList = std::make_unique<TLanguageList>();
    listed = ListLanguages(nullptr);
    // Posted while both locks are held: the requester's copy-out waits for this listing to end.
    if (aWindow != 0)
        static_cast<void>(plat::PostMessage(aWindow, SDBM_LANGUAGES_LISTED, listed ? 1 : 0, 0));
}

bool TSettingsDBThread::ReadAllLanguages(TTranslationList& aList) {
    // The mutex is held over the list and all texts, so the result shows a single state of the
    // file.
    const TDBMutexLock lock(*this);
    if (!lock.Owned() || !ListLanguages(&aList))
        return false;
    for (int32_t i = aList.Count() - 1; i >= 0; --i) {
        // A language without any stored text makes the whole reading fail, because
        // SelectTranslations returns false when it finds no row.
        if (Terminated() || !SelectTranslations(*aList.Items[i]))
            return false;
    }
    return true;
}

// Replaces all stored languages by aList and writes the ids finally used back into it. An empty
// list is refused, so the program cannot be left without a language; KeepUILanguageStored relies
// on this when it takes the first item.
bool TSettingsDBThread::WriteAllLanguages(TTranslationList& aList) {
    if (aList.Count() == 0)
        return false;
    return RunWrite([&] {
        // The trigger languages_bef_del removes the translations along with these rows.
        if (!ExecSQL(QStringLiteral("DELETE FROM languages;")))
            return false;
        // Each language keeps its id, so the hub's interface language and the global translations
        // still name a stored row; a language new to the file, or an id given twice, gets a new one.
        std::set<int32_t> used;
        for (int32_t i = 0; i < aList.Count(); ++i) {
            TTranslations* language = aList.Items[i];
            if (Terminated() || language == nullptr)
                return false;
            // For ids 5, 5 and 0 the first language keeps 5, while the other two pass 0 and get
            // ids from SQLite, here 6 and 7. The ids assigned this way also go into used, so a
            // later language that asks for one of them does not collide with its row.
            const int32_t wanted =
                language->LangID() > 0 && !used.contains(language->LangID()) ? language->LangID() : 0;
            const int32_t id =
                InsertLanguage(wanted, language->LangCode(), language->LangSubCode(), language->LangName());
            // Set before the texts are written, since InsertTranslations takes the language id
            // from the object.
            language->SetLangID(id);
            if (id <= 0 || !InsertTranslations(*language, true))
                return false;
            used.insert(id);
        }
        return true;
    });
}

// Called after a successful WriteAllLanguages with the same list, so the ids are those in the file
// and no item is null. It changes only the id kept by the hub; the texts in use stay until a
// language is loaded again.
void TSettingsDBThread::KeepUILanguageStored(const TTranslationList& aSaved) {
    if (FServices == nullptr)
        return;
    const int32_t current = FServices->UILangID();
    if (current < 0)
        return;
    int32_t english = NoLangID;
    for (int32_t i = 0; i < aSaved.Count(); ++i) {
        const TTranslations* language = aSaved.Items[i];
        // The language in use is still stored, so nothing has to change.
        if (language->LangID() == current)
            return;
        // Remembers the first English entry with sub code 0, the form that
        // FindLanguage(EnglishCode, 0) finds at a start.
        if (english < 0 && language->LangCode() == EnglishCode && language->LangSubCode() == 0)
            english = language->LangID();
    }
    // The interface language was removed: the next start takes English, or the first language.
    FServices->SetUILangID(english >= 0 ? english : aSaved.Items[0]->LangID());
}

// ---------------------------------------------------------------------------------------------
// Update jobs

void TSettingsDBThread::ScheduleUpdateJobs() {
    if (Terminated() || FServices == nullptr)
        return;
    // One time is used for both checks, so they are judged against the same moment.
    const TDateTime now = UTCNow();
    // The stamps move when the job's download succeeded, which the job scheduler sees.
    if (!FReadOnlyPortable && IsDue(FServices->LastTLDCheck(), now, 4.0))
        static_cast<void>(
            FServices->JobSched_AddJobSchedulerItem(JobPublicSuffixID, 15000, JobPublicSuffixType));
    // The version check is due after more than one day and starts 30 seconds from now, against
    // four days and 15 seconds for the public suffix job. That job is left out for a read-only
    // portable installation, while this one is not.
    if (IsDue(FServices->LastVersionCheck(), now, 1.0))
        static_cast<void>(FServices->JobSched_AddJobSchedulerItem(JobVersionID, 30000, JobVersionType));
    // The jobs that add the periodic mail, feed and news updates.
    static_cast<void>(FServices->JobSched_AddJobSchedulerItem(5, 5000, 15));
    static_cast<void>(FServices->JobSched_AddJobSchedulerItem(6, 5000, 16));
    static_cast<void>(FServices->JobSched_AddJobSchedulerItem(7, 5000, 17));
    AddSafeBrowsingJobs();
}

// Runs as the last step of ScheduleUpdateJobs and also on its own request. The test for an
// existing job of the same type keeps a second call from adding the job again while the first is
// still in the scheduler. Each service is added only when the hub says it is in use, after 36 and
// 60 seconds.
void TSettingsDBThread::AddSafeBrowsingJobs() {
    if (Terminated() || FServices == nullptr)
        return;
    if (FServices->UsePhishTank() && !FServices->JobSched_JobSchedulerItemTypeExists(JobPhishTankType))
        static_cast<void>(FServices->JobSched_AddJobSchedulerItem(JobPhishTankID, 36000, JobPhishTankType));
    if (FServices->UseSafeBrowsing() && !FServices->JobSched_JobSchedulerItemTypeExists(JobSafeBrowsingType))
        static_cast<void>(
            FServices->JobSched_AddJobSchedulerItem(JobSafeBrowsingID, 60000, JobSafeBrowsingType));
}
