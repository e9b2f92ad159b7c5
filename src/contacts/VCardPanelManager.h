#pragma once

#include <cstdint>

#include "ui/PanelManager.h"

class TVCard;
class TVCardChildPanel;
class TVCardProperty;
struct TVCardKind;

// The group of one property kind in the contact editor: a row per property of that kind, bound
// to it by its identifier, and the writing of the changed rows back into the card.
class TVCardPanelManager : public TPanelManager {
    Q_OBJECT

public:
    TVCardPanelManager(QWidget* aParent, const TVCardKind& aKind);

    void AfterCreation() override;
    [[nodiscard]] const TVCardKind& Kind() const { return FKind; }
    [[nodiscard]] TVCardChildPanel* Row(int32_t aIndex) const;
    // Binds the property to the first unbound row, or to a new one.
    void AddProperty(const TVCardProperty& aProperty);
    // Writes the rows that changed into aVCard. A kind a contact has at most one of writes all
    // its rows as alternatives of one another (ALTID=1) while it has more than one.
    void UpdateVCard(TVCard& aVCard);
    void UpdateTranslation() override;
    // The keyboard goes through the group as it shows: the add button, then row by row.
    void ChainTabOrder();

Q_SIGNALS:
    // The user added a row with the add button.
    void RowAdded(TVCardChildPanel* aRow);

private:
    const TVCardKind& FKind;
};
