// The speed dial's pictures of shown pages, kept through a hub with a real bookmarks store: the tile
// that keeps the picture, what it then shows, and the picture's size.
#include "shell/SpeedDialSnapshot.h"

#include <memory>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include "StoreHub.h"
#include "support/SpinUntil.h"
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

namespace {

// A tab over the hub's tiles: the renewal of the tiles' pictures as the tab sees it.
class SpeedDialRenewalTest : public SpeedDialSnapshotTest {
protected:
    void SetUp() override {
        SpeedDialSnapshotTest::SetUp();
        Renewal = std::make_unique<TSpeedDialPictureRenewal>(
            Tab, TSpeedDialPictureRenewal::THooks {.Hub = [] { return static_cast<THubAccess*>(Hub()); },
                                                   .CurrentURI = [] { return ShownURI; },
                                                   .InitialURI = [] { return u"https://shown.example/"_s; },
                                                   .PrivateMode =
                                                       [this] {
                                                           ++Asked;
                                                           return Private;
                                                       },
                                                   .Shot =
                                                       [this] {
                                                           ++Shots;
                                                           return ShownPage();
                                                       },
                                                   .Renewed = [this] { ++Renewed; }});
    }
    [[nodiscard]] static QByteArray Snapshot(int32_t aPosition, int32_t& aUsedImg, QString& aTitle) {
        QString uri;
        QByteArray snapshot;
        QByteArray favIcon;
        QByteArray customImg;
        EXPECT_TRUE(Hub()->SpeedDial().GetSpeedDialInfo(aPosition, uri, aTitle, snapshot, favIcon, customImg,
                                                        aUsedImg));
        return snapshot;
    }

    QWidget Tab;
    std::unique_ptr<TSpeedDialPictureRenewal> Renewal;
    bool Private = false;
    int Asked = 0;
    int Shots = 0;
    int Renewed = 0;
};

// A later visit of a page on tiles, loaded while its tab is hidden: once the tab is shown, about
// 1.5 s later, every tile of the page (final or initial address) takes its picture; which picture
// each shows and its title stay, and a tile of another page is left alone.
TEST_F(SpeedDialRenewalTest, ThePicturesOfThePagesTilesAreRenewedOnceItsTabIsShown) {
    const QByteArray old = BitmapFile(Qt::red);
    ASSERT_TRUE(
        Hub()->SetSpeedDialInfo(2, ShownURI, u"Shown"_s, old, {}, {}, TSpeedDialItem::USEDIMG_SNAPSHOT));
    ASSERT_TRUE(Hub()->SetSpeedDialInfo(5, u"https://shown.example/"_s, u"Initial"_s, {}, {},
                                        BitmapFile(Qt::blue), TSpeedDialItem::USEDIMG_CUSTOM));
    ASSERT_TRUE(Hub()->SetSpeedDialInfo(6, u"https://other.example/"_s, u"Other"_s, old, {}, {},
                                        TSpeedDialItem::USEDIMG_SNAPSHOT));
    Renewal->LoadFinished();
    Tab.show();
    QElapsedTimer shown;
    shown.start();
    ASSERT_TRUE(SpinUntil([&] { return Renewed > 0; }, 10000));
    EXPECT_GE(shown.elapsed(), TSpeedDialPictureRenewal::DelayMs - 100) << "not at once";
    EXPECT_EQ(Shots, 1);
    struct TCase {
        int32_t Position;
        const char* Title;
        int32_t UsedImg;
        bool Renewed;
    };
    const TCase cases[] = {{2, "Shown", TSpeedDialItem::USEDIMG_SNAPSHOT, true},
                           {5, "Initial", TSpeedDialItem::USEDIMG_CUSTOM, true},
                           {6, "Other", TSpeedDialItem::USEDIMG_SNAPSHOT, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Position);
        int32_t usedImg = -1;
        QString title;
        const QByteArray snapshot = Snapshot(c.Position, usedImg, title);
        EXPECT_EQ(title, QString::fromLatin1(c.Title));
        EXPECT_EQ(usedImg, c.UsedImg);
        EXPECT_EQ(snapshot != old, c.Renewed);
        if (c.Renewed)
            EXPECT_EQ(QImage::fromData(snapshot, "BMP").pixelColor(10, 10), QColor(Qt::green));
    }
}

// A private tab leaves no picture, a page off the dial is not taken, and a load that begins before
// the time drops the earlier page's renewal.
TEST_F(SpeedDialRenewalTest, APrivateTabOrAPageOffTheDialLeavesNoPicture) {
    Tab.show();
    Private = true;
    ASSERT_TRUE(
        Hub()->SetSpeedDialInfo(1, ShownURI, u"Shown"_s, {}, {}, {}, TSpeedDialItem::USEDIMG_FAVICON));
    Renewal->LoadFinished();
    ASSERT_TRUE(SpinUntil([&] { return Asked > 0; }, 10000));
    EXPECT_EQ(Shots, 0);
    Private = false;
    ASSERT_TRUE(Hub()->ClearSpeedDialInfo(1));
    Renewal->LoadFinished();
    ASSERT_TRUE(SpinUntil([&] { return Asked > 1; }, 10000));
    EXPECT_EQ(Shots, 0) << "no tile holds the page";
    ASSERT_TRUE(
        Hub()->SetSpeedDialInfo(1, ShownURI, u"Shown"_s, {}, {}, {}, TSpeedDialItem::USEDIMG_FAVICON));
    Renewal->LoadFinished();
    Renewal->LoadStarted();
    Renewal->LoadFinished();
    ASSERT_TRUE(SpinUntil([&] { return Renewed > 0; }, 10000));
    EXPECT_EQ(Shots, 1) << "one picture for the page that stayed";
}

} // namespace
