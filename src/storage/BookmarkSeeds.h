#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

// What a new "bookmarks.db" starts with: the seeded bookmarks of the web store, the addresses of
// the speed-dial tiles and their pictures.

struct TBookmarkSeed {
    QString Name;
    QString URI;
};

// The product's own pages: home, two social networks, web search, forum.
[[nodiscard]] std::vector<TBookmarkSeed> ProductBookmarkSeeds();
// The sub-folder of the shopping folder and its 13 national sites.
[[nodiscard]] QString MarketplaceFolderName();
[[nodiscard]] std::vector<TBookmarkSeed> MarketplaceBookmarkSeeds();
// The two other shopping and travel-booking sites.
[[nodiscard]] std::vector<TBookmarkSeed> ShoppingBookmarkSeeds();
// 30 search engines, the product's own first.
[[nodiscard]] std::vector<TBookmarkSeed> SearchEngineBookmarkSeeds();
// 15 libraries, icon sets, data sources and services the product credits.
[[nodiscard]] std::vector<TBookmarkSeed> CreditBookmarkSeeds();

[[nodiscard]] QString ProductHomePage();
[[nodiscard]] QString ProductForumPage();
[[nodiscard]] QString ProductHelpPage();

// A complete BMP file (file header, information header, bottom-up rows) of aWidth by aHeight pixels at
// 24 or 32 bits per pixel: a field of aFill inside a two-pixel frame of aFrame (0x00RRGGBB, opaque).
// Empty for another depth or a size below 1.
[[nodiscard]] QByteArray PlainBitmap(int32_t aWidth, int32_t aHeight, int32_t aBitsPerPixel, uint32_t aFill,
                                     uint32_t aFrame);
// The pictures of the seeded tiles: the 256 by 188, 24-bit snapshot of tile aIndex (0 to 2) and the
// 150 by 150, 32-bit favicon all three share.
[[nodiscard]] QByteArray SpeedDialSeedSnapshot(int32_t aIndex);
[[nodiscard]] QByteArray SpeedDialSeedFavIcon();
