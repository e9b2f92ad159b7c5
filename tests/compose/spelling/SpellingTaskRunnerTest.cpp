/*
 * Runs the three kinds of spelling task directly on the calling thread, without queue or messages.
 * RunSpellingTask loads the language named in the task into the checker and writes its results
 * into the task's own word list. The words start as correct, so a word that was never reached
 * looks the same as one that passed. The callback passed along tells the runner whether to stop.
 */
#include "compose/spelling/SpellingTaskRunner.h"

#include <gtest/gtest.h>

#include "broker/spelling/SpellingTask_NextWord.h"
#include "broker/spelling/SpellingTask_Suggestions.h"
#include "broker/spelling/SpellingTask_WordList.h"
#include "compose/spelling/SpellChecker.h"
#include "support/Printers.h"

namespace {

bool NeverTerminated() {
    return false;
}

class SpellingTaskRunnerTest : public testing::Test {
protected:
    SpellingTaskRunnerTest() { FChecker.SetDicPaths({QStringLiteral("/usr/share/hunspell/")}); }

    static TWordList Words(std::initializer_list<std::pair<const char*, int32_t>> aWords) {
        TWordList list;
        for (const auto& [text, idx] : aWords) {
            list.push_back(TWordItem {QString::fromUtf8(text), idx, true});
        }
        return list;
    }

    TSpellChecker FChecker;
};

// The word at 5000 is misspelt but lies beyond the end at 2000, so it keeps the mark it started
// with. The word at 2000 is spelt correctly and passes whether it is checked or not.
TEST_F(SpellingTaskRunnerTest, AWordListTaskChecksOnlyTheWordsTouchingItsRange) {
    TSpellingTask_WordList task;
    task.Language = QStringLiteral("en_US");
    task.WordList = Words({{"wrnog", 0}, {"spleling", 10}, {"mistkae", 5000}, {"fine", 2000}});
    task.WordListStart = 0;
    task.WordListEnd = 2000;
    RunSpellingTask(FChecker, task, NeverTerminated);
    EXPECT_FALSE(task.WordList[0].Correct);
    EXPECT_FALSE(task.WordList[1].Correct);
    EXPECT_TRUE(task.WordList[2].Correct);
    EXPECT_TRUE(task.WordList[3].Correct);
}

TEST_F(SpellingTaskRunnerTest, ANextWordTaskFindsTheFirstMisspeltWordEndingAfterItsPosition) {
    struct TCase {
        int32_t WordIdx;
        int Misspelt; // index of the word marked, or -1
    };
    // A word's end is its position plus its length. At 12, xqz (10 to 13) still ends later and is
    // marked. At 13 it no longer does, fine is correct, and qzxw (20 to 24) is marked. At 24 qzxw
    // has ended too, so nothing is marked.
    for (const TCase c : {TCase {12, 1}, TCase {13, 3}, TCase {0, 1}, TCase {24, -1}}) {
        SCOPED_TRACE(c.WordIdx);
        TSpellingTask_NextWord task;
        task.Language = QStringLiteral("en_US");
        task.WordList = Words({{"good", 0}, {"xqz", 10}, {"fine", 15}, {"qzxw", 20}});
        task.WordIdx = c.WordIdx;
        RunSpellingTask(FChecker, task, NeverTerminated);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(task.WordList[size_t(i)].Correct, i != c.Misspelt) << i;
        }
    }
}

TEST_F(SpellingTaskRunnerTest, ASuggestionsTaskReplacesItsWords) {
    TSpellingTask_Suggestions task;
    task.Language = QStringLiteral("en_US");
    task.MisspelledWord = QStringLiteral("recieve");
    task.WordList = Words({{"stale", 3}});
    RunSpellingTask(FChecker, task, NeverTerminated);
    ASSERT_FALSE(task.WordList.empty());
    EXPECT_EQ(task.WordList.front().Text, QStringLiteral("receive"));
    // Suggestions have no place in the text, so each comes with position 0 and marked as correct.
    for (const TWordItem& word : task.WordList) {
        EXPECT_TRUE(word.Correct);
        EXPECT_EQ(word.Idx, 0);
        EXPECT_NE(word.Text, QStringLiteral("stale"));
    }
}

TEST_F(SpellingTaskRunnerTest, ATerminatedRunStopsAndAnUnknownLanguageKeepsTheDictionary) {
    TSpellingTask_WordList task;
    task.Language = QStringLiteral("en_US");
    task.WordList = Words({{"wrnog", 0}, {"spleling", 10}});
    // Both words are misspelt, and they stay marked as correct because the run stops before it
    // checks them.
    RunSpellingTask(FChecker, task, [] { return true; });
    EXPECT_TRUE(task.WordList[0].Correct);
    EXPECT_TRUE(task.WordList[1].Correct);

    // No dictionary has this name, so the checker keeps en_US from the run before. The words are
    // still checked, now with that dictionary.
    task.Language = QStringLiteral("zz_ZZ");
    RunSpellingTask(FChecker, task, NeverTerminated);
    EXPECT_EQ(FChecker.Language(), QStringLiteral("en_US"));
    EXPECT_FALSE(task.WordList[0].Correct);
}

} // namespace
