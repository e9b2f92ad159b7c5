// The speed dial's pictures of shown pages, kept through a hub with a real bookmarks store: which
// tiles keep the picture, what each then shows, and the picture's size.
#include "shell/SpeedDialSnapshot.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include "StoreHub.h"
#include "broker/hub/DownloadManager.h"
#include "storage/SpeedDialItem.h"

using namespace Qt::StringLiterals;

namespace {

const QString ShownURI = u"https://shown.example/page"_s;
const QString OtherURI = u"https://other.example/"_s;

QByteArray BitmapFile(Qt::GlobalColor aColour) {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(aColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "BMP") ? bytes : QByteArray();
}

// A page as a tab shows it: 1000 x 800, green.
QImage ShownPage() {
    QImage page(1000, 800, QImage::Format_ARGB32);
    page.fill(Qt::green);
    return page;
}

struct TTile {
    int32_t Position;
    QString URI;
    QByteArray FavIcon;
    QByteArray CustomImg;
    int32_t UsedImg;
};

struct TKeptCase {
    const char* Name;
    TSpeedDialSnapshot::TChoice Choice;
    TTile Tile;
    bool KeepsPicture;
    int32_t Shows;
};

class SpeedDialSnapshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FStoreHub = new TStoreHub({});
        ASSERT_TRUE(FStoreHub->Ready());
    }
    static void TearDownTestSuite() {
        delete FStoreHub;
        FStoreHub = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(FStoreHub, nullptr);
        Hub()->SetSpeedDialCols(4);
        Hub()->SetSpeedDialRows(3);
        ASSERT_TRUE(Hub()->SetSpeedDialList({}));
    }
    static TDownloadManager* Hub() { return FStoreHub->Hub(); }

    static inline TStoreHub* FStoreHub = nullptr;
};

TEST_F(SpeedDialSnapshotTest, TheTilesOfTheShownAddressKeepItsPictureAndShowItAsChosen) {
    using enum TSpeedDialSnapshot::TChoice;
    const TKeptCase cases[] = {
        {"PutOnTheTileWithItsFavicon",
         ShowPicture,
         {3, ShownURI, BitmapFile(Qt::red), {}, TSpeedDialItem::USEDIMG_FAVICON},
         true,
         TSpeedDialItem::USEDIMG_SNAPSHOT},
        {"VisitedWithNothingToShow",
         KeepUsersPick,
         {3, ShownURI, {}, {}, TSpeedDialItem::USEDIMG_FAVICON},
         true,
         TSpeedDialItem::USEDIMG_SNAPSHOT},
        {"VisitedWithItsFavicon",
         KeepUsersPick,
         {3, ShownURI, BitmapFile(Qt::red), {}, TSpeedDialItem::USEDIMG_FAVICON},
         true,
         TSpeedDialItem::USEDIMG_FAVICON},
        {"VisitedWithACustomImage",
         KeepUsersPick,
         {11, ShownURI, {}, BitmapFile(Qt::blue), TSpeedDialItem::USEDIMG_CUSTOM},
         true,
         TSpeedDialItem::USEDIMG_CUSTOM},
        {"AnotherAddress",
         ShowPicture,
         {0, OtherURI, {}, {}, TSpeedDialItem::USEDIMG_FAVICON},
         false,
         TSpeedDialItem::USEDIMG_FAVICON},
    };
    for (const TKeptCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Hub()->SetSpeedDialList({}));
        ASSERT_TRUE(Hub()->SetSpeedDialInfo(c.Tile.Position, c.Tile.URI, u"Tile"_s, {}, c.Tile.FavIcon,
                                            c.Tile.CustomImg, c.Tile.UsedImg));
        EXPECT_EQ(TSpeedDialSnapshot::PageShown(*Hub(), ShownURI, ShownPage(), c.Choice), c.KeepsPicture);

        QString uri;
        QString title;
        QByteArray snapshot;
        QByteArray favIcon;
        QByteArray customImg;
        int32_t usedImg = -1;
        ASSERT_TRUE(Hub()->SpeedDial().GetSpeedDialInfo(c.Tile.Position, uri, title, snapshot, favIcon,
                                                        customImg, usedImg));
        EXPECT_EQ(uri, c.Tile.URI);
        EXPECT_EQ(title, u"Tile"_s);
        EXPECT_EQ(favIcon, c.Tile.FavIcon);
        EXPECT_EQ(customImg, c.Tile.CustomImg);
        EXPECT_EQ(usedImg, c.Shows);
        const QImage picture = QImage::fromData(snapshot, "BMP");
        EXPECT_EQ(picture.isNull(), !c.KeepsPicture);
        if (!picture.isNull()) {
            const int32_t width = TSpeedDialSnapshot::TileWidth(*Hub());
            EXPECT_EQ(picture.size(), QSize(width, width * 800 / 1000));
            EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::green));
        }
    }
}

TEST_F(SpeedDialSnapshotTest, APageThatCouldNotBeTakenChangesNoTile) {
    ASSERT_TRUE(Hub()->SetSpeedDialInfo(1, ShownURI, u"Tile"_s, {}, {}, {}, TSpeedDialItem::USEDIMG_FAVICON));
    EXPECT_FALSE(
        TSpeedDialSnapshot::PageShown(*Hub(), ShownURI, QImage(), TSpeedDialSnapshot::TChoice::ShowPicture));
    int32_t usedImg = -1;
    ASSERT_TRUE(Hub()->SpeedDial().GetSpeedDialInfo(1, usedImg));
    EXPECT_EQ(usedImg, TSpeedDialItem::USEDIMG_FAVICON);
}

// A page 1000 x 800 on tiles 200 wide is a picture 200 x 160.
TEST(SpeedDialThumbnailTest, ThePictureTakesTheTilesWidthAndKeepsItsProportions) {
    const QImage picture = QImage::fromData(TSpeedDialSnapshot::Thumbnail(ShownPage(), 200), "BMP");
    EXPECT_EQ(picture.size(), QSize(200, 160));
    EXPECT_TRUE(TSpeedDialSnapshot::Thumbnail(QImage(), 200).isEmpty());
    EXPECT_TRUE(TSpeedDialSnapshot::Thumbnail(ShownPage(), 0).isEmpty());
}

} // namespace
