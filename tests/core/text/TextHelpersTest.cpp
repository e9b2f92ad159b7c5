#include "core/text/TextHelpers.h"

#include <limits>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

struct TTextCase {
    const char* Name;
    QString Input;
    QString Expected;
};

void ExpectRows(const char* aRoutine, QString (*aFunction)(const QString&),
                std::initializer_list<TTextCase> aRows) {
    for (const TTextCase& c : aRows) {
        SCOPED_TRACE(std::string(aRoutine) + "/" + c.Name);
        EXPECT_EQ(aFunction(c.Input), c.Expected);
    }
}

TEST(TextHelpers, LineBreaksAndSpaces) {
    ExpectRows("NormalizeLineBreaksToCR",
               [](const QString& aText) {
                   QString text = aText;
                   NormalizeLineBreaksToCR(text);
                   return text;
               },
               {
                   {"CrLf", u"a\r\nb"_s, u"a\rb"_s},
                   {"LfCr", u"a\n\rb"_s, u"a\rb"_s},
                   {"CrLfCrFromTheEnd", u"\r\n\r"_s, u"\r\r"_s},
                   {"LoneBreaksStay", u"a\rb\nc"_s, u"a\rb\nc"_s},
                   {"TwoWindowsLines", u"a\r\n\r\nb"_s, u"a\r\rb"_s},
                   {"CrTakesLfOnBothSides", u"\n\r\n"_s, u"\r"_s},
                   {"LongRun", QString(4000, u'\n') + u"\r"_s, QString(3999, u'\n') + u"\r"_s},
               });
    ExpectRows("ControlCharsToSpaces",
               [](const QString& aText) {
                   QString text = aText;
                   ControlCharsToSpaces(text);
                   return text;
               },
               {
                   {"PairIsOneSpace", u"a\r\nb"_s, u"a b"_s},
                   {"TabFormFeed", u"a\tb\fc"_s, u"a b c"_s},
                   {"VerticalTabStays", u"a\vb"_s, u"a\vb"_s},
               });
    ExpectRows("RemoveCRLF", RemoveCRLF, {{"All", u"\ra\r\nb\n"_s, u"ab"_s}});
    ExpectRows("CollapseSpaces", CollapseSpaces,
               {
                   {"RunsEverywhereNothingTrimmed", u"  a   b "_s, u" a b "_s},
                   {"TabsAreNotSpaces", u"a\t\tb"_s, u"a\t\tb"_s},
               });
    ExpectRows("RemoveQuotes", RemoveQuotes,
               {
                   {"Double", u"\"x y\""_s, u"x y"_s},
                   {"Single", u"'x'"_s, u"x"_s},
                   {"Mixed", u"\"x'"_s, u"\"x'"_s},
                   {"OneQuoteAlone", u"\""_s, QString()},
                   {"Unquoted", u"x"_s, u"x"_s},
                   {"Empty", QString(), QString()},
               });
    EXPECT_EQ(RemoveChar(u"it's 'quoted'"_s, u'\''), u"its quoted"_s);
}

TEST(TextHelpers, SearchesCountFromOne) {
    const TCharSet256 digits = MakeCharSet(u"0123456789");
    EXPECT_EQ(FindCharInSet(digits, u"ab3c4"_s), 3);
    EXPECT_EQ(FindCharInSet(digits, u"abc"_s), 0);
    EXPECT_EQ(FindCharInSetFrom(digits, u"1b3"_s, 2), 3);
    EXPECT_EQ(FindCharInSetFrom(digits, u"1b3"_s, 4), 0);
    EXPECT_EQ(FindCharInSetFrom(digits, u"1b3"_s, 0), 1);
    EXPECT_EQ(PosOfEitherChar(u';', u',', u"a,b;c"_s), 2);
    EXPECT_EQ(PosOfEitherCharFrom(u';', u',', u"a,b;c"_s, 3), 4);
    EXPECT_EQ(PosOfEitherChar(u';', u',', u"abc"_s), 0);
    EXPECT_EQ(LastCharPos(u'/', u"a/b/c"_s), 4);
    EXPECT_EQ(LastCharPos(u'/', u"abc"_s), 0);
    EXPECT_EQ(CountDots(u"a.b.c."_s), 3);

    QString text = u"a-b_c"_s;
    ReplaceEitherChar(text, u'-', u'_', u' ');
    EXPECT_EQ(text, u"a b c"_s);
    ReplaceChar(text, u' ', u'+');
    EXPECT_EQ(text, u"a+b+c"_s);
}

TEST(TextHelpers, CharacterSetsHoldOnlyCodesBelow256) {
    const TCharSet256 digits = MakeCharSet(u"0123456789");
    EXPECT_FALSE(CharsAllInSet(u"80a"_s, digits));
    EXPECT_TRUE(CharsAllInSet(QString(), digits));
    EXPECT_TRUE(CharsAllInSet(u"80"_s, digits));
    // U+0130 has 0x30 ("0") in its low byte; it must not pass as a digit.
    EXPECT_FALSE(CharsAllInSet(u"1\u0130"_s, digits));
    EXPECT_EQ(FindCharInSet(digits, u"\u0130x5"_s), 3);
    EXPECT_FALSE(CharInSet(QChar(0x0130), MakeCharSet(u"\u0130")));
}

struct TIntCase {
    const char* Name;
    QString Text;
    int64_t OrZero32;
    int64_t OrZero64;
    bool ShortOk;
};

TEST(TextHelpers, WholeNumbers) {
    const TIntCase rows[] = {
        {"Plus", u"+12"_s, 12, 12, true},
        {"Minus", u"-7"_s, -7, -7, true},
        {"SignAlone", u"-"_s, 0, 0, false},
        {"InnerSpace", u"1 2"_s, 0, 0, false},
        {"LeadingSpace", u" 12"_s, 0, 0, false},
        {"Empty", QString(), 0, 0, false},
        {"TwoSigns", u"+-1"_s, 0, 0, false},
        {"ArabicIndicDigit", u"\u0661"_s, 0, 0, false},
        {"Int32Max", u"2147483647"_s, 2147483647, 2147483647, true},
        {"AboveInt32", u"2147483648"_s, 0, 2147483648LL, false},
        {"Int32MinIs11Characters", u"-2147483648"_s, INT32_MIN, INT32_MIN, false},
        {"ElevenDigits", u"99999999999"_s, 0, 99999999999LL, false},
        {"Int64Min", u"-9223372036854775808"_s, 0, INT64_MIN, false},
        {"AboveInt64", u"9223372036854775808"_s, 0, 0, false},
    };
    for (const TIntCase& c : rows) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(StrToIntOrZero(c.Text), c.OrZero32);
        EXPECT_EQ(StrToInt64OrZero(c.Text), c.OrZero64);
        int32_t value = 555;
        EXPECT_EQ(TryStrToIntShort(c.Text, value), c.ShortOk);
        EXPECT_EQ(value, c.ShortOk ? c.OrZero32 : 555);
    }
}

TEST(TextHelpers, DigitsOnly) {
    const struct {
        const char* Name;
        QString Text;
        bool Ok;
        int32_t Value;
    } rows[] = {
        {"One", u"0"_s, true, 0},           {"Nine", u"999999999"_s, true, 999999999},
        {"Ten", u"1000000000"_s, false, 0}, {"Sign", u"+1"_s, false, 0},
        {"Empty", QString(), false, 0},     {"Letter", u"1a"_s, false, 0},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.Name);
        int32_t value = -1;
        EXPECT_EQ(TryDigitsToInt(c.Text, value), c.Ok);
        EXPECT_EQ(value, c.Ok ? c.Value : -1);
    }
}

TEST(TextHelpers, InvariantFloats) {
    const struct {
        const char* Name;
        QString Text;
        bool Ok;
        float Value;
    } rows[] = {
        {"Plain", u"1.5"_s, true, 1.5f},    {"Plus", u"+2.25"_s, true, 2.25f},
        {"Minus", u"-0.5"_s, true, -0.5f},  {"NoFraction", u"3."_s, true, 3.0f},
        {"NoWhole", u".5"_s, true, 0.5f},   {"Comma", u"1,5"_s, false, 0},
        {"Exponent", u"1e5"_s, false, 0},   {"TwoDots", u"1.2.3"_s, false, 0},
        {"SignInside", u"1-2"_s, false, 0}, {"DotAlone", u"."_s, false, 0},
        {"Empty", QString(), false, 0},     {"Overflow", u"1"_s + QString(60, u'0'), false, 0},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.Name);
        float value = 99;
        EXPECT_EQ(StrToFloatInvariant(c.Text, value), c.Ok);
        EXPECT_EQ(value, c.Value);
    }
}

TEST(TextHelpers, RoundingAndTruncation) {
    const struct {
        const char* Name;
        float Value;
        int32_t Rounded;
        int32_t Truncated;
    } rows[] = {
        {"Zero", 0.0f, 0, 0},
        {"HalfUp", 2.5f, 3, 2},
        {"HalfDownNegative", -2.5f, -3, -2},
        {"BelowHalf", 0.4f, 0, 0},
        {"NegativeBelowHalf", -0.4f, 0, 0},
        // 0.49999997 + 0.5 rounds to 1.0 in single precision.
        {"SinglePrecisionSum", 0.49999997f, 1, 0},
        {"Large", 1.0e9f, 1000000000, 1000000000},
        {"BeyondRangeClamps", 3.0e9f, INT32_MAX, INT32_MAX},
        {"BeyondRangeNegative", -3.0e9f, INT32_MIN, INT32_MIN},
        {"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0, 0},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RoundFloat(c.Value), c.Rounded);
        EXPECT_EQ(TruncFloat(c.Value), c.Truncated);
    }
}

TEST(TextHelpers, SmallNumberHelpers) {
    EXPECT_EQ(BoolToInt(true), 1);
    EXPECT_EQ(BoolToInt(false), 0);
    int local = 0;
    EXPECT_TRUE(PointerAssigned(&local));
    EXPECT_FALSE(PointerAssigned(nullptr));
    EXPECT_EQ(CountSetBits(0), 0);
    EXPECT_EQ(CountSetBits(0xFFFFFFFFu), 32);
    EXPECT_EQ(CountSetBits(0x80000001u), 2);

    EXPECT_EQ(IntToZeroPaddedStr(7, 3), u"007"_s);
    EXPECT_EQ(IntToZeroPaddedStr(1234, 2), u"1234"_s);
    EXPECT_EQ(IntToZeroPaddedStr(0, 0), u"0"_s);
    EXPECT_EQ(IntToZeroPaddedStr(-5, 3), u"-05"_s);
    EXPECT_EQ(IntToZeroPaddedStr(INT64_MIN, 1), u"-9223372036854775808"_s);
}

TEST(TextHelpers, FileNames) {
    ExpectRows("StripLastExtension", StripLastExtension,
               {
                   {"Last", u"x.tar.gz"_s, u"x.tar"_s},
                   {"None", u"readme"_s, u"readme"_s},
               });
    ExpectRows("SanitizeFileName", SanitizeFileName,
               {
                   {"ColonAndQuestion", u"a:b?.txt"_s, u"ab.txt"_s},
                   {"AllForbidden", u"\"*/:<>?\\|x"_s, u"x"_s},
                   {"ControlAndNul", u"a\tb"_s + QChar(0) + u"c\x1f"_s, u"abc"_s},
                   {"DeviceWithExtension", u"con.txt"_s, QString()},
                   {"DeviceAnyCase", u"Lpt1"_s, QString()},
                   {"DeviceAfterCleaning", u"c:o:n"_s, QString()},
                   {"Com9", u"COM9.log"_s, QString()},
                   {"Com0IsFine", u"COM0"_s, u"COM0"_s},
                   {"LongerNameIsFine", u"console.txt"_s, u"console.txt"_s},
                   {"DeviceOnlyBeforeLastExtension", u"con.tar.gz"_s, u"con.tar.gz"_s},
                   {"Dot", u"."_s, QString()},
                   {"DotDot", u".."_s, QString()},
                   {"TraversalLosesSlashes", u"../../etc/passwd"_s, u"....etcpasswd"_s},
                   {"DotDotAfterCleaning", u".?.:"_s, QString()},
                   {"ThreeDotsIsAName", u"..."_s, u"..."_s},
                   {"NonLatinKept", u"r\u00e9sum\u00e9 \u6587.pdf"_s, u"r\u00e9sum\u00e9 \u6587.pdf"_s},
               });
}

TEST(TextHelpers, ArchivePathsThatCouldLeaveTheirFolder) {
    const struct {
        const char* Name;
        QString Path;
        bool Unsafe;
    } cases[] = {
        {"Plain", u"16.png"_s, false},         {"InAFolder", u"set/16.png"_s, false},
        {"DotsInAName", u"a..b.png"_s, false}, {"Empty", QString(), true},
        {"Absolute", u"/etc/passwd"_s, true},  {"ParentSegment", u"set/../../x.png"_s, true},
        {"OnlyParent", u".."_s, true},         {"BackSlash", u"set\\x.png"_s, true},
        {"DriveColon", u"c:x.png"_s, true},    {"Nul", u"a"_s + QChar(0) + u"b"_s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsUnsafeArchivePath(c.Path), c.Unsafe);
    }
}

TEST(TextHelpers, UniqueFileNameCountsUpFromOne) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString base = folder.path() + u"/x.tar.gz"_s;
    const auto touch = [](const QString& aPath) {
        QFile file(aPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << aPath.toStdString();
    };

    EXPECT_EQ(UniqueFileName(base), base);
    touch(base);
    EXPECT_EQ(UniqueFileName(base), folder.path() + u"/x.tar (1).gz"_s);
    touch(folder.path() + u"/x.tar (1).gz"_s);
    EXPECT_EQ(UniqueFileName(base), folder.path() + u"/x.tar (2).gz"_s);

    // A dot in a folder name is no extension.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"d.e"_s));
    const QString plain = folder.path() + u"/d.e/readme"_s;
    touch(plain);
    EXPECT_EQ(UniqueFileName(plain), folder.path() + u"/d.e/readme (1)"_s);

    // A folder of that name and a dangling link are taken too.
    EXPECT_EQ(UniqueFileName(folder.path() + u"/d.e"_s), folder.path() + u"/d (1).e"_s);
    const QString link = folder.path() + u"/link.txt"_s;
    ASSERT_TRUE(QFile::link(folder.path() + u"/missing"_s, link));
    EXPECT_EQ(UniqueFileName(link), folder.path() + u"/link (1).txt"_s);
}

TEST(TextHelpers, SubdomainNeedsMoreDotsAndADotBoundary) {
    const struct {
        const char* Name;
        QString Domain;
        QString Host;
        bool Expected;
    } rows[] = {
        {"Subdomain", u"b.c"_s, u"a.b.c"_s, true},     {"AnyCase", u"B.c"_s, u"x.A.b.C"_s, true},
        {"NoDotBoundary", u"b.c"_s, u"ab.c"_s, false}, {"Same", u"b.c"_s, u"b.c"_s, false},
        {"Shorter", u"a.b.c"_s, u"b.c"_s, false},      {"EmptyDomain", QString(), u"a."_s, true},
        {"Unrelated", u"b.c"_s, u"x.y.z"_s, false},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsSubdomainOf(c.Domain, c.Host), c.Expected);
    }
}

TEST(TextHelpers, IrcFormattingIsStripped) {
    const QString colour(QChar(3));
    ExpectRows("StripIRCFormatting", StripIRCFormatting,
               {
                   {"ForegroundAndBackground", colour + u"4,5red"_s, u"red"_s},
                   {"ThirdDigitIsText", colour + u"12345"_s, u"345"_s},
                   {"CommaWithoutBackground", colour + u"4,x"_s, u"x"_s},
                   {"TwoDigitBackground", colour + u"01,15x"_s, u"x"_s},
                   {"ThirdBackgroundDigitIsText", colour + u"1,234"_s, u"4"_s},
                   {"BareColourCode", colour + u"plain"_s, u"plain"_s},
                   {"ColourRestarts", colour + u"4"_s + colour + u"12x"_s, u"x"_s},
                   {"ControlEndsSequenceAndGoes", colour + u"4\u0002x"_s, u"x"_s},
                   {"BoldUnderlineReverseReset", u"\u0002b\u001fu\u0016r\u000fo"_s, u"buro"_s},
                   {"TabAndLineBreaks", u"a\tb\r\nc"_s, u"abc"_s},
                   {"NulAndOne", QChar(0) + u"a\u0001"_s, u"a"_s},
                   {"CommaOutsideSequence", u"1,2"_s, u"1,2"_s},
                   {"AfterSequenceDigitsAreText", colour + u"4 7"_s, u" 7"_s},
               });
}

} // namespace
