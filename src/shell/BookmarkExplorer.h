#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include <QWidget>

#include "core/BaseThread.h"
#include "platform/base/WinTypes.h"
#include "shell/BookmarkFolderRequests.h"

class QIcon;
class QListWidget;
class QListWidgetItem;
class QMenu;
class TCommonBookmark;

namespace plat {
class TMessageReceiver;
}

// What a bookmark explorer needs of one kind of bookmark (web pages, IRC servers): its store and
// its editing. Kind-neutral, so that every kind's explorer is the same panel.
class TBookmarkExplorerSource {
public:
    virtual ~TBookmarkExplorerSource() = default;
    // -1 without a store.
    [[nodiscard]] virtual int32_t RootBookmarkID() = 0;
    // The folder with its children, read on the loader thread; a folder that is gone gives the root
    // with aReplaced set.
    [[nodiscard]] virtual bool
    SelectParentBookmark(int32_t aParentID, std::unique_ptr<TCommonBookmark>& aFolder, bool& aReplaced) = 0;
    // Asks the store to delete a row (a folder with its subtree) and to answer aHandle.
    [[nodiscard]] virtual bool DeleteBookmark(int32_t aID, plat::HWND aHandle) = 0;
    // An empty bookmark of the kind, to copy one into.
    [[nodiscard]] virtual std::unique_ptr<TCommonBookmark> NewBookmark() const = 0;
    // Edits a copy of a bookmark in the kind's dialog; true when the user confirmed.
    [[nodiscard]] virtual bool EditBookmark(TCommonBookmark& aBookmark, QWidget* aParent) = 0;
    // Asks the store to take an edited bookmark and to answer aHandle.
    [[nodiscard]] virtual bool UpdateBookmark(const TCommonBookmark& aBookmark, plat::HWND aHandle) = 0;
    // The caption of the row that adds the current target ("Add this server to bookmarks").
    [[nodiscard]] virtual QString AddItemCaption() const = 0;
    // The picture of a row: the kind's own (a site icon) or the style's folder and file pictures.
    [[nodiscard]] virtual QIcon IconOf(const TCommonBookmark& aBookmark) const;
    // Kinds whose bookmarks are addresses take links dropped from pages and other programs.
    [[nodiscard]] virtual bool TakesDroppedLinks() const { return false; }
    // Stores a dropped link as the last bookmark of folder aParentID at once; false when not stored.
    [[nodiscard]] virtual bool InsertLink(int32_t /*aParentID*/, const QString& /*aURI*/,
                                          const QString& /*aName*/) {
        return false;
    }
};

// The name box of a folder ("Edit folder", filled with its name); true, with the folder renamed, when
// a name that is not blank was confirmed.
[[nodiscard]] bool EditBookmarkFolderName(TCommonBookmark& aFolder, QWidget* aParent);

// Loads one folder at a time for an explorer, off its thread, and tells it when the folder is ready.
class TBookmarkLoaderThread final : public TBaseThread {
public:
    // Thread request: load the folder whose id is lParam, for the request numbered wParam.
    static constexpr plat::UINT LOAD_FOLDER = 0x8180;
    // Reply to the explorer: wParam the result, lParam 1 when the folder was replaced by the root.
    static constexpr plat::UINT FOLDER_LOADED = 0x8075;

    TBookmarkLoaderThread(TBookmarkExplorerSource& aSource, plat::HWND aExplorer);
    ~TBookmarkLoaderThread() override;

    // Hands the folder last loaded over with the number of the request it answers; nullptr when
    // none waits.
    [[nodiscard]] std::unique_ptr<TCommonBookmark> TakeFolder(uint32_t& aRequest);

protected:
    void Execute() override;
    void ReleaseUIReferences() override;

private:
    TBookmarkExplorerSource& FSource;
    std::atomic<plat::HWND> FExplorer;
    std::mutex FResultLock;
    std::unique_ptr<TCommonBookmark> FFolder;
    uint32_t FFolderRequest = 0;
};

// One folder of bookmarks as a list: the add row, the way up, the folders and the bookmarks with
// their pictures. A folder opens on a click; a bookmark is handed to OnItemClick on a click (or a
// double click or Enter when OpensOnDoubleClick), to OnItemMiddleClick on a middle click. Links dropped on a
// folder row go into that folder, elsewhere into the folder on show. The context menu opens (also in
// private mode, where the host has one), edits and deletes (after asking) the selected entry and
// opens the bookmark manager; an edit or deletion the store refuses is told.
class TBookmarkExplorer : public QWidget {
    Q_OBJECT

public:
    TBookmarkExplorer(std::unique_ptr<TBookmarkExplorerSource> aSource, QWidget* aParent = nullptr);
    ~TBookmarkExplorer() override;

    // Starts the loader and shows the root.
    void AfterCreation();
    // Shows folder aParentID (the root for a negative id); the panel waits until it is loaded.
    void LoadFolder(int32_t aParentID);
    // Loads the folder on show again, to show what the store changed.
    void Refresh();
    void SetOpensOnDoubleClick(bool aValue) { FOpensOnDoubleClick = aValue; }
    // The add row is greyed and does nothing while false (the target is a bookmark already).
    void SetCanAddItem(bool aValue);
    [[nodiscard]] bool CanAddItem() const { return FCanAddItem; }

    // The framework's events; each may stay unset.
    std::function<void()> OnAddItem;
    std::function<void(const TCommonBookmark& aBookmark)> OnItemClick;
    std::function<void(const TCommonBookmark& aBookmark)> OnItemMiddleClick;
    // Set by hosts that have a private mode: the menu then offers to open a bookmark in it.
    std::function<void(const TCommonBookmark& aBookmark)> OnItemOpenPrivate;
    std::function<void()> OnManageBookmarks;

    // The folder on show (its children are the rows), nullptr before the first load.
    [[nodiscard]] const TCommonBookmark* DisplayedFolder() const { return FFolder.get(); }
    // From a folder request until its answer: clicks on rows are ignored meanwhile.
    [[nodiscard]] bool Waiting() const { return FRequests.Waiting(); }
    [[nodiscard]] QListWidget* List() const { return FList; }
    // The bookmark a row shows; nullptr for the add row and the way up.
    [[nodiscard]] const TCommonBookmark* BookmarkOf(const QListWidgetItem* aRow) const;
    // The folder a link dropped on aRow goes into: a folder row's folder, else the folder on show;
    // -1 before the first load.
    [[nodiscard]] int32_t DropFolderOf(const QListWidgetItem* aRow) const;
    // What a click on a row does.
    void ActivateRow(QListWidgetItem* aRow);
    void EditRow(QListWidgetItem* aRow);
    // Asks first; the store deletes a folder with everything in it.
    void DeleteRow(QListWidgetItem* aRow);
    // The context menu of aRow (nullptr off the rows), as it opens.
    [[nodiscard]] std::unique_ptr<QMenu> MenuOf(QListWidgetItem* aRow);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void FolderLoaded(bool aResult, bool aReplaced);
    // The store's answer to an edit or a deletion.
    void StoreAnswered(bool aDone);
    void ShowFolder();
    void ShowMenu(const QPoint& aPos);
    using TOpen = std::function<void(const TCommonBookmark& aBookmark)>;
    // Hands a bookmark row (not a folder) to aOpen.
    void OpenRow(QListWidgetItem* aRow, const TOpen& aOpen);
    // Whether a drag event's data holds a link the source takes; a drop then stores it.
    [[nodiscard]] bool DragEvent(QEvent* aEvent);
    void UpdateCursor();

    std::unique_ptr<TBookmarkExplorerSource> FSource;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::unique_ptr<TBookmarkLoaderThread> FThread;
    std::unique_ptr<TCommonBookmark> FFolder;
    TBookmarkFolderRequests FRequests;
    QListWidget* FList = nullptr;
    bool FOpensOnDoubleClick = false;
    bool FCanAddItem = true;
};
