#include <unistd.h>

#include <QApplication>

#include <gtest/gtest.h>

#include "support/ChildProcessFilter.h"
#include "support/PrivateHome.h"

// The third engine's pages run in-process here: Qt WebEngine needs its shared GL contexts before
// the application exists and, for root (as in containers), no sandbox, which the program's own
// start-up otherwise sees to.
int main(int argc, char* argv[]) {
    const TPrivateHome home;
    if (geteuid() == 0) {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + (flags.isEmpty() ? "" : " ") + "--no-sandbox");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        LeaveOutChildProcessBodies();
        result = RUN_ALL_TESTS();
    }
    return result;
}
