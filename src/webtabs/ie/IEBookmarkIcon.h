#pragma once

#include <cstdint>

#include <QImage>
#include <QString>

class TBookmarkAccess;

// The page's site icon as a bookmark of the page shows it. The engine fetches the icon itself, so
// the bookmark store has no copy of it: the picture is handed to the store under the icon's
// address, which is what the bookmark names by its icon hash.
class TIEBookmarkIcon {
public:
    // Hands aIcon to the store as a PNG file of aIconURI; the hash the bookmark takes, or 0 (no
    // icon) when there is no picture or no web address for it.
    [[nodiscard]] static uint64_t Store(TBookmarkAccess& aBookmarks, const QString& aIconURI,
                                        const QImage& aIcon);
};
