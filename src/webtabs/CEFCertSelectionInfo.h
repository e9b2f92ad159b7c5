#pragma once

#include <cstdint>

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

#include "platform/cef/CefSelectClientCertificateCallback.h"

// One request of a server for a client certificate, kept from the engine's event until the user
// chose in the selector: the host, the offered certificates and the engine's callback. Takes no
// lock: the tab holds its own around every call.
class TCEFCertSelectionInfo {
public:
    // Takes the request; false when it offers no certificate. A request still waiting for its answer
    // goes on without a certificate first, so that its connection does not wait for ever.
    [[nodiscard]] bool CopyFromSelectionInfo(const QString& aHost, int32_t aPort, bool aProxy,
                                             const QList<QSslCertificate>& aCertificates,
                                             const plat::ICefSelectClientCertificateCallback& aCallBack);
    // Appends one line per certificate to each list: its subject's name, its issuer's name and
    // "start - expiry" as local short dates. False when no certificate is held.
    [[nodiscard]] bool CopyToStringLists(QStringList& aNames, QStringList& aIssuers,
                                         QStringList& aValidities) const;
    // Gives the engine the certificate at aIndex; false without a request or for an index out of
    // range.
    [[nodiscard]] bool Select(qsizetype aIndex);
    // The connection goes on without a certificate; false without a request.
    [[nodiscard]] bool Select();
    // Forgets the request; one still unanswered goes on without a certificate.
    void Clear();

    [[nodiscard]] const QString& Host() const { return FHost; }
    [[nodiscard]] int32_t Port() const { return FPort; }
    [[nodiscard]] bool Proxy() const { return FProxy; }

private:
    QString FHost;
    int32_t FPort {0};
    bool FProxy {false};
    QList<QSslCertificate> FCertificates;
    plat::ICefSelectClientCertificateCallback FCallBack;
};
