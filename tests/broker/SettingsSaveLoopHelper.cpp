// Saves the hub's settings over and over until it is killed, for the test that kills it in the
// middle of a save. Usage: corvalune_settings_save_loop registry|file FOLDER
// After each save it prints the round's number; every round stores that number in two settings
// written far apart, so a reader can tell whether one save's values are all there.
#include <cstdio>
#include <cstring>

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include "broker/settings/HubSettings.h"
#include "broker/settings/SettingsStore.h"
#include "core/DataFolder.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const bool portable = std::strcmp(argv[1], "file") == 0;
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    TStartupSettingsSource source;
    source.PortableMode = portable;
    source.RegistryFile = folder.filePath(QStringLiteral("registry.ini"));
    source.ConfigFile = folder.filePath(QStringLiteral("settings.cfg"));
    TStoredPasswordKeys keys;
    keys.Mode = portable ? TInstallationMode::Portable : TInstallationMode::Installed;
    keys.ProtectionKeyFile = folder.filePath(QStringLiteral("protection.key"));
    keys.PassPhrase = QStringLiteral("a pass phrase of the tests");
    const TSettingsStore store(source, keys);

    THubSettings settings;
    for (int32_t round = 1;; ++round) {
        (void)settings.SetValue(u"DownloadsDir", QStringLiteral("round %1").arg(round));
        (void)settings.SetValue(u"TorAllowedPorts", QString::number(round));
        if (!settings.SaveConfiguration(store))
            return 1;
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
}
