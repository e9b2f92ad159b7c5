// The page's icon reaches the speed-dial tile of its final or initial address, as a BMP file, and
// nothing is handed to the store for a page that has no tile.

#include <vector>

#include <QByteArray>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include "broker/stores/SpeedDialAccess.h"
#include "support/Printers.h"
#include "webtabs/ie/IESpeedDialIcon.h"

namespace {

// Tiles by position; records the icons and reloads it was asked for.
class TFakeSpeedDial final : public TSpeedDialAccess {
public:
    struct TUpdate {
        QString Current;
        QString Initial;
        QByteArray Bitmap;
    };

    std::vector<QString> Tiles;
    std::vector<TUpdate> Updates;
    int32_t Refreshes = 0;
    bool Refuse = false;

    bool GetSpeedDialInfo(int32_t aPosition, QString& aURI, QString& aTitle) override {
        if (aPosition < 0 || aPosition >= static_cast<int32_t>(Tiles.size()) || Tiles[aPosition].isEmpty())
            return false;
        aURI = Tiles[aPosition];
        aTitle.clear();
        return true;
    }
    bool GetSpeedDialInfo(int32_t, QString&, QString&, QByteArray&, QByteArray&, QByteArray&,
                          int32_t&) override {
        return false;
    }
    bool GetSpeedDialInfo(int32_t, int32_t&) override { return false; }
    bool SetSpeedDialInfo(int32_t, const QString&, const QString&, const QByteArray&, const QByteArray&,
                          const QByteArray&, int32_t) override {
        return false;
    }
    bool EditSpeedDialInfo(int32_t, const QString&, const QString&) override { return false; }
    bool AddSpeedDialInfo(int32_t, const QString&, const QString&) override { return false; }
    bool SetSpeedDialPosition(int32_t, int32_t) override { return false; }
    bool ClearSpeedDialInfo(int32_t) override { return false; }
    bool SpeedDialSetUsedImg(int32_t, int32_t) override { return false; }
    bool SpeedDial_UpdateCustomImg(int32_t, const QByteArray&) override { return false; }
    bool SpeedDial_UpdateFavIcon(const QString& aCurrentURI, const QString& aInitialURI,
                                 const QByteArray& aFavIcon) override {
        if (Refuse)
            return false;
        Updates.push_back({aCurrentURI, aInitialURI, aFavIcon});
        return true;
    }
    bool RefreshSpeedDialInfo() override {
        ++Refreshes;
        return true;
    }
    // Two rows of two; positions past the tiles are empty.
    int32_t SpeedDialCols() override { return 2; }
    int32_t SpeedDialRows() override { return 2; }
};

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
        EXPECT_EQ(dial.Refreshes, c.Stored ? 1 : 0);
        if (!c.Stored) {
            EXPECT_TRUE(dial.Updates.empty());
            continue;
        }
        ASSERT_EQ(dial.Updates.size(), 1U);
        EXPECT_EQ(dial.Updates[0].Current, c.Current);
        EXPECT_EQ(dial.Updates[0].Initial, c.Initial);
        // A BMP file of the icon's own size.
        QImage stored;
        ASSERT_TRUE(stored.loadFromData(dial.Updates[0].Bitmap, "BMP"));
        EXPECT_EQ(stored.size(), c.Image.size());
        EXPECT_EQ(stored.pixelColor(3, 3), QColor(Qt::red));
    }
}

} // namespace
