#pragma once

#include <memory>

#include "core/MessageConfigRecords.h"
#include "ui/ChildForm.h"

class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFeedFolderStore;
struct TFeedFolder;
namespace plat {
class TMessageReceiver;
}

// Where a feed found on a page is subscribed: the tree of the feed folders (folders only, the
// root expanded and selected at first), the subscription's name and address to change, and
// buttons that add a folder under the selected one or delete the selected folder (after asking).
// OK hands the subscription to the store in the selected folder and the selector refuses to close
// until the store has answered; folders change in the store at once.
class TFeedFolderSelector final : public TChildForm {
    Q_OBJECT

public:
    TFeedFolderSelector(TFeedFolderStore& aStore, const TFeedSubscription& aSubscription,
                        QWidget* aParent = nullptr);
    ~TFeedFolderSelector() override;

    // Reads the folders again, keeping the selected one where it still exists; false when the store
    // could not give them (the tree then stays as it was, or unusable before the first load).
    [[nodiscard]] bool LoadFolders();
    void UpdateTranslation() override;

    // For tests: the tree once loaded, the edits and buttons, and what the buttons do.
    [[nodiscard]] QTreeWidget* Tree() const { return FTree; }
    [[nodiscard]] bool Loaded() const { return FLoaded; }
    [[nodiscard]] bool Saving() const { return FSaving; }
    [[nodiscard]] QLineEdit* NameEdit() const { return FNameEdt; }
    [[nodiscard]] QLineEdit* AddressEdit() const { return FURIEdt; }
    [[nodiscard]] QPushButton* OkButton() const { return FOkBtn; }
    [[nodiscard]] QToolButton* AddFolderButton() const { return FAddFolderBtn; }
    [[nodiscard]] QToolButton* RemoveFolderButton() const { return FRemoveFolderBtn; }
    [[nodiscard]] static int32_t FolderIDOf(const QTreeWidgetItem* aNode);
    // Adds a folder named aName under the selected one and selects it once shown.
    void AddFolderNamed(const QString& aName);
    // Deletes the selected folder without asking.
    void RemoveSelectedFolder();
    // Hands the subscription to the store in the selected folder; the answer closes the selector.
    void Subscribe();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void ShowFolders(const TFeedFolder& aRoot, int32_t aSelectedID);
    void AddFolder();
    void RemoveFolder();
    void SubscribeAnswered(bool aSaved);
    void UpdateButtons();

    TFeedFolderStore& FStore;
    TFeedSubscription FSubscription;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    bool FLoaded = false;
    bool FSaving = false;
    QTreeWidget* FTree = nullptr;
    QToolButton* FAddFolderBtn = nullptr;
    QToolButton* FRemoveFolderBtn = nullptr;
    QLineEdit* FNameEdt = nullptr;
    QLineEdit* FURIEdt = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
};
