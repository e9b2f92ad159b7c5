/*
 * Hosts the view of a linked browser component and routes keyboard focus to it. The override of
 * ChildWindowHandle also decides which widget the base class sizes, grabs and destroys.
 */
#include "platform/cef/CEFLinkedWindowParent.h"

#include <QFocusEvent>

#include "platform/cef/Chromium.h"

namespace plat {

TCEFLinkedWindowParent::TCEFLinkedWindowParent(QWidget* aParent) : TCEFWinControl(aParent) {
    setFocusPolicy(Qt::StrongFocus);
}

QWidget* TCEFLinkedWindowParent::ChildWindowHandle() const {
    // Each link of this chain may be absent; then the direct child widget, if there is one, is the
    // answer.
    if (FChromium != nullptr && FChromium->CefClient() != nullptr &&
        FChromium->CefClient()->View() != nullptr)
        return FChromium->CefClient()->View();
    return TCEFWinControl::ChildWindowHandle();
}

void TCEFLinkedWindowParent::focusInEvent(QFocusEvent* aEvent) {
    if (FChromium != nullptr)
        FChromium->SetFocus(true);
    else if (QWidget* child = ChildWindowHandle())
        child->setFocus(aEvent->reason());
    TCEFWinControl::focusInEvent(aEvent);
}

} // namespace plat
