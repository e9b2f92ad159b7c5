#include <QCoreApplication>

#include <gtest/gtest.h>

// Every test program runs with a Qt application object, so that event loops, timers and
// "run on the GUI thread" work as in the program.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
