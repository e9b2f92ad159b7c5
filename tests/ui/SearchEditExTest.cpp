/*
 * Checks a search box made of a frame, an inner text edit and a clickable loupe: change notices,
 * focus, layout, mouse areas, key forwarding and painting. Tests send events either to the frame
 * or to the inner edit, then read back the text, the location or what a callback recorded. The
 * coordinates in the mouse tests follow from the size and loupe chosen in the fixture, so changing
 * either one there means reckoning them anew.
 */
#include "ui/SearchEditEx.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "support/SpinUntil.h"
#include "ui/BkgTextEdt.h"

using TLocation = TSearchEditAreas::TLocation;

namespace {

// A created search edit of 200 x 26 with a 16 x 16 loupe, and the frame panel its mouse events
// go to (the panel is the edit's only child widget besides the inner edit's).
class SearchEditExTest : public testing::Test {
protected:
    void SetUp() override {
        FEdit.resize(200, 26);
        FEdit.AfterConstruction();
        FEdit.AfterCreation();
        QImage loupe(16, 16, QImage::Format_ARGB32);
        loupe.fill(Qt::black);
        FEdit.SetLoupe(loupe);
        FFrame = FEdit.QueryEdit()->parentWidget();
        // A fatal failure in SetUp keeps the test body from running, so no test uses a null frame.
        ASSERT_NE(FFrame, nullptr);
    }

    // Qt leaves the button just released out of the held buttons, so a release is sent with none
    // held.
    void MouseOnFrame(QEvent::Type aType, int aX, int aY) {
        const QPointF at(aX, aY);
        QMouseEvent event(aType, at, FFrame->mapToGlobal(at), Qt::LeftButton,
                          aType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(FFrame, &event);
    }

    TSearchEditEx FEdit;
    QWidget* FFrame = nullptr;
};

TEST_F(SearchEditExTest, WritingTextRaisesNoChangeButTypingDoes) {
    int changes = 0;
    FEdit.SetOnEditChange([&changes](QObject*) { ++changes; });
    FEdit.SetText(QStringLiteral("query"));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(FEdit.Text(), QStringLiteral("query"));
    // Inserting through the inner edit takes the path of typed text, unlike SetText(), and raises
    // exactly one notice.
    FEdit.QueryEdit()->insert(QStringLiteral("!"));
    EXPECT_EQ(changes, 1);
}

// A shortcut or the tab order focuses the edit as a whole; the keys that follow must reach its text.
TEST_F(SearchEditExTest, FocusingTheEditAsAWholeFocusesItsText) {
    FEdit.show();
    FEdit.activateWindow();
    // Qt gives a widget keyboard focus only in the active window, and activation may arrive late,
    // hence the wait.
    ASSERT_TRUE(SpinUntil([this] { return FEdit.isActiveWindow(); }));
    FEdit.setFocus(Qt::ShortcutFocusReason);
    EXPECT_TRUE(FEdit.QueryEdit()->hasFocus());
}

TEST_F(SearchEditExTest, InnerEditIsLaidOutBesideTheLoupe) {
    EXPECT_EQ(FEdit.QueryEdit()->geometry(), QRect(22, 6, 175, 14));
    // Right and bottom are inclusive here: 22 + 175 - 1 = 196 and 6 + 14 - 1 = 19. Without the
    // loupe the left edge moves from 22 to 3 and the width grows by the same 19, so the right edge
    // stays at 196.
    EXPECT_EQ(FEdit.TextEdtRect(), (plat::RECT {22, 6, 196, 19}));
    FEdit.SetShowLoupe(false);
    EXPECT_EQ(FEdit.QueryEdit()->geometry(), QRect(3, 6, 194, 14));
}

TEST_F(SearchEditExTest, LoupeClicksIncludeItsLastColumn) {
    struct TCase {
        const char* Name;
        bool Show;
        int X;
        int Clicks;
    };
    // The loupe's 16 columns run from 3 to 18, so 19 is the first one outside it.
    const TCase cases[] = {
        {"FirstColumn", true, 3, 1},
        {"LastColumn", true, 18, 1},
        {"BesideTheLoupe", true, 19, 0},
        {"HiddenLoupe", false, 10, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        int clicks = 0;
        FEdit.SetShowLoupe(c.Show);
        // Set anew in each round, because the handler holds a reference to that round's counter.
        FEdit.SetOnLoupeClick([&clicks, this](QObject* aSender) {
            EXPECT_EQ(aSender, &FEdit);
            ++clicks;
        });
        MouseOnFrame(QEvent::MouseButtonRelease, c.X, 22);
        EXPECT_EQ(clicks, c.Clicks);
    }
}

TEST_F(SearchEditExTest, LocationFollowsTheMouse) {
    MouseOnFrame(QEvent::MouseMove, 10, 10);
    EXPECT_EQ(FEdit.Location(), TLocation::Loupe);
    EXPECT_TRUE(FEdit.IsHot());
    // The inner edit covers the text area, so the mouse reaching the text shows as an Enter event
    // on that widget and not as a move on the frame.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(FEdit.QueryEdit(), &enter);
    EXPECT_EQ(FEdit.Location(), TLocation::Text);
    // Column 198 lies beyond the text's last column, 196, and so belongs to neither area.
    MouseOnFrame(QEvent::MouseMove, 198, 10);
    EXPECT_EQ(FEdit.Location(), TLocation::None);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(FFrame, &leave);
    EXPECT_FALSE(FEdit.IsHot());
}

TEST_F(SearchEditExTest, KeysAreForwardedAndAClearedKeyIsSwallowed) {
    std::vector<int> keys;
    // The key is passed by reference. Setting it to 0 stops it from reaching the text, so both
    // keys are recorded but only "b" is inserted.
    FEdit.SetOnEditKeyDown([&keys](QObject*, int& aKey, Qt::KeyboardModifiers) {
        keys.push_back(aKey);
        if (aKey == Qt::Key_A)
            aKey = 0;
    });
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(FEdit.QueryEdit(), &a);
    QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QCoreApplication::sendEvent(FEdit.QueryEdit(), &b);
    EXPECT_EQ(keys, (std::vector<int> {Qt::Key_A, Qt::Key_B}));
    EXPECT_EQ(FEdit.Text(), QStringLiteral("b"));
}

} // namespace

namespace {

TEST(SearchEditExPaint, PaintsTheFrameAndTheLoupeCentredInItsArea) {
    TSearchEditEx edit;
    edit.resize(200, 26);
    edit.AfterConstruction();
    edit.AfterCreation();
    // A loupe whose bottom-left pixel, its transparent colour, is white.
    QImage loupe(8, 8, QImage::Format_RGB32);
    loupe.fill(Qt::red);
    loupe.setPixel(0, 7, 0xFFFFFFFF);
    edit.SetLoupe(loupe);
    edit.SetTryUseThemes(false);
    // Centred, the loupe starts at x = 3 + (16 - 8) / 2 = 7 and y = 3 + (20 - 8) / 2 = 9, so the
    // pixel at (11, 13) falls inside it.
    const QImage shot = edit.grab().toImage();
    // An 8 x 8 loupe sits unscaled in the middle of its 16 x 20 area at (3, 3).
    EXPECT_EQ(shot.pixel(11, 13), 0xFFFF0000u);
    EXPECT_NE(shot.pixel(0, 13), 0xFFFFFFFFu) << "the frame's edge";
}

} // namespace
