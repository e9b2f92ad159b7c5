// The hub's facade to the login manager of the browsers' HTTP logins.

#include "broker/hub/DownloadManager.h"

#include "broker/hub/BrokerLog.h"
#include "broker/hub/BrokerMessages.h"
#include "platform/base/SwallowedError.h"

bool TDownloadManager::LoginManager_Add(const QString& aURI, const TLoginTarget& aTarget) {
    try {
        return FLoginManager != nullptr && !DestroyingBrowser() && FLoginManager->Add(aURI, aTarget);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

void TDownloadManager::LoginManager_SendLoginPending(bool aShowAutoFillCheck) {
    try {
        if (FLoginManager != nullptr && !DestroyingBrowser())
            FLoginManager->SendLoginPending(aShowAutoFillCheck);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
    }
}

int32_t TDownloadManager::LoginManager_SearchRealm(const QString& aURI, const TLoginTarget& aTarget,
                                                   QString& aUsername, QString& aPassword, bool& aSendMsg,
                                                   TLoginManager::TAnswer aAnswer) {
    aUsername.clear();
    aPassword.clear();
    aSendMsg = false;
    try {
        if (FLoginManager == nullptr || DestroyingBrowser())
            return TLoginManager::StatusNone;
        return FLoginManager->SearchRealm(aURI, aTarget, aUsername, aPassword, aSendMsg, std::move(aAnswer));
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return TLoginManager::StatusNone;
    }
}

bool TDownloadManager::LoginManager_SearchRealm(const TLoginTarget& aTarget, QString& aUsername,
                                                QString& aPassword) {
    aUsername.clear();
    aPassword.clear();
    try {
        return FLoginManager != nullptr && !DestroyingBrowser() &&
               FLoginManager->SearchRealm(aTarget, aUsername, aPassword);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

int32_t TDownloadManager::LoginManager_GetItemStatus(const TLoginTarget& aTarget) {
    try {
        return FLoginManager != nullptr && !DestroyingBrowser() ? FLoginManager->GetItemStatus(aTarget)
                                                                : TLoginManager::StatusNone;
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return TLoginManager::StatusNone;
    }
}

bool TDownloadManager::LoginManager_SetItemStatus(const TLoginTarget& aTarget, int32_t aStatus,
                                                  TLoginManager::TAnswer aAnswer) {
    try {
        return FLoginManager != nullptr && !DestroyingBrowser() &&
               FLoginManager->SetItemStatus(aTarget, aStatus, std::move(aAnswer));
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

void TDownloadManager::SetLoginDialog(TLoginManager::TDialog aDialog) {
    if (FLoginManager != nullptr)
        FLoginManager->SetDialog(std::move(aDialog));
}

void TDownloadManager::ResumeDownloads() {
    // The hub's own workers ask for their logins on their own path; only the core's tabs wait here.
    static_cast<void>(PostOwnerMessage(TBM_RESUME_DOWNLOADS, 0, 0));
}
