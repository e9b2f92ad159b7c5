#include "mail/dialogs/EmailConfigDlg.h"

#include <climits>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "broker/hub/DownloadManager.h"
#include "broker/stores/HubMessageStores.h"
#include "mail/dialogs/MailDialogsLog.h"
#include "mail/dialogs/EmailAccountConfigForm.h"
#include "mail/dialogs/EmailConfigWizard.h"
#include "mail/dialogs/MailAccountRules.h"
#include "mail/dialogs/SignatureEditor.h"
#include "mail/dialogs/ViewerFontChoice.h"
#include "shell/settings/StoreRequestGate.h"
#include "storage/DatabaseMessages.h"
#include "storage/messages/EmailDBThread.h"
#include "mail/dialogs/OkCancelRow.h"
#include "ui/DialogTexts.h"

namespace {

enum TStoreCheck { CheckMail, CheckContacts, CheckSignatures };

QPushButton* NewButton(QWidget* aParent, const char* aName) {
    auto* button = new QPushButton(aParent);
    button->setObjectName(QString::fromLatin1(aName));
    return button;
}

// A group of radio buttons, item i with id i.
QButtonGroup* RadioItems(QGroupBox* aBox, int aCount, bool aVertical) {
    auto* group = new QButtonGroup(aBox);
    QBoxLayout* layout = aVertical ? static_cast<QBoxLayout*>(new QVBoxLayout(aBox))
                                   : static_cast<QBoxLayout*>(new QHBoxLayout(aBox));
    for (int i = 0; i < aCount; ++i) {
        auto* item = new QRadioButton(aBox);
        group->addButton(item, i);
        layout->addWidget(item);
    }
    return group;
}

void SetItemTexts(QGroupBox* aBox, QButtonGroup* aGroup, const QString& aCaption,
                  std::initializer_list<std::pair<int32_t, const char*>> aItems) {
    aBox->setTitle(u' ' + aCaption + u' ');
    int id = 0;
    for (const auto& [text, fallback] : aItems)
        aGroup->button(id++)->setText(DialogText(text, fallback));
}

void Check(QButtonGroup* aGroup, int32_t aValue) {
    if (QAbstractButton* item = aGroup->button(aValue))
        item->setChecked(true);
}

} // namespace

TEmailConfigDlg::TEmailConfigDlg(TDownloadManager* aHub, QWidget* aParent)
    : TChildForm(aParent), FHub(aHub), FNextNewSignatureID(INT32_MIN) {
    setObjectName(QStringLiteral("EmailConfigDlg"));
    auto* layout = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    FPages->setTabPosition(QTabWidget::West);
    layout->addWidget(FPages);
    // The controls of a page are placed once it shows.
    connect(FPages, &QTabWidget::currentChanged, this,
            [this] { QTimer::singleShot(0, this, [this] { LogDialogLayout(*this); }); });
    BuildGeneralPage();
    BuildAccountsPage();
    BuildInterfacePage();
    BuildSignaturesPage();
    BuildDatabasePage();
    const TOkCancelRow row = AddOkCancelRow(*this, *layout);
    FOkBtn = row.Ok;
    FCancelBtn = row.Cancel;
    FCheckGate = NewIntegrityCheckGate(*this, {FPages, FOkBtn, FCancelBtn});
    setMinimumSize(611, 446);
    UpdateTranslation();
    UpdateButtons();
}

// Closed during an integrity check, its answer finds no window, and the busy cursor goes with the
// check's gate.
TEmailConfigDlg::~TEmailConfigDlg() = default;

void TEmailConfigDlg::BuildGeneralPage() {
    auto* page = new QWidget(FPages);
    auto* layout = new QVBoxLayout(page);
    FAskOpenLinkChk = new QCheckBox(page);
    FAskOpenLinkChk->setObjectName(QStringLiteral("AskOpenLinkChk"));
    FLoadExternalLinksChk = new QCheckBox(page);
    FLoadExternalLinksChk->setObjectName(QStringLiteral("LoadExternalLinksChk"));
    FHQImageViewerChk = new QCheckBox(page);
    FHQImageViewerChk->setObjectName(QStringLiteral("HQImageViewerChk"));
    FReplyGr = new QGroupBox(page);
    FReplyGroup = RadioItems(FReplyGr, 3, true);
    FForwardGr = new QGroupBox(page);
    FForwardGroup = RadioItems(FForwardGr, 3, true);
    for (QWidget* control : std::initializer_list<QWidget*> {FAskOpenLinkChk, FLoadExternalLinksChk,
                                                             FHQImageViewerChk, FReplyGr, FForwardGr})
        layout->addWidget(control);
    layout->addStretch();
    FPages->addTab(page, QString());
}

void TEmailConfigDlg::BuildAccountsPage() {
    auto* page = new QWidget(FPages);
    auto* layout = new QVBoxLayout(page);
    auto* tools = new QHBoxLayout;
    FAddAccountBtn = NewButton(page, "AddAccountBtn");
    FRemoveAccountBtn = NewButton(page, "RemoveAccountBtn");
    FEditAccountBtn = NewButton(page, "EditAccountBtn");
    FWizardBtn = NewButton(page, "WizardBtn");
    for (QPushButton* button : {FAddAccountBtn, FRemoveAccountBtn, FEditAccountBtn, FWizardBtn})
        tools->addWidget(button);
    tools->addStretch();
    layout->addLayout(tools);
    FAccountsLb = new QTreeWidget(page);
    FAccountsLb->setObjectName(QStringLiteral("AccountsLb"));
    FAccountsLb->setColumnCount(2);
    FAccountsLb->setRootIsDecorated(false);
    FAccountsLb->setHeaderHidden(true);
    FAccountsLb->header()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(FAccountsLb);
    connect(FAddAccountBtn, &QPushButton::clicked, this, [this] { RunAccountForm(true); });
    connect(FEditAccountBtn, &QPushButton::clicked, this, [this] { RunAccountForm(false); });
    connect(FRemoveAccountBtn, &QPushButton::clicked, this, &TEmailConfigDlg::AskRemoveAccount);
    connect(FWizardBtn, &QPushButton::clicked, this, &TEmailConfigDlg::RunWizard);
    connect(FAccountsLb, &QTreeWidget::itemSelectionChanged, this, &TEmailConfigDlg::UpdateButtons);
    connect(FAccountsLb, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (FEditAccountBtn->isEnabled())
            RunAccountForm(false);
    });
    FPages->addTab(page, QString());
}

void TEmailConfigDlg::BuildInterfacePage() {
    auto* page = new QWidget(FPages);
    auto* layout = new QVBoxLayout(page);
    FLayoutRg = new QGroupBox(page);
    FLayoutGroup = RadioItems(FLayoutRg, 2, false);
    layout->addWidget(FLayoutRg);
    FDefaultFont = new TViewerFontChoice(page);
    layout->addWidget(FDefaultFont);
    layout->addStretch();
    FPages->addTab(page, QString());
}

void TEmailConfigDlg::BuildSignaturesPage() {
    auto* page = new QWidget(FPages);
    auto* layout = new QVBoxLayout(page);
    auto* tools = new QHBoxLayout;
    FAddSignatureBtn = NewButton(page, "AddSignatureBtn");
    FRemoveSignatureBtn = NewButton(page, "RemoveSignatureBtn");
    FEditSignatureBtn = NewButton(page, "EditSignatureBtn");
    for (QPushButton* button : {FAddSignatureBtn, FRemoveSignatureBtn, FEditSignatureBtn})
        tools->addWidget(button);
    tools->addStretch();
    layout->addLayout(tools);
    FSignaturesLb = new QListWidget(page);
    FSignaturesLb->setObjectName(QStringLiteral("SignaturesLb"));
    layout->addWidget(FSignaturesLb);
    connect(FAddSignatureBtn, &QPushButton::clicked, this, [this] { RunSignatureEditor(true); });
    connect(FEditSignatureBtn, &QPushButton::clicked, this, [this] { RunSignatureEditor(false); });
    connect(FRemoveSignatureBtn, &QPushButton::clicked, this, &TEmailConfigDlg::RemoveSelectedSignature);
    connect(FSignaturesLb, &QListWidget::itemSelectionChanged, this, &TEmailConfigDlg::UpdateButtons);
    connect(FSignaturesLb, &QListWidget::itemDoubleClicked, this, [this] {
        if (FEditSignatureBtn->isEnabled())
            RunSignatureEditor(false);
    });
    FPages->addTab(page, QString());
}

void TEmailConfigDlg::BuildDatabasePage() {
    auto* page = new QWidget(FPages);
    auto* layout = new QVBoxLayout(page);
    const char* names[] = {"CheckBtn", "ContactsCheckBtn", "SignaturesCheckBtn"};
    for (int i = 0; i < 3; ++i) {
        FCheckBtns[i] = NewButton(page, names[i]);
        layout->addWidget(FCheckBtns[i]);
        connect(FCheckBtns[i], &QPushButton::clicked, this, [this, i] { RunIntegrityCheck(i); });
    }
    layout->addStretch();
    const int index = FPages->addTab(page, QString());
    // Without the hub there is no store to check.
    FPages->setTabVisible(index, FHub != nullptr);
}

void TEmailConfigDlg::UpdateTranslation() {
    setWindowTitle(DialogText(1018, "eMail configuration"));
    const int32_t pages[] = {780, 822, 823, 799, 782};
    const char* fallbacks[] = {"General", "Accounts", "Interface", "Signatures", "Data base"};
    for (int i = 0; i < FPages->count(); ++i)
        FPages->setTabText(i, DialogText(pages[i], fallbacks[i]));
    FAskOpenLinkChk->setText(DialogText(825, "Ask before opening links"));
    FLoadExternalLinksChk->setText(DialogText(826, "Download external resources"));
    FHQImageViewerChk->setText(DialogText(1615, "High quality image viewer"));
    SetItemTexts(FReplyGr, FReplyGroup, DialogText(1325, "Reply message"),
                 {{1326, "Don't add any attachment"},
                  {1327, "Add message as compressed attachment"},
                  {1328, "Add message as regular attachment"}});
    SetItemTexts(FForwardGr, FForwardGroup, DialogText(1329, "Forward message"),
                 {{1330, "Don't add any attachment"},
                  {1331, "Add message as compressed attachment"},
                  {1332, "Add message as regular attachment"}});
    SetItemTexts(FLayoutRg, FLayoutGroup, DialogText(824, "Layout"),
                 {{827, "Vertical"}, {828, "Horizontal"}});
    FDefaultFont->UpdateTranslation();
    FAddAccountBtn->setText(DialogText(1197, "Add account"));
    FRemoveAccountBtn->setText(DialogText(1198, "Remove account"));
    FEditAccountBtn->setText(DialogText(1199, "Edit account"));
    FWizardBtn->setText(DialogText(1203, "Account creation wizard"));
    FAddSignatureBtn->setText(DialogText(1200, "Add signature"));
    FRemoveSignatureBtn->setText(DialogText(1201, "Remove signature"));
    FEditSignatureBtn->setText(DialogText(1202, "Edit signature"));
    FCheckBtns[CheckMail]->setText(DialogText(829, "Email integrity check"));
    FCheckBtns[CheckContacts]->setText(DialogText(830, "Contacts integrity check"));
    FCheckBtns[CheckSignatures]->setText(DialogText(831, "Signatures integrity check"));
    TranslateOkCancel(FOkBtn, FCancelBtn);
}

void TEmailConfigDlg::SetData(const std::vector<TMailAccount>& aAccounts,
                              const std::vector<TSignatureInfo>& aSignatures, const TMailOptions& aOptions) {
    FAccounts = aAccounts;
    FSignatures = aSignatures;
    FAskOpenLinkChk->setChecked(aOptions.AskOpenLink);
    FLoadExternalLinksChk->setChecked(aOptions.LoadExternalLinks);
    FHQImageViewerChk->setChecked(aOptions.HQImageViewer);
    Check(FReplyGroup, aOptions.ReplyOptions);
    Check(FForwardGroup, aOptions.ForwardOptions);
    Check(FLayoutGroup, aOptions.PanelArrangement);
    FDefaultFont->SetFont(aOptions.DefaultFont);
    ShowAccounts();
    ShowSignatures();
}

QComboBox* TEmailConfigDlg::DefaultFontCmb() const {
    return FDefaultFont->List();
}

TMailOptions TEmailConfigDlg::Options() const {
    TMailOptions options;
    options.AskOpenLink = FAskOpenLinkChk->isChecked();
    options.LoadExternalLinks = FLoadExternalLinksChk->isChecked();
    options.HQImageViewer = FHQImageViewerChk->isChecked();
    options.ReplyOptions = std::max(FReplyGroup->checkedId(), 0);
    options.ForwardOptions = std::max(FForwardGroup->checkedId(), 0);
    options.PanelArrangement = std::max(FLayoutGroup->checkedId(), 0);
    options.DefaultFont = FDefaultFont->Font();
    return options;
}

void TEmailConfigDlg::ShowAccounts() {
    const int32_t selected = FAccountsLb->currentIndex().row();
    FAccountsLb->clear();
    for (const TMailAccount& account : FAccounts)
        if (!account.Config.Deleted)
            FAccountsLb->addTopLevelItem(new QTreeWidgetItem({account.Config.Name, account.Config.Address}));
    if (selected >= 0 && selected < FAccountsLb->topLevelItemCount())
        FAccountsLb->setCurrentItem(FAccountsLb->topLevelItem(selected));
    UpdateButtons();
}

void TEmailConfigDlg::ShowSignatures() {
    const int selected = FSignaturesLb->currentRow();
    FSignaturesLb->clear();
    for (const TSignatureInfo& signature : FSignatures)
        if (!signature.deleted)
            FSignaturesLb->addItem(signature.name);
    if (selected >= 0 && selected < FSignaturesLb->count())
        FSignaturesLb->setCurrentRow(selected);
    UpdateButtons();
}

void TEmailConfigDlg::UpdateButtons() {
    const bool account = SelectedAccountIndex() >= 0;
    FRemoveAccountBtn->setEnabled(account);
    FEditAccountBtn->setEnabled(account);
    FWizardBtn->setVisible(FHub != nullptr);
    const bool signature = SelectedSignatureIndex() >= 0;
    FRemoveSignatureBtn->setEnabled(signature);
    FEditSignatureBtn->setEnabled(signature);
}

int32_t TEmailConfigDlg::SelectedAccountIndex() const {
    QTreeWidgetItem* item = FAccountsLb->currentItem();
    return item == nullptr ? -1 : LiveAccountIndex(FAccounts, FAccountsLb->indexOfTopLevelItem(item));
}

int32_t TEmailConfigDlg::SelectedSignatureIndex() const {
    int32_t row = FSignaturesLb->currentRow();
    if (row < 0)
        return -1;
    for (size_t i = 0; i < FSignatures.size(); ++i)
        if (!FSignatures[i].deleted && row-- == 0)
            return static_cast<int32_t>(i);
    return -1;
}

void TEmailConfigDlg::AddAccount(const TMailAccount& aAccount) {
    AppendAccount(FAccounts, aAccount);
    ShowAccounts();
}

void TEmailConfigDlg::EditSelectedAccount(const TMailAccount& aResult) {
    const int32_t index = SelectedAccountIndex();
    if (index < 0)
        return;
    ReplaceAccount(FAccounts, static_cast<size_t>(index), aResult);
    ShowAccounts();
}

void TEmailConfigDlg::RemoveSelectedAccount() {
    const int32_t index = SelectedAccountIndex();
    if (index < 0)
        return;
    RemoveAccount(FAccounts, static_cast<size_t>(index));
    ShowAccounts();
}

QString TEmailConfigDlg::RemovalQuestion(const TMailAccount& aAccount) {
    const QString& name = aAccount.Config.Name;
    const QString& address = aAccount.Config.Address;
    QString shown = name;
    if (name.isEmpty())
        shown = address;
    else if (!address.isEmpty())
        shown += QStringLiteral(" (") + address + u')';
    QString text = DialogText(461, "Are you sure you want to delete that email account?") +
                   QStringLiteral("\n\n") +
                   DialogText(462, "All the messages in that account will be lost if it's deleted.") +
                   QStringLiteral("\n\n");
    if (!shown.isEmpty())
        text += u'\n' + DialogText(464, "Account") + QStringLiteral(" : ") + shown;
    return text;
}

void TEmailConfigDlg::RunAccountForm(bool aNew) {
    const int32_t index = SelectedAccountIndex();
    if (!aNew && index < 0)
        return;
    TEmailAccountConfigFormViewer form;
    if (!aNew) {
        form.Account = FAccounts[static_cast<size_t>(index)];
        // Without its folders the account's filters can still be edited and removed, not added.
        const int32_t id = form.Account.Config.ID;
        if (FHub != nullptr && id > 0 && !FHub->MessageStores().WithMail(false, [&](TEmailDBThread& aStore) {
                return aStore.GetFolders(form.Folders, id);
            }))
            qCWarning(lcMailDialogs) << "mail settings: the folders of account" << id << "could not be read";
    }
    if (!form.Execute(FHub, FSignatures, this))
        return;
    if (aNew)
        AddAccount(form.Account);
    else
        EditSelectedAccount(form.Account);
}

void TEmailConfigDlg::RunWizard() {
    TEmailConfigWizardViewer wizard;
    if (wizard.Execute(FHub, this))
        AddAccount(wizard.Account);
}

void TEmailConfigDlg::AskRemoveAccount() {
    const int32_t index = SelectedAccountIndex();
    if (index < 0)
        return;
    if (AskYesNo(DialogText(463, "Account deletion"), RemovalQuestion(FAccounts[static_cast<size_t>(index)])))
        RemoveSelectedAccount();
}

void TEmailConfigDlg::AddSignature(const QString& aName, const QString& aContents) {
    FSignatures.push_back({.id = FNextNewSignatureID++, .name = aName, .contents = aContents});
    ShowSignatures();
}

void TEmailConfigDlg::EditSelectedSignature(const QString& aName, const QString& aContents) {
    const int32_t index = SelectedSignatureIndex();
    if (index < 0)
        return;
    TSignatureInfo& signature = FSignatures[static_cast<size_t>(index)];
    signature.name = aName;
    signature.contents = aContents;
    signature.modified = true;
    ShowSignatures();
}

void TEmailConfigDlg::RemoveSelectedSignature() {
    const int32_t index = SelectedSignatureIndex();
    if (index < 0)
        return;
    FSignatures[static_cast<size_t>(index)].deleted = true;
    ShowSignatures();
}

void TEmailConfigDlg::RunSignatureEditor(bool aNew) {
    const int32_t index = SelectedSignatureIndex();
    if (!aNew && index < 0)
        return;
    TSignatureEditorViewer editor;
    editor.Hub = FHub;
    if (!aNew) {
        editor.SigName = FSignatures[static_cast<size_t>(index)].name;
        editor.SigContents = FSignatures[static_cast<size_t>(index)].contents;
    }
    if (!editor.Execute(this))
        return;
    if (aNew)
        AddSignature(editor.SigName, editor.SigContents);
    else
        EditSelectedSignature(editor.SigName, editor.SigContents);
}

void TEmailConfigDlg::RunIntegrityCheck(int aStore) {
    if (FHub == nullptr)
        return;
    FCheckGate->Begin(false, DBM_CHECK_DONE, [this, aStore](plat::HWND aWindow) {
        return aStore == CheckMail       ? FHub->EMAIL_FullCheck(aWindow)
               : aStore == CheckContacts ? FHub->Contacts_FullCheck(aWindow)
                                         : FHub->Signatures_FullCheck(aWindow);
    });
}

void TEmailConfigDlg::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    QTimer::singleShot(0, this, [this] { LogDialogLayout(*this); });
}
