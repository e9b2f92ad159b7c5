#pragma once

#include <cstdint>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <QFont>
#include <QString>

#include "platform/cef/CefTypes.h"

namespace plat {

enum class TCefMenuColorType {
    CEF_MENU_COLOR_TEXT,
    CEF_MENU_COLOR_TEXT_HOVERED,
    CEF_MENU_COLOR_TEXT_ACCELERATOR,
    CEF_MENU_COLOR_TEXT_ACCELERATOR_HOVERED,
    CEF_MENU_COLOR_BACKGROUND,
    CEF_MENU_COLOR_BACKGROUND_HOVERED,
    CEF_MENU_COLOR_NUM_VALUES
};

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

    // Accelerators: a Windows key code with its modifiers, shown beside the item's label.
    [[nodiscard]] bool HasAccelerator(int32_t aCommandId) const {
        return HasAcceleratorAt(GetIndexOf(aCommandId));
    }
    [[nodiscard]] bool HasAcceleratorAt(int32_t aIndex) const;
    bool SetAccelerator(int32_t aCommandId, int32_t aKeyCode, bool aShift, bool aCtrl, bool aAlt) {
        return SetAcceleratorAt(GetIndexOf(aCommandId), aKeyCode, aShift, aCtrl, aAlt);
    }
    bool SetAcceleratorAt(int32_t aIndex, int32_t aKeyCode, bool aShift, bool aCtrl, bool aAlt);
    bool RemoveAccelerator(int32_t aCommandId) { return RemoveAcceleratorAt(GetIndexOf(aCommandId)); }
    bool RemoveAcceleratorAt(int32_t aIndex);
    // False, with the outputs untouched, for an item without one.
    bool GetAccelerator(int32_t aCommandId, int32_t& aKeyCode, bool& aShift, bool& aCtrl, bool& aAlt) const {
        return GetAcceleratorAt(GetIndexOf(aCommandId), aKeyCode, aShift, aCtrl, aAlt);
    }
    bool GetAcceleratorAt(int32_t aIndex, int32_t& aKeyCode, bool& aShift, bool& aCtrl, bool& aAlt) const;
    // The accelerator as a menu shows it ("Ctrl+Shift+S"); empty without one.
    [[nodiscard]] QString AcceleratorTextAt(int32_t aIndex) const;

    // Colours (ARGB) of an item or, for the id or index -1, of the whole menu. An item answers
    // its own colour, else the menu's; a colour never set answers 0.
    bool SetColor(int32_t aCommandId, TCefMenuColorType aType, uint32_t aColor) {
        return SetColorAt(IndexOrMenu(aCommandId), aType, aColor);
    }
    bool SetColorAt(int32_t aIndex, TCefMenuColorType aType, uint32_t aColor);
    bool GetColor(int32_t aCommandId, TCefMenuColorType aType, uint32_t& aColor) const {
        return GetColorAt(IndexOrMenu(aCommandId), aType, aColor);
    }
    bool GetColorAt(int32_t aIndex, TCefMenuColorType aType, uint32_t& aColor) const;

    // Fonts of an item or, for -1, of the whole menu: "<family list>, [Bold] [Italic] <size>px",
    // such as "Arial, Helvetica, Bold 14px"; an empty text takes the font back.
    bool SetFontList(int32_t aCommandId, const QString& aFontList) {
        return SetFontListAt(IndexOrMenu(aCommandId), aFontList);
    }
    bool SetFontListAt(int32_t aIndex, const QString& aFontList);
    // The font an item shows in, from its own list, else the menu's; nothing for neither.
    [[nodiscard]] std::optional<QFont> FontAt(int32_t aIndex) const;
    // The font of a font list; nothing for an empty or unreadable one.
    [[nodiscard]] static std::optional<QFont> FontOf(const QString& aFontList);

private:
    // -1 (the whole menu) for the id -1, the item's index, or -2 for an id that names no item.
    [[nodiscard]] int32_t IndexOrMenu(int32_t aCommandId) const {
        const int32_t index = GetIndexOf(aCommandId);
        return aCommandId == -1 ? -1 : (index >= 0 ? index : -2);
    }

    struct TAccelerator {
        int32_t KeyCode {0};
        bool Shift {false};
        bool Ctrl {false};
        bool Alt {false};
    };
    using TColors = std::array<std::optional<uint32_t>,
                               static_cast<size_t>(TCefMenuColorType::CEF_MENU_COLOR_NUM_VALUES)>;

    struct TItem {
        TCefMenuItemType Type {TCefMenuItemType::MENUITEMTYPE_NONE};
        int32_t CommandId {-1};
        QString Label;
        int32_t GroupId {-1};
        bool Visible {true};
        bool Enabled {true};
        bool Checked {false};
        std::shared_ptr<TCefMenuModel> SubMenu;
        std::optional<TAccelerator> Accelerator;
        TColors Colors;
        QString FontList;
    };

    [[nodiscard]] bool Insert(int32_t aIndex, TItem aItem);
    [[nodiscard]] const TItem* ItemAt(int32_t aIndex) const;
    [[nodiscard]] TItem* ItemAt(int32_t aIndex);

    bool FSubMenu {false};
    std::vector<TItem> FItems;
    TColors FColors;
    QString FFontList;
};

using ICefMenuModel = std::shared_ptr<TCefMenuModel>;

} // namespace plat
