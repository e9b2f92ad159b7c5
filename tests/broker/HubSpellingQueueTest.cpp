// The hub's queue of spelling tasks between editor windows and the spell checker's thread.
#include "broker/spelling/HubSpellingQueue.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "broker/spelling/SpellingMessages.h"
#include "broker/spelling/SpellingTask_NextWord.h"
#include "broker/spelling/SpellingTask_Suggestions.h"
#include "broker/spelling/SpellingTask_WordList.h"
#include "platform/base/Event.h"
#include "platform/base/Messages.h"
#include "platform/base/Thread.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// Tests the queue that keeps spelling tasks from the moment a window adds them until it collects
// the results. A task is known by its window handle and task id and goes from pending to completed
// to collected; only collecting removes it. The fixture's tests play the checker on their own
// thread through CheckNext, so the state between two steps can be looked at, while the last test
// sets a real checker thread against several editor threads. Words numbers its texts from 0 and
// marks them as not correct, so a word found correct later owes that to the checker.
TWordList Words(const QStringList& aTexts) {
    TWordList words;
    for (int32_t i = 0; i < aTexts.size(); ++i)
        words.push_back({.Text = aTexts[i], .Idx = i, .Correct = false});
    return words;
}

// What the checker decides: a word with an "x" is misspelled; a misspelled word gets two
// suggestions.
void Check(TSpellingTask& aTask) {
    // Suggestions travel back in WordList, the list that carries the words in the other kinds of
    // task: "wrod" comes back as "wrod1" and "wrod2".
    if (const auto* suggestions = dynamic_cast<const TSpellingTask_Suggestions*>(&aTask)) {
        aTask.WordList = Words({suggestions->MisspelledWord + u"1"_s, suggestions->MisspelledWord + u"2"_s});
        return;
    }
    for (TWordItem& word : aTask.WordList)
        word.Correct = !word.Text.contains(u'x');
}

// A queue whose messages to the checker are only counted.
class SpellingQueue : public ::testing::Test {
protected:
    // Takes the next task as the checker does, checks it and writes the results back.
    bool CheckNext() {
        std::unique_ptr<TSpellingTask> task;
        // False when no task is pending. Taking a task does not remove it or change its state.
        if (!Queue.GetNextSpellingTask(task))
            return false;
        // The verdicts are written to a copy and reach the queue only through
        // SetSpellingTaskCompleted.
        Check(*task);
        return Queue.SetSpellingTaskCompleted(*task);
    }

    int Posted = 0;
    THubSpellingQueue Queue {[this](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) {
        if (aMsg == SCM_TASK_QUEUED)
            ++Posted;
        return true;
    }};
};

TEST_F(SpellingQueue, EveryTaskTellsTheCheckerAndIsHandedOutUntilCompleted) {
    // 7 is the window handle and the number after it the task id. With false the task is a word
    // list and the last two numbers are its start and end; with true it is a next-word task and
    // the number after the flag is its word index.
    ASSERT_TRUE(Queue.AddSpellingTask(Words({u"one"_s}), 7, 1, false, 0, 0, 1, u"en_US"_s));
    ASSERT_TRUE(Queue.AddSpellingTask(Words({u"two"_s}), 7, 2, false, 0, 0, 1, u"en_US"_s));
    EXPECT_EQ(Posted, 2);

    // Neither round completes the task, so the second one gets the same task again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<TSpellingTask> task;
        ASSERT_TRUE(Queue.GetNextSpellingTask(task));
        EXPECT_EQ(task->TaskID, 1U) << "the first queued task, while it is pending";
        EXPECT_EQ(task->Kind(), TSpellingTask::TKind::WordList);
        EXPECT_EQ(task->Language, u"en_US"_s);
    }
    ASSERT_TRUE(CheckNext());
    std::unique_ptr<TSpellingTask> task;
    ASSERT_TRUE(Queue.GetNextSpellingTask(task));
    EXPECT_EQ(task->TaskID, 2U) << "a completed task is no longer handed out";
}

TEST_F(SpellingQueue, TheHandedOutCopyCarriesTheKindsOwnFields) {
    ASSERT_TRUE(Queue.AddSpellingTask(Words({u"a"_s, u"b"_s}), 7, 1, false, 0, 3, 9, u"fr_FR"_s));
    std::unique_ptr<TSpellingTask> task;
    ASSERT_TRUE(Queue.GetNextSpellingTask(task));
    // The cast succeeds only if the copy has the full derived type and was not cut down to
    // TSpellingTask.
    const auto* wordList = dynamic_cast<const TSpellingTask_WordList*>(task.get());
    ASSERT_NE(wordList, nullptr);
    EXPECT_EQ(wordList->WordListStart, 3);
    EXPECT_EQ(wordList->WordListEnd, 9);
    EXPECT_EQ(wordList->WordList.size(), 2U);
    // Completes the task before the next is added; while pending, it would be handed out again in
    // place of the new one.
    ASSERT_TRUE(CheckNext());

    ASSERT_TRUE(Queue.AddSpellingTask(Words({u"a"_s}), 7, 2, true, 5, 0, 0, u"fr_FR"_s));
    // Replaces the object that wordList points into, so that pointer must not be used from here
    // on.
    ASSERT_TRUE(Queue.GetNextSpellingTask(task));
    const auto* nextWord = dynamic_cast<const TSpellingTask_NextWord*>(task.get());
    ASSERT_NE(nextWord, nullptr);
    EXPECT_EQ(nextWord->WordIdx, 5);
    ASSERT_TRUE(CheckNext());

    // This overload takes a single misspelled word instead of a list and makes a suggestions task.
    ASSERT_TRUE(Queue.AddSpellingTask(u"wrod"_s, 7, 3, u"fr_FR"_s));
    ASSERT_TRUE(Queue.GetNextSpellingTask(task));
    const auto* suggestions = dynamic_cast<const TSpellingTask_Suggestions*>(task.get());
    ASSERT_NE(suggestions, nullptr);
    EXPECT_EQ(suggestions->MisspelledWord, u"wrod"_s);
    EXPECT_EQ(suggestions->ResultMessage(), SCM_SUGGESTIONS_DONE);
}

TEST_F(SpellingQueue, ACompletionThatMatchesNoPendingTaskChangesNothing) {
    ASSERT_TRUE(Queue.AddSpellingTask(Words({u"box"_s}), 7, 1, false, 0, 0, 1, QString()));
    struct TCase {
        const char* Name;
        plat::HWND Handle;
        uint32_t TaskID;
    };
    // Handle and id must both match: each case gets one of them right and the other wrong.
    const TCase cases[] = {
        {.Name = "OtherWindow", .Handle = 8, .TaskID = 1},
        {.Name = "OtherTask", .Handle = 7, .TaskID = 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSpellingTask_WordList stranger;
        stranger.CopyFromWordList(Words({u"box"_s}), c.Handle, c.TaskID);
        // Check would call "box" misspelled, so a verdict taken over from this stranger would show
        // in the last expectation.
        stranger.WordList[0].Correct = true;
        EXPECT_FALSE(Queue.SetSpellingTaskCompleted(stranger));
    }
    TWordList words = Words({u"box"_s});
    EXPECT_FALSE(Queue.CopyWordListResults(words, 7, 1)) << "still pending";
    std::unique_ptr<TSpellingTask> task;
    ASSERT_TRUE(Queue.GetNextSpellingTask(task)) << "still handed out";
    EXPECT_FALSE(task->WordList[0].Correct);
}

TEST_F(SpellingQueue, ResultsAreCollectedOnlyOnceCompletedAndOnlyByTheirKind) {
    ASSERT_TRUE(Queue.AddSpellingTask(Words({u"fine"_s, u"bxd"_s}), 7, 1, false, 0, 0, 2, QString()));
    TWordList words = Words({u"fine"_s, u"bxd"_s});
    // A failed collection must leave the caller's list alone, which an empty list could not show.
    QStringList suggestions {u"untouched"_s};
    EXPECT_FALSE(Queue.CopyWordListResults(words, 7, 1)) << "pending";
    ASSERT_TRUE(CheckNext());
    // Handle and id match and the task is completed, but its kind is wrong. Such a call must not
    // use up the task either, as the right call still succeeds after it.
    EXPECT_FALSE(Queue.CopySuggestResults(suggestions, 7, 1)) << "a word-list task";
    EXPECT_EQ(suggestions, QStringList {u"untouched"_s});
    EXPECT_FALSE(Queue.CopyNextWordResults(words, 7, 1)) << "a word-list task";
    ASSERT_TRUE(Queue.CopyWordListResults(words, 7, 1));
    EXPECT_TRUE(words[0].Correct);
    EXPECT_FALSE(words[1].Correct);
    EXPECT_EQ(Queue.Count(), 0) << "collected tasks go";
    EXPECT_FALSE(Queue.CopyWordListResults(words, 7, 1)) << "collected once";
}

TEST_F(SpellingQueue, SuggestionsReplaceTheCallersList) {
    ASSERT_TRUE(Queue.AddSpellingTask(u"wrod"_s, 7, 4, u"en_US"_s));
    ASSERT_TRUE(CheckNext());
    QStringList suggestions {u"old"_s};
    ASSERT_TRUE(Queue.CopySuggestResults(suggestions, 7, 4));
    EXPECT_EQ(suggestions, (QStringList {u"wrod1"_s, u"wrod2"_s}));
}

TEST_F(SpellingQueue, TasksOfTheSameWindowAndIdAreCompletedAndCollectedInQueueOrder) {
    // The two tasks share handle and id but get opposite verdicts, so the value collected tells
    // which of them it came from.
    ASSERT_TRUE(Queue.AddSpellingTask(Words({u"xa"_s}), 7, 1, false, 0, 0, 1, QString()));
    ASSERT_TRUE(Queue.AddSpellingTask(Words({u"b"_s}), 7, 1, false, 0, 0, 1, QString()));
    ASSERT_TRUE(CheckNext());
    // The caller's text differs from the queued word and the verdict still arrives.
    TWordList words = Words({u"?"_s});
    ASSERT_TRUE(Queue.CopyWordListResults(words, 7, 1));
    EXPECT_FALSE(words[0].Correct) << "the first task's verdict";
    EXPECT_FALSE(Queue.CopyWordListResults(words, 7, 1)) << "the second is still pending";
    ASSERT_TRUE(CheckNext());
    ASSERT_TRUE(Queue.CopyWordListResults(words, 7, 1));
    EXPECT_TRUE(words[0].Correct);
}

TEST_F(SpellingQueue, ACallerListOfAnotherLengthGetsTheVerdictsItHasRoomFor) {
    struct TCase {
        const char* Name;
        QStringList Queued;
        int32_t CallerWords;
        std::vector<bool> Expected;
    };
    // Verdicts are copied by index up to the shorter of the two lists. In "Shorter" the third
    // verdict is lost; in "Longer" the second and third words keep the false they started with.
    const TCase cases[] = {
        {.Name = "Shorter",
         .Queued = {u"ok"_s, u"xx"_s, u"ok"_s},
         .CallerWords = 2,
         .Expected = {true, false}},
        {.Name = "Empty", .Queued = {u"ok"_s}, .CallerWords = 0, .Expected = {}},
        {.Name = "Longer", .Queued = {u"ok"_s}, .CallerWords = 3, .Expected = {true, false, false}},
    };
    uint32_t taskID = 100;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new id for each case, so that a collection can only match the task of its own case.
        ++taskID;
        ASSERT_TRUE(Queue.AddSpellingTask(Words(c.Queued), 7, taskID, true, 0, 0, 0, QString()));
        ASSERT_TRUE(CheckNext());
        TWordList words(static_cast<std::size_t>(c.CallerWords));
        ASSERT_TRUE(Queue.CopyNextWordResults(words, 7, taskID));
        ASSERT_EQ(words.size(), c.Expected.size()) << "the caller's list keeps its length";
        for (std::size_t i = 0; i < words.size(); ++i)
            EXPECT_EQ(words[i].Correct, c.Expected[i]) << "word " << i;
    }
}

TEST(SpellingQueueWithoutChecker, TasksAreStillQueued) {
    THubSpellingQueue queue {nullptr};
    // The result speaks of the queueing alone and is true without a checker to tell.
    // FindDictionaries needs one and fails.
    EXPECT_TRUE(queue.AddSpellingTask(u"wrod"_s, 7, 1, QString()));
    EXPECT_FALSE(queue.FindDictionaries(7));
    EXPECT_EQ(queue.Count(), 1);
}

// A spell checker on its own thread: one task per SCM_TASK_QUEUED, results written back, and the
// completion told to the test (the asking windows are not real here).
class TFakeSpellChecker final : public plat::TThread {
public:
    explicit TFakeSpellChecker(THubSpellingQueue*& aQueue) : FQueue(aQueue) {}
    // The quit message ends the loop in Execute. The wait has to happen here, in the derived
    // destructor, because the thread uses this class's lock, event and set, which are destroyed
    // right after it.
    ~TFakeSpellChecker() override {
        (void)plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0);
        (void)WaitFor();
    }

    [[nodiscard]] bool WaitReady() { return FReady.WaitFor(60000) == plat::WAIT_OBJECT_0; }
    // Waits until the checker completed the task of that window and id; false when it never did.
    [[nodiscard]] bool WaitCompleted(plat::HWND aHandle, uint32_t aTaskID) {
        std::unique_lock lock(FLock);
        // The condition is checked before the first wait, and completed tasks stay in the set, so
        // a completion that came earlier is not missed.
        return FChanged.wait_for(lock, std::chrono::minutes(1), [&] {
            return FCompleted.contains({aHandle, aTaskID});
        });
    }
    [[nodiscard]] int HandedOut() {
        const std::lock_guard lock(FLock);
        return FHandedOut;
    }

protected:
    void Execute() override {
        plat::MSG msg;
        (void)plat::PeekMessage(&msg, 0, plat::WM_USER, plat::WM_USER, plat::PM_NOREMOVE);
        // Signalled only after the PeekMessage above: in the Windows API a thread has no message
        // queue before such a call, and a message posted to it earlier fails.
        FReady.SetEvent();
        // GetMessage returns 0 for WM_QUIT and a negative value on an error; both end the thread.
        while (plat::GetMessage(&msg, 0, 0, 0) > 0) {
            if (msg.message != SCM_TASK_QUEUED)
                continue;
            std::unique_ptr<TSpellingTask> task;
            if (!FQueue->GetNextSpellingTask(task))
                continue;
            Check(*task);
            // The results are in the queue before the completion is announced, so a woken editor
            // can collect at once. FLock is not held during the calls to the queue.
            const bool completed = FQueue->SetSpellingTaskCompleted(*task);
            const std::lock_guard lock(FLock);
            ++FHandedOut;
            if (completed)
                FCompleted.insert({task->Handle, task->TaskID});
            // Several editors may wait on this one condition, each for its own task; waking a
            // single one could pick an editor whose task is not done.
            FChanged.notify_all();
        }
    }

private:
    // A reference to the caller's pointer, which is still null when the thread starts. It has to
    // be set before the first SCM_TASK_QUEUED arrives.
    THubSpellingQueue*& FQueue;
    plat::TEvent FReady {true, false};
    std::mutex FLock;
    std::condition_variable FChanged;
    // The editors all use the same ids, so the handle is needed to keep their tasks apart.
    std::set<std::pair<plat::HWND, uint32_t>> FCompleted;
    int FHandedOut = 0;
};

TEST(SpellingQueueWithChecker, ConcurrentEditorsEachCollectTheirOwnResults) {
    constexpr int Editors = 4;
    constexpr uint32_t TasksPerEditor = 25;
    // The queue's callback needs the checker's thread and the checker needs the queue. The pointer
    // breaks the circle: the checker starts first and finds the queue through it later.
    THubSpellingQueue* queuePointer = nullptr;
    TFakeSpellChecker checker(queuePointer);
    checker.Start();
    ASSERT_TRUE(checker.WaitReady());
    THubSpellingQueue queue([&checker](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
        return plat::PostThreadMessage(checker.ThreadID(), aMsg, aWParam, aLParam);
    });
    queuePointer = &queue;

    // One counter for each editor, sized before the threads start, so each thread writes only its
    // own element and needs no lock.
    std::vector<int> failures(Editors, 0);
    std::vector<std::thread> editors;
    for (int editor = 0; editor < Editors; ++editor) {
        editors.emplace_back([&, editor] {
            const auto handle = static_cast<plat::HWND>(1000 + editor);
            // Each editor's words differ, so a result that reached the wrong editor shows.
            for (uint32_t id = 1; id <= TasksPerEditor; ++id) {
                // Neighbouring editors disagree on the same id: for id 4, editor 0 sends a
                // misspelled word and editor 1 a correct one.
                const bool misspelled = (id + static_cast<uint32_t>(editor)) % 2 == 0;
                const QStringList texts {u"good"_s, misspelled ? u"bxd"_s : u"fine"_s};
                // Ids 5, 10, 15, 20 and 25 ask for suggestions, the other 20 for a word list.
                // Check makes suggestions for "fine" as well, so the spelling does not matter
                // here.
                if (id % 5 == 0) {
                    if (!queue.AddSpellingTask(texts[1], handle, id, QString()) ||
                        !checker.WaitCompleted(handle, id)) {
                        ++failures[editor];
                        continue;
                    }
                    QStringList suggestions;
                    if (!queue.CopySuggestResults(suggestions, handle, id) ||
                        suggestions != QStringList {texts[1] + u"1"_s, texts[1] + u"2"_s})
                        ++failures[editor];
                    continue;
                }
                TWordList words = Words(texts);
                // Evaluated from left to right: add, wait, collect, and only then look at the
                // words. The second word must be correct exactly when it was not misspelled, so
                // equal values are a failure.
                if (!queue.AddSpellingTask(words, handle, id, false, 0, 0, 2, QString()) ||
                    !checker.WaitCompleted(handle, id) || !queue.CopyWordListResults(words, handle, id) ||
                    !words[0].Correct || words[1].Correct == misspelled)
                    ++failures[editor];
            }
        });
    }
    // The counters may be read only after all editors have ended.
    for (std::thread& editor : editors)
        editor.join();
    for (int editor = 0; editor < Editors; ++editor)
        EXPECT_EQ(failures[editor], 0) << "editor " << editor;
    EXPECT_EQ(queue.Count(), 0) << "every task was collected";
    // 4 editors with 25 tasks each make 100: each message led to one hand-out, with no task lost
    // or taken twice.
    EXPECT_EQ(checker.HandedOut(), Editors * static_cast<int>(TasksPerEditor));
}

} // namespace
