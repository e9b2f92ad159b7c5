#include "storage/CommonBookmarksDBThread.h"

#include <optional>
#include <utility>
#include <vector>

#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include "core/text/DateUtils.h"
#include "platform/base/Messages.h"
#include "storage/BookmarkList.h"
#include "storage/BookmarkMessages.h"
#include "storage/CommonBookmark.h"
#include "core/CriticalSectionLock.h"
#include "storage/DownloadManagerServices.h"
#include "storage/SQLiteStatement.h"

TCommonBookmarksDBThread::TCommonBookmarksDBThread(TDownloadManagerServices* aDownloadManagerObj)
    : TCommonCacheDBThread(aDownloadManagerObj) {}

TCommonBookmarksDBThread::~TCommonBookmarksDBThread() {
    ClearPendingBookmarks();
    ClearResults();
}

void TCommonBookmarksDBThread::ClearResults() {
    const TCriticalSectionLock lock(RsltBookmarkListCS);
    if (!lock.Owned() || !RsltBookmarkList)
        return;
    if (FRsltOwned)
        RsltBookmarkList->ClearAndFree();
    RsltBookmarkList.reset();
    RsltBookmarkListID = WHOLE_TREE;
    FRsltOwned = false;
}

void TCommonBookmarksDBThread::ClearPendingBookmarks() {
    const TCriticalSectionLock lock(BmkListCS);
    if (lock.Owned() && FBmkList) {
        FBmkList->ClearAndFree();
        FBmkList.reset();
    }
}

bool TCommonBookmarksDBThread::CopyAllResults(TBookmarkList& aRsltList) {
    const TCriticalSectionLock lock(RsltBookmarkListCS);
    if (!lock.Owned() || Terminated() || !RsltBookmarkList || RsltBookmarkListID != WHOLE_TREE)
        return false;
    for (int32_t i = 0; i < RsltBookmarkList->Count(); ++i)
        aRsltList.Add(RsltBookmarkList->Items[i]);
    // The caller owns them now.
    FRsltOwned = false;
    ClearResults();
    return true;
}

bool TCommonBookmarksDBThread::CopyResultsParentID(int32_t aParentID, TCommonBookmark* aParentBookmark) {
    const TCriticalSectionLock lock(RsltBookmarkListCS);
    if (!lock.Owned() || Terminated() || !RsltBookmarkList || aParentBookmark == nullptr ||
        aParentID != RsltBookmarkListID)
        return false;
    aParentBookmark->ClearChildren();
    int32_t i = 0;
    for (; i < RsltBookmarkList->Count() && !Terminated(); ++i) {
        aParentBookmark->FChildren.Add(RsltBookmarkList->Items[i]);
        RsltBookmarkList->Items[i] = nullptr;
    }
    // What was not handed over stays the store's and is freed with the list.
    ClearResults();
    return true;
}

bool TCommonBookmarksDBThread::CopySingleResult(std::unique_ptr<TCommonBookmark>& aBookmark, int32_t aID) {
    aBookmark.reset();
    const TCriticalSectionLock lock(RsltBookmarkListCS);
    if (!lock.Owned() || Terminated() || !RsltBookmarkList)
        return false;
    if ((aID >= 0 && aID != RsltBookmarkListID) || RsltBookmarkList->Count() == 0)
        return false;
    TCommonBookmark* first = RsltBookmarkList->Items[0];
    RsltBookmarkList->Items[0] = nullptr;
    if (FRsltOwned)
        aBookmark.reset(first);
    else if (first != nullptr) {
        // A handed-in tree stays its window's: the caller gets a copy.
        aBookmark = NewBookmark();
        aBookmark->CopyBookmark(first);
    }
    ClearResults();
    return aBookmark != nullptr;
}

bool TCommonBookmarksDBThread::SaveAllResults(plat::HWND aHandle, const TBookmarkList& aList) {
    const TCriticalSectionLock lock(RsltBookmarkListCS);
    if (!lock.Owned() || Terminated())
        return false;
    auto tree = std::make_unique<TBookmarkList>();
    for (int32_t i = 0; i < aList.Count(); ++i)
        tree->Add(aList.Items[i]);
    FPendingImports.push_back(std::move(tree));
    if (plat::PostThreadMessage(ThreadID(), BMM_IMPORT_ALL, aHandle, 0))
        return true;
    FPendingImports.pop_back();
    return false;
}

void TCommonBookmarksDBThread::AddPendingBookmark(std::unique_ptr<TCommonBookmark> aBookmark) {
    const TCriticalSectionLock lock(BmkListCS);
    if (!lock.Owned() || Terminated() || !aBookmark)
        return;
    if (!FBmkList)
        FBmkList = std::make_unique<TFastList<TCommonBookmark>>();
    FBmkList->AddOwned(std::move(aBookmark));
    const TCriticalSectionLock pendingLock(HasPendingBookmarksCS);
    if (pendingLock.Owned() && !FHasPendingBookmarks)
        FHasPendingBookmarks = plat::PostThreadMessage(ThreadID(), BMM_SAVE_PENDING, 0, 0);
}

bool TCommonBookmarksDBThread::AsyncBookmarkUpdate(const TCommonBookmark* aBookmark, plat::HWND aHandle) {
    const TCriticalSectionLock lock(BookmarkCS);
    if (!lock.Owned() || aBookmark == nullptr || (UpdateNeedsContent() && !aBookmark->HasContent()))
        return false;
    std::unique_ptr<TCommonBookmark> copy = NewBookmark();
    copy->CopyBookmark(aBookmark);
    FBookmarkUpdates.push_back(std::move(copy));
    if (plat::PostThreadMessage(ThreadID(), BMM_UPDATE_BOOKMARK, aHandle, 0))
        return true;
    FBookmarkUpdates.pop_back();
    return false;
}

bool TCommonBookmarksDBThread::UpdateNextBookmark() {
    std::unique_ptr<TCommonBookmark> bookmark;
    {
        const TCriticalSectionLock lock(BookmarkCS);
        if (!lock.Owned() || FBookmarkUpdates.empty())
            return false;
        bookmark = std::move(FBookmarkUpdates.front());
        FBookmarkUpdates.pop_front();
    }
    const TDBMutexLock dbLock(*this);
    if (!dbLock.Owned() || Terminated() || IsFailed())
        return false;
    TTransaction transaction(*this);
    if (!transaction.Open())
        return false;
    bool updated = false;
    {
        TSQLiteStatement statement;
        if (PrepareStatement(Statements().Update, statement)) {
            const int bound = BindBookmark(statement, *bookmark, std::nullopt);
            updated = bound > 0 && BindInt64(statement, bound + 1, bookmark->FID) &&
                      StepStatement(statement) == SQLITE_DONE;
        }
    }
    // Nothing was changed when the step failed, so committing is as safe as rolling back.
    return transaction.Finish(true) && updated;
}

bool TCommonBookmarksDBThread::SyncBookmarkDeletion(int32_t aID) {
    return DeleteBookmark(aID);
}

bool TCommonBookmarksDBThread::DeleteBookmark(int32_t aID) {
    const TDBMutexLock dbLock(*this);
    if (!dbLock.Owned() || aID <= 0 || Terminated() || IsFailed())
        return false;
    TSQLiteStatement statement;
    return PrepareStatement(Statements().Delete, statement) && BindInt64(statement, 1, aID) &&
           StepStatement(statement) == SQLITE_DONE;
}

bool TCommonBookmarksDBThread::ReadChildren(TCommonBookmark& aParent, int32_t& aCount) {
    TSQLiteStatement statement;
    if (!PrepareStatement(Statements().ReadChildren, statement) || !BindInt64(statement, 1, aParent.FID))
        return false;
    while (StepStatement(statement) == SQLITE_ROW && !Terminated()) {
        if (std::unique_ptr<TCommonBookmark> child = ReadBookmark(statement)) {
            aParent.FChildren.AddOwned(std::move(child));
            ++aCount;
        }
    }
    return true;
}

bool TCommonBookmarksDBThread::SelectParentBookmark(int32_t aParentID,
                                                    std::unique_ptr<TCommonBookmark>& aBookmark,
                                                    bool& aReplaced) {
    aReplaced = false;
    const TDBMutexLock dbLock(*this);
    if (!dbLock.Owned() || Terminated() || IsFailed())
        return false;
    SetStatus(DBSTATUS_BUSY);
    bool result = false;
    const auto readFolder = [&](int32_t aID) -> bool {
        aBookmark.reset();
        TSQLiteStatement statement;
        if (!PrepareStatement(Statements().ReadOne, statement) || !BindInt64(statement, 1, aID) ||
            StepStatement(statement) != SQLITE_ROW)
            return false;
        aBookmark = ReadBookmark(statement);
        return aBookmark != nullptr;
    };
    int32_t count = 0;
    if (readFolder(aParentID)) {
        result = ReadChildren(*aBookmark, count) && (EmptyFolderIsFound() || count > 0);
    } else if (readFolder(FRootBookmarkID)) {
        result = ReadChildren(*aBookmark, count) && (EmptyFolderIsFound() || count > 0);
        aReplaced = result;
    }
    SetStatus(DBSTATUS_READY);
    return result;
}

int64_t TCommonBookmarksDBThread::InsertRow(const TSQLiteStatement& aStatement,
                                            const TCommonBookmark& aBookmark,
                                            std::optional<int32_t> aNewParentID) const {
    const bool done =
        BindBookmark(aStatement, aBookmark, aNewParentID) > 0 && StepStatement(aStatement) == SQLITE_DONE;
    const int64_t id = done ? LastInsertRowID() : 0;
    static_cast<void>(ResetStatement(aStatement));
    sqlite3_clear_bindings(aStatement.Handle());
    return id;
}

bool TCommonBookmarksDBThread::AppendBookmark(TCommonBookmark& aBookmark, bool aUseTransaction) {
    const TDBMutexLock dbLock(*this);
    if (!dbLock.Owned() || Terminated() || IsFailed())
        return false;
    // Without a transaction of its own the row joins the caller's, or is written on its own.
    std::optional<TTransaction> transaction;
    if (aUseTransaction && !transaction.emplace(*this).Open())
        return false;
    const TBusyStatus busy(*this);
    bool result = false;
    {
        TSQLiteStatement statement;
        if (PrepareStatement(Statements().Insert, statement)) {
            const int64_t id = InsertRow(statement, aBookmark, std::nullopt);
            if (id != 0)
                aBookmark.FID = static_cast<int32_t>(id);
            result = id != 0;
        }
    }
    return transaction ? transaction->Finish(result) : result;
}

bool TCommonBookmarksDBThread::ReplaceAllBookmarks() {
    const TCriticalSectionLock lock(RsltBookmarkListCS);
    if (!lock.Owned() || Terminated() || IsFailed() || RsltBookmarkListID != WHOLE_TREE)
        return false;
    TTransaction transaction(*this);
    if (!transaction.Open())
        return false;
    const TBusyStatus busy(*this);
    bool ok = false;
    {
        TSQLiteStatement touchRoot;
        TSQLiteStatement insert;
        ok = ExecSQL(Statements().ClearAllButRoot) && PrepareStatement(Statements().TouchRoot, touchRoot) &&
             BindText(touchRoot, 1, DateTimeToDBStr(UTCNow())) && BindInt64(touchRoot, 2, FRootBookmarkID) &&
             StepStatement(touchRoot) == SQLITE_DONE && PrepareStatement(Statements().Insert, insert);

        // The children of every parent in list order. The walk goes by these links rather than by the
        // order of the ids, so that a folder moved into a folder made after it keeps its contents.
        QHash<int32_t, std::vector<const TCommonBookmark*>> children;
        if (RsltBookmarkList) {
            for (int32_t i = 0; i < RsltBookmarkList->Count(); ++i) {
                const TCommonBookmark* bookmark = RsltBookmarkList->Items[i];
                if (bookmark != nullptr && bookmark->FParentID != -1 && bookmark->FID != FRootBookmarkID)
                    children[bookmark->FParentID].push_back(bookmark);
            }
        }
        struct TFrame {
            const std::vector<const TCommonBookmark*>* Items;
            size_t Next;
            int32_t NewParentID;
        };
        static const std::vector<const TCommonBookmark*> none;
        std::vector<TFrame> stack;
        QSet<int32_t> walked {FRootBookmarkID};
        const auto childrenOf = [&](int32_t aID) {
            const auto found = children.constFind(aID);
            return found == children.constEnd() ? &none : &found.value();
        };
        stack.push_back({childrenOf(FRootBookmarkID), 0, FRootBookmarkID});
        while (ok && !stack.empty() && !Terminated()) {
            TFrame& frame = stack.back();
            if (frame.Next >= frame.Items->size()) {
                stack.pop_back();
                continue;
            }
            const TCommonBookmark* bookmark = (*frame.Items)[frame.Next++];
            const int64_t newID = InsertRow(insert, *bookmark, frame.NewParentID);
            // A lost row must not pass for a saved tree: the whole save is undone instead.
            ok = newID != 0;
            if (ok && bookmark->FBookmarkType == TCommonBookmark::BOOKMARK_FOLDER &&
                !walked.contains(bookmark->FID)) {
                walked.insert(bookmark->FID);
                stack.push_back({childrenOf(bookmark->FID), 0, static_cast<int32_t>(newID)});
            }
        }
    }
    return transaction.Finish(ok && !Terminated());
}

void TCommonBookmarksDBThread::ImportAllBookmarks(plat::HWND aHandle) {
    const TDBMutexLock dbLock(*this);
    const TCriticalSectionLock lock(RsltBookmarkListCS, dbLock.Owned());
    bool result = false;
    if (lock.Owned() && !FPendingImports.empty()) {
        std::unique_ptr<TBookmarkList> tree = std::move(FPendingImports.front());
        FPendingImports.pop_front();
        // The tree goes through the result list for the write; what a load left there for its
        // window is put back afterwards.
        std::unique_ptr<TBookmarkList> loaded = std::exchange(RsltBookmarkList, std::move(tree));
        const int32_t loadedID = std::exchange(RsltBookmarkListID, WHOLE_TREE);
        const bool loadedOwned = std::exchange(FRsltOwned, false);
        result = ReplaceAllBookmarks();
        RsltBookmarkList = std::move(loaded);
        RsltBookmarkListID = loadedID;
        FRsltOwned = loadedOwned;
    }
    PostReply(aHandle, BMM_ALL_IMPORTED, result);
}

bool TCommonBookmarksDBThread::SavePendingBookmarks() {
    const TDBMutexLock dbLock(*this);
    const TCriticalSectionLock listLock(BmkListCS);
    const TCriticalSectionLock pendingLock(HasPendingBookmarksCS);
    if (!dbLock.Owned() || !listLock.Owned() || !pendingLock.Owned() || Terminated() || IsFailed() ||
        !FBmkList || FBmkList->Count() == 0)
        return false;
    TTransaction transaction(*this);
    if (!transaction.Open())
        return false;
    FHasPendingBookmarks = false;
    // Every queued bookmark is tried, so that one bad row costs only itself; the reply then says
    // that the batch was not saved whole.
    bool allWritten = true;
    for (int32_t i = 0; i < FBmkList->Count(); ++i) {
        TCommonBookmark* bookmark = FBmkList->Items[i];
        if (bookmark == nullptr || !AppendBookmark(*bookmark, false))
            allWritten = false;
    }
    FBmkList->ClearAndFree();
    FBmkList.reset();
    return transaction.Finish(true) && allWritten;
}

void TCommonBookmarksDBThread::LoadTree(plat::HWND aHandle) {
    int32_t count = 0;
    {
        const TDBMutexLock dbLock(*this);
        const TCriticalSectionLock lock(RsltBookmarkListCS);
        if (dbLock.Owned() && lock.Owned() && !Terminated() && !IsFailed()) {
            SetStatus(DBSTATUS_BUSY);
            TSQLiteStatement statement;
            if (PrepareStatement(Statements().ReadTree, statement)) {
                ClearResults();
                RsltBookmarkList = std::make_unique<TBookmarkList>();
                RsltBookmarkListID = WHOLE_TREE;
                FRsltOwned = true;
                while (StepStatement(statement) == SQLITE_ROW && !Terminated()) {
                    if (std::unique_ptr<TCommonBookmark> bookmark = ReadBookmark(statement)) {
                        RsltBookmarkList->AddOwned(std::move(bookmark));
                        ++count;
                    }
                }
            }
            SetStatus(DBSTATUS_READY);
        }
        PostReply(aHandle, BMM_TREE_LOADED, count > 0);
    }
}

bool TCommonBookmarksDBThread::FindOrCreateRoot() {
    SetStatus(DBSTATUS_BUSY);
    int64_t id = 0;
    {
        TSQLiteStatement statement;
        if (PrepareStatement(Statements().FindRoot, statement) && StepStatement(statement) == SQLITE_ROW)
            id = statement.ColumnInt64(0);
    }
    SetStatus(DBSTATUS_READY);
    if (id == 0) {
        std::unique_ptr<TCommonBookmark> root = NewBookmark();
        root->SetRoot();
        if (!AppendBookmark(*root, true))
            return false;
        id = root->FID;
    }
    FRootBookmarkID = static_cast<int32_t>(id);
    return FRootBookmarkID != 0;
}

std::optional<QString> TCommonBookmarksDBThread::EncryptField(const QString& aText) const {
    return FPasswordKeys ? EncryptStoredPassword(aText, *FPasswordKeys) : EncryptStoredPassword(aText);
}

QString TCommonBookmarksDBThread::DecryptField(const QString& aStored) const {
    return FPasswordKeys ? DecryptStoredPassword(aStored, *FPasswordKeys) : DecryptStoredPassword(aStored);
}

void TCommonBookmarksDBThread::PostReply(plat::HWND aHandle, plat::UINT aMsg, bool aResult,
                                         plat::LPARAM aLParam) const {
    if (aHandle != 0 && !Terminated())
        static_cast<void>(plat::PostMessage(aHandle, aMsg, aResult ? 1 : 0, aLParam));
}

bool TCommonBookmarksDBThread::HandleRequest(const plat::MSG& aMsg) {
    switch (aMsg.message) {
    case BMM_IMPORT_ALL:
        ImportAllBookmarks(static_cast<plat::HWND>(aMsg.wParam));
        return true;
    case BMM_SAVE_PENDING: {
        const bool result = ReplyResult([this] { return SavePendingBookmarks(); });
        SendDMMessage(BMM_PENDING_SAVED, result ? 1 : 0, 0);
        return true;
    }
    case BMM_LOAD_TREE:
        LoadTree(static_cast<plat::HWND>(aMsg.wParam));
        return true;
    case BMM_UPDATE_BOOKMARK: {
        const bool result = ReplyResult([this] { return UpdateNextBookmark(); });
        PostReply(static_cast<plat::HWND>(aMsg.wParam), BMM_BOOKMARK_UPDATED, result);
        return true;
    }
    case BMM_DELETE_BOOKMARK:
        PostReply(static_cast<plat::HWND>(aMsg.lParam), BMM_BOOKMARK_DELETED,
                  SyncBookmarkDeletion(static_cast<int32_t>(aMsg.wParam)));
        return true;
    default:
        return TCommonCacheDBThread::HandleRequest(aMsg);
    }
}
