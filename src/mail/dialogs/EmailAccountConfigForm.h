#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "storage/messages/MailAccount.h"
#include "ui/ChildForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class TAnnouncerChoice;
class TContactsLoad;
class TDownloadManager;
class TMailServerPage;
struct TSignatureInfo;

// Every setting of one mail account on pages: identity, incoming and outgoing servers, the 16
// label rules, the filters and the scheduled check. It edits a copy and hands back a new, complete
// account; it saves nothing. A removed filter comes back flagged deleted, so that saving removes it;
// the fields the form does not show come back unchanged.
class TEmailAccountConfigForm : public TChildForm {
    Q_OBJECT

public:
    // aSignatures: the signatures to choose from, removed ones included (they are not offered).
    // aHub gives the contacts for the account's vCard; without one the vCard is not offered.
    TEmailAccountConfigForm(TDownloadManager* aHub, const std::vector<TSignatureInfo>& aSignatures,
                            QWidget* aParent = nullptr);
    ~TEmailAccountConfigForm() override;

    // Shows the account; an account with ID 0 and no name counts as new.
    void SetAccount(const TMailAccount& aAccount);
    // The account's folders, which the filters file into; without them no filter can be added.
    void SetFolders(const std::vector<TEmailFolder>& aFolders);
    // The account as the controls show it.
    [[nodiscard]] TMailAccount Account() const;
    void UpdateTranslation() override;

    [[nodiscard]] QTabWidget* Pages() const { return FPages; }
    [[nodiscard]] QLineEdit* NameEdt() const { return FNameEdt; }
    [[nodiscard]] QLineEdit* AddressEdt() const { return FAddressEdt; }
    [[nodiscard]] QComboBox* SignaturesCb() const { return FSignaturesCb; }
    [[nodiscard]] QCheckBox* DefaultChk() const { return FDefaultChk; }
    [[nodiscard]] QCheckBox* PlainTextPasswordChk() const { return FPlainTextPasswordChk; }
    [[nodiscard]] QLabel* SelectedVCardLbl() const { return FSelectedVCardLbl; }
    [[nodiscard]] TMailServerPage* IncomingPage() const { return FIncoming; }
    [[nodiscard]] TMailServerPage* OutgoingPage() const { return FOutgoing; }
    [[nodiscard]] QTableWidget* FlagsGrd() const { return FFlagsGrd; }
    [[nodiscard]] QTreeWidget* FiltersLb() const { return FFiltersLb; }
    [[nodiscard]] QPushButton* AddFilterBtn() const { return FAddFilterBtn; }
    [[nodiscard]] QPushButton* EditFilterBtn() const { return FEditFilterBtn; }
    [[nodiscard]] QPushButton* RemoveFilterBtn() const { return FRemoveFilterBtn; }
    [[nodiscard]] QCheckBox* CheckNewMessagesChk() const { return FCheckNewMessagesChk; }
    [[nodiscard]] QSpinBox* UpdateEdt() const { return FUpdateEdt; }
    [[nodiscard]] QPushButton* OkBtn() const { return FOkBtn; }

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void BuildGeneralPage();
    void BuildIncomingPage();
    void BuildOutgoingPage();
    void BuildLabelsPage();
    void BuildFiltersPage();
    void BuildSchedulerPage();
    void UpdateOkButton();
    void UpdateSchedulerControls();
    void ShowLabels();
    void EditLabel();
    void DeleteLabel();
    void ShowFilters();
    void UpdateFilterButtons();
    // The filter of a list row: rows skip removed filters. -1 for none.
    [[nodiscard]] int SelectedFilterIndex() const;
    void EditFilter(bool aNew);
    void RemoveFilter();
    // The account as the filter editor's tree shows it: name, and the address in brackets.
    [[nodiscard]] QString AccountName() const;
    [[nodiscard]] int32_t SelectedSignatureID() const;
    // The account's vCard and the name shown for it ("None" for none).
    void SetVCard(int32_t aVCardID, const QString& aName);
    void ChooseVCard();
    void SelectSignature(int32_t aID);

    TDownloadManager* FHub;
    std::vector<TSignatureInfo> FSignatures;
    TMailAccount FAccount;
    std::vector<TEmailFolder> FFolders;
    // Finds the name of a stored account's vCard.
    std::unique_ptr<TContactsLoad> FContactsLoad;
    QTabWidget* FPages = nullptr;
    QLabel* FNameLbl = nullptr;
    QLineEdit* FNameEdt = nullptr;
    QLabel* FAddressLbl = nullptr;
    QLineEdit* FAddressEdt = nullptr;
    QLabel* FReplyToLbl = nullptr;
    QLineEdit* FReplyToEdt = nullptr;
    QLabel* FSignaturesLbl = nullptr;
    QComboBox* FSignaturesCb = nullptr;
    QLabel* FVCardLbl = nullptr;
    QLabel* FSelectedVCardLbl = nullptr;
    QPushButton* FSelectVCardBtn = nullptr;
    QPushButton* FDeselectVCardBtn = nullptr;
    QCheckBox* FDefaultChk = nullptr;
    QCheckBox* FPlainTextPasswordChk = nullptr;
    TMailServerPage* FIncoming = nullptr;
    QCheckBox* FLeaveMsgsChk = nullptr;
    QLabel* FSyncPeriodLbl = nullptr;
    QComboBox* FSyncPeriodCb = nullptr;
    QCheckBox* FDownloadHeadersChk = nullptr;
    TMailServerPage* FOutgoing = nullptr;
    QTableWidget* FFlagsGrd = nullptr;
    QPushButton* FEditFlagBtn = nullptr;
    QPushButton* FDeleteFlagBtn = nullptr;
    QTreeWidget* FFiltersLb = nullptr;
    QPushButton* FAddFilterBtn = nullptr;
    QPushButton* FEditFilterBtn = nullptr;
    QPushButton* FRemoveFilterBtn = nullptr;
    QCheckBox* FCheckNewMessagesChk = nullptr;
    QSpinBox* FUpdateEdt = nullptr;
    QLabel* FMinutesLbl = nullptr;
    TAnnouncerChoice* FAnnouncer = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
};

// Opens the account form on Account with the signatures to choose from and the account's Folders
// for its filters; after a true answer Account holds the edited account, marked modified, with the
// same ID.
class TEmailAccountConfigFormViewer {
public:
    [[nodiscard]] bool Execute(TDownloadManager* aHub, const std::vector<TSignatureInfo>& aSignatures,
                               QWidget* aParent);

    TMailAccount Account;
    std::vector<TEmailFolder> Folders;
};
