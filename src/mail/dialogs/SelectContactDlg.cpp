#include "mail/dialogs/SelectContactDlg.h"

#include <vector>

#include <QGuiApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "mail/dialogs/ContactPicking.h"
#include "mail/dialogs/OkCancelRow.h"
#include "storage/contacts/ContactFolder.h"
#include "ui/DialogTexts.h"

namespace {

constexpr int IDRole = Qt::UserRole;

// The folder tree under aParent (no recursion): each node keeps its folder's id.
void AddFolderNodes(QTreeWidget& aTree, const TContactFolder& aRoot) {
    auto* root = new QTreeWidgetItem(QStringList {aRoot.FName});
    root->setData(0, IDRole, aRoot.FID);
    aTree.addTopLevelItem(root);
    std::vector<std::pair<const TContactFolder*, QTreeWidgetItem*>> pending {{&aRoot, root}};
    while (!pending.empty()) {
        const auto [folder, node] = pending.back();
        pending.pop_back();
        for (const auto& sub : folder->FSubFolders) {
            if (sub->IsDeleted())
                continue;
            auto* child = new QTreeWidgetItem(node, QStringList {sub->FName});
            child->setData(0, IDRole, sub->FID);
            pending.emplace_back(sub.get(), child);
        }
    }
    root->setExpanded(true);
    aTree.setCurrentItem(root);
}

} // namespace

TSelectContactDlg::TSelectContactDlg(TDownloadManager* aHub, QWidget* aParent)
    : TContactsDialog(aHub, aParent) {
    setObjectName(QStringLiteral("SelectContactDlg"));
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(this);
    FFoldersTV = new QTreeWidget(splitter);
    FFoldersTV->setObjectName(QStringLiteral("FoldersTV"));
    FFoldersTV->setHeaderHidden(true);
    FContactsLb = new QTreeWidget(splitter);
    FContactsLb->setObjectName(QStringLiteral("ContactsLb"));
    FContactsLb->setColumnCount(2);
    FContactsLb->setRootIsDecorated(false);
    FContactsLb->setHeaderHidden(true);
    FContactsLb->header()->setSectionResizeMode(QHeaderView::Stretch);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    AddButtons(*layout);
    connect(FFoldersTV, &QTreeWidget::currentItemChanged, this, &TSelectContactDlg::ShowFolder);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(std::max(screen->availableSize().width() * 3 / 10, 800),
               std::max(screen->availableSize().height() * 6 / 10, 400));
    UpdateTranslation();
}

TSelectContactDlg::~TSelectContactDlg() = default;

void TSelectContactDlg::UpdateTranslation() {
    setWindowTitle(DialogText(385, "Select the vCard"));
    TranslateOkCancel(FOkBtn, FCancelBtn);
}

void TSelectContactDlg::ShowContacts() {
    FFoldersTV->clear();
    AddFolderNodes(*FFoldersTV, *FRoot);
    ShowFolder();
}

void TSelectContactDlg::ShowFolder() {
    const int previous = FContactsLb->indexOfTopLevelItem(FContactsLb->currentItem());
    FContactsLb->clear();
    const QTreeWidgetItem* node = FFoldersTV->currentItem();
    const TContactFolder* folder =
        FRoot && node != nullptr ? FindContactFolder(*FRoot, node->data(0, IDRole).toInt()) : nullptr;
    if (folder == nullptr)
        return;
    QList<QTreeWidgetItem*> rows;
    for (const auto& contact : folder->FContacts) {
        if (contact->IsDeleted())
            continue;
        auto* row =
            new QTreeWidgetItem(QStringList {contact->PreferredFullName(), contact->PreferredEmail()});
        row->setData(0, IDRole, contact->FID);
        const QImage& photo = contact->PreferredPhotoBitmap();
        if (contact->HasPreferredPhotoBitmap() && photo.width() > 0 && photo.height() > 0)
            row->setIcon(0, QIcon(QPixmap::fromImage(photo.scaled(16, 16, Qt::KeepAspectRatio))));
        rows.append(row);
    }
    FContactsLb->addTopLevelItems(rows);
    // The row index stays when it still fits, else the first row.
    if (!rows.isEmpty())
        FContactsLb->setCurrentItem(rows.at(previous >= 0 && previous < rows.size() ? previous : 0));
}

int32_t TSelectContactDlg::SelectedVCardID() const {
    const QTreeWidgetItem* row = FContactsLb->currentItem();
    return row != nullptr && row->isSelected() ? row->data(0, IDRole).toInt() : NoContact;
}

QString TSelectContactDlg::ContactName(int32_t aVCardID) const {
    const TVCard* contact = FRoot ? FindContact(*FRoot, aVCardID) : nullptr;
    return contact != nullptr ? contact->PreferredFullName() : QString();
}

bool TSelectContactLauncher::Execute(TDownloadManager* aHub, QWidget* aParent) {
    VCardID = 0;
    Name.clear();
    TSelectContactDlg dialog(aHub, aParent);
    dialog.AfterConstruction();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    VCardID = dialog.SelectedVCardID();
    Name = dialog.ContactName(VCardID);
    return true;
}
