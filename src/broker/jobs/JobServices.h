#pragma once

#include <cstdint>

#include <QString>

#include "core/text/DateTime.h"

// What a finished job request left for the scheduler: read from the element before the hub frees it.
struct TJobResult {
    uint8_t Status = 0;
    bool HasContents = false;
    uint32_t NewItems = 0;
    QString ResponseText;
    // The subscription's, account's or group's name, and how its announcements look.
    QString Name;
    uint8_t AnnType = 0;
    uint32_t Color = 0;
    // Version checks: a newer version is published.
    bool NewVersionAvailable = false;
    // Threat look-ups: the address checked and the verdict.
    QString CheckedAddress;
    bool ThreatFound = false;
};

// What the job scheduler needs of the hub. Every call comes from the scheduler's thread; each answers
// false (or nothing) when the store or setting behind it is missing.
class TJobServices {
public:
    // Timer actions: each queues one request owned by the scheduler with the job's type and number.
    [[nodiscard]] virtual bool LoadFeedJob(int32_t aSubscriptionID) = 0;
    // The UTC time of the account's last check; false when the account is unknown.
    [[nodiscard]] virtual bool EMAIL_GetLastCheck(int32_t aAccountID, TDateTime& aLastCheck) = 0;
    // Moves the account's stamp; called only after its check succeeded.
    virtual void EMAIL_UpdateLastCheck(int32_t aAccountID, TDateTime aValue) = 0;
    [[nodiscard]] virtual bool LoadEmail(int32_t aAccountID) = 0;
    [[nodiscard]] virtual bool LoadNewsgroup(int32_t aNewsgroupID) = 0;
    [[nodiscard]] virtual bool LoadTLD(int32_t aJobID) = 0;
    [[nodiscard]] virtual bool LoadVersion(int32_t aJobID) = 0;
    [[nodiscard]] virtual bool LoadSNTP(int32_t aJobID) = 0;
    [[nodiscard]] virtual bool UsePhishTank() = 0;
    [[nodiscard]] virtual bool UseSafeBrowsing() = 0;
    [[nodiscard]] virtual bool LoadPhishTankUpdate(int32_t aJobID) = 0;
    [[nodiscard]] virtual bool LoadSafeBrowsingUpdate(int32_t aJobID) = 0;
    [[nodiscard]] virtual bool LoadThreatLookup(int32_t aJobID, uint8_t aJobType) = 0;
    // Asks the store behind a set-up job type (13 to 17) to add its own jobs.
    virtual void AddUpdateJobs(uint8_t aSetUpJobType) = 0;
    // Called once on the scheduler's thread as it starts, before any job: the work on files that the
    // thread which starts the scheduler (the GUI thread) should not wait for.
    virtual void PrepareOnSchedulerThread() = 0;

    // Completions. The job's element, found by its type and the low 24 bits of its number.
    [[nodiscard]] virtual bool GetJobResult(uint8_t aJobType, uint32_t aResourceID24,
                                            TJobResult& aResult) = 0;
    // Takes the element off the pending list and frees it.
    virtual void RemoveJobResource(uint8_t aJobType, uint32_t aResourceID24) = 0;
    virtual void UpdateTabs(uint8_t aJobType, int32_t aJobID, uint32_t aNewItems) = 0;
    virtual void Announce(const QString& aTitle, const QString& aMsgText, uint32_t aColor,
                          uint8_t aAnnType) = 0;
    // User-interface text by number.
    [[nodiscard]] virtual QString Text(int32_t aIndex) = 0;
    // The stamps move only after the job's request succeeded.
    virtual void SetLastTLDCheck(TDateTime aValue) = 0;
    virtual void SetLastVersionCheck(TDateTime aValue) = 0;

    // A dictionary download was unpacked into the dictionary folder: the spell checker looks for
    // the installed dictionaries again.
    virtual void DictionaryInstalled() = 0;

    // Pruning: whether the subscription, account or group behind a job still exists.
    [[nodiscard]] virtual bool JobTargetExists(uint8_t aJobType, int32_t aID) = 0;

protected:
    ~TJobServices() = default;
};
