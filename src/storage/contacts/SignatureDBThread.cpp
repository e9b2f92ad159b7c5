#include "storage/contacts/SignatureDBThread.h"

#include <sqlite3.h>

#include "core/CriticalSectionLock.h"
#include "platform/base/Messages.h"
#include "storage/SQLiteStatement.h"

namespace {

constexpr int SQLiteRow = SQLITE_ROW;
constexpr int SQLiteDone = SQLITE_DONE;
// The hub's message that shows "Creating database...".
constexpr plat::UINT DMM_CREATING_DATABASE = 0x8387;

} // namespace

TSignatureDBThread::TSignatureDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath)
    : TDatabaseThread(aDownloadManagerObj) {
    SetDBPath(aDBPath);
}

TSignatureDBThread::~TSignatureDBThread() {
    {
        const TCriticalSectionLock lock(SignatureInfoArrayCS);
        if (lock.Owned())
            FSignatureInfoArray.clear();
    }
    SignatureInfoArrayCS.Destroy();
}

void TSignatureDBThread::Execute() {
    RunMessageLoop(READY_BIT);
}

QString TSignatureDBThread::GetThreadsInfo() const {
    return FormatThreadsInfo(QStringLiteral("SIGNATUREDB ("));
}

QString TSignatureDBThread::GetMutexName() const {
    return DatabaseMutexName(FileName());
}

bool TSignatureDBThread::CreateTables() {
    if (Terminated() || Status() == DBSTATUS_FAILED)
        return false;
    if (TableExists(QStringLiteral("signatures")))
        return true;
    SendDMMessage(DMM_CREATING_DATABASE, 0, 0);
    TSQLiteStatement statement;
    return PrepareStatement(
               QStringLiteral(
                   "CREATE TABLE signatures (id INTEGER PRIMARY KEY,sig_name TEXT,sig_contents TEXT);"),
               statement) &&
           StepStatement(statement) == SQLiteDone;
}

bool TSignatureDBThread::HandleRequest(const plat::MSG& aMsg) {
    if (aMsg.message != SDB_GET_SIGNATURES)
        return TDatabaseThread::HandleRequest(aMsg);
    TSignatureInfoArray list;
    const bool loaded = GetSignatureInfoArray(list) && CopyFromSignatureInfoArray(list);
    const auto window = static_cast<plat::HWND>(aMsg.wParam);
    if (window != 0)
        static_cast<void>(plat::PostMessage(window, SDB_GOT_SIGNATURES, loaded ? 1 : 0, 0));
    return true;
}

bool TSignatureDBThread::GetSignatureInfoArray(TSignatureInfoArray& aSignatureInfoArray) {
    const TDBMutexLock mutex(*this);
    if (!mutex.Owned() || Terminated() || Status() == DBSTATUS_FAILED) {
        SetStatus(DBSTATUS_READY);
        return false;
    }
    const TBusyStatus busy(*this);
    TSQLiteStatement statement;
    const bool read =
        PrepareStatement(QStringLiteral("SELECT id, sig_name, sig_contents FROM signatures;"), statement);
    while (read && StepStatement(statement) == SQLiteRow)
        aSignatureInfoArray.push_back({static_cast<int32_t>(statement.ColumnInt64(0)),
                                       statement.ColumnText(1), statement.ColumnText(2), false, false});
    return read;
}

bool TSignatureDBThread::SaveEntry(const TSignatureInfo& aEntry, std::vector<int32_t>& aDeleted) {
    TSQLiteStatement statement;
    if (aEntry.deleted) {
        if (aEntry.id < 1)
            return true;
        if (!PrepareStatement(QStringLiteral("DELETE FROM signatures WHERE (id=?);"), statement) ||
            !BindInt64(statement, 1, aEntry.id) || StepStatement(statement) != SQLiteDone)
            return false;
        aDeleted.push_back(aEntry.id);
        return true;
    }
    if (aEntry.id < 1)
        return PrepareStatement(
                   QStringLiteral(
                       "INSERT OR ROLLBACK INTO signatures (sig_name,sig_contents) VALUES (?, ?);"),
                   statement) &&
               BindText(statement, 1, aEntry.name) && BindText(statement, 2, aEntry.contents) &&
               StepStatement(statement) == SQLiteDone && LastInsertRowID() > 0;
    if (aEntry.modified)
        return Status() != DBSTATUS_FAILED &&
               PrepareStatement(
                   QStringLiteral("UPDATE signatures SET sig_name=?, sig_contents=? WHERE (id=?);"),
                   statement) &&
               BindText(statement, 1, aEntry.name) && BindText(statement, 2, aEntry.contents) &&
               BindInt64(statement, 3, aEntry.id) && StepStatement(statement) == SQLiteDone;
    return true;
}

bool TSignatureDBThread::SetSignatureInfoArray(const TSignatureInfoArray& aSignatureInfoArray) {
    const TDBMutexLock mutex(*this);
    if (!mutex.Owned() || Terminated())
        return false;
    TTransaction transaction(*this);
    if (!transaction.Open())
        return false;
    std::vector<int32_t> deleted;
    bool done = true;
    for (const TSignatureInfo& entry : aSignatureInfoArray) {
        done = !Terminated() && SaveEntry(entry, deleted);
        if (!done)
            break;
    }
    if (!transaction.Finish(done))
        return false;
    // Only a deletion that stands clears the signature from the mail accounts.
    if (FOnSignatureDeleted)
        for (const int32_t id : deleted)
            FOnSignatureDeleted(id);
    return true;
}

bool TSignatureDBThread::CopyToSignatureInfoArray(TSignatureInfoArray& aRsltArray) {
    const TCriticalSectionLock lock(SignatureInfoArrayCS);
    if (!lock.Owned())
        return false;
    aRsltArray = FSignatureInfoArray;
    return true;
}

bool TSignatureDBThread::CopyFromSignatureInfoArray(const TSignatureInfoArray& aSrcArray) {
    const TCriticalSectionLock lock(SignatureInfoArrayCS);
    if (!lock.Owned())
        return false;
    FSignatureInfoArray = aSrcArray;
    return true;
}
