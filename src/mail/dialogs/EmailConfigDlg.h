#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "storage/contacts/SignatureDBThread.h"
#include "storage/messages/MailAccount.h"
#include "ui/ChildForm.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class TDownloadManager;
class TStoreRequestGate;
class TViewerFontChoice;

// The mail options the mail settings dialog edits.
struct TMailOptions {
    // 0 the list left of the preview, 1 the list above it.
    int32_t PanelArrangement {0};
    QString DefaultFont {QStringLiteral("Arial")};
    // What a reply or a forward attaches: 0 nothing, 1 the message compressed, 2 the message.
    int32_t ReplyOptions {0};
    int32_t ForwardOptions {0};
    bool AskOpenLink {true};
    bool LoadExternalLinks {false};
    bool HQImageViewer {true};

    bool operator==(const TMailOptions&) const = default;
};

// The one place where mail accounts are added (by the form or the wizard), edited and removed,
// signatures are written, the mail options are set and the stores are checked. It works on
// copies: removed accounts and signatures stay in them, marked, so that saving removes them.
class TEmailConfigDlg : public TChildForm {
    Q_OBJECT

public:
    // aHub tests servers in the wizard and checks the stores; without one neither is offered.
    explicit TEmailConfigDlg(TDownloadManager* aHub, QWidget* aParent = nullptr);
    ~TEmailConfigDlg() override;

    void SetData(const std::vector<TMailAccount>& aAccounts, const std::vector<TSignatureInfo>& aSignatures,
                 const TMailOptions& aOptions);
    [[nodiscard]] const std::vector<TMailAccount>& Accounts() const { return FAccounts; }
    [[nodiscard]] const std::vector<TSignatureInfo>& Signatures() const { return FSignatures; }
    [[nodiscard]] TMailOptions Options() const;
    void UpdateTranslation() override;

    // The account and signature commands, also for tests; each acts on the selected row.
    void AddAccount(const TMailAccount& aAccount);
    void EditSelectedAccount(const TMailAccount& aResult);
    void RemoveSelectedAccount();
    void AddSignature(const QString& aName, const QString& aContents);
    void EditSelectedSignature(const QString& aName, const QString& aContents);
    void RemoveSelectedSignature();
    // The question asked before an account is removed.
    [[nodiscard]] static QString RemovalQuestion(const TMailAccount& aAccount);

    [[nodiscard]] QTreeWidget* AccountsLb() const { return FAccountsLb; }
    [[nodiscard]] QListWidget* SignaturesLb() const { return FSignaturesLb; }
    [[nodiscard]] QComboBox* DefaultFontCmb() const;
    [[nodiscard]] QPushButton* EditAccountBtn() const { return FEditAccountBtn; }
    [[nodiscard]] QPushButton* RemoveAccountBtn() const { return FRemoveAccountBtn; }

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void BuildGeneralPage();
    void BuildAccountsPage();
    void BuildInterfacePage();
    void BuildSignaturesPage();
    void BuildDatabasePage();
    void ShowAccounts();
    void ShowSignatures();
    void UpdateButtons();
    void RunAccountForm(bool aNew);
    void RunWizard();
    void AskRemoveAccount();
    void RunSignatureEditor(bool aNew);
    void RunIntegrityCheck(int aStore);
    [[nodiscard]] int32_t SelectedAccountIndex() const;
    [[nodiscard]] int32_t SelectedSignatureIndex() const;

    TDownloadManager* FHub;
    std::vector<TMailAccount> FAccounts;
    std::vector<TSignatureInfo> FSignatures;
    // Signatures added here get ids below 1, each its own, until they are stored.
    int32_t FNextNewSignatureID;
    std::unique_ptr<TStoreRequestGate> FCheckGate;
    QTabWidget* FPages = nullptr;
    QCheckBox* FAskOpenLinkChk = nullptr;
    QCheckBox* FLoadExternalLinksChk = nullptr;
    QCheckBox* FHQImageViewerChk = nullptr;
    QGroupBox* FReplyGr = nullptr;
    QGroupBox* FForwardGr = nullptr;
    QButtonGroup* FReplyGroup = nullptr;
    QButtonGroup* FForwardGroup = nullptr;
    QGroupBox* FLayoutRg = nullptr;
    QButtonGroup* FLayoutGroup = nullptr;
    TViewerFontChoice* FDefaultFont = nullptr;
    QPushButton* FAddAccountBtn = nullptr;
    QPushButton* FRemoveAccountBtn = nullptr;
    QPushButton* FEditAccountBtn = nullptr;
    QPushButton* FWizardBtn = nullptr;
    QTreeWidget* FAccountsLb = nullptr;
    QPushButton* FAddSignatureBtn = nullptr;
    QPushButton* FRemoveSignatureBtn = nullptr;
    QPushButton* FEditSignatureBtn = nullptr;
    QListWidget* FSignaturesLb = nullptr;
    QPushButton* FCheckBtns[3] {};
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
};
