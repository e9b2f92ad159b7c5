#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <QSslCertificate>

#include "platform/cef/CefAnswerCallback.h"

namespace plat {

// The answer to a server's request for a client certificate: one of the offered certificates, or
// none, with which the connection goes on without one. An abandoned request gets none.
class TCefSelectClientCertificateCallback final : public TCefAnswerCallback {
public:
    // aApply receives the chosen certificate; a null one means none.
    explicit TCefSelectClientCertificateCallback(std::function<void(const QSslCertificate&)> aApply)
        : FApply(std::move(aApply)) {}

    // A null aCertificate goes on without one.
    void Select(const QSslCertificate& aCertificate) {
        if (TakeAnswer())
            Apply(aCertificate);
    }

protected:
    void DoAbandon() override { Apply(QSslCertificate()); }

private:
    void Apply(const QSslCertificate& aCertificate) {
        if (FApply)
            std::exchange(FApply, nullptr)(aCertificate);
    }

    std::function<void(const QSslCertificate&)> FApply;
};

using ICefSelectClientCertificateCallback = std::shared_ptr<TCefSelectClientCertificateCallback>;

} // namespace plat
