#include "engine/view/SelectDropDown.h"

#include <vector>

#include <QAction>
#include <QMenu>

#include "engine/elements/SelectElements.h"

void PackDropDownChoice(const TDropDownChoice& aChoice, plat::WPARAM& aWParam, plat::LPARAM& aLParam) {
    const uint32_t w = (aChoice.DocID << 11) | ((aChoice.SelectID >> 10) & 0x7FF);
    const uint32_t l = (aChoice.SelectID << 22) | (aChoice.NodeID & 0x3FFFFF);
    aWParam = static_cast<plat::WPARAM>(w);
    aLParam = static_cast<plat::LPARAM>(static_cast<int32_t>(l));
}

TDropDownChoice UnpackDropDownChoice(plat::WPARAM aWParam, plat::LPARAM aLParam) {
    const auto w = static_cast<uint32_t>(aWParam);
    const auto l = static_cast<uint32_t>(aLParam);
    TDropDownChoice choice;
    choice.DocID = w >> 11;
    choice.SelectID = ((w << 10) & 0x1FFC00) | (l >> 22);
    choice.NodeID = l & 0x3FFFFF;
    return choice;
}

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
        const TOpen next = open.back();
        open.pop_back();
        for (const auto& child : next.Item->Children()) {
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
            QObject::connect(action, &QAction::triggered, action, [aChosen, choice] { aChosen(choice); });
        }
    }
}
