/*
 * Filters the events of the address field and its direct children, and logs the feed icon's centre
 * when a repaint finds it moved.
 */
#include "shell/FeedIconLog.h"

#include <QEvent>
#include <QWidget>

#include "shell/ShellLog.h"
#include "ui/URIEditEx.h"

TFeedIconLog::TFeedIconLog(TURIEditEx& aEdit) : QObject(&aEdit), FEdit(aEdit) {
    // The pictures are drawn by the panel behind the text, a child of the field.
    aEdit.installEventFilter(this);
    // Only children that exist now are watched, so the field must be fully built first.
    for (QWidget* child : aEdit.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->installEventFilter(this);
}

bool TFeedIconLog::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() == QEvent::Paint && FEdit.ShowFeed()) {
        const plat::RECT icon = FEdit.FeedRect();
        const QPoint at =
            FEdit.mapTo(FEdit.window(), QPoint((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2));
        // Many repaints at one place give one line, even if the icon was hidden in between.
        if (at != FLogged) {
            FLogged = at;
            qCDebug(lcShell) << "shows the page's feeds at" << at.x() << at.y() << "in its window";
        }
    }
    return QObject::eventFilter(aWatched, aEvent);
}
