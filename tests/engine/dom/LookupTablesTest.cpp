/*
 * Pins the contents and lookups of the name tables for colours, link types, CSS properties, system
 * fonts and input types. Most tests run a table of inputs and expected numbers through one lookup,
 * with SCOPED_TRACE naming the failing row. Where a table exposes its items, the tests also check
 * the stored order and numbering. Lookups that write to output parameters get those filled with
 * marker values first, so an untouched output can be told from a cleared one.
 */
#include <gtest/gtest.h>

#include <span>

#include <QFont>

#include "engine/dom/CSSPorpertiesList.h"
#include "engine/dom/CSSSystemFontList.h"
#include "engine/dom/ColorList.h"
#include "engine/dom/InputType.h"
#include "engine/dom/LinkTypeList.h"
#include "support/Printers.h"

namespace {

// The strict less-than proves two things at once: the names are sorted, and no name occurs twice,
// since equal neighbours compare as 0. A list with fewer than two items passes without a
// comparison.
template <typename TItems> void ExpectStrictlyAscendingNames(const TItems& aItems) {
    for (size_t i = 1; i < aItems.size(); ++i)
        EXPECT_LT(aItems[i - 1].name.compare(aItems[i].name), 0) << aItems[i].name.toString().toStdString();
}

// Ordinary colours are stored with red in the lowest byte: red is 0x000000FF, blue 0x00FF0000, and
// aliceblue 0x00FFF8F0 reads as red F0, green F8, blue FF. Values from 0x20000000 upward are
// codes, not colours: transparent, invert, the system colours, and 0x22000000 for a name that is
// not found. Matching is case-sensitive, so "Red" is not found.
TEST(ColorListTest, LooksUpColoursByName) {
    const struct {
        const char* Name;
        QStringView Colour;
        int32_t Expected;
    } cases[] = {
        {"Red", u"red", 0x000000FF},
        {"Blue", u"blue", 0x00FF0000},
        {"AliceBlue", u"aliceblue", 0x00FFF8F0},
        {"Cyan", u"cyan", 0x00FFFF00},
        {"MediumPurple", u"mediumpurple", 0x00D87093},
        {"OliveDrab", u"olivedrab", 0x00238E68},
        {"PaleVioletRed", u"palevioletred", 0x009370D8},
        {"GreyAndGray", u"grey", 0x00808080},
        {"LightGrey", u"lightgrey", 0x00D3D3D3},
        {"LightGrayIsUnknown", u"lightgray", 0x22000000},
        {"DarkGreyIsUnknown", u"darkgrey", 0x22000000},
        {"Transparent", u"transparent", 0x20000000},
        {"Invert", u"invert", 0x21000000},
        {"FirstSystemColour", u"activeborder", 0x40000000},
        {"Menu", u"menu", 0x51000000},
        {"LastSystemColour", u"windowtext", 0x5B000000},
        {"CapitalisedName", u"Red", 0x22000000},
        {"Empty", u"", 0x22000000},
        {"LastName", u"yellowgreen", 0x0032CD9A},
    };
    const TColorList list;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(list.GetTagByName(c.Colour), c.Expected);
    }
}

TEST(ColorListTest, HoldsEveryNameOnceInOrder) {
    const auto& items = TColorList::ItemList();
    // The fatal ASSERT ends the test on a wrong count. Adding or removing a colour means changing
    // this number too.
    ASSERT_EQ(items.size(), 171u);
    ExpectStrictlyAscendingNames(items);
    const TColorList list;
    // Counts the system colours met so far, which is also the offset expected of the next one. The
    // third one met, for example, must be 0x40000000 + 2 * 0x01000000 = 0x42000000. This ties the
    // alphabetical order of the system names to their codes without gaps.
    int systemColours = 0;
    for (const TColorSearchItem& item : items) {
        EXPECT_EQ(list.GetTagByName(item.name), item.number);
        if (item.number >= 0x40000000 && item.number <= 0x5B000000) {
            EXPECT_EQ(item.number, 0x40000000 + systemColours * 0x01000000)
                << item.name.toString().toStdString();
            ++systemColours;
        }
    }
    // 0x40 to 0x5B inclusive is 28 codes, so together with the check in the loop each code in the
    // range is used once.
    EXPECT_EQ(systemColours, 28);
}

// Several names can share a value, and the reverse lookup returns the one that sorts first:
// 0x00FFFF00 gives "aqua", although "cyan" has the same value.
TEST(ColorListTest, FindsTheFirstNameOfAValue) {
    const TColorList list;
    const struct {
        const char* Name;
        int32_t Value;
        QString Expected;
    } cases[] = {{"CyanIsAqua", 0x00FFFF00, QStringLiteral("aqua")},
                 {"MagentaIsFuchsia", 0x00FF00FF, QStringLiteral("fuchsia")},
                 {"GreyIsGray", 0x00808080, QStringLiteral("gray")},
                 {"Invert", 0x21000000, QStringLiteral("invert")},
                 {"Unknown", 0x12345678, QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // An unknown value must overwrite this marker with an empty string instead of leaving the
        // caller's old text.
        QString name = QStringLiteral("stale");
        list.GetTagByNumberSecuentially(c.Value, name);
        EXPECT_EQ(name, c.Expected);
    }
}

// Link types are numbered 0 to 20, and 9999 means not found. Matching is exact: a different case,
// the empty string and the mere prefix "apple" all miss.
TEST(LinkTypeListTest, NamesAndNumbersMatchBothWays) {
    const TLinkTypeList list;
    const struct {
        QStringView Name;
        int32_t Number;
    } cases[] = {{u"stylesheet", 19},
                 {u"StyleSheet", 9999},
                 {u"alternate", 0},
                 {u"apple-touch-icon", 2},
                 {u"apple-touch-icon-precomposed", 3},
                 {u"image_src", 12},
                 {u"subsection", 20},
                 {u"", 9999},
                 {u"apple", 9999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toString().toStdString());
        EXPECT_EQ(list.GetValueByName(c.Name), c.Number);
    }
    ExpectStrictlyAscendingNames(TLinkTypeList::ItemList());
    // The range runs one step past both ends, so -1 and 21 check that an invalid number clears the
    // name. For 0 to 20, the name found must lead back to the same number.
    for (int32_t value = -1; value <= 21; ++value) {
        SCOPED_TRACE(value);
        QString name = QStringLiteral("stale");
        list.GetNameByValue(value, name);
        if (value < 0 || value > 20) {
            EXPECT_TRUE(name.isEmpty());
        } else {
            EXPECT_EQ(list.GetValueByName(name), value);
        }
    }
}

// The number of a property is its index in the item list, and 133 means not found, one past the
// 132 of row-gap. Prefixes such as "border-", "flex-" and "justify" must miss even though longer
// names start with them.
TEST(CSSPorpertiesListTest, NumbersPropertiesByName) {
    const TCSSPorpertiesList list;
    const struct {
        QStringView Name;
        int32_t Number;
    } cases[] = {{u"color", 33},
                 {u"z-index", 117},
                 {u"azimuth", 0},
                 {u"elevation", 43},
                 {u"empty-cells", 44},
                 {u"border", 7},
                 {u"border-bottom", 8},
                 {u"opacity", 69},
                 {u"overflow-x", 76},
                 {u"overflow-y", 77},
                 {u"Color", 133},
                 {u"colour", 133},
                 {u"", 133},
                 {u"border-", 133},
                 {u"width", 115},
                 {u"word-spacing", 116},
                 {u"align-content", 118},
                 {u"flex", 122},
                 {u"gap", 129},
                 {u"row-gap", 132},
                 {u"flex-", 133},
                 {u"justify", 133}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toString().toStdString());
        EXPECT_EQ(list.GetPropertyByName(c.Name), c.Number);
    }
    const auto& items = TCSSPorpertiesList::ItemList();
    // The CSS 2.1 names, then the later ones, each sorted.
    const std::span<const TCSSPorpertySearchItem> all(items);
    // The list is two sorted runs, split at index 118: z-index is 117 and align-content is 118. It
    // is not sorted across that border, so one ordering check over the whole list would not do.
    // The span calls need at least 118 items.
    ExpectStrictlyAscendingNames(all.first(118));
    ExpectStrictlyAscendingNames(all.subspan(118));
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].number, int32_t(i));
}

// Keywords are numbered from 1 to 6, and 7 is the answer for anything else, including a different
// case and the longer word "menus".
TEST(CSSSystemFontListTest, NumbersTheKeywords) {
    const TCSSSystemFontList list;
    const struct {
        QStringView Name;
        int32_t Number;
    } cases[] = {{u"caption", 1},    {u"icon", 2}, {u"menu", 3}, {u"message-box", 4}, {u"small-caption", 5},
                 {u"status-bar", 6}, {u"Menu", 7}, {u"", 7},     {u"menus", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toString().toStdString());
        EXPECT_EQ(list.GetTagByName(c.Name), c.Number);
    }
}

TEST(CSSSystemFontListTest, OnlyTheSixFontsAnswer) {
    const TCSSSystemFontList list;
    // 0 and 7 lie just outside the valid numbers 1 to 6. For these the lookup returns false and
    // must leave the four outputs as the caller set them.
    for (int32_t font : {0, 7, -1}) {
        SCOPED_TRACE(font);
        QString name = QStringLiteral("kept");
        float height = 1.5f;
        int32_t weight = 42;
        int32_t style = 43;
        EXPECT_FALSE(list.GetSystemFontInfo(font, name, height, weight, style));
        EXPECT_EQ(name, QStringLiteral("kept"));
        EXPECT_EQ(height, 1.5f);
        EXPECT_EQ(weight, 42);
        EXPECT_EQ(style, 43);
    }
    // This program has no GUI application, so the desktop cannot be asked: the entries are empty
    // but still answer.
    QString name = QStringLiteral("stale");
    // Non-zero starting values make the zeros expected below prove that the entry was really
    // written out.
    float height = 1;
    int32_t weight = 1;
    int32_t style = 1;
    EXPECT_TRUE(list.GetSystemFontInfo(6, name, height, weight, style));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(height, 0.0f);
    EXPECT_EQ(weight, 0);
    EXPECT_EQ(style, 0);
}

// Whole hundreds map to 4 + weight / 100, so 400 gives 8, 700 gives 11 and 900 gives 13. A weight
// between the hundreds, such as 550, gives 1. The style code is 2 for italic and 1 otherwise.
TEST(CSSSystemFontListTest, TakesDesktopFontsIntoEntries) {
    const struct {
        const char* Name;
        int Weight;
        bool Italic;
        int PixelSize;
        int32_t WeightCode;
        int32_t StyleCode;
    } cases[] = {
        {.Name = "Normal400",
         .Weight = 400,
         .Italic = false,
         .PixelSize = 12,
         .WeightCode = 8,
         .StyleCode = 1},
        {.Name = "Bold700", .Weight = 700, .Italic = true, .PixelSize = 13, .WeightCode = 11, .StyleCode = 2},
        {.Name = "Thin100", .Weight = 100, .Italic = false, .PixelSize = 9, .WeightCode = 5, .StyleCode = 1},
        {.Name = "Black900",
         .Weight = 900,
         .Italic = false,
         .PixelSize = 9,
         .WeightCode = 13,
         .StyleCode = 1},
        {.Name = "Odd550", .Weight = 550, .Italic = false, .PixelSize = 11, .WeightCode = 1, .StyleCode = 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setWeight(QFont::Weight(c.Weight));
        font.setItalic(c.Italic);
        font.setPixelSize(c.PixelSize);
        const TSystemFontItem item = TCSSSystemFontList::FontItemOf(font);
        EXPECT_EQ(item.FontName, QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(item.FontHeight, float(c.PixelSize));
        EXPECT_EQ(item.FontWeight, c.WeightCode);
        EXPECT_EQ(item.FontStyle, c.StyleCode);
    }
    QFont points(QStringLiteral("DejaVu Sans"));
    // A font sized in points has no pixel size set, so the height has to be converted: 9 * 96 / 72
    // = 12 pixels.
    points.setPointSizeF(9);
    EXPECT_EQ(TCSSSystemFontList::FontItemOf(points).FontHeight, 12.0f);
}

// Letter case is ignored, but spaces are not trimmed: "text " and " text" give 0, the same as an
// empty or unlisted type.
TEST(InputTypeTest, ReadsTypeValuesIgnoringCase) {
    const struct {
        QStringView Text;
        uint8_t Expected;
    } cases[] = {{u"text", 1},  {u"PassWord", 2}, {u"CHECKBOX", 3}, {u"radio", 4}, {u"submit", 5},
                 {u"reset", 6}, {u"file", 7},     {u"hidden", 8},   {u"image", 9}, {u"button", 10},
                 {u"", 0},      {u"text ", 0},    {u" text", 0},    {u"number", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toString().toStdString());
        EXPECT_EQ(StrToInputType(c.Text), c.Expected);
    }
}

} // namespace
