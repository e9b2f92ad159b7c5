#pragma once

#include "broker/hub/HubThreadFactory.h"
#include "core/StoredPassword.h"

class TDataFolder;

// The program's threads of the hub. A component whose thread is not part of the program yet is
// created as nothing, and its readiness bit is in ComponentsNotBuiltYet, so the hub still becomes
// ready; the list shrinks as the threads join.
class TDefaultHubThreadFactory final : public THubThreadFactory {
public:
    static constexpr uint32_t ComponentsNotBuiltYet =
        RB_ALL & ~(RB_TASK_DISPATCHER | RB_DOWNLOAD_DISPATCHER | RB_FILE_DOWNLOADER | RB_CACHE_STORE |
                   RB_BOOKMARKS_STORE | RB_FTP_BOOKMARKS_STORE | RB_IRC_BOOKMARKS_STORE | RB_COOKIES_STORE |
                   RB_SETTINGS_STORE | RB_WEB_STORE);

    static constexpr uint32_t HubTimerIntervalMs = 120000;

    // aDataFolder is observed and must outlive the factory; its folder is created when missing.
    // Passwords, saved tabs and start-up pages are stored with aKeys.
    TDefaultHubThreadFactory(const TDataFolder& aDataFolder, TStoredPasswordKeys aKeys);

    [[nodiscard]] std::unique_ptr<plat::TThread> CreateThread(THubThread aThread,
                                                              TDownloadManagerServices& aServices) override;
    [[nodiscard]] uint32_t UnreportedComponents() const override { return ComponentsNotBuiltYet; }

private:
    const TDataFolder& FDataFolder;
    TStoredPasswordKeys FKeys;
};
