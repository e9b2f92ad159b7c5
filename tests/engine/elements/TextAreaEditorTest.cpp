// The multi-line text editor: wrapping, positions across soft breaks, keys, undo and form values.
#include <gtest/gtest.h>

#include <random>

#include <QString>

#include "engine/elements/TextAreaEditor.h"

using namespace Qt::StringLiterals;

namespace {

// Every character 8 device pixels wide; rows wrap to Columns characters.
class TFakeTextView final : public TTextAreaView {
public:
    int32_t TextWidth(const QString& aText) override { return static_cast<int32_t>(aText.size()) * 8; }
    int32_t WrapWidth() override { return Columns * 8; }
    void RowsChanged() override { ++RowChanges; }
    int32_t RowsPerPage() override { return 2; }
    void Repaint() override { ++Repaints; }
    void CaretMoved() override {}
    void SetHasSelection(bool aValue) override { HasSelection = aValue; }
    void RestartCaretBlink() override {}
    QString ClipboardText() override { return Clipboard; }
    void SetClipboardText(const QString& aText) override { Clipboard = aText; }

    int32_t Columns = 10;
    int RowChanges = 0;
    int Repaints = 0;
    bool HasSelection = false;
    QString Clipboard;
};

constexpr uint16_t Back = 8, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46;
constexpr TShiftState Shift = ShiftStateBit::Shift, Ctrl = ShiftStateBit::Ctrl;

class TextAreaEditorTest : public ::testing::Test {
protected:
    void Start(const QString& aText, uint8_t aWrap = TextAreaWrap::Soft, int32_t aColumns = 10) {
        View.Columns = aColumns;
        Editor.Wrap = aWrap;
        Editor.SetInitialValue(aText);
        Editor.ReWrap();
    }
    void Type(const QString& aText) {
        for (const QChar c : aText)
            Editor.OnKeyPress(c.unicode(), 1);
    }
    void Key(uint16_t aCode, TShiftState aShift = 0, int32_t aRepeat = 1) {
        Editor.OnKeyDown(aCode, aRepeat, aShift);
    }
    // The value with soft breaks shown as "|" and hard ones as "/".
    [[nodiscard]] QString Shown() const {
        QString text = Editor.Value();
        return text.replace(u'\n', u'|').replace(u'\r', u'/');
    }

    TFakeTextView View;
    TTextAreaEditor Editor {View};
};

TEST_F(TextAreaEditorTest, InitialTextBreaksBecomeOneHardBreakEach) {
    const struct {
        const char16_t* Text;
        const char16_t* Value;
    } cases[] = {
        {u"a\r\nb", u"a/b"}, {u"a\nb", u"a/b"},        {u"a\n\rb", u"a/b"},  {u"a\rb", u"a/b"},
        {u"a\fb", u"a/b"},   {u"a\r\n\r\nb", u"a//b"}, {u"a\n\nb", u"a//b"}, {u"\r\n", u"/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Text).toStdString());
        Start(QString::fromUtf16(c.Text), TextAreaWrap::Off);
        EXPECT_EQ(Shown(), QString::fromUtf16(c.Value));
    }
    Start(u"a\r\nb"_s, TextAreaWrap::Off);
    EXPECT_EQ(Editor.RowCount(), 2);
    Start(QString(), TextAreaWrap::Off);
    EXPECT_EQ(Editor.RowCount(), 0);
}

TEST_F(TextAreaEditorTest, WrappingPutsSoftBreaksAfterTheLastSpaceThatFits) {
    const struct {
        const char* Name;
        const char16_t* Text;
        int32_t Columns;
        const char16_t* Shown;
    } cases[] = {
        {"words wrap after their space", u"aaa bbb ccc ddd", 8, u"aaa bbb |ccc ddd"},
        {"a word wider than the box runs to its end with its space", u"abcdefghijkl mn", 5,
         u"abcdefghijkl |mn"},
        {"a paragraph that fits keeps one row", u"short", 10, u"short"},
        {"hard breaks stay and each paragraph wraps alone", u"aa bb cc\rdd eeee", 5, u"aa |bb cc/dd |eeee"},
        {"a final space that overflows leaves no break at the end", u"abcd ", 4, u"abcd "},
        {"spaces stay at the end of their row", u"a  b", 3, u"a  |b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Start(QString::fromUtf16(c.Text), TextAreaWrap::Soft, c.Columns);
        EXPECT_EQ(Shown(), QString::fromUtf16(c.Shown));
    }
    // Narrowing moves the soft breaks, the hard ones stay.
    Start(u"aa bb cc\rdd ee"_s, TextAreaWrap::Soft, 20);
    EXPECT_EQ(Shown(), u"aa bb cc/dd ee"_s);
    View.Columns = 6;
    Editor.ReWrap();
    EXPECT_EQ(Shown(), u"aa bb |cc/dd ee"_s);
    // Wrapping off never breaks.
    Start(u"aaa bbb ccc ddd"_s, TextAreaWrap::Off, 4);
    EXPECT_EQ(Shown(), u"aaa bbb ccc ddd"_s);
}

TEST_F(TextAreaEditorTest, WrapModesAsSubmitted) {
    // A long line wrapped into three rows and a typed line break.
    const struct {
        uint8_t Wrap;
        const char16_t* Submitted;
    } cases[] = {
        {TextAreaWrap::Off, u"one two three\r\nfour"},
        {TextAreaWrap::Soft, u"one two three\r\nfour"},
        {TextAreaWrap::Hard, u"one \r\ntwo \r\nthree\r\nfour"},
        // An unknown "wrap" wraps like soft and is submitted like it (it is never left out).
        {TextAreaWrap::Unknown, u"one two three\r\nfour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Wrap);
        Start(u"one two three\rfour"_s, c.Wrap, 5);
        EXPECT_EQ(Editor.RowCount(), c.Wrap == TextAreaWrap::Off ? 2 : 4);
        EXPECT_EQ(Editor.FormValue(), QString::fromUtf16(c.Submitted));
    }
    // Typing "ab", Enter, "c" gives two rows, submitted with CR LF.
    Start(QString(), TextAreaWrap::Soft);
    Type(u"ab\rc"_s);
    EXPECT_EQ(Shown(), u"ab/c"_s);
    EXPECT_EQ(Editor.RowCount(), 2);
    EXPECT_EQ(Editor.FormValue(), u"ab\r\nc"_s);
}

TEST_F(TextAreaEditorTest, EditingKeys) {
    struct TCase {
        const char* Name;
        const char16_t* Text;
        int32_t Caret;   // value position before the keys
        int32_t SelFrom; // -1: no selection
        int32_t SelTo;
        uint16_t Code;
        TShiftState State;
        const char16_t* Shown; // after the key
        int32_t CaretAfter;
        bool Selected; // a selection remains
    };
    const TCase cases[] = {
        {"Backspace at the start changes nothing", u"abc", 0, -1, -1, Back, 0, u"abc", 0, false},
        {"Backspace removes the character before", u"abc", 2, -1, -1, Back, 0, u"ac", 1, false},
        {"Delete at the end changes nothing", u"abc", 3, -1, -1, Delete, 0, u"abc", 3, false},
        {"Delete removes the character after", u"abc", 1, -1, -1, Delete, 0, u"ac", 1, false},
        {"Delete removes exactly the selection", u"abcdef", 4, 1, 4, Delete, 0, u"aef", 1, false},
        {"Backspace removes exactly the selection", u"abcdef", 1, 4, 1, Back, 0, u"aef", 1, false},
        {"Up on the first row stays and drops the selection", u"ab/cd", 1, 0, 1, Up, 0, u"ab/cd", 1, false},
        {"Down on the last row stays", u"ab/cd", 4, 3, 4, Down, 0, u"ab/cd", 4, false},
        {"Down keeps the column", u"abc/defg", 2, -1, -1, Down, 0, u"abc/defg", 6, false},
        {"Up to a shorter row ends at its end", u"a/defg", 5, -1, -1, Up, 0, u"a/defg", 1, false},
        {"Ctrl+Left from inside a word goes to its start", u"abc defg", 6, -1, -1, Left, Ctrl, u"abc defg", 4,
         false},
        {"Ctrl+Left after a space goes to the previous word", u"abc defg", 4, -1, -1, Left, Ctrl, u"abc defg",
         0, false},
        {"Ctrl+Right goes to the next word", u"abc defg", 1, -1, -1, Right, Ctrl, u"abc defg", 4, false},
        {"Shift+Right selects", u"abc", 0, -1, -1, Right, Shift, u"abc", 1, true},
        {"Left without Shift drops the selection", u"abc", 2, 0, 2, Left, 0, u"abc", 1, false},
        {"Home goes to the row start", u"ab/cde", 5, -1, -1, Home, 0, u"ab/cde", 3, false},
        {"End goes before the row's break", u"ab/cde", 1, -1, -1, End, 0, u"ab/cde", 2, false},
        {"Shift+End selects to the row end", u"ab/cde", 3, -1, -1, End, Shift, u"ab/cde", 6, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QString text = QString::fromUtf16(c.Text);
        Start(text.replace(u'/', u'\r'), TextAreaWrap::Off);
        Editor.SetCaretPos(c.Caret);
        if (c.SelFrom >= 0) {
            Editor.SetSelStart(c.SelFrom);
            Editor.SetSelEnd(c.SelTo);
        }
        Key(c.Code, c.State);
        EXPECT_EQ(Shown(), QString::fromUtf16(c.Shown));
        EXPECT_EQ(Editor.CaretPos(), c.CaretAfter);
        EXPECT_EQ(Editor.HasSelectedText(), c.Selected);
    }
}

TEST_F(TextAreaEditorTest, ReadOnlyAcceptsSelectingAndCopyingOnly) {
    Start(u"abc"_s, TextAreaWrap::Soft);
    Editor.ReadOnly = true;
    Editor.SetCaretPos(1);
    Type(u"x"_s);
    Key(Back);
    Key(Delete);
    View.Clipboard = u"zz"_s;
    Key('V', Ctrl);
    Key('Z', Ctrl);
    Key('Y', Ctrl);
    EXPECT_EQ(Editor.Value(), u"abc"_s);
    Key('A', Ctrl);
    EXPECT_TRUE(View.HasSelection);
    Key('C', Ctrl);
    EXPECT_EQ(View.Clipboard, u"abc"_s);
    Key('X', Ctrl);
    EXPECT_EQ(Editor.Value(), u"abc"_s);
    // A form reset keeps it read-only.
    Editor.Reset();
    Type(u"x"_s);
    EXPECT_EQ(Editor.Value(), u"abc"_s);
    EXPECT_TRUE(Editor.ReadOnly);
}

TEST_F(TextAreaEditorTest, DisabledIgnoresKeys) {
    Start(u"abc"_s, TextAreaWrap::Soft);
    Editor.Disabled = true;
    Key('A', Ctrl);
    Type(u"x"_s);
    EXPECT_FALSE(Editor.HasSelectedText());
    EXPECT_EQ(Editor.Value(), u"abc"_s);
}

TEST_F(TextAreaEditorTest, OneLevelUndoAndRedo) {
    Start(u"ab"_s, TextAreaWrap::Soft);
    Editor.SetCaretPos(2);
    EXPECT_FALSE(Editor.HasUndoText());
    Type(u"c"_s);
    EXPECT_TRUE(Editor.HasUndoText());
    Key('Z', Ctrl);
    EXPECT_EQ(Editor.Value(), u"ab"_s);
    EXPECT_EQ(Editor.CaretPos(), 2);
    // A second undo does nothing more.
    Key('Z', Ctrl);
    EXPECT_EQ(Editor.Value(), u"ab"_s);
    EXPECT_TRUE(Editor.HasRedoText());
    Key('Y', Ctrl);
    EXPECT_EQ(Editor.Value(), u"abc"_s);
    EXPECT_EQ(Editor.CaretPos(), 3);
    Key('Z', Ctrl | Shift); // nothing more to redo
    EXPECT_EQ(Editor.Value(), u"abc"_s);
    // A re-wrap at another width is no change to undo.
    Start(u"aaa bbb"_s, TextAreaWrap::Soft, 20);
    View.Columns = 4;
    Editor.ReWrap();
    EXPECT_EQ(Shown(), u"aaa |bbb"_s);
    EXPECT_FALSE(Editor.HasUndoText());
}

TEST_F(TextAreaEditorTest, ClipboardCutPasteAndSelectedText) {
    Start(u"ab\rcd"_s, TextAreaWrap::Off);
    Key('A', Ctrl);
    EXPECT_EQ(Editor.SelectedText(), u"ab\r\ncd"_s);
    Key('X', Ctrl);
    EXPECT_EQ(View.Clipboard, u"ab\r\ncd"_s);
    EXPECT_EQ(Editor.Value(), QString());
    View.Clipboard = u"x\r\ny\nz"_s;
    Key('V', Ctrl);
    EXPECT_EQ(Shown(), u"x/y/z"_s);
    EXPECT_EQ(Editor.CaretPos(), 5);
    // The selected text of a wrapped value has no soft breaks.
    Start(u"aaa bbb"_s, TextAreaWrap::Soft, 4);
    Key('A', Ctrl);
    EXPECT_EQ(Editor.SelectedText(), u"aaa bbb"_s);
    // Double click: the word at the caret, without its following space.
    Start(u"one two three"_s, TextAreaWrap::Off);
    Editor.SetCaretPos(5);
    Editor.SelectWord();
    EXPECT_EQ(Editor.SelectedText(), u"two"_s);
}

TEST_F(TextAreaEditorTest, PositionsAroundASoftBreak) {
    Start(u"abc def"_s, TextAreaWrap::Soft, 5); // "abc |def"
    ASSERT_EQ(Shown(), u"abc |def"_s);
    // Before and after the soft break are one text position; each reads back unchanged.
    Editor.SetCaretPos(4);
    EXPECT_EQ(Editor.CaretPos(), 4);
    Editor.SetCaretPos(5);
    EXPECT_EQ(Editor.CaretPos(), 5);
    EXPECT_EQ(Editor.StoredCaretPos(), 4);
    // Right from the end of the row passes the next character, never stays.
    Editor.SetCaretPos(4);
    Key(Right);
    EXPECT_EQ(Editor.CaretPos(), 6);
    // Left from after "d" reaches the start of the row, then passes the space.
    Key(Left);
    EXPECT_EQ(Editor.CaretPos(), 5);
    Key(Left);
    EXPECT_EQ(Editor.CaretPos(), 3);
    // Typing after the soft break leaves the caret after the character typed.
    Editor.SetCaretPos(5);
    Type(u"x"_s);
    EXPECT_EQ(Editor.PlainText(), u"abc xdef"_s);
    EXPECT_EQ(Editor.StoredCaretPos(), 5);
    // Backspace at the row start removes the space before the soft break, not the break.
    Start(u"abc def"_s, TextAreaWrap::Soft, 5);
    Editor.SetCaretPos(5);
    Key(Back);
    EXPECT_EQ(Editor.PlainText(), u"abcdef"_s);
}

// Random edits on wrapped text at random widths, against the plain text and caret of a model that
// never wraps: the text without soft breaks is the model's, and the caret stays at the model's
// place in it whatever the re-wrapping does.
TEST_F(TextAreaEditorTest, StoredCaretPositionsSurviveReWrapping) {
    std::mt19937 random(58);
    const QString alphabet = u"ab  c\r"_s;
    for (int run = 0; run < 40; ++run) {
        Start(QString(), TextAreaWrap::Soft, 3 + static_cast<int32_t>(random() % 6));
        QString model;
        int32_t caret = 0;
        Editor.SetCaretPos(0);
        for (int step = 0; step < 200; ++step) {
            switch (random() % 7) {
            case 0:
            case 1:
            case 2: {
                const QChar c = alphabet.at(static_cast<qsizetype>(random() % alphabet.size()));
                Type(QString(c));
                model.insert(caret, c);
                ++caret;
                break;
            }
            case 3:
                Key(Back);
                if (caret > 0)
                    model.remove(--caret, 1);
                break;
            case 4:
                Key(Delete);
                if (caret < model.size())
                    model.remove(caret, 1);
                break;
            case 5:
                if (random() % 2 == 0) {
                    Key(Left);
                    caret = std::max(caret - 1, 0);
                } else {
                    Key(Right);
                    caret = std::min<int32_t>(caret + 1, static_cast<int32_t>(model.size()));
                }
                break;
            default:
                View.Columns = 2 + static_cast<int32_t>(random() % 8);
                Editor.ReWrap();
                break;
            }
            ASSERT_EQ(Editor.PlainText(), model) << "run " << run << " step " << step;
            ASSERT_EQ(Editor.StoredCaretPos(), caret) << "run " << run << " step " << step;
            // The caret reads back as a value position of the same text position.
            const QString before = Editor.Value().left(Editor.CaretPos()).remove(u'\n');
            ASSERT_EQ(before, model.left(caret)) << "run " << run << " step " << step;
            // Every row fits, unless it is one word with its spaces.
            for (int32_t row = 0; row < Editor.RowCount(); ++row) {
                QString text;
                int32_t start = 0;
                ASSERT_TRUE(Editor.GetRowText(row, text, start));
                if (text.size() > View.Columns) {
                    ASSERT_FALSE(text.trimmed().contains(u' ')) << text.toStdString();
                }
            }
        }
    }
}

TEST_F(TextAreaEditorTest, ResetRestoresTheInitialText) {
    Start(u"init"_s, TextAreaWrap::Soft);
    Editor.SetCaretPos(4);
    Type(u" more text"_s);
    Editor.Reset();
    EXPECT_EQ(Editor.Value(), u"init"_s);
    EXPECT_FALSE(Editor.HasUndoText());
    EXPECT_LE(Editor.CaretPos(), 4);
}

} // namespace
