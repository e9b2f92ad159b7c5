/*
 * Turns mouse events on the viewports of a list and a tree into drags, and drops on the tree into
 * calls to the window. A left press arms a drag, a move far enough from it starts one, and the
 * mime data carries this object's address, the kind and a folder id. Drag and drop events on the
 * tree read that data back and ask the window whether the target will do.
 */
#include "contacts/ContactsDragDrop.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>

#include "contacts/ContactFolderTree.h"
#include "contacts/ContactsManagerFrm.h"
#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

namespace {

const QString DragFormat = QStringLiteral("application/x-corvalune-contacts-drag");

} // namespace

TContactsDragDrop::TContactsDragDrop(TContactsManagerFrm& aWindow, QListView& aList, QTreeWidget& aTree)
    : QObject(&aWindow), FWindow(aWindow), FList(&aList), FTree(&aTree),
      FPressFolderID(ContactFolderTree::NoID) {
    aTree.setAcceptDrops(true);
    aTree.viewport()->setAcceptDrops(true);
    // Mouse and drop events of an item view arrive at its viewport, so the filter sits there, and
    // their positions are the viewport coordinates that itemAt expects.
    aList.viewport()->installEventFilter(this);
    aTree.viewport()->installEventFilter(this);
}

QMimeData* TContactsDragDrop::NewDragData(TKind aKind, int32_t aFolderID) const {
    auto* data = new QMimeData;
    // The window's address marks drags of this window; others are refused.
    data->setData(DragFormat, QStringLiteral("%1 %2 %3")
                                  .arg(reinterpret_cast<quintptr>(this))
                                  .arg(aKind == TKind::Folder ? 1 : 0)
                                  .arg(aFolderID)
                                  .toLatin1());
    return data;
}

bool TContactsDragDrop::ReadDragData(const QMimeData* aData, TKind& aKind, int32_t& aFolderID) const {
    if (aData == nullptr || !aData->hasFormat(DragFormat))
        return false;
    const QList<QByteArray> parts = aData->data(DragFormat).split(' ');
    bool known = parts.size() == 3;
    // The count is tested first, so the parts exist before they are indexed. A payload of this
    // object's address, 1 and 7 reads as folder 7; another object's address is refused before
    // aKind or aFolderID is touched.
    if (!known || parts[0].toULongLong(&known) != reinterpret_cast<quintptr>(this) || !known)
        return false;
    aKind = parts[1] == "1" ? TKind::Folder : TKind::Contacts;
    aFolderID = parts[2].toInt(&known);
    return known;
}

int32_t TContactsDragDrop::FolderAt(const QPoint& aPos) const {
    const QTreeWidgetItem* item = FTree ? FTree->itemAt(aPos) : nullptr;
    return item != nullptr ? item->data(0, Qt::UserRole).toInt() : ContactFolderTree::NoID;
}

void TContactsDragDrop::StartDrag(QWidget* aSource, TKind aKind, int32_t aFolderID) {
    // The mime data passes to the drag, and Qt deletes the drag itself. exec returns only when the
    // drag has ended, so the drop is handled inside this call.
    auto* drag = new QDrag(aSource);
    drag->setMimeData(NewDragData(aKind, aFolderID));
    drag->exec(Qt::MoveAction);
}

bool TContactsDragDrop::eventFilter(QObject* aWatched, QEvent* aEvent) {
    try {
        const bool onList = FList && aWatched == FList->viewport();
        const bool onTree = FTree && aWatched == FTree->viewport();
        if (!onList && !onTree)
            return false;
        switch (aEvent->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(aEvent);
            FArmed = mouse->button() == Qt::LeftButton;
            FPressPos = mouse->position().toPoint();
            // The folder is noted at the press, because the pointer may be over another one by the
            // time the drag starts. Returning false lets the view select as usual.
            FPressFolderID = onTree ? FolderAt(FPressPos) : ContactFolderTree::NoID;
            return false;
        }
        case QEvent::MouseButtonRelease:
            FArmed = false;
            return false;
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(aEvent);
            // The distance is the sum of both axes: with a start distance of 10, a move of 6
            // across and 3 down is still a click, and 6 and 4 starts a drag.
            if (!FArmed || (mouse->buttons() & Qt::LeftButton) == 0 ||
                (mouse->position().toPoint() - FPressPos).manhattanLength() <
                    QApplication::startDragDistance())
                return false;
            // Disarmed before exec runs its own event loop, so one press starts at most one drag.
            FArmed = false;
            if (onList && FWindow.SelectedRow() >= 0)
                StartDrag(FList, TKind::Contacts, ContactFolderTree::NoID);
            else if (onTree && FPressFolderID != ContactFolderTree::NoID)
                StartDrag(FTree, TKind::Folder, FPressFolderID);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            if (!onTree)
                return false;
            // The cast fits both events, as Qt derives the enter event from the move event.
            auto* drag = static_cast<QDragMoveEvent*>(aEvent);
            TKind kind = TKind::Contacts;
            int32_t folder = ContactFolderTree::NoID;
            const bool ours = ReadDragData(drag->mimeData(), kind, folder);
            // Entering is taken for any drag of this window, so the moves over the folders follow.
            if (ours &&
                (aEvent->type() == QEvent::DragEnter ||
                 FWindow.CanDropOn(kind == TKind::Folder, folder, FolderAt(drag->position().toPoint()))))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            if (!onTree)
                return false;
            auto* drop = static_cast<QDropEvent*>(aEvent);
            TKind kind = TKind::Contacts;
            int32_t folder = ContactFolderTree::NoID;
            const int32_t target = FolderAt(drop->position().toPoint());
            if (ReadDragData(drop->mimeData(), kind, folder) &&
                FWindow.DropOn(kind == TKind::Folder, folder, target))
                drop->acceptProposedAction();
            else
                drop->ignore();
            return true;
        }
        default:
            return false;
        }
    } catch (...) {
        // Exceptions must not pass through Qt's event dispatch, so they are logged and the event
        // goes on to the view.
        plat::LogSwallowedError(lcUi());
        return false;
    }
}
