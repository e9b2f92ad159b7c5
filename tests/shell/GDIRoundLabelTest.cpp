#include <memory>

#include <QImage>

#include <gtest/gtest.h>

#include "platform/gui/Canvas.h"
#include "shell/GDIRoundLabel.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

struct TLineCase {
    const char* Name;
    int32_t Radius;
    float FontSize;
};

TEST(GDIRoundLabelTest, CaptionLineRunsAlongTheBottomOfTheInnerRectangle) {
    const TLineCase cases[] = {
        {.Name = "Defaults", .Radius = 15, .FontSize = 11.5f},
        {.Name = "NoCorners", .Radius = 0, .FontSize = 11.5f},
        {.Name = "LargeFont", .Radius = 30, .FontSize = 24.0f},
    };
    for (const TLineCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGDIRoundLabel label(nullptr);
        label.SetLeft(70);
        label.SetTop(80);
        label.SetRadius(c.Radius);
        label.SetFontSize(c.FontSize);
        const QRectF inner = label.InnerRect();
        const QRectF text = label.TextRect();
        // One line, at least as high as the font and less than twice it.
        EXPECT_GE(label.TextHeight(), c.FontSize);
        EXPECT_LT(label.TextHeight(), 2 * c.FontSize);
        EXPECT_EQ(text.height(), qreal(label.TextHeight()));
        EXPECT_EQ(text.left(), inner.left());
        EXPECT_EQ(text.width(), inner.width());
        EXPECT_DOUBLE_EQ(text.bottom(), inner.bottom() - 1);
    }
}

TEST(GDIRoundLabelTest, CaptionLineFollowsFontAndPlacement) {
    TGDIRoundLabel label(nullptr);
    const float small = label.TextHeight();
    label.SetFontSize(23.0f);
    EXPECT_GT(label.TextHeight(), small * 1.5f);
    label.SetTop(100);
    EXPECT_DOUBLE_EQ(label.TextRect().bottom(), label.InnerRect().bottom() - 1);
}

TEST(GDIRoundLabelTest, CaptionColourContrastsWithANewBackground) {
    TGDIRoundLabel label(nullptr);
    EXPECT_EQ(label.FontColor(), clBlack);
    label.SetBkgColor(0x000000);
    EXPECT_EQ(label.FontColor(), clWhite);
    EXPECT_EQ(label.HLBkgColor(), 0xB2B2B2);
    label.SetBkgColor(0xFFFFFF);
    EXPECT_EQ(label.FontColor(), clBlack);
    EXPECT_EQ(label.HLBkgColor(), 0xFFFFFF);
}

struct TCaptionCase {
    const char* Name;
    QString Caption;
    bool ShowCaption;
    bool Drawn;
};

// Whether any pixel of aArea is nearly white.
bool HasLightPixels(const QImage& aImage, const QRect& aArea) {
    for (int y = aArea.top(); y <= aArea.bottom(); ++y)
        for (int x = aArea.left(); x <= aArea.right(); ++x)
            if (qGray(aImage.pixel(x, y)) > 200)
                return true;
    return false;
}

TEST(GDIRoundLabelTest, CaptionIsDrawnOnlyWhenShownAndNotEmpty) {
    const TCaptionCase cases[] = {
        {.Name = "Shown", .Caption = u"WWWW"_s, .ShowCaption = true, .Drawn = true},
        {.Name = "TooLongIsStillDrawn", .Caption = QString(300, u'W'), .ShowCaption = true, .Drawn = true},
        {.Name = "Hidden", .Caption = u"WWWW"_s, .ShowCaption = false, .Drawn = false},
        {.Name = "Empty", .Caption = QString(), .ShowCaption = true, .Drawn = false},
    };
    for (const TCaptionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QImage image(200, 150, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            plat::TCanvas canvas(image);
            TGDIRoundLabel label(&canvas);
            label.SetAlphaValue(255);
            label.SetBkgColor(0x000000);
            label.SetCaption(c.Caption);
            label.SetShowCaption(c.ShowCaption);
            label.Paint(false);
            const QRect text = label.TextRect().toAlignedRect();
            EXPECT_EQ(HasLightPixels(image, text), c.Drawn);
            // The caption stays inside its line: nothing light above it.
            EXPECT_FALSE(HasLightPixels(image, QRect(20, 20, 160, text.top() - 22)));
        }
    }
}

} // namespace
