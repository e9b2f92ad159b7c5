// Media query lists read and asked against a viewport: the features of media queries level 3,
// "and", "not", "only", comma lists, and the queries that cannot be read.
#include <gtest/gtest.h>

#include "engine/css/MediaQueryList.h"
#include "engine/css/ValueCodes.h"

namespace {

struct TQueryCase {
    const char16_t* List;
    bool Wide;   // holds in an 800 x 600 screen view
    bool Narrow; // holds in a 400 x 600 screen view of two device pixels per CSS pixel
};

const TQueryCase Cases[] = {
    {u"(max-width: 600px)", false, true},
    {u"(min-width: 600px)", true, false},
    {u"(max-width: 800px)", true, true},
    {u"(width: 800px)", true, false},
    {u"(width)", true, true},
    {u"(min-width: 0)", true, true},
    {u"(max-width: 37.5em)", false, true},
    {u"(max-width: 6.25in)", false, true},
    {u"(min-height: 600px) and (max-height: 600px)", true, true},
    {u"screen and (max-width: 600px)", false, true},
    {u"SCREEN AND (MAX-WIDTH:600PX)", false, true},
    {u"print and (max-width: 600px)", false, false},
    {u"only screen", true, true},
    {u"only screen and (min-width: 600px)", true, false},
    {u"not screen and (min-width: 600px)", false, true},
    {u"not print", true, true},
    {u"not (min-width: 600px)", false, true},
    {u"print, (max-width: 600px)", false, true},
    {u"(min-width: 2000px), screen", true, true},
    {u"(orientation: landscape)", true, false},
    {u"(orientation: portrait)", false, true},
    {u"(min-aspect-ratio: 4/3)", true, false},
    {u"(max-aspect-ratio: 1 / 1)", false, true},
    {u"(min-resolution: 2dppx)", false, true},
    {u"(max-resolution: 96dpi)", true, false},
    {u"(min-resolution: 150dpi)", false, true},
    {u"(color)", true, true},
    {u"(min-color: 4)", true, true},
    {u"(monochrome)", false, false},
    {u"(grid)", false, false},
    {u"all and (min-width: 600px)", true, false},
    // Queries that cannot be read hold nowhere, negated or not, and leave the list's others.
    {u"(max-wibble: 600px)", false, false},
    {u"not (max-wibble: 600px)", false, false},
    {u"(max-wibble: 1px), (min-width: 1px)", true, true},
    {u"(max-width: -1px)", false, false},
    {u"(max-width: 600)", false, false},
    {u"(min-orientation: portrait)", false, false},
    {u"screen and", false, false},
    {u"screen (max-width: 600px)", false, false},
    {u"(max-width: 600px", false, false},
    {u"only", false, false},
    {u"only (min-width: 1px)", false, false},
    {u"screen, ", true, true},
    // An unknown media type is no medium of the view; negated, it is any other.
    {u"wibble and (min-width: 1px)", false, false},
    {u"not wibble", true, true},
};

TEST(MediaQueryList, HoldsInTheViewsItAsksFor) {
    const TMediaEnvironment wide {MediaCode::Screen, 800, 600, 1};
    const TMediaEnvironment narrow {MediaCode::Screen, 400, 600, 2};
    for (const TQueryCase& c : Cases) {
        const QString text = QString::fromUtf16(c.List);
        SCOPED_TRACE(text.toStdString());
        const TMediaQueryList list(text);
        EXPECT_EQ(list.Matches(wide), c.Wide);
        EXPECT_EQ(list.Matches(narrow), c.Narrow);
    }
}

TEST(MediaQueryList, OnlyListsWithFeaturesOrKeywordsAreQueries) {
    EXPECT_TRUE(TMediaQueryList::IsQueryText(QStringLiteral("(max-width: 1px)")));
    EXPECT_TRUE(TMediaQueryList::IsQueryText(QStringLiteral("print, only screen")));
    EXPECT_TRUE(TMediaQueryList::IsQueryText(QStringLiteral("not print")));
    EXPECT_TRUE(TMediaQueryList::IsQueryText(QStringLiteral("screen and color")));
    EXPECT_FALSE(TMediaQueryList::IsQueryText(QStringLiteral("screen, print")));
    EXPECT_FALSE(TMediaQueryList::IsQueryText(QStringLiteral("aural")));
    EXPECT_FALSE(TMediaQueryList::IsQueryText(QString()));
}

} // namespace
