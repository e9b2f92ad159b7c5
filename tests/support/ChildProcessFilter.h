#pragma once

#include <string>

#include <gtest/gtest.h>

// Tests named ChildProcess... are the bodies other tests start in a child process (on an X server
// they set up); a test program runs them only when its filter names them. Call after
// InitGoogleTest.
inline void LeaveOutChildProcessBodies() {
    std::string filter = ::testing::GTEST_FLAG(filter);
    if (filter.find("ChildProcess") != std::string::npos)
        return;
    filter += filter.find('-') == std::string::npos ? "-" : ":";
    filter += "*.ChildProcess*";
    ::testing::GTEST_FLAG(filter) = filter;
}
