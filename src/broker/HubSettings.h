#pragma once

#include <climits>
#include <cstdint>

#include "core/BrowserConfigRecords.h"
#include "core/CriticalSectionWrapper.h"
#include "core/text/DateTime.h"
#include "platform/base/WinTypes.h"

// The hub's settings and the configuration record its workers copy, all under one lock. A reader
// answers the default when the lock cannot be taken, and a writer then does nothing. Any thread.
// Nothing here takes another lock, so it may be asked under any of the hub's other locks; it must
// never wait for one itself (start-up completion reads it under the status lock).
class THubSettings {
public:
    static constexpr int32_t NoUILanguage = INT32_MIN;

    THubSettings();
    THubSettings(const THubSettings&) = delete;
    THubSettings& operator=(const THubSettings&) = delete;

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
    // Written as they come: holding back a change while the hub starts is the hub's part.
    [[nodiscard]] TDateTime LastTLDCheck() const;
    void SetLastTLDCheck(TDateTime aValue);
    [[nodiscard]] TDateTime LastVersionCheck() const;
    void SetLastVersionCheck(TDateTime aValue);
    [[nodiscard]] bool UsePhishTank() const;
    void SetUsePhishTank(bool aValue);
    [[nodiscard]] bool UseSafeBrowsing() const;
    void SetUseSafeBrowsing(bool aValue);
    [[nodiscard]] int32_t AutomaticCacheClearInterval() const;
    void SetAutomaticCacheClearInterval(int32_t aValue);
    [[nodiscard]] TDateTime AutomaticCacheClearDate() const;
    void SetAutomaticCacheClearDate(TDateTime aValue);

    // The record with the chosen language; aConfig is left as it is when the lock cannot be taken.
    void CopyConfiguration(TDMConfig& aConfig) const;
    // Where the workers send their messages, filled in once the hub's threads have started.
    void SetRoutes(plat::DWORD aDownloadDispatcher, plat::DWORD aTaskDispatcher, plat::DWORD aFileDownloader,
                   plat::HWND aHub);

private:
    mutable TCriticalSectionWrapper FLock;
    TDMConfig FDMConfig;
    int64_t FMaxDatabaseSize = 0x4000000;
    int32_t FMaxHistoryLongevity = 4;
    bool FUseGDIPlus = true;
    int32_t FUILangID = NoUILanguage;
    TDateTime FLastTLDCheck = 0;
    TDateTime FLastVersionCheck = 0;
    bool FUsePhishTank = true;
    bool FUseSafeBrowsing = true;
    int32_t FAutomaticCacheClearInterval = 0;
    TDateTime FAutomaticCacheClearDate = 0;
};
