#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace plat {
class TNamedMutex;
}

// The hub's start-up status and the readiness bits its components have reported, under the status
// lock. Start-up completion holds that lock while it reads settings, so nobody may ask for it
// while holding the configuration lock. Any thread.
class THubReadiness {
public:
    // The values of Status, kept in memory only. Starting is left exactly once, to ready or failed.
    enum class TStatus : int32_t { Ready = 0, Starting = 1, Failed = 2 };
    static constexpr TStatus Ready = TStatus::Ready;
    static constexpr TStatus Starting = TStatus::Starting;
    static constexpr TStatus Failed = TStatus::Failed;

    // What a report changed, told with the status lock still held so that reports reach the main
    // window core in the order the mask grew: the new mask, or (aFailed) the failed bit alone.
    using TReportSink = std::function<void(bool aFailed, uint32_t aBits)>;

    THubReadiness();
    ~THubReadiness();
    THubReadiness(const THubReadiness&) = delete;
    THubReadiness& operator=(const THubReadiness&) = delete;

    // Failed as well when the status lock cannot be taken.
    [[nodiscard]] TStatus Status() const;
    void SetStatus(TStatus aValue);
    // The readiness bits reported so far; 0 when the status lock cannot be taken.
    [[nodiscard]] uint32_t InitializedThreads() const;
    // Adds aBit to the mask, or fails the start-up when aOK is false; nothing once start-up has ended.
    void Report(uint32_t aBit, bool aOK, const TReportSink& aSink);
    // Runs aWork and makes the hub ready, all under the status lock; false, without running it,
    // when start-up has ended already or the lock cannot be taken.
    [[nodiscard]] bool Complete(const std::function<void()>& aWork);

private:
    std::unique_ptr<plat::TNamedMutex> FMutex;
    TStatus FStatus = Starting;
    uint32_t FInitializedThreads = 0;
};
