// The real program with the own engine chosen for web tabs, under a private X server: a page of the
// Python manual as Debian ships it (Sphinx: the body is a float of the page's width, far taller than
// the screen, and the page long enough to have a first part drawn while the whole follows), opened
// from its file, its sheets and images files beside it. The first screen the tab settles on is the
// screen it shows again after End and Home, when every box has been placed anew for the scroll: a
// run the first paint drew before it was placed would show at the page's corner and leave its line
// empty. Page Down then steps through the page from its top to the bottom End showed, each step a
// new screen. The screens are kept ("own-engine-sphinx-*.png").
//
// Each screen's runs are rebuilt from the program's paint log, and Chromium's lines of the same
// page (told the engine's text rules: whole-pixel font sizes, breaks at spaces, the scroll bar's
// width) are matched with them screen by screen: a table per screen is printed. Most lines stand
// where Chromium has them, measured from the line above (the engine's whole-pixel font sizes and
// line heights add up over the page), and nearly all are drawn; none at the screen's corner.

#include <algorithm>
#include <cstdio>
#include <future>
#include <optional>

#include <QHash>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ChromiumBoxes.h"
#include "LineMatcher.h"
#include "OwnEngineProgramFixture.h"
#include "PaintedScreens.h"
#include "ReferencePages.h"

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
// Chromium's lines a screen must show: those clear of its top and bottom edges by these, where
// the engine's lines may stand beyond the edge.
constexpr int TopEdge = 8;
constexpr int BottomEdge = 32;
// The shares of Chromium's lines the screens show in place and at all, in percent.
constexpr int InPlacePercent = 95;
constexpr int DrawnPercent = 95;
// Lines that differ printed below a screen's row.
constexpr int ShownDifferences = 4;

// Chromium's lines of the page, "line top left words", in document order.
std::vector<TLineMatcher::TLine> PageLines(const QStringList& aProbe) {
    std::vector<TLineMatcher::TLine> lines;
    for (const QString& entry : aProbe)
        if (entry.startsWith(QStringLiteral("line ")))
            lines.push_back({entry.section(u' ', 1, 1).toDouble(), entry.section(u' ', 2, 2).toDouble(),
                             entry.section(u' ', 3)});
    return lines;
}

// The page as Chromium gets it: self-contained, the engine's text rules told, and a scroll bar as
// wide as the tab's.
QString ChromiumPage(int aScrollBarWidth) {
    QString page =
        ReferencePages::WithEngineRulesForDesktopFonts(ReferencePages::PreparedPage(SphinxPagePath, {}, {}));
    static const QRegularExpression headEnd(QStringLiteral("</head>"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch end = headEnd.match(page);
    page.insert(
        end.hasMatch() ? end.capturedStart() : 0,
        QStringLiteral("<style>::-webkit-scrollbar{width:%1px;height:%1px}</style>").arg(aScrollBarWidth));
    return page;
}

struct TTally {
    int Lines = 0;
    int InPlace = 0;
    int Moved = 0;
    int Cornered = 0;
    int OutOfOrder = 0;
};

class OwnEngineSphinxPageProgramTest : public TOwnEngineProgramTest {
protected:
    OwnEngineSphinxPageProgramTest()
        : TOwnEngineProgramTest({.MoreLogging = QStringLiteral("corvalune.engine.paint.debug=true")}) {}

    [[nodiscard]] QImage PageArea(const QImage& aScreen) const { return aScreen.copy(FPage); }
    // The screen once its page area stays the same over two looks and differs from aOther; its
    // runs as the paint log has them then join the screens.
    [[nodiscard]] QImage SettledScreen(const std::optional<QImage>& aOther = std::nullopt) {
        QImage last;
        QImage settled = WaitForProgramScreen(
            FProcess,
            [&](const QImage& aScreen) {
                const QImage area = PageArea(aScreen);
                const bool same = area == last && (!aOther || area != PageArea(*aOther));
                last = area;
                return same;
            },
            LimitMs);
        if (!settled.isNull())
            FShown.push_back(Painted());
        return settled;
    }
    // The screen the paint log has drawn by now. The log is written before the tab is told to
    // show a paint, so a settled screen's paints are all in it.
    [[nodiscard]] TPaintedScreens::TScreen Painted() {
        FOutput += FProcess.readAll();
        for (int read = 0; read < 1000 && FProcess.waitForReadyRead(1); ++read)
            FOutput += FProcess.readAll();
        FScreens.Read(FOutput);
        return FScreens.Screen();
    }
    [[nodiscard]] bool Key(const char* aKey) const {
        return Xdotool({QStringLiteral("key"), QString::fromLatin1(aKey)});
    }

    // Matches Chromium's lines that a screen at its scroll offset shows, prints the screen's row
    // and adds it to aTally.
    void CompareScreen(int aNumber, const TPaintedScreens::TScreen& aScreen,
                       const std::vector<TLineMatcher::TLine>& aChromium, TTally& aTally) {
        const int top = aScreen.Scroll.y();
        std::vector<TLineMatcher::TRun> runs;
        int cornered = 0;
        for (const TPaintedScreens::TRun& run : aScreen.Runs) {
            if (ReferencePages::AtTheCorner(run.Left, run.Top))
                ++cornered;
            runs.push_back({run.Left + aScreen.Scroll.x(), run.Top + top, run.Right + aScreen.Scroll.x(),
                            run.Bottom + top, run.Text});
        }
        std::vector<TLineMatcher::TLine> expected;
        const double drift = FMatcher.Drift();
        for (const TLineMatcher::TLine& line : aChromium)
            if (line.Top + drift >= top + TopEdge &&
                line.Top + drift <= top + aScreen.Room.height() - BottomEdge &&
                line.Left < aScreen.Room.width())
                expected.push_back(line);
        const std::vector<TLineMatcher::TMatch> matches = FMatcher.Match(expected, runs);
        int inPlace = 0;
        int moved = 0;
        int outOfOrder = 0;
        QStringList differing;
        const TLineMatcher::TLine* lastLine = nullptr;
        const TLineMatcher::TMatch* lastMatch = nullptr;
        for (std::size_t i = 0; i < matches.size(); ++i) {
            const TLineMatcher::TMatch& match = matches[i];
            const TLineMatcher::TLine& line = expected[i];
            if (match.Place == TLineMatcher::TPlace::Missing) {
                differing
                    << QStringLiteral("not drawn: %1 %2 %3").arg(line.Top).arg(line.Left).arg(line.Text);
                continue;
            }
            (match.Place == TLineMatcher::TPlace::InPlace ? inPlace : moved) += 1;
            if (match.Place == TLineMatcher::TPlace::Moved)
                differing << QStringLiteral("elsewhere: %1 %2 %3 own: %4 %5")
                                 .arg(line.Top)
                                 .arg(line.Left)
                                 .arg(line.Text)
                                 .arg(match.Top)
                                 .arg(match.Left);
            // Chromium has the line below the one before it, the own engine above it; a text the
            // page holds more than once may have been found where another of its lines stands.
            if (lastLine != nullptr && line.Top > lastLine->Top + 1 &&
                match.Top < lastMatch->Top - TLineMatcher::TopLimit && FTexts.value(line.Text) == 1 &&
                FTexts.value(lastLine->Text) == 1)
                ++outOfOrder;
            lastLine = &line;
            lastMatch = &match;
        }
        const auto lines = static_cast<int>(expected.size());
        std::printf("%6d %7d %7d %8d %6d %8d %7d %6d\n", aNumber, top, lines, inPlace, moved,
                    lines - inPlace - moved, cornered, outOfOrder);
        for (const QString& line : differing.mid(0, ShownDifferences))
            std::printf("    %s\n", qPrintable(line));
        std::fflush(stdout);
        aTally.Lines += lines;
        aTally.InPlace += inPlace;
        aTally.Moved += moved;
        aTally.Cornered += cornered;
        aTally.OutOfOrder += outOfOrder;
    }

    QRect FPage;
    // How often each of Chromium's line texts stands on the page.
    QHash<QString, int> FTexts;
    TPaintedScreens FScreens;
    TLineMatcher FMatcher;
    std::vector<TPaintedScreens::TScreen> FShown;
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
    const TPaintedScreens::TScreen first = FShown.back();
    ASSERT_FALSE(first.Runs.empty()) << "the paint log has no runs";

    // Chromium lays the page out at the tab's width meanwhile, in a process of its own.
    QTemporaryDir probeFolder;
    ASSERT_TRUE(probeFolder.isValid());
    const QString chromiumPage = ChromiumPage(first.Viewport.width() - first.Room.width());
    ASSERT_FALSE(chromiumPage.isEmpty());
    std::future<std::pair<QList<QStringList>, QString>> chromium =
        std::async(std::launch::async, [&, width = first.Viewport.width()] {
            QList<QStringList> lines;
            QString error;
            if (!TChromiumBoxes::Run({chromiumPage}, probeFolder.path(), lines, error, width,
                                     TChromiumBoxes::TLines::Page))
                lines.clear();
            return std::make_pair(lines, error);
        });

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
    // From the top down the page, Page Down by Page Down.
    const std::size_t firstStep = FShown.size() - 1;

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

    const auto [probe, error] = chromium.get();
    ASSERT_EQ(probe.size(), 1) << error.toStdString();
    const std::vector<TLineMatcher::TLine> lines = PageLines(probe.front());
    ASSERT_GT(lines.size(), 100U) << "Chromium's lines of a long page";
    for (const TLineMatcher::TLine& line : lines)
        ++FTexts[line.Text];
    std::printf("%6s %7s %7s %8s %6s %8s %7s %6s\n", "screen", "scroll", "lines", "in-place", "moved",
                "missing", "corner", "order");
    TTally tally;
    for (std::size_t i = firstStep; i < FShown.size(); ++i) {
        SCOPED_TRACE(i);
        // The screens shown one after the other go down the page.
        if (i > firstStep)
            EXPECT_GT(FShown[i].Scroll.y(), FShown[i - 1].Scroll.y());
        CompareScreen(static_cast<int>(i - firstStep), FShown[i], lines, tally);
    }
    std::printf("%6s %7s %7d %8d %6d %8d %7d %6d\n", "all", "", tally.Lines, tally.InPlace, tally.Moved,
                tally.Lines - tally.InPlace - tally.Moved, tally.Cornered, tally.OutOfOrder);
    std::fflush(stdout);
    EXPECT_EQ(tally.Cornered, 0) << "runs drawn at the screen's top left corner";
    EXPECT_EQ(tally.OutOfOrder, 0) << "lines drawn above the line Chromium has before them";
    EXPECT_GE(tally.InPlace * 100, tally.Lines * InPlacePercent);
    EXPECT_GE((tally.InPlace + tally.Moved) * 100, tally.Lines * DrawnPercent);
}

} // namespace
