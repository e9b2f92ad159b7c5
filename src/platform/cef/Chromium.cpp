/*
 * Connects the browser component to Qt widgets: it creates the browser for a parent widget, grabs
 * its picture and moves or resizes the window that owns the component. The position methods all
 * end in MoveFormTo, so the limits are kept in one place. The window is looked up anew on each
 * call, and without one nothing happens.
 */
#include "platform/cef/Chromium.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace plat {
namespace {

constexpr int MinimumClientSize = 100;

QRect Desktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->virtualGeometry() : QRect();
}

int Clamp(int aValue, int aLow, int aHigh) {
    // The upper bound wins when the bounds cross: Clamp(50, 0, -20) gives -20. std::clamp is
    // undefined for such bounds.
    return std::min(std::max(aValue, aLow), aHigh);
}

} // namespace

bool TChromium::CreateBrowser(QWidget* aBrowserParent, const QString& aWindowName,
                              const ICefRequestContext& aContext) {
    TCefWindowInfo info;
    info.Parent = aBrowserParent;
    info.WindowName = aWindowName;
    info.Windowless = aBrowserParent == nullptr;
    if (aBrowserParent != nullptr)
        info.Bounds = aBrowserParent->rect();
    return TChromiumCore::CreateBrowser(info, aContext);
}

bool TChromium::TakeSnapshot(QImage& aImage) {
    QWidget* view = CefClient() != nullptr ? CefClient()->View() : nullptr;
    if (view == nullptr || view->width() <= 0 || view->height() <= 0)
        return false;
    aImage = view->grab().toImage();
    return !aImage.isNull();
}

QWidget* TChromium::OwnerForm() const {
    // The owners need not be widgets, so the walk passes over plain objects; window() then climbs
    // from the first widget to its top-level window.
    for (QObject* owner = parent(); owner != nullptr; owner = owner->parent()) {
        if (auto* widget = qobject_cast<QWidget*>(owner))
            return widget->window();
    }
    return nullptr;
}

void TChromium::MoveFormTo(int aX, int aY) {
    QWidget* form = OwnerForm();
    if (form == nullptr)
        return;
    const QRect desktop = Desktop();
    const int left = std::max(desktop.left(), 0);
    const int top = std::max(desktop.top(), 0);
    // The frame size counts title bar and borders: a 400 pixel frame on a 1920 pixel desktop gets
    // a left of at most 1520.
    form->move(Clamp(aX, left, desktop.width() - form->frameGeometry().width()),
               Clamp(aY, top, desktop.height() - form->frameGeometry().height()));
}

void TChromium::MoveFormBy(int aX, int aY) {
    if (QWidget* form = OwnerForm())
        MoveFormTo(form->x() + aX, form->y() + aY);
}

void TChromium::SetFormLeftTo(int aX) {
    if (QWidget* form = OwnerForm())
        MoveFormTo(aX, form->y());
}

void TChromium::SetFormTopTo(int aY) {
    if (QWidget* form = OwnerForm())
        MoveFormTo(form->x(), aY);
}

void TChromium::ResizeFormWidthTo(int aWidth) {
    if (QWidget* form = OwnerForm())
        form->resize(std::max(aWidth, MinimumClientSize), form->height());
}

void TChromium::ResizeFormHeightTo(int aHeight) {
    if (QWidget* form = OwnerForm())
        form->resize(form->width(), std::max(aHeight, MinimumClientSize));
}

} // namespace plat
