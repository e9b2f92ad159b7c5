// The helpers of the Sphinx page's program test: the screens rebuilt from the program's paint log,
// and Chromium's lines matched with the runs the own engine drew.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "LineMatcher.h"
#include "PaintedScreens.h"

using namespace Qt::StringLiterals;

namespace {

QJsonArray LoggedRun(int aLeft, int aTop, int aRight, int aBottom, const char* aText) {
    return {aLeft, aTop, aRight, aBottom, QString::fromUtf8(aText)};
}

QByteArray PaintLine(int aDoc, bool aWhole, const QRect& aClip, int aScroll, const QJsonArray& aRuns) {
    const QJsonObject line {
        {QStringLiteral("doc"), aDoc},
        {QStringLiteral("whole"), aWhole},
        {QStringLiteral("clip"), QJsonArray {aClip.x(), aClip.y(), aClip.width(), aClip.height()}},
        {QStringLiteral("scroll"), QJsonArray {0, aScroll}},
        {QStringLiteral("viewport"), QJsonArray {800, 600}},
        {QStringLiteral("room"), QJsonArray {785, 600}},
        {QStringLiteral("runs"), aRuns}};
    return "corvalune.engine.paint: " + QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray ShiftLine(int aDoc, int aDown) {
    const QJsonObject line {{QStringLiteral("doc"), aDoc},
                            {QStringLiteral("shift"), aDown},
                            {QStringLiteral("area"), QJsonArray {0, 0, 785, 600}}};
    return "corvalune.engine.paint: " + QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

QStringList Shown(const TPaintedScreens& aScreens) {
    QStringList runs;
    for (const TPaintedScreens::TRun& run : aScreens.Screen().Runs)
        runs << QStringLiteral("%1 %2 %3").arg(run.Left).arg(run.Top).arg(run.Text);
    return runs;
}

TEST(PaintedScreensTest, AScrollsStripKeepsTheMovedRunsAndDropsThoseDrawnOver) {
    TPaintedScreens screens;
    // The program's other lines, a frame's paint and a line not yet ended are read over.
    QByteArray output =
        "corvalune.app: started\n" +
        PaintLine(1, true, {}, 0,
                  {LoggedRun(10, 8, 200, 23, "gone above"), LoggedRun(10, 300, 200, 315, "kept"),
                   LoggedRun(10, 590, 200, 605, "cut by the strip")}) +
        PaintLine(2, true, {}, 0, {QJsonValue(LoggedRun(0, 0, 50, 15, "a frame's"))});
    screens.Read(output);
    EXPECT_EQ(Shown(screens),
              (QStringList {u"10 8 gone above"_s, u"10 300 kept"_s, u"10 590 cut by the strip"_s}));

    // Page Down by 200: the pixels move up, and the strip below is painted, with the run it cuts
    // drawn again.
    output += ShiftLine(1, -200) + PaintLine(1, false, {0, 400, 785, 200}, 200,
                                             {LoggedRun(10, 390, 200, 405, "cut by the strip"),
                                              LoggedRun(10, 420, 200, 435, "new")});
    const QByteArray unfinished = PaintLine(1, true, {}, 200, {});
    output += unfinished.left(40);
    screens.Read(output);
    EXPECT_EQ(Shown(screens),
              (QStringList {u"10 100 kept"_s, u"10 390 cut by the strip"_s, u"10 420 new"_s}));
    EXPECT_EQ(screens.Screen().Scroll, QPoint(0, 200));
    EXPECT_EQ(screens.Screen().Room, QSize(785, 600));

    // A paint of the whole viewport leaves nothing of what was; one of a rectangle what it did not
    // reach.
    output += unfinished.mid(40);
    screens.Read(output);
    EXPECT_EQ(Shown(screens), QStringList());
    output += PaintLine(1, true, {}, 200,
                        {LoggedRun(10, 100, 200, 115, "kept"), LoggedRun(10, 300, 200, 315, "stays")}) +
              PaintLine(1, false, {0, 90, 785, 20}, 200, {QJsonValue(LoggedRun(12, 95, 200, 110, "over"))});
    screens.Read(output);
    EXPECT_EQ(Shown(screens), (QStringList {u"10 300 stays"_s, u"12 95 over"_s}));
}

using TLine = TLineMatcher::TLine;
using TRun = TLineMatcher::TRun;
using TPlace = TLineMatcher::TPlace;

// 300 lines 20 px apart in Chromium; the own engine's stand 0.6 px a line lower each (180 px at
// the end), line 100 12 px too low, line 150 not drawn and lines 200 and 201 swapped.
TEST(LineMatcherTest, EachLineIsMeasuredFromTheLineAbove) {
    std::vector<TLine> lines;
    std::vector<TRun> runs;
    const auto text = [](int i) { return QStringLiteral("line %1 of the page").arg(i); };
    const auto own = [](int i) { return static_cast<int>(20.6 * i); };
    for (int i = 0; i < 300; ++i) {
        lines.push_back({20.0 * i, 10, text(i)});
        if (i == 150)
            continue;
        const int top = i == 100 ? own(i) + 12 : i == 200 ? own(201) : i == 201 ? own(200) : own(i);
        // Every third line in two runs: "line N" and the rest.
        if (i % 3 == 0) {
            runs.push_back({10, top, 50, top + 15, QStringLiteral("line %1").arg(i)});
            runs.push_back({51, top, 150, top + 15, QStringLiteral(" of the page")});
        } else {
            runs.push_back({10, top, 150, top + 15, text(i)});
        }
    }
    TLineMatcher matcher;
    const std::vector<TLineMatcher::TMatch> matches = matcher.Match(lines, runs);
    ASSERT_EQ(matches.size(), lines.size());
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        const TPlace expected = i == 150                           ? TPlace::Missing
                                : i == 100 || i == 200 || i == 201 ? TPlace::Moved
                                                                   : TPlace::InPlace;
        EXPECT_EQ(matches[i].Place, expected);
    }
    EXPECT_NEAR(matcher.Drift(), 0.6 * 299, 1);
    // The next screen's lines are measured from this one's.
    const std::vector<TLineMatcher::TMatch> next =
        matcher.Match({{6000, 10, QStringLiteral("further down")}},
                      {{10, own(300), 150, own(300) + 15, u"further down"_s}});
    EXPECT_EQ(next.front().Place, TPlace::InPlace);
}

// The runs of a page as the engine draws them: its text with character references read (a
// no-break space parts words as Chromium's lines do; Chromium's hyphens are non-breaking ones
// there, and each of its text nodes has words of its own, as each run has), and a preformatted
// line whose leading spaces are its run's.
TEST(LineMatcherTest, RunsOfCharacterReferencesAndIndentedPreformattedLines) {
    const std::vector<TLine> lines {
        {100, 10, QString::fromUtf8("\u2011\u2011foo FOO : the a & b < c")},
        {120, 42, QStringLiteral("parser.add_argument('bar')")},
        {140, 10, QStringLiteral("not there")},
        {160, 10, QStringLiteral("add ( 'filename' )")},
        {180, 10, QStringLiteral("word")},
        {200, 10, QStringLiteral("a = 'b' # c")},
        {240, 10, QStringLiteral("x = 'abc'")},
        {260, 10, QStringLiteral("x = 'abc' def")},
    };
    const std::vector<TRun> runs {
        {10, 100, 40, 115, QStringLiteral("--foo\u00a0FOO")},
        {41, 100, 200, 115, QStringLiteral(": the a & b < c")},
        // Four spaces and 26 characters, 8 px each.
        {10, 120, 249, 135, QStringLiteral("    parser.add_argument('bar')")},
        {10, 140, 60, 155, QStringLiteral("not")},
        {300, 140, 340, 155, QStringLiteral("there")},
        // A highlighted string's runs: its quotes apart.
        {10, 160, 33, 175, QStringLiteral("add")},
        {34, 160, 41, 175, QStringLiteral("(")},
        {42, 160, 49, 175, QStringLiteral("'")},
        {50, 160, 113, 175, QStringLiteral("filename")},
        {114, 160, 121, 175, QStringLiteral("'")},
        {122, 160, 129, 175, QStringLiteral(")")},
        // Another word that starts with the line's.
        {10, 180, 80, 195, QStringLiteral("wordy text")},
        // Preformatted lines touch: the next line's run to the right is not this line's.
        {10, 200, 49, 215, QStringLiteral("a = ")},
        {50, 200, 57, 215, QStringLiteral("'")},
        {58, 200, 65, 215, QStringLiteral("b")},
        {66, 200, 73, 215, QStringLiteral("'")},
        {74, 215, 81, 230, QStringLiteral("'")},
        {100, 200, 123, 215, QStringLiteral("# c")},
        // At a clipping box's right edge: the last word Chromium shows a sliver of, or its last
        // quote, is wholly outside in the engine; a word before the last is not.
        {10, 240, 25, 255, QStringLiteral("x = ")},
        {26, 240, 33, 255, QStringLiteral("'")},
        {34, 240, 57, 255, QStringLiteral("abc")},
        {10, 260, 25, 275, QStringLiteral("x = ")},
        {26, 260, 33, 275, QStringLiteral("'")},
    };
    TLineMatcher matcher;
    const std::vector<TLineMatcher::TMatch> matches = matcher.Match(lines, runs);
    ASSERT_EQ(matches.size(), 8U);
    EXPECT_EQ(matches[0].Place, TPlace::InPlace);
    EXPECT_EQ(matches[1].Place, TPlace::InPlace);
    EXPECT_EQ(matches[1].Left, 42);
    // A justified line's words stand far apart: the run to its right goes on with it.
    EXPECT_EQ(matches[2].Place, TPlace::InPlace);
    EXPECT_EQ(matches[3].Place, TPlace::InPlace);
    EXPECT_EQ(matches[4].Place, TPlace::Missing);
    EXPECT_EQ(matches[5].Place, TPlace::InPlace);
    EXPECT_EQ(matches[6].Place, TPlace::InPlace);
    EXPECT_EQ(matches[7].Place, TPlace::Missing);
}

} // namespace
