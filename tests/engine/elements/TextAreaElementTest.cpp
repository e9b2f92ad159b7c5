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

} // namespace
