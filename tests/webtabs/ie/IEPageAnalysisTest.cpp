// The head analysis of the third engine's pages: real pages of the installed documentation and
// small heads that carry what those lack (feeds, icon sizes, a BASE), each read by the own
// engine's parser, with every address made absolute.

#include <vector>

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "webtabs/ie/IEPageAnalysis.h"

namespace {

// Runs page heads through TIEPageAnalysis and compares the feeds and icons it finds with a table
// of expected absolute addresses. Each row takes its HTML from an installed file or from inline
// text, and the page address it is given serves as the base for relative links. Two further tests
// cover the cutting of the page down to its head, and an analysis that is told to stop. The
// fixture keeps the lookup lists in place while each of them runs.
struct TCase {
    const char* Name;
    // A saved page under /usr/share/doc, or else the text itself.
    const char* File;
    // Null when File is set; a row fills one of the two.
    const char* Text;
    const char* PageURI;
    // Feed addresses and titles run in parallel, so the title at a position belongs to the address
    // at the same position.
    std::vector<const char*> FeedURIs;
    std::vector<const char*> FeedTitles;
    // An empty string, not null, means that no icon is expected.
    const char* SmallIcon;
    const char* LargeIcon;
};

QStringList Texts(const std::vector<const char*>& aTexts) {
    QStringList texts;
    for (const char* text : aTexts)
        texts.append(QString::fromUtf8(text));
    return texts;
}

class IEPageAnalysis : public ::testing::Test {
protected:
    TScopedLookupLists Lists;
};

TEST_F(IEPageAnalysis, HeadsOfRealAndSavedPages) {
    // Relative links resolve against the page: ../atom.xml from /blog/post/1.html becomes
    // /blog/atom.xml. With sizes given, the first of the two 16x16 icons is the small one and the
    // 180x180 touch icon beats 64x64 as the large one. Without sizes the touch icon is passed
    // over, though it stands first, and /f.ico serves as both. A BASE replaces the page's address
    // as the starting point, so img/icon.png lands on the other host.
    const TCase cases[] = {
        {"a relative shortcut icon",
         "/usr/share/doc/libjs-underscore/index.html",
         nullptr,
         "https://underscorejs.org/index.html",
         {},
         {},
         "https://underscorejs.org/favicon.ico",
         "https://underscorejs.org/favicon.ico"},
        {"an absolute icon stays as it is",
         "/usr/share/doc/gcc-12-base/NEWS.html",
         nullptr,
         "file:///usr/share/doc/gcc-12-base/NEWS.html",
         {},
         {},
         "https://gcc.gnu.org/favicon.ico",
         "https://gcc.gnu.org/favicon.ico"},
        {"a page without icon links",
         "/usr/share/doc/nettle-dev/nettle.html",
         nullptr,
         "https://www.lysator.liu.se/~nisse/nettle/nettle.html",
         {},
         {},
         "",
         ""},
        {"feeds, relative and absolute",
         nullptr,
         "<html><head><title>t</title>"
         "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"News\" href=\"/feed.rss\">"
         "<LINK REL=\"Alternate\" TYPE=\"application/atom+xml\" title=\"Atom\" href=\"../atom.xml\">"
         "<link rel=\"alternate\" type=\"text/html\" href=\"/other.html\">"
         "<link rel=\"stylesheet\" href=\"s.css\"></head><body><p>x</body></html>",
         "http://example.org/blog/post/1.html",
         {"http://example.org/feed.rss", "http://example.org/blog/atom.xml"},
         {"News", "Atom"},
         "",
         ""},
        {"sizes pick the small and the large icon",
         nullptr,
         "<html><head>"
         "<link rel=\"apple-touch-icon\" sizes=\"180x180\" href=\"touch.png\">"
         "<link rel=\"icon\" sizes=\"32x32\" href=\"i32.png\">"
         "<link rel=\"icon\" sizes=\"16x16\" href=\"i16.png\">"
         "<link rel=\"icon\" sizes=\"16x16\" href=\"i16b.png\">"
         "<link rel=\"icon\" sizes=\"64x64\" href=\"i64.png\">"
         "</head><body></body></html>",
         "https://example.org/a/",
         {},
         {},
         "https://example.org/a/i16.png",
         "https://example.org/a/touch.png"},
        {"icons without sizes: the first listed is both",
         nullptr,
         "<html><head><link rel=\"apple-touch-icon\" href=\"/t.png\"><link rel=\"shortcut icon\" "
         "href=\"/f.ico\"><link rel=\"icon\" href=\"/g.png\"></head><BODY>",
         "https://example.org/x",
         {},
         {},
         "https://example.org/f.ico",
         "https://example.org/f.ico"},
        {"a BASE moves the base",
         nullptr,
         "<html><head><base href=\"https://cdn.example.net/site/\">"
         "<link rel=\"icon\" href=\"img/icon.png\"></head><body></body></html>",
         "https://example.org/page.html",
         {},
         {},
         "https://cdn.example.net/site/img/icon.png",
         "https://cdn.example.net/site/img/icon.png"},
        {"links in the body are not the head's",
         nullptr,
         "<html><head><title>t</title></head><BODY><link rel=\"icon\" href=\"/late.png\">"
         "<link rel=\"alternate\" type=\"application/rss+xml\" href=\"/late.rss\"></body></html>",
         "https://example.org/",
         {},
         {},
         "",
         ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QString html = QString::fromUtf8(c.Text != nullptr ? c.Text : "");
        if (c.File != nullptr) {
            QFile file(QString::fromUtf8(c.File));
            // These pages come from installed packages. A missing one fails its own row, and
            // continue lets the remaining rows still run.
            if (!file.open(QIODevice::ReadOnly)) {
                ADD_FAILURE() << "the saved page is missing: " << c.File;
                continue;
            }
            html = QString::fromUtf8(file.readAll());
        }
        const TIEPageAnalysis result = TIEPageAnalysis::Analyse(html, QString::fromUtf8(c.PageURI));
        EXPECT_TRUE(result.HasHead);
        EXPECT_EQ(result.FeedURIs, Texts(c.FeedURIs));
        EXPECT_EQ(result.FeedTitles, Texts(c.FeedTitles));
        EXPECT_EQ(result.SmallIcon, QString::fromUtf8(c.SmallIcon));
        EXPECT_EQ(result.LargeIcon, QString::fromUtf8(c.LargeIcon));
    }
}

TEST_F(IEPageAnalysis, OnlyTheHeadIsParsed) {
    // The body tag is found whatever its case. Its attributes and content are replaced by an empty
    // body, while the text before it, down to the line break, stays as it was.
    const QString page =
        QStringLiteral("<html><head><title>a</title></head>\n<BoDy class=x><p>text</p></body></html>");
    EXPECT_EQ(TIEPageAnalysis::HeadPart(page),
              QStringLiteral("<html><head><title>a</title></head>\n<body></body></html>"));
    // With no body tag there is nothing to cut, so the text comes back whole.
    const QString noBody = QStringLiteral("<title>only a head</title>");
    EXPECT_EQ(TIEPageAnalysis::HeadPart(noBody), noBody);
}

TEST_F(IEPageAnalysis, AStoppedAnalysisHandsNoIcons) {
    const QString page =
        QStringLiteral("<html><head><link rel=\"icon\" href=\"/f.ico\"></head><body></body></html>");
    const TIEPageAnalysis result =
        TIEPageAnalysis::Analyse(page, QStringLiteral("https://example.org/"), [] { return true; });
    EXPECT_TRUE(result.SmallIcon.isEmpty());
}

} // namespace
