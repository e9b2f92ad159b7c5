/*
 * Filters the events of the whole application and turns a wheel turn into a message posted to
 * FCompHandle. The constructor installs the filter and the destructor takes it off, in both cases
 * only if an application object exists.
 */
#include "ui/MouseWheelHook.h"

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWindow>

#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"
#include "ui/WheelMessage.h"

TMouseWheelHook::TMouseWheelHook(plat::HWND aCompHandle, QObject* aParent)
    : QObject(aParent), FCompHandle(aCompHandle) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TMouseWheelHook::~TMouseWheelHook() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool TMouseWheelHook::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // An exception must not leave this handler, since Qt does not support throwing through its
    // event loop. It is logged, and the event still goes on.
    try {
        // A turn reaches its top-level window once, then every widget it propagates through: only
        // the window's delivery counts, so each turn is posted once.
        if (aEvent->type() == QEvent::Wheel && qobject_cast<QWindow*>(aWatched) != nullptr) {
            const auto* wheel = static_cast<const QWheelEvent*>(aEvent);
            const auto message = TWheelMessage::FromWheel(wheel->globalPosition().toPoint(),
                                                          wheel->angleDelta(), wheel->modifiers());
            // Nothing is posted when FromWheel yields no message or the handle is 0.
            if (message && FCompHandle != 0)
                static_cast<void>(
                    plat::PostMessage(FCompHandle, message->Msg, message->WParam, message->LParam));
        }
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
    return false;
}
