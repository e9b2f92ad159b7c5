#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include "BoxDump.h"
#include "PaintedPage.h"
#include "engine/elements/ControlLook.h"
#include "engine/elements/InputElement.h"
#include "engine/layout/NodeBoxes.h"

using namespace Qt::StringLiterals;

namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Red = 0xFF0000;
constexpr uint32_t Green = 0x00FF00;

QString Page(const QString& aBody) {
    return u"<!DOCTYPE html><html><body style=\"margin:8px\">"_s + aBody + u"</body></html>"_s;
}

TIntRect Border(const TPaintedPage& aPage, const char* aId) {
    return TNodeBoxes::GetFinalBorderRect(aPage.ById(QString::fromLatin1(aId)));
}

// With CORVALUNE_SCREENSHOTS naming a folder, each look is saved there for a person to see.
void Keep(const QImage& aImage, const QString& aName) {
    const QString folder = qEnvironmentVariable("CORVALUNE_SCREENSHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        aImage.save(QDir(folder).filePath(aName + u".png"_s));
}

const QString Controls = u"<input id=t style='width:80px;height:20px' value=abc> "
                         "<input id=c type=checkbox style='width:13px;height:13px' checked> "
                         "<input id=s type=submit style='width:60px;height:22px' value=Go>"_s;

} // namespace

// The own look while the page keeps the controls' borders: the themed edit frame and button face.
TEST(ControlPaintTest, ThemedLookWhileThePageKeepsTheBorders) {
    TPaintedPage page(Page(Controls), 260, 60);
    page.Paint();
    Keep(page.Image(), u"controls-themed"_s);
    const TIntRect field = Border(page, "t");
    EXPECT_EQ(page.Rgb(field.Left, field.Top), 0x7A7A7Au);
    EXPECT_EQ(page.Rgb(field.Right - 2, field.Top + 2), White);
    const TIntRect button = Border(page, "s");
    EXPECT_EQ(page.Rgb(button.Left + 2, button.Top + 2), ControlLook::ThemedButtonRgb);
    const TIntRect box = Border(page, "c");
    EXPECT_GT(
        page.Count(QRect(QPoint(box.Left, box.Top), QPoint(box.Right, box.Bottom)), ControlLook::AccentRgb),
        20);
}

// A page that restyles the borders gets plain CSS boxes in its own colours.
TEST(ControlPaintTest, RestyledControlsArePlainCSSBoxes) {
    TPaintedPage page(Page(u"<input id=t style='width:80px;height:20px;border:2px solid #ff0000;"
                           "background:#00ff00' value=abc> <input id=s type=submit style='width:60px;"
                           "height:22px;border:2px solid #ff0000;background:#00ff00' value=Go>"_s),
                      260, 60);
    page.Paint();
    Keep(page.Image(), u"controls-css"_s);
    for (const char* id : {"t", "s"}) {
        const TIntRect box = Border(page, id);
        EXPECT_EQ(page.Rgb(box.Left, box.Top), Red) << id;
        EXPECT_EQ(page.Rgb(box.Right - 3, box.Bottom - 3), Green) << id;
    }
}

// The classic look: sunken edit boxes and check boxes, raised buttons that sink when pressed.
TEST(ControlPaintTest, ClassicLookHasBevels) {
    QImage image(200, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    ControlLook::TState classic;
    classic.Themed = false;
    const QRect noClip;
    ControlLook::EditFrame(image, QRect(2, 2, 60, 20), noClip, false, classic);
    ControlLook::ButtonFace(image, QRect(70, 2, 60, 20), noClip, false, classic);
    ControlLook::TState pressed = classic;
    pressed.Pressed = true;
    ControlLook::ButtonFace(image, QRect(140, 2, 40, 20), noClip, false, pressed);
    ControlLook::TState checked = classic;
    checked.Checked = true;
    ControlLook::CheckBox(image, QRect(184, 2, 13, 13), noClip, false, checked);
    Keep(image, u"controls-classic"_s);
    const auto rgb = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; };
    EXPECT_EQ(rgb(2, 2), 0x808080u); // the edit box is sunken
    EXPECT_EQ(rgb(61, 21), White);
    EXPECT_EQ(rgb(70, 2), White); // the button is raised
    EXPECT_EQ(rgb(129, 21), 0x404040u);
    EXPECT_EQ(rgb(140, 2), 0x404040u); // and sunken when pressed
    EXPECT_EQ(rgb(100, 12), ControlLook::ButtonFaceRgb);
    int dark = 0;
    for (int y = 4; y < 14; ++y)
        for (int x = 186; x < 196; ++x)
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 5); // the check mark
}

// The focused field shows its caret and its selection inverted; the glyph is clipped to a box
// narrower than itself.
TEST(ControlPaintTest, SelectionIsInvertedAndTheGlyphKeepsToItsBox) {
    TPaintedPage page(Page(u"<input id=t style='width:80px;height:20px' value=abcdef>"
                           "<input id=c type=checkbox style='width:6px;height:13px'>"_s),
                      200, 50);
    page.Paint();
    const QImage before = page.Image().copy();
    auto& field = dynamic_cast<TINPUT_Element&>(page.ById(u"t"_s));
    field.SetSelection(0, 6);
    page.MutableImage().fill(Qt::white);
    page.Paint();
    const TIntRect box = Border(page, "t");
    const QRect inner(QPoint(box.Left + 3, box.Top + 3), QPoint(box.Right - 3, box.Bottom - 3));
    EXPECT_GT(page.Count(inner, 0x000000) + page.Count(inner, 0x808080), 0);
    int changed = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            changed += before.pixel(x, y) != page.Image().pixel(x, y) ? 1 : 0;
    EXPECT_GT(changed, 20);
    const TIntRect glyph = Border(page, "c");
    EXPECT_EQ(page.Rgb(glyph.Right + 2, glyph.Top + 6), White);
}

// A field's baseline is that of its text, centred in its content box: the line's text stands level
// with it. Fake font: ascent 12, descent 4, line height 18 with an upper leading of 1; the span
// shows where the line's baseline lies.
TEST(ControlLayoutTest, FieldsSitOnTheLineAtTheirText) {
    const struct {
        const char* Name;
        const char* Control;
        int Baseline; // from the control's border-box top
    } cases[] = {
        {"a text field 30 high: (30 - 18) / 2 + 1 + 12",
         "<input id=c style='width:50px;height:30px;margin:0;padding:0;"
         "border:0'>",
         19},
        {"with border and padding",
         "<input id=c style='width:50px;height:30px;margin:0;padding:2px;border:3px solid'>", 5 + 6 + 1 + 12},
        {"a button two pixels higher, and one lower",
         "<input id=c type=submit style='width:50px;height:30px;"
         "margin:0;padding:0;border:0' value=Go>",
         5 + 1 + 12 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TBoxDump boxes(u"<!DOCTYPE html><html><body style='margin:0'><div style='font:16px Arial'>"
                       "<span id=t>ab</span>"_s +
                           QString::fromLatin1(c.Control) + u"</div></body></html>"_s,
                       400, 200, 0, true);
        const QStringList control = boxes.Line(u"c"_s).split(u' ');
        const QStringList text = boxes.Line(u"t"_s).split(u' ');
        ASSERT_EQ(control.size(), 5);
        ASSERT_EQ(text.size(), 5);
        // The span's baseline: its top, the upper leading and the font's ascent.
        EXPECT_EQ(text[2].toFloat() + 13, control[2].toFloat() + static_cast<float>(c.Baseline));
    }
}

// A check box stands on the line at its bottom border edge: its 13 by 13 pixels include its
// borders. Below it lies its bottom margin; a top margin taller than the text's ascent lowers the
// line's baseline. Fake font: the span's baseline lies 13 below its top.
TEST(ControlLayoutTest, ACheckBoxSitsOnTheLineAtItsBottomBorderEdge) {
    for (const char* margin : {"0 0 3px 0", "5px 0", "0"}) {
        SCOPED_TRACE(margin);
        TBoxDump boxes(u"<!DOCTYPE html><html><body style='margin:0'><div style='font:16px Arial'>"
                       "<span id=t>ab</span><input id=c type=checkbox style='margin:"_s +
                           QString::fromLatin1(margin) + u"'></div></body></html>"_s,
                       400, 200, 0, true);
        const QStringList control = boxes.Line(u"c"_s).split(u' ');
        const QStringList text = boxes.Line(u"t"_s).split(u' ');
        ASSERT_EQ(control.size(), 5);
        ASSERT_EQ(text.size(), 5);
        EXPECT_EQ(control[3], u"13");
        EXPECT_EQ(control[4], u"13");
        EXPECT_EQ(text[2].toFloat() + 13, control[2].toFloat() + 13);
    }
}

// A BUTTON lays its content out inside its face, as tall as the content when the page sets no
// height.
TEST(ControlLayoutTest, ButtonHoldsItsContent) {
    TPaintedPage page(Page(u"<button id=b><span id=s>Go on</span></button>"_s), 200, 60);
    page.Paint();
    Keep(page.Image(), u"button-element"_s);
    const TIntRect button = Border(page, "b");
    const TIntRect span = Border(page, "s");
    EXPECT_GE(span.Left, button.Left + 2);
    EXPECT_LE(span.Right, button.Right - 2);
    EXPECT_GE(span.Top, button.Top + 2);
    EXPECT_LE(span.Bottom, button.Bottom - 2);
    EXPECT_EQ(page.Rgb(button.Left + 1, button.Top + 1), ControlLook::ThemedButtonRgb);
}

// The rows and columns of aRect (inclusive) that hold black pixels: their bounding rectangle, null
// when there are none.
QRect BlackBounds(const TPaintedPage& aPage, const TIntRect& aRect) {
    QRect bounds;
    for (int y = aRect.Top; y <= aRect.Bottom; ++y)
        for (int x = aRect.Left; x <= aRect.Right; ++x)
            if (aPage.Rgb(x, y) == 0x000000)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A BUTTON shows its content's text on its face: centred vertically in a button taller than the
// content, from the content top in one too low for it, cut to the padding box in one too narrow.
// The black rows of the fake glyphs stand where they stand in a button of auto height, moved down
// by half the room the content leaves.
TEST(ControlPaintTest, ButtonContentShowsOnItsFaceWithinItsPaddingBox) {
    const auto gaps = [](const char* aStyle, QRect& aText, TIntRect& aPadding) {
        TPaintedPage page(Page(u"<button id=b style='color:#000000;padding:0;"_s +
                               QString::fromLatin1(aStyle) + u"'>abcdefgh</button>"_s),
                          200, 120);
        page.Paint();
        aPadding = TNodeBoxes::GetFinalPaddingRect(page.ById(u"b"_s));
        aText = BlackBounds(page, {0, 0, 199, 119});
        return std::pair(aText.top() - aPadding.Top, aPadding.Bottom - aText.bottom());
    };
    QRect text;
    TIntRect padding;
    const auto [autoTop, autoBottom] = gaps("", text, padding);
    ASSERT_FALSE(text.isNull()) << "no text on the face";
    const int autoHeight = padding.Bottom - padding.Top + 1;
    const struct {
        const char* Name;
        const char* Style;
        int Height; // of the padding box
        int Down;   // how far the content moves down
    } cases[] = {
        {"a tall button centres its content", "height:80px", 76, (76 - autoHeight) / 2},
        {"a low button shows its content's top", "height:10px", 6, 0},
        {"a narrow button cuts its content", "width:20px", autoHeight, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto [top, bottom] = gaps(c.Style, text, padding);
        ASSERT_FALSE(text.isNull());
        EXPECT_EQ(padding.Bottom - padding.Top + 1, c.Height);
        EXPECT_GE(text.left(), padding.Left);
        EXPECT_LE(text.right(), padding.Right);
        EXPECT_LE(text.bottom(), padding.Bottom);
        EXPECT_NEAR(top, autoTop + c.Down, 1) << bottom << " below";
    }
}

// Decorations the page sets on a button run under its whole caption: a BUTTON's content always, a
// button input's caption in quirks mode only.
TEST(ControlPaintTest, ButtonCaptionsCarryTheirDecorations) {
    const char* const input = "<input id=b type=button style='color:#000000;text-decoration:underline;"
                              "width:60px;height:30px' value=abcd>";
    const struct {
        const char* Doctype;
        const char* Control;
        bool Underlined;
    } cases[] = {
        {"", "<button id=b style='color:#000000;text-decoration:underline'>abcd</button>", true},
        {"<!DOCTYPE html>", "<button id=b style='color:#000000;text-decoration:underline'>abcd</button>",
         true},
        {"", input, true},
        {"<!DOCTYPE html>", input, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Doctype) + c.Control);
        TPaintedPage page(QString::fromLatin1(c.Doctype) + u"<html><body style=\"margin:8px\">"_s +
                              QString::fromLatin1(c.Control) + u"</body></html>"_s,
                          200, 60);
        page.Paint();
        const TIntRect padding = TNodeBoxes::GetFinalPaddingRect(page.ById(u"b"_s));
        int longest = 0;
        for (int y = padding.Top; y <= padding.Bottom; ++y) {
            int run = 0;
            for (int x = padding.Left; x <= padding.Right; ++x) {
                run = page.Rgb(x, y) == 0x000000 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        // A line under the four characters is far longer than any stroke of a glyph.
        EXPECT_EQ(longest >= 24, c.Underlined) << longest;
    }
}

// A focused control the page restyles shows a dotted frame inside its padding box, unless its kind
// shows the focus otherwise: a submit input does not, nor does a text area with its caret.
TEST(ControlPaintTest, RestyledControlsShowTheirFocusByTheirKind) {
    const struct {
        const char* Control;
        bool Framed;
    } cases[] = {
        {"<button id=b style='border:2px solid #ff0000;width:60px;height:30px'></button>", true},
        {"<input id=b type=button style='border:2px solid #ff0000;width:60px;height:30px'>", true},
        {"<input id=b type=submit style='border:2px solid #ff0000;width:60px;height:30px' value=''>", false},
        {"<textarea id=b style='border:2px solid #ff0000;width:60px;height:30px'></textarea>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Control);
        TPaintedPage page(Page(QString::fromLatin1(c.Control)), 200, 60);
        page.Paint();
        const QImage unfocused = page.Image().copy();
        dynamic_cast<TControlElement&>(page.ById(u"b"_s)).SetFocused(true);
        page.MutableImage().fill(Qt::white);
        page.Paint();
        const TIntRect padding = TNodeBoxes::GetFinalPaddingRect(page.ById(u"b"_s));
        int changed = 0;
        for (int y = padding.Top; y <= padding.Bottom; ++y)
            for (int x = padding.Left; x <= padding.Right; ++x)
                changed += unfocused.pixel(x, y) != page.Image().pixel(x, y) ? 1 : 0;
        // A dotted frame around the padding box changes every other pixel of its edge.
        EXPECT_EQ(changed > 40, c.Framed) << changed;
    }
}
