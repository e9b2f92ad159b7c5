// The real program with the own engine chosen for web tabs, under a private X server: a page of the
// Python manual as Debian ships it (Sphinx: the body is a float of the page's width, far taller than
// the screen, and the page long enough to have a first part drawn while the whole follows), opened
// from its file, its sheets and images files beside it. The first screen the tab settles on is the
// screen it shows again after End and Home, when every box has been placed anew for the scroll: a
// run the first paint drew before it was placed would show at the page's corner and leave its line
// empty. Page Down then steps through the page from its top to the bottom End showed, each step a
// new screen. The screens are kept ("own-engine-sphinx-*.png").

#include <optional>

#include <QImage>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"

namespace {

// The manual's page: its file is installed by scripts/install-deps.sh (python3-doc).
const QString SphinxPagePath = QStringLiteral("/usr/share/doc/python3/html/library/argparse.html");
// Below the window's menu, tab and address bars, left of the page's scroll bar and above the
// window's bottom edge: the page alone.
constexpr int SphinxBarsHeight = 160;
constexpr int SphinxScrollBarRoom = 24;
constexpr int SphinxBottomRoom = 8;
// More Page Down steps than the page has screens.
constexpr int SphinxMaxSteps = 200;

class OwnEngineSphinxPageProgramTest : public TOwnEngineProgramTest {
protected:
    [[nodiscard]] QImage PageArea(const QImage& aScreen) const { return aScreen.copy(FPage); }
    // The screen once its page area stays the same over two looks and differs from aOther.
    [[nodiscard]] QImage SettledScreen(const std::optional<QImage>& aOther = std::nullopt) {
        QImage last;
        return WaitForProgramScreen(
            FProcess,
            [&](const QImage& aScreen) {
                const QImage area = PageArea(aScreen);
                const bool settled = area == last && (!aOther || area != PageArea(*aOther));
                last = area;
                return settled;
            },
            LimitMs);
    }
    [[nodiscard]] bool Key(const char* aKey) const {
        return Xdotool({QStringLiteral("key"), QString::fromLatin1(aKey)});
    }

    QRect FPage;
};

TEST_F(OwnEngineSphinxPageProgramTest, EveryScreenOfASphinxPageShowsItsRunsInPlace) {
    const QString address = QStringLiteral("file://") + SphinxPagePath;
    const QRect window = StartLaidOut(address);
    ASSERT_FALSE(window.isNull()) << "(scripts/install-deps.sh installs python3-doc)\n"
                                  << FOutput.constData();
    FPage = QRect(window.left(), window.top() + SphinxBarsHeight, window.width() - SphinxScrollBarRoom,
                  window.height() - SphinxBarsHeight - SphinxBottomRoom);
    ASSERT_GT(FPage.height(), 200);
    // The keys go to the page: a click on its right margin, beside the text.
    ASSERT_TRUE(ClickAt({FPage.right() - 4, FPage.center().y()}));
    const QImage top = SettledScreen();
    ASSERT_FALSE(top.isNull()) << FOutput.constData();
    Save(top, "own-engine-sphinx-top.png");

    ASSERT_TRUE(Key("End"));
    const QImage bottom = SettledScreen(top);
    ASSERT_FALSE(bottom.isNull()) << "End moved nothing\n" << FOutput.constData();
    Save(bottom, "own-engine-sphinx-bottom.png");
    ASSERT_TRUE(Key("Home"));
    const QImage again = SettledScreen(bottom);
    ASSERT_FALSE(again.isNull()) << "Home moved nothing\n" << FOutput.constData();
    Save(again, "own-engine-sphinx-top-again.png");
    EXPECT_TRUE(PageArea(again) == PageArea(top))
        << "the first screen differs from the same screen placed anew by a scroll";

    QImage shown = again;
    int steps = 0;
    while (PageArea(shown) != PageArea(bottom) && steps < SphinxMaxSteps) {
        ASSERT_TRUE(Key("Next"));
        const QImage next = SettledScreen(shown);
        if (next.isNull()) {
            Save(ScreenImage(FXServer.Display()), "own-engine-sphinx-stuck.png");
            FAIL() << "Page Down " << steps + 1 << " showed nothing new\n" << FOutput.constData();
        }
        ++steps;
        Save(next, QStringLiteral("own-engine-sphinx-%1.png")
                       .arg(steps, 3, 10, QLatin1Char('0'))
                       .toLatin1()
                       .constData());
        shown = next;
    }
    EXPECT_TRUE(PageArea(shown) == PageArea(bottom)) << "Page Down did not reach the bottom End showed";
    EXPECT_GT(steps, 5) << "the page is many screens long";
}

} // namespace
