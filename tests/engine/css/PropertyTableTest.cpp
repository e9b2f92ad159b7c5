// Every property the style record holds, seen through the reader and the inspector: a row the
// reader cannot reach, or one printed under another property's name, shows here.
#include <gtest/gtest.h>

#include "CSSTestSupport.h"
#include "engine/css/PropertyTable.h"
#include "engine/dom/CSSPorpertiesList.h"

namespace {

TEST(PropertyTableTest, EveryHeldPropertyIsReadStoredAndPrintedUnderItsName) {
    for (const PropertyTable::TRow& row : PropertyTable::Held()) {
        const QString name = TCSSPorpertiesList::ItemList()[row.Number].name.toString();
        SCOPED_TRACE(name.toStdString());
        for (const QString& value : {QStringLiteral("inherit"), QStringLiteral("inherit !important")}) {
            const auto list = ReadBlock(name + QStringLiteral(": ") + value);
            ASSERT_EQ(list->PropList.size(), 1u);
            EXPECT_EQ(list->PropList[0]->PropertyNumber(), row.Number);
            EXPECT_TRUE(list->PropList[0]->Inherit());
            EXPECT_EQ(InspectorDump(*list), name + QStringLiteral(": ") + value);
            EXPECT_EQ(
                PropertyTable::Held()[static_cast<size_t>(PropertyTable::HeldPosition(row.Number))].Number,
                row.Number)
                << "the status position leads back to the row";
        }
    }
}

TEST(PropertyTableTest, APropertyTheRecordDoesNotHoldIsNotStoredUnderItsOwnNumber) {
    // Shorthands store their longhands; the others are dropped.
    for (uint8_t number = 0; number < PropertyTable::NumberCount; ++number) {
        if (PropertyTable::HeldPosition(number) >= 0)
            continue;
        const QString name = TCSSPorpertiesList::ItemList()[number].name.toString();
        SCOPED_TRACE(name.toStdString());
        const auto list = ReadBlock(name + QStringLiteral(": inherit"));
        EXPECT_FALSE(list->HasProperty(number));
    }
}

} // namespace
