// The own engine's settings dialog's record (THubConfigExchange), the settings it reads, and the
// copy of the Chromium settings into a Chromium browser.
#include "broker/hub/DownloadManager.h"

#include <optional>
#include <variant>

#include <QString>

#include "broker/hub/FacadeCall.h"
#include "broker/settings/HTTPConfigInfo.h"

void TDownloadManager::HTTP_GetConfigInfo(THTTPConfigInfo& aInfo, QStringList& aContentTypes,
                                          QStringList& aActions) {
    FConfigExchange.GetConfigInfo(aInfo);
    // After the settings' lock is left: the actions' lock is never taken inside it.
    static_cast<void>(CopyContentTypeActions(aContentTypes, aActions));
}

void TDownloadManager::HTTP_SetConfigInfo(const THTTPConfigInfo& aInfo) {
    FConfigExchange.SetConfigInfo(aInfo);
    ApplyMaxDatabaseSize(aInfo.MaxDatabaseSize);
}

bool TDownloadManager::UseMinimumFontHeight() const {
    const std::optional<TSettingValue> value = FSettings.Value(u"UseMinimumFontHeight");
    return value && std::holds_alternative<bool>(*value) && std::get<bool>(*value);
}

bool TDownloadManager::ConfigModified() const {
    return FSettings.ConfigModified();
}

void TDownloadManager::SetConfigModified(bool aValue) {
    FSettings.SetConfigModified(aValue);
}

bool TDownloadManager::CopyCEFWebBrowserConfig(TChromiumConfigTarget* aTarget, bool aUpdate) {
    if (aTarget == nullptr)
        return false;
    return FacadeCall(false, [&] {
        FSettings.CopyCEFWebBrowserConfig(*aTarget, aUpdate);
        return true;
    });
}

std::optional<TSettingValue> TDownloadManager::SettingValue(QStringView aName) {
    return FSettings.Value(aName);
}

void TDownloadManager::WriteSetting(QStringView aName, const TSettingValue& aValue) {
    static_cast<void>(FSettings.SetValue(aName, aValue));
}

void TDownloadManager::ApplyMaxHistoryLongevity(int32_t aValue) {
    FSettings.SetMaxHistoryLongevity(aValue);
    // Index 1 keeps the history of this run only; the store clears the rest by the longevity.
    static_cast<void>(History_DeleteOldHistoryItems(0, aValue == 1));
}

void TDownloadManager::SetDefaultSearchEngine(int32_t aValue) {
    static_cast<void>(FSettings.SetValue(u"DefaultSearchEngine", TSettingValue(aValue)));
    FSettings.SetSelectedSearchEngine(aValue);
}
