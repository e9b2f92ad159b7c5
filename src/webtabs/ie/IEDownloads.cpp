/*
 * Picks a free file path for a download and starts the download there, or cancels it when no path
 * results.
 */
#include "webtabs/ie/IEDownloads.h"

#include <QDir>
#include <QFileInfo>
#include <QWebEngineDownloadRequest>

#include "core/text/TextHelpers.h"

QString IEDownloadTarget(const QString& aFolder, const QString& aSuggested) {
    if (aFolder.isEmpty())
        return {};
    QString name = aSuggested;
    // With one kind of separator a single cut serves both: "a\b/c.txt" becomes "c.txt". A name
    // ending in a separator leaves nothing and falls back to "download".
    name.replace(u'\\', u'/');
    QString clean = SanitizeFileName(name.section(u'/', -1)).trimmed();
    if (clean.isEmpty())
        clean = QStringLiteral("download");
    return UniqueFileName(QDir(aFolder).filePath(clean));
}

void AcceptIEDownload(QWebEngineDownloadRequest& aDownload, const QString& aFolder) {
    const QString target = IEDownloadTarget(aFolder, aDownload.suggestedFileName());
    if (target.isEmpty()) {
        aDownload.cancel();
        return;
    }
    // The request takes folder and name separately, and both must be set before accept().
    const QFileInfo info(target);
    aDownload.setDownloadDirectory(info.absolutePath());
    aDownload.setDownloadFileName(info.fileName());
    aDownload.accept();
}
