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
class TColorComboBox;
class TContactsLoad;
class TDownloadManager;
class TMailServerPage;
struct TSignatureInfo;

// Every setting of one mail account on pages: identity, incoming and outgoing servers, the 16
// label rules and the scheduled check. It edits a copy and hands back a new, complete account; it
// saves nothing. The account's filters and the fields the form does not show come back unchanged.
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
    // The account as the controls show it.
    [[nodiscard]] TMailAccount Account() const;
    void UpdateTranslation() override;

    [[nodiscard]] QTabWidget* Pages() const { return FPages; }
    [[nodiscard]] QLineEdit* NameEdt() const { return FNameEdt; }
    [[nodiscard]] QLineEdit* AddressEdt() const { return FAddressEdt; }
    [[nodiscard]] QComboBox* SignaturesCb() const { return FSignaturesCb; }
    [[nodiscard]] QCheckBox* DefaultChk() const { return FDefaultChk; }
    [[nodiscard]] QLabel* SelectedVCardLbl() const { return FSelectedVCardLbl; }
    [[nodiscard]] TMailServerPage* IncomingPage() const { return FIncoming; }
    [[nodiscard]] TMailServerPage* OutgoingPage() const { return FOutgoing; }
    [[nodiscard]] QTableWidget* FlagsGrd() const { return FFlagsGrd; }
    [[nodiscard]] QCheckBox* CheckNewMessagesChk() const { return FCheckNewMessagesChk; }
    [[nodiscard]] QSpinBox* UpdateEdt() const { return FUpdateEdt; }
    [[nodiscard]] QPushButton* OkBtn() const { return FOkBtn; }

private:
    void BuildGeneralPage();
    void BuildIncomingPage();
    void BuildOutgoingPage();
    void BuildLabelsPage();
    void BuildSchedulerPage();
    void UpdateOkButton();
    void UpdateSchedulerControls();
    void ShowLabels();
    void EditLabel();
    void DeleteLabel();
    [[nodiscard]] int32_t SelectedSignatureID() const;
    // The account's vCard and the name shown for it ("None" for none).
    void SetVCard(int32_t aVCardID, const QString& aName);
    void ChooseVCard();
    void SelectSignature(int32_t aID);

    TDownloadManager* FHub;
    std::vector<TSignatureInfo> FSignatures;
    TMailAccount FAccount;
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
    TMailServerPage* FIncoming = nullptr;
    QCheckBox* FLeaveMsgsChk = nullptr;
    QLabel* FSyncPeriodLbl = nullptr;
    QComboBox* FSyncPeriodCb = nullptr;
    QCheckBox* FDownloadHeadersChk = nullptr;
    TMailServerPage* FOutgoing = nullptr;
    QTableWidget* FFlagsGrd = nullptr;
    QPushButton* FEditFlagBtn = nullptr;
    QPushButton* FDeleteFlagBtn = nullptr;
    QCheckBox* FCheckNewMessagesChk = nullptr;
    QSpinBox* FUpdateEdt = nullptr;
    QLabel* FMinutesLbl = nullptr;
    QLabel* FAnnouncerTypeLbl = nullptr;
    QComboBox* FAnnouncerTypeCb = nullptr;
    QLabel* FAnnouncerColorLbl = nullptr;
    TColorComboBox* FAnnouncerCbx = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
};

// Opens the account form on Account with the signatures to choose from; after a true answer
// Account holds the edited account, marked used and modified, with the same ID.
class TEmailAccountConfigFormViewer {
public:
    [[nodiscard]] bool Execute(TDownloadManager* aHub, const std::vector<TSignatureInfo>& aSignatures,
                               QWidget* aParent);

    TMailAccount Account;
};
