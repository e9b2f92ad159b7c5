/*
 * Filters the strip's drag events: a drag is accepted for a usable link that may be copied, and a
 * drop takes the address out and asks the strip for a tab. Events handled here are kept from the
 * strip's own handlers; others pass on untouched.
 */
#include "shell/TabStripDropTarget.h"

#include <QDragEnterEvent>
#include <QDropEvent>

#include "platform/base/SwallowedError.h"
#include "shell/BrowserTabHeader.h"
#include "shell/ShellLog.h"
#include "shell/StripDropLink.h"

TTabStripDropTarget::TTabStripDropTarget(TBrowserTabHeader& aHeader) : QObject(&aHeader), FHeader(aHeader) {
    FHeader.setAcceptDrops(true);
    FHeader.installEventFilter(this);
}

bool TTabStripDropTarget::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched != &FHeader)
        return false;
    try {
        switch (aEvent->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both.
            auto* drag = static_cast<QDragMoveEvent*>(aEvent);
            if (TStripDropLink::Acceptable(drag->mimeData()) &&
                drag->possibleActions().testFlag(Qt::CopyAction)) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(aEvent);
            QString address;
            // Tested left to right: without a link or a download manager no tab is requested.
            if (TStripDropLink::Extract(drop->mimeData(), address) && FHeader.DownloadManager() != nullptr &&
                FHeader.RequestNewTab_URL(address)) {
                drop->setDropAction(Qt::CopyAction);
                drop->accept();
            } else {
                drop->ignore();
            }
            return true;
        }
        default:
            return false;
        }
    } catch (...) {
        // An exception must not travel on through Qt's event loop.
        plat::LogSwallowedError(lcShell());
        return false;
    }
}
