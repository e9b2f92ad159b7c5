/*
 * Hands out two browser profiles, a normal and a private one, each made when first asked for and
 * then shared. The QPointers notice when the application object deletes a profile, so neither side
 * deletes it twice. Settings from ApplyConfig go to both.
 */
#include "webtabs/ie/IEProfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QWebEngineProfile>

#include "core/BrowserConfigRecords.h"
#include "core/DataFolder.h"

TIEProfiles::TIEProfiles(QString aStorageFolder) : FStorageFolder(std::move(aStorageFolder)) {}

TIEProfiles::~TIEProfiles() {
    Release();
}

// Pages using a profile must be gone before this. The pointers turn null by themselves, so a
// second call does nothing and Profile would make new ones.
void TIEProfiles::Release() {
    delete FProfile.data();
    delete FPrivateProfile.data();
}

TIEProfiles& TIEProfiles::Global() {
    static TIEProfiles profiles(DefaultStorageFolder());
    return profiles;
}

QString TIEProfiles::DefaultStorageFolder() {
    const TDataFolder& folder = GlobalDataFolder();
    // An empty folder name makes MakeProfile keep the normal profile in memory too.
    if (!folder.DataFolderWritable() || folder.GetAppDataFolder().isEmpty())
        return {};
    return folder.GetAppDataFolder() + QLatin1String(StorageName);
}

QWebEngineProfile* TIEProfiles::Profile(bool aPrivate) {
    QPointer<QWebEngineProfile>& profile = aPrivate ? FPrivateProfile : FProfile;
    if (profile == nullptr)
        profile = MakeProfile(aPrivate);
    return profile;
}

QWebEngineProfile* TIEProfiles::MakeProfile(bool aPrivate) const {
    // Parented to the application so that the profile outlives every page: the pages go with the
    // windows, before the application object.
    QObject* parent = QCoreApplication::instance();
    // A profile made without a name is off the record: Qt writes nothing of it to disk.
    if (aPrivate || FStorageFolder.isEmpty())
        return new QWebEngineProfile(parent);
    auto* profile = new QWebEngineProfile(QLatin1String(StorageName), parent);
    static_cast<void>(QDir().mkpath(FStorageFolder));
    profile->setPersistentStoragePath(FStorageFolder);
    profile->setCachePath(FStorageFolder + QStringLiteral("/cache"));
    profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    return profile;
}

void TIEProfiles::ApplyConfig(const TIEWebBrowserCfg& aCfg) {
    for (QWebEngineProfile* profile : {Profile(false), Profile(true)}) {
        // Read before the first change, since afterwards the profile would return the configured
        // text. Index 0 or a blank text brings this default back.
        if (FDefaultUserAgent.isEmpty())
            FDefaultUserAgent = profile->httpUserAgent();
        profile->setHttpUserAgent(aCfg.UserAgentIdx != 0 && !aCfg.UserAgent.trimmed().isEmpty()
                                      ? aCfg.UserAgent.trimmed()
                                      : FDefaultUserAgent);
    }
}
