/*
 * Tests a splitter bar in three stages: the geometry of its grip dots, their painting, and the
 * dragging that resizes a neighbouring control. Geometry is checked through static functions, and
 * the painting tests use those same functions to find the dots in a grabbed image, so a wrong
 * DotRects would mislead them too. The drag tests place a neighbour, the bar and a client control
 * in a fixed parent and send a press, moves and a release to the bar. They then check the
 * neighbour's geometry or the sizes passed to a handler.
 */
#include <memory>
#include <ostream>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QRegion>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/Align.h"
#include "ui/GripSplitter.h"

// Rectangles print as x, y, width and height.
static void PrintTo(const QRect& aValue, std::ostream* aStream) {
    *aStream << "(" << aValue.x() << ", " << aValue.y() << ", " << aValue.width() << " x " << aValue.height()
             << ")";
}

namespace {

using TDirection = TGripSplitter::TSplitterDirection;

// Size is that of the whole bar; which of its sides counts as the thickness depends on Direction.
struct TDotSizeCase {
    const char* Name;
    TDirection Direction;
    QSize Size;
    int32_t Expected;
};

// The expected values are the thickness less 2, held between 3 and 5: a bar 6 thick gives 4, one
// 12 thick gives 10 and so 5, and one 2 thick gives 0 and so 3. A vertical bar's thickness is its
// width, a horizontal one's its height.
TEST(GripSplitterGeometry, DotSizeFollowsTheThicknessWithinThreeToFive) {
    const TDotSizeCase cases[] = {
        {.Name = "ThinVerticalRaisedToThree",
         .Direction = TDirection::sdVertical,
         .Size = {3, 100},
         .Expected = 3},
        {.Name = "VerticalFiveGivesThree",
         .Direction = TDirection::sdVertical,
         .Size = {5, 100},
         .Expected = 3},
        {.Name = "VerticalSixGivesFour",
         .Direction = TDirection::sdVertical,
         .Size = {6, 100},
         .Expected = 4},
        {.Name = "WideVerticalLoweredToFive",
         .Direction = TDirection::sdVertical,
         .Size = {12, 100},
         .Expected = 5},
        {.Name = "HorizontalReadsTheHeight",
         .Direction = TDirection::sdHorizontal,
         .Size = {100, 7},
         .Expected = 5},
        {.Name = "FlatHorizontalRaisedToThree",
         .Direction = TDirection::sdHorizontal,
         .Size = {12, 2},
         .Expected = 3},
    };
    for (const TDotSizeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TGripSplitter::DotSize(c.Direction, c.Size), c.Expected);
    }
}

// Expected lists the dots in order along the bar, from the top or from the left.
struct TDotRowCase {
    const char* Name;
    TDirection Direction;
    QSize Size;
    uint8_t Dots;
    QList<QRect> Expected;
};

// Dots start two dot sizes apart, so three of size 4 take 5 * 4 = 20 of the length and the first
// starts at (100 - 20) / 2 = 40. Across a bar 6 thick they start at (6 - 4) / 2 = 1. An odd rest
// is cut down: (100 - 25) / 2 = 37.5 gives 37, and (10 - 3) / 2 = 3.5 gives 3.
TEST(GripSplitterGeometry, DotsAreCentredTwoSizesApart) {
    const TDotRowCase cases[] = {
        {.Name = "VerticalThree",
         .Direction = TDirection::sdVertical,
         .Size = {6, 100},
         .Dots = 3,
         .Expected = {QRect(1, 40, 4, 4), QRect(1, 48, 4, 4), QRect(1, 56, 4, 4)}},
        {.Name = "HorizontalThree",
         .Direction = TDirection::sdHorizontal,
         .Size = {100, 7},
         .Dots = 3,
         .Expected = {QRect(37, 1, 5, 5), QRect(47, 1, 5, 5), QRect(57, 1, 5, 5)}},
        {.Name = "OddHalvesRoundTowardsZero",
         .Direction = TDirection::sdVertical,
         .Size = {3, 10},
         .Dots = 1,
         .Expected = {QRect(0, 3, 3, 3)}},
        {.Name = "NoDots", .Direction = TDirection::sdVertical, .Size = {6, 100}, .Dots = 0, .Expected = {}},
    };
    for (const TDotRowCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TGripSplitter::DotRects(c.Direction, c.Size, c.Dots), c.Expected);
    }
}

// Whether aImage has a pixel of aColor inside aArea.
bool HasColour(const QImage& aImage, const QRect& aArea, const QColor& aColor) {
    // QRect's bottom and right are the last row and column inside it, hence the <= in both loops.
    for (int y = aArea.top(); y <= aArea.bottom(); ++y)
        for (int x = aArea.left(); x <= aArea.right(); ++x)
            if (aImage.pixelColor(x, y) == aColor)
                return true;
    return false;
}

TEST(GripSplitterPainting, EveryDotIsLitUpperLeftAndShadedLowerRight) {
    const struct {
        const char* Name;
        TDirection Direction;
        QSize Size;
    } cases[] = {
        {"Vertical", TDirection::sdVertical, {12, 100}},
        {"Horizontal", TDirection::sdHorizontal, {100, 12}},
    };
    // The palette's light and dark roles get two strong colours, so that a lit pixel cannot be
    // mistaken for a shaded one or for the bar's background.
    const QColor light(Qt::red);
    const QColor shadow(Qt::blue);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGripSplitter splitter;
        splitter.AfterConstruction();
        splitter.SetDirection(c.Direction);
        splitter.resize(c.Size);
        QPalette palette = splitter.palette();
        palette.setColor(QPalette::Light, light);
        palette.setColor(QPalette::Dark, shadow);
        splitter.setPalette(palette);
        const QImage image = splitter.grab().toImage();
        for (const QRect& dot : TGripSplitter::DotRects(c.Direction, c.Size, splitter.Dots())) {
            // A bar 12 thick has dots of 5, so half is 2 and the two squares cover columns 0 to 1
            // and 3 to 4 of the dot. The middle row and column, where light and shadow may meet,
            // are left unchecked.
            const int half = dot.width() / 2;
            const QRect upperLeft(dot.topLeft(), QSize(half, half));
            // bottomRight() is the dot's last pixel, so the square's corner lies half - 1 before
            // it, which makes the square end exactly on that pixel.
            const QRect lowerRight(dot.bottomRight() - QPoint(half - 1, half - 1), QSize(half, half));
            EXPECT_TRUE(HasColour(image, upperLeft, light));
            EXPECT_FALSE(HasColour(image, upperLeft, shadow));
            EXPECT_TRUE(HasColour(image, lowerRight, shadow));
            EXPECT_FALSE(HasColour(image, lowerRight, light));
        }
    }
}

// Each resize clears the whole control to its background again: a bar grown within its buffer shows
// no dot of its smaller self, and its new area is no stale buffer content.
TEST(GripSplitterPainting, EveryResizeFillsTheWholeBarWithItsBackground) {
    const struct {
        const char* Name;
        QColor Background;
    } cases[] = {{"White", Qt::white}, {"Black", Qt::black}, {"Colour", QColor(0x20, 0x80, 0x40)}};
    const QSize small(12, 100);
    const QSize grown(12, 180);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGripSplitter splitter;
        splitter.AfterConstruction();
        splitter.SetBkgColor(c.Background);
        // Two sizes in a row, so that the larger one has to cover what belongs to the smaller one.
        splitter.resize(small);
        splitter.resize(grown);
        // The premise of the test: the buffer has to hold the grown bar already, or growing would
        // not reuse it and the check would prove nothing.
        ASSERT_GE(splitter.DCHeight(), grown.height()) << "grown within its buffer";
        const QImage image = splitter.grab().toImage();
        QRegion grip;
        // No direction is set on this splitter, so the test relies on a new one being vertical.
        for (const QRect& dot : TGripSplitter::DotRects(TDirection::sdVertical, grown, splitter.Dots()))
            grip += dot;
        // Counting the wrong pixels gives one failure with a total instead of up to 12 * 180 =
        // 2160 separate ones.
        int stray = 0;
        for (int y = 0; y < grown.height(); ++y)
            for (int x = 0; x < grown.width(); ++x)
                if (!grip.contains(QPoint(x, y)) && image.pixelColor(x, y) != c.Background)
                    ++stray;
        EXPECT_EQ(stray, 0) << "pixels outside the dots that are not the background";
    }
}

// A 400 x 200 parent holding the neighbour, the bar and a client control that fills the rest.
class GripSplitterDragTest : public ::testing::Test {
protected:
    // Neighbour and Client are members as well as Qt children of Parent. Parent is declared first
    // and so destroyed last: the two have left it by then, and it deletes only the splitter, which
    // was made with new.
    GripSplitterDragTest() {
        Splitter->AfterConstruction();
        Parent.resize(400, 200);
        SetWidgetAlign(&Client, TAlign::alClient);
    }

    // Sets every geometry and alignment anew, so one test can call it for case after case. The
    // neighbour and the bar share one alignment; top and bottom need a horizontal bar, left and
    // right a vertical one.
    void Place(TAlign aAlign, const QRect& aNeighbour, const QRect& aBar) {
        Neighbour.setGeometry(aNeighbour);
        SetWidgetAlign(&Neighbour, aAlign);
        const bool across = aAlign == TAlign::alTop || aAlign == TAlign::alBottom;
        Splitter->SetDirection(across ? TDirection::sdHorizontal : TDirection::sdVertical);
        Splitter->SetAlign(aAlign);
        Splitter->setGeometry(aBar);
        Client.setGeometry(QRect(0, 0, 1, 1));
        Parent.show();
    }

    // Offsets count from the press point, not from the previous move: {10, 0} followed by {1000,
    // 0} ends 1000 away. At least one move is needed, because the release happens at the last one.
    void Drag(const QPoint& aFrom, const std::vector<QPoint>& aMoves) {
        Mouse(QEvent::MouseButtonPress, aFrom, Qt::LeftButton, Qt::LeftButton);
        for (const QPoint& offset : aMoves)
            Mouse(QEvent::MouseMove, aFrom + offset, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, aFrom + aMoves.back(), Qt::LeftButton, Qt::NoButton);
    }

    // For a move, aButton is none while aButtons holds the left button, which is how Qt reports a
    // drag; press and release name the button that changed.
    void Mouse(QEvent::Type aType, const QPoint& aPos, Qt::MouseButton aButton, Qt::MouseButtons aButtons) {
        QMouseEvent event(aType, aPos, Splitter->mapToGlobal(aPos), aButton, aButtons, Qt::NoModifier);
        QCoreApplication::sendEvent(Splitter, &event);
    }

    QWidget Parent;
    QWidget Neighbour {&Parent};
    TGripSplitter* Splitter = new TGripSplitter(&Parent);
    QWidget Client {&Parent};
};

// Bar has to touch the side of Neighbour that faces the client area, or the drag finds nothing to
// resize. Expected is the neighbour's geometry after the release.
struct TDragCase {
    const char* Name;
    TAlign Align;
    QRect Neighbour;
    QRect Bar;
    QPoint Move;
    QRect Expected;
};

// The neighbour's outer edge stays where it is, so controls on the right and at the bottom move
// their origin: dragging the bar 50 to the left turns 300, 100 wide, into 250, 150 wide. Dragging
// past a limit stops at it: 100 - 200 becomes 30, and 100 + 1000 becomes 364.
TEST_F(GripSplitterDragTest, ResizesTheNeighbourWithinItsLimits) {
    // Limits: MinSize 30; the most is what the parent leaves after the aligned controls, plus the
    // neighbour's own size (400 - 30 - 106 + 100 = 364 across, 200 - 30 - 56 + 50 = 164 down).
    const TDragCase cases[] = {
        {"LeftGrows", TAlign::alLeft, {0, 0, 100, 200}, {100, 0, 6, 200}, {50, 0}, {0, 0, 150, 200}},
        {"LeftStopsAtMinSize",
         TAlign::alLeft,
         {0, 0, 100, 200},
         {100, 0, 6, 200},
         {-200, 0},
         {0, 0, 30, 200}},
        {"LeftStopsAtTheMaximum",
         TAlign::alLeft,
         {0, 0, 100, 200},
         {100, 0, 6, 200},
         {1000, 0},
         {0, 0, 364, 200}},
        {"RightGrowsToTheLeft",
         TAlign::alRight,
         {300, 0, 100, 200},
         {294, 0, 6, 200},
         {-50, 0},
         {250, 0, 150, 200}},
        {"RightStopsAtMinSize",
         TAlign::alRight,
         {300, 0, 100, 200},
         {294, 0, 6, 200},
         {200, 0},
         {370, 0, 30, 200}},
        {"TopGrowsDown", TAlign::alTop, {0, 0, 400, 50}, {0, 50, 400, 6}, {0, 20}, {0, 0, 400, 70}},
        {"BottomGrowsUp", TAlign::alBottom, {0, 150, 400, 50}, {0, 144, 400, 6}, {0, -40}, {0, 110, 400, 90}},
        {"BottomStopsAtTheMaximum",
         TAlign::alBottom,
         {0, 150, 400, 50},
         {0, 144, 400, 6},
         {0, -1000},
         {0, 36, 400, 164}},
    };
    for (const TDragCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Place(c.Align, c.Neighbour, c.Bar);
        Drag(QPoint(2, 2), {c.Move});
        EXPECT_EQ(Neighbour.geometry(), c.Expected);
    }
}

// The three moves ask for 110, 1100 and 2100. The last two are both limited to 364, and a size
// equal to the previous one is not reported again, so the handler hears two sizes. The neighbour
// keeps its width of 100, as resizing is left to the handler.
TEST_F(GripSplitterDragTest, TheHandlerReplacesTheResizingAndHearsEachSizeOnce) {
    Place(TAlign::alLeft, {0, 0, 100, 200}, {100, 0, 6, 200});
    std::vector<int32_t> sizes;
    Splitter->SetOnUpdateSize([&](TGripSplitter*, int32_t aSize) { sizes.push_back(aSize); });
    Drag(QPoint(2, 2), {{10, 0}, {1000, 0}, {2000, 0}});
    EXPECT_EQ(sizes, (std::vector<int32_t> {110, 364}));
    EXPECT_EQ(Neighbour.geometry(), QRect(0, 0, 100, 200));
}

// The neighbour starts at 200 while the bar covers 100 to 105, so they do not touch and no control
// is found to resize, even though the alignments match.
TEST_F(GripSplitterDragTest, WithoutANeighbourADragChangesNothing) {
    Place(TAlign::alLeft, {200, 0, 100, 200}, {100, 0, 6, 200});
    std::vector<int32_t> sizes;
    Splitter->SetOnUpdateSize([&](TGripSplitter*, int32_t aSize) { sizes.push_back(aSize); });
    Drag(QPoint(2, 2), {{50, 0}});
    EXPECT_TRUE(sizes.empty());
    EXPECT_EQ(Neighbour.geometry(), QRect(200, 0, 100, 200));
    EXPECT_EQ(Splitter->Control(), nullptr);
}

// Same gap as in the test above, but the control is named explicitly, so touching is not required:
// 100 - 20 = 80. The control is still set after the release, ready for the next drag.
TEST_F(GripSplitterDragTest, ACustomControlIsKeptAcrossDrags) {
    Place(TAlign::alLeft, {200, 0, 100, 200}, {100, 0, 6, 200});
    Splitter->SetCustomControl(true);
    Splitter->SetControl(&Neighbour);
    Drag(QPoint(2, 2), {{-20, 0}});
    EXPECT_EQ(Neighbour.width(), 80);
    EXPECT_EQ(Splitter->Control(), &Neighbour);
}

} // namespace
