/*
 * Checks the list of RTF control words in both directions, from word to tag and from tag to word,
 * and which tags open a destination. Tags run from 0 to WordCount - 1 without gaps, and a word
 * that is not in the list gets 4095, a tag that has no name.
 */
#include "compose/rtf/RTFControlWordList.h"

#include <gtest/gtest.h>

namespace {

struct TTagCase {
    const char* Name;
    int32_t Tag;
};

// Only the whole word in its exact case matches: "pnlvl" is found, but "pnlvlbl", "fonttblx" and
// "B" are not. Digits belong to the name, so "striked1" is found and "striked" is not.
TEST(RTFControlWordListTest, WordsAreFoundExactlyByTheirLowerCaseSpelling) {
    const TTagCase cases[] = {
        {"ab", 0},
        {"zwnj", 1800},
        {"fonttbl", 542},
        {"colortbl", 293},
        {"rtf", 1330},
        {"u", 1709},
        {"uc", 1710},
        {"plain", 1151},
        {"pnlvl", 1192},
        {"pnlvlbl", 4095},
        {"B", 4095},
        {"", 4095},
        {"clhidemark2007", 243},
        {"striked1", 1480},
        {"striked", 4095},
        {"clhidemark", 4095},
        {"fonttblx", 4095},
        {"zzzz", 4095},
        {"a", 4095},
        {"pntxtb", 1220},
        {"pn", 1156},
        {"ulnone", 1722},
    };
    const TRTFControlWordList list;
    for (const TTagCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(list.GetTagByName(QString::fromLatin1(c.Name)), c.Tag);
    }
}

TEST(RTFControlWordListTest, EveryTagNamesTheWordThatLooksItUp) {
    // Apart from the five names with digits, which a reader of letters never looks up.
    const TRTFControlWordList list;
    int withDigits = 0;
    for (int32_t tag = 0; tag < TRTFControlWordList::WordCount; ++tag) {
        const QString name = list.GetNameByTag(tag);
        // The assertion has to come first, because back() may not be called on an empty name.
        ASSERT_FALSE(name.isEmpty()) << tag;
        if (name.back().isDigit()) {
            ++withDigits;
            continue;
        }
        EXPECT_EQ(list.GetTagByName(name), tag) << name.toStdString();
    }
    EXPECT_EQ(withDigits, 5);
}

TEST(RTFControlWordListTest, TagsOutsideTheListHaveNoName) {
    const TRTFControlWordList list;
    // These are one below the first tag, one above the last (zwnj, 1800), and the tag for unknown
    // words.
    for (const int32_t tag : {-1, 1801, 4095}) {
        SCOPED_TRACE(tag);
        EXPECT_TRUE(list.GetNameByTag(tag).isEmpty());
    }
    EXPECT_EQ(list.GetNameByTag(1330), QStringLiteral("rtf"));
}

TEST(RTFControlWordListTest, DestinationsAreTheWordsThatOpenHiddenText) {
    const TRTFControlWordList list;
    for (const char* word : {"fonttbl", "colortbl", "info", "pict", "pn", "pntxtb", "field", "fldinst",
                             "header", "xmlopen", "aftncn"}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(TRTFControlWordList::IsDestinationTag(list.GetTagByName(QString::fromLatin1(word))));
    }
    // "fldrsltx" is not in the list, so this also covers the unknown tag 4095, which must not
    // count as a destination.
    for (const char* word : {"rtf", "b", "par", "fldrsltx", "u", "pard"}) {
        SCOPED_TRACE(word);
        EXPECT_FALSE(TRTFControlWordList::IsDestinationTag(list.GetTagByName(QString::fromLatin1(word))));
    }
}

} // namespace
