#pragma once

#include <cstdint>
#include <functional>

#include "broker/hub/HubThreadFactory.h"
#include "core/StoredPassword.h"

class TDataFolder;

// What the contacts and signatures stores tell the mail accounts once a deletion stands, so that no
// account keeps pointing at a signature or an own card that is gone. Called on the stores' threads.
struct TMailAccountLinks {
    std::function<void(int32_t aSignatureID)> SignatureDeleted;
    std::function<void(int32_t aVCardID)> ContactDeleted;
};

// The program's threads of the hub. A component whose thread is not part of the program yet is
// created as nothing, and its readiness bit is in ComponentsNotBuiltYet, so the hub still becomes
// ready; the list shrinks as the threads join.
class TDefaultHubThreadFactory final : public THubThreadFactory {
public:
    static constexpr uint32_t ComponentsNotBuiltYet =
        RB_ALL & ~(RB_TASK_DISPATCHER | RB_DOWNLOAD_DISPATCHER | RB_FILE_DOWNLOADER | RB_CACHE_STORE |
                   RB_BOOKMARKS_STORE | RB_FTP_BOOKMARKS_STORE | RB_IRC_BOOKMARKS_STORE | RB_COOKIES_STORE |
                   RB_CONTACTS_STORE | RB_SIGNATURES_STORE | RB_SETTINGS_STORE | RB_WEB_STORE);

    static constexpr uint32_t HubTimerIntervalMs = 120000;

    // aDataFolder is observed and must outlive the factory; its folder is created when missing.
    // Passwords, saved tabs and start-up pages are stored with aKeys.
    TDefaultHubThreadFactory(const TDataFolder& aDataFolder, TStoredPasswordKeys aKeys);

    [[nodiscard]] std::unique_ptr<plat::TThread> CreateThread(THubThread aThread,
                                                              TDownloadManagerServices& aServices) override;
    [[nodiscard]] uint32_t UnreportedComponents() const override { return ComponentsNotBuiltYet; }

    // Given to the stores made after this call.
    void SetMailAccountLinks(TMailAccountLinks aLinks) { FMailAccountLinks = std::move(aLinks); }

private:
    const TDataFolder& FDataFolder;
    TStoredPasswordKeys FKeys;
    TMailAccountLinks FMailAccountLinks;
};
