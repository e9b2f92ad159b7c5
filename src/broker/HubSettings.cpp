#include "broker/HubSettings.h"

#include "core/CriticalSectionLock.h"
#include "core/UserAgent.h"
#include "storage/CommonCacheDBThread.h"

namespace {

template <typename T> T ReadLocked(TCriticalSectionWrapper& aLock, const T& aField, T aFallback) {
    const TCriticalSectionLock lock(aLock);
    return lock.Owned() ? aField : aFallback;
}

template <typename T> void WriteLocked(TCriticalSectionWrapper& aLock, T& aField, T aValue) {
    const TCriticalSectionLock lock(aLock);
    if (lock.Owned())
        aField = aValue;
}

} // namespace

THubSettings::THubSettings() {
    // Index 0 is the program's own agent; a stored agent counts only under index 1.
    if (FDMConfig.HTTP_cfg.UserAgentIdx == 0)
        FDMConfig.HTTP_cfg.UserAgent = GetUserAgentString(0);
}

int64_t THubSettings::MaxDatabaseSize() const {
    return ReadLocked<int64_t>(FLock, FMaxDatabaseSize, 0x4000000);
}

void THubSettings::SetMaxDatabaseSize(int64_t aValue) {
    WriteLocked(FLock, FMaxDatabaseSize, aValue);
}

int64_t THubSettings::MaxCacheItemSize() {
    return TCommonCacheDBThread::DefaultMaxCacheItemSize;
}

int32_t THubSettings::MaxHistoryLongevity() const {
    return ReadLocked<int32_t>(FLock, FMaxHistoryLongevity, 4);
}

void THubSettings::SetMaxHistoryLongevity(int32_t aValue) {
    WriteLocked(FLock, FMaxHistoryLongevity, aValue);
}

bool THubSettings::UseGDIPlus() const {
    return ReadLocked(FLock, FUseGDIPlus, true);
}

void THubSettings::SetUseGDIPlus(bool aValue) {
    WriteLocked(FLock, FUseGDIPlus, aValue);
}

bool THubSettings::Allow3rdPtyCookies() const {
    return ReadLocked(FLock, FDMConfig.HTTP_cfg.Allow3rdPtyCookies, false);
}

void THubSettings::SetAllow3rdPtyCookies(bool aValue) {
    WriteLocked(FLock, FDMConfig.HTTP_cfg.Allow3rdPtyCookies, aValue);
}

int32_t THubSettings::MaxCookieLifetime() const {
    return ReadLocked<int32_t>(FLock, FDMConfig.HTTP_cfg.MaxCookieLifetime, 30);
}

void THubSettings::SetMaxCookieLifetime(int32_t aValue) {
    WriteLocked<int32_t>(FLock, FDMConfig.HTTP_cfg.MaxCookieLifetime, aValue);
}

int32_t THubSettings::UILangID() const {
    return ReadLocked(FLock, FUILangID, NoUILanguage);
}

void THubSettings::SetUILangID(int32_t aValue) {
    WriteLocked(FLock, FUILangID, aValue);
}

TDateTime THubSettings::LastTLDCheck() const {
    return ReadLocked<TDateTime>(FLock, FLastTLDCheck, 0);
}

void THubSettings::SetLastTLDCheck(TDateTime aValue) {
    WriteLocked(FLock, FLastTLDCheck, aValue);
}

TDateTime THubSettings::LastVersionCheck() const {
    return ReadLocked<TDateTime>(FLock, FLastVersionCheck, 0);
}

void THubSettings::SetLastVersionCheck(TDateTime aValue) {
    WriteLocked(FLock, FLastVersionCheck, aValue);
}

bool THubSettings::UsePhishTank() const {
    return ReadLocked(FLock, FUsePhishTank, true);
}

void THubSettings::SetUsePhishTank(bool aValue) {
    WriteLocked(FLock, FUsePhishTank, aValue);
}

bool THubSettings::UseSafeBrowsing() const {
    return ReadLocked(FLock, FUseSafeBrowsing, true);
}

void THubSettings::SetUseSafeBrowsing(bool aValue) {
    WriteLocked(FLock, FUseSafeBrowsing, aValue);
}

int32_t THubSettings::AutomaticCacheClearInterval() const {
    return ReadLocked<int32_t>(FLock, FAutomaticCacheClearInterval, 0);
}

void THubSettings::SetAutomaticCacheClearInterval(int32_t aValue) {
    WriteLocked(FLock, FAutomaticCacheClearInterval, aValue);
}

TDateTime THubSettings::AutomaticCacheClearDate() const {
    return ReadLocked<TDateTime>(FLock, FAutomaticCacheClearDate, 0);
}

void THubSettings::SetAutomaticCacheClearDate(TDateTime aValue) {
    WriteLocked(FLock, FAutomaticCacheClearDate, aValue);
}

void THubSettings::CopyConfiguration(TDMConfig& aConfig) const {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return;
    CopyDMConfiguration(FDMConfig, aConfig);
    aConfig.UILangID = FUILangID;
}

void THubSettings::SetRoutes(plat::DWORD aDownloadDispatcher, plat::DWORD aTaskDispatcher,
                             plat::DWORD aFileDownloader, plat::HWND aHub) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return;
    FDMConfig.DMWThreadID = aDownloadDispatcher;
    FDMConfig.TMWThreadID = aTaskDispatcher;
    FDMConfig.FDMThreadID = aFileDownloader;
    FDMConfig.DMHandler = aHub;
}
