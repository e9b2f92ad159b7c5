/*
 * Forwards each icon store call to the hub's settings, bookmarks or speed dial, looking the facade
 * up anew on each call and keeping nothing but the hub reference.
 */
#include "webtabs/HubIconStore.h"

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "broker/stores/BookmarkAccess.h"
#include "broker/stores/SpeedDialAccess.h"

bool THubIconStore::UseGDIPlus() const {
    return FHub.Settings().UseGDIPlus();
}

void THubIconStore::StoreFavIcon(const TResourceElement& aElement) {
    FHub.Bookmarks().Bookmark_StoreFavIcon(&aElement);
}

void THubIconStore::UpdateFavIconHash(const QString& aURI, uint64_t aHash) {
    FHub.Bookmarks().Bookmark_UpdateFavIconHash(aURI, aHash);
}

void THubIconStore::UpdateSpeedDialIcon(const QString& aCurrentDocURI, const QString& aInitialDocURI,
                                        const QByteArray& aBitmap) {
    // The interface returns nothing, so the facade's result is dropped here and the icon thread
    // cannot take it into account.
    static_cast<void>(FHub.SpeedDial().SpeedDial_UpdateFavIcon(aCurrentDocURI, aInitialDocURI, aBitmap));
}
