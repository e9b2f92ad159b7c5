#include "ui/QtStyleServices.h"

#include <functional>

#include <QApplication>
#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

#include "platform/gui/Canvas.h"
#include "ui/CustomUxTheme.h"

using plat::RECT;
using plat::TCanvas;

namespace {

constexpr QRgb Paper = 0xFFFF00FF;

class QtStyleServicesTest : public testing::Test {
protected:
    void SetUp() override {
        FImage.fill(Paper);
        FPrevious = TCustomUxTheme::SetActiveStyle(&FStyle);
    }
    void TearDown() override { TCustomUxTheme::SetActiveStyle(FPrevious); }

    // Whether anything changed inside aInside, and nothing outside aAllowed (both edges included).
    void ExpectPaintedWithin(const RECT& aInside, const RECT& aAllowed) const {
        bool changedInside = false;
        for (int y = 0; y < FImage.height(); ++y)
            for (int x = 0; x < FImage.width(); ++x) {
                const bool changed = FImage.pixel(x, y) != Paper;
                const bool allowed =
                    x >= aAllowed.left && x <= aAllowed.right && y >= aAllowed.top && y <= aAllowed.bottom;
                if (changed && !allowed) {
                    ADD_FAILURE() << "painted outside at " << x << "," << y;
                    return;
                }
                changedInside = changedInside || (changed && x >= aInside.left && x <= aInside.right &&
                                                  y >= aInside.top && y <= aInside.bottom);
            }
        EXPECT_TRUE(changedInside);
    }

    TQtStyleServices FStyle;
    TStyleServices* FPrevious = nullptr;
    QImage FImage {80, 50, QImage::Format_ARGB32_Premultiplied};
};

TEST_F(QtStyleServicesTest, PaintersDrawExactlyTheirRectangle) {
    using T = TCustomUxTheme;
    const RECT r {10, 10, 59, 29};
    const struct {
        const char* Name;
        std::function<void(TCanvas&)> Paint;
        // The scroll bar's solid fill takes the grown rectangle with its edges, one pixel more.
        RECT Allowed {10, 10, 59, 29};
    } cases[] = {
        {"Edit", [&](TCanvas& c) { T::DrawEditBkg(r, r, c, false, true, false, false, 0); }},
        {"Button", [&](TCanvas& c) { T::DrawButtonBkg(r, r, c, false, false, true, false, true, nullptr); }},
        {"CheckBox", [&](TCanvas& c) { T::DrawCheckBoxBkg(r, r, c, false, false, true, false); }},
        {"RadioButton", [&](TCanvas& c) { T::DrawRadioButtonBkg(r, r, c, false, false, true, false); }},
        {"ScrollBar",
         [&](TCanvas& c) {
             T::DrawVertScrollBarBkg(r, {10, 10, 59, 14}, {10, 25, 59, 29}, {10, 16, 59, 20}, c, false, false,
                                     false, false);
         },
         {10, 10, 60, 30}},
        {"Header", [&](TCanvas& c) { T::DrawHeaderBkg(r, r, c, false, false, true, false); }},
        {"Tab",
         [&](TCanvas& c) { T::DrawTabItemBkg(r, r, c, false, static_cast<TTabPosition>(1), true, false); }},
        {"Panel", [&](TCanvas& c) { T::DrawPanelBkg(r, r, c, false); }},
        {"ListItem", [&](TCanvas& c) { T::DrawListViewItemBkg(r, r, c, false, true, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FImage.fill(Paper);
        {
            TCanvas canvas(FImage);
            c.Paint(canvas);
        }
        ExpectPaintedWithin(r, c.Allowed);
    }
}

TEST_F(QtStyleServicesTest, ClippedPaintingStaysInsideTheClip) {
    const RECT clip {20, 15, 39, 24};
    {
        TCanvas canvas(FImage);
        TCustomUxTheme::DrawPanelBkg({10, 10, 59, 29}, clip, canvas, true);
    }
    ExpectPaintedWithin(clip, clip);
}

TEST_F(QtStyleServicesTest, ColoursFollowTheApplicationPalette) {
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Window, QColor(4, 5, 6));
    palette.setColor(QPalette::Highlight, QColor(7, 8, 9));
    QApplication::setPalette(palette);
    EXPECT_EQ(TCustomUxTheme::GetEditBkgColor(), TColor(0x030201));
    EXPECT_EQ(TCustomUxTheme::GetPanelBkgColor(), TColor(0x060504));
    EXPECT_EQ(TCustomUxTheme::GetPopupBkgColor(), TColor(0x060504));
    EXPECT_EQ(TCustomUxTheme::GetListViewBkgColor(), TColor(0x030201));
    EXPECT_EQ(FStyle.GetSystemColor(clHighlight), TColor(0x090807));
    QApplication::setPalette(saved);
}

} // namespace
