#pragma once

#include <QString>

#include "broker/jobs/JobAccounts.h"
#include "storage/messages/MailStoreAccounts.h"
#include "storage/NewsStoreGroups.h"

// The program's accounts and groups for the mail and news jobs: read from the mail and news
// stores' files in the data folder, each under its store's named mutex, so the jobs and the stores
// never write a file at the same time. Any thread.
class TStoreJobAccounts final : public TJobAccounts {
public:
    // aMailPath and aNewsPath are the stores' files; a missing file holds nothing.
    TStoreJobAccounts(const QString& aMailPath, const QString& aNewsPath, const TStoredPasswordKeys& aKeys);

    [[nodiscard]] bool EMAIL_GetAccount(int32_t aAccountID, TEmailConfig& aAccount) override;
    [[nodiscard]] bool EMAIL_GetLastCheck(int32_t aAccountID, TDateTime& aLastCheck) override;
    void EMAIL_UpdateLastCheck(int32_t aAccountID, TDateTime aValue) override;
    [[nodiscard]] bool NNTP_GetNewsgroupInfo(int32_t aNewsgroupID, TNewsgroup& aGroup) override;
    [[nodiscard]] bool EMAIL_PeriodicChecks(std::vector<TPeriodicCheck>& aChecks) override;
    [[nodiscard]] bool NNTP_PeriodicChecks(std::vector<TPeriodicCheck>& aChecks) override;

private:
    TMailStoreAccounts FMail;
    TNewsStoreGroups FNews;
};
