#include "broker/spelling/SpellingTask.h"

#include "broker/spelling/SpellingMessages.h"

plat::UINT TSpellingTask::ResultMessage() const {
    return SCM_WORDLIST_DONE;
}

std::unique_ptr<TSpellingTask> TSpellingTask::NewOfSameKind() const {
    return std::make_unique<TSpellingTask>();
}

void TSpellingTask::CopyFromWordList(const TWordList& aWordList, plat::HWND aHandle, uint32_t aTaskID) {
    WordList = aWordList;
    Handle = aHandle;
    TaskID = aTaskID;
}

void TSpellingTask::CopyFromTask(const TSpellingTask& aTask) {
    WordList = aTask.WordList;
    Handle = aTask.Handle;
    TaskID = aTask.TaskID;
    Language = aTask.Language;
}

void TSpellingTask::CopyResults(const TSpellingTask& aTask) {
    if (aTask.WordList.size() != WordList.size())
        return;
    for (std::size_t i = 0; i < WordList.size(); ++i)
        WordList[i].Correct = aTask.WordList[i].Correct;
}
