#include "support/TestPath.h"

#include <QDir>
#include <QFileInfo>

QString TestPath(const char* aRelative) {
    // The program's own file, not the working folder: a test may change that, and a test program
    // run by hand runs from anywhere.
    static const QString programFolder =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
    const QString relative = QString::fromUtf8(aRelative);
    QString path = QDir::cleanPath(QDir(programFolder).absoluteFilePath(relative));
    // A folder named with its closing slash keeps it: callers append a file name to it.
    if (relative.endsWith(u'/') && !path.endsWith(u'/'))
        path += u'/';
    return path;
}
