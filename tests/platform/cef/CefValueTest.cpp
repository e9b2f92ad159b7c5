#include <gtest/gtest.h>

#include "platform/cef/CefBinaryValue.h"
#include "platform/cef/CefDictionaryValue.h"
#include "platform/cef/CefListValue.h"
#include "platform/cef/CefValue.h"
#include "support/Printers.h"

namespace {

using plat::TCefValue;
using plat::TCefValueType;

TEST(CefValueTest, ANewValueIsNullAndEachSetterChangesItsKind) {
    const plat::ICefValue value = TCefValue::New();
    EXPECT_EQ(value->GetType(), TCefValueType::VTYPE_NULL);
    value->SetInt(3);
    EXPECT_EQ(value->GetType(), TCefValueType::VTYPE_INT);
    EXPECT_EQ(value->GetInt(), 3);
    EXPECT_DOUBLE_EQ(value->GetDouble(), 3.0);
    EXPECT_FALSE(value->GetBool());
    EXPECT_EQ(value->GetString(), QString());
    value->SetString(QStringLiteral("s"));
    EXPECT_EQ(value->GetInt(), 0);
    EXPECT_EQ(value->GetString(), QStringLiteral("s"));
    value->SetList(plat::TCefListValue::New());
    EXPECT_EQ(value->GetType(), TCefValueType::VTYPE_LIST);
    EXPECT_NE(value->GetList(), nullptr);
    EXPECT_EQ(value->GetDictionary(), nullptr);
    EXPECT_FALSE(value->SetDictionary(nullptr));
    EXPECT_EQ(value->GetType(), TCefValueType::VTYPE_LIST);
    value->SetNull();
    EXPECT_EQ(value->GetList(), nullptr);
}

TEST(CefValueTest, EqualMeansSameKindAndContentsSameMeansTheSameObject) {
    const plat::ICefValue a = TCefValue::New();
    const plat::ICefValue b = TCefValue::New();
    EXPECT_TRUE(a->IsEqual(b));
    a->SetInt(1);
    b->SetDouble(1.0);
    EXPECT_FALSE(a->IsEqual(b));
    const plat::ICefDictionaryValue dictionary = plat::TCefDictionaryValue::New();
    dictionary->SetString(QStringLiteral("k"), QStringLiteral("v"));
    a->SetDictionary(dictionary);
    const plat::ICefValue copy = a->Copy();
    EXPECT_TRUE(copy->IsEqual(a));
    EXPECT_FALSE(copy->IsSame(a));
    EXPECT_TRUE(a->IsSame(a));
    copy->GetDictionary()->SetString(QStringLiteral("k"), QStringLiteral("w"));
    EXPECT_FALSE(copy->IsEqual(a));
    EXPECT_FALSE(a->IsEqual(nullptr));
}

TEST(CefValueTest, SettingAValueToItsOwnChildKeepsTheChild) {
    const plat::ICefValue value = TCefValue::New();
    const plat::ICefListValue list = plat::TCefListValue::New();
    list->SetInt(0, 5);
    value->SetList(list);
    ASSERT_TRUE(value->SetList(value->GetList()));
    EXPECT_EQ(value->GetList()->GetInt(0), 5);
}

TEST(CefBinaryValueTest, ReadsFromAnOffsetAtMostWhatTheBufferHolds) {
    const char bytes[] = "abcdef";
    const plat::ICefBinaryValue value = plat::TCefBinaryValue::New(bytes, 6);
    EXPECT_EQ(value->GetSize(), 6U);
    char buffer[4] = {};
    EXPECT_EQ(value->GetData(buffer, 4, 4), 2U);
    EXPECT_EQ(QByteArray(buffer, 2), QByteArray("ef"));
    EXPECT_EQ(value->GetData(buffer, 4, 1), 4U);
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("bcde"));
    EXPECT_EQ(value->GetData(buffer, 4, 6), 0U);
    EXPECT_EQ(value->GetData(nullptr, 4, 0), 0U);
    EXPECT_TRUE(value->Copy()->IsEqual(value));
    EXPECT_FALSE(value->Copy()->IsSame(value));
    EXPECT_EQ(plat::TCefBinaryValue::New(nullptr, 5)->GetSize(), 0U);
}

} // namespace
