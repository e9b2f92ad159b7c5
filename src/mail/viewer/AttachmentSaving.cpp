/*
 * Saves attachment bytes under a cleaned file name and reports whether they were saved, declined
 * or failed. SaveAttachmentInto takes its path from AttachmentTargetPath, rules out unfit targets,
 * asks before replacing a file and only then writes.
 */
#include "mail/viewer/AttachmentSaving.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "mail/viewer/AttachmentFileName.h"

QString ExistingFolderFor(const QString& aFolder) {
    if (!aFolder.isEmpty() && QDir::isAbsolutePath(aFolder)) {
        QString folder = QDir::cleanPath(aFolder);
        // Climbs one level at a time and stops at the root at the latest: for /data/mail/old with
        // only /data present, the result is /data.
        while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot())
            folder = QFileInfo(folder).path();
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

QString AttachmentTargetPath(const QString& aFolder, const QString& aName, const QString& aFallback) {
    QString name = SafeAttachmentFileName(aName);
    if (name.isEmpty())
        name = SafeAttachmentFileName(aFallback);
    if (name.isEmpty() || aFolder.isEmpty())
        return {};
    return QDir(aFolder).filePath(name);
}

TSaveOutcome SaveAttachmentInto(const QString& aFolder, const QString& aName, const QString& aFallback,
                                const QByteArray& aBytes,
                                const std::function<bool(const QString& aPath)>& aConfirmReplace) {
    const QString path = AttachmentTargetPath(aFolder, aName, aFallback);
    if (path.isEmpty() || !QFileInfo(aFolder).isDir())
        return TSaveOutcome::Failed;
    // QFileInfo::exists follows links, so a dangling link counts as missing and would get past the
    // replace question below.
    const QFileInfo target(path);
    // A folder or a dangling link of that name is not a file the user could agree to replace.
    if (target.isDir() || (target.isSymLink() && !target.exists()))
        return TSaveOutcome::Failed;
    // An empty callback counts as a no, so an existing file is then kept.
    if (target.exists() && !(aConfirmReplace && aConfirmReplace(path)))
        return TSaveOutcome::Declined;
    QSaveFile file(path);
    // Only commit puts the new bytes under the target name. If a step before it fails, QSaveFile
    // drops its temporary file and an existing target keeps its content.
    if (!file.open(QIODevice::WriteOnly) || file.write(aBytes) != aBytes.size() || !file.commit())
        return TSaveOutcome::Failed;
    return TSaveOutcome::Saved;
}
