/*
 * Builds the editor tab shared by the composers and runs its exchange with the worker. Requests
 * leave through PostToWorker, which holds them until the worker reports ready, and answers return
 * through WorkerAnswer. FInfo holds the message as opened or last collected; ArticleInfo lays the
 * controls' contents over it, and Modified compares the result with FSavedInfo. The outgoing
 * snapshot, the stored ID, the opened message and the arrived settings pass between the threads
 * under FWorkerLock. With a worker running, a message to open waits until the accounts have been
 * answered for.
 */
#include "compose/composer/InternetMsgEditorPanel.h"

#include <algorithm>
#include <utility>

#include <QBuffer>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "broker/hub/DownloadManager.h"
#include "broker/stores/HubContacts.h"
#include "compose/composer/ComposerLog.h"
#include "compose/composer/ComposerMessages.h"
#include "compose/composer/MsgEditorThread.h"
#include "compose/composer/DragDropListView.h"
#include "compose/composer/MailComposerStore.h"
#include "compose/composer/ReplyBuilder.h"
#include "compose/composer/SpellCheckFrm.h"
#include "compose/editor/EditorPictures.h"
#include "compose/editor/LiveSpelling.h"
#include "compose/editor/MsgEditorPanel.h"
#include "compose/editor/SyntaxRichEdit.h"
#include "core/tables/ExtensionContentTypes.h"
#include "core/text/DateTime.h"
#include "i18n/TranslationsEx.h"
#include "mail/dialogs/MailSettingsNotice.h"
#include "mail/dialogs/SelectContactDlg.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "platform/gui/GuiHelpers.h"
#include "ui/ProgressPanel.h"
#include "shell/PageKinds.h"
#include "storage/contacts/ContactsStoreMessages.h"
#include "storage/contacts/VCard.h"
#include "storage/messages/Article.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// Picks the unit by size: 1000 gives 1000 B, 1536 gives 1.5 KB and 1048576 gives 1.0 MB.
QString SizeText(qint64 aBytes) {
    if (aBytes < 1024)
        return QStringLiteral("%1 B").arg(aBytes);
    if (aBytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(QString::number(static_cast<double>(aBytes) / 1024.0, 'f', 1));
    return QStringLiteral("%1 MB").arg(
        QString::number(static_cast<double>(aBytes) / (1024.0 * 1024.0), 'f', 1));
}

// The captions of the base's rows: From, Subject, Attachments.
constexpr int32_t BaseRowCaptions[] = {92, 98, 102};

// A stored message's HTML without the signature block its composer put at the end of the body, so
// that editing it again does not repeat the signature.
QString WithoutSignatureBlock(const QString& aHTML) {
    // Finds the marker, then the last opening div before it, then the last closing body tag, and
    // cuts from the div up to that tag. If the marker, the div or the closing tag is absent, or
    // the body ends before the marker, the HTML comes back whole. A body of Hi followed by a
    // signature block with Bye keeps Hi alone.
    const qsizetype mark = aHTML.indexOf(QStringLiteral("id='MsgSig'"));
    const qsizetype start = mark < 0 ? -1 : aHTML.lastIndexOf(QStringLiteral("<div"), mark);
    const qsizetype end = aHTML.lastIndexOf(QStringLiteral("</body>"), -1, Qt::CaseInsensitive);
    if (start < 0 || end < mark)
        return aHTML;
    return aHTML.left(start) + aHTML.mid(end);
}

} // namespace

TInternetMsgEditorPanel::TInternetMsgEditorPanel(QWidget* aParent) : TTabContentsPanel(aParent) {
    FInfo.FEditorAction = TArticleInfo::ActionNew;
    // The notice outlives the tabs and may fire while this one is waiting to be destroyed, hence
    // the test before anything is reloaded.
    connect(&TMailSettingsNotice::Global(), &TMailSettingsNotice::Stored, this, [this] {
        if (!WaitingDestruction())
            ReloadMailSettings();
    });
}

// The derived part is already gone when this runs, so the call names this class's version
// outright. Running it after an earlier DestroyObjects is fine: StopWorker returns without a
// worker, and the deleted pointers are null by then.
TInternetMsgEditorPanel::~TInternetMsgEditorPanel() {
    TInternetMsgEditorPanel::DestroyObjects();
}

// Null when no manager is set or when the access object is of another type, so code that calls
// into the hub tests the result first.
TDownloadManager* TInternetMsgEditorPanel::Hub() const {
    return dynamic_cast<TDownloadManager*>(DownloadManager());
}

// The order of the steps matters. The receiver comes before StartWorker, which refuses to run
// without it, and the contents come before any answer, since WorkerAnswer drops what arrives while
// FContents is null. The controls are filled from FInfo before the worker starts, so the saved
// state is set by the time real accounts and signatures come in.
void TInternetMsgEditorPanel::CreateObjects() {
    TTabContentsPanel::CreateObjects();
    FReceiver = std::make_unique<plat::TMessageReceiver>(
        [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
            return WorkerAnswer(aMsg, aWParam, aLParam);
        });
    FWindowHandle = FReceiver->Handle();
    FContents = new QWidget(this);
    auto* layout = new QVBoxLayout(FContents);
    layout->setContentsMargins(3, 2, 3, 3);
    layout->setSpacing(3);

    auto* bar = new QHBoxLayout();
    FSendBtn = new QToolButton(FContents);
    FSendBtn->setObjectName(QStringLiteral("SendBtn"));
    FSaveDraftBtn = new QToolButton(FContents);
    FSaveDraftBtn->setObjectName(QStringLiteral("SaveDraftBtn"));
    FSaveTemplateBtn = new QToolButton(FContents);
    FSaveTemplateBtn->setObjectName(QStringLiteral("SaveTemplateBtn"));
    FSaveFileBtn = new QToolButton(FContents);
    FSaveFileBtn->setObjectName(QStringLiteral("SaveFileBtn"));
    for (QToolButton* button : {FSendBtn, FSaveDraftBtn, FSaveTemplateBtn, FSaveFileBtn}) {
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(button);
    }
    bar->addStretch();
    layout->addLayout(bar);
    connect(FSendBtn, &QToolButton::clicked, this, [this] { static_cast<void>(DoSend()); });
    connect(FSaveDraftBtn, &QToolButton::clicked, this, [this] { static_cast<void>(DoSaveDraft()); });
    connect(FSaveTemplateBtn, &QToolButton::clicked, this, [this] { static_cast<void>(DoSaveTemplate()); });
    connect(FSaveFileBtn, &QToolButton::clicked, this, [this] { static_cast<void>(DoSaveFile()); });

    layout->addLayout(CreateHeader(FContents));

    FBody = new TMsgEditorPanel(FContents);
    FEditor = FBody->Editor();
    FBody->SetShowSigSelector(true);
    // Pictures travel as parts of the message.
    FBody->SetAcceptsPictures(true);
    connect(FBody, &TMsgEditorPanel::SpellCheckRequested, this, [this] { CheckSpelling(); });
    connect(FBody->SignaturesCb(), &QComboBox::currentIndexChanged, this, [this] {
        qCDebug(lcComposer).noquote() << "chose the signature" << FBody->SignaturesCb()->currentText();
    });
    layout->addWidget(FBody, 1);

    UpdateTranslation();
    FContents->show();
    // There is no real event yet; null skips the base class's handler and just lays the contents
    // over the panel.
    resizeEvent(nullptr);
    // Empty lists for now; the real ones come with the AccountsLoaded answer and are filled in by
    // ShowMailSettings.
    FillMailSettings({});
    ShowArticleInfo();
    StartSpelling();
    StartWorker();
    // A tab opened for the program's parameters reads them once its page has set it up.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!WaitingDestruction() && DefaultTask() == PageTask::ReadParameters)
                CheckParameters();
        },
        Qt::QueuedConnection);
}

QGridLayout* TInternetMsgEditorPanel::CreateHeader(QWidget* aParent) {
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    FHeaderGrid = grid;
    // The derived class puts its rows first and returns the number of the next free one. With 4
    // returned, From goes to row 4, Subject to row 5 and the attachments to row 6. The number is
    // kept because UpdateTranslation finds the labels by their grid position.
    const int row = CreateOwnRows(grid, aParent);
    FFirstBaseRow = row;

    FFromCb = new QComboBox(aParent);
    FFromCb->setObjectName(QStringLiteral("FromCb"));
    // An index below 0 means no entry is current and leaves the account as it was.
    // FillMailSettings and SelectAccount block this signal, so refilling the list neither changes
    // the account by accident nor replaces a signature. A stored message being edited keeps its
    // signature when the sender changes.
    connect(FFromCb, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (aIndex < 0)
            return;
        FAccountID = FFromCb->itemData(aIndex).toInt();
        if (TakesSenderSignature())
            ShowSignature(NewMessageSignatureID());
    });
    // The label has no text yet; UpdateTranslation captions it once the whole header stands.
    grid->addWidget(new QLabel(aParent), row, 0);
    grid->addWidget(FFromCb, row, 1);

    FSubjectEdt = new QLineEdit(aParent);
    FSubjectEdt->setObjectName(QStringLiteral("SubjectEdt"));
    grid->addWidget(new QLabel(aParent), row + 1, 0);
    grid->addWidget(FSubjectEdt, row + 1, 1);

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
    FAddContactBtn = new QToolButton(aParent);
    FAddContactBtn->setObjectName(QStringLiteral("AddContactBtn"));
    FAddContactBtn->setAutoRaise(true);
    FAddContactBtn->setText(QStringLiteral("@"));
    connect(FAddContactBtn, &QToolButton::clicked, this, [this] { PickVCard(); });
    auto* attachmentButtons = new QVBoxLayout();
    attachmentButtons->setSpacing(2);
    attachmentButtons->addWidget(FAddAttachmentBtn);
    attachmentButtons->addWidget(FAddContactBtn);
    attachmentButtons->addStretch();
    attachments->addWidget(FAttachmentsLV, 1);
    attachments->addLayout(attachmentButtons);
    grid->addWidget(new QLabel(aParent), row + 2, 0, Qt::AlignTop);
    grid->addLayout(attachments, row + 2, 1);
    return grid;
}

// Delete in the attachment list removes the selected attachments. Returning true ends the key's
// handling here; all other events go on to the base class.
bool TInternetMsgEditorPanel::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched == FAttachmentsLV && aEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_Delete) {
        DeleteSelectedAttachments();
        return true;
    }
    return TTabContentsPanel::eventFilter(aWatched, aEvent);
}

// The worker goes first, because its thread reads this panel's data and answers to its receiver.
// After that no answer can be on its way from a running worker when the receiver and the widgets
// are deleted.
void TInternetMsgEditorPanel::DestroyObjects() {
    StopWorker();
    FWindowHandle = 0;
    FReceiver.reset();
    // The body panel and its editor are children of the contents and are deleted with them, which
    // is why their pointers are cleared below.
    delete FContents.data();
    delete FProgressPanel;
    FProgressPanel = nullptr;
    FBody = nullptr;
    FEditor = nullptr;
}

void TInternetMsgEditorPanel::resizeEvent(QResizeEvent* aEvent) {
    if (aEvent != nullptr)
        TTabContentsPanel::resizeEvent(aEvent);
    // A resize can come before CreateObjects has made the contents or after DestroyObjects has
    // deleted them.
    if (FContents == nullptr)
        return;
    FContents->setGeometry(rect());
    LogAttachmentListPlace();
}

void TInternetMsgEditorPanel::showEvent(QShowEvent* aEvent) {
    TTabContentsPanel::showEvent(aEvent);
    LogAttachmentListPlace();
}

void TInternetMsgEditorPanel::LogAttachmentListPlace() {
    // The places are told once the composer takes input: its lists and message are in.
    const bool ready = !FOpening && (FWorker == nullptr || FAccountsLoaded);
    // Without a worker there are no accounts to wait for, so the composer counts as ready at once.
    // The logging is queued, so positions are read after the current event is done, and the
    // pointer is tested again inside because the widgets may be gone by then.
    if (ready && isVisible() && lcComposer().isDebugEnabled())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (FAttachmentsLV == nullptr)
                    return;
                const QPoint centre = FAttachmentsLV->mapToGlobal(FAttachmentsLV->rect().center());
                qCDebug(lcComposer).noquote() << "attachment list at" << centre.x() << centre.y();
                const QPoint body = FEditor->mapToGlobal(FEditor->rect().center());
                qCDebug(lcComposer).noquote() << "message editor at" << body.x() << body.y();
                for (const QToolButton* button :
                     {FSaveDraftBtn, FSaveTemplateBtn, FSaveFileBtn, FAddContactBtn,
                      FBody->findChild<QToolButton*>(QStringLiteral("BoldBtn")),
                      FBody->findChild<QToolButton*>(QStringLiteral("InsertPictureBtn")),
                      FBody->findChild<QToolButton*>(QStringLiteral("InsertLinkBtn"))}) {
                    const QPoint place = button->mapToGlobal(button->rect().center());
                    qCDebug(lcComposer).noquote()
                        << "button" << button->objectName() << "at" << place.x() << place.y();
                }
                const QPoint draft = FSaveDraftBtn->mapToGlobal(FSaveDraftBtn->rect().center());
                qCDebug(lcComposer).noquote() << "save draft button at" << draft.x() << draft.y();
                const QComboBox* signatures = FBody->SignaturesCb();
                const QPoint signature = signatures->mapToGlobal(signatures->rect().center());
                qCDebug(lcComposer).noquote() << "signature selector at" << signature.x() << signature.y();
                LogOwnPlaces();
            },
            Qt::QueuedConnection);
}

void TInternetMsgEditorPanel::UpdateTranslation() {
    if (FContents == nullptr)
        return;
    // The mnemonic lets the keyboard reach Send.
    FSendBtn->setText(u'&' + Text(192));
    FSendBtn->setToolTip(Text(192));
    FSaveDraftBtn->setText(Text(190));
    FSaveDraftBtn->setToolTip(Text(190));
    FSaveTemplateBtn->setText(Text(191));
    FSaveTemplateBtn->setToolTip(Text(191));
    FSaveFileBtn->setText(Text(189));
    FSaveFileBtn->setToolTip(Text(189));
    FAddAttachmentBtn->setToolTip(Text(193));
    FAddContactBtn->setToolTip(Text(194));
    // The label in grid row FFirstBaseRow + i takes the caption at index i, so the array must keep
    // the order in which CreateHeader adds the rows. With a first row of 4, the label in row 5
    // gets text 98.
    for (int i = 0; i < 3; ++i)
        if (auto* label = qobject_cast<QLabel*>(FHeaderGrid->itemAtPosition(FFirstBaseRow + i, 0)->widget()))
            label->setText(Text(BaseRowCaptions[i]));
    FBody->UpdateTranslation();
    UpdateOwnTranslation();
}

// The hub may be set before or after CreateObjects. Set before, this returns early and
// CreateObjects starts the worker; set after, the worker is started here. StartWorker leaves a
// running worker alone, so a repeated call does not make a second one.
void TInternetMsgEditorPanel::SetDownloadManager(THubAccess* aValue) {
    TTabContentsPanel::SetDownloadManager(aValue);
    if (FContents == nullptr || aValue == nullptr)
        return;
    StartSpelling();
    StartWorker();
}

void TInternetMsgEditorPanel::SetFocusedComponent() {
    QWidget* empty = FirstEmptyControl();
    if (empty != nullptr)
        empty->setFocus();
    else if (FEditor != nullptr)
        FEditor->setFocus();
}

void TInternetMsgEditorPanel::StartSpelling() {
    if (FBody != nullptr)
        FBody->SetDownloadManager(Hub());
}

void TInternetMsgEditorPanel::CheckSpelling() {
    TLiveSpelling* spelling = FBody != nullptr ? FBody->Spelling() : nullptr;
    if (spelling == nullptr)
        return;
    TSpellCheckFrm dialog(*FEditor, *spelling, this);
    // When ShowWordFrom finds nothing to show, the dialog is not run and the closing note appears
    // straight away. An accepted dialog ends with the same note, while any other way of leaving it
    // ends silently.
    if (!dialog.ShowWordFrom(0) || dialog.exec() == QDialog::Accepted)
        ShowInfoMessageBox(this, Text(1032), Text(46));
}

// Looks at the action alone. Where a signature already chosen must survive, as in ShowMailSettings
// and ShowArticleInfo, the caller also tests that FSignatureID is 0.
bool TInternetMsgEditorPanel::TakesSenderSignature() const {
    return FInfo.FEditorAction == TArticleInfo::ActionNew ||
           FInfo.FEditorAction == TArticleInfo::ActionReply ||
           FInfo.FEditorAction == TArticleInfo::ActionForward;
}

// The lists come back with the AccountsLoaded answer. If the worker is not ready yet, the request
// waits in FWaiting with the others.
void TInternetMsgEditorPanel::ReloadMailSettings() {
    if (FContents != nullptr)
        static_cast<void>(PostToWorker(ComposerMsg::LoadAccounts));
}

// Stores the lists without touching a widget; ShowMailSettings takes them out when AccountsLoaded
// arrives.
void TInternetMsgEditorPanel::SetMailSettings(TComposerMailSettings aSettings) {
    const std::lock_guard lock(FWorkerLock);
    FArrivedSettings = std::move(aSettings);
}

void TInternetMsgEditorPanel::ShowMailSettings() {
    TComposerMailSettings settings;
    {
        // The lock covers the move alone, so the worker is not held up while the widgets are
        // refilled.
        const std::lock_guard lock(FWorkerLock);
        settings = std::move(FArrivedSettings);
    }
    // What the lists bring is no change of the user's. A new message, reply or forward starts with
    // its sender's signature, a stored one with its own; a chosen one stays chosen while it exists.
    const bool unchanged = !Modified();
    // Read before FillMailSettings rebuilds the selector. -1 means nothing chosen yet and turns
    // into the sender's signature below. On the first load a new message with signature 0 gives
    // -1, a draft with signature 0 gives 0 and so stays without one, and on a later reload the
    // selector's present choice is carried over.
    const int32_t chosen = FAccountsLoaded                                     ? FBody->SelectedSignatureID()
                           : TakesSenderSignature() && FInfo.FSignatureID == 0 ? -1
                                                                               : FInfo.FSignatureID;
    FillMailSettings(settings);
    ShowSignature(chosen < 0 ? NewMessageSignatureID() : chosen);
    if (unchanged)
        MarkSaved();
    FAccountsLoaded = true;
    // The selector's first entry is not a signature, hence the count less one.
    qCDebug(lcComposer).noquote() << "shows" << FBody->SignaturesCb()->count() - 1 << "signatures and"
                                  << FFromCb->count() << "accounts";
    RunPendingOpen();
    Q_EMIT AccountsShown();
    LogAttachmentListPlace();
}

void TInternetMsgEditorPanel::FillMailSettings(const TComposerMailSettings& aSettings) {
    static_cast<void>(FBody->CopyFromSignatureInfoArray(aSettings.Signatures));
    FAccounts = aSettings.Accounts;
    // Deleted accounts go before the choice is made, so none of them can become the sender. If
    // FAccountID still names one, SelectAccount falls back to the first entry left.
    std::erase_if(FAccounts, [](const TMailAccount& aAccount) { return aAccount.Config.Deleted; });
    int32_t chosen = FAccountID;
    // With no sender chosen, the first account is taken and a default account replaces it. For the
    // IDs 3, 5 and 7 with 5 as the default, chosen goes from 0 to 3, then to 5, and stays there.
    if (chosen <= 0)
        for (const TMailAccount& account : FAccounts)
            if (account.DefaultCfg || chosen <= 0)
                chosen = account.Config.ID;
    // Clearing and adding entries changes the current index, and without the block each change
    // would write a passing choice into FAccountID.
    const QSignalBlocker block(FFromCb);
    FFromCb->clear();
    for (const TMailAccount& account : FAccounts) {
        const QString& address = account.Config.Address;
        const QString& name = account.Config.Name;
        FFromCb->addItem(name.isEmpty() ? address : QStringLiteral("%1 <%2>").arg(name, address),
                         account.Config.ID);
    }
    SelectAccount(chosen);
}

bool TInternetMsgEditorPanel::OpenStoredMessage(int32_t aAction, int32_t aMessageID) {
    if (FContents == nullptr ||
        !PostToWorker(ComposerMsg::OpenMessage, static_cast<plat::WPARAM>(aMessageID)))
        return false;
    // The worker's answer carries the message ID and how to open it but not the action, so the
    // action is kept here for OpenedMessageArrived.
    FOpeningAction = aAction;
    SetOpening(true);
    return true;
}

// Takes the message over and keeps it until OpenedMessageArrived moves it out. The worker must
// call this before it posts OpenMessage.
void TInternetMsgEditorPanel::SetOpenedMessage(std::unique_ptr<TArticle> aMessage, int32_t aAccountID) {
    const std::lock_guard lock(FWorkerLock);
    FOpenedMessage = std::move(aMessage);
    FOpenedAccount = aAccountID;
}

void TInternetMsgEditorPanel::OpenedMessageArrived(int32_t aMessageID, plat::LPARAM aHow) {
    std::unique_ptr<TArticle> message;
    int32_t account = 0;
    {
        const std::lock_guard lock(FWorkerLock);
        message = std::move(FOpenedMessage);
        account = FOpenedAccount;
    }
    // 0 is the worker's sign that the message could not be read. The waiting state has to end here
    // as well, or the contents would stay disabled.
    if (aHow == 0 || message == nullptr) {
        // The composer stays, empty, as for a message that cannot be built.
        qCWarning(lcComposer) << "opens empty: the stored message" << aMessageID << "could not be read";
        SetOpening(false);
        Q_EMIT MessageShown(false);
        return;
    }
    // A template or a sent message is the start of a new message and stays as it is.
    const bool copy = aHow == ComposerMsg::OpenedAsCopy;
    if (copy)
        qCDebug(lcComposer).noquote() << "opens a copy of the stored message" << aMessageID;
    const bool reply = FOpeningAction == ComposeAction::Reply || FOpeningAction == ComposeAction::ReplyAll;
    // A copy goes on with message ID 0, so no stored message is taken for the one being edited.
    // The replied ID is passed for the two reply actions only, which keeps a forward from marking
    // its original as answered. Replying to stored message 42 in a folder other than Draft gives
    // message ID 0 and replied ID 42.
    OpenWhenAccountsIn(FOpeningAction, *message, copy ? 0 : aMessageID, account, reply ? aMessageID : 0);
}

void TInternetMsgEditorPanel::OpenWhenAccountsIn(int32_t aAction, const TArticle& aMessage,
                                                 int32_t aMessageID, int32_t aAccountID, int32_t aRepliedID) {
    auto pending = std::make_unique<TPendingOpen>();
    pending->Action = aAction;
    pending->RepliedID = aRepliedID;
    pending->Message = std::make_unique<TArticle>();
    pending->MessageID = aMessageID;
    pending->AccountID = aAccountID;
    if (!pending->Message->CopyFromArticle(aMessage)) {
        Q_EMIT MessageShown(false);
        return;
    }
    // A message still waiting is replaced, so the last one asked for is the one that opens.
    FPendingOpen = std::move(pending);
    // Without a worker no accounts will ever arrive, so the message then opens at once instead of
    // waiting.
    if (FWorker != nullptr && !FAccountsLoaded) {
        SetOpening(true);
        return;
    }
    RunPendingOpen();
}

void TInternetMsgEditorPanel::RunPendingOpen() {
    // Moving the pointer out empties the field first, so a later reload of the lists does not open
    // the same message over the user's text.
    const std::unique_ptr<TPendingOpen> open = std::move(FPendingOpen);
    if (open == nullptr)
        return;
    const bool opened = FillFromMessage(open->Action, *open->Message, open->MessageID, open->AccountID);
    {
        const std::lock_guard lock(FWorkerLock);
        // Reset to 0 on failure, so that a message written in the empty composer does not mark an
        // older one as answered. HandOn copies the value into the outgoing snapshot.
        FRepliedID = opened ? open->RepliedID : 0;
    }
    if (!opened)
        qCWarning(lcComposer) << "opens empty: no message for the action" << open->Action;
    SetOpening(false);
    Q_EMIT MessageShown(opened);
}

void TInternetMsgEditorPanel::SetOpening(bool aValue) {
    // Opening a stored message may ask for the waiting state twice, once for the read and once for
    // the accounts; the second call changes nothing.
    if (FOpening == aValue)
        return;
    FOpening = aValue;
    // Nothing typed meanwhile is overwritten by the message.
    if (FContents != nullptr)
        FContents->setEnabled(!aValue);
    // While a send is pending the busy status belongs to it, and SendEnded resets it.
    if (!FSendPending)
        SetStatus(aValue ? StatusBusy : StatusIdle);
    if (!aValue)
        LogAttachmentListPlace();
}

void TInternetMsgEditorPanel::ShowSignature(int32_t aSignatureID) {
    if (FBody == nullptr)
        return;
    // Going back to the first entry before the ID is looked up keeps the result from depending on
    // the signature shown before.
    FBody->SignaturesCb()->setCurrentIndex(0);
    FBody->SetSelectedSignatureID(aSignatureID);
}

void TInternetMsgEditorPanel::SelectAccount(int32_t aAccountID) {
    FAccountID = aAccountID;
    if (FFromCb == nullptr)
        return;
    // The index is -1 for an unknown account, and the first entry then becomes the sender with
    // FAccountID following it. While the list is empty the ID asked for is kept, so
    // FillMailSettings can still select it when the accounts arrive.
    const int index = FFromCb->findData(aAccountID);
    const QSignalBlocker block(FFromCb);
    FFromCb->setCurrentIndex(index);
    if (index < 0 && FFromCb->count() > 0) {
        FFromCb->setCurrentIndex(0);
        FAccountID = FFromCb->itemData(0).toInt();
    }
}

// The pointer leads into FAccounts and is good only until FillMailSettings replaces that list.
// Null when the list is empty or has no account with this ID, so callers must test it.
const TMailAccount* TInternetMsgEditorPanel::SelectedAccount() const {
    for (const TMailAccount& account : FAccounts)
        if (account.Config.ID == FAccountID)
            return &account;
    return nullptr;
}

void TInternetMsgEditorPanel::ShowArticleInfo() {
    if (FContents == nullptr)
        return;
    FSubjectEdt->setText(FInfo.FSubject);
    // The HTML wins when the message has both forms; the plain text is shown only without it. The
    // text is copied first because replace changes the string it is called on.
    if (!FInfo.FHTML.isEmpty()) {
        FBody->LoadFromHTML(WithoutSignatureBlock(FInfo.FHTML), false);
        ShowInlinePictures();
    } else
        FEditor->setPlainText(QString(FInfo.FText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    ShowOwnInfo();
    // A new message, reply or forward ends with its sender's signature; a stored one with the one
    // it was written with.
    if (TakesSenderSignature() && FInfo.FSignatureID == 0)
        FInfo.FSignatureID = NewMessageSignatureID();
    ShowSignature(FInfo.FSignatureID);
    ShowAttachments();
    // Comes last, so that filling the controls does not itself count as a change by the user.
    MarkSaved();
}

void TInternetMsgEditorPanel::ShowInlinePictures() {
    QTextDocument* document = FEditor->document();
    int shown = 0;
    for (const TAttachmentItem& picture : FInfo.FRelAttachments) {
        QImage image;
        // Data that Qt cannot read as an image is skipped here, but the part stays in
        // FRelAttachments.
        if (!image.loadFromData(picture.FData))
            continue;
        // The page names its pictures by content ID, so the resource is registered under the same
        // address: a part with the ID logo1 becomes cid:logo1.
        document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("cid:") + picture.FContentID),
                              image);
        ++shown;
    }
    // Laid out again with the pictures the page names.
    if (shown > 0) {
        document->markContentsDirty(0, document->characterCount());
        qCDebug(lcComposer).noquote() << "shows" << shown << "own pictures of" << FInfo.FSubject;
    }
}

void TInternetMsgEditorPanel::MarkSaved() {
    // Attachment changes are tracked by this flag, while the other parts are compared with
    // FSavedInfo. Both are reset together, or Modified would go on reporting a change.
    FInfo.FModifiedAttch = false;
    FSavedInfo = ArticleInfo();
}

void TInternetMsgEditorPanel::ShowAttachments() {
    if (FAttachmentsLV == nullptr)
        return;
    // The list is rebuilt in the order of FInfo.FAttachments, so a row number is also an index
    // into it. DeleteSelectedAttachments depends on that.
    FAttachmentsLV->clear();
    for (const TAttachmentItem& attachment : FInfo.FAttachments)
        FAttachmentsLV->addItem(
            QStringLiteral("%1 (%2)").arg(attachment.FileName(), SizeText(attachment.FData.size())));
}

bool TInternetMsgEditorPanel::AddFileAttachment(const QString& aFilePath) {
    TAttachmentItem item;
    if (!item.LoadFromFile(aFilePath)) {
        qCWarning(lcComposer).noquote() << "could not read the attachment" << aFilePath;
        return false;
    }
    // The type follows from the file's extension alone, with a general binary type for an unknown
    // one. Nothing in FInfo has changed up to here, so a file that could not be read leaves the
    // message as it was.
    item.FContentType = ExtToContentType(item.FileExtension(), QStringLiteral("application/octet-stream"));
    FInfo.FAttachments.append(item);
    FInfo.FModifiedAttch = true;
    ShowAttachments();
    qCDebug(lcComposer).noquote() << "attached" << item.FileName() << "of" << item.FData.size() << "bytes";
    return true;
}

bool TInternetMsgEditorPanel::CheckAttachmentsSize(const QStringList& aFiles) {
    qint64 total = 0;
    for (const QString& file : aFiles)
        total += QFileInfo(file).size();
    // Only the files of this selection are added up, not those already attached. A total below the
    // limit passes without a question; from the limit on, the user decides.
    if (total < LargeAttachmentBytes)
        return true;
    return ShowYesNoMessageBox(this, Text(1663), Text(1663) + QStringLiteral("\n\n") + Text(1664));
}

void TInternetMsgEditorPanel::PickAttachmentFiles() {
    const QStringList files =
        QFileDialog::getOpenFileNames(this, Text(193), QString(), Text(580) + QStringLiteral(" (*)"));
    if (files.isEmpty() || !CheckAttachmentsSize(files))
        return;
    // Anything but a regular file is passed over, and one that cannot be read does not keep the
    // rest from being attached.
    for (const QString& file : files)
        if (QFileInfo(file).isFile())
            static_cast<void>(AddFileAttachment(file));
}

void TInternetMsgEditorPanel::PickVCard() {
    TSelectContactLauncher picker;
    // The contents are tested after the picker has closed, since the tab may have been taken down
    // while it was open.
    if (!picker.Execute(Hub(), this) || picker.VCardID <= 0 || FContents == nullptr)
        return;
    LoadVCard(picker.VCardID, true);
}

void TInternetMsgEditorPanel::LoadVCard(int32_t aVCardID, bool aAsChange) {
    TDownloadManager* hub = Hub();
    if (hub == nullptr || aVCardID <= 0 || !hub->Contacts().Contacts_GetVCard(WindowHandle(), aVCardID))
        return;
    // The card arrives later as CDBM_GOT_VCARD, and VCardArrived is told only whether it was read.
    // The contact and whether the card counts as a user's change are therefore remembered here.
    FVCardID = aVCardID;
    FVCardAsChange = aAsChange;
}

void TInternetMsgEditorPanel::AttachAccountVCard() {
    const TMailAccount* account = SelectedAccount();
    if (FAccountVCardAsked || account == nullptr || account->VCardID <= 0)
        return;
    // Set only once an account with a card was found, so a call made before the accounts are in
    // can be repeated. After that the account's card is not asked for again, even if the sender
    // changes.
    FAccountVCardAsked = true;
    LoadVCard(account->VCardID, false);
}

void TInternetMsgEditorPanel::VCardArrived(bool aRead) {
    TDownloadManager* hub = Hub();
    QString text;
    TVCard card;
    if (!aRead || hub == nullptr || !hub->Contacts().Contacts_CopyVCard(FVCardID, text) || text.isEmpty() ||
        !card.LoadFromString(text)) {
        qCWarning(lcComposer) << "the card of the contact" << FVCardID << "could not be read";
        return;
    }
    TAttachmentItem item;
    // The buffer writes straight into the item's data, so the card needs no further copying once
    // it is saved.
    QBuffer buffer(&item.FData);
    if (!buffer.open(QIODevice::WriteOnly) || !card.SaveToStream(&buffer))
        return;
    const QString name =
        card.PreferredFullName().isEmpty() ? QStringLiteral("vCard") : card.PreferredFullName();
    item.SetFileName(name + QStringLiteral(".vcf"));
    item.FContentType = ExtToContentType(QStringLiteral(".vcf"), QStringLiteral("text/vcard"));
    // Must be worked out before the card is added, because adding it sets the flag that Modified
    // reads. The account's own card then leaves an untouched message untouched, whereas a card the
    // user picked, or one arriving after other changes, leaves the message modified.
    const bool unchanged = !FVCardAsChange && !Modified();
    FInfo.FAttachments.append(item);
    FInfo.FModifiedAttch = true;
    ShowAttachments();
    if (unchanged)
        MarkSaved();
    qCDebug(lcComposer).noquote() << "attached the card" << item.FileName() << "of" << item.FData.size()
                                  << "bytes";
}

void TInternetMsgEditorPanel::DeleteSelectedAttachments() {
    // Runs from the end so that a removal does not shift the rows still to be visited. With rows 1
    // and 3 selected, 3 goes first and 1 still names the same attachment.
    for (int row = FAttachmentsLV->count() - 1; row >= 0; --row) {
        if (!FAttachmentsLV->item(row)->isSelected() || row >= FInfo.FAttachments.size())
            continue;
        FInfo.FAttachments.removeAt(row);
        FInfo.FModifiedAttch = true;
    }
    ShowAttachments();
}

TArticleInfo TInternetMsgEditorPanel::ArticleInfo() const {
    // Starts from FInfo so that values without a control here, such as the ID, the action and the
    // file name, survive. FInfo itself is not changed, which lets Modified call this at any time.
    TArticleInfo info = FInfo;
    if (FContents == nullptr)
        return info;
    info.FSubject = FSubjectEdt->text();
    const TMailAccount* account = SelectedAccount();
    if (account != nullptr) {
        info.FFromAddress = account->Config.Address;
        // A stored message being edited keeps the sender name it was written with if it has one;
        // otherwise the account's name is used. A Reply-To already present is kept in the same
        // way.
        if (info.FEditorAction != TArticleInfo::ActionEdit || info.FFromName.isEmpty())
            info.FFromName = account->Config.Name;
        if (info.FReplyTo.isEmpty())
            info.FReplyTo = account->ReplyTo;
    }
    // A picture stands in the text as one object character, which the plain part goes without.
    info.FText = FEditor->toPlainText().remove(QChar::ObjectReplacementCharacter);
    info.FSignatureID = FBody->SelectedSignatureID();
    const QString signature = FBody->SelectedSignatureContents();
    // The editor's text does not contain the signature, so the plain part gets it here after a
    // blank line, reduced from HTML to text.
    if (!signature.isEmpty())
        info.FText += QStringLiteral("\n\n") + QTextDocumentFragment::fromHtml(signature).toPlainText();
    // An empty body without a signature goes without an HTML part.
    info.FHTML = FBody->SaveToHTML(false);
    // New pictures are added before the filter below runs, so one that the page does not name is
    // dropped again like any other.
    AddNewPictures(info.FRelAttachments);
    // The pictures the page still shows travel with it; those the user took out are dropped.
    info.FRelAttachments.removeIf([&info](const TAttachmentItem& aPicture) {
        return aPicture.FContentID.isEmpty() ||
               !info.FHTML.contains(QStringLiteral("cid:") + aPicture.FContentID, Qt::CaseInsensitive);
    });
    // The derived class comes last and can therefore overrule what was collected here.
    FillOwnInfo(info);
    return info;
}

void TInternetMsgEditorPanel::AddNewPictures(QList<TAttachmentItem>& aPictures) const {
    for (const TEditorPicture& picture : DocumentPictures(*FEditor->document())) {
        // Pictures that came with the message are found in the document as well. Comparing the
        // content IDs without regard to case keeps them from being attached twice.
        const bool known = std::ranges::any_of(aPictures, [&](const TAttachmentItem& aKnown) {
            return aKnown.FContentID.compare(picture.ContentID, Qt::CaseInsensitive) == 0;
        });
        if (known)
            continue;
        TAttachmentItem item;
        QBuffer buffer(&item.FData);
        if (!buffer.open(QIODevice::WriteOnly) || !picture.Image.save(&buffer, "PNG"))
            continue;
        item.FContentID = picture.ContentID;
        item.FContentType = QStringLiteral("image/png");
        // Numbered by the pictures already in the list: with two there, the next becomes
        // picture3.png.
        item.SetFileName(QStringLiteral("picture%1.png").arg(aPictures.size() + 1));
        aPictures.append(item);
    }
}

void TInternetMsgEditorPanel::FillArticleInfo() {
    FInfo = ArticleInfo();
    // The date is that of the hand-over to the worker, in UTC, and is renewed with each one.
    FInfo.FDate = QDateTimeToDateTime(QDateTime::currentDateTimeUtc());
}

bool TInternetMsgEditorPanel::Modified() const {
    const TArticleInfo now = ArticleInfo();
    // The text includes the signature in plain form, so choosing a signature with other words
    // counts as a change too.
    return now.FSubject != FSavedInfo.FSubject || now.FRecipients != FSavedInfo.FRecipients ||
           now.FNewsgroups != FSavedInfo.FNewsgroups || now.FText != FSavedInfo.FText || FInfo.FModifiedAttch;
}

void TInternetMsgEditorPanel::CloseSelf() {
    // Set before closing, so that CanClose lets the tab go without asking about unsaved changes.
    FCloseOverride = true;
    CloseCurrentTab();
}

bool TInternetMsgEditorPanel::CanClose() {
    if (FCloseOverride || FContents == nullptr || !Modified())
        return true;
    QString caption;
    QString text;
    GetErrorCaption(UnsavedQuestionCode(), caption);
    GetErrorText(UnsavedQuestionCode(), text);
    return ShowYesNoMessageBox(this, caption, text);
}

void TInternetMsgEditorPanel::StartWorker() {
    TDownloadManager* hub = Hub();
    // The receiver has to exist because the worker's answers arrive there. If either it or the hub
    // is absent, a later call from CreateObjects or SetDownloadManager starts the worker.
    if (FWorker != nullptr || FReceiver == nullptr || hub == nullptr)
        return;
    FWorker = MakeWorker(*hub);
    FWorker->Start();
}

void TInternetMsgEditorPanel::StopWorker() {
    if (FWorker == nullptr)
        return;
    {
        // A keep that has not been answered is handed to the worker together with its data before
        // the worker is told to end, since waiting requests are dropped below and the panel is
        // going away. The lock is released before the wait, because a worker blocked in
        // CopyOutgoing could otherwise never finish.
        const std::lock_guard lock(FWorkerLock);
        for (const plat::UINT request : FKeepsPending)
            FWorker->KeepBeforeEnd(request, FOutgoing);
    }
    FWorker->Terminate();
    // The quit message wakes a worker that is sitting in its message loop.
    static_cast<void>(plat::PostThreadMessage(FWorker->ThreadID(), plat::WM_QUIT, 0, 0));
    // The object may be released only after its thread has ended.
    static_cast<void>(FWorker->WaitFor());
    FWorker.reset();
    FWorkerReady = false;
    FWaiting.clear();
    FKeepsPending.clear();
}

bool TInternetMsgEditorPanel::PostToWorker(plat::UINT aMsg, plat::WPARAM aWParam) {
    if (FWorker == nullptr)
        return false;
    if (!FWorkerReady) {
        // Held until WorkerReady, since a post to a thread that has no message queue yet would be
        // lost. True therefore means accepted, not delivered.
        FWaiting.emplace_back(aMsg, aWParam);
        return true;
    }
    return plat::PostThreadMessage(FWorker->ThreadID(), aMsg, aWParam, 0);
}

void TInternetMsgEditorPanel::HandOn() {
    // Collected before the lock is taken, as reading the controls needs no protection and may take
    // a while. The worker then uses the snapshot, so typing afterwards does not alter what is sent
    // or saved.
    FillArticleInfo();
    const std::lock_guard lock(FWorkerLock);
    FOutgoing.Info = FInfo;
    FOutgoing.AccountID = FAccountID;
    FOutgoing.Serial = ++FHandOns;
    FOutgoing.RepliedID = FRepliedID;
    FHandedOn = true;
}

bool TInternetMsgEditorPanel::CopyOutgoing(TComposerOutgoing& aOutgoing) const {
    const std::lock_guard lock(FWorkerLock);
    // False until the first hand-over, so the worker cannot mistake an empty snapshot for a
    // message.
    if (!FHandedOn)
        return false;
    aOutgoing = FOutgoing;
    return true;
}

void TInternetMsgEditorPanel::SetStoredID(int32_t aID) {
    const std::lock_guard lock(FWorkerLock);
    // The Saved answer does not carry the new ID to KeepAnswered, which reads it from here.
    FStoredID = aID;
}

bool TInternetMsgEditorPanel::HandOnSend() {
    if (FSendPending)
        return false;
    HandOn();
    // The button, the status and the progress box change only after the request was accepted, so a
    // failed post leaves the composer ready for another try.
    if (!PostToWorker(ComposerMsg::Send)) {
        ShowStatusError(static_cast<int32_t>(ComposerMsg::ErrorSend));
        return false;
    }
    FSendPending = true;
    SetStatus(StatusBusy);
    FSendBtn->setEnabled(false);
    ShowProgress();
    return true;
}

bool TInternetMsgEditorPanel::HandOnKeep(plat::UINT aRequest) {
    HandOn();
    if (PostToWorker(aRequest)) {
        // Noted so that StopWorker can pass the request on if the tab goes before the answer. The
        // same request may stand here twice; KeepAnswered takes one entry off for each answer.
        FKeepsPending.push_back(aRequest);
        return true;
    }
    ShowStatusError(static_cast<int32_t>(aRequest == ComposerMsg::SaveFile       ? ComposerMsg::ErrorFile
                                         : aRequest == ComposerMsg::SaveTemplate ? ComposerMsg::ErrorTemplate
                                                                                 : ComposerMsg::ErrorDraft));
    return false;
}

bool TInternetMsgEditorPanel::ReadyToSendOrSay() {
    if (ReadyToSend())
        return true;
    ShowWarningMessageBox(this, Text(342), Text(343));
    return false;
}

bool TInternetMsgEditorPanel::DoSend() {
    if (FContents == nullptr || SendPending())
        return false;
    if (!ReadyToSendOrSay())
        return false;
    return HandOnSend();
}

// Makes sure first that there is an account to keep the message for, then leaves the rest to the
// worker. True means the request was accepted; DraftSaved tells how it ended.
bool TInternetMsgEditorPanel::DoSaveDraft() {
    return FContents != nullptr && MayKeep() && HandOnKeep(ComposerMsg::SaveDraft);
}

bool TInternetMsgEditorPanel::DoSaveTemplate() {
    return FContents != nullptr && MayKeep() && HandOnKeep(ComposerMsg::SaveTemplate);
}

bool TInternetMsgEditorPanel::DoSaveFile() {
    if (FContents == nullptr)
        return false;
    if (!ReadyToSendOrSay())
        return false;
    TDownloadManager* hub = Hub();
    // The dialog opens in the downloads folder from the settings, or with an empty path when there
    // is no hub.
    QFileDialog dialog(this, Text(189),
                       hub != nullptr ? hub->Settings().Values().Config.DownloadsDir : QString(),
                       Text(648) + QStringLiteral(" (*.eml)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("eml"));
    // The composer asks before replacing, in its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return SaveToFile(dialog.selectedFiles().constFirst());
}

bool TInternetMsgEditorPanel::SaveToFile(const QString& aFileName) {
    // Checked again without a message box, because this can also be called directly with a file
    // name.
    if (FContents == nullptr || aFileName.isEmpty() || !ReadyToSend())
        return false;
    if (QFileInfo::exists(aFileName) &&
        !ShowYesNoMessageBox(this, Text(398), Text(399) + QStringLiteral("\n\n") + Text(400)))
        return false;
    // Has to be set before HandOnKeep, whose snapshot is what brings the name to the worker.
    FInfo.FSaveFileName = aFileName;
    return HandOnKeep(ComposerMsg::SaveFile);
}

void TInternetMsgEditorPanel::KeepAnswered(plat::UINT aRequest, bool aKept) {
    const auto pending = std::ranges::find(FKeepsPending, aRequest);
    // Only one entry is removed, so another request of the same kind still counts as unanswered.
    if (pending != FKeepsPending.end())
        FKeepsPending.erase(pending);
    if (aRequest == ComposerMsg::SaveDraft)
        Q_EMIT DraftSaved(aKept);
    if (!aKept)
        return;
    // Saving to a file neither marks the message as saved nor closes the composer, so unsaved
    // changes are still asked about on closing. A kept draft or template goes on below and closes
    // the tab.
    if (aRequest == ComposerMsg::SaveFile) {
        qCDebug(lcComposer).noquote() << "saved" << FInfo.FSubject << "as the file" << FInfo.FSaveFileName;
        return;
    }
    if (aRequest == ComposerMsg::SaveDraft) {
        {
            const std::lock_guard lock(FWorkerLock);
            // From here on the composer edits the stored draft, so its ID and the edit action go
            // together.
            FInfo.FID = FStoredID;
        }
        FInfo.FEditorAction = TArticleInfo::ActionEdit;
        qCDebug(lcComposer).noquote() << "saved the draft" << FInfo.FSubject << "as" << FInfo.FID;
    } else
        qCDebug(lcComposer).noquote() << "saved the template" << FInfo.FSubject;
    MarkSaved();
    Stored();
    CloseSelf();
}

void TInternetMsgEditorPanel::ShowProgress() {
    // A new box for every send: the old one's button stays "Canceling" once pressed.
    delete FProgressPanel;
    FProgressPanel = new TProgressPanel(this);
    FProgressPanel->setObjectName(QStringLiteral("ProgressPanel"));
    FProgressPanel->AfterCreation();
    FProgressPanel->setFixedSize(309, 59);
    FProgressPanel->SetTitle(Text(ProgressTitle()));
    // The range of 0 to 100 lets the percentage in a Progress answer be used as the position
    // unchanged.
    FProgressPanel->SetMaxPosition(100);
    FProgressPanel->SetPosition(0);
    FProgressPanel->SetOnCancelClick([this](TProgressPanel* /*aSender*/) { CancelSend(); });
    FProgressPanel->Show(true);
    FProgressPanel->raise();
    if (lcComposer().isDebugEnabled()) {
        const QPushButton* cancel = FProgressPanel->CancelButton();
        const QPoint place = cancel->mapToGlobal(cancel->rect().center());
        qCDebug(lcComposer).noquote() << "cancel button at" << place.x() << place.y();
    }
}

void TInternetMsgEditorPanel::CancelSend() {
    if (!FSendPending)
        return;
    // The composer is released at once without waiting for the worker. A failure that arrives
    // later finds FSendPending false, so Refused is not called for a send the user has given up.
    static_cast<void>(PostToWorker(ComposerMsg::Cancel));
    SendEnded();
    qCDebug(lcComposer).noquote() << "cancelled sending" << FInfo.FSubject;
}

void TInternetMsgEditorPanel::SendEnded() {
    FSendPending = false;
    SetStatus(StatusIdle);
    if (FProgressPanel != nullptr)
        FProgressPanel->Hide();
    if (FSendBtn != nullptr)
        FSendBtn->setEnabled(true);
}

plat::LRESULT TInternetMsgEditorPanel::WorkerAnswer(plat::UINT aMsg, plat::WPARAM aWParam,
                                                    plat::LPARAM aLParam) {
    // Answers that were already on their way when the composer was taken down are dropped here.
    if (FContents == nullptr || FWorker == nullptr)
        return 0;
    // No exception may pass from here into the message dispatch that called; it is logged and the
    // answer counts as handled.
    try {
        switch (aMsg) {
        case CDBM_GOT_VCARD:
            VCardArrived(aWParam != 0);
            break;
        case ComposerMsg::WorkerReady: {
            FWorkerReady = true;
            // The lists come first: a message opened meanwhile waits for the sender's address.
            static_cast<void>(plat::PostThreadMessage(FWorker->ThreadID(), ComposerMsg::LoadAccounts, 0, 0));
            // The list is emptied before its requests are posted, and they go out in the order in
            // which they were made, after LoadAccounts.
            const auto waiting = std::exchange(FWaiting, {});
            for (const auto& [request, parameter] : waiting)
                static_cast<void>(plat::PostThreadMessage(FWorker->ThreadID(), request, parameter, 0));
            WorkerStarted();
            break;
        }
        case ComposerMsg::AccountsLoaded:
            ShowMailSettings();
            break;
        case ComposerMsg::OpenMessage:
            OpenedMessageArrived(static_cast<int32_t>(aWParam), aLParam);
            break;
        case ComposerMsg::Sent:
            // The progress box and the button are put back before Delivered runs, so it finds the
            // send finished. Stored follows only if a copy was kept, while the tab closes in
            // either case because the server has taken the message.
            SendEnded();
            Delivered(aLParam != 0);
            if (aLParam != 0)
                Stored();
            CloseSelf();
            break;
        case ComposerMsg::Failed: {
            // The three keep codes each settle their own request, so a failed draft does not end a
            // send that is still running. Any other code counts as the end of a pending send.
            const auto code = static_cast<int32_t>(aWParam);
            if (code == static_cast<int32_t>(ComposerMsg::ErrorDraft))
                KeepAnswered(ComposerMsg::SaveDraft, false);
            else if (code == static_cast<int32_t>(ComposerMsg::ErrorTemplate))
                KeepAnswered(ComposerMsg::SaveTemplate, false);
            else if (code == static_cast<int32_t>(ComposerMsg::ErrorFile))
                KeepAnswered(ComposerMsg::SaveFile, false);
            else if (FSendPending) {
                SendEnded();
                Refused();
            }
            if (code == static_cast<int32_t>(ComposerMsg::ErrorAccounts) && !FAccountsLoaded) {
                // Without accounts a message waiting for them opens without the sender's address.
                FAccountsLoaded = true;
                RunPendingOpen();
                LogAttachmentListPlace();
            }
            ShowStatusError(code);
            break;
        }
        case ComposerMsg::Saved:
            // A value that is neither the file's nor the template's counts as a draft.
            KeepAnswered(aLParam == ComposerMsg::SavedFile       ? ComposerMsg::SaveFile
                         : aLParam == ComposerMsg::SavedTemplate ? ComposerMsg::SaveTemplate
                                                                 : ComposerMsg::SaveDraft,
                         true);
            break;
        case ComposerMsg::Progress:
            SetProgressPct(static_cast<int32_t>(aWParam));
            if (FProgressPanel != nullptr)
                FProgressPanel->SetPosition(static_cast<int>(aWParam));
            break;
        default:
            // Numbers unknown here belong to the derived composer.
            OwnAnswer(aMsg, aWParam, aLParam);
            break;
        }
    } catch (...) {
        plat::LogSwallowedError(lcComposer());
    }
    return 0;
}
