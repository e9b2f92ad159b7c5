// OPML subscription lists: written and read back, the outline rules of the reader, and the files it
// refuses (entities, deep nesting, addresses that are not web ones).

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "feeds/FeedOPMLFile.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// A fixed time handed to the reader, so that the date it stamps on a folder can be compared
// exactly.
constexpr TDateTime Now = 46000.5;

// The settings besides name and address get values unlike the ones a read subscription is expected
// to have: update is 45 here and 30 after reading, color 0xFF00 and then 0. A setting that leaked
// through the file would therefore show.
TFeedSubscription Subscription(const QString& aName, const QString& aLink) {
    TFeedSubscription subscription;
    subscription.id = 7;
    subscription.FolderID = 3;
    subscription.name = aName;
    subscription.Link = aLink;
    subscription.Unread = 4;
    subscription.update = 45;
    subscription.color = 0xFF00;
    subscription.AnnType = 1;
    return subscription;
}

TFeedFolder Folder(const QString& aName) {
    TFeedFolder folder;
    folder.FID = 2;
    folder.FName = aName;
    return folder;
}

// The body goes between the tags as it stands, without escaping, so a case must bring well-formed
// XML of its own. An unclosed outline would make the whole document fail rather than test a rule.
bool Read(const QString& aBody, TFeedFolder& aFolder) {
    const QString document =
        u"<?xml version=\"1.0\"?><opml version=\"1.0\"><head/><body>"_s + aBody + u"</body></opml>"_s;
    return TFeedOPMLFile::Read(document.toUtf8(), Now, aFolder);
}

// Round trip through a real file. The names hold &, quotes and angle brackets and one address
// holds &, so the tree comes back unchanged only if the writer escapes them and the reader undoes
// it.
TEST(FeedOPMLFile, ASavedTreeReadsBackByNameAndAddressWithDefaultSettings) {
    TFeedFolder root = Folder(u"Root & \"more\""_s);
    TFeedFolder news = Folder(u"News <daily>"_s);
    news.FSubscriptions = {Subscription(u"One"_s, u"http://one.example/rss?a=1&b=2"_s),
                           Subscription(u"Two"_s, u"https://two.example/atom"_s)};
    TFeedFolder inner = Folder(u"Inner"_s);
    inner.FSubscriptions = {Subscription(u"Three"_s, u"http://three.example/"_s)};
    news.FSubFolders.push_back(inner);
    root.FSubFolders.push_back(news);
    root.FSubscriptions = {Subscription(u"Top"_s, u"http://top.example/"_s)};

    QTemporaryDir dir;
    const QString file = dir.filePath(u"list.opml"_s);
    ASSERT_TRUE(TFeedOPMLFile::SaveAsFile(root, file));
    TFeedFolder read;
    // The folder passed in acts as a container: the saved root arrives as a sub-folder of it, and
    // the container's own name is not checked.
    ASSERT_TRUE(TFeedOPMLFile::LoadFromFile(file, Now, read));

    ASSERT_EQ(read.FSubFolders.size(), 1U) << "the saved root becomes one folder";
    const TFeedFolder& back = read.FSubFolders.front();
    EXPECT_EQ(back.FName, root.FName);
    // The date is the time given to LoadFromFile, since the file carries none.
    EXPECT_EQ(back.FDate, Now);
    EXPECT_TRUE(back.FNew);
    ASSERT_EQ(back.FSubscriptions.size(), 1U);
    EXPECT_EQ(back.FSubscriptions[0].name, u"Top"_s);
    ASSERT_EQ(back.FSubFolders.size(), 1U);
    const TFeedFolder& backNews = back.FSubFolders.front();
    EXPECT_EQ(backNews.FName, news.FName);
    ASSERT_EQ(backNews.FSubscriptions.size(), 2U);
    // The size was asserted to be 2 just before; without that, a short list would be indexed past
    // its end here.
    for (size_t i = 0; i < 2; ++i) {
        const TFeedSubscription& s = backNews.FSubscriptions[i];
        EXPECT_EQ(s.name, news.FSubscriptions[i].name);
        EXPECT_EQ(s.Link, news.FSubscriptions[i].Link);
        // 45 was set before saving. The 30 comes from the reader's default, as do the zeros below.
        EXPECT_EQ(s.update, 30U);
        EXPECT_EQ(s.id, 0);
        EXPECT_EQ(s.color, 0U);
        EXPECT_EQ(s.AnnType, 0);
        EXPECT_EQ(s.Unread, 0U);
    }
    ASSERT_EQ(backNews.FSubFolders.size(), 1U);
    // The third level shows that nesting is kept and not flattened: root, news, inner. The at()
    // call throws on an empty list, which gtest reports as a failure instead of reading stray
    // memory.
    EXPECT_EQ(backNews.FSubFolders[0].FSubscriptions.at(0).Link, u"http://three.example/"_s);
}

TEST(FeedOPMLFile, WritesTheOutlineAttributesInOrderAndNothingElse) {
    TFeedFolder root = Folder(u"R"_s);
    root.FSubscriptions = {Subscription(u"N"_s, u"http://n.example/"_s)};
    // The whole start tag is searched for as one string, so a change in attribute order, spacing
    // or the empty htmlUrl fails the test even though an XML parser would see the same data.
    const QString text = QString::fromUtf8(TFeedOPMLFile::Write(root));
    EXPECT_TRUE(text.contains(u"<opml version=\"1.0\">"_s));
    EXPECT_TRUE(text.contains(u"<outline type=\"folder\" title=\"R\" text=\"R\" description=\"R\">"_s));
    EXPECT_TRUE(text.contains(
        u"<outline type=\"rss\" title=\"N\" text=\"N\" xmlUrl=\"http://n.example/\" htmlUrl=\"\"/>"_s));
    // 45 is the update value and 65280 is 0xFF00 in decimal, both set by Subscription. The name
    // and address used here contain neither number, so a hit could come only from a setting
    // written out.
    EXPECT_FALSE(text.contains(u"45"_s)) << "no update interval";
    EXPECT_FALSE(text.contains(u"65280"_s)) << "no colour";
}

TEST(FeedOPMLFile, OutlineRulesOfTheReader) {
    // Folders and Subscriptions count what lies directly in the folder passed in, not what lies
    // deeper. The folder named by its title thus expects 1 and 0, because its feed sits inside
    // that sub-folder.
    struct TCase {
        const char* Name;
        QString Body;
        bool Result;
        int Folders;
        int Subscriptions;
    };
    const TCase cases[] = {
        {"a title stands for a missing text",
         u"<outline type=\"rss\" title=\"T\" xmlUrl=\"http://a.example/\"/><outline type=\"rss\" text=\"K\" xmlUrl=\"http://k.example/\"/>"_s,
         true, 0, 2},
        {"an address without a type is a subscription",
         u"<outline text=\"F\" xmlUrl=\"http://a.example/\"/>"_s, true, 0, 1},
        {"a link outline with an address is a subscription",
         u"<outline type=\"link\" text=\"L\" xmlUrl=\"http://a.example/\" htmlUrl=\"http://a.example/\"/>"_s,
         true, 0, 1},
        {"a folder named only by its title",
         u"<outline title=\"F\"><outline type=\"rss\" text=\"X\" xmlUrl=\"http://x.example/\"/></outline>"_s,
         true, 1, 0},
        {"a link outline goes with its children",
         u"<outline type=\"link\" text=\"L\"><outline type=\"rss\" text=\"X\" xmlUrl=\"http://x.example/\"/></outline>"_s,
         true, 0, 0},
        {"type in any case", u"<outline type=\"FEED\" text=\"A\" xmlUrl=\"https://a.example/\"/>"_s, true, 0,
         1},
        {"a folder without text is skipped with its contents",
         u"<outline type=\"folder\"><outline type=\"rss\" text=\"X\" xmlUrl=\"http://x.example/\"/></outline>"_s,
         true, 0, 0},
        {"a feed's children are not read",
         u"<outline type=\"rss\" text=\"A\" xmlUrl=\"http://a.example/\"><outline type=\"rss\" text=\"B\" xmlUrl=\"http://b.example/\"/></outline>"_s,
         true, 0, 1},
        {"addresses other than web ones are left out",
         u"<outline type=\"rss\" text=\"F\" xmlUrl=\"file:///etc/passwd\"/><outline type=\"rss\" text=\"J\" xmlUrl=\"javascript:x\"/><outline type=\"rss\" text=\"D\" xmlUrl=\"data:,x\"/><outline type=\"rss\" text=\"W\" xmlUrl=\"https://w.example/\"/>"_s,
         true, 0, 1},
        {"an empty body reads nothing", u""_s, false, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFeedFolder folder;
        // The result and the counts are separate matters: a body whose outlines are all dropped
        // still returns true with nothing kept, while a body without outlines returns false.
        EXPECT_EQ(Read(c.Body, folder), c.Result);
        EXPECT_EQ(static_cast<int>(folder.FSubFolders.size()), c.Folders);
        EXPECT_EQ(static_cast<int>(folder.FSubscriptions.size()), c.Subscriptions);
    }
}

// Every subscription of a folder tree as "folder/sub-folder|name|address", folders first.
QStringList Entries(const TFeedFolder& aFolder, const QString& aPath = {}) {
    // The path starts empty and grows by one name per level. A feed at the top gives
    // "|name|address"; one in News below Example Feeds gives "Example Feeds/News|name|address".
    // The folder first passed in does not appear by name.
    QStringList entries;
    for (const TFeedFolder& folder : aFolder.FSubFolders)
        entries += Entries(folder, aPath.isEmpty() ? folder.FName : aPath + u'/' + folder.FName);
    for (const TFeedSubscription& subscription : aFolder.FSubscriptions)
        entries.push_back(aPath + u'|' + subscription.name + u'|' + subscription.Link);
    return entries;
}

// Lists that feed readers wrote (tests/fixtures/opml/README.md names them): every subscription in
// its folder, named as the reader named it, the reader's search folders left out.
TEST(FeedOPMLFile, ReadsTheListsFeedReadersWrite) {
    struct TCase {
        const char* File;
        QStringList Entries;
    };
    const TCase cases[] = {
        {"newsboat.opml",
         {u"|Planet Debian|https://planet.debian.org/rss20.xml"_s,
          u"|https://lwn.net/headlines/newrss|https://lwn.net/headlines/newrss"_s,
          u"|Ampersand & <friends>|https://www.example.org/feed?a=1&b=2"_s,
          u"|https://blog.example.com/atom.xml|https://blog.example.com/atom.xml"_s}},
        {"rss2email.opml",
         {u"|debian|https://planet.debian.org/rss20.xml"_s, u"|lwn|https://lwn.net/headlines/newrss"_s,
          u"|amp|https://www.example.org/feed?a=1&b=2"_s}},
        {"sfeed.opml",
         {u"|Planet Debian|https://planet.debian.org/rss20.xml"_s, u"|LWN|https://lwn.net/headlines/newrss"_s,
          u"|Ampersand & <friends>|https://www.example.org/feed?a=1&b=2"_s}},
        {"liferea.opml",
         {u"Example Feeds/News|Ars Technica|https://feeds.arstechnica.com/arstechnica/index"_s,
          u"Example Feeds/News|Slashdot|https://rss.slashdot.org/Slashdot/slashdotMain"_s,
          u"Example Feeds/News|BBC|https://feeds.bbci.co.uk/news/rss.xml?edition=int"_s,
          u"Example Feeds/News|Science|https://www.sciencenews.org/feed"_s,
          u"Example Feeds/Knowledge|Aeon|https://aeon.co/feed.rss"_s,
          u"Example Feeds/Knowledge|Quanta Magazine|https://api.quantamagazine.org/feed/"_s,
          u"Example Feeds/Open Source|Planet Debian|https://planet.debian.org/rss20.xml"_s,
          u"Example Feeds/Open Source|Liferea Blog|https://feeds.feedburner.com/LifereaBlog"_s,
          u"Example Feeds/Open Source|Planet GNOME|https://planet.gnome.org/atom.xml"_s,
          u"Example Feeds/Podcasts|EscapePod|https://escapepod.org/feed/atom/"_s,
          u"Example Feeds/Music Blogs|Free Music Archive|https://freemusicarchive.org/recent.atom"_s,
          u"Example Feeds/Music Blogs|Gorilla vs. Bear|https://www.gorillavsbear.net/category/mp3/feed/"_s,
          u"Example Feeds/Music Blogs|KEXP|http://feeds.kexp.org/kexp/songoftheday"_s,
          u"Example Feeds/Music Blogs|Fluxblog|http://www.fluxblog.org/"_s,
          u"Example Feeds/Comics|xkcd|https://xkcd.com/atom.xml"_s}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        TFeedFolder folder;
        // OPML_FIXTURES has to be a string literal, since it is joined to "/" by the
        // preprocessor's output rules for adjacent literals. ASSERT ends the test at the first
        // list that does not load, so later lists are then not tried.
        ASSERT_TRUE(TFeedOPMLFile::LoadFromFile(TestPath(OPML_FIXTURES "/") + QString::fromLatin1(c.File),
                                                Now, folder));
        // Lists are compared in order, so the feeds must come back in the expected sequence as
        // well as in the right folder. A folder without feeds leaves no trace in Entries and is
        // not noticed here.
        EXPECT_EQ(Entries(folder), c.Entries);
    }
}

TEST(FeedOPMLFile, RefusesFilesThatAreNotPlainOPML) {
    struct TCase {
        const char* Name;
        QByteArray Document;
    };
    QByteArray deep = "<opml><body>";
    // The loop runs MaxDepth + 1 times: a limit of 3 would open four folders and put the feed on a
    // fifth level. The same count closes them below, so the document is well-formed and its depth
    // is what gets it refused.
    for (int i = 0; i <= TFeedOPMLFile::MaxDepth; ++i)
        deep += "<outline text=\"f\">";
    deep += "<outline type=\"rss\" text=\"x\" xmlUrl=\"http://x.example/\"/>";
    for (int i = 0; i <= TFeedOPMLFile::MaxDepth; ++i)
        deep += "</outline>";
    deep += "</body></opml>";
    // Apart from the text that is not XML, the cases are complete documents with an outline in
    // them, so the refusal must come from the root, the entities or the depth. The nested entity
    // grows to just 40 letters, four times ten, so the refusal does not depend on a huge
    // expansion.
    const TCase cases[] = {
        {"another root",
         "<rss><body><outline type=\"rss\" text=\"a\" xmlUrl=\"http://a.example/\"/></body></rss>"},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE opml [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<opml><body><outline type=\"rss\" text=\"&x;\" xmlUrl=\"http://a.example/\"/></body></opml>"},
        {"entity expansion",
         "<?xml version=\"1.0\"?><!DOCTYPE opml [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
         "<opml><body><outline text=\"&b;\"/></body></opml>"},
        {"nesting deeper than kept", deep},
        {"not XML", "opml body outline"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFeedFolder folder;
        EXPECT_FALSE(TFeedOPMLFile::Read(c.Document, Now, folder));
        // A refusal must also leave no subscription behind, even where the feed itself is
        // well-formed, as under the rss root.
        EXPECT_TRUE(folder.FSubscriptions.empty());
    }
    // An upper-case root is one.
    TFeedFolder folder;
    // XML names are case-sensitive, so this reads only if the root's name is compared without
    // regard to case. The end tag has to be upper-case too, or the document would not be
    // well-formed.
    EXPECT_TRUE(TFeedOPMLFile::Read(
        "<OPML><body><outline type=\"rss\" text=\"a\" xmlUrl=\"http://a.example/\"/></body></OPML>", Now,
        folder));
    EXPECT_EQ(folder.FSubscriptions.size(), 1U);
}

} // namespace
