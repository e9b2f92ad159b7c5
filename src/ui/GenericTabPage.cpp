#include "ui/GenericTabPage.h"

#include "ui/TabBody.h"
#include "ui/TabHeader.h"

TGenericTabPage::TGenericTabPage(QWidget* aParent) : TTabPage(aParent) {}

void TGenericTabPage::SetTabCaption(const QString& aValue) {
    FTabCaption = aValue;
    RefreshTabs();
}

QString TGenericTabPage::GetTabCaption(int32_t /*aPageID*/) const {
    return FTabCaption;
}
