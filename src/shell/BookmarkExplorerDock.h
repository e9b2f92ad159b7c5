#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QTimer;
class TBookmarkExplorer;

// Where a web tab's bookmark explorer shows: docked along the left of the page, or as a drop-down
// under the bookmarks button that hides half a second after the pointer leaves it (coming back in
// time keeps it).
class TBookmarkExplorerDock : public QObject {
    Q_OBJECT

public:
    static constexpr int HideDelayMs = 500;
    static constexpr int DefaultDockedWidth = 250;

    explicit TBookmarkExplorerDock(TBookmarkExplorer& aExplorer);

    // The drop-down's place in a parent of aParentSize with its top-left at aTopLeft: 90% of the
    // parent's height, between 200 and 70% of its width and between 300 and 95% of its height.
    [[nodiscard]] static QRect DropDownRect(const QPoint& aTopLeft, const QSize& aParentSize, int aWidth);

    void ShowDropDown(const QPoint& aTopLeft);
    // aArea is the page's part of the parent; the explorer takes aWidth of it on the left.
    void ShowDocked(const QRect& aArea, int aWidth);
    // The drop-down waits HideDelayMs unless aImmediately; a docked explorer hides at once.
    void Hide(bool aImmediately);
    [[nodiscard]] bool Docked() const { return FDocked; }
    [[nodiscard]] bool Showing() const;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    TBookmarkExplorer& FExplorer;
    QTimer* FHideTimer = nullptr;
    bool FDocked = false;
};
