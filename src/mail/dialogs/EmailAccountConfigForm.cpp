/*
 * Edits a working copy of one mail account, FAccount, on six tab pages. SetAccount copies the
 * account in and fills the controls, and Account builds the result from that copy with the
 * controls' values laid over it. Label rules, filters and the vCard id are changed directly in
 * FAccount, while the other settings stay in their controls until Account reads them. The viewer
 * constructs the form, gives it account and folders, runs it, and takes the result over on OK.
 */
#include "mail/dialogs/EmailAccountConfigForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "compose/editor/ColorComboBox.h"
#include "core/EmailConfig.h"
#include "mail/dialogs/AnnouncerChoice.h"
#include "mail/dialogs/ContactPicking.h"
#include "mail/dialogs/ContactsLoad.h"
#include "mail/dialogs/FilterEditorFrm.h"
#include "mail/dialogs/LabelEditorFrm.h"
#include "mail/dialogs/LabelPictures.h"
#include "mail/dialogs/MailDialogsLog.h"
#include "mail/dialogs/MailServerPage.h"
#include "mail/dialogs/SelectContactDlg.h"
#include "storage/contacts/ContactFolder.h"
#include "storage/contacts/SignatureDBThread.h"
#include "mail/dialogs/OkCancelRow.h"
#include "ui/DialogTexts.h"

namespace {

// KeepAlive is held in milliseconds and the spin box in minutes: the default of 30 minutes is
// stored as 1800000.
constexpr int32_t MinuteMs = 60000;
constexpr int32_t DefaultCheckMinutes = 30;

// The field names of a mail label rule, by Field.
QStringList LabelFieldNames() {
    // The position in this list is the Field value, so the order must not change: 1 is From, 2 is
    // To, 3 is Subject. The label editor gets the same list.
    return {DialogText(111, "None"), DialogText(92, "From"), DialogText(95, "To"), DialogText(98, "Subject")};
}

// A Field of 0, below 0 or past the end reads as the first name: 2 gives "To", 4 gives "None".
QString LabelFieldCaption(int32_t aField) {
    const QStringList names = LabelFieldNames();
    return aField >= 1 && aField < names.size() ? names.at(aField) : names.front();
}

} // namespace

TEmailAccountConfigForm::TEmailAccountConfigForm(TDownloadManager* aHub,
                                                 const std::vector<TSignatureInfo>& aSignatures,
                                                 QWidget* aParent)
    : TChildForm(aParent), FHub(aHub), FSignatures(aSignatures) {
    setObjectName(QStringLiteral("EmailAccountConfigForm"));
    // The constructor's UpdateTranslation already shows the label rules, before any SetAccount, so
    // they need their starting values here.
    InitArticlesFlagsCfgArray(FAccount.Config.FlagsCfg);
    auto* layout = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    FPages->setTabPosition(QTabWidget::West);
    layout->addWidget(FPages);
    // The controls of a page are placed once it shows.
    connect(FPages, &QTabWidget::currentChanged, this,
            [this] { QTimer::singleShot(0, this, [this] { LogDialogLayout(*this); }); });
    // The order of these calls is the order of the tabs, and UpdateTranslation gives the tabs
    // their texts by position. Moving a page means moving its entries there too.
    BuildGeneralPage();
    BuildIncomingPage();
    BuildOutgoingPage();
    BuildLabelsPage();
    BuildFiltersPage();
    BuildSchedulerPage();
    // The button row must exist before UpdateTranslation and UpdateOkButton run, since both use
    // its buttons.
    const TOkCancelRow row = AddOkCancelRow(*this, *layout);
    FOkBtn = row.Ok;
    FCancelBtn = row.Cancel;
    // Tall enough for the six page tabs down the side.
    setMinimumSize(563, 540);
    UpdateTranslation();
    FPages->setCurrentIndex(0);
    // The two handlers otherwise run on changes of the controls, so the starting state is set by
    // hand.
    UpdateOkButton();
    UpdateSchedulerControls();
}

TEmailAccountConfigForm::~TEmailAccountConfigForm() = default;

// Builds the controls without their texts; UpdateTranslation sets those and can be called again
// when the language changes.
void TEmailAccountConfigForm::BuildGeneralPage() {
    auto* page = new QWidget(FPages);
    auto* rows = new QFormLayout(page);
    FNameLbl = new QLabel(page);
    FNameEdt = new QLineEdit(page);
    FNameEdt->setObjectName(QStringLiteral("GenNameEdt"));
    FAddressLbl = new QLabel(page);
    FAddressEdt = new QLineEdit(page);
    FAddressEdt->setObjectName(QStringLiteral("GenAddressEdt"));
    FReplyToLbl = new QLabel(page);
    FReplyToEdt = new QLineEdit(page);
    FReplyToEdt->setObjectName(QStringLiteral("GenReplyToEdt"));
    FSignaturesLbl = new QLabel(page);
    FSignaturesCb = new QComboBox(page);
    FSignaturesCb->setObjectName(QStringLiteral("SignaturesCb"));
    FVCardLbl = new QLabel(page);
    FSelectedVCardLbl = new QLabel(page);
    FSelectedVCardLbl->setObjectName(QStringLiteral("SelectedVCardLbl"));
    FSelectVCardBtn = new QPushButton(page);
    FSelectVCardBtn->setObjectName(QStringLiteral("SelectVCardBtn"));
    FDeselectVCardBtn = new QPushButton(page);
    FDeselectVCardBtn->setObjectName(QStringLiteral("DeselectVCardBtn"));
    auto* vcard = new QHBoxLayout;
    vcard->addWidget(FSelectedVCardLbl, 1);
    vcard->addWidget(FSelectVCardBtn);
    vcard->addWidget(FDeselectVCardBtn);
    FDefaultChk = new QCheckBox(page);
    FDefaultChk->setObjectName(QStringLiteral("DefaultChk"));
    rows->addRow(FNameLbl, FNameEdt);
    rows->addRow(FAddressLbl, FAddressEdt);
    rows->addRow(FReplyToLbl, FReplyToEdt);
    rows->addRow(FSignaturesLbl, FSignaturesCb);
    rows->addRow(FVCardLbl, vcard);
    rows->addRow(FDefaultChk);
    // Off unless the user asks: without it a login that would show the password to the network is
    // refused, on either server.
    FPlainTextPasswordChk = new QCheckBox(page);
    FPlainTextPasswordChk->setObjectName(QStringLiteral("PlainTextPasswordChk"));
    rows->addRow(FPlainTextPasswordChk);
    // The contacts come from the hub: without it there is nothing to choose from.
    for (QWidget* control :
         std::initializer_list<QWidget*> {FVCardLbl, FSelectedVCardLbl, FSelectVCardBtn, FDeselectVCardBtn})
        control->setVisible(FHub != nullptr);
    connect(FSelectVCardBtn, &QPushButton::clicked, this, &TEmailAccountConfigForm::ChooseVCard);
    // Id 0 stands for no card: SetVCard clears the id in FAccount and shows "None".
    connect(FDeselectVCardBtn, &QPushButton::clicked, this, [this] { SetVCard(0, QString()); });
    // Of the fields on this page just these two count for the OK button; the reply-to address may
    // stay empty.
    for (QLineEdit* edit : {FNameEdt, FAddressEdt})
        connect(edit, &QLineEdit::textChanged, this, &TEmailAccountConfigForm::UpdateOkButton);
    FPages->addTab(page, QString());
}

void TEmailAccountConfigForm::BuildIncomingPage() {
    FIncoming = new TMailServerPage(TMailServerPage::TKind::Incoming, true, FPages);
    FLeaveMsgsChk = new QCheckBox(FIncoming);
    FLeaveMsgsChk->setObjectName(QStringLiteral("InLeaveMsgsChk"));
    // The box for leaving messages goes into the POP rows, the sync period and the headers box
    // into the IMAP rows, so they sit with the settings of their protocol.
    FIncoming->POPRows()->addRow(FLeaveMsgsChk);
    FSyncPeriodLbl = new QLabel(FIncoming);
    FSyncPeriodCb = new QComboBox(FIncoming);
    FSyncPeriodCb->setObjectName(QStringLiteral("InInitialSyncPeriodCb"));
    FDownloadHeadersChk = new QCheckBox(FIncoming);
    FDownloadHeadersChk->setObjectName(QStringLiteral("InDownloadHeadersChk"));
    FIncoming->IMAPRows()->addRow(FSyncPeriodLbl, FSyncPeriodCb);
    FIncoming->IMAPRows()->addRow(FDownloadHeadersChk);
    // The OK button depends on the server fields too, so a change on this page has to trigger the
    // check again.
    connect(FIncoming, &TMailServerPage::Changed, this, &TEmailAccountConfigForm::UpdateOkButton);
    FPages->addTab(FIncoming, QString());
}

void TEmailAccountConfigForm::BuildOutgoingPage() {
    FOutgoing = new TMailServerPage(TMailServerPage::TKind::Outgoing, true, FPages);
    connect(FOutgoing, &TMailServerPage::Changed, this, &TEmailAccountConfigForm::UpdateOkButton);
    FPages->addTab(FOutgoing, QString());
}

void TEmailAccountConfigForm::BuildLabelsPage() {
    auto* page = new QWidget(FPages);
    auto* layout = new QVBoxLayout(page);
    auto* tools = new QHBoxLayout;
    FEditFlagBtn = new QPushButton(page);
    FEditFlagBtn->setObjectName(QStringLiteral("EditFlagBtn"));
    FDeleteFlagBtn = new QPushButton(page);
    FDeleteFlagBtn->setObjectName(QStringLiteral("DeleteFlagBtn"));
    tools->addWidget(FEditFlagBtn);
    tools->addWidget(FDeleteFlagBtn);
    tools->addStretch();
    layout->addLayout(tools);
    // One row for each label rule, a fixed number. Row and index in FlagsCfg are the same, which
    // EditLabel and DeleteLabel rely on.
    FFlagsGrd = new QTableWidget(ArticlesFlagsCfgCount, 4, page);
    FFlagsGrd->setObjectName(QStringLiteral("FlagsGrd"));
    FFlagsGrd->setSelectionBehavior(QAbstractItemView::SelectRows);
    FFlagsGrd->setSelectionMode(QAbstractItemView::SingleSelection);
    // Text typed into a cell would not reach FAccount; changes go through EditLabel.
    FFlagsGrd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FFlagsGrd->verticalHeader()->setDefaultSectionSize(20);
    FFlagsGrd->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    FFlagsGrd->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    layout->addWidget(FFlagsGrd);
    // Edit and Delete need a current row. The signal does not come for the starting state, hence
    // the direct call after the connections.
    const auto selectionChanged = [this] {
        const bool chosen = FFlagsGrd->currentRow() >= 0;
        FEditFlagBtn->setEnabled(chosen);
        FDeleteFlagBtn->setEnabled(chosen);
    };
    connect(FFlagsGrd, &QTableWidget::itemSelectionChanged, this, selectionChanged);
    connect(FFlagsGrd, &QTableWidget::cellDoubleClicked, this, &TEmailAccountConfigForm::EditLabel);
    connect(FEditFlagBtn, &QPushButton::clicked, this, &TEmailAccountConfigForm::EditLabel);
    connect(FDeleteFlagBtn, &QPushButton::clicked, this, &TEmailAccountConfigForm::DeleteLabel);
    selectionChanged();
    FPages->addTab(page, QString());
}

void TEmailAccountConfigForm::BuildFiltersPage() {
    auto* page = new QWidget(FPages);
    auto* layout = new QVBoxLayout(page);
    auto* tools = new QHBoxLayout;
    FAddFilterBtn = new QPushButton(page);
    FAddFilterBtn->setObjectName(QStringLiteral("AddFilterBtn"));
    FRemoveFilterBtn = new QPushButton(page);
    FRemoveFilterBtn->setObjectName(QStringLiteral("RemoveFilterBtn"));
    FEditFilterBtn = new QPushButton(page);
    FEditFilterBtn->setObjectName(QStringLiteral("EditFilterBtn"));
    for (QPushButton* button : {FAddFilterBtn, FRemoveFilterBtn, FEditFilterBtn})
        tools->addWidget(button);
    tools->addStretch();
    layout->addLayout(tools);
    FFiltersLb = new QTreeWidget(page);
    FFiltersLb->setObjectName(QStringLiteral("FiltersLb"));
    FFiltersLb->setColumnCount(4);
    FFiltersLb->setRootIsDecorated(false);
    FFiltersLb->setUniformRowHeights(true);
    FFiltersLb->setSelectionMode(QAbstractItemView::SingleSelection);
    // As with the labels, the rows are a mere view of FAccount; editing goes through EditFilter.
    FFiltersLb->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FFiltersLb->header()->setStretchLastSection(true);
    FFiltersLb->setColumnWidth(0, 70);
    FFiltersLb->setColumnWidth(1, 100);
    FFiltersLb->setColumnWidth(2, 100);
    layout->addWidget(FFiltersLb);
    connect(FFiltersLb, &QTreeWidget::itemSelectionChanged, this,
            &TEmailAccountConfigForm::UpdateFilterButtons);
    connect(FFiltersLb, &QTreeWidget::itemDoubleClicked, this, [this] { EditFilter(false); });
    // The lambda passes aNew itself. Connected directly, EditFilter would receive the checked flag
    // of clicked() as aNew.
    connect(FAddFilterBtn, &QPushButton::clicked, this, [this] { EditFilter(true); });
    connect(FEditFilterBtn, &QPushButton::clicked, this, [this] { EditFilter(false); });
    connect(FRemoveFilterBtn, &QPushButton::clicked, this, &TEmailAccountConfigForm::RemoveFilter);
    FPages->addTab(page, QString());
    UpdateFilterButtons();
}

void TEmailAccountConfigForm::BuildSchedulerPage() {
    auto* page = new QWidget(FPages);
    auto* rows = new QFormLayout(page);
    auto* every = new QHBoxLayout;
    FCheckNewMessagesChk = new QCheckBox(page);
    FCheckNewMessagesChk->setObjectName(QStringLiteral("CheckNewMessagesChk"));
    FUpdateEdt = new QSpinBox(page);
    FUpdateEdt->setObjectName(QStringLiteral("UpdateEdt"));
    // The spin box pulls a value outside 5 to 99 to the nearer end, so a stored interval of 2
    // minutes is shown as 5.
    FUpdateEdt->setRange(5, 99);
    FUpdateEdt->setValue(DefaultCheckMinutes);
    FMinutesLbl = new QLabel(page);
    every->addWidget(FCheckNewMessagesChk);
    every->addWidget(FUpdateEdt);
    every->addWidget(FMinutesLbl);
    every->addStretch();
    rows->addRow(every);
    FAnnouncer = new TAnnouncerChoice(page, rows);
    connect(FCheckNewMessagesChk, &QCheckBox::toggled, this,
            &TEmailAccountConfigForm::UpdateSchedulerControls);
    FPages->addTab(page, QString());
}

void TEmailAccountConfigForm::UpdateTranslation() {
    setWindowTitle(DialogText(1017, "eMail account configuration"));
    // Both arrays are indexed by tab position and must have an entry for every page; with a page
    // more, the loop below would read past their end.
    const int32_t pageTexts[] = {780, 795, 796, 797, 798, 1846};
    const char* pageFallbacks[] = {"General", "Incoming mail", "Outgoing mail",
                                   "Labels",  "Filters",       "Scheduler"};
    for (int i = 0; i < FPages->count(); ++i)
        FPages->setTabText(i, DialogText(pageTexts[i], pageFallbacks[i]));
    FNameLbl->setText(DialogText(104, "Name"));
    FAddressLbl->setText(DialogText(774, "eMail address"));
    FReplyToLbl->setText(DialogText(101, "Reply to"));
    FSignaturesLbl->setText(DialogText(799, "Signatures"));
    FDefaultChk->setText(DialogText(809, "Default account"));
    FPlainTextPasswordChk->setText(
        QStringLiteral("Allow sending the password unencrypted when the server offers no TLS"));
    FVCardLbl->setText(DialogText(800, "vCard"));
    FSelectVCardBtn->setText(DialogText(1195, "Select vCard"));
    FDeselectVCardBtn->setText(DialogText(1196, "Deselect vCard"));
    // Just the placeholder depends on the language; the name of a chosen contact must stay on the
    // label.
    if (FAccount.VCardID <= 0)
        FSelectedVCardLbl->setText(DialogText(386, "None"));
    // Clearing the combo box loses the choice, so its id is taken first and selected again after
    // the refill. The id is used because positions may shift.
    const int32_t signature = SelectedSignatureID();
    {
        // Keeps the emptying and refilling from being signalled as changes of the choice.
        const QSignalBlocker blocker(FSignaturesCb);
        FSignaturesCb->clear();
        // This entry must stay first: SelectedSignatureID and SelectSignature treat position 0 as
        // no signature.
        FSignaturesCb->addItem(DialogText(578, "No signature"), 0);
        for (const TSignatureInfo& entry : FSignatures)
            if (!entry.deleted)
                FSignaturesCb->addItem(entry.name, entry.id);
    }
    SelectSignature(signature);
    FIncoming->UpdateTranslation();
    FOutgoing->UpdateTranslation();
    FLeaveMsgsChk->setText(DialogText(810, "Leave messages on the server"));
    FSyncPeriodLbl->setText(DialogText(1832, "Initial sync period"));
    {
        // An empty box means the first call, which chooses position 6. Counting from 0 with "Ask"
        // and "Download all messages" in front, that is "1 month". Later calls keep the user's
        // position, which works because the refill puts the same entries in the same order.
        const int period = FSyncPeriodCb->count() > 0 ? FSyncPeriodCb->currentIndex() : 6;
        const QSignalBlocker blocker(FSyncPeriodCb);
        FSyncPeriodCb->clear();
        FSyncPeriodCb->addItem(DialogText(1687, "Ask"));
        FSyncPeriodCb->addItem(DialogText(1833, "Download all messages"));
        const char* periods[] = {"1 day",    "3 days", "1 week",  "2 weeks", "1 month", "3 months",
                                 "6 months", "1 year", "2 years", "3 years", "4 years", "5 years"};
        // The text numbers run on from 1834 in step with the fallbacks: i = 4 takes text 1838 with
        // "1 month" and lands at position 6. That position is what Account stores as SyncPeriod.
        for (int32_t i = 0; i < 12; ++i)
            FSyncPeriodCb->addItem(DialogText(1834 + i, periods[i]));
        FSyncPeriodCb->setCurrentIndex(period);
    }
    FDownloadHeadersChk->setText(DialogText(1847, "Only download headers"));
    FFlagsGrd->setHorizontalHeaderLabels({DialogText(86, "Field"), DialogText(91, "Search"),
                                          DialogText(88, "Description"), DialogText(87, "Label")});
    FEditFlagBtn->setText(DialogText(1194, "Edit label"));
    FDeleteFlagBtn->setText(DialogText(1336, "Delete label"));
    FFiltersLb->setHeaderLabels({DialogText(86, "Field"), DialogText(91, "Search"), DialogText(821, "Folder"),
                                 DialogText(88, "Description")});
    FAddFilterBtn->setText(DialogText(1191, "Add filter"));
    FRemoveFilterBtn->setText(DialogText(1192, "Remove filter"));
    FEditFilterBtn->setText(DialogText(1193, "Edit filter"));
    FCheckNewMessagesChk->setText(DialogText(806, "Check for new messages every"));
    FMinutesLbl->setText(DialogText(807, "minutes"));
    FAnnouncer->UpdateTranslation();
    TranslateOkCancel(FOkBtn, FCancelBtn);
    // The rows of both tables contain translated field names, so they are filled again as well.
    ShowLabels();
    ShowFilters();
}

// Position 0 (no signature) and -1 (no choice) both give 0.
int32_t TEmailAccountConfigForm::SelectedSignatureID() const {
    return FSignaturesCb->currentIndex() > 0 ? FSignaturesCb->currentData().toInt() : 0;
}

// The search leaves out entry 0. Id 0 selects that entry at the end, and so does an unknown id
// when nothing is chosen yet.
void TEmailAccountConfigForm::SelectSignature(int32_t aID) {
    // The last entry with that id wins; an unknown id leaves the choice alone.
    for (int i = FSignaturesCb->count() - 1; i > 0; --i)
        if (FSignaturesCb->itemData(i).toInt() == aID) {
            FSignaturesCb->setCurrentIndex(i);
            return;
        }
    if (aID == 0 || FSignaturesCb->currentIndex() < 0)
        FSignaturesCb->setCurrentIndex(0);
}

// Ids of 0 and below are stored as 0, so that "no card" has a single value. An empty name with a
// valid id leaves the label blank, which SetAccount uses while the contacts are loading.
void TEmailAccountConfigForm::SetVCard(int32_t aVCardID, const QString& aName) {
    FAccount.VCardID = aVCardID > 0 ? aVCardID : 0;
    FSelectedVCardLbl->setText(aVCardID > 0 ? aName : DialogText(386, "None"));
}

void TEmailAccountConfigForm::ChooseVCard() {
    TSelectContactLauncher launcher;
    // Cancelling, or confirming without a contact, keeps the present card.
    if (launcher.Execute(FHub, this) && launcher.VCardID != 0)
        SetVCard(launcher.VCardID, launcher.Name);
}

void TEmailAccountConfigForm::SetAccount(const TMailAccount& aAccount) {
    // Copied before the controls are filled, because SetVCard, ShowLabels and ShowFilters work on
    // FAccount. Values without a control, such as the account's id, also reach Account by way of
    // this copy.
    FAccount = aAccount;
    const TEmailConfig& c = aAccount.Config;
    // An id, a name or an incoming host marks an account that already has settings; without any of
    // them the server pages are left as they were built.
    const bool existing = c.ID > 0 || !c.Name.isEmpty() || !c.Incoming.host.isEmpty();
    FNameEdt->setText(c.Name);
    FAddressEdt->setText(c.Address);
    FReplyToEdt->setText(aAccount.ReplyTo);
    // The box says "leave" where the setting says "delete", so the value is inverted here and
    // again in Account.
    FLeaveMsgsChk->setChecked(!c.DelMsgs);
    FDefaultChk->setChecked(aAccount.DefaultCfg);
    FPlainTextPasswordChk->setChecked(c.AllowPlainTextPassword);
    SelectSignature(aAccount.SignatureID);
    SetVCard(aAccount.VCardID, QString());
    if (aAccount.VCardID > 0 && FHub != nullptr) {
        // The name comes with the contacts; until then the label stays empty.
        const int32_t wanted = aAccount.VCardID;
        // The load is a member because the answer arrives later through its receiver. Replacing it
        // destroys an earlier load together with that receiver.
        FContactsLoad =
            std::make_unique<TContactsLoad>(FHub, [this, wanted](std::unique_ptr<TContactFolder> aRoot) {
                const TVCard* contact = aRoot ? FindContact(*aRoot, wanted) : nullptr;
                // The user may have picked another card in the meantime: if card 7 was asked for
                // and 9 is chosen by now, the answer for 7 must not overwrite the label.
                if (contact != nullptr && FAccount.VCardID == wanted)
                    FSelectedVCardLbl->setText(contact->PreferredFullName());
            });
        // If the request cannot be made, the label just stays empty; the card's id is kept either
        // way.
        static_cast<void>(FContactsLoad->Start());
    }
    // An account without a colour leaves the announcer's colour as it is.
    if (c.Color != TEmailConfig::NoColor)
        FAnnouncer->SetColor(c.Color);
    FAnnouncer->SetType(c.AnnType);
    // The value is a position in the box, 0 to 13; anything else falls back to 6, "1 month".
    FSyncPeriodCb->setCurrentIndex(
        aAccount.SyncPeriod >= 0 && aAccount.SyncPeriod < FSyncPeriodCb->count() ? aAccount.SyncPeriod : 6);
    FDownloadHeadersChk->setChecked(aAccount.DownloadHeaders);
    FCheckNewMessagesChk->setChecked(c.KeepAlive != 0);
    // Whole minutes are shown: 600000 gives 10. A KeepAlive of 0 means no checking, and the box
    // then offers the default instead of 0.
    FUpdateEdt->setValue(c.KeepAlive != 0 ? c.KeepAlive / MinuteMs : DefaultCheckMinutes);
    if (existing) {
        // For an account with settings the port reset is switched off first, before the stored
        // servers are shown.
        FIncoming->SetTypeResetsPort(false);
        FIncoming->ShowServer(c.Incoming);
        FOutgoing->ShowServer(c.Outgoing);
    }
    ShowLabels();
    ShowFilters();
    // Setting a control to the value it already has sends no signal, so the handlers cannot be
    // relied on to have run.
    UpdateOkButton();
    UpdateSchedulerControls();
}

// The folders decide whether a filter can be added, so the buttons are updated. SetAccount does
// this too, by way of ShowFilters, so the two setters may come in either order.
void TEmailAccountConfigForm::SetFolders(const std::vector<TEmailFolder>& aFolders) {
    FFolders = aFolders;
    UpdateFilterButtons();
}

TMailAccount TEmailAccountConfigForm::Account() const {
    // Starting from FAccount carries over what the controls do not hold: the ids, the label rules,
    // the filters with their deleted marks and the vCard. The form itself is not changed.
    TMailAccount result = FAccount;
    TEmailConfig& c = result.Config;
    c.Name = FNameEdt->text();
    c.Address = FAddressEdt->text();
    result.ReplyTo = FReplyToEdt->text();
    result.SignatureID = SelectedSignatureID();
    const uint32_t colour = FAnnouncer->Color();
    // The colour box and the account each have their own constant for "no colour", so one is
    // translated into the other.
    c.Color = colour == TColorComboBox::NoColor ? TEmailConfig::NoColor : colour;
    c.AnnType = FAnnouncer->Type();
    result.DefaultCfg = FDefaultChk->isChecked();
    c.AllowPlainTextPassword = FPlainTextPasswordChk->isChecked();
    // Back to milliseconds, 10 minutes giving 600000; an unchecked box is stored as 0, which
    // SetAccount reads as no checking.
    c.KeepAlive = FCheckNewMessagesChk->isChecked() ? FUpdateEdt->value() * MinuteMs : 0;
    c.DelMsgs = !FLeaveMsgsChk->isChecked();
    // Without a current entry the position is -1, which becomes 0.
    result.SyncPeriod = std::max(FSyncPeriodCb->currentIndex(), 0);
    result.DownloadHeaders = FDownloadHeadersChk->isChecked();
    c.Incoming = FIncoming->Server();
    c.Outgoing = FOutgoing->Server();
    // Set on every call, whether or not a value differs from the account that came in.
    c.Modified = true;
    return result;
}

// Every condition must hold at once, so each field that counts has its change signal connected to
// this method; a new required field needs the same connection.
void TEmailAccountConfigForm::UpdateOkButton() {
    FOkBtn->setEnabled(!FNameEdt->text().isEmpty() && !FAddressEdt->text().isEmpty() &&
                       IncomingFieldsComplete(FIncoming->Fields()) &&
                       OutgoingFieldsComplete(FOutgoing->Fields()));
}

// Disabling keeps the values: the interval is back when the box is checked again, and Account
// reads colour and type from the announcer even while it is disabled.
void TEmailAccountConfigForm::UpdateSchedulerControls() {
    const bool checks = FCheckNewMessagesChk->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*> {FUpdateEdt, FMinutesLbl})
        control->setEnabled(checks);
    FAnnouncer->SetEnabled(checks);
}

void TEmailAccountConfigForm::ShowLabels() {
    for (int32_t row = 0; row < ArticlesFlagsCfgCount; ++row) {
        const TArticlesFlagsCfg& rule = FAccount.Config.FlagsCfg.at(static_cast<size_t>(row));
        // The table owns its items, and setItem deletes the one it replaces, so the rows can be
        // refilled without clearing.
        FFlagsGrd->setItem(row, 0, new QTableWidgetItem(LabelFieldCaption(rule.Field)));
        FFlagsGrd->setItem(row, 1, new QTableWidgetItem(rule.SearchStr));
        FFlagsGrd->setItem(row, 2, new QTableWidgetItem(rule.Description));
        auto* picture = new QTableWidgetItem;
        const QImage image = LabelPicture(rule.ImageIdx);
        // A rule without a picture gets an item with no icon, which also removes a picture shown
        // before.
        if (!image.isNull())
            picture->setIcon(QIcon(QPixmap::fromImage(image)));
        FFlagsGrd->setItem(row, 3, picture);
    }
}

void TEmailAccountConfigForm::EditLabel() {
    const int row = FFlagsGrd->currentRow();
    // The row is -1 when no cell is current, for instance before the first click.
    if (row < 0 || row >= ArticlesFlagsCfgCount)
        return;
    TLabelEditorViewer editor;
    // The editor works on a copy, so cancelling leaves the rule in FAccount untouched.
    editor.Label = FAccount.Config.FlagsCfg.at(static_cast<size_t>(row));
    if (!editor.Execute(LabelFieldNames(), this))
        return;
    FAccount.Config.FlagsCfg.at(static_cast<size_t>(row)) = editor.Label;
    ShowLabels();
}

void TEmailAccountConfigForm::DeleteLabel() {
    const int row = FFlagsGrd->currentRow();
    if (row < 0 || row >= ArticlesFlagsCfgCount)
        return;
    // The rule is reset in place instead of being removed, because the number of rules is fixed
    // and the other rows must keep their indexes.
    InitArticlesFlagsCfg(FAccount.Config.FlagsCfg.at(static_cast<size_t>(row)));
    ShowLabels();
}

void TEmailAccountConfigForm::ShowFilters() {
    // Read before clear() loses it, so that the same row can be chosen again. After row 1 of 3 is
    // removed, the filter that was in row 2 moves up and becomes current; after the last row is
    // removed, the old number is out of range and nothing is chosen.
    const int row = FFiltersLb->currentIndex().row();
    FFiltersLb->clear();
    // Filters marked as deleted get no row, so a row number is not an index in Filters;
    // SelectedFilterIndex converts it. The new items attach themselves to the tree, which owns
    // them.
    for (const TFilterItem& filter : FAccount.Config.Filters)
        if (!filter.deleted)
            new QTreeWidgetItem(FFiltersLb, {LabelFieldCaption(filter.Field), filter.SearchStr,
                                             filter.FolderStr, filter.Description});
    if (row >= 0 && row < FFiltersLb->topLevelItemCount())
        FFiltersLb->setCurrentItem(FFiltersLb->topLevelItem(row));
    UpdateFilterButtons();
    // Before the form is on screen nothing is logged here; showEvent does that.
    if (isVisible())
        QTimer::singleShot(0, this, [this] { LogDialogLayout(*this); });
}

void TEmailAccountConfigForm::UpdateFilterButtons() {
    // A filter files into one of the account's folders: an account not stored yet has none.
    FAddFilterBtn->setEnabled(std::ranges::any_of(
        FFolders, [this](const TEmailFolder& aFolder) { return aFolder.accountid == FAccount.Config.ID; }));
    const bool chosen = SelectedFilterIndex() >= 0;
    FEditFilterBtn->setEnabled(chosen);
    FRemoveFilterBtn->setEnabled(chosen);
}

int TEmailAccountConfigForm::SelectedFilterIndex() const {
    QTreeWidgetItem* current = FFiltersLb->currentItem();
    // An item can be current without being selected; Edit and Remove act on a selected one.
    if (current == nullptr || !current->isSelected())
        return -1;
    int row = FFiltersLb->indexOfTopLevelItem(current);
    const QList<TFilterItem>& filters = FAccount.Config.Filters;
    // Counts the row down over the filters that are not deleted. With index 1 deleted, row 1 means
    // index 2: index 0 lowers the row to 0, index 1 is skipped without counting, and index 2
    // matches.
    for (int i = 0; i < filters.size(); ++i)
        if (!filters[i].deleted && row-- == 0)
            return i;
    return -1;
}

// The caption for the filter editor: "name (address)" when both are filled, otherwise the one that
// is, or an empty text. It reads the controls, so unsaved edits show up.
QString TEmailAccountConfigForm::AccountName() const {
    const QString name = FNameEdt->text();
    const QString address = FAddressEdt->text();
    if (name.isEmpty())
        return address;
    return address.isEmpty() ? name : name + QStringLiteral(" (") + address + u')';
}

void TEmailAccountConfigForm::EditFilter(bool aNew) {
    // The index is taken before the editor runs and used after it, which works as long as entries
    // of Filters are marked and not taken out.
    const int index = aNew ? -1 : SelectedFilterIndex();
    if (!aNew && index < 0)
        return;
    TFilterItem filter;
    if (aNew) {
        // A new filter starts with -1 for itself and for its folder, but already belongs to this
        // account.
        filter.ID = -1;
        filter.FolderID = -1;
        filter.AccountID = FAccount.Config.ID;
    } else {
        filter = FAccount.Config.Filters.at(index);
    }
    TFilterEditorViewer editor;
    if (!editor.Execute(this, filter, FFolders, {}, AccountName()))
        return;
    // FAccount changes only after the editor was confirmed; a new filter goes to the end, an
    // edited one keeps its place.
    if (aNew)
        FAccount.Config.Filters.append(editor.Result(filter));
    else
        FAccount.Config.Filters[index] = editor.Result(filter);
    ShowFilters();
}

void TEmailAccountConfigForm::RemoveFilter() {
    const int index = SelectedFilterIndex();
    if (index < 0)
        return;
    // The entry is marked and stays in the list, so the account handed back still tells the caller
    // which filter was deleted.
    FAccount.Config.Filters[index].deleted = true;
    ShowFilters();
}

bool TEmailAccountConfigFormViewer::Execute(TDownloadManager* aHub,
                                            const std::vector<TSignatureInfo>& aSignatures,
                                            QWidget* aParent) {
    TEmailAccountConfigForm form(aHub, aSignatures, aParent);
    form.AfterConstruction();
    // Account is read here and written again only after OK, so a cancelled run leaves the caller's
    // values as they were.
    form.SetAccount(Account);
    form.SetFolders(Folders);
    if (form.exec() != QDialog::Accepted)
        return false;
    Account = form.Account();
    return true;
}

void TEmailAccountConfigForm::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    // Put off to the event loop, so that the base class and the rest of the show handling are done
    // before the layout is logged.
    QTimer::singleShot(0, this, [this] { LogDialogLayout(*this); });
}
