/*
 * Shows one mail message: header rows, body and attachment tabs, with buttons to print, save and
 * act on it. Bytes or a file go to a parse thread; WorkerParsed takes the article, ShowMessageInfo
 * turns it into FDisplay and fills the widgets from that. LoadBody runs apart from this, since it
 * may have to wait for the hub, and FBodyPending records that it is still owed. CreateObjects must
 * run before anything can load, and DestroyObjects clears the pointers that other methods test for
 * null. Viewers nest for attached messages, and their tabs and links go through the outermost one.
 */
#include "mail/viewer/MessageViewer.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSplitter>
#include <QStringList>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubAccess.h"
#include "broker/stores/HubContacts.h"
#include "core/text/TextHelpers.h"
#include "engine/document/DocumentHubLink.h"
#include "engine/document/PrintJob.h"
#include "engine/view/DocPanel.h"
#include "i18n/TranslationsEx.h"
#include "mail/viewer/AttachmentOpening.h"
#include "mail/viewer/AttachmentSaving.h"
#include "mail/viewer/ExternalPictures.h"
#include "mail/viewer/MailViewLog.h"
#include "mail/viewer/MessageViewerThread.h"
#include "mail/viewer/ViewerTabStrip.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabHeader.h"
#include "shell/BrowserTabPage.h"
#include "shell/PageKinds.h"
#include "shell/PanelIconSource.h"
#include "storage/messages/Article.h"
#include "viewers/ImageViewerPanel.h"
#include "viewers/TextViewer.h"
#include "viewers/ViewerTabKinds.h"

namespace {

// How often a body shown before the hub was ready looks again.
constexpr int BodyRetryMs = 100;
// The attachment list shows this many lines before it scrolls; the raw header lines this many.
constexpr int AttachmentLines = 3;
constexpr int RawHeaderLines = 5;
// The sender picture's column, and the picture inside its margins (pixels at 96 dpi).
constexpr int PictureColumnWidth = 70;
constexpr int PictureMargin = 2;
// 70 - 2 * 2 = 66 pixels square, what the label's margins leave of the column.
constexpr int PictureSize = PictureColumnWidth - 2 * PictureMargin;
// Icon numbers: the plain user picture, and the glyphs of the buttons.
constexpr int32_t UserIcon = 55;
constexpr int UserIconSize = 96;
constexpr int32_t AddContactIcon = 6;
constexpr int32_t ComposeIcon = 156;
constexpr int32_t ReplyIcon = 187;
constexpr int32_t ForwardIcon = 117;
constexpr int32_t DeleteIcon = 50;
constexpr int32_t ArchiveIcon = 58;
constexpr int32_t PrintIcon = 167;
constexpr int32_t SaveIcon = 190;
constexpr int32_t LoadExternalIcon = 141;
constexpr int GlyphSize = 16;
constexpr uint32_t WhiteBackground = 0xFFFFFF;
// The held-back pictures notice: a pale yellow, as information bars are.
constexpr QColor NoticeBackground(0xFF, 0xF4, 0xC2);

// Numbers of texts in the translation tables, not positions of any kind here. Widgets keep them in
// CaptionTextProperty so that UpdateTranslation can fetch the text again, so a changed number
// changes the caption in every language.
enum Text : int32_t {
    TextSelectFolder = 1,
    TextFrom = 92,
    TextTo = 95,
    TextCc = 96,
    TextSubject = 98,
    TextDate = 99,
    TextPrintError = 43,
    TextPrintNotStarted = 40,
    TextAttachments = 102,
    TextRawHeaders = 103,
    TextAddContact = 194,
    TextAttachedMessage = 337,
    TextAttachedImage = 338,
    TextAttachedContact = 339,
    TextSaveAttachment = 340,
    TextSaveAllAttachments = 341,
    TextSavingFile = 398,
    TextFileExists = 399,
    TextReplaceIt = 400,
    TextEMLFiles = 648,
    TextNewsgroup = 1012,
    TextPrint = 1140,
    TextReply = 1168,
    TextDelete = 1169,
    TextCompose = 1170,
    TextForward = 1247,
    TextArchive = 1854,
    TextSave = 1164,
    TextLoadExternal = 1171,
    TextUnsafeLink = 8,
    TextOpenLink = 1659,
};

QString Tr(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// The page property the tab strip reads its caption's text number from.
constexpr const char* CaptionTextProperty = "captionText";
// The icon number of a button's glyph.
constexpr const char* GlyphProperty = "glyph";

// The three hooks are shared by all viewers of the process. Each is a local static, made on first
// use, so setting one during start-up does not depend on the order in which globals are built. An
// unset hook is an empty function, and callers test for that before calling.
TMessageViewer::TContactAdder& ContactAdder() {
    static TMessageViewer::TContactAdder adder;
    return adder;
}

TMessageViewer::TDocumentOpener& DocumentOpener() {
    static TMessageViewer::TDocumentOpener opener;
    return opener;
}

TMessageViewer::TContactViewerMaker& ContactViewerMaker() {
    static TMessageViewer::TContactViewerMaker maker;
    return maker;
}

} // namespace

// A viewer that is already open shows or hides its add-contact button by this hook only when
// UpdateAddContactButton next runs, so it is best set before messages are shown.
void TMessageViewer::SetContactAdder(TContactAdder aAdder) {
    ContactAdder() = std::move(aAdder);
}

void TMessageViewer::SetDocumentOpener(TDocumentOpener aOpener) {
    DocumentOpener() = std::move(aOpener);
}

void TMessageViewer::SetContactViewerMaker(TContactViewerMaker aMaker) {
    ContactViewerMaker() = std::move(aMaker);
}

// Only the retry timer and an empty article exist after construction; the widgets and the parse
// thread come with CreateObjects. Until then LoadFromBytes returns false.
TMessageViewer::TMessageViewer(QWidget* aParent)
    : TTabContentsPanel(aParent), FMessage(std::make_unique<TArticle>()) {
    FBodyRetry.setInterval(BodyRetryMs);
    FBodyRetry.setSingleShot(true);
    connect(&FBodyRetry, &QTimer::timeout, this, [this] { LoadBody(); });
}

// If DestroyObjects has already run, this second call finds null pointers and deletes nothing.
TMessageViewer::~TMessageViewer() {
    DestroyObjects();
}

void TMessageViewer::CreateObjects() {
    TTabContentsPanel::CreateObjects();
    FThread = std::make_unique<TMessageViewerThread>();
    connect(FThread.get(), &TMessageViewerThread::Parsed, this, &TMessageViewer::WorkerParsed);

    // The order matters: the header area is built as a child of the splitter, the splitter shows
    // its children in the order they are added, and the closing resizeEvent reads the button
    // panel, the notice and the splitter.
    CreateButtons();
    CreatePicturesNotice();
    FSplitter = new QSplitter(Qt::Vertical, this);
    CreateHeaderArea();
    FTabs = new TViewerTabStrip(FSplitter);
    FSplitter->addWidget(FHeaderInfo);
    FSplitter->addWidget(FTabs);
    // Only the tabs, at index 1, take up extra height; the header keeps what LayoutHeaderRows gave
    // it.
    FSplitter->setStretchFactor(1, 1);
    FSplitter->setChildrenCollapsible(false);

    // Without a download manager of this type FHubLink stays null, and LoadBody then keeps waiting
    // instead of loading.
    if (auto* manager = dynamic_cast<TDownloadManager*>(DownloadManager())) {
        FHubLink = std::make_unique<TDocumentHubLink>(*manager);
        FTabs->BodyPanel()->SetHub(FHubLink.get());
    }
    BindBody();
    UpdateTranslation();
    UpdateButtonStates();
    resizeEvent(nullptr);
    // The parameters are read once the tab page has finished setting the panel up.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // This runs from the event loop, when the panel may already be on its way out, so the
            // state is tested here and not when the call is queued.
            if (!WaitingDestruction() && DefaultTask() == PageTask::ReadParameters)
                CheckParameters();
        },
        Qt::QueuedConnection);
    SetStatus(StatusIdle);
}

void TMessageViewer::DestroyObjects() {
    // The timer and the thread go first, so that neither can call back into widgets that are being
    // deleted. FHubLink goes last because the body panel, deleted with the splitter, was given a
    // bare pointer to it.
    FBodyRetry.stop();
    FThread.reset();
    // The widgets go with their panels; nothing may reach them afterwards.
    FTabs = nullptr;
    FHeaderInfo = nullptr;
    FImage = nullptr;
    FRowsBox = nullptr;
    FRows = nullptr;
    FFromEdt = FToEdt = FCcEdt = FSubjectEdt = FDateEdt = FNewsgroupEdt = nullptr;
    FAddContactBtn = nullptr;
    FAttachmentList = nullptr;
    FRawHeadersEdt = nullptr;
    delete FSplitter;
    FSplitter = nullptr;
    FButtons.fill(nullptr);
    delete FButtonPanel;
    FButtonPanel = nullptr;
    delete FPicturesNotice;
    FPicturesNotice = nullptr;
    FPicturesNoticeLbl = nullptr;
    FLoadPicturesBtn = nullptr;
    FHubLink.reset();
}

void TMessageViewer::CreateButtons() {
    FButtonPanel = new QWidget(this);
    auto* row = new QHBoxLayout(FButtonPanel);
    row->setContentsMargins(3, 3, 3, 3);
    struct TButtonInfo {
        const char* Name;
        int32_t Hint;
        int32_t Glyph;
        std::function<void()> Click;
        bool OwnersOnly;
    };
    // A button's place in this table is its index in FButtons and its place in the bar. The
    // OwnersOnly entries do nothing but emit a signal, so they start hidden until the owner that
    // handles the signal shows them with SetButtonVisible.
    const std::array<TButtonInfo, ButtonCount> buttons = {{
        {"ComposeBtn", TextCompose, ComposeIcon, [this] { Q_EMIT ComposeClicked(); }, true},
        {"ReplyBtn", TextReply, ReplyIcon, [this] { Q_EMIT ReplyClicked(); }, true},
        {"ForwardBtn", TextForward, ForwardIcon, [this] { Q_EMIT ForwardClicked(); }, true},
        {"PrintBtn", TextPrint, PrintIcon, [this] { Print(); }, false},
        {"DeleteBtn", TextDelete, DeleteIcon, [this] { Q_EMIT DeleteClicked(); }, true},
        {"SaveBtn", TextSave, SaveIcon, [this] { AskAndSaveMessage(); }, false},
        {"LoadExternalBtn", TextLoadExternal, LoadExternalIcon, [this] { LoadExternalResources(); }, false},
        {"ArchiveBtn", TextArchive, ArchiveIcon, [this] { Q_EMIT ArchiveClicked(); }, true},
    }};
    for (size_t i = 0; i < ButtonCount; ++i) {
        auto* button = new QToolButton(FButtonPanel);
        button->setObjectName(QLatin1String(buttons[i].Name));
        button->setAutoRaise(true);
        // Disabled until there is a message to act on; UpdateButtonStates enables them.
        button->setEnabled(false);
        button->setProperty(GlyphProperty, buttons[i].Glyph);
        button->setProperty(CaptionTextProperty, buttons[i].Hint);
        button->setVisible(!buttons[i].OwnersOnly);
        connect(button, &QToolButton::clicked, this, buttons[i].Click);
        row->addWidget(button);
        FButtons[i] = button;
    }
    row->addStretch();
}

void TMessageViewer::CreatePicturesNotice() {
    FPicturesNotice = new QWidget(this);
    FPicturesNotice->setObjectName(QStringLiteral("PicturesNotice"));
    FPicturesNotice->setAutoFillBackground(true);
    QPalette notice = FPicturesNotice->palette();
    notice.setColor(QPalette::Window, NoticeBackground);
    notice.setColor(QPalette::WindowText, Qt::black);
    FPicturesNotice->setPalette(notice);
    auto* row = new QHBoxLayout(FPicturesNotice);
    row->setContentsMargins(6, 3, 6, 3);
    FPicturesNoticeLbl = new QLabel(FPicturesNotice);
    FPicturesNoticeLbl->setObjectName(QStringLiteral("PicturesNoticeLbl"));
    FPicturesNoticeLbl->setWordWrap(true);
    FLoadPicturesBtn = new QPushButton(FPicturesNotice);
    FLoadPicturesBtn->setObjectName(QStringLiteral("LoadPicturesBtn"));
    connect(FLoadPicturesBtn, &QPushButton::clicked, this, [this] { LoadExternalResources(); });
    row->addWidget(FPicturesNoticeLbl, 1);
    row->addWidget(FLoadPicturesBtn);
    FPicturesNotice->hide();
}

void TMessageViewer::UpdatePicturesNotice() {
    if (FPicturesNotice == nullptr)
        return;
    // Held means all of these at once: a message with an HTML body, no permission for this message
    // or by the settings, and a body that names something on the network. The text scan comes
    // last, so it is skipped whenever a cheaper test already fails.
    const bool held = HasContents() && FDisplay.BodyIsHTML && !FLoadedExternalLinks &&
                      !LoadsExternalAlways() && NamesExternalResources(FDisplay.Body);
    // isHidden tells the notice's own state even while the viewer itself is not on screen, where
    // isVisible would be false. If nothing changes, the layout is left alone.
    if (held == !FPicturesNotice->isHidden())
        return;
    FPicturesNotice->setVisible(held);
    resizeEvent(nullptr);
}

void TMessageViewer::SetButtonVisible(TButton aButton, bool aVisible) {
    if (QToolButton* button = Button(aButton)) {
        button->setVisible(aVisible);
        ArrangeButtonBar();
    }
}

bool TMessageViewer::ButtonVisible(TButton aButton) const {
    const QToolButton* button = Button(aButton);
    // isHidden is false for a button that was shown inside a viewer not yet on screen, so owners
    // can ask before the tab appears.
    return button != nullptr && !button->isHidden();
}

void TMessageViewer::SetButtonEnabled(TButton aButton, bool aEnabled) {
    if (QToolButton* button = Button(aButton))
        button->setEnabled(aEnabled);
}

void TMessageViewer::ArrangeButtonBar() {
    if (FButtonPanel == nullptr)
        return;
    // With every button hidden the whole bar goes, and resizeEvent gives its height to the
    // message.
    bool any = false;
    for (const QToolButton* button : FButtons)
        any = any || !button->isHidden();
    FButtonPanel->setVisible(any);
    resizeEvent(nullptr);
}

void TMessageViewer::CreateHeaderArea() {
    FHeaderInfo = new QWidget(FSplitter);
    FHeaderInfo->setObjectName(QStringLiteral("HeaderInfo"));
    FHeaderInfo->setAutoFillBackground(true);
    QPalette white = FHeaderInfo->palette();
    white.setColor(QPalette::Window, Qt::white);
    FHeaderInfo->setPalette(white);
    auto* area = new QHBoxLayout(FHeaderInfo);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    FImage = new QLabel(FHeaderInfo);
    FImage->setObjectName(QStringLiteral("SenderPicture"));
    FImage->setFixedWidth(PictureColumnWidth);
    FImage->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    FImage->setContentsMargins(PictureMargin, PictureMargin, PictureMargin, PictureMargin);
    area->addWidget(FImage);
    // The rows scroll: the raw header lines lie below the area's height until scrolled to.
    FRowsBox = new QScrollArea(FHeaderInfo);
    FRowsBox->setObjectName(QStringLiteral("HeaderRows"));
    FRowsBox->setFrameShape(QFrame::NoFrame);
    // The form fills the box's width but keeps the minimum height LayoutHeaderRows sets, which
    // makes the box scroll.
    FRowsBox->setWidgetResizable(true);
    FRowsBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FRowsBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FRows = new QWidget(FRowsBox);
    FRows->setPalette(white);
    CreateHeaderRows(FRows);
    FRowsBox->setWidget(FRows);
    area->addWidget(FRowsBox, 1);
}

QFormLayout* TMessageViewer::Rows() const {
    // The cast holds because CreateHeaderRows installs a QFormLayout on FRows. FRows must exist,
    // so callers that can run before CreateObjects or after DestroyObjects test a widget first.
    return static_cast<QFormLayout*>(FRows->layout());
}

void TMessageViewer::CreateHeaderRows(QWidget* aParent) {
    auto* rows = new QFormLayout(aParent);
    rows->setContentsMargins(6, 3, 6, 3);
    rows->setVerticalSpacing(2);
    // The label gets only its text number here; the caption itself appears when UpdateTranslation
    // runs.
    const auto addRow = [&](int32_t aText, QWidget* aField) {
        auto* label = new QLabel(aParent);
        label->setProperty(CaptionTextProperty, aText);
        rows->addRow(label, aField);
    };
    const auto makeEdit = [](QWidget* aOwner, const char* aName) {
        auto* edit = new QLineEdit(aOwner);
        edit->setObjectName(QLatin1String(aName));
        edit->setReadOnly(true);
        edit->setFrame(false);
        return edit;
    };
    // The From row holds the add-contact button beside its text.
    auto* fromRow = new QWidget(aParent);
    auto* fromLine = new QHBoxLayout(fromRow);
    fromLine->setContentsMargins(0, 0, 0, 0);
    FFromEdt = makeEdit(fromRow, "FromEdt");
    FAddContactBtn = new QToolButton(fromRow);
    FAddContactBtn->setObjectName(QStringLiteral("AddContactBtn"));
    FAddContactBtn->setAutoRaise(true);
    FAddContactBtn->setProperty(GlyphProperty, AddContactIcon);
    // Stays hidden until UpdateAddContactButton finds a sender who is not yet a contact.
    FAddContactBtn->hide();
    connect(FAddContactBtn, &QToolButton::clicked, this, [this] { AddSenderAsContact(); });
    fromLine->addWidget(FFromEdt, 1);
    fromLine->addWidget(FAddContactBtn);
    addRow(TextFrom, fromRow);
    FToEdt = makeEdit(aParent, "ToEdt");
    addRow(TextTo, FToEdt);
    FCcEdt = makeEdit(aParent, "CcEdt");
    addRow(TextCc, FCcEdt);
    FSubjectEdt = makeEdit(aParent, "SubjectEdt");
    addRow(TextSubject, FSubjectEdt);
    FDateEdt = makeEdit(aParent, "DateEdt");
    addRow(TextDate, FDateEdt);
    FNewsgroupEdt = makeEdit(aParent, "NewsgroupEdt");
    addRow(TextNewsgroup, FNewsgroupEdt);

    FAttachmentList = new QListWidget(aParent);
    FAttachmentList->setObjectName(QStringLiteral("AttachmentList"));
    FAttachmentList->setFlow(QListView::LeftToRight);
    FAttachmentList->setWrapping(true);
    FAttachmentList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FAttachmentList->setFixedHeight(FAttachmentList->fontMetrics().height() * AttachmentLines + 8);
    // The list's own actions, added below, make up its context menu.
    FAttachmentList->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* saveOne = new QAction(FAttachmentList);
    saveOne->setObjectName(QStringLiteral("SaveAttachmentAct"));
    saveOne->setProperty(CaptionTextProperty, TextSaveAttachment);
    connect(saveOne, &QAction::triggered, this, [this] { AskAndSaveAttachments(false); });
    auto* saveAll = new QAction(FAttachmentList);
    saveAll->setObjectName(QStringLiteral("SaveAllAttachmentsAct"));
    saveAll->setProperty(CaptionTextProperty, TextSaveAllAttachments);
    connect(saveAll, &QAction::triggered, this, [this] { AskAndSaveAttachments(true); });
    FAttachmentList->addAction(saveOne);
    FAttachmentList->addAction(saveAll);
    // A double click opens the attachment's tab again when it has one, a PDF in the desktop's
    // viewer, and saves anything else.
    connect(FAttachmentList, &QListWidget::itemActivated, this, [this](QListWidgetItem* aItem) {
        const int row = FAttachmentList->row(aItem);
        // The row counts only listed attachments, as the list does; an index into
        // FDisplay.Attachments would be off after the first unlisted one.
        const TShownAttachment* attachment = ListedAttachment(row);
        if (attachment != nullptr && !OpenAttachmentTab(*attachment) &&
            !OpenInDesktopViewer(*attachment, row))
            AskAndSaveAttachments(false);
    });
    addRow(TextAttachments, FAttachmentList);

    FRawHeadersEdt = new QPlainTextEdit(aParent);
    FRawHeadersEdt->setObjectName(QStringLiteral("RawHeadersEdt"));
    FRawHeadersEdt->setReadOnly(true);
    FRawHeadersEdt->setLineWrapMode(QPlainTextEdit::NoWrap);
    FRawHeadersEdt->setFixedHeight(FRawHeadersEdt->fontMetrics().lineSpacing() * RawHeaderLines + 10);
    addRow(TextRawHeaders, FRawHeadersEdt);
}

int TMessageViewer::HeaderAreaHeight() const {
    // Adds up the visible rows above the raw header lines, each as high as the taller of its label
    // and field, with the spacing between rows but not before the first. Margins of 3 and 3, three
    // rows of 20 and a spacing of 2 give 6 + 60 + 4 = 70.
    QFormLayout* rows = Rows();
    int top = 0;
    int bottom = 0;
    rows->getContentsMargins(nullptr, &top, nullptr, &bottom);
    int height = top + bottom;
    bool first = true;
    for (int row = 0; row < rows->rowCount(); ++row) {
        QLayoutItem* field = rows->itemAt(row, QFormLayout::FieldRole);
        // The raw header lines are always below; the hidden rows take no room.
        if (field->widget() == FRawHeadersEdt || !rows->isRowVisible(row))
            continue;
        // The items' hints keep within the widgets' fixed heights, as the layout does.
        const QLayoutItem* label = rows->itemAt(row, QFormLayout::LabelRole);
        height += std::max(field->sizeHint().height(), label->sizeHint().height()) +
                  (first ? 0 : rows->verticalSpacing());
        first = false;
    }
    return height;
}

void TMessageViewer::LayoutHeaderRows() {
    if (FSplitter == nullptr)
        return;
    // The rows keep their natural heights; squeezed into the scroll box the raw lines would show.
    Rows()->invalidate();
    // Rows may just have been shown or hidden, so the cached size hints are dropped before the new
    // height is read. This must run after each such change.
    FRows->setMinimumHeight(Rows()->sizeHint().height());
    const int header = HeaderAreaHeight();
    // The total is at least one more than the header, so the tabs never get a zero or negative
    // size: a header of 120 in a splitter 100 high gives {120, 1}.
    const int total = std::max(FSplitter->height(), header + 1);
    FSplitter->setSizes({header, total - header});
}

void TMessageViewer::BindBody() {
    // Needs FTabs, so it runs after the strip is made. The handlers capture this viewer; the panel
    // that holds them is destroyed with the viewer's splitter.
    THTMLDocPanel* body = FTabs->BodyPanel();
    THTMLDocPanel::TConfig config = body->Config();
    // A link in a message opens in a tab of its own; the message stays.
    config.InsideBrowserTab = false;
    body->SetConfig(config);
    THTMLDocPanel::TEvents& events = body->Events();
    events.OnOpenNewTab = [this](const QString& aURI) { OpenLinkInNewTab(aURI); };
    events.OnOpenBackgroundTab = [this](const QString& aURI) { OpenLinkInNewTab(aURI); };
    events.Text = [](int32_t aIndex) { return Tr(aIndex); };
    // The answer is queued, so those who receive Printed run after the panel's own call has
    // returned and may close or reload the viewer. Qt drops the queued call if the viewer is gone
    // by then.
    events.OnPrinted = [this](bool aPrinted) {
        QMetaObject::invokeMethod(
            this,
            [this, aPrinted] {
                if (!aPrinted)
                    qCWarning(lcMailView) << "the body could not be printed";
                Q_EMIT Printed(aPrinted);
            },
            Qt::QueuedConnection);
    };
    // Queued for the same reason: Print opens a modal dialog, which must not run inside the
    // panel's event handler.
    events.OnPrint = [this] {
        QMetaObject::invokeMethod(
            this, [this] { Print(); }, Qt::QueuedConnection);
    };
    events.OnDocProcessed = [this] {
        qCDebug(lcMailView).noquote() << "laid out the body of" << FDisplay.Subject;
    };
}

void TMessageViewer::resizeEvent(QResizeEvent* aEvent) {
    // The viewer calls this itself with a null event to lay out again after the bar or the notice
    // changes; the base class sees only real events.
    if (aEvent != nullptr)
        TTabContentsPanel::resizeEvent(aEvent);
    if (FButtonPanel == nullptr || FSplitter == nullptr)
        return;
    // Bar, notice and splitter are stacked from the top, and a hidden one takes no room. In a
    // viewer 600 high with a bar of 30 and a notice of 40, the splitter starts at 70 and is 530
    // high; it never goes below 1.
    const int bar = FButtonPanel->isHidden() ? 0 : FButtonPanel->sizeHint().height();
    FButtonPanel->setGeometry(0, 0, width(), bar);
    // The notice's text wraps: as high as it needs at the viewer's width.
    const int notice = FPicturesNotice->isHidden() ? 0 : FPicturesNotice->heightForWidth(width());
    FPicturesNotice->setGeometry(0, bar, width(), notice);
    FSplitter->setGeometry(0, bar + notice, width(), std::max(height() - bar - notice, 1));
    // Deferred to the next turn of the event loop, so that the positions logged are those after
    // the layouts have settled.
    QTimer::singleShot(0, this, [this] { LogAttachmentRows(); });
}

// ---- Loading ----

bool TMessageViewer::LoadFromFile(const QString& aFileName) {
    // Takes only an existing file with the suffix "eml", in upper or lower case. True means that
    // parsing has begun, not that the message could be read; MessageShown tells that later.
    const QFileInfo info(aFileName);
    if (aFileName.isEmpty() || !info.isFile() ||
        info.suffix().compare(QStringLiteral("eml"), Qt::CaseInsensitive) != 0)
        return false;
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    qCDebug(lcMailView) << "opens" << aFileName;
    return LoadFromBytes(file.readAll(), false);
}

bool TMessageViewer::LoadFromBytes(const QByteArray& aBytes, bool aCompressed) {
    if (FThread == nullptr || aBytes.isEmpty())
        return false;
    // Each call overwrites the awaited request, so only the message asked for last is shown. Empty
    // bytes are turned down before that and leave an earlier request standing.
    FPendingRequest = FThread->Parse(aBytes, aCompressed);
    SetStatus(StatusBusy);
    return true;
}

void TMessageViewer::WorkerParsed(quint64 aRequest, bool aParsed) {
    // Drops answers to superseded requests: if request 2 was made while 1 was being parsed, the
    // answer to 1 ends here and the viewer stays busy until 2 arrives.
    if (aRequest != FPendingRequest)
        return;
    FPendingRequest = 0;
    SetStatus(StatusIdle);
    std::unique_ptr<TArticle> article = aParsed ? FThread->TakeArticle(aRequest) : nullptr;
    // The message shown before stays on screen when the new one cannot be parsed.
    if (article == nullptr) {
        qCDebug(lcMailView) << "could not parse the message";
        Q_EMIT MessageShown(false);
        return;
    }
    ReplaceMessage(std::move(article));
    const bool shown = ShowMessageInfo();
    UpdateButtonStates();
    Q_EMIT MessageShown(shown);
}

void TMessageViewer::ReplaceMessage(std::unique_ptr<TArticle> aMessage) {
    // Changes the article only. FDisplay and the widgets still describe the former message until
    // ShowMessageInfo runs.
    FMessage = std::move(aMessage);
}

bool TMessageViewer::ShowMessageInfo() {
    if (FMessage == nullptr || FTabs == nullptr)
        return false;
    // Permission to load pictures is given for one message, so it ends here. It has to be cleared
    // before LoadBody, which reads it.
    FLoadedExternalLinks = false;
    // Everything below reads FDisplay, so it is made first.
    FDisplay = TMessageDisplay::FromArticle(*FMessage);
    FFromEdt->setText(FDisplay.From);
    FToEdt->setText(FDisplay.To);
    FCcEdt->setText(FDisplay.Cc);
    FSubjectEdt->setText(FDisplay.Subject);
    FDateEdt->setText(FDisplay.Date);
    FNewsgroupEdt->setText(FDisplay.Newsgroups);
    // Setting a text leaves the cursor at its end; moving it back shows the start of a long
    // address list or subject.
    for (QLineEdit* edit : {FFromEdt, FToEdt, FCcEdt, FSubjectEdt, FDateEdt, FNewsgroupEdt})
        edit->setCursorPosition(0);
    FRawHeadersEdt->setPlainText(FDisplay.RawHeaders);
    Rows()->setRowVisible(FCcEdt, !FDisplay.Cc.isEmpty());
    Rows()->setRowVisible(FNewsgroupEdt, !FDisplay.Newsgroups.isEmpty());
    RenewSenderPicture();
    UpdateAddContactButton();

    // The former message's tabs must go before ShowAttachments adds the new ones, or both sets
    // would stand side by side.
    FTabs->CloseAttachmentTabs();
    // LoadBody does nothing unless this is set. If the hub is not ready, the flag stays set and
    // the timer tries again.
    FBodyPending = true;
    LoadBody();
    ShowAttachments();
    // Index 0 is the body and 1 the first attachment tab. The count is tested because opening a
    // tab can fail even when the display expects one.
    if (FDisplay.StartsOnAttachment() && FTabs->count() > 1)
        FTabs->setCurrentIndex(1);
    QStringList captions;
    for (int i = 0; i < FTabs->count(); ++i)
        captions.append(FTabs->tabText(i));
    qCDebug(lcMailView).noquote() << "shows" << FDisplay.Subject << "in the tabs"
                                  << captions.join(QStringLiteral(", "));
    QStringList shownRows;
    for (int row = 0; row < Rows()->rowCount(); ++row) {
        const auto* label = qobject_cast<QLabel*>(Rows()->itemAt(row, QFormLayout::LabelRole)->widget());
        QWidget* field = Rows()->itemAt(row, QFormLayout::FieldRole)->widget();
        // The From field is a plain widget with the line edit inside it, so its edit is looked up
        // as a child; in the other rows the field is the edit itself.
        auto* edit = field->findChild<QLineEdit*>();
        if (auto* own = qobject_cast<QLineEdit*>(field))
            edit = own;
        if (label != nullptr && edit != nullptr && Rows()->isRowVisible(row))
            shownRows.append(label->text() + QStringLiteral(": ") + edit->text());
    }
    qCDebug(lcMailView).noquote() << "rows" << shownRows.join(QStringLiteral(" | "));
    UpdateButtonStates();
    RefreshTabs();
    return true;
}

void TMessageViewer::UpdateCfg() {
    TTabContentsPanel::UpdateCfg();
    // The default font and the external resources setting take effect in the message shown; the
    // settings are read again after many changes, most of which leave the body as it is.
    if (HasContents() && !FBodyPending &&
        (DefaultFont() != FBodyFont || (FLoadedExternalLinks || LoadsExternalAlways()) != FBodyExternal)) {
        // The tests above compare the present settings with FBodyFont and FBodyExternal, which
        // LoadBody noted when it last filled the panel. Only a real difference lays the body out
        // again. A body still pending needs nothing, since it will read the new settings anyway.
        FBodyPending = true;
        LoadBody();
    }
    UpdateButtonStates();
    // The attached messages and pictures follow too.
    for (int i = 0; FTabs != nullptr && i < FTabs->count(); ++i)
        if (auto* page = qobject_cast<TTabContentsPanel*>(FTabs->widget(i)))
            page->UpdateCfg();
}

void TMessageViewer::LoadBody() {
    // Can be called at any time: it acts only when a load is owed and the tabs exist. A retry
    // reads FDisplay afresh, so it loads whichever message is current by then.
    if (!FBodyPending || FTabs == nullptr || WaitingDestruction())
        return;
    THTMLDocPanel* body = FTabs->BodyPanel();
    THubAccess* hub = DownloadManager();
    if (hub == nullptr || !hub->IsReady() || FHubLink == nullptr) {
        // The timer is single-shot, so each failed try starts it for one more; starting it while
        // it runs only begins the 100 ms again.
        FBodyRetry.start();
        return;
    }
    FBodyPending = false;
    // The mail settings' default font sets the text no style of the message gives a font to.
    THTMLDocPanel::TConfig config = body->Config();
    FBodyFont = DefaultFont();
    if (!FBodyFont.isEmpty())
        config.DefaultFont = FBodyFont;
    body->SetConfig(config);
    // Noted for UpdateCfg, which reloads the body when this answer changes.
    FBodyExternal = FLoadedExternalLinks || LoadsExternalAlways();
    // An HTML body goes in with the reader's choice on external resources, a plain text goes in as
    // text, and an empty text is replaced by the empty page, with external loading off.
    const QString& text = FDisplay.Body;
    if (FDisplay.BodyIsHTML)
        static_cast<void>(body->LoadFromHTMLString(text, FBodyExternal));
    else if (!text.isEmpty())
        static_cast<void>(body->LoadFromString(text));
    else
        static_cast<void>(body->LoadFromHTMLString(TMessageDisplay::EmptyPage, false));
}

void TMessageViewer::ShowAttachments() {
    FAttachmentList->clear();
    for (const TShownAttachment& attachment : FDisplay.Attachments) {
        // The list holds only the listed attachments, while a tab is tried for each one. Rows and
        // attachments therefore share their order but not their numbers; ListedAttachment
        // translates between them.
        if (attachment.Listed)
            FAttachmentList->addItem(attachment.Name);
        static_cast<void>(OpenAttachmentTab(attachment));
    }
    // The visibility changes before LayoutHeaderRows measures the rows, or the header would keep
    // the old height.
    Rows()->setRowVisible(FAttachmentList, FDisplay.HasListedAttachments());
    LayoutHeaderRows();
    QTimer::singleShot(0, this, [this] { LogAttachmentRows(); });
}

void TMessageViewer::LogAttachmentRows() const {
    // With debug output off, all the position work below is skipped. The null tests are needed
    // because this runs from zero-delay timers, which may fire after DestroyObjects.
    if (!lcMailView().isDebugEnabled())
        return;
    if (FAddContactBtn != nullptr && FAddContactBtn->isVisible()) {
        const QPoint centre = FAddContactBtn->mapToGlobal(FAddContactBtn->rect().center());
        qCDebug(lcMailView).noquote()
            << QStringLiteral("add contact button at %1,%2").arg(centre.x()).arg(centre.y());
    }
    if (FLoadPicturesBtn != nullptr && FLoadPicturesBtn->isVisible()) {
        const QPoint centre = FLoadPicturesBtn->mapToGlobal(FLoadPicturesBtn->rect().center());
        qCDebug(lcMailView).noquote()
            << QStringLiteral("pictures notice button at %1,%2").arg(centre.x()).arg(centre.y());
    }
    if (FAttachmentList == nullptr || !FAttachmentList->isVisible())
        return;
    for (int row = 0; row < FAttachmentList->count(); ++row) {
        QListWidgetItem* item = FAttachmentList->item(row);
        // visualItemRect is in the viewport's coordinates, so it is the viewport and not the list
        // that maps it to the screen.
        const QPoint centre =
            FAttachmentList->viewport()->mapToGlobal(FAttachmentList->visualItemRect(item).center());
        qCDebug(lcMailView).noquote() << QStringLiteral("attachment row %1 \"%2\" at %3,%4")
                                             .arg(row)
                                             .arg(item->text())
                                             .arg(centre.x())
                                             .arg(centre.y());
    }
    if (FTabs == nullptr || !FTabs->tabBar()->isVisible())
        return;
    for (int tab = 0; tab < FTabs->count(); ++tab) {
        const QPoint centre = FTabs->tabBar()->mapToGlobal(FTabs->tabBar()->tabRect(tab).center());
        qCDebug(lcMailView).noquote() << QStringLiteral("tab %1 \"%2\" at %3,%4")
                                             .arg(tab)
                                             .arg(FTabs->tabText(tab))
                                             .arg(centre.x())
                                             .arg(centre.y());
    }
}

bool TMessageViewer::OpenAttachmentTab(const TShownAttachment& aAttachment) {
    // Tabs are added to the outermost viewer, so a picture inside a message attached to another
    // message lands in the same strip as that message and not in a strip within it.
    TMessageViewer* target = this;
    while (TMessageViewer* outer = target->MessageViewerParent())
        target = outer;
    TViewerTabStrip* tabs = target->TabStrip();
    if (tabs == nullptr)
        return false;
    const QByteArray& bytes = aAttachment.Part.FData;
    switch (aAttachment.Tab) {
    case TAttachmentTab::Message:
    case TAttachmentTab::CompressedMessage: {
        // The strip is the parent, so MessageViewerParent can find the way out. The hub is handed
        // over before AfterCreation because CreateObjects reads it, and LoadFromBytes comes last
        // because it needs the parse thread.
        auto* nested = new TMessageViewer(tabs);
        nested->setProperty(CaptionTextProperty, TextAttachedMessage);
        nested->SetDownloadManager(DownloadManager());
        nested->AfterCreation();
        if (!nested->LoadFromBytes(bytes, aAttachment.Tab == TAttachmentTab::CompressedMessage)) {
            // Refused bytes, such as an attachment with no data, leave no tab, and the viewer made
            // for them is deleted before it joins the strip.
            delete nested;
            return false;
        }
        tabs->AddAttachmentTab(nested, Tr(TextAttachedMessage));
        return true;
    }
    case TAttachmentTab::Image: {
        TImageViewerPanel* page = NewImageViewerPanel(tabs, bytes, aAttachment.Name, aAttachment.ContentType,
                                                      AttachmentOrigin(), DownloadManager());
        page->setObjectName(QStringLiteral("AttachedImage"));
        tabs->AddAttachmentTab(page, aAttachment.Name);
        return true;
    }
    // Without a contact viewer maker, or when it returns null, the contact falls through and is
    // shown as text, still under the object name AttachedContact.
    case TAttachmentTab::Contact:
        if (ContactViewerMaker())
            if (QWidget* page = ContactViewerMaker()(tabs, DownloadManager(), bytes)) {
                page->setObjectName(QStringLiteral("AttachedContact"));
                tabs->AddAttachmentTab(page, aAttachment.Name);
                return true;
            }
        [[fallthrough]];
    case TAttachmentTab::Text:
    case TAttachmentTab::RichText: {
        // The text viewer shows RTF formatted and other text in the encoding its bytes show.
        TTextViewer* page = NewTextViewer(tabs, bytes, aAttachment.Name, AttachmentOrigin());
        page->setObjectName(aAttachment.Tab == TAttachmentTab::Contact ? QStringLiteral("AttachedContact")
                                                                       : QStringLiteral("AttachedText"));
        tabs->AddAttachmentTab(page, aAttachment.Name);
        return true;
    }
    // False tells the caller that nothing opened, so activating the row goes on to the desktop
    // viewer or to saving.
    case TAttachmentTab::None:
        break;
    }
    return false;
}

bool TMessageViewer::OpenInDesktopViewer(const TShownAttachment& aAttachment, int aRow) {
    if (!OpensInDesktopViewer(aAttachment))
        return false;
    const QString path =
        WriteAttachmentForViewer(aAttachment, Tr(2) + QString::number(aRow + 1) + QStringLiteral(".pdf"));
    if (path.isEmpty()) {
        qCWarning(lcMailView) << "could not write the attachment" << aAttachment.Name << "to open it";
        return false;
    }
    // A set opener replaces the call to the desktop. A false result from here makes the activated
    // row offer saving instead.
    const bool opened = DocumentOpener() ? DocumentOpener()(path) : ShellOpen(this, path, QString());
    qCDebug(lcMailView).noquote() << (opened ? "opened" : "could not open") << aAttachment.Name
                                  << "in the desktop's viewer";
    return opened;
}

QString TMessageViewer::AttachmentOrigin() const {
    QString id = MsgID().trimmed();
    if (id.startsWith(u'<') && id.endsWith(u'>'))
        id = id.mid(1, id.size() - 2);
    // A saved copy is marked with the message it came from, as a "mid:" address names it.
    return id.isEmpty() ? QString()
                        : QStringLiteral("mid:") + QString::fromLatin1(QUrl::toPercentEncoding(id, "@"));
}

void TMessageViewer::ClearMessage() {
    FLoadedExternalLinks = false;
    // A body still owed is called off first, so that the retry timer cannot fill the panel after
    // it was emptied.
    FBodyPending = false;
    FBodyRetry.stop();
    FDisplay = {};
    if (FTabs != nullptr) {
        FTabs->CloseAttachmentTabs();
        // The empty page is loaded only over an existing document; a panel that never showed one
        // is left as it is.
        if (FTabs->BodyPanel()->Document() != nullptr)
            static_cast<void>(FTabs->BodyPanel()->LoadFromHTMLString(TMessageDisplay::EmptyPage, false));
    }
    for (QLineEdit* edit : {FFromEdt, FToEdt, FCcEdt, FSubjectEdt, FDateEdt, FNewsgroupEdt})
        if (edit != nullptr)
            edit->clear();
    if (FAttachmentList != nullptr) {
        FAttachmentList->clear();
        Rows()->setRowVisible(FAttachmentList, false);
        FRawHeadersEdt->clear();
        FAddContactBtn->hide();
        ShowSenderPicture(FUserIcon);
        LayoutHeaderRows();
    }
    // Must come before UpdateButtonStates, which asks HasContents and would otherwise leave the
    // buttons enabled.
    FMessage.reset();
    UpdateButtonStates();
}

bool TMessageViewer::HasContents() const {
    // A null test alone is not enough: a new viewer holds an empty article, which must not enable
    // the buttons.
    return FMessage != nullptr && !FMessage->IsEmpty() && FMessage->HasBody();
}

bool TMessageViewer::HasAttachments() const {
    return FMessage != nullptr && FMessage->HasAttachments();
}

QString TMessageViewer::MsgID() const {
    return FMessage != nullptr ? FMessage->MessageID() : QString();
}

TMessageViewer* TMessageViewer::MessageViewerParent() const {
    // Finds the nearest enclosing viewer, past the strip and splitter in between. Null marks the
    // outermost one, which is what the loops that climb outwards rely on.
    for (QWidget* parent = parentWidget(); parent != nullptr; parent = parent->parentWidget())
        if (auto* viewer = qobject_cast<TMessageViewer*>(parent))
            return viewer;
    return nullptr;
}

QLineEdit* TMessageViewer::HeaderRow(int32_t aTextNumber) const {
    // Takes the caption's text number, not a row index. The result is null for other numbers and
    // also while the widgets do not exist.
    switch (aTextNumber) {
    case TextFrom:
        return FFromEdt;
    case TextTo:
        return FToEdt;
    case TextCc:
        return FCcEdt;
    case TextSubject:
        return FSubjectEdt;
    case TextDate:
        return FDateEdt;
    case TextNewsgroup:
        return FNewsgroupEdt;
    default:
        return nullptr;
    }
}

// ---- Buttons ----

void TMessageViewer::UpdateButtonStates() {
    if (FButtonPanel == nullptr)
        return;
    // Archive is not in this list, so its state is left as SetButtonEnabled last set it.
    for (const TButton button :
         {TButton::Compose, TButton::Reply, TButton::Forward, TButton::Print, TButton::Delete, TButton::Save})
        Button(button)->setEnabled(HasContents());
    // Offered only while it would change something: for an HTML body whose external resources are
    // still held back.
    LoadExternalButton()->setEnabled(HasContents() && FDisplay.BodyIsHTML && !FLoadedExternalLinks &&
                                     !LoadsExternalAlways());
    // The notice follows the same conditions and is updated before the signal, so those who listen
    // find buttons and notice in agreement.
    UpdatePicturesNotice();
    Q_EMIT ButtonStatesChanged();
}

QString TMessageViewer::DefaultFont() const {
    THubAccess* hub = DownloadManager();
    return hub != nullptr ? hub->Settings().Values().DefaultViewerFont.trimmed() : QString();
}

bool TMessageViewer::LoadsExternalAlways() const {
    THubAccess* hub = DownloadManager();
    return hub != nullptr && hub->Settings().Values().Config.LoadExternalLinks;
}

bool TMessageViewer::MayOpenLink(const QString& aURI) {
    THubAccess* hub = DownloadManager();
    // Without a hub there is no setting to read, and the link opens without a question, as it does
    // when the setting is off.
    if (hub == nullptr || !hub->Settings().Values().AskOpenLink)
        return true;
    qCDebug(lcMailView).noquote() << "asks before opening" << aURI;
    return ShowYesNoMessageBox(this, Tr(TextOpenLink), Tr(TextUnsafeLink) + QStringLiteral("\n\n") + aURI);
}

void TMessageViewer::LoadExternalResources() {
    // Plain text has nothing to load, and a second click would only lay out the same body again.
    if (FLoadedExternalLinks || FMessage == nullptr || !FDisplay.BodyIsHTML)
        return;
    // Set before LoadBody, which reads it to decide whether the page may fetch. It lasts until the
    // next message is shown or this one is cleared.
    FLoadedExternalLinks = true;
    FBodyPending = true;
    LoadBody();
    UpdateButtonStates();
}

QString TMessageViewer::DownloadsDir() const {
    THubAccess* hub = DownloadManager();
    return ExistingFolderFor(hub != nullptr ? hub->Settings().Values().Config.DownloadsDir : QString());
}

bool TMessageViewer::AskReplace(const QString& aPath) {
    // A question set through SetReplaceQuestion takes the place of the message box, so no dialog
    // opens.
    if (FReplaceQuestion)
        return FReplaceQuestion(aPath);
    const QString text = Tr(TextFileExists) + QStringLiteral("\r\n\r\n") + Tr(TextReplaceIt) +
                         QStringLiteral("\r\n\r\n") + aPath;
    // No is the default button, so pressing Enter keeps the existing file.
    return QMessageBox::question(this, Tr(TextSavingFile), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void TMessageViewer::SetReplaceQuestion(std::function<bool(const QString&)> aQuestion) {
    FReplaceQuestion = std::move(aQuestion);
}

void TMessageViewer::AskAndSaveMessage() {
    if (!HasContents())
        return;
    // The dialog's own overwrite question is off because the suffix may be added afterwards:
    // "note" becomes "note.eml", and it is that final path which must be checked and asked about.
    // A name like "a.txt" keeps its suffix.
    QString path = QFileDialog::getSaveFileName(this, Tr(TextSave), DownloadsDir(),
                                                Tr(TextEMLFiles) + QStringLiteral(" (*.eml)"), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".eml");
    if (QFileInfo::exists(path) && !AskReplace(path))
        return;
    if (!FMessage->SaveToFile(path))
        qCWarning(lcMailView) << "could not save the message as" << path;
}

const TShownAttachment* TMessageViewer::ListedAttachment(int aRow) const {
    // Counts listed attachments only: with A listed, B not and C listed, row 1 is C. The pointer
    // leads into FDisplay and lasts only until FDisplay is next replaced.
    int row = 0;
    for (const TShownAttachment& attachment : FDisplay.Attachments) {
        if (!attachment.Listed)
            continue;
        if (row == aRow)
            return &attachment;
        ++row;
    }
    return nullptr;
}

bool TMessageViewer::SaveAttachmentTo(int aRow, const QString& aFolder) {
    const TShownAttachment* attachment = ListedAttachment(aRow);
    if (attachment == nullptr)
        return false;
    // The fallback is the viewer's own "File<n>" name, which is safe whatever the message says.
    const QString fallback = Tr(2) + QString::number(aRow + 1) + attachment->Extension;
    const TSaveOutcome outcome =
        SaveAttachmentInto(aFolder, attachment->Name, fallback, attachment->Part.FData,
                           [this](const QString& aPath) { return AskReplace(aPath); });
    // Only a failure is logged; an outcome that is neither Saved nor Failed returns false without
    // a warning.
    if (outcome == TSaveOutcome::Failed)
        qCWarning(lcMailView) << "could not save the attachment" << attachment->Name << "into" << aFolder;
    return outcome == TSaveOutcome::Saved;
}

int TMessageViewer::SaveAllAttachmentsTo(const QString& aFolder) {
    int saved = 0;
    // ShowAttachments adds one list item for each listed attachment, so the list's count covers
    // them all. The result counts the files written, which may be fewer than the rows.
    for (int row = 0; row < FAttachmentList->count(); ++row)
        if (SaveAttachmentTo(row, aFolder))
            ++saved;
    return saved;
}

void TMessageViewer::AskAndSaveAttachments(bool aAll) {
    QList<int> rows;
    if (aAll) {
        for (int row = 0; row < FAttachmentList->count(); ++row)
            rows.append(row);
    } else {
        // The selected rows are taken, or the current one when nothing is selected. They are
        // gathered before the folder is asked for, and that one folder serves all of them.
        for (const QModelIndex& index : FAttachmentList->selectionModel()->selectedRows())
            rows.append(index.row());
        if (rows.isEmpty() && FAttachmentList->currentRow() >= 0)
            rows.append(FAttachmentList->currentRow());
    }
    if (rows.isEmpty())
        return;
    const QString folder = QFileDialog::getExistingDirectory(this, Tr(TextSelectFolder), DownloadsDir());
    if (folder.isEmpty())
        return;
    for (const int row : rows)
        static_cast<void>(SaveAttachmentTo(row, folder));
}

TBrowserTabPage* TMessageViewer::TabPage() const {
    for (QWidget* parent = parentWidget(); parent != nullptr; parent = parent->parentWidget())
        if (auto* page = qobject_cast<TBrowserTabPage*>(parent))
            return page;
    return nullptr;
}

bool TMessageViewer::OpenInItsOwnTab() {
    TBrowserTabPage* page = TabPage();
    TBrowserTabBody* body = page != nullptr ? page->BrowserTabBody() : nullptr;
    TBrowserTabHeader* header = body != nullptr ? body->BrowserTabHeader() : nullptr;
    // All of this is checked before anything is written to disk, so a viewer outside a browser tab
    // leaves no folder behind.
    if (header == nullptr || !HasContents() || WaitingDestruction())
        return false;
    // The message's own words make no file name: the tab's caption comes from the message.
    const QString folder = NewOpeningFolder();
    const QString path = folder + QStringLiteral("/message.eml");
    // The folder is tested first: with an empty one the path would be "/message.eml" at the root
    // of the file system.
    if (folder.isEmpty() || !FMessage->SaveToFile(path))
        return false;
    // The path travels as a page parameter, in the form that CheckParameters reads and loads.
    header->AddParametersAndPage(path);
    return true;
}

void TMessageViewer::OpenLinkInNewTab(const QString& aURI) {
    // The outermost viewer's tab page: the mail and news tabs hold their preview deeper down.
    TMessageViewer* outer = this;
    while (TMessageViewer* parent = outer->MessageViewerParent())
        outer = parent;
    TBrowserTabPage* page = outer->TabPage();
    // MayOpenLink stands last because it may ask the reader; nobody is asked about a link that
    // could not be opened anyway.
    if (page == nullptr || aURI.isEmpty() || WaitingDestruction() || !MayOpenLink(aURI))
        return;
    qCDebug(lcMailView).noquote() << "opens the link" << aURI;
    static_cast<void>(
        page->RequestNewTab_Web(PageType::HTTP, aURI, QString(), QString(), false, false, false));
}

// ---- Sender ----

void TMessageViewer::ShowSenderPicture(const QImage& aPicture) {
    if (FImage == nullptr)
        return;
    // The canvas is 66 square and white, also behind a picture's transparent parts, and stays
    // blank without a picture. A picture of 260 by 52 is fitted into 65 by 65, becomes 65 by 13
    // and leaves the rest white.
    QImage canvas(PictureSize, PictureSize, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    if (!aPicture.isNull()) {
        // Fitted with its proportions into the square less its last column and row, not centred.
        const QSize fitted = aPicture.size().scaled(PictureSize - 1, PictureSize - 1, Qt::KeepAspectRatio);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), fitted), aPicture);
    }
    FSenderPicture = canvas;
    FImage->setPixmap(QPixmap::fromImage(canvas));
}

void TMessageViewer::RenewSenderPicture() {
    QImage photo;
    THubAccess* hub = DownloadManager();
    const QString address = FDisplay.FromAddress.trimmed();
    // The search needs an address; without one, or without a photo for it, the plain user picture
    // is shown.
    if (hub != nullptr && !address.isEmpty() && hub->Contacts().Contacts_SearchContactPhoto(address, photo))
        ShowSenderPicture(photo);
    else
        ShowSenderPicture(FUserIcon);
}

void TMessageViewer::UpdateAddContactButton() {
    if (FAddContactBtn == nullptr)
        return;
    THubAccess* hub = DownloadManager();
    const QString address = FDisplay.FromAddress.trimmed();
    const bool known =
        hub != nullptr && !address.isEmpty() && hub->Contacts().Contacts_SearchEmail(address) >= 1;
    // The button appears only when an adder is set, a hub can store the contact, and the sender
    // has an address that no contact holds yet.
    FAddContactBtn->setVisible(ContactAdder() && hub != nullptr && !address.isEmpty() && !known);
}

void TMessageViewer::AddSenderAsContact() {
    THubAccess* hub = DownloadManager();
    const QString address = FDisplay.FromAddress.trimmed();
    if (!ContactAdder() || hub == nullptr || FMessage == nullptr || address.isEmpty())
        return;
    // A copy: the window the adder opens may run events that replace the shown message.
    const TContactAdder adder = ContactAdder();
    // False means that no contact was added, so the button and the picture stay as they are.
    if (!adder(this, *hub, FMessage->FromName(), address))
        return;
    // Looks the sender up again instead of just hiding the button: the shown message may have
    // changed meanwhile, and only the stored contacts tell whether its sender is known.
    UpdateAddContactButton();
    qCDebug(lcMailView).noquote() << "added" << address << "to the contacts; the button"
                                  << (FAddContactBtn->isVisible() ? "stays" : "goes");
    // The new contact may come with a photo, which now replaces the plain picture.
    RenewSenderPicture();
}

void TMessageViewer::LoadImages() {
    TTabContentsPanel::LoadImages();
    const TPanelIconSource* source = CurrentIconSource();
    if (source == nullptr || FButtonPanel == nullptr)
        return;
    QImage icon;
    // The former icon is kept when the source has none to give.
    if (source->LoadIcon(UserIcon, UserIconSize, WhiteBackground, icon))
        FUserIcon = icon;
    QList<QToolButton*> buttons = FButtonPanel->findChildren<QToolButton*>();
    // The add-contact button sits in the From row and not in the button panel, so the search above
    // does not find it.
    buttons.append(FAddContactBtn);
    for (QToolButton* button : buttons) {
        QImage glyph;
        if (source->LoadIcon(button->property(GlyphProperty).toInt(), GlyphSize, WhiteBackground, glyph))
            button->setIcon(QIcon(QPixmap::fromImage(glyph)));
    }
    // Draws the new icon only where no sender is known; for a known sender the picture stays until
    // RenewSenderPicture next runs.
    if (FMessage == nullptr || FDisplay.FromAddress.isEmpty())
        ShowSenderPicture(FUserIcon);
}

// ---- Printing ----

void TMessageViewer::Print() {
    if (!HasContents())
        return;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // False means that printing did not start, which is all this warning covers. How a started job
    // ends comes later through Printed.
    if (!PrintOn(std::move(printer)))
        QMessageBox::warning(this, Tr(TextPrintError), Tr(TextPrintNotStarted));
}

bool TMessageViewer::PrintToPDF(const QString& aFileName) {
    if (aFileName.isEmpty())
        return false;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(aFileName);
    // The result tells whether the job started; wait for Printed before using the file.
    return PrintOn(std::move(printer));
}

bool TMessageViewer::PrintOn(std::unique_ptr<QPrinter> aPrinter) {
    if (FTabs == nullptr || !HasContents())
        return false;
    TPrintSettings settings;
    // Without a hub, the margins and the background keep the defaults of TPrintSettings.
    if (THubAccess* hub = DownloadManager()) {
        const auto& values = hub->Settings().Values();
        settings.Margins = {values.PrinterMargins.Left, values.PrinterMargins.Top,
                            values.PrinterMargins.Right, values.PrinterMargins.Bottom};
        settings.PrintBackground = values.PrintBackground;
    }
    // Everything needed from the printer is read before it is moved into Print below, after which
    // aPrinter is null.
    settings.PageSize = THTMLDocPanel::PageSizeOf(*aPrinter);
    settings.Message = FDisplay.PrintedHeaders();
    // Pages are limited only when the reader chose a range, for example 2 to 4; otherwise the
    // defaults stand.
    if (aPrinter->printRange() == QPrinter::PageRange) {
        settings.PrintFrom = aPrinter->fromPage();
        settings.PrintTo = aPrinter->toPage();
    }
    // It is the message body that prints, whichever tab is in front.
    return FTabs->BodyPanel()->Print(std::move(aPrinter), settings);
}

// ---- Tab contents ----

void TMessageViewer::CheckParameters() {
    // Only the direct parent counts, so a nested viewer, whose parent is a tab strip, never reads
    // the parameters of the page around it.
    auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
    if (page == nullptr || page->UsedParameters() || WaitingDestruction() || page->ParameterCount() == 0)
        return;
    // The last parameter names the file. It is marked as used only once loading has begun, so one
    // that was refused can be tried again.
    const QString parameter = RemoveQuotes(page->GetParameters(page->ParameterCount() - 1).trimmed());
    if (OpenURI(parameter, false))
        page->SetUsedParameters(true);
}

bool TMessageViewer::OpenURI(const QString& aURI, bool /*aLoadInitByUser*/) {
    if (aURI.isEmpty() || WaitingDestruction())
        return false;
    const QUrl url(aURI);
    if (url.isLocalFile())
        return LoadFromFile(url.toLocalFile());
    // A path has no scheme, or a one-letter one that is a drive on other systems.
    if (url.scheme().size() > 1)
        return false;
    return LoadFromFile(aURI);
}

void TMessageViewer::UpdateTranslation() {
    if (FButtonPanel == nullptr)
        return;
    // Each button carries its text number, so a change of language needs no other table.
    for (QToolButton* button : FButtons) {
        button->setText(Tr(button->property(CaptionTextProperty).toInt()));
        button->setToolTip(button->text());
    }
    FAddContactBtn->setToolTip(Tr(TextAddContact));
    // The name tables have no text for the notice; the button's is theirs.
    FPicturesNoticeLbl->setText(tr("Pictures from the web were held back to keep your reading private."));
    FLoadPicturesBtn->setText(Tr(TextLoadExternal));
    // Every label below FRows is given a text by its number, so a label added there without
    // CaptionTextProperty would be overwritten with text 0.
    for (QLabel* label : FRows->findChildren<QLabel*>())
        label->setText(Tr(label->property(CaptionTextProperty).toInt()));
    for (QAction* action : FAttachmentList->actions())
        action->setText(Tr(action->property(CaptionTextProperty).toInt()));
    FTabs->UpdateTranslation();
}

void TMessageViewer::SetFocusedComponent() {
    // Focus goes to the page in front, so that the keyboard scrolls what the reader sees.
    if (FTabs != nullptr && FTabs->currentWidget() != nullptr)
        FTabs->currentWidget()->setFocus();
}
