#include "media/player/PlaylistPaths.h"

#include <QDir>

QString PlaylistBasePath(const QString& aFileName) {
    const qsizetype slash = aFileName.lastIndexOf(u'/');
    return slash < 0 ? QString() : aFileName.left(slash + 1);
}

QString EntryFileName(const QString& aPath) {
    return aPath.mid(aPath.lastIndexOf(u'/') + 1);
}

bool IsRelativeEntryPath(const QString& aPath) {
    return !aPath.startsWith(u'/');
}

QString ExpandEntryPath(const QString& aFileName, const QString& aBasePath) {
    QString joined = aBasePath;
    if (!joined.isEmpty() && !joined.endsWith(u'/'))
        joined += u'/';
    joined += aFileName;
    return QDir::cleanPath(joined);
}

QString ResolveEntryPath(const QString& aPath, const QString& aBasePath) {
    if (!aPath.contains(u'/'))
        return aBasePath + aPath;
    if (IsRelativeEntryPath(aPath))
        return ExpandEntryPath(aPath, aBasePath);
    return aPath;
}
