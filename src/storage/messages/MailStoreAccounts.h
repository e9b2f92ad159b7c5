#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "core/StoredPassword.h"
#include "core/text/DateTime.h"
#include "storage/StoreFile.h"

struct TEmailConfig;

// The mail accounts of the mail store's file ("email.db") as the job scheduler reads them: one
// account, its "last check" stamp, and the accounts that want a periodic check. Passwords are read
// back from their stored form with the keys given. Any thread.
class TMailStoreAccounts {
public:
    static constexpr const char16_t* FileName = u"email.db";

    struct TPeriodicCheck {
        int32_t ID = 0;
        // Milliseconds.
        int32_t Interval = 0;
    };

    // aPath is the store's file; a missing file holds no accounts.
    TMailStoreAccounts(const QString& aPath, TStoredPasswordKeys aKeys);

    // False when the account is not stored (or the file cannot be read); aAccount is then untouched.
    [[nodiscard]] bool GetAccount(int32_t aAccountID, TEmailConfig& aAccount);
    // The UTC time of the account's last check, 0 when it has none.
    [[nodiscard]] bool GetLastCheck(int32_t aAccountID, TDateTime& aLastCheck);
    // False when the account is not stored.
    [[nodiscard]] bool UpdateLastCheck(int32_t aAccountID, TDateTime aValue);
    // The accounts with an interval above 0, in the file's order.
    [[nodiscard]] bool PeriodicChecks(std::vector<TPeriodicCheck>& aChecks);

private:
    TStoreFile FFile;
    TStoredPasswordKeys FKeys;
};
