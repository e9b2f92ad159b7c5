#pragma once

#include <memory>

#include "ui/ChildForm.h"

class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TBookmark;
class TBookmarkAccess;

namespace plat {
class TMessageReceiver;
}

// Where a new bookmark goes: the tree of all bookmark folders under "Bookmarks" (the bookmark's
// parent selected at first), the bookmark's
// name and address to change, and buttons that add a folder under the selected one or delete the
// selected folder with everything in it (after asking). OK stores the bookmark in the selected
// folder; folders change in the store at once.
class TBookmarkFolderSelector : public TChildForm {
    Q_OBJECT

public:
    TBookmarkFolderSelector(TBookmarkAccess& aStore, const TBookmark& aBookmark, QWidget* aParent = nullptr);
    ~TBookmarkFolderSelector() override;

    // Asks the store for the folders; false when it cannot be asked.
    [[nodiscard]] bool RequestFolders();
    void UpdateTranslation() override;

    // For tests: the tree once filled, the edits, and what the buttons do.
    [[nodiscard]] QTreeWidget* Tree() const { return FTree; }
    [[nodiscard]] bool Filled() const { return FFilled; }
    [[nodiscard]] QLineEdit* NameEdit() const { return FNameEdt; }
    [[nodiscard]] QLineEdit* AddressEdit() const { return FURIEdt; }
    [[nodiscard]] QPushButton* OkButton() const { return FOkBtn; }
    // The folder id a tree node stands for.
    [[nodiscard]] static int32_t FolderIDOf(const QTreeWidgetItem* aNode);
    // Adds a folder under the selected one and shows the tree again.
    void AddFolderNamed(const QString& aName);
    // Stores the bookmark in the selected folder and closes with OK; false when it was not stored.
    [[nodiscard]] bool InsertBookmark();

private:
    void FoldersLoaded(bool aResult);
    void AddFolder();
    void RemoveFolder();
    void UpdateButtons();

    TBookmarkAccess& FStore;
    std::unique_ptr<TBookmark> FBookmark;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    bool FFilled = false;
    QTreeWidget* FTree = nullptr;
    QToolButton* FAddFolderBtn = nullptr;
    QToolButton* FRemoveFolderBtn = nullptr;
    QLineEdit* FNameEdt = nullptr;
    QLineEdit* FURIEdt = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
};

class TBookmarkFolderSelectorLauncher {
public:
    // Shows the selector for aBookmark (the caller's copy is not changed); true when it was stored.
    static bool Execute(TBookmarkAccess& aStore, const TBookmark& aBookmark, QWidget* aParent);
};
