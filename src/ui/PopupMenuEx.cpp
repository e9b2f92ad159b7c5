#include "ui/PopupMenuEx.h"

TPopupMenuEx::TPopupMenuEx(QWidget* aParent) : QMenu(aParent) {}

QPoint TPopupMenuEx::PopupOrigin(const QPoint& aPoint, const QSize& aSize, TPopupAlignment aAlignment,
                                 TPopupVAlignment aVAlignment) {
    QPoint origin = aPoint;
    if (aAlignment == TPopupAlignment::paRight)
        origin.rx() -= aSize.width();
    else if (aAlignment == TPopupAlignment::paCenter)
        origin.rx() -= aSize.width() / 2;
    if (aVAlignment == TPopupVAlignment::pvaBottom)
        origin.ry() -= aSize.height();
    else if (aVAlignment == TPopupVAlignment::pvaCenter)
        origin.ry() -= aSize.height() / 2;
    return origin;
}

void TPopupMenuEx::PopupEx(int32_t aX, int32_t aY) {
    FPopupPoint = QPoint(aX, aY);
    popup(PopupOrigin(FPopupPoint, sizeHint(), FAlignment, FVAlignment));
}
