/*
 * Drives the find bar of a pop-up through its own buttons and text box, with a plain widget in
 * place of the page. The two callbacks given to TCEFPopupFindBar write every find and stop into
 * FCalls as text, so a test reads the order of the requests from one list. The bar's place is read
 * from its index in the column layout.
 */
#include <QComboBox>
#include <QLabel>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "webtabs/CEFPopupFindBar.h"

using namespace Qt::StringLiterals;

namespace {

// A pop-up's column: an address line over the page, and the finds its browser is asked for.
class CEFPopupFindBarTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the window is shown with the bar already in
    // its column.
    CEFPopupFindBarTest() {
        FWindow.resize(640, 480);
        FWindow.show();
    }

    // Called from FFindBar's initialiser, so FWindow, FColumn, FAddress and FPage must be declared
    // before FFindBar; otherwise it would use pointers that are not set yet.
    QWidget* MakeColumn() {
        FColumn->addWidget(FAddress);
        FColumn->addWidget(FPage, 1);
        return &FWindow;
    }

    [[nodiscard]] int BarIndex() const { return FColumn->indexOf(FFindBar.Bar()); }
    [[nodiscard]] int PageIndex() const { return FColumn->indexOf(FPage); }
    // Changing the text is enough to start a find; no button is needed.
    void Type(const QString& aText) { FFindBar.Bar()->SearchBox()->setEditText(aText); }

    QWidget FWindow;
    // The layout and both widgets belong to FWindow, which deletes them. FFindBar is declared last
    // and so goes first, while the column and page it was given still exist.
    QVBoxLayout* FColumn {new QVBoxLayout(&FWindow)};
    QWidget* FAddress {new QWidget(&FWindow)};
    QWidget* FPage {new QWidget(&FWindow)};
    QStringList FCalls;
    // Made once the page stands in the column, as in the window.
    TCEFPopupFindBar FFindBar {MakeColumn(), *FColumn, *FPage,
                               [this](int32_t aID, const QString& aText, bool aForward, bool aNext) {
                                   FCalls << QStringLiteral("find %1 %2 %3 %4")
                                                 .arg(aID)
                                                 .arg(aText)
                                                 .arg(aForward ? u"forward"_s : u"back"_s)
                                                 .arg(aNext ? u"next"_s : u"new"_s);
                               },
                               [this] { FCalls << u"stop"_s; }};
};

} // namespace

TEST_F(CEFPopupFindBarTest, TheBarIsHiddenUnderThePageUntilShownAndMovesToEitherSide) {
    EXPECT_FALSE(FFindBar.Visible());
    EXPECT_EQ(FFindBar.Layout(), TCEFPopupFindBar::LayoutBottom);
    EXPECT_EQ(BarIndex(), PageIndex() + 1);
    FFindBar.Show(false);
    EXPECT_TRUE(FFindBar.Visible());
    EXPECT_GT(FFindBar.Bar()->height(), 0);
    EXPECT_TRUE(FCalls.isEmpty()) << "an empty text finds nothing";
    FFindBar.Bar()->LayoutTopButton()->click();
    EXPECT_EQ(FFindBar.Layout(), TCEFPopupFindBar::LayoutTop);
    // The order is now address 0, bar 1, page 2; at the bottom it was address 0, page 1, bar 2.
    EXPECT_EQ(BarIndex(), PageIndex() - 1);
    EXPECT_EQ(FColumn->indexOf(FAddress), 0) << "the address line stays on top";
    FFindBar.Bar()->LayoutTopButton()->click();
    EXPECT_EQ(BarIndex(), PageIndex() - 1) << "the active side again moves nothing";
    FFindBar.Bar()->LayoutBottomButton()->click();
    EXPECT_EQ(BarIndex(), PageIndex() + 1);
    // Still three items after the moves, so the bar was moved and not added again.
    EXPECT_EQ(FColumn->count(), 3);
}

TEST_F(CEFPopupFindBarTest, TypedTextIsFoundAgainUntilItChangesOrTheBarCloses) {
    FFindBar.Show(false);
    Type(u"fox"_s);
    FFindBar.Bar()->FindNextButton()->click();
    FFindBar.Bar()->FindPreviousButton()->click();
    Type(u"dog"_s);
    FFindBar.Show(true);
    FFindBar.Show(true);
    // Typing fox starts find 1, and the two buttons go on with the same number as "next". Typing
    // dog stops that find and starts number 2, which each Show(true) then continues.
    const QStringList expected {
        u"find 1 fox forward new"_s, u"find 1 fox forward next"_s, u"find 1 fox back next"_s,   u"stop"_s,
        u"find 2 dog forward new"_s, u"find 2 dog forward next"_s, u"find 2 dog forward next"_s};
    EXPECT_EQ(FCalls, expected);
    QStringList history;
    for (int i = 0; i < FFindBar.Bar()->SearchBox()->count(); ++i)
        history << FFindBar.Bar()->SearchBox()->itemText(i);
    EXPECT_EQ(history, (QStringList {u"fox"_s, u"dog"_s})) << "each text kept once";

    FFindBar.ShowFindResult(3, 17);
    EXPECT_EQ(FFindBar.Bar()->SearchInfoLabel()->text(), u"3 / 17"_s);
    // Cleared so that the list holds only what closing asks for.
    FCalls.clear();
    FFindBar.Bar()->CloseButton()->click();
    EXPECT_FALSE(FFindBar.Visible());
    EXPECT_EQ(FCalls, QStringList {u"stop"_s});
    EXPECT_TRUE(FFindBar.Finder().LastSearch().isEmpty());
    // The same text after closing is a new find.
    FFindBar.Show(false);
    // The box still holds dog, so showing the bar searches at once, under a fresh number and as
    // "new" because closing has forgotten the last search.
    EXPECT_EQ(FCalls.constLast(), u"find 3 dog forward new"_s);
    EXPECT_TRUE(FFindBar.Bar()->SearchInfoLabel()->text().isEmpty()) << "showing clears the old count";
}
