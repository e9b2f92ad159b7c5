/*
 * Checks which find and stop requests TCEFPageFinder sends for a series of searches, by comparing
 * a written log of them in order. The finder remembers the last text, which decides whether a call
 * continues a find or starts a new one under the next identifier.
 */
#include <vector>

#include <QStringList>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "webtabs/CEFPageFinder.h"

namespace {

using namespace Qt::StringLiterals;

// The finder over a browser that writes down what it is asked.
struct TRecordingFinder {
    // Declared before Finder, whose functions write to it through this, so it exists for as long
    // as they can run. A copy of the struct would still log into the original.
    QStringList Calls;
    TCEFPageFinder Finder {
        [this](int32_t aID, const QString& aText, bool aForward, bool aFindNext) {
            // The three texts go into one arg call, so a searched text that itself contains
            // something like %3 is not filled in again.
            Calls << QStringLiteral("find %1 %2 %3 %4")
                         .arg(aID)
                         .arg(aText, aForward ? QStringLiteral("forward") : QStringLiteral("backward"),
                              aFindNext ? QStringLiteral("next") : QStringLiteral("new"));
        },
        [this] { Calls << QStringLiteral("stop"); }};
};

TEST(CEFPageFinder, ANewTextStartsANewFindAndTheSameTextContinuesIt) {
    struct TStep {
        QString Text;
        bool Forward;
    };
    struct TCase {
        const char* Name;
        std::vector<TStep> Steps;
        QStringList Calls;
    };
    // The direction plays no part in whether a find continues. Stop is sent only while results are
    // showing: in the last row the first empty text stops them and the second sends nothing.
    const TCase cases[] = {
        {.Name = "the same text twice",
         .Steps = {{u"word"_s, true}, {u"word"_s, true}},
         .Calls = {u"find 1 word forward new"_s, u"find 1 word forward next"_s}},
        {.Name = "backward continues the find",
         .Steps = {{u"word"_s, true}, {u"word"_s, false}},
         .Calls = {u"find 1 word forward new"_s, u"find 1 word backward next"_s}},
        {.Name = "another text stops the shown results and takes the next identifier",
         .Steps = {{u"one"_s, true}, {u"two"_s, true}},
         .Calls = {u"find 1 one forward new"_s, u"stop"_s, u"find 2 two forward new"_s}},
        {.Name = "an empty text asks nothing", .Steps = {{QString(), true}}, .Calls = {}},
        {.Name = "emptying the text stops the shown results",
         .Steps = {{u"one"_s, true}, {QString(), true}, {QString(), true}},
         .Calls = {u"find 1 one forward new"_s, u"stop"_s}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingFinder browser;
        for (const TStep& step : c.Steps)
            browser.Finder.FindInPage(step.Text, step.Forward);
        EXPECT_EQ(browser.Calls, c.Calls);
    }
}

TEST(CEFPageFinder, ResetForgetsTheTextSoTheSameTextIsANewFindAgain) {
    TRecordingFinder browser;
    browser.Finder.FindInPage(u"word"_s, true);
    browser.Finder.Reset();
    EXPECT_TRUE(browser.Finder.LastSearch().isEmpty());
    EXPECT_FALSE(browser.Finder.ShowingResults());
    browser.Finder.FindInPage(u"word"_s, true);
    // Reset forgets the text but not the count, so the same word comes back as find 2. The single
    // stop shows that results already cleared are not stopped again by the next find.
    const QStringList expected {u"find 1 word forward new"_s, u"stop"_s, u"find 2 word forward new"_s};
    EXPECT_EQ(browser.Calls, expected);
}

} // namespace
