/*
 * Narrows a list widget to taking files from the desktop. While a drag is over it, the handlers
 * accept only if DroppedFiles finds at least one existing local file; the drop filters its data
 * the same way and emits FileDropped for each file. Nothing is added to the list here.
 */
#include "compose/composer/DragDropListView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

TDragDropListView::TDragDropListView(QWidget* aParent) : QListWidget(aParent) {
    setDragDropMode(QAbstractItemView::DropOnly);
}

void TDragDropListView::SetAcceptFileDrop(bool aValue) {
    FAcceptFileDrop = aValue;
    // Drags over a scroll area arrive at its viewport, so both widgets are switched together.
    setAcceptDrops(aValue);
    viewport()->setAcceptDrops(aValue);
}

QStringList TDragDropListView::DroppedFiles(const QMimeData* aData) {
    QStringList files;
    if (aData == nullptr || !aData->hasUrls())
        return files;
    for (const QUrl& url : aData->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        // Folders and missing paths are passed over; the other files of the same drop still count.
        if (QFileInfo(path).isFile())
            files.append(path);
    }
    return files;
}

void TDragDropListView::dragEnterEvent(QDragEnterEvent* aEvent) {
    if (FAcceptFileDrop && !DroppedFiles(aEvent->mimeData()).isEmpty())
        aEvent->acceptProposedAction();
    else
        aEvent->ignore();
}

void TDragDropListView::dragMoveEvent(QDragMoveEvent* aEvent) {
    if (FAcceptFileDrop && !DroppedFiles(aEvent->mimeData()).isEmpty())
        aEvent->acceptProposedAction();
    else
        aEvent->ignore();
}

void TDragDropListView::dropEvent(QDropEvent* aEvent) {
    const QStringList files = FAcceptFileDrop ? DroppedFiles(aEvent->mimeData()) : QStringList();
    if (files.isEmpty()) {
        aEvent->ignore();
        return;
    }
    // Copy is set whatever the source proposed: after a move the source might delete its original.
    aEvent->setDropAction(Qt::CopyAction);
    aEvent->accept();
    for (const QString& file : files)
        Q_EMIT FileDropped(file);
}

QStringList TDragDropListView::mimeTypes() const {
    return {QStringLiteral("text/uri-list")};
}

Qt::DropActions TDragDropListView::supportedDropActions() const {
    return Qt::CopyAction;
}
