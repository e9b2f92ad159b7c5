/*
 * Sets up the mail store's SQLite file and serves the requests that reach its thread. Execute
 * enters the message loop, and HandleRequest passes each message it knows to a store method and
 * the others to the base class. CreateTables brings an empty or older file to the current schema:
 * absent tables are made and absent columns added, and the index follows only after the columns it
 * names exist. Export and import requests carry just a window and a folder ID; the disk folder
 * travels apart, through SetPath and under FPathLock.
 */
#include "storage/messages/EmailDBThread.h"

#include "platform/base/Messages.h"
#include "storage/DatabaseMessages.h"
#include "storage/SQLiteStatement.h"
#include "storage/messages/Article.h"
#include "storage/messages/MailStoreMessages.h"

namespace {

// CreateTables runs this text only when the table is absent, so a column added here also needs an
// upgrade step there, or existing stores never get it. The same holds for the tables below.
const QString CreateAccounts = QStringLiteral(
    "CREATE TABLE accounts (id INTEGER PRIMARY KEY,acc_name TEXT,acc_address TEXT,acc_replyto TEXT,"
    "acc_in_user TEXT,acc_in_password TEXT,acc_in_host TEXT,acc_in_port INTEGER,acc_in_type INTEGER,"
    "acc_in_secauth INTEGER,acc_in_usetls INTEGER,acc_delmsgs INTEGER,acc_out_user TEXT,acc_out_password "
    "TEXT,acc_out_host TEXT,acc_out_port INTEGER,acc_out_secauth INTEGER,acc_out_usetls INTEGER,"
    "acc_keepalive INTEGER,acc_default INTEGER,acc_signatureid INTEGER,acc_vcardid INTEGER,acc_color "
    "INTEGER,acc_anntype INTEGER,acc_lastcheck TEXT,acc_syncperiod INTEGER,acc_downloadhdr INTEGER,"
    "acc_plainpass INTEGER);");
const QString CreateFolders = QStringLiteral(
    "CREATE TABLE folders (id INTEGER PRIMARY KEY,fld_accountid INTEGER,fld_parentid INTEGER,fld_type "
    "INTEGER,fld_name TEXT,fld_uidvalidity TEXT,fld_attributes INTEGER,fld_chngflags INTEGER,fld_flags "
    "INTEGER,fld_recentmsgs INTEGER,fld_state INTEGER,fld_totalmsgs INTEGER,fld_unseenmsgs INTEGER,"
    "fld_uidnext TEXT,fld_extraflags INTEGER);");
// msg_to and msg_text repeat what msg_datastream holds compressed, so UpgradeMessagesRecipients
// can rebuild both from it.
const QString CreateMessages = QStringLiteral(
    "CREATE TABLE messages (id INTEGER PRIMARY KEY,msg_folderid INTEGER,msg_uid TEXT,msg_subject TEXT,"
    "msg_from_name TEXT,msg_from_address TEXT,msg_date TEXT,msg_flags INTEGER,msg_datastream BLOB,"
    "msg_signatureid INTEGER,msg_read INTEGER,msg_text TEXT,msg_to TEXT,msg_internaldate TEXT);");
// The folder comes first, so the index serves searches within one folder but not one by subject
// alone across folders.
const QString CreateIndex = QStringLiteral(
    "CREATE INDEX IF NOT EXISTS messages_idx ON messages (msg_folderid, msg_subject, msg_from_name, "
    "msg_from_address, msg_to, msg_date);");
const QString CreateFilters =
    QStringLiteral("CREATE TABLE filters (id INTEGER PRIMARY KEY,efil_accountid INTEGER,efil_field INTEGER,"
                   "efil_search TEXT,efil_descr TEXT,efil_folderid INTEGER);");
const QString CreateArtFlags = QStringLiteral(
    "CREATE TABLE artflags (id INTEGER PRIMARY KEY,aflg_accountid INTEGER,aflg_index INTEGER,aflg_field "
    "INTEGER,aflg_image INTEGER,aflg_search TEXT,aflg_descr TEXT);");
// Each folder row deleted here fires folders_bef_del in turn: removing account 3 takes its
// artflags rows and its folders, and with the folders their messages and the filters that name
// them.
const QString AccountsTrigger = QStringLiteral(
    "CREATE TRIGGER IF NOT EXISTS accounts_bef_del BEFORE DELETE ON accounts FOR EACH ROW BEGIN DELETE "
    "FROM folders WHERE (fld_accountid=OLD.id); DELETE FROM artflags WHERE (aflg_accountid=OLD.id); END");
const QString FoldersTrigger = QStringLiteral(
    "CREATE TRIGGER IF NOT EXISTS folders_bef_del BEFORE DELETE ON folders FOR EACH ROW BEGIN DELETE FROM "
    "folders WHERE (fld_parentid=OLD.id); DELETE FROM filters WHERE (efil_folderid=OLD.id); DELETE FROM "
    "messages WHERE (msg_folderid=OLD.id); END");

} // namespace

TEmailDBThread::TEmailDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath,
                               TStoredPasswordKeys aKeys)
    : TMessageStoreThread(aDownloadManagerObj), FKeys(std::move(aKeys)) {
    SetDBPath(aDBPath);
}

TEmailDBThread::~TEmailDBThread() = default;

void TEmailDBThread::Execute() {
    RunMessageLoop(READY_BIT);
}

QString TEmailDBThread::GetThreadsInfo() const {
    return FormatThreadsInfo(QStringLiteral("EMAILDB ("));
}

QString TEmailDBThread::GetMutexName() const {
    return QStringLiteral("Corvalune_emaildb_mutex");
}

bool TEmailDBThread::CreateMessagesIndex() {
    return Exec(CreateIndex);
}

bool TEmailDBThread::CreateTables() {
    const auto create = [&](const QString& aSQL) {
        SendDMMessage(DMM_CREATING_DATABASE, 0, 0);
        return Exec(aSQL);
    };
    const auto upgrade = [&] { SendDMMessage(DMM_UPGRADING_DATABASE, 0, 0); };
    const QString accounts = QStringLiteral("accounts");
    const QString folders = QStringLiteral("folders");
    const QString messages = QStringLiteral("messages");
    const QString integer = QStringLiteral("INTEGER");
    const QString text = QStringLiteral("TEXT");

    if (!KeepFolderInCache())
        return false;
    if (!TableExists(accounts)) {
        if (!create(CreateAccounts))
            return false;
    } else if (!ColumnExists(accounts, QStringLiteral("acc_syncperiod"))) {
        upgrade();
        // Accounts made before the synchronisation period take one month and headers only.
        if (!AddColumn(accounts, QStringLiteral("acc_syncperiod"), integer) ||
            !AddColumn(accounts, QStringLiteral("acc_downloadhdr"), integer) ||
            !Exec(QStringLiteral("UPDATE accounts SET acc_syncperiod=?, acc_downloadhdr=?;"),
                  {int64_t {6}, int64_t {1}}))
            return false;
    }
    // Asked apart from the branches above: a store that lacked acc_syncperiod has just taken one
    // of them and must gain this column in the same opening. A table just created already has it
    // and skips the step.
    if (!ColumnExists(accounts, QStringLiteral("acc_plainpass"))) {
        upgrade();
        // Older accounts never let a password travel in clear.
        if (!AddColumn(accounts, QStringLiteral("acc_plainpass"), integer) ||
            !Exec(QStringLiteral("UPDATE accounts SET acc_plainpass=?;"), {int64_t {0}}))
            return false;
    }
    if (!TableExists(folders)) {
        if (!create(CreateFolders))
            return false;
    } else if (!ColumnExists(folders, QStringLiteral("fld_extraflags"))) {
        upgrade();
        // No UPDATE follows, unlike for the account columns: a NULL in an older row reads as 0
        // when SQLite returns it as an integer.
        if (!AddColumn(folders, QStringLiteral("fld_extraflags"), integer))
            return false;
    }
    if (!TableExists(messages)) {
        if (!create(CreateMessages))
            return false;
    } else {
        // This check and the next are independent, so a store lacking both columns gets both in
        // one opening.
        if (!ColumnExists(messages, QStringLiteral("msg_to"))) {
            upgrade();
            // The index must go first: CreateMessagesIndex uses IF NOT EXISTS and would otherwise
            // keep an old index of that name, without msg_to. The new column is then filled from
            // the stored messages.
            if (!DropIndex(QStringLiteral("messages_idx")) ||
                !AddColumn(messages, QStringLiteral("msg_to"), text) || !UpgradeMessagesRecipients())
                return false;
        }
        if (!ColumnExists(messages, QStringLiteral("msg_internaldate"))) {
            upgrade();
            if (!DropIndex(QStringLiteral("messages_idx")) ||
                !AddColumn(messages, QStringLiteral("msg_internaldate"), text))
                return false;
        }
    }
    // The index is made at every opening: a store stopped between the table (or an upgrade) and its
    // index has it then.
    if (!CreateMessagesIndex())
        return false;
    // An existing table ends the condition before create runs, so false is returned only when the
    // table was absent and could not be made.
    if (!TableExists(QStringLiteral("artflags")) && !create(CreateArtFlags))
        return false;
    if (!TableExists(QStringLiteral("filters")) && !create(CreateFilters))
        return false;
    // Run at every opening, but IF NOT EXISTS keeps a trigger already in the file: changing its
    // text above does not change existing stores unless the old one is dropped.
    return Exec(AccountsTrigger) && Exec(FoldersTrigger);
}

bool TEmailDBThread::UpgradeMessagesRecipients() {
    struct TFill {
        int64_t ID;
        QString To;
        QString Text;
    };
    // The new values are gathered before the first UPDATE, so the table is not written while the
    // SELECT is still stepping through it. The cost is that the text of every readable message is
    // in memory at once.
    std::vector<TFill> fills;
    TArticle article;
    if (!Select(QStringLiteral("SELECT id,msg_datastream FROM messages;"), {},
                [&](const TSQLiteStatement& aRow) {
                    // A row without a readable message keeps its columns empty.
                    if (article.LoadFromCompressedStream(Blob(aRow, 1)))
                        fills.push_back({aRow.ColumnInt64(0), article.Recipients(), article.ViewerText()});
                    return !Terminated();
                }))
        return false;
    TTransaction transaction(*this);
    bool all = transaction.Open();
    for (const TFill& fill : fills) {
        // After the first failure all stays false and the remaining updates are skipped; Finish is
        // then told that the set is incomplete.
        all = all && Exec(QStringLiteral("UPDATE messages SET msg_to=?,msg_text=?  WHERE (id=?);"),
                          {fill.To, fill.Text, fill.ID});
    }
    return transaction.Finish(all);
}

void TEmailDBThread::SetPath(const QString& aPath) {
    // The path is set on the caller's thread while the jobs run on the store's, and a QString must
    // not be read during an assignment.
    const std::lock_guard lock(FPathLock);
    FPath = aPath;
}

QString TEmailDBThread::Path() const {
    const std::lock_guard lock(FPathLock);
    // The copy returned is made before the lock is released, so a later SetPath cannot change it
    // under the caller.
    return FPath;
}

void TEmailDBThread::PostProgress(plat::HWND aWindow, int32_t aPercent, int32_t aFolderID) const {
    // A job without a window runs silently. Posting queues the message without waiting for the
    // window, so a busy window does not hold up the job; a post that fails is dropped.
    if (aWindow != 0)
        static_cast<void>(
            plat::PostMessage(aWindow, EMAILDB_PROGRESS, static_cast<plat::WPARAM>(aPercent), aFolderID));
}

// True says only that the message was recognised, not that its work succeeded: the results are
// discarded here. A new request needs its own case, or it falls through to the base class.
bool TEmailDBThread::HandleRequest(const plat::MSG& aMsg) {
    switch (aMsg.message) {
    case EMAILDB_DELETE_ACCOUNT_SIGNATURE:
        static_cast<void>(DeleteAccountSignature(static_cast<int32_t>(aMsg.wParam)));
        return true;
    case EMAILDB_UPDATE_LAST_CHECK:
        static_cast<void>(UpdateLastCheck(static_cast<int32_t>(aMsg.wParam)));
        return true;
    case EMAILDB_UPDATE_VCARD:
        static_cast<void>(
            UpdateVCardID(static_cast<int32_t>(aMsg.wParam), static_cast<int32_t>(aMsg.lParam)));
        return true;
    case DBM_SCHEDULE_UPDATE_JOBS:
        RegisterPeriodicJobs();
        return true;
    // wParam is the window that gets the progress and lParam the folder ID, here and for the
    // import; the account requests above carry IDs in wParam instead.
    case EMAILDB_EXPORT:
        static_cast<void>(
            ExportMessages(static_cast<plat::HWND>(aMsg.wParam), static_cast<int32_t>(aMsg.lParam)));
        return true;
    case EMAILDB_IMPORT:
        static_cast<void>(
            ImportMessages(static_cast<plat::HWND>(aMsg.wParam), static_cast<int32_t>(aMsg.lParam)));
        return true;
    default:
        return TDatabaseThread::HandleRequest(aMsg);
    }
}
