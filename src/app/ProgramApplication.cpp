/*
 * Wraps event delivery in a catch-all: an escaping exception is logged and the event is reported
 * as not handled.
 */
#include "app/ProgramApplication.h"

#include "app/AppLog.h"
#include "platform/base/SwallowedError.h"

TProgramApplication::TProgramApplication(int& aArgc, char** aArgv) : QApplication(aArgc, aArgv) {}

bool TProgramApplication::notify(QObject* aReceiver, QEvent* aEvent) {
    try {
        return QApplication::notify(aReceiver, aEvent);
    } catch (...) {
        plat::LogSwallowedError(lcCorvalune());
        return false;
    }
}
