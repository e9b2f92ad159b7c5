/*
 * Runs one FTP tab: the server's folders and the computer's beside each other, a log, a transfer
 * queue, and a worker thread that talks to the server. A user's action sets a bit in FTasks and
 * hands the request to the thread; the reply comes back as a queued signal to Answered, which
 * clears the bit and then updates the explorers or shows an error. FTasks and FReady together
 * decide whether the tab is busy. FConnectionInfo holds the connection as an editable bookmark,
 * FConnection as the settings last given to the worker. The thread starts after the widgets are
 * built and has ended before they are deleted.
 */
#include "ftp/tab/FTPPanel.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "ftp/TransferBatch.h"
#include "ftp/TransferQueueView.h"
#include "ftp/explorer/FileEnumerator.h"
#include "ftp/explorer/LocalDirectoryExplorer.h"
#include "ftp/explorer/RemoteDirectoryExplorer.h"
#include "ftp/tab/FTPAddress.h"
#include "ftp/tab/FTPBookmarkExplorer.h"
#include "ftp/tab/FTPBookmarkManager.h"
#include "ftp/tab/FTPConfigDlg.h"
#include "ftp/tab/FTPConnectFrm.h"
#include "ftp/tab/FTPConnection.h"
#include "ftp/tab/FTPTabLog.h"
#include "i18n/TranslationsEx.h"
#include "shell/BookmarkExplorer.h"
#include "shell/BookmarkExplorerDock.h"
#include "shell/BrowserTabPage.h"
#include "shell/PageKinds.h"
#include "storage/FTPBookmark.h"
#include "core/text/DateTime.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// "Name (host)", or the host alone for a connection without a name.
QString ConnectionCaption(const TFTPServerSettings& aSettings) {
    return aSettings.Name.isEmpty() ? aSettings.Host
                                    : aSettings.Name + QStringLiteral(" (") + aSettings.Host + u')';
}

// The destination folder of a transfer, ending with its separator.
QString WithSeparator(QString aPath) {
    // "/pub" becomes "/pub/", while "/" stays as it is.
    if (!aPath.endsWith(u'/'))
        aPath += u'/';
    return aPath;
}

} // namespace

// The bookmark exists from the start, so the connection dialog has something to copy before the
// first connection is made.
TFTPPanel::TFTPPanel(QWidget* aParent)
    : TTabContentsPanel(aParent), FConnectionInfo(std::make_unique<TFTPBookmark>()) {}

// If DestroyObjects has run before, the thread pointer is already null and the stopping part is
// skipped.
TFTPPanel::~TFTPPanel() {
    DestroyObjects();
}

TRemoteDirectoryExplorer* TFTPPanel::RemoteExplorer() const {
    return FRemote;
}

TLocalDirectoryExplorer* TFTPPanel::LocalExplorer() const {
    return FLocal;
}

TTransferQueueView* TFTPPanel::Queue() const {
    return FQueue;
}

QToolButton* TFTPPanel::DownloadButton() const {
    return FDownloadBtn;
}

QToolButton* TFTPPanel::UploadButton() const {
    return FUploadBtn;
}

QPlainTextEdit* TFTPPanel::Log() const {
    return FLog;
}

TBookmarkExplorer* TFTPPanel::BookmarkExplorer() const {
    return FBookmarkExplorer;
}

// The layout may arrive before the splitters exist. SetPanelLayout then only keeps the number, and
// CreateExplorers applies it at its end.
void TFTPPanel::SetDownloadManager(THubAccess* aValue) {
    TTabContentsPanel::SetDownloadManager(aValue);
    if (aValue != nullptr)
        SetPanelLayout(aValue->Settings().Values().FTPLayout);
}

void TFTPPanel::CreateObjects() {
    TTabContentsPanel::CreateObjects();
    // One batch is shared by the worker, which is built with it here, and by the queue view made
    // in CreateExplorers, so it has to exist before both.
    FBatch = std::make_shared<TTransferBatch>();
    FThread = std::make_unique<TFTPThread>(FBatch);
    if (auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager())) {
        // The lambda gets its own copy of the pointer and reads the flag without going through the
        // panel. DestroyObjects raises the flag before it waits for the thread, which gives a
        // pending certificate question a way to learn that the tab is closing.
        auto stopping = FStopping;
        FThread->SetCertificatePolicy(
            {.Accepted =
                 [hub](const plat::TCertificateCheck& aCheck) { return hub->CertificateAccepted(aCheck); },
             .Ask =
                 [hub, stopping](const plat::TCertificateCheck& aCheck) {
                     return hub->AskCertificate(aCheck, [stopping] { return stopping->load(); });
                 },
             .Remember = {}});
    }
    // Every signal of the worker is connected as queued with the panel as context, so the handlers
    // run on the panel's thread, where widgets may be touched, and calls still waiting are dropped
    // once the panel is gone.
    connect(
        FThread.get(), &TFTPThread::Ready, this, [this] { WorkerReady(); }, Qt::QueuedConnection);
    connect(
        FThread.get(), &TFTPThread::LogWaiting, this, [this] { ShowLogLines(); }, Qt::QueuedConnection);
    connect(
        FThread.get(), &TFTPThread::Connected, this, [this] { WorkerConnected(); }, Qt::QueuedConnection);
    connect(
        FThread.get(), &TFTPThread::Disconnected, this, [this] { WorkerDisconnected(); },
        Qt::QueuedConnection);
    connect(
        FThread.get(), &TFTPThread::Answered, this,
        [this](TFTPThread::TRequest aRequest, bool aSuccess, qint64 aID) {
            Answered(aRequest, aSuccess, aID);
        },
        Qt::QueuedConnection);
    // The widgets are built before the thread starts, so they are there when its first signal is
    // handled.
    CreateExplorers();
    FThread->start();
    UpdateButtons();
    // The parameters are read once the tab page has finished setting the panel up.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Tested when the call runs, not when it was queued, since the tab may have begun to
            // close in between.
            if (!WaitingDestruction() && DefaultTask() == PageTask::ReadParameters)
                CheckParameters();
        },
        Qt::QueuedConnection);
}

// Nests three splitters: the outer one stacks the explorer row over the queue, the row holds the
// server's half, the buttons and the computer's half, and the server's half stacks its file view
// over the log. Creation order gives the row its indexes 0, 1 and 2, on which ApplyLayout builds.
void TFTPPanel::CreateExplorers() {
    FVerticalSplitter = new QSplitter(Qt::Vertical, this);
    FExplorerSplitter = new QSplitter(Qt::Horizontal, FVerticalSplitter);
    FRemoteSplitter = new QSplitter(Qt::Vertical, FExplorerSplitter);
    FRemoteSplitter->setObjectName(QStringLiteral("RemotePnl"));
    FRemote = new TRemoteDirectoryExplorer(FRemoteSplitter);
    FRemote->setObjectName(QStringLiteral("RemoteDirectoryExplorer"));
    FLog = new QPlainTextEdit(FRemoteSplitter);
    FLog->setObjectName(QStringLiteral("LogMem"));
    FLog->setReadOnly(true);
    FLog->setMinimumHeight(40);
    FRemoteSplitter->setStretchFactor(0, 1);
    FRemoteSplitter->setSizes({400, 90});

    FCentralPnl = new QWidget(FExplorerSplitter);
    FCentralPnl->setObjectName(QStringLiteral("CentralPnl"));
    auto* buttons = new QVBoxLayout(FCentralPnl);
    buttons->setContentsMargins(1, 1, 1, 1);
    FDownloadBtn = new QToolButton(FCentralPnl);
    FDownloadBtn->setObjectName(QStringLiteral("DownloadBtn"));
    FUploadBtn = new QToolButton(FCentralPnl);
    FUploadBtn->setObjectName(QStringLiteral("UploadBtn"));
    buttons->addStretch();
    buttons->addWidget(FDownloadBtn);
    buttons->addWidget(FUploadBtn);
    buttons->addStretch();
    connect(FDownloadBtn, &QToolButton::clicked, this, [this] { DownloadSelectedFiles(); });
    connect(FUploadBtn, &QToolButton::clicked, this, [this] { UploadSelectedFiles(); });

    FLocal = new TLocalDirectoryExplorer(FExplorerSplitter);
    FLocal->setObjectName(QStringLiteral("LocalDirectoryExplorer"));
    // A folder given beforehand wins over the hub's downloads folder. With neither, no start
    // folder is set here.
    if (!FLocalStartFolder.isEmpty())
        FLocal->SetStartFolder(FLocalStartFolder);
    else if (THubAccess* hub = DownloadManager())
        FLocal->SetStartFolder(hub->Settings().Values().Config.DownloadsDir);
    // Index 1 is the button column. It cannot be dragged shut, and ApplyLayout keeps it at that
    // index in both layouts.
    FExplorerSplitter->setCollapsible(1, false);

    FQueue = new TTransferQueueView(FBatch, FVerticalSplitter);
    FQueue->setObjectName(QStringLiteral("QueueLb"));
    FVerticalSplitter->setStretchFactor(0, 1);
    FVerticalSplitter->setSizes({500, 120});

    BindRemoteExplorer();
    connect(FLocal, &TDirectoryExplorer::ListDoubleClicked, this, [this] { UploadSelectedFiles(); });
    connect(FLocal, &TDirectoryExplorer::NodeClicked, this, [this] { UpdateButtons(); });
    // Folder work on the computer's side shares FTasks with the server requests, so no transfer
    // can start while it lasts. RemoveTask does not touch the buttons, hence the update after both
    // branches.
    connect(FLocal, &TDirectoryExplorer::WaitingChanged, this, [this](bool aWaiting) {
        if (aWaiting)
            AddTask(TaskLocalWork);
        else
            RemoveTask(TaskLocalWork);
        UpdateButtons();
    });
    // The computer's half reads its folders on a thread of its own: the start folder's files show
    // once it is ready.
    connect(FLocal, &TLocalDirectoryExplorer::ReadyForRequests, FLocal, &TDirectoryExplorer::ClickFolders,
            Qt::SingleShotConnection);
    // Comes after the connections above, since a readiness signal sent before them would go
    // unheard.
    FLocal->AfterCreation();
    // The transfer buttons follow the computer's folder, however it was chosen.
    connect(FLocal->FolderTree(), &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    FRemote->AfterCreation();
    // The server's half stays busy until WorkerReady releases it.
    FRemote->SetBusyParent(true);
    CreateBookmarkExplorer();
    ApplyLayout();
    UpdateTranslation();
    // The panel may already have its size, and then no resize event would follow. The null event
    // skips the base class and only fits the splitter to the panel.
    resizeEvent(nullptr);
    // Qt does not show a child by itself when it is added to a parent that is already visible.
    FVerticalSplitter->show();
}

void TFTPPanel::CreateBookmarkExplorer() {
    // The bookmark source needs the full download manager. With another kind of hub, or none, the
    // explorer and its dock are not created, which is why the methods using them test for null.
    auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager());
    FRemote->SetBookmarksAvailable(hub != nullptr);
    if (hub == nullptr)
        return;
    FBookmarkExplorer = new TBookmarkExplorer(std::make_unique<TFTPBookmarkExplorerSource>(*hub), this);
    FBookmarkExplorer->setObjectName(QStringLiteral("FTPBookmarkExplorer"));
    FBookmarkExplorer->hide();
    // Only a connection that stands can be kept as a site.
    FBookmarkExplorer->SetCanAddItem(false);
    FBookmarkDock = new TBookmarkExplorerDock(*FBookmarkExplorer);
    FBookmarkExplorer->OnItemClick = [this](const TCommonBookmark& aBookmark) { OpenBookmark(aBookmark); };
    FBookmarkExplorer->OnAddItem = [this] { AddServerBookmark(); };
    FBookmarkExplorer->OnManageBookmarks = [this, hub] {
        // The drop-down is put away before the manager opens, and the list is read again only when
        // Execute returns true.
        FBookmarkDock->Hide(true);
        if (TFTPBookmarkManagerViewer::Execute(*hub, window()) && FBookmarkExplorer != nullptr)
            FBookmarkExplorer->Refresh();
    };
    FBookmarkExplorer->AfterCreation();
}

// Works as a toggle: a second click on the button hides the drop-down and does nothing else.
void TFTPPanel::ShowBookmarks() {
    if (FBookmarkExplorer == nullptr || FRemote == nullptr)
        return;
    if (FBookmarkDock->Showing()) {
        FBookmarkDock->Hide(true);
        return;
    }
    const QPoint below = FRemote->BookmarksPt();
    // BookmarksPt is a point in the server half's own coordinates, while the dock is placed in the
    // panel's.
    FBookmarkDock->ShowDropDown(FRemote->mapTo(this, below));
    if (FBookmarkExplorer->DisplayedFolder() != nullptr)
        FBookmarkExplorer->Refresh();
    const QPoint corner = FBookmarkExplorer->mapToGlobal(QPoint());
    // On an empty list both row numbers asked for below are invalid, and Qt answers -1 for each.
    const QListWidget* rows = FBookmarkExplorer->List();
    qCDebug(lcFTPTab).noquote() << "bookmarks drop down at" << corner.x() << corner.y() << "rows of"
                                << rows->sizeHintForRow(0) << "and"
                                << rows->sizeHintForRow(rows->count() - 1);
}

void TFTPPanel::AddServerBookmark() {
    auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager());
    if (hub == nullptr || FBookmarkExplorer == nullptr)
        return;
    FBookmarkDock->Hide(true);
    // A copy is edited, so neither cancelling nor a changed name reaches FConnectionInfo. The host
    // serves as the first suggestion for the name, which also means that OK is available at once.
    TFTPBookmark site;
    site.CopyBookmark(FConnectionInfo.get());
    site.FName = site.FHost;
    site.FBookmarkType = TCommonBookmark::BOOKMARK_ITEM;
    // The site goes into the folder the drop-down is displaying, or gets the parent -1 when none
    // is displayed.
    const TCommonBookmark* folder = FBookmarkExplorer->DisplayedFolder();
    site.FParentID = folder != nullptr ? folder->FID : -1;
    site.FPosition = -1;
    site.FLastModified = QDateTimeToDateTime(QDateTime::currentDateTimeUtc());
    // All fields that the dialog does not edit are set by now; the site reaches the store only
    // after OK.
    if (!EditFTPConnection(site, true, true, window()))
        return;
    hub->FTPBookmark_Insert(&site);
    qCDebug(lcFTPTab).noquote() << "bookmarks" << site.FHost << "as" << site.FName;
}

// Rows that are not FTP sites are ignored, and so is a click before the worker is ready. Unlike
// OpenURI, this keeps nothing for later.
void TFTPPanel::OpenBookmark(const TCommonBookmark& aBookmark) {
    const auto* site = dynamic_cast<const TFTPBookmark*>(&aBookmark);
    if (site == nullptr || !FReady)
        return;
    if (FBookmarkDock != nullptr)
        FBookmarkDock->Hide(true);
    // The whole site is copied, including settings an address cannot carry, so a later edit of the
    // connection starts from them.
    FConnectionInfo->CopyBookmark(site);
    ConnectTo(ServerSettingsOf(*FConnectionInfo));
}

// Ties the explorer's requests to the worker. Each handler sets its task bit before it calls the
// thread, and the matching case in Answered clears it, so a new kind of request needs both ends.
void TFTPPanel::BindRemoteExplorer() {
    TRemoteDirectoryExplorer* remote = FRemote;
    connect(remote, &TRemoteDirectoryExplorer::Request, this,
            [this](uint32_t aID, const QString& aPath, bool aUpdated) {
                // Nothing is sent when the folder is already the current one and its entries are
                // up to date. After a listing of folder 5, a request for 5 with aUpdated set ends
                // here, one for 7 with it set sends ChangeFolder, and one without it sends
                // ListFolder.
                if (aID == FFolderID && aUpdated)
                    return;
                // Stored when the request is made, not when it is answered, so that
                // ListingAnswered can recognize a reply for a folder left in the meantime.
                FFolderID = aID;
                if (aUpdated) {
                    AddTask(TaskChangeFolder);
                    FThread->ChangeFolder(aID, aPath);
                } else {
                    AddTask(TaskListFolder);
                    FThread->ListFolder(aID, aPath);
                }
            });
    connect(remote, &TRemoteDirectoryExplorer::DeleteFile, this,
            [this](uint32_t aID, const QStringList& aPaths) {
                AddTask(TaskDeleteFiles);
                FThread->DeleteFiles(aID, aPaths);
            });
    connect(remote, &TRemoteDirectoryExplorer::DeleteFolder, this,
            [this](uint32_t aID, const QString& aPath) {
                AddTask(TaskRemoveFolder);
                FThread->RemoveFolder(aID, aPath);
            });
    connect(remote, &TRemoteDirectoryExplorer::AddFolder, this, [this](uint32_t aID, const QString& aPath) {
        AddTask(TaskMakeFolder);
        FThread->MakeFolder(aID, aPath);
    });
    connect(remote, &TRemoteDirectoryExplorer::RenameFolder, this,
            [this](uint32_t aID, const QString& aOldPath, const QString& aNewPath) {
                AddTask(TaskRenameFolder);
                FThread->RenameFolder(aID, aOldPath, aNewPath);
            });
    connect(remote, &TRemoteDirectoryExplorer::RenameFile, this,
            [this](uint32_t aID, const QString& aOldPath, const QString& aNewPath) {
                AddTask(TaskRenameFile);
                FThread->RenameFile(aID, aOldPath, aNewPath);
            });
    connect(remote, &TRemoteDirectoryExplorer::ConfigClicked, this, [this] { EditSettings(); });
    connect(remote, &TRemoteDirectoryExplorer::ConnectClicked, this, [this] { EditConnection(); });
    connect(remote, &TRemoteDirectoryExplorer::BookmarksClicked, this, [this] { ShowBookmarks(); });
    connect(remote, &TDirectoryExplorer::ListDoubleClicked, this, [this] { DownloadSelectedFiles(); });
    connect(remote, &TDirectoryExplorer::NodeClicked, this, [this] { UpdateButtons(); });
}

void TFTPPanel::EditSettings() {
    auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager());
    // Every FTP tab takes the layout chosen here.
    if (hub != nullptr && EditFTPSettings(*hub, window()))
        RefreshParentTabPage();
}

// Works on a copy, so cancelling leaves FConnectionInfo as it was. OK connects anew at once, even
// if nothing was changed.
void TFTPPanel::EditConnection() {
    TFTPBookmark edited;
    edited.CopyBookmark(FConnectionInfo.get());
    if (EditFTPConnection(edited, true, false, window())) {
        FConnectionInfo->CopyBookmark(&edited);
        ConnectTo(ServerSettingsOf(*FConnectionInfo));
    }
}

// The order matters: the flag first, so that a certificate question can end, then the request to
// stop, then the wait. A QThread object destroyed while its thread still runs brings the program
// down, so reset comes only after wait has returned.
void TFTPPanel::DestroyObjects() {
    if (FThread != nullptr) {
        FStopping->store(true);
        FThread->StopProcessing();
        FThread->wait();
        FThread.reset();
    }
    // Its loader asks the hub's store: it goes while the hub is sure to be there.
    delete FBookmarkExplorer.data();
    // Deleting the outermost splitter deletes its children with it: both explorers, the log, the
    // buttons and the queue view.
    delete FVerticalSplitter.data();
}

void TFTPPanel::resizeEvent(QResizeEvent* aEvent) {
    if (aEvent != nullptr)
        TTabContentsPanel::resizeEvent(aEvent);
    // The splitter is in no layout, so its area has to be set by hand at each resize.
    if (FVerticalSplitter != nullptr)
        FVerticalSplitter->setGeometry(rect());
}

void TFTPPanel::SetPanelLayout(int32_t aLayout) {
    // An unknown number falls back to layout 0, so FPanelLayout takes only 0 or 1 from here.
    if (aLayout != 0 && aLayout != 1)
        aLayout = 0;
    if (aLayout == FPanelLayout)
        return;
    FPanelLayout = aLayout;
    qCDebug(lcFTPTab) << "layout" << aLayout;
    ApplyLayout();
}

// insertWidget moves a widget that is already in the splitter. From server, buttons, computer,
// layout 1 first puts the computer's half at 0, giving computer, server, buttons, then moves the
// server's half to 2, giving computer, buttons, server. Returns without effect while the widgets
// do not exist.
void TFTPPanel::ApplyLayout() {
    if (FExplorerSplitter == nullptr || FRemoteSplitter == nullptr || FLocal == nullptr)
        return;
    if (FPanelLayout == 0) {
        FExplorerSplitter->insertWidget(0, FRemoteSplitter);
        FExplorerSplitter->insertWidget(2, FLocal);
    } else {
        FExplorerSplitter->insertWidget(0, FLocal);
        FExplorerSplitter->insertWidget(2, FRemoteSplitter);
    }
    // The arrows on the transfer buttons depend on the layout and are set in UpdateTranslation.
    UpdateTranslation();
}

// This is how a layout chosen in one tab's settings reaches the panel; an unchanged one is ignored
// by SetPanelLayout.
void TFTPPanel::UpdateCfg() {
    TTabContentsPanel::UpdateCfg();
    if (THubAccess* hub = DownloadManager())
        SetPanelLayout(hub->Settings().Values().FTPLayout);
}

void TFTPPanel::WorkerReady() {
    // Has to be set before the stored address is opened, or OpenURI would only store it again.
    FReady = true;
    if (FRemote != nullptr)
        FRemote->SetBusyParent(false);
    UpdateStatus(true);
    if (!FPendingURI.isEmpty()) {
        // Emptied before the call, so the address is opened once. The result can be ignored
        // because the address was already parsed successfully before it was stored.
        const QString address = std::exchange(FPendingURI, QString());
        static_cast<void>(OpenURI(address, false));
    }
}

// The result says whether the address was accepted, not whether a connection was made. It is false
// for a closing tab or an unreadable address, and true also when the address is stored for later
// or the password question is cancelled.
bool TFTPPanel::OpenURI(const QString& aURI, bool /*aLoadInitByUser*/) {
    if (WaitingDestruction())
        return false;
    const std::optional<TFTPServerSettings> settings = ReadFTPAddress(aURI);
    if (!settings)
        return false;
    // Only one address is kept: a second one that arrives before the worker is ready replaces the
    // first.
    if (!FReady) {
        FPendingURI = aURI;
        return true;
    }
    TFTPServerSettings connection = *settings;
    // A user named without a password: the password is asked for, never made up.
    if (!IsAnonymousFTPUser(connection.UserName) && connection.Password.isEmpty() &&
        !AskPassword(connection.UserName, connection.Host, connection.Password))
        return true;
    // The address makes the connection anew: what it does not name takes the defaults.
    FConnectionInfo->Initialize();
    TakeServerSettings(*FConnectionInfo, connection);
    // The worker gets the settings read from the address, with the password just typed.
    // FConnectionInfo holds the same data in bookmark form for the dialogs.
    ConnectTo(connection);
    return true;
}

// Returns false when the question is cancelled. An empty password confirmed with OK counts as an
// answer. aPassword is overwritten in both cases.
bool TFTPPanel::AskPassword(const QString& aUser, const QString& aHost, QString& aPassword) {
    bool ok = false;
    aPassword =
        QInputDialog::getText(window(), Text(803), aUser + u'@' + aHost, QLineEdit::Password, QString(), &ok);
    return ok;
}

void TFTPPanel::ConnectTo(const TFTPServerSettings& aSettings) {
    if (FThread == nullptr || FRemote == nullptr)
        return;
    // Kept because the reply brings no settings: Connected takes the caption and the start folder
    // from here.
    FConnection = aSettings;
    qCDebug(lcFTPTab).noquote() << "connects to" << aSettings.Host << "port" << aSettings.Port;
    // A batch from the previous connection is told to end, and the server's half is marked as not
    // connected, before the new request goes out. Transfers stay blocked until Connected marks it
    // again.
    FThread->AbortBatch();
    FRemote->SetConnected(false);
    AddTask(TaskConnect);
    FThread->Connect(aSettings);
}

// Opens the address the tab was started with, which is the last of its parameters. The page is
// marked as done only when OpenURI accepts it.
void TFTPPanel::CheckParameters() {
    auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
    if (page == nullptr || page->UsedParameters() || WaitingDestruction() || page->ParameterCount() == 0)
        return;
    QString parameter = page->GetParameters(page->ParameterCount() - 1).trimmed();
    // Strips one pair of matching quotes: the five characters "abc" with their quotes become the
    // three inside. The length test keeps a lone quote from matching itself as both ends.
    if (parameter.size() >= 2 && (parameter.front() == u'"' || parameter.front() == u'\'') &&
        parameter.back() == parameter.front())
        parameter = parameter.mid(1, parameter.size() - 2);
    if (OpenURI(parameter, false))
        page->SetUsedParameters(true);
}

void TFTPPanel::Answered(TFTPThread::TRequest aRequest, bool aSuccess, qint64 aID) {
    using R = TFTPThread::TRequest;
    // The log is brought up to date first, since an error box opened below would hold back the
    // lines that explain it.
    ShowLogLines();
    // Each case clears its bit before it handles the result. Handling may open a box or lead to a
    // new request, and clearing afterwards could wipe the bit that such a request has just set.
    switch (aRequest) {
    case R::Connect:
        RemoveTask(TaskConnect);
        Connected(aSuccess);
        break;
    case R::Disconnect:
        RemoveTask(TaskDisconnect);
        if (aSuccess && FRemote != nullptr) {
            FRemote->SetConnected(false);
            if (FLog != nullptr)
                FLog->clear();
        } else if (!aSuccess) {
            ShowRequestError(265);
        }
        break;
    case R::DeleteFiles:
        RemoveTask(TaskDeleteFiles);
        ChangeAnswered(aSuccess, 266, [this] { FRemote->RefreshChildren(TFileInfoNode::NoID); });
        break;
    case R::RemoveFolder:
        RemoveTask(TaskRemoveFolder);
        // The removed folder can no longer be listed, so the selection moves to its parent before
        // the refresh.
        ChangeAnswered(aSuccess, 267, [this] {
            FRemote->SelectParentFolder();
            FRemote->RefreshChildren(TFileInfoNode::NoID);
        });
        break;
    case R::MakeFolder:
        RemoveTask(TaskMakeFolder);
        ChangeAnswered(aSuccess, 268, [this] { FRemote->RefreshChildren(TFileInfoNode::NoID); });
        break;
    case R::RenameFolder:
        RemoveTask(TaskRenameFolder);
        // Here the reply's own ID is passed on, because the renamed folder shows among its
        // siblings, not among the children of the folder in view.
        ChangeAnswered(aSuccess, 269, [this, aID] { FRemote->RefreshSiblings(static_cast<uint32_t>(aID)); });
        break;
    case R::RenameFile:
        RemoveTask(TaskRenameFile);
        ChangeAnswered(aSuccess, 270, [this] { FRemote->RefreshChildren(TFileInfoNode::NoID); });
        break;
    case R::FolderUp:
        RemoveTask(TaskFolderUp);
        ListingAnswered(aSuccess, aID, false);
        break;
    case R::ListFolder:
        RemoveTask(TaskListFolder);
        ListingAnswered(aSuccess, aID, true);
        break;
    case R::ChangeFolder:
        RemoveTask(TaskChangeFolder);
        ListingAnswered(aSuccess, aID, false);
        break;
    case R::Download:
    case R::Upload:
        RemoveTask(aRequest == R::Download ? TaskDownload : TaskUpload);
        BatchAnswered(aRequest == R::Download, aSuccess);
        break;
    }
    // A connection that is gone and will not be made again must not leave the server's half looking
    // connected.
    if (FThread != nullptr && FRemote != nullptr && FRemote->Connected() && !FThread->IsConnected() &&
        !FThread->WillReconnect()) {
        qCDebug(lcFTPTab) << "connection lost";
        FRemote->SetConnected(false);
        RefreshTabs();
    }
    // RemoveTask leaves the buttons alone, so they are updated here, once the connected state is
    // settled.
    UpdateButtons();
}

// Handles the reply to a connect request. On success it picks the folder to show first: the start
// folder from the settings if there is one and a node can be made for it, otherwise the root.
void TFTPPanel::Connected(bool aSuccess) {
    if (FRemote == nullptr)
        return;
    if (FBookmarkExplorer != nullptr)
        FBookmarkExplorer->SetCanAddItem(aSuccess);
    if (!aSuccess) {
        FRemote->SetConnected(false);
        ShowRequestError(264);
        FRemote->EnableComponents();
        return;
    }
    FRemote->SetServer(ConnectionCaption(FConnection));
    FRemote->SetConnected(true);
    if (FConnection.InitialDir.isEmpty()) {
        FRemote->SelectRootNode();
    } else {
        // Tells ListingAnswered that the next listing is that of the start folder, whose failure
        // is not reported as an error while the connection stands.
        FListInitDir = true;
        const uint32_t id = FRemote->AddPathInfoNode(FConnection.InitialDir);
        if (id == TFileInfoNode::NoID) {
            FRemote->SelectRootNode();
        } else {
            FRemote->FillTreeWithFileInfo();
            FRemote->SelectFolder(id);
        }
    }
    qCDebug(lcFTPTab).noquote() << "connected as" << URI();
    FRemote->ClickFolders();
    FRemote->EnableComponents();
    RefreshTabs();
}

// The common end of the delete, remove, make and rename requests. FRemote is tested here, so the
// callbacks may use it without a test of their own.
void TFTPPanel::ChangeAnswered(bool aSuccess, int32_t aErrorText, const std::function<void()>& aOnSuccess) {
    if (FRemote == nullptr)
        return;
    if (aSuccess) {
        FRemote->EnableComponents();
        aOnSuccess();
    } else {
        ShowRequestError(aErrorText);
    }
}

void TFTPPanel::ListingAnswered(bool aSuccess, qint64 aID, bool aListed) {
    // The flag is cleared by whichever folder reply comes first, but only a reply to ListFolder
    // counts as the start folder's listing.
    const bool initial = std::exchange(FListInitDir, false) && aListed;
    if (FRemote == nullptr || FThread == nullptr)
        return;
    // An answer for a folder the user has since left counts as failed.
    const bool current = static_cast<uint32_t>(aID) == FFolderID;
    if (aSuccess && current) {
        // Only ListFolder brings entries. For the other two requests the explorer is just told
        // that the folder is in place.
        if (aListed) {
            const TFileInfoNodes entries = FThread->TakeResultList();
            qCDebug(lcFTPTab).noquote() << "lists folder" << aID << "with" << entries.size() << "entries";
            FRemote->ResultAvailable(static_cast<uint32_t>(aID), true, entries);
            const QWidget* rows = FRemote->FileList()->viewport();
            const QPoint corner = rows->mapTo(window(), QPoint());
            qCDebug(lcFTPTab).noquote() << "server files at" << corner.x() << corner.y() << "rows of"
                                        << FRemote->FileList()->sizeHintForRow(0);
        } else {
            FRemote->ResultAvailable(static_cast<uint32_t>(aID));
        }
        return;
    }
    if (initial && FThread->IsConnected()) {
        // The start folder of the address is not there: the server's own folder instead.
        FRemote->ResetDirectories();
        return;
    }
    ShowRequestError(263);
}

// Ends a download or an upload. The rows are written to the debug log first, since a successful
// batch is cleared right after.
void TFTPPanel::BatchAnswered(bool aDownload, bool aSuccess) {
    const QDateTime now = QDateTime::currentDateTime();
    for (const TTransferFileInfo& item : FBatch->Snapshot())
        qCDebug(lcFTPTab).noquote() << "queue row" << item.Name
                                    << TTransferQueueModel::RemainingText(item, now);
    // A failed batch keeps its rows, so that the files marked "Error" stay in sight beside the box.
    if (aSuccess)
        FBatch->Clear();
    if (FQueue != nullptr)
        FQueue->BatchEnded();
    // The casts give both branches one common type, which the conditional operator needs. A
    // refresh of the server's half takes a live connection; one of the computer's half does not.
    TDirectoryExplorer* destination = aDownload ? static_cast<TDirectoryExplorer*>(FLocal.data())
                                                : static_cast<TDirectoryExplorer*>(FRemote.data());
    // What did arrive (a partial file too) shows in the destination either way.
    if (destination != nullptr && (destination != FRemote || FThread->IsConnected()))
        destination->RefreshChildren(TFileInfoNode::NoID);
    // Comes last because the box blocks: the queue and the destination are already up to date
    // behind it.
    if (!aSuccess)
        ShowRequestError(aDownload ? 272 : 273);
}

// The caption and the buttons depend on the connection, so both are refreshed when the worker
// reports one.
void TFTPPanel::WorkerConnected() {
    RefreshTabs();
    UpdateButtons();
}

// The server's half is not marked as disconnected here, because the worker may connect again at
// the next request. Answered does that once no such attempt will follow.
void TFTPPanel::WorkerDisconnected() {
    qCDebug(lcFTPTab) << "disconnected; made again at the next request:" << FThread->WillReconnect();
    if (FBookmarkExplorer != nullptr)
        FBookmarkExplorer->SetCanAddItem(false);
    RefreshTabs();
    UpdateButtons();
}

void TFTPPanel::DownloadSelectedFiles() {
    // Tested here too, since a double click in the list comes this way without passing the
    // disabled button.
    if (!CanTransferFiles())
        return;
    TSelectedFileInfoArray items;
    if (!FRemote->GetSelectedFileInfoArray(items))
        return;
    const QString destination = WithSeparator(FLocal->SelectedFolderPath());
    for (TTransferFileInfo& item : items)
        item.DstPath = destination;
    // The bit is set before the batch starts and blocks any further transfer until the reply
    // arrives.
    AddTask(TaskDownload);
    // Start takes over the rows, so items must not be used after this line.
    FThread->Download(FBatch->Start(std::move(items)));
    FQueue->BatchStarted();
}

void TFTPPanel::UploadSelectedFiles() {
    if (!CanTransferFiles())
        return;
    TSelectedFileInfoArray items;
    // CanTransferFiles looks only at the computer's folder, so the server's folder, the
    // destination here, is tested separately.
    if (!FLocal->GetSelectedFileInfoArray(items) || FRemote->SelectedFolderPath().isEmpty())
        return;
    const QString destination = WithSeparator(FRemote->SelectedFolderPath());
    for (TTransferFileInfo& item : items)
        item.DstPath = destination;
    AddTask(TaskUpload);
    FThread->Upload(FBatch->Start(std::move(items)));
    FQueue->BatchStarted();
}

// A bit says that a kind of request is pending, not how many of them there are.
void TFTPPanel::AddTask(uint32_t aTask) {
    FTasks |= aTask;
    if (FRemote != nullptr)
        FRemote->SetBusyParent(true);
    UpdateStatus(true);
    UpdateButtons();
}

// With the bits 1 and 4 set, removing 4 leaves 1, and the server's half stays busy. It is released
// only when no bit is left and the worker is ready.
void TFTPPanel::RemoveTask(uint32_t aTask) {
    FTasks &= ~aTask;
    if (FTasks == 0 && FRemote != nullptr && FReady)
        FRemote->SetBusyParent(false);
    UpdateStatus(false);
}

// RemoveTask passes false, so the status stays as it is while other tasks remain; it turns idle
// only when there are none and the worker is ready.
void TFTPPanel::UpdateStatus(bool aAllowBusy) {
    if (FTasks == 0 && FReady)
        SetStatus(StatusIdle);
    else if (aAllowBusy)
        SetStatus(StatusBusy);
    RefreshTabs();
    SetScreenCursor();
}

// Any pending task, also folder work on the computer's side, rules out a transfer.
bool TFTPPanel::CanTransferFiles() const {
    return FThread != nullptr && FTasks == 0 && FRemote != nullptr && FRemote->Connected() &&
           FLocal != nullptr && !FLocal->SelectedFolderPath().isEmpty();
}

void TFTPPanel::UpdateButtons() {
    const bool can = CanTransferFiles();
    if (FDownloadBtn != nullptr)
        FDownloadBtn->setEnabled(can);
    if (FUploadBtn != nullptr)
        FUploadBtn->setEnabled(can);
}

void TFTPPanel::ShowLogLines() {
    if (FThread == nullptr || FLog == nullptr)
        return;
    const QStringList lines = FThread->TakeLog();
    for (const QString& line : lines)
        if (!line.isEmpty()) {
            FLog->appendPlainText(line);
            qCDebug(lcFTPTab).noquote() << "log shows" << line;
        }
    // Scrolls to the end only when something came in, so a call that brings nothing does not move
    // the reader's place.
    if (!lines.isEmpty())
        FLog->verticalScrollBar()->setValue(FLog->verticalScrollBar()->maximum());
}

// Joins the general text for the request with the worker's last message, if it has one, after a
// blank line. The status of the server's half is reset only after the box has been closed.
void TFTPPanel::ShowRequestError(int32_t aText) {
    QString text = Text(aText);
    const QString detail = FThread != nullptr ? FThread->LastErrorMsg().trimmed() : QString();
    if (!detail.isEmpty())
        text += QStringLiteral("\r\n\r\n") + detail;
    qCDebug(lcFTPTab).noquote() << "request failed:" << text;
    ShowError(Text(1044), text);
    if (FRemote != nullptr)
        FRemote->ResetStatus();
}

void TFTPPanel::ShowError(const QString& aCaption, const QString& aText) {
    QMessageBox box(QMessageBox::Critical, aCaption, aText, QMessageBox::Ok, window());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Blocks the caller but keeps handling events, so queued signals of the worker can arrive and
    // run while the box is open.
    box.exec();
}

// Also called through ApplyLayout, and tests each widget since the panel may not have built them
// yet.
void TFTPPanel::UpdateTranslation() {
    TTabContentsPanel::UpdateTranslation();
    if (FRemote != nullptr)
        FRemote->UpdateTranslation();
    if (FLocal != nullptr)
        FLocal->UpdateTranslation();
    if (FQueue != nullptr)
        FQueue->UpdateTranslation();
    // The arrows point from the side the files come from to the side they go to.
    const bool remoteLeft = FPanelLayout == 0;
    if (FDownloadBtn != nullptr) {
        FDownloadBtn->setArrowType(remoteLeft ? Qt::RightArrow : Qt::LeftArrow);
        FDownloadBtn->setToolTip(Text(1190));
    }
    if (FUploadBtn != nullptr) {
        FUploadBtn->setArrowType(remoteLeft ? Qt::LeftArrow : Qt::RightArrow);
        FUploadBtn->setToolTip(Text(1189));
    }
}

void TFTPPanel::SetFocusedComponent() {
    if (FQueue != nullptr)
        FQueue->setFocus();
}

// The worker's address while connected, otherwise the one still waiting for the worker, in the
// form meant for display, or nothing.
QString TFTPPanel::URI() const {
    if (FThread != nullptr && FThread->IsConnected())
        return FThread->URI();
    return FPendingURI.isEmpty() ? QString() : ShownFTPAddress(FPendingURI);
}

QString TFTPPanel::TabCaption(int32_t /*aPageID*/) const {
    // Both states are tested because they can differ: after a lost connection the server's half
    // may still be marked as connected while the worker no longer is.
    if (FRemote == nullptr || !FRemote->Connected() || FThread == nullptr || !FThread->IsConnected())
        return {};
    return ConnectionCaption(FConnection);
}
