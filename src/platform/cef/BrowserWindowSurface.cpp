#include "platform/cef/BrowserWindowSurface.h"

#include <QOpenGLWidget>

namespace plat {

void PrepareWindowForBrowserViews(QWidget& aTopLevel) {
    // A child that renders to a texture makes the window choose that surface when it is created;
    // hidden, it never draws.
    auto* primer = new QOpenGLWidget(&aTopLevel);
    primer->setObjectName(QStringLiteral("BrowserSurfacePrimer"));
    primer->setAttribute(Qt::WA_DontShowOnScreen);
    primer->hide();
}

} // namespace plat
