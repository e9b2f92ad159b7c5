/*
 * Takes the focus by Tab or click and passes it to the hosted view with the same reason; without a
 * view it stays here.
 */
#include "platform/cef/CEFWindowParent.h"

#include <QFocusEvent>

namespace plat {

TCEFWindowParent::TCEFWindowParent(QWidget* aParent) : TCEFWinControl(aParent) {
    setFocusPolicy(Qt::StrongFocus);
}

void TCEFWindowParent::focusInEvent(QFocusEvent* aEvent) {
    if (QWidget* child = ChildWindowHandle())
        child->setFocus(aEvent->reason());
    TCEFWinControl::focusInEvent(aEvent);
}

} // namespace plat
