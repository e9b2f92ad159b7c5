#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QPointer>
#include <QString>

#include "contacts/ContactsForm.h"
#include "contacts/VCardEditor.h"
#include "mail/lists/ContactEnumerator.h"

class TContactsDragDrop;
class TContactsImageLink;
class TVCard;

// The address book window: folders at the left, the contacts of the selected folder in the
// middle and the editor of the selected contact at the right. Every change stays in the window's
// copy of the tree until OK saves it whole. GUI thread.
class TContactsManagerFrm : public TContactsForm {
    Q_OBJECT

public:
    explicit TContactsManagerFrm(std::unique_ptr<TContactsStoreLink> aStore, QWidget* aParent = nullptr);
    ~TContactsManagerFrm() override;

    // A contact to add once the tree arrives; only one with an e-mail address is added.
    void SetNewContact(const QString& aName, const QString& aEmail);
    // A copy of a card to add once the tree arrives.
    void SetNewVCard(const TVCard& aVCard);
    // Where the editor's picture rows fetch pictures from.
    void SetImageLink(std::unique_ptr<TContactsImageLink> aLink);
    // Whether the store saved the window's tree.
    [[nodiscard]] bool Saved() const { return FSaved; }

    [[nodiscard]] TContactEnumerator* ContactList() const { return FContactEnumerator; }
    [[nodiscard]] TVCardEditor* Editor() const { return FVCardEditor; }
    [[nodiscard]] QToolButton* AddContactButton() const { return FAddContactBtn; }
    [[nodiscard]] QToolButton* RemoveContactButton() const { return FRemoveContactBtn; }
    // The focused contact row; -1 for none.
    [[nodiscard]] int32_t SelectedRow() const;
    void SelectRow(int32_t aRow);

    void AddNewContact(const QString& aFullName, const QString& aEmail);
    void RemoveContactClick();
    void AddFolderClick();
    void RemoveFolderClick();
    // A folder dropped on another in the tree; false when refused (also onto its own branch).
    bool DropFolder(int32_t aFolderID, int32_t aTargetID);
    // The selected contact rows dropped on a folder; the number moved.
    int32_t DropContacts(int32_t aTargetID);
    // Whether a drag of the selected contacts (aFolder false) or of the folder aFolderID may end
    // on the folder aTargetID.
    [[nodiscard]] bool CanDropOn(bool aFolder, int32_t aFolderID, int32_t aTargetID) const;
    // Ends such a drag there; false when refused or nothing moved.
    bool DropOn(bool aFolder, int32_t aFolderID, int32_t aTargetID);
    [[nodiscard]] TContactsDragDrop* DragDrop() const { return FDragDrop; }

    void UpdateTranslation() override;

protected:
    void CreateObjects() override;
    void CreateFolderButtons(QWidget* aBar) override;
    void UpdateButtons() override;
    void SaveContacts() override;
    void AfterContactsLoaded() override;
    void SelectionChanged() override;
    void RefreshContactList() override;
    void StoreAnswered(plat::UINT aMsg, bool aSuccess) override;
    // The message of a failed save; a modal box.
    virtual void ShowSaveError();

private:
    void StoreEditorContact();
    void UpdateListCount();
    [[nodiscard]] TVCard* SelectedContact() const;

    std::unique_ptr<TContactsImageLink> FImageLink;
    std::unique_ptr<TVCard> FVCard;
    QString FNewName;
    QString FNewEmail;
    int32_t FVCardID = NoID;
    bool FSaved = false;
    QPointer<QToolButton> FAddContactBtn;
    QPointer<QToolButton> FRemoveContactBtn;
    QPointer<TContactEnumerator> FContactEnumerator;
    QPointer<TVCardEditor> FVCardEditor;
    TContactsDragDrop* FDragDrop = nullptr;
};
