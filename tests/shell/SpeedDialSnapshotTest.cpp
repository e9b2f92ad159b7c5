// The speed dial's pictures of shown pages, kept through a hub with a real bookmarks store: the tile
// that keeps the picture, what it then shows, and the picture's size.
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

// The tile just given the shown page keeps its picture and shows it, whatever it showed before;
// its address, title, favicon and custom image stay, and no other tile changes.
TEST_F(SpeedDialSnapshotTest, TheTileGivenThePageKeepsItsPictureAndShowsIt) {
    const QByteArray favIcon = BitmapFile(Qt::red);
    const QByteArray customImg = BitmapFile(Qt::blue);
    ASSERT_TRUE(Hub()->SetSpeedDialInfo(3, ShownURI, u"Tile"_s, {}, favIcon, customImg,
                                        TSpeedDialItem::USEDIMG_CUSTOM));
    ASSERT_TRUE(
        Hub()->SetSpeedDialInfo(4, ShownURI, u"Other tile"_s, {}, {}, {}, TSpeedDialItem::USEDIMG_FAVICON));
    EXPECT_TRUE(TSpeedDialSnapshot::KeepPicture(*Hub(), 3, ShownPage()));

    QString uri;
    QString title;
    QByteArray snapshot;
    QByteArray keptFavIcon;
    QByteArray keptCustomImg;
    int32_t usedImg = -1;
    ASSERT_TRUE(
        Hub()->SpeedDial().GetSpeedDialInfo(3, uri, title, snapshot, keptFavIcon, keptCustomImg, usedImg));
    EXPECT_EQ(uri, ShownURI);
    EXPECT_EQ(title, u"Tile"_s);
    EXPECT_EQ(keptFavIcon, favIcon);
    EXPECT_EQ(keptCustomImg, customImg);
    EXPECT_EQ(usedImg, TSpeedDialItem::USEDIMG_SNAPSHOT);
    const QImage picture = QImage::fromData(snapshot, "BMP");
    ASSERT_FALSE(picture.isNull());
    const int32_t width = TSpeedDialSnapshot::TileWidth(*Hub());
    EXPECT_EQ(picture.size(), QSize(width, width * 800 / 1000));
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::green));

    ASSERT_TRUE(
        Hub()->SpeedDial().GetSpeedDialInfo(4, uri, title, snapshot, keptFavIcon, keptCustomImg, usedImg));
    EXPECT_TRUE(snapshot.isEmpty());
    EXPECT_EQ(usedImg, TSpeedDialItem::USEDIMG_FAVICON);
}

TEST_F(SpeedDialSnapshotTest, NoPictureOrNoTileChangesNothing) {
    ASSERT_TRUE(Hub()->SetSpeedDialInfo(1, ShownURI, u"Tile"_s, {}, {}, {}, TSpeedDialItem::USEDIMG_FAVICON));
    EXPECT_FALSE(TSpeedDialSnapshot::KeepPicture(*Hub(), 1, QImage()));
    int32_t usedImg = -1;
    ASSERT_TRUE(Hub()->SpeedDial().GetSpeedDialInfo(1, usedImg));
    EXPECT_EQ(usedImg, TSpeedDialItem::USEDIMG_FAVICON);
    EXPECT_FALSE(TSpeedDialSnapshot::KeepPicture(*Hub(), 2, ShownPage()));
    EXPECT_FALSE(Hub()->SpeedDial().GetSpeedDialInfo(2, usedImg));
}

// A page 1000 x 800 on tiles 200 wide is a picture 200 x 160.
TEST(SpeedDialThumbnailTest, ThePictureTakesTheTilesWidthAndKeepsItsProportions) {
    const QImage picture = QImage::fromData(TSpeedDialSnapshot::Thumbnail(ShownPage(), 200), "BMP");
    EXPECT_EQ(picture.size(), QSize(200, 160));
    EXPECT_TRUE(TSpeedDialSnapshot::Thumbnail(QImage(), 200).isEmpty());
    EXPECT_TRUE(TSpeedDialSnapshot::Thumbnail(ShownPage(), 0).isEmpty());
}

} // namespace
