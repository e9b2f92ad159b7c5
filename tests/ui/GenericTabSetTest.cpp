/*
 * Tests a tab set made of a header with tabs on the left and a body that holds the pages, wired to
 * each other as a dialog would use them. The fixture links header and body, creates both, adds two
 * pages through the header and shows the first. Tests then send mouse events to the header, or ask
 * header, body and pages about captions, switching and colours. Drawing is observed through a
 * recording style put in place of the active one. The last test needs no widgets and checks the
 * arithmetic of the colour bar alone.
 */
#include "ui/GenericTabBody.h"
#include "ui/GenericTabHeader.h"
#include "ui/GenericTabPage.h"

#include <memory>

#include <QCoreApplication>
#include <QMetaObject>
#include <vector>

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/gui/Canvas.h"
#include "ui/CustomUxTheme.h"
#include "ui/TabInfo.h"
#include "support/SpinUntil.h"

using plat::RECT;
using E = TThemedElement;

namespace {

// Every call queued before now has run once this returns.
void DrainQueuedCalls() {
    // Qt delivers the calls queued for a thread in the order they were posted, so once this one
    // has run, those posted before it have run too. The lambda writes to a local variable, hence
    // the wait before returning.
    bool done = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&done] { done = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(SpinUntil([&done] { return done; }));
}

// A style that records the elements it is asked to draw and knows one tab text colour.
class TRecordingStyle final : public TStyleServices {
public:
    // Keeps the order of the calls as well as the elements, since a test checks which element is
    // drawn first. Returning true reports the element as drawn.
    bool DrawElement(plat::TCanvas&, TThemedElement aElement, const RECT&, const RECT*) override {
        Drawn.push_back(aElement);
        return true;
    }
    bool DrawText(plat::TCanvas&, TThemedElement, const RECT&, const QString&, uint32_t, TColor) override {
        return true;
    }
    // Answers for a single element and colour kind and leaves aColor untouched otherwise, so a
    // colour found on a tab can be traced to exactly this request.
    bool GetElementColor(TThemedElement aElement, TElementColor aKind, TColor& aColor) override {
        if (aElement != E::ttTabItemSelected || aKind != TElementColor::ecTextColor)
            return false;
        aColor = 0x123456;
        return true;
    }
    TColor GetStyleColor(TStyleColor) override { return 0; }
    TColor GetStyleFontColor(TStyleFont) override { return 0; }
    TColor GetSystemColor(TColor aColor) override { return aColor; }
    bool GetElementSize(TThemedElement, plat::SIZE&) override { return false; }
    bool HasTransparentParts(TThemedElement) override { return false; }
    void DrawParentBackground(uint32_t, plat::TCanvas&, const RECT&) override {}

    std::vector<TThemedElement> Drawn;
};

// A settings dialog's tab set: tabs on the left, two pages.
class GenericTabSetTest : public ::testing::Test {
protected:
    // Header and body need each other: both links are set before either is created, and pages are
    // added only after both exist. The layout, header and body belong to Window as Qt children, so
    // the raw pointers below stay valid until Window is destroyed.
    void SetUp() override {
        Window = std::make_unique<QWidget>();
        Window->resize(600, 300);
        auto* layout = new QHBoxLayout(Window.get());
        Header = new TGenericTabHeader(Window.get());
        Header->SetTabPosition(TTabPosition::tpLeft);
        Header->setFixedWidth(180);
        Body = new TGenericTabBody(Window.get());
        layout->addWidget(Header);
        layout->addWidget(Body, 1);
        Header->SetTabBody(Body);
        Body->SetTabHeader(Header);
        Body->SetDestructionDelayMs(0);
        Window->show();
        Header->AfterConstruction();
        Header->AfterCreation();
        Body->AfterConstruction();
        Body->AfterCreation();
        for (const char* caption : {"Styles", "Images"}) {
            int32_t id = -1;
            int32_t position = -1;
            // The header fills in id and position. The id is what leads to the page in the body;
            // the cast then makes sure that the page is of the generic kind.
            ASSERT_TRUE(Header->AddPageType(1, true, id, position, QString(), 0, false));
            auto* page = qobject_cast<TGenericTabPage*>(Body->PageOfID(id));
            ASSERT_NE(page, nullptr);
            page->SetTabCaption(QString::fromLatin1(caption));
            Pages.push_back(page);
        }
        Header->ShowPageID(Pages[0]->PageID());
    }

    std::unique_ptr<QWidget> Window;
    TGenericTabHeader* Header = nullptr;
    TGenericTabBody* Body = nullptr;
    std::vector<TGenericTabPage*> Pages;
};

TEST_F(GenericTabSetTest, TabsCanBeNeitherClosedNorAddedAndHaveNoMenu) {
    EXPECT_FALSE(Header->AllowTabClose());
    EXPECT_FALSE(Header->AllowTabAdd());
    EXPECT_FALSE(Header->HasMenu());
    // A middle click closes a tab of the browser's strip; here every tab stays.
    RECT cell;
    // The cell is in the header's own coordinates, which is what the events need as their local
    // position. Index 1 is the tab that is not selected at the start.
    Header->GetTabRect(1, cell);
    const QPointF at((cell.left + cell.right) / 2.0, (cell.top + cell.bottom) / 2.0);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        QMouseEvent press(QEvent::MouseButtonPress, at, Header->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(Header, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, Header->mapToGlobal(at), button, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(Header, &release);
    }
    // A close that was queued by the release would not show in the counts yet; draining the queue
    // first lets it take effect before they are read.
    DrainQueuedCalls();
    EXPECT_EQ(Header->TabCount(), 2);
    EXPECT_EQ(Body->PageListCount(), 2);
}

// The false passed as second argument is what sets this page apart from those added in SetUp. It
// refuses to switch and stays hidden, while the first page still agrees to.
TEST_F(GenericTabSetTest, APageOpenedBehindNeverSwitchesToItself) {
    int32_t id = -1;
    int32_t position = -1;
    ASSERT_TRUE(Header->AddPageType(1, false, id, position, QString(), 0, false));
    TTabPage* behind = Body->PageOfID(id);
    ASSERT_NE(behind, nullptr);
    // Once set up, a page that may switch to itself does so; this one was opened behind the others.
    EXPECT_FALSE(behind->SwitchToThisPage());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_TRUE(Pages[0]->SwitchToThisPage());
}

TEST_F(GenericTabSetTest, TabCaptionIsWhatTheTabShows) {
    EXPECT_EQ(Pages[1]->GetTabCaption(Pages[1]->PageID()), u"Images");
    QString hint;
    Body->GetTabHint(Pages[0]->PageID(), hint);
    EXPECT_EQ(hint, u"Styles");
}

// Two different elements are involved: tabs are painted with the left-edge items because the
// header sits on the left, yet their text colour is asked from the plain selected item. That is
// why the style knows a colour for ttTabItemSelected, an element this test does not look for among
// the drawn ones.
TEST_F(GenericTabSetTest, StyledTabsAreTheStylesLeftEdgeItemsAndTheirTextColourItsSelectedOne) {
    TRecordingStyle style;
    TStyleServices* previous = TCustomUxTheme::SetActiveStyle(&style);
    Header->SetCanUseThemes(true);
    Header->RefreshTabs(true);
    EXPECT_EQ(Header->GetTabTextColor(0, Header->LastSelectIdx()), TColor(0x123456));
    // A tab the style gives no colour for has none.
    EXPECT_EQ(Header->GetTabTextColor(1, Header->LastSelectIdx() + 1), clNone);
    // The previous style goes back before the ASSERT below, which may leave the test early; the
    // active style would otherwise point to a destroyed local object.
    TCustomUxTheme::SetActiveStyle(previous);
    ASSERT_FALSE(style.Drawn.empty());
    EXPECT_EQ(style.Drawn.front(), E::ttPane);
    EXPECT_NE(std::find(style.Drawn.begin(), style.Drawn.end(), E::ttTabItemLeftEdgeSelected),
              style.Drawn.end());
    EXPECT_NE(std::find(style.Drawn.begin(), style.Drawn.end(), E::ttTabItemLeftEdgeNormal),
              style.Drawn.end());
    EXPECT_EQ(std::find(style.Drawn.begin(), style.Drawn.end(), E::ttTabItemNormal), style.Drawn.end());
}

// The bar is as high as the offset and inset by a rounded quarter of the cell's width on both
// sides. Vertically it is centred in the room under the caption: in the first case (27 - 21 - 2) /
// 2 = 2 puts it at 23 to 25. Without a text height the caption's bottom is 27 - 3 * 2 = 21, the
// same as in the first case, so both give the same bar.
TEST(GenericTabHeaderTest, ColourBarSitsCentredUnderTheCaption) {
    struct TCase {
        const char* Name;
        RECT Cell;
        int32_t TextHeight;
        int32_t Offset;
        RECT Bar;
    };
    const TCase cases[] = {
        // e = round(179 / 4) = 45; caption bottom 0 + round(15 / 2) + 13 = 21; bar 2 below it.
        {.Name = "KnownTextHeight",
         .Cell = {0, 0, 179, 27},
         .TextHeight = 13,
         .Offset = 2,
         .Bar = {45, 23, 134, 25}},
        // Without a text height the caption ends 3 offsets above the bottom.
        {.Name = "UnknownTextHeight",
         .Cell = {0, 0, 179, 27},
         .TextHeight = 0,
         .Offset = 2,
         .Bar = {45, 23, 134, 25}},
        // Halves go away from zero: (30 - 16 + 1) / 2 = 7.5 gives 8, (70 - 64 - 3) / 2 = 1.5 gives 2.
        {.Name = "HalvesRoundUp",
         .Cell = {10, 40, 110, 70},
         .TextHeight = 16,
         .Offset = 3,
         .Bar = {35, 66, 85, 69}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const RECT bar = TGenericTabHeader::ColourBarRect(c.Cell, c.TextHeight, c.Offset);
        EXPECT_EQ(bar.left, c.Bar.left);
        EXPECT_EQ(bar.top, c.Bar.top);
        EXPECT_EQ(bar.right, c.Bar.right);
        EXPECT_EQ(bar.bottom, c.Bar.bottom);
    }
}

} // namespace
