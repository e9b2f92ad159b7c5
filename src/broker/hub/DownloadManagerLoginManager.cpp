// The hub's facade to the login manager of the browsers' HTTP logins.

#include "broker/hub/DownloadManager.h"

#include "broker/hub/BrokerLog.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/hub/FacadeCall.h"

bool TDownloadManager::LoginManager_Add(const QString& aURI, const TLoginTarget& aTarget) {
    return FacadeCall<bool>(false, [&]() -> bool {
        return FLoginManager != nullptr && !DestroyingBrowser() && FLoginManager->Add(aURI, aTarget);
    });
}

void TDownloadManager::LoginManager_SendLoginPending(bool aShowAutoFillCheck) {
    FacadeRun([&] {
        if (FLoginManager != nullptr && !DestroyingBrowser())
            FLoginManager->SendLoginPending(aShowAutoFillCheck);
    });
}

int32_t TDownloadManager::LoginManager_SearchRealm(const QString& aURI, const TLoginTarget& aTarget,
                                                   QString& aUsername, QString& aPassword, bool& aSendMsg,
                                                   TLoginManager::TAnswer aAnswer) {
    aUsername.clear();
    aPassword.clear();
    aSendMsg = false;
    return FacadeCall<int32_t>(TLoginManager::StatusNone, [&]() -> int32_t {
        if (FLoginManager == nullptr || DestroyingBrowser())
            return TLoginManager::StatusNone;
        return FLoginManager->SearchRealm(aURI, aTarget, aUsername, aPassword, aSendMsg, std::move(aAnswer));
    });
}

bool TDownloadManager::LoginManager_SearchRealm(const TLoginTarget& aTarget, QString& aUsername,
                                                QString& aPassword) {
    aUsername.clear();
    aPassword.clear();
    return FacadeCall<bool>(false, [&]() -> bool {
        return FLoginManager != nullptr && !DestroyingBrowser() &&
               FLoginManager->SearchRealm(aTarget, aUsername, aPassword);
    });
}

int32_t TDownloadManager::LoginManager_GetItemStatus(const TLoginTarget& aTarget) {
    return FacadeCall<int32_t>(TLoginManager::StatusNone, [&]() -> int32_t {
        return FLoginManager != nullptr && !DestroyingBrowser() ? FLoginManager->GetItemStatus(aTarget)
                                                                : TLoginManager::StatusNone;
    });
}

bool TDownloadManager::LoginManager_SetItemStatus(const TLoginTarget& aTarget, int32_t aStatus,
                                                  TLoginManager::TAnswer aAnswer) {
    return FacadeCall<bool>(false, [&]() -> bool {
        return FLoginManager != nullptr && !DestroyingBrowser() &&
               FLoginManager->SetItemStatus(aTarget, aStatus, std::move(aAnswer));
    });
}

void TDownloadManager::SetLoginDialog(TLoginManager::TDialog aDialog) {
    if (FLoginManager != nullptr)
        FLoginManager->SetDialog(std::move(aDialog));
}

void TDownloadManager::ResumeDownloads() {
    // The hub's own workers ask for their logins on their own path; only the core's tabs wait here.
    static_cast<void>(PostOwnerMessage(TBM_RESUME_DOWNLOADS, 0, 0));
}
