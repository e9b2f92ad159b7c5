#pragma once

#include <climits>
#include <cstdint>
#include <memory>

#include "mail/dialogs/ContactsDialog.h"

class QTreeWidget;
class TDownloadManager;

// Picks one contact of the contact store: the folders on the left, the contacts of the chosen
// folder on the right with their photo, name and address. OK is offered once the contacts are
// loaded; a failed load closes the dialog without a choice.
class TSelectContactDlg : public TContactsDialog {
    Q_OBJECT

public:
    // The choice when OK is pressed with no contact row selected.
    static constexpr int32_t NoContact = INT32_MIN;

    // aHub gives the contacts; without one the dialog stays empty.
    explicit TSelectContactDlg(TDownloadManager* aHub, QWidget* aParent = nullptr);
    ~TSelectContactDlg() override;

    // The chosen contact's vCard id, NoContact for none.
    [[nodiscard]] int32_t SelectedVCardID() const;
    // The full name of a contact of the loaded tree; empty when it is not there.
    [[nodiscard]] QString ContactName(int32_t aVCardID) const;
    void UpdateTranslation() override;

    [[nodiscard]] QTreeWidget* FoldersTV() const { return FFoldersTV; }
    [[nodiscard]] QTreeWidget* ContactsLb() const { return FContactsLb; }

protected:
    void ShowContacts() override;

private:
    void ShowFolder();

    QTreeWidget* FFoldersTV = nullptr;
    QTreeWidget* FContactsLb = nullptr;
};

// Runs the contact selection; VCardID is then the chosen id, NoContact when OK was pressed without
// a contact, and 0 when the dialog was not confirmed. Name is the chosen contact's full name.
class TSelectContactLauncher {
public:
    [[nodiscard]] bool Execute(TDownloadManager* aHub, QWidget* aParent);

    int32_t VCardID = 0;
    QString Name;
};
