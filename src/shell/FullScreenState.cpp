/*
 * Switches a window to full screen and back. Enter saves state and bounds through SaveFormSettings
 * before it touches the window, and Leave puts them back through RestoreFormSettings. Both check
 * the full-screen flag first, so a repeated request cannot overwrite the saved placement with the
 * full-screen one.
 */
#include "shell/FullScreenState.h"

#include <algorithm>

#include <QScreen>
#include <QWidget>

#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"

TFullScreenState::TFullScreenState(QWidget* aForm) : FForm(aForm) {}

bool TFullScreenState::SwitchToFullScreen(int32_t aAction) {
    switch (aAction) {
    case 1:
        return Enter();
    case 2:
        return Leave();
    default:
        return FIsFullScreen ? Leave() : Enter();
    }
}

bool TFullScreenState::Enter() {
    if (FForm == nullptr || FIsFullScreen)
        return false;
    // 3 is neither StateMinimized nor StateMaximized, so the window is left in its normal state.
    // This has to precede setGeometry, or the screen's size would be saved as the window's.
    SaveFormSettings(3);
    // Where no window manager honours the state, the window still covers its screen.
    if (const QScreen* screen = FForm->screen())
        FForm->setGeometry(screen->geometry());
    FForm->setWindowState(Qt::WindowFullScreen);
    // Set before the callback, so that OnEntered already finds IsFullScreen true.
    FIsFullScreen = true;
    if (OnEntered)
        OnEntered();
    return true;
}

bool TFullScreenState::Leave() {
    if (FForm == nullptr || !FIsFullScreen)
        return false;
    RestoreFormSettings();
    FIsFullScreen = false;
    return true;
}

void TFullScreenState::SaveFormSettings(int32_t aNewWindowState) {
    if (FForm == nullptr)
        return;
    const Qt::WindowStates state = FForm->windowState();
    // Minimised is tested first: a window carrying both flags is saved as minimised.
    FWindowState = state.testFlag(Qt::WindowMinimized)   ? StateMinimized
                   : state.testFlag(Qt::WindowMaximized) ? StateMaximized
                                                         : StateNormal;
    // The bounds the window has when it is neither maximised nor minimised, taken before the state
    // changes: the window system may move the window later.
    const QRect bounds = FForm->normalGeometry().isValid() ? FForm->normalGeometry() : FForm->geometry();
    FForm->setWindowState(Qt::WindowNoState);
    // Grows to the right and downwards only: 300 x 200 with a minimum of 400 x 150 becomes 400 x
    // 200 at the same corner.
    FWindowRect = QRect(bounds.topLeft(), QSize(std::max(bounds.width(), FMinimumSize.width()),
                                                std::max(bounds.height(), FMinimumSize.height())));
    if (aNewWindowState == StateMinimized)
        FForm->setWindowState(Qt::WindowMinimized);
    else if (aNewWindowState == StateMaximized)
        FForm->setWindowState(Qt::WindowMaximized);
}

void TFullScreenState::RestoreFormSettings() {
    if (FForm == nullptr)
        return;
    // Back to normal first, so that the bounds apply to the normal window; the saved state follows
    // last.
    FForm->setWindowState(Qt::WindowNoState);
    // Nothing saved yet means an invalid rectangle, and the window keeps its bounds.
    if (FWindowRect.isValid())
        FForm->setGeometry(FWindowRect);
    if (FWindowState == StateMinimized)
        FForm->setWindowState(Qt::WindowMinimized);
    else if (FWindowState == StateMaximized)
        FForm->setWindowState(Qt::WindowMaximized);
}
