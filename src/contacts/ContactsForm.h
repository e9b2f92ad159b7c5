#pragma once

#include <cstdint>
#include <memory>

#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "core/text/DateTime.h"
#include "platform/base/WinTypes.h"
#include "ui/ResourcelessChildForm.h"

class QTreeWidgetItem;
class QWidget;
class TContactFolder;
class TContactsStoreLink;
namespace plat {
class TMessageReceiver;
}

// The base of the windows that show the user's contact folders: it loads the whole tree from the
// contacts store into its own copy, shows the folders in a tree, lets the user add, rename and
// remove folders, and on OK makes sure nobody saved the contacts meanwhile before a subclass
// saves. Changes stay in the copy, as status bits, until then. GUI thread.
class TContactsForm : public TResourcelessChildForm {
    Q_OBJECT

public:
    static constexpr int32_t NoID = INT32_MIN;
    static constexpr int32_t StatusIdle = 0;
    static constexpr int32_t StatusWaiting = 2;
    // Temporary ids of new folders and contacts start above every stored one.
    static constexpr int32_t FirstTemporaryID = 1073741823;

    explicit TContactsForm(std::unique_ptr<TContactsStoreLink> aStore, QWidget* aParent = nullptr);
    ~TContactsForm() override;

    // Builds the window and asks the store for the tree.
    void AfterCreation() override;
    [[nodiscard]] bool CanCloseForm(bool aMustClose) override;
    void UpdateTranslation() override;

    [[nodiscard]] plat::HWND StoreHandle() const;
    [[nodiscard]] int32_t Status() const { return FStatus; }
    [[nodiscard]] bool Updated() const { return FUpdated; }
    [[nodiscard]] TContactFolder* RootFolder() const { return FRootFolder.get(); }
    [[nodiscard]] TDateTime RootDate() const;
    // The folder selected in the tree; NoID for none.
    [[nodiscard]] int32_t SelectedFolderID() const;
    // 0 for the root, -1 for none.
    [[nodiscard]] int32_t SelectedFolderLevel() const;
    [[nodiscard]] TContactFolder* SelectedFolder() const;
    // The next temporary id.
    int32_t NextID() { return FNextID++; }
    // Renames the folder of aID as the tree's editor does: an empty name, or a name another
    // sub-folder of the same parent has, is refused. False when refused.
    bool RenameFolder(int32_t aID, const QString& aName);

    [[nodiscard]] QTreeWidget* FoldersTree() const { return FFoldersTV; }
    [[nodiscard]] QPushButton* OkButton() const { return FOkBtn; }
    [[nodiscard]] QPushButton* CancelButton() const { return FCancelBtn; }
    [[nodiscard]] QToolButton* AddFolderButton() const { return FAddFolderBtn; }
    [[nodiscard]] QToolButton* RemoveFolderButton() const { return FRemoveFolderBtn; }

    void OkClick();
    void CancelClick();

Q_SIGNALS:
    // The window was closed or hidden.
    void FormHidden();

protected:
    void hideEvent(QHideEvent* aEvent) override;
    virtual void CreateObjects();
    // The folder buttons go into aBar.
    virtual void CreateFolderButtons(QWidget* aBar);
    virtual void UpdateButtons();
    virtual void SaveContacts() {}
    virtual void AfterContactsLoaded() {}
    virtual void SelectionChanged() {}
    virtual void RefreshContactList() {}
    // A store answer other than the tree and the date check.
    virtual void StoreAnswered(plat::UINT /*aMsg*/, bool /*aSuccess*/) {}
    // A yes-no question; a modal box.
    [[nodiscard]] virtual bool Confirm(const QString& aCaption, const QString& aText);

    static void AddBarButton(QWidget& aBar, QToolButton& aButton);
    void RebuildFolderTree();
    void SelectFolder(int32_t aID);
    void SetStatus(int32_t aValue);
    // The window closes on its own account.
    void CloseByProgram();

    TContactsStoreLink& Store() const { return *FStore; }
    [[nodiscard]] QWidget* FoldersColumn() const { return FFoldersPnl; }
    [[nodiscard]] QWidget* BottomBar() const { return FBottomButtonPnl; }
    bool FSaving = false;

private:
    plat::LRESULT WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void ContactsLoaded(bool aLoaded);
    void RootDateChecked(bool aUnchanged);
    void AddFolderItems(QTreeWidgetItem& aParentItem, const TContactFolder& aFolder);
    void FolderEdited(QTreeWidgetItem* aItem);

    std::unique_ptr<TContactsStoreLink> FStore;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::unique_ptr<TContactFolder> FRootFolder;
    int32_t FStatus = StatusIdle;
    int32_t FNextID = FirstTemporaryID;
    bool FClosing = false;
    bool FUpdated = false;
    bool FRebuilding = false;
    QPointer<QWidget> FFoldersPnl;
    QPointer<QTreeWidget> FFoldersTV;
    QPointer<QWidget> FFoldersBtnPnl;
    QPointer<QToolButton> FAddFolderBtn;
    QPointer<QToolButton> FRemoveFolderBtn;
    QPointer<QWidget> FBottomButtonPnl;
    QPointer<QPushButton> FOkBtn;
    QPointer<QPushButton> FCancelBtn;
};
