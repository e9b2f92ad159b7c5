#include "broker/jobs/StoreJobAccounts.h"

#include "broker/hub/BrokerLog.h"

namespace {

// Both stores list their checks in records of their own with the same two fields. aChecks is left
// as it was when the store cannot be read.
template <typename TStore>
bool CopyPeriodicChecks(TStore& aStore, std::vector<TJobAccounts::TPeriodicCheck>& aChecks) {
    std::vector<typename TStore::TPeriodicCheck> stored;
    if (!aStore.PeriodicChecks(stored))
        return false;
    aChecks.clear();
    aChecks.reserve(stored.size());
    for (const auto& check : stored)
        aChecks.push_back({check.ID, check.Interval});
    return true;
}

} // namespace

TStoreJobAccounts::TStoreJobAccounts(const QString& aMailPath, const QString& aNewsPath,
                                     const TStoredPasswordKeys& aKeys)
    : FMail(aMailPath, aKeys), FNews(aNewsPath, aKeys) {}

bool TStoreJobAccounts::EMAIL_GetAccount(int32_t aAccountID, TEmailConfig& aAccount) {
    return FMail.GetAccount(aAccountID, aAccount);
}

bool TStoreJobAccounts::EMAIL_GetLastCheck(int32_t aAccountID, TDateTime& aLastCheck) {
    return FMail.GetLastCheck(aAccountID, aLastCheck);
}

void TStoreJobAccounts::EMAIL_UpdateLastCheck(int32_t aAccountID, TDateTime aValue) {
    // The next tick then checks the account again rather than waiting: nothing is lost.
    if (!FMail.UpdateLastCheck(aAccountID, aValue))
        qCWarning(lcBroker) << "The last check of mail account" << aAccountID << "could not be stored";
}

bool TStoreJobAccounts::NNTP_GetNewsgroupInfo(int32_t aNewsgroupID, TNewsgroup& aGroup) {
    TNewsStoreGroups::TGroup stored;
    if (!FNews.GetNewsgroupInfo(aNewsgroupID, stored))
        return false;
    aGroup.Host = stored.Host;
    aGroup.Port = stored.Port;
    aGroup.Group = stored.Group;
    aGroup.Username = stored.Username;
    aGroup.Password = stored.Password;
    aGroup.Color = stored.Color;
    aGroup.AnnType = stored.AnnType;
    return true;
}

bool TStoreJobAccounts::EMAIL_PeriodicChecks(std::vector<TPeriodicCheck>& aChecks) {
    return CopyPeriodicChecks(FMail, aChecks);
}

bool TStoreJobAccounts::NNTP_PeriodicChecks(std::vector<TPeriodicCheck>& aChecks) {
    return CopyPeriodicChecks(FNews, aChecks);
}
