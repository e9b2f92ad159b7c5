/*
 * Checks two decisions about pop-ups as plain functions of their arguments, with no window or
 * browser made. Place and Allowed decide from the blocker's mode, the user's gesture and the
 * engine's disposition whether and where a page opens. WindowGeometry turns the features a page
 * asks for into a rectangle that fits the desktop. Both tests walk through tables, so a new rule
 * is mostly a new row.
 */
#include <gtest/gtest.h>

#include "webtabs/CEFPopupRules.h"

namespace {

using TPlace = TCEFPopupRules::TPlace;

// Used for failure messages only, so that a wrong place is named in words.
const char* PlaceName(TPlace aPlace) {
    switch (aPlace) {
    case TPlace::Refused:
        return "refused";
    case TPlace::ThisTab:
        return "this tab";
    case TPlace::NewTab:
        return "new tab";
    case TPlace::PopupWindow:
        return "pop-up window";
    }
    // Reached only by a value outside the enumeration. As the switch has no default, a compiler
    // can warn when a new place is not handled.
    return "?";
}

// Every blocker mode against both gesture values and every disposition Chromium knows (0 to 9):
// the blocker decides first, then the disposition.
TEST(CEFPopupRules, BlockerModeGestureAndDispositionDecideWhereAPageOpens) {
    struct TCase {
        int32_t Mode;
        bool Gesture;
        bool AsTabs;
        // By disposition 0 to 9.
        TPlace Expected[10];
    };
    // One letter for each place keeps the ten results of a row in line, so the column is the
    // disposition.
    constexpr TPlace R = TPlace::Refused, C = TPlace::ThisTab, T = TPlace::NewTab, W = TPlace::PopupWindow;
    // Mode 0 refuses everything, mode 1 lets everything through to the disposition, and mode 2
    // does so only with a gesture. Once let through, 1 and 2 stay in this tab, 3 and 4 open a new
    // one, and 0, 7, 8 and 9 are refused all the same. AsTabs changes only 5 and 6, from a window
    // to a tab.
    const TCase cases[] = {
        {.Mode = 0, .Gesture = false, .AsTabs = false, .Expected = {R, R, R, R, R, R, R, R, R, R}},
        {.Mode = 0, .Gesture = true, .AsTabs = false, .Expected = {R, R, R, R, R, R, R, R, R, R}},
        {.Mode = 1, .Gesture = false, .AsTabs = false, .Expected = {R, C, C, T, T, W, W, R, R, R}},
        {.Mode = 1, .Gesture = true, .AsTabs = false, .Expected = {R, C, C, T, T, W, W, R, R, R}},
        {.Mode = 1, .Gesture = false, .AsTabs = true, .Expected = {R, C, C, T, T, T, T, R, R, R}},
        {.Mode = 2, .Gesture = false, .AsTabs = false, .Expected = {R, R, R, R, R, R, R, R, R, R}},
        {.Mode = 2, .Gesture = true, .AsTabs = false, .Expected = {R, C, C, T, T, W, W, R, R, R}},
        {.Mode = 2, .Gesture = true, .AsTabs = true, .Expected = {R, C, C, T, T, T, T, R, R, R}},
        // An unknown mode blocks, with or without the user.
        {.Mode = 3, .Gesture = true, .AsTabs = false, .Expected = {R, R, R, R, R, R, R, R, R, R}},
        {.Mode = -1, .Gesture = true, .AsTabs = false, .Expected = {R, R, R, R, R, R, R, R, R, R}},
    };
    for (const TCase& c : cases) {
        for (int32_t disposition = 0; disposition < 10; ++disposition) {
            const TPlace place = TCEFPopupRules::Place(c.Mode, c.Gesture, disposition, c.AsTabs);
            EXPECT_EQ(place, c.Expected[disposition])
                << "mode " << c.Mode << ", gesture " << c.Gesture << ", as tabs " << c.AsTabs
                << ", disposition " << disposition << ": " << PlaceName(place) << " instead of "
                << PlaceName(c.Expected[disposition]);
        }
        // Column 1 can stand for the blocker: disposition 1 leads to this tab whenever the blocker
        // agrees, so a refusal there can come from the mode or the gesture only.
        EXPECT_EQ(TCEFPopupRules::Allowed(c.Mode, c.Gesture), c.Expected[1] != R) << "mode " << c.Mode;
    }
}

// The desktop is 1000 x 700 from (0, 20) (a panel above it); the address panel is 30 high and the
// window stands at (100, 120), 300 x 300, before the page's features are applied.
TEST(CEFPopupRules, APopUpWindowTakesTheAskedSizeWithinTheDesktop) {
    struct TCase {
        const char* Name;
        // Each number has a flag beside it that tells whether the page asked for it.
        plat::TCefPopupFeatures Features;
        QRect Expected;
    };
    const QRect current(100, 120, 300, 300);
    const QRect desktop(0, 20, 1000, 700);
    constexpr int32_t panel = 30;
    // The asked height is the page's own, so 200 becomes 200 + 30 = 230 for the window. The least
    // page area is 100 x 100, which makes 50 x 10 a window of 100 x 130. A window 300 wide and
    // high fits up to x = 1000 - 300 = 700 and y = 20 + 700 - 300 = 420. In the last row the width
    // of 600 is settled first, so x = 900 moves back to 1000 - 600 = 400; judged by the old width
    // it would have stopped at 700.
    const TCase cases[] = {
        {.Name = "nothing asked", .Features = {}, .Expected = current},
        {.Name = "size: the page's area gets it, the panel comes on top",
         .Features = {.width = 400, .widthSet = true, .height = 200, .heightSet = true},
         .Expected = QRect(100, 120, 400, 230)},
        {.Name = "too small a size grows to the least",
         .Features = {.width = 50, .widthSet = true, .height = 10, .heightSet = true},
         .Expected = QRect(100, 120, 100, 130)},
        {.Name = "too large a size shrinks to the desktop, and the window moves onto it",
         .Features = {.width = 5000, .widthSet = true, .height = 5000, .heightSet = true},
         .Expected = QRect(0, 20, 1000, 700)},
        {.Name = "a width not asked for keeps the window's",
         .Features = {.height = 150, .heightSet = true},
         .Expected = QRect(100, 120, 300, 180)},
        {.Name = "a position on the desktop is taken as asked",
         .Features = {.x = 250, .xSet = true, .y = 60, .ySet = true},
         .Expected = QRect(250, 60, 300, 300)},
        {.Name = "beyond the right and bottom edges: back to where the window fits",
         .Features = {.x = 2000, .xSet = true, .y = 2000, .ySet = true},
         .Expected = QRect(700, 420, 300, 300)},
        {.Name = "before the left and top edges: at the desktop's corner",
         .Features = {.x = -50, .xSet = true, .y = -50, .ySet = true},
         .Expected = QRect(0, 20, 300, 300)},
        {.Name = "a large size with a position near the edge: the size first, then the place",
         .Features = {.x = 900, .xSet = true, .width = 600, .widthSet = true},
         .Expected = QRect(400, 120, 600, 300)},
    };
    // The current rectangle is the same for every row, so no row builds on the result of another.
    for (const TCase& c : cases)
        EXPECT_EQ(TCEFPopupRules::WindowGeometry(c.Features, current, desktop, panel), c.Expected) << c.Name;
}

} // namespace
