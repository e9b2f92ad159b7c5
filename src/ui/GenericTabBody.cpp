#include "ui/GenericTabBody.h"

#include "platform/base/SwallowedError.h"
#include "ui/DialogTexts.h"
#include "ui/GenericTabPage.h"
#include "ui/TabHeader.h"
#include "ui/UiLog.h"

namespace {
constexpr int32_t TextTab = 633;
} // namespace

TGenericTabBody::TGenericTabBody(QWidget* aParent) : TTabBody(aParent) {}

void TGenericTabBody::SelectNextTab() {
    if (TabHeader() != nullptr)
        TabHeader()->SelectNextTab();
}

void TGenericTabBody::SelectPrevTab() {
    if (TabHeader() != nullptr)
        TabHeader()->SelectPrevTab();
}

TTabPage* TGenericTabBody::CreateTabPage(int32_t /*aType*/, bool aSwitchToNewPage, bool aHidden,
                                         int32_t aTask) {
    auto* page = new TGenericTabPage(this);
    page->setObjectName(DialogText(TextTab, "Tab") + QString::number(PageListCount() + 1));
    page->setGeometry(rect());
    page->setFocusPolicy(Qt::TabFocus);
    page->setEnabled(true);
    // A page opened behind the others stays there: it does not switch to itself once it is set up.
    page->SetSwitchToThisPage(aSwitchToNewPage);
    page->SetDefaultTask(aTask);
    page->SetHidden(aHidden);
    page->SetTabBody(this);
    if (!aSwitchToNewPage)
        page->lower();
    return page;
}
