#include "ui/PanelEx2.h"

#include <QKeyEvent>

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

TPanelEx2::TPanelEx2(QWidget* aParent) : TPanelEx(aParent) {
    setFocusPolicy(Qt::StrongFocus);
}

void TPanelEx2::keyPressEvent(QKeyEvent* aEvent) {
    try {
        if (FOnKeyDown)
            FOnKeyDown(this, aEvent);
        if (FOnKeyPress && !aEvent->text().isEmpty())
            FOnKeyPress(this, aEvent);
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}

void TPanelEx2::keyReleaseEvent(QKeyEvent* aEvent) {
    try {
        if (FOnKeyUp)
            FOnKeyUp(this, aEvent);
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}
