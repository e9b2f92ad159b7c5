#include "contacts/VCardChildPanel_N.h"

// The components of N: family, given, additional, prefixes, suffixes; given names come first on
// the screen.
TVCardChildPanel_N::TVCardChildPanel_N(QWidget* aParent)
    : TComponentsVCardChildPanel(aParent,
                                 {{1, 991, "Given names"},
                                  {0, 992, "Family names"},
                                  {2, 993, "Additional names"},
                                  {3, 994, "Honorific prefixes"},
                                  {4, 995, "Honorific suffixes"}},
                                 false, false) {}
