#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "ui/ChildForm.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TBookmarkList;
class TCommonBookmark;
class TOwnedBookmarkList;
class TServerBookmarkFileWorker;
class QByteArray;

namespace plat {
class TMessageReceiver;
}

// What a server bookmark manager needs of one kind of server bookmark (IRC networks, FTP sites): its
// store, its connect dialog and its XBEL form.
class TServerBookmarkManagerSource {
public:
    virtual ~TServerBookmarkManagerSource() = default;
    // Asks the store for the whole tree, answered to aHandle.
    [[nodiscard]] virtual bool SelectAll(plat::HWND aHandle) = 0;
    [[nodiscard]] virtual bool CopyAllResults(TBookmarkList& aList) = 0;
    [[nodiscard]] virtual int32_t RootBookmarkID() = 0;
    // Hands the whole tree to the store, answered to aHandle.
    [[nodiscard]] virtual bool SaveAll(plat::HWND aHandle, const TBookmarkList& aList) = 0;
    [[nodiscard]] virtual std::unique_ptr<TCommonBookmark> NewBookmark() const = 0;
    // The kind's connect dialog with the name row, over aServer's settings when aEditing, else from
    // the dialog's defaults; true, with aServer changed, on OK.
    [[nodiscard]] virtual bool EditServer(TCommonBookmark& aServer, bool aEditing, QWidget* aParent) = 0;
    // The tree below aRootID as an XBEL file, without passwords. This and ReadXBEL run on the
    // manager's file thread: they touch nothing but their arguments.
    [[nodiscard]] virtual QByteArray WriteXBEL(const TBookmarkList& aList, int32_t aRootID) const = 0;
    // An XBEL file's folders and servers below a folder named aRootName (parent -1).
    [[nodiscard]] virtual bool ReadXBEL(const QByteArray& aXBEL, const QString& aRootName,
                                        TBookmarkList& aList) const = 0;
};

// All server bookmarks of a kind at once: folders and servers in a tree that the user arranges,
// adds to, edits, deletes from (after asking), moves up and down, imports XBEL files into and exports; OK
// saves the whole tree in the store and closes once the store has taken it. A failed save keeps the window
// and its edits. XBEL files are read and written on a thread of their own, one at a time; meanwhile
// the window stays live but takes no other file and no OK.
class TServerBookmarkManager : public TChildForm {
    Q_OBJECT

public:
    TServerBookmarkManager(std::unique_ptr<TServerBookmarkManagerSource> aSource, QWidget* aParent = nullptr);
    ~TServerBookmarkManager() override;

    // Asks the store for the tree; false when it cannot be asked.
    [[nodiscard]] bool RequestBookmarks();
    void UpdateTranslation() override;

    // For tests and the explorer: the tree, and what the buttons do on the selected node.
    [[nodiscard]] QTreeWidget* Tree() const { return FTree; }
    [[nodiscard]] QTreeWidgetItem* RootNode() const { return FRootNode; }
    [[nodiscard]] bool Loaded() const { return FLoaded; }
    // The bookmark a node shows.
    [[nodiscard]] TCommonBookmark* BookmarkOf(const QTreeWidgetItem* aNode) const;
    // Adds aBookmark (a folder or a server) as the last child of aParent.
    QTreeWidgetItem* AddNode(QTreeWidgetItem* aParent, std::unique_ptr<TCommonBookmark> aBookmark);
    void DeleteNode(QTreeWidgetItem* aNode);
    // Moves aNode aStep places among its siblings (-1 up, 1 down).
    void MoveNode(QTreeWidgetItem* aNode, int aStep);
    // Starts reading an XBEL file whose folders and servers then join the root in a folder of their
    // own, or writing the tree, without passwords, to aPath; false, starting nothing, before the tree
    // is loaded or while a file is at work. OnFileJobDone tells the outcome; the buttons also tell
    // the user.
    [[nodiscard]] bool StartImport(const QString& aPath);
    [[nodiscard]] bool StartExport(const QString& aPath);
    [[nodiscard]] bool FileJobRunning() const { return FFileWorker != nullptr; }
    // The tree in the store's order: by parent, then position, each node linked by id.
    void CollectTree(TBookmarkList& aList) const;
    // Hands the tree to the store; the window closes once the store answers that it saved it.
    void SaveBookmarks();

    // A file job ended: whether it read or wrote, and whether it succeeded.
    std::function<void(bool aImport, bool aSucceeded)> OnFileJobDone;

private:
    void TreeLoaded(bool aResult);
    void AllSaved(bool aResult);
    void AddFolder();
    void AddServer();
    void EditSelected();
    void DeleteSelected();
    void MoveSelectedUp();
    void MoveSelectedDown();
    void ImportXBEL();
    void ExportXBEL();
    void StartFileWorker(std::unique_ptr<TServerBookmarkFileWorker> aWorker);
    void FileWorkerDone();
    void MergeImported(const TBookmarkList& aImported);
    void UpdateButtons();
    // The folder a new node goes into: the selected folder, or the selected server's folder.
    [[nodiscard]] QTreeWidgetItem* TargetFolder() const;
    void ShowNode(QTreeWidgetItem* aNode) const;

    std::unique_ptr<TServerBookmarkManagerSource> FSource;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::vector<std::unique_ptr<TCommonBookmark>> FBookmarks;
    // The tree handed to the store, alive until it answers.
    std::unique_ptr<TBookmarkList> FSaving;
    std::unique_ptr<TServerBookmarkFileWorker> FFileWorker;
    // The running file job came from a button, so its outcome is shown.
    bool FAnnounceFileResult = false;
    int32_t FRootID = 0;
    bool FLoaded = false;
    QTreeWidget* FTree = nullptr;
    QTreeWidgetItem* FRootNode = nullptr;
    QPushButton* FAddFolderBtn = nullptr;
    QPushButton* FAddBtn = nullptr;
    QPushButton* FEditBtn = nullptr;
    QPushButton* FDeleteBtn = nullptr;
    QPushButton* FUpBtn = nullptr;
    QPushButton* FDownBtn = nullptr;
    QPushButton* FImportBtn = nullptr;
    QPushButton* FExportBtn = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
};

// Opens a manager at 80% of aParent's screen, modally, once the store has been asked for the tree;
// true when the user saved the tree.
[[nodiscard]] bool ExecuteServerBookmarkManager(TServerBookmarkManager& aManager, QWidget* aParent);
