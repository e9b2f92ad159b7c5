#include "broker/logins/UserQuestions.h"

#include <algorithm>
#include <chrono>

namespace {

// How often a waiting worker looks whether its element was stopped.
constexpr std::chrono::milliseconds StopPoll {100};

} // namespace

TUserQuestions::TUserQuestions(TPendingHook aOnPending) : FOnPending(std::move(aOnPending)) {}

TUserAnswer TUserQuestions::Ask(TUserQuestion aQuestion, const std::function<bool()>& aStopped) {
    TEntry entry;
    {
        const std::lock_guard lock(FLock);
        if (FClosed)
            return {};
        aQuestion.ID = ++FLastID;
        entry.Question = std::move(aQuestion);
        FEntries.push_back(&entry);
    }
    if (FOnPending)
        FOnPending();
    std::unique_lock lock(FLock);
    while (!entry.Answered && !FClosed) {
        lock.unlock();
        const bool stopped = aStopped && aStopped();
        lock.lock();
        if (stopped || entry.Answered)
            break;
        FChanged.wait_for(lock, StopPoll);
    }
    // The entry lives on this stack: it leaves the list before Ask returns.
    std::erase(FEntries, &entry);
    return entry.Answered ? entry.Answer : TUserAnswer {};
}

std::vector<TUserQuestion> TUserQuestions::Pending() const {
    const std::lock_guard lock(FLock);
    std::vector<TUserQuestion> result;
    for (const TEntry* entry : FEntries)
        if (!entry->Answered)
            result.push_back(entry->Question);
    return result;
}

bool TUserQuestions::Answer(uint32_t aID, const TUserAnswer& aAnswer) {
    {
        const std::lock_guard lock(FLock);
        const auto found = std::ranges::find_if(FEntries, [aID](const TEntry* aEntry) {
            return aEntry->Question.ID == aID && !aEntry->Answered;
        });
        if (found == FEntries.end())
            return false;
        (*found)->Answer = aAnswer;
        (*found)->Answered = true;
    }
    FChanged.notify_all();
    return true;
}

void TUserQuestions::Close() {
    {
        const std::lock_guard lock(FLock);
        FClosed = true;
    }
    FChanged.notify_all();
}
