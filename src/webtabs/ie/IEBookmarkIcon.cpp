/*
 * Encodes an icon as PNG in memory, wraps it in a resource element under the icon's address and
 * hands that to the bookmark store. Each failure before the hand-over returns 0 and leaves the
 * store untouched.
 */
#include "webtabs/ie/IEBookmarkIcon.h"

#include <QBuffer>
#include <QByteArray>

#include "broker/stores/BookmarkAccess.h"
#include "core/URI.h"
#include "resources/ImageResourceElement.h"
#include "webtabs/CEFNavigationRules.h"

uint64_t TIEBookmarkIcon::Store(TBookmarkAccess& aBookmarks, const QString& aIconURI, const QImage& aIcon) {
    if (aIcon.isNull() || !TCEFNavigationRules::IsWebScheme(aIconURI))
        return 0;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !aIcon.save(&buffer, "PNG"))
        return 0;
    TImageResourceElement element(0, false);
    element.SetURI(aIconURI);
    // The type follows the encoding made above, even when the address ends in .ico.
    element.SetContentType(QStringLiteral("image/png"));
    if (!element.LoadFromStream(bytes))
        return 0;
    element.SetHasContents(true);
    // The store copies what it keeps before it returns.
    aBookmarks.Bookmark_StoreFavIcon(&element);
    return element.URI().Hash();
}
