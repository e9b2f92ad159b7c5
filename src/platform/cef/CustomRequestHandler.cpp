#include "platform/cef/CustomRequestHandler.h"

#include <QAuthenticator>
#include <QUrl>
#include <QSslCertificate>
#include <QWebEngineCertificateError>
#include <QWebEngineClientCertificateSelection>
#include <QWebEngineLoadingInfo>

#include "platform/cef/CefApplicationCore.h"
#include "platform/cef/CefSSLStatus.h"
#include "platform/cef/CefWebPage.h"

namespace plat {
namespace {

TCefTerminationStatus StatusOf(QWebEnginePage::RenderProcessTerminationStatus aStatus) {
    switch (aStatus) {
    case QWebEnginePage::CrashedTerminationStatus:
        return TCefTerminationStatus::TS_PROCESS_CRASHED;
    case QWebEnginePage::KilledTerminationStatus:
        return TCefTerminationStatus::TS_PROCESS_WAS_KILLED;
    case QWebEnginePage::NormalTerminationStatus:
    case QWebEnginePage::AbnormalTerminationStatus:
        break;
    }
    return TCefTerminationStatus::TS_ABNORMAL_TERMINATION;
}

QString OriginOf(const QUrl& aUrl) {
    return aUrl.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
               .toString() +
           QLatin1Char('/');
}

int32_t PortOf(const QUrl& aUrl) {
    return aUrl.port(aUrl.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

TCustomRequestHandler::TCustomRequestHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser,
                                             TCefWebPage* aPage)
    : TCefPageHandler(aEvents, aBrowser, aPage) {
    // The page emits these and goes on with the authenticator afterwards, so it must outlive the wait.
    Keep(QObject::connect(aPage, &QWebEnginePage::authenticationRequired, aPage,
                          [this, aPage](const QUrl& aUrl, QAuthenticator* aAuthenticator) {
                              const TCefWebPage::TQuestion question(*aPage);
                              Authenticate(aUrl, aAuthenticator, false, QString());
                          }));
    Keep(QObject::connect(
        aPage, &QWebEnginePage::proxyAuthenticationRequired, aPage,
        [this, aPage](const QUrl& aUrl, QAuthenticator* aAuthenticator, const QString& aProxyHost) {
            const TCefWebPage::TQuestion question(*aPage);
            Authenticate(aUrl, aAuthenticator, true, aProxyHost);
        }));
    Keep(QObject::connect(aPage, &QWebEnginePage::certificateError, aPage,
                          [this](const QWebEngineCertificateError& aError) { CertificateError(aError); }));
    Keep(QObject::connect(aPage, &QWebEnginePage::selectClientCertificate, aPage,
                          [this](const QWebEngineClientCertificateSelection& aSelection) {
                              SelectClientCertificate(aSelection);
                          }));
    Keep(QObject::connect(
        aPage, &QWebEnginePage::renderProcessTerminated, aPage,
        [this](QWebEnginePage::RenderProcessTerminationStatus aStatus, int) {
            if (aStatus == QWebEnginePage::NormalTerminationStatus)
                return;
            const ICefBrowser browser = Browser();
            Forward("TCustomRequestHandler.OnRenderProcessTerminated", [&](IChromiumEvents& aTarget) {
                aTarget.Internal_OnRenderProcessTerminated(browser, StatusOf(aStatus));
            });
        }));
    // Qt signals a new render process late or not at all: its number is also checked at each
    // step of a load.
    Keep(QObject::connect(aPage, &QWebEnginePage::renderProcessPidChanged, aPage,
                          [this](qint64) { CheckRenderProcess(); }));
    Keep(QObject::connect(aPage, &QWebEnginePage::loadingChanged, aPage,
                          [this](const QWebEngineLoadingInfo&) { CheckRenderProcess(); }));
}

void TCustomRequestHandler::CheckRenderProcess() {
    const qint64 pid = Page() != nullptr ? Page()->renderProcessPid() : 0;
    if (pid == 0 || pid == FRenderProcessId)
        return;
    FRenderProcessId = pid;
    if (GlobalCEFApp() != nullptr)
        GlobalCEFApp()->Internal_OnRenderProcessThreadCreated(pid);
    const ICefBrowser browser = Browser();
    Forward("TCustomRequestHandler.OnRenderViewReady",
            [&](IChromiumEvents& aTarget) { aTarget.Internal_OnRenderViewReady(browser); });
}

TCustomRequestHandler::~TCustomRequestHandler() {
    AbandonPending();
}

bool TCustomRequestHandler::BeforeBrowse(const QUrl& aUrl, uint32_t aTransition, bool aUserGesture,
                                         bool aRedirect, bool aMainFrame) {
    const ICefBrowser browser = Browser();
    const auto request = std::make_shared<TCefRequest>(
        aUrl.toString(QUrl::FullyEncoded), QByteArrayLiteral("GET"),
        aMainFrame ? TCefResourceType::RT_MAIN_FRAME : TCefResourceType::RT_SUB_FRAME, aTransition, true);
    const bool cancel = Ask("TCustomRequestHandler.OnBeforeBrowse", false, [&](IChromiumEvents& aTarget) {
        return aTarget.Internal_OnBeforeBrowse(browser, nullptr, request, aUserGesture, aRedirect);
    });
    return !cancel;
}

void TCustomRequestHandler::Authenticate(const QUrl& aUrl, QAuthenticator* aAuthenticator, bool aProxy,
                                         const QString& aProxyHost) {
    const ICefBrowser browser = Browser();
    const auto callback = std::make_shared<TCefAuthCallback>();
    QString host = aUrl.host();
    int32_t port = PortOf(aUrl);
    if (aProxy) {
        const QStringList parts = aProxyHost.split(QLatin1Char(':'));
        host = parts.value(0);
        port = parts.size() > 1 ? parts.at(1).toInt() : 0;
    }
    const QString realm = aAuthenticator->realm();
    const bool handled =
        Ask("TCustomRequestHandler.GetAuthCredentials", false, [&](IChromiumEvents& aTarget) {
            return aTarget.Internal_OnGetAuthCredentials(browser, OriginOf(aUrl), aProxy, host, port, realm,
                                                         QString(), callback);
        });
    if (handled) {
        FPending.push_back(callback);
        const QPointer<TCefWebPage> page = Page();
        static_cast<void>(callback->WaitForAnswer());
        if (page != nullptr && page->Client() != nullptr)
            std::erase(FPending, callback);
    }
    if (callback->Given()) {
        aAuthenticator->setUser(callback->Username());
        aAuthenticator->setPassword(callback->Password());
    } else {
        // Qt's way of refusing the log-in.
        *aAuthenticator = QAuthenticator();
    }
}

void TCustomRequestHandler::CertificateError(const QWebEngineCertificateError& aError) {
    QWebEngineCertificateError error = aError;
    error.defer();
    const QPointer<TCefWebPage> page = Page();
    const auto callback = std::make_shared<TCefRequestCallback>([error, page](bool aAllow) mutable {
        if (aAllow && error.isOverridable()) {
            // The page's connections to that server now carry the accepted errors.
            if (page != nullptr)
                page->NoteAcceptedCertificate(
                    QStringLiteral("%1:%2").arg(error.url().host()).arg(PortOf(error.url())),
                    TCefSSLStatus::CertStatusOfError(static_cast<int32_t>(error.type())),
                    error.certificateChain());
            error.acceptCertificate();
        } else {
            error.rejectCertificate();
        }
    });
    QList<QByteArray> derChain;
    for (const QSslCertificate& certificate : error.certificateChain())
        derChain.append(certificate.toDer());
    const ICefSslInfo sslInfo = std::make_shared<TCefSslInfo>(std::move(derChain));
    const ICefBrowser browser = Browser();
    const bool handled =
        Ask("TCustomRequestHandler.OnCertificateError", false, [&](IChromiumEvents& aTarget) {
            return aTarget.Internal_OnCertificateError(browser, static_cast<int32_t>(error.type()),
                                                       error.url().toString(QUrl::FullyEncoded), sslInfo,
                                                       callback);
        });
    if (!handled)
        callback->Abandon();
    else if (callback->Pending())
        FPending.push_back(callback);
}

void TCustomRequestHandler::SelectClientCertificate(const QWebEngineClientCertificateSelection& aSelection) {
    // The selection stays answerable after the signal, until it is answered.
    const auto callback = std::make_shared<TCefSelectClientCertificateCallback>(
        [selection = aSelection](const QSslCertificate& aCertificate) mutable {
            if (aCertificate.isNull())
                selection.selectNone();
            else
                selection.select(aCertificate);
        });
    const QList<QSslCertificate> certificates = aSelection.certificates();
    const QUrl server = aSelection.host();
    const ICefBrowser browser = Browser();
    // Qt does not say whether a proxy asks.
    const bool handled =
        Ask("TCustomRequestHandler.OnSelectClientCertificate", false, [&](IChromiumEvents& aTarget) {
            return aTarget.Internal_OnSelectClientCertificate(browser, false, server.host(), PortOf(server),
                                                              certificates, callback);
        });
    if (!handled)
        callback->Abandon();
    else if (callback->Pending())
        FPending.push_back(callback);
}

void TCustomRequestHandler::RemoveReferences() {
    AbandonPending();
    TCefPageHandler::RemoveReferences();
}

void TCustomRequestHandler::AbandonPending() {
    const std::vector<std::shared_ptr<TCefAnswerCallback>> pending = std::exchange(FPending, {});
    for (const std::shared_ptr<TCefAnswerCallback>& callback : pending)
        callback->Abandon();
}

} // namespace plat
