// A context menu's model as the owner changes it: items by command id and by index, the refusals of
// ids and indexes that name no item, sub-menus, and the standard items for what was clicked.

#include <functional>

#include <gtest/gtest.h>

#include "platform/cef/CefMenuModel.h"
#include "platform/cef/CustomContextMenuHandler.h"
#include "support/Printers.h"

namespace {

using namespace plat;

constexpr int32_t Open = MENU_ID_USER_FIRST;
constexpr int32_t Save = MENU_ID_USER_FIRST + 1;
constexpr int32_t Small = MENU_ID_USER_FIRST + 2;
constexpr int32_t Large = MENU_ID_USER_FIRST + 3;

TEST(CefMenuModel, ItemsAreFoundByIdAndIndexAndChangedInPlace) {
    TCefMenuModel model;
    ASSERT_TRUE(model.AddItem(Open, QStringLiteral("Open")));
    ASSERT_TRUE(model.AddSeparator());
    ASSERT_TRUE(model.AddCheckItem(Save, QStringLiteral("Save")));
    ASSERT_TRUE(model.InsertItemAt(0, MENU_ID_BACK, QStringLiteral("Back")));
    EXPECT_EQ(model.GetCount(), 4);
    EXPECT_EQ(model.GetIndexOf(Open), 1);
    EXPECT_EQ(model.GetCommandIdAt(0), MENU_ID_BACK);
    EXPECT_EQ(model.GetTypeAt(2), TCefMenuItemType::MENUITEMTYPE_SEPARATOR);
    EXPECT_EQ(model.GetLabel(Save), QStringLiteral("Save"));

    EXPECT_TRUE(model.SetLabel(Open, QStringLiteral("Open here")));
    EXPECT_TRUE(model.SetEnabled(Open, false));
    EXPECT_TRUE(model.SetVisibleAt(0, false));
    EXPECT_TRUE(model.SetChecked(Save, true));
    EXPECT_EQ(model.GetLabelAt(1), QStringLiteral("Open here"));
    EXPECT_FALSE(model.IsEnabled(Open));
    EXPECT_FALSE(model.IsVisible(MENU_ID_BACK));
    EXPECT_TRUE(model.IsChecked(Save));

    EXPECT_TRUE(model.Remove(MENU_ID_BACK));
    EXPECT_EQ(model.GetIndexOf(Open), 0);
    EXPECT_TRUE(model.Clear());
    EXPECT_EQ(model.GetCount(), 0);
}

struct TRefusalRow {
    const char* Name;
    std::function<bool(TCefMenuModel&)> Act;
};

TEST(CefMenuModel, IdsAndIndexesThatNameNoItemChangeNothing) {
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
        EXPECT_EQ(model.GetCount(), 2);
        EXPECT_EQ(model.GetLabel(Open), QStringLiteral("Open"));
        EXPECT_TRUE(model.IsEnabled(Open));
        EXPECT_FALSE(model.IsChecked(Open));
    }
    const TCefMenuModel empty;
    EXPECT_EQ(empty.GetIndexOf(Open), -1);
    EXPECT_EQ(empty.GetCommandIdAt(0), -1);
    EXPECT_EQ(empty.GetLabelAt(0), QString());
    EXPECT_EQ(empty.GetTypeAt(0), TCefMenuItemType::MENUITEMTYPE_NONE);
    EXPECT_EQ(empty.GetSubMenuAt(0), nullptr);
}

TEST(CefMenuModel, ASubMenuHoldsItsOwnItemsAndRadioGroups) {
    TCefMenuModel model;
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
    EXPECT_EQ(model.GetIndexOf(Small), -1);
}

struct TStandardRow {
    const char* Name;
    TCefContextMenuParams::TValues Values;
    QList<int32_t> Enabled;
    QList<int32_t> Disabled;
    QList<int32_t> Absent;
};

TEST(CustomContextMenuHandler, TheStandardItemsFollowWhatWasClicked) {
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
    EXPECT_FALSE(none.GetDictionarySuggestions(nullptr));
    EXPECT_EQ(list, QStringList {QStringLiteral("kept")});
    const TCefContextMenuParams some(
        {.DictionarySuggestions = {QStringLiteral("word"), QStringLiteral("ward")}});
    EXPECT_TRUE(some.GetDictionarySuggestions(&list));
    EXPECT_EQ(list, (QStringList {QStringLiteral("kept"), QStringLiteral("word"), QStringLiteral("ward")}));
}

} // namespace
