#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>

#include <QString>

#include "core/CriticalSectionWrapper.h"
#include "core/FastList.h"
#include "core/StoredPassword.h"
#include "storage/CommonCacheDBThread.h"

class TBookmarkList;
class TCommonBookmark;

// Base of the web, FTP and IRC bookmark stores. Each keeps one tree in its table "bookmarks": one
// root (parent -1), folders and bookmarks, ordered by a position among the children of one parent.
// The base carries the result list through which a whole tree travels between the store thread and
// the bookmark manager, the queue of bookmarks to add, the update queue, and every request that all
// three stores answer; each store supplies its statements and the binding and reading of its rows.
class TCommonBookmarksDBThread : public TCommonCacheDBThread {
public:
    // RsltBookmarkListID of a result list that holds a whole tree.
    static constexpr int32_t WHOLE_TREE = std::numeric_limits<int32_t>::min();

    explicit TCommonBookmarksDBThread(TDownloadManagerServices* aDownloadManagerObj);
    ~TCommonBookmarksDBThread() override;

    // Copy-outs, called on the window's thread after a load. The bookmarks handed over belong to the
    // caller from then on.
    // Appends the whole loaded tree to aRsltList (its present items stay).
    [[nodiscard]] bool CopyAllResults(TBookmarkList& aRsltList);
    // Replaces the children of aParentBookmark by the result list when it holds aParentID's children.
    [[nodiscard]] bool CopyResultsParentID(int32_t aParentID, TCommonBookmark* aParentBookmark);
    // Hands the first result bookmark over when aID is negative or the result list's id.
    [[nodiscard]] bool CopySingleResult(std::unique_ptr<TCommonBookmark>& aBookmark, int32_t aID);
    // Hands an edited tree, sorted by parent id and position, to the store thread, which replaces
    // every row but the root by it and answers BMM_ALL_IMPORTED to aHandle. The caller keeps owning
    // the bookmarks and keeps them alive until that reply. Each call's tree waits for its own
    // request, so neither another save nor a load in between takes its place.
    [[nodiscard]] bool SaveAllResults(plat::HWND aHandle, const TBookmarkList& aList);
    // Queues a bookmark for adding; one BMM_SAVE_PENDING covers everything queued before the store
    // thread takes it.
    void AddPendingBookmark(std::unique_ptr<TCommonBookmark> aBookmark);

    // Queues a copy of aBookmark for an update of its row; every call gets its own BMM_BOOKMARK_UPDATED
    // reply with its own result.
    [[nodiscard]] bool AsyncBookmarkUpdate(const TCommonBookmark* aBookmark, plat::HWND aHandle);
    // Deletes a row, a folder with its subtree, on the caller's thread; false for an id of 0 or less.
    [[nodiscard]] bool SyncBookmarkDeletion(int32_t aID);
    // Loads the folder aParentID with its children into aBookmark, on the caller's thread; a folder
    // that is gone is replaced by the root (aReplaced true).
    [[nodiscard]] bool SelectParentBookmark(int32_t aParentID, std::unique_ptr<TCommonBookmark>& aBookmark,
                                            bool& aReplaced);

    // The keys of the stored passwords; the process's own unless set before Start.
    void SetPasswordKeys(const TStoredPasswordKeys& aKeys) { FPasswordKeys = aKeys; }

    // 0 until the tables are open.
    [[nodiscard]] int32_t RootBookmarkID() const { return FRootBookmarkID; }

protected:
    // The statements of a store's table, in its own column names.
    struct TStatements {
        QString FindRoot;
        QString Insert;
        QString Update;
        QString Delete;
        QString ReadOne;
        QString ReadChildren;
        QString ReadTree;
        QString ClearAllButRoot;
        QString TouchRoot;
    };

    [[nodiscard]] virtual const TStatements& Statements() const = 0;
    [[nodiscard]] virtual std::unique_ptr<TCommonBookmark> NewBookmark() const = 0;
    // Binds the row's columns from parameter 1 on: with aNewParentID the row goes under that parent
    // stamped with the present UTC time, otherwise it keeps its own parent and time. Answers the number
    // of parameters bound, 0 on failure (a bookmark of another kind included).
    [[nodiscard]] virtual int BindBookmark(const TSQLiteStatement& aStatement,
                                           const TCommonBookmark& aBookmark,
                                           std::optional<int32_t> aNewParentID) const = 0;
    // A bookmark made from the current row; nullptr when it cannot be read.
    [[nodiscard]] virtual std::unique_ptr<TCommonBookmark>
    ReadBookmark(const TSQLiteStatement& aStatement) const = 0;
    // Whether an update must carry a name (and for servers a host).
    [[nodiscard]] virtual bool UpdateNeedsContent() const { return true; }
    // Whether SelectParentBookmark finds an empty folder (the web store) or answers false for it.
    [[nodiscard]] virtual bool EmptyFolderIsFound() const { return false; }

    // Replaces every row but the root by the tree in the result list.
    [[nodiscard]] virtual bool ReplaceAllBookmarks();
    // Inserts one row; its new id lands in aBookmark.FID.
    [[nodiscard]] virtual bool AppendBookmark(TCommonBookmark& aBookmark, bool aUseTransaction);

    bool HandleRequest(const plat::MSG& aMsg) override;

    // Reads the root's id, or writes a new root when there is none; false when the store has no root.
    [[nodiscard]] bool FindOrCreateRoot();
    void SetRootBookmarkID(int32_t aID) { FRootBookmarkID = aID; }
    // Steps an insert prepared with Statements().Insert; the new row id or 0. The statement is reset and
    // its bindings cleared in every case.
    [[nodiscard]] int64_t InsertRow(const TSQLiteStatement& aStatement, const TCommonBookmark& aBookmark,
                                    std::optional<int32_t> aNewParentID) const;
    // A password in its stored form; nothing when it cannot be protected (the row is then not written).
    [[nodiscard]] std::optional<QString> EncryptField(const QString& aText) const;
    [[nodiscard]] QString DecryptField(const QString& aStored) const;
    void PostReply(plat::HWND aHandle, plat::UINT aMsg, bool aResult, plat::LPARAM aLParam = 0) const;

private:
    // Drops the result list; frees its bookmarks only when the store made them and nobody took them.
    void ClearResults();
    void ClearPendingBookmarks();
    void LoadTree(plat::HWND aHandle);
    void ImportAllBookmarks(plat::HWND aHandle);
    [[nodiscard]] bool SavePendingBookmarks();
    [[nodiscard]] bool UpdateNextBookmark();
    [[nodiscard]] bool DeleteBookmark(int32_t aID);
    [[nodiscard]] bool ReadChildren(TCommonBookmark& aParent, int32_t& aCount);

    std::optional<TStoredPasswordKeys> FPasswordKeys;
    TCriticalSectionWrapper BmkListCS;
    TCriticalSectionWrapper HasPendingBookmarksCS;
    TCriticalSectionWrapper RsltBookmarkListCS;
    TCriticalSectionWrapper BookmarkCS;
    std::unique_ptr<TBookmarkList> RsltBookmarkList;
    int32_t RsltBookmarkListID = WHOLE_TREE;
    // The result list holds bookmarks the store made (a load), not a window's (SaveAllResults).
    bool FRsltOwned = false;
    int32_t FRootBookmarkID = 0;
    // Owns its bookmarks.
    std::unique_ptr<TFastList<TCommonBookmark>> FBmkList;
    bool FHasPendingBookmarks = false;
    // Copies waiting for BMM_UPDATE_BOOKMARK, one per request, oldest first.
    std::deque<std::unique_ptr<TCommonBookmark>> FBookmarkUpdates;
    // Trees waiting for BMM_IMPORT_ALL, one per SaveAllResults, oldest first; under
    // RsltBookmarkListCS. The bookmarks stay their window's.
    std::deque<std::unique_ptr<TBookmarkList>> FPendingImports;
};
