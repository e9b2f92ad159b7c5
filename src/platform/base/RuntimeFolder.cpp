/*
 * Chooses the folder's path, creates it when missing and checks it before returning it.
 */
#include "platform/base/RuntimeFolder.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>

namespace plat {

namespace {

bool IsPrivateFolder(const QByteArray& aPath) {
    struct stat info {};
    // lstat looks at a symbolic link itself, so a link fails the folder test even when it leads to
    // a suitable folder.
    if (lstat(aPath.constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 0077) == 0;
}

// A folder someone else created in /tmp before us must not be taken over.
bool EnsurePrivateFolder(const QByteArray& aPath) {
    if (mkdir(aPath.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return IsPrivateFolder(aPath);
}

} // namespace

QString UserRuntimeFolder() {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    QByteArray path;
    // An unset or relative value selects the other path; user 1000 then gets /tmp/corvalune-1000.
    if (runtimeDir != nullptr && runtimeDir[0] == '/')
        path = QByteArray(runtimeDir) + "/corvalune";
    else
        path = "/tmp/corvalune-" + QByteArray::number(static_cast<qulonglong>(getuid()));
    if (!EnsurePrivateFolder(path))
        return {};
    return QString::fromLocal8Bit(path);
}

} // namespace plat
