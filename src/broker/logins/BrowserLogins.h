#pragma once

#include <mutex>

#include <QString>

#include "broker/logins/LoginManager.h"

class TLoginManagerAccess;

// A browser's side of its HTTP logins, as its authentication handler and its "the login manager has
// news" step use them through the hub: the login it waits for or last sent, so that a login the
// server refused is asked for again instead of being sent once more. Any thread.
class TBrowserLogins {
public:
    TBrowserLogins() = default;
    TBrowserLogins(const TBrowserLogins&) = delete;
    TBrowserLogins& operator=(const TBrowserLogins&) = delete;

    // The browser asks for a login of aTarget while loading aOriginURL. True when the request is
    // handled: aAnswer gets the login now (a login given before) or once the user answers. False
    // when it is not: refused by the user within the last 30 seconds (aAnswer got the refusal) or
    // no login manager.
    [[nodiscard]] bool Request(TLoginManagerAccess& aLogins, const QString& aOriginURL,
                               const TLoginTarget& aTarget, TLoginManager::TAnswer aAnswer);
    // The login manager has news: the login waited for, when answered, is noted as the one sent.
    void Resume(TLoginManagerAccess& aLogins);
    // A login is waited for.
    [[nodiscard]] bool Pending();

private:
    void Note(const QString& aURL, const TLoginTarget& aTarget, const QString& aUsername,
              const QString& aPassword, bool aPending);
    [[nodiscard]] bool Sent(const QString& aURL, const TLoginTarget& aTarget, const QString& aUsername,
                            const QString& aPassword);

    std::mutex FLock;
    bool FNoted {false};
    QString FURL;
    TLoginTarget FTarget;
    QString FUsername;
    QString FPassword;
    bool FPending {false};
};
