#pragma once

#include <utility>

#include <QByteArray>
#include <QList>

namespace plat {

// The certificates of a connection whose certificate failed, each in DER: the server's first, then
// its issuers in the order the server sent them. Empty when the engine gave none.
class TCefSslInfo {
public:
    explicit TCefSslInfo(QList<QByteArray> aDERChain) : FDERChain(std::move(aDERChain)) {}

    [[nodiscard]] const QList<QByteArray>& DERChain() const { return FDERChain; }

private:
    QList<QByteArray> FDERChain;
};

} // namespace plat
