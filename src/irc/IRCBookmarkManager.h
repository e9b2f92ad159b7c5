#pragma once

#include <memory>
#include <vector>

#include "ui/ChildForm.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TBookmarkList;
class TDownloadManager;
class TIRCBookmark;

namespace plat {
class TMessageReceiver;
}

// All IRC server bookmarks at once: folders and servers in a tree that the user arranges, adds to,
// edits, deletes from (after asking), imports XBEL files into and exports; OK saves the whole tree
// in the store and closes once the store has taken it. A failed save keeps the window and its edits.
class TIRCBookmarkManager : public TChildForm {
    Q_OBJECT

public:
    TIRCBookmarkManager(TDownloadManager& aHub, QWidget* aParent = nullptr);
    ~TIRCBookmarkManager() override;

    // Asks the store for the tree; false when it cannot be asked.
    [[nodiscard]] bool RequestBookmarks();
    void UpdateTranslation() override;

    // For tests and the explorer: the tree, and what the buttons do on the selected node.
    [[nodiscard]] QTreeWidget* Tree() const { return FTree; }
    [[nodiscard]] QTreeWidgetItem* RootNode() const { return FRootNode; }
    [[nodiscard]] bool Loaded() const { return FLoaded; }
    // The bookmark a node shows.
    [[nodiscard]] TIRCBookmark* BookmarkOf(const QTreeWidgetItem* aNode) const;
    // Adds aBookmark (a folder or a server) as the last child of aParent, or after the selected node.
    QTreeWidgetItem* AddNode(QTreeWidgetItem* aParent, std::unique_ptr<TIRCBookmark> aBookmark);
    void DeleteNode(QTreeWidgetItem* aNode);
    // Merges an XBEL file's folders and servers under the root; false when it cannot be read.
    [[nodiscard]] bool ImportFile(const QString& aPath);
    // Writes the tree, without passwords, to aPath.
    [[nodiscard]] bool ExportFile(const QString& aPath) const;
    // The tree in the store's order: by parent, then position, each node linked by id.
    void CollectTree(TBookmarkList& aList) const;
    // Hands the tree to the store; the window closes once the store answers that it saved it.
    void SaveBookmarks();

private:
    void TreeLoaded(bool aResult);
    void AllSaved(bool aResult);
    void AddFolder();
    void AddServer();
    void EditSelected();
    void DeleteSelected();
    void ImportXBEL();
    void ExportXBEL();
    void UpdateButtons();
    // The folder a new node goes into: the selected folder, or the selected server's folder.
    [[nodiscard]] QTreeWidgetItem* TargetFolder() const;
    void ShowNode(QTreeWidgetItem* aNode) const;

    TDownloadManager& FHub;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::vector<std::unique_ptr<TIRCBookmark>> FBookmarks;
    // The tree handed to the store, alive until it answers.
    std::unique_ptr<TBookmarkList> FSaving;
    int32_t FRootID = 0;
    bool FLoaded = false;
    QTreeWidget* FTree = nullptr;
    QTreeWidgetItem* FRootNode = nullptr;
    QPushButton* FAddFolderBtn = nullptr;
    QPushButton* FAddBtn = nullptr;
    QPushButton* FEditBtn = nullptr;
    QPushButton* FDeleteBtn = nullptr;
    QPushButton* FImportBtn = nullptr;
    QPushButton* FExportBtn = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
};

// Opens the IRC bookmark manager at 80% of the screen, modally.
class TIRCBookmarkManagerViewer {
public:
    // True when the user saved the tree.
    static bool Execute(TDownloadManager& aHub, QWidget* aParent);
};
