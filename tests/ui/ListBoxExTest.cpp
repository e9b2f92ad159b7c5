#include <set>

#include <QFocusEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "ModalScript.h"
#include "ui/ListBoxEx.h"

namespace {

class ListBoxExTest : public ::testing::Test {
protected:
    void SetUp() override {
        List.resize(120, 80);
        for (int i = 0; i < 40; ++i)
            List.addItem(QStringLiteral("Item %1").arg(i));
        List.SetOnScroll([this](TListBoxEx* aSender) {
            EXPECT_EQ(aSender, &List);
            ++Scrolls;
        });
        List.show();
    }

    void Wheel(const QPoint& aAngleDelta) {
        QWheelEvent wheel(QPointF(10, 10), List.mapToGlobal(QPointF(10, 10)), QPoint(), aAngleDelta,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(List.viewport(), &wheel);
    }

    TListBoxEx List;
    int Scrolls = 0;
};

TEST_F(ListBoxExTest, TellsOfScrollingByWheelAndScrollBar) {
    const struct {
        const char* Name;
        QPoint Delta;
        int Expected;
    } turns[] = {
        {"WheelDown", {0, -120}, 1},
        {"WheelUp", {0, 120}, 2},
        {"HorizontalOnlyIsNoScroll", {120, 0}, 2},
    };
    for (const auto& t : turns) {
        SCOPED_TRACE(t.Name);
        Wheel(t.Delta);
        EXPECT_EQ(Scrolls, t.Expected);
    }
    QScrollBar* bar = List.verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Scrolls, 3);
    // Scrolling to an item from code is not the user's scrolling.
    List.scrollToItem(List.item(0));
    EXPECT_EQ(Scrolls, 3);
}

TEST_F(ListBoxExTest, AnswersArrowKeysAndDropsTheSelectionWhenTheFocusLeaves) {
    List.setCurrentRow(0);
    PressKey(&List, Qt::Key_Down);
    EXPECT_EQ(List.currentRow(), 1);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&List, &out);
    EXPECT_EQ(List.currentRow(), 1);
    List.SetHideSelection(true);
    QCoreApplication::sendEvent(&List, &out);
    EXPECT_EQ(List.currentRow(), -1);
    EXPECT_TRUE(List.selectedItems().isEmpty());
}

TEST_F(ListBoxExTest, RowsAreAtLeastAsHighAsTheFontAsks) {
    QFont big = List.font();
    big.setPixelSize(30);
    List.setFont(big);
    EXPECT_GE(List.visualItemRect(List.item(0)).height(), List.FontItemHeight());
    EXPECT_GE(List.FontItemHeight(), 34);
}

TEST_F(ListBoxExTest, TheOwnerDrawsItemsOnlyWhenCustomDrawingIsOn) {
    std::set<int> drawn;
    List.SetOnCustomDrawItem(
        [&](TListBoxEx*, int aIndex, QPainter& aPainter, const QRect& aRect, QStyle::State) {
            drawn.insert(aIndex);
            aPainter.fillRect(aRect, Qt::magenta);
        });
    (void)List.grab();
    EXPECT_TRUE(drawn.empty());
    List.SetCustomDrawItem(true);
    const QImage image = List.grab().toImage();
    EXPECT_TRUE(drawn.count(0) == 1);
    const QRect first = List.visualItemRect(List.item(0));
    const QPoint inside = List.viewport()->mapTo(&List, first.center());
    EXPECT_EQ(image.pixelColor(inside), QColor(Qt::magenta));
}

} // namespace
