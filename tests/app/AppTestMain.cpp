#include <QApplication>

#include <gtest/gtest.h>

// The main window and the message boxes need a widget application; the program tests start their
// own X server for the real executable.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
