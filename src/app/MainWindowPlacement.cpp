/*
 * Turns a stored state and rectangle into the window's start position. Apply collects the screens'
 * geometries and Bounds decides from that list alone; on nullopt the geometry stays untouched,
 * while the state is set either way.
 */
#include "app/MainWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "broker/settings/HubSettingValues.h"

// The two-corner QRect includes both corners: Left 0 and Right 99 make a width of 100.
TMainWindowPlacement::TMainWindowPlacement(int32_t aState, const TSettingRect& aRect)
    : FRect(QPoint(aRect.Left, aRect.Top), QPoint(aRect.Right, aRect.Bottom)), FState(aState) {}

std::optional<QRect> TMainWindowPlacement::Bounds(const QList<QRect>& aScreens) const {
    if (!FRect.isValid())
        return std::nullopt;
    for (const QRect& screen : aScreens) {
        if (screen.intersects(FRect))
            return FRect;
    }
    return std::nullopt;
}

void TMainWindowPlacement::Apply(QWidget& aWindow) const {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    if (const std::optional<QRect> bounds = Bounds(screens))
        aWindow.setGeometry(*bounds);
    // The state takes effect when the window is shown, over the normal bounds just set.
    aWindow.setWindowState(Maximized() ? Qt::WindowMaximized : Qt::WindowNoState);
}
