// The mail store's folder trees and their IMAP mailboxes.
#include <functional>
#include <set>

#include "storage/SQLiteStatement.h"
#include "storage/messages/EmailDBThread.h"

namespace {

// SQLite hands integers over as 64 bits. Ids, types, counts and flag words of this store are kept
// in 32, so larger values would be cut here.
int32_t Int(const TSQLiteStatement& aRow, int aColumn) {
    return static_cast<int32_t>(aRow.ColumnInt64(aColumn));
}

// Reads by position from a "SELECT * FROM folders" row, so the table's column order has to stay
// id, account, parent, type, name and so on up to the extra flags at 14. A column put in between
// would shift the ones behind it into the wrong fields; one added at the end leaves this reader
// intact.
TEmailFolder ReadFolderRow(const TSQLiteStatement& aRow) {
    TEmailFolder f;
    f.id = Int(aRow, 0);
    f.accountid = Int(aRow, 1);
    f.parentid = Int(aRow, 2);
    f.FldrType = Int(aRow, 3);
    f.name = aRow.ColumnText(4);
    f.uidvalidity = aRow.ColumnText(5);
    f.attributes = Int(aRow, 6);
    f.chngflags = Int(aRow, 7);
    f.flags = Int(aRow, 8);
    f.recentmsgs = Int(aRow, 9);
    f.state = Int(aRow, 10);
    f.totalmsgs = Int(aRow, 11);
    f.unseenmsgs = Int(aRow, 12);
    f.uidnext = aRow.ColumnText(13);
    f.extraflags = Int(aRow, 14);
    f.used = true;
    return f;
}

// The pieces of a mailbox name at each separator; the whole name without a separator.
QStringList SplitMailBox(const QString& aName, const QString& aSeparator) {
    // The empty separator has to be caught first: QString::split with an empty separator cuts
    // between the characters, so "ab" would become "", "a", "b", "" and each letter would turn
    // into a folder level.
    return aSeparator.isEmpty() ? QStringList {aName} : aName.split(aSeparator);
}

} // namespace

// Returns the new row's id, or 0 when the insert or the closing of the transaction failed.
// StoreIMAPFolders and ArchiveMessages call this with a transaction of their own already open, so
// TTransaction has to work nested. OR ROLLBACK makes SQLite end the whole open transaction on a
// constraint violation, and with it whatever such a caller had written before.
int32_t TEmailDBThread::InsertFolder(const TEmailFolder& aFolder) {
    TTransaction transaction(*this);
    const bool inserted =
        transaction.Open() &&
        Exec(QStringLiteral(
                 "INSERT OR ROLLBACK INTO folders (fld_accountid, fld_parentid, fld_type, fld_name, "
                 "fld_uidvalidity, fld_attributes, fld_chngflags, fld_flags, fld_recentmsgs, fld_state, "
                 "fld_totalmsgs, fld_unseenmsgs, fld_uidnext, fld_extraflags) VALUES (?, ?, ?, ?, ?, ?, "
                 "?, ?, ?, ?, ?, ?, ?, ?);"),
             {int64_t {aFolder.accountid}, int64_t {aFolder.parentid}, int64_t {aFolder.FldrType},
              aFolder.name, aFolder.uidvalidity, int64_t {aFolder.attributes}, int64_t {aFolder.chngflags},
              int64_t {aFolder.flags}, int64_t {aFolder.recentmsgs}, int64_t {aFolder.state},
              int64_t {aFolder.totalmsgs}, int64_t {aFolder.unseenmsgs}, aFolder.uidnext,
              int64_t {aFolder.extraflags}});
    // The row id belongs to the connection's latest insert, so it is read before any other
    // statement can run.
    const int64_t id = inserted ? LastInsertRowID() : 0;
    return transaction.Finish(id > 0) ? static_cast<int32_t>(id) : 0;
}

// Takes no guard of its own; the callers hold one. The callback returns false to stop after the
// first row, and found tells a missing folder from a query that merely ran. Without a row aFolder
// keeps what it held, so a caller must look at the result before using it.
bool TEmailDBThread::ReadFolder(int32_t aFolderID, TEmailFolder& aFolder) {
    bool found = false;
    return Select(QStringLiteral("SELECT * FROM folders WHERE (id=?);"), {int64_t {aFolderID}},
                  [&](const TSQLiteStatement& aRow) {
                      aFolder = ReadFolderRow(aRow);
                      found = true;
                      return false;
                  }) &&
           found;
}

// Finds an account's special folder, such as its Inbox, Trash or Archived. The result is 0 when
// there is none, which is why callers test for a positive id before they use it as a parent or a
// target.
int32_t TEmailDBThread::FolderIDOfType(int32_t aAccountID, int32_t aType) {
    return static_cast<int32_t>(
        Scalar(QStringLiteral("SELECT id FROM folders WHERE (fld_accountid=?) AND (fld_type=?);"),
               {int64_t {aAccountID}, int64_t {aType}}, 0));
}

// Looks one level down, by exact name and within one account. The mailbox methods build their path
// walks from it, one call for each piece, and take 0 to mean that the level does not exist yet.
int32_t TEmailDBThread::ChildFolder(int32_t aAccountID, int32_t aParentID, const QString& aName) {
    return static_cast<int32_t>(
        Scalar(QStringLiteral(
                   "SELECT id FROM folders WHERE (fld_accountid=?) AND (fld_parentid=?) AND (fld_name=?);"),
               {int64_t {aAccountID}, int64_t {aParentID}, aName}, 0));
}

// Climbs from aFolderID through the parents until it meets aRootID. The start counts as well, so a
// folder is in its own subtree: MoveFolder relies on this to refuse a move into itself, and
// FolderHasFlagParent starts at the parent to leave the folder itself out.
bool TEmailDBThread::IsInSubtree(int32_t aFolderID, int32_t aRootID) {
    // Bounded by the number of folders, so a damaged tree with a cycle still ends.
    std::set<int32_t> seen;
    // A missing folder gives parent 0, which ends the climb, and an id met a second time fails the
    // insert and ends it too.
    for (int32_t id = aFolderID; id > 0 && seen.insert(id).second;) {
        if (id == aRootID)
            return true;
        id = static_cast<int32_t>(
            Scalar(QStringLiteral("SELECT fld_parentid FROM folders WHERE (id=?);"), {int64_t {id}}, 0));
    }
    return false;
}

// A negative account id lists the folders of all accounts. The order puts siblings next to each
// other, sorted by name. An empty result still returns true but leaves aFolders as it was, so a
// caller that reuses its vector must not read the old entries as the answer.
bool TEmailDBThread::GetFolders(std::vector<TEmailFolder>& aFolders, int32_t aAccountID) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    // Rows are gathered in a local vector, so a query that fails halfway does not leave the caller
    // with part of a list.
    std::vector<TEmailFolder> folders;
    const bool all = aAccountID < 0;
    const bool read = Select(
        all ? QStringLiteral("SELECT * FROM folders ORDER BY fld_parentid,fld_name,fld_type;")
            : QStringLiteral(
                  "SELECT * FROM folders WHERE (fld_accountid=?) ORDER BY fld_parentid,fld_name,fld_type;"),
        all ? std::vector<TValue> {} : std::vector<TValue> {int64_t {aAccountID}},
        [&](const TSQLiteStatement& aRow) {
            folders.push_back(ReadFolderRow(aRow));
            return true;
        });
    if (read && !folders.empty())
        aFolders = std::move(folders);
    return read;
}

// RootParent stands for the account's root folder and is resolved to that folder's real id first.
// Any other parent id of zero or less is refused, as is an account without a root folder, so no
// new row is left without a parent.
bool TEmailDBThread::AddFolder(int32_t aParentFolderID, int32_t aAccountID, const QString& aName) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    int32_t parent = aParentFolderID;
    if (parent == RootParent)
        parent = FolderIDOfType(aAccountID, FolderRoot);
    if (parent <= 0)
        return false;
    TEmailFolder folder;
    folder.accountid = aAccountID;
    folder.parentid = parent;
    folder.name = aName;
    return InsertFolder(folder) > 0;
}

// Changes the name in this one row. Subfolders refer to their parent by id, so their rows stay
// valid, and GetFolderPath shows the new name in their paths at the next call.
bool TEmailDBThread::RenameFolder(int32_t aFolderID, const QString& aName) {
    const TGuard guard(*this, true, false);
    return guard.Allowed() &&
           ExecInTransaction(QStringLiteral("UPDATE folders SET fld_name=?   WHERE (id=?);"),
                             {aName, int64_t {aFolderID}});
}

// The test asks whether the new parent lies in the subtree of the moved folder. With A above B,
// moving A below B is refused, since B's climb reaches A, while moving B below A passes. The
// folder's own subfolders come along without being written, because they point to its id.
bool TEmailDBThread::MoveFolder(int32_t aFolderID, int32_t aParentFolderID) {
    const TGuard guard(*this, true);
    // Below itself the folder would leave its account's tree for a cycle of its own.
    return guard.Allowed() && aFolderID > 0 && aParentFolderID > 0 &&
           !IsInSubtree(aParentFolderID, aFolderID) &&
           ExecInTransaction(QStringLiteral("UPDATE folders SET fld_parentid=? WHERE (id=?);"),
                             {int64_t {aParentFolderID}, int64_t {aFolderID}});
}

bool TEmailDBThread::DeleteFolder(int32_t aFolderID) {
    const TGuard guard(*this, false);
    return guard.Allowed() &&
           ExecInTransaction(QStringLiteral("DELETE FROM folders WHERE (id=?);"), {int64_t {aFolderID}});
}

// Removes the rows directly below the folder and the messages filed in it, while the folder's own
// row stays. Both deletes share a transaction, so a failure of the second brings the subfolders
// back.
bool TEmailDBThread::EmptyFolder(int32_t aFolderID) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    TTransaction transaction(*this);
    return transaction.Finish(
        transaction.Open() &&
        Exec(QStringLiteral("DELETE FROM folders WHERE (fld_parentid=?);"), {int64_t {aFolderID}}) &&
        Exec(QStringLiteral("DELETE FROM messages WHERE (msg_folderid=?);"), {int64_t {aFolderID}}));
}

// FolderMissing answers both for an id without a row and for a guard that does not allow the call.
int32_t TEmailDBThread::GetFolderType(int32_t aFolderID) {
    const TGuard guard(*this, false);
    return guard.Allowed()
               ? static_cast<int32_t>(Scalar(QStringLiteral("SELECT fld_type FROM folders WHERE (id=?);"),
                                             {int64_t {aFolderID}}, FolderMissing))
               : FolderMissing;
}

int32_t TEmailDBThread::GetFolderID(int32_t aAccountID, int32_t aType) {
    const TGuard guard(*this, false);
    return guard.Allowed() ? FolderIDOfType(aAccountID, aType) : 0;
}

int32_t TEmailDBThread::GetMessageFolderID(int32_t aMessageID) {
    const TGuard guard(*this, false);
    return guard.Allowed() ? static_cast<int32_t>(
                                 Scalar(QStringLiteral("SELECT msg_folderid FROM messages WHERE (id=?);"),
                                        {int64_t {aMessageID}}, 0))
                           : 0;
}

// Joins the names from the folder up to the first ancestor that is not a plain folder, whose own
// name is left out. With "/" as separator, a folder "2024" in "Work" below the Inbox gives
// "Work/2024". A special folder itself gives an empty path and true; an unknown id gives false and
// leaves aPath alone.
bool TEmailDBThread::GetFolderPath(int32_t aFolderID, const QString& aSeparator, QString& aPath) {
    const TGuard guard(*this, true, false);
    TEmailFolder folder;
    if (!guard.Allowed() || !ReadFolder(aFolderID, folder))
        return false;
    aPath.clear();
    if (folder.FldrType != FolderPlain)
        return true;
    QString path = folder.name;
    // The folder's own id goes in first, so a damaged tree that leads back to it ends the loop
    // instead of lengthening the path forever.
    std::set<int32_t> seen {folder.id};
    TEmailFolder parent;
    // Without a separator the loop does not run and the path is the bare name, which matches
    // SplitMailBox taking such a mailbox name as one piece.
    while (!aSeparator.isEmpty() && seen.insert(folder.parentid).second &&
           ReadFolder(folder.parentid, parent) && parent.FldrType == FolderPlain) {
        path = parent.name + aSeparator + path;
        folder = parent;
    }
    aPath = path;
    return true;
}

// Works in two passes inside one transaction: first every level of the listed mailboxes is created
// below the Inbox where it is missing, then the tree is walked for folders that the list no longer
// covers. An account without an Inbox has no place for the mirror and gives false.
bool TEmailDBThread::StoreIMAPFolders(int32_t aAccountID, const QString& aSeparator,
                                      const QStringList& aMailBoxes) {
    const TGuard guard(*this, false);
    if (!guard.Allowed())
        return false;
    const int32_t inbox = FolderIDOfType(aAccountID, FolderInbox);
    if (inbox <= 0)
        return false;
    // The mirror is one change: a folder that could not be made fails the whole list, so the tree
    // never keeps some mailboxes of a list and silently lacks others.
    TTransaction transaction(*this);
    if (!transaction.Open())
        return false;
    for (const QString& name : aMailBoxes) {
        // Each name starts again at the Inbox and goes down one level per piece. With "/" as
        // separator, "Work/2024" needs "Work" below the Inbox and "2024" below "Work".
        int32_t parent = inbox;
        for (const QString& piece : SplitMailBox(name, aSeparator)) {
            if (Terminated())
                return transaction.Finish(false);
            // A level that exists is reused, so a second call with the same list adds no rows, and
            // "Work/2023" and "Work/2024" share one "Work".
            int32_t id = ChildFolder(aAccountID, parent, piece);
            if (id <= 0) {
                TEmailFolder folder;
                folder.accountid = aAccountID;
                folder.parentid = parent;
                folder.name = piece;
                id = InsertFolder(folder);
            }
            if (id <= 0)
                return transaction.Finish(false);
            parent = id;
        }
    }
    // Folders whose mailbox vanished from the server go, with what lies below them, to Archived.
    const int32_t archived = FolderIDOfType(aAccountID, FolderArchived);
    // Without an Archived folder there is nowhere to put vanished mailboxes, so they stay where
    // they are and the folders created above are still committed.
    if (archived <= 0 || IsFailed())
        return transaction.Finish(true);
    // Goes down depth first and carries the mailbox path along, starting with an empty prefix
    // because the Inbox's own name is no part of it. It is a std::function since a lambda needs a
    // name to call itself. False means a failed query or a requested stop, and undoes the whole
    // mirror.
    const std::function<bool(int32_t, const QString&)> walk = [&](int32_t aParent, const QString& aPrefix) {
        // The children are collected before anything is moved, so no SELECT on the folders is
        // still open while the loop updates their rows or goes a level deeper.
        std::vector<std::pair<int32_t, QString>> children;
        if (!Select(
                QStringLiteral("SELECT id,fld_name FROM folders WHERE (fld_parentid=?) AND (fld_type=0);"),
                {int64_t {aParent}}, [&](const TSQLiteStatement& aRow) {
                    children.emplace_back(Int(aRow, 0), aRow.ColumnText(1));
                    return true;
                }))
            return false;
        for (const auto& [id, name] : children) {
            if (Terminated())
                return false;
            const QString path = aPrefix.isEmpty() ? name : aPrefix + aSeparator + name;
            bool listed = false;
            for (qsizetype i = aMailBoxes.size() - 1; i >= 0 && !listed; --i) {
                const QString& box = aMailBoxes[i];
                // A folder stays when it is a listed mailbox or lies on the way to one: "Work" is
                // kept if the list has just "Work/2024". The separator is part of the prefix, so
                // "Workshop" does not keep "Work".
                listed = box == path || (!aSeparator.isEmpty() && box.startsWith(path + aSeparator));
            }
            // An unlisted folder is moved without looking further down: no listed mailbox can lie
            // below it, and its subfolders follow through their parent id.
            if (!listed) {
                if (!Exec(QStringLiteral("UPDATE folders SET fld_parentid=? WHERE (id=?);"),
                          {int64_t {archived}, int64_t {id}}))
                    return false;
            } else if (!walk(id, path)) {
                return false;
            }
        }
        return true;
    };
    return transaction.Finish(walk(inbox, QString()));
}

// Finds or creates the folder for one mailbox, level by level below the Inbox, and returns its id
// or 0. When aMailBox is given, the server's status goes into the last level, and aSearchType
// tells the caller how much to fetch. It keeps SearchEverything for a new folder, for one without
// a stored UIDVALIDITY, and when there is no status.
int32_t TEmailDBThread::CreateIMAPSubFolder(int32_t aAccountID, const QString& aMailBoxName,
                                            const QString& aSeparator, const TMailBoxStatus* aMailBox,
                                            uint8_t& aSearchType) {
    aSearchType = SearchEverything;
    const TGuard guard(*this, false);
    if (!guard.Allowed() || aAccountID <= 0 || aMailBoxName.isEmpty())
        return 0;
    int32_t parent = FolderIDOfType(aAccountID, FolderInbox);
    if (parent <= 0)
        return 0;
    const QStringList pieces = SplitMailBox(aMailBoxName, aSeparator);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const bool last = i == pieces.size() - 1;
        int32_t id = ChildFolder(aAccountID, parent, pieces[i]);
        TEmailFolder folder;
        folder.accountid = aAccountID;
        folder.parentid = parent;
        folder.name = pieces[i];
        // The status describes the full mailbox name, so it belongs to the last piece alone.
        // Levels above it that have to be created get just account, parent and name.
        if (last && aMailBox != nullptr) {
            folder.attributes = aMailBox->Attribute;
            folder.chngflags = aMailBox->ChangeableFlags;
            folder.flags = aMailBox->Flags;
            folder.state = aMailBox->ReadOnly ? 1 : 0;
            folder.uidvalidity = aMailBox->UIDValidity;
            folder.uidnext = aMailBox->UIDNext;
            folder.recentmsgs = aMailBox->Recent;
            folder.totalmsgs = aMailBox->Total;
            folder.unseenmsgs = aMailBox->Unseen;
            if (id <= 0)
                return InsertFolder(folder);
            TEmailFolder stored;
            // An empty stored UIDVALIDITY means that no earlier status was recorded, so there is
            // nothing to compare and the full search stands.
            if (ReadFolder(id, stored) && !stored.uidvalidity.isEmpty()) {
                if (stored.uidvalidity != folder.uidvalidity) {
                    // The server renumbered the mailbox: nothing stored for it can be matched again.
                    static_cast<void>(ExecInTransaction(
                        QStringLiteral("DELETE FROM messages WHERE (msg_folderid=?);"), {int64_t {id}}));
                } else {
                    // With UIDVALIDITY unchanged, UIDNEXT tells whether mail arrived. Stored "120"
                    // against "120" gives SearchUnchanged; against "125" it gives
                    // SearchNewMessages. The stored row must therefore be read before the update
                    // below overwrites it.
                    aSearchType = stored.uidnext == folder.uidnext ? SearchUnchanged : SearchNewMessages;
                }
            }
            // If clearing the old messages failed, the new UIDVALIDITY must not be recorded, or
            // the next call would take the old UIDs for current ones.
            if (!IsFailed()) {
                // The statement leaves name, parent and extra flags out, so what
                // UpdateFolderExtraFlags stored survives each new status.
                static_cast<void>(ExecInTransaction(
                    QStringLiteral(
                        "UPDATE folders SET fld_uidvalidity=?, fld_attributes=?, fld_chngflags=?, "
                        "fld_flags=?, fld_recentmsgs=?, fld_state=?, fld_totalmsgs=?, fld_unseenmsgs=?, "
                        "fld_uidnext=?   WHERE (id=?);"),
                    {folder.uidvalidity, int64_t {folder.attributes}, int64_t {folder.chngflags},
                     int64_t {folder.flags}, int64_t {folder.recentmsgs}, int64_t {folder.state},
                     int64_t {folder.totalmsgs}, int64_t {folder.unseenmsgs}, folder.uidnext, int64_t {id}}));
            }
            return id;
        }
        if (id <= 0)
            id = InsertFolder(folder);
        // Without this level the pieces below it have no place.
        if (id <= 0)
            return 0;
        parent = id;
    }
    return parent;
}

// The lookup counterpart of CreateIMAPSubFolder: it walks the same path but creates nothing, and
// the first missing level gives 0. It also differs in refusing an empty separator.
int32_t TEmailDBThread::GetIMAPSubFolderID(int32_t aAccountID, const QString& aMailBoxName,
                                           const QString& aSeparator) {
    const TGuard guard(*this, false);
    if (!guard.Allowed() || aSeparator.isEmpty() || aMailBoxName.isEmpty() || aAccountID <= 0)
        return 0;
    int32_t id = FolderIDOfType(aAccountID, FolderInbox);
    for (const QString& piece : SplitMailBox(aMailBoxName, aSeparator)) {
        if (id <= 0)
            return 0;
        id = ChildFolder(aAccountID, id, piece);
    }
    return id;
}

// Lists the direct children, not the deeper levels. A folder without children gives true and an
// empty aIDs, while a failed query leaves aIDs untouched.
bool TEmailDBThread::GetSubFolderIDs(int32_t aFolderID, std::vector<int32_t>& aIDs) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    std::vector<int32_t> ids;
    if (!Select(QStringLiteral("SELECT id FROM folders WHERE (fld_parentid=?);"), {int64_t {aFolderID}},
                [&](const TSQLiteStatement& aRow) {
                    ids.push_back(Int(aRow, 0));
                    return true;
                }))
        return false;
    aIDs = std::move(ids);
    return true;
}

// SQLite's changes() counts the rows the update matched, even if the value was the same already.
// So false covers an unknown folder, while setting the same flags twice succeeds.
bool TEmailDBThread::UpdateFolderExtraFlags(int32_t aFolderID, int32_t aExtraFlags) {
    const TGuard guard(*this, true);
    return guard.Allowed() &&
           ExecInTransaction(QStringLiteral("UPDATE folders SET fld_extraflags=? WHERE (id=?);"),
                             {int64_t {aExtraFlags}, int64_t {aFolderID}}) &&
           Scalar(QStringLiteral("SELECT changes();"), {}, 0) > 0;
}

// Moves the folder below the account's Trash and keeps its row, its messages and its subfolders.
// Since a folder counts as part of its own subtree, the Trash cannot be moved into itself either.
bool TEmailDBThread::TrashFolder(int32_t aFolderID, int32_t aAccountID) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aFolderID <= 0)
        return false;
    const int32_t trash = FolderIDOfType(aAccountID, FolderTrash);
    // The Trash inside the folder would leave both in a cycle of their own.
    return trash > 0 && !IsInSubtree(trash, aFolderID) &&
           ExecInTransaction(QStringLiteral("UPDATE folders SET fld_parentid=? WHERE (id=?);"),
                             {int64_t {trash}, int64_t {aFolderID}});
}

// Has two failure values: 0 when the folder does not exist, and -1 when the guard does not allow
// the call.
int32_t TEmailDBThread::GetFolderAccountID(int32_t aFolderID) {
    const TGuard guard(*this, false);
    return guard.Allowed() ? static_cast<int32_t>(
                                 Scalar(QStringLiteral("SELECT fld_accountid FROM folders WHERE (id=?);"),
                                        {int64_t {aFolderID}}, 0))
                           : -1;
}

// Without a matching row the result is false and aName keeps its old text.
bool TEmailDBThread::GetFolderName(int32_t aFolderID, QString& aName) {
    const TGuard guard(*this, false);
    bool found = false;
    return guard.Allowed() &&
           Select(QStringLiteral("SELECT fld_name FROM folders WHERE (id=?);"), {int64_t {aFolderID}},
                  [&](const TSQLiteStatement& aRow) {
                      aName = aRow.ColumnText(0);
                      found = true;
                      return false;
                  }) &&
           found;
}

// Climbs to the nearest folder that is not plain and answers true if that is an Inbox, because the
// IMAP mailboxes are mirrored there. "Work/2024" below the Inbox is remote, while the same folder
// below Archived is not. The Inbox itself gives false, and so does a chain that breaks off or runs
// in a circle.
bool TEmailDBThread::FolderIsRemote(int32_t aFolderID) {
    const TGuard guard(*this, false);
    if (!guard.Allowed())
        return false;
    TEmailFolder folder;
    std::set<int32_t> seen;
    int32_t id = aFolderID;
    while (seen.insert(id).second && ReadFolder(id, folder)) {
        if (folder.FldrType != FolderPlain)
            return folder.FldrType == FolderInbox && id != aFolderID;
        id = folder.parentid;
    }
    return false;
}

// Asks for a true ancestor, so the climb starts at the folder's parent and the special folder
// itself gives false. MessageHasFlagParent differs here: a message filed directly in the special
// folder counts.
bool TEmailDBThread::FolderHasFlagParent(int32_t aAccountID, int32_t aFolderID, int32_t aParentType) {
    const TGuard guard(*this, false);
    if (!guard.Allowed())
        return false;
    const int32_t target = FolderIDOfType(aAccountID, aParentType);
    if (target <= 0 || target == aFolderID)
        return false;
    const int32_t parent = static_cast<int32_t>(
        Scalar(QStringLiteral("SELECT fld_parentid FROM folders WHERE (id=?);"), {int64_t {aFolderID}}, 0));
    return IsInSubtree(parent, target);
}

// Starts at the message's own folder, so both a message in the Trash and one in a subfolder of the
// Trash match FolderTrash. An unknown message gives folder 0 and false.
bool TEmailDBThread::MessageHasFlagParent(int32_t aAccountID, int32_t aMessageID, int32_t aParentType) {
    const TGuard guard(*this, false);
    if (!guard.Allowed())
        return false;
    const int32_t target = FolderIDOfType(aAccountID, aParentType);
    const int32_t folder = static_cast<int32_t>(
        Scalar(QStringLiteral("SELECT msg_folderid FROM messages WHERE (id=?);"), {int64_t {aMessageID}}, 0));
    return target > 0 && folder > 0 && IsInSubtree(folder, target);
}

// Both texts are cleared before anything can fail, so after false the caller holds empty strings
// and not the values of another folder. After true they can still be empty, if no status was ever
// stored.
bool TEmailDBThread::GetUIDValidatyNext(int32_t aFolderID, QString& aUIDValidity, QString& aUIDNext) {
    aUIDValidity.clear();
    aUIDNext.clear();
    const TGuard guard(*this, false);
    bool found = false;
    return guard.Allowed() &&
           Select(QStringLiteral("SELECT fld_uidvalidity,fld_uidnext FROM folders WHERE (id=?);"),
                  {int64_t {aFolderID}},
                  [&](const TSQLiteStatement& aRow) {
                      aUIDValidity = aRow.ColumnText(0);
                      aUIDNext = aRow.ColumnText(1);
                      found = true;
                      return false;
                  }) &&
           found;
}

// The newest date is the first row of the descending order. The column is text, so this depends on
// date strings that sort in the order of time. Messages without an internal date hold an empty
// text and come last. True means that the folder has a message, false with aDate 0 that none was
// found.
bool TEmailDBThread::GetLastInternalDate(int32_t aFolderID, TDateTime& aDate) {
    aDate = 0;
    const TGuard guard(*this, false);
    bool found = false;
    return guard.Allowed() &&
           Select(QStringLiteral("SELECT msg_internaldate FROM messages WHERE (msg_folderid=?) ORDER BY "
                                 "msg_internaldate DESC;"),
                  {int64_t {aFolderID}},
                  [&](const TSQLiteStatement& aRow) {
                      aDate = DBStrToDateTime(aRow.ColumnText(0));
                      found = true;
                      return false;
                  }) &&
           found;
}
