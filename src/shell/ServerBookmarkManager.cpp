/*
 * Edits a tree of folders and servers in memory and saves it as a whole. RequestBookmarks asks the
 * source for the stored bookmarks, the answer arrives as a message at FReceiver, and TreeLoaded
 * builds the tree. A tree item holds only an index into FBookmarks, the pool that owns the
 * bookmark; nesting and order live in the tree itself, and CollectTree turns them into a fresh
 * list for saving or export. Imports and exports run one at a time in FFileWorker and end in
 * FileWorkerDone on the window's thread.
 */
#include "shell/ServerBookmarkManager.h"

#include <utility>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QInputDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/base/MessageReceiver.h"
#include "storage/BookmarkList.h"
#include "storage/BookmarkMessages.h"
#include "shell/BookmarkExplorer.h"
#include "shell/BookmarkManagerWindow.h"
#include "shell/BookmarkTreeMove.h"
#include "shell/OwnedBookmarkList.h"
#include "shell/ServerBookmarkFileWorker.h"
#include "storage/CommonBookmark.h"
#include "bookmarks/BookmarkFileNode.h"
#include "ui/DialogTexts.h"

namespace {

// The item data under this role is the bookmark's index in FBookmarks.
constexpr int BookmarkRole = Qt::UserRole;

// The root counts as a folder too, since everything but a server does; null does not.
bool IsFolder(const TCommonBookmark* aBookmark) {
    return aBookmark != nullptr && aBookmark->FBookmarkType != TCommonBookmark::BOOKMARK_ITEM;
}

} // namespace

TServerBookmarkManager::TServerBookmarkManager(std::unique_ptr<TServerBookmarkManagerSource> aSource,
                                               QWidget* aParent)
    : TChildForm(aParent), FSource(std::move(aSource)) {
    // Both messages carry their result in the first parameter, where anything but zero means
    // success. They end the two requests that the source answers later: loading and saving.
    FReceiver =
        std::make_unique<plat::TMessageReceiver>([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) {
            if (aMsg == BMM_TREE_LOADED)
                TreeLoaded(aWParam != 0);
            else if (aMsg == BMM_ALL_IMPORTED)
                AllSaved(aWParam != 0);
            return plat::LRESULT(0);
        });
    auto* layout = new QHBoxLayout(this);
    FTree = new QTreeWidget(this);
    FTree->setHeaderHidden(true);
    // A drag changes only the tree, not the parent and position stored in the bookmark;
    // CollectTree works these out again from the tree.
    FTree->setDragDropMode(QAbstractItemView::InternalMove);
    layout->addWidget(FTree, 1);
    auto* side = new QVBoxLayout;
    // Creates a button, names it, connects it and puts it into the side column, so the order of
    // the calls below is the order on screen.
    const auto button = [this, side](QPushButton*& aButton, const char* aName,
                                     void (TServerBookmarkManager::*aSlot)()) {
        aButton = new QPushButton(this);
        aButton->setObjectName(QString::fromLatin1(aName));
        connect(aButton, &QPushButton::clicked, this, aSlot);
        side->addWidget(aButton);
    };
    button(FAddFolderBtn, "AddFolderBtn", &TServerBookmarkManager::AddFolder);
    button(FAddBtn, "AddBtn", &TServerBookmarkManager::AddServer);
    button(FEditBtn, "EditBtn", &TServerBookmarkManager::EditSelected);
    button(FDeleteBtn, "DeleteBtn", &TServerBookmarkManager::DeleteSelected);
    button(FUpBtn, "UpBtn", &TServerBookmarkManager::MoveSelectedUp);
    button(FDownBtn, "DownBtn", &TServerBookmarkManager::MoveSelectedDown);
    side->addSpacing(12);
    button(FImportBtn, "ImportBtn", &TServerBookmarkManager::ImportXBEL);
    button(FExportBtn, "ExportBtn", &TServerBookmarkManager::ExportXBEL);
    side->addStretch();
    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    // Both dialog buttons start without a text and get it from UpdateTranslation below.
    FOkBtn = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    FCancelBtn = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TServerBookmarkManager::SaveBookmarks);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    side->addWidget(buttons);
    layout->addLayout(side);
    connect(FTree, &QTreeWidget::currentItemChanged, this, &TServerBookmarkManager::UpdateButtons);
    connect(FTree, &QTreeWidget::itemDoubleClicked, this, &TServerBookmarkManager::EditSelected);
    // These two calls come last because they use the buttons created above. Until the bookmarks
    // have arrived, UpdateButtons leaves the commands disabled.
    UpdateTranslation();
    UpdateButtons();
}

TServerBookmarkManager::~TServerBookmarkManager() {
    // The worker reads the source, which goes with this window.
    if (FFileWorker) {
        // Raises the flag that Read and Write test between their steps; a step already under way
        // is waited for.
        FFileWorker->Terminate();
        static_cast<void>(FFileWorker->WaitFor());
    }
}

void TServerBookmarkManager::UpdateTranslation() {
    setWindowTitle(DialogText(165, "Bookmarks manager"));
    FAddFolderBtn->setText(DialogText(480, "New folder"));
    FAddBtn->setText(DialogText(1181, "Add bookmark"));
    FEditBtn->setText(DialogText(1182, "Edit bookmark"));
    FDeleteBtn->setText(DialogText(665, "Delete"));
    FUpBtn->setText(DialogText(1183, "Up"));
    FDownBtn->setText(DialogText(1184, "Down"));
    FImportBtn->setText(DialogText(350, "Import from XBEL..."));
    FExportBtn->setText(DialogText(351, "Export to XBEL..."));
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
    // There is no root before the first load, so TreeLoaded calls this method again to give the
    // new root its caption.
    if (FRootNode != nullptr)
        FRootNode->setText(0, DialogText(118, "Bookmarks"));
}

// Only starts the loading: the tree is filled when BMM_TREE_LOADED arrives.
bool TServerBookmarkManager::RequestBookmarks() {
    return FSource->SelectAll(FReceiver->Handle());
}

// Null for no item or an index outside the pool. An item without stored data would read as 0, the
// root's index, so each new item has to be given its own.
TCommonBookmark* TServerBookmarkManager::BookmarkOf(const QTreeWidgetItem* aNode) const {
    if (aNode == nullptr)
        return nullptr;
    const qsizetype index = aNode->data(0, BookmarkRole).toLongLong();
    return index >= 0 && index < static_cast<qsizetype>(FBookmarks.size())
               ? FBookmarks[static_cast<size_t>(index)].get()
               : nullptr;
}

// Brings an item's caption and flags in line with its bookmark. The root is passed over: its
// caption is a translated text, and TreeLoaded gives it flags without dragging.
void TServerBookmarkManager::ShowNode(QTreeWidgetItem* aNode) const {
    const TCommonBookmark* bookmark = BookmarkOf(aNode);
    if (bookmark == nullptr || aNode == FRootNode)
        return;
    aNode->setText(0, bookmark->FName);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    // Only folders accept drops, so a drag cannot put anything below a server.
    if (IsFolder(bookmark))
        flags |= Qt::ItemIsDropEnabled;
    aNode->setFlags(flags);
}

// Adds the bookmark to the pool and a node for it as the last child of aParent. Pool entries are
// not removed one by one, only all together on a new load, so the indexes held by other items stay
// valid. Null when the parent or the bookmark is missing.
QTreeWidgetItem* TServerBookmarkManager::AddNode(QTreeWidgetItem* aParent,
                                                 std::unique_ptr<TCommonBookmark> aBookmark) {
    if (aParent == nullptr || aBookmark == nullptr)
        return nullptr;
    auto* node = new QTreeWidgetItem(aParent);
    // Taken before push_back, when the pool's size is still the index the new bookmark will get.
    node->setData(0, BookmarkRole, static_cast<qlonglong>(FBookmarks.size()));
    FBookmarks.push_back(std::move(aBookmark));
    ShowNode(node);
    return node;
}

// Replaces the tree and the pool by what the source has loaded. On failure it returns before
// touching either, and a window that was not loaded keeps its commands disabled.
void TServerBookmarkManager::TreeLoaded(bool aResult) {
    TOwnedBookmarkList loaded;
    if (!aResult || !FSource->CopyAllResults(loaded))
        return;
    FRootID = FSource->RootBookmarkID();
    FTree->clear();
    FBookmarks.clear();
    std::unique_ptr<TCommonBookmark> root = FSource->NewBookmark();
    root->SetRoot();
    root->FID = FRootID;
    FRootNode = new QTreeWidgetItem(FTree);
    // Index 0 is right only because the pool has just been emptied and the root is the first
    // bookmark put into it.
    FRootNode->setData(0, BookmarkRole, 0);
    FRootNode->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
    FBookmarks.push_back(std::move(root));
    loaded.SortBookmarks();
    // Maps a stored ID to its node; starting with the root lets the top level find its parent.
    QHash<int32_t, QTreeWidgetItem*> nodes {{FRootID, FRootNode}};
    // Sorted by parent and position: a parent may still come after its children, so the walk goes
    // round until nothing more finds its place.
    std::vector<TCommonBookmark*> waiting;
    for (int32_t i = 0; i < loaded.Count(); ++i) {
        TCommonBookmark* bookmark = loaded.Items[static_cast<size_t>(i)];
        // The root was made above, so stored root records are left out.
        if (bookmark != nullptr && bookmark->FID != FRootID &&
            bookmark->FBookmarkType != TCommonBookmark::BOOKMARK_ROOT)
            waiting.push_back(bookmark);
    }
    // With root 0, take bookmark 7 in folder 4, and folder 4 in folder 9 at the top. Sorted by
    // parent they come as 9, 7, 4: the first round places 9 and 4 while 7 waits, and the second
    // places 7. A round that places nothing ends the loop, so bookmarks whose parent is missing,
    // or that are each other's parents, stay out of the tree instead of keeping it going forever.
    for (bool placed = true; placed && !waiting.empty();) {
        placed = false;
        std::vector<TCommonBookmark*> rest;
        for (TCommonBookmark* bookmark : waiting) {
            QTreeWidgetItem* parent = nodes.value(bookmark->FParentID);
            if (parent == nullptr) {
                rest.push_back(bookmark);
                continue;
            }
            // NewBookmark gives an object of the source's own kind; the copy lives on in the pool
            // after the loaded list has gone.
            std::unique_ptr<TCommonBookmark> copy = FSource->NewBookmark();
            copy->CopyBookmark(bookmark);
            nodes.insert(bookmark->FID, AddNode(parent, std::move(copy)));
            placed = true;
        }
        waiting = std::move(rest);
    }
    UpdateTranslation();
    FTree->expandAll();
    FTree->setCurrentItem(FRootNode);
    // Set before the last UpdateButtons. Selecting the root above may already have called it, but
    // with FLoaded still unset on a first load.
    FLoaded = true;
    UpdateButtons();
}

// The folder that takes a new entry: the current one, or the one around the current server. With
// no current item it is the root, which is null before the first load.
QTreeWidgetItem* TServerBookmarkManager::TargetFolder() const {
    QTreeWidgetItem* node = FTree->currentItem();
    if (node == nullptr)
        return FRootNode;
    if (!IsFolder(BookmarkOf(node)))
        node = node->parent();
    return node != nullptr ? node : FRootNode;
}

// Called by the tree when the current item changes, and by hand after moves, deletions and file
// jobs, which can change what is possible while the same item stays current.
void TServerBookmarkManager::UpdateButtons() {
    QTreeWidgetItem* node = FTree->currentItem();
    const bool editable = FLoaded && node != nullptr && node != FRootNode;
    for (QPushButton* button : {FAddFolderBtn, FAddBtn})
        button->setEnabled(FLoaded);
    // OK waits for a file being read, so that its servers are saved too.
    for (QPushButton* button : {FImportBtn, FExportBtn, FOkBtn})
        button->setEnabled(FLoaded && FFileWorker == nullptr);
    FEditBtn->setEnabled(editable);
    FDeleteBtn->setEnabled(editable);
    QTreeWidgetItem* parent = editable ? node->parent() : nullptr;
    // The index stays -1 without a selection or on the root, which turns both move buttons off.
    // Among three children, index 0 allows only Down, index 1 both and index 2 only Up.
    const int index = parent != nullptr ? parent->indexOfChild(node) : -1;
    FUpBtn->setEnabled(index > 0);
    FDownBtn->setEnabled(parent != nullptr && index + 1 < parent->childCount());
}

void TServerBookmarkManager::AddFolder() {
    bool ok = false;
    const QString name = QInputDialog::getText(this, DialogText(480, "New folder"), DialogText(104, "Name"),
                                               QLineEdit::Normal, QString(), &ok);
    // A name of blanks alone counts as a cancelled dialog.
    if (!ok || name.trimmed().isEmpty())
        return;
    std::unique_ptr<TCommonBookmark> folder = FSource->NewBookmark();
    folder->FBookmarkType = TCommonBookmark::BOOKMARK_FOLDER;
    folder->FName = name.trimmed();
    // The new node becomes the current one, so a folder just made also receives the next entry
    // added.
    FTree->setCurrentItem(AddNode(TargetFolder(), std::move(folder)));
}

void TServerBookmarkManager::AddServer() {
    std::unique_ptr<TCommonBookmark> server = FSource->NewBookmark();
    // The server joins the tree only after the dialog is confirmed; otherwise it is dropped with
    // this method's pointer.
    if (!FSource->EditServer(*server, false, this))
        return;
    server->FBookmarkType = TCommonBookmark::BOOKMARK_ITEM;
    FTree->setCurrentItem(AddNode(TargetFolder(), std::move(server)));
}

void TServerBookmarkManager::EditSelected() {
    QTreeWidgetItem* node = FTree->currentItem();
    TCommonBookmark* bookmark = BookmarkOf(node);
    if (bookmark == nullptr || node == FRootNode)
        return;
    if (IsFolder(bookmark)) {
        // A folder has only its name to edit, which is changed in the bookmark itself.
        static_cast<void>(EditBookmarkFolderName(*bookmark, this));
    } else {
        // The dialog edits a copy: Cancel leaves the server as it was.
        std::unique_ptr<TCommonBookmark> copy = FSource->NewBookmark();
        copy->CopyBookmark(bookmark);
        if (FSource->EditServer(*copy, true, this))
            bookmark->CopyBookmark(copy.get());
    }
    // The item keeps its own copy of the name, so it has to be refreshed from the bookmark.
    ShowNode(node);
}

void TServerBookmarkManager::DeleteNode(QTreeWidgetItem* aNode) {
    if (aNode == nullptr || aNode == FRootNode)
        return;
    // Deleting the item takes its child items with it, so a folder's whole content leaves the
    // tree.
    delete aNode; // its bookmark stays in the pool and is simply no longer saved
    UpdateButtons();
}

// aStep is -1 for up and 1 for down. After a move the node may have become the first or last
// child, so the buttons are worked out again.
void TServerBookmarkManager::MoveNode(QTreeWidgetItem* aNode, int aStep) {
    if (aNode != FRootNode && MoveBookmarkNode(aNode, aStep))
        UpdateButtons();
}

void TServerBookmarkManager::MoveSelectedUp() {
    MoveNode(FTree->currentItem(), -1);
}

void TServerBookmarkManager::MoveSelectedDown() {
    MoveNode(FTree->currentItem(), 1);
}

void TServerBookmarkManager::DeleteSelected() {
    QTreeWidgetItem* node = FTree->currentItem();
    const TCommonBookmark* bookmark = BookmarkOf(node);
    if (bookmark == nullptr || node == FRootNode)
        return;
    // Only a folder with something in it gets the warning; an empty folder or a server is asked
    // about by name.
    const QString question =
        IsFolder(bookmark) && node->childCount() > 0
            ? DialogText(366, "All the bookmarks inside this folder will also be deleted.") +
                  QStringLiteral("\n\n") + DialogText(367, "Are you sure you want to delete the folder?")
            : bookmark->FName;
    if (AskYesNo(DialogText(665, "Delete"), question))
        DeleteNode(node);
}

// Refused before the bookmarks are loaded, as there is no root to import into, and while another
// file job runs, as FFileWorker holds a single worker.
bool TServerBookmarkManager::StartImport(const QString& aPath) {
    if (!FLoaded || FFileWorker != nullptr)
        return false;
    StartFileWorker(
        TServerBookmarkFileWorker::Import(*FSource, aPath, DialogText(346, "Imported XBEL bookmarks")));
    return true;
}

bool TServerBookmarkManager::StartExport(const QString& aPath) {
    if (!FLoaded || FFileWorker != nullptr)
        return false;
    // The worker gets a list of its own, collected here on the window's thread, so edits made
    // while the file is being written neither disturb it nor reach the file.
    auto tree = std::make_unique<TOwnedBookmarkList>();
    CollectTree(*tree);
    StartFileWorker(TServerBookmarkFileWorker::Export(*FSource, aPath, std::move(tree), FRootID));
    return true;
}

void TServerBookmarkManager::StartFileWorker(std::unique_ptr<TServerBookmarkFileWorker> aWorker) {
    FFileWorker = std::move(aWorker);
    // Cleared for each job; ImportXBEL and ExportXBEL set it after the start. That is early
    // enough, because FileWorkerDone is queued and cannot run before they return to the event
    // loop.
    FAnnounceFileResult = false;
    // The worker waits while its end is told: the outcome is taken once it has let go.
    FFileWorker->SetOnTerminate([this](plat::TThread*) {
        QMetaObject::invokeMethod(this, &TServerBookmarkManager::FileWorkerDone, Qt::QueuedConnection);
    });
    // FFileWorker is already set, so this turns off import, export and OK for as long as the job
    // lasts.
    UpdateButtons();
    FFileWorker->Start();
}

void TServerBookmarkManager::FileWorkerDone() {
    // Taken out of the member first, so that UpdateButtons sees no running job and OnFileJobDone
    // may start another. The local pointer keeps the worker, and the list Imported refers to,
    // alive until the end.
    const std::unique_ptr<TServerBookmarkFileWorker> worker = std::move(FFileWorker);
    if (worker == nullptr)
        return;
    // The end has only been announced so far; the outcome may be read once the thread is really
    // over.
    static_cast<void>(worker->WaitFor());
    const bool imports = worker->Imports();
    const bool succeeded = worker->Succeeded();
    // A failed read leaves the tree as it was.
    if (imports && succeeded)
        MergeImported(worker->Imported());
    UpdateButtons();
    if (OnFileJobDone)
        OnFileJobDone(imports, succeeded);
    if (std::exchange(FAnnounceFileResult, false))
        ShowBookmarkFileOutcome(*this, imports, succeeded);
}

// Appends copies of the imported bookmarks below the root, where -1 is the parent ID of the file's
// top level. It makes a single pass, so a parent has to come before its children; an entry whose
// parent is not yet known is skipped. The imported IDs serve only this map and may equal IDs from
// the store, since CollectTree numbers everything anew.
void TServerBookmarkManager::MergeImported(const TBookmarkList& aImported) {
    QHash<int32_t, QTreeWidgetItem*> nodes {{-1, FRootNode}};
    for (int32_t i = 0; i < aImported.Count(); ++i) {
        const TCommonBookmark* bookmark = aImported.Items[static_cast<size_t>(i)];
        QTreeWidgetItem* parent = bookmark != nullptr ? nodes.value(bookmark->FParentID) : nullptr;
        if (parent == nullptr)
            continue;
        std::unique_ptr<TCommonBookmark> copy = FSource->NewBookmark();
        copy->CopyBookmark(bookmark);
        nodes.insert(bookmark->FID, AddNode(parent, std::move(copy)));
    }
    FTree->expandAll();
}

void TServerBookmarkManager::ImportXBEL() {
    const QString filter = DialogText(792, "XBEL files") + QStringLiteral(" (*.xbel *.xml)");
    const QString path =
        QFileDialog::getOpenFileName(this, DialogText(350, "Import from XBEL..."), QString(), filter);
    // An empty path means the file dialog was cancelled. The flag is set after the start because
    // StartFileWorker clears it.
    if (!path.isEmpty() && StartImport(path))
        FAnnounceFileResult = true;
}

void TServerBookmarkManager::ExportXBEL() {
    const QString filter = DialogText(792, "XBEL files") + QStringLiteral(" (*.xbel)");
    const QString path =
        QFileDialog::getSaveFileName(this, DialogText(351, "Export to XBEL..."), QString(), filter);
    if (!path.isEmpty() && StartExport(path))
        FAnnounceFileResult = true;
}

// Writes the tree as a flat list of copies with new IDs, parents and positions, which is how
// drags, moves and deletions reach the saved data. The root is not in the list; its children name
// FRootID as their parent.
void TServerBookmarkManager::CollectTree(TBookmarkList& aList) const {
    if (FRootNode == nullptr)
        return;
    int32_t nextID = 1;
    // Counts up from 1 and leaves out the root's ID, so no entry can pass for the root: with
    // FRootID 3 the IDs run 1, 2, 4.
    const auto newID = [&nextID, this] {
        if (nextID == FRootID)
            ++nextID;
        return nextID++;
    };
    struct TStep {
        const QTreeWidgetItem* Node;
        int32_t ID;
    };
    // A folder is pushed only after it got its ID, so its children can name it. With root 0
    // holding folder A and then server B, A gets ID 1 at position 0 and B gets ID 2 at position 1;
    // the first child of A then gets ID 3 with parent 1.
    std::vector<TStep> stack {{FRootNode, FRootID}};
    while (!stack.empty()) {
        const TStep step = stack.back();
        stack.pop_back();
        for (int i = 0; i < step.Node->childCount(); ++i) {
            const QTreeWidgetItem* child = step.Node->child(i);
            const TCommonBookmark* bookmark = BookmarkOf(child);
            if (bookmark == nullptr)
                continue;
            std::unique_ptr<TCommonBookmark> copy = FSource->NewBookmark();
            copy->CopyBookmark(bookmark);
            copy->FID = newID();
            copy->FParentID = step.ID;
            copy->FPosition = i;
            if (IsFolder(bookmark))
                stack.push_back({child, copy->FID});
            aList.AddOwned(std::move(copy));
        }
    }
    // The stack takes the last folder first, so the list needs sorting to reach the order by
    // parent and position that an export expects.
    aList.SortBookmarks();
}

// Ignored while a save or a file job is under way, so an import cannot be cut off by the window
// closing.
void TServerBookmarkManager::SaveBookmarks() {
    if (!FLoaded || FSaving != nullptr || FFileWorker != nullptr)
        return;
    auto list = std::make_unique<TOwnedBookmarkList>();
    CollectTree(*list);
    // The list is kept in the member because saving goes on after this method returns; AllSaved
    // frees it.
    FSaving = std::move(list);
    // Keeps the user from editing or closing through the window's controls until the answer comes.
    setEnabled(false);
    // A save that could not be started is brought to its end here, which enables the window again.
    if (!FSource->SaveAll(FReceiver->Handle(), *FSaving))
        AllSaved(false);
}

// Ends a save either way. After a failure the window stays open with its tree intact, so the user
// can press OK again.
void TServerBookmarkManager::AllSaved(bool aResult) {
    FSaving.reset();
    setEnabled(true);
    if (aResult) {
        accept();
        return;
    }
    ShowBookmarkSaveError(*this);
}

// The request is passed as a function, leaving it to OpenBookmarkManager when the loading starts.
bool ExecuteServerBookmarkManager(TServerBookmarkManager& aManager, QWidget* aParent) {
    return OpenBookmarkManager(aManager, aParent, [&aManager] { return aManager.RequestBookmarks(); });
}
