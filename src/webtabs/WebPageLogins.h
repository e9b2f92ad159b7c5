#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "broker/logins/BrowserLogins.h"

class QAuthenticator;
class QUrl;
class QWebEnginePage;
class THubAccess;

// The HTTP and proxy logins a page asks for that no Chromium component handles (the third
// engine's tabs and pop-ups), through the hub's login manager as the Chromium tabs' go: a login
// given before goes at once, a refusal of the last 30 s refuses, else the page waits for the
// user's answer while the program runs on. Without a hub the login is refused. GUI thread.
class TWebPageLogins : public QObject {
    Q_OBJECT

public:
    TWebPageLogins(QWebEnginePage& aPage, std::function<THubAccess*()> aHub);

    // The login manager has news: the login waited for, once answered, is noted as sent, so that
    // the server's asking again asks the user again.
    void Resume();

private:
    void Authenticate(const QUrl& aUrl, QAuthenticator* aAuthenticator, bool aProxy,
                      const QString& aProxyHost);

    std::function<THubAccess*()> FHub;
    TBrowserLogins FLogins;
};
