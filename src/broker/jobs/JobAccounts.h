#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "core/text/DateTime.h"

struct TEmailConfig;

// What the mail and news jobs read of the mail and news stores: the account or group behind a job,
// the account's "last check" stamp, and which accounts and groups want a periodic check. The stores implement
// it; every call comes from the job scheduler's thread and runs synchronously.
class TJobAccounts {
public:
    // A subscribed group as its check needs it. The login stays here: it never becomes part of an
    // address text.
    struct TNewsgroup {
        QString Host;
        // 0 takes the scheme's default.
        uint16_t Port = 0;
        QString Group;
        QString Username;
        QString Password;
        // Of the new-articles announcement.
        uint32_t Color = 0x1FFFFFFF;
        uint8_t AnnType = 0;
    };

    // A job the store asks for: the account's or group's number and its interval in milliseconds.
    struct TPeriodicCheck {
        int32_t ID = 0;
        int32_t Interval = 0;
    };

    // False when the account or group is unknown.
    [[nodiscard]] virtual bool EMAIL_GetAccount(int32_t aAccountID, TEmailConfig& aAccount) = 0;
    // The UTC time of the account's last successful check.
    [[nodiscard]] virtual bool EMAIL_GetLastCheck(int32_t aAccountID, TDateTime& aLastCheck) = 0;
    virtual void EMAIL_UpdateLastCheck(int32_t aAccountID, TDateTime aValue) = 0;
    [[nodiscard]] virtual bool NNTP_GetNewsgroupInfo(int32_t aNewsgroupID, TNewsgroup& aGroup) = 0;
    // The accounts and the subscribed groups whose interval is above 0; false when the store cannot
    // be read.
    [[nodiscard]] virtual bool EMAIL_PeriodicChecks(std::vector<TPeriodicCheck>& aChecks) = 0;
    [[nodiscard]] virtual bool NNTP_PeriodicChecks(std::vector<TPeriodicCheck>& aChecks) = 0;

protected:
    // Never deleted through this interface: its owner keeps it.
    ~TJobAccounts() = default;
};
