// What a page's head tells its tab: which icon to ask for (the head's icons by their sizes, else the
// server's /favicon.ico for web pages only) and the feeds the head announces.
#include <gtest/gtest.h>

#include <QStringList>

#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentHeadLinks.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/elements/HeadElements.h"

using namespace Qt::StringLiterals;

namespace {

// The lookup tables are global, so they are built once before the first test and freed after the
// last. Inside the tests a plain Address() is this fixture's text-to-TURI helper, while
// TDocumentHeadLinks::Address is the function being tested.
class DocumentHeadLinks : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterEngineLookupLists();
        CreateMimeTypeLists();
        CreateGlobalLookupLists(QString());
    }
    static void TearDownTestSuite() { FreeGlobalLookupLists(); }

    [[nodiscard]] static TURI Address(const QString& aText) {
        TURI uri;
        uri.SetURI(aText);
        return uri;
    }
};

TEST_F(DocumentHeadLinks, TheIconAskedForIsTheHeadsSmallOneElseTheServers) {
    struct TCase {
        const char* Name;
        QStringList Icons;
        QStringList Sizes;
        const char* Base;
        const char* Page;
        const char* Expected;
    };
    const TCase cases[] = {
        {"AnIconWithoutSizes",
         {u"/i.png"_s},
         {u""_s},
         "http://h/dir/",
         "http://h/dir/p.html",
         "http://h/i.png"},
        {"RelativeToTheBase",
         {u"i.png"_s},
         {u""_s},
         "http://cdn/b/",
         "http://h/p.html",
         "http://cdn/b/i.png"},
        {"TheSmallOneBeforeALargerFirst",
         {u"big.png"_s, u"small.png"_s},
         {u"64x64"_s, u"16x16"_s},
         "http://h/",
         "http://h/",
         "http://h/small.png"},
        {"TheFirstWhenNoneIsSmall",
         {u"a.png"_s, u"b.png"_s},
         {u"32x32"_s, u"64x64"_s},
         "http://h/",
         "http://h/",
         "http://h/a.png"},
        {"NoIconOnAWebPage", {}, {}, "https://h:8443/x/", "https://h:8443/x/p", "https://h:8443/favicon.ico"},
        {"NoIconOnALocalFile", {}, {}, "file:///tmp/", "file:///tmp/p.html", ""},
        {"ALocalPagesOwnIcon",
         {u"i.png"_s},
         {u""_s},
         "file:///tmp/",
         "file:///tmp/p.html",
         "file:///tmp/i.png"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TDocumentHeadLinks::Address(c.Icons, c.Sizes, Address(QString::fromLatin1(c.Base)),
                                              Address(QString::fromLatin1(c.Page))),
                  QString::fromLatin1(c.Expected))
            << c.Name;
}

TEST_F(DocumentHeadLinks, TheHeadsFeedsAreKeptWithTheirTitles) {
    TDocument document(TDocParameters {}, TDocHost {}, nullptr, u"http://h/news/"_s);
    // The stylesheet link sits between the two feeds to show that it is passed over and does not
    // disturb their order.
    ASSERT_TRUE(document.ParseAndSelectRules(
        u"<html><head><link rel=\"alternate\" type=\"application/rss+xml\" title=\"News\" href=\"rss.xml\">"
        "<link rel=\"stylesheet\" href=\"s.css\">"
        "<link rel=\"alternate\" type=\"application/atom+xml\" href=\"/atom\"></head><body></body></html>"_s));
    const auto* head = dynamic_cast<const THEAD_Element*>(document.HEADNode());
    // Read also accepts a null head, so without this stop a failed cast would show up later only
    // as missing feeds.
    ASSERT_NE(head, nullptr);
    TDocumentHeadLinks links;
    // Without a hub there is no icon to wait for.
    EXPECT_FALSE(
        links.Read(head, Address(u"http://h/news/"_s), Address(u"http://h/news/"_s), nullptr, nullptr));
    QStringList titles;
    QStringList addresses;
    links.Feeds(titles, addresses);
    // A feed without a title is named by its address.
    EXPECT_EQ(titles, (QStringList {u"News"_s, u"http://h/atom"_s}));
    EXPECT_EQ(addresses, (QStringList {u"http://h/news/rss.xml"_s, u"http://h/atom"_s}));
    EXPECT_TRUE(links.Icon().isNull());

    // A page without a head has no feeds, whatever the last one had.
    static_cast<void>(
        links.Read(nullptr, Address(u"http://h/"_s), Address(u"http://h/"_s), nullptr, nullptr));
    // Both lists still hold the two entries from the first call, so finding them empty proves that
    // Feeds replaces their content instead of appending, and that Read dropped the feeds it had
    // kept.
    links.Feeds(titles, addresses);
    EXPECT_TRUE(titles.isEmpty());
    EXPECT_TRUE(addresses.isEmpty());
}

} // namespace
