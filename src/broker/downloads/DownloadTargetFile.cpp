/*
 * Saves a download under a temporary name and gives it its final name only when it is complete.
 * Open creates the temporary file in the target folder, Restart empties it for a new attempt, and
 * Commit flushes, closes and renames it without replacing an existing file. FTemporaryPath is set
 * exactly while a temporary file is owed a rename or a removal, so Discard, which the destructor
 * calls too, cleans up after whatever was not committed.
 */
#include "broker/downloads/DownloadTargetFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include "core/text/Compression.h"
#include "core/text/TextHelpers.h"

namespace {

QString SystemError(const QString& aWhat) {
    return aWhat + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Moves aFrom to aTo unless something exists at aTo; never replaces a file, even one that appears
// between the look and the move.
bool MoveWithoutReplacing(const QString& aFrom, const QString& aTo) {
    const QByteArray from = QFile::encodeName(aFrom);
    const QByteArray to = QFile::encodeName(aTo);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // These two errors mean that the flag is not supported. Any other, such as EEXIST, stays in
    // errno for Commit to read.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace move: a hard link fails the same way on an existing name.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    // The file already has its new name here, so a failed unlink only leaves the old name beside
    // it and the move still counts.
    static_cast<void>(::unlink(from.constData()));
    return true;
}

} // namespace

QString TDownloadTargetFile::SafeFileName(const QString& aSuggested) {
    // Both kinds of separator count: "a/b\c.txt" gives "c.txt". Without one the index is -1, and
    // mid(0) keeps the whole text.
    const qsizetype slash = std::max(aSuggested.lastIndexOf(u'/'), aSuggested.lastIndexOf(u'\\'));
    return SanitizeFileName(aSuggested.mid(slash + 1).trimmed());
}

TDownloadTargetFile::TDownloadTargetFile(QString aDirectory, QString aFileName)
    : FDirectory(std::move(aDirectory)), FFileName(std::move(aFileName)) {
    // "/tmp//" becomes "/tmp", while the root "/" stays as it is.
    while (FDirectory.size() > 1 && FDirectory.endsWith(u'/'))
        FDirectory.chop(1);
}

TDownloadTargetFile::~TDownloadTargetFile() {
    Discard();
}

bool TDownloadTargetFile::Open() {
    Discard();
    FErrorText.clear();
    if (FFileName.isEmpty() || FFileName.contains(u'/')) {
        FErrorText = QStringLiteral("No file name to save to");
        return false;
    }
    if (!QDir().mkpath(FDirectory)) {
        FErrorText = SystemError(QStringLiteral("Cannot create the folder ") + FDirectory);
        return false;
    }
    QTemporaryFile temporary(FDirectory + u'/' + FFileName + QStringLiteral(".XXXXXX.part"));
    // Otherwise the file would vanish with this local object, before FFile could take over its
    // path.
    temporary.setAutoRemove(false);
    if (!temporary.open()) {
        FErrorText = QStringLiteral("Cannot create a file in ") + FDirectory + QStringLiteral(": ") +
                     temporary.errorString();
        return false;
    }
    FTemporaryPath = temporary.fileName();
    temporary.close();
    FFile = std::make_unique<QFile>(FTemporaryPath);
    if (!FFile->open(QIODevice::ReadWrite)) {
        FErrorText = FFile->errorString();
        Discard();
        return false;
    }
    return true;
}

bool TDownloadTargetFile::Restart() {
    return FFile && FFile->resize(0) && FFile->seek(0);
}

int64_t TDownloadTargetFile::Size() const {
    return FFile ? FFile->size() : 0;
}

bool TDownloadTargetFile::Commit(const QString& aOrigin, const QString& aReferrer, QString& aFinalPath) {
    aFinalPath.clear();
    if (!FFile) {
        FErrorText = QStringLiteral("No file to save");
        return false;
    }
    // flush hands Qt's buffer to the system and fsync waits for the disk. fsync needs the open
    // handle, so both come before close.
    const bool flushed = FFile->flush() && ::fsync(FFile->handle()) == 0;
    FFile->close();
    FFile.reset();
    if (!flushed) {
        FErrorText = SystemError(QStringLiteral("Cannot write ") + FTemporaryPath);
        Discard();
        return false;
    }
    // QTemporaryFile creates its file for the owner alone; the finished download becomes readable
    // to others as well.
    static_cast<void>(QFile::setPermissions(FTemporaryPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                QFileDevice::ReadGroup |
                                                                QFileDevice::ReadOther));
    const QString wished = FDirectory + u'/' + FFileName;
    // Another download may take a free name between the look and the move: look again then.
    for (int32_t attempt = 0; attempt < 100; ++attempt) {
        // If the name is taken after this look, the move fails with EEXIST and the next round asks
        // for another free name. Any other error ends the attempts.
        const QString candidate = UniqueFileName(wished);
        if (candidate.isEmpty())
            break;
        if (MoveWithoutReplacing(FTemporaryPath, candidate)) {
            // The temporary name no longer exists, so a later Discard has nothing to remove and
            // the saved file stays.
            FTemporaryPath.clear();
            aFinalPath = candidate;
            // A file system without extended attributes keeps the file unmarked.
            static_cast<void>(MarkDownloadedFile(candidate, aOrigin, aReferrer));
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    FErrorText = SystemError(QStringLiteral("Cannot name the file ") + wished);
    Discard();
    return false;
}

void TDownloadTargetFile::Discard() {
    if (FFile) {
        FFile->close();
        FFile.reset();
    }
    if (!FTemporaryPath.isEmpty()) {
        static_cast<void>(QFile::remove(FTemporaryPath));
        FTemporaryPath.clear();
    }
}
