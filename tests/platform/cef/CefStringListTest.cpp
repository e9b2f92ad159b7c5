#include <gtest/gtest.h>

#include "platform/cef/CefStringList.h"
#include "support/Printers.h"

namespace {

TEST(CefStringListTest, ReadsByIndexAndAnswersEmptyPastTheEnd) {
    plat::TCefStringList list;
    EXPECT_EQ(list.GetSize(), 0U);
    EXPECT_EQ(list.GetValue(0), QString());
    list.Append(QStringLiteral("a"));
    list.Append(QString());
    list.Append(QStringLiteral("c"));
    EXPECT_EQ(list.GetSize(), 3U);
    EXPECT_EQ(list.GetValue(2), QStringLiteral("c"));
    EXPECT_EQ(list.GetValue(3), QString());
    list.Clear();
    EXPECT_EQ(list.GetSize(), 0U);
}

TEST(CefStringListTest, CopyingOutAppendsAfterWhatTheTargetHeld) {
    plat::TCefStringList list;
    const QStringList added = {QStringLiteral("x"), QStringLiteral("y")};
    list.AddStrings(&added);
    list.AddStrings(nullptr);
    QStringList target = {QStringLiteral("kept")};
    list.CopyToStrings(&target);
    list.CopyToStrings(nullptr);
    EXPECT_EQ(target, QStringList({QStringLiteral("kept"), QStringLiteral("x"), QStringLiteral("y")}));
}

} // namespace
