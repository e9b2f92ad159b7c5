/*
 * Checks the locale-dependent formatting of numbers, dates and sizes, along with unit conversions
 * and a few queries to the system. The formatting functions follow QLocale's default, which is
 * process-wide, so the LocaleFormat fixture sets US English before a test and restores the earlier
 * default afterwards; single tests switch to German or Chinese on top of that. The value tables
 * drive parameterised suites derived from the same fixture. The language and folder tests change
 * environment variables instead and put the old values back.
 */
#include "core/LocaleFormat.h"

#include <cmath>
#include <limits>
#include <string>

#include <QByteArray>
#include <QDir>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// The formats follow the default locale: each test fixes it and the fixture puts the old one back.
class LocaleFormat : public ::testing::Test {
protected:
    // Built with the fixture, before SetUp runs, so it holds the default that was in force until
    // then.
    QLocale Saved;

    void SetUp() override { UseLocale(QLocale::English, QLocale::UnitedStates); }
    void TearDown() override { QLocale::setDefault(Saved); }

    static void UseLocale(QLocale::Language aLanguage, QLocale::Territory aTerritory) {
        QLocale::setDefault(QLocale(aLanguage, aTerritory));
    }

    static TDateTime At(int32_t aYear, int32_t aMonth, int32_t aDay, int32_t aHour, int32_t aMinute,
                        int32_t aSecond) {
        TDateTime value = 0;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so does not
        // compile in a function that returns one.
        EXPECT_TRUE(TryEncodeDateTime({aYear, aMonth, aDay, aHour, aMinute, aSecond, 0}, value));
        return value;
    }
};

struct FloatCase {
    const char* name;
    float value;
    bool german;
    QString expected;
};

const float Infinity = std::numeric_limits<float>::infinity();
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Four decimals are kept and ties go to even: 0.03125 is 312.5 ten-thousandths and gives 0.0312,
// 0.09375 is 937.5 and gives 0.0938. 123456.7f is stored as 123456.703125, hence the digits 7031.
// NaN, infinity and values that are too large give an empty text.
const FloatCase CurrencyCases[] = {
    {"Half", 0.5f, false, u"0.5"_s},
    {"Whole", 1.0f, false, u"1"_s},
    {"Zero", 0.0f, false, u"0"_s},
    {"TenthLosesItsBinaryTail", 0.1f, false, u"0.1"_s},
    {"RoundsToFourDecimals", 1.23456f, false, u"1.2346"_s},
    {"ExactHalfRoundsDownToEven", 0.03125f, false, u"0.0312"_s},
    {"ExactHalfRoundsUpToEven", 0.09375f, false, u"0.0938"_s},
    {"Negative", -1.5f, false, u"-1.5"_s},
    {"TinyNegativeIsZero", -0.00004f, false, u"0"_s},
    {"NoThousandsSeparator", 123456.7f, false, u"123456.7031"_s},
    {"GermanComma", 1.5f, true, u"1,5"_s},
    {"NotANumber", NaN, false, u""_s},
    {"Infinite", Infinity, false, u""_s},
    {"BeyondFixedPointRange", 1e20f, false, u""_s},
};

class CurrencyText : public LocaleFormat, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(CurrencyText, HasAtMostFourDecimals) {
    if (GetParam().german)
        UseLocale(QLocale::German, QLocale::Germany);
    EXPECT_EQ(FloatToLocaleCurrStr(GetParam().value), GetParam().expected);
}

// The row's name becomes the test's suffix, so a new row needs a name that is unique within its
// table and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Values, CurrencyText, ::testing::ValuesIn(CurrencyCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Fifteen digits are more than a float holds, which brings out its binary error: 0.1f gives
// 0.100000001490116. On the small side 0.001f stays fixed and 0.0001f turns to an exponent; on the
// large side 15 integer digits stay fixed and 16 do not. NaN and the infinities get names here,
// unlike in the currency format.
const FloatCase GeneralCases[] = {
    {"Half", 0.5f, false, u"0.5"_s},
    {"Hundred", 100.0f, false, u"100"_s},
    {"NegativeHalves", -2.5f, false, u"-2.5"_s},
    {"Zero", 0.0f, false, u"0"_s},
    {"NegativeZero", -0.0f, false, u"0"_s},
    {"TenthShowsItsSinglePrecisionDigits", 0.1f, false, u"0.100000001490116"_s},
    {"ThousandthStaysFixed", 0.001f, false, u"0.00100000004749745"_s},
    {"TenThousandthTurnsToExponent", 0.0001f, false, u"9.99999974737875E-5"_s},
    {"FifteenDigitsStayFixed", 1e15f, false, u"999999986991104"_s},
    {"SixteenDigitsTurnToExponent", 1e16f, false, u"1.00000002725642E16"_s},
    {"GermanComma", 0.5f, true, u"0,5"_s},
    {"NoThousandsSeparator", 1234567.0f, true, u"1234567"_s},
    {"NotANumber", NaN, false, u"NAN"_s},
    {"Infinite", Infinity, false, u"INF"_s},
    {"NegativeInfinite", -Infinity, false, u"-INF"_s},
};

class GeneralText : public LocaleFormat, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(GeneralText, HasUpToFifteenSignificantDigits) {
    if (GetParam().german)
        UseLocale(QLocale::German, QLocale::Germany);
    EXPECT_EQ(FloatToLocaleStr(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, GeneralText, ::testing::ValuesIn(GeneralCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(LocaleFormat, DatesAndTimesFollowTheLocale) {
    struct Case {
        const char* name;
        QLocale::Language language;
        QLocale::Territory territory;
        QString date;
        QString time;
        QString fileName;
    };
    const Case cases[] = {
        {"English", QLocale::English, QLocale::UnitedStates, u"3/4/21"_s, u"1:05:09 PM"_s,
         u"3-4-21 1.05.09 PM"_s},
        {"German", QLocale::German, QLocale::Germany, u"04.03.21"_s, u"13:05:09"_s, u"04-03-21 13.05.09"_s},
        // The time zone stands in front of the time in this locale's long format.
        {"Chinese", QLocale::Chinese, QLocale::China, u"2021/3/4"_s, u"13:05:09"_s, u"2021-3-4 13.05.09"_s},
    };
    const TDateTime value = At(2021, 3, 4, 13, 5, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseLocale(c.language, c.territory);
        EXPECT_EQ(DateToLocaleStr(value), c.date);
        EXPECT_EQ(TimeToLocaleStr(value), c.time);
        EXPECT_EQ(DateTimeToLocaleStr(value), c.date + u' ' + c.time);
        // Date and time separators are replaced differently: those of the date become "-" and the
        // colons of the time become ".". German "04.03.21 13:05:09" thus turns into "04-03-21
        // 13.05.09".
        EXPECT_EQ(DateTimeToFileNameStr(value), c.fileName);
        EXPECT_FALSE(DateTimeToFileNameStr(value).contains(u'/'));
        EXPECT_FALSE(DateTimeToFileNameStr(value).contains(u':'));
    }
}

TEST_F(LocaleFormat, MidnightShowsTheDateAlone) {
    const TDateTime midnight = At(2021, 3, 4, 0, 0, 0);
    EXPECT_EQ(DateTimeToLocaleStr(midnight), u"3/4/21"_s);
    EXPECT_EQ(DateTimeToFileNameStr(midnight), u"3-4-21"_s);
    // Formatting the time by itself still shows midnight; the combined formats leave it out.
    EXPECT_EQ(TimeToLocaleStr(midnight), u"12:00:00 AM"_s);
    // One second later the time is shown.
    EXPECT_EQ(DateTimeToLocaleStr(At(2021, 3, 4, 0, 0, 1)), u"3/4/21 12:00:01 AM"_s);
}

struct SizeCase {
    const char* name;
    bool allowNegative;
    int64_t size;
    QString expected;
};

// The unit is picked before rounding, so 1048575 bytes stay in KiB and show as 1,024.00. 1152 /
// 1024 is 1.125 and rounds away from zero to 1.13. Negative sizes stay in bytes and keep twelve
// significant digits: -12345678901234 becomes -12,345,678,901,200. With allowNegative false they
// give an empty text.
const SizeCase SizeCases[] = {
    {"Zero", false, 0, u"0 B"_s},
    {"OneByte", false, 1, u"1.00 B"_s},
    {"LargestBytesHaveSeparator", false, 1023, u"1,023.00 B"_s},
    {"OneKibibyte", false, 1024, u"1.00 KiB"_s},
    {"KibibyteAndAHalf", false, 1536, u"1.50 KiB"_s},
    {"ExactHalfRoundsAway", false, 1152, u"1.13 KiB"_s},
    {"JustBelowAMebibyte", false, 1048575, u"1,024.00 KiB"_s},
    {"OneMebibyte", false, 1048576, u"1.00 MiB"_s},
    {"TwoToTheSixtySecondIsExbibytes", false, int64_t {1} << 62, u"4.00 EiB"_s},
    {"LargestSize", false, std::numeric_limits<int64_t>::max(), u"8.00 EiB"_s},
    {"NegativeRefused", false, -1536, u""_s},
    {"NegativeInBytes", true, -1536, u"-1,536.00 B"_s},
    {"NegativeTwelveDigitsKept", true, -123456789012, u"-123,456,789,012.00 B"_s},
    {"NegativeBeyondTwelveDigits", true, -12345678901234, u"-12,345,678,901,200.00 B"_s},
    {"NegativeRoundsUpAcrossDigits", true, -9999999999999, u"-10,000,000,000,000.00 B"_s},
    {"LowestSize", true, std::numeric_limits<int64_t>::min(), u"-9,223,372,036,850,000,000.00 B"_s},
};

class SizeText : public LocaleFormat, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeText, UsesBinaryUnitsAndTwoDecimals) {
    EXPECT_EQ(SizeToStr(GetParam().allowNegative, GetParam().size), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizeText, ::testing::ValuesIn(SizeCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(LocaleFormat, SizesUseTheLocaleSeparators) {
    UseLocale(QLocale::German, QLocale::Germany);
    EXPECT_EQ(SizeToStr(false, 1536), u"1,50 KiB"_s);
    EXPECT_EQ(SizeToStr(false, 1023), u"1.023,00 B"_s);
}

TEST(SizeUnits, ExponentNameAndPower) {
    struct Case {
        const char* name;
        int64_t size;
        uint8_t exponent;
    };
    // The exponent counts powers of 1024: 1023 gives 0, 1024 gives 1 and 2^60 gives 6. Zero and
    // negative sizes give 0. The largest int64_t lies below 2^70, so 6 is the highest exponent a
    // size can reach.
    const Case cases[] = {
        {"Zero", 0, 0},
        {"Negative", -5000, 0},
        {"LastByte", 1023, 0},
        {"FirstKibibyte", 1024, 1},
        {"LastKibibyte", (int64_t {1} << 20) - 1, 1},
        {"FirstMebibyte", int64_t {1} << 20, 2},
        {"FirstExbibyte", int64_t {1} << 60, 6},
        {"Largest", std::numeric_limits<int64_t>::max(), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SizeUnitExponent(c.size), c.exponent);
    }
    const QString names[] = {u"B"_s,   u"KiB"_s, u"MiB"_s, u"GiB"_s, u"TiB"_s,
                             u"PiB"_s, u"EiB"_s, u"ZiB"_s, u"YiB"_s};
    // The names go on to 8, beyond what an int64_t size needs, and a larger index such as 255
    // gives the last name. int(k) makes a failure print a number, since a uint8_t would be
    // streamed as a character.
    for (uint8_t k = 0; k < 9; ++k)
        EXPECT_EQ(SizeUnitName(k), names[k]) << int(k);
    EXPECT_EQ(SizeUnitName(255), u"YiB"_s);

    EXPECT_EQ(Pow2Int64(0), 0);
    EXPECT_EQ(Pow2Int64(1), 2);
    EXPECT_EQ(Pow2Int64(10), 1024);
    EXPECT_EQ(Pow2Int64(62), int64_t {1} << 62);
    // Bit 63 is the sign bit, so the result is the lowest int64_t. At 64 and above the bit falls
    // outside the type and the result is 0.
    EXPECT_EQ(Pow2Int64(63), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Pow2Int64(64), 0);
    EXPECT_EQ(Pow2Int64(255), 0);
}

TEST(Lengths, ConvertAtNinetySixPixelsPerInch) {
    // An inch is 25.4 mm, so 96 pixels round to 25 mm, while 25 mm are 94.49 pixels and round to
    // 94. Going through whole millimetres and back therefore does not restore the pixel count.
    EXPECT_EQ(PixelsToMillimetres(96), 25);
    EXPECT_EQ(PixelsToMillimetres(-96), -25);
    EXPECT_EQ(PixelsToMillimetres(0), 0);
    EXPECT_EQ(MillimetresToPixels(25), 94);
    EXPECT_EQ(MillimetresToPixels(-25), -94);
    EXPECT_EQ(MillimetresToPixels(254), 960);
    EXPECT_EQ(InchesToPixels(0.5f), 48);
    EXPECT_EQ(InchesToPixels(-0.5f), -48);
    EXPECT_EQ(InchesToPixels(1.0f / 64), 2); // 1.5 pixels: a half goes away from zero
    EXPECT_FLOAT_EQ(PixelsToInches(48), 0.5f);
    EXPECT_FLOAT_EQ(PixelsToInches(1), 1.0f / 96);
    // 737 / 96 has no exact float value; rounding to the nearest pixel brings 737 back.
    EXPECT_EQ(InchesToPixels(PixelsToInches(737)), 737);
}

TEST(Machine, ProcessorCountIsNeverZero) {
    EXPECT_GE(GetProcessorCount(), 1);
}

// Sets the locale variables for one test and puts the old values back.
class UserLanguage : public ::testing::Test {
protected:
    // Listed from strongest to weakest. The values array in the test is matched to this one by
    // index, so both must keep the same order.
    static constexpr const char* Variables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    QByteArray Saved[3];
    // qgetenv gives an empty array both for an unset variable and for one set to nothing; this
    // flag tells them apart for TearDown.
    bool WasSet[3] = {};

    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            WasSet[i] = qEnvironmentVariableIsSet(Variables[i]);
            Saved[i] = qgetenv(Variables[i]);
            qunsetenv(Variables[i]);
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            if (WasSet[i])
                qputenv(Variables[i], Saved[i]);
            else
                qunsetenv(Variables[i]);
        }
    }
};

TEST_F(UserLanguage, ComesFromTheMessageLocale) {
    struct Case {
        const char* name;
        const char* all;
        const char* messages;
        const char* lang;
        uint16_t id;
    };
    // A null entry means that the variable is unset. Suffixes such as ".UTF-8" and "@euro" do not
    // stop a match, and "pt-BR" is accepted with a hyphen. The territory changes the number,
    // 0x0409 for en_US against 0x0809 for en_GB, and a name without a known language gives 0.
    const Case cases[] = {
        {"LangOnly", nullptr, nullptr, "en_US.UTF-8", 0x0409},
        {"MessagesBeforeLang", nullptr, "fr_FR@euro", "en_US.UTF-8", 0x040C},
        {"AllBeforeEverything", "de_DE.UTF-8", "fr_FR", "en_US", 0x0407},
        {"TerritoryMatters", nullptr, nullptr, "en_GB", 0x0809},
        {"LanguageTagForm", nullptr, nullptr, "pt-BR", 0x0416},
        {"LanguageAlone", nullptr, nullptr, "de", 0x0007},
        {"PosixLocale", nullptr, nullptr, "C.UTF-8", 0},
        {"UnknownLanguage", nullptr, nullptr, "xx_YY", 0},
        {"Garbage", nullptr, nullptr, "../../etc/passwd", 0},
        {"NothingSet", nullptr, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* values[3] = {c.all, c.messages, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i] != nullptr)
                qputenv(Variables[i], values[i]);
            else
                qunsetenv(Variables[i]);
        }
        EXPECT_EQ(GetUserUILanguage(), c.id);
    }
}

TEST(Machine, DocumentsFolderIsInTheHomeFolder) {
    QTemporaryDir home;
    QTemporaryDir config;
    ASSERT_TRUE(home.isValid() && config.isValid());
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const bool configWasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // The config folder points at an empty directory as well, so that settings of the account
    // running the test cannot redirect the documents folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QString path = u"stale"_s;
    const bool found = GetMyDocumentsFolder(path);
    // The results are already held in found and path, so the environment is put back before
    // anything is compared.
    qputenv("HOME", savedHome);
    if (configWasSet)
        qputenv("XDG_CONFIG_HOME", savedConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(found);
    // The test creates no Documents folder in the new home, so the path is expected even though
    // nothing exists there beforehand.
    EXPECT_EQ(path, QDir(home.path()).filePath(u"Documents"_s));
}

} // namespace
