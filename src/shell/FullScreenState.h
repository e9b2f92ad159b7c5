#pragma once

#include <cstdint>
#include <functional>

#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

// The main window's full-screen mode and the placement it leaves: entering keeps the window's
// state (minimised, maximised or normal) and its normal bounds, leaving puts both back. GUI thread.
class TFullScreenState {
public:
    // The saved window states.
    static constexpr int32_t StateNormal = 0;
    static constexpr int32_t StateMinimized = 1;
    static constexpr int32_t StateMaximized = 2;

    // aForm is observed, the main window.
    explicit TFullScreenState(QWidget* aForm);

    [[nodiscard]] bool IsFullScreen() const { return FIsFullScreen; }
    // 1 enters, 2 leaves, any other value toggles; false when nothing changed (entering twice,
    // leaving when not full screen, no window).
    [[nodiscard]] bool SwitchToFullScreen(int32_t aAction);

    // Remembers the window's state and normal bounds (at least the minimum size), then gives it
    // aNewWindowState (1 minimised, 2 maximised, else normal).
    void SaveFormSettings(int32_t aNewWindowState);
    // The remembered bounds, then the remembered state.
    void RestoreFormSettings();
    [[nodiscard]] int32_t WindowState() const { return FWindowState; }
    // Right and bottom included.
    [[nodiscard]] const QRect& WindowRect() const { return FWindowRect; }

    // The smallest size the saved bounds keep; none by default.
    void SetMinimumSize(const QSize& aValue) { FMinimumSize = aValue; }
    // Called once the window has entered full-screen mode (the user is told how to leave it).
    std::function<void()> OnEntered;

private:
    [[nodiscard]] bool Enter();
    [[nodiscard]] bool Leave();

    QPointer<QWidget> FForm;
    QRect FWindowRect;
    QSize FMinimumSize;
    int32_t FWindowState = StateNormal;
    bool FIsFullScreen = false;
};
