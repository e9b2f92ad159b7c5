#include <cstdint>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "platform/gui/Canvas.h"
#include "shell/GDIRoundImageLabel.h"
#include "support/Printers.h"

namespace {

struct TFitCase {
    const char* Name;
    QSizeF Image;
    QRectF Area;
    QRectF Fitted;
};

TEST(GDIRoundImageLabelTest, ImageIsFittedKeepingItsProportions) {
    const TFitCase cases[] = {
        {.Name = "WiderIsCentredVertically",
         .Image = {400, 100},
         .Area = {0, 0, 200, 100},
         .Fitted = {0, 25, 200, 50}},
        {.Name = "TallerIsCentredHorizontally",
         .Image = {100, 400},
         .Area = {0, 0, 200, 100},
         .Fitted = {87.5, 0, 25, 100}},
        {.Name = "SameProportionsFill",
         .Image = {32, 16},
         .Area = {10, 20, 200, 100},
         .Fitted = {10, 20, 200, 100}},
        {.Name = "SmallImageGrows", .Image = {16, 16}, .Area = {5, 5, 100, 50}, .Fitted = {30, 5, 50, 50}},
        {.Name = "EmptyImage", .Image = {0, 10}, .Area = {0, 0, 100, 50}, .Fitted = {}},
        {.Name = "NoArea", .Image = {10, 10}, .Area = {0, 0, 100, -3}, .Fitted = {}},
    };
    for (const TFitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TGDIRoundImageLabel::FitRect(c.Image, c.Area), c.Fitted);
    }
}

TEST(GDIRoundImageLabelTest, ImageAreaLiesAboveTheCaptionLessOnePadding) {
    TGDIRoundImageLabel label(nullptr);
    label.SetLeft(70);
    label.SetTop(80);
    label.SetWidth(250);
    label.SetHeight(200);
    label.SetRadius(15);
    const QRectF image = label.ImgRect();
    EXPECT_EQ(image.topLeft(), label.InnerRect().topLeft());
    EXPECT_EQ(image.width(), label.InnerRect().width());
    EXPECT_DOUBLE_EQ(image.bottom(), label.TextRect().top() - label.Padding());
    label.SetFontSize(30.0f);
    EXPECT_DOUBLE_EQ(label.ImgRect().bottom(), label.TextRect().top() - label.Padding());
}

struct TRawCase {
    const char* Name;
    int32_t Width;
    int32_t Height;
    int32_t Stride;
    size_t BufferSize;
    bool Taken;
};

TEST(GDIRoundImageLabelTest, RawPixelsAreTakenOnlyWhenTheyAreWhole) {
    const TRawCase cases[] = {
        {.Name = "Whole", .Width = 4, .Height = 3, .Stride = 16, .BufferSize = 48, .Taken = true},
        {.Name = "PaddedRows", .Width = 3, .Height = 2, .Stride = 16, .BufferSize = 32, .Taken = true},
        {.Name = "ZeroStride", .Width = 4, .Height = 3, .Stride = 0, .BufferSize = 48, .Taken = false},
        {.Name = "ZeroWidth", .Width = 0, .Height = 3, .Stride = 16, .BufferSize = 48, .Taken = false},
        {.Name = "NegativeHeight", .Width = 4, .Height = -3, .Stride = 16, .BufferSize = 48, .Taken = false},
        {.Name = "RowsShorterThanPixels",
         .Width = 4,
         .Height = 3,
         .Stride = 12,
         .BufferSize = 48,
         .Taken = false},
        {.Name = "BufferMissesTheLastRow",
         .Width = 4,
         .Height = 3,
         .Stride = 16,
         .BufferSize = 47,
         .Taken = false},
    };
    for (const TRawCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGDIRoundImageLabel label(nullptr);
        const QImage previous(2, 2, QImage::Format_ARGB32);
        ASSERT_TRUE(label.AssignBitmap(&previous));
        std::vector<uint8_t> buffer(c.BufferSize, 0x80);
        EXPECT_EQ(label.AssignBitmap(c.Width, c.Height, c.Stride, QImage::Format_ARGB32, buffer), c.Taken);
        // A refused buffer leaves no image, never the one before.
        EXPECT_EQ(label.Image().isNull(), !c.Taken);
        if (c.Taken) {
            EXPECT_EQ(label.Image().size(), QSize(c.Width, c.Height));
        }
    }
}

TEST(GDIRoundImageLabelTest, RawPixelsStartWithTheTopRowAndAreCopied) {
    TGDIRoundImageLabel label(nullptr);
    // Two rows of two pixels, little-endian 0xAARRGGBB: red on top, blue below.
    std::vector<uint8_t> buffer {0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    ASSERT_TRUE(label.AssignBitmap(2, 2, 8, QImage::Format_ARGB32, buffer));
    buffer.assign(buffer.size(), 0);
    EXPECT_EQ(label.Image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(label.Image().pixel(1, 1), qRgb(0, 0, 255));
}

TEST(GDIRoundImageLabelTest, NoBitmapLeavesNoImage) {
    TGDIRoundImageLabel label(nullptr);
    const QImage picture(4, 4, QImage::Format_RGB32);
    ASSERT_TRUE(label.AssignBitmap(&picture));
    EXPECT_FALSE(label.AssignBitmap(nullptr));
    EXPECT_TRUE(label.Image().isNull());
    const QImage nothing;
    EXPECT_FALSE(label.AssignBitmap(&nothing));
}

TEST(GDIRoundImageLabelTest, PaintsTheImageFittedAboveTheCaption) {
    QImage target(300, 250, QImage::Format_RGB32);
    target.fill(Qt::white);
    plat::TCanvas canvas(target);
    TGDIRoundImageLabel label(&canvas);
    label.SetLeft(20);
    label.SetTop(10);
    label.SetWidth(250);
    label.SetHeight(200);
    label.SetAlphaValue(255);
    label.SetBkgColor(0x000000);
    // Four times as wide as high: full width, centred vertically in the image area.
    QImage red(400, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(label.AssignBitmap(&red));
    label.Paint(false);
    const QRectF fitted = TGDIRoundImageLabel::FitRect(QSizeF(400, 100), label.ImgRect());
    ASSERT_FALSE(fitted.isEmpty());
    EXPECT_EQ(target.pixel(fitted.center().toPoint()), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(int(fitted.left()) + 2, int(fitted.top()) + 2), qRgb(255, 0, 0));
    // Above and below the picture the background shows.
    EXPECT_EQ(target.pixel(fitted.center().toPoint().x(), int(fitted.top()) - 3), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(fitted.center().toPoint().x(), int(fitted.bottom()) + 3), qRgb(0, 0, 0));
}

} // namespace
