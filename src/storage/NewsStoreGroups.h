#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "core/StoredPassword.h"
#include "storage/StoreFile.h"

// The subscribed newsgroups of the news store's file ("newsgroups.db") as the job scheduler reads
// them: one group with its server's login, and the groups that want a periodic check. The password
// is read back from its stored form with the keys given. Any thread.
class TNewsStoreGroups {
public:
    static constexpr const char16_t* FileName = u"newsgroups.db";

    struct TGroup {
        QString Host;
        // 0 when the server row names none.
        uint16_t Port = 0;
        QString Group;
        QString Username;
        QString Password;
        // 24-bit colour of the announcement.
        uint32_t Color = 0;
        uint8_t AnnType = 0;
    };
    struct TPeriodicCheck {
        int32_t ID = 0;
        // Milliseconds.
        int32_t Interval = 0;
    };

    // aPath is the store's file; a missing file holds no groups.
    TNewsStoreGroups(const QString& aPath, TStoredPasswordKeys aKeys);

    // False when the group or its server is not stored; aGroup is then untouched.
    [[nodiscard]] bool GetNewsgroupInfo(int32_t aNewsgroupID, TGroup& aGroup);
    // The subscribed groups with minutes above 0, in the file's order.
    [[nodiscard]] bool PeriodicChecks(std::vector<TPeriodicCheck>& aChecks);

private:
    TStoreFile FFile;
    TStoredPasswordKeys FKeys;
};
