#pragma once

#include <cstdint>

// The hub's job scheduler as the mail, news and feed stores register their periodic jobs with it.
class TStoreJobScheduler {
public:
    // Periodic job types.
    static constexpr int32_t FeedUpdate = 1;
    static constexpr int32_t MailCheck = 2;
    static constexpr int32_t NewsCheck = 3;

    TStoreJobScheduler(const TStoreJobScheduler&) = delete;
    TStoreJobScheduler& operator=(const TStoreJobScheduler&) = delete;

    // aInterval in milliseconds; any thread.
    virtual bool JobSched_AddJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType) = 0;

protected:
    TStoreJobScheduler() = default;
    ~TStoreJobScheduler() = default;
};
