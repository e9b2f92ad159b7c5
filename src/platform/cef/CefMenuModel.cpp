/*
 * Keeps an ordered list of menu items that is built, changed and read by index, and turns stored
 * key codes and font descriptions into Qt's shortcut text and fonts. The Add methods are the
 * Insert methods at the end of the list, and those all end in Insert. Access by index goes through
 * ItemAt, whose null for an index outside the list becomes false or an empty answer. Colours and
 * fonts are kept both per item and for the whole menu, and the item's own win. A sub-menu is a
 * model of its own, shared by its item and the caller.
 */
#include "platform/cef/CefMenuModel.h"

#include <QKeySequence>
#include <QRegularExpression>

namespace plat {

// Only the items go: the colours and font list set for the whole menu stay, and a sub-menu lives
// on while a caller holds it.
bool TCefMenuModel::Clear() {
    FItems.clear();
    return true;
}

bool TCefMenuModel::Insert(int32_t aIndex, TItem aItem) {
    // An index equal to the count is allowed and appends. An index beyond it is refused, not
    // padded. Items from aIndex on move up by one, so indexes a caller has kept may then name
    // other items.
    if (aIndex < 0 || aIndex > GetCount())
        return false;
    FItems.insert(FItems.begin() + aIndex, std::move(aItem));
    return true;
}

bool TCefMenuModel::AddSeparator() {
    return InsertSeparatorAt(GetCount());
}

bool TCefMenuModel::AddItem(int32_t aCommandId, const QString& aLabel) {
    return InsertItemAt(GetCount(), aCommandId, aLabel);
}

bool TCefMenuModel::AddCheckItem(int32_t aCommandId, const QString& aLabel) {
    return InsertCheckItemAt(GetCount(), aCommandId, aLabel);
}

bool TCefMenuModel::AddRadioItem(int32_t aCommandId, const QString& aLabel, int32_t aGroupId) {
    return InsertRadioItemAt(GetCount(), aCommandId, aLabel, aGroupId);
}

std::shared_ptr<TCefMenuModel> TCefMenuModel::AddSubMenu(int32_t aCommandId, const QString& aLabel) {
    return InsertSubMenuAt(GetCount(), aCommandId, aLabel);
}

// A separator is given neither command id nor label, so these keep the defaults of TItem.
bool TCefMenuModel::InsertSeparatorAt(int32_t aIndex) {
    return Insert(aIndex, {.Type = TCefMenuItemType::MENUITEMTYPE_SEPARATOR});
}

bool TCefMenuModel::InsertItemAt(int32_t aIndex, int32_t aCommandId, const QString& aLabel) {
    return Insert(aIndex,
                  {.Type = TCefMenuItemType::MENUITEMTYPE_COMMAND, .CommandId = aCommandId, .Label = aLabel});
}

bool TCefMenuModel::InsertCheckItemAt(int32_t aIndex, int32_t aCommandId, const QString& aLabel) {
    return Insert(aIndex,
                  {.Type = TCefMenuItemType::MENUITEMTYPE_CHECK, .CommandId = aCommandId, .Label = aLabel});
}

bool TCefMenuModel::InsertRadioItemAt(int32_t aIndex, int32_t aCommandId, const QString& aLabel,
                                      int32_t aGroupId) {
    return Insert(aIndex, {.Type = TCefMenuItemType::MENUITEMTYPE_RADIO,
                           .CommandId = aCommandId,
                           .Label = aLabel,
                           .GroupId = aGroupId});
}

// The item and the caller share the new model, so entries added to the returned model appear in
// this menu's item. On a bad index the new model is dropped and null is returned.
std::shared_ptr<TCefMenuModel> TCefMenuModel::InsertSubMenuAt(int32_t aIndex, int32_t aCommandId,
                                                              const QString& aLabel) {
    auto subMenu = std::make_shared<TCefMenuModel>();
    subMenu->FSubMenu = true;
    if (!Insert(aIndex, {.Type = TCefMenuItemType::MENUITEMTYPE_SUBMENU,
                         .CommandId = aCommandId,
                         .Label = aLabel,
                         .SubMenu = subMenu}))
        return nullptr;
    return subMenu;
}

// An unknown id gives index -1, which RemoveAt refuses. With duplicate ids only the first item
// goes.
bool TCefMenuModel::Remove(int32_t aCommandId) {
    return RemoveAt(GetIndexOf(aCommandId));
}

bool TCefMenuModel::RemoveAt(int32_t aIndex) {
    if (ItemAt(aIndex) == nullptr)
        return false;
    FItems.erase(FItems.begin() + aIndex);
    return true;
}

// Separators are passed over, since the command id they hold names no command. The first match
// wins, and the items of sub-menus are not searched.
int32_t TCefMenuModel::GetIndexOf(int32_t aCommandId) const {
    for (int32_t i = 0; i < GetCount(); ++i) {
        if (FItems[static_cast<size_t>(i)].Type != TCefMenuItemType::MENUITEMTYPE_SEPARATOR &&
            FItems[static_cast<size_t>(i)].CommandId == aCommandId)
            return i;
    }
    return -1;
}

// The pointer leads into the list itself, so it must be used before items are inserted or removed.
// The overload below must keep the same bounds.
const TCefMenuModel::TItem* TCefMenuModel::ItemAt(int32_t aIndex) const {
    if (aIndex < 0 || aIndex >= GetCount())
        return nullptr;
    return &FItems[static_cast<size_t>(aIndex)];
}

TCefMenuModel::TItem* TCefMenuModel::ItemAt(int32_t aIndex) {
    if (aIndex < 0 || aIndex >= GetCount())
        return nullptr;
    return &FItems[static_cast<size_t>(aIndex)];
}

// The -1 stands for an index outside the list; a caller that uses -1 as a command id cannot tell
// the two apart.
int32_t TCefMenuModel::GetCommandIdAt(int32_t aIndex) const {
    const TItem* item = ItemAt(aIndex);
    return item != nullptr ? item->CommandId : -1;
}

// Separators refuse an id, as they refuse a label in SetLabelAt, while group, visibility and
// enabled state can be set on every type.
bool TCefMenuModel::SetCommandIdAt(int32_t aIndex, int32_t aCommandId) {
    TItem* item = ItemAt(aIndex);
    if (item == nullptr || item->Type == TCefMenuItemType::MENUITEMTYPE_SEPARATOR)
        return false;
    item->CommandId = aCommandId;
    return true;
}

QString TCefMenuModel::GetLabelAt(int32_t aIndex) const {
    const TItem* item = ItemAt(aIndex);
    return item != nullptr ? item->Label : QString();
}

bool TCefMenuModel::SetLabelAt(int32_t aIndex, const QString& aLabel) {
    TItem* item = ItemAt(aIndex);
    if (item == nullptr || item->Type == TCefMenuItemType::MENUITEMTYPE_SEPARATOR)
        return false;
    item->Label = aLabel;
    return true;
}

TCefMenuItemType TCefMenuModel::GetTypeAt(int32_t aIndex) const {
    const TItem* item = ItemAt(aIndex);
    return item != nullptr ? item->Type : TCefMenuItemType::MENUITEMTYPE_NONE;
}

int32_t TCefMenuModel::GetGroupIdAt(int32_t aIndex) const {
    const TItem* item = ItemAt(aIndex);
    return item != nullptr ? item->GroupId : -1;
}

bool TCefMenuModel::SetGroupIdAt(int32_t aIndex, int32_t aGroupId) {
    TItem* item = ItemAt(aIndex);
    if (item == nullptr)
        return false;
    item->GroupId = aGroupId;
    return true;
}

// Null means either a bad index or an item that is no sub-menu; GetTypeAt tells them apart.
std::shared_ptr<TCefMenuModel> TCefMenuModel::GetSubMenuAt(int32_t aIndex) const {
    const TItem* item = ItemAt(aIndex);
    return item != nullptr ? item->SubMenu : nullptr;
}

bool TCefMenuModel::IsVisibleAt(int32_t aIndex) const {
    const TItem* item = ItemAt(aIndex);
    return item != nullptr && item->Visible;
}

bool TCefMenuModel::SetVisibleAt(int32_t aIndex, bool aVisible) {
    TItem* item = ItemAt(aIndex);
    if (item == nullptr)
        return false;
    item->Visible = aVisible;
    return true;
}

bool TCefMenuModel::IsEnabledAt(int32_t aIndex) const {
    const TItem* item = ItemAt(aIndex);
    return item != nullptr && item->Enabled;
}

bool TCefMenuModel::SetEnabledAt(int32_t aIndex, bool aEnabled) {
    TItem* item = ItemAt(aIndex);
    if (item == nullptr)
        return false;
    item->Enabled = aEnabled;
    return true;
}

bool TCefMenuModel::IsCheckedAt(int32_t aIndex) const {
    const TItem* item = ItemAt(aIndex);
    return item != nullptr && item->Checked;
}

// Only check and radio items take a mark. The call changes this one item: other radio items of the
// same group keep their state.
bool TCefMenuModel::SetCheckedAt(int32_t aIndex, bool aChecked) {
    TItem* item = ItemAt(aIndex);
    if (item == nullptr || (item->Type != TCefMenuItemType::MENUITEMTYPE_CHECK &&
                            item->Type != TCefMenuItemType::MENUITEMTYPE_RADIO))
        return false;
    item->Checked = aChecked;
    return true;
}

namespace {

// The Qt key of a Windows key code; 0 for one a menu does not show.
int QtKeyOf(int32_t aKeyCode) {
    // Digits and upper-case letters have the same codes in Windows and Qt, so they pass unchanged.
    if ((aKeyCode >= 0x30 && aKeyCode <= 0x39) || (aKeyCode >= 0x41 && aKeyCode <= 0x5A))
        return aKeyCode;
    // The function keys are consecutive in both numberings: 0x74 gives Key_F1 + 4, which is F5.
    if (aKeyCode >= 0x70 && aKeyCode <= 0x87)
        return Qt::Key_F1 + (aKeyCode - 0x70);
    switch (aKeyCode) {
    case 0x08:
        return Qt::Key_Backspace;
    case 0x09:
        return Qt::Key_Tab;
    case 0x0D:
        return Qt::Key_Return;
    case 0x1B:
        return Qt::Key_Escape;
    case 0x20:
        return Qt::Key_Space;
    case 0x2D:
        return Qt::Key_Insert;
    case 0x2E:
        return Qt::Key_Delete;
    default:
        return 0;
    }
}

// The enum value serves directly as an index into the colour arrays, so callers check it against
// the number of colour types first.
constexpr size_t ColorIndex(TCefMenuColorType aType) {
    return static_cast<size_t>(aType);
}

} // namespace

bool TCefMenuModel::HasAcceleratorAt(int32_t aIndex) const {
    const TItem* item = ItemAt(aIndex);
    return item != nullptr && item->Accelerator.has_value();
}

// Replaces an earlier accelerator. The key code is stored unchecked, so one that QtKeyOf does not
// know is still reported by GetAcceleratorAt but gives no text.
bool TCefMenuModel::SetAcceleratorAt(int32_t aIndex, int32_t aKeyCode, bool aShift, bool aCtrl, bool aAlt) {
    TItem* item = ItemAt(aIndex);
    if (item == nullptr)
        return false;
    item->Accelerator = TAccelerator {.KeyCode = aKeyCode, .Shift = aShift, .Ctrl = aCtrl, .Alt = aAlt};
    return true;
}

bool TCefMenuModel::RemoveAcceleratorAt(int32_t aIndex) {
    TItem* item = ItemAt(aIndex);
    if (item == nullptr)
        return false;
    item->Accelerator.reset();
    return true;
}

// The output arguments are written only on success; on false they keep what the caller put there.
bool TCefMenuModel::GetAcceleratorAt(int32_t aIndex, int32_t& aKeyCode, bool& aShift, bool& aCtrl,
                                     bool& aAlt) const {
    const TItem* item = ItemAt(aIndex);
    if (item == nullptr || !item->Accelerator)
        return false;
    aKeyCode = item->Accelerator->KeyCode;
    aShift = item->Accelerator->Shift;
    aCtrl = item->Accelerator->Ctrl;
    aAlt = item->Accelerator->Alt;
    return true;
}

// Key code 0x53 with Ctrl and Shift becomes "Ctrl+Shift+S" in an English environment, since
// NativeText follows the platform and the translation. No accelerator and an unknown key both give
// an empty text.
QString TCefMenuModel::AcceleratorTextAt(int32_t aIndex) const {
    const TItem* item = ItemAt(aIndex);
    if (item == nullptr || !item->Accelerator)
        return {};
    const int key = QtKeyOf(item->Accelerator->KeyCode);
    if (key == 0)
        return {};
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, item->Accelerator->Shift);
    modifiers.setFlag(Qt::ControlModifier, item->Accelerator->Ctrl);
    modifiers.setFlag(Qt::AltModifier, item->Accelerator->Alt);
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)))
        .toString(QKeySequence::NativeText);
}

bool TCefMenuModel::SetColorAt(int32_t aIndex, TCefMenuColorType aType, uint32_t aColor) {
    // Must come before any access, because aType indexes both the menu's and the item's colours.
    // NUM_VALUES itself is refused, and a negative enum value would turn into a huge size_t and be
    // refused as well.
    if (ColorIndex(aType) >= ColorIndex(TCefMenuColorType::CEF_MENU_COLOR_NUM_VALUES))
        return false;
    // Index -1 means the whole menu and must be handled before ItemAt, which would refuse it.
    if (aIndex == -1) {
        FColors[ColorIndex(aType)] = aColor;
        return true;
    }
    TItem* item = ItemAt(aIndex);
    if (item == nullptr)
        return false;
    item->Colors[ColorIndex(aType)] = aColor;
    return true;
}

bool TCefMenuModel::GetColorAt(int32_t aIndex, TCefMenuColorType aType, uint32_t& aColor) const {
    if (ColorIndex(aType) >= ColorIndex(TCefMenuColorType::CEF_MENU_COLOR_NUM_VALUES))
        return false;
    const TItem* item = aIndex == -1 ? nullptr : ItemAt(aIndex);
    if (aIndex != -1 && item == nullptr)
        return false;
    // The item's own colour comes first, then the menu's, then 0. The call answers true even when
    // neither is set, so a 0 may mean that no colour was chosen. For index -1 there is no item and
    // only the menu's colour counts.
    const std::optional<uint32_t> own = item != nullptr ? item->Colors[ColorIndex(aType)] : std::nullopt;
    aColor = own.value_or(FColors[ColorIndex(aType)].value_or(0));
    return true;
}

// The text is stored without parsing, so a malformed description is accepted here and passed over
// later in FontAt.
bool TCefMenuModel::SetFontListAt(int32_t aIndex, const QString& aFontList) {
    if (aIndex == -1) {
        FFontList = aFontList;
        return true;
    }
    TItem* item = ItemAt(aIndex);
    if (item == nullptr)
        return false;
    item->FontList = aFontList;
    return true;
}

// An item's description that is empty or cannot be parsed falls back to the menu's. Unlike the
// setter, this takes no -1: it gives no font.
std::optional<QFont> TCefMenuModel::FontAt(int32_t aIndex) const {
    const TItem* item = ItemAt(aIndex);
    if (item == nullptr)
        return std::nullopt;
    if (std::optional<QFont> own = FontOf(item->FontList))
        return own;
    return FontOf(FFontList);
}

// "Arial, Helvetica, Bold 14px" gives the families Arial and Helvetica, then the words "Bold" and
// "14px", and so a bold font of 14 pixels.
std::optional<QFont> TCefMenuModel::FontOf(const QString& aFontList) {
    // The families, then after the last comma the styles and the size in pixels.
    const qsizetype comma = aFontList.lastIndexOf(QLatin1Char(','));
    // Without a comma, or with the only one at the very start, there is no family to read.
    if (comma <= 0)
        return std::nullopt;
    QStringList families;
    for (const QString& family : aFontList.left(comma).split(QLatin1Char(','))) {
        if (!family.trimmed().isEmpty())
            families.append(family.trimmed());
    }
    const QStringList tail = aFontList.mid(comma + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Accepts 1px to 9999px without leading zeros, so the size is always positive and fits an int.
    // Being static, the expression is built once.
    static const QRegularExpression sizeExpression(QStringLiteral("^([1-9][0-9]{0,3})px$"));
    const QRegularExpressionMatch size =
        tail.isEmpty() ? QRegularExpressionMatch() : sizeExpression.match(tail.last());
    if (families.isEmpty() || !size.hasMatch())
        return std::nullopt;
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(size.captured(1).toInt());
    // The last word is the size and is left out by i + 1. Style words are case-sensitive, and an
    // unknown one rejects the whole description: "Arial, Oblique 12px" gives no font, not a plain
    // one.
    for (qsizetype i = 0; i + 1 < tail.size(); ++i) {
        if (tail[i] == QLatin1String("Bold"))
            font.setBold(true);
        else if (tail[i] == QLatin1String("Italic"))
            font.setItalic(true);
        else
            return std::nullopt;
    }
    return font;
}

} // namespace plat
