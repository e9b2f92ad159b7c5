#include "webtabs/HubIconStore.h"

#include "broker/DownloadManager.h"

bool THubIconStore::UseGDIPlus() const {
    return FHub.UseGDIPlus();
}

void THubIconStore::StoreFavIcon(const TResourceElement& aElement) {
    FHub.Bookmark_StoreFavIcon(&aElement);
}

void THubIconStore::UpdateFavIconHash(const QString& aURI, uint64_t aHash) {
    FHub.Bookmark_UpdateFavIconHash(aURI, aHash);
}

void THubIconStore::UpdateSpeedDialIcon(const QString& aCurrentDocURI, const QString& aInitialDocURI,
                                        const QByteArray& aBitmap) {
    (void)FHub.SpeedDial_UpdateFavIcon(aCurrentDocURI, aInitialDocURI, aBitmap);
}
