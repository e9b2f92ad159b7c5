// Scroll bars: the geometry of one bar (buttons, thumb, track ratio), its clicks, steps and the
// writers' limits; which bars a box shows for its room and content; where they lie in the box; and
// how the keys, the wheel, a release and a drag move them.
#include <memory>

#include <gtest/gtest.h>

#include "engine/layout/HTMLScrollBar.h"
#include "engine/layout/ScrollBarInfo.h"

using namespace Qt::StringLiterals;

// It sits in the global namespace, next to the type's own scope, because EXPECT_EQ compares inside
// gtest's templates, where argument-dependent lookup has to find it. Moved into the unnamed
// namespace below, it would not be found there.
inline bool operator==(const TIntRect& aFirst, const TIntRect& aSecond) {
    return aFirst.Left == aSecond.Left && aFirst.Top == aSecond.Top && aFirst.Right == aSecond.Right &&
           aFirst.Bottom == aSecond.Bottom;
}

namespace {

// Builds a bar ready for use. The page is set after the line of 16, since a page is kept at least
// as long as a line, and Recalculate comes last so that the thumb is derived from the final
// length, buttons and range.
THTMLScrollBar VerticalBar(float aLength, float aButton, float aMaxPos, float aLargeChange) {
    THTMLScrollBar bar(TScrollBarKind::Vertical);
    bar.SetButtonSize({aButton, aButton});
    bar.SetHeight(aLength);
    bar.SetSmallChange(16);
    bar.SetLargeChange(aLargeChange);
    bar.SetMaxPos(aMaxPos);
    bar.Recalculate();
    return bar;
}

// The expected values follow from one another. The track is the length less both buttons, the
// ratio is the track left free by the thumb divided by MaxPos, and the thumb starts at the
// button's length plus position times ratio. For the long range: track 100 - 34 = 66, free 66 - 17
// = 49, ratio 49 / 10000, start 17 + 5000 * 0.0049 = 41.5.
TEST(HTMLScrollBar, GeometryTable) {
    struct TCase {
        const char* Name;
        bool Horizontal;
        float Length, Button, MaxPos, LargeChange, Position;
        float ButtonLength, ThumbLength, Ratio, ThumbStart;
    };
    // In the first case two buttons of 17 do not fit into 30, so each gets 15 and no track is
    // left. In the second, 40 - 34 leaves 6, all of it thumb. With no free track or no range the
    // ratio is 1, not a quotient with zero.
    const TCase cases[] = {
        {"shorter than two buttons: half buttons, no thumb", false, 30, 17, 160, 40, 0, 15, 0, 1, 15},
        {"between two and three buttons: the rest is the thumb", false, 40, 17, 160, 40, 0, 17, 6, 1, 17},
        {"proportional thumb at the start", false, 100, 17, 160, 40, 0, 17, 33, 33.0f / 160, 17},
        {"proportional thumb at the end", false, 100, 17, 160, 40, 160, 17, 33, 33.0f / 160, 50},
        {"nothing to scroll: the whole track", false, 100, 17, 0, 100, 0, 17, 66, 1, 17},
        {"a long range keeps the thumb a button long", false, 100, 17, 10000, 100, 5000, 17, 17,
         49.0f / 10000, 41.5f},
        {"a horizontal bar the same along its width", true, 100, 17, 160, 40, 80, 17, 33, 33.0f / 160, 33.5f},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THTMLScrollBar bar(c.Horizontal ? TScrollBarKind::Horizontal : TScrollBarKind::Vertical);
        bar.SetButtonSize({c.Button, c.Button});
        if (c.Horizontal)
            bar.SetWidth(c.Length);
        else
            bar.SetHeight(c.Length);
        bar.SetLargeChange(c.LargeChange);
        bar.SetMaxPos(c.MaxPos);
        bar.Recalculate();
        // The position is set once the range is known, because lowering the maximum also moves the
        // position.
        bar.SetPosition(c.Position);
        EXPECT_FLOAT_EQ(bar.Length(), c.Length);
        EXPECT_FLOAT_EQ(bar.ButtonLength(), c.ButtonLength);
        EXPECT_FLOAT_EQ(bar.ThumbLength(), c.ThumbLength);
        EXPECT_FLOAT_EQ(bar.ThumbRatio(), c.Ratio);
        EXPECT_FLOAT_EQ(bar.ThumbStart(), c.ThumbStart);
        // ThumbEnd is the last coordinate on the thumb, hence the - 1: a thumb of 33 from 17 ends
        // at 49. With a thumb of length 0 the end falls before the start, 14 against 15.
        EXPECT_FLOAT_EQ(bar.ThumbEnd(), c.ThumbStart + c.ThumbLength - 1);
    }
}

TEST(HTMLScrollBar, ClicksStepsAndLimits) {
    struct TCase {
        const char* Name;
        float Coordinate;
        float Position; // after a click at the coordinate from position 80
    };
    // Thumb from 33.5 to 65.5, buttons 0..16 and 83..99; line 16, page 40.
    const TCase cases[] = {
        {"first button: a line back", 5, 64},
        {"second button: a line on", 99, 96},
        {"track before the thumb: a page back", 20, 40},
        {"track after the thumb: a page on", 70, 120},
        {"on the thumb: the thumb follows", 40, 23 / (33.0f / 160)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new bar per case, since a click changes the position the next case would start from.
        THTMLScrollBar bar = VerticalBar(100, 17, 160, 40);
        bar.SetPosition(80);
        bar.Click(c.Coordinate);
        EXPECT_FLOAT_EQ(bar.Position(), c.Position);
    }

    THTMLScrollBar bar = VerticalBar(100, 17, 160, 40);
    bar.SetPosition(150);
    bar.SetMaxPos(100);
    EXPECT_FLOAT_EQ(bar.Position(), 100) << "a lower maximum pulls the position down";
    // The writers correct out-of-range values instead of rejecting them: a negative maximum or
    // height becomes 0, and a line below 1 becomes 1.
    bar.SetMaxPos(-5);
    EXPECT_FLOAT_EQ(bar.MaxPos(), 0);
    bar.SetSmallChange(0.5f);
    EXPECT_FLOAT_EQ(bar.SmallChange(), 1);
    // The line is raised to 30 first, so that the page of 10 falls below it and is lifted to 30.
    bar.SetSmallChange(30);
    bar.SetLargeChange(10);
    EXPECT_FLOAT_EQ(bar.LargeChange(), 30) << "a page is at least a line";
    bar.SetHeight(-3);
    EXPECT_FLOAT_EQ(bar.Height(), 0);

    THTMLScrollBar wheel = VerticalBar(100, 17, 160, 40);
    wheel.SetPosition(80);
    // One unit of delta is one line of 16 here: 80 - 16 = 64, then 64 + 2 * 16 = 96. The box's own
    // wheel handling, tested further down, multiplies by three.
    wheel.Scroll(1);
    EXPECT_FLOAT_EQ(wheel.Position(), 64) << "a positive delta moves back";
    wheel.Scroll(-2);
    EXPECT_FLOAT_EQ(wheel.Position(), 96);
    wheel.SetThumbOffset(5);
    // 200 lies beyond the bar's length of 100, so the position computed from it far exceeds the
    // range and is cut to MaxPos.
    wheel.SetThumbPosition(200);
    EXPECT_FLOAT_EQ(wheel.Position(), 160) << "a drag past the track ends at the end";
}

// A box 100 x 50 device pixels at the origin, in a document of ratio 1 with bars 10 thick, that
// counts the scrolls and redraws its bars ask for.
class TBox final : public TElement, public TScrollingDocument {
public:
    // The element has no parent, and the same object also plays the document, so scrolls and
    // redraws can be counted without a real page.
    TBox() : TElement(nullptr, u"div"_s, 102) {}
    [[nodiscard]] float PPIRatio() const override { return 1; }
    [[nodiscard]] TIntPoint DeviceScrollBarSize() const override { return {10, 10}; }
    void ScrollChildren(TElement& /*aOwner*/) override { ++Scrolls; }
    void RedrawNode(const TNodeExt& /*aNode*/) override { ++Redraws; }
    int Scrolls = 0;
    int Redraws = 0;
};

class TBoxBars final : public TScrollBarInfo {
public:
    using TScrollBarInfo::TScrollBarInfo;

protected:
    // The edges are inclusive: 100 x 50 pixels from the origin end at 99 and 49.
    [[nodiscard]] TIntRect BarsBox() const override { return {0, 0, 99, 49}; }
};

// Puts a box and its bars together and lays the bars out for a given content size. Content height
// comes before content width, as in UpdateScrollBars.
struct TBoxFixture {
    TBox Box;
    // Does not own the bars. Box.ScrollBarInfo does, so the pointer holds as long as the box keeps
    // them.
    TBoxBars* Bars = nullptr;
    TBoxFixture(float aContentHeight, float aContentWidth,
                TScrollBarInfo::TBarRule aVertical = TScrollBarInfo::TBarRule::AsNeeded,
                TScrollBarInfo::TBarRule aHorizontal = TScrollBarInfo::TBarRule::AsNeeded) {
        auto bars = std::make_unique<TBoxBars>(Box);
        // Taken before the move, which leaves the local pointer null. It gives the tests the bars
        // under their concrete type.
        Bars = bars.get();
        Box.ScrollBarInfo = std::move(bars);
        // Heights precede widths: the room is 50 high and 100 wide, and bars are 10 thick. A
        // swapped pair would still compile.
        Bars->UpdateScrollBars(50, 100, aContentHeight, aContentWidth, {10, 10}, {0, 0}, aVertical,
                               aHorizontal);
    }
};

// A rule per axis: a bar shown always is there, disabled with nothing to scroll, while the content
// fits; a bar never shown stays away however large the content, and gives the other axis no room.
TEST(ScrollBarInfo, EachAxisFollowsItsRule) {
    using TRule = TScrollBarInfo::TBarRule;
    struct TCase {
        const char* Name;
        float ContentHeight, ContentWidth;
        TRule VertRule, HorzRule;
        bool Vertical, Horizontal, VertEnabled, HorzEnabled;
    };
    // The room is 50 high and 100 wide. In the fourth case the vertical bar leaves 90 of the
    // width, too little for 95, so the horizontal one appears. In the last, a horizontal bar would
    // have left 40 of the height, too little for 45, but its rule forbids it, so 45 still fits
    // into 50 and no vertical bar is needed.
    const TCase cases[] = {
        {"always on content that fits: both, disabled", 20, 20, TRule::Always, TRule::Always, true, true,
         false, false},
        {"always on content that overflows: both, enabled", 200, 200, TRule::Always, TRule::Always, true,
         true, true, true},
        {"never on content that overflows: none", 200, 200, TRule::Never, TRule::Never, false, false, false,
         false},
        {"a vertical bar always takes room from the width", 20, 95, TRule::Always, TRule::AsNeeded, true,
         true, false, true},
        {"no vertical bar: the horizontal one alone", 200, 120, TRule::Never, TRule::AsNeeded, false, true,
         false, true},
        {"no horizontal bar: the width never narrows the height", 45, 120, TRule::AsNeeded, TRule::Never,
         false, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBoxFixture box(c.ContentHeight, c.ContentWidth, c.VertRule, c.HorzRule);
        EXPECT_EQ(box.Box.CanScrollVert(), c.Vertical);
        EXPECT_EQ(box.Box.CanScrollHorz(), c.Horizontal);
        if (c.Vertical) {
            EXPECT_EQ(box.Bars->Vert()->Enabled(), c.VertEnabled);
            // Bars that are always shown leave a room of 40 for content 20 high. The difference of
            // -20 must not become the range.
            EXPECT_GE(box.Bars->Vert()->MaxPos(), 0);
        }
        if (c.Horizontal) {
            EXPECT_EQ(box.Bars->Horz()->Enabled(), c.HorzEnabled);
            EXPECT_GE(box.Bars->Horz()->MaxPos(), 0);
        }
    }
}

TEST(ScrollBarInfo, WhichBarsABoxShows) {
    struct TCase {
        const char* Name;
        float ContentHeight, ContentWidth;
        bool Vertical, Horizontal;
        float VertLength, HorzLength; // 0: no bar
    };
    // The two axes depend on each other. For 51 x 95 the height overflows first, the vertical bar
    // leaves 90 of the width, 95 no longer fits, and the horizontal bar then shortens the vertical
    // one to 40. The last case runs the other way: 120 overflows the width, which leaves 40 of the
    // height for 45.
    const TCase cases[] = {
        {"content as tall as the room: no bar", 50, 80, false, false, 0, 0},
        {"one pixel taller: the vertical bar", 51, 80, true, false, 50, 0},
        {"the vertical bar's width brings the horizontal one", 51, 95, true, true, 40, 90},
        {"only wider: only the horizontal bar", 30, 120, false, true, 0, 100},
        {"the horizontal bar's height brings the vertical one", 45, 120, true, true, 40, 90},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBoxFixture box(c.ContentHeight, c.ContentWidth);
        EXPECT_EQ(box.Box.CanScrollVert(), c.Vertical);
        EXPECT_EQ(box.Box.CanScrollHorz(), c.Horizontal);
        EXPECT_EQ(box.Box.CanScrollBoth(), c.Vertical && c.Horizontal);
        if (c.Vertical) {
            EXPECT_FLOAT_EQ(box.Bars->Vert()->Height(), c.VertLength);
            // The bar's length equals the visible height here, so the range is what remains
            // hidden: 51 - 50 = 1 with one bar, 51 - 40 = 11 with both.
            EXPECT_FLOAT_EQ(box.Bars->Vert()->MaxPos(), c.ContentHeight - c.VertLength);
        }
        if (c.Horizontal)
            EXPECT_FLOAT_EQ(box.Bars->Horz()->Width(), c.HorzLength);
    }
}

TEST(ScrollBarInfo, BarRectanglesInTheBox) {
    // A width of 80 fits into the 90 left beside the vertical bar, so there is no second bar and
    // the grip stays an empty rectangle.
    TBoxFixture vertical(200, 80);
    EXPECT_EQ(vertical.Bars->VertRect(), (TIntRect {90, 0, 99, 49}));
    EXPECT_EQ(vertical.Bars->SizeGripRect(), (TIntRect {}));
    EXPECT_EQ(vertical.Bars->ContentsRect(), (TIntRect {0, 0, 89, 49}));

    TBoxFixture both(200, 300);
    EXPECT_EQ(both.Bars->VertRect(), (TIntRect {90, 0, 99, 39}));
    EXPECT_EQ(both.Bars->HorzRect(), (TIntRect {0, 40, 89, 49}));
    // The grip fills the corner that both bars leave free. Its right and bottom are 100 and 50,
    // one past the last pixel, while the bar rectangles end on their last pixel.
    EXPECT_EQ(both.Bars->SizeGripRect(), (TIntRect {90, 40, 100, 50}));
    EXPECT_TRUE(both.Box.InsideScrollBarSizeGripRect({95, 45}));
    EXPECT_TRUE(both.Box.InsideScrollBarVertRect({95, 0}));
    // 89 is the last content column, directly left of the bar that starts at 90.
    EXPECT_FALSE(both.Box.InsideScrollBarVertRect({89, 0}));
    EXPECT_TRUE(both.Box.InsideScrollBarHorizRect({0, 49}));
    // The vertical thumb: buttons 10 long, a track of 20 for 200 to scroll in 40 of room.
    EXPECT_TRUE(both.Box.InsideScrollBarVertThumbRect({95, 10}));
    // The track runs from 10 to 29, so 25 is on the track but below the thumb, which is at the
    // start.
    EXPECT_FALSE(both.Box.InsideScrollBarVertThumbRect({95, 25}));
}

TEST(ScrollBarInfo, KeysWheelReleaseAndDragMoveTheBars) {
    // The values are the Windows virtual-key codes. KeyA stands for a key the box does not handle.
    constexpr uint16_t Space = 0x20, PageUp = 0x21, PageDown = 0x22, End = 0x23, Home = 0x24, Left = 0x25,
                       Up = 0x26, Right = 0x27, Down = 0x28, KeyA = 0x41;
    struct TCase {
        const char* Name;
        uint16_t Key;
        int32_t Repeat;
        float Vert, Horz; // from 100 and 50
        bool Scrolled;
    };
    // Room 40 x 90 of 200 x 300: vertical page 40, line 16, range 160; horizontal line 8, range 210.
    const TCase cases[] = {
        {"space pages down", Space, 1, 140, 50, true},
        {"page down twice", PageDown, 2, 160, 50, true},
        {"page up", PageUp, 1, 60, 50, true},
        {"end", End, 1, 160, 50, true},
        {"home", Home, 1, 0, 50, true},
        {"left", Left, 1, 100, 42, true},
        {"right three times", Right, 3, 100, 74, true},
        {"up", Up, 1, 84, 50, true},
        {"down", Down, 1, 116, 50, true},
        {"another key does nothing", KeyA, 1, 100, 50, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBoxFixture box(200, 300);
        // Setting the positions on the bars directly bypasses the box, so both counters are still
        // 0 when the key arrives.
        box.Bars->Vert()->SetPosition(100);
        box.Bars->Horz()->SetPosition(50);
        box.Box.OnKeyDown(c.Key, c.Repeat, 0);
        EXPECT_FLOAT_EQ(box.Box.ScrollVertPos(), c.Vert);
        EXPECT_FLOAT_EQ(box.Box.ScrollHorzPos(), c.Horz);
        // A repeated key is applied in one go: two pages or three lines still cause a single
        // scroll and a single redraw.
        EXPECT_EQ(box.Box.Scrolls, c.Scrolled ? 1 : 0);
        EXPECT_EQ(box.Box.Redraws, c.Scrolled ? 1 : 0);
    }

    // A height of 30 fits even into the 40 left above the horizontal bar, so no vertical bar
    // exists for Home to move.
    TBoxFixture onlyWide(30, 300);
    onlyWide.Box.OnKeyDown(Home, 1, 0);
    EXPECT_EQ(onlyWide.Box.Redraws, 1) << "Home without a vertical bar still redraws";

    TBoxFixture wheel(200, 300);
    // A negative delta moves on: 3 * 16 = 48 down, and below 2 * 3 * 8 = 48 to the right.
    wheel.Box.ScrollVert(-1);
    EXPECT_FLOAT_EQ(wheel.Box.ScrollVertPos(), 48) << "three lines a notch";
    wheel.Box.ScrollHoriz(-2);
    EXPECT_FLOAT_EQ(wheel.Box.ScrollHorzPos(), 48);

    TBoxFixture release(200, 300);
    // The point is on the vertical bar, past the thumb and before the end button at 30, so it
    // counts as a click on the track and moves a page of 40.
    release.Box.OnLeftMouseButtonUp(0, {95, 25});
    EXPECT_FLOAT_EQ(release.Box.ScrollVertPos(), 40) << "a release on the track pages once";
    release.Box.OnLeftMouseButtonUp(0, {50, 20});
    EXPECT_FLOAT_EQ(release.Box.ScrollVertPos(), 40) << "a release beside the bars does nothing";
    EXPECT_EQ(release.Box.Scrolls, 1);
    // The first button covers 0 to 9, so 2 is on the arrow and takes a line of 16 off 40.
    EXPECT_TRUE(release.Box.OnHeldBtn({95, 2})) << "a held arrow repeats";
    EXPECT_FLOAT_EQ(release.Box.ScrollVertPos(), 24);
    // Read after the held arrow, since the thumb has moved with the position. Truncating and
    // adding 1 gives a whole coordinate just past the possibly fractional start.
    const float thumb = release.Bars->Vert()->ThumbStart();
    EXPECT_FALSE(release.Box.OnHeldBtn({95, static_cast<int32_t>(thumb) + 1})) << "not on the thumb";

    TBoxFixture drag(200, 300);
    drag.Box.SetScrollVertThumbOffset(12); // grabbed 2 below the thumb's start at 10
    // The pointer went from 12 to 17, so the thumb moves 5 along the track, from 10 to 15. The
    // position is those 5 pixels divided by the ratio.
    drag.Box.SetScrollVertPosition(17);
    EXPECT_FLOAT_EQ(drag.Bars->Vert()->ThumbStart(), 15);
    EXPECT_FLOAT_EQ(drag.Box.ScrollVertPos(), 5 / drag.Bars->Vert()->ThumbRatio());
}

} // namespace
