#include <sqlite3.h>

#include "core/CriticalSectionLock.h"
#include "i18n/TranslationsEx.h"
#include "storage/SQLiteStatement.h"
#include "storage/contacts/ContactsDBThread.h"

namespace {

constexpr int SQLiteRow = SQLITE_ROW;
constexpr int SQLiteDone = SQLITE_DONE;
constexpr int32_t TextContacts = 329;
constexpr int64_t NoRoot = -1;

} // namespace

int64_t TContactsDBThread::RootID() const {
    TSQLiteStatement statement;
    if (!PrepareStatement(QStringLiteral("SELECT id FROM folders WHERE (cfld_folderid=?);"), statement) ||
        !BindInt64(statement, 1, -1) || StepStatement(statement) != SQLiteRow)
        return NoRoot;
    return statement.ColumnInt64(0);
}

bool TContactsDBThread::LoadTree() {
    const TDBMutexLock mutex(*this);
    const TCriticalSectionLock lock(ContactsCS);
    if (!mutex.Owned() || !lock.Owned() || Refused())
        return false;
    SetStatus(DBSTATUS_BUSY);
    TSQLiteStatement statement;
    if (!PrepareStatement(QStringLiteral("SELECT id, cfld_date FROM folders WHERE (cfld_folderid=?);"),
                          statement) ||
        !BindInt64(statement, 1, -1))
        return false;
    const int step = StepStatement(statement);
    if (step == SQLiteRow) {
        auto root = std::make_unique<TContactFolder>();
        root->FID = static_cast<int32_t>(statement.ColumnInt64(0));
        root->FName = GlobalTranslations().GetItem(TextContacts);
        root->FDate = DBStrToDateTime(statement.ColumnText(1));
        root->FParentFolderID = -1;
        if (LoadSubFolders(*root))
            static_cast<void>(LoadContacts(*root));
        FRootFolder = std::move(root);
    }
    return step == SQLiteRow || step == SQLiteDone;
}

bool TContactsDBThread::LoadSubFolders(TContactFolder& aFolder) {
    TSQLiteStatement statement;
    if (!PrepareStatement(QStringLiteral("SELECT id, cfld_folderid, cfld_name, cfld_date FROM folders WHERE "
                                         "(cfld_folderid=?) ORDER BY cfld_name;"),
                          statement) ||
        !BindInt64(statement, 1, aFolder.FID))
        return false;
    while (!Terminated() && StepStatement(statement) == SQLiteRow) {
        auto folder = std::make_unique<TContactFolder>();
        folder->FID = static_cast<int32_t>(statement.ColumnInt64(0));
        folder->FParentFolderID = static_cast<int32_t>(statement.ColumnInt64(1));
        folder->FName = statement.ColumnText(2);
        folder->FDate = DBStrToDateTime(statement.ColumnText(3));
        static_cast<void>(LoadContacts(*folder));
        static_cast<void>(LoadSubFolders(*folder));
        aFolder.FSubFolders.push_back(std::move(folder));
    }
    return true;
}

bool TContactsDBThread::LoadContacts(TContactFolder& aFolder) {
    TSQLiteStatement statement;
    if (!PrepareStatement(QStringLiteral("SELECT id, con_folderid, con_photo, con_vcard FROM contacts WHERE "
                                         "(con_folderid=?) ORDER BY con_name;"),
                          statement) ||
        !BindInt64(statement, 1, aFolder.FID))
        return false;
    while (!Terminated() && StepStatement(statement) == SQLiteRow) {
        auto card = std::make_unique<TVCard>();
        card->FID = static_cast<int32_t>(statement.ColumnInt64(0));
        card->FParentFolderID = static_cast<int32_t>(statement.ColumnInt64(1));
        // A row whose text is no card still shows, empty, so the user can delete it.
        static_cast<void>(card->LoadFromString(statement.ColumnText(3)));
        QByteArray photo;
        if (card->HasPhotoProperty() && ColumnToStream(statement, 2, photo) && !photo.isEmpty())
            static_cast<void>(card->LoadPreferredPhotoBitmapFromBytes(photo));
        aFolder.FContacts.push_back(std::move(card));
    }
    return true;
}

bool TContactsDBThread::InsertFolder(TContactFolder& aFolder) {
    TSQLiteStatement statement;
    if (!PrepareStatement(
            QStringLiteral("INSERT OR ROLLBACK INTO folders (cfld_folderid, cfld_name, cfld_date) "
                           "VALUES (?, ?, ?);"),
            statement) ||
        !BindInt64(statement, 1, aFolder.FParentFolderID) || !BindText(statement, 2, aFolder.FName) ||
        !BindText(statement, 3, DateTimeToDBStr(aFolder.FDate)) || StepStatement(statement) != SQLiteDone)
        return false;
    aFolder.FID = static_cast<int32_t>(LastInsertRowID());
    return aFolder.FID > 0;
}

bool TContactsDBThread::UpdateFolder(const TContactFolder& aFolder) {
    TSQLiteStatement statement;
    return PrepareStatement(
               QStringLiteral("UPDATE folders SET cfld_folderid=?, cfld_name=?, cfld_date=? WHERE "
                              "(id=?);"),
               statement) &&
           BindInt64(statement, 1, aFolder.FParentFolderID) && BindText(statement, 2, aFolder.FName) &&
           BindText(statement, 3, DateTimeToDBStr(aFolder.FDate)) && BindInt64(statement, 4, aFolder.FID) &&
           StepStatement(statement) == SQLiteDone;
}

bool TContactsDBThread::DeleteByID(const QString& aSQL, int32_t aID) {
    // Rows never stored have no id to delete by.
    if (aID <= 0)
        return true;
    TSQLiteStatement statement;
    return PrepareStatement(aSQL, statement) && BindInt64(statement, 1, aID) &&
           StepStatement(statement) == SQLiteDone;
}

bool TContactsDBThread::BindContact(const TSQLiteStatement& aStatement, const TVCard& aCard,
                                    const QByteArray& aPhoto) const {
    const bool photo = aPhoto.isEmpty()
                           ? sqlite3_bind_null(aStatement.Handle(), 3) == SQLITE_OK
                           : BindBlob(aStatement, 3, static_cast<int>(aPhoto.size()), aPhoto.constData());
    return BindInt64(aStatement, 1, aCard.FParentFolderID) &&
           BindText(aStatement, 2, aCard.PreferredFullName()) && photo &&
           BindText(aStatement, 4, aCard.AsString());
}

bool TContactsDBThread::InsertContact(TVCard& aCard) {
    TSQLiteStatement statement;
    const QByteArray photo = aCard.PreferredPhotoBitmapBytes();
    if (Terminated() ||
        !PrepareStatement(
            QStringLiteral("INSERT OR ROLLBACK INTO contacts (con_folderid, con_name, con_photo, "
                           "con_vcard) VALUES (?, ?, ?, ?);"),
            statement) ||
        !BindContact(statement, aCard, photo) || StepStatement(statement) != SQLiteDone)
        return false;
    aCard.FID = static_cast<int32_t>(LastInsertRowID());
    return aCard.FID > 0;
}

bool TContactsDBThread::UpdateContact(const TVCard& aCard) {
    TSQLiteStatement statement;
    const QByteArray photo = aCard.PreferredPhotoBitmapBytes();
    return PrepareStatement(QStringLiteral("UPDATE contacts SET con_folderid=?, con_name=?, con_photo=?, "
                                           "con_vcard=? WHERE (id=?);"),
                            statement) &&
           BindContact(statement, aCard, photo) && BindInt64(statement, 5, aCard.FID) &&
           StepStatement(statement) == SQLiteDone;
}

bool TContactsDBThread::InsertEmails(const TVCard& aCard) {
    for (int32_t i = 0; i < aCard.EmailCount(); ++i) {
        if (Refused())
            return false;
        QString address;
        int32_t preference = TVCard::NoPreference;
        if (!aCard.GetEmailInfo(i, address, preference))
            continue;
        TSQLiteStatement statement;
        if (!PrepareStatement(QStringLiteral("INSERT OR ROLLBACK INTO emails (cem_contactid, cem_email, "
                                             "cem_preferred) VALUES (?, ?, ?);"),
                              statement) ||
            !BindInt64(statement, 1, aCard.FID) || !BindText(statement, 2, address) ||
            !BindInt64(statement, 3, preference) || StepStatement(statement) != SQLiteDone)
            return false;
    }
    return !Refused();
}

bool TContactsDBThread::DeleteContact(int32_t aID) {
    if (!DeleteByID(QStringLiteral("DELETE FROM contacts WHERE (id=?);"), aID) ||
        !DeleteByID(QStringLiteral("DELETE FROM emails WHERE (cem_contactid=?);"), aID))
        return false;
    if (FOnContactDeleted && aID > 0)
        FOnContactDeleted(aID);
    return true;
}

bool TContactsDBThread::SaveTree() {
    const TDBMutexLock mutex(*this);
    if (!mutex.Owned() || Refused())
        return false;
    const TCriticalSectionLock lock(ContactsCS);
    if (!lock.Owned() || !FRootFolder || !BeginTransaction())
        return false;
    SetStatus(DBSTATUS_BUSY);
    // Deleted contacts are told only once the save stands.
    std::vector<int32_t> deleted;
    auto onDeleted = std::exchange(FOnContactDeleted, [&deleted](int32_t aID) { deleted.push_back(aID); });
    FRootFolder->FParentFolderID = -1;
    // Any statement that fails undoes the whole save: a tree half written is a lost tree.
    const bool saved = UpdateFolder(*FRootFolder) && WalkFolder(*FRootFolder) && CommitTransaction();
    FOnContactDeleted = std::move(onDeleted);
    if (!saved) {
        static_cast<void>(RollbackTransaction());
        return false;
    }
    if (FOnContactDeleted)
        for (const int32_t id : deleted)
            FOnContactDeleted(id);
    return true;
}

bool TContactsDBThread::WalkFolder(TContactFolder& aFolder) {
    if (Refused())
        return false;
    for (const auto& card : aFolder.FContacts) {
        if (!card)
            continue;
        card->FParentFolderID = aFolder.FID;
        bool done = true;
        if (card->IsNew() && !card->IsDeleted())
            done = InsertContact(*card) && InsertEmails(*card);
        else if (card->IsNew())
            done = true;
        else if (card->IsDeleted())
            done = DeleteContact(card->FID);
        else if (card->IsModified())
            done = UpdateContact(*card) &&
                   DeleteByID(QStringLiteral("DELETE FROM emails WHERE (cem_contactid=?);"), card->FID) &&
                   InsertEmails(*card);
        if (!done)
            return false;
    }
    for (const auto& folder : aFolder.FSubFolders) {
        if (!folder)
            continue;
        folder->FParentFolderID = aFolder.FID;
        bool done = true;
        if (folder->IsNew() && folder->IsDeleted())
            done = DeleteStoredContents(*folder);
        else if (folder->IsNew())
            done = InsertFolder(*folder) && WalkFolder(*folder);
        else if (folder->IsDeleted())
            done = DeleteByID(QStringLiteral("DELETE FROM folders WHERE (id=?);"), folder->FID) &&
                   DeleteStoredContents(*folder);
        else
            done = (!folder->IsModified() || UpdateFolder(*folder)) && WalkFolder(*folder);
        if (!done)
            return false;
    }
    return true;
}

bool TContactsDBThread::DeleteStoredContents(const TContactFolder& aFolder) {
    for (auto card = aFolder.FContacts.rbegin(); card != aFolder.FContacts.rend(); ++card)
        if (*card && (*card)->IsOld() && !DeleteContact((*card)->FID))
            return false;
    for (auto folder = aFolder.FSubFolders.rbegin(); folder != aFolder.FSubFolders.rend(); ++folder) {
        if (!*folder)
            continue;
        if ((*folder)->IsOld() &&
            !DeleteByID(QStringLiteral("DELETE FROM folders WHERE (id=?);"), (*folder)->FID))
            return false;
        if (!DeleteStoredContents(**folder))
            return false;
    }
    return true;
}

bool TContactsDBThread::InsertOneContact(int32_t aFolderID) {
    const TDBMutexLock mutex(*this);
    if (!mutex.Owned() || Refused())
        return false;
    const TCriticalSectionLock lock(ContactsCS);
    if (!lock.Owned() || !FVCard || !BeginTransaction())
        return false;
    const std::unique_ptr<TVCard> card = std::move(FVCard);
    card->FParentFolderID = aFolderID;
    if (InsertContact(*card) && InsertEmails(*card) && CommitTransaction())
        return true;
    static_cast<void>(RollbackTransaction());
    return false;
}

bool TContactsDBThread::CheckRootDate() {
    const TDBMutexLock mutex(*this);
    if (!mutex.Owned())
        return false;
    const int64_t root = RootID();
    if (root == NoRoot)
        return false;
    TSQLiteStatement statement;
    if (!PrepareStatement(QStringLiteral("SELECT cfld_date FROM folders WHERE (id=?);"), statement) ||
        !BindInt64(statement, 1, root) || StepStatement(statement) != SQLiteRow)
        return false;
    const TDateTime stored = DBStrToDateTime(statement.ColumnText(0));
    return stored != 0 && stored == FolderDate();
}
