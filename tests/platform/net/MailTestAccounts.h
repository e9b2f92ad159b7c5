#pragma once

#include <QFile>

#include "ServerPeer.h"
#include "platform/net/NetError.h"
#include "platform/net/ProtocolAccount.h"

namespace plat {
inline void PrintTo(TNetError aError, std::ostream* aStream) {
    *aStream << NetErrorName(aError);
}
} // namespace plat

// An account of a test user on aPeer's port aPort, trusting the peer's certificate.
inline plat::TProtocolAccount TestAccount(const TServerPeer& aPeer, const char* aPort, const char* aUser,
                                          plat::TTLSUse aTLS = plat::TTLSUse::WhenOffered,
                                          plat::TAuthMethod aAuth = plat::TAuthMethod::Default) {
    plat::TProtocolAccount account;
    account.Host = QStringLiteral("localhost");
    account.Port = aPeer.Port(QString::fromLatin1(aPort));
    account.User = QString::fromLatin1(aUser);
    account.Password = QStringLiteral("secret");
    account.TLS = aTLS;
    account.Auth = aAuth;
    account.CAFile = aPeer.CAFile();
    return account;
}

// A small message whose third line starts with a dot, as sent on the wire before stuffing.
inline QByteArray TestMessage(int aNumber, const QByteArray& aSubject = "test") {
    return "From: a@example.test\r\nTo: b@example.test\r\nSubject: " + aSubject + ' ' +
           QByteArray::number(aNumber) + "\r\nMessage-ID: <m" + QByteArray::number(aNumber) +
           "@example.test>\r\n\r\nbody " + QByteArray::number(aNumber) +
           "\r\n.line that starts with a dot\r\n";
}

// What a man in the middle saw the client send through the peer's relay on aPort.
inline QByteArray RelayedBytes(const TServerPeer& aPeer, const char* aPort) {
    QFile log(aPeer.Path(QStringLiteral("stripped-%1.log").arg(aPeer.Port(QString::fromLatin1(aPort)))));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}
