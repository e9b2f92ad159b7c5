/*
 * Keeps the panels twice, in a vertical layout that places them and in FPanels, which answers
 * membership and height questions; adding and removing must change both.
 */
#include "ui/CategoryPanelGroupEx.h"

#include <QVBoxLayout>

#include "ui/CategoryPanelEx.h"

TCategoryPanelGroupEx::TCategoryPanelGroupEx(QWidget* aParent) : QScrollArea(aParent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FContent = new QWidget();
    FLayout = new QVBoxLayout(FContent);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(0);
    FLayout->addStretch();
    setWidget(FContent);
}

void TCategoryPanelGroupEx::AddPanel(TCategoryPanelEx* aPanel) {
    if (aPanel == nullptr || FPanels.contains(aPanel))
        return;
    FPanels.append(aPanel);
    // Before the stretch that keeps the panels to the top.
    FLayout->insertWidget(FLayout->count() - 1, aPanel);
    aPanel->show();
    ensureWidgetVisible(aPanel, 0, 0);
}

std::unique_ptr<TCategoryPanelEx> TCategoryPanelGroupEx::DeletePanel(TCategoryPanelEx* aPanel) {
    if (!FPanels.removeOne(aPanel))
        return nullptr;
    FLayout->removeWidget(aPanel);
    // Without a parent the panel is no longer deleted along with the group, so the returned
    // pointer is its one owner.
    aPanel->setParent(nullptr);
    return std::unique_ptr<TCategoryPanelEx>(aPanel);
}

int TCategoryPanelGroupEx::CollapsedHeight() const {
    return FPanels.isEmpty() ? 0 : FPanels.first()->CollapsedHeight();
}

// With a height of 400 and four panels folding to 24, this gives 400 - 24 * 3 = 328. Many panels
// in a low group can make it negative.
int TCategoryPanelGroupEx::MaxPanelHeight() const {
    return height() - CollapsedHeight() * (static_cast<int>(FPanels.size()) - 1);
}
