#pragma once

#include <cstdint>
#include <memory>

#include <QStringList>

#include "mail/dialogs/ContactsDialog.h"

class QButtonGroup;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTreeWidget;
class TDownloadManager;

// The composer's address picker: folders, contacts and their addresses in a tree; Add puts the
// chosen node's addresses (a folder's whole subtree, a contact's preferred address, or one address)
// into the selection, Remove takes a row out, and the header type says where they go.
class TContactSelectorForm : public TContactsDialog {
    Q_OBJECT

public:
    // Header types of the result.
    static constexpr int32_t HeaderTo = 1;
    static constexpr int32_t HeaderCc = 2;
    static constexpr int32_t HeaderBcc = 3;

    explicit TContactSelectorForm(TDownloadManager* aHub, QWidget* aParent = nullptr);
    ~TContactSelectorForm() override;

    // Adds the addresses of the selected tree node; false when none was added.
    bool AddSelected();
    void RemoveSelected();
    [[nodiscard]] const QStringList& Names() const { return FNames; }
    [[nodiscard]] const QStringList& Emails() const { return FEmails; }
    // 1 To, 2 CC, 3 BCC.
    [[nodiscard]] int32_t HeaderType() const;
    void UpdateTranslation() override;

    [[nodiscard]] QTreeWidget* FoldersTV() const { return FFoldersTV; }
    [[nodiscard]] QListWidget* SelectionLbx() const { return FSelectionLbx; }
    [[nodiscard]] QButtonGroup* ItemTypeRgr() const { return FItemTypes; }

protected:
    void ShowContacts() override;

private:
    void Append(const QString& aName, const QString& aEmail);
    void ShowSelection();

    QStringList FNames;
    QStringList FEmails;
    QTreeWidget* FFoldersTV = nullptr;
    QPushButton* FAddBtn = nullptr;
    QPushButton* FRemoveBtn = nullptr;
    QGroupBox* FItemTypeBox = nullptr;
    QButtonGroup* FItemTypes = nullptr;
    QListWidget* FSelectionLbx = nullptr;
};

// Runs the address picker; after a true answer Names and Emails hold the chosen entries (entry i
// of one belongs to entry i of the other) and HeaderType their header (1 To, 2 CC, 3 BCC). Every
// run starts with an empty selection; a run not confirmed leaves both empty and the type 0.
class TContactSelectorLauncher {
public:
    [[nodiscard]] bool Execute(TDownloadManager* aHub, QWidget* aParent);

    QStringList Names;
    QStringList Emails;
    int32_t HeaderType = 0;
};
