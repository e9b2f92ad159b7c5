/*
 * Shows a folder tree above a file list and turns clicks, buttons and menus into calls of the
 * Request methods, which here do nothing and return false. The entries live as nodes under
 * FRootNode; tree items carry only node IDs, while FShownFiles holds pointers to the nodes behind
 * the file rows. AddChildNodes puts a listing into the nodes, FillFolderTree shows its folders and
 * UpdateFileList its files. AfterCreation must run before the widgets are used, and user actions
 * that start a request are mostly taken only while FStatus is Idle.
 */
#include "ftp/explorer/DirectoryExplorer.h"

#include <QApplication>
#include <QHash>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/DataFolder.h"
#include "ftp/explorer/FileEnumerator.h"
#include "i18n/TranslationsEx.h"
#include "ui/BusyCursor.h"
#include "ui/ImgLibrary.h"

namespace {

// What a tree item remembers: the ID of its node, by which FindTreeItem and SelectedID connect
// tree and nodes, and the kind of its image.
constexpr int IDRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;
// The number of a menu item's text: a property of its own, as "text" is the item's shown text.
constexpr const char* TextNumberProperty = "textNumber";

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

} // namespace

// No widgets are made here. Methods that may run before AfterCreation therefore test the widget
// pointers for null.
TDirectoryExplorer::TDirectoryExplorer(QWidget* aParent) : QWidget(aParent) {}

TDirectoryExplorer::~TDirectoryExplorer() = default;

// The order matters: LoadImages looks for the buttons below FButtonPnl and ArrangeButtons fills
// FButtonLayout, and CreateComponents makes all of these.
void TDirectoryExplorer::AfterCreation() {
    CreateComponents();
    LoadImages();
    ArrangeButtons();
}

void TDirectoryExplorer::CreateComponents() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FButtonPnl = new QWidget(this);
    FButtonPnl->setFixedHeight(28);
    FButtonLayout = new QHBoxLayout(FButtonPnl);
    FButtonLayout->setContentsMargins(3, 3, 3, 3);
    FButtonLayout->setSpacing(3);
    layout->addWidget(FButtonPnl);
    // The buttons exist after this but get their places in the layout only in ArrangeButtons.
    CreateButtons();

    FSplitter = new QSplitter(Qt::Vertical, this);
    FSplitter->setHandleWidth(5);
    FFoldersTv = new QTreeWidget(FSplitter);
    FFoldersTv->setHeaderHidden(true);
    FFoldersTv->setFrameShape(QFrame::NoFrame);
    FFoldersTv->setContextMenuPolicy(Qt::CustomContextMenu);
    FFoldersTv->setUniformRowHeights(true);
    FFilesEn = new TFileEnumerator(FSplitter);
    FFilesEn->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list's model is given a source to ask and, later, a row count; names, sizes and dates
    // stay in the nodes and are fetched row by row.
    FFilesEn->Model().SetSource([this](int aRow, QString& aName, int64_t& aSize, QDateTime& aDate) {
        FileListDataGet(aRow, aName, aSize, aDate);
    });
    layout->addWidget(FSplitter, 1);

    // A click on the folder that is already current changes no selection, so clicks are connected
    // on their own besides currentItemChanged.
    connect(FFoldersTv, &QTreeWidget::itemClicked, this, [this] { FoldersTreeClick(); });
    connect(FFoldersTv, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* aCurrent) {
        // Keys move the selection too; a click handles its own.
        if (aCurrent != nullptr && !(QApplication::mouseButtons() & Qt::LeftButton))
            FoldersTreeClick();
    });
    connect(FFoldersTv, &QWidget::customContextMenuRequested, this, &TDirectoryExplorer::ShowFoldersMenu);
    connect(FFilesEn, &QWidget::customContextMenuRequested, this, &TDirectoryExplorer::ShowFilesMenu);
    connect(FFilesEn, &QAbstractItemView::doubleClicked, this, [this] {
        if (FStatus == Idle)
            Q_EMIT ListDoubleClicked();
    });
    connect(FFilesEn->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { EnableComponents(); });
    // A click on the header changes only the order: the nodes at hand are sorted again and nothing
    // is requested.
    connect(FFilesEn, &TFileEnumerator::HeaderClicked, this, [this] {
        if (const uint32_t id = SelectedID(); id != TFileInfoNode::NoID)
            UpdateFileList(id);
    });

    FFoldersMenu = new QMenu(this);
    // NoID makes RefreshChildren take the selected folder at the time of the click.
    FRefreshFolderMI =
        FFoldersMenu->addAction(Text(465), this, [this] { RefreshChildren(TFileInfoNode::NoID); });
    FAddFolderMI = FFoldersMenu->addAction(Text(466), this, &TDirectoryExplorer::AddFolderClick);
    FDeleteFolderMI = FFoldersMenu->addAction(Text(467), this, &TDirectoryExplorer::DeleteFolderClick);
    FRenameFolderMI = FFoldersMenu->addAction(Text(468), this, &TDirectoryExplorer::RenameFolderClick);
    FFilesMenu = new QMenu(this);
    // The number of the text stays with the action, so that UpdateTranslation can look the text up
    // again.
    FFilesMenu->addAction(Text(469), this, &TDirectoryExplorer::DeleteFileClick)
        ->setProperty(TextNumberProperty, 469);
    FFilesMenu->addAction(Text(470), this, &TDirectoryExplorer::RenameFileClick)
        ->setProperty(TextNumberProperty, 470);
    FRefreshFolderMI->setProperty(TextNumberProperty, 465);
    FAddFolderMI->setProperty(TextNumberProperty, 466);
    FDeleteFolderMI->setProperty(TextNumberProperty, 467);
    FRenameFolderMI->setProperty(TextNumberProperty, 468);
    // Brings both lists in line with the status they start with.
    EnableComponents();
}

// The two numbers are kept as properties of the button: UpdateTranslation reads "hint" and
// LoadImages reads "glyph". A tool button put on the panel without them would be treated as having
// number 0 for both.
QToolButton* TDirectoryExplorer::MakeButton(int32_t aHint, int32_t aGlyph) {
    auto* button = new QToolButton(FButtonPnl);
    button->setAutoRaise(true);
    button->setFixedSize(23, 22);
    button->setToolTip(Text(aHint));
    button->setProperty("hint", aHint);
    button->setProperty("glyph", aGlyph);
    return button;
}

void TDirectoryExplorer::CreateButtons() {
    FRefreshBtn = MakeButton(1186, 177);
    FAddFolderBtn = MakeButton(1156, 10);
    FDeleteFolderBtn = MakeButton(1157, 184);
    FRenameFolderBtn = MakeButton(1162, 73);
    FDeleteFileBtn = MakeButton(1187, 183);
    FRenameFileBtn = MakeButton(1188, 57);
    connect(FRefreshBtn, &QToolButton::clicked, this, [this] { RefreshChildren(TFileInfoNode::NoID); });
    connect(FAddFolderBtn, &QToolButton::clicked, this, &TDirectoryExplorer::AddFolderClick);
    connect(FDeleteFolderBtn, &QToolButton::clicked, this, &TDirectoryExplorer::DeleteFolderClick);
    connect(FRenameFolderBtn, &QToolButton::clicked, this, &TDirectoryExplorer::RenameFolderClick);
    connect(FDeleteFileBtn, &QToolButton::clicked, this, &TDirectoryExplorer::DeleteFileClick);
    connect(FRenameFileBtn, &QToolButton::clicked, this, &TDirectoryExplorer::RenameFileClick);
}

void TDirectoryExplorer::ArrangeButtons() {
    for (QToolButton* button :
         {FRefreshBtn, FAddFolderBtn, FDeleteFolderBtn, FRenameFolderBtn, FDeleteFileBtn, FRenameFileBtn})
        FButtonLayout->addWidget(button);
    FButtonLayout->addStretch(1);
}

void TDirectoryExplorer::UpdateTranslation() {
    // The language may be set before AfterCreation has made anything; the texts are then read in
    // it when the widgets are made.
    if (FButtonPnl == nullptr)
        return;
    for (QToolButton* button : FButtonPnl->findChildren<QToolButton*>())
        button->setToolTip(Text(button->property("hint").toInt()));
    for (QMenu* menu : {FFoldersMenu, FFilesMenu})
        for (QAction* action : menu->actions())
            if (action->property(TextNumberProperty).isValid())
                action->setText(Text(action->property(TextNumberProperty).toInt()));
    FFilesEn->UpdateTranslation();
}

void TDirectoryExplorer::LoadImages() {
    // A library of this call's own: it waits for an icon set still being made before it goes.
    const TImgLibrary library(GetAppDataFolder());
    for (QToolButton* button : FButtonPnl->findChildren<QToolButton*>()) {
        QImage image;
        // When no picture is found the button keeps the icon it had, and its tool tip still tells
        // what it does.
        if (library.LoadImage(button->property("glyph").toInt(), image, clBtnFace, false, 16, 16))
            button->setIcon(QIcon(QPixmap::fromImage(image)));
    }
}

QString TDirectoryExplorer::GetNodePath(const TFileInfoNode&) const {
    return {};
}

// False means that no listing will come. FoldersTreeClick and RefreshChildren then fill the file
// list from the nodes already there.
bool TDirectoryExplorer::RequestFolder(uint32_t, const QString&, bool) {
    return false;
}
bool TDirectoryExplorer::RequestDeleteFiles(uint32_t, const QStringList&) {
    return false;
}
bool TDirectoryExplorer::RequestDeleteFolder(uint32_t, const QString&) {
    return false;
}
bool TDirectoryExplorer::RequestAddFolder(uint32_t, const QString&) {
    return false;
}
bool TDirectoryExplorer::RequestRenameFolder(uint32_t, const QString&, const QString&) {
    return false;
}
bool TDirectoryExplorer::RequestRenameFile(uint32_t, const QString&, const QString&) {
    return false;
}

// WaitingChanged is sent only on entering or leaving Waiting, so setting the same status twice
// stays quiet. The lists are not enabled or disabled here; EnableComponents has to follow, as in
// ResetStatus.
void TDirectoryExplorer::SetStatus(TStatus aStatus) {
    const bool wasWaiting = FStatus == Waiting;
    FStatus = aStatus;
    ShowBusyCursor(*this, FStatus == Waiting);
    if (wasWaiting != (FStatus == Waiting))
        Q_EMIT WaitingChanged(FStatus == Waiting);
}

// Both lists are usable only while Idle. The buttons stay enabled, which is why the add, delete
// and rename handlers test FStatus themselves.
void TDirectoryExplorer::EnableComponents() {
    if (FFoldersTv == nullptr)
        return;
    FFoldersTv->setEnabled(FStatus == Idle);
    FFilesEn->setEnabled(FStatus == Idle);
}

void TDirectoryExplorer::ClearRequestData() {
    FFolderID = TFileInfoNode::NoID;
    FFileID = TFileInfoNode::NoID;
    // With the last folder forgotten, a click on the same folder counts as new and may request it
    // again.
    FLastID = TFileInfoNode::NoID;
    FFolderPath.clear();
    FOldPath.clear();
    FNewPath.clear();
    FFilePaths.clear();
}

void TDirectoryExplorer::ResetStatus() {
    // Cleared before the status changes, so that receivers of WaitingChanged find nothing left of
    // the old request.
    ClearRequestData();
    SetStatus(Idle);
    EnableComponents();
}

// Assigning the new root frees the old one with the nodes it owns; pointers into the old tree end
// here.
TFileInfoNode& TDirectoryExplorer::ResetRootNode(const QString& aLabel) {
    FRootNode = std::make_unique<TFileInfoNode>(TFileInfoNode::RootID);
    FRootNode->Name = aLabel;
    FRootNode->Attr = TFileInfoNode::Folder;
    return *FRootNode;
}

// Null while there is no tree of nodes. The root's ID is matched here and others are looked up by
// Find; NodeByID differs only in the flag it passes on.
TFileInfoNode* TDirectoryExplorer::FolderNode(uint32_t aID) const {
    if (!FRootNode)
        return nullptr;
    return aID == TFileInfoNode::RootID ? FRootNode.get() : FRootNode->Find(aID, true);
}

TFileInfoNode* TDirectoryExplorer::NodeByID(uint32_t aID) const {
    if (!FRootNode)
        return nullptr;
    return aID == TFileInfoNode::RootID ? FRootNode.get() : FRootNode->Find(aID, false);
}

// Without a parent the item becomes a top-level one and is in the tree at once; FillFolderTree
// relies on this when it takes the item out again.
QTreeWidgetItem* TDirectoryExplorer::AddTreeItem(QTreeWidgetItem* aParent, const QString& aName, uint32_t aID,
                                                 TImage aImage) {
    auto* item = aParent != nullptr ? new QTreeWidgetItem(aParent) : new QTreeWidgetItem(FFoldersTv);
    item->setText(0, aName);
    item->setData(0, IDRole, aID);
    item->setData(0, ImageRole, static_cast<int>(aImage));
    item->setIcon(0, QIcon::fromTheme(aImage == FolderImage  ? QStringLiteral("folder")
                                      : aImage == DriveImage ? QStringLiteral("drive-harddisk")
                                                             : QStringLiteral("network-server")));
    return item;
}

QTreeWidgetItem* TDirectoryExplorer::FindTreeItem(uint32_t aID) const {
    // Trying the current item first saves the walk over the whole tree when the selected folder is
    // asked for.
    if (QTreeWidgetItem* current = FFoldersTv->currentItem();
        current != nullptr && current->data(0, IDRole).toUInt() == aID)
        return current;
    for (QTreeWidgetItemIterator it(FFoldersTv); *it != nullptr; ++it)
        if ((*it)->data(0, IDRole).toUInt() == aID)
            return *it;
    return nullptr;
}

uint32_t TDirectoryExplorer::SelectedID() const {
    const QTreeWidgetItem* item = FFoldersTv != nullptr ? FFoldersTv->currentItem() : nullptr;
    return item != nullptr ? item->data(0, IDRole).toUInt() : TFileInfoNode::NoID;
}

int TDirectoryExplorer::SelectedImgIdx() const {
    const QTreeWidgetItem* item = FFoldersTv != nullptr ? FFoldersTv->currentItem() : nullptr;
    return item != nullptr ? item->data(0, ImageRole).toInt() : -1;
}

// A top-level item has no parent and gives NoID, the same as no selection.
uint32_t TDirectoryExplorer::SelectedParentID() const {
    const QTreeWidgetItem* item = FFoldersTv != nullptr ? FFoldersTv->currentItem() : nullptr;
    return item != nullptr && item->parent() != nullptr ? item->parent()->data(0, IDRole).toUInt()
                                                        : TFileInfoNode::NoID;
}

QString TDirectoryExplorer::SelectedFolderName() const {
    const TFileInfoNode* node = FolderNode(SelectedID());
    return node != nullptr ? node->Name : QString();
}

QString TDirectoryExplorer::SelectedFolderPath() const {
    const TFileInfoNode* node = FolderNode(SelectedID());
    return node != nullptr ? GetNodePath(*node) : QString();
}

// A focused row is not enough: it must also stand for a node in FShownFiles, which may have been
// emptied since.
bool TDirectoryExplorer::SelectedIsFile() const {
    return FFilesEn != nullptr && FFilesEn->FocusedRow() >= 0 && SelectedFileID() != TFileInfoNode::NoID;
}

uint32_t TDirectoryExplorer::SelectedFileID() const {
    const TFileInfoNode* file = FFilesEn != nullptr ? ShownFile(FFilesEn->FocusedRow()) : nullptr;
    return file != nullptr ? file->ID() : TFileInfoNode::NoID;
}

QString TDirectoryExplorer::SelectedFileName() const {
    const TFileInfoNode* file = NodeByID(SelectedFileID());
    return file != nullptr ? file->Name : QString();
}

QString TDirectoryExplorer::SelectedFilePath() const {
    const uint32_t id = SelectedFileID();
    const TFileInfoNode* file = id != TFileInfoNode::NoID ? NodeByID(id) : nullptr;
    return file != nullptr ? GetNodePath(*file) : QString();
}

int64_t TDirectoryExplorer::SelectedFileSize() const {
    const uint32_t id = SelectedFileID();
    const TFileInfoNode* file = id != TFileInfoNode::NoID ? NodeByID(id) : nullptr;
    return file != nullptr ? file->Size : 0;
}

// The array is cleared first, so a false result leaves it empty. DstPath is not set here: the tree
// knows only where the files come from.
bool TDirectoryExplorer::GetSelectedFileInfoArray(TSelectedFileInfoArray& aArray) const {
    aArray.clear();
    const TFileInfoNode* folder = FolderNode(SelectedID());
    if (folder == nullptr || FFilesEn == nullptr)
        return false;
    // The source must end with one separator: with "/" as separator, "/srv/data" becomes
    // "/srv/data/" while "/" stays as it is. An empty path stays empty.
    QString source = GetNodePath(*folder);
    if (!source.isEmpty() && !source.endsWith(Separator()))
        source += Separator();
    for (const int row : FFilesEn->SelectedRows()) {
        const TFileInfoNode* file = ShownFile(row);
        if (file == nullptr)
            continue;
        TTransferFileInfo item;
        item.ID = file->ID();
        item.Name = file->Name;
        item.Size = file->Size;
        item.SrcPath = source;
        aArray.push_back(item);
    }
    return !aArray.empty();
}

void TDirectoryExplorer::SelectRootNode() {
    if (FFoldersTv->topLevelItemCount() > 0) {
        // Selecting requests nothing: ClickFolders does.
        const QSignalBlocker quiet(FFoldersTv);
        FFoldersTv->setCurrentItem(FFoldersTv->topLevelItem(0));
    }
}

// Falls back to the first top-level item when no item has this ID. With the signals blocked the
// selection moves without a request; ClickFolders has to follow where the contents are wanted.
void TDirectoryExplorer::SelectFolder(uint32_t aID) {
    QTreeWidgetItem* item = FindTreeItem(aID);
    if (item == nullptr && FFoldersTv->topLevelItemCount() > 0)
        item = FFoldersTv->topLevelItem(0);
    if (item != nullptr) {
        const QSignalBlocker quiet(FFoldersTv);
        FFoldersTv->setCurrentItem(item);
        FFoldersTv->scrollToItem(item);
    }
}

// Does nothing on a top-level item. As in SelectFolder, the blocked signals keep the move from
// requesting the parent.
void TDirectoryExplorer::SelectParentFolder() {
    QTreeWidgetItem* item = FFoldersTv->currentItem();
    if (item != nullptr && item->parent() != nullptr) {
        const QSignalBlocker quiet(FFoldersTv);
        FFoldersTv->setCurrentItem(item->parent());
    }
}

// Dropping FLastID lets FoldersTreeClick act even when the selected folder is the one it handled
// last.
void TDirectoryExplorer::ClickFolders() {
    FLastID = TFileInfoNode::NoID;
    FoldersTreeClick();
}

void TDirectoryExplorer::FoldersTreeClick() {
    if (FStatus != Idle)
        return;
    const uint32_t id = SelectedID();
    const TFileInfoNode* folder = FolderNode(id);
    // One user action can arrive here through more than one signal; the second finds its ID in
    // FLastID and requests nothing.
    if (folder == nullptr || id == FLastID) {
        EnableComponents();
        return;
    }
    // Set before the request: if that one ends at once through ResetStatus, the cleared value must
    // not be overwritten afterwards.
    FLastID = id;
    // Updated tells the request whether the folder has been listed before. When it returns false,
    // the known nodes are shown instead.
    if (!RequestFolder(id, GetNodePath(*folder), folder->Updated))
        UpdateFileList(id);
    Q_EMIT NodeClicked();
}

// Throws away what is known of the folder and asks for it anew; the folder's own node and tree
// item stay, with their ID.
void TDirectoryExplorer::RefreshChildren(uint32_t aFolderID) {
    const uint32_t id = aFolderID == TFileInfoNode::NoID ? SelectedID() : aFolderID;
    const TFileInfoNode* folder = FolderNode(id);
    if (folder == nullptr)
        return;
    const QString path = GetNodePath(*folder);
    ResetFolderContents(id);
    // Passes false because ResetFolderContents has just dropped the old listing.
    if (!RequestFolder(id, path, false))
        UpdateFileList(id);
}

// Siblings are the parent's children, so the parent is refreshed, which replaces the node aID
// itself as well. The root has no siblings and is left alone.
void TDirectoryExplorer::RefreshSiblings(uint32_t aID) {
    if (aID == TFileInfoNode::NoID || aID == TFileInfoNode::RootID)
        return;
    const TFileInfoNode* node = NodeByID(aID);
    if (node == nullptr || node->Parent() == nullptr)
        return;
    RefreshChildren(node->Parent()->ID());
}

void TDirectoryExplorer::Clear() {
    // The rows point into the tree of nodes, so they are dropped before it.
    FShownFiles.clear();
    FRootNode.reset();
    if (FFoldersTv != nullptr) {
        FFoldersTv->clear();
        FFilesEn->Model().SetRowCount(0);
    }
    EnableComponents();
}

// Builds a chain of folders for a start path before anything is listed. With "/" as separator,
// "/srv/data" gives srv below the root and data below srv, and the ID of data is returned. A path
// of only the separator makes just the root and returns NoID.
uint32_t TDirectoryExplorer::AddPathInfoNode(const QString& aPath) {
    if (aPath.isEmpty())
        return TFileInfoNode::NoID;
    TFileInfoNode* parent = &ResetRootNode(RootInfoNodeName());
    QString rest = aPath.startsWith(Separator()) ? aPath.mid(1) : aPath;
    uint32_t last = TFileInfoNode::NoID;
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf(Separator());
        const QString name = end < 0 ? rest : rest.left(end);
        // An empty name ends the chain: "/srv//data" stops after srv.
        if (name.isEmpty())
            break;
        auto entry = std::make_unique<TFileInfoNode>(NextID());
        entry->Name = name;
        entry->Attr = TFileInfoNode::Folder;
        // The ID is read before the node is handed over, as entry is empty after the move.
        last = entry->ID();
        parent = &parent->Adopt(std::move(entry));
        rest = end < 0 ? QString() : rest.mid(end + 1);
    }
    return last;
}

// Builds the whole tree widget anew from the nodes. Files are left out, as they belong to the list
// below.
void TDirectoryExplorer::FillTreeWithFileInfo() {
    if (!FRootNode)
        return;
    // Painting is held back until the tree is complete; each item would otherwise ask for a
    // repaint.
    FFoldersTv->setUpdatesEnabled(false);
    FFoldersTv->clear();
    QTreeWidgetItem* root = AddTreeItem(nullptr, FRootNode->Name, TFileInfoNode::RootID, RootImage);
    // A std::function, as the lambda has to call itself by name to go down through the folders.
    const std::function<void(const TFileInfoNode&, QTreeWidgetItem*)> add = [&](const TFileInfoNode& aFolder,
                                                                                QTreeWidgetItem* aItem) {
        for (const auto& child : aFolder.Children())
            if (child->IsFolder())
                add(*child, AddTreeItem(aItem, child->Name, child->ID(), FolderImage));
    };
    add(*FRootNode, root);
    root->setExpanded(true);
    FFoldersTv->setUpdatesEnabled(true);
}

// Row numbers of the list are positions in FShownFiles; a row outside it gives null, also for the
// -1 of no row.
const TFileInfoNode* TDirectoryExplorer::ShownFile(int aRow) const {
    return aRow >= 0 && aRow < static_cast<int>(FShownFiles.size()) ? FShownFiles[static_cast<size_t>(aRow)]
                                                                    : nullptr;
}

void TDirectoryExplorer::FileListDataGet(int aRow, QString& aName, int64_t& aSize, QDateTime& aDate) const {
    const TFileInfoNode* file = ShownFile(aRow);
    if (file == nullptr)
        return;
    aName = file->Name;
    aSize = file->Size;
    aDate = file->Date;
}

// The rows are replaced only when aID is the selected folder, so a listing for another folder does
// not push out what the user sees. Updated is sent in either case.
void TDirectoryExplorer::UpdateFileList(uint32_t aID) {
    if (TFileInfoNode* folder = FolderNode(aID);
        folder != nullptr && FFilesEn != nullptr && aID == SelectedID()) {
        // Sorting changes the order of the children themselves, so FShownFiles is collected again
        // afterwards.
        folder->SortChildren(FFilesEn->HeaderOrder(0), FFilesEn->HeaderOrder(1), FFilesEn->HeaderOrder(2));
        FShownFiles.clear();
        for (const auto& child : folder->Children())
            if (!child->IsFolder())
                FShownFiles.push_back(child.get());
        // Told last: rows the model then asks for must already be in FShownFiles.
        FFilesEn->Model().SetRowCount(static_cast<int>(FShownFiles.size()));
    }
    Q_EMIT Updated();
    EnableComponents();
}

// Empties a folder in all places: its child nodes, its tree items and the file rows. The rows go
// even when aID is not the selected folder, so UpdateFileList or a new listing has to fill them
// again.
void TDirectoryExplorer::ResetFolderContents(uint32_t aID) {
    // The rows point into the entries about to go.
    FShownFiles.clear();
    if (TFileInfoNode* folder = FolderNode(aID)) {
        folder->DestroyChildren();
        folder->Updated = false;
    }
    if (QTreeWidgetItem* item = FindTreeItem(aID)) {
        FFoldersTv->setUpdatesEnabled(false);
        // takeChildren hands the items over to the caller, who has to delete them.
        qDeleteAll(item->takeChildren());
        FFoldersTv->setUpdatesEnabled(true);
    }
    FFilesEn->Model().SetRowCount(0);
    EnableComponents();
}

// Merges a listing into the folder. Folders already known by name are kept, but files are added
// without such a check, so a folder listed before has to go through ResetFolderContents first, as
// RefreshChildren does.
bool TDirectoryExplorer::AddChildNodes(uint32_t aID, const TFileInfoNodes& aNodes) {
    TFileInfoNode* folder = FolderNode(aID);
    if (folder == nullptr)
        return false;
    // A folder made along a start path is the same folder: keep it (and its identity).
    QHash<QString, TFileInfoNode*> folders;
    for (const auto& child : folder->Children())
        if (child->IsFolder())
            folders.insert(child->Name, child.get());
    for (const auto& node : aNodes) {
        // An unknown name gives null here, and the folder is then added like a file.
        if (TFileInfoNode* same = node->IsFolder() ? folders.value(node->Name) : nullptr) {
            // Only date and attributes are taken over; the ID, the children and the Updated flag
            // remain, so tree items pointing to this folder by ID still find it.
            same->Date = node->Date;
            same->Attr = node->Attr;
            continue;
        }
        // Each node is copied under an ID drawn from this explorer's own count, and the caller's
        // list is left as it was.
        folder->Adopt(node->CopyAs(NextID(), folder));
    }
    // Set for an empty listing too: an empty folder has been listed all the same.
    folder->Updated = true;
    return true;
}

// Replaces the tree items below one folder by those of its current child folders. Both the node
// and the item must exist; a folder that is not in the tree is left alone.
void TDirectoryExplorer::FillFolderTree(uint32_t aID) {
    TFileInfoNode* folder = FolderNode(aID);
    QTreeWidgetItem* item = FindTreeItem(aID);
    if (folder == nullptr || item == nullptr)
        return;
    // The tree has its own fixed order, whatever the list's header says. UpdateFileList sorts the
    // same children again for the rows.
    folder->SortChildren(THeaderOrder::Up, THeaderOrder::None, THeaderOrder::None);
    FFoldersTv->setUpdatesEnabled(false);
    qDeleteAll(item->takeChildren());
    QList<QTreeWidgetItem*> children;
    for (const auto& child : folder->Children())
        if (child->IsFolder()) {
            QTreeWidgetItem* added = AddTreeItem(nullptr, child->Name, child->ID(), FolderImage);
            // AddTreeItem without a parent has put the item at the top of the tree. It is taken
            // out again, so that all children can be added below their folder in one step.
            FFoldersTv->takeTopLevelItem(FFoldersTv->indexOfTopLevelItem(added));
            children.append(added);
            // Folders made along a start path keep their subfolders in the tree.
            const std::function<void(const TFileInfoNode&, QTreeWidgetItem*)> add =
                [&](const TFileInfoNode& aFolder, QTreeWidgetItem* aItem) {
                    for (const auto& inner : aFolder.Children())
                        if (inner->IsFolder())
                            add(*inner, AddTreeItem(aItem, inner->Name, inner->ID(), FolderImage));
                };
            add(*child, added);
        }
    item->addChildren(children);
    item->setExpanded(true);
    FFoldersTv->setUpdatesEnabled(true);
}

void TDirectoryExplorer::RebuildFolderTree() {
    FFoldersTv->setUpdatesEnabled(false);
    FFoldersTv->clear();
    AddRootTreeNodes();
    if (FFoldersTv->topLevelItemCount() > 0)
        FFoldersTv->topLevelItem(0)->setExpanded(true);
    FFoldersTv->setUpdatesEnabled(true);
}

// The menu is for the current item; aPos only says where it opens. The root gets no menu, and
// deleting and renaming are offered for folders only, while adding and refreshing work for other
// nodes as well.
void TDirectoryExplorer::ShowFoldersMenu(const QPoint& aPos) {
    if (FStatus != Idle || FFoldersTv->currentItem() == nullptr || SelectedIsRoot())
        return;
    const bool folder = SelectedIsFolder();
    FAddFolderMI->setEnabled(true);
    FRefreshFolderMI->setEnabled(true);
    FDeleteFolderMI->setEnabled(folder);
    FRenameFolderMI->setEnabled(folder);
    FFoldersMenu->popup(FFoldersTv->viewport()->mapToGlobal(aPos));
}

void TDirectoryExplorer::ShowFilesMenu(const QPoint& aPos) {
    if (FStatus == Idle && SelectedIsFile())
        FFilesMenu->popup(FFilesEn->viewport()->mapToGlobal(aPos));
}

// Cancelling and entering nothing but spaces both give an empty string, which the callers take as
// giving up.
QString TDirectoryExplorer::AskName(int32_t aCaption, int32_t aLabel, const QString& aName) {
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, Text(aCaption), Text(aLabel), QLineEdit::Normal, aName, &ok);
    return ok ? name.trimmed() : QString();
}

bool TDirectoryExplorer::AskYesNo(int32_t aCaption, int32_t aText) {
    return QMessageBox::question(this, Text(aCaption), Text(aText), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void TDirectoryExplorer::ShowExistingName() {
    QMessageBox::information(this, Text(176), Text(177));
}

// "/srv/data/old.txt" and "new.txt" give "/srv/data/new.txt": the part up to and including the
// last separator stays. The path must not end with a separator, or the name would be added below
// it. Without a separator the name is the whole result.
QString TDirectoryExplorer::ReplaceLastName(const QString& aPath, QChar aSeparator, const QString& aName) {
    const qsizetype last = aPath.lastIndexOf(aSeparator);
    return last < 0 ? aName : aPath.left(last + 1) + aName;
}

// A root path that already ends with the separator gets no second one: "/" and "a" give "/a".
QString TDirectoryExplorer::ChildPath(const QString& aFolderPath, const QString& aName) const {
    return aFolderPath.endsWith(Separator()) ? aFolderPath + aName : aFolderPath + Separator() + aName;
}

void TDirectoryExplorer::AddFolderClick() {
    const uint32_t id = SelectedID();
    const TFileInfoNode* folder = FolderNode(id);
    if (FStatus != Idle || folder == nullptr)
        return;
    const QString name = AskName(483, 484, QString());
    if (name.isEmpty())
        return;
    // Looks only at the child nodes known here, so it finds a clash with what has been listed so
    // far.
    if (folder->ChildNameExists(name)) {
        ShowExistingName();
        return;
    }
    RequestAddFolder(id, ChildPath(GetNodePath(*folder), name));
}

void TDirectoryExplorer::DeleteFolderClick() {
    const uint32_t id = SelectedID();
    const TFileInfoNode* folder = FolderNode(id);
    // The root and nodes that are no folders of their own can be selected but not deleted;
    // RenameFolderClick has the same test.
    if (FStatus != Idle || folder == nullptr || folder->IsRoot() || !SelectedIsFolder())
        return;
    if (AskYesNo(172, 173))
        RequestDeleteFolder(id, GetNodePath(*folder));
}

void TDirectoryExplorer::RenameFolderClick() {
    const uint32_t id = SelectedID();
    const TFileInfoNode* folder = FolderNode(id);
    if (FStatus != Idle || folder == nullptr || folder->IsRoot() || !SelectedIsFolder())
        return;
    const QString name = AskName(485, 486, folder->Name);
    // A name that differs only in case counts as unchanged: "Data" to "data" requests nothing.
    if (name.isEmpty() || QString::compare(name, folder->Name, Qt::CaseInsensitive) == 0)
        return;
    // The new name has to be free among the siblings, so the parent is asked and not the folder
    // itself.
    if (folder->Parent() != nullptr && folder->Parent()->ChildNameExists(name)) {
        ShowExistingName();
        return;
    }
    const QString path = GetNodePath(*folder);
    RequestRenameFolder(id, path, ReplaceLastName(path, Separator(), name));
}

// Deletes all selected rows after one question. SelectedIsFile makes sure that a file has the
// focus, but the paths come from the selection.
void TDirectoryExplorer::DeleteFileClick() {
    const TFileInfoNode* folder = FolderNode(SelectedID());
    if (FStatus != Idle || folder == nullptr || !SelectedIsFile())
        return;
    if (!AskYesNo(174, 175))
        return;
    QStringList paths;
    // The request carries one ID for the whole group, that of the first file found.
    uint32_t first = TFileInfoNode::NoID;
    for (const int row : FFilesEn->SelectedRows())
        if (const TFileInfoNode* file = ShownFile(row)) {
            if (first == TFileInfoNode::NoID)
                first = file->ID();
            paths.append(GetNodePath(*file));
        }
    // Nothing is requested when no selected row stands for a shown file.
    if (!paths.isEmpty())
        RequestDeleteFiles(first, paths);
}

// Works on the file with the focus alone, however many rows are selected.
void TDirectoryExplorer::RenameFileClick() {
    const uint32_t id = SelectedFileID();
    const TFileInfoNode* file = NodeByID(id);
    if (FStatus != Idle || file == nullptr || id == TFileInfoNode::NoID)
        return;
    const QString name = AskName(487, 488, file->Name);
    if (name.isEmpty() || QString::compare(name, file->Name, Qt::CaseInsensitive) == 0)
        return;
    if (file->Parent() != nullptr && file->Parent()->ChildNameExists(name)) {
        ShowExistingName();
        return;
    }
    const QString path = GetNodePath(*file);
    // Only the last part of the path changes, so the file stays in its folder.
    RequestRenameFile(id, path, ReplaceLastName(path, Separator(), name));
}
