/*
 * Remembers one login, either waited for or last sent, to tell a first request from a repeated
 * one. Request asks the login manager and notes the outcome; Resume turns a waiting note into a
 * sent one once the answer is there. When the next Request yields exactly what was noted, the user
 * is asked again. FLock guards the note and is not held during calls to the login manager.
 */
#include "broker/logins/BrowserLogins.h"

#include "broker/logins/LoginManagerAccess.h"

void TBrowserLogins::Note(const QString& aURL, const TLoginTarget& aTarget, const QString& aUsername,
                          const QString& aPassword, bool aPending) {
    const std::lock_guard lock(FLock);
    FNoted = true;
    FURL = aURL;
    FTarget = aTarget;
    FUsername = aUsername;
    FPassword = aPassword;
    FPending = aPending;
}

// Everything must match, the URL included: the same login for another page of the target does not
// count as sent.
bool TBrowserLogins::Sent(const QString& aURL, const TLoginTarget& aTarget, const QString& aUsername,
                          const QString& aPassword) {
    const std::lock_guard lock(FLock);
    return FNoted && !FPending && FURL == aURL && FTarget.Matches(aTarget) && FUsername == aUsername &&
           FPassword == aPassword;
}

bool TBrowserLogins::Pending() {
    const std::lock_guard lock(FLock);
    return FPending;
}

bool TBrowserLogins::Request(TLoginManagerAccess& aLogins, const QString& aOriginURL,
                             const TLoginTarget& aTarget, TLoginManager::TAnswer aAnswer) {
    QString username;
    QString password;
    bool sendMsg = false;
    const int32_t status =
        aLogins.LoginManager_SearchRealm(aOriginURL, aTarget, username, password, sendMsg, aAnswer);
    switch (status) {
    case TLoginManager::StatusPending:
    case TLoginManager::StatusAsking:
        // The login manager keeps aAnswer until the user answers.
        Note(aOriginURL, aTarget, QString(), QString(), true);
        if (sendMsg)
            aLogins.LoginManager_SendLoginPending(true);
        return true;
    case TLoginManager::StatusAnswered:
        if (Sent(aOriginURL, aTarget, username, password)) {
            // These were sent already and the server asks again: it refused them.
            Note(aOriginURL, aTarget, QString(), QString(), true);
            // The waiting note comes first because Resume ignores news while FPending is false.
            // aAnswer is moved away here and must not be called afterwards.
            if (aLogins.LoginManager_SetItemStatus(aTarget, TLoginManager::StatusPending, std::move(aAnswer)))
                aLogins.LoginManager_SendLoginPending(true);
            return true;
        }
        // Noted before aAnswer runs, so a repeated request that follows at once already finds it.
        Note(aOriginURL, aTarget, username, password, false);
        aAnswer(true, username, password);
        return true;
    case TLoginManager::StatusRefused:
        aAnswer(false, QString(), QString());
        return false;
    // aAnswer has not been called on this path.
    default:
        return false;
    }
}

void TBrowserLogins::Resume(TLoginManagerAccess& aLogins) {
    TLoginTarget target;
    {
        // The target is copied so that the lock can be released before the login manager is
        // called.
        const std::lock_guard lock(FLock);
        if (!FPending)
            return;
        target = FTarget;
    }
    const int32_t status = aLogins.LoginManager_GetItemStatus(target);
    if (status == TLoginManager::StatusAnswered) {
        QString username;
        QString password;
        if (!aLogins.LoginManager_SearchRealm(target, username, password))
            return;
        const std::lock_guard lock(FLock);
        // Another Request may have replaced the note while the lock was free; the login found for
        // the old target is then dropped. FURL stays, so Sent can match the page that waited.
        if (FPending && FTarget.Matches(target)) {
            FUsername = username;
            FPassword = password;
            FPending = false;
        }
    } else if (status == TLoginManager::StatusRefused) {
        const std::lock_guard lock(FLock);
        FPending = false;
    }
}
