#include "ServerPeer.h"

#include <QFile>
#include <QFileInfo>

QString TServerPeer::Start(const QString& aScript, const QStringList& aArguments) {
    FFolder = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/cvl-XXXXXX"));
    if (!FFolder->isValid())
        return QStringLiteral("no folder under /tmp: ") + FFolder->errorString();
    return FServer.Start(aScript, QStringList {FFolder->path()} + aArguments);
}

QString TServerPeer::CAFile() const {
    const QString direct = Path(QStringLiteral("cert.pem"));
    return QFileInfo::exists(direct) ? direct : Path(QStringLiteral("etc/cert.pem"));
}

bool TServerPeer::Deliver(const QString& aUser, const QString& aName, const QByteArray& aMessage,
                          const QString& aFlags) const {
    const QString maildir = Path(QStringLiteral("home/%1/Maildir/").arg(aUser));
    // Written aside and moved in, so the server never reads half a message.
    QFile file(maildir + QStringLiteral("tmp/") + aName);
    if (!file.open(QIODevice::WriteOnly) || file.write(aMessage) != aMessage.size())
        return false;
    file.close();
    const QString target = aFlags.isEmpty() ? maildir + QStringLiteral("new/") + aName
                                            : maildir + QStringLiteral("cur/%1:2,%2").arg(aName, aFlags);
    return file.rename(target);
}
