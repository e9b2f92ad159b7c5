#pragma once

#include <atomic>

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>

#include <QStringView>

#include "broker/settings/ChromiumConfigTarget.h"
#include "broker/settings/HubSettingValues.h"
#include "broker/settings/SettingsEnvironment.h"
#include "broker/settings/SettingsStore.h"
#include "broker/settings/SettingsTable.h"
#include "core/BrowserConfigRecords.h"
#include "core/CriticalSectionWrapper.h"
#include "core/text/DateTime.h"
#include "platform/base/WinTypes.h"

// The hub's settings and the configuration record its workers copy, all under one lock: the one
// owner of every stored setting. Each setting is reached by its value name through its row of the
// settings table, whose writer family says when a change is stored and marks the settings
// modified; the few the hub and its workers use all the time also have a reader and writer of
// their own. A reader answers the default when the lock cannot be taken, and a writer then does
// nothing. Any thread. Nothing here takes another lock, so it may be asked under any of the hub's
// other locks; it must never wait for one itself (start-up completion reads it under the status
// lock), which is why the hub's starting state is asked before the lock is taken.
class THubSettings {
public:
    static constexpr int32_t NoUILanguage = INT32_MIN;
    // Whether the hub is still starting: guarded writers ignore changes meanwhile.
    using TStartingTest = std::function<bool()>;

    // Every setting at its default for a machine of no particular kind.
    explicit THubSettings(TStartingTest aHubStarting = {});
    THubSettings(const THubSettings&) = delete;
    THubSettings& operator=(const THubSettings&) = delete;

    // Every setting to its default for aEnvironment, not modified, instance 0 (the routes to the
    // workers stay); creates the data folder, one level, when it is missing.
    void SetDefaultSettings(const TSettingsEnvironment& aEnvironment);
    // Reads the stored settings over the defaults, with aNow (UTC) for the fix-ups' stamps. Done
    // once, before the hub's threads start.
    [[nodiscard]] TSettingsLoadResult LoadConfiguration(const TSettingsStore& aStore, TDateTime aNow);
    // Writes every setting when any is modified, and then clears the mark. True when nothing needed
    // writing or all was written; a failed save and a read-only copy keep the mark, so nothing
    // changed is lost to a later save.
    [[nodiscard]] bool SaveConfiguration(const TSettingsStore& aStore);

    // The setting of that value name; nothing for a name that is not stored or when the lock
    // cannot be taken.
    [[nodiscard]] std::optional<TSettingValue> Value(QStringView aName) const;
    // Through the setting's writer family. True when the setting changed, and for an unconditional
    // setting whenever it took the value; false when it already held the value (as kept: an 8-bit
    // setting compares the number cut to 8 bits), when its family ignored the value (a guarded
    // setting while the hub starts, a size under its minimum), for an unknown name and for a value
    // of another kind than the setting's. A caller that must tell an unchanged value from a refusal
    // reads the value back.
    bool SetValue(QStringView aName, const TSettingValue& aValue);
    [[nodiscard]] bool ConfigModified() const;
    void SetConfigModified(bool aValue);
    // A copy of every setting.
    [[nodiscard]] THubSettingValues Values() const;
    // True when the style in force is the program's default one: its name is empty or "Windows" in
    // any letter case. False when the lock cannot be taken.
    [[nodiscard]] bool DefaultStyle() const;

    // Bytes of the web cache; 0 keeps nothing on disk.
    [[nodiscard]] int64_t MaxDatabaseSize() const;
    void SetMaxDatabaseSize(int64_t aValue);
    [[nodiscard]] static int64_t MaxCacheItemSize();
    [[nodiscard]] int32_t MaxHistoryLongevity() const;
    void SetMaxHistoryLongevity(int32_t aValue);
    [[nodiscard]] bool UseGDIPlus() const;
    void SetUseGDIPlus(bool aValue);
    [[nodiscard]] bool Allow3rdPtyCookies() const;
    void SetAllow3rdPtyCookies(bool aValue);
    // Days a stored cookie may live; 0 keeps every cookie in memory only.
    [[nodiscard]] int32_t MaxCookieLifetime() const;
    void SetMaxCookieLifetime(int32_t aValue);
    [[nodiscard]] int32_t UILangID() const;
    void SetUILangID(int32_t aValue);
    // Not changed while the hub starts.
    [[nodiscard]] TDateTime LastTLDCheck() const;
    void SetLastTLDCheck(TDateTime aValue);
    [[nodiscard]] TDateTime LastVersionCheck() const;
    void SetLastVersionCheck(TDateTime aValue);
    [[nodiscard]] TDateTime LastPhishTankUpdate() const;
    void SetLastPhishTankUpdate(TDateTime aValue);
    [[nodiscard]] bool UseAdBlocker() const;
    [[nodiscard]] bool UsePhishTank() const;
    void SetUsePhishTank(bool aValue);
    [[nodiscard]] bool UseSafeBrowsing() const;
    void SetUseSafeBrowsing(bool aValue);
    [[nodiscard]] int32_t AutomaticCacheClearInterval() const;
    void SetAutomaticCacheClearInterval(int32_t aValue);
    [[nodiscard]] TDateTime AutomaticCacheClearDate() const;
    void SetAutomaticCacheClearDate(TDateTime aValue);
    // The search engine of this run; each run starts from DefaultSearchEngine, so it is not stored.
    void SetSelectedSearchEngine(int32_t aValue);

    // The record with the chosen language; aConfig is left as it is when the lock cannot be taken.
    void CopyConfiguration(TDMConfig& aConfig) const;
    // Counts the changes of the settings: a copy taken when it read n is current while it reads n.
    [[nodiscard]] uint32_t Changes() const { return FChanges.load(std::memory_order_acquire); }
    // Hands the Chromium settings, with the name of their default character set, to aTarget, outside
    // the lock; nothing when the lock cannot be taken.
    void CopyCEFWebBrowserConfig(TChromiumConfigTarget& aTarget, bool aUpdate) const;
    // Where the workers send their messages, filled in once the hub's threads have started.
    void SetRoutes(plat::DWORD aDownloadDispatcher, plat::DWORD aTaskDispatcher, plat::DWORD aFileDownloader,
                   plat::HWND aHub);

private:
    bool Write(QStringView aName, const TSettingValue& aValue);
    template <typename T> [[nodiscard]] T Read(QStringView aName, T aFallback) const;

    TStartingTest FHubStarting;
    mutable TCriticalSectionWrapper FLock;
    THubSettingValues FValues;
    // Advanced inside the lock after each change of FValues.
    std::atomic<uint32_t> FChanges {0};
    // What the defaults were made for; the load rules use it too.
    TSettingsEnvironment FEnvironment;
};
