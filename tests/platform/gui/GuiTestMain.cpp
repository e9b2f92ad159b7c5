#include <QGuiApplication>

#include <gtest/gtest.h>

#include "support/ChildProcessFilter.h"
#include "support/PrivateHome.h"

// Fonts need a GUI application; the tests run with the offscreen platform.
int main(int argc, char* argv[]) {
    const TPrivateHome home;
    int result = 0;
    {
        QGuiApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        LeaveOutChildProcessBodies();
        result = RUN_ALL_TESTS();
    }
    return result;
}
