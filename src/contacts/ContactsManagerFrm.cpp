/*
 * Runs the address book window on one folder tree held in memory. Focusing a row loads that
 * contact into the editor, and each reported edit is written back to the contact in the tree. A
 * row number counts the active contacts of the selected folder, so it has to be resolved again
 * after the folder changes. FVCardID names the contact the editor holds and keeps one contact's
 * values from being written into another. Contacts and folders are marked as deleted, not erased
 * here, and SaveContacts hands the whole tree to the store, whose reply ends the save in
 * StoreAnswered.
 */
#include "contacts/ContactsManagerFrm.h"

#include <algorithm>

#include <QItemSelectionModel>
#include <QListView>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "contacts/ContactFolderTree.h"
#include "contacts/ContactsDragDrop.h"
#include "contacts/ContactsImageLink.h"
#include "contacts/ContactsStoreLink.h"
#include "contacts/VCardEditor.h"
#include "core/text/DateUtils.h"
#include "mail/lists/ContactFolderRows.h"
#include "storage/contacts/ContactFolder.h"
#include "storage/contacts/ContactsStoreMessages.h"
#include "storage/contacts/VCard.h"
#include "ui/DialogTexts.h"

namespace {

// Keys handed to DialogText, each together with an English wording at the place of use.
constexpr int32_t TextAddContact = 1148;
constexpr int32_t TextRemoveContact = 1149;
constexpr int32_t TextNewContact = 482;
constexpr int32_t TextNewFolder = 480;
constexpr int32_t TextDeletingFolder = 395;
constexpr int32_t TextFolderContactsGo = 396;
constexpr int32_t TextDeleteFolder = 397;
constexpr int32_t TextSaveError = 370;

} // namespace

TContactsManagerFrm::TContactsManagerFrm(std::unique_ptr<TContactsStoreLink> aStore, QWidget* aParent)
    : TContactsForm(std::move(aStore), aParent) {
    setObjectName(QStringLiteral("ContactsManagerFrm"));
}

TContactsManagerFrm::~TContactsManagerFrm() = default;

// Only stores the pair for AfterContactsLoaded, so it has to be called before the tree arrives. A
// non-empty address takes precedence over a card given to SetNewVCard.
void TContactsManagerFrm::SetNewContact(const QString& aName, const QString& aEmail) {
    FNewName = aName;
    FNewEmail = aEmail;
}

void TContactsManagerFrm::SetImageLink(std::unique_ptr<TContactsImageLink> aLink) {
    FImageLink = std::move(aLink);
    // Before CreateObjects there is no editor, and CreateObjects passes the pointer on later. The
    // editor gets a plain pointer; the window keeps ownership.
    if (FVCardEditor)
        FVCardEditor->SetImageLink(FImageLink.get());
}

void TContactsManagerFrm::SetNewVCard(const TVCard& aVCard) {
    // The window takes its own copy, so the caller's card may be gone by the time the tree
    // arrives.
    FVCard = std::make_unique<TVCard>();
    aVCard.CopyToVCard(*FVCard);
    FVCard->SetNew(true);
}

void TContactsManagerFrm::CreateObjects() {
    TContactsForm::CreateObjects();
    auto* contents = new QSplitter(Qt::Horizontal, this);
    contents->setChildrenCollapsible(false);
    contents->setHandleWidth(5);
    contents->addWidget(FoldersColumn());
    FContactEnumerator = new TContactEnumerator(contents);
    FContactEnumerator->setObjectName(QStringLiteral("ContactList"));
    FContactEnumerator->AfterCreation();
    contents->addWidget(FContactEnumerator);
    FVCardEditor = new TVCardEditor(contents);
    FVCardEditor->setObjectName(QStringLiteral("ContactEditor"));
    FVCardEditor->SetImageLink(FImageLink.get());
    contents->addWidget(FVCardEditor);
    // The editor is widget 2 and alone gets a stretch factor, so it takes the growth when the
    // window is resized. At a width of 1000 the sizes below give it 1000 - 200 - 300 - 2 * 5 =
    // 490.
    contents->setStretchFactor(2, 1);
    // The window has its size by now: the folders and the list keep theirs, the editor takes the rest.
    contents->setSizes({200, 300, std::max(300, width() - 200 - 300 - 2 * contents->handleWidth())});
    // The base class must have installed a QVBoxLayout by now, because the cast is not checked.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(contents, 1);
    layout->addWidget(BottomBar());

    // The list asks for a row through this callback, which resolves it against the folder selected
    // at that moment. An index without a contact yields an empty row.
    FContactEnumerator->OnListDataGet = [this](int aIndex) {
        TContactFolder* folder = SelectedFolder();
        const TVCard* card = folder ? ContactFolderTree::ActiveContact(*folder, aIndex) : nullptr;
        return card ? ContactRowOf(*card) : TContactRow {};
    };
    FContactEnumerator->OnListClick = [this] { SelectionChanged(); };
    // A click handler alone would miss a row change made with the keyboard, so the selection model
    // is watched too. When both report the same change, SelectionChanged finds the contact already
    // loaded and returns early.
    if (QListView* list = FContactEnumerator->List(); list != nullptr && list->selectionModel() != nullptr)
        QObject::connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
            SelectionChanged();
            UpdateButtons();
        });
    // Edits go into the tree as they are reported, so SaveContacts does not have to collect
    // anything from the editor.
    FVCardEditor->OnModified = [this] { StoreEditorContact(); };
    if (FoldersTree() != nullptr && FContactEnumerator->List() != nullptr)
        FDragDrop = new TContactsDragDrop(*this, *FContactEnumerator->List(), *FoldersTree());
}

void TContactsManagerFrm::CreateFolderButtons(QWidget* aBar) {
    // The base class goes first because its own two folder buttons are connected to handlers
    // below.
    TContactsForm::CreateFolderButtons(aBar);
    FAddContactBtn = new QToolButton(aBar);
    FAddContactBtn->setObjectName(QStringLiteral("AddContact"));
    FRemoveContactBtn = new QToolButton(aBar);
    FRemoveContactBtn->setObjectName(QStringLiteral("RemoveContact"));
    FAddContactBtn->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    FRemoveContactBtn->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    AddBarButton(*aBar, *FAddContactBtn);
    AddBarButton(*aBar, *FRemoveContactBtn);
    QObject::connect(AddFolderButton(), &QToolButton::clicked, this, [this] { AddFolderClick(); });
    QObject::connect(RemoveFolderButton(), &QToolButton::clicked, this, [this] { RemoveFolderClick(); });
    // With an empty name AddNewContact falls back to the translated default name.
    QObject::connect(FAddContactBtn, &QToolButton::clicked, this, [this] { AddNewContact({}, {}); });
    QObject::connect(FRemoveContactBtn, &QToolButton::clicked, this, [this] { RemoveContactClick(); });
}

void TContactsManagerFrm::UpdateTranslation() {
    TContactsForm::UpdateTranslation();
    if (FAddContactBtn)
        FAddContactBtn->setToolTip(DialogText(TextAddContact, "Add contact"));
    if (FRemoveContactBtn)
        FRemoveContactBtn->setToolTip(DialogText(TextRemoveContact, "Remove contact"));
    if (FVCardEditor)
        FVCardEditor->UpdateTranslation();
    if (FContactEnumerator)
        FContactEnumerator->UpdateTranslation();
}

void TContactsManagerFrm::UpdateButtons() {
    TContactsForm::UpdateButtons();
    // Adding needs a selected folder; removing needs a focused row in it as well.
    const bool folder = Updated() && SelectedFolderID() != NoID;
    if (FAddContactBtn)
        FAddContactBtn->setEnabled(folder);
    if (FRemoveContactBtn)
        FRemoveContactBtn->setEnabled(folder && SelectedRow() >= 0);
}

int32_t TContactsManagerFrm::SelectedRow() const {
    return FContactEnumerator ? FContactEnumerator->ListItemIndex() : -1;
}

void TContactsManagerFrm::SelectRow(int32_t aRow) {
    if (FContactEnumerator)
        FContactEnumerator->SetListItemIndex(aRow);
    // Called directly because currentChanged stays silent when aRow is already the current row,
    // although another contact may stand behind it by now.
    SelectionChanged();
    UpdateButtons();
}

// Looks the contact up afresh on each call; the folder keeps ownership. Row -1 is passed on as it
// is, so ActiveContact has to answer it with null.
TVCard* TContactsManagerFrm::SelectedContact() const {
    TContactFolder* folder = SelectedFolder();
    return folder ? ContactFolderTree::ActiveContact(*folder, SelectedRow()) : nullptr;
}

void TContactsManagerFrm::UpdateListCount() {
    if (!FContactEnumerator)
        return;
    const TContactFolder* folder = SelectedFolder();
    FContactEnumerator->SetListCount(folder ? folder->ActiveContactCount() : 0);
    // The count can stay the same while the contacts differ, as between two folders of five
    // contacts each, so the rows are invalidated every time.
    FContactEnumerator->InvalidateList();
}

void TContactsManagerFrm::RefreshContactList() {
    if (!Updated() || !FContactEnumerator)
        return;
    // The positions must be saved before the count changes and are restored against the new count.
    // The focused row may hold a different contact afterwards, hence the SelectionChanged call at
    // the end.
    FContactEnumerator->SaveItemListIndexes();
    UpdateListCount();
    const TContactFolder* folder = SelectedFolder();
    FContactEnumerator->RestoreItemListIndexes(folder ? folder->ActiveContactCount() : 0);
    SelectionChanged();
    UpdateButtons();
}

void TContactsManagerFrm::SelectionChanged() {
    if (!FVCardEditor)
        return;
    const TVCard* card = SelectedContact();
    if (card == nullptr) {
        FVCardEditor->ResetInfo();
        // Forgetting the id makes the next focused contact load, even if it is the one shown
        // before.
        FVCardID = NoID;
        return;
    }
    // The contact is already in the editor, and loading it again would reset the editor while the
    // user works in it. Code that needs a fresh load empties the editor first.
    if (card->FID == FVCardID && FVCardEditor->HasVCard())
        return;
    FVCardID = card->FID;
    FVCardEditor->ResetInfo();
    FVCardEditor->LoadFromVcard(card);
    static_cast<void>(FVCardEditor->ShowInfo());
}

void TContactsManagerFrm::StoreEditorContact() {
    TVCard* card = SelectedContact();
    // The focused row may already belong to another contact while the editor still holds the
    // former one. If the editor holds contact 7 and the row is contact 8, the ids differ and
    // nothing is written. The modified mark is cleared only after SaveToVcard succeeded.
    if (card != nullptr && card->FID == FVCardID && FVCardEditor->SaveToVcard(*card))
        FVCardEditor->SetModified(false);
    // The row may display a value that was just edited.
    if (FContactEnumerator)
        FContactEnumerator->InvalidateList();
}

void TContactsManagerFrm::AfterContactsLoaded() {
    if (!FNewEmail.isEmpty())
        AddNewContact(FNewName, FNewEmail);
    else if (FVCard) {
        TContactFolder* folder = SelectedFolder();
        if (folder == nullptr)
            return;
        auto card = std::make_unique<TVCard>();
        FVCard->CopyToVCard(*card);
        // The copy could carry the id of a contact already in the tree, and FVCardID tells
        // contacts apart by id alone, so it gets a new one.
        card->FID = NextID();
        card->FParentFolderID = folder->FID;
        folder->FContacts.push_back(std::move(card));
        UpdateListCount();
        // The card was appended, so it is the last active row: with five active contacts after
        // adding, row 4.
        SelectRow(folder->ActiveContactCount() - 1);
    }
}

void TContactsManagerFrm::AddNewContact(const QString& aFullName, const QString& aEmail) {
    TContactFolder* folder = SelectedFolder();
    if (folder == nullptr || !FContactEnumerator || !FVCardEditor)
        return;
    // When the folder refuses the contact, the list and the editor stay as they were.
    if (!folder->AddContact(aFullName.isEmpty() ? DialogText(TextNewContact, "New contact") : aFullName,
                            NextID(), aEmail))
        return;
    FVCardEditor->ResetInfo();
    // The list has to know the new row before SelectRow can focus it.
    UpdateListCount();
    FContactEnumerator->setFocus();
    SelectRow(folder->ActiveContactCount() - 1);
}

// Marks the selected rows and also the focused one, which need not be part of the selection. The
// contacts stay in the tree with their mark, so SaveAll still receives them.
void TContactsManagerFrm::RemoveContactClick() {
    TContactFolder* folder = SelectedFolder();
    if (folder == nullptr || !FContactEnumerator)
        return;
    // From the last row up, so the rows before keep pointing at the same contacts.
    for (int32_t row = FContactEnumerator->ListCount() - 1; row >= 0; --row)
        if (FContactEnumerator->ListSelItem(row) || row == SelectedRow())
            if (TVCard* card = ContactFolderTree::ActiveContact(*folder, row))
                card->SetDeleted(true);
    // The refresh may put a different contact under the focused row, so the editor must have let
    // go of the deleted one before that.
    FVCardEditor->ResetInfo();
    FVCardID = NoID;
    RefreshContactList();
}

void TContactsManagerFrm::AddFolderClick() {
    TContactFolder* folder = SelectedFolder();
    if (folder == nullptr || !FVCardEditor)
        return;
    // The new folder goes inside the selected one, so the free name is looked for there.
    const QString name = ContactFolderTree::FreeFolderName(*folder, DialogText(TextNewFolder, "New folder"));
    if (!folder->AddFolder(name, NextID()))
        return;
    FVCardEditor->ResetInfo();
    FVCardID = NoID;
    RebuildFolderTree();
}

void TContactsManagerFrm::RemoveFolderClick() {
    TContactFolder* folder = SelectedFolder();
    // Level 0 and below is refused, so the top of the tree cannot be deleted.
    if (folder == nullptr || SelectedFolderLevel() <= 0)
        return;
    if (!Confirm(
            DialogText(TextDeletingFolder, "Deleting contacts folder"),
            DialogText(TextFolderContactsGo, "All the contacts inside this folder will also be deleted.") +
                QStringLiteral("\r\n\r\n") +
                DialogText(TextDeleteFolder, "Are you sure you want to delete the folder?")))
        return;
    // Reached only after the user agreed; until then the tree is untouched. This method marks the
    // folder itself and does not walk through its contacts.
    folder->SetDeleted(true);
    FVCardEditor->ResetInfo();
    FVCardID = NoID;
    RebuildFolderTree();
}

bool TContactsManagerFrm::DropFolder(int32_t aFolderID, int32_t aTargetID) {
    if (RootFolder() == nullptr || !ContactFolderTree::MoveFolder(*RootFolder(), aFolderID, aTargetID))
        return false;
    // A refused move changes nothing, so the tree is rebuilt only after a successful one.
    RebuildFolderTree();
    return true;
}

int32_t TContactsManagerFrm::DropContacts(int32_t aTargetID) {
    TContactFolder* source = SelectedFolder();
    TContactFolder* target = RootFolder() ? ContactFolderTree::FindFolder(*RootFolder(), aTargetID) : nullptr;
    if (source == nullptr || target == nullptr || !FContactEnumerator)
        return 0;
    // The rows are collected before anything moves, because each contact that leaves shifts the
    // ones behind it: with rows 1 and 3 chosen, taking row 1 away first would turn row 3 into row
    // 2.
    std::vector<int32_t> rows;
    for (int32_t row = 0; row < FContactEnumerator->ListCount(); ++row)
        if (FContactEnumerator->ListSelItem(row) || row == SelectedRow())
            rows.push_back(row);
    const int32_t moved = ContactFolderTree::MoveContacts(*source, rows, *target);
    FVCardEditor->ResetInfo();
    FVCardID = NoID;
    RefreshContactList();
    return moved;
}

// Only answers and changes nothing, so it can be asked repeatedly during a drag. Contacts need a
// focused row and a target other than the folder they are already in.
bool TContactsManagerFrm::CanDropOn(bool aFolder, int32_t aFolderID, int32_t aTargetID) const {
    TContactFolder* root = RootFolder();
    if (root == nullptr || aTargetID == NoID)
        return false;
    if (aFolder)
        return ContactFolderTree::CanMoveFolder(*root, aFolderID, aTargetID);
    const int32_t source = SelectedFolderID();
    return source != NoID && source != aTargetID && SelectedRow() >= 0 &&
           ContactFolderTree::FindFolder(*root, aTargetID) != nullptr;
}

bool TContactsManagerFrm::DropOn(bool aFolder, int32_t aFolderID, int32_t aTargetID) {
    // Checked again at the drop itself, so DropOn does not depend on the caller having asked
    // before.
    if (!CanDropOn(aFolder, aFolderID, aTargetID))
        return false;
    return aFolder ? DropFolder(aFolderID, aTargetID) : DropContacts(aTargetID) > 0;
}

void TContactsManagerFrm::SaveContacts() {
    TContactFolder* root = RootFolder();
    if (root == nullptr || !Updated()) {
        // No request goes out on this path, so no answer will come to clear FSaving; it has to be
        // done here.
        FSaving = false;
        SetStatus(StatusIdle);
        return;
    }
    root->SetModified(true);
    // With a new root date, a CheckRootDate call that passes the old date can tell that the stored
    // tree was replaced.
    root->FDate = UTCNow();
    // True means only that the request was handed over; the outcome arrives in StoreAnswered. On
    // false no answer follows, so the state is reset at once.
    if (!Store().SaveAll(StoreHandle(), *root)) {
        FSaving = false;
        SetStatus(StatusIdle);
        ShowSaveError();
    }
}

void TContactsManagerFrm::StoreAnswered(plat::UINT aMsg, bool aSuccess) {
    // Answers to other store requests are not handled here.
    if (aMsg != CDBM_SAVED_ALL)
        return;
    // Only a save the store confirmed counts as done.
    FSaved = aSuccess;
    SetStatus(StatusIdle);
    if (!aSuccess)
        ShowSaveError();
    // Cleared only after the error box, which is modal and runs its own event loop, so FSaving is
    // still set while the box is open.
    FSaving = false;
    CloseByProgram();
}

// Used both when the request could not be handed over and when the store reported a failure.
void TContactsManagerFrm::ShowSaveError() {
    ShowErrorMsg(windowTitle(), DialogText(TextSaveError, "There was an error saving the address book."));
}
