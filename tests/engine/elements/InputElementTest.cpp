/*
 * Drives INPUT elements by calling their mouse, key and selection handlers directly and then
 * reading back value, caret, selection and checked state. The tests load small pages through the
 * form fixture, and its Document stands for the world around the control: it holds the clipboard,
 * the file the chooser returns and whether a press hits the browse button. A press counts as held
 * until Document->UnClick, so tests that press again release it first. Larger behaviours are
 * tables run in a loop, with a new Load for each case so that nothing entered in one reaches the
 * next.
 */
#include <gtest/gtest.h>

#include <QString>

#include "FormFixture.h"
#include "core/FastStringList.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/Style.h"
#include "engine/elements/InputElement.h"

using namespace Qt::StringLiterals;

namespace {

class InputElementTest : public FormFixture {
protected:
    TINPUT_Element& Input(const char* aId = "i") const { return Get<TINPUT_Element>(aId); }
    // The computed record holds a width and height even where the author gave none, which is where
    // the test of intrinsic sizes reads them.
    static const TComputedStyleRecord& Computed(const TNodeExt& aNode) { return StyleInfoOf(aNode).Computed; }
};

TEST_F(InputElementTest, TypesSelectTheKindOfControl) {
    // An unknown type such as email falls back to Text, and 'Submit ' is recognised in spite of
    // its capital and its trailing space. The flags overlap: submit, reset and button are
    // text-aligned and buttons at once, while image is neither. A file input is read-only without
    // having the attribute, and hidden is the one type that is ignored.
    const struct {
        const char* Attributes;
        uint8_t Type;
        bool TextAligned;
        bool Button;
        bool CheckboxRadio;
        bool ReadOnly;
        bool Ignored;
    } cases[] = {
        {"", InputType::Text, true, false, false, false, false},
        {"type=email", InputType::Text, true, false, false, false, false},
        {"type='Submit '", InputType::Submit, true, true, false, false, false},
        {"type=PASSWORD readonly", InputType::Password, true, false, false, true, false},
        {"type=checkbox", InputType::Checkbox, false, false, true, false, false},
        {"type=radio", InputType::Radio, false, false, true, false, false},
        {"type=reset", InputType::Reset, true, true, false, false, false},
        {"type=button", InputType::Button, true, true, false, false, false},
        {"type=file", InputType::File, true, false, false, true, false},
        {"type=hidden", InputType::Hidden, false, false, false, false, true},
        {"type=image", InputType::Image, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Attributes);
        Load(u"<input id=i "_s + QString::fromLatin1(c.Attributes) + u'>');
        const TINPUT_Element& input = Input();
        EXPECT_EQ(input.InputType(), c.Type);
        EXPECT_EQ(input.IsTextAligned(), c.TextAligned);
        EXPECT_EQ(input.IsInputButton(), c.Button);
        EXPECT_EQ(input.IsCheckboxRadio(), c.CheckboxRadio);
        EXPECT_EQ(input.ReadOnly(), c.ReadOnly);
        EXPECT_EQ(input.IsIgnored(), c.Ignored);
    }
}

TEST_F(InputElementTest, SizeAndMaxLengthReadDigitsOnly) {
    // For text fields a size counts only as a short run of digits: ' 7 ' is trimmed to 7, but +4,
    // abc, 0 and the ten digits 1234567890 all give the default 20, although the last would fit an
    // int32_t. A checkbox does take a sign: +9 gives 9 and -3 gives 0. A MaxLength of -1 means no
    // limit, which is also the result of an empty or negative value, while 0 is a real limit.
    const struct {
        const char* Attributes;
        int32_t Size;
        int32_t MaxLength;
    } cases[] = {
        {"", 20, -1},
        {"size=0 maxlength=''", 20, -1},
        {"size=abc maxlength=abc", 20, -1},
        {"size=5 maxlength=0", 5, 0},
        {"size=' 7 ' maxlength=-2", 7, -1},
        {"size=1234567890 maxlength=3", 20, 3},
        {"type=password size=+4 maxlength=12", 20, 12},
        {"type=file size=30", 30, -1},
        {"type=checkbox size=-3", 0, -1},
        {"type=checkbox size=+9", 9, -1},
        {"type=submit size=40", 40, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Attributes);
        Load(u"<input id=i "_s + QString::fromLatin1(c.Attributes) + u'>');
        EXPECT_EQ(Input().Size(), c.Size);
        EXPECT_EQ(Input().MaxLength(), c.MaxLength);
    }
}

// With glyphs 8 px wide (x-width 8, average 7) and lines 16 px high; padding 1 and border 2 on
// every side of an edit box, padding 1/6 and border 2 of a button.
TEST_F(InputElementTest, IntrinsicSizeFollowsTheTypeAndTheMode) {
    // Sizes 5 and 20 give 42 and 162, so each character adds 8 px to a fixed 2. The 6 is padding
    // and border on both sides, 2 * (1 + 2), and it is part of the result only in loose mode. For
    // the button, Go is 16 wide, 2 * (6 + 2) = 16 is padding and border, and 6 more is added, 38
    // in all. On a checkbox, size=20 sets the width in pixels and leaves the height at 13.
    const struct {
        QString Html;
        float Width;
        float Height;
    } cases[] = {
        {u"<input id=i size=5>"_s, 42 + 6, 16 + 6},           // loose: the border box
        {StrictDoctype + u"<input id=i size=5>"_s, 42, 16},   // strict: the content box
        {StrictDoctype + u"<input id=i>"_s, 162, 16},         // 20 characters
        {u"<input id=i style='width:100px'>"_s, 100, 16 + 6}, // an author width stands
        {u"<input id=i type=submit value=Go>"_s, 16 + 6 + 16, 16 + 2 + 6},
        {u"<input id=i type=file size=2>"_s, 20 + 16 + 6, 16 + 6},
        {u"<input id=i type=checkbox>"_s, 13, 13},
        {u"<input id=i type=checkbox size=20>"_s, 20, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Html.toStdString());
        Load(c.Html);
        EXPECT_FLOAT_EQ(Computed(Input()).width.Value, c.Width);
        EXPECT_FLOAT_EQ(Computed(Input()).height.Value, c.Height);
    }
}

TEST_F(InputElementTest, ButtonLabelsComeFromValueOrTheUserInterface) {
    // A missing value and an empty one differ: type=reset alone shows Reset, but value='' shows
    // nothing. A plain button without a value has no label to fall back on. In the last row the
    // entity is decoded and text-transform applied, and Value already returns the result in
    // capitals.
    const struct {
        const char* Attributes;
        const char16_t* Label;
    } cases[] = {
        {"type=reset", u"Reset"},
        {"type=reset value=''", u""},
        {"type=submit", u"Submit"},
        {"type=button", u""},
        {"type=submit value='a &amp; b' style='text-transform:uppercase'", u"A & B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Attributes);
        Load(u"<input id=i "_s + QString::fromLatin1(c.Attributes) + u'>');
        EXPECT_EQ(Input().Value(), QString::fromUtf16(c.Label));
    }
}

// One editing script: the field's attributes, the caret and selection before, the keys, and what
// the field holds after.
struct TEditStep {
    uint16_t Key = 0;  // a key-down, or
    char16_t Char = 0; // a typed character
    // Goes with a key-down only; a typed character is sent without it.
    TShiftState Shift = 0;
    // Handed over as a count in a single call, so {Backspace, 0, 0, 2} tests how the handler
    // itself repeats and does not send two events.
    int32_t Repeat = 1;
};
// The caret and selection before the steps are set directly, without events, and -1 stands for
// none. Offsets count characters from the front, and the end of a selection lies behind its last
// character: 1 to 4 in abcdef is bcd.
struct TEditCase {
    const char* Name;
    const char* Attributes;
    int32_t Caret;
    int32_t SelStart;
    int32_t SelEnd;
    std::vector<TEditStep> Steps;
    const char16_t* Value;
    int32_t CaretAfter;
    // The start is the fixed end of the selection and the end moves with the caret, so the end can
    // be the smaller number: Shift+Left twice from 3 leaves the caret at 1 and the selection from
    // 3 to 1.
    int32_t SelStartAfter;
    int32_t SelEndAfter;
};

TEST_F(InputElementTest, EditingKeys) {
    using namespace ControlKey;
    const TEditStep backspace {Backspace};
    const TEditStep del {Delete};
    // Some rows need working out. With maxlength=3 and the b of abc selected, x replaces it and
    // gives axc, and y then finds no room. Characters 9 and 127 are dropped. Ctrl+Left from the
    // end of 'ab  cd' stops at 4, the start of cd. Undo goes back one step only: after a and b,
    // Ctrl+Z leaves a and a second Ctrl+Z changes nothing, while Ctrl+Y or Ctrl+Shift+Z brings ab
    // back.
    const TEditCase cases[] = {
        {"Backspace at the start changes nothing", "value=abc", 0, -1, -1, {backspace}, u"abc", 0, -1, -1},
        {"Backspace deletes before the caret", "value=abc", 2, -1, -1, {backspace}, u"ac", 1, -1, -1},
        {"Backspace repeats", "value=abcd", 4, -1, -1, {{Backspace, 0, 0, 2}}, u"ab", 2, -1, -1},
        {"Backspace deletes the selection", "value=abcdef", 5, 1, 4, {backspace}, u"aef", 1, -1, -1},
        {"Delete deletes the selection", "value=abcdef", 4, 1, 4, {del}, u"aef", 1, -1, -1},
        {"Delete deletes after the caret", "value=abc", 1, -1, -1, {del}, u"ac", 1, -1, -1},
        {"Delete at the end changes nothing", "value=abc", 3, -1, -1, {del}, u"abc", 3, -1, -1},
        {"read-only keeps its text",
         "value=abc readonly",
         3,
         -1,
         -1,
         {backspace, {0, u'x'}},
         u"abc",
         3,
         -1,
         -1},
        {"typing inserts at the caret", "value=ac", 1, -1, -1, {{0, u'b'}}, u"abc", 2, -1, -1},
        {"typing with no caret inserts at the front", "value=bc", -1, -1, -1, {{0, u'a'}}, u"abc", 1, -1, -1},
        {"typing repeats", "", 0, -1, -1, {{0, u'z', 0, 3}}, u"zzz", 3, -1, -1},
        {"control characters are not typed", "value=a", 1, -1, -1, {{0, 9}, {0, 127}}, u"a", 1, -1, -1},
        {"a full field takes nothing", "value=abc maxlength=3", 3, -1, -1, {{0, u'x'}}, u"abc", 3, -1, -1},
        {"the typed text is cut to the room left",
         "value=abc maxlength=3",
         2,
         1,
         2,
         {{0, u'x'}, {0, u'y'}},
         u"axc",
         2,
         -1,
         -1},
        {"maxlength 0 allows no input", "maxlength=0", 0, -1, -1, {{0, u'x'}}, u"", 0, -1, -1},
        {"a value longer than maxlength takes nothing",
         "value=abcd maxlength=2",
         4,
         -1,
         -1,
         {{0, u'x'}},
         u"abcd",
         4,
         -1,
         -1},
        {"Ctrl+Left goes to the word start",
         "value='ab  cd'",
         6,
         -1,
         -1,
         {{Left, 0, Ctrl}},
         u"ab  cd",
         4,
         -1,
         -1},
        {"Ctrl+Left over a trailing space goes to 0",
         "value='ab '",
         3,
         -1,
         -1,
         {{Left, 0, Ctrl}},
         u"ab ",
         0,
         -1,
         -1},
        {"Ctrl+Right goes to the next word",
         "value='ab cd'",
         0,
         -1,
         -1,
         {{Right, 0, Ctrl}},
         u"ab cd",
         3,
         -1,
         -1},
        {"Left clears the selection", "value=abc", 3, 0, 3, {{Left}}, u"abc", 2, -1, -1},
        {"Shift+Left selects", "value=abc", 3, -1, -1, {{Left, 0, Shift, 2}}, u"abc", 1, 3, 1},
        {"Shift+Home selects to the start", "value=abc", 2, -1, -1, {{Home, 0, Shift}}, u"abc", 0, 2, 0},
        {"End moves to the end", "value=abc", 0, 0, 2, {{End}}, u"abc", 3, -1, -1},
        {"Ctrl+A selects all", "value=abc", 1, -1, -1, {{A, 0, Ctrl}}, u"abc", 3, 0, 3},
        {"undo takes one step back", "", 0, -1, -1, {{0, u'a'}, {0, u'b'}, {Z, 0, Ctrl}}, u"a", 1, -1, -1},
        {"a second undo does nothing",
         "",
         0,
         -1,
         -1,
         {{0, u'a'}, {0, u'b'}, {Z, 0, Ctrl}, {Z, 0, Ctrl}},
         u"a",
         1,
         -1,
         -1},
        {"redo after undo",
         "",
         0,
         -1,
         -1,
         {{0, u'a'}, {0, u'b'}, {Z, 0, Ctrl}, {Y, 0, Ctrl}},
         u"ab",
         2,
         -1,
         -1},
        {"Ctrl+Shift+Z redoes",
         "",
         0,
         -1,
         -1,
         {{0, u'a'}, {0, u'b'}, {Z, 0, Ctrl}, {Z, 0, Ctrl | Shift}},
         u"ab",
         2,
         -1,
         -1},
    };
    for (const TEditCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Load(u"<input id=i "_s + QString::fromLatin1(c.Attributes) + u'>');
        TINPUT_Element& input = Input();
        input.SetCaretPos(c.Caret);
        // The selection need not touch the caret. One case has the caret at 5 and the selection
        // from 1 to 4: Backspace removes the selected text, not the character before the caret,
        // and leaves the caret at 1.
        input.SetSelection(c.SelStart, c.SelEnd);
        for (const TEditStep& step : c.Steps) {
            if (step.Key != 0)
                input.OnKeyDown(step.Key, step.Repeat, step.Shift);
            else
                input.OnKeyPress(step.Char, step.Repeat);
        }
        EXPECT_EQ(input.Value(), QString::fromUtf16(c.Value));
        EXPECT_EQ(input.CaretPos(), c.CaretAfter);
        EXPECT_EQ(input.SelStart(), c.SelStartAfter);
        EXPECT_EQ(input.SelEnd(), c.SelEndAfter);
    }
}

TEST_F(InputElementTest, DoubleClickSelectsAWordWithoutTheSpaceAfterIt) {
    Load(u"<input id=i value='foo bar'>"_s);
    TINPUT_Element& input = Input();
    // SelectWord works from the caret. In 'foo bar' position 5 lies inside bar and position 1
    // inside foo, and the space at 3 belongs to neither selection.
    input.SetCaretPos(5);
    input.SelectWord();
    EXPECT_EQ(input.SelectedText(), u"bar");
    input.SetCaretPos(1);
    input.SelectWord();
    EXPECT_EQ(input.SelectedText(), u"foo");
    // A selection made inside the field must also set SelectedNodes in the document.
    EXPECT_TRUE(Document->SelectedNodes);
}

TEST_F(InputElementTest, ClipboardCopiesCutsAndPastes) {
    Load(u"<input id=i value=abcdef>"_s);
    TINPUT_Element& input = Input();
    // Covers b and c. Copying leaves the selection as it is, so the cut that follows takes the
    // same two characters and puts the caret at 1, where they stood.
    input.SetSelection(1, 3);
    input.OnKeyDown(ControlKey::C, 1, ControlKey::Ctrl);
    EXPECT_EQ(Document->Clipboard, u"bc");
    input.OnKeyDown(ControlKey::X, 1, ControlKey::Ctrl);
    EXPECT_EQ(input.Value(), u"adef");
    EXPECT_EQ(input.CaretPos(), 1);
    // The text and the flag are separate members, so both are set before pasting.
    Document->Clipboard = u"XY"_s;
    Document->HasClipboard = true;
    input.SetCaretPos(4);
    input.OnKeyDown(ControlKey::V, 1, ControlKey::Ctrl);
    EXPECT_EQ(input.Value(), u"adefXY");
    QString selection;
    // The document's own GetSelection must find text selected inside a field, here the first two
    // characters of adefXY.
    input.SetSelection(0, 2);
    Document->GetSelection(selection);
    EXPECT_EQ(selection, u"ad");
}

// A password's characters never leave the field but through its form data: not shown, not
// copied or cut, not gathered with the page's selection, not shown to the inspector.
TEST_F(InputElementTest, PasswordCharactersStayInTheField) {
    Load(u"<form><input id=i type=password name=p value=secret></form>"_s);
    TINPUT_Element& input = Input();
    EXPECT_EQ(input.ShownValue(), u"******");
    // All six characters are selected, so every way of copying below has something it could take.
    // The copy is tried by key and by calling CopyText directly.
    input.SetSelection(0, 6);
    input.OnKeyDown(ControlKey::C, 1, ControlKey::Ctrl);
    input.CopyText();
    input.OnKeyDown(ControlKey::X, 1, ControlKey::Ctrl);
    EXPECT_TRUE(Document->Clipboard.isEmpty());
    EXPECT_EQ(input.Value(), u"secret");
    EXPECT_FALSE(input.CanCopyText());
    EXPECT_FALSE(input.CanCutText());
    QString selection;
    Document->GetSelection(selection);
    EXPECT_TRUE(selection.isEmpty());
    TFastStringList names;
    TFastStringList values;
    input.GetAllPropertiesAsText(names, values);
    // Looks through every value and not just one known property, so the password fails the test
    // under whatever name it is listed.
    for (int32_t i = 0; i < values.Count(); ++i)
        EXPECT_FALSE(values.Items[static_cast<size_t>(i)].contains(u"secret"_s));
    // Typing and deleting still work.
    input.OnKeyDown(ControlKey::End, 1, 0);
    // End has dropped the selection of all six characters, so this removes the final t alone. With
    // the selection still in place it would empty the field.
    input.OnKeyDown(ControlKey::Backspace, 1, 0);
    EXPECT_EQ(input.Value(), u"secre");
}

TEST_F(InputElementTest, ResetRestoresTheInitialStateAndKeepsReadOnly) {
    Load(u"<form id=f><input id=i value=abc readonly><input id=c type=checkbox checked></form>"_s);
    TINPUT_Element& input = Input();
    // SetValue changes the field although it is read-only; the attribute holds back the user's
    // editing, not a call from code.
    input.SetValue(u"changed"_s);
    input.SetCaretPos(2);
    Get<TINPUT_Element>("c").OnClick();
    EXPECT_FALSE(Get<TINPUT_Element>("c").Checked());
    // Brings back the value and the check mark from the markup, for both controls at once. The
    // caret set to 2 is still there afterwards, and so is the read-only state.
    Document->ResetControls();
    EXPECT_EQ(input.Value(), u"abc");
    EXPECT_EQ(input.CaretPos(), 2);
    EXPECT_TRUE(input.ReadOnly());
    EXPECT_TRUE(Get<TINPUT_Element>("c").Checked());
}

// A late style sheet makes the document select its rules again: what the user typed or checked
// stays.
TEST_F(InputElementTest, ANewCascadeKeepsWhatTheUserEntered) {
    Load(u"<input id=i value=abc><input id=c type=checkbox checked>"_s);
    Input().SetValue(u"typed"_s);
    Get<TINPUT_Element>("c").OnClick();
    // The step under test. If it read the value and checked attributes afresh, abc and the check
    // mark would replace what was entered.
    AfterCascade();
    EXPECT_EQ(Input().Value(), u"typed");
    EXPECT_FALSE(Get<TINPUT_Element>("c").Checked());
}

TEST_F(InputElementTest, CheckBoxTogglesOncePerPress) {
    Load(u"<input id=i type=checkbox>"_s);
    TINPUT_Element& box = Input();
    box.OnLeftMouseButtonDown(0, {});
    EXPECT_TRUE(box.Checked());
    // Ends the mouse press, so the Space that follows counts as a new one. The box goes from
    // checked to unchecked on the first key-down, the second is ignored as a repeat, and only
    // after the next UnClick does Space check it again.
    Document->UnClick();
    // Space held down repeats its key-down: the box toggles once until the key comes up.
    box.OnKeyDown(ControlKey::Space, 1, 0);
    box.OnKeyDown(ControlKey::Space, 1, 0);
    EXPECT_FALSE(box.Checked());
    Document->UnClick();
    box.OnKeyDown(ControlKey::Space, 1, 0);
    EXPECT_TRUE(box.Checked());
}

TEST_F(InputElementTest, RadioGroupsAreNamedWithoutRegardToCaseInsideAForm) {
    // Inside the form, Size and SIZE are one group and other is a second one. Clicking b therefore
    // unchecks a and leaves c alone. d is also named size, but it stands outside the form and
    // keeps its mark.
    Load(u"<form><input id=a type=radio name=Size checked><input id=b type=radio name=SIZE>"
         "<input id=c type=radio name=other checked></form>"
         "<input id=d type=radio name=size checked><input id=e type=radio name=size>"_s);
    Get<TINPUT_Element>("b").OnClick();
    EXPECT_FALSE(Get<TINPUT_Element>("a").Checked());
    EXPECT_TRUE(Get<TINPUT_Element>("c").Checked());
    EXPECT_TRUE(Get<TINPUT_Element>("d").Checked());
    // Outside a form a radio button unchecks nobody.
    Get<TINPUT_Element>("e").OnClick();
    EXPECT_TRUE(Get<TINPUT_Element>("d").Checked());
}

// Only the user's chooser names the file to upload.
TEST_F(InputElementTest, FileInputTakesItsFileOnlyFromTheChooser) {
    Load(u"<form><input id=i type=file name=f value='/etc/passwd'></form>"_s);
    TINPUT_Element& file = Input();
    EXPECT_EQ(file.Value(), u"");
    Document->ChosenFile = u"/home/u/a.txt"_s;
    // The text part has the focus: Enter does nothing.
    file.OnLeftMouseButtonDown(0, {});
    EXPECT_TRUE(file.FocusedText());
    file.OnKeyDown(ControlKey::Enter, 1, 0);
    // The key-up is sent too, because that is the event that would open the chooser. Without it
    // the count of 0 would say nothing about the text part.
    file.OnKeyUp(ControlKey::Enter, 1, 0);
    EXPECT_EQ(Document->Choosings, 0);
    // The browse button has it: Enter opens the chooser on key-up.
    Document->PressOnBrowseButton = true;
    // PressOnBrowseButton is set before this press because it decides which part of the control
    // the press hits, and with that which part gets the focus.
    file.OnLeftMouseButtonDown(0, {});
    EXPECT_FALSE(file.FocusedText());
    // Releasing the mouse does not open the chooser here: the count is still 0 after the key-down
    // that follows, and it rises to 1 only on the key-up.
    Document->UnClick();
    file.OnKeyDown(ControlKey::Enter, 1, 0);
    EXPECT_EQ(Document->Choosings, 0);
    file.OnKeyUp(ControlKey::Enter, 1, 0);
    EXPECT_EQ(Document->Choosings, 1);
    EXPECT_EQ(file.Value(), u"/home/u/a.txt");
    // Typing never edits it, and a reset clears it.
    file.OnKeyPress(u'x', 1);
    EXPECT_EQ(file.Value(), u"/home/u/a.txt");
    Document->ResetControls();
    EXPECT_EQ(file.Value(), u"");
}

TEST_F(InputElementTest, DisabledControlsTakeNeitherFocusNorInput) {
    Load(u"<input id=i value=abc disabled><input id=c type=checkbox disabled>"_s);
    Input().OnLeftMouseButtonDown(0, {});
    EXPECT_FALSE(Input().Focused());
    // The press above gave no focus, so the caret is placed by hand. Typing and Backspace then
    // have a position to work at, and it is the disabled state that keeps abc unchanged.
    Input().SetCaretPos(3);
    Input().OnKeyPress(u'x', 1);
    Input().OnKeyDown(ControlKey::Backspace, 1, 0);
    EXPECT_EQ(Input().Value(), u"abc");
    Get<TINPUT_Element>("c").OnLeftMouseButtonDown(0, {});
    EXPECT_FALSE(Get<TINPUT_Element>("c").Checked());
}

TEST_F(InputElementTest, DisplayInlineIsLaidOutAsInlineBlockAndBlockStaysBlock) {
    // An inline field must not end up as an inline modifier, since it is a box with a width and
    // height of its own. It is therefore flagged as an inline block, while block and none keep
    // their usual meaning.
    Load(u"<input id=a style='display:inline'><input id=b style='display:block'>"
         "<input id=c style='display:none'>"_s);
    EXPECT_TRUE(Get<TINPUT_Element>("a").Style()->FCo_IsInLineBlock);
    EXPECT_FALSE(Get<TINPUT_Element>("a").Style()->FCo_IsInLineModifier);
    EXPECT_TRUE(Get<TINPUT_Element>("b").Style()->FCo_IsBlockNode);
    EXPECT_TRUE(Get<TINPUT_Element>("c").IsIgnored());
}

} // namespace

namespace {

// The document's mouse selection: a point picks the nearest character boundary of the run (8 px
// a character here, the field laid out at the viewport's left edge).
TEST_F(InputElementTest, PointsPickTheNearestCharacterBoundary) {
    // With margin, padding and border at 0, the boundary before character n lies at n * 8 px, so
    // the x of a point can be compared with the boundaries directly.
    Load(u"<input id=i value=abcdef style='margin:0;padding:0;border:0'>"_s);
    TINPUT_Element& input = Input();
    input.SetTextSelectionStart({11, 5}); // nearer to the boundary after "a" (8) than to 16
    input.SetTextSelectionEnd({29, 5});   // 29 is nearer to 32
    EXPECT_EQ(input.SelStart(), 1);
    EXPECT_EQ(input.SelEnd(), 4);
    EXPECT_EQ(input.CaretPos(), 4);
    EXPECT_EQ(input.SelectedText(), u"bcd");
    EXPECT_TRUE(Document->SelectedNodes);
    // The mouse can leave the field on either side. A point to the left gives boundary 0, and one
    // far to the right gives 6, the length of abcdef, never a position outside the text.
    input.SetTextSelectionEnd({-5, 5});
    EXPECT_EQ(input.SelEnd(), 0);
    input.SetTextSelectionEnd({500, 5});
    EXPECT_EQ(input.SelEnd(), 6);
}

} // namespace
