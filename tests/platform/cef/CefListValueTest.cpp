/*
 * Checks a list value that grows when it is written past its end, answers reads outside its range
 * with empty results, and copies what is put into it. Each test starts from a new empty list and
 * follows its length and its items' types through a series of writes. Reading an item hands out
 * the held value itself, so changes made through it reach the list, whereas a copied list can be
 * changed and compared on its own.
 */
#include <gtest/gtest.h>

#include "platform/cef/CefBinaryValue.h"
#include "platform/cef/CefListValue.h"
#include "platform/cef/CefValue.h"
#include "support/Printers.h"

namespace {

using plat::TCefListValue;
using plat::TCefValueType;

TEST(CefListValueTest, SettingPastTheEndPadsWithNulls) {
    const plat::ICefListValue list = TCefListValue::New();
    EXPECT_TRUE(list->SetString(2, QStringLiteral("c")));
    ASSERT_EQ(list->GetSize(), 3U);
    EXPECT_EQ(list->GetType(0), TCefValueType::VTYPE_NULL);
    EXPECT_EQ(list->GetType(1), TCefValueType::VTYPE_NULL);
    EXPECT_EQ(list->GetString(2), QStringLiteral("c"));
    // Index 3 is just past the end. It has the type INVALID, which differs from the NULL of a
    // padded slot that exists.
    EXPECT_EQ(list->GetType(3), TCefValueType::VTYPE_INVALID);
    EXPECT_EQ(list->GetValue(3), nullptr);
    EXPECT_EQ(list->GetString(3), QString());
}

TEST(CefListValueTest, SizeRemoveAndClearChangeTheLength) {
    const plat::ICefListValue list = TCefListValue::New();
    list->SetInt(0, 10);
    list->SetInt(1, 11);
    list->SetInt(2, 12);
    EXPECT_TRUE(list->Remove(1));
    // Removing index 1 from 10, 11, 12 moves 12 down to index 1, so index 2 is now past the end
    // and refused.
    EXPECT_FALSE(list->Remove(2));
    EXPECT_EQ(list->GetInt(1), 12);
    EXPECT_TRUE(list->SetSize(4));
    EXPECT_EQ(list->GetType(3), TCefValueType::VTYPE_NULL);
    EXPECT_TRUE(list->SetSize(1));
    EXPECT_EQ(list->GetSize(), 1U);
    EXPECT_EQ(list->GetInt(0), 10);
    EXPECT_TRUE(list->Clear());
    EXPECT_EQ(list->GetSize(), 0U);
}

TEST(CefListValueTest, SetValuesAreCopiesAndReadOnesAreHeld) {
    const plat::ICefValue value = plat::TCefValue::New();
    value->SetDouble(1.5);
    const plat::ICefListValue list = TCefListValue::New();
    ASSERT_TRUE(list->SetValue(0, value));
    value->SetDouble(2.5);
    EXPECT_DOUBLE_EQ(list->GetDouble(0), 1.5);
    // Changing the value that was read changes the item in the list, even its type, from double to
    // bool.
    list->GetValue(0)->SetBool(true);
    EXPECT_TRUE(list->GetBool(0));
    // A null value is refused before the list grows, so its size stays 1.
    EXPECT_FALSE(list->SetValue(1, nullptr));
    EXPECT_EQ(list->GetSize(), 1U);

    const char bytes[] = "xyz";
    ASSERT_TRUE(list->SetBinary(1, plat::TCefBinaryValue::New(bytes, 3)));
    EXPECT_EQ(list->GetBinary(1)->Bytes(), QByteArray("xyz"));
    EXPECT_TRUE(list->GetBinary(1)->IsOwned());

    const plat::ICefListValue copy = list->Copy();
    EXPECT_TRUE(copy->IsEqual(list));
    // Index 2 is the copy's end, so this appends an item and the two lists differ in length, 3
    // against 2.
    copy->SetInt(2, 0);
    EXPECT_FALSE(copy->IsEqual(list));
}

} // namespace
