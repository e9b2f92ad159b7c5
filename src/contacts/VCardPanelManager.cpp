/*
 * Keeps the rows of one property kind in step with the card. AddProperty binds properties to rows
 * by identifier, the user edits them, and UpdateVCard writes back those that need it.
 * AfterCreation has to run once after construction, since it hooks up the add button. Rows with a
 * negative ID are unbound: they are free for reuse and are skipped when writing.
 */
#include "contacts/VCardPanelManager.h"

#include <functional>

#include <QToolButton>

#include "contacts/VCardChildPanel.h"
#include "contacts/VCardKinds.h"
#include "platform/base/SwallowedError.h"
#include "storage/contacts/VCard.h"
#include "ui/UiLog.h"

TVCardPanelManager::TVCardPanelManager(QWidget* aParent, const TVCardKind& aKind)
    : TPanelManager(aParent), FKind(aKind) {
    SetPanelType(aKind.Code);
    // The factory captures only the function pointer, and the base class calls it for each new
    // row.
    SetChildPanelFactory(
        [make = aKind.MakeRow](QWidget* aRowParent) -> TChildPanel* { return make(aRowParent); });
}

void TVCardPanelManager::AfterCreation() {
    TPanelManager::AfterCreation();
    // Runs after the toolkit's own handler has added the row.
    QObject::connect(AddButton(), &QToolButton::clicked, this, [this] {
        // The new row is the last one, and it joins the keyboard order before listeners move the
        // focus to it.
        ChainTabOrder();
        if (TVCardChildPanel* row = Row(ChildPanelCount() - 1))
            Q_EMIT RowAdded(row);
    });
}

void TVCardPanelManager::ChainTabOrder() {
    QWidget* previous = AddButton();
    // A control made of controls (the time zone picker) takes its parts' places in the order.
    const std::function<void(QWidget&)> chain = [&](QWidget& aParent) {
        for (QWidget* control : aParent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // A control that Tab does not stop at is searched for parts that can take the focus;
            // one that it stops at is chained whole, without its children.
            if ((control->focusPolicy() & Qt::TabFocus) == 0) {
                chain(*control);
                continue;
            }
            QWidget::setTabOrder(previous, control);
            previous = control;
        }
    };
    for (int32_t i = 0; i < ChildPanelCount() && previous != nullptr; ++i)
        chain(*GetChildPanel(i));
}

TVCardChildPanel* TVCardPanelManager::Row(int32_t aIndex) const {
    return dynamic_cast<TVCardChildPanel*>(GetChildPanel(aIndex));
}

void TVCardPanelManager::AddProperty(const TVCardProperty& aProperty) {
    SetLoading(true);
    try {
        TVCardChildPanel* target = nullptr;
        // A row left unbound is filled before a new one is made, so that no blank row stays above
        // the loaded ones.
        for (int32_t i = 0; i < ChildPanelCount() && target == nullptr; ++i)
            if (TVCardChildPanel* row = Row(i); row != nullptr && row->ID() == -1)
                target = row;
        if (target == nullptr)
            target = dynamic_cast<TVCardChildPanel*>(AddChildPanel());
        if (target != nullptr)
            target->SetVCardProp(aProperty);
        ChainTabOrder();
    } catch (...) {
        // Caught here so that the loading state is ended below even when a row fails to fill.
        plat::LogSwallowedError(lcUi());
    }
    SetLoading(false);
}

void TVCardPanelManager::UpdateVCard(TVCard& aVCard) {
    // The bound rows are counted first, because the ALTID of the first row already depends on how
    // many there are.
    int32_t bound = 0;
    for (int32_t i = 0; i < ChildPanelCount(); ++i)
        if (TVCardChildPanel* row = Row(i); row != nullptr && row->ID() >= 0)
            ++bound;
    const bool alternatives = FKind.AtMostOne && bound > 1;
    for (int32_t i = 0; i < ChildPanelCount(); ++i) {
        TVCardChildPanel* row = Row(i);
        if (row == nullptr || row->ID() < 0)
            continue;
        row->SetAltID(FKind.AtMostOne ? (alternatives ? 1 : 0) : -1);
        // The last of several alternatives left after a removal is no alternative any more.
        const TVCardProperty* property = aVCard.SearchProperty(row->ID());
        // With two birthdays both rows get 1 and are written, changed or not. After one is
        // removed, the other gets 0, but its stored property still says 1, so it is written once
        // more although the user did not touch it.
        const bool staleAltID = FKind.AtMostOne && property != nullptr && property->AltIDParam() > 0;
        if (alternatives || staleAltID || row->NeedsWrite())
            row->UpdateVCard(aVCard);
    }
}

void TVCardPanelManager::UpdateTranslation() {
    TPanelManager::UpdateTranslation();
    SetTitle(VCardKindTitle(FKind));
}
