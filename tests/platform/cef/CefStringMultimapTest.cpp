#include <gtest/gtest.h>

#include "platform/cef/CefStringMultimap.h"
#include "support/Printers.h"

namespace {

TEST(CefStringMultimapTest, AKeyMayHoldSeveralValuesReadInTheirOrder) {
    plat::TCefStringMultimap map;
    map.Append(QStringLiteral("Set-Cookie"), QStringLiteral("a=1"));
    map.Append(QStringLiteral("Host"), QStringLiteral("example.org"));
    map.Append(QStringLiteral("Set-Cookie"), QStringLiteral("b=2"));
    EXPECT_EQ(map.GetSize(), 3U);
    EXPECT_EQ(map.FindCount(QStringLiteral("Set-Cookie")), 2U);
    EXPECT_EQ(map.FindCount(QStringLiteral("set-cookie")), 0U);
    EXPECT_EQ(map.Enumerate(QStringLiteral("Set-Cookie"), 0), QStringLiteral("a=1"));
    EXPECT_EQ(map.Enumerate(QStringLiteral("Set-Cookie"), 1), QStringLiteral("b=2"));
    EXPECT_EQ(map.Enumerate(QStringLiteral("Set-Cookie"), 2), QString());
    EXPECT_EQ(map.Enumerate(QStringLiteral("Date"), 0), QString());
    EXPECT_EQ(map.GetKey(2), QStringLiteral("Set-Cookie"));
    EXPECT_EQ(map.GetValue(1), QStringLiteral("example.org"));
    EXPECT_EQ(map.GetValue(3), QString());
    map.Clear();
    EXPECT_EQ(map.GetSize(), 0U);
}

} // namespace
