/*
 * Tests the message list widget, TMessageEnumerator, through its callbacks and through what it
 * paints. The list holds a count and no rows of its own: it asks OnListDataGet for a row by index
 * when it needs one. The first fixture counts those requests and checks sorting, selection, hit
 * tests and clicks; the second paints a single row with plain colours and reads pixels back. Both
 * set their callbacks before the list is shown and given its count, so the first request already
 * finds them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QListView>
#include <QMouseEvent>

#include "mail/lists/MessageEnumerator.h"

namespace {

// Far more rows than a list 300 pixels high can show, so that asking for all of them would stand
// out.
constexpr int Rows = 1000;

class MessageEnumeratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        List.OnListDataGet = [this](int aIndex) {
            // Counts requests, not different rows: asking twice for one row counts twice.
            ++Asked;
            TMessageRow row;
            row.Subject = QStringLiteral("Subject %1").arg(aIndex);
            row.From = QStringLiteral("Sender %1").arg(aIndex);
            row.Flags = aIndex % 2 == 0 ? TMessageRow::FlagSeen : 0;
            return row;
        };
        List.AfterCreation();
        List.resize(400, 300);
        List.show();
        List.SetListCount(Rows);
    }

    TMessageEnumerator List;
    int Asked = 0;
};

TEST_F(MessageEnumeratorTest, OnlyTheVisibleRowsAreAskedFor) {
    // The view lays its rows out when its events run.
    QCoreApplication::processEvents();
    // Grabbing paints the viewport at once, whether or not the screen has drawn it; the picture
    // itself is not needed.
    static_cast<void>(List.List()->viewport()->grab());
    EXPECT_GT(Asked, 0);
    // A screen of rows, not the thousand the list counts.
    EXPECT_LT(Asked, 100);
}

TEST_F(MessageEnumeratorTest, AHeaderClickChangesTheOrderAndTellsTheOwner) {
    int clicks = 0;
    List.OnHeaderClick = [&clicks] { ++clicks; };
    // The signal is raised directly, so no header geometry is involved. Section 0 first sorts by
    // subject upwards, 0x40; section 1 then sorts by date upwards, 0x01, and the subject's bit
    // must be gone.
    Q_EMIT List.Header()->sectionClicked(0);
    EXPECT_EQ(List.HeaderOrderParam(), 0x40);
    Q_EMIT List.Header()->sectionClicked(1);
    EXPECT_EQ(List.HeaderOrderParam(), 0x01);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(List.Header()->isSortIndicatorShown());
    EXPECT_EQ(List.Header()->sortIndicatorSection(), 1);
}

TEST_F(MessageEnumeratorTest, TheFirstSectionNamesTheSenderOrTheRecipients) {
    EXPECT_EQ(List.FirstSectionCaption(), QStringLiteral("Subject / From"));
    List.SetShowFrom(false);
    EXPECT_EQ(List.FirstSectionCaption(), QStringLiteral("Subject / To"));
}

TEST_F(MessageEnumeratorTest, TheSameCountKeepsTheSelectionAndANewOneRestoresWhatStillFits) {
    // Selecting a row and making it the current one are separate calls, and both are needed here.
    List.SetListSelItem(5, true);
    List.SetListItemIndex(5);
    // The count is the same as before, so no save and restore surrounds it.
    List.SetListCount(Rows);
    EXPECT_TRUE(List.ListSelItem(5));
    EXPECT_EQ(List.ListSelCount(), 1);

    // Saving comes before the new count and restoring after it. With 1001 rows, index 5 still
    // exists and comes back.
    List.SaveItemListIndexes();
    List.SetListCount(Rows + 1);
    List.RestoreItemListIndexes(Rows + 1);
    EXPECT_EQ(List.ListItemIndex(), 5);

    List.SaveItemListIndexes();
    // Index 5 lies beyond three rows. The list then falls back to the first row, not to the last
    // one left.
    List.SetListCount(3);
    List.RestoreItemListIndexes(3);
    EXPECT_EQ(List.ListItemIndex(), 0);
    EXPECT_EQ(List.ListTopIndex(), 0);
}

TEST_F(MessageEnumeratorTest, ItemAtPosAnswersNothingOnTheHeaderOrWhileUpdating) {
    // The point is in the widget's coordinates: the inner list's y is the header's lower edge, and
    // 5 pixels more fall inside row 0. A y of 2 stays on the header.
    const QPoint firstRow(50, List.List()->y() + 5);
    EXPECT_EQ(List.ItemAtPos(firstRow), 0);
    EXPECT_EQ(List.ItemAtPos(QPoint(50, 2)), -1);
    List.BeginUpdate();
    // The same point that gave row 0 gives -1 between BeginUpdate and EndUpdate, and row 0 again
    // afterwards.
    EXPECT_EQ(List.ItemAtPos(firstRow), -1);
    List.EndUpdate();
    EXPECT_EQ(List.ItemAtPos(firstRow), 0);
}

TEST_F(MessageEnumeratorTest, ClicksOnTheListReachTheOwnerOnlyOutsideUpdates) {
    int clicks = 0;
    List.OnListClick = [&clicks] { ++clicks; };
    QListView* view = List.List();
    // Row 1's centre in viewport coordinates, which is where the events below are sent.
    const QPoint row = view->visualRect(view->model()->index(1, 0)).center();
    // A press and a release sent straight to the viewport. sendEvent returns after the event is
    // handled, so clicks can be read right after the call.
    const auto click = [&] {
        QMouseEvent press(QEvent::MouseButtonPress, row, view->viewport()->mapToGlobal(row), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, row, view->viewport()->mapToGlobal(row),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &press);
        QCoreApplication::sendEvent(view->viewport(), &release);
    };
    List.BeginUpdate();
    click();
    EXPECT_EQ(clicks, 0);
    List.EndUpdate();
    click();
    EXPECT_EQ(clicks, 1);
}

// One row drawn with plain-coloured overlays and label pictures, so that each shows by its colour.
class MessageRowPicturesTest : public ::testing::Test {
protected:
    // RGB32 has no transparency, so a painted pixel can be compared with the plain colour exactly.
    static QImage Filled(const QColor& aColor, int aWidth, int aHeight) {
        QImage image(aWidth, aHeight, QImage::Format_RGB32);
        image.fill(aColor);
        return image;
    }

    void SetUp() override {
        // Reads Flags when the row is asked for, so a test can change it between two shots without
        // setting up the list again.
        List.OnListDataGet = [this](int) {
            TMessageRow row;
            row.Subject = QStringLiteral("A subject");
            row.Flags = Flags;
            return row;
        };
        List.OnGetLabelPicture = [](int aLabel) {
            // Only labels 0 and 3 have pictures; label 5 has none and takes no room.
            if (aLabel == 0)
                return Filled(Qt::red, 8, 8);
            if (aLabel == 3)
                return Filled(Qt::blue, 12, 8);
            return QImage();
        };
        List.AfterCreation();
        List.SetOverlayPictures(Filled(Qt::green, 13, 10), Filled(Qt::magenta, 10, 10));
        List.resize(400, 300);
        List.show();
        List.SetListCount(1);
    }

    // The first row as the list paints it, in the viewport's coordinates.
    QImage Shot() {
        // Without this the list could paint the row from before Flags changed.
        List.InvalidateList();
        QCoreApplication::processEvents();
        return List.List()->viewport()->grab().toImage();
    }
    [[nodiscard]] QRect FirstRow() const {
        return List.List()->visualRect(List.List()->model()->index(0, 0));
    }
    // Turns pixels meant for 96 dpi into the list's own: 6 stays 6 at 96 dpi and becomes 9 at 144.
    [[nodiscard]] int Scaled(int aPixels) const { return aPixels * List.logicalDpiX() / 96; }
    // A point inside the overlay, worked out from the row's layout. At 96 dpi with the row at x 0,
    // the picture spans 1 to 30; moved by 6 it spans 7 to 36, with its centre at 21. A change to
    // the painted layout needs the same change here.
    [[nodiscard]] QPoint OverlayCentre() const {
        const QRect row = FirstRow();
        const QRect picture(row.left() + 1, row.top() + 1, Scaled(30), row.height() - 3);
        return picture.translated(Scaled(6), Scaled(6)).center();
    }

    TMessageEnumerator List;
    uint32_t Flags = 0;
};

TEST_F(MessageRowPicturesTest, TheOverlayTellsAttachmentsFirstThenABodyNotDownloaded) {
    struct TCase {
        uint32_t Flags;
        QColor Overlay; // invalid: none
    };
    // Attachments win over a missing body: with both, the overlay is green. Without attachments,
    // any row lacking FlagBodyDownloaded is magenta, read or not, and a downloaded one has no
    // overlay.
    const TCase cases[] = {
        {TMessageRow::FlagHasAttachments, Qt::green},
        {TMessageRow::FlagHasAttachments | TMessageRow::FlagBodyDownloaded, Qt::green},
        {0, Qt::magenta},
        {TMessageRow::FlagSeen, Qt::magenta},
        {TMessageRow::FlagBodyDownloaded, QColor()},
    };
    for (const TCase& entry : cases) {
        SCOPED_TRACE(entry.Flags);
        Flags = entry.Flags;
        const QColor shown = Shot().pixelColor(OverlayCentre());
        if (entry.Overlay.isValid()) {
            EXPECT_EQ(shown, entry.Overlay);
        } else {
            EXPECT_NE(shown, QColor(Qt::green));
            EXPECT_NE(shown, QColor(Qt::magenta));
        }
    }
}

TEST_F(MessageRowPicturesTest, LabelIconsPackFromTheSectionEdgeFirstLabelRightmost) {
    // Label n is the first label's bit shifted left by n. The body counts as downloaded, so no
    // overlay is drawn.
    Flags = TMessageRow::FlagBodyDownloaded | (TMessageRow::FlagFirstLabel << 0) |
            (TMessageRow::FlagFirstLabel << 3) | (TMessageRow::FlagFirstLabel << 5);
    const QImage shot = Shot();
    // The last pixel of section 0, as section 1 starts one further on.
    const int right = List.Header()->sectionViewportPosition(1) - 1;
    // One pixel of margin, then half of the icons' height of 8.
    const int y = FirstRow().top() + 1 + 4;
    // Samples near the middle of each icon: label 0 is 8 wide, so 4 in from the edge; label 3 is
    // 12 wide and lies left of it, so 8 + 6 = 14 in. The sample at 22 lies just past both, which
    // together take 20.
    EXPECT_EQ(shot.pixelColor(right - 4, y), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(right - 8 - 6, y), QColor(Qt::blue));
    // Nothing beyond the two pictures: label 5 has none.
    EXPECT_NE(shot.pixelColor(right - 8 - 12 - 2, y), QColor(Qt::blue));

    // Without a label bit no icon is drawn.
    Flags = TMessageRow::FlagBodyDownloaded;
    EXPECT_NE(Shot().pixelColor(right - 4, y), QColor(Qt::red));
}

} // namespace
