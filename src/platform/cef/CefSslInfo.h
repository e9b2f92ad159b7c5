#pragma once

#include <utility>

#include <QByteArray>
#include <QList>

#include "platform/cef/CefX509Certificate.h"

namespace plat {

// The certificates of a connection whose certificate failed, each in DER: the server's first, then
// its issuers in the order the server sent them. Empty when the engine gave none.
class TCefSslInfo {
public:
    explicit TCefSslInfo(QList<QByteArray> aDERChain) : FDERChain(std::move(aDERChain)) {}

    [[nodiscard]] const QList<QByteArray>& DERChain() const { return FDERChain; }
    // The server's certificate with its issuers; null without one.
    [[nodiscard]] ICefX509Certificate GetX509Certificate() const {
        return TCefX509Certificate::FromDERChain(FDERChain);
    }

private:
    QList<QByteArray> FDERChain;
};

} // namespace plat
