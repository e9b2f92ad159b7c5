#pragma once

#include "contacts/TypeBoxesVCardChildPanel.h"

// A related person, named as text or by an address (any scheme with a path, such as a urn:uuid
// of another contact), with Home, Work and twenty kinds of relation.
class TVCardChildPanel_RELATED : public TTypeBoxesVCardChildPanel {
public:
    explicit TVCardChildPanel_RELATED(QWidget* aParent);

protected:
    void WriteValue(TVCardProperty& aProperty) override;
};
