/*
 * Holds the property groups of one editor tab, stacked from top to bottom. PageManager creates a
 * group when its code is first asked for, so the order of requests is the order on the screen.
 * Additions, removals and changes go up to the editor through the callbacks, while writing,
 * clearing and translation go down to each group.
 */
#include "contacts/VCardScrollBox.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QToolButton>

#include "contacts/VCardChildPanel.h"
#include "contacts/VCardKinds.h"
#include "contacts/VCardPanelManager.h"

TVCardScrollBox::TVCardScrollBox(QWidget* aParent) : TScrollBoxEx(aParent) {
    setFrameShape(QFrame::NoFrame);
    // A bar that is always there keeps the viewport width the same as groups grow and shrink.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

TVCardPanelManager* TVCardScrollBox::PageManager(int32_t aCode) {
    for (TVCardPanelManager* manager : FManagers)
        if (manager->PanelType() == aCode)
            return manager;
    const TVCardKind* kind = FindVCardKind(aCode);
    if (kind == nullptr)
        return nullptr;
    auto* manager = new TVCardPanelManager(Contents(), *kind);
    // The group starts below those already present; the height is only a starting value.
    manager->setGeometry(0, MaxPanelBottom(), viewport()->width(), 26);
    manager->SetAutoStretch(true);
    // The box's handler is read at call time, so it may be set after the group exists. The ID goes
    // by reference so that the editor can return the new property's identifier.
    manager->OnAddChildPanel = [this](QWidget*, int32_t aCode, int32_t& aID) {
        if (OnAddChildPanel)
            OnAddChildPanel(aCode, aID);
    };
    manager->OnRemoveChildPanel = [this](QWidget*, int32_t aID) {
        if (OnRemoveChildPanel)
            OnRemoveChildPanel(aID);
    };
    manager->AfterCreation();
    manager->SetTitle(VCardKindTitle(*kind));
    if (QToolButton* add = manager->AddButton(); add != nullptr && add->icon().isNull())
        add->setText(QStringLiteral("+"));
    // A row the user adds takes the keyboard, in view.
    QObject::connect(manager, &TVCardPanelManager::RowAdded, this, [this](TVCardChildPanel* aRow) {
        // The groups are laid out first, so that scrolling aims at the row's final place.
        SetChildPanelsTop();
        aRow->FocusFirstValue();
        if (QWidget* focused = aRow->focusWidget())
            ensureWidgetVisible(focused);
    });
    manager->show();
    FManagers.push_back(manager);
    return manager;
}

void TVCardScrollBox::FitToView() {
    ResizeChildControls();
    for (TVCardPanelManager* manager : FManagers) {
        // Qt sends no resize event when the size stays the same, so one is sent by hand to make
        // the group lay out its rows again.
        QResizeEvent resized(manager->size(), manager->size());
        QCoreApplication::sendEvent(manager, &resized);
    }
    SetChildPanelsTop();
    if (!FManagers.empty())
        FManagers.front()->move(0, 0);
    // Moving the first group leaves the others where they were, so the positions are set once
    // more.
    SetChildPanelsTop();
}

void TVCardScrollBox::UpdateVCard(TVCard& aVCard) {
    for (TVCardPanelManager* manager : FManagers)
        manager->UpdateVCard(aVCard);
}

void TVCardScrollBox::SetModified(bool aValue) {
    TScrollBoxEx::SetModified(aValue);
    // True goes up to the editor, which writes the rows at once; false goes down and clears the
    // groups.
    if (aValue) {
        if (OnModified)
            OnModified();
    } else
        for (TVCardPanelManager* manager : FManagers)
            manager->SetModified(false);
}

void TVCardScrollBox::UpdateTranslation() {
    for (TVCardPanelManager* manager : FManagers)
        manager->UpdateTranslation();
}
