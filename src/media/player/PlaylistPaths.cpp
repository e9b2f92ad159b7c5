/*
 * Turns what a playlist says about an entry into a local path or an address. The two resolvers for
 * whole entries first decide whether the base is a web address or a folder, then leave the joining
 * to QUrl or to the plain path helpers.
 */
#include "media/player/PlaylistPaths.h"

#include <QDir>
#include <QUrl>

#include "core/MailValueHelpers.h"

namespace {

// A base that is an address rather than a folder; a file address is a folder.
bool IsAddressBase(const QString& aBase) {
    return IsValidURI(aBase) && !QUrl(aBase).isLocalFile();
}

QString LocalPathOrAddress(const QUrl& aUrl) {
    return aUrl.isLocalFile() ? aUrl.toLocalFile() : aUrl.toString();
}

} // namespace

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
    // A bare name is appended as it is, so the base must already end in "/", as PlaylistBasePath
    // leaves it: "/music/" and "a.mp3" give "/music/a.mp3".
    if (!aPath.contains(u'/'))
        return aBasePath + aPath;
    if (IsRelativeEntryPath(aPath))
        return ExpandEntryPath(aPath, aBasePath);
    return aPath;
}

QString ResolvePlaylistEntry(const QString& aEntry, const QString& aBase) {
    if (IsAddressBase(aBase))
        return QUrl(aBase).resolved(QUrl(aEntry, QUrl::TolerantMode)).toString();
    if (IsValidURI(aEntry)) {
        const QUrl url(aEntry);
        return url.isLocalFile() ? url.toLocalFile() : aEntry;
    }
    return ResolveEntryPath(aEntry, aBase);
}

QString ResolveXSPFLocation(const QString& aLocation, const QString& aBase) {
    const QUrl location(aLocation, QUrl::TolerantMode);
    // With nothing to resolve against, a relative location goes back exactly as written.
    if (aBase.isEmpty())
        return location.isRelative() ? aLocation : LocalPathOrAddress(location);
    // resolved() replaces whatever follows the base's last "/", so a folder passed without its
    // trailing slash would lose its last part.
    const QUrl base = IsAddressBase(aBase) ? QUrl(aBase) : QUrl::fromLocalFile(aBase);
    return LocalPathOrAddress(base.resolved(location));
}

QString EntryDisplayName(const QString& aEntry) {
    return IsValidURI(aEntry) ? aEntry : EntryFileName(aEntry);
}
