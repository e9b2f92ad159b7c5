// SELECT with its options: sizing, rows, selection by keys and mouse, the drop-down and form data.
#include <gtest/gtest.h>

#include <QString>

#include "ControlPageFixture.h"
#include "core/FastStringList.h"
#include "engine/elements/SelectElements.h"

using namespace Qt::StringLiterals;

namespace {

constexpr uint16_t Enter = 13, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36, Up = 38,
                   Down = 40;
constexpr TShiftState Shift = ShiftStateBit::Shift, Ctrl = ShiftStateBit::Ctrl;

class SelectElementsTest : public ControlPageFixture {
protected:
    TSELECT_Element& Select() const { return As<TSELECT_Element>(u"s"_s); }
};

// The fake font: 8 px a character, a line of 18 px. A drop-down's frame is 2 px of border and 1 px
// of padding on each side; its width adds 6 and the 16 px button to the widest label, its height
// 2 to the line. A list box has 1 px padding on each side and is its rows tall.
TEST_F(SelectElementsTest, Sizing) {
    const struct {
        const char* Name;
        const char16_t* Html;
        bool ListBox;
        const char16_t* Box;
    } cases[] = {
        {"an empty drop-down keeps its frame", u"<select id=s></select>", false, u"0 0 28 26"},
        {"the widest label sizes a drop-down", u"<select id=s><option>Apple<option>Banana!</select>", false,
         u"0 0 84 26"},
        {"size 1 drops the vertical padding", u"<select id=s size=1><option>Apple</select>", false,
         u"0 0 68 24"},
        {"size 0 and a size that is no number are drop-downs",
         u"<select id=s size=abc><option>Apple</select>", false, u"0 0 68 26"},
        {"a label attribute is the row's label", u"<select id=s><option label='Much longer'>A</select>",
         false, u"0 0 116 26"},
        {"an option in a group is indented by 20", u"<select id=s><optgroup label=G><option>Apple</select>",
         false, u"0 0 88 26"},
        {"size 2 makes a list box of two rows", u"<select id=s size=2><option>A<option>B<option>C</select>",
         true, u"0 0 36 42"},
        {"multiple without size shows every row, groups too",
         u"<select id=s multiple><optgroup label=G><option>a<option>b<option>c<option>d<option>e<option>f"
         u"<option>g</optgroup></select>",
         true, u"0 0 56 150"},
        {"multiple with size 3 is three rows tall",
         u"<select id=s multiple size=3><option>a<option>b<option>c<option>d</select>", true, u"0 0 36 60"},
        {"an empty list box has no rows", u"<select id=s multiple></select>", true, u"0 0 28 6"},
        {"the page's width and height stay",
         u"<select id=s style='width:50px;height:40px'><option>Apple</select>", false, u"0 0 50 40"},
        {"display none hides it", u"<select id=s style='display:none'><option>A</select>", false, u"hidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Lay(QString::fromUtf16(c.Html));
        EXPECT_EQ(Select().IsListBox(), c.ListBox);
        EXPECT_EQ(Box(u"s"_s).toStdString(), QString::fromUtf16(c.Box).toStdString());
    }
}

TEST_F(SelectElementsTest, RowsCountHiddenOptionsButSkipThem) {
    Lay(u"<select id=s multiple><option>a<optgroup label=g><option style='display:none'>b<option>c"
        u"</optgroup><option>d</select>"_s);
    TSELECT_Element& s = Select();
    EXPECT_EQ(s.RowCount(), 5);
    // Shown rows: a 0, g 1, c 2, d 3.
    EXPECT_EQ(s.OptionAtRow(2).Option->TextString(), u"c"_s);
    EXPECT_EQ(s.OptionAtRow(1).Option, nullptr);
    EXPECT_EQ(s.NextOptionAfterRow(0).Row, 2);
    TSelectRow last;
    EXPECT_TRUE(s.LastOptionBeforeRow(3, last));
    EXPECT_EQ(last.Row, 2);
    // Row 1 is the group's: the search fails but still reports the option it passed.
    EXPECT_FALSE(s.LastOptionBeforeRow(1, last));
    EXPECT_EQ(last.Row, 0);
    EXPECT_EQ(s.FindOptionByFirstChar(u'D', 0).Row, 3);
    EXPECT_EQ(s.FindOptionByFirstChar(u'a', 0).Option, nullptr);
}

// A list box of size 3 (a page of 3 rows): rows a 0, g 1 (group), b 2, c 3, d 4, e 5, f 6.
TEST_F(SelectElementsTest, ListBoxKeys) {
    struct TCase {
        const char* Name;
        bool Multiple;
        const char16_t* Selected; // the option with "selected", empty for none
        uint16_t Code;
        TShiftState State;
        int32_t Repeat;
        const char16_t* After; // the selected labels
        int32_t SelStart;
        int32_t SelEnd;
    };
    const TCase cases[] = {
        {"Down moves to the next option, over the group", false, u"a", Down, 0, 1, u"b", 2, 2},
        {"Down repeated", false, u"b", Down, 0, 3, u"e", 5, 5},
        {"Down on the last option changes nothing", false, u"f", Down, 0, 1, u"f", -1, -1},
        {"Up on the first option changes nothing", false, u"a", Up, 0, 1, u"a", -1, -1},
        {"Up over the group", false, u"b", Up, 0, 1, u"a", 0, 0},
        {"without a selection Down starts from the first option", false, u"", Down, 0, 1, u"b", 2, 2},
        {"Home", false, u"d", Home, 0, 1, u"a", 0, 0},
        {"End", false, u"b", End, 0, 1, u"f", 6, 6},
        {"Page Down from b", false, u"b", PageDown, 0, 1, u"e", 5, 5},
        {"Page Up from e", false, u"e", PageUp, 0, 1, u"b", 2, 2},
        {"Page Up landing on the group's row changes nothing", false, u"c", PageUp, 0, 1, u"c", -1, -1},
        {"type-ahead finds the next label with the letter", false, u"a", 'D', 0, 1, u"d", 4, 4},
        {"type-ahead does not wrap around", false, u"e", 'B', 0, 1, u"e", -1, -1},
        {"a key that types no letter searches nothing", false, u"a", 112, 0, 1, u"a", -1, -1},
        {"Shift without multiple moves", false, u"b", Down, Shift, 1, u"c", 3, 3},
        {"range mode: Shift+Down extends from the shown option", true, u"b", Down, Shift, 1, u"b,c", 2, 3},
        {"range mode: Shift+End", true, u"b", End, Shift, 1, u"b,c,d,e,f", 2, 6},
        {"range mode: Shift+Page Down", true, u"b", PageDown, Shift, 1, u"b,c,d,e", 2, 5},
        {"range mode: Shift+Home", true, u"b", Home, Shift, 1, u"a,b", 2, 0},
        {"multiple without Shift leaves one option", true, u"b", Down, 0, 1, u"c", 3, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QString html = u"<select id=s size=3"_s + (c.Multiple ? u" multiple>"_s : u">"_s);
        for (const char16_t* label : {u"a", u"<optgroup label=g>", u"b", u"c", u"d", u"e", u"f"}) {
            const QString text = QString::fromUtf16(label);
            html += text.startsWith(u'<')
                        ? text
                        : u"<option"_s + (text == QString::fromUtf16(c.Selected) ? u" selected>"_s : u">"_s) +
                              text;
        }
        Lay(html + u"</select>"_s);
        TSELECT_Element& s = Select();
        ASSERT_EQ(s.ItemsPerPage(), 3);
        s.OnKeyDown(c.Code, c.Repeat, c.State);
        EXPECT_EQ(Selected(u"s"_s).toStdString(), QString::fromUtf16(c.After).toStdString());
        EXPECT_EQ(s.SelStart(), c.SelStart);
        EXPECT_EQ(s.SelEnd(), c.SelEnd);
    }
}

TEST_F(SelectElementsTest, ListBoxScrollsTheChosenRowIntoView) {
    Lay(u"<select id=s size=2><option selected>a<option>b<option>c<option>d</select>"_s);
    TSELECT_Element& s = Select();
    s.OnKeyDown(Down, 2, 0);
    EXPECT_FLOAT_EQ(s.ScrollVertPos(), 18);
    s.OnKeyDown(End, 1, 0);
    EXPECT_FLOAT_EQ(s.ScrollVertPos(), 36);
    s.OnKeyDown(Home, 1, 0);
    EXPECT_FLOAT_EQ(s.ScrollVertPos(), 0);
}

TEST_F(SelectElementsTest, DropDownKeys) {
    struct TCase {
        const char* Name;
        uint16_t Code;
        int32_t Repeat;
        const char16_t* After;
    };
    const TCase cases[] = {
        {"Down", Down, 1, u"c"},
        {"Down repeated past the end stops", Down, 5, u"b"},
        {"Up", Up, 1, u"a"},
        {"Home", Home, 1, u"a"},
        {"End", End, 1, u"d"},
        {"Page Down changes nothing", PageDown, 1, u"b"},
        {"Page Up changes nothing", PageUp, 1, u"b"},
        {"type-ahead", 'D', 1, u"d"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Lay(u"<select id=s><option>a<option selected>b<option>c<option>d</select>"_s);
        Select().OnKeyDown(c.Code, c.Repeat, 0);
        EXPECT_EQ(Selected(u"s"_s).toStdString(), QString::fromUtf16(c.After).toStdString());
    }
    // Without "selected" the first option shows, and keys start from it.
    Lay(u"<select id=s><option>a<option>b</select>"_s);
    EXPECT_EQ(Select().SelectedOption()->TextString(), u"a"_s);
    Select().OnKeyDown(Down, 1, 0);
    EXPECT_EQ(Selected(u"s"_s), u"b"_s);
    // A disabled SELECT ignores keys and clicks.
    Lay(u"<select id=s disabled><option>a<option selected>b<option>c</select>"_s);
    Select().OnKeyDown(Down, 1, 0);
    EXPECT_EQ(Selected(u"s"_s), u"b"_s);
}

TEST_F(SelectElementsTest, DropDownOpensOnKeyUpAndMouseUp) {
    Lay(u"<select id=s><option>a</select><select id=l size=2><option>a</select>"_s);
    TSELECT_Element& s = Select();
    const QString asked = QString::number(s.InternalID) + u"@7"_s;
    s.OnKeyUp(Enter, 1, 0);
    s.OnKeyUp(Space, 1, 0);
    s.OnKeyUp('A', 1, 0);
    EXPECT_EQ(Document->DropDowns, QStringList({asked, asked}));
    // The mouse opens it only while it is pressed.
    Document->DropDowns.clear();
    s.OnLeftMouseButtonUp(0, {});
    EXPECT_TRUE(Document->DropDowns.isEmpty());
    s.OnLeftMouseButtonDown(0, {});
    s.OnLeftMouseButtonUp(0, {});
    EXPECT_EQ(Document->DropDowns, QStringList({asked}));
    // A list box never opens one.
    Document->DropDowns.clear();
    As<TSELECT_Element>(u"l"_s).OnKeyUp(Enter, 1, 0);
    EXPECT_TRUE(Document->DropDowns.isEmpty());
}

TEST_F(SelectElementsTest, MouseSelection) {
    // Rows: a 0, g 1 (group), b 2, c 3, d 4.
    const QString options =
        u"<option>a<optgroup label=g><option selected>b<option>c</optgroup><option>d</select>"_s;
    struct TCase {
        const char* Name;
        bool Multiple;
        int32_t Row;
        TShiftState State;
        const char16_t* After;
    };
    const TCase cases[] = {
        {"a click selects only that option", true, 3, 0, u"c"},
        {"a click on a group's row selects nothing", true, 1, 0, u"b"},
        {"a click below the rows selects nothing", true, 9, 0, u"b"},
        {"Ctrl+click adds an option", true, 4, Ctrl, u"b,d"},
        {"Ctrl+click on a selected option deselects it", true, 2, Ctrl, u""},
        {"Shift+click selects the range from the anchor", true, 4, Shift, u"a,b,c,d"},
        {"a single list box takes one option", false, 4, Ctrl, u"d"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Lay(u"<select id=s size=5"_s + (c.Multiple ? u" multiple>"_s : u">"_s) + options);
        TSELECT_Element& s = Select();
        // The anchor stands on row 0, as after a click there.
        s.SetSelStart(0);
        s.SetSelEnd(0);
        s.SelectRowByMouse(c.Row, c.State);
        EXPECT_EQ(Selected(u"s"_s).toStdString(), QString::fromUtf16(c.After).toStdString());
    }
    // A press in device pixels: 5 pixels into the first row below the 2 px border and 1 px padding,
    // then the same point with the three-row list scrolled to its last row (by two rows).
    Lay(u"<select id=s size=3>"_s + options);
    TSELECT_Element& s = Select();
    const TIntPoint point {10, s.LayoutValues().FinalCoords.top + 3 + 5};
    s.SetItemSelectionAt(point, 0, 1);
    EXPECT_EQ(Selected(u"s"_s), u"a"_s);
    s.ScrollRowIntoView(4);
    ASSERT_FLOAT_EQ(s.ScrollVertPos(), 36);
    s.SetItemSelectionAt(point, 0, 1);
    EXPECT_EQ(Selected(u"s"_s), u"b"_s);
}

TEST_F(SelectElementsTest, FormData) {
    const struct {
        const char* Name;
        const char16_t* Html;
        const char16_t* Data;
    } cases[] = {
        {"the selected option's value",
         u"<select name=n><option value=1>a<option value=2 selected>b</select>", u"n=2"},
        {"a drop-down without a selected option submits the option it shows",
         u"<select name=n><option value=1>a<option value=2>b</select>", u"n=1"},
        {"an option without a value submits its text",
         u"<select name=n><option selected>  Two  words </select>", u"n=Two words"},
        {"an empty value stays empty", u"<select name=n><option value='' selected>a</select>", u"n="},
        {"a single SELECT with several selected options submits the first",
         u"<select name=n><option value=1>a<option value=2 selected>b<option value=3 selected>c</select>",
         u"n=2"},
        {"multiple submits every selected option in tree order",
         u"<select name=n multiple><option value=1 selected>a<optgroup label=g><option value=2 selected>b"
         u"</optgroup><option value=3>c<option value=4 selected>d</select>",
         u"n=1&n=2&n=4"},
        {"a list box without a selection submits nothing", u"<select name=n size=3><option>a</select>", u""},
        {"a multiple list box without a selection submits nothing",
         u"<select name=n multiple><option>a</select>", u""},
        {"a disabled SELECT submits nothing", u"<select name=n disabled><option selected>a</select>", u""},
        {"a SELECT without a name submits nothing", u"<select><option selected>a</select>", u""},
        {"a character reference in the value is decoded",
         u"<select name=n><option value='a&amp;b'>x</select>", u"n=a&b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Lay(QString::fromUtf16(c.Html));
        EXPECT_EQ(FormData().toStdString(), QString::fromUtf16(c.Data).toStdString());
    }
}

TEST_F(SelectElementsTest, OptionTreeOfADropDown) {
    Lay(u"<select id=s><option>a<optgroup label=G disabled><option selected>b<option disabled>c</optgroup>"
        u"<optgroup label=Empty></optgroup><option style='display:none'>h</select>"_s);
    TSELECT_Element& s = Select();
    const std::unique_ptr<TComboBoxItem> root = BuildComboBoxTree(s, 7);
    const auto line = [](const TComboBoxItem& aItem) {
        return aItem.FCaption + (aItem.FEnabled ? u""_s : u" disabled"_s) +
               (aItem.FChecked ? u" checked"_s : u""_s) + u'@' + QString::number(aItem.FDocID);
    };
    QStringList lines;
    for (const auto& item : root->Children()) {
        lines << line(*item);
        for (const auto& child : item->Children())
            lines << u"  "_s + line(*child);
    }
    EXPECT_EQ(lines, QStringList({u"a@7"_s, u"G disabled@7"_s, u"  b checked@7"_s, u"  c disabled@7"_s,
                                  u"Empty@7"_s, u"h@7"_s}));
    EXPECT_EQ(root->Children()[1]->Children()[0]->SelectID(), static_cast<uint32_t>(s.InternalID));
    // Choosing an option selects it alone; choosing the empty group's item changes nothing.
    s.SetSelectedOption(static_cast<int32_t>(root->Children()[0]->FInternalID));
    EXPECT_EQ(Selected(u"s"_s), u"a"_s);
    s.SetSelectedOption(static_cast<int32_t>(root->Children()[2]->FInternalID));
    EXPECT_EQ(Selected(u"s"_s), u"a"_s);
    // The answer finds its SELECT by node id.
    EXPECT_EQ(Document->SearchSelectNode(s.InternalID), &s);
}

TEST_F(SelectElementsTest, ResetRestoresTheSelectedAttributes) {
    Lay(u"<select id=s multiple><option selected>a<option>b<option selected>c</select>"_s);
    Select().SelectRowByMouse(1, 0);
    EXPECT_EQ(Selected(u"s"_s), u"b"_s);
    Document->ResetControls();
    EXPECT_EQ(Selected(u"s"_s), u"a,c"_s);
}

// The text band of a drop-down is centred in its content box less 2 and the button's room; its
// baseline is the band's line's, one lower in a drop-down. The inspector shows the offsets.
TEST_F(SelectElementsTest, TextOffsets) {
    const struct {
        const char* Name;
        const char16_t* Html;
        float Y;
        float X;
    } cases[] = {
        {"an automatic drop-down fits its band: (60 - 6 - 6 - 32) / 2 + 1",
         u"<select id=s><option>abcd</select>", 0, 9},
        {"a taller and wider drop-down: (34 - 2 - 18) / 2 and (94 - 6 - 32) / 2 + 1",
         u"<select id=s style='width:100px;height:40px'><option>abcd</select>", 7, 29},
        {"a list box has no 2 px band: (34 - 18) / 2",
         u"<select id=s size=2 style='width:100px;height:40px'><option>abcd</select>", 8, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Lay(QString::fromUtf16(c.Html));
        EXPECT_FLOAT_EQ(Select().YOffsetTop(), c.Y);
        EXPECT_FLOAT_EQ(Select().XOffsetLeft(), c.X);
        TFastStringList names;
        TFastStringList values;
        Select().GetAllPropertiesAsText(names, values);
        const int32_t at = names.IndexOf(u"y_offset_top_abs"_s);
        ASSERT_GE(at, 0);
        EXPECT_EQ(values.Items[static_cast<std::size_t>(at)], QString::number(c.Y));
    }
}

// A list box scrolls in its vertical bar: a release on the track below the thumb pages down, a
// held button beside the thumb pages on; neither acts unless the list was pressed, and a press in
// the rows selects the row there.
TEST_F(SelectElementsTest, ListBoxPagesByItsScrollBar) {
    Lay(u"<select id=s size=4 style='width:100px'><option>a<option>b<option>c<option>d<option>e<option>f"
        "<option>g<option>h<option>i<option>j</select>"_s);
    TSELECT_Element& s = Select();
    ASSERT_TRUE(s.CanScrollVert());
    const TFinalCoords& fc = s.LayoutValues().FinalCoords;
    // The bar: the right 16 px of the 74 px padding box (inside 2 px of border), 16 px buttons at its
    // ends; 55 px down it lies on the track below the thumb. A page is the 72 px of rows shown, the
    // range 180 - 72.
    const TIntPoint track {fc.left + 100 - 2 - 8, fc.top + 2 + 55};
    s.OnLeftMouseButtonUp(0, track);
    EXPECT_FLOAT_EQ(s.ScrollVertPos(), 0) << "not pressed";
    EXPECT_FALSE(s.OnHeldBtn(track));
    s.OnLeftMouseButtonDown(0, track);
    EXPECT_EQ(Selected(u"s"_s), u""_s) << "a press on the bar selects nothing";
    s.OnLeftMouseButtonUp(0, track);
    EXPECT_FLOAT_EQ(s.ScrollVertPos(), 72);
    s.OnLeftMouseButtonDown(0, track);
    EXPECT_TRUE(s.OnHeldBtn(track));
    EXPECT_FLOAT_EQ(s.ScrollVertPos(), 108) << "the end of the range";
    // A press in the first shown row selects it: row 6, "g".
    s.OnLeftMouseButtonDown(0, {fc.left + 10, fc.top + 3 + 5});
    EXPECT_EQ(Selected(u"s"_s), u"g"_s);
}

} // namespace
