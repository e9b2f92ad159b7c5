/*
 * Turns an option tree into nested menus with a work list: each group found gets its sub-menu at
 * once and is filled in a later round.
 */
#include "engine/view/SelectDropDown.h"

#include <vector>

#include <QAction>
#include <QMenu>

void FillDropDownMenu(QMenu& aMenu, const TComboBoxItem& aRoot,
                      const std::function<void(TDropDownChoice)>& aChosen) {
    // Groups nest: each sub-menu is filled from its item's children, without recursion.
    struct TOpen {
        QMenu* Menu;
        const TComboBoxItem* Item;
    };
    std::vector<TOpen> open {{&aMenu, &aRoot}};
    const uint32_t selectID = aRoot.FInternalID;
    while (!open.empty()) {
        // Copied, since pop_back and the later push_back would leave a reference dangling.
        const TOpen next = open.back();
        open.pop_back();
        for (const auto& child : next.Item->Children()) {
            // The sub-menu takes its place among its siblings here, so the order of the work list
            // does not affect the order shown. A group itself cannot be chosen.
            if (!child->Children().empty()) {
                QMenu* sub = next.Menu->addMenu(child->FCaption);
                sub->setEnabled(child->FEnabled);
                open.push_back({sub, child.get()});
                continue;
            }
            QAction* action = next.Menu->addAction(child->FCaption);
            action->setEnabled(child->FEnabled);
            action->setCheckable(child->FChecked);
            action->setChecked(child->FChecked);
            const TDropDownChoice choice {child->FDocID, selectID, child->FInternalID};
            // The choice and callback are captured by value, because the action fires after this
            // function has returned.
            QObject::connect(action, &QAction::triggered, action, [aChosen, choice] { aChosen(choice); });
        }
    }
}
