/*
 * Checks words, asks for suggestions and adds words with dictionaries that lie in two folders: a
 * temporary one filled by the tests and the system's Hunspell folder. A checker first gets its
 * search paths, then a language, and from then on answers for the dictionary loaded last. A
 * language that cannot be loaded leaves the former one in place, so several tests assert the
 * language or the loaded state before they trust an answer. Added words are read back by a second
 * checker with the same paths.
 */
#include "compose/spelling/SpellChecker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/Printers.h"

namespace {

// The tests that use en_US, fr_FR or es_ES need these dictionaries installed on the machine that
// runs them.
const QString kSystemFolder = QStringLiteral("/usr/share/hunspell/");

void WriteFile(const QString& aPath, const QByteArray& aBytes) {
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << aPath.toStdString();
    ASSERT_EQ(file.write(aBytes), aBytes.size());
}

// A small dictionary in ISO 8859-1, its words in that encoding.
void WriteLatinDictionary(const QString& aFolder, const QString& aName, const QByteArray& aEncoding) {
    // The bytes E9, E7 and EF are é, ç and ï in ISO 8859-1. TRY lists the letters Hunspell tries
    // when it builds suggestions, so the ï helps to get from naive to naïve.
    WriteFile(aFolder + aName + QStringLiteral(".aff"),
              "SET " + aEncoding + "\nTRY esianrtolcdugmphbyfvkwz\xe9\xe7\xef\n");
    // A hex escape takes in all hex digits that follow it, so a word with one of the letters a to
    // f right after the escape would need its literal split there. In these three words an o, a v
    // or a line break follows.
    WriteFile(aFolder + aName + QStringLiteral(".dic"), QByteArray("3\ncaf\xe9\ngar\xe7on\nna\xefve\n"));
}

class SpellCheckerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FUserDir.isValid());
        // The slash at the end is needed, as the tests build file names by plain joining: folder,
        // then name, then extension.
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
    // Of these four only the British colour is wrong in en_US. The word don't shows that an
    // apostrophe inside a word is passed on to the dictionary.
    for (const char* word : {"hello", "don't", "Paris", "colour"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(FChecker.CheckSpelling(QString::fromLatin1(word)), std::string(word) != "colour");
    }
    // The list starts with a foreign entry to show that a successful call replaces the content and
    // does not append to it.
    QStringList suggestions {QStringLiteral("old")};
    EXPECT_TRUE(FChecker.GetSuggestions(QStringLiteral("helo"), suggestions));
    EXPECT_TRUE(suggestions.contains(QStringLiteral("hello"))) << suggestions.join(u',').toStdString();
    EXPECT_FALSE(suggestions.contains(QStringLiteral("old")));
}

// A dictionary in UTF-8 takes words of two-, three- and four-byte characters as they are; a word
// with a lone surrogate has no UTF-8 form and is never checked as another word.
TEST_F(SpellCheckerTest, ADictionaryInUTF8ChecksWordsOfEveryCharacterLength) {
    WriteFile(FUserFolder + QStringLiteral("xx_UTF.aff"), "SET UTF-8\n");
    WriteFile(FUserFolder + QStringLiteral("xx_UTF.dic"),
              QStringLiteral("4\n\u00e9l\u00e8ve\n\u6f22\u5b57\ncode\U0001D49Cx\nplain\n").toUtf8());
    FChecker.SetLanguage(QStringLiteral("xx_UTF"));
    ASSERT_TRUE(FChecker.Initialized());
    // U+1D49C is the pair D835 DC9C in UTF-16 and four bytes in UTF-8. The last two rows hold just
    // one half of the pair each. If that half were dropped or replaced on the way to the
    // dictionary, another word would be checked in its place.
    const struct {
        QString Word;
        bool Correct;
    } cases[] = {
        {QStringLiteral("plain"), true},
        {QStringLiteral("\u00e9l\u00e8ve"), true},
        {QStringLiteral("\u6f22\u5b57"), true},
        {QStringLiteral("code\U0001D49Cx"), true},
        {QStringLiteral("\u00e9leve"), false},
        {QStringLiteral("code") + QChar(0xD835) + u'x', false},
        {QStringLiteral("code") + QChar(0xDC9C) + u'x', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Word.toStdString());
        EXPECT_EQ(FChecker.CheckSpelling(c.Word), c.Correct);
    }
    QStringList suggestions;
    ASSERT_TRUE(FChecker.GetSuggestions(QStringLiteral("\u00e9leve"), suggestions));
    EXPECT_TRUE(suggestions.contains(QStringLiteral("\u00e9l\u00e8ve")))
        << suggestions.join(u',').toStdString();
}

TEST_F(SpellCheckerTest, AnAddedWordIsAcceptedAlsoByTheNextChecker) {
    FChecker.SetLanguage(QStringLiteral("en_US"));
    ASSERT_FALSE(FChecker.CheckSpelling(QStringLiteral("Corvalune")));
    ASSERT_TRUE(FChecker.AddToDictionary(QStringLiteral("Corvalune")));
    // A second word is added because it must become an entry of its own: if it ran on from the
    // first one in the stored words, the next checker would find neither.
    ASSERT_TRUE(FChecker.AddToDictionary(QStringLiteral("Zorbliq")));
    EXPECT_TRUE(FChecker.CheckSpelling(QStringLiteral("Corvalune")));

    // This checker shares nothing with the first but the search paths, so the two words have to be
    // stored outside FChecker to be found here.
    TSpellChecker next;
    next.SetDicPaths(FChecker.DicPaths());
    next.SetLanguage(QStringLiteral("en_US"));
    EXPECT_TRUE(next.CheckSpelling(QStringLiteral("Corvalune")));
    EXPECT_TRUE(next.CheckSpelling(QStringLiteral("Zorbliq")));
    // Another language does not take the word.
    next.SetLanguage(QStringLiteral("fr_FR"));
    // Needed before the next check: had French failed to load, the checker would still hold en_US
    // and accept the word, and the failure would seem to come from mixed languages.
    ASSERT_EQ(next.Language(), QStringLiteral("fr_FR"));
    EXPECT_FALSE(next.CheckSpelling(QStringLiteral("Zorbliq")));
}

TEST_F(SpellCheckerTest, WordsThatWouldBreakTheWordFileAreNotAdded) {
    FChecker.SetLanguage(QStringLiteral("en_US"));
    // A word file holds one word on each line, and in Hunspell's format a slash starts the affix
    // flags, so a/b would be read back as the word a with the flag b.
    for (const char* word : {"", "two words", "line\nbreak", "a/b"}) {
        SCOPED_TRACE(word);
        EXPECT_FALSE(FChecker.AddToDictionary(QString::fromLatin1(word)));
    }
    // 101 characters are too many for one word. The longest length that is accepted is not tested
    // here.
    EXPECT_FALSE(FChecker.AddToDictionary(QString(101, u'a')));
    // Without a language loaded there is no dictionary the word could belong to, so adding fails.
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
    // Omega has no byte in ISO 8859-1, so the word could not be stored in the dictionary's
    // encoding and is refused.
    EXPECT_FALSE(FChecker.AddToDictionary(QStringLiteral("\u03A9mega")));

    // Reading crème back with a new checker shows that the stored word and the dictionary agree on
    // the encoding.
    TSpellChecker next;
    next.SetDicPaths(FChecker.DicPaths());
    next.SetLanguage(QStringLiteral("xx_LATIN"));
    EXPECT_TRUE(next.CheckSpelling(QStringLiteral("crème")));
}

// The dictionary loads, but no word can be turned into its encoding. So garçon is marked wrong
// although the .dic file lists it, and so is naive, which is plain ASCII. A failed request for
// suggestions leaves the caller's list as it was, unlike a successful one.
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
        // The name alone would not show that the dictionary survived, so a word is checked after
        // it as well.
        EXPECT_EQ(FChecker.Language(), QStringLiteral("en_US"));
        EXPECT_TRUE(FChecker.CheckSpelling(QStringLiteral("hello")));
    }
    // With the user folder as its one path this checker finds no en_US and has no former
    // dictionary to keep, so it marks even hello as wrong.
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
    // None of these files may add a name: de_DE has no .aff file, and the last two form a pair
    // whose base name is empty. That leaves xx_LATIN.
    WriteFile(FUserFolder + QStringLiteral("de_DE.dic"), "1\nHaus\n");
    WriteFile(FUserFolder + QStringLiteral(".dic"), "1\nx\n");
    WriteFile(FUserFolder + QStringLiteral(".aff"), "SET UTF-8\n");
    ASSERT_TRUE(checker.FindDictioneries());
    EXPECT_EQ(checker.AvlblDics(), QStringList {QStringLiteral("xx_LATIN")});

    // A search that finds nothing returns false and keeps the former list, so the names can belong
    // to folders that are no longer searched.
    QTemporaryDir empty;
    checker.SetDicPaths({empty.path() + u'/'});
    EXPECT_FALSE(checker.FindDictioneries());
    EXPECT_EQ(checker.AvlblDics(), QStringList {QStringLiteral("xx_LATIN")});

    // The default paths must cover both places: xx_LATIN exists just in the user folder, while the
    // other three names come from the system's dictionaries.
    checker.SetDicPaths(TSpellChecker::DefaultDicPaths(FUserFolder));
    ASSERT_TRUE(checker.FindDictioneries());
    for (const char* name : {"xx_LATIN", "en_US", "fr_FR", "es_ES"}) {
        EXPECT_TRUE(checker.AvlblDics().contains(QString::fromLatin1(name))) << name;
    }
}

} // namespace
