#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "platform/base/WinTypes.h"

class THubMessageStores;
class THubSettings;
struct TMailAccount;

// The hub's facades to the mail and news stores for the windows that make accounts, servers and
// subscriptions and that export and import mail: each runs the store's method on the caller's
// thread, or posts to the store's thread, which answers the window given; without a running store
// each answers false (0 for an id). A folder for an export or an import must be an absolute path
// to an existing folder, the one the user chose. Any thread.
class THubMailNews final {
public:
    THubMailNews(const THubMessageStores& aStores, const THubSettings& aSettings)
        : FStores(aStores), FSettings(aSettings) {}

    // Mail accounts. Saving gives the new accounts their ids (all accounts are saved or none),
    // then has the saved accounts checked every KeepAlive milliseconds (0: never) and the jobs of
    // the deleted ones dropped.
    [[nodiscard]] bool EMAIL_GetAccounts(std::vector<TMailAccount>& aAccounts) const;
    [[nodiscard]] bool EMAIL_SetAccounts(std::vector<TMailAccount>& aAccounts) const;
    // Stops the export or import under way after the message at hand; its window is answered as
    // for an unfinished one. False without a store.
    [[nodiscard]] bool EMAIL_StopProcessing() const;
    // The folder's messages written as ".eml" files into aPath, or the ".eml" files of aPath read
    // into the folder, on the store's thread; aHandle gets EMAILDB_PROGRESS and then
    // EMAILDB_EXPORT_DONE or EMAILDB_IMPORT_DONE.
    [[nodiscard]] bool EMAIL_ExportMessages(const QString& aPath, plat::HWND aHandle,
                                            int32_t aFolderID) const;
    [[nodiscard]] bool EMAIL_ImportMessages(const QString& aPath, plat::HWND aHandle,
                                            int32_t aFolderID) const;

    // News servers: the host's row id, made when new; 0 for a host that is not a bare host name, a
    // port outside 1 to 65535, or a failure.
    [[nodiscard]] int32_t NNTP_StoreServer(const QString& aHost, int32_t aPort, const QString& aUsername,
                                           const QString& aPassword) const;
    // A group of the host's stored list, by name; -1 when either is unknown.
    [[nodiscard]] int32_t NNTP_FindNewsgroup(const QString& aHost, const QString& aNewsgroup) const;
    // Unsubscribing removes the group's articles when the news settings ask so.
    [[nodiscard]] bool NNTP_SetNewsgroupSubscribed(int32_t aNewsgroupID, bool aSubscribed) const;

private:
    [[nodiscard]] bool PostFileJob(plat::UINT aMsg, const QString& aPath, plat::HWND aHandle,
                                   int32_t aFolderID) const;

    const THubMessageStores& FStores;
    const THubSettings& FSettings;
};
