#pragma once

#include <cstdint>

// One job of the scheduler: its number and type identify it; a recurring job is due at once and
// then every Interval milliseconds, a one-shot job once, Interval milliseconds after it was added.
class TJobSchedulerItem {
public:
    // Job types.
    static constexpr uint8_t JobFeed = 1;
    static constexpr uint8_t JobMail = 2;
    static constexpr uint8_t JobNewsgroup = 3;
    static constexpr uint8_t JobPublicSuffixList = 4;
    static constexpr uint8_t JobVersion = 5;
    static constexpr uint8_t JobDictionary = 6;
    static constexpr uint8_t JobTime = 7;
    static constexpr uint8_t JobPhishingList = 9;
    static constexpr uint8_t JobSafeBrowsingLists = 10;
    static constexpr uint8_t JobThreatLookup = 11;
    static constexpr uint8_t JobThreatLookupSecond = 12;
    static constexpr uint8_t JobSetUpPhishing = 13;
    static constexpr uint8_t JobSetUpSafeBrowsing = 14;
    static constexpr uint8_t JobSetUpMail = 15;
    static constexpr uint8_t JobSetUpFeeds = 16;
    static constexpr uint8_t JobSetUpNewsgroups = 17;

    TJobSchedulerItem(int32_t aID, uint8_t aItemType, uint32_t aInterval, uint64_t aNowMs);

    [[nodiscard]] static bool OneShotType(uint8_t aItemType);
    // Dictionary downloads are owned by a job number but never timed.
    [[nodiscard]] static bool TimedType(uint8_t aItemType);

    [[nodiscard]] int32_t ID() const { return FID; }
    [[nodiscard]] uint8_t ItemType() const { return FItemType; }
    [[nodiscard]] uint32_t Interval() const { return FInterval; }
    [[nodiscard]] bool OneShot() const { return OneShotType(FItemType); }
    [[nodiscard]] uint64_t NextDueMs() const { return FNextDueMs; }
    // A changed interval restarts the job as a recurring one: it is due at once (a one-shot job then
    // runs and goes). The same interval changes nothing.
    void SetInterval(uint32_t aInterval, uint64_t aNowMs);
    [[nodiscard]] bool Due(uint64_t aNowMs) const;
    // After a recurring job ran at aNowMs: due again one interval later.
    void Ran(uint64_t aNowMs);

private:
    int32_t FID;
    uint8_t FItemType;
    uint32_t FInterval;
    uint64_t FNextDueMs;
};
