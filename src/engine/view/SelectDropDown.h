#pragma once

#include <cstdint>
#include <functional>

#include "engine/elements/SelectElements.h"

class QMenu;

// The menu of a drop-down SELECT from its option tree: a group with items below it becomes a
// sub-menu, every other item a command, enabled and checked as the tree says. Choosing a command
// calls aChosen with its choice.
void FillDropDownMenu(QMenu& aMenu, const TComboBoxItem& aRoot,
                      const std::function<void(TDropDownChoice)>& aChosen);
