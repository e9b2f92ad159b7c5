/*
 * Tests the declaration objects one by one and then the table that merges a group of longhands
 * into a declaration list. The first half covers reset values, comparison by value, and the
 * factory that picks a class for each property number. In the second half a table entry records
 * where its property stands in the list, or -1, and where it would be inserted.
 * SetAllAddProperties then marks the missing ones, new objects are attached, and AddProperties
 * moves them into place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/URI.h"
#include "engine/css/CSSDeclarationFactory.h"
#include "engine/css/CSSStyleColorProperty.h"
#include "engine/css/CSSStyleDoubleDoubleTypeProperty.h"
#include "engine/css/CSSStyleDoubleTypeProperty.h"
#include "engine/css/CSSStyleNumberProperty.h"
#include "engine/css/CSSStyleStringProperty.h"
#include "engine/css/CSSStyleStringTypeProperty.h"
#include "engine/css/PropertiesArray.h"

namespace {

TEST(DeclarationObjectsTest, FreshAndInitializedDeclarationsHoldTheirResetValues) {
    TCSSStyleColorProperty color(33);
    // The unset value lies above 0xFFFFFF, so no packed colour, black included, can be mistaken
    // for it.
    EXPECT_EQ(color.Value(), 0x1FFFFFFF);
    EXPECT_EQ(color.ValueType(), 0);
    // The lowest possible score, so a declaration that was never given one cannot outrank another.
    EXPECT_EQ(color.Score(), INT32_MIN);
    EXPECT_FALSE(color.Important());
    EXPECT_FALSE(color.Inherit());

    // The property keeps this very address, not a copy. Declared before the property, it is also
    // destroyed after it.
    TURI base;
    TCSSStyleStringTypeProperty image(4);
    EXPECT_TRUE(image.Value().isEmpty());
    EXPECT_EQ(image.ValueType(), 0);
    EXPECT_EQ(image.Referer(), nullptr);
    image.SetReferer(&base);
    image.SetValue(QStringLiteral("http://a/"));
    image.SetValueType(2);
    image.SetScore(5);
    image.SetImportant(true);
    image.SetInherit(true);
    image.initialize();
    EXPECT_TRUE(image.Value().isEmpty());
    EXPECT_EQ(image.ValueType(), 0);
    EXPECT_EQ(image.Score(), INT32_MIN);
    EXPECT_FALSE(image.Important());
    EXPECT_FALSE(image.Inherit());
    EXPECT_EQ(image.Referer(), &base) << "initialize keeps the referer";
    EXPECT_EQ(image.PropertyNumber(), 4);
}

// Equality means the same property number and the same value. Score, importance and inheritance
// are left out, so callers that care about them must compare them separately.
TEST(DeclarationObjectsTest, SameAsComparesValuesOnly) {
    TCSSStyleByteProperty a(42);
    TCSSStyleByteProperty b(42);
    a.SetValue(1);
    b.SetValue(1);
    b.SetScore(99);
    b.SetImportant(true);
    b.SetInherit(true);
    EXPECT_TRUE(a.SameAs(b)) << "score and flags do not count";
    TCSSStyleByteProperty other(45);
    other.SetValue(1);
    EXPECT_FALSE(a.SameAs(other)) << "another property";

    TCSSStyleDoubleTypeProperty zero(115);
    TCSSStyleDoubleTypeProperty minusZero(115);
    zero.SetValueType(9);
    minusZero.SetValueType(9);
    minusZero.SetValue(-0.0f);
    // Values compare as ordinary floats, so 0 equals -0, while NaN differs from everything, itself
    // included.
    EXPECT_TRUE(zero.SameAs(minusZero));
    TCSSStyleDoubleTypeProperty nan1(115);
    TCSSStyleDoubleTypeProperty nan2(115);
    nan1.SetValue(std::numeric_limits<float>::quiet_NaN());
    nan2.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(nan1.SameAs(nan2));

    TCSSStyleStringProperty arial(47);
    TCSSStyleStringProperty lowerArial(47);
    arial.SetValue(QStringLiteral("Arial"));
    lowerArial.SetValue(QStringLiteral("arial"));
    // Strings compare with case, even though CSS treats these two family names alike.
    EXPECT_FALSE(arial.SameAs(lowerArial));

    TCSSStyleDoubleDoubleTypeProperty p1(5);
    TCSSStyleDoubleDoubleTypeProperty p2(5);
    // Only the vertical value differs, which shows that the comparison covers the second axis too.
    p1.SetValueV(1);
    EXPECT_FALSE(p1.SameAs(p2));
    p2.SetValueV(1);
    EXPECT_TRUE(p1.SameAs(p2));
}

TEST(DeclarationObjectsTest, FactoryGivesEachPropertyItsClass) {
    // The created object is a temporary that lives until the end of the statement, so the cast
    // pointer may be tested for null here but not kept.
    EXPECT_NE(dynamic_cast<TCSSStyleByteProperty*>(CreateDeclaration(42).get()), nullptr);
    EXPECT_NE(dynamic_cast<TCSSStyleIntegerProperty*>(CreateDeclaration(47).get()), nullptr);
    EXPECT_NE(dynamic_cast<TCSSStyleColorProperty*>(CreateDeclaration(72).get()), nullptr);
    EXPECT_NE(dynamic_cast<TCSSStyleDoubleTypeProperty*>(CreateDeclaration(48).get()), nullptr);
    EXPECT_NE(dynamic_cast<TCSSStyleDoubleDoubleTypeProperty*>(CreateDeclaration(22).get()), nullptr);
    EXPECT_NE(dynamic_cast<TCSSStyleStringTypeProperty*>(CreateDeclaration(34).get()), nullptr);
    EXPECT_EQ(CreateDeclaration(0), nullptr) << "azimuth has no declarations";
    EXPECT_EQ(CreateDeclaration(7), nullptr) << "a shorthand has no declarations of its own";
}

// A list of keyword declarations with the given numbers.
TCSSDeclarationList ListOf(std::initializer_list<uint8_t> aNumbers) {
    // The numbers are taken in the order given and not sorted, so a caller that needs a valid list
    // must pass them ascending.
    TCSSDeclarationList list;
    for (const uint8_t number : aNumbers)
        list.push_back(std::make_unique<TCSSStyleByteProperty>(number));
    return list;
}

std::vector<int> NumbersOf(const TCSSDeclarationList& aList) {
    // Widened to int because a failed comparison would print uint8_t values as characters.
    std::vector<int> numbers;
    for (const auto& property : aList)
        numbers.push_back(property->PropertyNumber());
    return numbers;
}

TEST(PropertiesArrayTest, AppendsNewDeclarationsToAnEmptyListInEntryOrder) {
    TCSSDeclarationList list;
    TPropertiesArray table(4);
    const uint8_t numbers[] = {61, 62, 63, 64};
    for (int32_t k = 0; k < 4; ++k) {
        // -1 says that the property is not in the list yet. All four share insertion index 0, so
        // only the order of the entries decides how they end up.
        table.SetPropertyIdx(k, -1);
        table.SetInsertIdx(k, 0);
    }
    table.SetAllAddProperties();
    for (int32_t k = 0; k < 4; ++k)
        table.SetNewProperties(k, std::make_unique<TCSSStyleByteProperty>(numbers[k]));
    table.AddProperties(list);
    EXPECT_EQ(NumbersOf(list), (std::vector<int> {61, 62, 63, 64}));
}

TEST(PropertiesArrayTest, InsertsNewLonghandsAroundAnExistingOne) {
    TCSSDeclarationList list = ListOf({2, 5, 10, 20});
    TPropertiesArray table(3);
    // border-bottom-color 9 and -width 11 are new, -style 10 stands at index 2.
    table.SetPropertyIdx(0, -1);
    // Insertion indexes refer to the list before anything is added. 9 goes in front of index 2; 11
    // is given index 3 but lands at 4, because 9 has by then moved the rest along by one.
    table.SetInsertIdx(0, 2);
    table.SetPropertyIdx(1, 2);
    table.SetInsertIdx(1, 2);
    table.SetPropertyIdx(2, -1);
    table.SetInsertIdx(2, 3);
    table.SetAllAddProperties();
    EXPECT_TRUE(table.GetAddProperty(0));
    EXPECT_FALSE(table.GetAddProperty(1));
    EXPECT_TRUE(table.GetAddProperty(2));
    table.SetNewProperties(0, std::make_unique<TCSSStyleByteProperty>(9));
    // The list keeps owning an existing declaration and the table only borrows it, whereas
    // SetNewProperties takes ownership of the object passed in.
    table.SetProperties(1, list[2].get());
    table.SetNewProperties(2, std::make_unique<TCSSStyleByteProperty>(11));
    table.AddProperties(list);
    EXPECT_EQ(NumbersOf(list), (std::vector<int> {2, 5, 9, 10, 11, 20}));
}

// Sorting yields an order of entries by insertion index, 5, 1, 1 giving 1, 2, 0. Entries with
// equal indexes keep their sequence, which is what holds longhands inserted at the same spot in
// order.
TEST(PropertiesArrayTest, SortingTwiceKeepsTheFirstOrder) {
    TPropertiesArray table(3);
    table.SetInsertIdx(0, 5);
    table.SetInsertIdx(1, 1);
    table.SetInsertIdx(2, 1);
    table.SortProperties();
    EXPECT_EQ(table.GetPropOrderArray(0), 1);
    EXPECT_EQ(table.GetPropOrderArray(1), 2);
    EXPECT_EQ(table.GetPropOrderArray(2), 0);
    table.SortProperties();
    EXPECT_EQ(table.GetPropOrderArray(0), 1);
    EXPECT_EQ(table.GetPropOrderArray(1), 2);
    EXPECT_EQ(table.GetPropOrderArray(2), 0);
}

TEST(PropertiesArrayTest, ImportanceAndAbandoningTouchOnlyWhatTheySay) {
    TCSSDeclarationList list = ListOf({10});
    list[0]->SetImportant(true);
    TPropertiesArray table(2);
    table.SetPropertyIdx(0, 0);
    table.SetPropertyIdx(1, -1);
    table.SetInsertIdx(1, 1);
    table.SetAllAddProperties();
    table.SetProperties(0, list[0].get());
    table.SetNewProperties(1, std::make_unique<TCSSStyleByteProperty>(11));
    // The result is true only if both entries are important; the existing one already is.
    EXPECT_FALSE(table.ImportantProperties()) << "the new declaration is not important";
    table.GetProperties(1)->SetImportant(true);
    EXPECT_TRUE(table.ImportantProperties());
    // Drops the new declaration that has not been moved into a list yet. The AddProperties call
    // that follows must cope with the empty entry and insert nothing.
    table.FinalizeAddedProperties();
    EXPECT_EQ(table.GetProperties(1), nullptr);
    table.AddProperties(list);
    EXPECT_EQ(NumbersOf(list), (std::vector<int> {10}))
        << "the existing declaration stays, the new one is gone";
    EXPECT_TRUE(list[0]->Important());
}

} // namespace
