/*
 * Tests the plain language object: a fixed table of 1885 texts with a name, an ID and two codes.
 * Indexes outside the table are ignored on writing and read as empty text. Searching goes by exact
 * text and yields the lowest index, and the two ways of copying differ in whether the name, ID and
 * codes come along.
 */
#include "i18n/Translations.h"

#include <limits>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

TEST(TranslationsTest, FreshLanguageIsEmptyAndUnstored) {
    const TTranslations language;
    // Spelled out as a number, which pins the value that marks a language without an ID; other
    // tests use NoLangID.
    EXPECT_EQ(language.LangID(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(language.LangCode(), 0);
    EXPECT_EQ(language.LangSubCode(), 0);
    EXPECT_TRUE(language.LangName().isEmpty());
    EXPECT_EQ(TTranslations::Count(), 1885);
    for (int32_t i = 0; i < TTranslations::Count(); ++i)
        ASSERT_TRUE(language.GetItem(i).isEmpty()) << i;
    // A null string equals an empty one, so in a blank table the first item already matches.
    EXPECT_EQ(language.SearchItem(QString()), 0);
}

struct TIndexCase {
    const char* Name;
    int32_t Index;
    bool Stored;
};

// Pairs each edge of the table with its neighbour outside, 0 with -1 and 1884 with 1885, then adds
// the extremes of the type, where arithmetic on the index could overflow.
constexpr TIndexCase IndexCases[] = {
    {"First", 0, true},
    {"Last", 1884, true},
    {"MinusOne", -1, false},
    {"OnePastLast", 1885, false},
    {"Smallest", std::numeric_limits<int32_t>::min(), false},
    {"Largest", std::numeric_limits<int32_t>::max(), false},
};

class TranslationsIndexTest : public ::testing::TestWithParam<TIndexCase> {};

TEST_P(TranslationsIndexTest, SetAndGetOnlyInsideTheTable) {
    TTranslations language;
    language.SetItem(GetParam().Index, u"word"_s);
    EXPECT_EQ(language.GetItem(GetParam().Index), GetParam().Stored ? u"word"_s : QString());
    // Counts filled items over the whole table, so a refused index that landed in some other item
    // would be noticed.
    int32_t stored = 0;
    for (int32_t i = 0; i < TTranslations::Count(); ++i)
        stored += language.GetItem(i).isEmpty() ? 0 : 1;
    EXPECT_EQ(stored, GetParam().Stored ? 1 : 0);
}

// The names become part of the test names, so they must be unique and limited to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Indexes, TranslationsIndexTest, ::testing::ValuesIn(IndexCases),
                         [](const ::testing::TestParamInfo<TIndexCase>& aInfo) { return aInfo.param.Name; });

TEST(TranslationsTest, SearchItemFindsTheLowestExactMatch) {
    TTranslations language;
    for (int32_t i = 0; i < TTranslations::Count(); ++i)
        language.SetItem(i, u"text "_s + QString::number(i));
    // The higher index is written first, so the result 20 shows that position decides, not the
    // order of writing.
    language.SetItem(300, u"Open"_s);
    language.SetItem(20, u"Open"_s);
    language.SetItem(10, u"open"_s);
    EXPECT_EQ(language.SearchItem(u"Open"_s), 20);
    EXPECT_EQ(language.SearchItem(u"open"_s), 10);
    EXPECT_EQ(language.SearchItem(u"OPEN"_s), -1);
    EXPECT_EQ(language.SearchItem(u"Open "_s), -1);
    // Every item holds text here, so the empty search that gave 0 on a blank language gives -1.
    EXPECT_EQ(language.SearchItem(QString()), -1);
    EXPECT_EQ(language.SearchItem(u"text 1884"_s), 1884);
}

// Uses values that differ from those of a fresh language in every field, so a copied field can be
// told from an untouched one. The returned pointer is the caller's own object.
TTranslations* Filled(TTranslations& aLanguage, const QString& aPrefix) {
    aLanguage.SetLangName(aPrefix + u"name"_s);
    aLanguage.SetLangID(42);
    aLanguage.SetLangCode(10);
    aLanguage.SetLangSubCode(2);
    for (int32_t i = 0; i < TTranslations::Count(); ++i)
        aLanguage.SetItem(i, aPrefix + QString::number(i));
    return &aLanguage;
}

TEST(TranslationsTest, CopyFromTranslationsTakesTheTextsOnly) {
    TTranslations source;
    Filled(source, u"s"_s);
    TTranslations target;
    target.SetLangName(u"mine"_s);
    target.CopyFromTranslations(&source);
    EXPECT_EQ(target.LangName(), u"mine"_s);
    EXPECT_EQ(target.LangID(), NoLangID);
    EXPECT_EQ(target.LangCode(), 0);
    EXPECT_EQ(target.GetItem(0), u"s0"_s);
    EXPECT_EQ(target.GetItem(1884), u"s1884"_s);

    // A null source changes nothing; the texts copied before are still there.
    target.CopyFromTranslations(nullptr);
    EXPECT_EQ(target.GetItem(1884), u"s1884"_s);
}

TEST(TranslationsTest, LoadFromTranslationsTakesEverythingAndCopiesDeep) {
    TTranslations source;
    Filled(source, u"s"_s);
    TTranslations target;
    target.LoadFromTranslations(&source);
    // Altering the source after the load proves that the target has its own texts and name.
    source.SetItem(5, u"changed"_s);
    source.SetLangName(u"changed"_s);
    EXPECT_EQ(target.LangName(), u"sname"_s);
    EXPECT_EQ(target.LangID(), 42);
    EXPECT_EQ(target.LangCode(), 10);
    EXPECT_EQ(target.LangSubCode(), 2);
    EXPECT_EQ(target.GetItem(5), u"s5"_s);

    target.LoadFromTranslations(nullptr);
    EXPECT_EQ(target.LangID(), 42);
    EXPECT_EQ(target.GetItem(5), u"s5"_s);
}

} // namespace
