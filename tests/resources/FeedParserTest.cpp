// Feeds of real-world shapes read into articles, and the documents that must be refused.
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "core/text/FeedDate.h"
#include "core/text/StringHash.h"
#include "resources/FeedParser.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

constexpr TDateTime LastModified = 45000.25;

QString Fixture(const char* aName) {
    QFile file(QStringLiteral(FEED_FIXTURES "/") + QString::fromLatin1(aName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

TEST(FeedParser, ReadsAnRSS2FeedWithEnclosuresAndHTMLDescriptions) {
    TFeedParser parser;
    ASSERT_TRUE(
        parser.Parse(Fixture("rss2-enclosures.xml"), u"https://cast.example/feed.xml"_s, LastModified, 9))
        << parser.ErrorText().toStdString();
    const TFeedChannelInfo& channel = parser.Channel();
    EXPECT_EQ(channel.Title, u"Example Cast & Friends"_s);
    EXPECT_EQ(channel.Link, u"https://cast.example/"_s) << "the atom:link is not the channel's link";
    EXPECT_TRUE(channel.ImgInfo.HasInfo);
    EXPECT_EQ(channel.ImgInfo.Width, u"144"_s);

    const auto& items = parser.Items();
    ASSERT_EQ(items.size(), 3u) << "the item without title and description is dropped";

    EXPECT_EQ(items[0].Title_raw, u"Episode 12: Café & code"_s);
    EXPECT_EQ(items[0].Title, u"Episode 12: Café & code"_s);
    EXPECT_EQ(items[0].Description_raw, u"<p>Hello <b>world</b></p><script>alert(1)</script>"_s)
        << "kept as the feed gave it";
    EXPECT_EQ(items[0].Description, u"Hello world"_s) << "no markup and no script in the plain text";
    EXPECT_EQ(items[0].Link, u"https://cast.example/12"_s);
    EXPECT_EQ(items[0].guid, u"cast-12"_s);
    EXPECT_EQ(items[0].Date, ParseRFC822Date(u"Tue, 10 Jun 2003 04:00:00 GMT"_s));
    EXPECT_EQ(items[0].SubscriptionID, 9);
    EXPECT_EQ(items[0].Hash,
              StringHash64(items[0].Title + items[0].Description + items[0].Link + items[0].guid));

    EXPECT_EQ(items[1].Link, u"https://cast.example/11"_s) << "the first link wins";
    EXPECT_EQ(items[1].Description_raw, u"<p>Second <a href=\"https://cast.example/n\">notes</a></p>"_s)
        << "CDATA is taken unchanged";
    EXPECT_EQ(items[1].Description, u"Second notes"_s);
    EXPECT_EQ(items[1].Date, LastModified) << "no date: the feed's own";

    EXPECT_EQ(items[2].Title, u"Only a title"_s);
    EXPECT_EQ(items[2].Date, ParseRFC822Date(u"1 jun 03 04:00 -0500"_s)) << "the first date wins";
}

TEST(FeedParser, ReadsAnRDFFeed) {
    TFeedParser parser;
    ASSERT_TRUE(parser.Parse(Fixture("rdf.xml"), u"https://news.example/rss"_s, LastModified, 1));
    EXPECT_EQ(parser.Channel().Title, u"News Example"_s);
    EXPECT_EQ(parser.Channel().Desc, u"Headlines"_s);
    EXPECT_TRUE(parser.Channel().ImgInfo.HasInfo);
    const auto& items = parser.Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Title, u"First headline"_s);
    EXPECT_EQ(items[0].guid, u"https://news.example/a"_s) << "the item's about attribute";
    EXPECT_EQ(items[0].Date, ParseW3CDateTime(u"2003-06-10T04:00:00Z"_s));
    EXPECT_EQ(items[0].Date, ParseRFC822Date(u"Tue, 10 Jun 2003 04:00:00 GMT"_s))
        << "RDF and RSS 2.0 dates of the same moment agree";
    EXPECT_EQ(items[1].Date, LastModified);
    EXPECT_TRUE(items[1].Description.isEmpty());
}

TEST(FeedParser, ReadsAnAtomFeedWithXHTMLContentAndRelativeLinks) {
    TFeedParser parser;
    ASSERT_TRUE(
        parser.Parse(Fixture("atom-xhtml.xml"), u"https://blog.example/feeds/atom.xml"_s, LastModified, 3))
        << parser.ErrorText().toStdString();
    EXPECT_EQ(parser.Channel().Title, u"A &lt;small&gt; journal"_s) << "text escaped into HTML";
    EXPECT_EQ(parser.Channel().Desc, u"Notes &amp; <em>sketches</em>"_s);
    EXPECT_EQ(parser.Channel().Link, u"https://blog.example/journal/"_s) << "resolved against xml:base";
    EXPECT_EQ(parser.Channel().ImgInfo.URL, u"/logo.png"_s);

    const auto& items = parser.Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Title_raw, u"x &lt; y"_s);
    EXPECT_EQ(items[0].Title, u"x < y"_s);
    EXPECT_EQ(items[0].Link, u"https://blog.example/journal/2024/entry-one"_s);
    EXPECT_EQ(items[0].guid, u"tag:blog.example,2024:1"_s);
    EXPECT_EQ(items[0].Date, ParseW3CDateTime(u"2024-03-01T08:30:00Z"_s)) << "updated, in UTC";
    EXPECT_EQ(items[0].Description_raw, u"<p>Short &amp; sweet</p>"_s);
    EXPECT_EQ(items[0].Description, u"Short & sweet"_s);
    EXPECT_TRUE(items[0].Contents.contains(u"<a href=\"../pics/\">the pictures</a>"_s))
        << items[0].Contents.toStdString();
    EXPECT_TRUE(items[0].Contents.contains(u"<img src=\"pics/one.png\"/>"_s));
    EXPECT_EQ(items[0].Hash, StringHash64(items[0].Title + items[0].Description + items[0].Contents +
                                          items[0].Link + items[0].guid));

    EXPECT_EQ(items[1].Link, u"https://other.example/base/two.html"_s) << "the entry's own xml:base";
    EXPECT_EQ(items[1].Date, LastModified) << "published alone is not the date";
    EXPECT_EQ(items[1].Contents, u"<p>Raw <b>html</b></p>"_s);
    EXPECT_NE(items[0].Hash, items[1].Hash);
}

TEST(FeedParser, ReadsAnOldRSSFeedWithItsDoctypeAndHTMLEntities) {
    TFeedParser parser;
    ASSERT_TRUE(parser.Parse(Fixture("rss091-doctype.xml"), u"http://old.example/rss"_s, LastModified, 1))
        << parser.ErrorText().toStdString();
    ASSERT_EQ(parser.Items().size(), 1u);
    EXPECT_EQ(parser.Items()[0].Title, u"Café opens"_s);
    EXPECT_EQ(parser.Items()[0].Description, u"Coffee\u00A0&\u00A0cake"_s) << "no-break spaces stay";
}

TEST(FeedParser, RefusesWhatIsNoCompleteFeed) {
    struct {
        const char* Name;
        QString Text;
    } const cases[] = {
        {.Name = "EntityBomb", .Text = Fixture("entity-bomb.xml")},
        {.Name = "Truncated", .Text = Fixture("truncated.xml")},
        {.Name = "HTMLRoot", .Text = u"<html><body><p>not a feed</p></body></html>"_s},
        {.Name = "RSSWithoutChannel", .Text = u"<rss version=\"2.0\"><item><title>t</title></item></rss>"_s},
        {.Name = "Empty", .Text = QString()},
        {.Name = "ExternalEntity",
         .Text = u"<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                 "<rss><channel><item><title>&x;</title></item></channel></rss>"_s},
        {.Name = "TooDeep",
         .Text = u"<rss><channel><item><title>"_s + u"<b>"_s.repeated(100) + u"x"_s +
                 u"</b>"_s.repeated(100) + u"</title></item></channel></rss>"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFeedParser parser;
        EXPECT_FALSE(parser.Parse(c.Text, u"https://x.example/"_s, LastModified, 1));
        EXPECT_TRUE(parser.Items().empty());
        EXPECT_FALSE(parser.ErrorText().isEmpty());
    }
}

TEST(FeedParser, RootNamesAndElementNamesIgnoreCase) {
    TFeedParser parser;
    ASSERT_TRUE(
        parser.Parse(u"<RSS><Channel><ITEM><Title>Loud</Title></ITEM></Channel></RSS>"_s, QString(), 0, 1));
    ASSERT_EQ(parser.Items().size(), 1u);
    EXPECT_EQ(parser.Items()[0].Title, u"Loud"_s);
}

// Element names are shared between articles up to a limit; names past it must read the same.
TEST(FeedParser, ArticlesWithMoreElementNamesThanAreSharedAreReadWhole) {
    QString extras;
    for (int i = 0; i < 100; ++i)
        extras += u"<x%1>v</x%1>"_s.arg(i);
    const QString text = u"<rss><channel><item>"_s + extras + u"<title>First</title></item><item>"_s +
                         extras +
                         u"<TITLE>Second</TITLE><link>https://x.example/2</link></item></channel></rss>"_s;
    TFeedParser parser;
    ASSERT_TRUE(parser.Parse(text, QString(), LastModified, 1)) << parser.ErrorText().toStdString();
    ASSERT_EQ(parser.Items().size(), 2u);
    EXPECT_EQ(parser.Items()[0].Title, u"First"_s);
    EXPECT_EQ(parser.Items()[1].Title, u"Second"_s);
    EXPECT_EQ(parser.Items()[1].Link, u"https://x.example/2"_s);
    ASSERT_TRUE(parser.Parse(text, QString(), LastModified, 1)) << "a parser reads a second document too";
    EXPECT_EQ(parser.Items().size(), 2u);
}

TEST(FeedParser, PlainTextOfHTML) {
    struct {
        const char* Name;
        QString HTML;
        QString Plain;
    } const cases[] = {
        {.Name = "Empty", .HTML = QString(), .Plain = QString()},
        {.Name = "TagsAndReferences",
         .HTML = u"<p>a&amp;b &#169; &#x1F600; &eacute;</p>"_s,
         .Plain = u"a&b © \U0001F600 é"_s},
        {.Name = "ScriptStyleAndComments",
         .HTML = u"x<script>var a = '<b>';</script><style>p{}</style><!-- c -->y"_s,
         .Plain = u"xy"_s},
        {.Name = "SpacesCollapse", .HTML = u"  one\t\r\n  two  "_s, .Plain = u"one two"_s},
        {.Name = "LessThanAsText", .HTML = u"1 < 2 &unknown; &"_s, .Plain = u"1 < 2 &unknown; &"_s},
        {.Name = "BadCodePoint", .HTML = u"&#0;&#xD800;"_s, .Plain = u"\uFFFD\uFFFD"_s},
        {.Name = "BreaksOfEveryKind", .HTML = u"a\r\n\r\nb\n\rc\fd"_s, .Plain = u"a b c d"_s},
        {.Name = "ReferencedBreaksAndSpaces", .HTML = u"a&#10;&#13; &#32;b&#9;"_s, .Plain = u"a b"_s},
        {.Name = "NoBreakSpacesAtTheEnds", .HTML = u"&nbsp; x &nbsp;"_s, .Plain = u"x"_s},
        {.Name = "OnlyReferences",
         .HTML = u"&lt;&gt;&amp;&#x1F600;&#x1F600;"_s,
         .Plain = u"<>&\U0001F600\U0001F600"_s},
        {.Name = "OnlyTags", .HTML = u"<p><br/></p>"_s, .Plain = QString()},
        {.Name = "UnclosedTag", .HTML = u"a <b class=\"x\" c"_s, .Plain = u"a"_s},
        {.Name = "UnclosedComment", .HTML = u"a<!-- b"_s, .Plain = u"a"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TFeedParser::HTMLToPlainText(c.HTML), c.Plain);
    }
}

} // namespace
