/*
 * Prepares the tables of the contacts database, dispatches the requests posted to the store's
 * thread and keeps the data exchanged with windows. A request names its window in wParam;
 * HandleRequest runs the matching worker, stores a looked-up result with its contact id and posts
 * the answer, after which the window calls a copy method. Each group of exchanged fields has its
 * own critical section, and the copy methods work only while they own it. Database access is
 * guarded separately, by the database mutex that LookUpContact takes.
 */
#include "storage/contacts/ContactsDBThread.h"

#include <sqlite3.h>

#include "core/CriticalSectionLock.h"
#include "core/text/DateUtils.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/SwallowedError.h"
#include "platform/base/Messages.h"
#include "storage/DownloadManagerServices.h"
#include "storage/SQLiteStatement.h"
#include "storage/StorageLog.h"
#include "storage/contacts/ContactsStoreMessages.h"

namespace {

constexpr int SQLiteRow = SQLITE_ROW;
constexpr int32_t TextContacts = 329;
// The hub's message that shows "Creating database..." while a table is made.
constexpr plat::UINT DMM_CREATING_DATABASE = 0x8387;

} // namespace

// The root folder exists from the start, so copying the tree out before a load gives an empty
// folder instead of failing.
TContactsDBThread::TContactsDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath)
    : TDatabaseThread(aDownloadManagerObj), FRootFolder(std::make_unique<TContactFolder>()) {
    SetDBPath(aDBPath);
}

TContactsDBThread::~TContactsDBThread() {
    {
        // The inner block releases this lock before the loop below destroys the sections;
        // destroying ContactsCS while it is still held would leave the lock to release a dead
        // section.
        const TCriticalSectionLock lock(ContactsCS);
        if (lock.Owned()) {
            FRootFolder.reset();
            FVCard.reset();
        }
    }
    for (TCriticalSectionWrapper* section :
         {&ContactsCS, &WorkDirCS, &FolderInfoCS, &FullNameCS, &VCardCS, &AddressArrayCS, &ACDataCS})
        section->Destroy();
}

void TContactsDBThread::Execute() {
    RunMessageLoop(READY_BIT);
}

QString TContactsDBThread::GetThreadsInfo() const {
    return FormatThreadsInfo(QStringLiteral("CONTACTSDB ("));
}

QString TContactsDBThread::GetMutexName() const {
    return DatabaseMutexName(FileName());
}

// True once the thread is ending or the database has failed. Workers ask this before they start on
// the database, and table creation asks again between steps so that shutdown need not wait for the
// whole schema.
bool TContactsDBThread::Refused() const {
    return Terminated() || Status() == DBSTATUS_FAILED;
}

bool TContactsDBThread::CreateTables() {
    struct TTable {
        const char16_t* Name;
        const char16_t* SQL;
    };
    static constexpr TTable Tables[] = {
        {u"folders", u"CREATE TABLE folders (id INTEGER PRIMARY KEY,cfld_folderid INTEGER,cfld_name TEXT,"
                     u"cfld_date TEXT);"},
        {u"contacts", u"CREATE TABLE contacts (id INTEGER PRIMARY KEY,con_folderid INTEGER,con_name TEXT,"
                      u"con_photo BLOB,con_vcard TEXT);"},
        {u"emails", u"CREATE TABLE emails (id INTEGER PRIMARY KEY,cem_contactid INTEGER,cem_email TEXT,"
                    u"cem_preferred INTEGER);"},
    };
    for (const TTable& table : Tables) {
        if (Refused())
            return false;
        // Only missing tables are made: a file that already has folders and contacts gets just
        // emails. The columns of an existing table are not compared with the SQL above.
        if (TableExists(QString::fromUtf16(table.Name)))
            continue;
        SendDMMessage(DMM_CREATING_DATABASE, 0, 0);
        if (!ExecSQL(QString::fromUtf16(table.SQL)))
            return false;
    }
    // The triggers keep child rows from outliving their parent: deleting a contact removes its
    // addresses, and deleting a folder removes its contacts, which fires the contact trigger in
    // turn. IF NOT EXISTS lets this run again on a database that already has them.
    if (Refused() ||
        !ExecSQL(
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS contacts_bef_del BEFORE DELETE ON contacts FOR EACH "
                           "ROW BEGIN DELETE FROM emails WHERE (cem_contactid=OLD.id); END")) ||
        !ExecSQL(QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS folders_bef_del BEFORE DELETE ON folders FOR EACH ROW "
            "BEGIN DELETE FROM contacts WHERE (con_folderid=OLD.id); DELETE FROM folders WHERE "
            "(cfld_folderid=OLD.id); END")))
        return false;
    // A stored root means the tree was set up before; a second one must not be added.
    if (RootID() >= 0)
        return true;
    if (!BeginTransaction())
        return false;
    // The root keeps the default parent id of -1, which marks it as having no folder above. Its
    // name is taken from the translations once, when the row is made.
    TContactFolder root;
    root.FName = GlobalTranslations().GetItem(TextContacts);
    root.FDate = UTCNow();
    if (InsertFolder(root) && CommitTransaction())
        return true;
    // The failure is already being reported, so the outcome of the rollback changes nothing.
    static_cast<void>(RollbackTransaction());
    return false;
}

// Runs one request to its end and answers it. Each case sets the answer code before calling its
// worker, so that even a worker that throws is answered with the right message and a false result.
bool TContactsDBThread::HandleRequest(const plat::MSG& aMsg) {
    bool result = false;
    plat::UINT answer = 0;
    try {
        switch (aMsg.message) {
        case CDBM_SELECT_ALL:
            answer = CDBM_SELECTED_ALL;
            result = LoadTree();
            break;
        case CDBM_SAVE_ALL:
            answer = CDBM_SAVED_ALL;
            result = SaveTree();
            break;
        case CDBM_EXPORT:
            answer = CDBM_EXPORTED;
            result = ExportContacts();
            break;
        case CDBM_IMPORT:
            answer = CDBM_IMPORTED;
            result = ImportContacts();
            break;
        case CDBM_SAVE_CONTACT:
            answer = CDBM_SAVED_CONTACT;
            result = InsertOneContact(static_cast<int32_t>(aMsg.lParam));
            break;
        case CDBM_CHECK_ROOT_DATE:
            answer = CDBM_CHECKED_ROOT_DATE;
            result = CheckRootDate();
            break;
        case CDBM_GET_FULL_NAME: {
            answer = CDBM_GOT_FULL_NAME;
            QString name;
            const auto id = static_cast<int32_t>(aMsg.lParam);
            result = id > 0 && LookUpContact(id, QStringLiteral("con_name"), name);
            // The section is taken only after the query, so a window copying the previous name
            // does not wait for the database. A failed look-up keeps the earlier name together
            // with its id, and the two must change as a pair.
            const TCriticalSectionLock lock(FullNameCS);
            if (result && lock.Owned()) {
                FFullName = name;
                FFullNameID = id;
            }
            break;
        }
        case CDBM_GET_VCARD: {
            answer = CDBM_GOT_VCARD;
            QString text;
            const auto id = static_cast<int32_t>(aMsg.lParam);
            result = LookUpContact(id, QStringLiteral("con_vcard"), text);
            const TCriticalSectionLock lock(VCardCS);
            if (result && lock.Owned()) {
                FVCardStr = text;
                FVCardID = id;
            }
            break;
        }
        case CDBM_SEARCH_AC_DATA:
            answer = CDBM_SEARCHED_AC_DATA;
            // An lParam of 1 searches the e-mail addresses; any other value searches the names.
            result = SearchACData(aMsg.lParam == 1);
            break;
        case CDBM_UPDATE_ADDRESS_ARRAY:
            answer = CDBM_UPDATED_ADDRESS_ARRAY;
            result = UpdateAddressArray();
            break;
        default:
            // Other messages go to the base class, whose result is returned directly, without the
            // reply below.
            return TDatabaseThread::HandleRequest(aMsg);
        }
    } catch (...) {
        plat::LogSwallowedError(lcStorage());
        // An exception can leave a worker's transaction open; without the rollback, later requests
        // would run inside it.
        if (InTransaction())
            static_cast<void>(RollbackTransaction());
        result = false;
    }
    // Workers may return early while still marked busy, so the status is put back here. Only busy
    // is changed: a failed database stays failed, and Refused goes on turning requests away.
    if (Status() == DBSTATUS_BUSY)
        SetStatus(DBSTATUS_READY);
    Reply(aMsg, answer, result);
    return true;
}

void TContactsDBThread::Reply(const plat::MSG& aRequest, plat::UINT aAnswer, bool aResult) const {
    const auto window = static_cast<plat::HWND>(aRequest.wParam);
    // A request without a window gets no answer. The result travels in wParam as 1 or 0, and
    // posting does not wait for the window to handle it.
    if (window != 0)
        static_cast<void>(plat::PostMessage(window, aAnswer, aResult ? 1 : 0, 0));
}

QString TContactsDBThread::WorkDir() const {
    const TCriticalSectionLock lock(WorkDirCS);
    // An empty text stands both for a folder never set and for a lock not obtained; callers treat
    // either as no folder.
    return lock.Owned() ? FWorkDir : QString();
}

void TContactsDBThread::SetWorkDir(const QString& aValue) {
    const TCriticalSectionLock lock(WorkDirCS);
    if (lock.Owned())
        FWorkDir = aValue;
}

TDateTime TContactsDBThread::FolderDate() const {
    const TCriticalSectionLock lock(FolderInfoCS);
    return lock.Owned() ? FFolderDate : 0;
}

void TContactsDBThread::SetFolderDate(TDateTime aValue) {
    const TCriticalSectionLock lock(FolderInfoCS);
    if (lock.Owned())
        FFolderDate = aValue;
}

bool TContactsDBThread::CopyFromContacts(const TContactFolder* aSrcFolder) {
    const TCriticalSectionLock lock(ContactsCS);
    if (!lock.Owned() || aSrcFolder == nullptr)
        return false;
    // CopyToFolder appends, so the tree goes into a fresh folder; reusing the old one would mix
    // both trees.
    FRootFolder = std::make_unique<TContactFolder>();
    aSrcFolder->CopyToFolder(*FRootFolder);
    return true;
}

bool TContactsDBThread::CopyToContacts(TContactFolder& aDestFolder) {
    const TCriticalSectionLock lock(ContactsCS);
    if (!lock.Owned() || !FRootFolder)
        return false;
    FRootFolder->CopyToFolder(aDestFolder);
    return true;
}

bool TContactsDBThread::CopyContact(const TVCard* aVCard) {
    const TCriticalSectionLock lock(ContactsCS);
    if (!lock.Owned() || aVCard == nullptr)
        return false;
    if (!FVCard)
        FVCard = std::make_unique<TVCard>();
    aVCard->CopyToVCard(*FVCard);
    return true;
}

bool TContactsDBThread::CopyFullName(int32_t aVCardID, QString& aRsltFullName) {
    const TCriticalSectionLock lock(FullNameCS);
    // The id test guards against a later request having replaced the answer between the reply and
    // this copy.
    if (!lock.Owned() || aVCardID != FFullNameID)
        return false;
    aRsltFullName = FFullName;
    return true;
}

bool TContactsDBThread::CopyVCard(int32_t aVCardID, QString& aRsltVCard) {
    const TCriticalSectionLock lock(VCardCS);
    if (!lock.Owned() || aVCardID != FVCardID)
        return false;
    aRsltVCard = FVCardStr;
    return true;
}

bool TContactsDBThread::LookUpContact(int32_t aID, const QString& aColumn, QString& aValue) {
    const TDBMutexLock mutex(*this);
    if (!mutex.Owned() || Refused())
        return false;
    // SQL parameters can stand for values but not for column names, so the column is put into the
    // text while the id is bound. No matching row counts as failure and leaves aValue as it was.
    TSQLiteStatement statement;
    // aColumn is one of this file's own column names, never outside text.
    if (!PrepareStatement(QStringLiteral("SELECT %1 FROM contacts WHERE (id=?);").arg(aColumn), statement) ||
        !BindInt64(statement, 1, aID) || StepStatement(statement) != SQLiteRow)
        return false;
    aValue = statement.ColumnText(0);
    return true;
}
