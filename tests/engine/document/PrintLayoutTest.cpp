// Where printed pages end and where their header and footer texts stand.
#include <gtest/gtest.h>

#include "engine/document/PrintJob.h"

namespace {

// A break is the top of a page, so the list starts at 0 even for an empty document, and its length
// is the number of pages. One unit over 1000 adds a sixth page, 0.01 does not. A page height of
// zero gives no pages.
TEST(PrintLayout, PagesFollowTheDocumentsHeight) {
    struct TCase {
        float DocHeight;
        float PageHeight;
        std::vector<float> Breaks;
    };
    const TCase cases[] = {
        {1000, 200, {0, 200, 400, 600, 800}},
        {1000.01f, 200, {0, 200, 400, 600, 800}}, // less than the tolerance over
        {1001, 200, {0, 200, 400, 600, 800, 1000}},
        {150, 200, {0}},
        {0, 200, {0}},
        {1000, 0, {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TPrintLayout::PageBreaks(nullptr, c.DocHeight, c.PageHeight, 1), c.Breaks)
            << c.DocHeight << " on " << c.PageHeight;
}

// Texts stand half a margin in from the side and centred in the height of the top or bottom
// margin. Code 3 gives x = 800 - 20 / 2 - 100 = 690 and y = (60 - 20) / 2 = 20; for code 4, y =
// 970 + (30 - 20) / 2 = 975. Codes outside 1 to 6 give an empty rectangle.
TEST(PrintLayout, TextsStandInTheMarginsByTheirCode) {
    const QSize page(800, 1000);
    const QMargins margins(40, 60, 20, 30);
    const QSize text(100, 20);
    struct TCase {
        uint8_t Code;
        QRect Rect;
    };
    const TCase cases[] = {
        {1, QRect(20, 20, 100, 20)},
        {2, QRect(350, 20, 100, 20)},
        {3, QRect(690, 20, 100, 20)},
        {4, QRect(20, 975, 100, 20)},
        {5, QRect(350, 975, 100, 20)},
        {6, QRect(690, 975, 100, 20)},
        {0, QRect()},
        {7, QRect()},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TPrintLayout::TextRect(c.Code, text, page, margins), c.Rect) << int(c.Code);
}

TEST(PrintLayout, PageNumbersCountTheWholeDocument) {
    TPrintedPages pages;
    pages.TotalPages = 5;
    EXPECT_EQ(pages.PageNumberText(2), QStringLiteral("2 / 5"));
}

} // namespace
