#include "core/LanguageCodeList.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/UITextSource.h"
#include "support/Printers.h"
#include "support/ScopedUITextSource.h"

using namespace Qt::StringLiterals;

namespace {

// Answers index 1013 alone and gives an empty string for other indexes. Text is public so that a
// test can change the translation while a list exists.
class TAllText final : public TUITextSource {
public:
    QString Text = u"Todos"_s;
    [[nodiscard]] QString GetItem(int32_t aIndex) const override { return aIndex == 1013 ? Text : QString(); }
};

class LanguageCodeListTest : public ::testing::Test {
protected:
    // Texts must be declared before UseTexts: members are built in this order and destroyed in
    // reverse, so the registered pointer refers to a live object throughout.
    TAllText Texts;
    TScopedUITextSource UseTexts {&Texts};
};

TEST_F(LanguageCodeListTest, WindowsCodeSearchRows) {
    const TLanguageCodeList list;
    // A sub-code of -1 matches on the primary code alone and gives its first row: {9, -1} finds
    // 56, while {9, 1} finds 68 and {9, 99} finds nothing.
    const struct {
        int32_t Code;
        int32_t SubCode;
        int32_t Row;
    } cases[] = {
        {9, 1, 68},                  // en-US
        {9, -1, 56},                 // en: the first row of the primary code
        {9, 99, -1},   {4, 2, 37},   // zh-CN comes before zh-CHS
        {4, 1, 42},                  // zh-TW comes before zh-CHT
        {26, -1, 32},                // bs-BA-Latn, the first of the languages sharing 26
        {18, 1, 120},                // ko, whose sub-code is 1
        {18, 0, -1},                 // no Korean row has sub-code 0
        {0, 0, 0},     {53, 1, 228}, // the last row
        {999, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Code << "/" << c.SubCode);
        EXPECT_EQ(list.SearchWinLangCode(c.Code, c.SubCode), c.Row);
    }
}

TEST_F(LanguageCodeListTest, TagSearchRows) {
    const TLanguageCodeList list;
    const struct {
        const char16_t* Tag;
        // Lets an underscore in the searched tag match a hyphen in the table: "en_US" finds row 68
        // with it and -1 without.
        bool ReplaceUnderscore;
        int32_t Row;
    } cases[] = {
        {u"en-US", false, 68},
        {u"EN-us", false, 68},
        {u"eN-Us", true, 68},
        {u"en_US", false, -1},
        {u"en_US", true, 68},
        {u"es-ES", false, 197}, // the traditional sort, never the modern one
        {u"sr-sp-cyrl", false, 172},
        {u"*", false, 0},
        {u"kok", false, 118},
        {u"en-US ", false, -1}, // every character but the letters compared exactly
        {u"", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Tag).toStdString());
        EXPECT_EQ(list.SearchLanguageCode(QString::fromUtf16(c.Tag), c.ReplaceUnderscore), c.Row);
    }
}

TEST_F(LanguageCodeListTest, DescriptionSearchFollowsTheTranslationOfTheWildcardRow) {
    TLanguageCodeList list;
    EXPECT_EQ(list.SearchDescription(u"english (united states)"_s), 68);
    EXPECT_EQ(list.SearchDescription(u"Norwegian, Bokm\u00e5l (Norway)"_s), 142);
    EXPECT_EQ(list.SearchDescription(u"Norwegian, BokM\u00c5l (Norway)"_s), -1) << "only A to Z ignore case";
    EXPECT_EQ(list.SearchDescription(u"todos"_s), 0);

    Texts.Text = u"Tous"_s;
    EXPECT_EQ(list.SearchDescription(u"Todos"_s), 0) << "kept until the translation is taken again";
    list.UpdateTranslation();
    EXPECT_EQ(list.SearchDescription(u"Tous"_s), 0);
    EXPECT_EQ(list.SearchDescription(u"Todos"_s), -1);
    EXPECT_EQ(list.GetDescription(0), u"Tous"_s);
}

TEST_F(LanguageCodeListTest, RowsOutsideTheTableGiveEmptyTextsOrTheWildcardRow) {
    const TLanguageCodeList list;
    EXPECT_EQ(list.GetDescription(229), QString());
    EXPECT_EQ(list.GetDescription(-1), QString());
    EXPECT_EQ(list.GetLanguageCode(229), QString());
    // Both values lie just outside the rows 0 to 228. GetItem falls back to row 0 here, whereas
    // GetDescription returns an empty text for the same rows.
    for (const int32_t outside : {-1, 229}) {
        const TLanguageInfo item = list.GetItem(outside);
        EXPECT_EQ(item.LanguageCode, u"*"_s);
        EXPECT_EQ(item.Description, u"Todos"_s);
        EXPECT_EQ(item.WinLangCode, 0);
    }
    const TLanguageInfo korean = list.GetItem(121);
    EXPECT_EQ(korean.LanguageCode, u"ko-KR"_s);
    EXPECT_EQ(korean.Description, u"Korean (Korea)"_s);
    EXPECT_EQ(korean.WinLangCode, 18);
    EXPECT_EQ(korean.WinLangSubCode, 1);
}

TEST_F(LanguageCodeListTest, AllDescriptionsAppendInRowOrder) {
    const TLanguageCodeList list;
    EXPECT_FALSE(list.GetAllLanguageDescriptions(nullptr));
    QStringList descriptions {u"kept"_s};
    ASSERT_TRUE(list.GetAllLanguageDescriptions(&descriptions));
    // The descriptions go behind the "kept" entry, so row n stands at index n + 1.
    ASSERT_EQ(descriptions.size(), 1 + TLanguageCodeList::RowCount);
    EXPECT_EQ(descriptions.at(0), u"kept"_s);
    EXPECT_EQ(descriptions.at(1), u"Todos"_s);
    EXPECT_EQ(descriptions.at(1 + 197), u"Spanish (Spain; traditional sort)"_s);
    EXPECT_EQ(descriptions.last(), u"Zulu (South Africa)"_s);
}

TEST(LanguageCodeList, WithoutTranslationsTheWildcardRowSaysAll) {
    // This test uses TEST and not the fixture, so it registers no text source and the list's own
    // "All" takes over.
    const TLanguageCodeList list;
    EXPECT_EQ(list.GetDescription(0), u"All"_s);
}

} // namespace
