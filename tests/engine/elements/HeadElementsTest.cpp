/*
 * Checks what META, LINK, STYLE, SCRIPT, BASE and HEAD read from their attributes, and which style
 * sheets a page then applies or asks for. The parsing functions are run over tables of strings.
 * The other tests load a page through the fixture and fetch elements with Of, which goes by title
 * because head tags keep no id. For linked sheets a recording loader is hooked into the fixture
 * during a single Load, and the addresses it noted are the result.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "CascadeFixture.h"
#include "core/URI.h"
#include "engine/css/StyleSheetLoader.h"
#include "engine/elements/HeadElements.h"

using namespace Qt::StringLiterals;

namespace {

// One content string with the outcome expected. Failing rows carry a delay of -1, the value the
// test sets beforehand, so they also show that a failed parse leaves its outputs alone.
struct TRefreshCase {
    const char* Content;
    bool Parses;
    float Delay;
    const char* URI;
};

TEST(MetaRefresh, ContentParsingTable) {
    const std::vector<TRefreshCase> cases {
        {"5", true, 5, ""},
        {" 0 ", true, 0, ""},
        {"2.5", true, 2.5F, ""},
        {"+3", true, 3, ""},
        {"3;URL=http://a.test/next", true, 3, "http://a.test/next"},
        {"3; url = http://a.test/x", true, 3, "url = http://a.test/x"},
        {"0; url=  /local  ", true, 0, "/local"},
        {"1;http://a.test/plain", true, 1, "http://a.test/plain"},
        {"4; url=", false, -1, ""},
        {"4;", false, -1, ""},
        {"4;   ", false, -1, ""},
        {"soon", false, -1, ""},
        {"soon; url=x", false, -1, ""},
        {"5s", false, -1, ""},
        {"", false, -1, ""},
        {";url=x", false, -1, ""},
        {"1,5", false, -1, ""},
    };
    for (const TRefreshCase& c : cases) {
        float delay = -1;
        // A marker that no row expects as an address, so a failed parse that wrote to uri would be
        // noticed.
        QString uri = u"untouched"_s;
        EXPECT_EQ(ParseRefreshContent(QString::fromLatin1(c.Content), delay, uri), c.Parses) << c.Content;
        EXPECT_FLOAT_EQ(delay, c.Delay) << c.Content;
        EXPECT_EQ(uri, c.Parses ? QString::fromLatin1(c.URI) : u"untouched"_s) << c.Content;
    }
}

TEST(MetaContentType, TypeAndParameters) {
    struct TCase {
        const char* Content;
        bool Parses;
        const char* Type;
        const char* Params;
    };
    // Unlike the refresh parser, a failure here still fills in what was found: "text/html;" fails
    // for want of parameters but reports its type, and "; charset=x" fails for want of a type but
    // reports its parameters.
    for (const TCase c : {TCase {"text/html", true, "text/html", ""},
                          TCase {"text/html; charset=UTF-8", true, "text/html", "charset=UTF-8"},
                          TCase {"text/html;", false, "text/html", ""},
                          TCase {"; charset=x", false, "", "charset=x"}, TCase {"", false, "", ""}}) {
        QString type;
        QString params;
        EXPECT_EQ(ParseContentTypeContent(QString::fromLatin1(c.Content), type, params), c.Parses)
            << c.Content;
        EXPECT_EQ(type, QString::fromLatin1(c.Type)) << c.Content;
        EXPECT_EQ(params, QString::fromLatin1(c.Params)) << c.Content;
    }
}

class HeadElementsTest : public CascadeFixture {
protected:
    // Head elements keep no id (their tags accept none): the element of class T whose "title"
    // attribute is aTitle.
    template <class T> [[nodiscard]] T& Of(const char* aTitle) const {
        // Children are pushed first to last and popped from the end, so later siblings are visited
        // first. A title therefore has to be unique among the elements of class T on a page, or
        // the match may not be the first in the document.
        std::vector<TNode*> stack {Document.get()};
        while (!stack.empty()) {
            TNode* node = stack.back();
            stack.pop_back();
            for (TNode* child = node->firstChild(); child != nullptr; child = child->nextSibling())
                stack.push_back(child);
            QString title;
            node->getAttribute(u"title"_s, QString(), title);
            // Class and title must both fit; a node of another class with the same title is passed
            // over.
            if (auto* element = dynamic_cast<T*>(node);
                element != nullptr && title == QLatin1StringView(aTitle))
                return *element;
        }
        throw std::runtime_error(std::string("no element titled ") + aTitle);
    }
};

TEST_F(HeadElementsTest, MetaAnswersRefreshAndCharacterSet) {
    // Four METAs, each with one role: a refresh, a content type, a bare charset and a plain name.
    Style(u"<html><head>"
          "<meta title=r http-equiv=Refresh content=\"7;URL=next.html\">"
          "<meta title=t http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
          "<meta title=c charset=windows-1252>"
          "<meta title=n name=\"a&amp;b\" content=\" x \">"
          "</head><body></body></html>"_s);
    const auto& refresh = Of<TMETA_Element>("r");
    EXPECT_TRUE(refresh.HasRefreshInfo());
    float delay = 0;
    QString uri;
    ASSERT_TRUE(refresh.GetRefreshInfo(delay, uri));
    EXPECT_FLOAT_EQ(delay, 7);
    EXPECT_EQ(uri, u"next.html"_s);
    // 0xFFFF is the answer of a META that names no character set.
    EXPECT_EQ(refresh.CodePage(), 0xFFFF);

    const auto& type = Of<TMETA_Element>("t");
    EXPECT_TRUE(type.HasContentTypeInfo());
    EXPECT_FALSE(type.HasRefreshInfo());
    // The charset is taken out of the content parameters and given as a code page number, so UTF-8
    // reads as 65001.
    EXPECT_EQ(type.CodePage(), 65001);
    EXPECT_EQ(Of<TMETA_Element>("c").CodePage(), 1252);
    const auto& named = Of<TMETA_Element>("n");
    // Entities in the name are decoded, and the content loses its outer spaces.
    EXPECT_EQ(named.GetAttrib_NAME(), u"a&b"_s);
    EXPECT_EQ(named.GetAttrib_CONTENT(), u"x"_s);
    EXPECT_EQ(named.CodePage(), 0xFFFF);
}

TEST_F(HeadElementsTest, LinkTypesFeedsAndIcons) {
    Style(u"<html><head>"
          "<link title=s rel=stylesheet href=a.css>"
          "<link title=p rel=stylesheet type=text/plain href=b.txt>"
          "<link title=f rel=alternate type=application/rss+xml href=feed.xml>"
          "<link title=i rel=\"shortcut icon\" href=/favicon.ico>"
          "<link title=b rel=icon sizes=32x32 href=/big.png>"
          "<link title=x rel=icon sizes=16X16 href=/small.png>"
          "<link title=t rel=APPLE-TOUCH-ICON href=/touch.png>"
          "<link title=g rel=icon type=text/html href=/page.html>"
          "</head><body></body></html>"_s);
    // rel() is a bit set in which each link type occupies the bit of its own number, so several
    // words in one attribute add up.
    const auto bit = [](TLinkTypeSet aMember) { return TLinkType {1} << aMember; };
    EXPECT_EQ(Of<TLINK_Element>("s").rel(), bit(LINK_TYPE_STYLESHEET));
    EXPECT_EQ(Of<TLINK_Element>("i").rel(), bit(LINK_TYPE_ICON) | bit(LINK_TYPE_UNKNOWN))
        << "the unknown word adds its own member";
    EXPECT_EQ(Of<TLINK_Element>("p").ContentType(), u"text/plain"_s);
    EXPECT_TRUE(Of<TLINK_Element>("f").IsFeed());
    EXPECT_FALSE(Of<TLINK_Element>("s").IsFeed());

    struct TIconCase {
        const char* Id;
        bool Icon;
        bool SmallIcon;
        bool Touch;
    };
    // The form with sizes accepts an icon of any size, while the one without accepts only small
    // ones: i states no size and x says 16X16, but b at 32x32 is refused. The touch icon answers
    // only to its own query, and g is turned down for its text/html type.
    for (const TIconCase c : {TIconCase {"i", true, true, false}, TIconCase {"b", true, false, false},
                              TIconCase {"x", true, true, false}, TIconCase {"t", false, false, true},
                              TIconCase {"g", false, false, false}, TIconCase {"s", false, false, false}}) {
        const auto& link = Of<TLINK_Element>(c.Id);
        QString uri;
        QString sizes;
        EXPECT_EQ(link.GetFavIconURI(uri, sizes), c.Icon) << c.Id;
        EXPECT_EQ(link.GetFavIconURI(uri), c.SmallIcon) << c.Id;
        EXPECT_EQ(link.GetAppleIconURI(uri, sizes), c.Touch) << c.Id;
    }
    // All the links share one parent, so any of them leads to the HEAD.
    auto* head = dynamic_cast<THEAD_Element*>(Of<TLINK_Element>("s").parentNode());
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->HasFeedLinks());
    QStringList uris;
    QStringList sizes;
    ASSERT_TRUE(head->GetFavIconURI(uris, sizes));
    // The head gathers ordinary and touch icons together, in document order.
    EXPECT_EQ(uris, (QStringList {u"/favicon.ico"_s, u"/big.png"_s, u"/small.png"_s, u"/touch.png"_s}));
    // This list runs parallel to the addresses: a link without sizes holds its place with an empty
    // entry, or the later sizes would shift to the wrong icon. 16X16 comes back in lower case.
    EXPECT_EQ(sizes, (QStringList {QString(), u"32x32"_s, u"16x16"_s, QString()}));
}

TEST_F(HeadElementsTest, HeadListsItsFeedsWithFullAddresses) {
    // Two of the five links are real feeds. The style sheet and the text/html alternate are not
    // feeds, and the one titled Empty has no address.
    Style(u"<html><head>"
          "<link rel=alternate type=application/rss+xml href=news.xml title=\" News \">"
          "<link rel=stylesheet href=a.css>"
          "<link rel=alternate type=application/atom+xml href=\"http://other.test/atom\">"
          "<link rel=alternate type=text/html href=print.html title=Print>"
          "<link rel=alternate type=application/rss+xml title=Empty>"
          "</head><body></body></html>"_s);
    auto* head = dynamic_cast<THEAD_Element*>(Document->HEADNode());
    ASSERT_NE(head, nullptr);
    TURI base;
    base.SetURI(u"http://example.org/dir/page.html"_s);
    QStringList titles;
    QStringList uris;
    head->GetFeedInfo(titles, uris, &base);
    EXPECT_EQ(uris, (QStringList {u"http://example.org/dir/news.xml"_s, u"http://other.test/atom"_s}));
    EXPECT_EQ(titles, (QStringList {u"News"_s, u"http://other.test/atom"_s}))
        << "the address stands for no title";
}

// One head with the refresh expected from it. Rows without a find keep the -1 and the empty
// address that the test starts from.
struct TMetaSearchCase {
    const char* Head;
    bool Found;
    float Delay;
    const char* URI;
};

TEST_F(HeadElementsTest, HeadFindsTheFirstRefreshThatReads) {
    // An unreadable refresh does not end the search: after "soon" the next META still gives 4 and
    // b.html. Only http-equiv counts, so name=refresh finds nothing.
    const std::vector<TMetaSearchCase> cases {
        {"<meta http-equiv=refresh content=\"2;url=a.html\">", true, 2, "a.html"},
        {"<meta http-equiv=REFRESH content=0>", true, 0, ""},
        {"<meta http-equiv=refresh content=soon><meta http-equiv=refresh content=\"4; b.html\">", true, 4,
         "b.html"},
        {"<meta name=refresh content=3>", false, -1, ""},
        {"<meta http-equiv=refresh content=\"5; url=\">", false, -1, ""},
        {"", false, -1, ""},
    };
    for (const TMetaSearchCase& c : cases) {
        // Each row loads a page of its own, so the head is looked up anew every time.
        Style(u"<html><head>"_s + QString::fromLatin1(c.Head) + u"</head><body></body></html>"_s);
        auto* head = dynamic_cast<THEAD_Element*>(Document->HEADNode());
        // Ends the test when there is no head, as the pointer is used right below.
        ASSERT_NE(head, nullptr) << c.Head;
        float delay = -1;
        QString uri;
        EXPECT_EQ(head->SearchForMetaRefresh(delay, uri), c.Found) << c.Head;
        EXPECT_FLOAT_EQ(delay, c.Delay) << c.Head;
        EXPECT_EQ(uri, QString::fromLatin1(c.URI)) << c.Head;
    }
}

TEST_F(HeadElementsTest, StyleAndScriptAnswerTheirAttributes) {
    // The first STYLE and the first SCRIPT are filled in, with stray spaces and mixed case; the
    // second of each shows the refusal or the empty answers.
    Style(u"<html><head><style title=s type=\" Text/CSS \" media=print>p{}</style>"
          "<style title=o type=text/less></style>"
          "<script title=c src=\" a.js \" type=text/javascript charset=utf-8 defer event=onload for=w "
          "language=\"Java&amp;Script\"></script><script title=e></script></head><body></body></html>"_s);
    const auto& style = Of<TSTYLE_Element>("s");
    // The type is trimmed but keeps its case, and the import check after it still takes it for
    // CSS.
    EXPECT_EQ(style.StyleType(), u"Text/CSS"_s);
    EXPECT_TRUE(style.MustImportStyle());
    EXPECT_FALSE(Of<TSTYLE_Element>("o").MustImportStyle());
    EXPECT_NE(style.media(), Of<TSTYLE_Element>("o").media()) << "print against all media";
    const auto& script = Of<TSCRIPT_Element>("c");
    EXPECT_EQ(script.GetAttrib_SRC(), u"a.js"_s);
    EXPECT_EQ(script.GetAttrib_TYPE(), u"text/javascript"_s);
    EXPECT_EQ(script.GetAttrib_CHARSET(), u"utf-8"_s);
    // defer has no value here; its presence alone makes it true.
    EXPECT_TRUE(script.GetAttrib_DEFER());
    EXPECT_EQ(script.GetAttrib_EVENT(), u"onload"_s);
    EXPECT_EQ(script.GetAttrib_FOR(), u"w"_s);
    EXPECT_EQ(script.GetAttrib_LANGUAGE(), u"Java&Script"_s);
    const auto& empty = Of<TSCRIPT_Element>("e");
    EXPECT_FALSE(empty.GetAttrib_DEFER());
    EXPECT_TRUE(empty.GetAttrib_SRC().isEmpty());
}

TEST_F(HeadElementsTest, BaseGivesTargetAndAddress) {
    // Both attributes have outer spaces, which must be gone from the answers.
    Style(
        u"<html><head><base title=b href=\" http://other.test/dir/ \" target=\" _top \"></head><body></body></html>"_s);
    const auto& base = Of<TBASE_Element>("b");
    EXPECT_EQ(base.href(), u"http://other.test/dir/"_s);
    EXPECT_EQ(base.TargetName(), u"_top"_s);
    // Compares addresses: the document has to point at this very element, not merely at an equal
    // one.
    EXPECT_EQ(Document->BASENode(), &base);
}

TEST_F(HeadElementsTest, HeadElementsAreNeverShownButNoscriptIs) {
    Style(u"<html><head><title title=t>x</title><meta title=m name=a><link title=l rel=x>"
          "<style title=s></style><base title=b></head><body><noscript title=n>shown</noscript>"
          "<script title=c>hidden</script></body></html>"_s);
    // The SCRIPT sits in the body, so its being ignored comes from the element and not from its
    // place in the head.
    for (const char* title : {"t", "m", "l", "s", "b", "c"})
        EXPECT_TRUE(Of<TElement>(title).IsIgnored()) << title;
    EXPECT_FALSE(Of<TElement>("n").IsIgnored());
}

} // namespace

namespace {

// Remembers the sheets a document asks for; answers none.
class TRecordingSheets final : public TStyleSheetLoader {
public:
    // Notes the address and returns an empty answer, so no rules come from it. The second address
    // is not needed, as the first arrives already resolved.
    [[nodiscard]] TStyleSheetAnswer LoadStyle(const TURI& aURI, const TURI&) override {
        Asked.push_back(aURI.URI());
        return {};
    }
    std::vector<QString> Asked;
};

// For STYLE rows Read means that the rules took effect, for LINK rows that the sheet was asked
// for.
struct TSheetCase {
    const char* Head;
    bool Read;
};

TEST_F(HeadElementsTest, StyleAndLinkSheetsByTypeAndRel) {
    const std::vector<TSheetCase> styles {
        {"<style>p{color:red}</style>", true},
        {"<style type=\"TEXT/CSS\">p{color:red}</style>", true},
        {"<style type=text/plain>p{color:red}</style>", false},
        {"<style type=text/javascript>p{color:red}</style>", false},
    };
    for (const TSheetCase& c : styles) {
        Style(u"<html><head>"_s + QString::fromLatin1(c.Head) +
              u"</head><body><p id=e>a</p></body></html>"_s);
        // The paragraph turns red only if the sheet was applied, so its colour tells whether the
        // STYLE was read.
        EXPECT_EQ(Computed(ById(u"e"_s)).color.Value == 0x000000FF, c.Read) << c.Head;
    }
    // An alternate style sheet is requested like a plain one. A type other than CSS, another rel
    // or a missing href stops the request.
    const std::vector<TSheetCase> links {
        {"<link rel=stylesheet href=a.css>", true},
        {"<link rel=\"alternate stylesheet\" href=a.css>", true},
        {"<link rel=stylesheet type=text/css href=a.css>", true},
        {"<link rel=stylesheet type=text/plain href=a.css>", false},
        {"<link rel=icon href=a.css>", false},
        {"<link rel=stylesheet>", false},
    };
    for (const TSheetCase& c : links) {
        TRecordingSheets sheets;
        // The fixture holds only a pointer to this local loader, so it is cleared after the load,
        // before the loader goes out of scope at the end of the round.
        Loader = &sheets;
        Load(u"<html><head>"_s + QString::fromLatin1(c.Head) + u"</head><body></body></html>"_s);
        Loader = nullptr;
        // Comparing the whole list also catches a sheet requested twice or under an unresolved
        // address.
        EXPECT_EQ(sheets.Asked,
                  c.Read ? std::vector<QString> {u"http://example.org/a.css"_s} : std::vector<QString> {})
            << c.Head;
    }
}

} // namespace
