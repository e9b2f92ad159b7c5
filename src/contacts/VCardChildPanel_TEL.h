#pragma once

#include "contacts/TypeBoxesVCardChildPanel.h"

// A telephone number with its nine kinds (home, work, text, voice, fax, cell, video, pager,
// textphone). A number written as a "tel:" address is kept as an address.
class TVCardChildPanel_TEL : public TTypeBoxesVCardChildPanel {
public:
    explicit TVCardChildPanel_TEL(QWidget* aParent);

protected:
    void WriteValue(TVCardProperty& aProperty) override;
};
