#pragma once

#include <cstdint>

#include <QMenu>
#include <QPoint>

// A pop-up menu that can open above, beside or below the point it is shown at, and to its left,
// right or centred on it.
class TPopupMenuEx : public QMenu {
public:
    enum class TPopupAlignment { paLeft, paRight, paCenter };
    enum class TPopupVAlignment { pvaTop = 0, pvaCenter = 1, pvaBottom = 2 };

    explicit TPopupMenuEx(QWidget* aParent = nullptr);

    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment aValue) { FAlignment = aValue; }
    TPopupVAlignment VAlignment() const { return FVAlignment; }
    void SetVAlignment(TPopupVAlignment aValue) { FVAlignment = aValue; }
    // Where the last PopupEx opened the menu, in screen coordinates.
    QPoint PopupPoint() const { return FPopupPoint; }

    // Shows the menu at the screen point (aX, aY), aligned to it as set; returns at once.
    void PopupEx(int32_t aX, int32_t aY);

    // The top-left corner for a menu of aSize aligned to aPoint (before the screen's edges move it).
    [[nodiscard]] static QPoint PopupOrigin(const QPoint& aPoint, const QSize& aSize,
                                            TPopupAlignment aAlignment, TPopupVAlignment aVAlignment);

private:
    TPopupAlignment FAlignment = TPopupAlignment::paLeft;
    TPopupVAlignment FVAlignment = TPopupVAlignment::pvaTop;
    QPoint FPopupPoint;
};
