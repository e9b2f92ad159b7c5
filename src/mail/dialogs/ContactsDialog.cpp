/*
 * Asks for the contacts at the first show and passes the answer to SetContacts, which stores the
 * tree, lets the derived dialog fill its controls and then enables OK.
 */
#include "mail/dialogs/ContactsDialog.h"

#include <QPushButton>

#include "mail/dialogs/ContactsLoad.h"
#include "mail/dialogs/OkCancelRow.h"
#include "storage/contacts/ContactFolder.h"

TContactsDialog::TContactsDialog(TDownloadManager* aHub, QWidget* aParent)
    : TChildForm(aParent),
      FLoad(std::make_unique<TContactsLoad>(
          aHub, [this](std::unique_ptr<TContactFolder> aRoot) { SetContacts(std::move(aRoot)); })) {}

TContactsDialog::~TContactsDialog() = default;

void TContactsDialog::AddButtons(QBoxLayout& aLayout) {
    const TOkCancelRow row = AddOkCancelRow(*this, aLayout, [this] { return FRoot != nullptr; });
    FOkBtn = row.Ok;
    FCancelBtn = row.Cancel;
    // Stays off until SetContacts has a tree to choose from.
    FOkBtn->setEnabled(false);
}

void TContactsDialog::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    // A tree set beforehand makes the request needless, and FAsked stops a repeat when the dialog
    // is shown again.
    if (!FAsked && !FRoot) {
        FAsked = true;
        static_cast<void>(FLoad->Start());
    }
}

void TContactsDialog::SetContacts(std::unique_ptr<TContactFolder> aRoot) {
    if (!aRoot) {
        reject();
        return;
    }
    // FRoot has to be set first, because ShowContacts reads it.
    FRoot = std::move(aRoot);
    ShowContacts();
    FOkBtn->setEnabled(true);
}
