#pragma once

#include <memory>

#include "core/MessageConfigRecords.h"
#include "platform/base/WinTypes.h"
#include "ui/ChildForm.h"

class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFeedFolderSelectorInfo;
class TFeedFolderSelectorThread;
class TFeedFolderStore;
struct TFeedFolder;
namespace plat {
class TMessageReceiver;
}

// Where a feed found on a page is subscribed: the tree of the feed folders (folders only, the
// root expanded and selected at first), the subscription's name and address to change, and
// buttons that add a folder under the selected one or delete the selected folder (after asking).
// OK stores the subscription in the selected folder. Every store call runs on the selector's own
// worker, which reads the folders as soon as it is ready; while a folder change or the
// subscription is being stored the selector refuses to close.
class TFeedFolderSelector final : public TChildForm {
    Q_OBJECT

public:
    TFeedFolderSelector(TFeedFolderStore& aStore, const TFeedSubscription& aSubscription,
                        QWidget* aParent = nullptr);
    ~TFeedFolderSelector() override;

    void UpdateTranslation() override;

    // For tests: the tree once loaded, whether the worker is on a request, the edits and buttons,
    // and what the buttons do.
    [[nodiscard]] QTreeWidget* Tree() const { return FTree; }
    [[nodiscard]] bool Loaded() const { return FLoaded; }
    [[nodiscard]] bool Saving() const { return FSaving; }
    [[nodiscard]] bool Waiting() const { return FWaiting; }
    [[nodiscard]] QLineEdit* NameEdit() const { return FNameEdt; }
    [[nodiscard]] QLineEdit* AddressEdit() const { return FURIEdt; }
    [[nodiscard]] QPushButton* OkButton() const { return FOkBtn; }
    [[nodiscard]] QToolButton* AddFolderButton() const { return FAddFolderBtn; }
    [[nodiscard]] QToolButton* RemoveFolderButton() const { return FRemoveFolderBtn; }
    [[nodiscard]] static int32_t FolderIDOf(const QTreeWidgetItem* aNode);
    // Adds a folder named aName under the selected one and selects it once shown.
    void AddFolderNamed(const QString& aName);
    // Deletes the selected folder without asking; its parent is selected once the tree is shown.
    void RemoveSelectedFolder();
    // Stores the subscription in the selected folder; the answer closes the selector.
    void Subscribe();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void Answered(plat::UINT aMsg, bool aDone);
    // Asks the worker for the folders; aSelectedID is selected once they show (-1 keeps the
    // selection where it still exists).
    void RequestFolders(int32_t aSelectedID);
    void FoldersLoaded(bool aLoaded);
    void FolderChanged(bool aChanged, const QString& aFailure);
    [[nodiscard]] bool Ask(plat::UINT aMsg, plat::WPARAM aWParam = 0);
    void ShowFolders(const TFeedFolder& aRoot, int32_t aSelectedID);
    void AddFolder();
    void RemoveFolder();
    void SubscribeAnswered(bool aSaved);
    void UpdateButtons();

    TFeedSubscription FSubscription;
    const std::shared_ptr<TFeedFolderSelectorInfo> FInfo;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::unique_ptr<TFeedFolderSelectorThread> FThread;
    // The folder to select when the folders show next; -1 keeps the selection.
    int32_t FSelectAfterLoad = -1;
    // The folder being added: selected once shown, as the newest child of its parent named so.
    QString FAddedName;
    int32_t FAddedParentID = -1;
    bool FLoaded = false;
    bool FSaving = false;
    bool FWaiting = true;
    QTreeWidget* FTree = nullptr;
    QToolButton* FAddFolderBtn = nullptr;
    QToolButton* FRemoveFolderBtn = nullptr;
    QLineEdit* FNameEdt = nullptr;
    QLineEdit* FURIEdt = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
};
