// The TEXTAREA element in a laid-out page: attributes, size, wrapping to its box, mouse, form data.
#include <gtest/gtest.h>

#include <QString>

#include "ControlPageFixture.h"
#include "engine/elements/TextAreaElement.h"

using namespace Qt::StringLiterals;

namespace {

class TextAreaElementTest : public ControlPageFixture {
protected:
    TTEXTAREA_Element& Area() const { return As<TTEXTAREA_Element>(u"t"_s); }
};

// The fake font: x 6 px wide, a line 18 px; the frame is 2 px of border and 1 px of padding, the
// margins 1 px above and below.
TEST_F(TextAreaElementTest, RowsAndColsSizeTheBox) {
    const struct {
        const char16_t* Attributes;
        int32_t Rows;
        int32_t Cols;
        const char16_t* Box;
    } cases[] = {
        {u"", 2, 20, u"0 1 126 42"},
        {u"rows=3 cols=5", 3, 5, u"0 1 36 60"},
        {u"rows=0 cols=0", 2, 1, u"0 1 12 42"},
        {u"rows=abc cols=' 4 '", 2, 4, u"0 1 30 42"},
        {u"rows=-1 cols=1e3", 2, 20, u"0 1 126 42"},
        {u"style='width:50px;height:20px'", 2, 20, u"0 1 56 26"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Attributes).toStdString());
        Lay(u"<textarea id=t "_s + QString::fromUtf16(c.Attributes) + u"></textarea>"_s);
        EXPECT_EQ(Area().Rows(), c.Rows);
        EXPECT_EQ(Area().Cols(), c.Cols);
        EXPECT_EQ(Box(u"t"_s).toStdString(), QString::fromUtf16(c.Box).toStdString());
    }
}

TEST_F(TextAreaElementTest, WrapAttribute) {
    const struct {
        const char16_t* Value;
        uint8_t Wrap;
    } cases[] = {
        {u"", TextAreaWrap::Soft},
        {u"wrap=OFF", TextAreaWrap::Off},
        {u"wrap=' soft '", TextAreaWrap::Soft},
        {u"wrap=virtual", TextAreaWrap::Soft},
        {u"wrap=hard", TextAreaWrap::Hard},
        {u"wrap=Physical", TextAreaWrap::Hard},
        {u"wrap=on", TextAreaWrap::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Value).toStdString());
        Lay(u"<textarea id=t "_s + QString::fromUtf16(c.Value) + u"></textarea>"_s);
        EXPECT_EQ(Area().Editor().Wrap, c.Wrap);
    }
}

// Each wrap as a form submits it: the text is wider than the box (5 characters of 8 px in 40 px).
TEST_F(TextAreaElementTest, WrapModesAsSubmitted) {
    const struct {
        const char16_t* Wrap;
        const char16_t* Shown; // "|" a soft break, "/" a hard one
        const char16_t* Data;
    } cases[] = {
        {u"off", u"one two three/four", u"t=one two three\r\nfour"},
        {u"soft", u"one |two |three/four", u"t=one two three\r\nfour"},
        {u"hard", u"one |two |three/four", u"t=one \r\ntwo \r\nthree\r\nfour"},
        {u"on", u"one |two |three/four", u"t=one two three\r\nfour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Wrap).toStdString());
        Lay(u"<textarea id=t name=t style='width:40px' wrap="_s + QString::fromUtf16(c.Wrap) +
            u">one two three\r\nfour</textarea>"_s);
        QString shown = Area().Editor().Value();
        EXPECT_EQ(shown.replace(u'\n', u'|').replace(u'\r', u'/').toStdString(),
                  QString::fromUtf16(c.Shown).toStdString());
        EXPECT_EQ(FormData().toStdString(), QString::fromUtf16(c.Data).toStdString());
    }
}

TEST_F(TextAreaElementTest, SuccessfulControls) {
    const struct {
        const char16_t* Html;
        const char16_t* Data;
    } cases[] = {
        {u"<textarea name=a></textarea>", u"a="},
        {u"<textarea name=a disabled>x</textarea>", u""},
        {u"<textarea>x</textarea>", u""},
        {u"<textarea name=a>x&amp;y</textarea>", u"a=x&amp;y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Html).toStdString());
        Lay(QString::fromUtf16(c.Html));
        EXPECT_EQ(FormData().toStdString(), QString::fromUtf16(c.Data).toStdString());
    }
}

TEST_F(TextAreaElementTest, TypingResetAndReadOnly) {
    Lay(u"<textarea id=t name=t readonly>ab</textarea>"_s);
    TTEXTAREA_Element& t = Area();
    t.OnKeyPress('x', 1);
    EXPECT_EQ(t.Editor().Value(), u"ab"_s);
    Lay(u"<textarea id=t name=t>ab</textarea>"_s);
    TTEXTAREA_Element& u = Area();
    u.ShowCaret();
    u.OnKeyPress('x', 1);
    u.OnKeyPress(13, 1);
    EXPECT_EQ(FormData(), u"t=x\r\nab"_s);
    Document->ResetControls();
    EXPECT_EQ(FormData(), u"t=ab"_s);
}

TEST_F(TextAreaElementTest, ANewStylePassKeepsWhatWasTyped) {
    Lay(u"<textarea id=t name=t>ab</textarea><select id=s name=s><option>a<option>b</select>"_s);
    Area().ShowCaret();
    Area().OnKeyPress('x', 1);
    As<TSELECT_Element>(u"s"_s).OnKeyDown(40, 1, 0);
    ReLay();
    EXPECT_EQ(FormData(), u"t=xab&s=b"_s);
    // A form reset still returns to the page's values.
    Document->ResetControls();
    EXPECT_EQ(FormData(), u"t=ab&s=a"_s);
}

TEST_F(TextAreaElementTest, MousePutsTheCaretAndDragSelects) {
    Lay(u"<textarea id=t cols=10 wrap=off>first\rsecond</textarea>"_s);
    TTEXTAREA_Element& t = Area();
    const TFinalCoords& fc = t.LayoutValues().FinalCoords;
    // The content box starts 3 px in (border and padding) and 1 px down (the margin).
    const int32_t left = fc.left + 3;
    const int32_t top = fc.top + 1 + 3;
    // The second row, between "se" and "cond" (x 16 is nearer the edge after "se" than "sec").
    t.SetTextSelectionStart({left + 17, top + 18 + 5});
    EXPECT_EQ(t.Editor().CaretPos(), 8);
    EXPECT_FALSE(t.HasSelectedText());
    // Dragging to the first row after its third character selects back to there.
    t.SetTextSelectionEnd({left + 20, top + 2});
    EXPECT_EQ(t.SelectedText(), u"st\r\nse"_s);
    EXPECT_TRUE(Document->SelectedNodes);
    // Dragging below the box takes the end of the last row.
    t.SetTextSelectionEnd({left + 4, top + 500});
    EXPECT_EQ(t.SelectedText(), u"cond"_s);
    // A press outside the content box is not the control's.
    t.SetTextSelectionStart({left - 2, top + 2});
    EXPECT_EQ(t.Editor().CaretPos(), 12);
}

// The rows scroll in the box's scroll bars: a caret moved past the box's right (no wrapping) or
// bottom brings its place into sight; a drag held below or right of the box goes on selecting and
// scrolls toward the pointer, a bar's breadth each time.
TEST_F(TextAreaElementTest, ScrollBarsFollowTheCaretAndAHeldDrag) {
    Lay(u"<textarea id=t wrap=off style='width:80px;height:54px'>0123456789012345\r1\r2\r3\r4</textarea>"_s);
    TTEXTAREA_Element& t = Area();
    ASSERT_TRUE(t.CanScrollVert());
    ASSERT_TRUE(t.CanScrollHorz());
    // End of the long row: 16 characters, 128 px, in 64 px of room beside the vertical bar.
    t.Editor().SetCaretPos(16);
    EXPECT_FLOAT_EQ(t.ScrollHorzPos(), 128 - 64) << "as far as the range goes";
    // The last row, in the two rows the horizontal bar leaves (54 - 16 = 38 px).
    t.Editor().SetCaretPos(24);
    EXPECT_FLOAT_EQ(t.ScrollVertPos(), 5 * 18 - 38);
    t.Editor().SetCaretPos(0);
    EXPECT_FLOAT_EQ(t.ScrollVertPos(), 0);
    EXPECT_FLOAT_EQ(t.ScrollHorzPos(), 0);

    const TFinalCoords& fc = t.LayoutValues().FinalCoords;
    const TIntPoint inside {fc.left + 5, fc.top + 6};
    // Not pressed: a held button does nothing.
    EXPECT_FALSE(t.OnHeldBtn({fc.left + 5, fc.top + 200}));
    t.OnLeftMouseButtonDown(0, inside);
    t.SetTextSelectionStart(inside);
    EXPECT_FALSE(t.OnHeldBtn(inside)) << "inside the text nothing repeats";
    const TIntPoint justBelow {fc.left + 5, fc.top + 4 + 54 + 1};
    EXPECT_TRUE(t.OnHeldBtn(justBelow));
    EXPECT_GT(t.ScrollVertPos(), 0);
    EXPECT_TRUE(t.HasSelectedText());
    for (int tick = 0; tick < 5; ++tick)
        EXPECT_TRUE(t.OnHeldBtn(justBelow));
    EXPECT_FLOAT_EQ(t.ScrollVertPos(), 5 * 18 - 38) << "no further than the range";
    EXPECT_EQ(t.Editor().SelEnd(), 24) << "the selection reaches the last row's end";
}

// Rows stand where the text-align puts them, and a click finds its character there.
TEST_F(TextAreaElementTest, ClicksFindTheCharacterInAlignedRows) {
    const struct {
        const char16_t* Align;
        int32_t Left; // where the row "abcd" (32 px) starts in the 100 px content box
    } cases[] = {{u"left", 0}, {u"center", 34}, {u"right", 68}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Align).toStdString());
        Lay(u"<textarea id=t style='width:100px;height:40px;text-align:"_s + QString::fromUtf16(c.Align) +
            u"'>abcd</textarea>"_s);
        TTEXTAREA_Element& t = Area();
        const TFinalCoords& fc = t.LayoutValues().FinalCoords;
        const int32_t left = fc.left + 3;
        const int32_t top = fc.top + 1 + 3;
        // Just right of the second character's middle: after "ab".
        t.SetTextSelectionStart({left + c.Left + 13, top + 5});
        EXPECT_EQ(t.Editor().CaretPos(), 2);
    }
}

// A release on the vertical bar's track pages the rows; a held button beside the thumb pages on,
// only while the text area is pressed.
TEST_F(TextAreaElementTest, PagesByItsScrollBar) {
    Lay(u"<textarea id=t style='width:80px;height:74px'>1\n2\n3\n4\n5\n6\n7\n8\n9\n10</textarea>"_s);
    TTEXTAREA_Element& t = Area();
    ASSERT_TRUE(t.CanScrollVert());
    ASSERT_FALSE(t.CanScrollHorz());
    const TFinalCoords& fc = t.LayoutValues().FinalCoords;
    // The bar: the right 16 px of the 82 by 76 px padding box (1 px margin and 2 px border above
    // it), 16 px buttons at its ends; 57 px down it lies on the track below the thumb. A page is the
    // 74 px shown, the range 180 - 74.
    const TIntPoint track {fc.left + 2 + 74, fc.top + 3 + 57};
    EXPECT_FALSE(t.OnHeldBtn(track)) << "not pressed";
    t.OnLeftMouseButtonDown(0, track);
    t.OnLeftMouseButtonUp(0, track);
    EXPECT_FLOAT_EQ(t.ScrollVertPos(), 74);
    EXPECT_FALSE(t.HasSelectedText());
    t.OnLeftMouseButtonDown(0, track);
    EXPECT_TRUE(t.OnHeldBtn(track));
    EXPECT_FLOAT_EQ(t.ScrollVertPos(), 106) << "the end of the range";
}

} // namespace
