#pragma once

#include <QPointer>
#include <QString>

class QWebEngineProfile;
struct TIEWebBrowserCfg;

// The third engine's two Qt WebEngine profiles, apart from Chromium's: the ordinary one keeps its
// cookies, cache and settings in a folder of its own in the data folder (in memory when there is
// none), the private one keeps nothing. Made on first use, on the GUI thread; they go with
// Release (the program calls it once its windows are gone, before the runtime goes, so that the
// stored cookies are written while the runtime still runs), with the application object, or with
// this object when that goes first.
class TIEProfiles {
public:
    // The profile's storage name, and its folder's name in the data folder.
    static constexpr const char* StorageName = "IEWebBrowser";

    explicit TIEProfiles(QString aStorageFolder);
    ~TIEProfiles();
    TIEProfiles(const TIEProfiles&) = delete;
    TIEProfiles& operator=(const TIEProfiles&) = delete;

    // The program's profiles, in the data folder's "IEWebBrowser" (in memory for a read-only copy).
    [[nodiscard]] static TIEProfiles& Global();
    // Where the program keeps the engine's data; empty when the data folder cannot be written.
    [[nodiscard]] static QString DefaultStorageFolder();

    [[nodiscard]] QWebEngineProfile* Profile(bool aPrivate);
    [[nodiscard]] const QString& StorageFolder() const { return FStorageFolder; }
    // The settings' user agent (index 0: Qt's own with the product's token) on both profiles.
    void ApplyConfig(const TIEWebBrowserCfg& aCfg);
    // Frees both profiles; every page of theirs must be gone.
    void Release();

private:
    [[nodiscard]] QWebEngineProfile* MakeProfile(bool aPrivate) const;

    QString FStorageFolder;
    QPointer<QWebEngineProfile> FProfile;
    QPointer<QWebEngineProfile> FPrivateProfile;
    QString FDefaultUserAgent;
};
