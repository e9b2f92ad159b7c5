/*
 * Switches one explorer between a drop-down and a docked panel, with FDocked recording the mode
 * last shown. Leave and Enter events of the explorer reach eventFilter, which starts or stops
 * FHideTimer, and the timer ends in Hide(true). Both show methods stop the timer, since its
 * callback hides the explorer in either mode.
 */
#include "shell/BookmarkExplorerDock.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QTimer>

#include "shell/BookmarkExplorer.h"

namespace {

constexpr int MinWidth = 200;
constexpr int MinHeight = 300;

} // namespace

TBookmarkExplorerDock::TBookmarkExplorerDock(TBookmarkExplorer& aExplorer)
    : QObject(&aExplorer), FExplorer(aExplorer), FHideTimer(new QTimer(this)) {
    FHideTimer->setSingleShot(true);
    FHideTimer->setInterval(HideDelayMs);
    connect(FHideTimer, &QTimer::timeout, this, [this] { Hide(true); });
    FExplorer.installEventFilter(this);
}

// For a 1000 by 800 parent, a width of 250 stays (the range is 200 to 700) and the height is 720.
QRect TBookmarkExplorerDock::DropDownRect(const QPoint& aTopLeft, const QSize& aParentSize, int aWidth) {
    // The max keeps the upper bound from falling below MinWidth, which std::clamp requires: a
    // missing parent, passed as 0 by 0, gives 200 by 300.
    const int maxWidth = std::max(MinWidth, static_cast<int>(std::lround(aParentSize.width() * 0.7)));
    const int maxHeight = std::max(MinHeight, static_cast<int>(std::lround(aParentSize.height() * 0.95)));
    const int height =
        std::clamp(static_cast<int>(std::lround(aParentSize.height() * 0.9)), MinHeight, maxHeight);
    return {aTopLeft, QSize(std::clamp(aWidth, MinWidth, maxWidth), height)};
}

void TBookmarkExplorerDock::ShowDropDown(const QPoint& aTopLeft) {
    FDocked = false;
    FHideTimer->stop();
    const QSize parent = FExplorer.parentWidget() != nullptr ? FExplorer.parentWidget()->size() : QSize(0, 0);
    FExplorer.setGeometry(DropDownRect(aTopLeft, parent, DefaultDockedWidth));
    FExplorer.show();
    FExplorer.raise();
    FExplorer.setFocus();
}

void TBookmarkExplorerDock::ShowDocked(const QRect& aArea, int aWidth) {
    FDocked = true;
    FHideTimer->stop();
    FExplorer.setGeometry(aArea.left(), aArea.top(), std::min(aWidth, aArea.width()), aArea.height());
    FExplorer.show();
    FExplorer.raise();
}

void TBookmarkExplorerDock::Hide(bool aImmediately) {
    // Calling this again while the timer runs restarts the full delay.
    if (!aImmediately && !FDocked) {
        FHideTimer->start();
        return;
    }
    FHideTimer->stop();
    FExplorer.hide();
}

bool TBookmarkExplorerDock::Showing() const {
    return FExplorer.isVisible();
}

bool TBookmarkExplorerDock::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched == &FExplorer && !FDocked && FExplorer.isVisible()) {
        if (aEvent->type() == QEvent::Leave)
            Hide(false);
        else if (aEvent->type() == QEvent::Enter)
            FHideTimer->stop();
    }
    // The event is only watched, not consumed, so the explorer still handles it.
    return QObject::eventFilter(aWatched, aEvent);
}
