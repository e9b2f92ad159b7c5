/*
 * Checks the XHTML page that THTMLMessagePage composes from a title, a text and a message type,
 * first against literal markup and then through an XML parser. The icon comes from a painter
 * callback registered on the class itself, so it is state shared between pages; TPainterGuard
 * installs a recording painter and removes it again. ImageAddress and ReadLE take the embedded
 * bitmap apart, while ParsePage reduces a page to its elements and texts. Tests without a guard
 * rely on no painter being left over from an earlier test.
 */
#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "core/HTMLMessagePage.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

const QString Head = u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                     "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"><html><head><title>"_s;
const QString BodyStart = u"<body style=\"margin:0px; padding:0px; font-size:1.2em; font-family:Tahoma\">"
                          "<div style=\"width:50%; margin:200px auto 0px auto\">"_s;
const QString TextBox = u"<div style=\"padding:0px 40px 0px 40px\">"_s;
// Ends right after the comma of the data address, which lets ImageAddress take the text behind it
// as the address.
const QString ImgStart =
    u"<img width=\"32\" height=\"32\" style=\"float:left; margin:8px 8px 8px 0px\" src=\"data:image/bmp;base64,"_s;

// Registers a painter for one test and leaves none behind. Records what the page asked for.
class TPainterGuard {
public:
    struct TRequest {
        int32_t ImageIdx = 0;
        int32_t Width = 0;
        int32_t Height = 0;
        bool DefaultStyle = false;
    };

    // The callback captures this and writes to Requests, so the guard has to outlive each HTML()
    // call that may paint. A pixel count other than 32 * 32 imitates a painter that leaves a
    // buffer of the wrong size.
    explicit TPainterGuard(bool aSucceed = true, size_t aPixelCount = 32 * 32) {
        THTMLMessagePage::SetIconPainter([this, aSucceed, aPixelCount](int32_t aImageIdx, int32_t aWidth,
                                                                       int32_t aHeight, bool aDefaultStyle,
                                                                       std::vector<uint32_t>& aPixels) {
            Requests.push_back({aImageIdx, aWidth, aHeight, aDefaultStyle});
            // The buffer is filled even when aSucceed is false, so the failing case shows that the
            // page heeds the return value and not just the pixels.
            aPixels.assign(aPixelCount, 0xFFFFFFFF);
            if (!aPixels.empty())
                aPixels.front() = 0xFF102030; // top-left corner, to see the row order
            return aSucceed;
        });
    }
    // Without this reset the class would keep a callback whose captured guard is gone, and the
    // next page with an icon would call it.
    ~TPainterGuard() { THTMLMessagePage::SetIconPainter(nullptr); }
    TPainterGuard(const TPainterGuard&) = delete;
    TPainterGuard& operator=(const TPainterGuard&) = delete;

    std::vector<TRequest> Requests;
};

// The data address of the page's image element, or an empty array when it has none.
QByteArray ImageAddress(const QString& aPage) {
    const qsizetype start = aPage.indexOf(ImgStart);
    if (start < 0)
        return {};
    const qsizetype from = start + ImgStart.size();
    const qsizetype end = aPage.indexOf(u"\" />"_s, from);
    return end < 0 ? QByteArray() : aPage.mid(from, end - from).toLatin1();
}

// Reads aSize bytes from aPos as a little-endian number, starting at the highest byte: 36 10 00 00
// gives 0x1036, which is 4150. aSize may be at most 4, and the caller must keep aPos + aSize
// within the array. The cast to uint8_t stops bytes above 0x7F from being sign-extended where char
// is signed.
uint32_t ReadLE(const QByteArray& aBytes, qsizetype aPos, int aSize) {
    uint32_t value = 0;
    for (int i = aSize - 1; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(aBytes[aPos + i]);
    return value;
}

struct TPageCase {
    const char* Name;
    QString Title;
    QString Text;
    int32_t MsgType;
    QString Expected;
};

TEST(HTMLMessagePageTest, ComposesThePageWithoutAnIcon) {
    // An empty title leaves the title element in place but drops the h1, whereas an empty text
    // still yields an empty p. A carriage return with its line feed counts as one break, so
    // "two\r\nthree" gets a single br.
    const TPageCase cases[] = {
        {"TitleAndText", u"Not found"_s, u"The server said 404."_s, 1,
         Head + u"Not found</title></head>"_s + BodyStart + TextBox +
             u"<h1>Not found</h1><p>The server said 404.</p></div></div></body></html>"_s},
        {"EmptyTitleWritesNoHeading", QString(), u"Only text"_s, 1,
         Head + u"</title></head>"_s + BodyStart + TextBox + u"<p>Only text</p></div></div></body></html>"_s},
        {"MarkupIsEscaped", u"A & B"_s, u"<b>bold</b> \"q\" 'a'"_s, 2,
         Head + u"A &amp; B</title></head>"_s + BodyStart + TextBox +
             u"<h1>A &amp; B</h1><p>&lt;b&gt;bold&lt;/b&gt; &quot;q&quot; &#39;a&#39;</p></div></div></body></html>"_s},
        {"LineBreaksInTheTextBreakTheLine", u"T"_s, u"one\ntwo\r\nthree\rfour"_s, 1,
         Head + u"T</title></head>"_s + BodyStart + TextBox +
             u"<h1>T</h1><p>one<br/>two<br/>three<br/>four</p></div></div></body></html>"_s},
        {"EverythingEmpty", QString(), QString(), 3,
         Head + u"</title></head>"_s + BodyStart + TextBox + u"<p></p></div></div></body></html>"_s},
    };
    // No painter is registered: the icon cannot be had, and the page goes on without it.
    for (const TPageCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THTMLMessagePage page(false);
        page.SetTitle(c.Title);
        page.SetText(c.Text);
        page.SetMsgType(c.MsgType);
        EXPECT_EQ(page.HTML(), c.Expected);
    }
}

TEST(HTMLMessagePageTest, StartsEmptyWithMessageTypeOne) {
    const THTMLMessagePage page(true);
    EXPECT_EQ(page.MsgType(), 1);
    EXPECT_TRUE(page.Title().isEmpty());
    EXPECT_TRUE(page.Text().isEmpty());
}

// ExpectedIcon and ExpectElement are separate because the painter can be asked and the image still
// be left out, as in the PainterFails row: icon 32 is requested, but no element appears.
struct TIconCase {
    const char* Name;
    int32_t MsgType;
    bool DefaultStyle;
    bool PainterSucceeds;
    size_t PixelCount;
    int32_t ExpectedIcon; // -1: the painter is not asked
    bool ExpectElement;
};

TEST(HTMLMessagePageTest, ChoosesTheIconByMessageType) {
    const TIconCase cases[] = {
        {"Type1", 1, false, true, 32 * 32, 32, true},
        {"Type2", 2, true, true, 32 * 32, 132, true},
        {"Type3", 3, false, true, 32 * 32, 172, true},
        {"Type0", 0, false, true, 32 * 32, -1, false},
        {"Type4", 4, false, true, 32 * 32, -1, false},
        {"Negative", -1, false, true, 32 * 32, -1, false},
        {"PainterFails", 1, false, false, 32 * 32, 32, false},
        {"PainterGivesTooFewPixels", 2, false, true, 16 * 16, 132, false},
    };
    for (const TIconCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new guard per row starts with an empty Requests, so the count checked below belongs to
        // this row alone.
        TPainterGuard painter(c.PainterSucceeds, c.PixelCount);
        THTMLMessagePage page(c.DefaultStyle);
        page.SetTitle(u"T"_s);
        page.SetText(u"x"_s);
        page.SetMsgType(c.MsgType);
        const QString html = page.HTML();
        if (c.ExpectedIcon < 0) {
            EXPECT_TRUE(painter.Requests.empty());
        } else {
            ASSERT_EQ(painter.Requests.size(), 1u);
            EXPECT_EQ(painter.Requests[0].ImageIdx, c.ExpectedIcon);
            EXPECT_EQ(painter.Requests[0].Width, 32);
            EXPECT_EQ(painter.Requests[0].Height, 32);
            EXPECT_EQ(painter.Requests[0].DefaultStyle, c.DefaultStyle);
        }
        EXPECT_EQ(html.contains(u"<img "_s), c.ExpectElement);
        // The rest of the page does not move when the icon is left out.
        EXPECT_TRUE(html.contains(u"<h1>T</h1><p>x</p></div></div></body></html>"_s));
    }
}

TEST(HTMLMessagePageTest, IconIsAPercentEscapedBase64BitmapBeforeTheTextBox) {
    TPainterGuard painter;
    THTMLMessagePage page(false);
    page.SetText(u"x"_s);
    const QString html = page.HTML();

    const qsizetype img = html.indexOf(ImgStart);
    ASSERT_GE(img, 0);
    EXPECT_EQ(img, html.indexOf(BodyStart) + BodyStart.size());
    EXPECT_GT(html.indexOf(u"\" /><div style=\"padding:0px 40px 0px 40px\"><p>x</p>"_s), img);

    const QByteArray address = ImageAddress(html);
    ASSERT_FALSE(address.isEmpty());
    // Base64 also uses +, / and =, which are outside this set; they may appear only as percent
    // escapes such as %3D.
    for (const char c : address) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '%';
        ASSERT_TRUE(plain) << "unescaped character " << c;
    }
    // A 4150-byte file encodes to base64 ending in "=" padding, which must come out escaped.
    EXPECT_TRUE(address.endsWith("%3D"));

    // Undoes the encodings in reverse order: the percent escapes come off first, because the
    // base64 decoder would otherwise meet % signs.
    const QByteArray file = QByteArray::fromBase64(QByteArray::fromPercentEncoding(address));
    ASSERT_EQ(file.size(), 14 + 40 + 32 * 32 * 4);
    EXPECT_EQ(file.left(2), "BM");
    EXPECT_EQ(ReadLE(file, 2, 4), static_cast<uint32_t>(file.size()));
    // The pixels start after both headers, 14 + 40 = 54. The reads that follow go through the info
    // header: its own size, width, height, bits per pixel and compression, where 0 means
    // uncompressed. The positive height marks the rows as stored bottom up.
    EXPECT_EQ(ReadLE(file, 10, 4), 54u);
    EXPECT_EQ(ReadLE(file, 14, 4), 40u);
    EXPECT_EQ(ReadLE(file, 18, 4), 32u);
    EXPECT_EQ(ReadLE(file, 22, 4), 32u);
    EXPECT_EQ(ReadLE(file, 28, 2), 32u);
    EXPECT_EQ(ReadLE(file, 30, 4), 0u);
    // Rows are stored from the bottom: the top-left pixel opens the last stored row.
    const qsizetype lastRow = 54 + 31 * 32 * 4;
    // lastRow is 54 + 3968 = 4022. The painter's marked first pixel lands there, while offset 54
    // holds the left pixel of the bottom row, which is plain white.
    EXPECT_EQ(ReadLE(file, lastRow, 4), 0xFF102030u);
    EXPECT_EQ(ReadLE(file, 54, 4), 0xFFFFFFFFu);
}

// What a reader of the page finds in it: every element name in order, the document title, the
// heading and the paragraph's text with each line break element written as a line feed.
struct TParsedPage {
    QString Error;
    QStringList Elements;
    QString Title;
    QString Heading;
    QString Paragraph;
};

TParsedPage ParsePage(const QString& aPage) {
    TParsedPage parsed;
    QXmlStreamReader reader(aPage);
    // Points at the field of parsed that collects text at the moment, or is null outside title, h1
    // and p, where text is dropped.
    QString* into = nullptr;
    // atEnd() also turns true after a parse error, so a malformed page ends the loop and is
    // reported below.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QString name = reader.name().toString();
            parsed.Elements << name;
            if (name == u"title"_s)
                into = &parsed.Title;
            else if (name == u"h1"_s)
                into = &parsed.Heading;
            else if (name == u"p"_s)
                into = &parsed.Paragraph;
            else if (name == u"br"_s && into != nullptr)
                *into += u'\n';
            break;
        }
        case QXmlStreamReader::EndElement:
            // The reader reports an end for br too. Resetting there would lose the rest of the
            // paragraph: "one<br/>two" must give "one\ntwo".
            if (reader.name() != u"br"_s)
                into = nullptr;
            break;
        case QXmlStreamReader::Characters:
            if (into != nullptr)
                *into += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        parsed.Error = reader.errorString();
    return parsed;
}

// ShownTitle and ShownText are what a parser gives back after undoing the escapes. They equal the
// input except where a character is not allowed in XML and U+FFFD stands in for it.
struct THostileCase {
    const char* Name;
    QString Title;
    QString Text;
    QString ShownTitle;
    QString ShownText;
};

TEST(HTMLMessagePageTest, HostileTitleAndTextStayTextInAWellFormedPage) {
    const QString replacement(QChar::ReplacementCharacter);
    // Each forbidden unit gets a replacement of its own: 0xFFFE followed by a lone 0xD800 shows as
    // two. The tab and the valid surrogate pair of U+1F600 pass unchanged.
    const THostileCase cases[] = {
        {.Name = "ClosingTitleAndScript",
         .Title = u"</title><script>alert(1)</script>"_s,
         .Text = u"</p></div><script src=\"x.js\"></script>"_s,
         .ShownTitle = u"</title><script>alert(1)</script>"_s,
         .ShownText = u"</p></div><script src=\"x.js\"></script>"_s},
        {.Name = "AmpersandsAndEntityLookAlikes",
         .Title = u"Tom & Jerry &amp; &nbsp; &#0;"_s,
         .Text = u"a&b=c&"_s,
         .ShownTitle = u"Tom & Jerry &amp; &nbsp; &#0;"_s,
         .ShownText = u"a&b=c&"_s},
        {.Name = "Quotes",
         .Title = u"\"double\" 'single'"_s,
         .Text = u"<img src=\"\" onerror='x'>"_s,
         .ShownTitle = u"\"double\" 'single'"_s,
         .ShownText = u"<img src=\"\" onerror='x'>"_s},
        {.Name = "ControlCharacters",
         .Title = u"bell\u0007 nul"_s + QChar(u'\0') + u" esc\u001B"_s,
         .Text = u"tab\tkept\u0001\u001F"_s,
         .ShownTitle = u"bell"_s + replacement + u" nul"_s + replacement + u" esc"_s + replacement,
         .ShownText = u"tab\tkept"_s + replacement + replacement},
        {.Name = "NonCharactersAndLoneSurrogates",
         .Title = u"x"_s + QChar(0xFFFE) + QChar(0xD800) + u"y"_s,
         .Text = QString(QChar(0xDC00)) + u"\U0001F600"_s + QChar(0xFFFF),
         .ShownTitle = u"x"_s + replacement + replacement + u"y"_s,
         .ShownText = replacement + u"\U0001F600"_s + replacement},
        {.Name = "CDataEndAndComments",
         .Title = u"]]> <!-- -->"_s,
         .Text = u"<![CDATA[x]]>\n<?pi?>"_s,
         .ShownTitle = u"]]> <!-- -->"_s,
         .ShownText = u"<![CDATA[x]]>\n<?pi?>"_s},
    };
    // A script or img element from the input that got through as markup would add a name to this
    // list.
    const QStringList expectedElements {u"html"_s, u"head"_s, u"title"_s, u"body"_s,
                                        u"div"_s,  u"div"_s,  u"h1"_s,    u"p"_s};
    for (const THostileCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THTMLMessagePage page(false);
        page.SetTitle(c.Title);
        page.SetText(c.Text);
        const TParsedPage parsed = ParsePage(page.HTML());
        ASSERT_TRUE(parsed.Error.isEmpty()) << parsed.Error.toStdString();
        QStringList elements = parsed.Elements;
        // The number of line breaks depends on the text, for instance one in the CDATA case, so br
        // is taken out before comparing.
        elements.removeAll(u"br"_s);
        EXPECT_EQ(elements, expectedElements);
        EXPECT_EQ(parsed.Title, c.ShownTitle);
        // The title is written twice, in the head and as the heading, and both places need the
        // escaping.
        EXPECT_EQ(parsed.Heading, c.ShownTitle);
        EXPECT_EQ(parsed.Paragraph, c.ShownText);
    }
}

TEST(HTMLMessagePageTest, PageWithAnIconParsesWithItsImageElement) {
    TPainterGuard painter;
    THTMLMessagePage page(false);
    page.SetTitle(u"<x>"_s);
    page.SetText(u"y"_s);
    const TParsedPage parsed = ParsePage(page.HTML());
    ASSERT_TRUE(parsed.Error.isEmpty()) << parsed.Error.toStdString();
    EXPECT_EQ(parsed.Elements, (QStringList {u"html"_s, u"head"_s, u"title"_s, u"body"_s, u"div"_s, u"img"_s,
                                             u"div"_s, u"h1"_s, u"p"_s}));
    EXPECT_EQ(parsed.Heading, u"<x>"_s);
}

TEST(HTMLMessagePageTest, ComposesAgainOnEveryRead) {
    THTMLMessagePage page(false);
    page.SetText(u"first"_s);
    // Keeps the first page as a value; the later SetText must show in a new HTML() call and leave
    // this string alone.
    const QString before = page.HTML();
    page.SetText(u"second"_s);
    EXPECT_TRUE(before.contains(u"<p>first</p>"_s));
    EXPECT_TRUE(page.HTML().contains(u"<p>second</p>"_s));
}

} // namespace
