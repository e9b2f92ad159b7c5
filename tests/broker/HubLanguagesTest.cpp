// The language entry points and what the table of languages gives the settings: the Accept-Language
// list and the default dictionary language.
#include "broker/settings/HubLanguages.h"

#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "broker/settings/LanguageCodeListTable.h"
#include "support/Printers.h"

namespace {

// The position of a row in kRows is the index the searches return, so adding or moving a row
// shifts the numbers the tests spell out, such as 7 for en-US and 5 for en.
struct TRow {
    const char* Tag;
    const char* Description;
    int32_t Code;
    int32_t SubCode;
};

// A few rows in the table's own order: the wildcard first, and a country row before its language
// row where the real table has one.
const TRow kRows[] = {
    {"*", "All", 0, 0},
    {"ca", "Catalan", 3, 0},
    {"ca-ES", "Catalan (Catalan)", 3, 1},
    {"de-AT", "German (Austria)", 7, 3},
    {"de-DE", "German (Germany)", 7, 1},
    {"en", "English", 9, 0},
    {"en-GB", "English (United Kingdom)", 9, 2},
    {"en-US", "English (United States)", 9, 1},
    {"es", "Spanish", 10, 0},
    {"es-MX", "Spanish (Mexico)", 10, 2},
    {"eu-ES", "Basque (Basque)", 45, 1},
    {"ko", "Korean", 18, 1},
};

// Answers the table's questions from kRows by a scan from the top, so the first matching row wins
// and row order is part of what the tests check. The one thing it records is how often
// UpdateTranslation was called.
class TFakeLanguageCodeTable final : public TLanguageCodeTable {
public:
    // Keeps a reference to the caller's counter, which must therefore outlive the table.
    explicit TFakeLanguageCodeTable(int& aTranslationUpdates) : FTranslationUpdates(aTranslationUpdates) {}

    // With AnySubCode the sub-code is ignored: code 7 gives index 3, de-AT, although de-DE
    // follows. With a given sub-code both must match, so 9 and 7 give -1 and nothing falls back to
    // the row of the language.
    [[nodiscard]] int32_t SearchWinLangCode(int32_t aCode, int32_t aSubCode) const override {
        for (int32_t i = 0; i < Count(); ++i) {
            if (kRows[i].Code == aCode && (aSubCode == AnySubCode || kRows[i].SubCode == aSubCode))
                return i;
        }
        return -1;
    }
    // Case never matters, but the separator does: "en_US" finds row 7 only when aReplaceUnderscore
    // turns it into "en-US" first, and gives -1 otherwise.
    [[nodiscard]] int32_t SearchLanguageCode(const QString& aCode, bool aReplaceUnderscore) const override {
        QString code = aCode;
        if (aReplaceUnderscore)
            code.replace(QLatin1Char('_'), QLatin1Char('-'));
        for (int32_t i = 0; i < Count(); ++i) {
            if (code.compare(QLatin1String(kRows[i].Tag), Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    // An index outside the rows, including the -1 of a failed search, gives a null string instead
    // of reading past the array.
    [[nodiscard]] QString GetDescription(int32_t aIndex) const override {
        return InRange(aIndex) ? QString::fromLatin1(kRows[aIndex].Description) : QString();
    }
    [[nodiscard]] QString GetLanguageCode(int32_t aIndex) const override {
        return InRange(aIndex) ? QString::fromLatin1(kRows[aIndex].Tag) : QString();
    }
    // Appends without clearing, so what the caller already had in the list stays in front of the
    // descriptions.
    [[nodiscard]] bool GetAllLanguageDescriptions(QStringList& aDescriptions) const override {
        for (int32_t i = 0; i < Count(); ++i)
            aDescriptions.append(GetDescription(i));
        return true;
    }
    void UpdateTranslation() override { ++FTranslationUpdates; }

private:
    static int32_t Count() { return static_cast<int32_t>(std::size(kRows)); }
    static bool InRange(int32_t aIndex) { return aIndex >= 0 && aIndex < Count(); }

    int& FTranslationUpdates;
};

// Puts the primary language in the low ten bits and the sub-language above them: 9 and 1 give 9 |
// 1024 = 1033, which is 0x0409. A primary value of 1024 or more would spill into the sub-language.
uint16_t LanguageID(int32_t aPrimary, int32_t aSub) {
    return static_cast<uint16_t>(aPrimary | (aSub << 10));
}

class HubLanguagesTest : public ::testing::Test {
protected:
    // Declared before Languages because members are initialised in this order and destroyed in
    // reverse, and the fake table holds a reference to this counter.
    int TranslationUpdates = 0;
    THubLanguages Languages {std::make_unique<TFakeLanguageCodeTable>(TranslationUpdates)};
    // The same class without a table, to pin down what each entry point answers then.
    THubLanguages NoTable {nullptr};
};

struct TAcceptCase {
    const char* Name;
    uint16_t LanguageID;
    const char* Expected;
};

// The expected list runs from the exact row to the language row, then Spanish for Catalan and
// Basque, then the wildcard. For 7 and 5 there is neither an exact row nor a plain "de" row, so
// the first row with code 7, de-AT, stands in. Identifier 0 matches the wildcard row itself, and
// the star must still appear once.
const TAcceptCase kAcceptCases[] = {
    {.Name = "UnitedStatesEnglish", .LanguageID = LanguageID(9, 1), .Expected = "en-US,en,*"},
    {.Name = "CatalanAddsSpanish", .LanguageID = LanguageID(3, 1), .Expected = "ca-ES,ca,es,*"},
    {.Name = "BasqueWithoutItsLanguageRowAddsSpanish",
     .LanguageID = LanguageID(45, 1),
     .Expected = "eu-ES,es,*"},
    {.Name = "LanguageAloneIsNotRepeated", .LanguageID = LanguageID(9, 0), .Expected = "en,*"},
    {.Name = "UnknownCountryFallsBackToTheLanguage", .LanguageID = LanguageID(9, 9), .Expected = "en,*"},
    {.Name = "NoLanguageRowTakesTheFirstCountryRow", .LanguageID = LanguageID(7, 5), .Expected = "de-AT,*"},
    {.Name = "ExactRowWithoutLanguageRowTakesNoOther", .LanguageID = LanguageID(7, 1), .Expected = "de-DE,*"},
    {.Name = "LanguageRowWithASubCodeIsFoundOnce", .LanguageID = LanguageID(18, 0), .Expected = "ko,*"},
    {.Name = "UnknownLanguageGivesTheWildcardAlone", .LanguageID = LanguageID(99, 1), .Expected = "*"},
    {.Name = "NeutralLanguageIsTheWildcardRow", .LanguageID = 0, .Expected = "*"},
};

TEST_F(HubLanguagesTest, AcceptLanguageListFollowsTheInterfaceLanguage) {
    for (const TAcceptCase& c : kAcceptCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Languages.BuildAcceptLanguageList(c.LanguageID), QString::fromLatin1(c.Expected));
        // QString compares null and empty as equal, so this asks for no text at all, not even the
        // wildcard.
        EXPECT_EQ(NoTable.BuildAcceptLanguageList(c.LanguageID), QString()) << "no table, no list";
    }
}

struct TDictionaryCase {
    const char* Name;
    uint16_t LanguageID;
    std::vector<const char*> Files;
    const char* Expected;
};

// A dictionary counts only when its .aff and .dic files both exist under the row's tag written
// with an underscore; otherwise the answer is en_US. Identifier 10 with sub-code 3 has no row, so
// the es files go unused, while 10 with 0 finds row 8 and gives es.
const TDictionaryCase kDictionaryCases[] = {
    {.Name = "BothFilesOfTheLanguage",
     .LanguageID = LanguageID(9, 2),
     .Files = {"en_GB.aff", "en_GB.dic"},
     .Expected = "en_GB"},
    {.Name = "OnlyTheAffixFile", .LanguageID = LanguageID(9, 2), .Files = {"en_GB.aff"}, .Expected = "en_US"},
    {.Name = "OnlyTheWordFile", .LanguageID = LanguageID(9, 2), .Files = {"en_GB.dic"}, .Expected = "en_US"},
    {.Name = "FilesWrittenWithTheHyphen",
     .LanguageID = LanguageID(9, 2),
     .Files = {"en-GB.aff", "en-GB.dic"},
     .Expected = "en_US"},
    {.Name = "NoExactRowIgnoresTheLanguagesFiles",
     .LanguageID = LanguageID(10, 3),
     .Files = {"es.aff", "es.dic"},
     .Expected = "en_US"},
    {.Name = "LanguageOnlyRow",
     .LanguageID = LanguageID(10, 0),
     .Files = {"es.aff", "es.dic"},
     .Expected = "es"},
};

TEST_F(HubLanguagesTest, DefaultDictionaryNeedsBothFilesOfTheExactLanguage) {
    for (const TDictionaryCase& c : kDictionaryCases) {
        SCOPED_TRACE(c.Name);
        // A new folder for each case, removed at the end of the pass, so the files of one case
        // can't satisfy the next.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        for (const char* name : c.Files) {
            // Opening for writing creates an empty file, which is enough because the cases differ
            // only in which files exist.
            QFile file(folder.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The folder is handed over with its closing slash.
        const QString dicFolder = folder.path() + QLatin1Char('/');
        EXPECT_EQ(Languages.DefaultDicLanguage(c.LanguageID, dicFolder), QString::fromLatin1(c.Expected));
        EXPECT_EQ(NoTable.DefaultDicLanguage(c.LanguageID, dicFolder), QStringLiteral("en_US"));
    }
}

TEST_F(HubLanguagesTest, EntryPointsForwardToTheTable) {
    EXPECT_EQ(Languages.SearchLanguage(9, 1), 7);
    // The plain search has no fallback: English exists, but not with sub-code 7, so the answer is
    // -1.
    EXPECT_EQ(Languages.SearchLanguage(9, 7), -1);
    EXPECT_EQ(Languages.SearchLanguage(QStringLiteral("EN-us")), 7);
    EXPECT_EQ(Languages.SearchLanguage(QStringLiteral("xx")), -1);
    EXPECT_EQ(Languages.GetLanguageDescription(5), QStringLiteral("English"));
    EXPECT_EQ(Languages.GetLanguageDescription(-1), QString());
    // The list starts with an entry of its own to show that the descriptions are added behind it,
    // which is why the expected size is one more than the rows.
    QStringList descriptions {QStringLiteral("kept")};
    ASSERT_TRUE(Languages.GetAllLanguageDescriptions(descriptions));
    ASSERT_EQ(descriptions.size(), 1 + static_cast<qsizetype>(std::size(kRows)));
    EXPECT_EQ(descriptions.first(), QStringLiteral("kept"));
    EXPECT_EQ(descriptions.at(1), QStringLiteral("All"));
    Languages.UpdateTranslation();
    EXPECT_EQ(TranslationUpdates, 1);
}

TEST_F(HubLanguagesTest, WithoutTableEntryPointsAnswerTheirDefaults) {
    // Without a table the searches answer 0, not the -1 of a search that found nothing, so a
    // caller can't tell this from a hit on the first row.
    EXPECT_EQ(NoTable.SearchLanguage(9, 1), 0);
    EXPECT_EQ(NoTable.SearchLanguage(QStringLiteral("en-US")), 0);
    EXPECT_EQ(NoTable.GetLanguageDescription(0), QString());
    QStringList descriptions;
    EXPECT_FALSE(NoTable.GetAllLanguageDescriptions(descriptions));
    EXPECT_TRUE(descriptions.isEmpty());
    // Nothing to compare here: the call only has to return when there is no table to forward to.
    NoTable.UpdateTranslation();
}

// The program's own table, in its real order: country rows before or after their language rows,
// Korean's language row with sub-code 1.
TEST(HubLanguagesWithProgramTable, AcceptLanguageRows) {
    const THubLanguages languages {std::make_unique<TLanguageCodeListTable>()};
    // The identifiers are written out in hex here; 0x0804, for example, is primary language 4 with
    // sub-language 2 (2 << 10 is 0x0800).
    const struct {
        uint16_t LanguageID;
        const char* Expected;
    } cases[] = {
        {0x0409, "en-US,en,*"}, {0x0403, "ca-ES,ca,es,*"}, {0x0412, "ko,*"}, {0x0804, "zh-CN,*"},
        {0x007F, "*"}, // a language the table lacks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(languages.BuildAcceptLanguageList(c.LanguageID), QString::fromLatin1(c.Expected));
    }
    // 197 is a position in the program's table, so a row inserted before es-ES changes it.
    EXPECT_EQ(languages.SearchLanguage(QStringLiteral("es-ES")), 197);
    EXPECT_EQ(languages.GetLanguageCode(languages.SearchLanguage(9, 2)), QStringLiteral("en-GB"));
}

} // namespace
