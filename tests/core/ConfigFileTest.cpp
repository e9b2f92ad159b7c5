#include "core/ConfigFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"

namespace {

class ConfigFileTest : public ::testing::Test {
protected:
    QString Path(const QString& aName = QStringLiteral("settings.cfg")) const { return FDir.filePath(aName); }

    void WriteBytes(const QByteArray& aBytes) const {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(aBytes), aBytes.size());
    }

    QByteArray ReadBytes() const {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir FDir;
};

const QString Default = QStringLiteral("<default>");

struct TLoadCase {
    const char* Name;
    QByteArray File;
    QString Key;
    QString Expected;
};

TEST_F(ConfigFileTest, LoadingSplitsTrimsAndFindsTheFirstPair) {
    const TLoadCase cases[] = {
        {"SpacesAroundNameEqualsAndValue", "  Font \t=  Arial  \r\n", QStringLiteral("Font"),
         QStringLiteral("Arial")},
        {"ValueKeepsLaterEquals", "Query=a=b==c\r\n", QStringLiteral("Query"), QStringLiteral("a=b==c")},
        {"EmptyValueGivesTheDefault", "Empty=\r\n", QStringLiteral("Empty"), Default},
        {"NameCaseOfAsciiLettersIgnored", "HistoryDepth=3\r\n", QStringLiteral("HISTORYdepth"),
         QStringLiteral("3")},
        {"NonAsciiLettersMustMatchExactly", "\xC3\xA9t\xC3\xA9=1\r\n", QStringLiteral("\u00C9T\u00C9"),
         Default},
        {"FirstOfTwoPairsWins", "A=first\r\nB=x\r\na=second\r\n", QStringLiteral("A"),
         QStringLiteral("first")},
        {"LoneLineFeedsEndLines", "A=1\nB=2\nC=3", QStringLiteral("B"), QStringLiteral("2")},
        {"LoneCarriageReturnsEndLines", "A=1\rB=2\rC=3", QStringLiteral("C"), QStringLiteral("3")},
        {"LineWithoutEqualsIsSkipped", "just text\r\nA=1\r\n", QStringLiteral("just text"), Default},
        {"LeadingEqualsGivesAnUnreadablePair", "=orphan\r\nA=1\r\n", QString(), Default},
        {"NoBreakSpaceIsNotTrimmed", "A=x\xC2\xA0\r\n", QStringLiteral("A"), QStringLiteral("x\u00A0")},
        {"Utf8ByteOrderMark",
         "\xEF\xBB\xBF"
         "Name=\xE2\x82\xAC\r\n",
         QStringLiteral("Name"), QStringLiteral("\u20AC")},
        {"Utf16LittleEndianByteOrderMark", QByteArray("\xFF\xFEN\0=\0\xAC\x20\r\0\n\0", 12),
         QStringLiteral("N"), QStringLiteral("\u20AC")},
        {"Utf16BigEndianByteOrderMark", QByteArray("\xFE\xFF\0N\0=\x20\xAC", 8), QStringLiteral("N"),
         QStringLiteral("\u20AC")},
    };
    for (const TLoadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes(c.File);
        TConfigFile config;
        ASSERT_TRUE(config.LoadFromFile(Path()));
        EXPECT_EQ(config.ReadString(c.Key, Default), c.Expected);
    }
}

TEST_F(ConfigFileTest, LoadingFailsWithoutAnyPair) {
    const struct {
        const char* Name;
        const char* File;
    } cases[] = {
        {"EmptyFile", ""},
        {"NoLineHoldsEquals", "alpha\r\nbeta\r\n"},
        {"OnlyBlankLines", "\r\n   \r\n\t\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes(c.File);
        TConfigFile config;
        config.WriteString(QStringLiteral("Before"), QStringLiteral("1"));
        EXPECT_FALSE(config.LoadFromFile(Path()));
        EXPECT_EQ(config.ReadString(QStringLiteral("Before"), Default), Default) << "pairs are replaced";
    }
}

TEST_F(ConfigFileTest, LoadingAMissingFileKeepsThePairs) {
    TConfigFile config;
    config.WriteString(QStringLiteral("Kept"), QStringLiteral("yes"));
    EXPECT_FALSE(config.LoadFromFile(Path(QStringLiteral("absent.cfg"))));
    EXPECT_EQ(config.ReadString(QStringLiteral("Kept"), Default), QStringLiteral("yes"));
}

TEST_F(ConfigFileTest, ReadIntegerAcceptsOnlySignedDecimalIn32Bits) {
    const struct {
        const char* Name;
        QString Stored;
        int32_t Expected;
    } cases[] = {
        {"LeadingZeros", QStringLiteral("007"), 7},
        {"PlusSign", QStringLiteral("+5"), 5},
        {"Negative", QStringLiteral("-12"), -12},
        {"Highest", QStringLiteral("2147483647"), 2147483647},
        {"Lowest", QStringLiteral("-2147483648"), INT32_MIN},
        {"AboveRange", QStringLiteral("2147483648"), -99},
        {"BelowRange", QStringLiteral("-2147483649"), -99},
        {"FarAboveRange", QStringLiteral("99999999999999999999999"), -99},
        {"Exponent", QStringLiteral("1e3"), -99},
        {"HexPrefix", QStringLiteral("0x10"), -99},
        {"TrailingLetter", QStringLiteral("12a"), -99},
        {"LoneMinus", QStringLiteral("-"), -99},
        {"LonePlus", QStringLiteral("+"), -99},
        {"DoubleSign", QStringLiteral("--1"), -99},
        {"InnerSpace", QStringLiteral("1 2"), -99},
        {"Empty", QString(), -99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TConfigFile config;
        config.WriteString(QStringLiteral("N"), c.Stored);
        EXPECT_EQ(config.ReadInteger(QStringLiteral("n"), -99), c.Expected);
    }
    EXPECT_EQ(TConfigFile().ReadInteger(QStringLiteral("N"), 42), 42) << "missing name";
}

TEST_F(ConfigFileTest, ReadBoolAcceptsOnlyTrueAndFalseInAnyCase) {
    const struct {
        const char* Name;
        QString Stored;
        bool Default;
        bool Expected;
    } cases[] = {
        {.Name = "UpperTrue", .Stored = QStringLiteral("TRUE"), .Default = false, .Expected = true},
        {.Name = "MixedFalse", .Stored = QStringLiteral("fAlSe"), .Default = true, .Expected = false},
        {.Name = "One", .Stored = QStringLiteral("1"), .Default = false, .Expected = false},
        {.Name = "OneWithTrueDefault", .Stored = QStringLiteral("1"), .Default = true, .Expected = true},
        {.Name = "Yes", .Stored = QStringLiteral("yes"), .Default = false, .Expected = false},
        {.Name = "On", .Stored = QStringLiteral("on"), .Default = true, .Expected = true},
        {.Name = "TruePrefix", .Stored = QStringLiteral("truely"), .Default = false, .Expected = false},
        {.Name = "Empty", .Stored = QString(), .Default = true, .Expected = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TConfigFile config;
        config.WriteString(QStringLiteral("B"), c.Stored);
        EXPECT_EQ(config.ReadBool(QStringLiteral("B"), c.Default), c.Expected);
    }
}

TEST_F(ConfigFileTest, SavedFileHasOneCrLfLinePerPairInWritingOrder) {
    TConfigFile config;
    config.WriteString(QStringLiteral("DownloadsDir"), QStringLiteral("/home/u/T\u00E9l\u00E9chargements"));
    config.WriteBool(QStringLiteral("AskOpenLink"), true);
    config.WriteBool(QStringLiteral("LoadExternalLinks"), false);
    config.WriteString(QString(), QStringLiteral("nameless"));
    config.WriteInteger(QStringLiteral("Offset"), -5);
    config.WriteString(QStringLiteral("Url"), QStringLiteral("a=b"));
    ASSERT_TRUE(config.SaveToFile(Path()));
    EXPECT_EQ(ReadBytes(), QByteArray("DownloadsDir=/home/u/T\xC3\xA9l\xC3\xA9"
                                      "chargements\r\n"
                                      "AskOpenLink=True\r\n"
                                      "LoadExternalLinks=False\r\n"
                                      "Offset=-5\r\n"
                                      "Url=a=b\r\n"));
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList {QStringLiteral("settings.cfg")})
        << "no temporary file is left behind";
}

TEST_F(ConfigFileTest, SavingReplacesTheWholeFile) {
    WriteBytes("Old=1\r\nLonger=line that must disappear\r\n");
    TConfigFile config;
    config.WriteInteger(QStringLiteral("New"), 2);
    ASSERT_TRUE(config.SaveToFile(Path()));
    EXPECT_EQ(ReadBytes(), QByteArray("New=2\r\n"));
}

TEST_F(ConfigFileTest, SavingNothingAnswersFalseAndTouchesNoFile) {
    TConfigFile empty;
    EXPECT_FALSE(empty.SaveToFile(Path()));
    EXPECT_FALSE(QFile::exists(Path()));

    WriteBytes("Keep=1\r\n");
    TConfigFile onlyNameless;
    onlyNameless.WriteString(QString(), QStringLiteral("x"));
    EXPECT_FALSE(onlyNameless.SaveToFile(Path()));
    EXPECT_EQ(ReadBytes(), QByteArray("Keep=1\r\n")) << "a save that writes no line keeps the old file";
}

TEST_F(ConfigFileTest, SavingIntoAMissingFolderFails) {
    TConfigFile config;
    config.WriteInteger(QStringLiteral("A"), 1);
    EXPECT_FALSE(config.SaveToFile(FDir.filePath(QStringLiteral("no/such/folder/settings.cfg"))));
}

TEST_F(ConfigFileTest, PairsThatCannotBeReadBackAsWrittenAreNotAdded) {
    TConfigFile config;
    config.WriteString(QStringLiteral("UserAgent"), QStringLiteral("x\r\nProxy_Server=evil.example"));
    config.WriteString(QStringLiteral("Home\nPage"), QStringLiteral("y"));
    config.WriteString(QStringLiteral("Proxy_Port=1"), QStringLiteral("z"));
    config.WriteString(QStringLiteral("Kept"), QStringLiteral("ok"));
    ASSERT_TRUE(config.SaveToFile(Path()));

    TConfigFile loaded;
    ASSERT_TRUE(loaded.LoadFromFile(Path()));
    EXPECT_EQ(loaded.ReadString(QStringLiteral("UserAgent"), Default), Default);
    EXPECT_EQ(loaded.ReadString(QStringLiteral("Proxy_Server"), Default), Default);
    EXPECT_EQ(loaded.ReadString(QStringLiteral("Proxy_Port"), Default), Default);
    EXPECT_EQ(loaded.ReadString(QStringLiteral("Kept"), Default), QStringLiteral("ok"));
}

TEST_F(ConfigFileTest, TypedValuesSurviveASaveAndLoad) {
    const TDateTime stamp = 43838.0 + (13 * 3600 + 5 * 60 + 9.25) / 86400.0; // 2020-01-08 13:05:09.250
    TConfigFile config;
    config.WriteString(QStringLiteral("Padded"), QStringLiteral("  spaced  "));
    config.WriteInteger(QStringLiteral("Lowest"), INT32_MIN);
    config.WriteBool(QStringLiteral("Flag"), true);
    config.WriteDateTime(QStringLiteral("When"), stamp);
    config.WriteDateTime(QStringLiteral("Never"), 0);
    ASSERT_TRUE(config.SaveToFile(Path()));

    TConfigFile loaded;
    ASSERT_TRUE(loaded.LoadFromFile(Path()));
    EXPECT_EQ(loaded.ReadString(QStringLiteral("Padded"), Default), QStringLiteral("spaced"));
    EXPECT_EQ(loaded.ReadInteger(QStringLiteral("Lowest"), 0), INT32_MIN);
    EXPECT_TRUE(loaded.ReadBool(QStringLiteral("Flag"), false));
    EXPECT_EQ(loaded.ReadString(QStringLiteral("When"), Default), QStringLiteral("080107E40D0509FA"));
    EXPECT_NEAR(loaded.ReadDateTime(QStringLiteral("When"), -1), stamp, 0.5 / 86400000.0);
    EXPECT_EQ(loaded.ReadDateTime(QStringLiteral("Never"), -1), 0);
}

TEST_F(ConfigFileTest, ReadDateTimeRefusesTextThatIsNotHex) {
    TConfigFile config;
    config.WriteString(QStringLiteral("Stamp"), QStringLiteral("080107E40D0509FZ"));
    config.WriteString(QStringLiteral("Spaced"), QStringLiteral("080107E4 0D0509FA"));
    EXPECT_EQ(config.ReadDateTime(QStringLiteral("Stamp"), 7.5), 7.5);
    EXPECT_EQ(config.ReadDateTime(QStringLiteral("Spaced"), 7.5), 7.5);
    EXPECT_EQ(config.ReadDateTime(QStringLiteral("Missing"), 7.5), 7.5);
}

} // namespace
