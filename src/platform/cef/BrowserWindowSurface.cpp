#include "platform/cef/BrowserWindowSurface.h"

#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QQuickWindow>

namespace plat {

void PrepareWindowForBrowserViews(QWidget& aTopLevel) {
    // Views drawn in software keep the window's own surface; asking for OpenGL here would load it
    // for nothing before the window shows.
    if (QQuickWindow::sceneGraphBackend() == QStringLiteral("software"))
        return;
    // Where there is no OpenGL (the offscreen platform) the views draw without it, and a widget
    // asking for it would end the program.
    QOpenGLContext probe;
    if (!probe.create())
        return;
    // A child that renders to a texture makes the window choose that surface when it is created;
    // hidden, it never draws.
    auto* primer = new QOpenGLWidget(&aTopLevel);
    primer->setObjectName(QStringLiteral("BrowserSurfacePrimer"));
    primer->setAttribute(Qt::WA_DontShowOnScreen);
    primer->hide();
}

} // namespace plat
