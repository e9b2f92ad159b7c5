/*
 * Checks what a speed dial tile draws: a plus sign while it has no entry, and its picture or plain
 * background once it has one. The sign's outline is first tested as pure geometry without a
 * canvas. The painting tests then set up an opaque black tile on a white picture, change its
 * state, paint once and read pixels at places worked out from that geometry.
 */
#include <QImage>
#include <QPolygonF>

#include <gtest/gtest.h>

#include "platform/gui/Canvas.h"
#include "shell/GDISpeedDialItem.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

struct TSignCase {
    const char* Name;
    int32_t Width;
    int32_t Height;
    int32_t Radius;
    // The smallest rectangle around the whole sign, so its width is three units.
    QRectF Cross;
};

// The sign sits in the middle of the inner rectangle. For 140 x 70 with a unit of 10, it starts at
// (140 - 30) / 2 = 55 across and (70 - 30) / 2 = 20 down.
TEST(GDISpeedDialItemTest, PlusSignIsCentredThreeUnitsAcross) {
    const TSignCase cases[] = {
        // A unit is a seventh of the inner rectangle's smaller side: 70 / 7 = 10.
        {.Name = "Wide", .Width = 140, .Height = 70, .Radius = 0, .Cross = {55, 20, 30, 30}},
        {.Name = "Tall", .Width = 70, .Height = 140, .Radius = 0, .Cross = {20, 55, 30, 30}},
        // Padding 7 leaves 186 x 136 inside: a unit of 136 / 7.
        {.Name = "DefaultTile",
         .Width = 200,
         .Height = 150,
         .Radius = 15,
         .Cross = {100 - 1.5 * 136 / 7, 75 - 1.5 * 136 / 7, 3 * 136.0 / 7, 3 * 136.0 / 7}},
    };
    for (const TSignCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGDISpeedDialItem item(nullptr);
        item.SetWidth(c.Width);
        item.SetHeight(c.Height);
        item.SetRadius(c.Radius);
        const QPolygonF sign = item.PlusSign();
        // A plus outline has twelve corners, so the closing point must not be repeated at the end.
        ASSERT_EQ(sign.size(), 12);
        const QRectF bounds = sign.boundingRect();
        // A seventh of 136 has no exact binary value, hence the small tolerance.
        EXPECT_NEAR(bounds.left(), c.Cross.left(), 1e-9);
        EXPECT_NEAR(bounds.top(), c.Cross.top(), 1e-9);
        EXPECT_NEAR(bounds.width(), c.Cross.width(), 1e-9);
        EXPECT_NEAR(bounds.height(), c.Cross.height(), 1e-9);
        // The arms are one unit thick: the corner squares are outside, the middle inside.
        const qreal unit = c.Cross.width() / 3;
        const QPointF middle = c.Cross.center();
        EXPECT_TRUE(sign.containsPoint(middle, Qt::OddEvenFill));
        // An arm reaches 1.5 units from the middle and is half a unit wide to either side. A point
        // 1.4 units along one axis is thus just inside, while 1.1 units along both axes lies in an
        // empty corner of the bounds.
        EXPECT_TRUE(sign.containsPoint(middle + QPointF(0, -1.4 * unit), Qt::OddEvenFill));
        EXPECT_TRUE(sign.containsPoint(middle + QPointF(1.4 * unit, 0), Qt::OddEvenFill));
        EXPECT_FALSE(sign.containsPoint(middle + QPointF(-1.1 * unit, -1.1 * unit), Qt::OddEvenFill));
        EXPECT_FALSE(sign.containsPoint(middle + QPointF(1.1 * unit, 1.1 * unit), Qt::OddEvenFill));
    }
}

// A black opaque tile of 140 x 70 without corners at (0, 0), painted on white.
struct TTilePicture {
    // Nothing is painted here, so each test can still change the tile before its own call to
    // Paint.
    TTilePicture() : Image(140, 70, QImage::Format_RGB32) {
        Image.fill(Qt::white);
        Canvas = std::make_unique<plat::TCanvas>(Image);
        Item = std::make_unique<TGDISpeedDialItem>(Canvas.get());
        Item->SetWidth(140);
        Item->SetHeight(70);
        Item->SetRadius(0);
        Item->SetAlphaValue(255);
        Item->SetBkgColor(0x000000);
    }
    // Image, canvas and item are declared in the order they depend on each other, so they are
    // destroyed in reverse and no pointer outlives its target.
    QImage Image;
    std::unique_ptr<plat::TCanvas> Canvas;
    std::unique_ptr<TGDISpeedDialItem> Item;
};

// On a black background the contrasting caption colour is white, so the sign must appear white.
TEST(GDISpeedDialItemTest, EmptyTileShowsAPlusSignInTheCaptionColour) {
    TTilePicture tile;
    tile.Item->SetCaption(u"never shown"_s);
    tile.Item->Paint(false);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    // The cross spans 55..85 and 20..50.
    EXPECT_EQ(tile.Image.pixel(70, 35), white);
    // The vertical arm covers x 65..75 and the horizontal one y 30..40. The points (60, 25) and
    // (80, 45) fall in the corner squares between them.
    EXPECT_EQ(tile.Image.pixel(70, 23), white);
    EXPECT_EQ(tile.Image.pixel(82, 35), white);
    EXPECT_EQ(tile.Image.pixel(60, 25), black);
    EXPECT_EQ(tile.Image.pixel(80, 45), black);
    EXPECT_EQ(tile.Image.pixel(50, 35), black);
    // No caption on an empty tile.
    EXPECT_EQ(tile.Image.pixel(20, 60), black);
}

TEST(GDISpeedDialItemTest, TileWithAnEntryShowsItsImageInsteadOfThePlusSign) {
    TTilePicture tile;
    tile.Item->SetHasInfo(true);
    QImage green(16, 16, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(tile.Item->AssignBitmap(&green));
    tile.Item->Paint(false);
    // The expected place comes from the same fitting function, so this test checks that the
    // picture is drawn there, not the numbers of the fit.
    const QRectF fitted = TGDIRoundImageLabel::FitRect(QSizeF(16, 16), tile.Item->ImgRect());
    EXPECT_EQ(tile.Image.pixel(fitted.center().toPoint()), qRgb(0, 255, 0));
    // Three pixels left of the fitted picture the black background must remain.
    EXPECT_EQ(tile.Image.pixel(int(fitted.left()) - 3, int(fitted.center().y())), qRgb(0, 0, 0));
}

TEST(GDISpeedDialItemTest, TileWithAnEntryButNoPictureShowsNoPlusSign) {
    TTilePicture tile;
    tile.Item->SetHasInfo(true);
    tile.Item->Paint(false);
    // Both points are white on an empty tile, so black here shows that having an entry is enough
    // to drop the sign.
    EXPECT_EQ(tile.Image.pixel(70, 35), qRgb(0, 0, 0));
    EXPECT_EQ(tile.Image.pixel(70, 23), qRgb(0, 0, 0));
}

} // namespace
