#include <QApplication>

#include <gtest/gtest.h>

#include "support/ChildProcessFilter.h"
#include "support/PrivateHome.h"

// The main window and the message boxes need a widget application; the program tests start their
// own X server for the real executable.
int main(int argc, char* argv[]) {
    const TPrivateHome home;
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        LeaveOutChildProcessBodies();
        result = RUN_ALL_TESTS();
    }
    return result;
}
