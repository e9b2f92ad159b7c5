// The address and search edits share their frame and picture painting: the same state gives the
// same frame in both, and a hot picture gets the same highlight.
#include "ui/EditFramePainter.h"

#include <functional>

#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "ui/BkgTextEdt.h"
#include "ui/SearchEditEx.h"
#include "ui/URIEditEx.h"

namespace {

constexpr TColor Background = 0xE0F0FF;
constexpr TColor HotColour = 0x40C040;

QImage Square(QRgb aColour) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(aColour);
    // The bottom-left pixel is the picture's transparent colour.
    image.setPixel(0, 15, 0xFFFFFFFF);
    return image;
}

// Only the frame panel's own painting: the inner edit, a child, is left out.
QImage FrameOnly(QWidget* aFrame) {
    QImage image(aFrame->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    aFrame->render(&image, QPoint(), QRegion(), {});
    return image;
}

QRgb Rgb(TColor aColor) {
    return TEditFramePainter::ToQColor(aColor).rgb();
}

struct TStateCase {
    const char* Name;
    bool Focused;
    bool Hot;
    bool Disabled;
    bool OverPicture;
};

// Both edits, 26 high, unthemed, in one state; each answers its frame and the area of its one
// picture (the search edit's loupe, the address edit's feed).
struct TBothEdits {
    TSearchEditEx Search;
    TURIEditEx Address;

    explicit TBothEdits(const TStateCase& aCase) {
        Search.resize(200, 26);
        Search.AfterConstruction();
        Search.AfterCreation();
        Search.SetLoupe(Square(0xFFFF0000));
        Address.resize(300, 26);
        Address.AfterConstruction();
        Address.AfterCreation();
        Address.SetShowFavIcon(false);
        Address.SetShowArrow(false);
        Address.SetShowFeed(true);
        Address.SetFeed(Square(0xFFFF0000));
        Search.SetTryUseThemes(false);
        Address.SetTryUseThemes(false);
        Search.SetBkgColor(Background);
        Address.SetBkgColor(Background);
        Search.SetBtnBkgColor(HotColour);
        Address.SetBtnBkgColor(HotColour);
        Search.SetIsFocused(aCase.Focused);
        Address.SetIsFocused(aCase.Focused);
        Search.SetIsHot(aCase.Hot);
        Address.SetIsHot(aCase.Hot);
        Search.SetIsDisabled(aCase.Disabled);
        Address.SetIsDisabled(aCase.Disabled);
        Search.SetLocation(aCase.OverPicture ? TSearchEditAreas::TLocation::Loupe
                                             : TSearchEditAreas::TLocation::None);
        Address.SetLocation(aCase.OverPicture ? TURIEditAreas::TLocation::Feed
                                              : TURIEditAreas::TLocation::None);
    }
};

TEST(EditFramePainter, BothEditsDrawTheSameFrameAndHighlight) {
    const TStateCase cases[] = {
        {.Name = "Normal", .Focused = false, .Hot = false, .Disabled = false, .OverPicture = false},
        {.Name = "Focused", .Focused = true, .Hot = false, .Disabled = false, .OverPicture = false},
        {.Name = "HotOverThePicture", .Focused = false, .Hot = true, .Disabled = false, .OverPicture = true},
        {.Name = "Disabled", .Focused = false, .Hot = false, .Disabled = true, .OverPicture = false},
    };
    for (const TStateCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBothEdits edits(c);
        const QImage search = FrameOnly(edits.Search.QueryEdit()->parentWidget());
        const QImage address = FrameOnly(edits.Address.URIEdit()->parentWidget());
        // The sunken edge, two pixels deep on every side, is the same in both (at the right end
        // only while no highlight reaches it: the address edit's feed sits against that edge).
        for (int y = 0; y < 26; ++y) {
            for (int depth = 0; depth < 2; ++depth) {
                EXPECT_EQ(search.pixel(depth, y), address.pixel(depth, y)) << "left, y " << y;
                if (!c.OverPicture) {
                    EXPECT_EQ(search.pixel(search.width() - 1 - depth, y),
                              address.pixel(address.width() - 1 - depth, y))
                        << "right, y " << y;
                }
            }
        }
        for (int x = 2; x < 180; ++x) {
            EXPECT_EQ(search.pixel(x, 0), address.pixel(x, 0)) << "top, x " << x;
            EXPECT_EQ(search.pixel(x, 25), address.pixel(x, 25)) << "bottom, x " << x;
        }
        EXPECT_EQ(search.pixel(0, 13), Rgb(clBtnShadow)) << "the outer shadow";

        // The picture in its area, and the highlight just outside it only while hot.
        const auto checkPicture = [&](const QImage& aShot, const plat::RECT& aArea) {
            const int middle = (aArea.top + aArea.bottom) / 2;
            EXPECT_EQ(aShot.pixel((aArea.left + aArea.right) / 2, middle), 0xFFFF0000u);
            EXPECT_EQ(aShot.pixel(aArea.left - 1, middle), Rgb(c.OverPicture ? HotColour : Background));
        };
        checkPicture(search, edits.Search.LoupeRect());
        checkPicture(address, edits.Address.FeedRect());
    }
}

TEST(EditFramePainter, EmptyPicturesAndAreasDrawNothing) {
    const struct {
        const char* Name;
        QImage Picture;
        plat::RECT Area;
    } cases[] = {
        {"NullPicture", QImage(), {4, 4, 19, 19}},
        {"InvertedArea", Square(0xFFFF0000), {19, 4, 4, 19}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TEditFramePainter painter(QSize(40, 26), Background, {}, HotColour);
        painter.PictureFitted(c.Picture, c.Area, true);
        QImage shot(40, 26, QImage::Format_ARGB32);
        shot.fill(Qt::black);
        {
            QPainter target(&shot);
            painter.DrawTo(target);
        }
        EXPECT_EQ(shot.pixel(12, 12), Rgb(Background)) << "no picture and no highlight";
    }
}

} // namespace
