/*
 * Checks the picture and text areas of the address and search edits as pure arithmetic, with no
 * widget created. Each test builds an areas object from a control size, a padding, picture sizes
 * and show flags, then compares its rectangles or asks it what lies under a point. The picture
 * areas are RECTs whose right and bottom still belong to the area, so an empty area has a right
 * one less than its left. The text bounds are QRects with a width and a height. The address tests
 * share the constants below, so changing one of them shifts the expected numbers in several
 * tables.
 */
#include "ui/SearchEditAreas.h"
#include "ui/URIEditAreas.h"

#include <ostream>

#include <gtest/gtest.h>

using plat::RECT;

namespace {

using TLocation = TURIEditAreas::TLocation;
using TClick = TURIEditAreas::TClick;

constexpr QSize Control {300, 26};
constexpr int32_t Padding = 3;
constexpr int32_t Arrow = 16;

// The Tor and star pictures are twice as wide as the areas expected for them: a star 32 wide gets
// the 16 columns from 281 to 296. The other pictures get their full width.
const TURIEditAreas::TPictures Pictures {.Lock = {16, 16},
                                         .FavIcon = {16, 16},
                                         .Hat = {16, 16},
                                         .Tor = {32, 16},
                                         .Star = {32, 16},
                                         .Feed = {16, 16}};
// Relies on the member defaults of TFlags. The first case below pins them down: favicon, star and
// arrow have room, while hat, Tor and feed come out empty.
const TURIEditAreas::TFlags Defaults {};
const TURIEditAreas::TFlags AllShown {.ShowLock = true,
                                      .ShowHat = true,
                                      .ShowFeed = true,
                                      .ShowFavIcon = true,
                                      .ShowStar = true,
                                      .ShowArrow = true,
                                      .ShowTor = true};

// Bundles one layout so that a case is compared in a single EXPECT_EQ, and a failure prints the
// whole layout through the stream operator.
struct TAreas {
    RECT FavIcon, Hat, Tor, Star, Feed, Arrow;
    QRect Text;
    friend bool operator==(const TAreas&, const TAreas&) = default;
    friend std::ostream& operator<<(std::ostream& aStream, const TAreas& aAreas) {
        const auto put = [&aStream](const char* aName, const RECT& aRect) {
            aStream << aName << "(" << aRect.left << "," << aRect.top << "," << aRect.right << ","
                    << aRect.bottom << ") ";
        };
        put("favicon", aAreas.FavIcon);
        put("hat", aAreas.Hat);
        put("tor", aAreas.Tor);
        put("star", aAreas.Star);
        put("feed", aAreas.Feed);
        put("arrow", aAreas.Arrow);
        return aStream << "text(" << aAreas.Text.x() << "," << aAreas.Text.y() << "," << aAreas.Text.width()
                       << "," << aAreas.Text.height() << ")";
    }
};

// The initialisers are positional and six of them have the same type, so their order must follow
// the fields of TAreas; a swap would still compile. The text height of 14 puts the text at y = (26
// - 14) / 2 = 6.
TAreas AreasOf(const TURIEditAreas& aAreas) {
    return {aAreas.FavIconRect(), aAreas.HatRect(),   aAreas.TorRect(),        aAreas.StarRect(),
            aAreas.FeedRect(),    aAreas.ArrowRect(), aAreas.TextEdtBounds(14)};
}

// Left pictures start 3 after the last column of the one before: favicon 3 to 18, hat 21 to 36,
// Tor 39 to 54. Text starts at 3 + 3 * (16 + 3) = 60. From the right, the star ends at 300 - 3 - 1
// = 296, the feed at 277 and the arrow at 258. Text stops 3 short of the arrow's left, 243, which
// leaves 240 - 60 = 180.
TEST(URIEditAreas, AreasAndLayoutOfThePictures) {
    struct TCase {
        const char* Name;
        TURIEditAreas::TPictures Pictures;
        TURIEditAreas::TFlags Flags;
        TAreas Expected;
    };
    TURIEditAreas::TPictures noLock = Pictures;
    noLock.Lock = {};
    TURIEditAreas::TFlags lockOnly = Defaults;
    lockOnly.ShowLock = true;
    TURIEditAreas::TFlags noStar = Defaults;
    noStar.ShowStar = false;
    noStar.ShowFeed = true;
    // With no picture on either side the text keeps just the padding: it starts at 3 and is 300 -
    // 2 * 3 = 294 wide. The empty favicon area ends at 2, which is why the empty hat and Tor areas
    // start at 5.
    const TURIEditAreas::TFlags plain {.ShowFavIcon = false, .ShowStar = false, .ShowArrow = false};
    const TCase cases[] = {
        {"Defaults",
         Pictures,
         Defaults,
         {{3, 3, 18, 22},
          {21, 3, 20, 22},
          {21, 3, 20, 22},
          {281, 3, 296, 22},
          {278, 3, 277, 22},
          {262, 3, 277, 22},
          {22, 6, 237, 14}}},
        {"EverythingShown",
         Pictures,
         AllShown,
         {{3, 3, 18, 22},
          {21, 3, 36, 22},
          {39, 3, 54, 22},
          {281, 3, 296, 22},
          {262, 3, 277, 22},
          {243, 3, 258, 22},
          {60, 6, 180, 14}}},
        // The lock takes the favicon's place; without a usable lock the area is empty, while the
        // layout still keeps the favicon's room.
        {"LockWithoutPictureLeavesTheAreaEmpty",
         noLock,
         lockOnly,
         {{3, 3, 2, 22},
          {5, 3, 4, 22},
          {5, 3, 4, 22},
          {281, 3, 296, 22},
          {278, 3, 277, 22},
          {262, 3, 277, 22},
          {22, 6, 237, 14}}},
        // Without the star the feed and the arrow move right by half the star plus the padding.
        {"HiddenStarMovesFeedAndArrow",
         Pictures,
         noStar,
         {{3, 3, 18, 22},
          {21, 3, 20, 22},
          {21, 3, 20, 22},
          {297, 3, 296, 22},
          {281, 3, 296, 22},
          {262, 3, 277, 22},
          {22, 6, 237, 14}}},
        {"PlainFramedEdit",
         Pictures,
         plain,
         {{3, 3, 2, 22},
          {5, 3, 4, 22},
          {5, 3, 4, 22},
          {297, 3, 296, 22},
          {297, 3, 296, 22},
          {297, 3, 296, 22},
          {3, 6, 294, 14}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(AreasOf(TURIEditAreas(Control, Padding, Arrow, c.Pictures, c.Flags)), c.Expected);
    }
}

// Uses the layout of the EverythingShown case above, so the favicon covers columns 3 to 18 and
// rows 3 to 22; column 19 and row 23 are the first ones outside. Location and click differ in one
// row only: a disabled edit still reports the star under the mouse but raises no click for it.
TEST(URIEditAreas, HitTestIncludesTheRightAndBottomEdges) {
    const TURIEditAreas areas(Control, Padding, Arrow, Pictures, AllShown);
    struct TCase {
        const char* Name;
        int32_t X, Y;
        bool StarIsOn;
        bool Enabled;
        TLocation Location;
        TClick Click;
    };
    const TCase cases[] = {
        {"FavIconTopLeft", 3, 3, true, true, TLocation::FavIcon, TClick::FavIcon},
        {"FavIconLastColumnAndRow", 18, 22, true, true, TLocation::FavIcon, TClick::FavIcon},
        {"GapAfterFavIcon", 19, 10, true, true, TLocation::None, TClick::None},
        {"BelowThePictures", 10, 23, true, true, TLocation::None, TClick::None},
        {"HatLastColumn", 36, 10, true, true, TLocation::Hat, TClick::Hat},
        {"TorLastColumn", 54, 22, true, true, TLocation::Tor, TClick::Tor},
        {"ArrowLastColumn", 258, 10, true, true, TLocation::Arrow, TClick::Arrow},
        {"FeedLastColumn", 277, 10, true, true, TLocation::Feed, TClick::Feed},
        {"StarLastColumn", 296, 22, true, true, TLocation::Star, TClick::Star},
        {"StarOffIsNotHotAndRaisesNothing", 290, 10, false, true, TLocation::None, TClick::None},
        {"StarOfADisabledEditRaisesNothing", 290, 10, true, false, TLocation::Star, TClick::None},
        {"TextArea", 100, 10, true, true, TLocation::None, TClick::None},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(areas.LocationAt(c.X, c.Y, c.StarIsOn), c.Location);
        EXPECT_EQ(areas.ClickAt(c.X, c.Y, c.StarIsOn, c.Enabled), c.Click);
    }
}

TEST(URIEditAreas, HiddenPicturesNeverTakeClicks) {
    const TURIEditAreas areas(Control, Padding, Arrow, Pictures,
                              {.ShowFavIcon = false, .ShowStar = false, .ShowArrow = false});
    // Sweeps a whole row that runs through the pictures' height. The star is passed as on and the
    // edit as enabled, so neither of these can be the reason for an empty answer.
    for (int32_t x = 0; x < Control.width(); ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(areas.ClickAt(x, 10, true, true), TClick::None);
    }
}

TEST(SearchEditAreas, LoupeAreaLayoutAndHitTest) {
    struct TCase {
        const char* Name;
        QSize Loupe;
        bool Show;
        RECT Area;
        QRect Text;
        int32_t HitX;
        TSearchEditAreas::TLocation Location;
    };
    // The area is 16 wide whatever the bitmap's width, but the text makes room for the bitmap: a
    // 24 wide loupe moves the text to 3 + 24 + 3 = 30 and leaves 197 - 30 = 167, while column 19
    // is already outside the area. A hidden loupe and one of zero width give the same empty area,
    // and the text starts at 3.
    const TCase cases[] = {
        {"ShownLastColumnHits",
         {16, 16},
         true,
         {3, 3, 18, 22},
         {22, 6, 175, 14},
         18,
         TSearchEditAreas::TLocation::Loupe},
        {"AreaKeepsItsWidthForAWiderBitmap",
         {24, 16},
         true,
         {3, 3, 18, 22},
         {30, 6, 167, 14},
         19,
         TSearchEditAreas::TLocation::None},
        {"HiddenLoupe",
         {16, 16},
         false,
         {3, 3, 2, 22},
         {3, 6, 194, 14},
         3,
         TSearchEditAreas::TLocation::None},
        {"UnusableLoupe",
         {0, 16},
         true,
         {3, 3, 2, 22},
         {3, 6, 194, 14},
         3,
         TSearchEditAreas::TLocation::None},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSearchEditAreas areas({200, 26}, Padding, 16, c.Loupe, c.Show);
        EXPECT_EQ(areas.LoupeRect(), c.Area);
        EXPECT_EQ(areas.TextEdtBounds(14), c.Text);
        // Row 22 is the area's last row, so the hit also proves that the bottom edge counts as
        // inside.
        EXPECT_EQ(areas.LocationAt(c.HitX, 22), c.Location);
    }
}

} // namespace
