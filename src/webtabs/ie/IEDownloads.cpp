#include "webtabs/ie/IEDownloads.h"

#include <QDir>
#include <QFileInfo>
#include <QWebEngineDownloadRequest>

QString IEDownloadTarget(const QString& aFolder, const QString& aSuggested) {
    if (aFolder.isEmpty())
        return {};
    QString name = aSuggested;
    name.replace(u'\\', u'/');
    name = name.section(u'/', -1);
    QString clean;
    for (const QChar c : name)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            clean.append(c);
    clean = clean.trimmed();
    if (clean.isEmpty() || clean == u"." || clean == u"..")
        clean = QStringLiteral("download");
    const QDir folder(aFolder);
    const QFileInfo info(clean);
    const QString base = info.completeBaseName().isEmpty() ? clean : info.completeBaseName();
    const QString suffix = info.completeBaseName().isEmpty() || info.suffix().isEmpty()
                               ? QString()
                               : QLatin1Char('.') + info.suffix();
    QString candidate = clean;
    for (int number = 1; QFileInfo::exists(folder.filePath(candidate)); ++number)
        candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(number).arg(suffix);
    return folder.filePath(candidate);
}

void AcceptIEDownload(QWebEngineDownloadRequest& aDownload, const QString& aFolder) {
    const QString target = IEDownloadTarget(aFolder, aDownload.suggestedFileName());
    if (target.isEmpty()) {
        aDownload.cancel();
        return;
    }
    const QFileInfo info(target);
    aDownload.setDownloadDirectory(info.absolutePath());
    aDownload.setDownloadFileName(info.fileName());
    aDownload.accept();
}
