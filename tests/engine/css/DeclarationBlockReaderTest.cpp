/*
 * Checks how the text of a declaration block becomes a list of declarations held in ascending
 * order of property number. The caller passes a base score, and each declaration gets either that
 * score or, if it is important, a raised one. The tests then look at the finished list: its
 * scores, the positions a search reports, what a refused value leaves behind, and the order after
 * many insertions.
 */
#include <gtest/gtest.h>

#include "CSSTestSupport.h"
#include "engine/css/CSSStyleColorProperty.h"
#include "engine/css/CSSStyleDoubleTypeProperty.h"
#include "support/Printers.h"

namespace {

TEST(DeclarationBlockReaderTest, ScoresNormalAndImportantDeclarationsByTheCallersScore) {
    // An important declaration adds 0x3FFFFFFF to the caller's score: 0x1FFFFFFF becomes
    // 0x5FFFFFFE. In the last case the sum would exceed the 32-bit range, so the score stops at
    // 0x7FFFFFFF.
    const struct {
        const char* Name;
        int32_t NewScore;
        const char16_t* Block;
        int32_t Expected;
    } cases[] = {
        {"RuleNormal", 0, u"color: red", 0},
        {"RuleImportant", 0, u"color: red !important", 0x3FFFFFFF},
        {"AttributeNormal", 0x1FFFFFFF, u"color: red", 0x1FFFFFFF},
        {"AttributeImportant", 0x1FFFFFFF, u"color: red !important", 0x5FFFFFFE},
        {"LaterImportantRaisesTheScore", 0, u"color: red; color: blue !important", 0x3FFFFFFF},
        {"ShorthandImportant", 0x1FFFFFFF, u"margin: 1px !important", 0x5FFFFFFE},
        // A caller's score near the top never wraps round into a losing one.
        {"ImportantNearTheTopStaysHigh", 0x7FFFFFF0, u"color: red !important", 0x7FFFFFFF},
    };
    for (const auto& c : cases) {
        const auto list = ReadBlock(QString::fromUtf16(c.Block), false, c.NewScore);
        ASSERT_FALSE(list->PropList.empty()) << c.Name;
        for (const auto& property : list->PropList)
            EXPECT_EQ(property->Score(), c.Expected) << c.Name;
    }
}

TEST(DeclarationBlockReaderTest, FindsDeclarationsAndTheirInsertionPositions) {
    // The numbers 2, 5, 10 and 20 (background-attachment, -position, border-bottom-style, -right-style).
    const auto list =
        ReadBlock(u"border-right-style: solid; background-position: left; border-bottom-style: solid; "
                  u"background-attachment: fixed"_qs);
    // The block was written in the order 20, 5, 10, 2, so this also proves the sorting on which
    // the indexes below depend.
    ASSERT_EQ(RawDump(*list), u"2=2; 5=0/8 50/8; 10=4; 20=4"_qs);
    const struct {
        uint8_t Number;
        int32_t Found;
        int32_t InsertIdx;
    } cases[] = {{1, -1, 0}, {2, 0, 0},   {3, -1, 1}, {5, 1, 1},  {9, -1, 2},
                 {10, 2, 2}, {11, -1, 3}, {20, 3, 3}, {21, -1, 4}};
    for (const auto& c : cases) {
        // No valid index is -7, so the check below fails if the search leaves the variable unset.
        int32_t insertIdx = -7;
        EXPECT_EQ(list->SearchPropertyEx(c.Number, insertIdx), c.Found) << int(c.Number);
        EXPECT_EQ(insertIdx, c.InsertIdx) << int(c.Number);
        EXPECT_EQ(list->SearchProperty(c.Number), c.Found) << int(c.Number);
    }
    TCSSStylePropertiesManager empty;
    int32_t insertIdx = -7;
    EXPECT_EQ(empty.SearchPropertyEx(33, insertIdx), -1);
    EXPECT_EQ(insertIdx, 0);
}

TEST(DeclarationBlockReaderTest, RefusedValueLeavesTheEarlierDeclarationsFlagsAndScore) {
    TCSSStylePropertiesManager list;
    list.ReadProperties(u"width: 10px !important"_qs, &TestBaseURI(), 0, TestDocument(false));
    // The negative width is refused. Had it touched the earlier declaration, the score would be
    // 100 + 0x3FFFFFFF, or 0x40000063.
    list.ReadProperties(u"width: -1px !important"_qs, &TestBaseURI(), 100, TestDocument(false));
    ASSERT_EQ(list.PropList.size(), 1u);
    EXPECT_EQ(list.PropList[0]->Score(), 0x3FFFFFFF);
    EXPECT_EQ(RawDump(list), u"115=10/9!"_qs);
}

TEST(DeclarationBlockReaderTest, ReadsALargeStyleAttributeWithoutLosingOrder) {
    // Every property the engine applies, in reverse order of their numbers.
    QString block;
    const char16_t* names[] = {u"z-index: 1",       u"word-spacing: 1px",  u"width: 1px",
                               u"white-space: pre", u"visibility: hidden", u"vertical-align: top",
                               u"top: 1px",         u"text-indent: 1px",   u"left: 1px",
                               u"height: 1px",      u"color: red",         u"clear: both"};
    for (const char16_t* name : names)
        block += QString::fromUtf16(name) + u';';
    const auto list = ReadBlock(block);
    ASSERT_EQ(list->PropList.size(), std::size(names));
    // The strict comparison rules out duplicates as well as wrong order.
    for (size_t i = 1; i < list->PropList.size(); ++i)
        EXPECT_LT(list->PropList[i - 1]->PropertyNumber(), list->PropList[i]->PropertyNumber());
}

} // namespace
