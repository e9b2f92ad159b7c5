// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: an image input whose image comes after the page's first layout takes the
// image's size, and a drop-down in a frame opens its menu below itself and takes the choice.

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"
#include "ScreenColours.h"

namespace {

constexpr QRgb Red = 0xFF0000;
constexpr QRgb Green = 0x00A000;
constexpr QRgb Blue = 0x0000FF;

using OwnEngineFormControlsProgramTest = TOwnEngineProgramTest;

// The image comes a while after the page: the input first stands as its alternative text, then
// shows the image at its own 120 by 60 pixels, and the red text after it moves aside.
TEST_F(OwnEngineFormControlsProgramTest, AnImageInputTakesItsImagesSizeWhenItArrives) {
    const QString address =
        Page(QStringLiteral(
                 "<body style=\"margin:0;background:#ffffff\"><form action=\"/html\">"
                 "<input type=\"image\" alt=\"go\" src=\"http://127.0.0.1:%1/box.png?w=120&amp;h=60&amp;"
                 "c=0000ff&amp;d=1500\"><span style=\"background:#ff0000\">after</span></form></body>")
                 .arg(FPeer.Port(QStringLiteral("http"))));
    const QRect window = Start(address);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const QImage screen = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) { return ColourBox(aScreen, window, Blue).size() == QSize(120, 60); },
        LimitMs);
    ASSERT_FALSE(screen.isNull()) << "the image input never took its image's size\n" << FOutput.constData();
    Save(screen, "own-engine-image-input.png");
    const QRect image = ColourBox(screen, window, Blue);
    const QRect after = ColourBox(screen, window, Red);
    ASSERT_FALSE(after.isNull());
    EXPECT_GT(after.left(), image.right()) << "what follows stands beside the image";
    Close();
}

// A drop-down in an inline frame 60 pixels right and 80 down of the page's corner: a click opens
// the host's menu just below it, in the frame's place on the screen; a click on "Bravo" chooses
// it, and the frame shows the new label.
TEST_F(OwnEngineFormControlsProgramTest, ADropDownInAFrameTakesTheUsersChoice) {
    const QString frame =
        Page(QStringLiteral("<body style=\"margin:0;background:#00a000\"><select name=\"s\" style=\"position:"
                            "absolute;left:0;top:0;width:200px;height:30px\"><option>Alpha<option>Bravo"
                            "<option>Charlie</select></body>"));
    const QString address = Page(
        QStringLiteral("<body style=\"margin:0;background:#ffffff\"><div style=\"width:20px;height:20px;"
                       "background:#ff0000\"></div><iframe src=\"%1\" style=\"display:block;margin:60px 0 0 "
                       "60px;border:0;width:300px;height:200px\"></iframe></body>")
            .arg(frame.toHtmlEscaped()));
    const QRect window = Start(address);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    // The frame's page shows in its place: green from the frame's corner, 300 by 200.
    QPoint framed;
    const QImage shown = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            const QRect marker = ColourBox(aScreen, window, Red);
            const QRect green = ColourBox(aScreen, window, Green);
            framed = marker.topLeft() + QPoint(60, 80);
            return marker.size() == QSize(20, 20) && green.topLeft() == framed &&
                   green.size() == QSize(300, 200);
        },
        LimitMs);
    ASSERT_FALSE(shown.isNull()) << "the frame never showed\n" << FOutput.constData();
    const QRect label(framed + QPoint(4, 4), QSize(150, 22));
    const QRect belowSelect(framed + QPoint(10, 40), QSize(60, 10));

    ASSERT_TRUE(ClickAt(framed + QPoint(100, 15)));
    const QImage menu = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return ColourBox(aScreen, belowSelect, Green).isNull(); },
        LimitMs);
    ASSERT_FALSE(menu.isNull()) << "no menu opened below the drop-down\n" << FOutput.constData();
    Save(menu, "own-engine-frame-select-menu.png");
    // The menu covers part of the frame below the drop-down; its middle one of three commands is
    // "Bravo".
    QRect covered;
    const QRect belowFrame(framed + QPoint(0, 31), QSize(300, 169));
    for (int y = belowFrame.top(); y <= belowFrame.bottom(); ++y)
        for (int x = belowFrame.left(); x <= belowFrame.right(); ++x)
            if ((menu.pixel(x, y) & 0xFFFFFF) != Green)
                covered = covered.united(QRect(x, y, 1, 1));
    ASSERT_GT(covered.height(), 30) << "the menu's three commands";
    ASSERT_TRUE(ClickAt(covered.center()));
    const QImage chosen = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            if (ColourBox(aScreen, belowSelect, Green) != belowSelect)
                return false;
            int changed = 0;
            for (int y = label.top(); y <= label.bottom(); ++y)
                for (int x = label.left(); x <= label.right(); ++x)
                    changed += aScreen.pixel(x, y) != shown.pixel(x, y) ? 1 : 0;
            return changed > 20;
        },
        LimitMs);
    ASSERT_FALSE(chosen.isNull()) << "the frame's drop-down never showed the choice\n" << FOutput.constData();
    Save(chosen, "own-engine-frame-select-chosen.png");
    Close();
}

} // namespace
