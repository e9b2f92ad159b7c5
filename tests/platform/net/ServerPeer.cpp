/*
 * Gives a test its own server in a new temporary folder and reaches into that folder for the
 * certificate, the mailboxes and the messages. Start has to come first, since the other methods
 * build their paths from the folder it makes. A named mailbox needs AddMailbox before Deliver,
 * which makes no folders itself.
 */
#include "ServerPeer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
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
    // The second place is returned unchecked, so the path may name a file that is not there.
    return QFileInfo::exists(direct) ? direct : Path(QStringLiteral("etc/cert.pem"));
}

bool TServerPeer::AddMailbox(const QString& aUser, const QString& aName) const {
    const QString maildir = Path(QStringLiteral("home/%1/Maildir").arg(aUser));
    struct stat owner {};
    if (::stat(QFile::encodeName(maildir).constData(), &owner) != 0)
        return false;
    const QString folder = maildir + QStringLiteral("/.") + aName;
    // The empty entry comes first, so the mailbox folder itself changes owner too, not just its
    // three subfolders.
    for (const QString& sub :
         {QString(), QStringLiteral("/cur"), QStringLiteral("/new"), QStringLiteral("/tmp")}) {
        const QByteArray path = QFile::encodeName(folder + sub);
        if (!QDir().mkpath(folder + sub) || ::chown(path.constData(), owner.st_uid, owner.st_gid) != 0)
            return false;
    }
    return true;
}

bool TServerPeer::Deliver(const QString& aUser, const QString& aName, const QByteArray& aMessage,
                          const QString& aFlags, const QString& aMailbox) const {
    QString maildir = Path(QStringLiteral("home/%1/Maildir/").arg(aUser));
    if (!aMailbox.isEmpty())
        maildir += u'.' + aMailbox + u'/';
    // Written aside and moved in, so the server never reads half a message.
    QFile file(maildir + QStringLiteral("tmp/") + aName);
    if (!file.open(QIODevice::WriteOnly) || file.write(aMessage) != aMessage.size())
        return false;
    file.close();
    // Flags become part of the file name: message m1 with flag S ends up as cur/m1:2,S.
    const QString target = aFlags.isEmpty() ? maildir + QStringLiteral("new/") + aName
                                            : maildir + QStringLiteral("cur/%1:2,%2").arg(aName, aFlags);
    return file.rename(target);
}
