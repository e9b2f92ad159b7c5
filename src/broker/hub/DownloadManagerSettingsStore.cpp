// The requests the hub posts to the settings store: languages, cookie host lists, vacuum.
#include "broker/hub/DownloadManager.h"

#include <QString>

#include "broker/hub/FacadeCall.h"
#include "broker/hub/HubThreads.h"
#include "i18n/LanguageList.h"
#include "i18n/TranslationList.h"
#include "storage/DatabaseMessages.h"
#include "storage/settings/SettingsDBThread.h"
#include "storage/settings/SettingsMessages.h"

bool TDownloadManager::Settings_GetAllLanguages(plat::HWND aHandle) {
    return FacadeCall(false, [&] {
        return SettingsStore() != nullptr &&
               PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_GET_ALL_LANGUAGES,
                            static_cast<plat::WPARAM>(aHandle), 0);
    });
}

bool TDownloadManager::Settings_CopyToTranslationsList(TTranslationList& aList) {
    return FacadeCall(false, [&] {
        TSettingsDBThread* store = SettingsStore();
        return store != nullptr && store->CopyToTranslationList(aList);
    });
}

bool TDownloadManager::Settings_SetAllLanguages(plat::HWND aHandle, const TTranslationList* aList) {
    return FacadeCall(false, [&] {
        TSettingsDBThread* store = SettingsStore();
        return store != nullptr && aList != nullptr && store->CopyFromTranslationList(aList) &&
               PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_SET_ALL_LANGUAGES,
                            static_cast<plat::WPARAM>(aHandle), 0);
    });
}

bool TDownloadManager::BlacklistDomains(plat::HWND aHandle, const QStringList& aDomains) {
    return FacadeCall(false, [&] {
        TSettingsDBThread* store = SettingsStore();
        return store != nullptr && !aDomains.isEmpty() && store->CopyFromDomains(aDomains) &&
               PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_BLACKLIST_DOMAINS,
                            static_cast<plat::WPARAM>(aHandle), 0);
    });
}

bool TDownloadManager::SaveAdBlockHosts() {
    return FacadeCall(false, [&] {
        return SettingsStore() != nullptr &&
               PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_SAVE_AD_BLOCK_HOSTS, 0, 0);
    });
}

bool TDownloadManager::SaveCookieBlockHosts() {
    return FacadeCall(false, [&] {
        return SettingsStore() != nullptr &&
               PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_SAVE_COOKIE_BLOCK_HOSTS, 0, 0);
    });
}

bool TDownloadManager::SaveCookieAllowHosts() {
    return FacadeCall(false, [&] {
        return SettingsStore() != nullptr &&
               PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_SAVE_COOKIE_ALLOW_HOSTS, 0, 0);
    });
}

bool TDownloadManager::Settings_GetLanguages(plat::HWND aHandle) {
    return FacadeCall(false, [&] {
        return SettingsStore() != nullptr &&
               PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_GET_LANGUAGES,
                            static_cast<plat::WPARAM>(aHandle), 0);
    });
}

bool TDownloadManager::Settings_CopyLanguagesList(TLanguageList& aList) {
    return FacadeCall(false, [&] {
        TSettingsDBThread* store = SettingsStore();
        return store != nullptr && store->CopyToLanguagesList(aList);
    });
}

bool TDownloadManager::Settings_UpdateTranslation(plat::HWND aHandle, int32_t aLangID) {
    return FacadeCall(false, [&] {
        return SettingsStore() != nullptr &&
               PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_UPDATE_TRANSLATION,
                            static_cast<plat::WPARAM>(aHandle), static_cast<plat::LPARAM>(aLangID));
    });
}

bool TDownloadManager::Settings_Vacuum(plat::HWND aHandle) {
    return FacadeCall(false, [&] {
        return SettingsStore() != nullptr && PostToThread(ThreadID(THubThread::htSettingsStore), DBM_VACUUM,
                                                          static_cast<plat::WPARAM>(aHandle), 0);
    });
}
