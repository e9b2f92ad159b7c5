#include <gtest/gtest.h>

#include "platform/cef/CefStringMap.h"
#include "support/Printers.h"

namespace {

TEST(CefStringMapTest, KeepsOneValuePerKeyInTheOrderAdded) {
    plat::TCefStringMap map;
    EXPECT_TRUE(map.Append(QStringLiteral("b"), QStringLiteral("2")));
    EXPECT_TRUE(map.Append(QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_FALSE(map.Append(QStringLiteral("b"), QStringLiteral("3")));
    EXPECT_TRUE(map.Append(QStringLiteral("B"), QStringLiteral("4")));
    EXPECT_EQ(map.GetSize(), 3U);
    EXPECT_EQ(map.Find(QStringLiteral("b")), QStringLiteral("2"));
    EXPECT_EQ(map.Find(QStringLiteral("B")), QStringLiteral("4"));
    EXPECT_EQ(map.Find(QStringLiteral("c")), QString());
    EXPECT_EQ(map.GetKey(1), QStringLiteral("a"));
    EXPECT_EQ(map.GetValue(1), QStringLiteral("1"));
    EXPECT_EQ(map.GetKey(3), QString());
    EXPECT_EQ(map.GetValue(3), QString());
    map.Clear();
    EXPECT_EQ(map.GetSize(), 0U);
    EXPECT_EQ(map.Find(QStringLiteral("a")), QString());
}

} // namespace
