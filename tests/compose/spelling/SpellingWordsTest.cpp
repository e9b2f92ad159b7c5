/*
 * Cuts text into words with their positions and tests which characters separate words. AppendWords
 * adds to the list it is given, counts positions from a start value and returns whether it added
 * anything. Web and mail addresses are left out whole, while the words after them keep their true
 * positions.
 */
#include "compose/spelling/SpellingWords.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Positions count UTF-16 units, as the text is passed on as char16_t. In the web address case the
// address fills 4 to 33 and a space follows at 34, so now stands at 35.
struct TCutCase {
    const char* Name;
    const char16_t* Text;
    const char16_t* Words; // "word@idx" separated by spaces
};

const TCutCase kCutCases[] = {
    {"an apostrophe stays in the word", u"don't stop", u"don't@0 stop@6"},
    {"digits belong to words", u"abc123 x", u"abc123@0 x@7"},
    {"a hyphen separates", u"e-mail", u"e@0 mail@2"},
    {"the multiplication and division signs separate", u"x×y a÷b", u"x@0 y@2 a@4 b@6"},
    {"greek and cyrillic words are whole", u"καλημέρα мир", u"καλημέρα@0 мир@9"},
    {"latin-1 letters are letters, its signs are not", u"café«naïve»", u"café@0 naïve@5"},
    {"punctuation around words", u"(Hello, world!)", u"Hello@1 world@8"},
    {"runs of delimiters add nothing", u"  --  ,, ", u""},
    {"web addresses are skipped", u"see http://exmaple.com/path?q=wrod now", u"see@0 now@35"},
    {"www hosts are skipped", u"at www.exmaple.org.", u"at@0"},
    {"mail addresses are skipped", u"write <joe@exmaple.com>, thanks", u"write@0 thanks@25"},
    {"an at sign alone is no address", u"me @ home", u"me@0 home@5"},
    {"line breaks separate", u"one\ntwo\u2029three", u"one@0 two@4 three@8"},
};

QString Joined(const TWordList& aList) {
    QStringList parts;
    for (const TWordItem& word : aList) {
        // New words have to start as correct, since spelling has not been checked at this point.
        EXPECT_TRUE(word.Correct);
        parts.append(word.Text + u'@' + QString::number(word.Idx));
    }
    return parts.join(u' ');
}

TEST(SpellingWordsTest, CutsTheTextIntoWordsWithTheirPositions) {
    for (const TCutCase& c : kCutCases) {
        SCOPED_TRACE(c.Name);
        TWordList list;
        const bool any = AppendWords(QString::fromUtf16(c.Text), 0, list);
        EXPECT_EQ(Joined(list), QString::fromUtf16(c.Words));
        EXPECT_EQ(any, !list.empty());
    }
}

TEST(SpellingWordsTest, PositionsCountFromTheWindowsStartAndTheListGrows) {
    // The entry already in the list must stay first. The text starts at 1000 in the document, so
    // cd, at 3 within the text, gets 1003.
    TWordList list {TWordItem {QStringLiteral("kept"), 3, false}};
    EXPECT_TRUE(AppendWords(u"ab cd", 1000, list));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Text, QStringLiteral("kept"));
    EXPECT_EQ(list[1].Idx, 1000);
    EXPECT_EQ(list[2].Idx, 1003);
    EXPECT_FALSE(AppendWords(u" ", 0, list));
    EXPECT_EQ(list.size(), 3u);
}

TEST(SpellingWordsTest, TheEdgesOfTheDelimiterRanges) {
    // Each range's first and last code separate words; the codes beside them belong to words.
    for (const char16_t c : {0, 32, 38, 40, 47, 58, 64, 91, 96, 123, 126, 160, 191, 215, 247}) {
        SCOPED_TRACE(int(c));
        EXPECT_TRUE(IsWordDelimiter(c));
    }
    // 39 and 0x2019 are the straight and the typographic apostrophe, and both belong to words.
    for (const char16_t c :
         {39, 48, 57, 65, 90, 97, 122, 127, 159, 192, 214, 216, 246, 248, 255, 256, 0x2019}) {
        SCOPED_TRACE(int(c));
        EXPECT_FALSE(IsWordDelimiter(c));
    }
}

} // namespace
