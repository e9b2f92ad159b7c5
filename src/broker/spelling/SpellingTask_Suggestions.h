#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "broker/spelling/SpellingMessages.h"
#include "broker/spelling/SpellingTask.h"

// Asks for the suggestions for one misspelled word; the results are the suggestions, one word each.
class TSpellingTask_Suggestions final : public TSpellingTask {
public:
    [[nodiscard]] TKind Kind() const override { return TKind::Suggestions; }
    [[nodiscard]] plat::UINT ResultMessage() const override { return SCM_SUGGESTIONS_DONE; }
    [[nodiscard]] std::unique_ptr<TSpellingTask> NewOfSameKind() const override {
        return std::make_unique<TSpellingTask_Suggestions>();
    }
    void CopyFromWord(const QString& aWord, plat::HWND aHandle, uint32_t aTaskID) {
        MisspelledWord = aWord;
        Handle = aHandle;
        TaskID = aTaskID;
    }
    void CopyFromTask(const TSpellingTask& aTask) override {
        TSpellingTask::CopyFromTask(aTask);
        if (const auto* task = dynamic_cast<const TSpellingTask_Suggestions*>(&aTask))
            MisspelledWord = task->MisspelledWord;
    }
    // The suggestions replace the words, however many there are.
    void CopyResults(const TSpellingTask& aTask) override { WordList = aTask.WordList; }

    QString MisspelledWord;
};
