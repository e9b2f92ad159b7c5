#pragma once

#include <cstdint>
#include <optional>

#include <QList>
#include <QRect>

class QWidget;
struct TSettingRect;

// Where the main window starts: the state and the normal bounds the hub's settings kept when the
// window last changed. Bounds that no screen shows any of give way to the window's default
// placement; a window kept minimised starts normal.
class TMainWindowPlacement {
public:
    // aState: 0 normal, 1 minimised, 2 maximised; aRect's right and bottom are included.
    TMainWindowPlacement(int32_t aState, const TSettingRect& aRect);

    // The bounds to start at, given the screens' geometries; nullopt for empty bounds and for
    // bounds wholly off every screen.
    [[nodiscard]] std::optional<QRect> Bounds(const QList<QRect>& aScreens) const;
    [[nodiscard]] bool Maximized() const { return FState == 2; }
    // Places aWindow, before it is shown, on the desktop's screens.
    void Apply(QWidget& aWindow) const;

private:
    QRect FRect;
    int32_t FState;
};
