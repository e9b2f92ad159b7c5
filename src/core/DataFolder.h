#pragma once

#include <QString>

#include <functional>
#include <mutex>

// The installation modes and the folders the program keeps its data in.
//
// installed:          settings in the registry file, data in $XDG_DATA_HOME/Corvalune/
// portable:           "settings.cfg" beside the executable; data in the executable's folder
// read-only portable: as portable, but that folder cannot be written: the Chromium data stays in
//                     memory or in a private temporary profile, the databases in memory
//
// Every folder given here that is not empty is absolute. The data folder and the program folder
// end with "/"; the names appended to the data folder ("cache", "User Data" ...) do not.

enum class TInstallationMode { Installed, Portable, ReadOnlyPortable };

// What the mode and the folders are decided from: the process's own facts, or a test's.
struct TInstallationEnvironment {
    // The executable's folder.
    QString ProgramFolder;
    // The per-user local data folder ($XDG_DATA_HOME, else ~/.local/share).
    QString LocalAppDataFolder;
    // The user's private runtime folder ($XDG_RUNTIME_DIR), home of the temporary profile.
    QString RuntimeFolder;
    // The writability probe of a portable copy's folder; IsFolderWritable when not set.
    std::function<bool(const QString&)> FolderWritable;

    [[nodiscard]] static TInstallationEnvironment FromProcess();
};

class TDataFolder {
public:
    explicit TDataFolder(TInstallationEnvironment aEnvironment);
    TDataFolder(const TDataFolder&) = delete;
    TDataFolder& operator=(const TDataFolder&) = delete;

    [[nodiscard]] TInstallationMode Mode() const { return FMode; }
    [[nodiscard]] bool PortableMode() const { return FMode != TInstallationMode::Installed; }
    [[nodiscard]] bool DataFolderWritable() const { return FMode != TInstallationMode::ReadOnlyPortable; }
    // Why there is no data folder (the user must be told); empty when there is one.
    [[nodiscard]] const QString& LastError() const { return FLastError; }

    [[nodiscard]] const QString& GetProgramFolder() const { return FProgramFolder; }
    // Not created here; the hub creates it when missing.
    [[nodiscard]] const QString& GetAppDataFolder() const { return FAppDataFolder; }
    // Empty for a read-only portable copy, so that Chromium keeps that data in memory.
    [[nodiscard]] QString GetCEFCacheFolder() const;
    [[nodiscard]] QString GetCEFRootCacheFolder() const;
    [[nodiscard]] QString GetCEFCookiesFolder() const;
    [[nodiscard]] QString GetTempCacheFolder() const;
    // The temporary profile for a read-only portable copy.
    [[nodiscard]] QString GetCEFUserDataFolder();
    // "User Data" inside a private folder (mode 0700) made under the runtime folder on the first
    // call; the same text afterwards. Empty when that folder cannot be made.
    [[nodiscard]] QString GetTempUserDataFolder();

    // Remove the folder with everything in it, never following a link out of it; what cannot be
    // removed stays. The temporary profile goes with its private folder.
    void DeleteTempUserDataFolder();
    void DeleteTempCacheFolder() const;

private:
    [[nodiscard]] QString InDataFolder(const QString& aName) const;

    TInstallationMode FMode {TInstallationMode::Installed};
    QString FProgramFolder;
    QString FAppDataFolder;
    QString FRuntimeFolder;
    QString FLastError;
    std::mutex FTempLock;
    // The private folder that holds the temporary profile, once made.
    QString FTempPrivateFolder;
};

// Whether "settings.cfg" stands in aProgramFolder. Never the current folder: a file planted there
// must not move the data.
[[nodiscard]] bool DetectPortableMode(const QString& aProgramFolder);
// Creates and removes a probe file "chk.tmp" (or "chk<n>.tmp" when that name is taken).
[[nodiscard]] bool IsFolderWritable(const QString& aFolder);

// The process's data folder, decided from the process's own facts on the first call; start-up
// makes that call before anything reads a setting or a folder, and shows LastError when set.
[[nodiscard]] TDataFolder& GlobalDataFolder();

[[nodiscard]] bool PortableMode();
[[nodiscard]] bool DataFolderWritable();
[[nodiscard]] QString GetProgramFolder();
[[nodiscard]] QString GetAppDataFolder();
[[nodiscard]] QString GetCEFCacheFolder();
[[nodiscard]] QString GetCEFRootCacheFolder();
[[nodiscard]] QString GetCEFCookiesFolder();
[[nodiscard]] QString GetCEFUserDataFolder();
[[nodiscard]] QString GetTempCacheFolder();
[[nodiscard]] QString GetTempUserDataFolder();
void DeleteTempUserDataFolder();
void DeleteTempCacheFolder();
