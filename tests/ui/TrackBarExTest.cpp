#include <vector>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "ModalScript.h"
#include "ui/BlueTrackBar.h"
#include "ui/TrackBarEx.h"

namespace {

using TItem = TTrackBarEx::TTrackBarExItem;

QColor ColourOf(TItem aItem) {
    switch (aItem) {
    case TItem::tbiTics:
        return Qt::yellow;
    case TItem::tbiChannel:
        return Qt::cyan;
    default:
        return Qt::magenta;
    }
}

TEST(TrackBarEx, TheOwnerDrawsEachPartInOrderAndTheStyleOnlyWhenAsked) {
    const struct {
        const char* Name;
        bool DefaultDraw;
    } cases[] = {{"OwnerOnly", false}, {"StyleOverOwner", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTrackBarEx bar;
        bar.resize(200, 40);
        bar.setRange(0, 10);
        bar.setTickPosition(QSlider::TicksBelow);
        std::vector<TItem> order;
        bar.SetOnCustomDraw([&](TTrackBarEx* aSender, TItem aItem, QPainter& aPainter, const QRect& aRect,
                                QStyle::State, bool& aDefaultDraw) {
            EXPECT_EQ(aSender, &bar);
            order.push_back(aItem);
            if (aItem != TItem::tbiTics)
                aPainter.fillRect(aRect, ColourOf(aItem));
            aDefaultDraw = c.DefaultDraw;
        });
        const QImage image = bar.grab().toImage();
        EXPECT_EQ(order, (std::vector<TItem> {TItem::tbiTics, TItem::tbiChannel, TItem::tbiThumb}));
        const QPoint thumb = bar.ItemRect(TItem::tbiThumb).center();
        EXPECT_EQ(image.pixelColor(thumb) == QColor(Qt::magenta), !c.DefaultDraw);
    }
}

TEST(TrackBarEx, AnswersArrowKeys) {
    TTrackBarEx bar;
    bar.setRange(0, 10);
    bar.show();
    PressKey(&bar, Qt::Key_Right);
    PressKey(&bar, Qt::Key_Right);
    PressKey(&bar, Qt::Key_Left);
    EXPECT_EQ(bar.value(), 1);
    bar.close();
    EXPECT_FALSE(bar.isVisible());
}

QImage Filled(const QSize& aSize, const QColor& aColour, bool aKeyedCorner) {
    QImage image(aSize, QImage::Format_RGB32);
    image.fill(aColour);
    // The bottom-left pixel names the see-through colour of an image without alpha.
    if (aKeyedCorner)
        image.setPixelColor(0, aSize.height() - 1, QColor(Qt::white));
    return image;
}

TEST(BlueTrackBar, DrawsTheBlueGrooveOnlyWithBothSignsAndItsThumbOverIt) {
    const struct {
        const char* Name;
        bool Plus;
        bool Minus;
        bool Thumb;
        bool BlueGroove;
    } cases[] = {
        {"AllImages", true, true, true, true},
        {"NoPlusSignTheStylesChannel", false, true, true, false},
        {"NoMinusSignTheStylesChannel", true, false, false, false},
        {"NoThumbTheStylesThumb", true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TBlueTrackBar bar;
        bar.resize(200, 30);
        bar.setRange(0, 10);
        bar.setValue(0);
        if (c.Plus)
            bar.SetPlusBitmap(Filled({6, 6}, Qt::green, false));
        if (c.Minus)
            bar.SetMinusBitmap(Filled({6, 6}, Qt::blue, false));
        if (c.Thumb)
            bar.SetThumbBitmap(Filled({8, 12}, Qt::red, true));
        const QImage image = bar.grab().toImage();
        const int grooveY = bar.height() / 2;
        // Three quarters along: clear of the thumb at the minimum and of the signs.
        EXPECT_EQ(image.pixelColor(150, grooveY) == QColor::fromRgb(TBlueTrackBar::GrooveDark), c.BlueGroove);
        EXPECT_EQ(image.pixelColor(150, grooveY - 1) == QColor::fromRgb(TBlueTrackBar::GrooveLight),
                  c.BlueGroove);
        const QRect thumb = bar.ItemRect(TItem::tbiThumb);
        const QPoint centre(thumb.left() + (thumb.width() + 1) / 2, grooveY);
        EXPECT_EQ(image.pixelColor(centre) == QColor(Qt::red), c.Thumb);
    }
}

TEST(BlueTrackBar, AnImageWithoutAlphaIsSeeThroughInItsCornerColour) {
    TBlueTrackBar bar;
    bar.SetThumbBitmap(Filled({4, 4}, Qt::red, true));
    EXPECT_EQ(bar.ThumbBitmap().pixelColor(0, 3).alpha(), 0);
    EXPECT_EQ(bar.ThumbBitmap().pixelColor(1, 1), QColor(Qt::red));
}

} // namespace
