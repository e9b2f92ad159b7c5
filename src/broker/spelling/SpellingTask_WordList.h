#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "broker/spelling/SpellingTask.h"

// Checks a list of words; the editor checks the words from WordListStart to WordListEnd of its text.
class TSpellingTask_WordList final : public TSpellingTask {
public:
    [[nodiscard]] TKind Kind() const override { return TKind::WordList; }
    [[nodiscard]] std::unique_ptr<TSpellingTask> NewOfSameKind() const override {
        return std::make_unique<TSpellingTask_WordList>();
    }
    void CopyFromTask(const TSpellingTask& aTask) override {
        TSpellingTask::CopyFromTask(aTask);
        if (const auto* task = dynamic_cast<const TSpellingTask_WordList*>(&aTask)) {
            WordListStart = task->WordListStart;
            WordListEnd = task->WordListEnd;
        }
    }

    int32_t WordListStart = 0;
    int32_t WordListEnd = std::numeric_limits<int32_t>::max();
};
