// What the head scan of a Chromium page makes of the links its script reports: feeds and icons made
// absolute against the page's own address (or its BASE), only web addresses kept.

#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "webtabs/CEFPageScan.h"

namespace {

using namespace Qt::StringLiterals;

// Builds one link as the page's script reports it. All five keys are present in each map, with an
// empty string for whatever the caller leaves out.
QVariantMap Link(const QString& aRel, const QString& aHref, const QString& aType = {},
                 const QString& aTitle = {}, const QString& aSizes = {}) {
    return {
        {u"rel"_s, aRel}, {u"href"_s, aHref}, {u"type"_s, aType}, {u"title"_s, aTitle}, {u"sizes"_s, aSizes}};
}

// FeedURIs and FeedTitles run in parallel: the title at an index belongs to the address at the
// same index.
struct TScanRow {
    const char* Name;
    QVariantList Links;
    QString Base;
    QStringList FeedURIs;
    QStringList FeedTitles;
    QString SmallIcon;
    QString LargeIcon;
};

} // namespace

// Each row goes through Take with the same page address, so only the links and the base make the
// difference.
TEST(CEFPageScan, ReportedLinksBecomeTheTabsFeedsAndIcons) {
    const TScopedLookupLists tables;
    const QString page = u"https://news.test/section/today.html"_s;
    const QString rss = u"application/rss+xml"_s;
    const TScanRow rows[] = {
        {"RelativeFeedsAgainstThePage",
         {Link(u"alternate"_s, u"feed.xml"_s, rss, u"Today"_s),
          Link(u"Alternate"_s, u"/atom"_s, u"application/atom+xml"_s, u"All"_s)},
         {},
         {u"https://news.test/section/feed.xml"_s, u"https://news.test/atom"_s},
         {u"Today"_s, u"All"_s},
         {},
         {}},
        {"ABaseMovesTheAddresses",
         {Link(u"alternate"_s, u"feed.xml"_s, rss, u"Today"_s), Link(u"icon"_s, u"i.ico"_s)},
         u"/static/"_s,
         {u"https://news.test/static/feed.xml"_s},
         {u"Today"_s},
         u"https://news.test/static/i.ico"_s,
         u"https://news.test/static/i.ico"_s},
        {"SizesChooseTheSmallAndTheLargeIcon",
         {Link(u"apple-touch-icon"_s, u"/touch.png"_s, {}, {}, u"180x180"_s),
          Link(u"icon"_s, u"/32.png"_s, {}, {}, u"32x32"_s),
          Link(u"shortcut icon"_s, u"/16.png"_s, {}, {}, u"16x16"_s)},
         {},
         {},
         {},
         u"https://news.test/16.png"_s,
         u"https://news.test/touch.png"_s},
        {"OnlyWebAddressesAreKept",
         {Link(u"alternate"_s, u"javascript:alert(1)"_s, rss, u"Bad"_s),
          Link(u"icon"_s, u"file:///etc/passwd"_s),
          Link(u"alternate"_s, u"https://other.test/f"_s, rss, u"Other"_s)},
         {},
         {u"https://other.test/f"_s},
         {u"Other"_s},
         {},
         {}},
        {"OtherLinksAreNoFeeds",
         {Link(u"stylesheet"_s, u"a.css"_s, u"text/css"_s),
          Link(u"alternate"_s, u"print.html"_s, u"text/html"_s)},
         {},
         {},
         {},
         {},
         {}},
    };
    // All four results are compared in every row, so a row with empty fields also proves that
    // nothing was reported by mistake.
    for (const TScanRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const TPageHeadLinks::TResult result = TCEFPageScan::Take(row.Links, row.Base, page);
        EXPECT_EQ(result.FeedURIs, row.FeedURIs);
        EXPECT_EQ(result.FeedTitles, row.FeedTitles);
        EXPECT_EQ(result.SmallIcon, row.SmallIcon);
        EXPECT_EQ(result.LargeIcon, row.LargeIcon);
    }
}

TEST(CEFPageScan, AReportOfManyLinksIsCutAtTheLimit) {
    const TScopedLookupLists tables;
    QVariantList links;
    // Ten links more than the limit, each with its own number, so that the result shows which of
    // them were dropped.
    for (int i = 0; i < TCEFPageScan::MaxLinks + 10; ++i)
        links << Link(u"alternate"_s, u"/f%1"_s.arg(i), u"application/rss+xml"_s);
    const TPageHeadLinks::TResult result = TCEFPageScan::Take(links, {}, u"http://h.test/"_s);
    EXPECT_EQ(result.FeedURIs.size(), TCEFPageScan::MaxLinks);
    // The last feed kept has the number MaxLinks - 1: links are taken from the front in their
    // order, and the surplus at the end is what goes.
    EXPECT_EQ(result.FeedURIs.back(), u"http://h.test/f%1"_s.arg(TCEFPageScan::MaxLinks - 1));
}
