#include "compose/spelling/SpellChecker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/Printers.h"

namespace {

const QString kSystemFolder = QStringLiteral("/usr/share/hunspell/");

void WriteFile(const QString& aPath, const QByteArray& aBytes) {
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << aPath.toStdString();
    ASSERT_EQ(file.write(aBytes), aBytes.size());
}

// A small dictionary in ISO 8859-1, its words in that encoding.
void WriteLatinDictionary(const QString& aFolder, const QString& aName, const QByteArray& aEncoding) {
    WriteFile(aFolder + aName + QStringLiteral(".aff"),
              "SET " + aEncoding + "\nTRY esianrtolcdugmphbyfvkwz\xe9\xe7\xef\n");
    WriteFile(aFolder + aName + QStringLiteral(".dic"), QByteArray("3\ncaf\xe9\ngar\xe7on\nna\xefve\n"));
}

class SpellCheckerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FUserDir.isValid());
        FUserFolder = FUserDir.path() + u'/';
        FChecker.SetDicPaths({FUserFolder, kSystemFolder});
    }

    QTemporaryDir FUserDir;
    QString FUserFolder;
    TSpellChecker FChecker;
};

TEST_F(SpellCheckerTest, ChecksAndSuggestsInEnglish) {
    FChecker.SetLanguage(QStringLiteral("en_US"));
    ASSERT_TRUE(FChecker.Initialized());
    EXPECT_EQ(FChecker.Language(), QStringLiteral("en_US"));
    for (const char* word : {"hello", "don't", "Paris", "colour"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(FChecker.CheckSpelling(QString::fromLatin1(word)), std::string(word) != "colour");
    }
    QStringList suggestions {QStringLiteral("old")};
    EXPECT_TRUE(FChecker.GetSuggestions(QStringLiteral("helo"), suggestions));
    EXPECT_TRUE(suggestions.contains(QStringLiteral("hello"))) << suggestions.join(u',').toStdString();
    EXPECT_FALSE(suggestions.contains(QStringLiteral("old")));
}

TEST_F(SpellCheckerTest, AnAddedWordIsAcceptedAlsoByTheNextChecker) {
    FChecker.SetLanguage(QStringLiteral("en_US"));
    ASSERT_FALSE(FChecker.CheckSpelling(QStringLiteral("Corvalune")));
    ASSERT_TRUE(FChecker.AddToDictionary(QStringLiteral("Corvalune")));
    ASSERT_TRUE(FChecker.AddToDictionary(QStringLiteral("Zorbliq")));
    EXPECT_TRUE(FChecker.CheckSpelling(QStringLiteral("Corvalune")));

    TSpellChecker next;
    next.SetDicPaths(FChecker.DicPaths());
    next.SetLanguage(QStringLiteral("en_US"));
    EXPECT_TRUE(next.CheckSpelling(QStringLiteral("Corvalune")));
    EXPECT_TRUE(next.CheckSpelling(QStringLiteral("Zorbliq")));
    // Another language does not take the word.
    next.SetLanguage(QStringLiteral("fr_FR"));
    ASSERT_EQ(next.Language(), QStringLiteral("fr_FR"));
    EXPECT_FALSE(next.CheckSpelling(QStringLiteral("Zorbliq")));
}

TEST_F(SpellCheckerTest, WordsThatWouldBreakTheWordFileAreNotAdded) {
    FChecker.SetLanguage(QStringLiteral("en_US"));
    for (const char* word : {"", "two words", "line\nbreak", "a/b"}) {
        SCOPED_TRACE(word);
        EXPECT_FALSE(FChecker.AddToDictionary(QString::fromLatin1(word)));
    }
    EXPECT_FALSE(FChecker.AddToDictionary(QString(101, u'a')));
    TSpellChecker none;
    EXPECT_FALSE(none.AddToDictionary(QStringLiteral("word")));
}

TEST_F(SpellCheckerTest, ADictionaryInLatin1ChecksSuggestsAndAdds) {
    WriteLatinDictionary(FUserFolder, QStringLiteral("xx_LATIN"), "ISO8859-1");
    FChecker.SetLanguage(QStringLiteral("xx_LATIN"));
    ASSERT_TRUE(FChecker.Initialized());
    EXPECT_TRUE(FChecker.CheckSpelling(QStringLiteral("café")));
    EXPECT_TRUE(FChecker.CheckSpelling(QStringLiteral("garçon")));
    EXPECT_FALSE(FChecker.CheckSpelling(QStringLiteral("cafe")));
    // No form in the encoding: misspelt, not a question mark that might match.
    EXPECT_FALSE(FChecker.CheckSpelling(QStringLiteral("caf\u03A9")));
    QStringList suggestions;
    EXPECT_TRUE(FChecker.GetSuggestions(QStringLiteral("naive"), suggestions));
    EXPECT_TRUE(suggestions.contains(QStringLiteral("naïve"))) << suggestions.join(u',').toStdString();
    ASSERT_TRUE(FChecker.AddToDictionary(QStringLiteral("crème")));
    EXPECT_TRUE(FChecker.CheckSpelling(QStringLiteral("crème")));
    EXPECT_FALSE(FChecker.AddToDictionary(QStringLiteral("\u03A9mega")));

    TSpellChecker next;
    next.SetDicPaths(FChecker.DicPaths());
    next.SetLanguage(QStringLiteral("xx_LATIN"));
    EXPECT_TRUE(next.CheckSpelling(QStringLiteral("crème")));
}

TEST_F(SpellCheckerTest, AnEncodingTheTableDoesNotKnowMarksEveryWord) {
    WriteLatinDictionary(FUserFolder, QStringLiteral("xx_ODD"), "MADE-UP-9");
    FChecker.SetLanguage(QStringLiteral("xx_ODD"));
    ASSERT_TRUE(FChecker.Initialized());
    EXPECT_FALSE(FChecker.CheckSpelling(QStringLiteral("garçon")));
    EXPECT_FALSE(FChecker.CheckSpelling(QStringLiteral("naive")));
    QStringList suggestions {QStringLiteral("old")};
    EXPECT_FALSE(FChecker.GetSuggestions(QStringLiteral("naive"), suggestions));
    EXPECT_EQ(suggestions, QStringList {QStringLiteral("old")});
}

TEST_F(SpellCheckerTest, AMissingOrUnsafeLanguageKeepsTheCurrentDictionary) {
    FChecker.SetLanguage(QStringLiteral("en_US"));
    WriteLatinDictionary(FUserFolder, QStringLiteral("evil"), "ISO8859-1");
    for (const QString& name :
         {QStringLiteral("de_XX"), QStringLiteral("../") + FUserDir.path() + QStringLiteral("/evil"),
          QStringLiteral(""), QStringLiteral("/etc/passwd")}) {
        SCOPED_TRACE(name.toStdString());
        FChecker.SetLanguage(name);
        EXPECT_EQ(FChecker.Language(), QStringLiteral("en_US"));
        EXPECT_TRUE(FChecker.CheckSpelling(QStringLiteral("hello")));
    }
    TSpellChecker none;
    none.SetDicPaths({FUserFolder});
    none.SetLanguage(QStringLiteral("en_US"));
    EXPECT_FALSE(none.Initialized());
    EXPECT_FALSE(none.CheckSpelling(QStringLiteral("hello")));
}

TEST_F(SpellCheckerTest, FindsTheNamesWithBothFiles) {
    TSpellChecker checker;
    checker.SetDicPaths({FUserFolder});
    // An empty folder keeps the names found before.
    EXPECT_FALSE(checker.FindDictioneries());
    EXPECT_TRUE(checker.AvlblDics().isEmpty());
    WriteLatinDictionary(FUserFolder, QStringLiteral("xx_LATIN"), "ISO8859-1");
    WriteFile(FUserFolder + QStringLiteral("de_DE.dic"), "1\nHaus\n");
    WriteFile(FUserFolder + QStringLiteral(".dic"), "1\nx\n");
    WriteFile(FUserFolder + QStringLiteral(".aff"), "SET UTF-8\n");
    ASSERT_TRUE(checker.FindDictioneries());
    EXPECT_EQ(checker.AvlblDics(), QStringList {QStringLiteral("xx_LATIN")});

    QTemporaryDir empty;
    checker.SetDicPaths({empty.path() + u'/'});
    EXPECT_FALSE(checker.FindDictioneries());
    EXPECT_EQ(checker.AvlblDics(), QStringList {QStringLiteral("xx_LATIN")});

    checker.SetDicPaths(TSpellChecker::DefaultDicPaths(FUserFolder));
    ASSERT_TRUE(checker.FindDictioneries());
    for (const char* name : {"xx_LATIN", "en_US", "fr_FR", "es_ES"}) {
        EXPECT_TRUE(checker.AvlblDics().contains(QString::fromLatin1(name))) << name;
    }
}

} // namespace
