// A context menu's model as the owner changes it: items by command id and by index, the refusals of
// ids and indexes that name no item, sub-menus, and the standard items for what was clicked.

#include <functional>

#include <gtest/gtest.h>

#include "platform/cef/CefMenuModel.h"
#include "platform/cef/CustomContextMenuHandler.h"
#include "support/Printers.h"

namespace {

using namespace plat;

// The items' own ids start at MENU_ID_USER_FIRST to stay clear of the standard ids such as
// MENU_ID_BACK, which share a model with them below.
constexpr int32_t Open = MENU_ID_USER_FIRST;
constexpr int32_t Save = MENU_ID_USER_FIRST + 1;
constexpr int32_t Small = MENU_ID_USER_FIRST + 2;
constexpr int32_t Large = MENU_ID_USER_FIRST + 3;

TEST(CefMenuModel, ItemsAreFoundByIdAndIndexAndChangedInPlace) {
    TCefMenuModel model;
    ASSERT_TRUE(model.AddItem(Open, QStringLiteral("Open")));
    ASSERT_TRUE(model.AddSeparator());
    ASSERT_TRUE(model.AddCheckItem(Save, QStringLiteral("Save")));
    // Inserting at 0 pushes the others down by one. The order is now Back, Open, separator, Save,
    // which gives the indexes used below.
    ASSERT_TRUE(model.InsertItemAt(0, MENU_ID_BACK, QStringLiteral("Back")));
    EXPECT_EQ(model.GetCount(), 4);
    EXPECT_EQ(model.GetIndexOf(Open), 1);
    EXPECT_EQ(model.GetCommandIdAt(0), MENU_ID_BACK);
    EXPECT_EQ(model.GetTypeAt(2), TCefMenuItemType::MENUITEMTYPE_SEPARATOR);
    EXPECT_EQ(model.GetLabel(Save), QStringLiteral("Save"));

    EXPECT_TRUE(model.SetLabel(Open, QStringLiteral("Open here")));
    EXPECT_TRUE(model.SetEnabled(Open, false));
    // Items are changed by index and read by id here, and the other way round for the label, so
    // both ways must lead to the same item.
    EXPECT_TRUE(model.SetVisibleAt(0, false));
    EXPECT_TRUE(model.SetChecked(Save, true));
    EXPECT_EQ(model.GetLabelAt(1), QStringLiteral("Open here"));
    EXPECT_FALSE(model.IsEnabled(Open));
    EXPECT_FALSE(model.IsVisible(MENU_ID_BACK));
    EXPECT_TRUE(model.IsChecked(Save));

    EXPECT_TRUE(model.Remove(MENU_ID_BACK));
    // Removing an item moves those behind it up, so an index is only good until the next change,
    // while the id still finds its item.
    EXPECT_EQ(model.GetIndexOf(Open), 0);
    EXPECT_TRUE(model.Clear());
    EXPECT_EQ(model.GetCount(), 0);
}

// One call that must be refused. It gets the model as an argument so that each row can work on a
// new one.
struct TRefusalRow {
    const char* Name;
    std::function<bool(TCefMenuModel&)> Act;
};

TEST(CefMenuModel, IdsAndIndexesThatNameNoItemChangeNothing) {
    // The model holds Open at 0 and a separator at 1. Inserting at 2 would append, so 3 is the
    // first index too far, while for removing it is already 2. An item that exists is refused too
    // when it is of the wrong kind: a separator has no label, and a plain item cannot be checked.
    const TRefusalRow rows[] = {
        {.Name = "InsertBeyondTheEnd", .Act = [](TCefMenuModel& m) { return m.InsertItemAt(3, Save, {}); }},
        {.Name = "InsertBeforeTheStart", .Act = [](TCefMenuModel& m) { return m.InsertSeparatorAt(-1); }},
        {.Name = "RemoveAnUnknownId", .Act = [](TCefMenuModel& m) { return m.Remove(Save); }},
        {.Name = "RemoveAtTheCount", .Act = [](TCefMenuModel& m) { return m.RemoveAt(2); }},
        {.Name = "LabelASeparator",
         .Act = [](TCefMenuModel& m) { return m.SetLabelAt(1, QStringLiteral("x")); }},
        {.Name = "CheckAPlainItem", .Act = [](TCefMenuModel& m) { return m.SetChecked(Open, true); }},
        {.Name = "EnableAnUnknownId", .Act = [](TCefMenuModel& m) { return m.SetEnabled(Save, false); }},
    };
    for (const TRefusalRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TCefMenuModel model;
        ASSERT_TRUE(model.AddItem(Open, QStringLiteral("Open")));
        ASSERT_TRUE(model.AddSeparator());
        EXPECT_FALSE(row.Act(model));
        // A false result is not enough: the item and the count are looked at again, to catch a
        // call that reports a refusal after changing something.
        EXPECT_EQ(model.GetCount(), 2);
        EXPECT_EQ(model.GetLabel(Open), QStringLiteral("Open"));
        EXPECT_TRUE(model.IsEnabled(Open));
        EXPECT_FALSE(model.IsChecked(Open));
    }
    // Readers that find no item give a neutral answer: -1, an empty label, the type NONE or a null
    // sub-menu.
    const TCefMenuModel empty;
    EXPECT_EQ(empty.GetIndexOf(Open), -1);
    EXPECT_EQ(empty.GetCommandIdAt(0), -1);
    EXPECT_EQ(empty.GetLabelAt(0), QString());
    EXPECT_EQ(empty.GetTypeAt(0), TCefMenuItemType::MENUITEMTYPE_NONE);
    EXPECT_EQ(empty.GetSubMenuAt(0), nullptr);
}

TEST(CefMenuModel, ASubMenuHoldsItsOwnItemsAndRadioGroups) {
    TCefMenuModel model;
    // The returned model is the same object that GetSubMenu gives later, so items added through it
    // belong to the parent's menu without another step.
    const ICefMenuModel size = model.AddSubMenu(Open, QStringLiteral("Size"));
    ASSERT_NE(size, nullptr);
    EXPECT_TRUE(size->IsSubMenu());
    EXPECT_FALSE(model.IsSubMenu());
    EXPECT_TRUE(size->AddRadioItem(Small, QStringLiteral("Small"), 7));
    EXPECT_TRUE(size->AddRadioItem(Large, QStringLiteral("Large"), 7));
    EXPECT_TRUE(size->SetChecked(Large, true));
    EXPECT_EQ(model.GetSubMenu(Open), size);
    EXPECT_EQ(model.GetCount(), 1);
    EXPECT_EQ(size->GetGroupId(Small), 7);
    EXPECT_TRUE(size->IsChecked(Large));
    // A search by id covers the model's own items only. Small is in the sub-menu, so the parent
    // does not find it and counts just one item.
    EXPECT_EQ(model.GetIndexOf(Small), -1);
}

TEST(CefMenuModel, AcceleratorsAreKeptShownAndRemovedPerItem) {
    TCefMenuModel model;
    ASSERT_TRUE(model.AddItem(Open, QStringLiteral("Open")) && model.AddItem(Save, QStringLiteral("Save")) &&
                model.AddSeparator());
    struct TCase {
        int32_t KeyCode;
        bool Shift;
        bool Ctrl;
        bool Alt;
        const char* Shown;
    };
    // The text names Ctrl before Shift, and 0x74 is four past F1's 0x70, hence F5. The last key
    // has no text, yet its accelerator is stored and read back like the others.
    const TCase cases[] = {
        {0x53, false, true, false, "Ctrl+S"}, {0x53, true, true, false, "Ctrl+Shift+S"},
        {0x74, false, false, true, "Alt+F5"}, {0x2E, false, false, false, "Del"},
        {0x31, false, true, false, "Ctrl+1"}, {0xBA, false, true, false, ""}, // no key a menu shows
    };
    for (const TCase& c : cases) {
        // Every case sets the same item again, so the new accelerator must replace the old one
        // completely. The third case, for example, has to clear the Ctrl and Shift of the second.
        ASSERT_TRUE(model.SetAccelerator(Save, c.KeyCode, c.Shift, c.Ctrl, c.Alt));
        int32_t key = 0;
        bool shift = false;
        bool ctrl = false;
        bool alt = false;
        ASSERT_TRUE(model.GetAccelerator(Save, key, shift, ctrl, alt));
        EXPECT_EQ(key, c.KeyCode);
        EXPECT_EQ(shift, c.Shift);
        EXPECT_EQ(ctrl, c.Ctrl);
        EXPECT_EQ(alt, c.Alt);
        EXPECT_EQ(model.AcceleratorTextAt(1), QString::fromLatin1(c.Shown)) << c.Shown;
    }
    EXPECT_FALSE(model.HasAccelerator(Open));
    int32_t untouched = 99;
    bool flag = true;
    // Without an accelerator the call returns false and leaves the key variable as it was, so a
    // caller must check the result before using it.
    EXPECT_FALSE(model.GetAccelerator(Open, untouched, flag, flag, flag));
    EXPECT_EQ(untouched, 99);
    EXPECT_TRUE(model.RemoveAccelerator(Save));
    EXPECT_FALSE(model.HasAcceleratorAt(1));
    EXPECT_TRUE(model.AcceleratorTextAt(1).isEmpty());
    EXPECT_FALSE(model.SetAccelerator(Large, 0x41, false, false, false)) << "no such item";
}

TEST(CefMenuModel, ColoursAndFontsOfAnItemFallBackToTheMenus) {
    TCefMenuModel model;
    ASSERT_TRUE(model.AddItem(Open, QStringLiteral("Open")) && model.AddItem(Save, QStringLiteral("Save")));
    // Starts at 1 so that the 0 read next is known to have been written by the call. The result is
    // true even for a colour never set, so 0 is the only sign of that.
    uint32_t colour = 1;
    EXPECT_TRUE(model.GetColor(Open, TCefMenuColorType::CEF_MENU_COLOR_TEXT, colour));
    EXPECT_EQ(colour, 0U) << "never set";
    // An id of -1 means the menu itself. Its colour serves each item that has none of its own.
    EXPECT_TRUE(model.SetColor(-1, TCefMenuColorType::CEF_MENU_COLOR_TEXT, 0xFF112233));
    EXPECT_TRUE(model.SetColor(Save, TCefMenuColorType::CEF_MENU_COLOR_TEXT, 0xFF445566));
    EXPECT_TRUE(model.GetColor(Open, TCefMenuColorType::CEF_MENU_COLOR_TEXT, colour));
    EXPECT_EQ(colour, 0xFF112233U) << "the menu's";
    EXPECT_TRUE(model.GetColorAt(1, TCefMenuColorType::CEF_MENU_COLOR_TEXT, colour));
    EXPECT_EQ(colour, 0xFF445566U) << "its own";
    // Colours are kept for each kind separately, so the text colours set above do not show up as a
    // background.
    EXPECT_TRUE(model.GetColor(Save, TCefMenuColorType::CEF_MENU_COLOR_BACKGROUND, colour));
    EXPECT_EQ(colour, 0U) << "another kind";
    EXPECT_FALSE(model.SetColor(Large, TCefMenuColorType::CEF_MENU_COLOR_TEXT, 1)) << "no such item";
    // CEF_MENU_COLOR_NUM_VALUES ends the enumeration and is no kind of its own, so it is refused
    // although the item exists.
    EXPECT_FALSE(model.SetColor(Open, TCefMenuColorType::CEF_MENU_COLOR_NUM_VALUES, 1)) << "no such kind";

    struct TFontCase {
        const char* List;
        bool Read;
        QStringList Families;
        int PixelSize;
        bool Bold;
        bool Italic;
    };
    // The part after the last comma holds the styles and the size, and the parts before it are the
    // families. Refused are an unknown style (Heavy), a list without a comma and so without a
    // family, a size without px, an empty family name and an empty text.
    const TFontCase fonts[] = {
        {"Arial, Helvetica, Bold Italic 14px",
         true,
         {QStringLiteral("Arial"), QStringLiteral("Helvetica")},
         14,
         true,
         true},
        {"DejaVu Sans, 12px", true, {QStringLiteral("DejaVu Sans")}, 12, false, false},
        {"Arial, Heavy 12px", false, {}, 0, false, false},
        {"Arial 12px", false, {}, 0, false, false},
        {"Arial, 12", false, {}, 0, false, false},
        {", 12px", false, {}, 0, false, false},
        {"", false, {}, 0, false, false},
    };
    for (const TFontCase& f : fonts) {
        const std::optional<QFont> font = TCefMenuModel::FontOf(QString::fromLatin1(f.List));
        // The check is fatal because the lines below read the font. Lists meant to be refused have
        // none to compare and are skipped after it.
        ASSERT_EQ(font.has_value(), f.Read) << f.List;
        if (!font)
            continue;
        EXPECT_EQ(font->families(), f.Families) << f.List;
        EXPECT_EQ(font->pixelSize(), f.PixelSize) << f.List;
        EXPECT_EQ(font->bold(), f.Bold) << f.List;
        EXPECT_EQ(font->italic(), f.Italic) << f.List;
    }
    EXPECT_FALSE(model.FontAt(0).has_value());
    EXPECT_TRUE(model.SetFontList(-1, QStringLiteral("Serif, 10px")));
    EXPECT_TRUE(model.SetFontList(Save, QStringLiteral("Mono, Bold 20px")));
    EXPECT_EQ(model.FontAt(0)->pixelSize(), 10) << "the menu's";
    EXPECT_EQ(model.FontAt(1)->pixelSize(), 20) << "its own";
    // An empty text is no readable font list, but setting it succeeds and removes the item's own
    // font, so the size goes from 20 back to the menu's 10.
    EXPECT_TRUE(model.SetFontListAt(1, QString()));
    EXPECT_EQ(model.FontAt(1)->pixelSize(), 10) << "an empty list takes its own font back";
}

// What was clicked and the state of the items expected for it. Disabled ones are still in the
// menu, absent ones are not. A list left out of a row is empty and checks nothing.
struct TStandardRow {
    const char* Name;
    TCefContextMenuParams::TValues Values;
    QList<int32_t> Enabled;
    QList<int32_t> Disabled;
    QList<int32_t> Absent;
};

TEST(CustomContextMenuHandler, TheStandardItemsFollowWhatWasClicked) {
    // A page gets the navigation items and a selection gets copy without them. In an editable
    // field all the edit items are present and EditStateFlags decides which are enabled: 0x1 | 0x4
    // | 0x8 leaves undo, cut and copy usable and greys out redo, paste and select all.
    const TStandardRow rows[] = {
        {.Name = "Page",
         .Values = {.PageUrl = QStringLiteral("http://a/")},
         .Enabled = {MENU_ID_BACK, MENU_ID_FORWARD, MENU_ID_RELOAD, MENU_ID_VIEW_SOURCE},
         .Absent = {MENU_ID_COPY, MENU_ID_PASTE}},
        {.Name = "Selection",
         .Values = {.SelectionText = QStringLiteral("words")},
         .Enabled = {MENU_ID_COPY},
         .Absent = {MENU_ID_BACK, MENU_ID_PASTE}},
        // An empty field: only paste and select all can be done.
        {.Name = "EmptyField",
         .Values = {.Editable = true, .EditStateFlags = 0x10 | 0x40},
         .Enabled = {MENU_ID_PASTE, MENU_ID_SELECT_ALL},
         .Disabled = {MENU_ID_UNDO, MENU_ID_REDO, MENU_ID_CUT, MENU_ID_COPY},
         .Absent = {MENU_ID_BACK}},
        {.Name = "FieldWithSelection",
         .Values = {.SelectionText = QStringLiteral("x"),
                    .Editable = true,
                    .EditStateFlags = 0x1 | 0x4 | 0x8},
         .Enabled = {MENU_ID_UNDO, MENU_ID_CUT, MENU_ID_COPY},
         .Disabled = {MENU_ID_REDO, MENU_ID_PASTE, MENU_ID_SELECT_ALL}},
    };
    for (const TStandardRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TCefMenuModel model;
        TCustomContextMenuHandler::FillStandardItems(TCefContextMenuParams(row.Values), model);
        for (const int32_t id : row.Enabled) {
            EXPECT_NE(model.GetIndexOf(id), -1) << id;
            EXPECT_TRUE(model.IsEnabled(id)) << id;
        }
        for (const int32_t id : row.Disabled) {
            // Being found comes first, so that a false from IsEnabled cannot stand for an item
            // that is missing.
            EXPECT_NE(model.GetIndexOf(id), -1) << id;
            EXPECT_FALSE(model.IsEnabled(id)) << id;
        }
        for (const int32_t id : row.Absent)
            EXPECT_EQ(model.GetIndexOf(id), -1) << id;
    }
}

TEST(CefContextMenuParams, DictionarySuggestionsAreAppendedOnlyWhenThereAreAny) {
    const TCefContextMenuParams none({});
    QStringList list {QStringLiteral("kept")};
    EXPECT_FALSE(none.GetDictionarySuggestions(&list));
    // A null list is accepted when there is nothing to append, and the answer is false as before.
    EXPECT_FALSE(none.GetDictionarySuggestions(nullptr));
    EXPECT_EQ(list, QStringList {QStringLiteral("kept")});
    const TCefContextMenuParams some(
        {.DictionarySuggestions = {QStringLiteral("word"), QStringLiteral("ward")}});
    // The words go behind "kept" and the list is not cleared first, so a caller that reuses a list
    // keeps its earlier entries.
    EXPECT_TRUE(some.GetDictionarySuggestions(&list));
    EXPECT_EQ(list, (QStringList {QStringLiteral("kept"), QStringLiteral("word"), QStringLiteral("ward")}));
}

} // namespace
