#include "broker/HubServicesGate.h"

#include <mutex>

#include "storage/CommonCacheDBThread.h"

THubServicesGate::THubServicesGate(TDownloadManagerServices& aHub)
    : FHub(&aHub), FCache(dynamic_cast<TCacheStoreServices*>(&aHub)),
      FCookies(dynamic_cast<TCookieStoreServices*>(&aHub)),
      FSettings(dynamic_cast<TSettingsDBServices*>(&aHub)) {}

void THubServicesGate::NextStatus(uint32_t aInitThread, bool aOK) {
    const std::shared_lock lock(FLock);
    if (FHub != nullptr)
        FHub->NextStatus(aInitThread, aOK);
}

void THubServicesGate::SendDMMessage(uint32_t aMsg, uint32_t aWParam, int32_t aLParam) {
    const std::shared_lock lock(FLock);
    if (FHub != nullptr)
        FHub->SendDMMessage(aMsg, aWParam, aLParam);
}

uint32_t THubServicesGate::GetNextResourceID() {
    const std::shared_lock lock(FLock);
    return FHub != nullptr ? FHub->GetNextResourceID() : 0;
}

int64_t THubServicesGate::MaxDatabaseSize() const {
    const std::shared_lock lock(FLock);
    return FCache != nullptr ? FCache->MaxDatabaseSize() : 0;
}

int64_t THubServicesGate::MaxCacheItemSize() const {
    const std::shared_lock lock(FLock);
    return FCache != nullptr ? FCache->MaxCacheItemSize() : TCommonCacheDBThread::DefaultMaxCacheItemSize;
}

int32_t THubServicesGate::MaxHistoryLongevity() const {
    const std::shared_lock lock(FLock);
    return FCache != nullptr ? FCache->MaxHistoryLongevity() : 0;
}

bool THubServicesGate::UseGDIPlus() const {
    const std::shared_lock lock(FLock);
    return FCache == nullptr || FCache->UseGDIPlus();
}

bool THubServicesGate::Check3rdPtyDomain(const QString& aCookieHost, const QStringList& aDocHosts) {
    const std::shared_lock lock(FLock);
    return FCookies != nullptr && FCookies->Check3rdPtyDomain(aCookieHost, aDocHosts);
}

bool THubServicesGate::Check3rdPtyDomain(const QString& aCookieHost, const QString& aDocHost) {
    const std::shared_lock lock(FLock);
    return FCookies != nullptr && FCookies->Check3rdPtyDomain(aCookieHost, aDocHost);
}

template <typename TResult, typename TCall>
TResult THubServicesGate::WithSettings(TResult aDetached, TCall aCall) {
    const std::shared_lock lock(FLock);
    return FSettings != nullptr ? aCall(*FSettings) : aDetached;
}

int32_t THubServicesGate::UILangID() {
    return WithSettings(-1, [](TSettingsDBServices& s) { return s.UILangID(); });
}

void THubServicesGate::SetUILangID(int32_t aValue) {
    (void)WithSettings(false, [&](TSettingsDBServices& s) {
        s.SetUILangID(aValue);
        return true;
    });
}

TDateTime THubServicesGate::LastTLDCheck() {
    return WithSettings(TDateTime(0), [](TSettingsDBServices& s) { return s.LastTLDCheck(); });
}

void THubServicesGate::SetLastTLDCheck(TDateTime aValue) {
    (void)WithSettings(false, [&](TSettingsDBServices& s) {
        s.SetLastTLDCheck(aValue);
        return true;
    });
}

TDateTime THubServicesGate::LastVersionCheck() {
    return WithSettings(TDateTime(0), [](TSettingsDBServices& s) { return s.LastVersionCheck(); });
}

void THubServicesGate::SetLastVersionCheck(TDateTime aValue) {
    (void)WithSettings(false, [&](TSettingsDBServices& s) {
        s.SetLastVersionCheck(aValue);
        return true;
    });
}

bool THubServicesGate::UsePhishTank() {
    return WithSettings(false, [](TSettingsDBServices& s) { return s.UsePhishTank(); });
}

bool THubServicesGate::UseSafeBrowsing() {
    return WithSettings(false, [](TSettingsDBServices& s) { return s.UseSafeBrowsing(); });
}

bool THubServicesGate::JobSched_AddJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType) {
    return WithSettings(false, [&](TSettingsDBServices& s) {
        return s.JobSched_AddJobSchedulerItem(aID, aInterval, aItemType);
    });
}

bool THubServicesGate::JobSched_JobSchedulerItemTypeExists(int32_t aItemType) {
    return WithSettings(
        false, [&](TSettingsDBServices& s) { return s.JobSched_JobSchedulerItemTypeExists(aItemType); });
}

bool THubServicesGate::CopyAdBlockNewHostsToList(QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyAdBlockNewHostsToList(aList); });
}

bool THubServicesGate::CopyCookieBlockNewHostsToList(QStringList& aList) {
    return WithSettings(false,
                        [&](TSettingsDBServices& s) { return s.CopyCookieBlockNewHostsToList(aList); });
}

bool THubServicesGate::CopyCookieAllowNewHostsToList(QStringList& aList) {
    return WithSettings(false,
                        [&](TSettingsDBServices& s) { return s.CopyCookieAllowNewHostsToList(aList); });
}

bool THubServicesGate::CopyAdBlockHostsToList(QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyAdBlockHostsToList(aList); });
}

bool THubServicesGate::CopyCookieBlockHostsToList(QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyCookieBlockHostsToList(aList); });
}

bool THubServicesGate::CopyCookieAllowHostsToList(QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyCookieAllowHostsToList(aList); });
}

bool THubServicesGate::CopyAdBlockHostsFromList(const QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyAdBlockHostsFromList(aList); });
}

bool THubServicesGate::CopyCookieBlockHostsFromList(const QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyCookieBlockHostsFromList(aList); });
}

bool THubServicesGate::CopyCookieAllowHostsFromList(const QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyCookieAllowHostsFromList(aList); });
}

bool THubServicesGate::CopyTabInfoFromList(const TTabInfoList* aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyTabInfoFromList(aList); });
}

bool THubServicesGate::CopyStartupPagesFromList(const QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyStartupPagesFromList(aList); });
}

bool THubServicesGate::CopyStartupPagesToList(QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyStartupPagesToList(aList); });
}

void THubServicesGate::Detach() {
    const std::unique_lock lock(FLock);
    FHub = nullptr;
    FCache = nullptr;
    FCookies = nullptr;
    FSettings = nullptr;
}
