/*
 * Gives the shared message editor what is particular to mail: the recipient table, sender accounts
 * and their cards, replies and error texts. FRows holds the recipients and the table mirrors them:
 * ShowRecipients draws the rows, edits go back through RecipientEdited or the kind boxes, and
 * completion and the contact picker change FRows and then redraw. A message comes in through
 * SetMailToURI or FillFromMessage, which fill FInfo before calling ShowArticleInfo; FillOwnInfo
 * copies the recipients back out. DestroyObjects clears the widget pointers, so methods that can
 * run late test them first.
 */
#include "compose/composer/EmailMsgEditorPanel.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

#include "broker/hub/DownloadManager.h"
#include "broker/settings/HubSettingValues.h"
#include "broker/settings/HubSettings.h"
#include "compose/composer/ComposerLog.h"
#include "compose/composer/EmailMsgEditorThread.h"
#include "compose/composer/MailToAddress.h"
#include "compose/composer/RecipientCellDelegate.h"
#include "compose/composer/RecipientCompletion.h"
#include "compose/composer/ReplyBuilder.h"
#include "i18n/TranslationsEx.h"
#include "mail/dialogs/ContactSelectorForm.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/BrowserTabPage.h"
#include "storage/messages/Article.h"
#include "storage/messages/EmailDBThread.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// The texts of the recipient kinds: To, CC, BCC.
QString KindCaption(int32_t aKind) {
    return Text(94 + std::clamp(aKind, TRecipientItem::KindTo, TRecipientItem::KindBcc));
}

// The address list of the recipients of one kind, for the log.
QString AddressesOf(const QList<TRecipientItem>& aRecipients, int32_t aKind) {
    QStringList addresses;
    for (const TRecipientItem& recipient : aRecipients)
        if (recipient.FKind == aKind)
            addresses.append(recipient.FAddress);
    return addresses.join(u',');
}

bool KnownAction(int32_t aAction) {
    return aAction == ComposeAction::New || aAction == ComposeAction::Edit ||
           aAction == ComposeAction::Reply || aAction == ComposeAction::ReplyAll ||
           aAction == ComposeAction::Forward;
}

// One hook for all mail composers, kept in a function's static so that it exists from its first
// use.
TEmailMsgEditorPanel::TMailStored& MailStoredHook() {
    static TEmailMsgEditorPanel::TMailStored hook;
    return hook;
}

// The order here must match the header labels in UpdateOwnTranslation and the three columns the
// table is created with.
constexpr int ColumnKind = 0;
constexpr int ColumnAddress = 1;
constexpr int ColumnName = 2;

} // namespace

TEmailMsgEditorPanel::TEmailMsgEditorPanel(QWidget* aParent) : TInternetMsgEditorPanel(aParent) {
    // The sender's own card goes with a new message, a reply and a forward, not with a stored one
    // opened again; a message being opened gets it once it is shown.
    connect(this, &TInternetMsgEditorPanel::AccountsShown, this, [this] {
        const bool fresh = FInfo.FEditorAction == TArticleInfo::ActionNone || TakesSenderSignature();
        if (fresh && !Opening())
            AttachAccountVCard();
    });
    connect(this, &TInternetMsgEditorPanel::MessageShown, this, [this](bool aOpened) {
        if (aOpened && TakesSenderSignature())
            AttachAccountVCard();
    });
}

void TEmailMsgEditorPanel::SetMailStoredHook(TMailStored aHook) {
    MailStoredHook() = std::move(aHook);
}

void TEmailMsgEditorPanel::Stored() {
    if (MailStoredHook())
        MailStoredHook()();
}

TEmailMsgEditorPanel::~TEmailMsgEditorPanel() {
    TEmailMsgEditorPanel::DestroyObjects();
}

void TEmailMsgEditorPanel::DestroyObjects() {
    TInternetMsgEditorPanel::DestroyObjects();
    // The widgets belong to their Qt parents, so the pointers are only cleared. ShowRecipients,
    // TakeCompletedRows, PickRecipients and LogOwnPlaces test them, and could otherwise reach
    // deleted widgets.
    FAddressTbl = nullptr;
    FSearchBtn = nullptr;
    FAddressLbl = nullptr;
    FCompletion = nullptr;
}

int TEmailMsgEditorPanel::CreateOwnRows(QGridLayout* aGrid, QWidget* aParent) {
    FAddressTbl = new QTableWidget(0, 3, aParent);
    FAddressTbl->setObjectName(QStringLiteral("AddressTbl"));
    FAddressTbl->verticalHeader()->hide();
    FAddressTbl->horizontalHeader()->setSectionResizeMode(ColumnKind, QHeaderView::Fixed);
    FAddressTbl->horizontalHeader()->setSectionResizeMode(ColumnAddress, QHeaderView::Stretch);
    FAddressTbl->horizontalHeader()->setSectionResizeMode(ColumnName, QHeaderView::Stretch);
    FAddressTbl->setColumnWidth(ColumnKind, 90);
    FAddressTbl->setSelectionMode(QAbstractItemView::SingleSelection);
    // Room for the header and four rows, plus 4 pixels: with a header of 25 and rows of 30 that is
    // 25 + 4 * 30 + 4 = 149. Further rows scroll.
    FAddressTbl->setFixedHeight(FAddressTbl->horizontalHeader()->sizeHint().height() +
                                4 * FAddressTbl->verticalHeader()->defaultSectionSize() + 4);
    // cellChanged also fires when the program sets an item, which is why ShowRecipients raises
    // FShowingRows while it fills the table.
    connect(FAddressTbl, &QTableWidget::cellChanged, this, &TEmailMsgEditorPanel::RecipientEdited);
    // Takes a function instead of the contacts themselves, since Hub() can give nullptr.
    FCompletion = new TRecipientCompletion(
        [this]() -> const THubContacts* {
            TDownloadManager* hub = Hub();
            return hub != nullptr ? &hub->Contacts() : nullptr;
        },
        FAddressTbl);
    connect(FCompletion, &TRecipientCompletion::RowsCompleted, this,
            &TEmailMsgEditorPanel::TakeCompletedRows);
    // The delegate is given *FCompletion, so the completion has to be made before it.
    FAddressTbl->setItemDelegate(new TRecipientCellDelegate(*FCompletion, ColumnAddress, FAddressTbl));
    FSearchBtn = new QToolButton(aParent);
    FSearchBtn->setObjectName(QStringLiteral("SearchBtn"));
    FSearchBtn->setAutoRaise(true);
    FSearchBtn->setIcon(FSearchBtn->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(FSearchBtn, &QToolButton::clicked, this, &TEmailMsgEditorPanel::PickRecipients);
    FAddressLbl = new QLabel(aParent);
    auto* addresses = new QHBoxLayout();
    addresses->addWidget(FAddressTbl, 1);
    addresses->addWidget(FSearchBtn, 0, Qt::AlignTop);
    aGrid->addWidget(FAddressLbl, 0, 0, Qt::AlignTop);
    aGrid->addLayout(addresses, 0, 1);
    return 1;
}

void TEmailMsgEditorPanel::UpdateOwnTranslation() {
    FAddressTbl->setHorizontalHeaderLabels({QString(), Text(108), Text(104)});
    FAddressLbl->setText(Text(93));
    FSearchBtn->setToolTip(Text(1152));
    ShowRecipients();
}

int32_t TEmailMsgEditorPanel::NewMessageSignatureID() const {
    const TMailAccount* account = SelectedAccount();
    return account != nullptr ? account->SignatureID : 0;
}

QWidget* TEmailMsgEditorPanel::FirstEmptyControl() const {
    return FRows.HasToAddress() ? nullptr : FAddressTbl;
}

bool TEmailMsgEditorPanel::SetMailToURI(const QString& aURI) {
    const TMailToFields fields = ReadMailToAddress(aURI);
    // Reset first, so that nothing of an earlier message stays in the fields a mailto address does
    // not set.
    FInfo.Initialize();
    FInfo.FEditorAction = TArticleInfo::ActionNew;
    FInfo.FURI = aURI;
    FInfo.FRecipients = fields.Recipients;
    FInfo.FSubject = fields.Subject;
    FInfo.FText = fields.Body;
    qCDebug(lcComposer).noquote() << "opened for to" << AddressesOf(fields.Recipients, TRecipientItem::KindTo)
                                  << "cc" << AddressesOf(fields.Recipients, TRecipientItem::KindCc) << "bcc"
                                  << AddressesOf(fields.Recipients, TRecipientItem::KindBcc);
    ShowArticleInfo();
    return true;
}

void TEmailMsgEditorPanel::CheckParameters() {
    auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
    if (page == nullptr || page->UsedParameters() || WaitingDestruction())
        return;
    QString address;
    // Searched from the end, so the last mailto parameter wins: of mailto:a, x, mailto:b it is
    // mailto:b. The used mark below makes this a one-time step, even when no such parameter was
    // found.
    for (int32_t i = page->ParameterCount() - 1; i >= 0 && address.isEmpty(); --i) {
        const QString parameter = page->GetParameters(i).trimmed();
        if (parameter.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
            address = parameter;
    }
    // Marking them used lets the parameters go.
    page->SetUsedParameters(true);
    if (!address.isEmpty())
        static_cast<void>(SetMailToURI(address));
}

bool TEmailMsgEditorPanel::OpenFromStoredMessage(int32_t aAction, int32_t aMessageID) {
    return KnownAction(aAction) && OpenStoredMessage(aAction, aMessageID);
}

bool TEmailMsgEditorPanel::FillFromMessage(int32_t aAction, const TArticle& aMessage, int32_t aMessageID,
                                           int32_t aAccountID) {
    // Must come before SelectedAccount is read, as the own address handed to BuildComposerInfo is
    // that account's. With an id of 0 the present choice stays.
    if (aAccountID > 0)
        SelectAccount(aAccountID);
    const TMailAccount* account = SelectedAccount();
    const QString ownAddress = account != nullptr ? account->Config.Address : QString();
    TDownloadManager* hub = Hub();
    const THubSettingValues settings = hub != nullptr ? hub->Settings().Values() : THubSettingValues();
    // Forwards and replies each follow their own setting; an edit or a new message gets None
    // whatever the settings say.
    const int32_t received = aAction == ComposeAction::Forward ? settings.EmailForwardOptions
                             : aAction == ComposeAction::Reply || aAction == ComposeAction::ReplyAll
                                 ? settings.EmailReplyOptions
                                 : ReceivedAttachment::None;
    // Built apart from FInfo, so that a refusal by BuildComposerInfo leaves FInfo and the shown
    // message as they were; only the selected account may have changed.
    TArticleInfo info;
    if (!BuildComposerInfo(aAction, aMessage, aMessageID, ownAddress, received, info))
        return false;
    FInfo = info;
    ShowArticleInfo();
    return true;
}

void TEmailMsgEditorPanel::ShowOwnInfo() {
    FRows.Clear();
    FRows.Add(FInfo.FRecipients);
    ShowRecipients();
}

void TEmailMsgEditorPanel::FillOwnInfo(TArticleInfo& aInfo) const {
    aInfo.FRecipients = FRows.Recipients();
}

void TEmailMsgEditorPanel::ShowRecipients() {
    // A redraw queued by RecipientEdited may run after DestroyObjects has cleared the table.
    if (FAddressTbl == nullptr)
        return;
    // Makes RecipientEdited ignore the cellChanged signals of the setItem calls below. Without it
    // a redraw would be taken for typing and queue another redraw, without end.
    FShowingRows = true;
    const QList<TRecipientItem>& rows = FRows.Rows();
    FAddressTbl->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        auto* kind = qobject_cast<QComboBox*>(FAddressTbl->cellWidget(i, ColumnKind));
        if (kind == nullptr) {
            kind = new QComboBox(FAddressTbl);
            for (int32_t k = TRecipientItem::KindTo; k <= TRecipientItem::KindBcc; ++k)
                kind->addItem(KindCaption(k), k);
            FAddressTbl->setCellWidget(i, ColumnKind, kind);
            connect(kind, &QComboBox::currentIndexChanged, this, [this, kind] {
                // The box finds its own row when it changes instead of keeping the number from its
                // creation.
                for (int row = 0; row < FAddressTbl->rowCount(); ++row)
                    if (FAddressTbl->cellWidget(row, ColumnKind) == kind)
                        FRows.SetKind(row, kind->currentData().toInt());
            });
        }
        // Only the user's choice should reach FRows; the index set here already comes from it.
        const QSignalBlocker block(kind);
        kind->setCurrentIndex(kind->findData(rows.at(i).FKind));
        // The table owns its items and deletes the one replaced, so a redraw from within
        // RecipientEdited would remove the very item that is changing.
        FAddressTbl->setItem(i, ColumnAddress, new QTableWidgetItem(rows.at(i).FAddress));
        FAddressTbl->setItem(i, ColumnName, new QTableWidgetItem(rows.at(i).FName));
    }
    FShowingRows = false;
}

void TEmailMsgEditorPanel::RecipientEdited(int aRow, int aColumn) {
    if (FShowingRows)
        return;
    // A cell without an item counts as empty text. The kind column holds a box in place of text
    // and reports through the box's own signal.
    const QTableWidgetItem* item = FAddressTbl->item(aRow, aColumn);
    const QString text = item != nullptr ? item->text() : QString();
    if (aColumn == ColumnAddress)
        FRows.SetAddressText(aRow, text);
    else if (aColumn == ColumnName)
        FRows.SetName(aRow, text);
    // Rebuilt after the edit has ended: the table is still in the middle of its change.
    QMetaObject::invokeMethod(
        this, [this] { ShowRecipients(); }, Qt::QueuedConnection);
    FCompletion->Complete();
}

void TEmailMsgEditorPanel::TakeCompletedRows(const QList<TRecipientItem>& aRows) {
    if (FAddressTbl == nullptr || !FRows.FillMissingHalves(aRows))
        return;
    ShowRecipients();
    QStringList rows;
    for (const TRecipientItem& row : FRows.Recipients())
        rows.append(QStringLiteral("%1 <%2>").arg(row.FName, row.FAddress));
    qCDebug(lcComposer).noquote() << "completed the recipients:" << rows.join(QStringLiteral(", "));
}

void TEmailMsgEditorPanel::PickRecipients() {
    TDownloadManager* hub = Hub();
    if (FAddressTbl == nullptr || hub == nullptr)
        return;
    // A cell still being edited keeps what was typed into it.
    FAddressTbl->setCurrentIndex(QModelIndex());
    TContactSelectorLauncher picker;
    // The table is tested again because DestroyObjects may have run while the picker was open.
    if (!picker.Execute(hub, this) || FAddressTbl == nullptr)
        return;
    FRows.AddPicked(picker.Names, picker.Emails, picker.HeaderType);
    ShowRecipients();
    qCDebug(lcComposer).noquote() << "picked" << picker.Emails.size() << "recipients as"
                                  << KindCaption(picker.HeaderType) << ":" << picker.Emails.join(u',');
}

void TEmailMsgEditorPanel::LogOwnPlaces() {
    if (FSearchBtn != nullptr) {
        const QPoint search = FSearchBtn->mapToGlobal(FSearchBtn->rect().center());
        qCDebug(lcComposer).noquote() << "search button at" << search.x() << search.y();
    }
    // Index of the last row: 3 rows give 2, while an empty or missing table gives -1 and ends the
    // method below.
    const int last = FAddressTbl != nullptr ? FAddressTbl->rowCount() - 1 : -1;
    const QTableWidgetItem* empty = last >= 0 ? FAddressTbl->item(last, ColumnAddress) : nullptr;
    if (empty == nullptr)
        return;
    // visualItemRect counts from the viewport, not from the table with its header, so the viewport
    // does the mapping.
    const QPoint centre = FAddressTbl->viewport()->mapToGlobal(FAddressTbl->visualItemRect(empty).center());
    qCDebug(lcComposer).noquote() << "empty address cell at" << centre.x() << centre.y();
}

std::unique_ptr<TMsgEditorThread> TEmailMsgEditorPanel::MakeWorker(TDownloadManager& aHub) {
    return std::make_unique<TEmailMsgEditorThread>(this, aHub);
}

bool TEmailMsgEditorPanel::ReadyToSend() const {
    const TMailAccount* account = SelectedAccount();
    return account != nullptr && !account->Config.Address.isEmpty() && FRows.HasToAddress();
}

void TEmailMsgEditorPanel::Delivered(bool aKept) {
    qCDebug(lcComposer).noquote() << "sent" << FInfo.FSubject
                                  << (aKept ? "and kept it in Sent" : "without a copy in Sent");
    // The message went, but the user must know that no copy of it is kept.
    if (!aKept)
        ShowStatusError(2);
    // True in both cases: a missing copy in Sent does not make the send a failure.
    Q_EMIT SendFinished(true);
}

void TEmailMsgEditorPanel::Refused() {
    Q_EMIT SendFinished(false);
}

void TEmailMsgEditorPanel::GetErrorText(int32_t aCode, QString& aText) const {
    switch (aCode) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        // Codes 1 to 5 have consecutive texts, 316 to 320, followed by the code itself: for 4 it
        // is text 319, then text 200 and the 4 in brackets on the next line.
        aText = Text(315 + aCode) + QStringLiteral("\n(") + Text(200) + QStringLiteral(" : ") +
                QString::number(aCode) + u')';
        return;
    case 6:
        aText = Text(322) + QStringLiteral("\n\n") + Text(323);
        return;
    case 7:
        aText = Text(321);
        return;
    default:
        aText.clear();
    }
}

void TEmailMsgEditorPanel::GetErrorCaption(int32_t aCode, QString& aText) const {
    static constexpr int32_t captions[] = {0, 1044, 324, 325, 326, 1044, 327, 1045};
    // The code is the index, so slot 0 is only filler and the range is tested before the table is
    // read: 3 gives text 325, 1 and 5 share 1044, and 0 or 8 gives an empty caption.
    aText = aCode >= 1 && aCode <= 7 ? Text(captions[aCode]) : QString();
}
