/*
 * Shows one bookmark folder at a time and leaves the fetching to a worker thread. LoadFolder posts
 * a folder id to the worker's message queue; the worker asks the source, stores the result under a
 * lock and posts FOLDER_LOADED to the receiver, whose handler takes the folder and rebuilds the
 * rows. Rows carry a kind and a child index instead of a pointer, and clicks and menu commands
 * look the child up in the folder held at that moment. AfterCreation has to be called before
 * anything can load, as it makes the worker.
 */
#include "irc/BookmarkExplorer.h"

#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QVBoxLayout>

#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "storage/BookmarkMessages.h"
#include "storage/CommonBookmark.h"
#include "platform/gui/GuiHelpers.h"
#include "ui/DialogTexts.h"

namespace {

constexpr int KindRole = Qt::UserRole;
constexpr int IndexRole = Qt::UserRole + 1;
// The kinds start at 1, so a row without this data, which reads as 0, matches none of them.
enum TRowKind { rkAdd = 1, rkUp, rkBookmark };

} // namespace

TBookmarkLoaderThread::TBookmarkLoaderThread(TBookmarkExplorerSource& aSource, plat::HWND aExplorer)
    : FSource(aSource), FExplorer(aExplorer) {}

// The order matters: the termination request comes before WM_QUIT wakes a GetMessage that is still
// waiting, and only then can the wait end. Waiting here also keeps FFolder and its lock alive
// until Execute has returned.
TBookmarkLoaderThread::~TBookmarkLoaderThread() {
    Terminate();
    static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
    static_cast<void>(WaitFor());
}

// With the handle at 0 Execute posts no more results, though it still stores the folders it loads.
void TBookmarkLoaderThread::ReleaseUIReferences() {
    FExplorer = 0;
    TBaseThread::ReleaseUIReferences();
}

// Moves the folder out, so a second call with no load in between gives null. If two loads succeed
// before the first FOLDER_LOADED is handled, the first message takes the newer folder and the
// second finds nothing.
std::unique_ptr<TCommonBookmark> TBookmarkLoaderThread::TakeFolder() {
    const std::lock_guard lock(FResultLock);
    return std::move(FFolder);
}

void TBookmarkLoaderThread::Execute() {
    plat::MSG msg {};
    // GetMessage answers 0 for WM_QUIT and -1 for an error; the test for more than 0 ends the loop
    // on both.
    while (!Terminated() && plat::GetMessage(&msg, 0, 0, 0) > 0) {
        if (msg.message != LOAD_FOLDER)
            continue;
        std::unique_ptr<TCommonBookmark> folder;
        bool replaced = false;
        const bool loaded = FSource.SelectParentBookmark(static_cast<int32_t>(msg.lParam), folder, replaced);
        {
            // Only the hand-over is locked, not the load before it, so TakeFolder does not have to
            // wait for the source. A failed load also drops a folder that has not been fetched
            // yet.
            const std::lock_guard lock(FResultLock);
            FFolder = loaded ? std::move(folder) : nullptr;
        }
        // Read once, so the handle tested is also the one posted to, even if ReleaseUIReferences
        // clears the field in between.
        const plat::HWND explorer = FExplorer;
        if (!Terminated() && explorer != 0)
            static_cast<void>(plat::PostMessage(explorer, FOLDER_LOADED, loaded ? 1 : 0, replaced ? 1 : 0));
    }
}

TBookmarkExplorer::TBookmarkExplorer(std::unique_ptr<TBookmarkExplorerSource> aSource, QWidget* aParent)
    : QWidget(aParent), FSource(std::move(aSource)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FList = new QListWidget(this);
    FList->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(FList);
    connect(FList, &QListWidget::itemClicked, this, &TBookmarkExplorer::ActivateRow);
    connect(FList, &QListWidget::customContextMenuRequested, this, &TBookmarkExplorer::ShowMenu);
    // News of a changed or deleted bookmark reloads the folder on show; before a first folder has
    // arrived, -1 asks for the root.
    FReceiver =
        std::make_unique<plat::TMessageReceiver>([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) {
            if (aMsg == TBookmarkLoaderThread::FOLDER_LOADED)
                FolderLoaded(aWParam != 0);
            else if (aMsg == BMM_BOOKMARK_UPDATED || aMsg == BMM_BOOKMARK_DELETED)
                LoadFolder(FFolder != nullptr ? FFolder->FID : -1);
            return plat::LRESULT(0);
        });
}

TBookmarkExplorer::~TBookmarkExplorer() = default;

// The worker needs the receiver's window handle, which exists once the constructor is done. Until
// FThread is set, LoadFolder returns without doing anything.
void TBookmarkExplorer::AfterCreation() {
    FThread = std::make_unique<TBookmarkLoaderThread>(*FSource, FReceiver->Handle());
    FThread->Start();
    LoadFolder(-1);
}

void TBookmarkExplorer::LoadFolder(int32_t aParentID) {
    if (FThread == nullptr)
        return;
    const int32_t id = aParentID < 0 ? FSource->RootBookmarkID() : aParentID;
    // The loader makes its queue as it starts; a request before that is tried again shortly.
    if (!plat::PostThreadMessage(FThread->ThreadID(), TBookmarkLoaderThread::LOAD_FOLDER, 0, id))
        QMetaObject::invokeMethod(
            this, [this, aParentID] { LoadFolder(aParentID); }, Qt::QueuedConnection);
}

// After a failed load, or when an earlier message has already taken the folder, the present folder
// and its rows stay as they are.
void TBookmarkExplorer::FolderLoaded(bool aResult) {
    std::unique_ptr<TCommonBookmark> folder = FThread != nullptr ? FThread->TakeFolder() : nullptr;
    if (!aResult || folder == nullptr)
        return;
    // The rows still hold indexes into the old folder here, so ShowFolder has to follow before
    // control returns to the event loop.
    FFolder = std::move(folder);
    ShowFolder();
}

void TBookmarkExplorer::ShowFolder() {
    FList->clear();
    auto* add = new QListWidgetItem(FSource->AddItemCaption(), FList);
    add->setData(KindRole, rkAdd);
    if (FFolder->FID != FSource->RootBookmarkID()) {
        auto* up = new QListWidgetItem(QStringLiteral(".."), FList);
        up->setData(KindRole, rkUp);
    }
    for (int32_t i = 0; i < FFolder->FChildren.Count(); ++i) {
        const TCommonBookmark* child = FFolder->FChildren.Items[static_cast<size_t>(i)];
        if (child == nullptr)
            continue;
        const bool folder = child->FBookmarkType == TCommonBookmark::BOOKMARK_FOLDER;
        auto* row =
            new QListWidgetItem(folder ? QStringLiteral("[%1]").arg(child->FName) : child->FName, FList);
        row->setData(KindRole, rkBookmark);
        // The child index is stored because it differs from the row number: in a subfolder whose
        // child 1 is null, child 2 stands in row 3, after the add row, the ".." row and child 0.
        row->setData(IndexRole, i);
    }
}

// Null for no row, for the add and ".." rows and for an index outside the folder. The pointer
// leads into FFolder and is not to be kept beyond the next FolderLoaded.
const TCommonBookmark* TBookmarkExplorer::BookmarkOf(const QListWidgetItem* aRow) const {
    if (aRow == nullptr || FFolder == nullptr || aRow->data(KindRole).toInt() != rkBookmark)
        return nullptr;
    const int32_t index = aRow->data(IndexRole).toInt();
    return index >= 0 && index < FFolder->FChildren.Count()
               ? FFolder->FChildren.Items[static_cast<size_t>(index)]
               : nullptr;
}

void TBookmarkExplorer::ActivateRow(QListWidgetItem* aRow) {
    if (aRow == nullptr)
        return;
    switch (aRow->data(KindRole).toInt()) {
    case rkAdd:
        if (OnAddItem)
            OnAddItem();
        return;
    case rkUp:
        LoadFolder(FFolder != nullptr ? FFolder->FParentID : -1);
        return;
    default:
        break;
    }
    const TCommonBookmark* bookmark = BookmarkOf(aRow);
    if (bookmark == nullptr)
        return;
    if (bookmark->FBookmarkType == TCommonBookmark::BOOKMARK_FOLDER)
        LoadFolder(bookmark->FID);
    else if (OnItemClick)
        OnItemClick(*bookmark);
}

void TBookmarkExplorer::EditRow(QListWidgetItem* aRow) {
    const TCommonBookmark* bookmark = BookmarkOf(aRow);
    if (bookmark == nullptr)
        return;
    // The dialog edits a copy, so cancelling leaves the folder on show untouched. After an edit
    // the rows change once BMM_BOOKMARK_UPDATED reaches the receiver and the folder is read again.
    std::unique_ptr<TCommonBookmark> copy = FSource->NewBookmark();
    copy->CopyBookmark(bookmark);
    if (FSource->EditBookmark(*copy, this))
        static_cast<void>(FSource->UpdateBookmark(*copy, FReceiver->Handle()));
}

void TBookmarkExplorer::DeleteRow(QListWidgetItem* aRow) {
    const TCommonBookmark* bookmark = BookmarkOf(aRow);
    if (bookmark == nullptr || bookmark->FID <= 0)
        return;
    const bool folder = bookmark->FBookmarkType == TCommonBookmark::BOOKMARK_FOLDER;
    // A folder's question warns that its contents go too; for a single bookmark the name alone is
    // shown.
    const QString question =
        folder ? DialogText(366, "All the bookmarks inside this folder will also be deleted.") +
                     QStringLiteral("\n\n") + DialogText(367, "Are you sure you want to delete the folder?")
               : bookmark->FName;
    if (ShowYesNoMessageBox(this, DialogText(665, "Delete"), question))
        static_cast<void>(FSource->DeleteBookmark(bookmark->FID, FReceiver->Handle()));
}

void TBookmarkExplorer::ShowMenu(const QPoint& aPos) {
    // The add and ".." rows give no bookmark, so a right-click there offers the management entry
    // at most, and without OnManageBookmarks no menu opens.
    QListWidgetItem* row = FList->itemAt(aPos);
    const TCommonBookmark* bookmark = BookmarkOf(row);
    QMenu menu(this);
    if (bookmark != nullptr) {
        menu.addAction(DialogText(586, "Open"), this, [this, row] { ActivateRow(row); });
        menu.addAction(DialogText(1639, "Edit"), this, [this, row] { EditRow(row); });
        menu.addAction(DialogText(665, "Delete"), this, [this, row] { DeleteRow(row); });
        menu.addSeparator();
    }
    if (OnManageBookmarks)
        menu.addAction(DialogText(1224, "Manage bookmarks"), this, [this] { OnManageBookmarks(); });
    if (!menu.isEmpty())
        menu.exec(FList->viewport()->mapToGlobal(aPos));
}
