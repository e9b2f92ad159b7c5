#include "broker/spelling/HubSpellingQueue.h"

#include <algorithm>
#include <utility>

#include <QString>
#include <QStringList>

#include "broker/hub/FacadeCall.h"
#include "broker/spelling/SpellingMessages.h"
#include "broker/spelling/SpellingTask_NextWord.h"
#include "broker/spelling/SpellingTask_Suggestions.h"
#include "broker/spelling/SpellingTask_WordList.h"
#include "core/CriticalSectionLock.h"

THubSpellingQueue::THubSpellingQueue(TPostToChecker aPostToChecker)
    : FPostToChecker(std::move(aPostToChecker)) {}

THubSpellingQueue::~THubSpellingQueue() = default;

bool THubSpellingQueue::Queue(std::unique_ptr<TSpellingTask> aTask) {
    const TCriticalSectionLock lock(SpellingTaskListCS);
    if (!lock.Owned())
        return false;
    FSpellingTaskList.push_back(std::move(aTask));
    // Posted under the lock, so the checker never finds a message without its task.
    if (FPostToChecker)
        static_cast<void>(FPostToChecker(SCM_TASK_QUEUED, 0, 0));
    return true;
}

bool THubSpellingQueue::AddSpellingTask(const TWordList& aWordList, plat::HWND aHandle, uint32_t aTaskID,
                                        bool aSingleWord, int32_t aWordIdx, int32_t aWordStart,
                                        int32_t aWordEnd, const QString& aLanguage) {
    return FacadeCall(false, [&] {
        std::unique_ptr<TSpellingTask> task;
        if (aSingleWord) {
            auto nextWord = std::make_unique<TSpellingTask_NextWord>();
            nextWord->WordIdx = aWordIdx;
            task = std::move(nextWord);
        } else {
            auto wordList = std::make_unique<TSpellingTask_WordList>();
            wordList->WordListStart = aWordStart;
            wordList->WordListEnd = aWordEnd;
            task = std::move(wordList);
        }
        task->CopyFromWordList(aWordList, aHandle, aTaskID);
        task->Language = aLanguage;
        return Queue(std::move(task));
    });
}

bool THubSpellingQueue::AddSpellingTask(const QString& aWord, plat::HWND aHandle, uint32_t aTaskID,
                                        const QString& aLanguage) {
    return FacadeCall(false, [&] {
        auto task = std::make_unique<TSpellingTask_Suggestions>();
        task->CopyFromWord(aWord, aHandle, aTaskID);
        task->Language = aLanguage;
        return Queue(std::move(task));
    });
}

bool THubSpellingQueue::FindDictionaries(plat::HWND aHandle) {
    return FacadeCall(false, [&] {
        return FPostToChecker && FPostToChecker(SCM_FIND_DICTIONARIES, static_cast<plat::WPARAM>(aHandle), 0);
    });
}

bool THubSpellingQueue::GetNextSpellingTask(std::unique_ptr<TSpellingTask>& aDstSpellingTask) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpellingTaskListCS);
        if (!lock.Owned())
            return false;
        const auto pending = std::find_if(FSpellingTaskList.cbegin(), FSpellingTaskList.cend(),
                                          [](const auto& aTask) { return aTask->Pending; });
        if (pending == FSpellingTaskList.cend())
            return false;
        std::unique_ptr<TSpellingTask> copy = (*pending)->NewOfSameKind();
        copy->CopyFromTask(**pending);
        aDstSpellingTask = std::move(copy);
        return true;
    });
}

bool THubSpellingQueue::SetSpellingTaskCompleted(const TSpellingTask& aSpellingTask) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpellingTaskListCS);
        if (!lock.Owned())
            return false;
        for (const auto& task : FSpellingTaskList) {
            if (task->Pending && task->Handle == aSpellingTask.Handle &&
                task->TaskID == aSpellingTask.TaskID) {
                task->Pending = false;
                task->CopyResults(aSpellingTask);
                return true;
            }
        }
        return false;
    });
}

std::unique_ptr<TSpellingTask> THubSpellingQueue::TakeCompleted(plat::HWND aHandle, uint32_t aTaskID,
                                                                TSpellingTask::TKind aKind) {
    const auto found =
        std::find_if(FSpellingTaskList.begin(), FSpellingTaskList.end(), [&](const auto& aTask) {
            return !aTask->Pending && aTask->Handle == aHandle && aTask->TaskID == aTaskID &&
                   aTask->Kind() == aKind;
        });
    if (found == FSpellingTaskList.end())
        return nullptr;
    std::unique_ptr<TSpellingTask> task = std::move(*found);
    FSpellingTaskList.erase(found);
    return task;
}

bool THubSpellingQueue::CopyVerdicts(TWordList& aWordList, plat::HWND aHandle, uint32_t aTaskID,
                                     TSpellingTask::TKind aKind) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpellingTaskListCS);
        if (!lock.Owned())
            return false;
        const std::unique_ptr<TSpellingTask> task = TakeCompleted(aHandle, aTaskID, aKind);
        if (!task)
            return false;
        const std::size_t common = std::min(task->WordList.size(), aWordList.size());
        for (std::size_t i = 0; i < common; ++i)
            aWordList[i].Correct = task->WordList[i].Correct;
        return true;
    });
}

bool THubSpellingQueue::CopyWordListResults(TWordList& aWordList, plat::HWND aHandle, uint32_t aTaskID) {
    return CopyVerdicts(aWordList, aHandle, aTaskID, TSpellingTask::TKind::WordList);
}

bool THubSpellingQueue::CopyNextWordResults(TWordList& aWordList, plat::HWND aHandle, uint32_t aTaskID) {
    return CopyVerdicts(aWordList, aHandle, aTaskID, TSpellingTask::TKind::NextWord);
}

bool THubSpellingQueue::CopySuggestResults(QStringList& aStringList, plat::HWND aHandle, uint32_t aTaskID) {
    return FacadeCall(false, [&] {
        const TCriticalSectionLock lock(SpellingTaskListCS);
        if (!lock.Owned())
            return false;
        const std::unique_ptr<TSpellingTask> task =
            TakeCompleted(aHandle, aTaskID, TSpellingTask::TKind::Suggestions);
        if (!task)
            return false;
        aStringList.clear();
        for (const TWordItem& word : task->WordList)
            aStringList.append(word.Text);
        return true;
    });
}

int32_t THubSpellingQueue::Count() {
    const TCriticalSectionLock lock(SpellingTaskListCS);
    return lock.Owned() ? static_cast<int32_t>(FSpellingTaskList.size()) : 0;
}
