#include "platform/cef/CefViewEventTap.h"

#include <QChildEvent>
#include <QWidget>

namespace plat {

TCefViewEventTap::TCefViewEventTap(QWidget* aView, TFunction aFunction)
    : FView(aView), FFunction(std::move(aFunction)) {
    if (aView == nullptr)
        return;
    Tap(aView);
    for (QWidget* child : aView->findChildren<QWidget*>())
        Tap(child);
}

TCefViewEventTap::~TCefViewEventTap() {
    if (FView == nullptr)
        return;
    FView->removeEventFilter(this);
    for (QWidget* child : FView->findChildren<QWidget*>())
        child->removeEventFilter(this);
}

void TCefViewEventTap::Tap(QObject* aObject) {
    // Installing twice would call the filter twice.
    aObject->removeEventFilter(this);
    aObject->installEventFilter(this);
}

bool TCefViewEventTap::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(aEvent)->child();
        if (child->isWidgetType())
            Tap(child);
    }
    if (!aWatched->isWidgetType() || !FFunction)
        return false;
    auto* widget = static_cast<QWidget*>(aWatched);
    return FFunction(widget, aEvent, widget == FView.data());
}

} // namespace plat
