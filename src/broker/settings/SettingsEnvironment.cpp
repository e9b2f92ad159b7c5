/*
 * Asks Qt for the user's download folder, or takes the caller's when Qt names none, and cleans the
 * path.
 */
#include "broker/settings/SettingsEnvironment.h"

#include <QDir>
#include <QStandardPaths>

QString TSettingsEnvironment::DesktopDownloadsFolder(const QString& aFallback) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return QDir::cleanPath(folder.isEmpty() ? aFallback : folder);
}
