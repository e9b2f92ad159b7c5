#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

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

    explicit TPainterGuard(bool aSucceed = true, size_t aPixelCount = 32 * 32) {
        THTMLMessagePage::SetIconPainter([this, aSucceed, aPixelCount](int32_t aImageIdx, int32_t aWidth,
                                                                       int32_t aHeight, bool aDefaultStyle,
                                                                       std::vector<uint32_t>& aPixels) {
            Requests.push_back({aImageIdx, aWidth, aHeight, aDefaultStyle});
            aPixels.assign(aPixelCount, 0xFFFFFFFF);
            if (!aPixels.empty())
                aPixels.front() = 0xFF102030; // top-left corner, to see the row order
            return aSucceed;
        });
    }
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
    const TPageCase cases[] = {
        {"TitleAndText", u"Not found"_s, u"The server said 404."_s, 1,
         Head + u"Not found</title></head>"_s + BodyStart + TextBox +
             u"<h1>Not found</h1><p>The server said 404.</p></div></div></body></html>"_s},
        {"EmptyTitleWritesNoHeading", QString(), u"Only text"_s, 1,
         Head + u"</title></head>"_s + BodyStart + TextBox + u"<p>Only text</p></div></div></body></html>"_s},
        {"MarkupStaysMarkup", u"A &amp; B"_s, u"<b>bold</b> &lt;x&gt;"_s, 2,
         Head + u"A &amp; B</title></head>"_s + BodyStart + TextBox +
             u"<h1>A &amp; B</h1><p><b>bold</b> &lt;x&gt;</p></div></div></body></html>"_s},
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
    for (const char c : address) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '%';
        ASSERT_TRUE(plain) << "unescaped character " << c;
    }
    // A 4150-byte file encodes to base64 ending in "=" padding, which must come out escaped.
    EXPECT_TRUE(address.endsWith("%3D"));

    const QByteArray file = QByteArray::fromBase64(QByteArray::fromPercentEncoding(address));
    ASSERT_EQ(file.size(), 14 + 40 + 32 * 32 * 4);
    EXPECT_EQ(file.left(2), "BM");
    EXPECT_EQ(ReadLE(file, 2, 4), static_cast<uint32_t>(file.size()));
    EXPECT_EQ(ReadLE(file, 10, 4), 54u);
    EXPECT_EQ(ReadLE(file, 14, 4), 40u);
    EXPECT_EQ(ReadLE(file, 18, 4), 32u);
    EXPECT_EQ(ReadLE(file, 22, 4), 32u);
    EXPECT_EQ(ReadLE(file, 28, 2), 32u);
    EXPECT_EQ(ReadLE(file, 30, 4), 0u);
    // Rows are stored from the bottom: the top-left pixel opens the last stored row.
    const qsizetype lastRow = 54 + 31 * 32 * 4;
    EXPECT_EQ(ReadLE(file, lastRow, 4), 0xFF102030u);
    EXPECT_EQ(ReadLE(file, 54, 4), 0xFFFFFFFFu);
}

TEST(HTMLMessagePageTest, ComposesAgainOnEveryRead) {
    THTMLMessagePage page(false);
    page.SetText(u"first"_s);
    const QString before = page.HTML();
    page.SetText(u"second"_s);
    EXPECT_TRUE(before.contains(u"<p>first</p>"_s));
    EXPECT_TRUE(page.HTML().contains(u"<p>second</p>"_s));
}

} // namespace
