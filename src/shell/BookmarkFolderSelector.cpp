/*
 * Lets the user pick a folder and stores a bookmark in it. RequestFolders asks the store, whose
 * answer reaches FReceiver as a message, and FoldersLoaded then rebuilds the tree from the
 * results. FFilled stays false until the first successful load and holds back adding, removing and
 * storing. Adding or deleting a folder changes the store first and then loads the whole tree
 * again, with the selection carried over by folder id. The launcher sizes the dialog, sends the
 * first request and runs it modally.
 */
#include "shell/BookmarkFolderSelector.h"

#include <algorithm>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bookmarks/BookmarkFileNode.h"
#include "broker/stores/BookmarkAccess.h"
#include "core/text/DateUtils.h"
#include "platform/base/MessageReceiver.h"
#include "shell/ShellLog.h"
#include "storage/Bookmark.h"
#include "storage/BookmarkList.h"
#include "storage/BookmarkMessages.h"
#include "ui/DialogTexts.h"

namespace {

// Column 0 of every node must carry its folder id under this role: a node without it would read as
// id 0, which passes the checks for a negative id.
constexpr int FolderRole = Qt::UserRole;

// Empties itself on each way out of FoldersLoaded, so the raw bookmark pointers collected there
// must not be kept beyond that call.
class TOwnedBookmarkList final : public TBookmarkList {
public:
    ~TOwnedBookmarkList() { ClearAndFree(); }
};

} // namespace

TBookmarkFolderSelector::TBookmarkFolderSelector(TBookmarkAccess& aStore, const TBookmark& aBookmark,
                                                 QWidget* aParent)
    : TChildForm(aParent), FStore(aStore), FBookmark(std::make_unique<TBookmark>()) {
    setObjectName(QStringLiteral("BookmarkFolderSelector"));
    FBookmark->CopyBookmark(&aBookmark);
    // Has to exist before RequestFolders or RemoveFolder runs, as both pass its handle to the
    // store. A deletion answer reloads the tree whatever its result, so the tree follows the store
    // and not the expected outcome.
    FReceiver =
        std::make_unique<plat::TMessageReceiver>([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) {
            if (aMsg == BMM_TREE_LOADED)
                FoldersLoaded(aWParam != 0);
            else if (aMsg == BMM_BOOKMARK_DELETED)
                static_cast<void>(RequestFolders());
            return plat::LRESULT(0);
        });
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    FAddFolderBtn = new QToolButton(this);
    FAddFolderBtn->setObjectName(QStringLiteral("AddFolderBtn"));
    FRemoveFolderBtn = new QToolButton(this);
    FRemoveFolderBtn->setObjectName(QStringLiteral("RemoveFolderBtn"));
    tools->addWidget(FAddFolderBtn);
    tools->addWidget(FRemoveFolderBtn);
    tools->addStretch();
    layout->addLayout(tools);
    FTree = new QTreeWidget(this);
    FTree->setHeaderHidden(true);
    layout->addWidget(FTree, 1);
    auto* fields = new QFormLayout;
    FNameEdt = new QLineEdit(FBookmark->FName, this);
    FURIEdt = new QLineEdit(FBookmark->URI(), this);
    fields->addRow(DialogText(104, "Name"), FNameEdt);
    fields->addRow(DialogText(119, "URI"), FURIEdt);
    layout->addLayout(fields);
    auto* buttons = new QDialogButtonBox(this);
    FOkBtn = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    FOkBtn->setDefault(true);
    FCancelBtn = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { static_cast<void>(InsertBookmark()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FAddFolderBtn, &QToolButton::clicked, this, &TBookmarkFolderSelector::AddFolder);
    connect(FRemoveFolderBtn, &QToolButton::clicked, this, &TBookmarkFolderSelector::RemoveFolder);
    connect(FTree, &QTreeWidget::currentItemChanged, this, &TBookmarkFolderSelector::UpdateButtons);
    connect(FURIEdt, &QLineEdit::textChanged, this, &TBookmarkFolderSelector::UpdateButtons);
    // Runs after all widgets are made, because it sets texts and icons through their pointers; the
    // dialog buttons were created with empty captions.
    UpdateTranslation();
    // With FFilled still false this disables OK, add and remove until the folders arrive.
    UpdateButtons();
}

TBookmarkFolderSelector::~TBookmarkFolderSelector() = default;

void TBookmarkFolderSelector::UpdateTranslation() {
    setWindowTitle(DialogText(364, "Select the folder for the new bookmark"));
    FAddFolderBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    FAddFolderBtn->setToolTip(DialogText(1156, "Add folder"));
    FRemoveFolderBtn->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    FRemoveFolderBtn->setToolTip(DialogText(1157, "Remove folder"));
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
}

// True means only that the request was taken; the folders come later with BMM_TREE_LOADED.
bool TBookmarkFolderSelector::RequestFolders() {
    return FStore.Bookmark_SelectAll(FReceiver->Handle());
}

int32_t TBookmarkFolderSelector::FolderIDOf(const QTreeWidgetItem* aNode) {
    return aNode != nullptr ? aNode->data(0, FolderRole).toInt() : -1;
}

// On a failed load the tree and FFilled stay as they were: after a first failure the buttons
// remain disabled, after a later one the old folders stay on show.
void TBookmarkFolderSelector::FoldersLoaded(bool aResult) {
    TOwnedBookmarkList loaded;
    if (!aResult || !FStore.Bookmark_CopyAllResults(loaded))
        return;
    // The folder chosen so far, at first the one the bookmark was meant for.
    const int32_t selected =
        FTree->currentItem() != nullptr ? FolderIDOf(FTree->currentItem()) : FBookmark->FParentID;
    const int32_t rootID = FStore.Bookmark_RootBookmarkID();
    // Deletes all nodes, the current one included, so the selected id is read before this.
    FTree->clear();
    auto* root = new QTreeWidgetItem(FTree, {DialogText(118, "Bookmarks")});
    root->setData(0, FolderRole, rootID);
    root->setIcon(0, style()->standardIcon(QStyle::SP_DirHomeIcon));
    // Maps folder ids to nodes already in the tree. The root is entered first, as every other
    // folder is placed by finding its parent here.
    QHash<int32_t, QTreeWidgetItem*> nodes {{rootID, root}};
    std::vector<const TCommonBookmark*> waiting;
    loaded.SortBookmarks();
    for (int32_t i = 0; i < loaded.Count(); ++i) {
        const TCommonBookmark* node = loaded.Items[static_cast<size_t>(i)];
        if (node != nullptr && node->FBookmarkType == TCommonBookmark::BOOKMARK_FOLDER && node->FID != rootID)
            waiting.push_back(node);
    }
    // A folder moved under a newer one comes after it in the sorted list: the walk goes round
    // until nothing more finds its place.
    for (bool placed = true; placed && !waiting.empty();) {
        // A round that places nothing ends the loop, so folders whose parent is not listed, or
        // that are each other's parents, are left out instead of keeping it running. For example,
        // with folder 5 under 9, folder 9 under the root and 5 first in the list, round one places
        // 9 and round two places 5.
        placed = false;
        std::vector<const TCommonBookmark*> rest;
        for (const TCommonBookmark* folder : waiting) {
            QTreeWidgetItem* parent = nodes.value(folder->FParentID);
            if (parent == nullptr) {
                rest.push_back(folder);
                continue;
            }
            auto* node = new QTreeWidgetItem(parent, {folder->FName});
            node->setData(0, FolderRole, folder->FID);
            node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
            nodes.insert(folder->FID, node);
            placed = true;
        }
        waiting = std::move(rest);
    }
    FTree->expandAll();
    // Falls back to the root when the chosen folder no longer exists. On the first fill the signal
    // from this call reaches UpdateButtons while FFilled is still false, hence the second call
    // below.
    FTree->setCurrentItem(nodes.value(selected, root));
    // Choosing the folder is what the selector is for: the arrow keys move through the tree.
    if (!FFilled)
        FTree->setFocus();
    // Set only after the focus check, so a later reload does not pull the focus out of the name or
    // address box.
    FFilled = true;
    UpdateButtons();
    qCDebug(lcShell) << "the bookmark folder selector shows the folders; chosen:"
                     << FTree->currentItem()->text(0);
}

// Runs on each change of selection or address. The root has no parent node, which is what keeps it
// from being removed.
void TBookmarkFolderSelector::UpdateButtons() {
    const QTreeWidgetItem* node = FTree->currentItem();
    FOkBtn->setEnabled(FFilled && node != nullptr && IsImportableBookmarkAddress(FURIEdt->text().trimmed()));
    FAddFolderBtn->setEnabled(FFilled && FolderIDOf(node) >= 0);
    FRemoveFolderBtn->setEnabled(FFilled && node != nullptr && node->parent() != nullptr);
}

void TBookmarkFolderSelector::AddFolder() {
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, DialogText(483, "Add a new folder"), DialogText(484, "New folder name :"),
                              QLineEdit::Normal, QString(), &ok);
    if (ok)
        AddFolderNamed(name);
}

void TBookmarkFolderSelector::AddFolderNamed(const QString& aName) {
    const int32_t parent = FolderIDOf(FTree->currentItem());
    // Repeats the conditions of the button, since this method can also be called directly.
    if (!FFilled || parent < 0 || aName.trimmed().isEmpty())
        return;
    TBookmark folder;
    folder.FBookmarkType = TCommonBookmark::BOOKMARK_FOLDER;
    folder.FName = aName.trimmed();
    folder.FParentID = parent;
    folder.FLastModified = UTCNow();
    if (!FStore.Bookmark_InsertBookmark(folder)) {
        ShowErrorMsg(windowTitle(), DialogText(361, "There was an error creating the folder."));
        return;
    }
    // The new folder is selected once the tree shows it.
    auto* node = new QTreeWidgetItem(FTree->currentItem(), {folder.FName});
    // This node is a placeholder that carries the selection: if the new folder has id 12,
    // FoldersLoaded reads 12 from it, clears the tree and selects the rebuilt node 12. Should the
    // reload fail, the placeholder stays on show.
    node->setData(0, FolderRole, folder.FID);
    FTree->setCurrentItem(node);
    static_cast<void>(RequestFolders());
}

void TBookmarkFolderSelector::RemoveFolder() {
    const QTreeWidgetItem* node = FTree->currentItem();
    if (!FFilled || node == nullptr || node->parent() == nullptr)
        return;
    const QString question = DialogText(366, "All the bookmarks inside this folder will also be deleted.") +
                             QStringLiteral("\n\n") +
                             DialogText(367, "Are you sure you want to delete the folder?");
    if (!AskYesNo(DialogText(365, "Deleting folder"), question))
        return;
    // Moves the selection off the folder before it is deleted, so the reload finds the parent's id
    // and keeps it chosen; otherwise it would fall back to the root. The node itself stays until
    // that reload.
    FTree->setCurrentItem(node->parent());
    if (!FStore.Bookmark_DeleteBookmark(FolderIDOf(node), FReceiver->Handle()))
        ShowErrorMsg(windowTitle(), DialogText(360, "There was an error deleting the folder."));
}

bool TBookmarkFolderSelector::InsertBookmark() {
    const QString address = FURIEdt->text().trimmed();
    const int32_t parent = FolderIDOf(FTree->currentItem());
    // Returning here leaves the dialog open for the user to correct the input, unlike a refusal by
    // the store, which closes it.
    if (!FFilled || parent < 0 || !IsImportableBookmarkAddress(address))
        return false;
    FBookmark->SetURI(address);
    // A blank name is replaced by the address, so the row always has a caption.
    FBookmark->FName = FNameEdt->text().trimmed().isEmpty() ? address : FNameEdt->text().trimmed();
    FBookmark->FBookmarkType = TCommonBookmark::BOOKMARK_ITEM;
    FBookmark->FParentID = parent;
    FBookmark->FLastModified = UTCNow();
    if (!FStore.Bookmark_InsertBookmark(*FBookmark)) {
        ShowErrorMsg(windowTitle(), DialogText(363, "There was an error adding the bookmark."));
        // Closes as cancelled, so the launcher reports that nothing was stored.
        reject();
        return false;
    }
    qCDebug(lcShell) << "the bookmark folder selector stored" << address << "in"
                     << FTree->currentItem()->text(0);
    accept();
    return true;
}

bool TBookmarkFolderSelectorLauncher::Execute(TBookmarkAccess& aStore, const TBookmark& aBookmark,
                                              QWidget* aParent) {
    TBookmarkFolderSelector selector(aStore, aBookmark, aParent);
    selector.AfterConstruction();
    // The size follows the screen with lower limits: 1920 by 1080 gives 576 by 648, while 600 by
    // 600 gives 200 by 400. Without a screen the size is left alone.
    if (const QScreen* screen = aParent != nullptr ? aParent->screen() : QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        selector.resize(std::max(200, static_cast<int>(area.width() * 0.3)),
                        std::max(400, static_cast<int>(area.height() * 0.6)));
    }
    // When the store refuses the request the dialog is not opened at all, as without folders its
    // OK button would stay disabled.
    if (!selector.RequestFolders())
        return false;
    return selector.exec() == QDialog::Accepted;
}
