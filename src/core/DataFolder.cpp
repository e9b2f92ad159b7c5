/*
 * Works out where the program keeps its data and hands out the paths below that folder. The
 * TDataFolder constructor settles the mode and the base folder once, from the environment it is
 * given; the getters then only append names, and yield an empty path when there is no usable base.
 * The exception is the temporary user data folder, which is created on first request and
 * remembered under a lock until it is deleted. The free functions at the end forward to one
 * instance shared by the whole process.
 */
#include "core/DataFolder.h"

#include <cerrno>
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

#include "core/text/SystemHelpers.h"

namespace {

[[nodiscard]] QString WithSeparator(const QString& aFolder) {
    // An empty folder stays empty: adding the separator would turn "no folder" into "/", the root.
    if (aFolder.isEmpty() || aFolder.endsWith(QLatin1Char('/')))
        return aFolder;
    return aFolder + QLatin1Char('/');
}

[[nodiscard]] QString ExecutableFolder() {
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
    // Before the application object exists.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

// Called by nftw for each entry. Directories arrive as FTW_DP, after their contents, because
// RemoveTree asks for FTW_DEPTH; rmdir would fail on one that still had entries.
int RemoveEntry(const char* aPath, const struct stat*, int aType, FTW*) {
    // Errors are ignored: whatever cannot be removed stays, the rest goes.
    if (aType == FTW_DP)
        ::rmdir(aPath);
    else
        ::unlink(aPath);
    // A value other than 0 would end the walk and leave the remaining entries in place.
    return 0;
}

// FTW_PHYS reports a link as a link, so removing never reaches what a link points to.
void RemoveTree(const QString& aFolder) {
    // The getters answer with an empty path when there is no folder, so callers may pass their
    // result on unchecked.
    if (aFolder.isEmpty())
        return;
    ::nftw(QFile::encodeName(aFolder).constData(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

} // namespace

// Leaves FolderWritable alone; the constructor falls back to IsFolderWritable when it is not set.
TInstallationEnvironment TInstallationEnvironment::FromProcess() {
    TInstallationEnvironment environment;
    environment.ProgramFolder = ExecutableFolder();
    environment.LocalAppDataFolder = GetLocalAppDataFolder();
    environment.RuntimeFolder = GetRuntimeFolder();
    return environment;
}

// A relative program or runtime folder is dropped rather than resolved against the current folder.
// With an empty program folder portable mode is ruled out, and with an empty runtime folder no
// temporary user data folder is made.
TDataFolder::TDataFolder(TInstallationEnvironment aEnvironment)
    : FProgramFolder(WithSeparator(QDir::isAbsolutePath(aEnvironment.ProgramFolder)
                                       ? QDir::cleanPath(aEnvironment.ProgramFolder)
                                       : QString())),
      FRuntimeFolder(QDir::isAbsolutePath(aEnvironment.RuntimeFolder) ? aEnvironment.RuntimeFolder
                                                                      : QString()) {
    // Tested before the local data folder, so a portable installation works even where that one is
    // missing. A read-only one still gets its program folder as FAppDataFolder; InDataFolder is
    // what withholds paths for writing.
    if (DetectPortableMode(FProgramFolder)) {
        const auto writable = aEnvironment.FolderWritable ? aEnvironment.FolderWritable : IsFolderWritable;
        FMode = writable(FProgramFolder) ? TInstallationMode::Portable : TInstallationMode::ReadOnlyPortable;
        FAppDataFolder = FProgramFolder;
        return;
    }
    // The data must never land in a folder nobody chose, such as the root or the current folder.
    const QString localData = aEnvironment.LocalAppDataFolder;
    if (localData.isEmpty() || !QDir::isAbsolutePath(localData)) {
        // FAppDataFolder stays empty here, which makes InDataFolder return empty paths.
        FLastError = QStringLiteral("The folder for the program's data could not be found.");
        return;
    }
    FAppDataFolder = WithSeparator(QDir::cleanPath(localData)) + QStringLiteral("Corvalune/");
}

QString TDataFolder::InDataFolder(const QString& aName) const {
    if (!DataFolderWritable() || FAppDataFolder.isEmpty())
        return {};
    return FAppDataFolder + aName;
}

QString TDataFolder::GetCEFCacheFolder() const {
    return InDataFolder(QStringLiteral("cache"));
}

QString TDataFolder::GetCEFRootCacheFolder() const {
    return InDataFolder(QString());
}

QString TDataFolder::GetCEFCookiesFolder() const {
    return InDataFolder(QStringLiteral("cookies"));
}

QString TDataFolder::GetTempCacheFolder() const {
    return InDataFolder(QStringLiteral("tempcache"));
}

QString TDataFolder::GetCEFUserDataFolder() {
    if (!DataFolderWritable())
        return GetTempUserDataFolder();
    return InDataFolder(QStringLiteral("User Data"));
}

// The folder is made once and the same path is returned until DeleteTempUserDataFolder runs. A
// failed mkdtemp leaves the field empty, so the next call tries again.
QString TDataFolder::GetTempUserDataFolder() {
    const std::lock_guard lock(FTempLock);
    if (FTempPrivateFolder.isEmpty() && !FRuntimeFolder.isEmpty()) {
        // mkdtemp writes the chosen name over the six X characters in this buffer, so it must be a
        // modifiable array of our own, and is decoded only afterwards.
        QByteArray pattern =
            QFile::encodeName(WithSeparator(FRuntimeFolder) + QStringLiteral("corvalune-XXXXXX"));
        if (::mkdtemp(pattern.data()) != nullptr)
            FTempPrivateFolder = QFile::decodeName(pattern);
    }
    if (FTempPrivateFolder.isEmpty())
        return {};
    // Only the parent exists at this point; the "User Data" folder inside it is not created here.
    return FTempPrivateFolder + QStringLiteral("/User Data");
}

void TDataFolder::DeleteTempUserDataFolder() {
    const std::lock_guard lock(FTempLock);
    // Removes the private parent folder too, not just "User Data". Clearing the field under the
    // same lock makes a later request create a fresh folder instead of returning the deleted one.
    RemoveTree(FTempPrivateFolder);
    FTempPrivateFolder.clear();
}

void TDataFolder::DeleteTempCacheFolder() const {
    RemoveTree(GetTempCacheFolder());
}

bool DetectPortableMode(const QString& aProgramFolder) {
    if (aProgramFolder.isEmpty())
        return false;
    return QFileInfo(WithSeparator(aProgramFolder) + QStringLiteral("settings.cfg")).isFile();
}

// Tests by creating a file, since that is the operation that must succeed, and removes it again.
bool IsFolderWritable(const QString& aFolder) {
    if (aFolder.isEmpty())
        return false;
    const QString folder = WithSeparator(aFolder);
    QString name = folder + QStringLiteral("chk.tmp");
    uint32_t sum = 0;
    // A taken name moves on to "chk<sum>.tmp" with a growing random sum; the bound only guards
    // against a folder stuffed with such names.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QByteArray path = QFile::encodeName(name);
        // O_EXCL makes open fail on a name that exists, so the unlink below can only hit a file
        // created here.
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(path.constData());
            return true;
        }
        // Only a taken name is worth another try; any other error, such as a missing permission,
        // would recur.
        if (errno != EEXIST)
            return false;
        // Steps of 0 to 19: drawing 7 and then 12 tries "chk7.tmp" and then "chk19.tmp".
        sum += QRandomGenerator::global()->bounded(20u);
        name = folder + QStringLiteral("chk") + QString::number(sum) + QStringLiteral(".tmp");
    }
    return false;
}

TDataFolder& GlobalDataFolder() {
    // Built on the first call, which C++ makes thread-safe; the mode and folders found then hold
    // until the process ends.
    static TDataFolder folder(TInstallationEnvironment::FromProcess());
    return folder;
}

bool PortableMode() {
    return GlobalDataFolder().PortableMode();
}

bool DataFolderWritable() {
    return GlobalDataFolder().DataFolderWritable();
}

QString GetProgramFolder() {
    return GlobalDataFolder().GetProgramFolder();
}

QString GetAppDataFolder() {
    return GlobalDataFolder().GetAppDataFolder();
}

QString GetCEFCacheFolder() {
    return GlobalDataFolder().GetCEFCacheFolder();
}

QString GetCEFRootCacheFolder() {
    return GlobalDataFolder().GetCEFRootCacheFolder();
}

QString GetCEFCookiesFolder() {
    return GlobalDataFolder().GetCEFCookiesFolder();
}

QString GetCEFUserDataFolder() {
    return GlobalDataFolder().GetCEFUserDataFolder();
}

QString GetTempCacheFolder() {
    return GlobalDataFolder().GetTempCacheFolder();
}

QString GetTempUserDataFolder() {
    return GlobalDataFolder().GetTempUserDataFolder();
}

void DeleteTempUserDataFolder() {
    GlobalDataFolder().DeleteTempUserDataFolder();
}

void DeleteTempCacheFolder() {
    GlobalDataFolder().DeleteTempCacheFolder();
}
