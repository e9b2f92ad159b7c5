/*
 * Shows the hub's downloads as a table and turns tool-bar clicks into calls on the hub. Messages
 * from a timer thread reach WindowProc, which has the rows copied afresh from the hub and the
 * buttons set to suit the selected one. A row is tied to its entry by number alone, so
 * UpdateItemCount must be told when the hub's list grows or shrinks; the actions here do not add
 * or delete rows themselves. Once the browser is closing or being destroyed, refreshes and actions
 * return without doing anything.
 */
#include "shell/DownloadForm.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProgressBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "broker/downloads/DownloadAccess.h"
#include "broker/downloads/FileDownloaderThreadListItem.h"
#include "broker/downloads/RunnableFile.h"
#include "core/EventThread.h"
#include "core/UITextSource.h"
#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"
#include "core/text/DateUtils.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "shell/DownloadRowFormat.h"
#include "shell/ShellLog.h"
#include "ui/Colors.h"
#include "ui/DoubleInputBoxViewer.h"
#include "ui/ImgLibrary.h"

namespace {

constexpr int32_t TextNewDownload = 17;
constexpr int32_t TextURL = 18;
constexpr int32_t TextIncorrectURI = 19;
constexpr int32_t TextDownloads = 869;

// Icon is a number in the image library; Hint is a text number, used for both the button's text
// and its tip.
struct TButtonRow {
    int32_t Icon;
    int32_t Hint;
};
// In the tool bar's order, which is TDownloadForm::TButton's.
constexpr std::array<TButtonRow, TDownloadForm::ButtonCount> ButtonRows {{
    {4, 1176},   // add download
    {178, 1180}, // remove
    {111, 1177}, // open folder
    {78, 1178},  // open file
    {31, 1179},  // remove finished downloads
    {153, 1466}, // pause
    {118, 1467}, // resume
}};

struct TColumnRow {
    int32_t Title;
    int32_t Width;
    Qt::Alignment Alignment;
};
// FillRow lists its texts in this same order, so the two must change together. The fixed columns
// take 150 + 4 * 75 = 450 pixels; at the initial width of 804 that leaves 354, or 177 for each of
// the two stretching columns.
constexpr std::array<TColumnRow, TDownloadForm::ColumnCount> ColumnRows {{
    {122, 177, Qt::AlignLeft},    // file name
    {119, 177, Qt::AlignLeft},    // address
    {126, 150, Qt::AlignHCenter}, // progress
    {127, 75, Qt::AlignRight},    // received
    {128, 75, Qt::AlignRight},    // total
    {129, 75, Qt::AlignRight},    // average speed
    {130, 75, Qt::AlignRight},    // remaining time or state
}};

constexpr int32_t ButtonPanelHeight = 28;
constexpr int32_t GlyphSize = 16;
constexpr int32_t ItemHeight = 20;
constexpr int32_t FormWidth = 804;
constexpr int32_t FormHeight = 282;
constexpr int32_t FormMinWidth = 700;

// Only the web engine pauses and resumes its downloads; the program's own worker cannot.
const char* const PauseReason = "Only downloads of the web engine can be paused and resumed.";

// Needs both a complete address and a listed scheme. A mailto address, for instance, is refused
// whatever else it holds.
bool Downloadable(const QString& aAddress) {
    TURI uri;
    uri.SetURI(aAddress);
    if (!uri.IsComplete())
        return false;
    switch (uri.Scheme()) {
    case SchemeNumber::Cid:
    case SchemeNumber::Data:
    case SchemeNumber::File:
    case SchemeNumber::Ftp:
    case SchemeNumber::Http:
    case SchemeNumber::Https:
        return true;
    default:
        return false;
    }
}

} // namespace

TDownloadForm::TDownloadForm(QWidget* aParent) : TChildForm(aParent) {
    // Closing deletes the object, so the form has to be created with new, and a plain pointer to
    // it dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("DownloadForm"));
    resize(FormWidth, FormHeight);
    setMinimumWidth(FormMinWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* buttonPanel = new QWidget(this);
    buttonPanel->setFixedHeight(ButtonPanelHeight);
    auto* buttons = new QHBoxLayout(buttonPanel);
    buttons->setContentsMargins(3, 3, 3, 3);
    buttons->setSpacing(3);
    // Created in the order of TButton, because Button() uses the enum value as the index into
    // FButtons.
    for (size_t i = 0; i < FButtons.size(); ++i) {
        auto* button = new QToolButton(buttonPanel);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(button);
        FButtons[i] = button;
    }
    buttons->addStretch(1);
    layout->addWidget(buttonPanel);

    FList = new QTreeWidget(this);
    FList->setColumnCount(ColumnCount);
    FList->setRootIsDecorated(false);
    // The view then measures one row for all of them, which holds because UpdateItemCount gives
    // every row the same height.
    FList->setUniformRowHeights(true);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    FList->setFrameShape(QFrame::NoFrame);
    FList->header()->setSectionsClickable(false);
    // Otherwise the last column would take the spare width that is meant for the first two.
    FList->header()->setStretchLastSection(false);
    for (int32_t column = 0; column < ColumnCount; ++column) {
        FList->header()->resizeSection(column, ColumnRows[static_cast<size_t>(column)].Width);
        FList->header()->setSectionResizeMode(column, column < ProgressColumn ? QHeaderView::Stretch
                                                                              : QHeaderView::Fixed);
    }
    layout->addWidget(FList, 1);

    connect(Button(TButton::AddURI), &QToolButton::clicked, this, [this] { AskAndAddDownload(); });
    connect(Button(TButton::Remove), &QToolButton::clicked, this, [this] { RemoveSelected(); });
    connect(Button(TButton::OpenFolder), &QToolButton::clicked, this, [this] { OpenSelectedFolder(); });
    connect(Button(TButton::OpenFile), &QToolButton::clicked, this, [this] { OpenSelectedFile(); });
    connect(Button(TButton::RemoveFinished), &QToolButton::clicked, this, [this] { RemoveFinished(); });
    connect(Button(TButton::Pause), &QToolButton::clicked, this, [this] { PauseSelected(); });
    connect(Button(TButton::Resume), &QToolButton::clicked, this, [this] { ResumeSelected(); });
    connect(FList, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    // A double click goes through the button, so its disabled state also stops the opening of a
    // download that has not finished.
    connect(FList, &QTreeWidget::itemDoubleClicked, this, [this] {
        QToolButton* open = Button(TButton::OpenFile);
        if (open->isVisible() && open->isEnabled())
            open->click();
    });

    // Defaults that the setters can replace. An empty function is allowed too, since each is
    // tested before it is called; an empty FQuestion counts as a no.
    FOpener = [](const QUrl& aLocation) { return QDesktopServices::openUrl(aLocation); };
    FQuestion = [this](const QString& aCaption, const QString& aText) { return AskYesNo(aCaption, aText); };
    FAddressQuestion = [this] {
        TDoubleInputBoxViewer::TRequest request;
        request.FormCaption = UIText(TextNewDownload);
        request.Label1 = UIText(TextURL);
        request.ShowSecondInput = false;
        TDoubleInputBoxViewer viewer(request, this);
        return viewer.Execute() ? viewer.ResultStr1() : QString();
    };

    // Has to exist before the timer starts, because the timer is given this receiver's handle.
    FReceiver = std::make_unique<plat::TMessageReceiver>(
        [this](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) -> plat::LRESULT {
            WindowProc(aMsg);
            return 0;
        },
        this);
    FTimer = std::make_unique<TEventThread>();
    FTimer->SetInterval(RefreshIntervalMs);
    FTimer->SetCompHandle(FReceiver->Handle());
    // This starts the thread only; ticking begins when WindowProc gets the thread's ready message.
    FTimer->Start();

    for (QToolButton* button : {Button(TButton::OpenFolder), Button(TButton::OpenFile),
                                Button(TButton::Pause), Button(TButton::Resume)})
        button->setEnabled(false);
    // Comes last because it writes to the buttons and the list built above. A virtual call in a
    // constructor runs this class's version, even for a derived form.
    UpdateTranslation();
}

TDownloadForm::~TDownloadForm() {
    StopTimer();
}

// Waits for the thread to end before freeing its object, so the thread cannot run on a deleted
// timer. A second call finds FTimer null and returns.
void TDownloadForm::StopTimer() {
    if (!FTimer)
        return;
    FTimer->Terminate();
    static_cast<void>(FTimer->StopTimer());
    // Wakes a thread that is waiting for messages so that its loop can end. It has to come before
    // WaitFor, which could otherwise go on waiting.
    static_cast<void>(plat::PostThreadMessage(FTimer->ThreadID(), plat::WM_QUIT, 0, 0));
    static_cast<void>(FTimer->WaitFor());
    FTimer.reset();
}

void TDownloadForm::WindowProc(uint32_t aMsg) {
    try {
        // FTimer is null after StopTimer, so a ready message that arrives late is dropped.
        if (aMsg == TEventThread::WM_EVENTTHREAD_READY && FTimer)
            static_cast<void>(FTimer->StartTicking());
        else if (aMsg == TEventThread::WM_EVENTTHREAD_TICK && !Inactive())
            RefreshRows();
    } catch (...) {
        // An exception must not leave through the message callback. It is logged, and the next
        // tick tries again.
        plat::LogSwallowedError(lcShell());
    }
}

bool TDownloadForm::Inactive() const {
    return DestroyingBrowser() || ClosingBrowser();
}

// The hub is not owned: it must outlive the form or be replaced by null, which empties the table.
// The pointer is set before the rows are counted because filling them already reads from it.
void TDownloadForm::SetDownloadManager(TDownloadAccess* aDownloadManager, const TImgLibrary* aImgLibrary) {
    FDownloadManager = aDownloadManager;
    if (aImgLibrary != nullptr)
        LoadGlyphs(*aImgLibrary);
    UpdateItemCount(FDownloadManager != nullptr ? FDownloadManager->ActiveDownloads() : 0);
}

void TDownloadForm::LoadGlyphs(const TImgLibrary& aImgLibrary) {
    for (size_t i = 0; i < FButtons.size(); ++i) {
        // The glyph and its grey copy side by side: the normal and the disabled look.
        QImage cells;
        // A button whose image fails to load keeps the look it had, and the others still get
        // theirs.
        if (!aImgLibrary.LoadImage(ButtonRows[i].Icon, cells, ColorToRGB(clBtnFace), true, GlyphSize,
                                   GlyphSize))
            continue;
        // A strip 32 pixels wide gives a half of 16: pixels 0 to 15 become the normal icon and 16
        // to 31 the disabled one.
        const int half = cells.width() / 2;
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(cells.copy(0, 0, half, cells.height())), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(cells.copy(half, 0, half, cells.height())), QIcon::Disabled);
        FButtons[i]->setIcon(icon);
        FButtons[i]->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

void TDownloadForm::UpdateTranslation() {
    setWindowTitle(UIText(TextDownloads));
    for (size_t i = 0; i < FButtons.size(); ++i) {
        FButtons[i]->setText(UIText(ButtonRows[i].Hint));
        FButtons[i]->setToolTip(UIText(ButtonRows[i].Hint));
    }
    QStringList titles;
    for (const TColumnRow& column : ColumnRows)
        titles.append(UIText(column.Title));
    FList->setHeaderLabels(titles);
    for (int32_t column = 0; column < ColumnCount; ++column)
        FList->headerItem()->setTextAlignment(column, ColumnRows[static_cast<size_t>(column)].Alignment);
    // Needed after the loop above, which gave pause and resume their plain hints; this puts back
    // the reason why a running download cannot be paused.
    UpdateButtons();
}

void TDownloadForm::UpdateItemCount(int32_t aCount) {
    if (Inactive())
        return;
    // Read before rows are deleted, as deleting them can change the selection.
    const int32_t selected = SelectedRow();
    const int32_t count = std::max(aCount, 0);
    // Rows go from the end whichever entry left the hub, because the refresh below rewrites each
    // one by number. With 5 rows and a count of 3, rows 4 and 3 go, and rows 0 to 2 take the texts
    // of the entries now at those numbers.
    while (FList->topLevelItemCount() > count)
        delete FList->takeTopLevelItem(FList->topLevelItemCount() - 1);
    while (FList->topLevelItemCount() < count) {
        auto* item = new QTreeWidgetItem(FList);
        item->setSizeHint(0, QSize(0, ItemHeight));
        for (int32_t column = 0; column < ColumnCount; ++column)
            item->setTextAlignment(column,
                                   ColumnRows[static_cast<size_t>(column)].Alignment | Qt::AlignVCenter);
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
        // The tree takes ownership of the bar, and FillRow finds it again through itemWidget.
        auto* bar = new QProgressBar(FList);
        bar->setRange(0, 100);
        bar->setAlignment(Qt::AlignCenter);
        FList->setItemWidget(item, ProgressColumn, bar);
    }
    // The row number is kept, not the entry: if the selected entry was removed, the one that moved
    // into its place is now selected. A number past the new end is not restored.
    if (selected >= 0 && selected < count)
        SelectRow(selected);
    RefreshRows();
}

// The row number is passed on as the hub's item index, so the table must stay in the hub's order.
// The -1 that SelectedRow returns for no selection ends here as false.
bool TDownloadForm::ReadRow(int32_t aRow, TDownloaderThreadInfo& aInfo) const {
    return FDownloadManager != nullptr && aRow >= 0 && FDownloadManager->FileDownloader_GetItem(aRow, aInfo);
}

// Leaves the number of rows alone: a row without an entry turns blank, and an entry beyond the
// last row stays unseen until UpdateItemCount runs.
void TDownloadForm::RefreshRows() {
    if (Inactive())
        return;
    for (int32_t row = 0; row < FList->topLevelItemCount(); ++row)
        FillRow(*FList->topLevelItem(row), row);
    UpdateButtons();
}

void TDownloadForm::FillRow(QTreeWidgetItem& aItem, int32_t aRow) {
    TDownloaderThreadInfo info;
    auto* bar = qobject_cast<QProgressBar*>(FList->itemWidget(&aItem, ProgressColumn));
    if (!ReadRow(aRow, info)) {
        for (int32_t column = 0; column < ColumnCount; ++column)
            aItem.setText(column, QString());
        if (bar != nullptr)
            bar->setValue(0);
        return;
    }
    const TDownloadRowFormat format(info, UTCNow());
    // The percentage is also written to the cell under the bar, so CellText can return it.
    const QStringList texts {info.FileName,  info.URI,       format.Percent(), format.Received(),
                             format.Total(), format.Speed(), format.State()};
    // Must be worked out before the loop below overwrites the old text.
    const bool stateChanged = aItem.text(ColumnCount - 1) != texts.back();
    for (int32_t column = 0; column < ColumnCount; ++column)
        aItem.setText(column, texts[column]);
    // Where the row's file name shows in the window, told again once the window's layout moved it.
    const QPoint name = FList->viewport()->mapTo(this, FList->visualItemRect(&aItem).topLeft()) +
                        QPoint(ItemHeight, ItemHeight / 2);
    // The last position is kept as user data on the first cell, so a line is logged only when the
    // last column's text or the position changed, not on every tick. For a row at (0, 40) of the
    // viewport the point is (20, 50), plus the viewport's own offset in the window.
    if (stateChanged || aItem.data(0, Qt::UserRole).toPoint() != name) {
        aItem.setData(0, Qt::UserRole, name);
        qCDebug(lcShell).noquote() << "downloads row" << aRow << info.FileName << texts.back() << "at"
                                   << name.x() << name.y();
    }
    // An entry in error tells why as its tip.
    const QString tip = info.Status == TFileDownloaderThreadListItem::FAILED ? info.LastError : QString();
    for (int32_t column = 0; column < ColumnCount; ++column)
        aItem.setToolTip(column, tip);
    // The bar covers its cell, so it needs the text and the tip for itself.
    if (bar != nullptr) {
        bar->setValue(format.PercentValue());
        bar->setFormat(format.Percent());
        bar->setToolTip(tip);
    }
}

void TDownloadForm::UpdateButtons() {
    TDownloaderThreadInfo info;
    if (!ReadRow(SelectedRow(), info)) {
        for (TButton button : {TButton::Remove, TButton::Pause, TButton::Resume})
            Button(button)->setEnabled(false);
        return;
    }
    const bool finished = info.Status == TFileDownloaderThreadListItem::FINISHED;
    Button(TButton::OpenFolder)->setEnabled(finished);
    Button(TButton::OpenFile)->setEnabled(finished);
    Button(TButton::Remove)->setEnabled(true);
    // The engine holds and goes on with its own downloads, the background browser's and a tab's alike.
    const bool engine = info.ItemType == TFileDownloaderThreadListItem::BACKGROUND_BROWSER ||
                        info.ItemType == TFileDownloaderThreadListItem::WEB_TAB;
    const bool running = info.Status == TFileDownloaderThreadListItem::DOWNLOADING;
    // A paused entry still has the status DOWNLOADING, and the Downloading flag tells the two
    // apart. So at most one of the two buttons is enabled: Pause while the flag is set, Resume
    // while it is clear.
    Button(TButton::Pause)->setEnabled(engine && running && info.Downloading);
    Button(TButton::Resume)->setEnabled(engine && running && !info.Downloading);
    for (TButton button : {TButton::Pause, TButton::Resume}) {
        const QString hint = UIText(ButtonRows[static_cast<size_t>(button)].Hint);
        // Set on every pass, so the added reason goes away once another kind of entry is selected
        // or the download ends.
        Button(button)->setToolTip(running && !engine ? hint + u'\n' + QString::fromLatin1(PauseReason)
                                                      : hint);
    }
}

QToolButton* TDownloadForm::Button(TButton aButton) const {
    return FButtons[static_cast<size_t>(aButton)];
}

int32_t TDownloadForm::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = FList->selectedItems();
    return selected.isEmpty() ? -1 : FList->indexOfTopLevelItem(selected.first());
}

// A number outside the rows, -1 included, clears the selection.
void TDownloadForm::SelectRow(int32_t aRow) {
    QTreeWidgetItem* item = FList->topLevelItem(aRow);
    if (item == nullptr)
        FList->clearSelection();
    else
        FList->setCurrentItem(item);
    // Selecting the row that is already selected sends no signal, so the buttons are updated here
    // as well.
    UpdateButtons();
}

QString TDownloadForm::CellText(int32_t aRow, int32_t aColumn) const {
    const QTreeWidgetItem* item = FList->topLevelItem(aRow);
    return item != nullptr ? item->text(aColumn) : QString();
}

// Cancelling and entering only blanks both end without a message.
void TDownloadForm::AskAndAddDownload() {
    if (Inactive() || !FAddressQuestion)
        return;
    const QString address = FAddressQuestion().trimmed();
    if (!address.isEmpty())
        static_cast<void>(AddDownload(address));
    UpdateButtons();
}

// An unsuitable address brings up an error box, while a missing hub or a closing browser gives a
// silent false. True means queued only; the row appears with the next UpdateItemCount.
bool TDownloadForm::AddDownload(const QString& aAddress) {
    if (Inactive() || FDownloadManager == nullptr)
        return false;
    if (!Downloadable(aAddress)) {
        ShowErrorMsg(windowTitle(), UIText(TextIncorrectURI));
        return false;
    }
    // The web engine's background browser takes it when the program has one, else the hub's own
    // worker does.
    const bool queued = FDownloadManager->DownloaderList_AddPendingDownload(
        aAddress, false, TFileDownloaderThreadListItem::BACKGROUND_BROWSER);
    UpdateButtons();
    return queued;
}

void TDownloadForm::OpenSelectedFile() {
    TDownloaderThreadInfo info;
    if (Inactive() || !ReadRow(SelectedRow(), info) || !FOpener)
        return;
    // The entry can outlast its file, so the disk is checked at the moment of opening; a moved or
    // deleted file, or a folder of that name, ends the call.
    const QFileInfo file(info.FullPath);
    if (info.FullPath.isEmpty() || !file.isFile())
        return;
    // A program or script runs only when the user says so; its mark of origin stays on it.
    if (TRunnableFile::RunsCode(file.absoluteFilePath()) &&
        !(FQuestion && FQuestion(file.fileName(), QStringLiteral("\"%1\" can run programs on this computer. "
                                                                 "Open it anyway?")
                                                      .arg(file.fileName()))))
        return;
    // fromLocalFile escapes the path, so a name such as a#1.txt stays whole instead of being cut
    // at the #.
    static_cast<void>(FOpener(QUrl::fromLocalFile(file.absoluteFilePath())));
    UpdateButtons();
}

// Depends on the folder alone, so it still works after the downloaded file itself has gone.
void TDownloadForm::OpenSelectedFolder() {
    TDownloaderThreadInfo info;
    if (Inactive() || !ReadRow(SelectedRow(), info) || !FOpener || info.Directory.isEmpty())
        return;
    const QFileInfo folder(info.Directory);
    if (folder.isDir())
        static_cast<void>(FOpener(QUrl::fromLocalFile(folder.absoluteFilePath())));
    UpdateButtons();
}

// The row number is read at the time of the click and used as the hub's index. The hub's answer is
// dropped.
void TDownloadForm::RemoveSelected() {
    const int32_t row = SelectedRow();
    if (!Inactive() && FDownloadManager != nullptr && row >= 0)
        static_cast<void>(FDownloadManager->FileDownloader_RemoveSingleItem(row));
    UpdateButtons();
}

void TDownloadForm::RemoveFinished() {
    if (!Inactive() && FDownloadManager != nullptr)
        static_cast<void>(FDownloadManager->FileDownloader_RemoveFinished());
    UpdateButtons();
}

// Does not check what kind of download it is: the button's state does that, and a direct call
// leaves the decision to the hub.
void TDownloadForm::PauseSelected() {
    const int32_t row = SelectedRow();
    if (!Inactive() && FDownloadManager != nullptr && row >= 0)
        static_cast<void>(FDownloadManager->FileDownloader_PauseItem(row));
    UpdateButtons();
}

void TDownloadForm::ResumeSelected() {
    const int32_t row = SelectedRow();
    if (!Inactive() && FDownloadManager != nullptr && row >= 0)
        static_cast<void>(FDownloadManager->FileDownloader_ResumeItem(row));
    UpdateButtons();
}

// A minimised window has to be restored first, since raise only changes the stacking order.
void TDownloadForm::ForcedBringToFront() {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

// The base class is told first, so the flag is passed on before hiding sends further events.
// Passing false neither enables nor shows the window again.
void TDownloadForm::SetDestroyingBrowser(bool aValue) {
    TChildForm::SetDestroyingBrowser(aValue);
    if (aValue) {
        setEnabled(false);
        hide();
    }
}

// Works like SetDestroyingBrowser, for the other of the two flags that Inactive tests.
void TDownloadForm::SetClosingBrowser(bool aValue) {
    TChildForm::SetClosingBrowser(aValue);
    if (aValue) {
        setEnabled(false);
        hide();
    }
}

void TDownloadForm::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    if (Inactive())
        return;
    // The language and the hub's list may both have changed while the window was hidden, so texts
    // and row count are renewed on every show.
    UpdateTranslation();
    UpdateItemCount(FDownloadManager != nullptr ? FDownloadManager->ActiveDownloads() : 0);
}

void TDownloadForm::changeEvent(QEvent* aEvent) {
    TChildForm::changeEvent(aEvent);
    // The event comes on losing activation as well, hence the isActiveWindow test. Refreshing here
    // spares the user a wait of up to one tick for current figures.
    if (aEvent->type() == QEvent::ActivationChange && isActiveWindow() && !Inactive())
        RefreshRows();
}
