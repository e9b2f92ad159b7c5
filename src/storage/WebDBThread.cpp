#include "storage/WebDBThread.h"

#include <limits>
#include <utility>

#include <sqlite3.h>

#include "core/CriticalSectionLock.h"
#include "core/DataFolder.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "storage/DatabaseMessages.h"
#include "storage/DownloadManagerServices.h"
#include "storage/SQLiteStatement.h"
#include "storage/StorageLog.h"
#include "storage/WebDBMessages.h"

namespace {

const QString FileName = QStringLiteral("web.db");

// The scheme column comes last, so that the first five columns keep the places older files have.
const QString CreateHostsSQL = QStringLiteral(
    "CREATE TABLE hosts (id INTEGER PRIMARY KEY,webh_host TEXT,webh_port INTEGER,webh_realm TEXT,"
    "webh_autofill INTEGER,webh_scheme TEXT);");
const QString CreateAutofillSQL =
    QStringLiteral("CREATE TABLE autofill (id INTEGER PRIMARY KEY,webaf_hostid INTEGER,webaf_type INTEGER,"
                   "webaf_name1 TEXT,webaf_value1 TEXT,webaf_name2 TEXT,webaf_value2 TEXT);");
const QString CreateTriggerSQL =
    QStringLiteral("CREATE TRIGGER IF NOT EXISTS hosts_bef_del BEFORE DELETE ON hosts FOR EACH ROW BEGIN "
                   "DELETE FROM autofill WHERE (webaf_hostid=OLD.id); END");

const QString HostColumns =
    QStringLiteral("SELECT id, webh_host, webh_port, webh_realm, webh_autofill, webh_scheme FROM hosts ");
const QString AutofillColumns = QStringLiteral("SELECT id, webaf_hostid, webaf_type, webaf_name1, "
                                               "webaf_value1, webaf_name2, webaf_value2 FROM autofill ");

[[nodiscard]] int32_t ToInt32(int64_t aValue) {
    return static_cast<int32_t>(aValue);
}

template <typename TItem> [[nodiscard]] qsizetype IndexOfRequest(const QList<TItem>& aArray, int32_t aReqID) {
    for (qsizetype i = 0; i < aArray.size(); ++i) {
        if (aArray[i].ReqID == aReqID)
            return i;
    }
    return -1;
}

// Runs aUse on aArray and the index of aReqID's entry, under aCS; false when the lock could not be
// taken or there is no such entry.
template <typename TItem, typename TUse>
bool AtRequest(TCriticalSectionWrapper& aCS, QList<TItem>& aArray, int32_t aReqID, TUse aUse) {
    const TCriticalSectionLock lock(aCS);
    const qsizetype index = lock.Owned() ? IndexOfRequest(aArray, aReqID) : -1;
    if (index < 0)
        return false;
    aUse(aArray, index);
    return true;
}

void Reply(plat::HWND aHandle, plat::UINT aMsg, bool aOK, int32_t aLParam) {
    if (aHandle != 0)
        static_cast<void>(plat::PostMessage(aHandle, aMsg, aOK ? 1 : 0, aLParam));
}

} // namespace

TWebDBThread::TWebDBThread(TDownloadManagerServices* aDownloadManagerObj)
    : TWebDBThread(aDownloadManagerObj, DatabasePath(GlobalDataFolder(), FileName),
                   TStoredPasswordKeys::FromProcess()) {}

TWebDBThread::TWebDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath,
                           const TStoredPasswordKeys& aKeys)
    : TDatabaseThread(aDownloadManagerObj), FKeys(aKeys) {
    SetDBPath(aDBPath);
}

TWebDBThread::~TWebDBThread() {
    // The thread must be gone before the arrays and locks it uses.
    if (Started() && !Finished()) {
        Terminate();
        static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
        static_cast<void>(WaitFor());
    }
}

QString TWebDBThread::GetThreadsInfo() const {
    return FormatThreadsInfo(QStringLiteral("WEBDB ("));
}

QString TWebDBThread::GetMutexName() const {
    return DatabaseMutexName(FileName);
}

// ---- request methods, on the callers' threads

template <typename TRecord>
int32_t TWebDBThread::RecordRequest(QList<TRecord>& aArray, TRecord aRecord, plat::UINT aMsg) {
    const TCriticalSectionLock lock(RequestCS);
    if (!lock.Owned())
        return -1;
    FReqIDGen = FReqIDGen == std::numeric_limits<int32_t>::max() ? 1 : FReqIDGen + 1;
    aRecord.ReqID = FReqIDGen;
    aArray.append(std::move(aRecord));
    // The id is the caller's either way: a store that is not running yet never answers it.
    static_cast<void>(plat::PostThreadMessage(ThreadID(), aMsg, 0, FReqIDGen));
    return FReqIDGen;
}

int32_t TWebDBThread::SelectHost(const QString& aScheme, const QString& aHost, int32_t aPort,
                                 const QString& aRealm, plat::HWND aHandle) {
    THostData record;
    record.Scheme = aScheme.toLower();
    record.Host = aHost;
    record.Port = aPort;
    record.Realm = aRealm;
    record.Handle = aHandle;
    return RecordRequest(FHostArray, std::move(record), WDB_SELECT_HOST);
}

int32_t TWebDBThread::SelectHost(int32_t aHostID, plat::HWND aHandle) {
    THostData record;
    record.ID = aHostID;
    record.Handle = aHandle;
    return RecordRequest(FHostArray, std::move(record), WDB_SELECT_HOST);
}

int32_t TWebDBThread::InsertHost(const QString& aScheme, const QString& aHost, int32_t aPort,
                                 const QString& aRealm, int32_t aAutofill, plat::HWND aHandle) {
    THostData record;
    record.Scheme = aScheme.toLower();
    record.Host = aHost;
    record.Port = aPort;
    record.Realm = aRealm;
    record.Autofill = aAutofill;
    record.Handle = aHandle;
    return RecordRequest(FHostArray, std::move(record), WDB_INSERT_HOST);
}

int32_t TWebDBThread::UpdateHost(int32_t aID, int32_t aAutofill, plat::HWND aHandle) {
    THostData record;
    record.ID = aID;
    record.Autofill = aAutofill;
    record.Handle = aHandle;
    return RecordRequest(FHostArray, std::move(record), WDB_UPDATE_HOST);
}

int32_t TWebDBThread::SelectAllHosts(plat::HWND aHandle) {
    THostData record;
    record.Host = QStringLiteral("*");
    record.Handle = aHandle;
    return RecordRequest(FHostArray, std::move(record), WDB_SELECT_ALL_HOSTS);
}

int32_t TWebDBThread::SelectAutofill(const QString& aScheme, const QString& aHost, const QString& aRealm,
                                     int32_t aPort, plat::HWND aHandle) {
    TAutoFillData record;
    record.Scheme = aScheme.toLower();
    record.Host = aHost;
    record.Port = aPort;
    record.Realm = aRealm;
    record.Handle = aHandle;
    return RecordRequest(FAFArray, std::move(record), WDB_SELECT_AUTOFILL);
}

int32_t TWebDBThread::SelectAutofill(int32_t aHostID, plat::HWND aHandle) {
    TAutoFillData record;
    record.HostID = aHostID;
    record.Handle = aHandle;
    return RecordRequest(FAFArray, std::move(record), WDB_SELECT_AUTOFILL);
}

int32_t TWebDBThread::InsertAutofill(int32_t aHostID, const QString& aScheme, const QString& aHost,
                                     int32_t aPort, const QString& aRealm, int32_t aAutofill,
                                     int32_t aFieldType, const QString& aName1, const QString& aValue1,
                                     const QString& aName2, const QString& aValue2, plat::HWND aHandle) {
    TAutoFillData record;
    record.HostID = aHostID;
    record.Scheme = aScheme.toLower();
    record.Host = aHost;
    record.Port = aPort;
    record.Realm = aRealm;
    record.Autofill = aAutofill;
    record.FieldType = aFieldType;
    record.Name1 = aName1;
    record.Value1 = aValue1;
    record.Name2 = aName2;
    record.Value2 = aValue2;
    record.Handle = aHandle;
    return RecordRequest(FAFArray, std::move(record), WDB_INSERT_AUTOFILL);
}

int32_t TWebDBThread::UpdateAutofill(int32_t aID, int32_t aHostID, int32_t aFieldType, const QString& aName1,
                                     const QString& aValue1, const QString& aName2, const QString& aValue2,
                                     plat::HWND aHandle) {
    TAutoFillData record;
    record.ID = aID;
    record.HostID = aHostID;
    record.FieldType = aFieldType;
    record.Name1 = aName1;
    record.Value1 = aValue1;
    record.Name2 = aName2;
    record.Value2 = aValue2;
    record.Handle = aHandle;
    return RecordRequest(FAFArray, std::move(record), WDB_UPDATE_AUTOFILL);
}

int32_t TWebDBThread::CheckAutofill(const QString& aScheme, const QString& aHost, const QString& aUsername,
                                    const QString& aPassword, const QString& aRealm, int32_t aPort,
                                    plat::HWND aHandle) {
    TAutoFillData record;
    record.Scheme = aScheme.toLower();
    record.Host = aHost;
    record.Port = aPort;
    record.Realm = aRealm;
    record.Name1 = aUsername;
    record.Name2 = aPassword;
    record.Handle = aHandle;
    return RecordRequest(FAFArray, std::move(record), WDB_CHECK_AUTOFILL);
}

bool TWebDBThread::PostDirect(plat::UINT aMsg, plat::HWND aHandle, int32_t aID) const {
    return plat::PostThreadMessage(ThreadID(), aMsg, aHandle, aID);
}

bool TWebDBThread::DeleteHost(int32_t aID, plat::HWND aHandle) {
    return PostDirect(WDB_DELETE_HOST, aHandle, aID);
}

bool TWebDBThread::DeleteAutofill(int32_t aID, plat::HWND aHandle) {
    return PostDirect(WDB_DELETE_AUTOFILL, aHandle, aID);
}

bool TWebDBThread::DeleteAllHosts(plat::HWND aHandle) {
    return PostDirect(WDB_DELETE_ALL_HOSTS, aHandle, 0);
}

bool TWebDBThread::DeleteAllAutoFill(plat::HWND aHandle) {
    return PostDirect(WDB_DELETE_ALL_AUTOFILL, aHandle, 0);
}

bool TWebDBThread::DeleteLoginAutoFill(plat::HWND aHandle) {
    return PostDirect(WDB_DELETE_LOGIN_AUTOFILL, aHandle, 0);
}

// ---- copy-outs, on the callers' threads

bool TWebDBThread::CopySelectHostResults(int32_t aReqID, THostData& aHost) {
    return AtRequest(RequestCS, FHostArray, aReqID,
                     [&](QList<THostData>& aArray, qsizetype aIndex) { aHost = aArray.takeAt(aIndex); });
}

bool TWebDBThread::CopySelectAllHostsResults(int32_t aReqID, THostCfgArray& aResult) {
    return aReqID > 0 && AtRequest(ResultsCS, FHostResultArray, aReqID,
                                   [&](QList<THostResultItem>& aArray, qsizetype aIndex) {
                                       aResult = aArray.takeAt(aIndex).ResArray;
                                   });
}

bool TWebDBThread::CopyCheckAutofillResults(int32_t aReqID, THostAutoFillResultItem& aResult) {
    return aReqID > 0 && AtRequest(ResultsCS, FHostAutoFillResultsArray, aReqID,
                                   [&](QList<THostAutoFillResultItem>& aArray, qsizetype aIndex) {
                                       aResult = aArray.takeAt(aIndex);
                                   });
}

bool TWebDBThread::CopyAutofillResults(int32_t aReqID, TAutoFillResultsArray& aArray) {
    return aReqID > 0 && AtRequest(ResultsCS, FHostAutoFillResultsArray, aReqID,
                                   [&](QList<THostAutoFillResultItem>& aResults, qsizetype aIndex) {
                                       aArray = aResults.takeAt(aIndex).ResArray;
                                   });
}

// ---- the store's thread

void TWebDBThread::Execute() {
    plat::MSG msg;
    // The queue exists before the hub learns that the store is ready and starts posting.
    static_cast<void>(plat::PeekMessage(&msg, 0, plat::WM_USER, plat::WM_USER, plat::PM_NOREMOVE));

    bool opened = false;
    try {
        opened = DownloadManagerObj() != nullptr && OpenDatabase(false);
    } catch (...) {
        plat::LogSwallowedError(lcStorage());
        opened = false;
    }
    if (!opened) {
        // A half-opened connection must not take writes: without it every request fails.
        const TDBMutexLock lock(*this);
        CloseDatabase();
    }
    SetStatus(opened ? DBSTATUS_READY : DBSTATUS_FAILED);
    if (DownloadManagerObj() != nullptr)
        DownloadManagerObj()->NextStatus(WDB_READY_BIT, opened);

    // Also without a file: each request is then answered with a failure, so that no window waits for
    // a reply that would never come.
    while (plat::GetMessage(&msg, 0, 0, 0) > 0 && !Terminated()) {
        try {
            static_cast<void>(HandleRequest(msg));
        } catch (...) {
            plat::LogSwallowedError(lcStorage());
            // A failed request never ends the loop.
        }
    }
}

bool TWebDBThread::HandleRequest(const plat::MSG& aMsg) {
    const auto id = static_cast<int32_t>(aMsg.lParam);
    switch (aMsg.message) {
    case WDB_SELECT_HOST:
        HandleSelectHost(id);
        return true;
    case WDB_INSERT_HOST:
        HandleInsertHost(id);
        return true;
    case WDB_UPDATE_HOST:
        HandleUpdateHost(id);
        return true;
    case WDB_SELECT_AUTOFILL:
        HandleSelectAutofill(id);
        return true;
    case WDB_INSERT_AUTOFILL:
        HandleInsertAutofill(id);
        return true;
    case WDB_UPDATE_AUTOFILL:
        HandleUpdateAutofill(id);
        return true;
    case WDB_CHECK_AUTOFILL:
        HandleCheckAutofill(id);
        return true;
    case WDB_SELECT_ALL_HOSTS:
        HandleSelectAllHosts(id);
        return true;
    case WDB_DELETE_HOST:
    case WDB_DELETE_AUTOFILL:
    case WDB_DELETE_ALL_HOSTS:
    case WDB_DELETE_ALL_AUTOFILL:
    case WDB_DELETE_LOGIN_AUTOFILL:
        HandleDeletion(aMsg);
        return true;
    default:
        return TDatabaseThread::HandleRequest(aMsg);
    }
}

template <typename TRecord>
bool TWebDBThread::TakeRequest(QList<TRecord>& aArray, int32_t aReqID, TRecord& aRecord) {
    return AtRequest(RequestCS, aArray, aReqID,
                     [&](QList<TRecord>& aRequests, qsizetype aIndex) { aRecord = aRequests[aIndex]; });
}

// Handlers drop their request before they reply: a window that copies out as soon as the reply comes
// must never find a request that is still being served.
template <typename TRecord> void TWebDBThread::DropRequest(QList<TRecord>& aArray, int32_t aReqID) {
    static_cast<void>(AtRequest(RequestCS, aArray, aReqID, [](QList<TRecord>& aRequests, qsizetype aIndex) {
        aRequests.removeAt(aIndex);
    }));
}

// A handler's frame: the file's mutex held throughout, the request read, served, dropped and answered.
template <typename TRecord, typename TServe>
void TWebDBThread::ServeRequest(QList<TRecord>& aArray, int32_t aReqID, plat::UINT aReply, TServe aServe) {
    const TDBMutexLock dbLock(*this);
    TRecord request;
    if (!TakeRequest(aArray, aReqID, request))
        return;
    const bool done = dbLock.Owned() && aServe(request);
    DropRequest(aArray, aReqID);
    Reply(request.Handle, aReply, done, aReqID);
}

void TWebDBThread::StoreAutoFillResult(THostAutoFillResultItem aItem) {
    const TCriticalSectionLock lock(ResultsCS);
    if (lock.Owned())
        FHostAutoFillResultsArray.append(std::move(aItem));
}

void TWebDBThread::HandleSelectHost(int32_t aReqID) {
    const TDBMutexLock dbLock(*this);
    THostData request;
    if (!TakeRequest(FHostArray, aReqID, request))
        return;
    THostCfgItem host;
    bool found = dbLock.Owned() &&
                 LookUpHost(request.ID, request.Scheme, request.Host, request.Port, request.Realm, host);
    if (found) {
        request.ID = host.ID;
        request.Scheme = host.Scheme;
        request.Host = host.Host;
        request.Port = host.Port;
        request.Realm = host.Realm;
        request.Autofill = host.Autofill;
        found = AtRequest(RequestCS, FHostArray, aReqID,
                          [&](QList<THostData>& aArray, qsizetype aIndex) { aArray[aIndex] = request; });
    } else {
        // Nobody copies out after a failure, and a later copy must not pass the unfilled request
        // off as a found host.
        DropRequest(FHostArray, aReqID);
    }
    Reply(request.Handle, WDB_HOST_SELECTED, found, aReqID);
}

void TWebDBThread::HandleInsertHost(int32_t aReqID) {
    ServeRequest(FHostArray, aReqID, WDB_HOST_INSERTED, [this](const THostData& aRequest) {
        return InsertHostRow(aRequest.Scheme, aRequest.Host, aRequest.Port, aRequest.Realm,
                             aRequest.Autofill) > 0;
    });
}

void TWebDBThread::HandleUpdateHost(int32_t aReqID) {
    ServeRequest(FHostArray, aReqID, WDB_HOST_UPDATED,
                 [this](const THostData& aRequest) { return UpdateHostRow(aRequest.ID, aRequest.Autofill); });
}

void TWebDBThread::HandleSelectAutofill(int32_t aReqID) {
    ServeRequest(FAFArray, aReqID, WDB_AUTOFILL_SELECTED, [this, aReqID](const TAutoFillData& aRequest) {
        int32_t hostID = aRequest.HostID;
        if (hostID <= 0) {
            THostCfgItem host;
            hostID = LookUpHost(0, aRequest.Scheme, aRequest.Host, aRequest.Port, aRequest.Realm, host)
                         ? host.ID
                         : -1;
        }
        TSQLiteStatement statement;
        if (hostID <= 0 || !PrepareRowsOfHost(QStringLiteral("SELECT COUNT(*) FROM autofill "), hostID,
                                              nullptr, nullptr, statement))
            return false;
        const int64_t count = Count(statement);
        THostAutoFillResultItem result;
        result.ReqID = aReqID;
        if (count <= 0 || !PrepareRowsOfHost(AutofillColumns, hostID, nullptr, nullptr, statement) ||
            !ReadAutofillRows(statement, count, result.ResArray))
            return false;
        StoreAutoFillResult(std::move(result));
        return true;
    });
}

void TWebDBThread::HandleInsertAutofill(int32_t aReqID) {
    ServeRequest(FAFArray, aReqID, WDB_AUTOFILL_INSERTED, [this](TAutoFillData& aRequest) {
        if (aRequest.HostID <= 0)
            aRequest.HostID = ToInt32(InsertHostRow(aRequest.Scheme, aRequest.Host, aRequest.Port,
                                                    aRequest.Realm, aRequest.Autofill));
        return aRequest.HostID > 0 && InsertAutofillRow(aRequest) > 0;
    });
}

void TWebDBThread::HandleUpdateAutofill(int32_t aReqID) {
    ServeRequest(FAFArray, aReqID, WDB_AUTOFILL_UPDATED,
                 [this](const TAutoFillData& aRequest) { return UpdateAutofillRow(aRequest); });
}

void TWebDBThread::HandleCheckAutofill(int32_t aReqID) {
    ServeRequest(FAFArray, aReqID, WDB_AUTOFILL_CHECKED, [this, aReqID](TAutoFillData& aRequest) {
        THostCfgItem host;
        TSQLiteStatement statement;
        if (!LookUpHost(aRequest.HostID, aRequest.Scheme, aRequest.Host, aRequest.Port, aRequest.Realm,
                        host) ||
            host.ID <= 0 ||
            !PrepareRowsOfHost(QStringLiteral("SELECT COUNT(*) FROM autofill "), host.ID, &aRequest.Name1,
                               &aRequest.Name2, statement))
            return false;
        const int64_t count = Count(statement);
        THostAutoFillResultItem result;
        result.ReqID = aReqID;
        result.ID = host.ID;
        result.Scheme = host.Scheme;
        result.Host = host.Host;
        result.Port = host.Port;
        result.Realm = host.Realm;
        result.Autofill = host.Autofill;
        // A failed count is a failure, not a host without logins.
        const bool read = count == 0 || (count > 0 &&
                                         PrepareRowsOfHost(AutofillColumns, host.ID, &aRequest.Name1,
                                                           &aRequest.Name2, statement) &&
                                         ReadAutofillRows(statement, count, result.ResArray));
        if (read)
            StoreAutoFillResult(std::move(result));
        return read;
    });
}

void TWebDBThread::HandleSelectAllHosts(int32_t aReqID) {
    ServeRequest(FHostArray, aReqID, WDB_ALL_HOSTS_SELECTED, [this, aReqID](const THostData&) {
        TSQLiteStatement statement;
        if (Terminated() || !PrepareStatement(QStringLiteral("SELECT COUNT(*) FROM hosts;"), statement))
            return false;
        const int64_t count = Count(statement);
        THostResultItem result;
        result.ReqID = aReqID;
        // An empty table is an answer too; a count that failed is not.
        bool listed = count == 0;
        if (count > 0 && ReadHosts(count, result.ResArray)) {
            const TCriticalSectionLock lock(ResultsCS);
            listed = lock.Owned();
            if (listed)
                FHostResultArray.append(std::move(result));
        }
        return listed;
    });
}

void TWebDBThread::HandleDeletion(const plat::MSG& aMsg) {
    const TDBMutexLock dbLock(*this);
    const auto id = static_cast<int32_t>(aMsg.lParam);
    bool deleted = false;
    plat::UINT reply = 0;
    if (aMsg.message == WDB_DELETE_HOST) {
        reply = WDB_HOST_DELETED;
        deleted = dbLock.Owned() && DeleteRows(QStringLiteral("DELETE FROM hosts WHERE (id=?);"), id);
    } else if (aMsg.message == WDB_DELETE_AUTOFILL) {
        reply = WDB_AUTOFILL_DELETED;
        deleted = dbLock.Owned() && DeleteRows(QStringLiteral("DELETE FROM autofill WHERE (id=?);"), id);
    } else if (aMsg.message == WDB_DELETE_ALL_HOSTS) {
        reply = WDB_ALL_HOSTS_DELETED;
        deleted = dbLock.Owned() && DeleteRows(QStringLiteral("DELETE FROM hosts;"), std::nullopt);
    } else if (aMsg.message == WDB_DELETE_ALL_AUTOFILL) {
        reply = WDB_ALL_AUTOFILL_DELETED;
        deleted = dbLock.Owned() && DeleteRows(QStringLiteral("DELETE FROM autofill;"), std::nullopt);
    } else {
        reply = WDB_LOGIN_AUTOFILL_DELETED;
        deleted = dbLock.Owned() &&
                  DeleteRows(QStringLiteral("DELETE FROM autofill WHERE (webaf_type=1) OR (webaf_type=2) OR "
                                            "(webaf_type=3);"),
                             std::nullopt);
    }
    Reply(static_cast<plat::HWND>(aMsg.wParam), reply, deleted, 0);
}

// ---- database routines

bool TWebDBThread::CreateTables() {
    const auto run = [this](const QString& aSQL) {
        TSQLiteStatement statement;
        return PrepareStatement(aSQL, statement) && StepStatement(statement) == SQLITE_DONE;
    };
    if (!TableExists(QStringLiteral("hosts"))) {
        SendDMMessage(DMM_CREATING_DATABASE, 0, 0);
        if (!run(CreateHostsSQL))
            return false;
    } else if (!ColumnExists(QStringLiteral("hosts"), QStringLiteral("webh_scheme"))) {
        // Hosts saved before logins were told apart by scheme get none; they are listed but never
        // offered until saved again.
        SendDMMessage(DMM_UPGRADING_DATABASE, 0, 0);
        if (!AddColumn(QStringLiteral("hosts"), QStringLiteral("webh_scheme"), QStringLiteral("TEXT")))
            return false;
    }
    if (!TableExists(QStringLiteral("autofill"))) {
        SendDMMessage(DMM_CREATING_DATABASE, 0, 0);
        if (!run(CreateAutofillSQL))
            return false;
    }
    return run(CreateTriggerSQL);
}

bool TWebDBThread::ReadHostRow(const TSQLiteStatement& aStatement, THostCfgItem& aItem) const {
    if (Terminated() || StepStatement(aStatement) != SQLITE_ROW)
        return false;
    aItem.ID = ToInt32(aStatement.ColumnInt64(0));
    aItem.Host = aStatement.ColumnText(1);
    aItem.Port = ToInt32(aStatement.ColumnInt64(2));
    aItem.Realm = aStatement.ColumnText(3);
    aItem.Autofill = ToInt32(aStatement.ColumnInt64(4));
    aItem.Scheme = aStatement.ColumnText(5);
    return true;
}

bool TWebDBThread::LookUpHost(int32_t aID, const QString& aScheme, const QString& aHost, int32_t aPort,
                              const QString& aRealm, THostCfgItem& aItem) const {
    if (Terminated())
        return false;
    TSQLiteStatement statement;
    if (aID > 0) {
        return PrepareStatement(HostColumns + QStringLiteral("WHERE (id=?);"), statement) &&
               BindInt64(statement, 1, aID) && ReadHostRow(statement, aItem);
    }
    if (aHost.isEmpty())
        return false;
    return PrepareStatement(HostColumns + QStringLiteral("WHERE (webh_scheme=?) AND (webh_host=?) AND "
                                                         "(webh_port=?) AND (webh_realm=?);"),
                            statement) &&
           BindText(statement, 1, aScheme) && BindText(statement, 2, aHost) &&
           BindInt64(statement, 3, aPort) && BindText(statement, 4, aRealm) && ReadHostRow(statement, aItem);
}

int64_t TWebDBThread::Count(const TSQLiteStatement& aStatement) const {
    if (Terminated() || StepStatement(aStatement) != SQLITE_ROW)
        return -1;
    return aStatement.ColumnInt64(0);
}

bool TWebDBThread::ReadHosts(int64_t aMax, THostCfgArray& aResult) const {
    TSQLiteStatement statement;
    if (Terminated() || !PrepareStatement(HostColumns + QStringLiteral("ORDER BY webh_host, id;"), statement))
        return false;
    THostCfgItem item;
    while (aResult.size() < aMax && ReadHostRow(statement, item))
        aResult.append(item);
    return true;
}

bool TWebDBThread::PrepareRowsOfHost(const QString& aWhat, int32_t aHostID, const QString* aName1,
                                     const QString* aName2, TSQLiteStatement& aStatement) const {
    if (Terminated())
        return false;
    if (aName1 == nullptr || aName2 == nullptr) {
        return PrepareStatement(aWhat + QStringLiteral("WHERE (webaf_hostid=?);"), aStatement) &&
               BindInt64(aStatement, 1, aHostID);
    }
    return PrepareStatement(aWhat + QStringLiteral("WHERE (webaf_hostid=?) AND (webaf_name1=?) AND "
                                                   "(webaf_name2=?);"),
                            aStatement) &&
           BindInt64(aStatement, 1, aHostID) && BindText(aStatement, 2, *aName1) &&
           BindText(aStatement, 3, *aName2);
}

bool TWebDBThread::ReadAutofillRows(const TSQLiteStatement& aStatement, int64_t aMax,
                                    TAutoFillResultsArray& aResult) const {
    while (aResult.size() < aMax && !Terminated() && StepStatement(aStatement) == SQLITE_ROW) {
        TAutoFillResults row;
        row.ID = ToInt32(aStatement.ColumnInt64(0));
        row.FieldType = ToInt32(aStatement.ColumnInt64(2));
        row.Name1 = aStatement.ColumnText(3);
        row.Value1 = aStatement.ColumnText(4);
        row.Name2 = aStatement.ColumnText(5);
        row.Value2 = DecryptStoredPassword(aStatement.ColumnText(6), FKeys);
        aResult.append(std::move(row));
    }
    return !Terminated();
}

bool TWebDBThread::StepInTransaction(const TSQLiteStatement& aStatement) {
    if (Terminated())
        return false;
    TTransaction transaction(*this);
    if (!transaction.Open())
        return false;
    const bool done = StepStatement(aStatement) == SQLITE_DONE;
    return transaction.Finish(true) && done;
}

int64_t TWebDBThread::InsertHostRow(const QString& aScheme, const QString& aHost, int32_t aPort,
                                    const QString& aRealm, int32_t aAutofill) {
    TSQLiteStatement statement;
    if (Terminated() ||
        !PrepareStatement(QStringLiteral("INSERT OR ROLLBACK INTO hosts (webh_host, webh_port, webh_realm, "
                                         "webh_autofill, webh_scheme) VALUES (?, ?, ?, ?, ?);"),
                          statement) ||
        !BindText(statement, 1, aHost) || !BindInt64(statement, 2, aPort) ||
        !BindText(statement, 3, aRealm) || !BindInt64(statement, 4, aAutofill) ||
        !BindText(statement, 5, aScheme) || !StepInTransaction(statement))
        return -1;
    return LastInsertRowID();
}

bool TWebDBThread::UpdateHostRow(int32_t aID, int32_t aAutofill) {
    TSQLiteStatement statement;
    return !Terminated() &&
           PrepareStatement(QStringLiteral("UPDATE hosts SET webh_autofill=?   WHERE (id=?);"), statement) &&
           BindInt64(statement, 1, aAutofill) && BindInt64(statement, 2, aID) && StepInTransaction(statement);
}

std::optional<QString> TWebDBThread::StoredPassword(const QString& aPassword) const {
    return EncryptStoredPassword(aPassword, FKeys);
}

int64_t TWebDBThread::InsertAutofillRow(const TAutoFillData& aData) {
    // A password that cannot be put in its stored form is not saved at all, never in clear.
    const std::optional<QString> password = StoredPassword(aData.Value2);
    TSQLiteStatement statement;
    if (Terminated() || !password ||
        !PrepareStatement(
            QStringLiteral("INSERT OR ROLLBACK INTO autofill (webaf_hostid, webaf_type, "
                           "webaf_name1, webaf_value1, webaf_name2, webaf_value2) VALUES (?, ?, "
                           "?, ?, ?, ?);"),
            statement) ||
        !BindInt64(statement, 1, aData.HostID) || !BindInt64(statement, 2, aData.FieldType) ||
        !BindText(statement, 3, aData.Name1) || !BindText(statement, 4, aData.Value1) ||
        !BindText(statement, 5, aData.Name2) || !BindText(statement, 6, *password) ||
        !StepInTransaction(statement))
        return -1;
    return LastInsertRowID();
}

bool TWebDBThread::UpdateAutofillRow(const TAutoFillData& aData) {
    const std::optional<QString> password = StoredPassword(aData.Value2);
    TSQLiteStatement statement;
    return !Terminated() && password &&
           PrepareStatement(QStringLiteral("UPDATE autofill SET webaf_hostid=?, webaf_type=?, webaf_name1=?, "
                                           "webaf_value1=?, webaf_name2=?, webaf_value2=?   WHERE (id=?);"),
                            statement) &&
           BindInt64(statement, 1, aData.HostID) && BindInt64(statement, 2, aData.FieldType) &&
           BindText(statement, 3, aData.Name1) && BindText(statement, 4, aData.Value1) &&
           BindText(statement, 5, aData.Name2) && BindText(statement, 6, *password) &&
           BindInt64(statement, 7, aData.ID) && StepInTransaction(statement);
}

bool TWebDBThread::DeleteRows(const QString& aSQL, std::optional<int32_t> aID) {
    if (Terminated() || IsFailed() || (aID && *aID <= 0))
        return false;
    TSQLiteStatement statement;
    return PrepareStatement(aSQL, statement) && (!aID || BindInt64(statement, 1, *aID)) &&
           StepStatement(statement) == SQLITE_DONE;
}
