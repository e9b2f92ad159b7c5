#include "platform/cef/CefMenuModel.h"

namespace plat {

bool TCefMenuModel::Clear() {
    FItems.clear();
    return true;
}

bool TCefMenuModel::Insert(int32_t aIndex, TItem aItem) {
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

bool TCefMenuModel::Remove(int32_t aCommandId) {
    return RemoveAt(GetIndexOf(aCommandId));
}

bool TCefMenuModel::RemoveAt(int32_t aIndex) {
    if (ItemAt(aIndex) == nullptr)
        return false;
    FItems.erase(FItems.begin() + aIndex);
    return true;
}

int32_t TCefMenuModel::GetIndexOf(int32_t aCommandId) const {
    for (int32_t i = 0; i < GetCount(); ++i) {
        if (FItems[static_cast<size_t>(i)].Type != TCefMenuItemType::MENUITEMTYPE_SEPARATOR &&
            FItems[static_cast<size_t>(i)].CommandId == aCommandId)
            return i;
    }
    return -1;
}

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

int32_t TCefMenuModel::GetCommandIdAt(int32_t aIndex) const {
    const TItem* item = ItemAt(aIndex);
    return item != nullptr ? item->CommandId : -1;
}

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

bool TCefMenuModel::SetCheckedAt(int32_t aIndex, bool aChecked) {
    TItem* item = ItemAt(aIndex);
    if (item == nullptr || (item->Type != TCefMenuItemType::MENUITEMTYPE_CHECK &&
                            item->Type != TCefMenuItemType::MENUITEMTYPE_RADIO))
        return false;
    item->Checked = aChecked;
    return true;
}

} // namespace plat
