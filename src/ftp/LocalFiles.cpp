#include "ftp/LocalFiles.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>

#include "ftp/ListingParser.h"

namespace {

QString ErrnoText(int aError) {
    return QString::fromLocal8Bit(std::strerror(aError));
}

} // namespace

QString TLocalFiles::NumberedName(const QString& aName, int aNumber) {
    const qsizetype dot = aName.lastIndexOf(u'.');
    const QString counter = QStringLiteral(" (%1)").arg(aNumber);
    if (dot <= 0)
        return aName + counter;
    return aName.left(dot) + counter + aName.mid(dot);
}

int TLocalFiles::CreateUnique(const QString& aFolder, const QString& aName, QString& aPath) {
    if (!TListingParser::IsSafeName(aName)) {
        errno = EINVAL;
        return -1;
    }
    const QByteArray folder = QFile::encodeName(aFolder);
    const int folderFd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return -1;
    int fd = -1;
    for (int number = 1; number < 10000 && fd < 0; ++number) {
        const QString name = number == 1 ? aName : NumberedName(aName, number);
        // Relative to the opened folder: the name cannot leave it.
        fd = openat(folderFd, QFile::encodeName(name).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0)
            aPath = QDir(aFolder).filePath(name);
        else if (errno != EEXIST)
            break;
    }
    const int saved = errno;
    close(folderFd);
    errno = saved;
    return fd;
}

bool TLocalFiles::RenameNoReplace(const QString& aOld, const QString& aNew, QString& aError) {
    const QByteArray from = QFile::encodeName(aOld);
    const QByteArray to = QFile::encodeName(aNew);
    if (syscall(SYS_renameat2, AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    aError = ErrnoText(errno);
    return false;
}

bool TLocalFiles::MakeFolder(const QString& aPath, QString& aError) {
    if (mkdir(QFile::encodeName(aPath).constData(), 0755) == 0)
        return true;
    aError = ErrnoText(errno);
    return false;
}

bool TLocalFiles::List(const QString& aFolder, const std::atomic<bool>& aStop, TFileInfoNodes& aEntries,
                       QString& aError) {
    DIR* dir = opendir(QFile::encodeName(aFolder).constData());
    if (dir == nullptr) {
        aError = ErrnoText(errno);
        return false;
    }
    const int dirFd = dirfd(dir);
    while (!aStop.load()) {
        errno = 0;
        const dirent* item = readdir(dir);
        if (item == nullptr)
            break;
        if (std::strcmp(item->d_name, ".") == 0 || std::strcmp(item->d_name, "..") == 0)
            continue;
        auto entry = std::make_unique<TFileInfoNode>();
        entry->Name = QFile::decodeName(item->d_name);
        struct stat info {};
        if (fstatat(dirFd, item->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
            bool linkToFolder = false;
            if (S_ISLNK(info.st_mode)) {
                struct stat target {};
                linkToFolder = fstatat(dirFd, item->d_name, &target, 0) == 0 && S_ISDIR(target.st_mode);
                entry->Attr |= TFileInfoNode::SymbolicLink;
            }
            if (S_ISDIR(info.st_mode) || linkToFolder)
                entry->Attr |= TFileInfoNode::Folder;
            else if (S_ISREG(info.st_mode))
                entry->Attr |= TFileInfoNode::PlainFile;
            if (item->d_name[0] == '.')
                entry->Attr |= TFileInfoNode::Hidden;
            entry->Size = S_ISDIR(info.st_mode) ? 0 : info.st_size;
            entry->Date = QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec);
        }
        aEntries.push_back(std::move(entry));
    }
    const int saved = errno;
    closedir(dir);
    if (saved != 0 && !aStop.load()) {
        aError = ErrnoText(saved);
        return false;
    }
    return !aStop.load();
}
