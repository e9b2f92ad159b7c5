#pragma once

#include <vector>

#include "platform/cef/CefPageHandler.h"

class QAuthenticator;
class QUrl;
class QWebEngineCertificateError;
class QWebEngineClientCertificateSelection;

namespace plat {

// The browser's requests as the owner decides on them: navigations before they reach the network
// (OnBeforeBrowse), log-ins of servers and proxies, certificate errors and the end of the render
// process, and the choice of a client certificate a server asks for. Log-ins wait for the owner's answer
// without stopping the GUI thread, as Qt asks them synchronously; certificate errors and client certificates
// are deferred and answered whenever the owner does. Questions still open when the browser closes are
// refused. Qt names neither the log-in scheme nor a user gesture: the scheme is empty, and a link click
// counts as a gesture. A new render process is reported at the latest when a load of the page changes its
// state.
class TCustomRequestHandler final : public TCefPageHandler {
public:
    TCustomRequestHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser, TCefWebPage* aPage);
    ~TCustomRequestHandler() override;

    // False cancels the navigation.
    [[nodiscard]] bool BeforeBrowse(const QUrl& aUrl, uint32_t aTransition, bool aUserGesture, bool aRedirect,
                                    bool aMainFrame);
    void RemoveReferences() override;

private:
    void Authenticate(const QUrl& aUrl, QAuthenticator* aAuthenticator, bool aProxy,
                      const QString& aProxyHost);
    void CertificateError(const QWebEngineCertificateError& aError);
    void SelectClientCertificate(const QWebEngineClientCertificateSelection& aSelection);
    void AbandonPending();
    // Reports a render process that now serves the page (OnRenderViewReady), once per process.
    void CheckRenderProcess();

    qint64 FRenderProcessId {0};
    std::vector<std::shared_ptr<TCefAnswerCallback>> FPending;
};

} // namespace plat
