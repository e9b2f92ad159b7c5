/*
 * Loads the contact tree from the store into a private copy, shows its folders for editing, and on
 * OK has the store check the root date before the virtual SaveContacts runs. Store requests carry
 * the receiver's handle, and their answers come back through WindowProc. FUpdated tells a loaded
 * tree from the empty one made at construction, FSaving covers the time from OK until the save is
 * settled, and FRebuilding silences the tree's signals while code changes it. Tree items hold only
 * folder ids, so each edit looks its folder up in the copy.
 */
#include "contacts/ContactsForm.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "contacts/ContactFolderTree.h"
#include "contacts/ContactsStoreLink.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/SwallowedError.h"
#include "storage/contacts/ContactFolder.h"
#include "storage/contacts/ContactsStoreMessages.h"
#include "ui/BusyCursor.h"
#include "ui/DialogTexts.h"
#include "ui/UiLog.h"

namespace {

constexpr int32_t TextContacts = 1158;
constexpr int32_t TextAddFolder = 1156;
constexpr int32_t TextRemoveFolder = 1157;
constexpr int32_t TextCheckingContacts = 404;
constexpr int32_t TextModifiedMeanwhile = 405;
constexpr int32_t TextContinue = 406;

} // namespace

TContactsForm::TContactsForm(std::unique_ptr<TContactsStoreLink> aStore, QWidget* aParent)
    : TResourcelessChildForm(aParent), FStore(std::move(aStore)),
      FReceiver(std::make_unique<plat::TMessageReceiver>(
          [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              return WindowProc(aMsg, aWParam, aLParam);
          })),
      FRootFolder(std::make_unique<TContactFolder>()) {
    setObjectName(QStringLiteral("ContactsForm"));
}

// Defined here because the header only declares the types its unique_ptrs own, and deleting them
// needs the full types.
TContactsForm::~TContactsForm() = default;

plat::HWND TContactsForm::StoreHandle() const {
    return FReceiver->Handle();
}

// Runs after construction, so the virtual CreateObjects and UpdateTranslation reach a subclass's
// overrides. The widgets must exist before their texts are set. When the request cannot be made
// the window goes back to idle with FUpdated still false, which keeps OK disabled.
void TContactsForm::AfterCreation() {
    CreateObjects();
    UpdateTranslation();
    if (FStore) {
        SetStatus(StatusWaiting);
        if (!FStore->SelectAll(StoreHandle()))
            SetStatus(StatusIdle);
    }
}

// The folder column and the bottom bar are children of the window but are not added to its layout;
// a subclass reaches them through FoldersColumn and BottomBar.
void TContactsForm::CreateObjects() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FFoldersPnl = new QWidget(this);
    auto* column = new QVBoxLayout(FFoldersPnl);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    FFoldersBtnPnl = new QWidget(FFoldersPnl);
    FFoldersBtnPnl->setFixedHeight(28);
    auto* buttons = new QHBoxLayout(FFoldersBtnPnl);
    buttons->setContentsMargins(6, 3, 6, 3);
    buttons->setSpacing(3);
    // The bar has its layout by now, which AddBarButton needs. The stretch comes afterwards, so
    // buttons added in this call stay at the left.
    CreateFolderButtons(FFoldersBtnPnl);
    buttons->addStretch(1);
    column->addWidget(FFoldersBtnPnl);
    FFoldersTV = new QTreeWidget(FFoldersPnl);
    FFoldersTV->setObjectName(QStringLiteral("ContactFolders"));
    FFoldersTV->setHeaderHidden(true);
    FFoldersTV->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    column->addWidget(FFoldersTV, 1);
    QObject::connect(FFoldersTV, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Clearing and refilling the tree changes the selection too; RebuildFolderTree does both
        // refreshes itself once it is done.
        if (!FRebuilding) {
            RefreshContactList();
            UpdateButtons();
        }
    });
    QObject::connect(FFoldersTV, &QTreeWidget::itemChanged, this,
                     [this](QTreeWidgetItem* aItem, int) { FolderEdited(aItem); });

    FBottomButtonPnl = new QWidget(this);
    FBottomButtonPnl->setFixedHeight(37);
    auto* bottom = new QHBoxLayout(FBottomButtonPnl);
    bottom->setContentsMargins(6, 6, 6, 6);
    bottom->addStretch(1);
    FOkBtn = new QPushButton(FBottomButtonPnl);
    FOkBtn->setObjectName(QStringLiteral("OkButton"));
    FOkBtn->setEnabled(false);
    FOkBtn->setDefault(false);
    FOkBtn->setAutoDefault(false);
    FCancelBtn = new QPushButton(FBottomButtonPnl);
    FCancelBtn->setObjectName(QStringLiteral("CancelButton"));
    FCancelBtn->setAutoDefault(false);
    for (QPushButton* button : {FOkBtn.data(), FCancelBtn.data()}) {
        button->setFixedSize(75, 25);
        bottom->addWidget(button);
    }
    QObject::connect(FOkBtn, &QPushButton::clicked, this, [this] { OkClick(); });
    QObject::connect(FCancelBtn, &QPushButton::clicked, this, [this] { CancelClick(); });
}

void TContactsForm::CreateFolderButtons(QWidget* aBar) {
    FAddFolderBtn = new QToolButton(aBar);
    FAddFolderBtn->setObjectName(QStringLiteral("AddFolder"));
    FRemoveFolderBtn = new QToolButton(aBar);
    FRemoveFolderBtn->setObjectName(QStringLiteral("RemoveFolder"));
    FAddFolderBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    FRemoveFolderBtn->setIcon(style()->standardIcon(QStyle::SP_DirClosedIcon));
    AddBarButton(*aBar, *FAddFolderBtn);
    AddBarButton(*aBar, *FRemoveFolderBtn);
}

void TContactsForm::AddBarButton(QWidget& aBar, QToolButton& aButton) {
    // Glyph buttons, 23 by 22, that say what they do in their hints.
    aButton.setFixedSize(23, 22);
    aButton.setAutoRaise(true);
    aButton.setEnabled(false);
    aBar.layout()->addWidget(&aButton);
}

// The checks on the widgets let this run even while they do not exist.
void TContactsForm::UpdateTranslation() {
    setWindowTitle(DialogText(TextContacts, "Contacts"));
    if (FOkBtn)
        FOkBtn->setText(DialogText(TextOk, "Ok"));
    if (FCancelBtn)
        FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
    if (FAddFolderBtn)
        FAddFolderBtn->setToolTip(DialogText(TextAddFolder, "Add folder"));
    if (FRemoveFolderBtn)
        FRemoveFolderBtn->setToolTip(DialogText(TextRemoveFolder, "Remove folder"));
}

// Only a wParam of exactly 1 counts as success; any other value is passed on as failure. Messages
// that are neither the tree nor the date check go to StoreAnswered. Exceptions end here, so none
// reaches the receiver that made the call.
plat::LRESULT TContactsForm::WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM /*aLParam*/) {
    try {
        if (aMsg == CDBM_SELECTED_ALL)
            ContactsLoaded(aWParam == 1);
        else if (aMsg == CDBM_CHECKED_ROOT_DATE)
            RootDateChecked(aWParam == 1);
        else
            StoreAnswered(aMsg, aWParam == 1);
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
    return 0;
}

void TContactsForm::ContactsLoaded(bool aLoaded) {
    auto root = std::make_unique<TContactFolder>();
    // The copy goes into a fresh root, so a failed one leaves FRootFolder as it was.
    if (!aLoaded || !FStore || !FStore->CopyContacts(*root)) {
        // Without the tree there is nothing to show or save.
        SetStatus(StatusIdle);
        CloseByProgram();
        return;
    }
    FRootFolder = std::move(root);
    // The seed is the floor for the search: when no id is above 1073741823, the first NextID is
    // 1073741824. This keeps new folders and contacts from sharing an id with loaded ones.
    int32_t maxID = FirstTemporaryID;
    FRootFolder->SearchMaxID(maxID);
    FNextID = maxID + 1;
    FSaving = false;
    // Must be set before RebuildFolderTree, which leaves the tree empty without it.
    FUpdated = true;
    SetStatus(StatusIdle);
    RebuildFolderTree();
    AfterContactsLoaded();
}

TDateTime TContactsForm::RootDate() const {
    return FRootFolder ? FRootFolder->FDate : 0;
}

void TContactsForm::AddFolderItems(QTreeWidgetItem& aParentItem, const TContactFolder& aFolder) {
    for (const auto& sub : aFolder.FSubFolders) {
        // A deleted folder is skipped with its whole branch, though it stays in the copy for the
        // store to learn of.
        if (!sub || sub->IsDeleted())
            continue;
        auto* item = new QTreeWidgetItem(&aParentItem, QStringList(sub->FName));
        // The id is the item's only link to its folder; selection, renaming and SelectFolder all
        // read it from this role.
        item->setData(0, Qt::UserRole, sub->FID);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        AddFolderItems(*item, *sub);
    }
}

void TContactsForm::RebuildFolderTree() {
    if (!FFoldersTV)
        return;
    // Held through the clear and the refill, since new items, their data and the current item all
    // set off tree signals. Without it FolderEdited would take the new labels for user edits and
    // mark folders modified.
    FRebuilding = true;
    FFoldersTV->clear();
    if (FRootFolder && FUpdated) {
        auto* root = new QTreeWidgetItem(FFoldersTV, QStringList(FRootFolder->FName));
        root->setData(0, Qt::UserRole, FRootFolder->FID);
        root->setFlags(root->flags() | Qt::ItemIsEditable);
        AddFolderItems(*root, *FRootFolder);
        root->setExpanded(true);
        FFoldersTV->setCurrentItem(root);
        if (isVisible())
            FFoldersTV->setFocus(Qt::OtherFocusReason);
    }
    FRebuilding = false;
    RefreshContactList();
    UpdateButtons();
}

void TContactsForm::SelectFolder(int32_t aID) {
    if (!FFoldersTV)
        return;
    // Walks the whole tree, collapsed branches included. An id without an item, such as that of a
    // deleted folder, leaves the selection alone.
    for (QTreeWidgetItemIterator it(FFoldersTV); *it != nullptr; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == aID) {
            FFoldersTV->setCurrentItem(*it);
            return;
        }
}

int32_t TContactsForm::SelectedFolderID() const {
    const QTreeWidgetItem* item = FFoldersTV ? FFoldersTV->currentItem() : nullptr;
    return item != nullptr ? item->data(0, Qt::UserRole).toInt() : NoID;
}

// Counts the parents above the item: a folder directly under the root gives 1, one inside that
// gives 2.
int32_t TContactsForm::SelectedFolderLevel() const {
    const QTreeWidgetItem* item = FFoldersTV ? FFoldersTV->currentItem() : nullptr;
    if (item == nullptr)
        return -1;
    int32_t level = 0;
    for (const QTreeWidgetItem* up = item->parent(); up != nullptr; up = up->parent())
        ++level;
    return level;
}

TContactFolder* TContactsForm::SelectedFolder() const {
    const int32_t id = SelectedFolderID();
    // Before the tree is loaded FRootFolder is only an empty placeholder, so FUpdated is asked for
    // as well.
    return FRootFolder && FUpdated && id != NoID ? ContactFolderTree::FindFolder(*FRootFolder, id) : nullptr;
}

bool TContactsForm::RenameFolder(int32_t aID, const QString& aName) {
    if (!FRootFolder || aName.isEmpty())
        return false;
    TContactFolder* folder = ContactFolderTree::FindFolder(*FRootFolder, aID);
    if (folder == nullptr)
        return false;
    // The root has no parent and so no siblings; sending it through this check would refuse every
    // new name for it. Passing aID leaves the folder itself out, so its present name is accepted
    // again.
    if (folder != FRootFolder.get()) {
        const TContactFolder* parent = ContactFolderTree::FindParent(*FRootFolder, aID);
        if (parent == nullptr || ContactFolderTree::SiblingNameExists(*parent, aID, aName))
            return false;
    }
    folder->FName = aName;
    folder->SetModified(true);
    return true;
}

// The label already shows the typed text when this runs, so an accepted name needs nothing more.
void TContactsForm::FolderEdited(QTreeWidgetItem* aItem) {
    if (FRebuilding || aItem == nullptr || !FRootFolder)
        return;
    const int32_t id = aItem->data(0, Qt::UserRole).toInt();
    if (RenameFolder(id, aItem->text(0)))
        return;
    // A refused name: the label shows the folder's name again.
    const TContactFolder* folder = ContactFolderTree::FindFolder(*FRootFolder, id);
    // setText sends itemChanged again; the flag stops that from coming back in here as another
    // edit.
    FRebuilding = true;
    aItem->setText(0, folder ? folder->FName : QString());
    FRebuilding = false;
}

void TContactsForm::UpdateButtons() {
    const bool folder = FUpdated && SelectedFolderID() != NoID;
    if (FOkBtn)
        FOkBtn->setEnabled(FUpdated);
    if (FAddFolderBtn)
        FAddFolderBtn->setEnabled(folder);
    // The root is at level 0 and cannot be removed.
    if (FRemoveFolderBtn)
        FRemoveFolderBtn->setEnabled(folder && SelectedFolderLevel() > 0);
}

void TContactsForm::SetStatus(int32_t aValue) {
    FStatus = aValue;
    ShowBusyCursor(*this, FStatus == StatusWaiting);
}

// FSaving turns away a second click while the store has not answered, and through CanCloseForm it
// holds the window open. It is set before the request goes out, and taken back when the request
// cannot be made.
void TContactsForm::OkClick() {
    if (!FStore || FSaving || !FUpdated)
        return;
    FSaving = true;
    SetStatus(StatusWaiting);
    if (!FStore->CheckRootDate(StoreHandle(), RootDate())) {
        FSaving = false;
        SetStatus(StatusIdle);
    }
}

void TContactsForm::RootDateChecked(bool aUnchanged) {
    // A check that failed arrives as false too, so it asks the user just as a changed date does.
    // Declining keeps the window open with its edits and allows another OK.
    if (!aUnchanged && !Confirm(DialogText(TextCheckingContacts, "Checking contacts"),
                                DialogText(TextModifiedMeanwhile,
                                           "The contacts have been modified while this window was open.") +
                                    QStringLiteral("\r\n\r\n") +
                                    DialogText(TextContinue, "Are you sure you want to continue?"))) {
        FSaving = false;
        SetStatus(StatusIdle);
        UpdateButtons();
        return;
    }
    // FSaving is still true here and this class does not clear it after a save, so that falls to
    // the subclass, unless the contacts are loaded again.
    SaveContacts();
}

bool TContactsForm::Confirm(const QString& aCaption, const QString& aText) {
    return AskYesNo(aCaption, aText);
}

void TContactsForm::CancelClick() {
    CloseByProgram();
}

void TContactsForm::CloseByProgram() {
    // Set before close, because CanCloseForm would otherwise refuse while FSaving is true.
    FClosing = true;
    close();
}

void TContactsForm::hideEvent(QHideEvent* aEvent) {
    TResourcelessChildForm::hideEvent(aEvent);
    Q_EMIT FormHidden();
}

bool TContactsForm::CanCloseForm(bool /*aMustClose*/) {
    // While the store has not answered a check or a save, only the window's own code closes it.
    return FClosing || !FSaving;
}
