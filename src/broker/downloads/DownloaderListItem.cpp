#include "broker/downloads/DownloaderListItem.h"

#include "core/URI.h"

TDownloaderListItem::TDownloaderListItem(uint16_t aID, const QString& aURI, const QString& aFileName,
                                         const QString& aDirectory, bool aAutoExecute, int32_t aType)
    : FID(aID), FOrigURI(aURI), FFileName(aFileName), FDirectory(aDirectory), FItemType(aType),
      FAutoExecute(aAutoExecute) {}

QString TDownloaderListItem::URI() const {
    if (FOrigURI.isEmpty())
        return QString();
    TURI uri;
    uri.SetURI(FOrigURI);
    return uri.URI();
}

QString TDownloaderListItem::Path() const {
    if (FDirectory.endsWith(u'/'))
        return FDirectory + FFileName;
    return FDirectory + u'/' + FFileName;
}

void TDownloaderListItem::SetPath(const QString& aPath) {
    const qsizetype slash = aPath.lastIndexOf(u'/');
    FDirectory = slash > 0 ? aPath.left(slash) : QStringLiteral("/");
    FFileName = aPath.mid(slash + 1);
}
