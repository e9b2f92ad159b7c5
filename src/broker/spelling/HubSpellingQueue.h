#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QtContainerFwd>

#include "broker/spelling/SpellingTask.h"
#include "broker/spelling/WordItem.h"
#include "core/CriticalSectionWrapper.h"
#include "platform/base/WinTypes.h"

class QString;

// The spelling tasks that editor windows queue for the spell checker's thread. The checker takes a
// copy of the first pending task, works on it outside the lock and writes its results back into the
// queued task; the asking window then collects them, which removes the task. A task is found by its
// window and id, so tasks in flight never take each other's results. Every access to the list is
// under its lock; any thread.
class THubSpellingQueue {
public:
    // Posts a message to the spell checker's thread; false when it took nothing.
    using TPostToChecker = std::function<bool(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam)>;

    explicit THubSpellingQueue(TPostToChecker aPostToChecker);
    ~THubSpellingQueue();
    THubSpellingQueue(const THubSpellingQueue&) = delete;
    THubSpellingQueue& operator=(const THubSpellingQueue&) = delete;

    // Queues a copy of the words, as a word-list task (its range aWordStart to aWordEnd) or, with
    // aSingleWord, a next-word task from the word aWordIdx on, and tells the checker. False when
    // nothing was queued.
    bool AddSpellingTask(const TWordList& aWordList, plat::HWND aHandle, uint32_t aTaskID, bool aSingleWord,
                         int32_t aWordIdx, int32_t aWordStart, int32_t aWordEnd, const QString& aLanguage);
    // Queues a suggestions task for the word.
    bool AddSpellingTask(const QString& aWord, plat::HWND aHandle, uint32_t aTaskID,
                         const QString& aLanguage);
    // The checker looks for the installed dictionaries again and then tells aHandle.
    bool FindDictionaries(plat::HWND aHandle);

    // For the checker: a copy of the first pending task, of its kind, in place of aDstSpellingTask.
    // The task stays queued and pending, so it is handed out again until it is completed.
    [[nodiscard]] bool GetNextSpellingTask(std::unique_ptr<TSpellingTask>& aDstSpellingTask);
    // For the checker: the first pending task of the same window and id takes aSpellingTask's
    // results and is no longer pending. False when there is none.
    [[nodiscard]] bool SetSpellingTaskCompleted(const TSpellingTask& aSpellingTask);

    // For the window: the results of its first completed task of that kind, which then goes. The
    // verdicts reach the caller's words at the same places, as far as both lists go, so a caller
    // list shorter than the task's is never overrun. False, with the caller's list untouched, when
    // there is no such task.
    [[nodiscard]] bool CopyWordListResults(TWordList& aWordList, plat::HWND aHandle, uint32_t aTaskID);
    [[nodiscard]] bool CopyNextWordResults(TWordList& aWordList, plat::HWND aHandle, uint32_t aTaskID);
    // The suggestions replace the caller's list.
    [[nodiscard]] bool CopySuggestResults(QStringList& aStringList, plat::HWND aHandle, uint32_t aTaskID);

    // Tasks queued and not collected yet.
    [[nodiscard]] int32_t Count();

private:
    bool Queue(std::unique_ptr<TSpellingTask> aTask);
    // Takes the first completed task of that window, id and kind out of the list; null for none.
    // Under the lock.
    [[nodiscard]] std::unique_ptr<TSpellingTask> TakeCompleted(plat::HWND aHandle, uint32_t aTaskID,
                                                               TSpellingTask::TKind aKind);
    [[nodiscard]] bool CopyVerdicts(TWordList& aWordList, plat::HWND aHandle, uint32_t aTaskID,
                                    TSpellingTask::TKind aKind);

    TPostToChecker FPostToChecker;
    TCriticalSectionWrapper SpellingTaskListCS;
    std::vector<std::unique_ptr<TSpellingTask>> FSpellingTaskList;
};
