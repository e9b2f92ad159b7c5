#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/WinTypes.h"

class QMenu;
class TComboBoxItem;

// The option a user picked in a drop-down SELECT's menu: the document that holds the SELECT, the
// SELECT's node id and the option's.
struct TDropDownChoice {
    uint32_t DocID = 0;
    uint32_t SelectID = 0;
    uint32_t NodeID = 0;
    friend bool operator==(const TDropDownChoice&, const TDropDownChoice&) = default;
};

// The choice as the answer message to the document's engine thread carries it: 21 bits of document
// id, 21 of SELECT id (its low 10 bits at the top of lParam), 22 of option id; wider ids are cut.
void PackDropDownChoice(const TDropDownChoice& aChoice, plat::WPARAM& aWParam, plat::LPARAM& aLParam);
[[nodiscard]] TDropDownChoice UnpackDropDownChoice(plat::WPARAM aWParam, plat::LPARAM aLParam);

// The menu of a drop-down SELECT from its option tree: a group with items below it becomes a
// sub-menu, every other item a command, enabled and checked as the tree says. Choosing a command
// calls aChosen with its choice.
void FillDropDownMenu(QMenu& aMenu, const TComboBoxItem& aRoot,
                      const std::function<void(TDropDownChoice)>& aChosen);
