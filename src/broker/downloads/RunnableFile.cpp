/*
 * Decides whether opening a file would run code, first by its executable permission and then by
 * comparing its MIME type with a fixed list of program, script and package types.
 */
#include "broker/downloads/RunnableFile.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QString>

namespace {

const char* const RunnableTypes[] = {
    "application/x-executable",
    "application/x-sharedlib",
    "application/x-shellscript",
    "application/x-desktop",
    "application/x-msdownload",
    "application/x-ms-dos-executable",
    "application/x-perl",
    "application/x-ruby",
    "text/x-python",
    "application/x-python",
    "application/javascript",
    "application/x-java-archive",
    "application/vnd.debian.binary-package",
    "application/x-rpm",
    "application/x-msi",
};

} // namespace

bool TRunnableFile::RunsCode(const QString& aPath) {
    const QFileInfo info(aPath);
    if (info.isExecutable())
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    for (const char* runnable : RunnableTypes) {
        // inherits accepts the listed type itself and also types derived from it, so a subtype
        // needs no entry of its own.
        if (type.inherits(QString::fromLatin1(runnable)))
            return true;
    }
    return false;
}
