/*
 * Pins down how a dictionary value treats keys, types and ownership. Values set under a key are
 * read back through typed getters, which give an empty result when the key or type does not fit. A
 * nested dictionary is copied on its way in but handed out as the held object, so the tests change
 * a child on either side of SetDictionary() and look which change shows. Copy() is checked last,
 * with and without empty children.
 */
#include <gtest/gtest.h>

#include "platform/cef/CefDictionaryValue.h"
#include "platform/cef/CefListValue.h"
#include "platform/cef/CefValue.h"
#include "support/Printers.h"

namespace {

using plat::TCefDictionaryValue;
using plat::TCefValueType;

TEST(CefDictionaryValueTest, KeysGoToAGivenListOnly) {
    const plat::ICefDictionaryValue dictionary = TCefDictionaryValue::New();
    EXPECT_FALSE(dictionary->GetKeys(nullptr));
    QStringList keys = {QStringLiteral("kept")};
    // An empty dictionary still counts as success and leaves the caller's list as it was.
    EXPECT_TRUE(dictionary->GetKeys(&keys));
    EXPECT_EQ(keys, QStringList({QStringLiteral("kept")}));
    dictionary->SetInt(QStringLiteral("b"), 2);
    dictionary->SetNull(QStringLiteral("a"));
    EXPECT_TRUE(dictionary->GetKeys(&keys));
    // Keys are appended after what the list held, sorted and not in the order they were set: "b"
    // went in first but "a" comes first. A null value has a key like any other.
    EXPECT_EQ(keys, QStringList({QStringLiteral("kept"), QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(CefDictionaryValueTest, ReadsWhatWasSetAndTheEmptyValueOfAnythingElse) {
    const plat::ICefDictionaryValue dictionary = TCefDictionaryValue::New();
    EXPECT_TRUE(dictionary->SetString(QStringLiteral("mode"), QStringLiteral("direct")));
    EXPECT_EQ(dictionary->GetString(QStringLiteral("mode")), QStringLiteral("direct"));
    EXPECT_EQ(dictionary->GetType(QStringLiteral("mode")), TCefValueType::VTYPE_STRING);
    // A value of another type reads as zero or null; asking does not change what is stored.
    EXPECT_EQ(dictionary->GetInt(QStringLiteral("mode")), 0);
    EXPECT_EQ(dictionary->GetType(QStringLiteral("none")), TCefValueType::VTYPE_INVALID);
    EXPECT_EQ(dictionary->GetValue(QStringLiteral("none")), nullptr);
    EXPECT_EQ(dictionary->GetDictionary(QStringLiteral("mode")), nullptr);
    // Setting an existing key replaces both value and type, so the size stays 1.
    EXPECT_TRUE(dictionary->SetInt(QStringLiteral("mode"), 7));
    EXPECT_EQ(dictionary->GetSize(), 1U);
    // Numbers do convert: the integer 7 reads as 7.0.
    EXPECT_DOUBLE_EQ(dictionary->GetDouble(QStringLiteral("mode")), 7.0);
    EXPECT_TRUE(dictionary->Remove(QStringLiteral("mode")));
    EXPECT_FALSE(dictionary->Remove(QStringLiteral("mode")));
    // A null child is refused before the key is made, so HasKey() stays false.
    EXPECT_FALSE(dictionary->SetDictionary(QStringLiteral("x"), nullptr));
    EXPECT_FALSE(dictionary->HasKey(QStringLiteral("x")));
}

TEST(CefDictionaryValueTest, ASetChildIsACopyButTheReadChildIsTheOneHeld) {
    const plat::ICefDictionaryValue proxy = TCefDictionaryValue::New();
    proxy->SetString(QStringLiteral("mode"), QStringLiteral("direct"));
    const plat::ICefDictionaryValue preferences = TCefDictionaryValue::New();
    ASSERT_TRUE(preferences->SetDictionary(QStringLiteral("proxy"), proxy));
    // Made after the dictionary was handed over: the held copy must keep "direct".
    proxy->SetString(QStringLiteral("mode"), QStringLiteral("system"));
    EXPECT_FALSE(proxy->IsOwned());

    const plat::ICefDictionaryValue held = preferences->GetDictionary(QStringLiteral("proxy"));
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->IsOwned());
    EXPECT_EQ(held->GetString(QStringLiteral("mode")), QStringLiteral("direct"));
    // Writing through the held child changes the parent's data, which the fresh lookup below
    // proves.
    held->SetString(QStringLiteral("server"), QStringLiteral("127.0.0.1:9050"));
    EXPECT_EQ(preferences->GetDictionary(QStringLiteral("proxy"))->GetString(QStringLiteral("server")),
              QStringLiteral("127.0.0.1:9050"));
    EXPECT_TRUE(held->IsSame(preferences->GetDictionary(QStringLiteral("proxy"))));
}

TEST(CefDictionaryValueTest, CopiesAreEqualNotSameAndCanLeaveEmptyChildrenOut) {
    const plat::ICefDictionaryValue dictionary = TCefDictionaryValue::New();
    dictionary->SetBool(QStringLiteral("on"), true);
    dictionary->SetDictionary(QStringLiteral("empty"), TCefDictionaryValue::New());
    dictionary->SetList(QStringLiteral("none"), plat::TCefListValue::New());
    const plat::ICefDictionaryValue nested = TCefDictionaryValue::New();
    // "nested" holds nothing but an empty dictionary, which makes it a candidate for trimming
    // itself.
    nested->SetDictionary(QStringLiteral("inner"), TCefDictionaryValue::New());
    dictionary->SetDictionary(QStringLiteral("nested"), nested);

    const plat::ICefDictionaryValue full = dictionary->Copy(false);
    EXPECT_TRUE(full->IsEqual(dictionary));
    EXPECT_FALSE(full->IsSame(dictionary));
    EXPECT_FALSE(full->IsOwned());

    const plat::ICefDictionaryValue trimmed = dictionary->Copy(true);
    QStringList keys;
    ASSERT_TRUE(trimmed->GetKeys(&keys));
    // Trimming reaches upwards: "inner" is dropped, that leaves "nested" empty, and it goes too,
    // along with "empty" and "none".
    EXPECT_EQ(keys, QStringList({QStringLiteral("on")}));
    EXPECT_FALSE(trimmed->IsEqual(dictionary));
    // The copy is deep: a change two levels down in it does not reach the source, so the two stop
    // being equal.
    full->GetDictionary(QStringLiteral("nested"))->SetInt(QStringLiteral("n"), 1);
    EXPECT_FALSE(full->IsEqual(dictionary));
}

} // namespace
