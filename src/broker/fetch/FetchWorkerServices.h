#pragma once

#include <cstdint>
#include <functional>

#include "broker/dispatch/ChildThreadServices.h"
#include "broker/logins/UserQuestions.h"

class QString;
class TContentType;
class TCookieManagerServices;
class TFetchMailStore;
class TFetchNewsStore;
struct TDMConfig;
struct TNNTPConfig;
namespace plat {
class THTTPClient;
struct TCertificateCheck;
} // namespace plat

// What a fetch worker needs of the hub beyond handing results back: its configuration copy, the
// content-type actions, the user downloads and the cookies. The hub implements it; every call comes
// from a fetch worker's thread.
class TFetchWorkerServices : public TChildThreadServices {
public:
    // The configuration a worker copies when its thread starts, and again when it has changed.
    virtual void CopyConfiguration(TDMConfig& aConfig) = 0;
    // A number that changes with the configuration: a copy is current while it stays the same.
    [[nodiscard]] virtual uint32_t ConfigurationChanges() { return 0; }
    // The action chosen for a MIME type: 0 default, 1 save, 2 open, 3 media player. The type is the
    // one the element parsed from the answer's header, so the header is read once.
    [[nodiscard]] virtual int32_t GetContentTypeAction(const TContentType& aContentType) = 0;
    // Hands an address to the user downloads, run when finished when aAutoExecute. False when it
    // was not taken.
    [[nodiscard]] virtual bool DownloaderList_AddPendingDownload(const QString& aURI, bool aAutoExecute,
                                                                 int32_t aType) = 0;
    // True when the program draws without a custom visual style.
    [[nodiscard]] virtual bool DefaultStyle() = 0;
    // The hub's side of the cookie exchange, for the worker's cookie manager.
    [[nodiscard]] virtual TCookieManagerServices* CookieServices() = 0;
    // Applies the hub's trust settings to a newly made HTTP client (the hub adds none; tests give
    // their own certificate authority).
    virtual void ConfigureHTTPClient(plat::THTTPClient& aClient) = 0;
    // A login for a server that asked for one (TUserQuestion::TKind::Login): the one the user gave
    // for that host, port and realm before, unless the server refused it, else the user's answer.
    // Blocks the worker until then; not accepted when the user refused or aStopped ended the wait.
    [[nodiscard]] virtual TUserAnswer AskHTTPLogin(const TUserQuestion& aQuestion,
                                                   const std::function<bool()>& aStopped) = 0;
    // Whether the user accepted this certificate for its host in this run.
    [[nodiscard]] virtual bool CertificateAccepted(const plat::TCertificateCheck& aCheck) = 0;
    // Asks the user whether to go on with a certificate that failed its check, blocking the worker;
    // a yes is remembered for the certificate's host. False when refused or aStopped ended the wait.
    [[nodiscard]] virtual bool AskCertificate(const plat::TCertificateCheck& aCheck,
                                              const std::function<bool()>& aStopped) = 0;
    // Runs aUse with the mail (news) store the fetches file into; false, without running it, while
    // the program has registered none.
    [[nodiscard]] virtual bool WithMailStore(const std::function<void(TFetchMailStore& aStore)>& aUse) = 0;
    [[nodiscard]] virtual bool WithNewsStore(const std::function<void(TFetchNewsStore& aStore)>& aUse) = 0;
    // The news settings in force.
    [[nodiscard]] virtual TNNTPConfig NNTPConfig() = 0;
};
