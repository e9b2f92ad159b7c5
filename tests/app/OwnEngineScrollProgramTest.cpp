// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: wheel notches over a long page of numbered stripes move it down and back up,
// and every screen shows the stripes whole and in order, with nothing left over from before the
// scroll where the page moved its painted pixels.

#include <functional>
#include <optional>
#include <vector>

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"

namespace {

constexpr int Stripes = 200;
constexpr int StripeHeight = 20;

// Stripe i is coloured (37 i, 91 i, 0x80), each channel modulo 256: its red alone tells i back.
QRgb StripeColour(int aIndex) {
    return qRgb((37 * aIndex) % 256, (91 * aIndex) % 256, 0x80) & 0xFFFFFF;
}

std::optional<int> StripeOf(QRgb aRgb) {
    for (int i = 0; i < Stripes; ++i)
        if (StripeColour(i) == aRgb)
            return i;
    return std::nullopt;
}

// The first stripe shown down the column aX of the window, when the stripes it shows there are
// whole and in order: every row from the first stripe's to the last one's belongs to a stripe,
// each stripe follows the one above and those cut by neither edge are StripeHeight rows high.
std::optional<int> FirstStripeInOrder(const QImage& aScreen, const QRect& aWindow, int aX) {
    std::vector<std::pair<int, int>> runs; // stripe, rows
    for (int y = aWindow.top(); y <= aWindow.bottom() && y < aScreen.height(); ++y) {
        const std::optional<int> stripe = StripeOf(RgbAt(aScreen, {aX, y}));
        if (!stripe) {
            if (!runs.empty())
                break;
            continue;
        }
        if (!runs.empty() && runs.back().first == *stripe)
            ++runs.back().second;
        else
            runs.push_back({*stripe, 1});
    }
    if (runs.size() < 5)
        return std::nullopt;
    for (std::size_t i = 1; i < runs.size(); ++i)
        if (runs[i].first != runs[i - 1].first + 1 || (i + 1 < runs.size() && runs[i].second != StripeHeight))
            return std::nullopt;
    return runs.front().first;
}

// The page's stripes, each aStyle besides its height and colour.
QString StripesMarkup(const QString& aStyle = {}) {
    QString stripes;
    for (int i = 0; i < Stripes; ++i)
        stripes += QStringLiteral("<div style=\"height:%1px;background:#%2;%3\"></div>")
                       .arg(StripeHeight)
                       .arg(StripeColour(i), 6, 16, QLatin1Char('0'))
                       .arg(aStyle);
    return stripes;
}

class OwnEngineScrollProgramTest : public TOwnEngineProgramTest {};

TEST_F(OwnEngineScrollProgramTest, WheelNotchesMoveALongPageAndShowItWhole) {
    const QString stripes = StripesMarkup();
    const QRect window =
        StartLaidOut(Page(QStringLiteral("<body style=\"margin:0\">") + stripes + QStringLiteral("</body>")));
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const int column = window.center().x();
    std::optional<int> first;
    const auto shows = [&](const std::function<bool(int)>& aWanted) {
        return WaitForProgramScreen(
            FProcess,
            [&](const QImage& aScreen) {
                first = FirstStripeInOrder(aScreen, window, column);
                return first && aWanted(*first);
            },
            LimitMs);
    };
    ASSERT_FALSE(shows([](int aFirst) { return aFirst == 0; }).isNull()) << "the page's top, in order";
    ASSERT_TRUE(MoveTo(window.center()));
    // One notch at a time, each shown before the next: every step moves the painted pixels.
    int before = 0;
    for (int notch = 0; notch < 4; ++notch) {
        ASSERT_TRUE(Xdotool({QStringLiteral("click"), QStringLiteral("5")}));
        const QImage down = shows([&](int aFirst) { return aFirst > before; });
        if (down.isNull()) {
            Save(ScreenImage(FXServer.Display()), "own-engine-scroll-down-failed.png");
            FAIL() << "notch " << notch << " down never showed the stripes in order\n" << FOutput.constData();
        }
        before = *first;
    }
    ASSERT_TRUE(Xdotool({QStringLiteral("click"), QStringLiteral("4")}));
    const QImage up = shows([&](int aFirst) { return aFirst < before; });
    if (up.isNull()) {
        Save(ScreenImage(FXServer.Display()), "own-engine-scroll-up-failed.png");
        FAIL() << "a notch up never showed the stripes in order\n" << FOutput.constData();
    }
    Save(up, "own-engine-scroll.png");
    EXPECT_GT(*first, 0) << "still below the page's top";
}

// A background fixed to the viewport stays where it is while wheel notches move the page over
// it: a step that moved the painted pixels would carry the image along with the stripes.
TEST_F(OwnEngineScrollProgramTest, AFixedBackgroundStaysWhileThePageScrolls) {
    constexpr QRgb Square = 0xFF00FF;
    const QString image = QStringLiteral("http://127.0.0.1:%1/box.png?w=60&amp;h=60&amp;c=ff00ff")
                              .arg(FPeer.Port(QStringLiteral("http")));
    const QRect window =
        StartLaidOut(Page(QStringLiteral("<body style=\"margin:0\"><div style=\"background-image:url(%1);"
                                         "background-repeat:no-repeat;background-attachment:fixed;"
                                         "background-position:400px 100px\">")
                              .arg(image) +
                          StripesMarkup(QStringLiteral("width:300px")) + QStringLiteral("</div></body>")));
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const int stripesColumn = window.left() + 150;
    const int squareColumn = window.left() + 430;
    std::optional<int> first;
    std::optional<int> squareTop;
    const auto shows = [&](const std::function<bool(int, int)>& aWanted) {
        return WaitForProgramScreen(
            FProcess,
            [&](const QImage& aScreen) {
                first = FirstStripeInOrder(aScreen, window, stripesColumn);
                squareTop = FirstRowOf(aScreen, window, squareColumn, Square);
                return first && squareTop && aWanted(*first, *squareTop);
            },
            LimitMs);
    };
    ASSERT_FALSE(shows([](int aFirst, int) { return aFirst == 0; }).isNull())
        << "the page's top with its image\n"
        << FOutput.constData();
    const int top = *squareTop;
    ASSERT_TRUE(MoveTo({stripesColumn, window.center().y()}));
    int before = 0;
    for (int notch = 0; notch < 3; ++notch) {
        ASSERT_TRUE(Xdotool({QStringLiteral("click"), QStringLiteral("5")}));
        const QImage down = shows([&](int aFirst, int aTop) { return aFirst > before && aTop == top; });
        if (down.isNull()) {
            Save(ScreenImage(FXServer.Display()), "own-engine-fixed-background-failed.png");
            FAIL() << "notch " << notch << " moved the image with the page: its top at "
                   << squareTop.value_or(-1) << ", not " << top << '\n'
                   << FOutput.constData();
        }
        before = *first;
    }
    Save(ScreenImage(FXServer.Display()), "own-engine-fixed-background.png");
}

} // namespace
