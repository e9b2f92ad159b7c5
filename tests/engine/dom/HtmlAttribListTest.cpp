/*
 * Checks the lookup that turns an element's tag number and an attribute name into the attribute's
 * number, where 0 means the element does not take that name. One table of chosen cases probes
 * single answers; the other tests sweep whole ranges of tags and compare the lists with the
 * numbering in TAttr. Tags 1 to 100 have lists of their own, and other values fall back to a
 * general list that holds every numbered name. The tests share no state, as each builds its own
 * THtmlAttribList.
 */
#include "engine/dom/HtmlAttribList.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/dom/Attr.h"
#include "support/Printers.h"

namespace {

// One question and its answer: Tag may lie outside 1 to 100 to ask the general list, and an
// Expected of 0 means the name is refused.
struct TAcceptCase {
    const char* Name;
    int32_t Tag;
    QStringView Attribute;
    int32_t Expected;
};

// The same name can give different answers by tag: wrap is 147 for tag 89 and for the general
// list, but 0 for tag 73. Names must match whole and in lower case, so hre, hrefs and HREF all
// give 0 although href is 62 on tag 1.
constexpr TAcceptCase kAcceptCases[] = {
    {.Name = "HrefOnA", .Tag = 1, .Attribute = u"href", .Expected = 62},
    {.Name = "HrefOnDiv", .Tag = 26, .Attribute = u"href", .Expected = 0},
    {.Name = "CapitalHrefOnA", .Tag = 1, .Attribute = u"HREF", .Expected = 0},
    {.Name = "CapitalHrefGeneral", .Tag = 0, .Attribute = u"Href", .Expected = 0},
    {.Name = "WrapOnTextarea", .Tag = 89, .Attribute = u"wrap", .Expected = 147},
    {.Name = "WrapGeneral", .Tag = 0, .Attribute = u"wrap", .Expected = 147},
    {.Name = "WrapOnUniversal", .Tag = 101, .Attribute = u"wrap", .Expected = 147},
    {.Name = "WrapOnPre", .Tag = 73, .Attribute = u"wrap", .Expected = 0},
    {.Name = "HrefOnUniversal", .Tag = 101, .Attribute = u"href", .Expected = 62},
    {.Name = "BorderColorDarkOnUniversal", .Tag = 101, .Attribute = u"bordercolordark", .Expected = 17},
    {.Name = "BorderColorLightGeneral", .Tag = -1, .Attribute = u"bordercolorlight", .Expected = 18},
    {.Name = "IdOnWbr", .Tag = 99, .Attribute = u"id", .Expected = 0},
    {.Name = "ClassOnXmp", .Tag = 100, .Attribute = u"class", .Expected = 0},
    {.Name = "HrefOnBase", .Tag = 8, .Attribute = u"href", .Expected = 62},
    {.Name = "TargetOnBase", .Tag = 8, .Attribute = u"target", .Expected = 133},
    {.Name = "IdOnBase", .Tag = 8, .Attribute = u"id", .Expected = 0},
    {.Name = "BorderColorOnFrame", .Tag = 34, .Attribute = u"bordercolor", .Expected = 16},
    {.Name = "ClassOnFrame", .Tag = 34, .Attribute = u"class", .Expected = 26},
    {.Name = "IdOnHr", .Tag = 43, .Attribute = u"id", .Expected = 66},
    {.Name = "ColorOnHr", .Tag = 43, .Attribute = u"color", .Expected = 32},
    {.Name = "TitleOnTr", .Tag = 94, .Attribute = u"title", .Expected = 135},
    {.Name = "HeightOnTr", .Tag = 94, .Attribute = u"height", .Expected = 60},
    {.Name = "AcceptOnForm", .Tag = 33, .Attribute = u"accept", .Expected = 2},
    {.Name = "AcceptCharsetOnForm", .Tag = 33, .Attribute = u"accept-charset", .Expected = 3},
    {.Name = "DataOnObject", .Tag = 66, .Attribute = u"data", .Expected = 40},
    {.Name = "DatasrcOnObject", .Tag = 66, .Attribute = u"datasrc", .Expected = 41},
    {.Name = "ClassOnScript", .Tag = 77, .Attribute = u"class", .Expected = 0},
    {.Name = "ClassOnParam", .Tag = 71, .Attribute = u"class", .Expected = 0},
    {.Name = "IdOnParam", .Tag = 71, .Attribute = u"id", .Expected = 66},
    {.Name = "IdOnTitle", .Tag = 93, .Attribute = u"id", .Expected = 0},
    {.Name = "ClassOnHead", .Tag = 42, .Attribute = u"class", .Expected = 0},
    {.Name = "ClassOnHtml", .Tag = 44, .Attribute = u"class", .Expected = 26},
    {.Name = "EmptyNameOnA", .Tag = 1, .Attribute = u"", .Expected = 0},
    {.Name = "EmptyNameGeneral", .Tag = 0, .Attribute = u"", .Expected = 0},
    {.Name = "PrefixOfAName", .Tag = 1, .Attribute = u"hre", .Expected = 0},
    {.Name = "NameWithMore", .Tag = 1, .Attribute = u"hrefs", .Expected = 0},
    {.Name = "PrefixGeneral", .Tag = 0, .Attribute = u"accept-", .Expected = 0},
    {.Name = "XmlnsGeneral", .Tag = 0, .Attribute = u"xmlns", .Expected = 148},
    {.Name = "XmlnsOnHtml", .Tag = 44, .Attribute = u"xmlns", .Expected = 148},
    {.Name = "FirstOfGeneral", .Tag = 0, .Attribute = u"abbr", .Expected = 1},
};

TEST(HtmlAttribListTest, AcceptsTheNamesOfEachElement) {
    const THtmlAttribList list;
    for (const TAcceptCase& c : kAcceptCases) {
        // The rows share one expectation line, so the trace is what tells which row failed.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(list.GetTagByName(c.Tag, c.Attribute), c.Expected);
    }
}

TEST(HtmlAttribListTest, OutOfRangeTagsShareTheGeneralList) {
    const THtmlAttribList list;
    // Covers zero, a negative value, the first values past 100 and one far beyond; none may index
    // outside the element lists.
    const int32_t tags[] = {0, -1, 101, 102, 103, 255};
    // A round trip: number 62 gives the name href, and looking up href under each of these tags
    // must give 62 again.
    for (int32_t number = 1; number <= TAttr::HighestNumber; ++number) {
        const QStringView name = TAttr::NameOfNumber(number);
        for (int32_t tag : tags) {
            SCOPED_TRACE(tag);
            EXPECT_EQ(list.GetTagByName(tag, name), number) << name.toString().toStdString();
        }
    }
}

// The sizes the element rows give, and the number every listed name carries.
TEST(HtmlAttribListTest, ListsHaveTheirSizesOrderAndNumbers) {
    const THtmlAttribList list;
    // The general list has 148 rows, one for each number from 1 to 148. Tags 99 and 100 have none,
    // which is why even id and class are refused there. A tag without an entry here, such as 3,
    // still has its order and numbers checked below.
    const struct {
        int32_t Tag;
        size_t Size;
    } sizes[] = {{0, 148}, {1, 30},  {2, 16},  {5, 15},  {6, 26},  {8, 2},   {9, 4},   {10, 6},  {12, 17},
                 {13, 28}, {14, 5},  {15, 27}, {16, 17}, {20, 22}, {23, 18}, {25, 17}, {26, 20}, {30, 35},
                 {32, 9},  {33, 25}, {34, 13}, {35, 8},  {42, 3},  {43, 21}, {44, 7},  {46, 17}, {47, 28},
                 {48, 44}, {50, 7},  {52, 20}, {53, 18}, {54, 19}, {55, 24}, {56, 17}, {57, 17}, {58, 26},
                 {60, 7},  {61, 3},  {62, 4},  {63, 4},  {66, 36}, {67, 19}, {68, 18}, {69, 20}, {71, 5},
                 {73, 17}, {77, 7},  {78, 27}, {80, 19}, {83, 5},  {86, 32}, {87, 20}, {88, 31}, {89, 31},
                 {90, 20}, {91, 31}, {92, 20}, {93, 2},  {94, 23}, {97, 18}, {98, 16}, {99, 0},  {100, 0}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.Tag);
        EXPECT_EQ(list.ListOf(s.Tag).size(), s.Size);
    }
    // Starts at 0 so that the general list is checked along with the element lists.
    for (int32_t tag = 0; tag <= 100; ++tag) {
        SCOPED_TRACE(tag);
        const auto& rows = list.ListOf(tag);
        for (size_t i = 0; i < rows.size(); ++i) {
            // The number stored in a row must agree with TAttr, or an attribute found here would
            // be created or searched for under another name.
            EXPECT_EQ(TAttr::NameOfNumber(rows[i].number), rows[i].name);
            if (i > 0) {
                // Strictly rising names rule out duplicates as well as disorder. The numbers need
                // not rise with them: datafld, 42, comes before datasrc, 41.
                EXPECT_LT(rows[i - 1].name.compare(rows[i].name), 0) << rows[i].name.toString().toStdString();
            }
        }
    }
}

TEST(HtmlAttribListTest, OnlyTheGeneralListHoldsTheBorderColourShades) {
    const THtmlAttribList list;
    // Starts at 1 to leave out the general list, which does know both names: tag 101 gives 17 for
    // bordercolordark, while tags 1 to 100 give 0.
    for (int32_t tag = 1; tag <= 100; ++tag) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(list.GetTagByName(tag, u"bordercolordark"), 0);
        EXPECT_EQ(list.GetTagByName(tag, u"bordercolorlight"), 0);
    }
}

} // namespace
