/*
 * Checks, without opening a dialog, the functions that turn stored settings into what the settings
 * controls show and back again. Most tests walk a table: a stored value is loaded into a choice
 * and, where a reverse function exists, that choice is stored back to see which value results. The
 * tables mix ordinary values with out-of-range, unlisted, empty and misspelt ones, since old or
 * foreign settings must still give a usable choice. Tests that depend on number format or unit
 * build their own locale, so the machine's locale does not matter. The tests share no state and
 * can run in any order.
 */
#include "shell/settings/HTTPConfigConversions.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "support/Printers.h"
#include "RecordingEngineSettings.h"

using namespace Qt::StringLiterals;
namespace conv = HTTPConfigConversions;

namespace {

// Bytes in one mebibyte (1024 * 1024), 64-bit like the stored sizes it is multiplied into.
constexpr int64_t MiB = 1048576;

// A stored cache size in bytes with the list index expected for it.
struct TCacheCase {
    int64_t Stored;
    int32_t Index; // -1: offered as it is
};

// Only an exact size has an index: 8 MiB gives 1, one byte more gives -1, and so do sizes between
// or beyond the listed ones. Nothing is rounded to a neighbour, so an unusual stored size can be
// kept.
TEST(HTTPConfigConversions, CacheSizeListedSizesHaveTheirChoiceAndOthersNone) {
    const TCacheCase cases[] = {{0, 0},           {8 * MiB, 1},     {16 * MiB, 2}, {64 * MiB, 4},
                                {512 * MiB, 7},   {10 * MiB, -1},   {5 * MiB, -1}, {-1, -1},
                                {1024 * MiB, -1}, {8 * MiB + 1, -1}};
    for (const TCacheCase& c : cases) {
        EXPECT_EQ(conv::CacheSizeIndex(c.Stored), c.Index) << c.Stored;
        // An index of -1 points at no list entry, so only listed sizes are turned back into bytes.
        if (c.Index >= 0) {
            EXPECT_EQ(conv::CacheSizeBytes(c.Index), c.Stored) << c.Stored;
        }
    }
    // A size without an index is shown as text: 10485760 bytes are whole mebibytes and read "10
    // MiB", while 8388609 is not a multiple and is given in bytes.
    EXPECT_EQ(conv::OddCacheSizeText(10 * MiB), u"10 MiB");
    EXPECT_EQ(conv::OddCacheSizeText(8 * MiB + 1), u"8388609 B");
}

// One round trip: the value read from the settings, the choice it selects, and the value that
// choice writes. Stored and StoredBack differ where the list cannot express the stored value.
struct TPairCase {
    int32_t Stored;
    int32_t Choice;
    int32_t StoredBack;
};

TEST(HTTPConfigConversions, ChoicesAndTheValuesTheyStoreBack) {
    struct TTable {
        const char* Name;
        // Plain function pointers, which also take the lambdas in the table because those capture
        // nothing.
        int32_t (*Load)(int32_t);
        int32_t (*Store)(int32_t);
        std::vector<TPairCase> Cases;
    };
    // Each table mixes exact values with ones that must be forced into the list. A cookie lifetime
    // of 20 days is not listed, selects 12 and is stored back as 2147483647. A time-out of 2500 ms
    // becomes 2 s and 2000 ms; 999 ms is raised to 1 s and 900000 ms is cut to 600 s. A font
    // height of 20 has index 14, counted from 6, and 25 falls back to 6. New-tab values 1 and 2
    // swap places between setting and list.
    const TTable tables[] = {
        {"cookie lifetime",
         conv::CookieLifetimeIndex,
         conv::CookieLifetimeDays,
         {{0, 0, 0},
          {1, 1, 1},
          {30, 4, 30},
          {365, 11, 365},
          {20, 12, 2147483647},
          {2147483647, 12, 2147483647},
          {-5, 12, 2147483647}}},
        {"history depth",
         conv::HistoryDepthIndex,
         conv::HistoryDepthValue,
         {{0, 0, 0}, {5, 5, 5}, {10, 6, 10}, {15, 7, 15}, {20, 8, 20}, {7, 8, 20}, {-1, 8, 20}}},
        {"minimum font",
         conv::MinimumFontIndex,
         conv::MinimumFontHeight,
         {{9, 3, 9}, {7, 1, 7}, {20, 14, 20}, {6, 0, 6}, {25, 0, 6}, {0, 0, 6}}},
        {"time-out",
         conv::TimeoutSeconds,
         conv::TimeoutMilliseconds,
         {{3000, 3, 3000}, {2500, 2, 2000}, {999, 1, 1000}, {600000, 600, 600000}, {900000, 600, 600000}}},
        {"new tab", conv::NewTabItem, conv::NewTabValue, {{0, 0, 0}, {2, 1, 2}, {1, 2, 1}, {7, 0, 0}}},
        {"speed-dial grid",
         conv::GridIndex,
         [](int32_t aIndex) { return aIndex + 1; },
         {{0, 0, 1}, {1, 0, 1}, {4, 3, 4}, {10, 9, 10}, {15, 9, 10}}},
        {"background",
         conv::BackgroundType,
         [](int32_t aType) { return aType; },
         {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {5, 0, 0}}},
    };
    for (const TTable& table : tables)
        for (const TPairCase& c : table.Cases) {
            // The loaded choice, not the expected one, is stored back, so the second check covers
            // the real round trip.
            const int32_t choice = table.Load(c.Stored);
            EXPECT_EQ(choice, c.Choice) << table.Name << " " << c.Stored;
            EXPECT_EQ(table.Store(choice), c.StoredBack) << table.Name << " " << c.Stored;
        }
}

// Index 0 covers both a switched-off custom resolution, whatever its number, and a custom one that
// is not listed, such as 120, 0 or -96.
TEST(HTTPConfigConversions, OnlyAListedCustomResolutionHasItsChoice) {
    struct TCase {
        bool UseCustom;
        int32_t PPI;
        int32_t Index;
    };
    const TCase cases[] = {{false, 150, 0}, {true, 48, 1},  {true, 96, 3}, {true, 150, 4},
                           {true, 2400, 9}, {true, 120, 0}, {true, 0, 0},  {true, -96, 0}};
    for (const TCase& c : cases) {
        const int32_t index = conv::PPIIndex(c.UseCustom, c.PPI);
        EXPECT_EQ(index, c.Index) << c.UseCustom << " " << c.PPI;
        // Index 0 names no resolution, so only the listed ones are read back.
        if (index > 0) {
            EXPECT_EQ(conv::PPIOfIndex(index), c.PPI) << c.PPI;
        }
    }
}

// Stored engines 3 and -1 are unknown and select 0. With the flag set, choice 1 is stored as 2,
// while 0 stays 0.
TEST(HTTPConfigConversions, EngineChoiceAndPortableCopyStoresChromiumForIE) {
    EXPECT_EQ(conv::EngineIndex(0), 0);
    EXPECT_EQ(conv::EngineIndex(2), 2);
    EXPECT_EQ(conv::EngineIndex(3), 0);
    EXPECT_EQ(conv::EngineIndex(-1), 0);
    EXPECT_EQ(conv::EngineValue(1, false), 1);
    EXPECT_EQ(conv::EngineValue(1, true), 2);
    EXPECT_EQ(conv::EngineValue(0, true), 0);
}

// Place 0 means not shown, so any number of parts may have it. Any other place shared by two parts
// is a conflict, also between title and page as in 4, 0, 4.
TEST(HTTPConfigConversions, PrintPositionsMayNotShareAShownPlace) {
    struct TCase {
        int32_t Title, Time, Page;
        bool Conflict;
    };
    const TCase cases[] = {{1, 1, 0, true}, {0, 0, 0, false}, {1, 3, 5, false}, {0, 2, 2, true},
                           {4, 0, 4, true}, {0, 6, 0, false}, {2, 2, 2, true}};
    for (const TCase& c : cases)
        EXPECT_EQ(conv::PositionConflict(c.Title, c.Time, c.Page), c.Conflict)
            << c.Title << " " << c.Time << " " << c.Page;
}

TEST(HTTPConfigConversions, MarginsShownInTheLocaleUnitAndKeptWhenLeftAlone) {
    // The locales are fixed because they decide both the unit and the decimal sign.
    const QLocale metric(QLocale::German, QLocale::Germany);
    const QLocale inches(QLocale::English, QLocale::UnitedStates);
    ASSERT_EQ(conv::MarginUnitOf(metric), conv::TMarginUnit::Millimetres);
    ASSERT_EQ(conv::MarginUnitOf(inches), conv::TMarginUnit::Inches);
    const auto mm = conv::TMarginUnit::Millimetres;
    const auto in = conv::TMarginUnit::Inches;

    // Pixels count 96 to the inch: 50 / 96 is 0.52 inches, and times 25.4 that is 13.2 mm, shown
    // as 13. The unit and the locale are separate arguments, so inches can also appear with a
    // decimal comma.
    EXPECT_EQ(conv::MarginText(50, mm, metric), u"13");
    EXPECT_EQ(conv::MarginText(50, in, inches), u"0.52");
    EXPECT_EQ(conv::MarginText(50, in, metric), u"0,52");
    // A box the user left alone keeps its pixels; a changed one converts.
    EXPECT_EQ(conv::KeptMarginPixels(u"13"_s, u"13"_s, 50, mm, metric), 50);
    // Spaces around the text are no change. Converting 13 mm would give 49 pixels, so the 50 shows
    // that the stored value was kept; without this each OK could shift the margin by rounding.
    EXPECT_EQ(conv::KeptMarginPixels(u" 13 "_s, u"13"_s, 50, mm, metric), 50);
    // 10 mm are 37.8 pixels, rounded to 38.
    EXPECT_EQ(conv::KeptMarginPixels(u"10"_s, u"13"_s, 50, mm, metric), 38);
    EXPECT_EQ(conv::KeptMarginPixels(u"0.52"_s, u"0.52"_s, 50, in, inches), 50);
    EXPECT_EQ(conv::KeptMarginPixels(u"1.00"_s, u"0.52"_s, 50, in, inches), 96);
    EXPECT_EQ(conv::MarginPixels(u"0,52"_s, in, metric), 50);
    // Empty and unreadable texts count as a margin of 0.
    EXPECT_EQ(conv::MarginPixels(QString(), mm, metric), 0);
    EXPECT_EQ(conv::MarginPixels(u"x"_s, in, inches), 0);
    // Emptying the box is a change, so the result is 0 and not the stored 50.
    EXPECT_EQ(conv::KeptMarginPixels(QString(), u"13"_s, 50, mm, metric), 0);
}

// Millimetres are whole numbers of at most two digits; inches have one digit before the decimal
// sign and up to two after it. The sign must be the locale's own. Unfinished input such as an
// empty box or "1." must pass, or the user could not type on.
TEST(HTTPConfigConversions, MarginBoxesAcceptOnlyTheirUnitsForm) {
    struct TCase {
        QLocale Locale;
        conv::TMarginUnit Unit;
        QString Text;
        bool Accepted;
    };
    const QLocale metric(QLocale::German, QLocale::Germany);
    const QLocale inches(QLocale::English, QLocale::UnitedStates);
    const auto mm = conv::TMarginUnit::Millimetres;
    const auto in = conv::TMarginUnit::Inches;
    const TCase cases[] = {
        {metric, mm, u"13"_s, true},    {metric, mm, u""_s, true},       {metric, mm, u"130"_s, false},
        {metric, mm, u"1,3"_s, false},  {inches, in, u"0.52"_s, true},   {inches, in, u"1."_s, true},
        {inches, in, u"0,52"_s, false}, {inches, in, u"10.5"_s, false},  {metric, in, u"0,52"_s, true},
        {metric, in, u"0.52"_s, false}, {metric, in, u"0,525"_s, false}, {inches, in, u"a"_s, false}};
    for (const TCase& c : cases) {
        // Anchoring makes the pattern cover the whole text; otherwise "130" would pass because
        // "13" is found in it.
        const QRegularExpression pattern(
            QRegularExpression::anchoredPattern(conv::MarginPattern(c.Unit, c.Locale)));
        EXPECT_EQ(pattern.match(c.Text).hasMatch(), c.Accepted) << c.Text.toStdString();
    }
}

TEST(HTTPConfigConversions, SettingsOfAnotherTypeOrUnknownGiveTheFallback) {
    TRecordingEngineSettings hub;
    hub.Values[u"Number"_s] = int32_t {7};
    hub.Values[u"Switch"_s] = false;
    hub.Values[u"Text"_s] = u"home"_s;
    EXPECT_EQ(conv::IntSetting(hub, u"Number", 3), 7);
    // The stored false would read as 0 if it were converted; the 3 shows that a value of another
    // type counts as missing.
    EXPECT_EQ(conv::IntSetting(hub, u"Switch", 3), 3);
    EXPECT_EQ(conv::IntSetting(hub, u"Missing", 3), 3);
    EXPECT_FALSE(conv::BoolSetting(hub, u"Switch", true));
    EXPECT_TRUE(conv::BoolSetting(hub, u"Number", true));
    EXPECT_EQ(conv::StringSetting(hub, u"Text"), u"home");
    EXPECT_TRUE(conv::StringSetting(hub, u"Number").isEmpty());
}

// With 42 entries the last valid index is 41; 42 and above, and negative ones, select entry 0.
TEST(HTTPConfigConversions, ListIndexesOutOfRangeSelectTheFirst) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {41, 41}, {42, 0}, {45, 0}, {-1, 0}};
    for (const auto& [stored, index] : cases)
        EXPECT_EQ(conv::IndexOr0(stored, 42), index) << stored;
}

TEST(HTTPConfigConversions, AcceptLanguageKeepsKnownTagsOnceWithoutQualities) {
    // Stands for the table of known languages: it finds a tag in any case and returns the table's
    // spelling, or an empty string for an unknown tag.
    const auto known = [](const QString& aTag) -> QString {
        const QStringList table {u"en-US"_s, u"fr"_s, u"de"_s};
        for (const QString& tag : table)
            if (tag.compare(aTag, Qt::CaseInsensitive) == 0)
                return tag;
        return QString();
    };
    // The part from the semicolon on is cut and spaces are trimmed; "en-us" comes back as "en-US"
    // because the lookup's answer is kept, not the input.
    EXPECT_EQ(conv::ParseAcceptLanguage(u"en-us,fr;q=0.8, de ;q=0.5 "_s, known),
              (QStringList {u"en-US"_s, u"fr"_s, u"de"_s}));
    // The unknown "xx", the empty parts and the part with only a quality all drop out, and "FR"
    // and "fr" are one language, so a single entry is left.
    EXPECT_EQ(conv::ParseAcceptLanguage(u"xx,FR,fr,,;q=1"_s, known), QStringList {u"fr"_s});
    EXPECT_EQ(conv::JoinAcceptLanguage({u" en-US"_s, QString(), u"fr "_s}), u"en-US,fr");
}

TEST(HTTPConfigConversions, ContentTypeNamesNeedTextOnBothSidesOfTheFirstSlash) {
    for (const QString& name : {u"a/b"_s, u"text/html"_s, u"text/html/x"_s})
        EXPECT_TRUE(conv::ValidContentTypeName(name)) << name.toStdString();
    // A slash at either end leaves one side empty; a second slash, as in "text/html/x", is
    // accepted because only the first one divides the name.
    for (const QString& name : {u"ab"_s, u"/ab"_s, u"ab/"_s, u"a/"_s, QString(), u"abc"_s})
        EXPECT_FALSE(conv::ValidContentTypeName(name)) << name.toStdString();
}

TEST(HTTPConfigConversions, StartupAddressesNeedASchemeAndKeepTheirCase) {
    for (const QString& text : {u"https://Example.org/Path"_s, u"file:///home/A.html"_s, u" about:blank "_s})
        EXPECT_TRUE(conv::ValidStartupAddress(text)) << text.toStdString();
    for (const QString& text : {u"example.org"_s, QString(), u"http://"_s})
        EXPECT_FALSE(conv::ValidStartupAddress(text)) << text.toStdString();
    EXPECT_EQ(conv::StartupAddress(u"  https://Example.org/CaseSensitive  "_s),
              u"https://Example.org/CaseSensitive");
}

} // namespace
