/*
 * Runs account, server and newsgroup calls on the mail and news stores, and keeps the periodic
 * mail jobs in step with the saved accounts. The first argument of WithMail and WithNews is the
 * result without a running store, and it differs by method: false, 0 or -1. Export and import
 * share PostFileJob, which leaves the folder in the mail store and then posts the request to its
 * thread.
 */
#include "broker/stores/HubMailNews.h"

#include "broker/jobs/HubJobs.h"
#include "broker/jobs/JobSchedulerItem.h"
#include "broker/settings/HubSettings.h"
#include "broker/stores/HubMessageStores.h"
#include "broker/stores/WindowInput.h"
#include "storage/messages/EmailDBThread.h"
#include "storage/messages/MailStoreMessages.h"
#include "storage/messages/NNTPDBThread.h"

bool THubMailNews::EMAIL_GetAccounts(std::vector<TMailAccount>& aAccounts) const {
    return FStores.WithMail(false, [&](TEmailDBThread& aStore) { return aStore.GetAccounts(aAccounts); });
}

bool THubMailNews::EMAIL_SetAccounts(std::vector<TMailAccount>& aAccounts) const {
    // Noted before the save because SetAccounts gets the list itself and writes ids into it. A new
    // account with ID 0 is recorded as changed here; if the save gives it ID 12, the loop below
    // adds its job under 12, when the ID alone would no longer show that it was new.
    std::vector<bool> changed;
    changed.reserve(aAccounts.size());
    for (const TMailAccount& account : aAccounts)
        changed.push_back(!account.Config.Deleted && (account.Config.Modified || account.Config.ID <= 0));
    if (!FStores.WithMail(false, [&](TEmailDBThread& aStore) { return aStore.SetAccounts(aAccounts); }))
        return false;
    // After the save, so that a new account's job carries its id and no job outlives a failed save.
    THubJobs& jobs = FStores.Jobs();
    // Entry i of changed belongs to account i, so the save must leave the list's order and length
    // alone.
    for (size_t i = 0; i < aAccounts.size(); ++i) {
        const TEmailConfig& config = aAccounts[i].Config;
        if (!changed[i] || config.ID <= 0)
            continue;
        if (config.KeepAlive > 0)
            static_cast<void>(
                jobs.AddJobSchedulerItem(config.ID, config.KeepAlive, TJobSchedulerItem::JobMail));
        else
            static_cast<void>(jobs.RemoveJobSchedulerItem(config.ID, TJobSchedulerItem::JobMail));
    }
    // The loop skips deleted accounts, as they were recorded as unchanged; their jobs go here.
    static_cast<void>(jobs.PruneJobs());
    return true;
}

bool THubMailNews::PostFileJob(plat::UINT aMsg, const QString& aPath, plat::HWND aHandle,
                               int32_t aFolderID) const {
    const std::optional<QString> folder = ChosenFolder(aPath);
    return folder && FStores.WithMail(false, [&](TEmailDBThread& aStore) {
        // The message has room only for the window and the folder id, so the path must be in the
        // store before the post.
        aStore.SetPath(*folder);
        return true;
    }) && FStores.PostToMail(aMsg, static_cast<plat::WPARAM>(aHandle), static_cast<plat::LPARAM>(aFolderID));
}

bool THubMailNews::EMAIL_StopProcessing() const {
    return FStores.WithMail(false, [](TEmailDBThread& aStore) {
        // Set directly from the caller's thread, since a posted request would wait in the queue
        // behind the very job it is meant to stop.
        aStore.SetStopProcessing(true);
        return true;
    });
}

bool THubMailNews::EMAIL_ExportMessages(const QString& aPath, plat::HWND aHandle, int32_t aFolderID) const {
    return PostFileJob(EMAILDB_EXPORT, aPath, aHandle, aFolderID);
}

bool THubMailNews::EMAIL_ImportMessages(const QString& aPath, plat::HWND aHandle, int32_t aFolderID) const {
    return PostFileJob(EMAILDB_IMPORT, aPath, aHandle, aFolderID);
}

int32_t THubMailNews::NNTP_StoreServer(const QString& aHost, int32_t aPort, const QString& aUsername,
                                       const QString& aPassword) const {
    // Checked before the store is called, so no row is made for bad input: port 65535 is accepted,
    // 0 and 65536 return 0.
    if (!IsBareHost(aHost) || aPort < 1 || aPort > 65535)
        return 0;
    return FStores.WithNews(
        0, [&](TNNTPDBThread& aStore) { return aStore.StoreServer(aHost, aPort, aUsername, aPassword); });
}

int32_t THubMailNews::NNTP_FindNewsgroup(const QString& aHost, const QString& aNewsgroup) const {
    return FStores.WithNews(-1,
                            [&](TNNTPDBThread& aStore) { return aStore.FindNewsgroup(aHost, aNewsgroup); });
}

bool THubMailNews::NNTP_SetNewsgroupSubscribed(int32_t aNewsgroupID, bool aSubscribed) const {
    // Read at each call, so a changed setting applies from the next unsubscribe on.
    const bool deleteArticles = FSettings.Values().NNTP.DelUnsubsArts;
    return FStores.WithNews(false, [&](TNNTPDBThread& aStore) {
        return aStore.SetNewsgroupSubscribed(aNewsgroupID, aSubscribed, deleteArticles);
    });
}
