/*
 * Shows one bookmark folder at a time and reads folders on a thread of its own. LoadFolder numbers
 * a request and posts it to the loader, which reads the folder through the source, leaves it under
 * a lock and posts FOLDER_LOADED; FolderLoaded then takes it and rebuilds the rows. The rows hold
 * no bookmarks, only indexes into the folder on show, so folder and rows have to change together.
 * AfterCreation starts the loader, and until then LoadFolder does nothing. Edits and deletions go
 * to the store, whose answer reaches the same receiver and triggers a reload.
 */
#include "shell/BookmarkExplorer.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/DroppedBookmark.h"
#include "shell/ShellLog.h"
#include "storage/BookmarkMessages.h"
#include "storage/CommonBookmark.h"
#include "ui/DialogTexts.h"

namespace {

// What a row carries: its kind and, for a bookmark, the index among the children of FFolder.
// BookmarkOf turns the two back into a bookmark.
constexpr int KindRole = Qt::UserRole;
constexpr int IndexRole = Qt::UserRole + 1;
// Counts from 1, because a row without this data reads as 0 and must not pass for one of the
// kinds.
enum TRowKind { rkAdd = 1, rkUp, rkBookmark };

} // namespace

QIcon TBookmarkExplorerSource::IconOf(const TCommonBookmark& aBookmark) const {
    return QApplication::style()->standardIcon(aBookmark.FBookmarkType == TCommonBookmark::BOOKMARK_FOLDER
                                                   ? QStyle::SP_DirIcon
                                                   : QStyle::SP_FileIcon);
}

// The name is replaced, trimmed, only on OK with something other than spaces; otherwise the folder
// is unchanged and the result is false.
bool EditBookmarkFolderName(TCommonBookmark& aFolder, QWidget* aParent) {
    bool ok = false;
    const QString name =
        QInputDialog::getText(aParent, DialogText(481, "Edit folder"), DialogText(104, "Name"),
                              QLineEdit::Normal, aFolder.FName, &ok);
    if (!ok || name.trimmed().isEmpty())
        return false;
    aFolder.FName = name.trimmed();
    return true;
}

TBookmarkLoaderThread::TBookmarkLoaderThread(TBookmarkExplorerSource& aSource, plat::HWND aExplorer)
    : FSource(aSource), FExplorer(aExplorer) {}

// The loader sleeps in GetMessage, so the flag alone would not end it: WM_QUIT wakes it. The flag
// comes first, so that a read still running posts no answer. The wait keeps the members alive
// until Execute has finished with them.
TBookmarkLoaderThread::~TBookmarkLoaderThread() {
    Terminate();
    static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
    static_cast<void>(WaitFor());
}

void TBookmarkLoaderThread::ReleaseUIReferences() {
    // With no window left to answer, Execute still finishes its read but posts nothing.
    FExplorer = 0;
    TBaseThread::ReleaseUIReferences();
}

std::unique_ptr<TCommonBookmark> TBookmarkLoaderThread::TakeFolder(uint32_t& aRequest) {
    const std::lock_guard lock(FResultLock);
    aRequest = FFolderRequest;
    // Moving the folder out leaves nullptr behind, so a second call returns no folder but the same
    // request number.
    return std::move(FFolder);
}

void TBookmarkLoaderThread::Execute() {
    plat::MSG msg {};
    // GetMessage returns 0 for WM_QUIT and -1 on an error; both end the loop.
    while (!Terminated() && plat::GetMessage(&msg, 0, 0, 0) > 0) {
        if (msg.message != LOAD_FOLDER)
            continue;
        std::unique_ptr<TCommonBookmark> folder;
        bool replaced = false;
        // The read runs outside the lock, so that TakeFolder on the other thread does not have to
        // wait for the store. lParam carries the folder's ID, wParam the request number.
        const bool loaded = FSource.SelectParentBookmark(static_cast<int32_t>(msg.lParam), folder, replaced);
        {
            const std::lock_guard lock(FResultLock);
            // There is room for one result. If requests 4 and 5 both finish before the explorer
            // looks, folder 5 replaces folder 4, the first message takes it and the second finds
            // nothing. A failed read stores nullptr with its number, so the explorer can tell
            // which request failed.
            FFolder = loaded ? std::move(folder) : nullptr;
            FFolderRequest = static_cast<uint32_t>(msg.wParam);
        }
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
    FList->setIconSize(QSize(16, 16));
    layout->addWidget(FList);
    setFocusProxy(FList);
    // The viewport receives the mouse and drag events of the list, so the filter has to sit there
    // and not on the list.
    FList->viewport()->installEventFilter(this);
    if (FSource->TakesDroppedLinks())
        FList->viewport()->setAcceptDrops(true);
    connect(FList, &QListWidget::itemClicked, this, [this](QListWidgetItem* aRow) {
        // When items open on a double click, a single click still acts on folders, the add row and
        // "..".
        if (!FOpensOnDoubleClick || BookmarkOf(aRow) == nullptr ||
            BookmarkOf(aRow)->FBookmarkType == TCommonBookmark::BOOKMARK_FOLDER)
            ActivateRow(aRow);
    });
    // A double click, or Enter on the selected row.
    connect(FList, &QListWidget::itemActivated, this, [this](QListWidgetItem* aRow) {
        const TCommonBookmark* bookmark = BookmarkOf(aRow);
        // With the option on, this holds exactly for the rows the click handler above leaves out,
        // so no row is opened by both handlers.
        if (FOpensOnDoubleClick && bookmark != nullptr &&
            bookmark->FBookmarkType != TCommonBookmark::BOOKMARK_FOLDER)
            ActivateRow(aRow);
    });
    connect(FList, &QListWidget::customContextMenuRequested, this, &TBookmarkExplorer::ShowMenu);
    // One receiver takes the answers of both the loader and the store; the message number tells
    // them apart.
    FReceiver = std::make_unique<plat::TMessageReceiver>(
        [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
            if (aMsg == TBookmarkLoaderThread::FOLDER_LOADED)
                FolderLoaded(aWParam != 0, aLParam != 0);
            else if (aMsg == BMM_BOOKMARK_UPDATED || aMsg == BMM_BOOKMARK_DELETED)
                StoreAnswered(aWParam != 0);
            return plat::LRESULT(0);
        });
}

TBookmarkExplorer::~TBookmarkExplorer() = default;

void TBookmarkExplorer::AfterCreation() {
    // The loader needs the handle of the receiver, which the constructor has made. The first
    // request, -1, asks for the root folder.
    FThread = std::make_unique<TBookmarkLoaderThread>(*FSource, FReceiver->Handle());
    FThread->Start();
    LoadFolder(-1);
}

void TBookmarkExplorer::LoadFolder(int32_t aParentID) {
    if (FThread == nullptr)
        return;
    const int32_t id = aParentID < 0 ? FSource->RootBookmarkID() : aParentID;
    // Each attempt takes a new number, a retry included, since the retry enters through this
    // method again.
    const uint32_t request = FRequests.Ask();
    UpdateCursor();
    // The loader makes its queue as it starts; a request before that is tried again shortly.
    if (!plat::PostThreadMessage(FThread->ThreadID(), TBookmarkLoaderThread::LOAD_FOLDER, request, id))
        QMetaObject::invokeMethod(
            this, [this, aParentID] { LoadFolder(aParentID); }, Qt::QueuedConnection);
}

void TBookmarkExplorer::Refresh() {
    // Before a first folder has arrived this asks for the root.
    LoadFolder(FFolder != nullptr ? FFolder->FID : -1);
}

void TBookmarkExplorer::FolderLoaded(bool aResult, bool /*aReplaced*/) {
    uint32_t request = 0;
    std::unique_ptr<TCommonBookmark> folder = FThread != nullptr ? FThread->TakeFolder(request) : nullptr;
    // Two answers may come for one hand-over; the second finds nothing left.
    if (folder == nullptr && aResult)
        return;
    // A failed load is passed on too, with false, so the request is answered either way. With an
    // answer other than Show the rows already there stay.
    const TBookmarkFolderRequests::TAnswer answer = FRequests.Answer(request, folder != nullptr);
    // Comes after Answer, which may have ended the waiting.
    UpdateCursor();
    if (answer != TBookmarkFolderRequests::TAnswer::Show)
        return;
    // A folder that vanished comes back as the root, which is then what shows.
    FFolder = std::move(folder);
    ShowFolder();
}

void TBookmarkExplorer::StoreAnswered(bool aDone) {
    // Reloads after a failure too, so the list returns to what the store holds. The request goes
    // out before the message box, which blocks until the user closes it.
    Refresh();
    if (!aDone)
        ShowErrorMessageBox(this, DialogText(118, "Bookmarks"),
                            DialogText(352, "There was an error saving the bookmarks."));
}

void TBookmarkExplorer::UpdateCursor() {
    if (FRequests.Waiting())
        FList->viewport()->setCursor(Qt::BusyCursor);
    else
        FList->viewport()->unsetCursor();
}

void TBookmarkExplorer::ShowFolder() {
    FList->clear();
    // The add row has to be the first one, since SetCanAddItem looks for it at row 0.
    auto* add = new QListWidgetItem(FSource->AddItemCaption(), FList);
    add->setData(KindRole, rkAdd);
    // A new row starts out enabled, so the stored setting is applied again after each rebuild.
    SetCanAddItem(FCanAddItem);
    // The root has no parent to go up to and gets no ".." row.
    if (FFolder->FID != FSource->RootBookmarkID()) {
        auto* up = new QListWidgetItem(QStringLiteral(".."), FList);
        up->setData(KindRole, rkUp);
    }
    for (int32_t i = 0; i < FFolder->FChildren.Count(); ++i) {
        const TCommonBookmark* child = FFolder->FChildren.Items[static_cast<size_t>(i)];
        if (child == nullptr)
            continue;
        const bool folder = child->FBookmarkType == TCommonBookmark::BOOKMARK_FOLDER;
        auto* row = new QListWidgetItem(
            FSource->IconOf(*child), folder ? QStringLiteral("[%1]").arg(child->FName) : child->FName, FList);
        row->setData(KindRole, rkBookmark);
        // Stores the child's index, not the row's, because the extra rows and skipped null
        // children shift the two. In a subfolder whose child 1 is null, child 0 stands in row 2
        // and child 2 in row 3.
        row->setData(IndexRole, i);
    }
    qCDebug(lcShell) << "bookmark explorer: folder" << FFolder->FID << "shows" << FFolder->FChildren.Count()
                     << "entries";
}

const TCommonBookmark* TBookmarkExplorer::BookmarkOf(const QListWidgetItem* aRow) const {
    // The add row, "..", and an empty spot of the list give nullptr, which the callers take as "no
    // bookmark here".
    if (aRow == nullptr || FFolder == nullptr || aRow->data(KindRole).toInt() != rkBookmark)
        return nullptr;
    const int32_t index = aRow->data(IndexRole).toInt();
    return index >= 0 && index < FFolder->FChildren.Count()
               ? FFolder->FChildren.Items[static_cast<size_t>(index)]
               : nullptr;
}

void TBookmarkExplorer::SetCanAddItem(bool aValue) {
    FCanAddItem = aValue;
    // Before the first folder shows, the list is empty; the value is then only kept, and
    // ShowFolder applies it.
    QListWidgetItem* add = FList->count() > 0 ? FList->item(0) : nullptr;
    if (add != nullptr && add->data(KindRole).toInt() == rkAdd)
        add->setFlags(aValue ? add->flags() | Qt::ItemIsEnabled : add->flags() & ~Qt::ItemIsEnabled);
}

int32_t TBookmarkExplorer::DropFolderOf(const QListWidgetItem* aRow) const {
    const TCommonBookmark* bookmark = BookmarkOf(aRow);
    // A drop on a folder's row goes into that folder; on a bookmark, "..", the add row or empty
    // space it goes into the folder on show. -1 means that no folder has been loaded yet.
    if (bookmark != nullptr && bookmark->FBookmarkType == TCommonBookmark::BOOKMARK_FOLDER)
        return bookmark->FID;
    return FFolder != nullptr ? FFolder->FID : -1;
}

void TBookmarkExplorer::ActivateRow(QListWidgetItem* aRow) {
    // Rows of a folder that is being replaced may no longer be the ones the user saw.
    if (aRow == nullptr || FRequests.Waiting())
        return;
    switch (aRow->data(KindRole).toInt()) {
    case rkAdd:
        if (FCanAddItem && OnAddItem)
            OnAddItem();
        return;
    case rkUp:
        // A negative parent ID ends at the root, as LoadFolder replaces it.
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
    // The editor works on a copy, so the folder on show keeps its values when the user cancels,
    // and otherwise until the reload.
    std::unique_ptr<TCommonBookmark> copy = FSource->NewBookmark();
    copy->CopyBookmark(bookmark);
    // The store is asked only after a confirmed edit. If it refuses the request, that is treated
    // at once like a failed answer.
    if (FSource->EditBookmark(*copy, this) && !FSource->UpdateBookmark(*copy, FReceiver->Handle()))
        StoreAnswered(false);
}

void TBookmarkExplorer::DeleteRow(QListWidgetItem* aRow) {
    const TCommonBookmark* bookmark = BookmarkOf(aRow);
    // Entries with an ID of 0 or below are not offered for deletion.
    if (bookmark == nullptr || bookmark->FID <= 0)
        return;
    const bool folder = bookmark->FBookmarkType == TCommonBookmark::BOOKMARK_FOLDER;
    const QString question =
        folder ? DialogText(366, "All the bookmarks inside this folder will also be deleted.") +
                     QStringLiteral("\n\n") + DialogText(367, "Are you sure you want to delete the folder?")
               : bookmark->FName;
    if (ShowYesNoMessageBox(this, DialogText(665, "Delete"), question) &&
        !FSource->DeleteBookmark(bookmark->FID, FReceiver->Handle()))
        StoreAnswered(false);
}

// An entry that needs a handler appears only when that handler is set, and the two further ways to
// open are for bookmarks, not folders. Off the bookmark rows only the manage entry can remain, so
// the menu may be empty.
std::unique_ptr<QMenu> TBookmarkExplorer::MenuOf(QListWidgetItem* aRow) {
    const TCommonBookmark* bookmark = BookmarkOf(aRow);
    auto menu = std::make_unique<QMenu>(this);
    if (bookmark != nullptr) {
        const bool item = bookmark->FBookmarkType != TCommonBookmark::BOOKMARK_FOLDER;
        menu->addAction(DialogText(586, "Open"), this, [this, aRow] { ActivateRow(aRow); });
        if (OnItemMiddleClick && item)
            menu->addAction(DialogText(651, "Open link in a new background tab"), this,
                            [this, aRow] { OpenRow(aRow, OnItemMiddleClick); });
        if (OnItemOpenPrivate && item)
            menu->addAction(DialogText(1623, "Open link in private mode"), this,
                            [this, aRow] { OpenRow(aRow, OnItemOpenPrivate); });
        menu->addAction(DialogText(1639, "Edit"), this, [this, aRow] { EditRow(aRow); });
        menu->addAction(DialogText(665, "Delete"), this, [this, aRow] { DeleteRow(aRow); });
        menu->addSeparator();
    }
    if (OnManageBookmarks)
        menu->addAction(DialogText(1224, "Manage bookmarks"), this, [this] { OnManageBookmarks(); });
    return menu;
}

void TBookmarkExplorer::ShowMenu(const QPoint& aPos) {
    const std::unique_ptr<QMenu> menu = MenuOf(FList->itemAt(aPos));
    // An empty menu is not opened at all.
    if (!menu->isEmpty())
        menu->exec(FList->viewport()->mapToGlobal(aPos));
}

void TBookmarkExplorer::OpenRow(QListWidgetItem* aRow, const TOpen& aOpen) {
    const TCommonBookmark* bookmark = BookmarkOf(aRow);
    // Serves the middle click and the menu alike. The middle click does no check of its own, so
    // folders, other rows, an unset handler and a folder change under way are all turned down
    // here.
    if (bookmark != nullptr && !FRequests.Waiting() &&
        bookmark->FBookmarkType != TCommonBookmark::BOOKMARK_FOLDER && aOpen)
        aOpen(*bookmark);
}

bool TBookmarkExplorer::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched != FList->viewport())
        return QWidget::eventFilter(aWatched, aEvent);
    switch (aEvent->type()) {
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(aEvent);
        // The other buttons go on to the list, which makes its clicks from them; the middle button
        // is used up here.
        if (mouse->button() != Qt::MiddleButton)
            break;
        OpenRow(FList->itemAt(mouse->position().toPoint()), OnItemMiddleClick);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return DragEvent(aEvent);
    default:
        break;
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

bool TBookmarkExplorer::DragEvent(QEvent* aEvent) {
    // In Qt the enter and move events derive from QDropEvent, so one cast fits all three.
    auto* drop = static_cast<QDropEvent*>(aEvent);
    const bool offered = FSource->TakesDroppedLinks() && FFolder != nullptr &&
                         (drop->possibleActions() & Qt::CopyAction) != 0 &&
                         TDroppedBookmark::Offered(drop->mimeData());
    if (!offered) {
        // Ignoring refuses the drop, while returning true keeps the event from the list's own drag
        // handling.
        drop->ignore();
        return true;
    }
    // Asks for a copy even if the source proposes a move, so that the source does not remove its
    // link.
    drop->setDropAction(Qt::CopyAction);
    // While the drag is still moving, the offered formats decide; the link itself is read only on
    // the drop.
    if (aEvent->type() != QEvent::Drop) {
        drop->accept();
        return true;
    }
    const std::optional<TDroppedBookmark> link = TDroppedBookmark::Read(drop->mimeData());
    const int32_t folder = DropFolderOf(FList->itemAt(drop->position().toPoint()));
    // The order matters: the link is tested before it is read, and the store is called only with a
    // link and a valid folder.
    if (!link || folder < 0 || !FSource->InsertLink(folder, link->URI, link->Name)) {
        drop->ignore();
        return true;
    }
    drop->accept();
    // InsertLink gets no window to answer to, so the reload is started here.
    Refresh();
    return true;
}
