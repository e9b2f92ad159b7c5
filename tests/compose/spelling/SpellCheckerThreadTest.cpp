/*
 * Runs a checker thread against the hub's queue and follows tasks from adding to collecting.
 * Adding a task posts a message to the thread, which does the work and posts an answer with the
 * task's ID to the window. The test then copies the result out of the queue by window and ID. The
 * window lives on the test's thread, so a test has to wait with SpinUntil before it reads the
 * answers.
 */
#include "compose/spelling/SpellCheckerThread.h"

#include <atomic>
#include <vector>

#include <gtest/gtest.h>

#include <QStringList>

#include "broker/spelling/HubSpellingQueue.h"
#include "broker/spelling/SpellingMessages.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"

namespace {

struct TAnswer {
    plat::UINT Msg;
    plat::WPARAM TaskID;
};

// The hub's queue posting to a checker thread, and a window on this thread that collects answers.
class SpellCheckerThreadTest : public testing::Test {
protected:
    SpellCheckerThreadTest()
        : FQueue([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              // The queue is built before the thread, so FThread is looked up at each post. While
              // it is still null the post reports failure.
              return FThread != nullptr &&
                     plat::PostThreadMessage(FThread->ThreadID(), aMsg, aWParam, aLParam);
          }),
          FWindow([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) {
              FAnswers.push_back(TAnswer {aMsg, aWParam});
              return plat::LRESULT(0);
          }) {
        FThread = std::make_unique<TSpellCheckerThread>(
            FQueue, QStringList {QStringLiteral("/usr/share/hunspell/")},
            [this](const QStringList& aNames) { FNamesFound = aNames.size(); });
        FThread->Start();
    }

    // Lays the words out as if one character stood between them: Ths, is and wrng get the
    // positions 0, 4 and 7. They start as correct, so a false seen later was set by the check.
    static TWordList Words(const QStringList& aTexts) {
        TWordList list;
        int32_t idx = 0;
        for (const QString& text : aTexts) {
            list.push_back(TWordItem {text, idx, true});
            idx += int32_t(text.size()) + 1;
        }
        return list;
    }

    // Members are destroyed in reverse order, so FThread goes first, while the queue, the window
    // and the counter used by its callback still exist. Keep it last.
    THubSpellingQueue FQueue;
    plat::TMessageReceiver FWindow;
    std::vector<TAnswer> FAnswers;
    std::atomic<int> FNamesFound {0};
    std::unique_ptr<TSpellCheckerThread> FThread;
};

TEST_F(SpellCheckerThreadTest, TasksAreAnsweredInQueueOrderAndCollectedOnce) {
    // Once the thread is idle its first search for dictionaries is over, which the count of names
    // below relies on.
    ASSERT_TRUE(SpinUntil([this] { return FThread->Status() == TSpellCheckerThread::StatusIdle; }));
    EXPECT_GT(FNamesFound.load(), 3);
    TWordList first = Words({QStringLiteral("Ths"), QStringLiteral("is"), QStringLiteral("wrng")});
    TWordList second = Words({QStringLiteral("fine"), QStringLiteral("txt")});
    ASSERT_TRUE(
        FQueue.AddSpellingTask(first, FWindow.Handle(), 1, false, 0, 0, 100, QStringLiteral("en_US")));
    ASSERT_TRUE(
        FQueue.AddSpellingTask(second, FWindow.Handle(), 2, false, 0, 0, 100, QStringLiteral("en_US")));
    ASSERT_TRUE(
        FQueue.AddSpellingTask(QStringLiteral("recieve"), FWindow.Handle(), 3, QStringLiteral("en_US")));
    ASSERT_TRUE(SpinUntil([this] { return FAnswers.size() == 3; }));
    EXPECT_EQ(FAnswers[0].Msg, SCM_WORDLIST_DONE);
    EXPECT_EQ(FAnswers[0].TaskID, 1u);
    EXPECT_EQ(FAnswers[1].TaskID, 2u);
    EXPECT_EQ(FAnswers[2].Msg, SCM_SUGGESTIONS_DONE);

    // The answer carries no words, so the results are fetched here. Collecting takes the task out
    // of the queue: the second copy of task 1 below fails and the count ends at 0.
    ASSERT_TRUE(FQueue.CopyWordListResults(first, FWindow.Handle(), 1));
    EXPECT_FALSE(first[0].Correct);
    EXPECT_TRUE(first[1].Correct);
    EXPECT_FALSE(first[2].Correct);
    ASSERT_TRUE(FQueue.CopyWordListResults(second, FWindow.Handle(), 2));
    EXPECT_TRUE(second[0].Correct);
    EXPECT_FALSE(second[1].Correct);
    QStringList suggestions;
    ASSERT_TRUE(FQueue.CopySuggestResults(suggestions, FWindow.Handle(), 3));
    EXPECT_TRUE(suggestions.contains(QStringLiteral("receive")));
    EXPECT_FALSE(FQueue.CopyWordListResults(first, FWindow.Handle(), 1));
    EXPECT_EQ(FQueue.Count(), 0);
}

TEST_F(SpellCheckerThreadTest, FindingTheDictionariesAgainTellsTheWindow) {
    ASSERT_TRUE(SpinUntil([this] { return FThread->Status() == TSpellCheckerThread::StatusIdle; }));
    // Cleared so that a count above 3 can come from the second search alone.
    FNamesFound = 0;
    ASSERT_TRUE(FQueue.FindDictionaries(FWindow.Handle()));
    ASSERT_TRUE(SpinUntil([this] { return !FAnswers.empty(); }));
    EXPECT_EQ(FAnswers[0].Msg, TSpellCheckerThread::DictionariesFound);
    EXPECT_GT(FNamesFound.load(), 3);
}

} // namespace
