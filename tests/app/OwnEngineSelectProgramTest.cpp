// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: a form page with a drop-down, a list box and a text area. The drop-down's
// menu of the host window chooses an option, a click chooses a list row and typed text goes into the
// text area; the screen shows the controls as the engine paints what was chosen, and the field
// set's top border broken under its legend.

#include <functional>
#include <optional>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"

namespace {

const QString MainWindowTitle = QStringLiteral("Corvalune");
constexpr QRgb Green = 0x00A000;
constexpr QRgb Marker = 0xFF0000;
constexpr QRgb ThemedButton = 0xE1E1E1;
constexpr QRgb InactiveRow = 0xD9D9D9;
constexpr QRgb ActiveRow = 0xCCE8FF;

// The controls and a field set stand at fixed places of the page (CSS pixels, one device pixel each here), on
// a green page whose top left corner a red square marks.
const char* const FormPage =
    "<body style=\"margin:0;background:#00a000\"><div style=\"width:20px;height:20px;background:#ff0000\">"
    "</div><form action=\"/html\" method=\"get\">"
    "<select name=\"s\" style=\"position:absolute;left:40px;top:40px;width:200px;height:30px\">"
    "<option value=\"a\">Alpha<option value=\"b\">Bravo<option value=\"c\">Charlie</select>"
    "<select name=\"l\" size=\"3\" style=\"position:absolute;left:300px;top:40px;width:200px\">"
    "<option>One<option selected>Two<option>Three</select>"
    "<textarea name=\"t\" style=\"position:absolute;left:40px;top:140px;width:300px;height:100px\">"
    "</textarea><fieldset style=\"position:absolute;left:40px;top:270px;width:300px;height:40px;"
    "border:2px solid #ff0000;background:#ffffff\"><legend style=\"width:60px\">Group</legend></fieldset>"
    "</form></body>";

int CountIn(const QImage& aScreen, const QRect& aArea, const std::function<bool(QRgb)>& aTest) {
    int count = 0;
    for (int y = aArea.top(); y <= aArea.bottom(); ++y)
        for (int x = aArea.left(); x <= aArea.right(); ++x)
            count += aScreen.rect().contains(x, y) && aTest(aScreen.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
    return count;
}

// The page's top left corner: the red marker's, found inside aWindow.
std::optional<QPoint> PageOrigin(const QImage& aScreen, const QRect& aWindow) {
    for (int y = aWindow.top(); y <= aWindow.bottom() && y < aScreen.height(); ++y)
        for (int x = aWindow.left(); x <= aWindow.right() && x < aScreen.width(); ++x)
            if (RgbAt(aScreen, {x, y}) == Marker && RgbAt(aScreen, {x + 19, y + 19}) == Marker &&
                RgbAt(aScreen, {x + 20, y + 20}) == Green)
                return QPoint(x, y);
    return std::nullopt;
}

// The rows of aArea holding pixels of aRgb: first and last; (-1, -1) for none.
std::pair<int, int> RowsOf(const QImage& aScreen, const QRect& aArea, QRgb aRgb) {
    std::pair<int, int> rows {-1, -1};
    for (int y = aArea.top(); y <= aArea.bottom(); ++y)
        if (CountIn(aScreen, {aArea.left(), y, aArea.width(), 1},
                    [aRgb](QRgb aPixel) { return aPixel == aRgb; }) > aArea.width() / 2) {
            if (rows.first < 0)
                rows.first = y;
            rows.second = y;
        }
    return rows;
}

bool Dark(QRgb aPixel) {
    return qGray(aPixel) < 100;
}

using OwnEngineSelectProgramTest = TOwnEngineProgramTest;

TEST_F(OwnEngineSelectProgramTest, DropDownListBoxAndTextAreaTakeTheUsersChoices) {
    const QString address =
        QStringLiteral("http://127.0.0.1:%1/html?b=%2")
            .arg(FPeer.Port(QStringLiteral("http")))
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(FormPage))));
    const QRect window = Start(address);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    ASSERT_TRUE(WaitForLog(QStringLiteral("laid out \"%1\"").arg(address))) << FOutput.constData();

    // The controls show: the drop-down's button face, the list box's selected row on its highlight.
    std::optional<QPoint> origin;
    const QImage shown = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            origin = PageOrigin(aScreen, window);
            return origin.has_value() &&
                   CountIn(aScreen, QRect(*origin + QPoint(200, 40), QSize(40, 30)),
                           [](QRgb aPixel) { return aPixel == ThemedButton; }) > 50 &&
                   RowsOf(aScreen, QRect(*origin + QPoint(304, 42), QSize(150, 80)), InactiveRow).first >= 0;
        },
        LimitMs);
    ASSERT_FALSE(shown.isNull()) << "the controls never showed\n" << FOutput.constData();
    Save(shown, "own-engine-select-page.png");
    const QPoint page = *origin;
    EXPECT_GT(CountIn(shown, QRect(page + QPoint(44, 44), QSize(150, 22)), Dark), 20) << "the shown label";
    // The field set's top border: red at both ends (its border box starts after a 2 px margin),
    // broken under the legend, which stands some 12 px in (border and padding).
    int borderRow = -1;
    for (int y = page.y() + 262; y < page.y() + 300 && borderRow < 0; ++y)
        if (CountIn(shown, QRect(page.x() + 40, y, 300, 1), [](QRgb aPixel) { return aPixel == Marker; }) >
            150)
            borderRow = y;
    ASSERT_GE(borderRow, 0) << "no top border";
    EXPECT_EQ(RgbAt(shown, {page.x() + 44, borderRow}), Marker);
    EXPECT_EQ(RgbAt(shown, {page.x() + 338, borderRow}), Marker);
    EXPECT_EQ(
        CountIn(shown, QRect(page.x() + 56, borderRow, 60, 1), [](QRgb aPixel) { return aPixel == Marker; }),
        0)
        << "the gap under the legend";
    const auto [twoTop, twoBottom] =
        RowsOf(shown, QRect(page + QPoint(304, 42), QSize(150, 80)), InactiveRow);
    const int row = twoBottom - twoTop + 1;
    ASSERT_GT(row, 8);

    // A click opens the host's menu under the drop-down; the keys choose its second command.
    ASSERT_TRUE(ClickAt(page + QPoint(120, 55)));
    const QImage menu = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return RgbAt(aScreen, page + QPoint(60, 85)) != Green; },
        LimitMs);
    ASSERT_FALSE(menu.isNull()) << "the menu never opened\n" << FOutput.constData();
    Save(menu, "own-engine-select-menu.png");
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                         QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}));
    ASSERT_FALSE(WaitForProgramScreen(
                     FProcess,
                     [&](const QImage& aScreen) { return RgbAt(aScreen, page + QPoint(60, 85)) == Green; },
                     LimitMs)
                     .isNull())
        << "the menu never closed";

    // A click on the list box's third row chooses it; the list has the focus, its highlight is the
    // focused one's.
    ASSERT_TRUE(ClickAt(QPoint(page.x() + 380, twoBottom + row / 2)));
    const QImage listed = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            const auto [top, bottom] =
                RowsOf(aScreen, QRect(page + QPoint(304, 42), QSize(150, 80)), ActiveRow);
            return top > twoBottom;
        },
        LimitMs);
    ASSERT_FALSE(listed.isNull()) << "the third row was never chosen\n" << FOutput.constData();

    // Typed text shows in the text area.
    const QRect textArea(page + QPoint(44, 144), QSize(280, 90));
    ASSERT_TRUE(ClickAt(page + QPoint(150, 190)));
    ASSERT_TRUE(Xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("hello")}));
    const QImage typed = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return CountIn(aScreen, textArea, Dark) > 40; }, LimitMs);
    ASSERT_FALSE(typed.isNull()) << "the typed text never showed\n" << FOutput.constData();
    Save(typed, "own-engine-select-chosen.png");

    // The engine took the menu's choice: the drop-down's label (its text band left of the button)
    // is painted anew, "Bravo" where "Alpha" stood.
    const QRect label(page + QPoint(44, 44), QSize(150, 22));
    int changed = 0;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x)
            changed += shown.pixel(x, y) != typed.pixel(x, y) ? 1 : 0;
    EXPECT_GT(changed, 20);
    EXPECT_GT(CountIn(typed, label, Dark), 20);

    FWatcher->Close(FWindows.front());
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << FOutput.constData();
    EXPECT_EQ(FProcess.exitCode(), 0) << FOutput.constData();
}

} // namespace
