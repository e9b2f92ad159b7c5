// The page's icon reaches the speed-dial tile of its final or initial address, as a BMP file, and
// nothing is handed to the store for a page that has no tile.

#include <vector>

#include <QByteArray>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include "FakeSpeedDial.h"
#include "support/Printers.h"
#include "webtabs/ie/IESpeedDialIcon.h"

namespace {

// One opaque colour throughout, so any pixel read back after the BMP round trip can be checked
// against red.
QImage Icon(int aSize) {
    QImage image(aSize, aSize, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

TEST(IESpeedDialIcon, OnlyAPageWithATileGetsItsIcon) {
    const QString site = QStringLiteral("http://example.org/");
    const QString moved = QStringLiteral("http://www.example.org/home");
    struct TCase {
        const char* Name;
        // The index is the tile's position; an empty string is a tile without a page.
        std::vector<QString> Tiles;
        QString Current;
        QString Initial;
        QImage Image;
        bool Refuse;
        bool Stored;
    };
    const TCase cases[] = {
        {"the final address has a tile", {QString(), site}, site, QString(), Icon(32), false, true},
        {"the address before a redirection has a tile", {site}, moved, site, Icon(32), false, true},
        {"a tile past the grid does not count",
         {QString(), QString(), QString(), QString(), site},
         site,
         QString(),
         Icon(32),
         false,
         false},
        {"no tile holds the page", {moved}, site, QString(), Icon(32), false, false},
        {"a differently written address is another page",
         {QStringLiteral("http://example.org/a")},
         site,
         QString(),
         Icon(32),
         false,
         false},
        {"no icon", {site}, site, QString(), QImage(), false, false},
        {"the store refuses", {site}, site, QString(), Icon(32), true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeSpeedDial dial;
        dial.Tiles = c.Tiles;
        dial.Refuse = c.Refuse;
        EXPECT_EQ(TIESpeedDialIcon::Store(dial, c.Current, c.Initial, c.Image), c.Stored);
        // The tiles are refreshed once after a successful store and not at all otherwise, the
        // refusing store included.
        EXPECT_EQ(dial.Refreshes, c.Stored ? 1 : 0);
        if (!c.Stored) {
            EXPECT_TRUE(dial.Updates.empty());
            continue;
        }
        // Must stop the test on failure, because the lines below read Updates[0].
        ASSERT_EQ(dial.Updates.size(), 1U);
        // Both addresses are handed on as given, whichever of them matched a tile.
        EXPECT_EQ(dial.Updates[0].Current, c.Current);
        EXPECT_EQ(dial.Updates[0].Initial, c.Initial);
        // A BMP file of the icon's own size.
        QImage stored;
        // Naming the format has the bytes read as BMP instead of leaving the loader to probe for
        // one.
        ASSERT_TRUE(stored.loadFromData(dial.Updates[0].Bitmap, "BMP"));
        EXPECT_EQ(stored.size(), c.Image.size());
        EXPECT_EQ(stored.pixelColor(3, 3), QColor(Qt::red));
    }
}

} // namespace
