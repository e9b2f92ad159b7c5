/*
 * Tests a table widget's corner between the scroll bars, the width it offers its columns, and its
 * keyboard and closing behaviour. The corner tests paint the grid into an image with a known fill,
 * so that a single pixel tells whether the corner was painted, left alone or covered by cells.
 */
#include "ui/StringGridEx.h"

#include <QImage>
#include <QPointer>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "ModalScript.h"

namespace {

// These two must differ from each other and from the white of the cells, or a pixel could not tell
// the cases apart.
const QColor CornerColour(255, 0, 255);
const QColor Untouched(0, 128, 0);

// A grid small enough that both scroll bars show, its corner colour told apart from the cells'.
void Prepare(TStringGridEx& aGrid, Qt::LayoutDirection aDirection) {
    aGrid.setLayoutDirection(aDirection);
    // Far more rows and columns than fit into 220 x 160, which brings up both scroll bars.
    aGrid.setRowCount(50);
    aGrid.setColumnCount(20);
    QPalette palette = aGrid.palette();
    palette.setColor(QPalette::Base, CornerColour);
    aGrid.setPalette(palette);
    // A child widget inherits its parent's palette, so the viewport needs its own white base or
    // the cells would take on the corner's colour.
    QPalette cells = aGrid.viewport()->palette();
    cells.setColor(QPalette::Base, Qt::white);
    aGrid.viewport()->setPalette(cells);
    aGrid.resize(220, 160);
    aGrid.show();
}

// The grid painted over a known colour, its background left out, so whatever it skips stays.
QImage Painted(TStringGridEx& aGrid) {
    QImage image(aGrid.size(), QImage::Format_ARGB32);
    image.fill(Untouched);
    aGrid.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(StringGridEx, PaintsOnlyTheCornerWhereTheScrollBarsMeet) {
    const struct {
        const char* Name;
        Qt::LayoutDirection Direction;
        bool EraseBkg;
        QColor Corner;
    } cases[] = {
        {"LeftToRight", Qt::LeftToRight, true, CornerColour},
        {"RightToLeftHasItAtTheBottomLeft", Qt::RightToLeft, true, CornerColour},
        {"NoEraseLeavesItAsItWas", Qt::LeftToRight, false, Untouched},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TStringGridEx grid;
        grid.SetEraseBkg(c.EraseBkg);
        Prepare(grid, c.Direction);
        const QRect corner = grid.CornerRect();
        // The centre of an empty rectangle is no useful place to probe, so the round stops here.
        ASSERT_FALSE(corner.isEmpty());
        EXPECT_EQ(corner.width(), grid.verticalScrollBar()->width());
        EXPECT_EQ(corner.height(), grid.horizontalScrollBar()->height());
        // QRect::bottom() and right() name the last pixel inside the rectangle, hence the extra 1
        // beside the frame width.
        EXPECT_EQ(corner.bottom(), grid.height() - 1 - grid.frameWidth());
        if (c.Direction == Qt::RightToLeft)
            EXPECT_EQ(corner.left(), grid.frameWidth());
        else
            EXPECT_EQ(corner.right(), grid.width() - 1 - grid.frameWidth());
        const QImage image = Painted(grid);
        EXPECT_EQ(image.pixelColor(corner.center()), c.Corner);
        // The cells' area is never the grid's to fill.
        const QRect cells = grid.viewport()->geometry();
        EXPECT_NE(image.pixelColor(cells.center()), CornerColour);
    }
}

TEST(StringGridEx, WithoutBothScrollBarsThereIsNoCorner) {
    TStringGridEx grid;
    grid.setRowCount(2);
    grid.setColumnCount(2);
    grid.resize(400, 300);
    grid.show();
    EXPECT_TRUE(grid.CornerRect().isEmpty());
}

TEST(StringGridEx, AvailableWidthLeavesOneGridLineBetweenColumns) {
    // Lines lie between columns only: five columns have four, one has none, and no columns give 0
    // and not -1.
    const struct {
        const char* Name;
        int Columns;
        bool Grid;
        int Lines;
    } cases[] = {
        {"FiveColumnsWithGrid", 5, true, 4},
        {"OneColumnHasNoLine", 1, true, 0},
        {"NoGridNoLines", 5, false, 0},
        {"NoColumns", 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TStringGridEx grid;
        grid.setColumnCount(c.Columns);
        grid.setShowGrid(c.Grid);
        grid.resize(300, 200);
        grid.show();
        EXPECT_EQ(grid.AvailableWidth(), grid.viewport()->width() - c.Lines);
    }
}

TEST(StringGridEx, OpensAnswersKeysAndCloses) {
    auto* grid = new TStringGridEx;
    // With this attribute Qt deletes the grid once it closes, so it has to live on the heap and
    // must not be deleted here.
    grid->setAttribute(Qt::WA_DeleteOnClose);
    grid->setRowCount(3);
    grid->setColumnCount(3);
    grid->show();
    grid->setCurrentCell(0, 0);
    PressKey(grid, Qt::Key_Down);
    PressKey(grid, Qt::Key_Right);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    // QPointer becomes null when its object is destroyed, which lets the test see the deletion
    // without touching the dangling raw pointer.
    QPointer<TStringGridEx> watched = grid;
    EXPECT_TRUE(grid->close());
    // Closing only schedules the deletion. No event loop runs here to carry it out, so the
    // deferred event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

} // namespace
