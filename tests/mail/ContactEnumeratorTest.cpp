/*
 * Tests the contact list by drawing it and reading back what the user would see. The fixture fills
 * three rows: a full contact, one with an address only, and one with neither name nor address. The
 * list fetches its rows through a callback into the fixture. The tests then count coloured pixels,
 * ask for hints at row centres and query the header.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QList>
#include <QListView>

#include "mail/lists/ContactEnumerator.h"

namespace {

// Each pixel of aColour in aImage.
int PixelsOf(const QImage& aImage, QRgb aColour) {
    // The mask drops the alpha byte, so aColour must be given as 0xRRGGBB with nothing above it.
    // Only exact matches count, not blended edge pixels.
    int count = 0;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            count += (aImage.pixel(x, y) & 0xFFFFFF) == aColour ? 1 : 0;
    return count;
}

class ContactEnumeratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        QImage photo(200, 200, QImage::Format_RGB32);
        photo.fill(0x00FF00);
        Rows = {{QStringLiteral("Ann Smith"), QStringLiteral("ann@example.org"), photo},
                {QString(), QStringLiteral("bob@example.org"), QImage()},
                {QString(), QString(), QImage()}};
        // Reads Rows at the time of each call. value() gives an empty contact for an index out of
        // range instead of failing.
        List.OnListDataGet = [this](int aIndex) { return Rows.value(aIndex); };
        QImage fallback(8, 8, QImage::Format_RGB32);
        fallback.fill(0x0000FF);
        List.SetItemBitmap(fallback);
        List.AfterCreation();
        List.resize(400, 300);
        List.SetListCount(static_cast<int>(Rows.size()));
        List.show();
    }

    // Declared before List and so destroyed after it: the callback held by List never outlives the
    // rows it reads.
    QList<TContactRow> Rows;
    TContactEnumerator List;
};

TEST_F(ContactEnumeratorTest, APhotoIsScaledIntoItsColumnAndAContactWithoutOneShowsTheListsPicture) {
    // The viewport alone is grabbed, without the header, so the first row starts at y = 0 and the
    // second at rowHeight.
    const QImage shot = List.List()->viewport()->grab().toImage();
    const int rowHeight = List.List()->visualRect(List.List()->model()->index(0, 0)).height();
    const int photoWidth = List.Header()->sectionSize(0);
    // The photo fits the column less a pixel on each side, and the row less its margins.
    const int photo = PixelsOf(shot.copy(0, 0, photoWidth, rowHeight), 0x00FF00);
    EXPECT_GT(photo, 0);
    EXPECT_LE(photo, (photoWidth - 2) * (rowHeight - 3));
    // The list's picture is 8 by 8, so exactly 64 blue pixels show that it was drawn whole and at
    // its own size.
    EXPECT_EQ(PixelsOf(shot.copy(0, rowHeight, photoWidth, rowHeight), 0x0000FF), 8 * 8);
}

TEST_F(ContactEnumeratorTest, TheHintNamesBothLinesUnlessTheContactHasNeither) {
    const QListView* view = List.List();
    const auto hintOf = [&](int aRow) {
        return List.HintAt(view->visualRect(view->model()->index(aRow, 0)).center());
    };
    EXPECT_EQ(hintOf(0), QStringLiteral("Name : Ann Smith\r\neMail : ann@example.org"));
    // An empty name keeps its label, so the hint still has two lines.
    EXPECT_EQ(hintOf(1), QStringLiteral("Name : \r\neMail : bob@example.org"));
    EXPECT_TRUE(hintOf(2).isEmpty());
}

TEST_F(ContactEnumeratorTest, TheHeaderCannotBeClickedAndNamesItsColumns) {
    EXPECT_FALSE(List.Header()->sectionsClickable());
    EXPECT_EQ(List.Header()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Photo"));
    EXPECT_EQ(List.Header()->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Name / eMail"));
}

} // namespace
