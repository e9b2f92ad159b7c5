// The element classes that paint more than their box: EMBED's etched frame, APPLET's alternative
// text, OBJECT's image, the FONT colour of quirks-mode decorations, and the body around a lone
// replaced box.
#include <gtest/gtest.h>

#include "PaintedPage.h"
#include "engine/dom/Style.h"
#include "engine/layout/NodeBoxes.h"
#include "engine/parser/Element.h"

using namespace Qt::StringLiterals;

namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Red = 0xFF0000;
constexpr uint32_t Green = 0x00FF00;
constexpr uint32_t Light = 0xC0C0C0;
constexpr uint32_t Dark = 0x8D8D8D;

QString Page(const QString& aBody, bool aStrict = true) {
    return (aStrict ? u"<!DOCTYPE html>"_s : QString()) + u"<html><body style=\"margin:8px\">"_s + aBody +
           u"</body></html>"_s;
}

QRect ContentRect(const TPaintedPage& aPage, const QString& aId) {
    const TIntRect r = TNodeBoxes::GetFinalContentsRect(aPage.ById(aId));
    return {QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)};
}

// Pixels of aRect that are not white.
int Ink(const TPaintedPage& aPage, const QRect& aRect) {
    return aRect.width() * aRect.height() - aPage.Count(aRect, White);
}

} // namespace

// The etched frame: light top and left lines, then dark lines one pixel inside the bottom and right
// edges over them, each ending before its end point; nothing in a box under 2 pixels, nothing
// beyond a clip.
TEST(PluginPaintTest, EmbedPaintsItsEtchedFrameInsideItsContentBox) {
    TPaintedPage page(Page(u"<embed id=e width=100 height=50 style=\"display:block\">"
                           "<embed id=t width=1 height=50 style=\"display:block\">"
                           "<div style=\"width:30px;overflow:hidden\"><embed id=c width=100 height=20 "
                           "style=\"display:block\"></div>"_s));
    page.Paint();
    const QRect e = ContentRect(page, u"e"_s);
    ASSERT_EQ(e.width(), 100);
    ASSERT_EQ(e.height(), 50);
    struct TCase {
        const char* Name;
        QPoint At;
        uint32_t Rgb;
    };
    const TCase cases[] = {
        {"top left corner", e.topLeft(), Light},
        {"top line before the right line", {e.right() - 2, e.top()}, Light},
        {"right line over the top line", {e.right() - 1, e.top()}, Dark},
        {"top line's end point", {e.right(), e.top()}, White},
        {"left line before the bottom line", {e.left(), e.bottom() - 2}, Light},
        {"bottom line over the left line", {e.left(), e.bottom() - 1}, Dark},
        {"left line's end point", {e.left(), e.bottom()}, White},
        {"bottom line", {e.left() + 50, e.bottom() - 1}, Dark},
        {"right line", {e.right() - 1, e.top() + 25}, Dark},
        {"below the bottom line", {e.left() + 50, e.bottom()}, White},
        {"inside", {e.left() + 50, e.top() + 25}, White},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(page.Rgb(c.At.x(), c.At.y()), c.Rgb) << c.Name;
    EXPECT_EQ(Ink(page, ContentRect(page, u"t"_s)), 0) << "a box one pixel wide";
    const QRect clipped = ContentRect(page, u"c"_s);
    EXPECT_GT(page.Count(clipped.adjusted(0, 0, -70, 0), Light), 0);
    EXPECT_EQ(Ink(page, clipped.adjusted(30, 0, 0, 0)), 0) << "the frame is cut at the box it overflows";
}

// APPLET shows its alt text while none of its children made a box, in a visible colour only.
TEST(PluginPaintTest, AppletShowsItsAltTextWithoutChildBoxes) {
    struct TCase {
        const char* Name;
        QString Html;
        bool Shown;
    };
    const TCase cases[] = {
        {"alt only", u"<applet id=a alt=Hello width=100 height=30></applet>"_s, true},
        {"with a parameter", u"<applet id=a alt=Hello width=100 height=30><param name=x value=y></applet>"_s,
         true},
        {"with fallback markup",
         u"<applet id=a alt=Hello width=100 height=30><span style=\"display:block;height:20px\"></span>"
         "</applet>"_s,
         false},
        {"transparent text",
         u"<applet id=a alt=Hello width=100 height=30 style=\"color:transparent\"></applet>"_s, false},
        {"no alt", u"<applet id=a width=100 height=30></applet>"_s, false},
    };
    for (const TCase& c : cases) {
        TPaintedPage page(Page(c.Html));
        page.Paint();
        const QRect box = ContentRect(page, u"a"_s);
        EXPECT_EQ(Ink(page, box) > 0, c.Shown) << c.Name;
        EXPECT_EQ(Ink(page, QRect(box.right() + 1, 0, 200 - box.right() - 1, 150)), 0) << c.Name;
    }
}

// An OBJECT whose data is an image draws the image in its content box, not its fallback content.
TEST(PluginPaintTest, ObjectDrawsItsImage) {
    QImage picture(10, 6, QImage::Format_RGB32);
    picture.fill(QColor(0xFF, 0, 0));
    TFixedImage image(picture);
    TFixedImages images(image);
    TPaintedPage page(Page(u"<object id=o data=\"a.png\" type=\"image/png\" width=20 height=12 "
                           "style=\"display:block\">fallback</object>"_s),
                      200, 150, &images);
    page.Relayout();
    page.Paint();
    const QRect box = ContentRect(page, u"o"_s);
    EXPECT_EQ(page.Count(box, Red), 20 * 12);
    EXPECT_EQ(Ink(page, QRect(0, box.bottom() + 1, 200, 150 - box.bottom() - 1)), 0) << "no fallback text";
}

// An OBJECT showing an image takes its automatic sizes from the image as an IMG does: both from the
// image's size, one from the other by the aspect ratio, then the limits keeping the ratio; and it
// paints the image stretched over that box.
TEST(PluginPaintTest, ObjectImageSizesFollowTheAspectRatioAsAnImgs) {
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(0xFF, 0, 0));
    TFixedImage image(picture);
    TFixedImages images(image);
    struct TCase {
        const char* Name;
        const char16_t* Attributes;
        int Width, Height;
    };
    const TCase cases[] = {
        {"both automatic: the image's size", u"", 40, 20},
        {"a width: the height by the ratio", u"width=60", 60, 30},
        {"a height: the width by the ratio", u"height=10", 20, 10},
        {"both given: as given", u"width=30 height=30", 30, 30},
        {"a maximum width keeps the ratio", u"style=\"max-width:20px\"", 20, 10},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString attributes = QString::fromUtf16(c.Attributes);
        TPaintedPage page(Page(u"<div><object id=o data=\"a.png\" type=\"image/png\" "_s + attributes +
                               u">fallback</object></div><div><img id=i src=\"a.png\" "_s + attributes +
                               u"></div>"_s),
                          200, 150, &images);
        page.Relayout();
        page.Paint();
        const QRect object = ContentRect(page, u"o"_s);
        EXPECT_EQ(object.size(), QSize(c.Width, c.Height));
        EXPECT_EQ(ContentRect(page, u"i"_s).size(), object.size()) << "the same size as an IMG";
        EXPECT_EQ(page.Count(object, Red), c.Width * c.Height);
    }
}

// In quirks mode a FONT's colour underlines its text inside an underlined link; in strict mode the
// underline keeps the link's colour.
TEST(PluginPaintTest, FontColoursTheDecorationsOfItsTextInQuirksModeOnly) {
    const QString body =
        u"<a href=\"x\" style=\"text-decoration:underline;color:#00ff00\"><font id=f color=\"#ff0000\">"
        "MMMMMMMM</font></a>"_s;
    int reds[2] = {};
    int greens[2] = {};
    for (const bool strict : {false, true}) {
        TPaintedPage page(Page(body, strict));
        page.Paint();
        const QRect all(0, 0, 200, 150);
        reds[strict ? 1 : 0] = page.Count(all, Red);
        greens[strict ? 1 : 0] = page.Count(all, Green);
    }
    EXPECT_GT(reds[0], reds[1]) << "quirks: the underline is red too";
    EXPECT_EQ(greens[0], 0) << "quirks: nothing green";
    EXPECT_GT(greens[1], 0) << "strict: a green underline under red text";
}

// A body paints the canvas whatever it holds: nothing at all, or only a borderless replaced box
// (which is content of its own, so the body does not collapse through).
TEST(PluginPaintTest, ABodyPaintsTheCanvasWhateverItHolds) {
    for (const QString& content : {QString(), u"<embed width=40 height=20>"_s,
                                   u"<iframe width=40 height=20 frameborder=0></iframe>"_s}) {
        TPaintedPage page(u"<!DOCTYPE html><html><body id=b style=\"margin:0;background:#00ff00\">"_s +
                          content + u"</body></html>"_s);
        EXPECT_EQ(page.ById(u"b"_s).Style()->Us_COLLAPSETHROUGH, content.isEmpty()) << content.toStdString();
        page.Paint();
        EXPECT_EQ(page.Rgb(199, 149), Green) << content.toStdString();
        EXPECT_EQ(page.Rgb(100, 10), Green) << content.toStdString();
    }
}
