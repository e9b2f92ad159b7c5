// The news store's local folders and the articles kept in them.
#include <set>

#include "storage/SQLiteStatement.h"
#include "storage/messages/Article.h"
#include "storage/messages/NNTPDBThread.h"

namespace {

int32_t Int(const TSQLiteStatement& aRow, int aColumn) {
    return static_cast<int32_t>(aRow.ColumnInt64(aColumn));
}

} // namespace

int32_t TNNTPDBThread::FolderOfKind(int32_t aFolderFlag) {
    return aFolderFlag < 0
               ? -1
               : static_cast<int32_t>(Scalar(QStringLiteral("SELECT id FROM folders WHERE (fld_flag=?);"),
                                             {int64_t {aFolderFlag}}, -1));
}

bool TNNTPDBThread::IsBelow(int32_t aFolderID, int32_t aAncestorID) {
    // Bounded by the folders seen, so even a damaged tree with a cycle ends.
    std::set<int32_t> seen;
    for (int32_t id = aFolderID; id > 0 && seen.insert(id).second && !Terminated();) {
        if (id == aAncestorID)
            return true;
        id = static_cast<int32_t>(
            Scalar(QStringLiteral("SELECT fld_parentid FROM folders WHERE (id=?);"), {int64_t {id}}, 0));
    }
    return false;
}

bool TNNTPDBThread::GetLocalFolders(std::vector<TNNTPLocalFolderInfo>& aFolders) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    std::vector<TNNTPLocalFolderInfo> folders;
    if (!Select(QStringLiteral("SELECT * FROM folders ORDER BY fld_parentid, fld_flag;"), {},
                [&](const TSQLiteStatement& aRow) {
                    folders.push_back({Int(aRow, 0), Int(aRow, 1), Int(aRow, 2), aRow.ColumnText(3)});
                    return true;
                }) ||
        folders.empty())
        return false;
    aFolders = std::move(folders);
    return true;
}

int32_t TNNTPDBThread::GetFolderID(int32_t aFolderFlag) {
    const TGuard guard(*this, false);
    return guard.Allowed() ? FolderOfKind(aFolderFlag) : -1;
}

bool TNNTPDBThread::AddLocalFolder(int32_t aParentFolderID, const QString& aName) {
    const TGuard guard(*this, false);
    // A parent that does not exist would leave the folder outside every tree.
    return guard.Allowed() && aParentFolderID >= 0 &&
           (aParentFolderID == 0 || Scalar(QStringLiteral("SELECT COUNT(*) FROM folders WHERE (id=?);"),
                                           {int64_t {aParentFolderID}}, 0) > 0) &&
           ExecInTransaction(
               QStringLiteral("INSERT OR ROLLBACK INTO folders (fld_parentid, fld_flag, fld_name) VALUES "
                              "(?, ?, ?);"),
               {int64_t {aParentFolderID}, int64_t {FolderOwn}, aName});
}

bool TNNTPDBThread::RenameFolder(int32_t aFolderID, const QString& aName) {
    const TGuard guard(*this, true, false);
    return guard.Allowed() && aFolderID > 0 &&
           ExecInTransaction(QStringLiteral("UPDATE folders SET fld_name=?   WHERE (id=?);"),
                             {aName, int64_t {aFolderID}});
}

bool TNNTPDBThread::MoveFolder(int32_t aFolderID, int32_t aDestFolderID) {
    const TGuard guard(*this, true);
    // Below itself the folder would form a cycle that every ancestry walk runs round.
    return guard.Allowed() && aFolderID > 0 && aDestFolderID >= 0 && !IsBelow(aDestFolderID, aFolderID) &&
           ExecInTransaction(QStringLiteral("UPDATE folders SET fld_parentid=? WHERE (id=?);"),
                             {int64_t {aDestFolderID}, int64_t {aFolderID}});
}

bool TNNTPDBThread::TrashLocalFolder(int32_t aFolderID) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    const int32_t trash = FolderOfKind(FolderTrash);
    return trash > 0 && aFolderID > 0 && !IsBelow(trash, aFolderID) &&
           ExecInTransaction(QStringLiteral("UPDATE folders SET fld_parentid=? WHERE (id=?);"),
                             {int64_t {trash}, int64_t {aFolderID}});
}

bool TNNTPDBThread::DeleteLocalFolder(int32_t aFolderID) {
    const TGuard guard(*this, false);
    return guard.Allowed() && aFolderID > 0 &&
           ExecInTransaction(QStringLiteral("DELETE FROM folders WHERE (id=?);"), {int64_t {aFolderID}});
}

bool TNNTPDBThread::EmptyTrash() {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    const int32_t trash = FolderOfKind(FolderTrash);
    if (trash <= 0)
        return false;
    TTransaction transaction(*this);
    return transaction.Finish(
        transaction.Open() &&
        Exec(QStringLiteral("DELETE FROM folders WHERE (fld_parentid=?);"), {int64_t {trash}}) &&
        Exec(QStringLiteral("DELETE FROM localarticles WHERE (lart_folderid=?);"), {int64_t {trash}}));
}

bool TNNTPDBThread::FolderHasFlagParent(int32_t aFolderID, int32_t aParentFlag) {
    const TGuard guard(*this, false);
    if (!guard.Allowed())
        return false;
    const int32_t target = FolderOfKind(aParentFlag);
    if (target <= 0 || target == aFolderID)
        return false;
    const int32_t parent = static_cast<int32_t>(
        Scalar(QStringLiteral("SELECT fld_parentid FROM folders WHERE (id=?);"), {int64_t {aFolderID}}, 0));
    return IsBelow(parent, target);
}

bool TNNTPDBThread::MessageHasFlagParent(int32_t aMessageID, int32_t aParentFlag) {
    const TGuard guard(*this, false);
    if (!guard.Allowed())
        return false;
    const int32_t target = FolderOfKind(aParentFlag);
    const int32_t folder = static_cast<int32_t>(Scalar(
        QStringLiteral("SELECT lart_folderid FROM localarticles WHERE (id=?);"), {int64_t {aMessageID}}, 0));
    return target > 0 && folder > 0 && IsBelow(folder, target);
}

bool TNNTPDBThread::InsertLocalArticle(const TArticle& aArticle, int32_t aFolderID, int32_t aSignatureID,
                                       int32_t aFlags, const QString& aURI, int32_t* aNewID) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aFolderID <= 0)
        return false;
    const QByteArray stream = aArticle.SaveToCompressedStream();
    if (stream.isEmpty())
        return false;
    TTransaction transaction(*this);
    const bool inserted =
        transaction.Open() &&
        Exec(QStringLiteral(
                 "INSERT OR ROLLBACK INTO localarticles (lart_folderid, lart_messageid, lart_subject, "
                 "lart_from_name, lart_from_address, lart_date, lart_datastream, lart_signatureid, "
                 "lart_flags, lart_uri) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
             {int64_t {aFolderID}, aArticle.MessageID(), aArticle.Subject(), aArticle.FromName(),
              aArticle.FromAddress(), DateTimeToDBStr(aArticle.Date()), stream, int64_t {aSignatureID},
              int64_t {aFlags}, aURI});
    const int64_t id = inserted ? LastInsertRowID() : 0;
    if (!transaction.Finish(id > 0))
        return false;
    if (aNewID != nullptr)
        *aNewID = static_cast<int32_t>(id);
    return true;
}

bool TNNTPDBThread::UpdateLocalArticle(const TArticle& aArticle, int32_t aArticleID, int32_t aFolderID,
                                       int32_t aSignatureID, int32_t aFlags, const QString& aURI) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aFolderID <= 0)
        return false;
    const QByteArray stream = aArticle.SaveToCompressedStream();
    return !stream.isEmpty() &&
           ExecInTransaction(
               QStringLiteral("UPDATE localarticles SET lart_folderid=?, lart_messageid=?, lart_subject=?, "
                              "lart_from_name=?, lart_from_address=?, lart_date=?, lart_datastream=?, "
                              "lart_signatureid=?, lart_flags=?, lart_uri=?   WHERE (id=?);"),
               {int64_t {aFolderID}, aArticle.MessageID(), aArticle.Subject(), aArticle.FromName(),
                aArticle.FromAddress(), DateTimeToDBStr(aArticle.Date()), stream, int64_t {aSignatureID},
                int64_t {aFlags}, aURI, int64_t {aArticleID}}) &&
           Changes() > 0;
}

bool TNNTPDBThread::GetLocalArticle(int32_t aID, TArticle& aArticle, int32_t& aSignatureID, int32_t& aFlags,
                                    QString& aURI) {
    const TGuard guard(*this, true);
    QByteArray stream;
    return guard.Allowed() && aID > 0 &&
           Select(QStringLiteral(
                      "SELECT lart_datastream, lart_signatureid, lart_flags, lart_uri FROM localarticles "
                      "WHERE (id=?);"),
                  {int64_t {aID}},
                  [&](const TSQLiteStatement& aRow) {
                      stream = Blob(aRow, 0);
                      aSignatureID = Int(aRow, 1);
                      aFlags = Int(aRow, 2);
                      aURI = aRow.ColumnText(3);
                      return false;
                  }) &&
           !stream.isEmpty() && aArticle.LoadFromCompressedStream(stream);
}

bool TNNTPDBThread::MoveLocalRows(const std::vector<int32_t>& aIDs, int32_t aFolderID) {
    TTransaction transaction(*this);
    bool all = transaction.Open() && aFolderID > 0;
    for (const int32_t id : aIDs)
        all = all && Exec(QStringLiteral("UPDATE localarticles SET lart_folderid=? WHERE (id=?);"),
                          {int64_t {aFolderID}, int64_t {id}});
    return transaction.Finish(all);
}

bool TNNTPDBThread::MoveLocalArticle(int32_t aArticleID, int32_t aFolderID,
                                     const std::vector<int32_t>& aSelection) {
    const TGuard guard(*this, true);
    return guard.Allowed() &&
           MoveLocalRows(aSelection.empty() ? std::vector<int32_t> {aArticleID} : aSelection, aFolderID);
}

bool TNNTPDBThread::TrashLocalArticle(int32_t aArticleID, const std::vector<int32_t>& aSelection) {
    const TGuard guard(*this, true);
    return guard.Allowed() &&
           MoveLocalRows(aSelection.empty() ? std::vector<int32_t> {aArticleID} : aSelection,
                         FolderOfKind(FolderTrash));
}

bool TNNTPDBThread::DelLocalArticle(int32_t aID, const std::vector<int32_t>& aSelection) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    TTransaction transaction(*this);
    bool all = transaction.Open();
    for (const int32_t id : aSelection.empty() ? std::vector<int32_t> {aID} : aSelection)
        all = all && Exec(QStringLiteral("DELETE FROM localarticles WHERE (id=?);"), {int64_t {id}});
    return transaction.Finish(all);
}

bool TNNTPDBThread::SetLocalArticleRead(int32_t aArticleID, bool aRead) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    const int64_t flags = Scalar(QStringLiteral("SELECT lart_flags FROM localarticles WHERE (id=?);"),
                                 {int64_t {aArticleID}}, -1);
    return flags >= 0 &&
           ExecInTransaction(
               QStringLiteral("UPDATE localarticles SET lart_flags=? WHERE (id=?);"),
               {aRead ? (flags | FlagRead) : (flags & ~int64_t {FlagRead}), int64_t {aArticleID}});
}

bool TNNTPDBThread::GetLocalArtHeaders(int32_t aFolderID, int32_t aOrder,
                                       std::vector<TNNTPArticleHeader>& aHeaders) {
    const TGuard guard(*this, true);
    return guard.Allowed() && aFolderID > 0 &&
           ListHeaders(
               QStringLiteral(
                   "SELECT id, lart_subject, lart_from_name, lart_from_address, lart_date, lart_flags "
                   "FROM localarticles WHERE (lart_folderid=?) ") +
                   SortClause(aOrder, {"lart_subject", "lart_from_name", "lart_date"}) + u';',
               aFolderID, QStringLiteral("SELECT COUNT(*) FROM localarticles WHERE (lart_folderid=?);"),
               aHeaders, true);
}
