/*
 * Moves an item into a trash folder by renaming it, with an info file that records its old path
 * and the time. Move finds the item's device, lets TrashFor choose a trash on that device, and
 * then tries numbered names until the info file and the item both fit. The info file comes first
 * and is removed again when the item cannot follow.
 */
#include "ftp/Trash.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "ftp/LocalFiles.h"

namespace {

// Reads errno, so it has to be called right after the call that failed.
QString ErrnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// mkpath also succeeds for a folder that exists, and chmod then narrows that one to its owner as
// well.
bool MakePrivateFolder(const QString& aPath) {
    return QDir().mkpath(aPath) && chmod(QFile::encodeName(aPath).constData(), 0700) == 0;
}

bool DeviceOf(const QString& aPath, unsigned long& aDevice) {
    struct stat info {};
    // lstat looks at a link itself, so a link goes to the trash of the device it lies on, not of
    // its target.
    if (lstat(QFile::encodeName(aPath).constData(), &info) != 0)
        return false;
    aDevice = info.st_dev;
    return true;
}

} // namespace

TTrash::TTrash(QString aHomeTrash) : FHomeTrash(std::move(aHomeTrash)) {
    if (FHomeTrash.isEmpty()) {
        QString data = qEnvironmentVariable("XDG_DATA_HOME");
        // A relative path here is ignored, as the XDG base directory rules ask.
        if (data.isEmpty() || QDir::isRelativePath(data))
            data = QDir::homePath() + QStringLiteral("/.local/share");
        FHomeTrash = data + QStringLiteral("/Trash");
    }
}

QString TTrash::TrashFor(const QString& aPath, unsigned long aDevice) const {
    if (!MakePrivateFolder(FHomeTrash + QStringLiteral("/files")) ||
        !MakePrivateFolder(FHomeTrash + QStringLiteral("/info")))
        return {};
    unsigned long homeDevice = 0;
    // A rename cannot cross devices, so the home trash serves only items on its own.
    if (DeviceOf(FHomeTrash, homeDevice) && homeDevice == aDevice)
        return FHomeTrash;
    // The top folder of the item's mount: the highest parent still on its device.
    QString top = QFileInfo(aPath).absolutePath();
    // For /mnt/disk/a/b.txt with a mount at /mnt/disk, top goes from /mnt/disk/a to /mnt/disk and
    // stops, as /mnt is on another device. At the root the parent equals top, which ends the loop
    // too.
    for (;;) {
        const QString parent = QFileInfo(top).absolutePath();
        unsigned long device = 0;
        if (parent == top || !DeviceOf(parent, device) || device != aDevice)
            break;
        top = parent;
    }
    const QString trash = QDir(top).filePath(QStringLiteral(".Trash-%1").arg(getuid()));
    if (!MakePrivateFolder(trash + QStringLiteral("/files")) ||
        !MakePrivateFolder(trash + QStringLiteral("/info")))
        return {};
    return trash;
}

bool TTrash::Move(const QString& aPath, QString& aError) const {
    const QString path = QFileInfo(aPath).absoluteFilePath();
    unsigned long device = 0;
    if (!DeviceOf(path, device)) {
        aError = ErrnoText();
        return false;
    }
    const QString trash = TrashFor(path, device);
    if (trash.isEmpty()) {
        aError = QStringLiteral("No trash folder could be made for %1.").arg(path);
        return false;
    }
    // Both values go into one arg call. Chained calls would take a percent code in the encoded
    // path, such as %20, for a place to fill.
    const QString infoText =
        QStringLiteral("[Trash Info]\nPath=%1\nDeletionDate=%2\n")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(path, "/")),
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    const QString baseName = QFileInfo(path).fileName();
    // The info file, made with O_EXCL, reserves the name in files/ too.
    for (int number = 1; number < 10000; ++number) {
        const QString name = number == 1 ? baseName : TLocalFiles::NumberedName(baseName, number);
        const QString infoPath = trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo");
        const int fd = open(QFile::encodeName(infoPath).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            // The name is taken in this trash: try the next number. Any other error would meet
            // each number alike.
            if (errno == EEXIST)
                continue;
            aError = ErrnoText();
            return false;
        }
        const QByteArray info = infoText.toUtf8();
        const bool written = write(fd, info.constData(), static_cast<size_t>(info.size())) == info.size();
        close(fd);
        QString error;
        if (written && TLocalFiles::RenameNoReplace(path, trash + QStringLiteral("/files/") + name, error))
            return true;
        unlink(QFile::encodeName(infoPath).constData());
        // The next number is tried only when files/ already holds this name without an info file;
        // other failures end the move.
        if (!written)
            aError = QStringLiteral("The trash information could not be written.");
        else if (QFileInfo::exists(trash + QStringLiteral("/files/") + name))
            continue;
        else
            aError = error;
        return false;
    }
    aError = QStringLiteral("The trash holds too many items of that name.");
    return false;
}
