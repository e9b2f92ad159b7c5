/*
 * Turns Qt WebEngine's two login signals into requests to the hub's login manager and holds the
 * signal handler until an answer is there, because the engine reads the authenticator when the
 * handler returns. Both signals end in Authenticate, where a shared callback object carries the
 * answer from the login manager's lambda back to the waiting code. Without a hub, a host or a
 * handled request there is no wait, and the login is refused.
 */
#include "webtabs/WebPageLogins.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>

#include "broker/hub/HubAccess.h"
#include "platform/cef/CefAuthCallback.h"

TWebPageLogins::TWebPageLogins(QWebEnginePage& aPage, std::function<THubAccess*()> aHub)
    : QObject(&aPage), FHub(std::move(aHub)) {
    connect(&aPage, &QWebEnginePage::authenticationRequired, this,
            [this](const QUrl& aUrl, QAuthenticator* aAuthenticator) {
                Authenticate(aUrl, aAuthenticator, false, QString());
            });
    connect(&aPage, &QWebEnginePage::proxyAuthenticationRequired, this,
            [this](const QUrl& aUrl, QAuthenticator* aAuthenticator, const QString& aProxyHost) {
                Authenticate(aUrl, aAuthenticator, true, aProxyHost);
            });
}

void TWebPageLogins::Resume() {
    if (THubAccess* hub = FHub ? FHub() : nullptr)
        FLogins.Resume(hub->Logins());
}

void TWebPageLogins::Authenticate(const QUrl& aUrl, QAuthenticator* aAuthenticator, bool aProxy,
                                  const QString& aProxyHost) {
    THubAccess* hub = FHub ? FHub() : nullptr;
    QString host = aUrl.host();
    // An address without a port gets a default by its scheme: 443 for https, 80 for anything else.
    int32_t port = aUrl.port(aUrl.scheme() == QLatin1String("https") ? 443 : 80);
    if (aProxy) {
        // "proxy:8080" gives host "proxy" and port 8080; "proxy" alone gives port 0.
        const QStringList parts = aProxyHost.split(QLatin1Char(':'));
        host = parts.value(0);
        port = parts.size() > 1 ? parts.at(1).toInt() : 0;
    }
    const auto callback = std::make_shared<plat::TCefAuthCallback>();
    if (hub != nullptr && !host.isEmpty()) {
        const QString origin =
            aUrl.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                .toString() +
            QLatin1Char('/');
        const QPointer<TWebPageLogins> self(this);
        const bool handled = FLogins.Request(
            hub->Logins(), origin,
            TLoginTarget::OfOrigin(origin, aProxy, host, port, aAuthenticator->realm()),
            [callback, self](bool aGiven, const QString& aUsername, const QString& aPassword) {
                if (aGiven)
                    callback->Cont(aUsername, aPassword);
                else
                    callback->Cancel();
                // The news reaches these logins here, as the main window tells only its tabs.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [self] {
                        // The logins may have gone with their page before the queued call runs.
                        if (self != nullptr)
                            self->Resume();
                    },
                    Qt::QueuedConnection);
            });
        // Waits only if the request was taken; otherwise nobody would answer the callback.
        if (handled)
            static_cast<void>(callback->WaitForAnswer());
    }
    if (callback->Given()) {
        aAuthenticator->setUser(callback->Username());
        aAuthenticator->setPassword(callback->Password());
    } else {
        // Qt's way of refusing the login.
        *aAuthenticator = QAuthenticator();
    }
}
