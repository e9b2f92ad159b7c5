#include "i18n/TranslationFile.h"

#include <limits>
#include <ostream>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "i18n/Translations.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

struct TIntegerCase {
    const char* Name;
    const char16_t* Text;
    int32_t Expected;
};

constexpr TIntegerCase IntegerCases[] = {
    {"Plain", u"10", 10},
    {"PlusSign", u"+5", 5},
    {"MinusSign", u"-7", -7},
    {"LeadingZeros", u"0005", 5},
    {"ManyLeadingZeros", u"000000000000000000012", 12},
    {"Largest", u"2147483647", std::numeric_limits<int32_t>::max()},
    {"Smallest", u"-2147483648", std::numeric_limits<int32_t>::min()},
    {"OnePastLargest", u"2147483648", 0},
    {"OnePastSmallest", u"-2147483649", 0},
    {"Huge", u"99999999999", 0},
    {"HugerThan64Bits", u"99999999999999999999999", 0},
    {"Letters", u"abc", 0},
    {"Empty", u"", 0},
    {"SignAlone", u"+", 0},
    {"TwoSigns", u"+-3", 0},
    {"InnerSpace", u"1 2", 0},
    {"Exponent", u"1e3", 0},
    {"ArabicIndicDigit", u"\u0663", 0},
    {"FullWidthDigit", u"\uFF11", 0},
};

class TranslationIntegerTest : public ::testing::TestWithParam<TIntegerCase> {};

TEST_P(TranslationIntegerTest, ReadsOnlySignAndDecimalDigitsInRange) {
    EXPECT_EQ(ParseTranslationInteger(GetParam().Text), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, TranslationIntegerTest, ::testing::ValuesIn(IntegerCases),
                         [](const ::testing::TestParamInfo<TIntegerCase>& aInfo) {
                             return aInfo.param.Name;
                         });

// A language whose every text and field is marked, so a test sees exactly what a line changed.
class TMarkedLanguage : public TTranslations {
public:
    TMarkedLanguage() {
        SetLangName(u"before"_s);
        SetLangCode(77);
        SetLangSubCode(7);
        for (int32_t i = 0; i < TranslationItemCount; ++i)
            SetItem(i, u"old"_s);
    }

    // The numbers of the texts that no longer read "old".
    [[nodiscard]] QList<int32_t> ChangedItems() const {
        QList<int32_t> changed;
        for (int32_t i = 0; i < TranslationItemCount; ++i) {
            if (GetItem(i) != u"old"_s)
                changed.append(i);
        }
        return changed;
    }
};

struct TLineCase {
    const char* Name;
    QByteArray Data;
    QList<int32_t> Changed;
    QString Text; // of the first changed number
    QString LangName {u"before"_s};
    int32_t LangCode {77};
    int32_t LangSubCode {7};
};

const TLineCase LineCases[] = {
    {"NumberAndWordWithSpaces", "  5 =  word  \r\n", {4}, u"word"_s},
    {"PlusSignedNumber", "+5=word\r\n", {4}, u"word"_s},
    {"NumberZeroIsOutside", "0=word\r\n", {}, {}},
    {"NumberPastTheLastIsOutside", "1886=word\r\n", {}, {}},
    {"NegativeNumberIsOutside", "-1=word\r\n", {}, {}},
    {"SignAloneIsOutside", "+=word\r\n", {}, {}},
    {"LastNumberWithEmptyValue", "1885=\r\n", {1884}, QString()},
    {"ValueKeepsFurtherEquals", "7=a=b\r\n", {6}, u"a=b"_s},
    {"LaterLineWins", "12=first\r\n12=second\r\n", {11}, u"second"_s},
    {"TabsAndControlsAreTrimmed", "\t3\t=\tx\x01\r\n", {2}, u"x"_s},
    {"InnerSpacesStay", "3=a  b\r\n", {2}, u"a  b"_s},
    {"LineStartingWithEquals", "=word\r\n", {}, {}},
    {"LineWithoutEquals", "5 word\r\n", {}, {}},
    {"EmptyLines", "\r\n\r\n\n\r", {}, {}},
    {"WordKeyIsIgnored", "five=word\r\n", {}, {}},
    {"NumberWithLettersIsIgnored", "5a=word\r\n", {}, {}},
    {"LineFeedOnly", "1=a\n2=b\n", {0, 1}, u"a"_s},
    {"CarriageReturnOnly", "1=a\r2=b\r", {0, 1}, u"a"_s},
    {"NoEndAfterLastLine", "2=last", {1}, u"last"_s},
    {"ByteOrderMarkIsSkipped",
     "\xEF\xBB\xBF"
     "1=a\r\n",
     {0},
     u"a"_s},
    {"UnicodeText",
     "1=T\xC3\xA9l\xC3\xA9"
     "charger \xE2\x82\xAC\r\n",
     {0},
     u"Télécharger €"_s},
    {"BadUtf8BecomesReplacement",
     "1=a\xFF"
     "b\r\n",
     {0},
     u"a\uFFFDb"_s},
    {"LangName", "langname= Deutsch \r\n", {}, {}, u"Deutsch"_s},
    {"LangCodeInAnyCase", "LangCode=10\r\n", {}, {}, u"before"_s, 10},
    {"LangCodeOfLetters", "LANGCODE=ten\r\n", {}, {}, u"before"_s, 0},
    {"LangCodeTooLarge", "langcode=99999999999\r\n", {}, {}, u"before"_s, 0},
    {"LangSubCode", "langsubcode=-3\r\n", {}, {}, u"before"_s, 77, -3},
    {"LangIdIsNotRead", "langid=5\r\n", {}, {}},
};

void PrintTo(const TLineCase& aCase, std::ostream* aStream) {
    *aStream << aCase.Name;
}

class TranslationLineTest : public ::testing::TestWithParam<TLineCase> {};

TEST_P(TranslationLineTest, AppliesExactlyWhatTheLineSays) {
    const TLineCase& line = GetParam();
    TMarkedLanguage language;
    ApplyTranslationData(line.Data, language);
    EXPECT_EQ(language.ChangedItems(), line.Changed);
    if (!line.Changed.isEmpty()) {
        EXPECT_EQ(language.GetItem(line.Changed.first()), line.Text);
    }
    EXPECT_EQ(language.LangName(), line.LangName);
    EXPECT_EQ(language.LangCode(), line.LangCode);
    EXPECT_EQ(language.LangSubCode(), line.LangSubCode);
    EXPECT_EQ(language.LangID(), NoLangID);
}

INSTANTIATE_TEST_SUITE_P(Lines, TranslationLineTest, ::testing::ValuesIn(LineCases),
                         [](const ::testing::TestParamInfo<TLineCase>& aInfo) { return aInfo.param.Name; });

class TranslationFileTest : public ::testing::Test {
protected:
    QTemporaryDir FFolder;

    [[nodiscard]] QString PathOf(const QString& aName) const { return FFolder.filePath(aName); }

    [[nodiscard]] QByteArray ReadBytes(const QString& aPath) const {
        QFile file(aPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void WriteBytes(const QString& aPath, const QByteArray& aBytes) const {
        QFile file(aPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(aBytes), aBytes.size());
    }
};

TEST_F(TranslationFileTest, SavedFileHasTheFixedLayout) {
    TTranslations language;
    language.SetLangName(u"Français"_s);
    language.SetLangCode(12);
    language.SetLangSubCode(1);
    language.SetItem(0, u"Premier"_s);
    language.SetItem(1884, u"Dernier"_s);
    const QString path = PathOf(u"fr.tran"_s);
    ASSERT_TRUE(WriteTranslationFile(path, language));

    const QByteArray bytes = ReadBytes(path);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    ASSERT_TRUE(bytes.endsWith("1885=Dernier\r\n"));
    const QList<QByteArray> lines = bytes.mid(3).split('\n');
    ASSERT_EQ(lines.size(), 1889); // 1888 lines, each ended, and nothing after the last end
    EXPECT_TRUE(lines.last().isEmpty());
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        ASSERT_TRUE(lines[i].endsWith('\r')) << i;
    EXPECT_EQ(lines[0], QByteArray("langname=Fran\xC3\xA7"
                                   "ais\r"));
    EXPECT_EQ(lines[1], QByteArray("langcode=12\r"));
    EXPECT_EQ(lines[2], QByteArray("langsubcode=1\r"));
    EXPECT_EQ(lines[3], QByteArray("1=Premier\r"));
    EXPECT_EQ(lines[4], QByteArray("2=\r"));
}

TEST_F(TranslationFileTest, RoundTripKeepsTextsButNotOuterSpacesOrTheId) {
    TTranslations language;
    language.SetLangName(u"Test"_s);
    language.SetLangID(5);
    language.SetLangCode(10);
    for (int32_t i = 0; i < TranslationItemCount; ++i)
        language.SetItem(i, u"Texto número "_s + QString::number(i) + u" = \"x\""_s);
    language.SetItem(91, u" à partir de"_s);
    language.SetItem(1554, u"conexión a "_s);
    const QString path = PathOf(u"es.tran"_s);
    ASSERT_TRUE(WriteTranslationFile(path, language));

    TTranslations reloaded;
    ASSERT_TRUE(ReadTranslationFile(path, reloaded));
    EXPECT_EQ(reloaded.LangName(), u"Test"_s);
    EXPECT_EQ(reloaded.LangID(), NoLangID);
    EXPECT_EQ(reloaded.LangCode(), 10);
    EXPECT_EQ(reloaded.GetItem(91), u"à partir de"_s);
    EXPECT_EQ(reloaded.GetItem(1554), u"conexión a"_s);
    for (int32_t i = 0; i < TranslationItemCount; ++i) {
        if (i != 91 && i != 1554) {
            ASSERT_EQ(reloaded.GetItem(i), language.GetItem(i)) << i;
        }
    }
}

TEST_F(TranslationFileTest, LineBreakInsideATextCannotForgeAnotherLine) {
    TTranslations language;
    language.SetLangName(u"Name\r\nlangcode=99"_s);
    language.SetItem(0, u"first\n5=forged"_s);
    language.SetItem(1, u"second\rthird"_s);
    const QString path = PathOf(u"breaks.tran"_s);
    ASSERT_TRUE(WriteTranslationFile(path, language));

    TTranslations reloaded;
    ASSERT_TRUE(ReadTranslationFile(path, reloaded));
    EXPECT_EQ(reloaded.LangCode(), 0);
    EXPECT_EQ(reloaded.LangName(), u"Name  langcode=99"_s);
    EXPECT_EQ(reloaded.GetItem(0), u"first 5=forged"_s);
    EXPECT_EQ(reloaded.GetItem(1), u"second third"_s);
    EXPECT_TRUE(reloaded.GetItem(4).isEmpty());
}

TEST_F(TranslationFileTest, FileWithAndWithoutByteOrderMarkReadTheSame) {
    const QByteArray body = "langname=X\r\nlangcode=12\r\n1=Un\r\n2=Deux\r\n";
    WriteBytes(PathOf(u"bom.tran"_s), "\xEF\xBB\xBF" + body);
    WriteBytes(PathOf(u"plain.tran"_s), body);
    TTranslations withMark;
    TTranslations withoutMark;
    ASSERT_TRUE(ReadTranslationFile(PathOf(u"bom.tran"_s), withMark));
    ASSERT_TRUE(ReadTranslationFile(PathOf(u"plain.tran"_s), withoutMark));
    for (const TTranslations* language : {&withMark, &withoutMark}) {
        EXPECT_EQ(language->LangName(), u"X"_s);
        EXPECT_EQ(language->LangCode(), 12);
        EXPECT_EQ(language->GetItem(0), u"Un"_s);
        EXPECT_EQ(language->GetItem(1), u"Deux"_s);
    }
}

TEST_F(TranslationFileTest, UnreadableFilesFailAndChangeNothing) {
    WriteBytes(PathOf(u"huge.tran"_s), "1=changed\r\n" + QByteArray(MaxTranslationFileSize, 'x'));
    ASSERT_TRUE(QDir(FFolder.path()).mkdir(u"folder.tran"_s));
    const struct {
        const char* Name;
        QString Path;
    } cases[] = {
        {"Missing", PathOf(u"missing.tran"_s)},
        {"EmptyPath", QString()},
        {"Folder", PathOf(u"folder.tran"_s)},
        {"LargerThanTheCap", PathOf(u"huge.tran"_s)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        TTranslations language;
        language.SetItem(0, u"kept"_s);
        EXPECT_FALSE(ReadTranslationFile(row.Path, language));
        EXPECT_EQ(language.GetItem(0), u"kept"_s);
    }
}

TEST_F(TranslationFileTest, EmptyFileReadsAsNothingToChange) {
    WriteBytes(PathOf(u"empty.tran"_s), QByteArray());
    TTranslations language;
    language.SetItem(0, u"kept"_s);
    EXPECT_TRUE(ReadTranslationFile(PathOf(u"empty.tran"_s), language));
    EXPECT_EQ(language.GetItem(0), u"kept"_s);
}

TEST_F(TranslationFileTest, SavingReplacesAFileAndFailsWhereNoFileCanBe) {
    const QString path = PathOf(u"old.tran"_s);
    WriteBytes(path, QByteArray(100000, 'z'));
    TTranslations language;
    language.SetItem(0, u"new"_s);
    ASSERT_TRUE(WriteTranslationFile(path, language));
    EXPECT_FALSE(ReadBytes(path).contains('z'));

    EXPECT_FALSE(WriteTranslationFile(PathOf(u"no/such/folder.tran"_s), language));
    EXPECT_FALSE(WriteTranslationFile(QString(), language));
}

} // namespace
