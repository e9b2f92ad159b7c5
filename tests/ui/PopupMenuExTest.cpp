#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "ModalScript.h"
#include "support/SpinUntil.h"
#include "ui/PopupMenuEx.h"

namespace {

using TAlignment = TPopupMenuEx::TPopupAlignment;
using TVAlignment = TPopupMenuEx::TPopupVAlignment;

TEST(PopupMenuEx, TheMenuLiesOnTheSideOfThePointItIsAlignedTo) {
    const struct {
        const char* Name;
        TAlignment Alignment;
        TVAlignment VAlignment;
        QPoint Expected;
    } cases[] = {
        {"TopLeft", TAlignment::paLeft, TVAlignment::pvaTop, {300, 200}},
        {"BottomOpensAbove", TAlignment::paLeft, TVAlignment::pvaBottom, {300, 139}},
        {"CentreHalvesRoundDown", TAlignment::paLeft, TVAlignment::pvaCenter, {300, 170}},
        {"RightOpensToTheLeft", TAlignment::paRight, TVAlignment::pvaTop, {221, 200}},
        {"CentredAcross", TAlignment::paCenter, TVAlignment::pvaBottom, {261, 139}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TPopupMenuEx::PopupOrigin(QPoint(300, 200), QSize(79, 61), c.Alignment, c.VAlignment),
                  c.Expected);
    }
}

TEST(PopupMenuEx, OpensAboveThePointAndClosesOnEscape) {
    TPopupMenuEx menu;
    menu.addAction(QStringLiteral("Open"));
    menu.addAction(QStringLiteral("Close"));
    menu.SetVAlignment(TVAlignment::pvaBottom);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint point = screen.center();
    menu.PopupEx(point.x(), point.y());
    ASSERT_TRUE(SpinUntil([&] { return menu.isVisible(); }));
    EXPECT_EQ(menu.PopupPoint(), point);
    EXPECT_EQ(menu.geometry().bottom() + 1, point.y());
    EXPECT_EQ(menu.geometry().left(), point.x());
    PressKey(&menu, Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());
}

} // namespace
