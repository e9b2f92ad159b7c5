#include "platform/net/SASL.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace plat::sasl {

QByteArray PlainResponse(const QByteArray& aUser, const QByteArray& aPassword) {
    return QByteArray(1, '\0') + aUser + QByteArray(1, '\0') + aPassword;
}

QByteArray CRAMMD5Response(const QByteArray& aUser, const QByteArray& aPassword,
                           const QByteArray& aChallenge) {
    return aUser + ' ' +
           QMessageAuthenticationCode::hash(aChallenge, aPassword, QCryptographicHash::Md5).toHex();
}

QByteArray APOPDigest(const QByteArray& aTimestamp, const QByteArray& aPassword) {
    return QCryptographicHash::hash(aTimestamp + aPassword, QCryptographicHash::Md5).toHex();
}

QByteArray APOPTimestamp(const QByteArray& aGreeting) {
    // The greeting's text may hold other brackets before the stamp.
    for (qsizetype end = aGreeting.indexOf('>'); end >= 0; end = aGreeting.indexOf('>', end + 1)) {
        const qsizetype start = aGreeting.lastIndexOf('<', end);
        if (start < 0)
            continue;
        const QByteArray stamp = aGreeting.mid(start, end - start + 1);
        // A time stamp names its host ("<pid.clock@host>"); anything else is not one.
        if (stamp.contains('@'))
            return stamp;
    }
    return {};
}

} // namespace plat::sasl
