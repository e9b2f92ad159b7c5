// Feeds nobody here wrote: the RSS and Atom files captured from real sites that a package of this
// machine's image ships (a character-set detector's samples, each naming its true encoding in an
// "Expect:" comment). Each is read as a feed answer is, in the encoding it declares; the page of
// each of its items, made safe, holds no script, handler or outside address that loads by itself.
// The captures cut short, those that declare entities and the few that are not XML are refused.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "feeds/FeedPageSanitizer.h"
#include "resources/FeedResourceElement.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

// Complete documents that are no XML: a bare "&" in an address, a control character, an
// attribute inside an entity reference.
const QStringList NotXML = {u"Big5/coolloud.org.tw.xml"_s, u"CP949/ricanet.com.xml"_s,
                            u"iso-8859-2-hungarian/honositomuhely.hu.xml"_s};

// RSS 0.91 with its items beside the channel, not in it: read, but what they hold is not taken.
const QStringList ItemsBesideTheChannel = {u"IBM866/greek.ru.xml"_s, u"KOI8-R/greek.ru.xml"_s};

struct TRealFeed {
    QString Name; // below the samples' folder
    QByteArray Bytes;
    // Whether the feed must read: complete, without entity declarations, and XML.
    bool Readable = false;
};

// The root of a feed in any of the three formats, as the first bytes show it.
bool LooksLikeFeed(const QByteArray& aBytes) {
    const QByteArray head = aBytes.left(4096);
    return head.contains("<rss") || head.contains("http://www.w3.org/2005/Atom") ||
           head.contains("http://purl.org/rss/1.0/");
}

std::vector<TRealFeed> RealFeeds() {
    static const QRegularExpression expect(u"Expect: *([A-Za-z0-9_-]+)"_s);
    static const QRegularExpression closed(u"</(rss|rdf:RDF|feed)>\\s*$"_s);
    std::vector<TRealFeed> feeds;
    const QString root = QStringLiteral(REAL_FEEDS_FOLDER);
    QDirIterator it(root, {u"*.xml"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        TRealFeed feed {.Name = path.mid(root.size() + 1), .Bytes = file.readAll()};
        const QString latin = QString::fromLatin1(feed.Bytes);
        const QString encoding = expect.match(latin.left(1024)).captured(1);
        // "MacCyrillic" is no registered encoding name (that is x-mac-cyrillic): such a feed
        // cannot be read in its own encoding.
        if (!LooksLikeFeed(feed.Bytes) || encoding.isEmpty() || encoding == u"MacCyrillic")
            continue;
        feed.Readable =
            closed.match(latin).hasMatch() && !latin.contains(u"<!ENTITY"_s) && !NotXML.contains(feed.Name);
        feeds.push_back(std::move(feed));
    }
    std::ranges::sort(feeds, {}, &TRealFeed::Name);
    return feeds;
}

TEST(RealFeeds, ReadInTheirEncodingsIntoItemsWhosePagesAreSafe) {
    const std::vector<TRealFeed> feeds = RealFeeds();
    if (feeds.empty())
        GTEST_SKIP() << "no captured feeds under " << REAL_FEEDS_FOLDER;
    const TScopedLookupLists tables(TScopedLookupLists::TTables::NamesAndMimeTypes);
    // What no page shown may hold: script, handlers, dangerous schemes, and what loads by itself.
    const QRegularExpression unsafe(
        uR"(<script|<iframe|<object|<embed|\son[a-z]+\s*=|javascript:|vbscript:|<img[^>]*src="https?:)"_s,
        QRegularExpression::CaseInsensitiveOption);
    int read = 0;
    int items = 0;
    for (const TRealFeed& feed : feeds) {
        SCOPED_TRACE(feed.Name.toStdString());
        TFeedResourceElement element(1);
        ASSERT_TRUE(element.LoadFromStream(feed.Bytes));
        element.SetContentType(u"text/xml"_s);
        element.ProcessElement();
        EXPECT_EQ(element.Status() == TResourceElement::OK, feed.Readable);
        if (!ItemsBesideTheChannel.contains(feed.Name))
            EXPECT_EQ(!element.Items().empty(), feed.Readable);
        read += feed.Readable ? 1 : 0;
        for (const TFeedItem& item : element.Items()) {
            ++items;
            EXPECT_FALSE(item.Title.isEmpty() && item.Description.isEmpty());
            EXPECT_FALSE(item.Title.contains(u'\uFFFD')) << "a wrong encoding: " << item.Title.toStdString();
            const QString page = TFeedPageSanitizer::Sanitize(item.HTML);
            const QRegularExpressionMatch found = unsafe.match(page);
            EXPECT_FALSE(found.hasMatch()) << found.captured().toStdString();
        }
    }
    // Some hundreds of feeds in seventeen encodings, most of them with several items.
    EXPECT_GT(read, 150);
    EXPECT_GT(items, 5 * read);
}

} // namespace
