#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "platform/cef/CefTypes.h"

namespace plat {

// A context menu's items as the owner sees and changes them before the menu shows. Each item
// operation comes by command id (the first item with that id) and, with the suffix At, by
// zero-based index; an id or index that names no item answers false, -1, empty or nullptr.
// GUI thread only.
class TCefMenuModel {
public:
    TCefMenuModel() = default;

    [[nodiscard]] bool IsSubMenu() const { return FSubMenu; }
    bool Clear();
    [[nodiscard]] int32_t GetCount() const { return static_cast<int32_t>(FItems.size()); }

    bool AddSeparator();
    bool AddItem(int32_t aCommandId, const QString& aLabel);
    bool AddCheckItem(int32_t aCommandId, const QString& aLabel);
    bool AddRadioItem(int32_t aCommandId, const QString& aLabel, int32_t aGroupId);
    std::shared_ptr<TCefMenuModel> AddSubMenu(int32_t aCommandId, const QString& aLabel);
    // An index from 0 to GetCount; false beyond.
    bool InsertSeparatorAt(int32_t aIndex);
    bool InsertItemAt(int32_t aIndex, int32_t aCommandId, const QString& aLabel);
    bool InsertCheckItemAt(int32_t aIndex, int32_t aCommandId, const QString& aLabel);
    bool InsertRadioItemAt(int32_t aIndex, int32_t aCommandId, const QString& aLabel, int32_t aGroupId);
    std::shared_ptr<TCefMenuModel> InsertSubMenuAt(int32_t aIndex, int32_t aCommandId, const QString& aLabel);
    bool Remove(int32_t aCommandId);
    bool RemoveAt(int32_t aIndex);

    [[nodiscard]] int32_t GetIndexOf(int32_t aCommandId) const;
    [[nodiscard]] int32_t GetCommandIdAt(int32_t aIndex) const;
    bool SetCommandIdAt(int32_t aIndex, int32_t aCommandId);
    [[nodiscard]] QString GetLabel(int32_t aCommandId) const { return GetLabelAt(GetIndexOf(aCommandId)); }
    [[nodiscard]] QString GetLabelAt(int32_t aIndex) const;
    bool SetLabel(int32_t aCommandId, const QString& aLabel) {
        return SetLabelAt(GetIndexOf(aCommandId), aLabel);
    }
    bool SetLabelAt(int32_t aIndex, const QString& aLabel);
    [[nodiscard]] TCefMenuItemType GetType(int32_t aCommandId) const {
        return GetTypeAt(GetIndexOf(aCommandId));
    }
    [[nodiscard]] TCefMenuItemType GetTypeAt(int32_t aIndex) const;
    [[nodiscard]] int32_t GetGroupId(int32_t aCommandId) const {
        return GetGroupIdAt(GetIndexOf(aCommandId));
    }
    [[nodiscard]] int32_t GetGroupIdAt(int32_t aIndex) const;
    bool SetGroupId(int32_t aCommandId, int32_t aGroupId) {
        return SetGroupIdAt(GetIndexOf(aCommandId), aGroupId);
    }
    bool SetGroupIdAt(int32_t aIndex, int32_t aGroupId);
    [[nodiscard]] std::shared_ptr<TCefMenuModel> GetSubMenu(int32_t aCommandId) const {
        return GetSubMenuAt(GetIndexOf(aCommandId));
    }
    [[nodiscard]] std::shared_ptr<TCefMenuModel> GetSubMenuAt(int32_t aIndex) const;
    [[nodiscard]] bool IsVisible(int32_t aCommandId) const { return IsVisibleAt(GetIndexOf(aCommandId)); }
    [[nodiscard]] bool IsVisibleAt(int32_t aIndex) const;
    bool SetVisible(int32_t aCommandId, bool aVisible) {
        return SetVisibleAt(GetIndexOf(aCommandId), aVisible);
    }
    bool SetVisibleAt(int32_t aIndex, bool aVisible);
    [[nodiscard]] bool IsEnabled(int32_t aCommandId) const { return IsEnabledAt(GetIndexOf(aCommandId)); }
    [[nodiscard]] bool IsEnabledAt(int32_t aIndex) const;
    bool SetEnabled(int32_t aCommandId, bool aEnabled) {
        return SetEnabledAt(GetIndexOf(aCommandId), aEnabled);
    }
    bool SetEnabledAt(int32_t aIndex, bool aEnabled);
    [[nodiscard]] bool IsChecked(int32_t aCommandId) const { return IsCheckedAt(GetIndexOf(aCommandId)); }
    [[nodiscard]] bool IsCheckedAt(int32_t aIndex) const;
    // Only check and radio items can be checked.
    bool SetChecked(int32_t aCommandId, bool aChecked) {
        return SetCheckedAt(GetIndexOf(aCommandId), aChecked);
    }
    bool SetCheckedAt(int32_t aIndex, bool aChecked);

private:
    struct TItem {
        TCefMenuItemType Type {TCefMenuItemType::MENUITEMTYPE_NONE};
        int32_t CommandId {-1};
        QString Label;
        int32_t GroupId {-1};
        bool Visible {true};
        bool Enabled {true};
        bool Checked {false};
        std::shared_ptr<TCefMenuModel> SubMenu;
    };

    [[nodiscard]] bool Insert(int32_t aIndex, TItem aItem);
    [[nodiscard]] const TItem* ItemAt(int32_t aIndex) const;
    [[nodiscard]] TItem* ItemAt(int32_t aIndex);

    bool FSubMenu {false};
    std::vector<TItem> FItems;
};

using ICefMenuModel = std::shared_ptr<TCefMenuModel>;

} // namespace plat
