#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/ScrollBoxEx.h"

class TVCard;
class TVCardPanelManager;

// One tab of the contact editor: the groups of its property kinds stacked from the top. A change
// in a row reaches OnModified; the add and remove buttons of the rows reach the editor's card.
class TVCardScrollBox : public TScrollBoxEx {
    Q_OBJECT

public:
    explicit TVCardScrollBox(QWidget* aParent = nullptr);

    // The group of a kind, created at the bottom on first use; null for a kind without row.
    TVCardPanelManager* PageManager(int32_t aCode);
    [[nodiscard]] const std::vector<TVCardPanelManager*>& Managers() const { return FManagers; }
    void UpdateVCard(TVCard& aVCard);
    void SetModified(bool aValue) override;
    void UpdateTranslation();
    // Lays the groups out again for the box's size now: a page filled while hidden had none.
    void FitToView();

    std::function<void()> OnModified;
    // aID: the identifier of the new empty property, -1 for none.
    std::function<void(int32_t aCode, int32_t& aID)> OnAddChildPanel;
    std::function<void(int32_t aID)> OnRemoveChildPanel;

private:
    std::vector<TVCardPanelManager*> FManagers; // children of Contents()
};
