/*
 * Runs the CreateObjects hook once construction is over, when a virtual call reaches the derived
 * row's override.
 */
#include "ui/ScrollBoxExChildPanel.h"

TScrollBoxExChildPanel::TScrollBoxExChildPanel(QWidget* aParent) : TWinControlEx(aParent) {}

void TScrollBoxExChildPanel::AfterCreation() {
    CreateObjects();
}
