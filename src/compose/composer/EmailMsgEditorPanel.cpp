#include "compose/composer/EmailMsgEditorPanel.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "broker/hub/DownloadManager.h"
#include "broker/settings/HubSettingValues.h"
#include "broker/settings/HubSettings.h"
#include "compose/composer/ComposerLog.h"
#include "compose/composer/DragDropListView.h"
#include "compose/composer/MailComposerStore.h"
#include "compose/composer/MailSendRequest.h"
#include "compose/composer/MailToAddress.h"
#include "compose/composer/ReplyBuilder.h"
#include "compose/composer/SpellCheckFrm.h"
#include "compose/editor/LiveSpelling.h"
#include "compose/editor/SyntaxRichEdit.h"
#include "core/tables/ExtensionContentTypes.h"
#include "core/text/DateTime.h"
#include "i18n/TranslationsEx.h"
#include "platform/gui/GuiHelpers.h"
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

QString SizeText(qint64 aBytes) {
    if (aBytes < 1024)
        return QStringLiteral("%1 B").arg(aBytes);
    if (aBytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(QString::number(static_cast<double>(aBytes) / 1024.0, 'f', 1));
    return QStringLiteral("%1 MB").arg(
        QString::number(static_cast<double>(aBytes) / (1024.0 * 1024.0), 'f', 1));
}

// The address list of the recipients of one kind, for the log.
QString AddressesOf(const QList<TRecipientItem>& aRecipients, int32_t aKind) {
    QStringList addresses;
    for (const TRecipientItem& recipient : aRecipients)
        if (recipient.FKind == aKind)
            addresses.append(recipient.FAddress);
    return addresses.join(u',');
}

constexpr int ColumnKind = 0;
constexpr int ColumnAddress = 1;
constexpr int ColumnName = 2;

// The sender's address of an account: its own address, else its outgoing login.
QString AccountAddress(const TMailAccount& aAccount) {
    return aAccount.Config.Address;
}

} // namespace

TEmailMsgEditorPanel::TEmailMsgEditorPanel(QWidget* aParent) : TTabContentsPanel(aParent) {
    FInfo.FEditorAction = TArticleInfo::ActionNew;
}

TEmailMsgEditorPanel::~TEmailMsgEditorPanel() {
    DestroyObjects();
}

TDownloadManager* TEmailMsgEditorPanel::Hub() const {
    return dynamic_cast<TDownloadManager*>(DownloadManager());
}

void TEmailMsgEditorPanel::CreateObjects() {
    TTabContentsPanel::CreateObjects();
    FContents = new QWidget(this);
    auto* layout = new QVBoxLayout(FContents);
    layout->setContentsMargins(3, 2, 3, 3);
    layout->setSpacing(3);

    auto* bar = new QHBoxLayout();
    FSendBtn = new QToolButton(FContents);
    FSendBtn->setObjectName(QStringLiteral("SendBtn"));
    FSaveDraftBtn = new QToolButton(FContents);
    FSaveDraftBtn->setObjectName(QStringLiteral("SaveDraftBtn"));
    FSpellCheckBtn = new QToolButton(FContents);
    FSpellCheckBtn->setObjectName(QStringLiteral("SpellCheckBtn"));
    // Until the checker has a dictionary there is nothing to walk through.
    FSpellCheckBtn->setEnabled(false);
    for (QToolButton* button : {FSendBtn, FSaveDraftBtn, FSpellCheckBtn}) {
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(button);
    }
    bar->addStretch();
    layout->addLayout(bar);
    connect(FSendBtn, &QToolButton::clicked, this, [this] { static_cast<void>(DoSend()); });
    connect(FSaveDraftBtn, &QToolButton::clicked, this, [this] { static_cast<void>(DoSaveDraft()); });
    connect(FSpellCheckBtn, &QToolButton::clicked, this, [this] { CheckSpelling(); });

    layout->addLayout(CreateHeader(FContents));

    FEditor = new TSyntaxRichEdit(FContents);
    FEditor->setObjectName(QStringLiteral("MsgEditor"));
    layout->addWidget(FEditor, 1);

    UpdateTranslation();
    FContents->show();
    resizeEvent(nullptr);
    LoadAccounts();
    ShowArticleInfo();
    StartSpelling();
}

QGridLayout* TEmailMsgEditorPanel::CreateHeader(QWidget* aParent) {
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    FHeaderGrid = grid;

    FAddressTbl = new QTableWidget(0, 3, aParent);
    FAddressTbl->setObjectName(QStringLiteral("AddressTbl"));
    FAddressTbl->verticalHeader()->hide();
    FAddressTbl->horizontalHeader()->setSectionResizeMode(ColumnKind, QHeaderView::Fixed);
    FAddressTbl->horizontalHeader()->setSectionResizeMode(ColumnAddress, QHeaderView::Stretch);
    FAddressTbl->horizontalHeader()->setSectionResizeMode(ColumnName, QHeaderView::Stretch);
    FAddressTbl->setColumnWidth(ColumnKind, 90);
    FAddressTbl->setSelectionMode(QAbstractItemView::SingleSelection);
    FAddressTbl->setFixedHeight(FAddressTbl->horizontalHeader()->sizeHint().height() +
                                4 * FAddressTbl->verticalHeader()->defaultSectionSize() + 4);
    connect(FAddressTbl, &QTableWidget::cellChanged, this, &TEmailMsgEditorPanel::RecipientEdited);
    grid->addWidget(new QLabel(aParent), 0, 0, Qt::AlignTop);
    grid->addWidget(FAddressTbl, 0, 1);

    FFromCb = new QComboBox(aParent);
    FFromCb->setObjectName(QStringLiteral("FromCb"));
    connect(FFromCb, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (aIndex >= 0)
            FAccountID = FFromCb->itemData(aIndex).toInt();
    });
    grid->addWidget(new QLabel(aParent), 1, 0);
    grid->addWidget(FFromCb, 1, 1);

    FSubjectEdt = new QLineEdit(aParent);
    FSubjectEdt->setObjectName(QStringLiteral("SubjectEdt"));
    grid->addWidget(new QLabel(aParent), 2, 0);
    grid->addWidget(FSubjectEdt, 2, 1);

    auto* attachments = new QHBoxLayout();
    FAttachmentsLV = new TDragDropListView(aParent);
    FAttachmentsLV->setObjectName(QStringLiteral("AttachmentsLV"));
    FAttachmentsLV->setViewMode(QListView::IconMode);
    FAttachmentsLV->setFlow(QListView::LeftToRight);
    FAttachmentsLV->setWrapping(true);
    FAttachmentsLV->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FAttachmentsLV->setFixedHeight(72);
    FAttachmentsLV->SetAcceptFileDrop(true);
    FAttachmentsLV->setContextMenuPolicy(Qt::CustomContextMenu);
    FAttachmentsLV->installEventFilter(this);
    connect(FAttachmentsLV, &TDragDropListView::FileDropped, this,
            [this](const QString& aPath) { static_cast<void>(AddFileAttachment(aPath)); });
    connect(FAttachmentsLV, &QWidget::customContextMenuRequested, this, [this](const QPoint& aPos) {
        if (FAttachmentsLV->selectedItems().isEmpty())
            return;
        QMenu menu(this);
        menu.addAction(Text(675), this, [this] { DeleteSelectedAttachments(); });
        menu.exec(FAttachmentsLV->viewport()->mapToGlobal(aPos));
    });
    FAddAttachmentBtn = new QToolButton(aParent);
    FAddAttachmentBtn->setObjectName(QStringLiteral("AddAttachmentBtn"));
    FAddAttachmentBtn->setAutoRaise(true);
    FAddAttachmentBtn->setText(QStringLiteral("+"));
    connect(FAddAttachmentBtn, &QToolButton::clicked, this, [this] { PickAttachmentFiles(); });
    attachments->addWidget(FAttachmentsLV, 1);
    attachments->addWidget(FAddAttachmentBtn, 0, Qt::AlignTop);
    grid->addWidget(new QLabel(aParent), 3, 0, Qt::AlignTop);
    grid->addLayout(attachments, 3, 1);
    return grid;
}

bool TEmailMsgEditorPanel::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched == FAttachmentsLV && aEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_Delete) {
        DeleteSelectedAttachments();
        return true;
    }
    return TTabContentsPanel::eventFilter(aWatched, aEvent);
}

void TEmailMsgEditorPanel::DestroyObjects() {
    ReleaseRequest();
    delete FContents.data();
    FSpelling = nullptr;
    FEditor = nullptr;
}

void TEmailMsgEditorPanel::resizeEvent(QResizeEvent* aEvent) {
    if (aEvent != nullptr)
        TTabContentsPanel::resizeEvent(aEvent);
    if (FContents == nullptr)
        return;
    FContents->setGeometry(rect());
    if (isVisible() && lcComposer().isDebugEnabled())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (FAttachmentsLV == nullptr)
                    return;
                const QPoint centre = FAttachmentsLV->mapToGlobal(FAttachmentsLV->rect().center());
                qCDebug(lcComposer).noquote() << "attachment list at" << centre.x() << centre.y();
            },
            Qt::QueuedConnection);
}

void TEmailMsgEditorPanel::UpdateTranslation() {
    if (FContents == nullptr)
        return;
    // The mnemonics let the keyboard reach both buttons.
    FSendBtn->setText(u'&' + Text(192));
    FSendBtn->setToolTip(Text(192));
    FSaveDraftBtn->setText(Text(190));
    FSaveDraftBtn->setToolTip(Text(190));
    FSpellCheckBtn->setText(Text(1032));
    FSpellCheckBtn->setToolTip(Text(1032));
    FAddAttachmentBtn->setToolTip(Text(193));
    FAddressTbl->setHorizontalHeaderLabels({QString(), Text(108), Text(104)});
    const int32_t captions[] = {93, 92, 98, 102};
    for (int row = 0; row < 4; ++row)
        if (auto* label = qobject_cast<QLabel*>(FHeaderGrid->itemAtPosition(row, 0)->widget()))
            label->setText(Text(captions[row]));
    ShowRecipients();
}

void TEmailMsgEditorPanel::SetDownloadManager(THubAccess* aValue) {
    TTabContentsPanel::SetDownloadManager(aValue);
    if (FContents == nullptr || aValue == nullptr)
        return;
    LoadAccounts();
    StartSpelling();
}

void TEmailMsgEditorPanel::SetFocusedComponent() {
    if (FAddressTbl != nullptr && !FRows.HasToAddress())
        FAddressTbl->setFocus();
    else if (FEditor != nullptr)
        FEditor->setFocus();
}

void TEmailMsgEditorPanel::StartSpelling() {
    TDownloadManager* hub = Hub();
    if (FSpelling != nullptr || FEditor == nullptr || hub == nullptr)
        return;
    const QString language = hub->GetDefaultDicLanguage();
    if (language.isEmpty())
        return;
    FSpelling = new TLiveSpelling(*FEditor, hub->SpellingQueue(), language);
    FSpellCheckBtn->setEnabled(true);
}

void TEmailMsgEditorPanel::CheckSpelling() {
    if (FSpelling == nullptr || FEditor == nullptr)
        return;
    TSpellCheckFrm dialog(*FEditor, *FSpelling, this);
    if (!dialog.ShowWordFrom(0) || dialog.exec() == QDialog::Accepted)
        ShowInfoMessageBox(this, Text(1032), Text(46));
}

void TEmailMsgEditorPanel::LoadAccounts() {
    TDownloadManager* hub = Hub();
    FAccounts.clear();
    if (hub == nullptr || !MailComposerStore::Accounts(*hub, FAccounts))
        qCWarning(lcComposer) << "the mail accounts could not be read";
    std::erase_if(FAccounts, [](const TMailAccount& aAccount) { return aAccount.Config.Deleted; });
    int32_t chosen = FAccountID;
    if (chosen <= 0)
        for (const TMailAccount& account : FAccounts)
            if (account.DefaultCfg || chosen <= 0)
                chosen = account.Config.ID;
    const QSignalBlocker block(FFromCb);
    FFromCb->clear();
    for (const TMailAccount& account : FAccounts) {
        const QString address = AccountAddress(account);
        const QString name = account.Config.Name;
        FFromCb->addItem(name.isEmpty() ? address : QStringLiteral("%1 <%2>").arg(name, address),
                         account.Config.ID);
    }
    SelectAccount(chosen);
}

void TEmailMsgEditorPanel::SelectAccount(int32_t aAccountID) {
    FAccountID = aAccountID;
    if (FFromCb == nullptr)
        return;
    const int index = FFromCb->findData(aAccountID);
    const QSignalBlocker block(FFromCb);
    FFromCb->setCurrentIndex(index);
    if (index < 0 && FFromCb->count() > 0) {
        FFromCb->setCurrentIndex(0);
        FAccountID = FFromCb->itemData(0).toInt();
    }
}

const TMailAccount* TEmailMsgEditorPanel::SelectedAccount() const {
    for (const TMailAccount& account : FAccounts)
        if (account.Config.ID == FAccountID)
            return &account;
    return nullptr;
}

bool TEmailMsgEditorPanel::SetMailToURI(const QString& aURI) {
    const TMailToFields fields = ReadMailToAddress(aURI);
    FInfo.Initialize();
    FInfo.FEditorAction = TArticleInfo::ActionNew;
    FInfo.FURI = aURI;
    FInfo.FRecipients = fields.Recipients;
    FInfo.FSubject = fields.Subject;
    FInfo.FText = fields.Body;
    FRows.Clear();
    FRows.Add(fields.Recipients);
    qCDebug(lcComposer).noquote() << "opened for to" << AddressesOf(fields.Recipients, TRecipientItem::KindTo)
                                  << "cc" << AddressesOf(fields.Recipients, TRecipientItem::KindCc) << "bcc"
                                  << AddressesOf(fields.Recipients, TRecipientItem::KindBcc);
    ShowArticleInfo();
    return true;
}

bool TEmailMsgEditorPanel::OpenFromStoredMessage(int32_t aAction, int32_t aMessageID) {
    TDownloadManager* hub = Hub();
    if (hub == nullptr)
        return false;
    TArticle message;
    int32_t signature = 0;
    if (!MailComposerStore::Load(*hub, aMessageID, message, signature))
        return false;
    message.SignatureID = signature;
    return OpenFromMessage(aAction, message, aMessageID, MailComposerStore::MessageAccount(*hub, aMessageID));
}

bool TEmailMsgEditorPanel::OpenFromMessage(int32_t aAction, const TArticle& aMessage, int32_t aMessageID,
                                           int32_t aAccountID) {
    if (aAccountID > 0)
        SelectAccount(aAccountID);
    const TMailAccount* account = SelectedAccount();
    const QString ownAddress = account != nullptr ? AccountAddress(*account) : QString();
    TArticleInfo info;
    TDownloadManager* hub = Hub();
    const THubSettingValues settings = hub != nullptr ? hub->Settings().Values() : THubSettingValues();
    const int32_t received = aAction == ComposeAction::Forward ? settings.EmailForwardOptions
                             : aAction == ComposeAction::Reply || aAction == ComposeAction::ReplyAll
                                 ? settings.EmailReplyOptions
                                 : ReceivedAttachment::None;
    if (!BuildComposerInfo(aAction, aMessage, aMessageID, ownAddress, received, info))
        return false;
    FInfo = info;
    FRows.Clear();
    FRows.Add(FInfo.FRecipients);
    ShowArticleInfo();
    return true;
}

void TEmailMsgEditorPanel::ShowArticleInfo() {
    if (FContents == nullptr)
        return;
    FSubjectEdt->setText(FInfo.FSubject);
    if (!FInfo.FHTML.isEmpty())
        FEditor->setHtml(FInfo.FHTML);
    else
        FEditor->setPlainText(QString(FInfo.FText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    ShowRecipients();
    ShowAttachments();
    FSavedInfo = ArticleInfo();
}

void TEmailMsgEditorPanel::ShowRecipients() {
    if (FAddressTbl == nullptr)
        return;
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
                for (int row = 0; row < FAddressTbl->rowCount(); ++row)
                    if (FAddressTbl->cellWidget(row, ColumnKind) == kind)
                        FRows.SetKind(row, kind->currentData().toInt());
            });
        }
        const QSignalBlocker block(kind);
        kind->setCurrentIndex(kind->findData(rows.at(i).FKind));
        FAddressTbl->setItem(i, ColumnAddress, new QTableWidgetItem(rows.at(i).FAddress));
        FAddressTbl->setItem(i, ColumnName, new QTableWidgetItem(rows.at(i).FName));
    }
    FShowingRows = false;
}

void TEmailMsgEditorPanel::RecipientEdited(int aRow, int aColumn) {
    if (FShowingRows)
        return;
    const QTableWidgetItem* item = FAddressTbl->item(aRow, aColumn);
    const QString text = item != nullptr ? item->text() : QString();
    if (aColumn == ColumnAddress)
        FRows.SetAddressText(aRow, text);
    else if (aColumn == ColumnName)
        FRows.SetName(aRow, text);
    // Rebuilt after the edit has ended: the table is still in the middle of its change.
    QMetaObject::invokeMethod(
        this, [this] { ShowRecipients(); }, Qt::QueuedConnection);
}

void TEmailMsgEditorPanel::ShowAttachments() {
    if (FAttachmentsLV == nullptr)
        return;
    FAttachmentsLV->clear();
    for (const TAttachmentItem& attachment : FInfo.FAttachments)
        FAttachmentsLV->addItem(
            QStringLiteral("%1 (%2)").arg(attachment.FileName(), SizeText(attachment.FData.size())));
}

bool TEmailMsgEditorPanel::AddFileAttachment(const QString& aFilePath) {
    TAttachmentItem item;
    if (!item.LoadFromFile(aFilePath)) {
        qCWarning(lcComposer).noquote() << "could not read the attachment" << aFilePath;
        return false;
    }
    item.FContentType = ExtToContentType(item.FileExtension(), QStringLiteral("application/octet-stream"));
    FInfo.FAttachments.append(item);
    FInfo.FModifiedAttch = true;
    ShowAttachments();
    qCDebug(lcComposer).noquote() << "attached" << item.FileName() << "of" << item.FData.size() << "bytes";
    return true;
}

bool TEmailMsgEditorPanel::CheckAttachmentsSize(const QStringList& aFiles) {
    qint64 total = 0;
    for (const QString& file : aFiles)
        total += QFileInfo(file).size();
    if (total < LargeAttachmentBytes)
        return true;
    return ShowYesNoMessageBox(this, Text(1663), Text(1663) + QStringLiteral("\n\n") + Text(1664));
}

void TEmailMsgEditorPanel::PickAttachmentFiles() {
    const QStringList files =
        QFileDialog::getOpenFileNames(this, Text(193), QString(), Text(580) + QStringLiteral(" (*)"));
    if (files.isEmpty() || !CheckAttachmentsSize(files))
        return;
    for (const QString& file : files)
        if (QFileInfo(file).isFile())
            static_cast<void>(AddFileAttachment(file));
}

void TEmailMsgEditorPanel::DeleteSelectedAttachments() {
    for (int row = FAttachmentsLV->count() - 1; row >= 0; --row) {
        if (!FAttachmentsLV->item(row)->isSelected() || row >= FInfo.FAttachments.size())
            continue;
        FInfo.FAttachments.removeAt(row);
        FInfo.FModifiedAttch = true;
    }
    ShowAttachments();
}

TArticleInfo TEmailMsgEditorPanel::ArticleInfo() const {
    TArticleInfo info = FInfo;
    if (FContents == nullptr)
        return info;
    info.FSubject = FSubjectEdt->text();
    info.FRecipients = FRows.Recipients();
    const TMailAccount* account = SelectedAccount();
    if (account != nullptr) {
        info.FFromAddress = AccountAddress(*account);
        if (info.FEditorAction != TArticleInfo::ActionEdit || info.FFromName.isEmpty())
            info.FFromName = account->Config.Name;
        if (info.FReplyTo.isEmpty())
            info.FReplyTo = account->ReplyTo;
    }
    info.FText = FEditor->toPlainText();
    // A body without any formatting goes as plain text only.
    info.FHTML = FEditor->document()->toPlainText().isEmpty() ? QString() : FEditor->toHtml();
    return info;
}

void TEmailMsgEditorPanel::FillArticleInfo() {
    FInfo = ArticleInfo();
    FInfo.FDate = QDateTimeToDateTime(QDateTime::currentDateTimeUtc());
}

bool TEmailMsgEditorPanel::BuildMessage(TArticle& aMessage) const {
    return aMessage.CopyFromInfo(FInfo, false);
}

bool TEmailMsgEditorPanel::Modified() const {
    const TArticleInfo now = ArticleInfo();
    return now.FSubject != FSavedInfo.FSubject || now.FRecipients != FSavedInfo.FRecipients ||
           now.FText != FSavedInfo.FText || FInfo.FModifiedAttch;
}

bool TEmailMsgEditorPanel::DoSend() {
    if (FAddressTbl == nullptr || FRequest != nullptr)
        return false;
    const TMailAccount* account = SelectedAccount();
    if (account == nullptr || AccountAddress(*account).isEmpty() || !FRows.HasToAddress()) {
        ShowWarningMessageBox(this, Text(342), Text(343));
        return false;
    }
    TDownloadManager* hub = Hub();
    if (hub == nullptr)
        return false;
    FillArticleInfo();
    TArticle message;
    if (!BuildMessage(message)) {
        ShowStatusError(2);
        return false;
    }
    QList<QByteArray> envelope;
    for (const QString& address : message.EnvelopeRecipients())
        envelope.append(address.toUtf8());
    const QPointer<TEmailMsgEditorPanel> self(this);
    FRequest = std::make_unique<TMailSendRequest>(
        hub->GetNextResourceID(),
        [self](uint32_t aID, bool aSent, const QString& aResponse) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, aID, aSent, aResponse] {
                    if (self != nullptr)
                        self->SendDone(aID, aSent, aResponse);
                },
                Qt::QueuedConnection);
        },
        [self](uint32_t, int aPercent) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, aPercent] {
                    if (self != nullptr)
                        self->SetProgressPct(aPercent);
                },
                Qt::QueuedConnection);
        });
    FRequest->SetConfig(account->Config);
    FRequest->SetMessage(AccountAddress(*account).toUtf8(), envelope, message.SaveToSendBytes());
    if (!hub->EMAIL_SendMessage(FRequest.get())) {
        FRequest.reset();
        ShowStatusError(1);
        return false;
    }
    SetStatus(StatusBusy);
    FSendBtn->setEnabled(false);
    qCDebug(lcComposer).noquote() << "sending" << FInfo.FSubject << "to" << envelope.size() << "recipients";
    return true;
}

void TEmailMsgEditorPanel::ReleaseRequest() {
    if (FRequest == nullptr)
        return;
    std::unique_ptr<TMailSendRequest> request = std::move(FRequest);
    if (TDownloadManager* hub = Hub())
        hub->RemoveResourceFromPending(request->ID());
    // Waits for a hub thread that may still be finishing it.
    request->StopThreadUsage(false);
}

void TEmailMsgEditorPanel::SendDone(uint32_t aID, bool aSent, const QString& aResponse) {
    if (FRequest == nullptr || FRequest->ID() != aID)
        return;
    ReleaseRequest();
    SetStatus(StatusIdle);
    FSendBtn->setEnabled(true);
    if (!aSent) {
        qCWarning(lcComposer).noquote() << "the server did not take" << FInfo.FSubject << ":" << aResponse;
        SetResponseText(aResponse);
        ShowStatusError(5);
        Q_EMIT SendFinished(false);
        return;
    }
    TArticle message;
    int32_t sentID = 0;
    TDownloadManager* hub = Hub();
    const bool kept = hub != nullptr && BuildMessage(message) &&
                      MailComposerStore::Store(*hub, FAccountID, TEmailDBThread::FolderSent, message,
                                               FInfo.FSignatureID, sentID);
    qCDebug(lcComposer).noquote() << "sent" << FInfo.FSubject
                                  << (kept ? "and kept it in Sent" : "without a copy in Sent");
    // A draft that was sent leaves the Draft folder.
    if (kept && FInfo.FID > 0 && hub != nullptr)
        static_cast<void>(hub->MessageStores().WithMail(
            false, [&](TEmailDBThread& aStore) { return aStore.DeleteMessage(FInfo.FID, {}); }));
    Q_EMIT SendFinished(true);
    FCloseOverride = true;
    CloseCurrentTab();
}

bool TEmailMsgEditorPanel::DoSaveDraft() {
    TDownloadManager* hub = Hub();
    if (FContents == nullptr || hub == nullptr || FAccountID <= 0)
        return false;
    FillArticleInfo();
    TArticle message;
    int32_t id = FInfo.FID;
    if (!BuildMessage(message) || !MailComposerStore::Store(*hub, FAccountID, TEmailDBThread::FolderDraft,
                                                            message, FInfo.FSignatureID, id)) {
        ShowStatusError(2);
        return false;
    }
    FInfo.FID = id;
    FInfo.FEditorAction = TArticleInfo::ActionEdit;
    FInfo.FModifiedAttch = false;
    FSavedInfo = ArticleInfo();
    qCDebug(lcComposer).noquote() << "saved the draft" << FInfo.FSubject << "as" << id;
    FCloseOverride = true;
    CloseCurrentTab();
    return true;
}

bool TEmailMsgEditorPanel::CanClose() {
    if (FCloseOverride || FContents == nullptr || !Modified())
        return true;
    QString caption;
    QString text;
    GetErrorCaption(6, caption);
    GetErrorText(6, text);
    return ShowYesNoMessageBox(this, caption, text);
}

void TEmailMsgEditorPanel::GetErrorText(int32_t aCode, QString& aText) const {
    switch (aCode) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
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
    aText = aCode >= 1 && aCode <= 7 ? Text(captions[aCode]) : QString();
}
