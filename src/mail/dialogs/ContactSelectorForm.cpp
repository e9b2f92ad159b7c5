/*
 * Shows the contact tree of FRoot as a tree widget and gathers picked addresses from it into two
 * parallel lists, FNames and FEmails, where entry i of one belongs to entry i of the other. Nodes
 * hold no pointers into the contacts, just a kind and a number, which AddSelected reads back to
 * decide what to add. Every change to the lists is followed by ShowSelection, so that a row of the
 * list box equals an index in the lists; RemoveSelected depends on that. The launcher runs the
 * form modally and copies the result out before the form is destroyed.
 */
#include "mail/dialogs/ContactSelectorForm.h"

#include <vector>

#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "mail/dialogs/ContactPicking.h"
#include "mail/dialogs/MailDialogsLog.h"
#include "mail/dialogs/OkCancelRow.h"
#include "storage/contacts/ContactFolder.h"
#include "ui/DialogTexts.h"

namespace {

// What a tree node stands for, and its number: a folder's id, or an address's preference.
enum TNodeKind { FolderNode, RootNode, ContactNode, AddressNode };
// Both roles are kept on column 0. NewNode writes them and AddSelected reads them, so a new node
// kind needs a case there too, or adding it does nothing.
constexpr int KindRole = Qt::UserRole;
constexpr int NumberRole = Qt::UserRole + 1;

// Without a parent the node belongs to the caller until it is put into a tree, as ShowContacts
// does with the root.
QTreeWidgetItem* NewNode(QTreeWidgetItem* aParent, TNodeKind aKind, const QString& aText, int32_t aNumber) {
    auto* node = aParent != nullptr ? new QTreeWidgetItem(aParent) : new QTreeWidgetItem;
    node->setText(0, aText);
    node->setData(0, KindRole, static_cast<int>(aKind));
    node->setData(0, NumberRole, aNumber);
    return node;
}

// A folder's sub-folders, then its contacts each with its addresses; no recursion.
QTreeWidgetItem* BuildTree(const TContactFolder& aRoot) {
    QTreeWidgetItem* root = NewNode(nullptr, RootNode, aRoot.FName, aRoot.FID);
    // Each pair joins a folder still to be filled with its node, which is already in place. Taking
    // from the back fills later folders first, yet the display keeps the store's order: for
    // sub-folders A and B both nodes are made in that order, then B is filled before A.
    std::vector<std::pair<const TContactFolder*, QTreeWidgetItem*>> pending {{&aRoot, root}};
    while (!pending.empty()) {
        const auto [folder, node] = pending.back();
        pending.pop_back();
        // A deleted folder is never queued, so its whole subtree stays out of the tree as well.
        for (const auto& sub : folder->FSubFolders)
            if (!sub->IsDeleted())
                pending.emplace_back(sub.get(), NewNode(node, FolderNode, sub->FName, sub->FID));
        for (const auto& contact : folder->FContacts) {
            if (contact->IsDeleted())
                continue;
            // The number of a contact node is not read, hence 0. A contact without a name or an
            // address still gets its node; AddSelected then adds nothing for it.
            QTreeWidgetItem* person = NewNode(node, ContactNode, contact->PreferredFullName(), 0);
            QString address;
            int32_t preference = 0;
            // The index rises until GetEmailInfo returns false, which ends the addresses of this
            // contact.
            for (int32_t i = 0; contact->GetEmailInfo(i, address, preference); ++i)
                NewNode(person, AddressNode, address, preference);
        }
    }
    return root;
}

} // namespace

TContactSelectorForm::TContactSelectorForm(TDownloadManager* aHub, QWidget* aParent)
    : TContactsDialog(aHub, aParent) {
    setObjectName(QStringLiteral("ContactSelectorForm"));
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(this);
    FFoldersTV = new QTreeWidget(splitter);
    FFoldersTV->setObjectName(QStringLiteral("FoldersTV"));
    FFoldersTV->setHeaderHidden(true);
    auto* right = new QWidget(splitter);
    auto* rightLayout = new QHBoxLayout(right);
    auto* middle = new QVBoxLayout;
    FAddBtn = new QPushButton(QStringLiteral(">"), right);
    FAddBtn->setObjectName(QStringLiteral("AddBtn"));
    FRemoveBtn = new QPushButton(QStringLiteral("<"), right);
    FRemoveBtn->setObjectName(QStringLiteral("RemoveBtn"));
    middle->addStretch();
    middle->addWidget(FAddBtn);
    middle->addWidget(FRemoveBtn);
    middle->addStretch();
    rightLayout->addLayout(middle);
    auto* selection = new QVBoxLayout;
    FItemTypeBox = new QGroupBox(right);
    auto* types = new QHBoxLayout(FItemTypeBox);
    FItemTypes = new QButtonGroup(FItemTypeBox);
    // The header type doubles as the button's id in the group, so HeaderType can return
    // checkedId() without a table.
    for (int32_t type = HeaderTo; type <= HeaderBcc; ++type) {
        auto* item = new QRadioButton(FItemTypeBox);
        item->setObjectName(QStringLiteral("HeaderType%1Rb").arg(type));
        FItemTypes->addButton(item, type);
        // As wide as its text, so that a click on its middle reaches it; the stretch keeps the columns.
        types->addWidget(item);
        types->addStretch();
    }
    // The group is exclusive, so with one button checked from the start the user can change the
    // type but not clear it.
    FItemTypes->button(HeaderTo)->setChecked(true);
    selection->addWidget(FItemTypeBox);
    FSelectionLbx = new QListWidget(right);
    FSelectionLbx->setObjectName(QStringLiteral("SelectionLbx"));
    selection->addWidget(FSelectionLbx, 1);
    rightLayout->addLayout(selection, 1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    AddButtons(*layout);
    connect(FAddBtn, &QPushButton::clicked, this, [this] { static_cast<void>(AddSelected()); });
    connect(FFoldersTV, &QTreeWidget::itemDoubleClicked, this, [this] { static_cast<void>(AddSelected()); });
    connect(FRemoveBtn, &QPushButton::clicked, this, &TContactSelectorForm::RemoveSelected);
    // Half the free width and six tenths of the free height, but at least 200 by 400. A free area
    // of 1920 x 1080 gives 960 x 648; one of 1024 x 600 gives 512 x 400, since 360 is below the
    // minimum.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(std::max(screen->availableSize().width() / 2, 200),
               std::max(screen->availableSize().height() * 6 / 10, 400));
    // Has to come after the radio buttons and AddButtons, because it sets texts on them.
    UpdateTranslation();
}

TContactSelectorForm::~TContactSelectorForm() = default;

void TContactSelectorForm::UpdateTranslation() {
    setWindowTitle(DialogText(383, "Select the eMail addresses"));
    FItemTypeBox->setTitle(u' ' + DialogText(94, "Header type") + u' ');
    FItemTypes->button(HeaderTo)->setText(DialogText(95, "To"));
    FItemTypes->button(HeaderCc)->setText(DialogText(96, "CC"));
    FItemTypes->button(HeaderBcc)->setText(DialogText(97, "BCC"));
    FAddBtn->setToolTip(DialogText(1185, "Add"));
    FRemoveBtn->setToolTip(DialogText(1180, "Remove"));
    TranslateOkCancel(FOkBtn, FCancelBtn);
}

void TContactSelectorForm::ShowContacts() {
    // Deletes the nodes of an earlier tree. The selection lists are left as they are, so picks
    // survive a second SetContacts.
    FFoldersTV->clear();
    QTreeWidgetItem* root = BuildTree(*FRoot);
    FFoldersTV->addTopLevelItem(root);
    root->setExpanded(true);
    FFoldersTV->setCurrentItem(root);
    // Runs from the event loop, after this call has returned; with the form as context it is
    // dropped if the form goes first.
    QTimer::singleShot(0, this, [this] { LogDialogLayout(*this); });
}

// Both lists grow together here; adding to one alone would pair names with the wrong addresses.
// Duplicates are kept.
void TContactSelectorForm::Append(const QString& aName, const QString& aEmail) {
    FNames.append(aName);
    FEmails.append(aEmail);
}

bool TContactSelectorForm::AddSelected() {
    const QTreeWidgetItem* node = FFoldersTV->currentItem();
    if (node == nullptr || !FRoot)
        return false;
    // The old length tells whether anything was added and where the new entries begin. With 2
    // entries held and 3 added, mid(2) below yields just the 3 new addresses.
    const qsizetype before = FNames.size();
    switch (node->data(0, KindRole).toInt()) {
    case RootNode:
    case FolderNode:
        // The node carries the folder's id, so the folder is looked up again in FRoot; an id that
        // is not found adds nothing.
        if (const TContactFolder* folder = FindContactFolder(*FRoot, node->data(0, NumberRole).toInt()))
            CollectFolderAddresses(*folder, FNames, FEmails);
        break;
    case ContactNode: {
        // The address with the smallest preference, the first on a tie.
        const QTreeWidgetItem* best = nullptr;
        // The strict comparison keeps the earlier address on equal preferences: for 5, 1, 1 the
        // second address wins. Empty addresses are passed over, whatever their preference.
        for (int i = 0; i < node->childCount(); ++i) {
            const QTreeWidgetItem* address = node->child(i);
            if (!address->text(0).isEmpty() &&
                (best == nullptr || address->data(0, NumberRole).toInt() < best->data(0, NumberRole).toInt()))
                best = address;
        }
        if (best != nullptr && !node->text(0).isEmpty())
            Append(node->text(0), best->text(0));
        break;
    }
    // An address node knows no name of its own; it comes from the contact node above it.
    case AddressNode:
        if (node->parent() != nullptr && !node->parent()->text(0).isEmpty() && !node->text(0).isEmpty())
            Append(node->parent()->text(0), node->text(0));
        break;
    default:
        break;
    }
    if (FNames.size() == before)
        return false;
    ShowSelection();
    qCDebug(lcMailDialogs).noquote() << "address picker: chose" << FEmails.mid(before).join(u',');
    return true;
}

void TContactSelectorForm::RemoveSelected() {
    // The row is -1 when the list has no current entry. The other two tests keep removeAt inside
    // both lists.
    const int row = FSelectionLbx->currentRow();
    if (row < 0 || row >= FNames.size() || row >= FEmails.size())
        return;
    FNames.removeAt(row);
    FEmails.removeAt(row);
    ShowSelection();
}

// Rebuilds the whole list box in the order of FNames instead of patching single rows, which keeps
// row numbers and list indexes equal after a removal.
void TContactSelectorForm::ShowSelection() {
    FSelectionLbx->clear();
    for (qsizetype i = 0; i < FNames.size(); ++i)
        FSelectionLbx->addItem(FNames.at(i) + QStringLiteral(" <") + FEmails.at(i) + u'>');
}

int32_t TContactSelectorForm::HeaderType() const {
    // checkedId() is -1 when no button is checked; that and any other value outside 1 to 3 is
    // answered with HeaderTo.
    const int type = FItemTypes->checkedId();
    return type >= HeaderTo && type <= HeaderBcc ? type : HeaderTo;
}

bool TContactSelectorLauncher::Execute(TDownloadManager* aHub, QWidget* aParent) {
    Names.clear();
    Emails.clear();
    HeaderType = 0;
    TContactSelectorForm dialog(aHub, aParent);
    // Comes after the constructor has finished and before exec shows the form.
    dialog.AfterConstruction();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Names = dialog.Names();
    Emails = dialog.Emails();
    HeaderType = dialog.HeaderType();
    return true;
}
