/*
 * Clears a cache folder by renaming it to the first free numbered name and deleting it on a
 * thread. Apply picks the route: everything, everything but the cookie files, or those files
 * alone; each route has Accepts check the folder before it touches anything. The deleter threads
 * hold their own folder lists and share only the stop flag with the object. The destructor sets
 * that flag and joins them, and a later RenameAndDeleteDir gathers leftovers while it looks for a
 * free name.
 */
#include "platform/cef/CacheDeleter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/base/SwallowedError.h"
#include "platform/cef/CefLog.h"

namespace plat {
namespace {

const QStringList CookieFiles = {QStringLiteral("Cookies"), QStringLiteral("Cookies-journal")};

// exists() is false for a link whose target is gone; such a link still takes the name.
bool NameTaken(const QString& aPath) {
    const QFileInfo info(aPath);
    return info.exists() || info.isSymLink();
}

// A slash left at the end would turn "cache/" into "cache/(1)" instead of "cache(1)". The root "/"
// keeps its slash.
QString WithoutTrailingSlash(const QString& aPath) {
    QString path = QDir::cleanPath(aPath);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Moves the cookie files of aFrom into aTo, making aTo when needed; false unless every one that
// existed was moved.
bool MoveCookieFiles(const QString& aFrom, const QString& aTo) {
    if (!QDir().mkpath(aTo))
        return false;
    bool moved = true;
    for (const QString& name : CookieFiles) {
        const QString from = aFrom + QLatin1Char('/') + name;
        // A cookie file that does not exist is no failure. QFile::rename does not overwrite, so a
        // name already present in aTo counts as not moved.
        if (NameTaken(from) && !QFile::rename(from, aTo + QLatin1Char('/') + name))
            moved = false;
    }
    return moved;
}

void RemoveCookieFiles(const QString& aDirectory) {
    for (const QString& name : CookieFiles) {
        const QString path = aDirectory + QLatin1Char('/') + name;
        if (NameTaken(path) && !QFile::remove(path))
            qCWarning(lcPlatformCef) << "cache: could not delete" << path;
    }
}

// Deletes aPath and all it holds, removing links without following them, until aStop is set;
// false when something stayed.
bool RemoveTree(const QString& aPath, const std::atomic<bool>& aStop) {
    const QFileInfo info(aPath);
    // A link to a folder takes this path too: remove deletes the link and leaves its target alone.
    if (!info.isDir() || info.isSymLink())
        return QFile::remove(aPath);
    const QFileInfoList entries =
        QDir(aPath).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // A stop or a failure ends the whole walk, not just this folder, since each caller up the
        // recursion returns false as well.
        if (aStop.load() || !RemoveTree(entry.absoluteFilePath(), aStop))
            return false;
    }
    return QDir().rmdir(aPath);
}

} // namespace

TCefCacheDeleter::TCefCacheDeleter(QString aRootFolder) : FRootFolder(std::move(aRootFolder)) {}

TCefCacheDeleter::~TCefCacheDeleter() {
    // The flag goes first; joining before it is set would wait for the entire deletion.
    FStop->store(true);
    WaitForBackgroundDeletion();
}

bool TCefCacheDeleter::IsFolderInside(const QString& aRootFolder, const QString& aPath) {
    if (aRootFolder.isEmpty() || aPath.isEmpty() || QDir::isRelativePath(aPath))
        return false;
    // The slash has to go before the link test: a path such as "link/" is resolved to the target
    // and would not show as a link.
    const QFileInfo info(WithoutTrailingSlash(aPath));
    if (info.isSymLink() || !info.isDir())
        return false;
    const QString root = QFileInfo(aRootFolder).canonicalFilePath();
    const QString folder = info.canonicalFilePath();
    // The canonical path is empty for something that does not exist, and an empty root must not
    // become the prefix "/", which every absolute path starts with.
    if (root.isEmpty() || folder.isEmpty())
        return false;
    // The slash at the end keeps siblings out: with the root "/data" the prefix is "/data/", so
    // "/data/cache" passes while "/data2/cache" and "/data" itself do not.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return folder.startsWith(prefix) && folder.size() > prefix.size();
}

bool TCefCacheDeleter::Accepts(const QString& aDirectory) const {
    if (IsFolderInside(FRootFolder, aDirectory))
        return true;
    qCWarning(lcPlatformCef) << "cache: refused to delete" << aDirectory << "as it is no folder inside"
                             << FRootFolder;
    return false;
}

bool TCefCacheDeleter::Apply(const QString& aCache, bool aDeleteCache, bool aDeleteCookies) {
    if (!aDeleteCache && !aDeleteCookies)
        return true;
    // An absolute path that names nothing counts as done. A relative one goes on, so that Accepts
    // refuses it and logs that.
    if (aCache.isEmpty() || (!QDir::isRelativePath(aCache) && !NameTaken(WithoutTrailingSlash(aCache))))
        return true;
    if (aDeleteCache)
        return RenameAndDeleteDir(aCache, !aDeleteCookies);
    if (!Accepts(aCache))
        return false;
    RemoveCookieFiles(WithoutTrailingSlash(aCache));
    return true;
}

bool TCefCacheDeleter::RenameAndDeleteDir(const QString& aDirectory, bool aKeepCookies) {
    if (aDirectory.isEmpty() ||
        (!QDir::isRelativePath(aDirectory) && !NameTaken(WithoutTrailingSlash(aDirectory))))
        return true;
    if (!Accepts(aDirectory))
        return false;
    const QString path = WithoutTrailingSlash(aDirectory);
    QStringList doomed;
    QString aside;
    // If "cache(1)" is left from before and "cache(2)" is free, the first joins the doomed folders
    // and the second becomes the new name. A file or link that holds a numbered name is passed
    // over, not deleted.
    for (int n = 1;; ++n) {
        const QString candidate = path + QStringLiteral("(%1)").arg(n);
        if (!NameTaken(candidate)) {
            aside = candidate;
            break;
        }
        // What an interrupted deletion left behind.
        if (IsFolderInside(FRootFolder, candidate))
            doomed.append(candidate);
    }
    if (QDir().rename(path, aside)) {
        doomed.append(aside);
        // The cookie files must be back under the old name before the deletion starts, or the
        // thread could delete them first. If that fails it is only logged, and those still in the
        // moved folder go with it.
        if (aKeepCookies && !MoveCookieFiles(aside, path))
            qCWarning(lcPlatformCef) << "cache: could not keep the cookie files of" << path;
        DeleteInBackground(doomed);
        return true;
    }
    qCWarning(lcPlatformCef) << "cache: could not move" << path << "aside; emptying it in place";
    if (!DeleteDirContents(path, aKeepCookies ? CookieFiles : QStringList()))
        qCWarning(lcPlatformCef) << "cache: some files of" << path << "could not be deleted";
    // The leftovers found above are deleted even though the folder itself could not be moved. The
    // result is still true, as it tells that the folder was accepted, not that it is empty.
    DeleteInBackground(doomed);
    return true;
}

bool TCefCacheDeleter::DeleteDirContents(const QString& aDirectory, const QStringList& aExclusions) {
    if (aDirectory.isEmpty() || !QFileInfo(aDirectory).isDir())
        return true;
    const QDir folder(aDirectory);
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        if (entry.isDir() && !entry.isSymLink()) {
            if (!DeleteDirContents(path, aExclusions) || !folder.rmdir(entry.fileName()))
                return false;
            continue;
        }
        // Only real files are spared by name; a link called "Cookies" is removed like any other.
        if (!entry.isSymLink() && aExclusions.contains(entry.fileName(), Qt::CaseInsensitive))
            continue;
        if (!QFile::remove(path))
            return false;
    }
    return true;
}

void TCefCacheDeleter::DeleteInBackground(QStringList aFolders) {
    if (aFolders.isEmpty())
        return;
    // The thread gets the list and a share of the stop flag, and nothing that refers to this
    // object.
    FDeleters.emplace_back([folders = std::move(aFolders), stop = FStop] {
        try {
            for (const QString& folder : folders) {
                // A deletion cut short by the stop flag is no failure and gets no warning.
                if (!RemoveTree(folder, *stop) && !stop->load())
                    qCWarning(lcPlatformCef) << "cache: could not delete all of" << folder;
            }
        } catch (...) {
            // An exception that left the thread's function would end the program.
            LogSwallowedError(lcPlatformCef());
        }
    });
}

void TCefCacheDeleter::WaitForBackgroundDeletion() {
    for (std::thread& deleter : FDeleters) {
        if (deleter.joinable())
            deleter.join();
    }
    // All threads are joined by now, which they must be before they are destroyed; a second call
    // finds an empty list.
    FDeleters.clear();
}

} // namespace plat
