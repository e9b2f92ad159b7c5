#pragma once

#include "contacts/ComponentsVCardChildPanel.h"

// The structured name: given, family and additional names, honorific prefixes and suffixes.
class TVCardChildPanel_N : public TComponentsVCardChildPanel {
public:
    explicit TVCardChildPanel_N(QWidget* aParent);
};
