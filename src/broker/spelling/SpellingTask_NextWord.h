#pragma once

#include <cstdint>
#include <memory>

#include "broker/spelling/SpellingMessages.h"
#include "broker/spelling/SpellingTask.h"

// Finds the next misspelled word of the list, from the word WordIdx on.
class TSpellingTask_NextWord final : public TSpellingTask {
public:
    [[nodiscard]] TKind Kind() const override { return TKind::NextWord; }
    [[nodiscard]] plat::UINT ResultMessage() const override { return SCM_NEXTWORD_DONE; }
    [[nodiscard]] std::unique_ptr<TSpellingTask> NewOfSameKind() const override {
        return std::make_unique<TSpellingTask_NextWord>();
    }
    void CopyFromTask(const TSpellingTask& aTask) override {
        TSpellingTask::CopyFromTask(aTask);
        if (const auto* task = dynamic_cast<const TSpellingTask_NextWord*>(&aTask))
            WordIdx = task->WordIdx;
    }

    int32_t WordIdx = 0;
};
