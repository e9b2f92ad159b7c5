#pragma once

#include <cstdint>

#include <QString>

#include "broker/logins/LoginManager.h"

// The login manager of the browsers' HTTP logins as a browser's side of its logins
// (TBrowserLogins) reaches it through the hub. Each call answers false, 0 or nothing while the
// core tears the browser down or when there is no login manager.
class TLoginManagerAccess {
public:
    virtual void LoginManager_SendLoginPending(bool aShowAutoFillCheck) = 0;
    [[nodiscard]] virtual int32_t LoginManager_SearchRealm(const QString& aURI, const TLoginTarget& aTarget,
                                                           QString& aUsername, QString& aPassword,
                                                           bool& aSendMsg,
                                                           TLoginManager::TAnswer aAnswer) = 0;
    [[nodiscard]] virtual bool LoginManager_SearchRealm(const TLoginTarget& aTarget, QString& aUsername,
                                                        QString& aPassword) = 0;
    [[nodiscard]] virtual int32_t LoginManager_GetItemStatus(const TLoginTarget& aTarget) = 0;
    [[nodiscard]] virtual bool LoginManager_SetItemStatus(const TLoginTarget& aTarget, int32_t aStatus,
                                                          TLoginManager::TAnswer aAnswer = {}) = 0;

protected:
    ~TLoginManagerAccess() = default;
};
