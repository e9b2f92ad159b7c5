#include "platform/cef/BrowserWindowSurface.h"

#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <QWindow>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/SpinUntil.h"

namespace {

// The tests run on the offscreen platform, which has no OpenGL: the main window must still show
// and draw there, as it does without any browser view.
TEST(BrowserWindowSurfaceTest, AWindowPreparedWhereThereIsNoOpenGLStillShowsAndDraws) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("contents")));
    window.resize(200, 100);
    plat::PrepareWindowForBrowserViews(window);
    window.show();
    ASSERT_TRUE(
        SpinUntil([&] { return window.windowHandle() != nullptr && window.windowHandle()->isExposed(); }));
    // Painting goes through the window's backing store to the screen.
    window.repaint();
    const QImage drawn = window.grab().toImage();
    EXPECT_EQ(drawn.size(), QSize(200, 100) * window.devicePixelRatio());
}

} // namespace
