/*
 * Checks how the recipient rows change as addresses are typed, added, picked or removed, and what
 * they hand to the message. One empty row stays at the end for the next address, so the last index
 * is where typing goes on. The tests compare the whole state as one string, with that empty row
 * included.
 */
#include <gtest/gtest.h>

#include "compose/composer/RecipientRows.h"

using namespace Qt::StringLiterals;

namespace {

QString RowsText(const TRecipientRows& aRows) {
    QStringList parts;
    for (const TRecipientItem& row : aRows.Rows())
        parts.append(u"%1:%2:%3"_s.arg(row.FKind).arg(row.FAddress, row.FName));
    return parts.join(u'|');
}

TEST(RecipientRowsTest, AlwaysEndWithOneEmptyRowOfTheLastKind) {
    TRecipientRows rows;
    // A new object already has its empty row, of kind To.
    EXPECT_EQ(RowsText(rows), u"1::"_s);
    rows.SetAddressText(0, u"ann@example.test"_s);
    EXPECT_EQ(RowsText(rows), u"1:ann@example.test:|1::"_s);
    // The kind is set on the empty row before its address is typed, and the new empty row after it
    // takes over kind 3.
    rows.SetKind(1, TRecipientItem::KindBcc);
    rows.SetAddressText(1, u"hid@example.test"_s);
    EXPECT_EQ(RowsText(rows), u"1:ann@example.test:|3:hid@example.test:|3::"_s);
    rows.Remove(0);
    // Index 0 again, because the rows move up after the first removal. The row that is left keeps
    // kind 3 and does not go back to To.
    rows.Remove(0);
    EXPECT_EQ(RowsText(rows), u"3::"_s);
}

TEST(RecipientRowsTest, AnAddressTextWithCommasBecomesOneRowPerAddressOfTheRowsKindAndDropsItsName) {
    TRecipientRows rows;
    rows.Add({{.FKind = TRecipientItem::KindCc, .FName = u"Old"_s, .FAddress = u"old@example.test"_s}});
    // Split at the commas this gives three parts. The blank one is dropped and the others are
    // trimmed, so one CC row becomes two, and the old name goes as it belonged to the replaced
    // address.
    rows.SetAddressText(0, u" a@example.test, ,b@example.test "_s);
    EXPECT_EQ(RowsText(rows), u"2:a@example.test:|2:b@example.test:|1::"_s);
    // Emptied: the row stays, without an address.
    rows.SetAddressText(0, u"  "_s);
    EXPECT_EQ(RowsText(rows), u"2::|2:b@example.test:|1::"_s);
}

TEST(RecipientRowsTest, EveryKindWithAnAddressReachesTheMessageButOnlyToMakesItSendable) {
    TRecipientRows rows;
    rows.Add({{.FKind = TRecipientItem::KindCc, .FName = u" Cy "_s, .FAddress = u" cy@example.test "_s},
              {.FKind = TRecipientItem::KindBcc, .FName = {}, .FAddress = u"hid@example.test"_s},
              {.FKind = TRecipientItem::KindTo, .FName = u"Nobody"_s, .FAddress = {}}});
    // The To row has a name but no address, and the CC and BCC addresses do not count.
    EXPECT_FALSE(rows.HasToAddress());
    // The last index is the empty row, so this adds an address and leaves "Nobody" as it was.
    rows.SetAddressText(rows.Count() - 1, u"ann@example.test"_s);
    EXPECT_TRUE(rows.HasToAddress());
    const QList<TRecipientItem> expected = {
        {.FKind = TRecipientItem::KindCc, .FName = u"Cy"_s, .FAddress = u"cy@example.test"_s},
        {.FKind = TRecipientItem::KindBcc, .FName = {}, .FAddress = u"hid@example.test"_s},
        {.FKind = TRecipientItem::KindTo, .FName = {}, .FAddress = u"ann@example.test"_s}};
    // "Nobody" is left out for want of an address, and the blanks around Cy's name and address are
    // gone.
    EXPECT_EQ(rows.Recipients(), expected);
}

// What the address picker hands over becomes rows before the trailing empty row, of the chosen kind.
TEST(RecipientRowsTest, PickedContactsBecomeRowsOfTheirHeaderBeforeTheEmptyRow) {
    struct TCase {
        const char* Name;
        QStringList Names;
        QStringList Addresses;
        int32_t Kind;
        QString Expected;
    };
    // Names and addresses belong together by position. A blank address takes its name with it, so
    // "Ann" does not end up beside the wrong address, and an address without a name gets an empty
    // one.
    const TCase cases[] = {
        {"two for CC, trimmed",
         {u" Ann Lee "_s, u"Bob"_s},
         {u"ann@example.test "_s, u"bob@example.test"_s},
         TRecipientItem::KindCc,
         u"1:first@example.test:|2:ann@example.test:Ann Lee|2:bob@example.test:Bob|1::"_s},
        {"one for BCC",
         {u"Hid"_s},
         {u"hid@example.test"_s},
         TRecipientItem::KindBcc,
         u"1:first@example.test:|3:hid@example.test:Hid|1::"_s},
        {"an unknown header gives To",
         {u"Ann"_s},
         {u"ann@example.test"_s},
         0,
         u"1:first@example.test:|1:ann@example.test:Ann|1::"_s},
        {"a blank address is no row",
         {u"Nobody"_s, u"Ann"_s},
         {u"  "_s, u"ann@example.test"_s},
         TRecipientItem::KindTo,
         u"1:first@example.test:|1:ann@example.test:Ann|1::"_s},
        {"fewer names than addresses",
         {},
         {u"ann@example.test"_s},
         TRecipientItem::KindTo,
         u"1:first@example.test:|1:ann@example.test:|1::"_s},
        {"nothing picked", {}, {}, TRecipientItem::KindCc, u"1:first@example.test:|1::"_s},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TRecipientRows rows;
        // A row typed beforehand shows that picking adds to the list and does not replace it.
        rows.SetAddressText(0, u"first@example.test"_s);
        rows.AddPicked(test.Names, test.Addresses, test.Kind);
        EXPECT_EQ(RowsText(rows), test.Expected);
    }
}

} // namespace
