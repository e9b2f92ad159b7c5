#include <QCoreApplication>

#include <gtest/gtest.h>

#include "support/ChildProcessFilter.h"
#include "support/PrivateHome.h"

// Every test program runs with a Qt application object, so that event loops, timers and
// "run on the GUI thread" work as in the program.
int main(int argc, char* argv[]) {
    const TPrivateHome home;
    int result = 0;
    {
        QCoreApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        LeaveOutChildProcessBodies();
        result = RUN_ALL_TESTS();
    }
    return result;
}
