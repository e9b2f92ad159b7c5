// Feeds of real-world shapes read into articles, and the documents that must be refused.
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "core/text/FeedDate.h"
#include "core/text/StringHash.h"
#include "resources/FeedParser.h"
#include "support/Printers.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr TDateTime LastModified = 45000.25;

QString Fixture(const char* aName) {
    QFile file(TestPath(FEED_FIXTURES "/") + QString::fromLatin1(aName));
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
    EXPECT_EQ(parser.Channel().ImgInfo.URL, u"https://blog.example/logo.png"_s) << "an address, resolved too";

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
        {.Name = "ExternalParameterEntity",
         .Text = u"<!DOCTYPE rss [<!ENTITY % p SYSTEM \"http://evil.example/x.dtd\"> %p;]>"
                 "<rss><channel><item><title>t</title></item></channel></rss>"_s},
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

// The one article of a feed, or null (and a failure) when the feed is refused or has another count.
const TFeedItem* OnlyItem(TFeedParser& aParser, const QString& aText, const QString& aBaseURI = QString()) {
    if (!aParser.Parse(aText, aBaseURI, LastModified, 1)) {
        ADD_FAILURE() << "refused: " << aParser.ErrorText().toStdString();
        return nullptr;
    }
    if (aParser.Items().size() != 1) {
        ADD_FAILURE() << aParser.Items().size() << " articles";
        return nullptr;
    }
    return &aParser.Items()[0];
}

QString AtomFeedOf(const QString& aEntries) {
    return u"<feed xmlns=\"http://www.w3.org/2005/Atom\">"_s + aEntries + u"</feed>"_s;
}

QString AtomFeed(const QString& aEntry, const QString& aFeedAttributes = QString()) {
    return u"<feed xmlns=\"http://www.w3.org/2005/Atom\""_s + aFeedAttributes +
           u"><entry><title>T</title>"_s + aEntry + u"</entry></feed>"_s;
}

// Atom: the link without rel is the alternate one, and the alternate link is the article's whatever
// comes before it; relative addresses resolve against every xml:base in force, then the feed's own.
TEST(FeedParser, AtomEntryLinks) {
    struct {
        const char* Name;
        QString Entry;
        QString FeedAttributes;
        QString Link;
    } const cases[] = {
        {.Name = "RelMissingIsAlternate",
         .Entry =
             u"<link rel=\"self\" href=\"https://x.example/self\"/><link href=\"https://x.example/page\"/>"_s,
         .Link = u"https://x.example/page"_s},
        {.Name = "AlternateAfterOtherRelations",
         .Entry = u"<link rel=\"edit\" href=\"/edit/1\"/><link rel=\"enclosure\" href=\"/a.mp3\"/>"
                  "<link rel=\"alternate\" type=\"text/html\" href=\"/posts/1\"/>"_s,
         .Link = u"https://x.example/posts/1"_s},
        {.Name = "AlternateAsRelationAddress",
         .Entry = u"<link rel=\"related\" href=\"/r\"/>"
                  "<link rel=\"http://www.iana.org/assignments/relation/alternate\" href=\"/p\"/>"_s,
         .Link = u"https://x.example/p"_s},
        {.Name = "RelativeToTheFeedsAddress",
         .Entry = u"<link href=\"../posts/2\"/>"_s,
         .Link = u"https://x.example/posts/2"_s},
        {.Name = "RelativeToNestedBases",
         .Entry = u"<link xml:base=\"2024/\" href=\"post\"/>"_s,
         .FeedAttributes = u" xml:base=\"/blog/\""_s,
         .Link = u"https://x.example/blog/2024/post"_s},
        {.Name = "AbsoluteBaseOnTheLink",
         .Entry = u"<link xml:base=\"https://o.example/a/\" href=\"b\"/>"_s,
         .Link = u"https://o.example/a/b"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFeedParser parser;
        const TFeedItem* item =
            OnlyItem(parser, AtomFeed(c.Entry, c.FeedAttributes), u"https://x.example/feeds/atom.xml"_s);
        if (item == nullptr)
            continue;
        EXPECT_EQ(item->Link, c.Link);
    }
}

TEST(FeedParser, AtomFeedLinkAndLogo) {
    TFeedParser parser;
    ASSERT_TRUE(parser.Parse(u"<feed xmlns=\"http://www.w3.org/2005/Atom\" xml:base=\"/blog/\">"
                             "<link rel=\"self\" href=\"atom.xml\"/><link href=\"./\"/>"
                             "<logo>img/logo.png</logo></feed>"_s,
                             u"https://x.example/feeds/atom.xml"_s, LastModified, 1));
    EXPECT_EQ(parser.Channel().Link, u"https://x.example/blog/"_s) << "the alternate link, not self";
    EXPECT_EQ(parser.Channel().ImgInfo.URL, u"https://x.example/blog/img/logo.png"_s);
}

// Atom title, summary and content by their type: text is escaped into HTML, html is taken as it is
// once its escapes are read, xhtml is the markup inside its div, which is not part of the text.
TEST(FeedParser, AtomTextConstructs) {
    struct {
        const char* Name;
        QString Type;
        QString Body;
        QString HTML;
        QString Plain;
    } const cases[] = {
        {.Name = "TextByDefault",
         .Body = u"a &lt;b&gt; &amp; c"_s,
         .HTML = u"a &lt;b&gt; &amp; c"_s,
         .Plain = u"a <b> & c"_s},
        {.Name = "TextNamed",
         .Type = u" type=\"text\""_s,
         .Body = u"a &lt;b&gt;"_s,
         .HTML = u"a &lt;b&gt;"_s,
         .Plain = u"a <b>"_s},
        {.Name = "HTMLEscaped",
         .Type = u" type=\"html\""_s,
         .Body = u"&lt;p&gt;x &amp;amp; y&lt;/p&gt;"_s,
         .HTML = u"<p>x &amp; y</p>"_s,
         .Plain = u"x & y"_s},
        {.Name = "HTMLInCDATAThenEscaped",
         .Type = u" type=\"html\""_s,
         .Body = u"<![CDATA[<p>a <i>b</i>]]>&lt;/p&gt;"_s,
         .HTML = u"<p>a <i>b</i></p>"_s,
         .Plain = u"a b"_s},
        {.Name = "XHTMLWithoutItsDiv",
         .Type = u" type=\"xhtml\""_s,
         .Body = u"<div xmlns=\"http://www.w3.org/1999/xhtml\">x &amp; <b>y</b></div>"_s,
         .HTML = u"x &amp; <b>y</b>"_s,
         .Plain = u"x & y"_s},
        {.Name = "XHTMLDivAmidBlanks",
         .Type = u" type=\"xhtml\""_s,
         .Body = u"\n  <div xmlns=\"http://www.w3.org/1999/xhtml\"><p>t</p></div>\n"_s,
         .HTML = u"<p>t</p>"_s,
         .Plain = u"t"_s},
        {.Name = "XHTMLEmptyElements",
         .Type = u" type=\"xhtml\""_s,
         .Body =
             u"<div xmlns=\"http://www.w3.org/1999/xhtml\"><a id=\"top\"/>x<span></span>y<br/><img src=\"i.png\"/></div>"_s,
         .HTML = u"<a id=\"top\"></a>x<span></span>y<br/><img src=\"i.png\"/>"_s,
         .Plain = u"xy"_s},
        {.Name = "XHTMLWithAPrefix",
         .Type = u" type=\"xhtml\""_s,
         .Body = u"<h:div xmlns:h=\"http://www.w3.org/1999/xhtml\"><h:p>x<h:br/>y</h:p></h:div>"_s,
         .HTML = u"<p>x<br/>y</p>"_s,
         .Plain = u"xy"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString entry = u"<summary"_s + c.Type + u'>' + c.Body + u"</summary><content"_s + c.Type +
                              u'>' + c.Body + u"</content>"_s;
        const QString feed = u"<feed xmlns=\"http://www.w3.org/2005/Atom\"><entry><title"_s + c.Type + u'>' +
                             c.Body + u"</title>"_s + entry + u"</entry></feed>"_s;
        TFeedParser parser;
        const TFeedItem* item = OnlyItem(parser, feed);
        if (item == nullptr)
            continue;
        EXPECT_EQ(item->Title_raw, c.HTML);
        EXPECT_EQ(item->Title, c.Plain);
        EXPECT_EQ(item->Description_raw, c.HTML);
        EXPECT_EQ(item->Description, c.Plain);
        EXPECT_EQ(item->Contents, c.HTML);
    }
}

// An item needs some text: RSS a title or a description, Atom, whose title may be empty, content too.
TEST(FeedParser, ArticlesNeedText) {
    struct {
        const char* Name;
        QString Text;
        size_t Articles;
    } const cases[] = {
        {.Name = "AtomContentOnly",
         .Text = AtomFeedOf(u"<entry><title/><content>Just a note</content></entry>"_s),
         .Articles = 1},
        {.Name = "AtomPictureOnly",
         .Text = AtomFeedOf(
             u"<entry><title/><content type=\"html\">&lt;img src=\"p.jpg\"&gt;</content></entry>"_s),
         .Articles = 1},
        {.Name = "AtomBlankContent",
         .Text = AtomFeedOf(u"<entry><title/><content> </content></entry>"_s),
         .Articles = 0},
        {.Name = "RSSEncodedContentOnly",
         .Text = u"<rss xmlns:c=\"http://purl.org/rss/1.0/modules/content/\"><channel><item>"
                 "<c:encoded>x</c:encoded></item></channel></rss>"_s,
         .Articles = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFeedParser parser;
        EXPECT_TRUE(parser.Parse(c.Text, QString(), LastModified, 1)) << parser.ErrorText().toStdString();
        EXPECT_EQ(parser.Items().size(), c.Articles);
    }
}

// Elements are told by their namespace, whatever prefix the document binds to it.
TEST(FeedParser, ElementsByNamespace) {
    constexpr const char* Date = "2003-06-10T04:00:00Z";
    struct {
        const char* Name;
        QString Text;
        QString Title;
        QString Contents;
        const char* Date; // null: the feed's own date
    } const cases[] = {
        {.Name = "AtomWithAPrefix",
         .Text = u"<a:feed xmlns:a=\"http://www.w3.org/2005/Atom\"><a:entry><a:title>T</a:title>"
                 "<a:updated>2003-06-10T04:00:00Z</a:updated><a:content type=\"html\">&lt;p&gt;c&lt;/p&gt;"
                 "</a:content></a:entry></a:feed>"_s,
         .Title = u"T"_s,
         .Contents = u"<p>c</p>"_s,
         .Date = Date},
        {.Name = "RDFWithOtherPrefixes",
         .Text = u"<r:RDF xmlns:r=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
                 "xmlns:rss=\"http://purl.org/rss/1.0/\" xmlns:d=\"http://purl.org/dc/elements/1.1/\">"
                 "<rss:item r:about=\"https://n.example/a\"><rss:title>T</rss:title>"
                 "<d:date>2003-06-10T04:00:00Z</d:date></rss:item></r:RDF>"_s,
         .Title = u"T"_s,
         .Date = Date},
        {.Name = "RDFWithAnotherDefaultNamespace",
         .Text = u"<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
                 u"xmlns=\"http://purl.org/rss/1.0\">"
                 "<item rdf:about=\"https://n.example/a\"><title>T</title></item></rdf:RDF>"_s,
         .Title = u"T"_s},
        {.Name = "DublinCoreDateInRSS2",
         .Text = u"<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel><item>"
                 "<title>T</title><dc:date>2003-06-10T04:00:00Z</dc:date></item></channel></rss>"_s,
         .Title = u"T"_s,
         .Date = Date},
        {.Name = "EncodedContentInRSS2",
         .Text = u"<rss version=\"2.0\" xmlns:c=\"http://purl.org/rss/1.0/modules/content/\"><channel><item>"
                 "<title>T</title><description>short</description>"
                 "<c:encoded><![CDATA[<p>Full</p>]]></c:encoded></item></channel></rss>"_s,
         .Title = u"T"_s,
         .Contents = u"<p>Full</p>"_s},
        {.Name = "EncodedContentInRDF",
         .Text =
             u"<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
             "xmlns=\"http://purl.org/rss/1.0/\" xmlns:content=\"http://purl.org/rss/1.0/modules/content/\">"
             "<item rdf:about=\"https://n.example/a\"><title>T</title>"
             "<content:encoded>&lt;p&gt;Full&lt;/p&gt;</content:encoded></item></rdf:RDF>"_s,
         .Title = u"T"_s,
         .Contents = u"<p>Full</p>"_s},
        {.Name = "ContentPrefixOfAnotherNamespace",
         .Text = u"<rss xmlns:content=\"http://example.org/other\"><channel><item><title>T</title>"
                 "<content:encoded>x</content:encoded></item></channel></rss>"_s,
         .Title = u"T"_s},
        {.Name = "TitleOfAnotherNamespace",
         .Text = u"<rss><channel><item><title xmlns=\"http://search.yahoo.com/mrss/\">Media</title>"
                 "<title>T</title></item></channel></rss>"_s,
         .Title = u"T"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFeedParser parser;
        const TFeedItem* item = OnlyItem(parser, c.Text);
        if (item == nullptr)
            continue;
        EXPECT_EQ(item->Title, c.Title);
        EXPECT_EQ(item->Contents, c.Contents);
        EXPECT_EQ(item->Date,
                  c.Date == nullptr ? LastModified : ParseW3CDateTime(QString::fromLatin1(c.Date)));
    }
}

// RSS 2.0: a guid is a permalink unless isPermaLink says false, and then it is the article's link
// when the item has no link of its own.
TEST(FeedParser, RSSGuidPermalinks) {
    struct {
        const char* Name;
        QString Item;
        QString Link;
        QString Guid;
    } const cases[] = {
        {.Name = "PermalinkByDefault",
         .Item = u"<guid>https://x.example/p/1</guid>"_s,
         .Link = u"https://x.example/p/1"_s,
         .Guid = u"https://x.example/p/1"_s},
        {.Name = "PermalinkNamed",
         .Item = u"<guid isPermaLink=\"true\"> https://x.example/p/2 </guid>"_s,
         .Link = u"https://x.example/p/2"_s,
         .Guid = u"https://x.example/p/2"_s},
        {.Name = "NoPermalink",
         .Item = u"<guid isPermaLink=\"false\">https://x.example/p/3</guid>"_s,
         .Guid = u"https://x.example/p/3"_s},
        {.Name = "LinkElementWins",
         .Item = u"<guid>https://x.example/g</guid><link>https://x.example/l</link>"_s,
         .Link = u"https://x.example/l"_s,
         .Guid = u"https://x.example/g"_s},
        {.Name = "GuidThatIsNoWebAddress", .Item = u"<guid>12345</guid>"_s, .Guid = u"12345"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFeedParser parser;
        const TFeedItem* item = OnlyItem(parser, u"<rss version=\"2.0\"><channel><item><title>T</title>"_s +
                                                     c.Item + u"</item></channel></rss>"_s);
        if (item == nullptr)
            continue;
        EXPECT_EQ(item->Link, c.Link);
        EXPECT_EQ(item->guid, c.Guid);
    }
}

// Stored articles are known by their hash: a link read from the guid adds nothing the guid does not,
// so an article hashes as it did before its guid was read as a link.
TEST(FeedParser, PermalinkLeavesTheHashAsTheGuidGaveIt) {
    const auto hash = [](const QString& aGuid) {
        TFeedParser parser;
        EXPECT_TRUE(
            parser.Parse(u"<rss><channel><item><title>T</title>"_s + aGuid + u"</item></channel></rss>"_s,
                         QString(), LastModified, 1));
        return parser.Items().size() == 1 ? parser.Items()[0].Hash : 0;
    };
    const uint64_t permalink = hash(u"<guid>https://x.example/p/1</guid>"_s);
    EXPECT_NE(permalink, 0u);
    EXPECT_EQ(permalink, hash(u"<guid isPermaLink=\"false\">https://x.example/p/1</guid>"_s));
}

// What XML allows is read: character references, CDATA, a byte-order mark and a declaration of the
// bytes' encoding in front of the already decoded text, and a document type that is never loaded.
TEST(FeedParser, ReadsWhatXMLAllows) {
    struct {
        const char* Name;
        QString Text;
        QString TitleRaw;
        QString Title;
    } const cases[] = {
        {.Name = "CharacterReferences",
         .Text = u"<rss><channel><item><title>Caf&#233; &#x1F600;</title></item></channel></rss>"_s,
         .TitleRaw = u"Café \U0001F600"_s,
         .Title = u"Café \U0001F600"_s},
        {.Name = "CDATAMarkup",
         .Text = u"<rss><channel><item><title><![CDATA[A & B <i>c</i>]]></title></item></channel></rss>"_s,
         .TitleRaw = u"A & B <i>c</i>"_s,
         .Title = u"A & B c"_s},
        {.Name = "ByteOrderMark",
         .Text =
             u"\uFEFF<?xml version=\"1.0\"?><rss><channel><item><title>T</title></item></channel></rss>"_s,
         .TitleRaw = u"T"_s,
         .Title = u"T"_s},
        {.Name = "Windows1252Declaration",
         .Text = u"<?xml version=\"1.0\" encoding=\"windows-1252\"?><rss><channel><item><title>\u201CT\u201D"
                 "</title></item></channel></rss>"_s,
         .TitleRaw = u"\u201CT\u201D"_s,
         .Title = u"\u201CT\u201D"_s},
        {.Name = "ExternalDocumentType",
         .Text = u"<!DOCTYPE rss SYSTEM \"http://evil.example/rss.dtd\"><rss><channel><item>"
                 "<title>a&nbsp;b</title></item></channel></rss>"_s,
         .TitleRaw = u"a\u00A0b"_s,
         .Title = u"a\u00A0b"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFeedParser parser;
        const TFeedItem* item = OnlyItem(parser, c.Text);
        if (item == nullptr)
            continue;
        EXPECT_EQ(item->Title_raw, c.TitleRaw);
        EXPECT_EQ(item->Title, c.Title);
    }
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
