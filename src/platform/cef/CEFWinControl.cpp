/*
 * Treats the first direct child widget as the hosted view and fits it to this widget after each
 * resize and whenever a child widget is added. The lookup is virtual, and sizing, snapshot and
 * destruction all go through it.
 */
#include "platform/cef/CEFWinControl.h"

#include <QChildEvent>
#include <QResizeEvent>

namespace plat {

QWidget* TCEFWinControl::ChildWindowHandle() const {
    return findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void TCEFWinControl::UpdateSize() {
    if (QWidget* child = ChildWindowHandle())
        child->setGeometry(rect());
}

bool TCEFWinControl::DestroyChildWindow() {
    QWidget* child = ChildWindowHandle();
    if (child == nullptr)
        return false;
    // The widget's destructor also takes it out of its parent's children, so the next lookup no
    // longer finds it.
    delete child;
    return true;
}

bool TCEFWinControl::TakeSnapshot(QImage& aImage) {
    QWidget* child = ChildWindowHandle();
    if (child == nullptr)
        return false;
    aImage = child->grab().toImage();
    return !aImage.isNull();
}

void TCEFWinControl::resizeEvent(QResizeEvent* aEvent) {
    QWidget::resizeEvent(aEvent);
    UpdateSize();
}

void TCEFWinControl::childEvent(QChildEvent* aEvent) {
    QWidget::childEvent(aEvent);
    if (aEvent->added() && aEvent->child()->isWidgetType())
        UpdateSize();
}

} // namespace plat
