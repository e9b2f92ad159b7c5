#include <functional>
#include <vector>

#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include "ModalScript.h"
#include "ui/PanelEx.h"
#include "ui/PanelEx2.h"

namespace {

struct TPanelPaintCase {
    const char* Name;
    bool SkipPaint;
    bool Transparent;
    // Draws blue and clears DefaultDraw when set.
    bool OwnerDraws;
    bool OwnerKeepsDefault;
    QColor Expected;
};

TEST(PanelEx, PaintsItsFillUnlessToldOtherwise) {
    const TPanelPaintCase cases[] = {
        {.Name = "Fill",
         .SkipPaint = false,
         .Transparent = false,
         .OwnerDraws = false,
         .OwnerKeepsDefault = false,
         .Expected = Qt::red},
        {.Name = "SkipPaintShowsTheParent",
         .SkipPaint = true,
         .Transparent = false,
         .OwnerDraws = false,
         .OwnerKeepsDefault = false,
         .Expected = Qt::green},
        {.Name = "TransparentShowsTheParent",
         .SkipPaint = false,
         .Transparent = true,
         .OwnerDraws = true,
         .OwnerKeepsDefault = false,
         .Expected = Qt::green},
        {.Name = "OwnerDrawsInstead",
         .SkipPaint = false,
         .Transparent = false,
         .OwnerDraws = true,
         .OwnerKeepsDefault = false,
         .Expected = Qt::blue},
        {.Name = "OwnerLeavesTheFill",
         .SkipPaint = false,
         .Transparent = false,
         .OwnerDraws = true,
         .OwnerKeepsDefault = true,
         .Expected = Qt::red},
    };
    for (const TPanelPaintCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget parent;
        parent.resize(60, 40);
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, Qt::green);
        parent.setPalette(palette);
        auto* panel = new TPanelEx(&parent);
        panel->setGeometry(10, 10, 40, 20);
        panel->SetColor(Qt::red);
        panel->SetSkipPaint(c.SkipPaint);
        panel->SetTransparent(c.Transparent);
        if (c.OwnerDraws)
            panel->SetOnCustomDraw([&](TPanelEx* aSender, QPainter& aPainter, bool& aDefaultDraw) {
                EXPECT_EQ(aSender, panel);
                aPainter.fillRect(aSender->rect(), Qt::blue);
                aDefaultDraw = c.OwnerKeepsDefault;
            });
        const QImage image = parent.grab().toImage();
        EXPECT_EQ(image.pixelColor(30, 20), c.Expected);
        EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::green));
    }
}

TEST(PanelEx2, HandsItsKeysToTheOwner) {
    TPanelEx2 panel;
    std::vector<QString> heard;
    panel.SetOnKeyDown([&](TPanelEx2*, QKeyEvent* aEvent) {
        heard.push_back(QStringLiteral("down ") + QString::number(aEvent->key()));
    });
    panel.SetOnKeyPress(
        [&](TPanelEx2*, QKeyEvent* aEvent) { heard.push_back(QStringLiteral("press ") + aEvent->text()); });
    panel.SetOnKeyUp([&](TPanelEx2*, QKeyEvent* aEvent) {
        heard.push_back(QStringLiteral("up ") + QString::number(aEvent->key()));
    });
    panel.show();
    EXPECT_EQ(panel.focusPolicy(), Qt::StrongFocus);
    PressKey(&panel, Qt::Key_A, QStringLiteral("a"));
    PressKey(&panel, Qt::Key_Left);
    const std::vector<QString> expected = {QStringLiteral("down 65"), QStringLiteral("press a"),
                                           QStringLiteral("up 65"), QStringLiteral("down 16777234"),
                                           QStringLiteral("up 16777234")};
    EXPECT_EQ(heard, expected);
    panel.close();
    EXPECT_FALSE(panel.isVisible());
}

} // namespace
