// The program's own visual styles draw a menu's disabled items unlike its enabled ones: a style
// sheet that gives every widget one text colour left the mail tab's greyed entries looking usable.
#include <memory>

#include <QAction>
#include <QColor>
#include <QImage>
#include <QMenu>

#include <gtest/gtest.h>

#include "ui/VisualStyle.h"

using namespace Qt::StringLiterals;

namespace {

// The pixels of aArea whose colour is exactly aColour.
int CountColour(const QImage& aImage, const QRect& aArea, const QColor& aColour) {
    int count = 0;
    for (int y = aArea.top(); y <= aArea.bottom(); ++y)
        for (int x = aArea.left(); x <= aArea.right(); ++x)
            if (aImage.pixelColor(x, y).rgb() == aColour.rgb())
                ++count;
    return count;
}

TEST(ShippedStyleMenuTest, DisabledItemsAreDrawnInAnotherColour) {
    for (const QString& file : {u":/styles/onyx-blue.json"_s, u":/styles/glacier-light.json"_s}) {
        SCOPED_TRACE(file.toStdString());
        const std::unique_ptr<TVisualStyle> style = TVisualStyle::LoadFromFile(file);
        ASSERT_NE(style, nullptr);
        QMenu menu;
        menu.setPalette(style->Palette());
        menu.setStyleSheet(style->StyleSheet());
        QAction* usable = menu.addAction(u"Export messages..."_s);
        QAction* greyed = menu.addAction(u"Export messages..."_s);
        greyed->setEnabled(false);
        menu.ensurePolished();
        menu.adjustSize();
        const QImage shot = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor text = style->Palette().color(QPalette::Active, QPalette::WindowText);
        const int enabledText = CountColour(shot, menu.actionGeometry(usable), text);
        const int disabledText = CountColour(shot, menu.actionGeometry(greyed), text);
        EXPECT_GT(enabledText, 0) << "the enabled item is drawn in the style's text colour";
        EXPECT_EQ(disabledText, 0) << "the disabled item is drawn like the enabled one";
    }
}

} // namespace
