/*
 * Runs the chat tab: clicks, bookmarks and addresses become commands for one IRC worker thread,
 * and what that thread reports becomes text and tabs for the server, its channels and private
 * conversations. The connection settings live in FSettings and are copied under FSettingsLock,
 * because the thread reads them through a callback. A queued command carries an ID that comes back
 * with IRC_COMMAND_HANDLED, and only then is its outcome shown. Received events are fetched in
 * batches and routed one slice per turn of the event loop. A new connection waits in
 * FConnectPending until the thread is ready and the old server has been left.
 */
#include "irc/ChatPanel.h"

#include <algorithm>

#include <QColor>
#include <QDateTime>
#include <QListWidget>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "broker/hub/DownloadManager.h"
#include "core/text/DateTime.h"
#include "irc/ChatChannelPage.h"
#include "irc/ChatConfigDlg.h"
#include "irc/ChatLog.h"
#include "irc/IRCBookmarkExplorer.h"
#include "irc/IRCBookmarkManager.h"
#include "irc/ChatPrivChannelPage.h"
#include "irc/ChatServerPage.h"
#include "irc/ChatTabsLog.h"
#include "irc/IRCConnectFrm.h"
#include "irc/IRCEventRoute.h"
#include "irc/IRCMessage.h"
#include "irc/IRCThread.h"
#include "irc/IRCThreadMessages.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/net/CertificateCheck.h"
#include "shell/BookmarkExplorer.h"
#include "shell/BookmarkExplorerDock.h"
#include "shell/BrowserTabPage.h"
#include "shell/PageKinds.h"
#include "ui/DialogTexts.h"

namespace {
// A neutral identity: nothing about the local user goes to a server an address names.
QString GuestNickname() {
    // The number is 0 to 9999, padded with zeros to four digits, so 42 gives Guest0042.
    return QStringLiteral("Guest%1").arg(QRandomGenerator::global()->bounded(10000), 4, 10, QChar(u'0'));
}

QString UserRows(const TChatChannelPage& aPage) {
    QStringList rows;
    for (int i = 0; i < aPage.Users().Count(); ++i)
        rows << aPage.Users().Item(i).DisplayText();
    return rows.join(u' ');
}

// Null when there is no such tab or its page is of another kind, so loops over the mixed tabs can
// use it as a filter.
template <typename TPage> TPage* PageAt(const QTabWidget* aTabs, int aIndex) {
    return qobject_cast<TPage*>(aTabs->widget(aIndex));
}
} // namespace

TChatPanel::TChatPanel(QWidget* aParent) : TTabContentsPanel(aParent) {}

TChatPanel::~TChatPanel() {
    DestroyObjects();
}

void TChatPanel::CreateObjects() {
    TTabContentsPanel::CreateObjects();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(3, 3, 3, 3);
    // The buttons get no text here; UpdateTranslation fills in captions and tool tips, at the end
    // of creation and again when the language changes.
    const auto addButton = [bar, barLayout](const QString& aName) {
        auto* button = new QToolButton(bar);
        button->setObjectName(aName);
        button->setAutoRaise(true);
        barLayout->addWidget(button);
        return button;
    };
    FConnectBtn = addButton(QStringLiteral("ChatConnectBtn"));
    FBookmarksBtn = addButton(QStringLiteral("ChatBookmarksBtn"));
    FConfigBtn = addButton(QStringLiteral("ChatConfigBtn"));
    barLayout->addStretch(1);
    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("ChatTabs"));
    FTabs->setTabPosition(QTabWidget::West);
    FTabs->setTabsClosable(true);
    FTabs->setDocumentMode(true);
    layout->addWidget(bar);
    layout->addWidget(FTabs, 1);
    connect(FConnectBtn, &QToolButton::clicked, this, &TChatPanel::ShowConnectDialog);
    connect(FBookmarksBtn, &QToolButton::clicked, this, &TChatPanel::ShowBookmarks);
    connect(FConfigBtn, &QToolButton::clicked, this, &TChatPanel::ShowSettingsDialog);
    connect(FTabs, &QTabWidget::tabCloseRequested, this, &TChatPanel::CloseTab);
    // An invalid QColor takes away the colour that Highlight set, so a tab counts as read once it
    // is shown. When the last tab goes the index is -1, which Qt ignores here.
    connect(FTabs, &QTabWidget::currentChanged, this, [this](int aIndex) {
        FTabs->tabBar()->setTabTextColor(aIndex, QColor());
        qCDebug(lcChatTabs).noquote() << "shows page" << FTabs->tabText(aIndex);
    });

    // The receiver comes before the thread, which is given its handle to post to. The settings
    // source and the certificate question must both be in place before the thread starts.
    FReceiver = std::make_unique<plat::TMessageReceiver>(
        [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
            return HandleWorkerMessage(aMsg, aWParam, aLParam);
        });
    FThread = std::make_unique<TIRCThread>(FReceiver->Handle());
    // The thread pulls the settings when it needs them, so they are copied under the lock that
    // StartConnection takes to replace them. The result is false while no host is set.
    FThread->SetSettingsSource([this](TIRCBookmark& aSettings) {
        const std::lock_guard lock(FSettingsLock);
        aSettings.CopyBookmark(&FSettings);
        return !aSettings.FHost.isEmpty();
    });
    FThread->SetCertificateQuestion(
        [this](const plat::TCertificateCheck& aCheck, const QString&) { return AcceptCertificate(aCheck); });
    CreateBookmarkExplorer();
    UpdateTranslation();
    FThread->Start();
    // Queued, so that the tab's address is looked at only after creation has returned to the event
    // loop. The tab may be closing by then, hence the test inside.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!WaitingDestruction() && DefaultTask() == PageTask::ReadParameters)
                CheckParameters();
        },
        Qt::QueuedConnection);
}

void TChatPanel::DestroyObjects() {
    // Set before any wait: a certificate question that is still open was given a callback reading
    // this flag, so it can give up instead of holding the thread that is waited for below.
    FStopping->store(true);
    if (FThread != nullptr && FConnected) {
        // Leaves the server with a QUIT (and no PART for each channel) before the thread ends.
        FConnected = false;
        // Posted ahead of WM_QUIT, so that the thread takes the disconnect before the message that
        // ends its loop. The first parameter is 0 here, while DisconnectIRC passes 1.
        static_cast<void>(plat::PostThreadMessage(FThread->ThreadID(), IRC_DISCONNECT, 0, 0));
        static_cast<void>(plat::PostThreadMessage(FThread->ThreadID(), plat::WM_QUIT, 0, 0));
        static_cast<void>(FThread->WaitFor());
    }
    // The only stop when no connection stood; otherwise it follows the one above. The reset at its
    // end makes a later call, such as the destructor's, pass over both blocks.
    if (FThread != nullptr) {
        FThread->Terminate();
        static_cast<void>(plat::PostThreadMessage(FThread->ThreadID(), plat::WM_QUIT, 0, 0));
        FThread->StopProcessing();
        static_cast<void>(FThread->WaitFor());
        FThread.reset();
    }
    // Goes after the thread, which posts to this receiver's handle for as long as it runs.
    FReceiver.reset();
    // Its loader thread ends with it, before the hub does.
    delete FBookmarkExplorer.data();
}

// Answers the thread's question about a server certificate. What the hub has already accepted
// passes first, even if the next test would refuse it; whatever is left is put to the user.
// Without a hub, or once the panel is stopping, the answer is no.
bool TChatPanel::AcceptCertificate(const plat::TCertificateCheck& aCheck) {
    auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager());
    if (hub == nullptr || FStopping->load())
        return false;
    if (hub->CertificateAccepted(aCheck))
        return true;
    // A certificate without a chain at all is refused without a question.
    if (!aCheck.ChainBuilt && aCheck.Stage != plat::TCertificateStage::HostMismatch)
        return false;
    // The callback holds its own copy of the FStopping pointer and does not reach into the panel.
    return hub->AskCertificate(aCheck, [stopping = FStopping] { return stopping->load(); });
}

// Bookmarks are kept by the hub. Without one the button is hidden and FBookmarkExplorer stays
// null, which is why the other methods test it before use.
void TChatPanel::CreateBookmarkExplorer() {
    auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager());
    FBookmarksBtn->setVisible(hub != nullptr);
    if (hub == nullptr)
        return;
    // The smart pointer gives up ownership here; DestroyObjects later deletes the explorer
    // explicitly, because its loader thread must end at a known moment.
    FBookmarkExplorer = NewIRCBookmarkExplorer(*hub, this).release();
    FBookmarkExplorer->setObjectName(QStringLiteral("IRCBookmarkExplorer"));
    FBookmarkExplorer->hide();
    // Only a connection that stands can be kept as a server.
    FBookmarkExplorer->SetCanAddItem(false);
    FBookmarkDock = new TBookmarkExplorerDock(*FBookmarkExplorer);
    FBookmarkExplorer->OnItemClick = [this](const TCommonBookmark& aBookmark) { OpenBookmark(aBookmark); };
    FBookmarkExplorer->OnAddItem = [this] { AddServerBookmark(); };
    // The explorer may be gone by the time the manager closes, so it is tested again. Its list is
    // read anew only when Execute returns true.
    FBookmarkExplorer->OnManageBookmarks = [this, hub] {
        FBookmarkDock->Hide(true);
        if (TIRCBookmarkManagerViewer::Execute(*hub, window()) && FBookmarkExplorer != nullptr)
            FBookmarkExplorer->Refresh();
    };
    // Said once a folder is listed (and rows take clicks again), for whoever follows the log.
    auto* listed = new QTimer(FBookmarkExplorer);
    listed->setSingleShot(true);
    connect(listed, &QTimer::timeout, this, [this] {
        const QListWidget* rows = FBookmarkExplorer->List();
        QStringList texts;
        for (int i = 0; i < rows->count(); ++i)
            texts << rows->item(i)->text();
        // An empty list has no last row, so a null point is logged for it.
        const QPoint last =
            rows->count() > 0
                ? rows->viewport()->mapToGlobal(rows->visualItemRect(rows->item(rows->count() - 1)).center())
                : QPoint();
        qCDebug(lcChatTabs).noquote() << "bookmarks listed" << rows->count() << "rows, the last at"
                                      << last.x() << last.y() << ":" << texts.join(u'|');
    });
    // Each inserted row starts the zero timer again, so a folder of 50 rows gives one log line,
    // written when the event loop is next reached, and not 50.
    connect(FBookmarkExplorer->List()->model(), &QAbstractItemModel::rowsInserted, listed,
            [listed] { listed->start(0); });
    // Called last, when the callbacks and the watch on the rows are in place.
    FBookmarkExplorer->AfterCreation();
}

TBookmarkExplorer* TChatPanel::BookmarkExplorer() const {
    return FBookmarkExplorer;
}

// Works as a switch: a second click on the button hides the dock again.
void TChatPanel::ShowBookmarks() {
    if (FBookmarkExplorer == nullptr)
        return;
    if (FBookmarkDock->Showing()) {
        FBookmarkDock->Hide(true);
        return;
    }
    const QWidget* bar = FBookmarksBtn->parentWidget();
    // The button's geometry is relative to the bar, so its lower left corner is mapped from there
    // into the panel's coordinates.
    FBookmarkDock->ShowDropDown(bar->mapTo(this, FBookmarksBtn->geometry().bottomLeft()));
    // A folder displayed earlier is read again, as its bookmarks may have changed while the dock
    // was hidden.
    if (FBookmarkExplorer->DisplayedFolder() != nullptr)
        FBookmarkExplorer->Refresh();
    const QListWidget* rows = FBookmarkExplorer->List();
    // With no rows sizeHintForRow gives -1, and -1 / 2 is 0, so the logged point then lies on the
    // list's upper edge.
    const QPoint first =
        rows->viewport()->mapToGlobal(QPoint(rows->width() / 2, rows->sizeHintForRow(0) / 2));
    qCDebug(lcChatTabs).noquote() << "bookmarks shown with" << rows->count() << "rows, the first at"
                                  << first.x() << first.y() << "each" << rows->sizeHintForRow(0) << "high";
}

// Offers the current connection as a new bookmark in the displayed folder. The dialog works on a
// copy, so cancelling it leaves both FSettings and the stored bookmarks as they were.
void TChatPanel::AddServerBookmark() {
    auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager());
    if (hub == nullptr || FBookmarkExplorer == nullptr || !FConnected)
        return;
    FBookmarkDock->Hide(true);
    TIRCConnectFrmViewer viewer;
    // A reference into the viewer, so that what the user enters in the dialog is what gets
    // inserted after it.
    TIRCBookmark& server = viewer.ConnectionInfo();
    {
        // The lock ends with this block; held across the dialog, it would keep the thread from its
        // settings for as long as the user takes.
        const std::lock_guard lock(FSettingsLock);
        server.CopyBookmark(&FSettings);
    }
    server.FName = server.FHost;
    server.FBookmarkType = TCommonBookmark::BOOKMARK_ITEM;
    const TCommonBookmark* folder = FBookmarkExplorer->DisplayedFolder();
    server.FParentID = folder != nullptr ? folder->FID : -1;
    server.FPosition = -1;
    // Taken in UTC, so that the stored time does not depend on the local time zone.
    server.FLastModified = QDateTimeToDateTime(QDateTime::currentDateTimeUtc());
    if (!viewer.Execute(true, true, window()))
        return;
    hub->IRCBookmark_Insert(&server);
    qCDebug(lcChatTabs).noquote() << "bookmarks" << server.FHost << "as" << server.FName;
}

void TChatPanel::OpenBookmark(const TCommonBookmark& aBookmark) {
    const auto* server = dynamic_cast<const TIRCBookmark*>(&aBookmark);
    if (server == nullptr)
        return;
    FBookmarkDock->Hide(true);
    // The empty address means that no channel or conversation is opened once the server has
    // answered.
    StartConnection(*server, {});
}

void TChatPanel::ShowSettingsDialog() {
    auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager());
    if (hub == nullptr)
        return;
    TChatConfigDlgViewer viewer;
    viewer.IRCConfig = StoredIRCConfig(*hub);
    if (!viewer.Execute(hub, window()))
        return;
    // Stored before UpdateCfg runs, since the pages read their look back from the hub and not from
    // the dialog.
    static_cast<void>(StoreIRCConfig(*hub, viewer.IRCConfig));
    RefreshParentTabPage();
    UpdateCfg();
    auto* box =
        new QMessageBox(QMessageBox::Information, DialogText(233, "Configuration updated"),
                        DialogText(241, "The configuration has been updated.") + QStringLiteral("\n\n") +
                            DialogText(242, "Some of the changes will take effect the next "
                                            "time a tab is created."),
                        QMessageBox::Ok, this);
    // The box is opened without waiting for an answer, so nothing here is left to delete it and it
    // deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Used for each new page and again by UpdateCfg. Without a hub the log keeps the look it has.
void TChatPanel::ApplyLook(TChatLog* aLog) const {
    auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager());
    if (hub != nullptr)
        aLog->SetConfig(StoredIRCConfig(*hub));
}

void TChatPanel::UpdateCfg() {
    TTabContentsPanel::UpdateCfg();
    if (auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager()))
        qCDebug(lcChatTabs).noquote()
            << "pages take the look: separator lines" << StoredIRCConfig(*hub).AddLine;
    for (int i = 0; i < FTabs->count(); ++i) {
        QWidget* page = FTabs->widget(i);
        if (auto* channel = qobject_cast<TChatChannelPage*>(page)) {
            ApplyLook(channel->Log());
            // Font and background are read back from the page, so the log line tells what was
            // really applied.
            const TSimpleFontSettings& comments = channel->Log()->Config().Comment;
            qCDebug(lcChatTabs).noquote()
                << "channel" << channel->Channel() << "shows comments in" << comments.FontName
                << comments.FontSize << "on" << channel->Log()->palette().color(QPalette::Base).name();
        } else if (auto* priv = qobject_cast<TChatPrivChannelPage*>(page)) {
            ApplyLook(priv->Log());
        } else if (auto* server = qobject_cast<TChatServerPage*>(page)) {
            ApplyLook(server->Log());
        }
    }
}

// Also runs during creation, when there are no tabs yet; the buttons and FTabs must exist before
// it is called.
void TChatPanel::UpdateTranslation() {
    TTabContentsPanel::UpdateTranslation();
    FConnectBtn->setText(DialogText(1138, "Connect"));
    FConnectBtn->setToolTip(FConnectBtn->text());
    FBookmarksBtn->setText(DialogText(118, "Bookmarks"));
    FBookmarksBtn->setToolTip(FBookmarksBtn->text());
    FConfigBtn->setText(DialogText(116, "Configuration"));
    FConfigBtn->setToolTip(FConfigBtn->text());
    for (int i = 0; i < FTabs->count(); ++i) {
        QWidget* page = FTabs->widget(i);
        if (auto* channel = qobject_cast<TChatChannelPage*>(page))
            channel->UpdateTranslation();
        else if (auto* priv = qobject_cast<TChatPrivChannelPage*>(page))
            priv->UpdateTranslation();
        else if (auto* server = qobject_cast<TChatServerPage*>(page))
            server->UpdateTranslation();
    }
    qCDebug(lcChatTabs).noquote() << "buttons read" << FConnectBtn->text() << FBookmarksBtn->text()
                                  << FConfigBtn->text();
}

// Opens the address the tab was started with, taking only the last parameter.
void TChatPanel::CheckParameters() {
    auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
    if (page == nullptr || page->UsedParameters() || WaitingDestruction() || page->ParameterCount() == 0)
        return;
    QString parameter = page->GetParameters(page->ParameterCount() - 1).trimmed();
    // Removes one pair of enclosing quotes. A single quote mark both starts and ends with one, so
    // the size test leaves it alone.
    if (parameter.size() >= 2 && parameter.startsWith(u'"') && parameter.endsWith(u'"'))
        parameter = parameter.mid(1, parameter.size() - 2);
    // Marked before opening, so that a later call does not ask about the same address again.
    page->SetUsedParameters(true);
    static_cast<void>(OpenURI(parameter, false));
}

void TChatPanel::SetFocusedComponent() {
    if (auto* channel = qobject_cast<TChatChannelPage*>(FTabs->currentWidget()))
        channel->FocusInput();
}

// True means only that the address could be read. The question to the user comes in a later turn
// of the event loop and can still be declined.
bool TChatPanel::OpenURI(const QString& aURI, bool /*aLoadInitByUser*/) {
    const std::optional<TIRCAddress> address = TIRCAddress::Parse(aURI);
    if (!address) {
        // The address is cut to 200 characters, so that a very long one does not swamp the
        // message.
        ShowError(DialogText(19, "The URI is incorrect.") + QStringLiteral("\n\n") + aURI.left(200));
        return false;
    }
    // Asked also for addresses the user typed: a page can hand any address to the shell.
    QMetaObject::invokeMethod(
        this, [this, target = *address] { AskToOpen(target); }, Qt::QueuedConnection);
    return true;
}

// Names the host, port and target before anything is sent, and connects only on Yes.
void TChatPanel::AskToOpen(const TIRCAddress& aAddress) {
    QString server = aAddress.Host + u':' + QString::number(aAddress.Port);
    if (!aAddress.Target.isEmpty())
        server += u' ' + aAddress.Target;
    const QString caption = DialogText(1025, "Connect to IRC server");
    const QString text = caption + QStringLiteral(": ") + server + QStringLiteral("\n\n") +
                         DialogText(7, "Are you sure you want to continue?");
    auto* box =
        new QMessageBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, this);
    box->setObjectName(QStringLiteral("IRCAddressQuestion"));
    box->setDefaultButton(QMessageBox::Yes);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The address is captured by value, because the argument is gone by the time the user answers.
    // With the panel as context, no answer is delivered after its destruction; a panel waiting for
    // that is caught by the test.
    connect(box, &QMessageBox::finished, this, [this, aAddress](int aResult) {
        if (aResult != QMessageBox::Yes || WaitingDestruction())
            return;
        TIRCBookmark settings;
        settings.FHost = aAddress.Host;
        settings.FPort = aAddress.Port;
        settings.FUseTLS = aAddress.UseTLS;
        // A nickname given in the address wins; otherwise a guest name is drawn. The alternative
        // nickname is a separate draw.
        settings.FNickname = aAddress.Nickname.isEmpty() ? GuestNickname() : aAddress.Nickname;
        settings.FAltNickname = GuestNickname();
        settings.FUsername = QStringLiteral("guest");
        settings.FRealname = QStringLiteral("Corvalune user");
        StartConnection(settings, aAddress);
    });
    box->open();
}

void TChatPanel::ShowConnectDialog() {
    TIRCConnectFrmViewer viewer;
    bool editing = false;
    {
        const std::lock_guard lock(FSettingsLock);
        viewer.ConnectionInfo().CopyBookmark(&FSettings);
        editing = !FSettings.FHost.isEmpty();
    }
    // The first argument is true when a host is already set, so that the dialog opens on those
    // settings for editing.
    if (!viewer.Execute(editing, false, window()))
        return;
    StartConnection(viewer.ConnectionInfo(), {});
}

// The way into every connection, from the dialog, a bookmark or an address. With an old server to
// leave, Connect follows on IRC_DISCONNECT_DONE; with the thread not ready, on IRC_THREAD_READY;
// otherwise it runs at once. There is one place for a waiting request, so a second one replaces
// the first.
void TChatPanel::StartConnection(const TIRCBookmark& aSettings, const TIRCAddress& aTarget) {
    {
        const std::lock_guard lock(FSettingsLock);
        FSettings.CopyBookmark(&aSettings);
    }
    FPendingTarget = aTarget;
    // Must be set before CloseAllTabs, as the answer to its disconnect looks at this flag to go on
    // with the new server.
    FConnectPending = true;
    if (FConnected || FServerPage != nullptr) {
        // The old connection ends first; its answer starts the new one.
        CloseAllTabs();
        return;
    }
    if (FThreadReady)
        Connect();
}

void TChatPanel::Connect() {
    // Cleared first, so that a later ready or disconnect message does not connect a second time.
    FConnectPending = false;
    // Case mapping and channel modes belong to one server, so they go back to their defaults until
    // TakeISupport learns those of the new one.
    FMapping = TIRCCaseMapping();
    FModes = TIRCChannelModes();
    QString host;
    {
        // The host is copied out so that the lock is free again while the page is built.
        const std::lock_guard lock(FSettingsLock);
        host = FSettings.FHost;
    }
    AddServerTab(host);
    SetBusy(true);
    // The buttons stay disabled until IRC_CONNECT_DONE. If the message cannot be posted that
    // answer will not come, so the busy state is ended here.
    if (!plat::PostThreadMessage(FThread->ThreadID(), IRC_CONNECT, 0, 0)) {
        SetBusy(false);
        ShowError(DialogText(250, "There was an error connecting to the server."));
    }
}

void TChatPanel::DisconnectIRC() {
    SetBusy(true);
    // Without a posted message there is no IRC_DISCONNECT_DONE to enable the buttons again.
    if (!plat::PostThreadMessage(FThread->ThreadID(), IRC_DISCONNECT, 1, 0))
        SetBusy(false);
}

// With the buttons disabled, the user cannot ask for another connection from the bar while one is
// being made or ended.
void TChatPanel::SetBusy(bool aBusy) {
    SetStatus(aBusy ? StatusBusy : StatusIdle);
    for (QToolButton* button : {FConnectBtn, FBookmarksBtn, FConfigBtn})
        button->setEnabled(!aBusy);
}

// Takes what the thread reports. The messages carry only flags and IDs; events, lists and error
// texts are fetched from FThread. Several steps depend on each other through FThreadReady,
// FConnectPending and FConnected.
plat::LRESULT TChatPanel::HandleWorkerMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    try {
        switch (aMsg) {
        case IRC_THREAD_READY:
            FThreadReady = true;
            if (FConnectPending)
                Connect();
            break;
        case IRC_CONNECT_DONE:
            SetBusy(false);
            // The target is dropped with the failed connection, so that it is not opened on some
            // later one.
            if (aWParam != 1) {
                FPendingTarget = {};
                ShowError(DialogText(250, "There was an error connecting to the server.") + u' ' +
                          FThread->LastErrorMsg());
            }
            break;
        case IRC_DISCONNECT_DONE:
            SetBusy(false);
            // A waiting connection goes ahead even if leaving the old server failed; the error is
            // told only when nothing follows.
            if (FConnectPending)
                Connect();
            else if (aWParam != 1)
                ShowError(DialogText(251, "There was an error disconnecting from the server."));
            break;
        case IRC_CONNECTED:
            // The panel counts as connected from here on, and not from IRC_CONNECT_DONE, which
            // only ends the busy state. The flag is set before the parent tab is refreshed because
            // TabCaption depends on it.
            FConnected = true;
            if (FBookmarkExplorer != nullptr)
                FBookmarkExplorer->SetCanAddItem(true);
            {
                const QPoint button = FBookmarksBtn->mapToGlobal(FBookmarksBtn->rect().center());
                const QPoint settings = FConfigBtn->mapToGlobal(FConfigBtn->rect().center());
                qCDebug(lcChatTabs).noquote() << "connected, bookmarks button at" << button.x() << button.y()
                                              << "settings button at" << settings.x() << settings.y();
            }
            RefreshParentTabPage();
            OpenPendingTarget();
            break;
        case IRC_DISCONNECTED:
            FConnected = false;
            if (FBookmarkExplorer != nullptr)
                FBookmarkExplorer->SetCanAddItem(false);
            RefreshParentTabPage();
            break;
        case IRC_RESULTS_WAITING:
            DispatchEvents();
            break;
        case IRC_CHANNEL_LIST_WAITING:
            if (FServerPage != nullptr && FThread != nullptr)
                FServerPage->CopyServerList(*FThread);
            break;
        case IRC_COMMAND_HANDLED:
            // The first parameter is the ID that Queue gave the command, and a second parameter of
            // 1 says that it was sent.
            FollowUpCommand(static_cast<uint32_t>(aWParam), aLParam == 1);
            break;
        default:
            break;
        }
    } catch (...) {
        // A failed step leaves the panel usable.
    }
    return 0;
}

void TChatPanel::OpenPendingTarget() {
    // Taken out and cleared in one step, so that connecting again does not open the same target
    // twice.
    const TIRCAddress target = std::exchange(FPendingTarget, {});
    if (target.Target.isEmpty())
        return;
    if (target.TargetIsNick) {
        if (TChatPrivChannelPage* page = PrivPageFor(target.Target))
            FTabs->setCurrentWidget(page);
    } else {
        Join(target.Target);
    }
}

// Hands a command to the thread under a fresh ID, by which FollowUpCommand finds it again. On
// false the caller has to tell the user.
bool TChatPanel::Queue(std::unique_ptr<TIRCMessage> aCommand) {
    if (FThread == nullptr)
        return false;
    aCommand->ID = FThread->NextID();
    return FThread->AddPending(aCommand);
}

// The page is made before the command goes out, because Route drops channel events that find no
// page. If the join fails, FollowUpCommand or CloseRefusedChannel removes the page.
void TChatPanel::Join(const QString& aChannel) {
    TChatChannelPage* page = FindChannelPage(aChannel);
    const bool created = page == nullptr;
    if (!created) {
        FTabs->setCurrentWidget(page);
        // A kicked user's page stays with its text; joining again uses it.
        if (page->Joined(OwnNickname()))
            return;
    } else {
        page = AddChannelTab(aChannel);
    }
    auto join = std::make_unique<TIRCMessageJoin>();
    join->Channel = aChannel;
    join->PageID = FTabs->indexOf(page);
    if (!Queue(std::move(join))) {
        // Only a page made for this attempt is deleted; one that was there before keeps its text.
        if (created)
            delete page;
        ShowError(DialogText(257, "There was an error joining the channel."));
    }
}

void TChatPanel::RequestChannelList() {
    if (FServerPage == nullptr)
        return;
    // The entries come later, with IRC_CHANNEL_LIST_WAITING, so the old ones are cleared before
    // the command is queued.
    FServerPage->ClearServerList();
    if (!Queue(std::make_unique<TIRCMessageServerList>()))
        ShowError(DialogText(258, "There was an error getting the channel list from the server."));
}

void TChatPanel::PartChannel(const QString& aChannel) {
    if (FClosingAll || aChannel.isEmpty())
        return;
    auto part = std::make_unique<TIRCMessagePart>();
    part->Nickname = OwnNickname();
    part->Channel = aChannel;
    // The result is dropped, as CloseTab deletes the page whether or not the command could be
    // queued.
    static_cast<void>(Queue(std::move(part)));
}

// There is at most one server page, put in front of the other tabs. While it exists, a further
// call only renames and shows it.
TChatServerPage* TChatPanel::AddServerTab(const QString& aServer) {
    if (FServerPage == nullptr) {
        FServerPage = new TChatServerPage(FTabs);
        ApplyLook(FServerPage->Log());
        FTabs->insertTab(0, FServerPage, aServer);
        connect(FServerPage, &TChatServerPage::JoinRequested, this, &TChatPanel::Join);
        connect(FServerPage, &TChatServerPage::UpdateRequested, this, &TChatPanel::RequestChannelList);
    }
    FTabs->setTabText(FTabs->indexOf(FServerPage), aServer);
    FTabs->setCurrentWidget(FServerPage);
    return FServerPage;
}

TChatChannelPage* TChatPanel::AddChannelTab(const QString& aChannel) {
    // The page starts with the modes and mapping learned so far; a mapping that comes later
    // reaches it through TakeISupport.
    auto* page = new TChatChannelPage(aChannel, FModes, FTabs);
    ApplyLook(page->Log());
    page->SetCaseMapping(FMapping);
    // Commands made by the page go through Queue as well, so they get an ID and are followed up
    // like the panel's own.
    page->SetCommandSink(
        [this](std::unique_ptr<TIRCMessage> aCommand) { return Queue(std::move(aCommand)); });
    // Read from the hub at each call, so a changed away message counts for pages that are already
    // open.
    page->SetAwayMessageSource([this] {
        auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager());
        return hub != nullptr ? StoredIRCConfig(*hub).AwayMessage : QString();
    });
    FTabs->setCurrentIndex(FTabs->addTab(page, aChannel));
    page->FocusInput();
    // The text is not shown yet: FollowUpCommand adds it to the page when the thread reports it as
    // sent.
    connect(page, &TChatChannelPage::SayRequested, this,
            [this](const QString& aSaidIn, const QString& aText) {
                auto say = std::make_unique<TIRCMessageSay>();
                say->Nickname = OwnNickname();
                say->Channel = aSaidIn;
                say->Msg = aText;
                if (!Queue(std::move(say)))
                    ShowError(DialogText(252, "There was an error sending text to the channel."));
            });
    connect(page, &TChatChannelPage::PrivateConversationRequested, this, [this](const QString& aNickname) {
        if (TChatPrivChannelPage* priv = PrivPageFor(aNickname))
            FTabs->setCurrentWidget(priv);
    });
    return page;
}

// Returns the conversation with a nickname, making the page if needed; null only for an empty
// name. A new page becomes the current tab, while an existing one is returned as it is, so callers
// that want it in front must select it.
TChatPrivChannelPage* TChatPanel::PrivPageFor(const QString& aNickname) {
    if (aNickname.isEmpty())
        return nullptr;
    if (TChatPrivChannelPage* existing = FindPrivPage(aNickname))
        return existing;
    auto* page = new TChatPrivChannelPage(aNickname, FTabs);
    ApplyLook(page->Log());
    FTabs->setCurrentIndex(FTabs->addTab(page, aNickname));
    connect(page, &TChatPrivChannelPage::SendRequested, this,
            [this](const QString& aDstNickname, const QString& aText) {
                auto message = std::make_unique<TIRCMessagePrivateMessage>();
                message->Nickname = OwnNickname();
                message->Target = aDstNickname;
                message->Msg = aText;
                if (!Queue(std::move(message)))
                    ShowError(DialogText(256, "There was an error sending the private message."));
            });
    return page;
}

TChatServerPage* TChatPanel::ServerPage() const {
    return FServerPage;
}

// Names are compared by the server's case mapping, so that #Room and #room find one page.
TChatChannelPage* TChatPanel::FindChannelPage(const QString& aChannel) const {
    for (int i = FTabs->count() - 1; i >= 0; --i)
        if (auto* page = PageAt<TChatChannelPage>(FTabs, i);
            page != nullptr && FMapping.Equal(page->Channel(), aChannel))
            return page;
    return nullptr;
}

TChatPrivChannelPage* TChatPanel::FindPrivPage(const QString& aNickname) const {
    for (int i = FTabs->count() - 1; i >= 0; --i)
        if (auto* page = PageAt<TChatPrivChannelPage>(FTabs, i);
            page != nullptr && FMapping.Equal(page->DstNickname(), aNickname))
            return page;
    return nullptr;
}

// The thread's nickname comes first, since it may no longer be the one in the settings. The
// fallback takes FSettingsLock, which none of the callers here hold.
QString TChatPanel::OwnNickname() const {
    if (FThread != nullptr) {
        QString nickname = FThread->Nickname();
        if (!nickname.isEmpty())
            return nickname;
    }
    const std::lock_guard lock(FSettingsLock);
    return FSettings.FNickname;
}

void TChatPanel::CloseTab(int aIndex) {
    QWidget* page = FTabs->widget(aIndex);
    if (page == nullptr)
        return;
    // Closing the server tab means leaving the server, so all the other tabs go with it.
    if (page == FServerPage) {
        CloseAllTabs();
        return;
    }
    // The part is queued while the page still exists to give its channel name. A private page has
    // nothing to tell the server.
    if (auto* channel = qobject_cast<TChatChannelPage*>(page))
        PartChannel(channel->Channel());
    delete page;
}

// Marks a tab that has something new; switching to it takes the colour off again. The current tab
// is left out, as the user already sees it.
void TChatPanel::Highlight(QWidget* aPage) {
    const int index = FTabs->indexOf(aPage);
    if (index >= 0 && index != FTabs->currentIndex())
        FTabs->tabBar()->setTabTextColor(index, palette().color(QPalette::Link));
}

void TChatPanel::CloseAllTabs() {
    // Leaving the server ends every channel with one QUIT, without a PART for each.
    FClosingAll = true;
    // Noted before the loop, which deletes the server page along with the others.
    const bool hadServer = FServerPage != nullptr;
    // Deleting a page also removes its tab from FTabs, so the count falls with each round until it
    // reaches zero.
    while (FTabs->count() > 0)
        delete FTabs->widget(FTabs->count() - 1);
    FClosingAll = false;
    // The server page alone is reason enough to disconnect, as a connection may still be under
    // way. With nothing to leave, no answer would start a waiting connection, so it is started
    // directly.
    if (hadServer || FConnected)
        DisconnectIRC();
    else if (FConnectPending && FThreadReady)
        Connect();
}

void TChatPanel::CloseRefusedChannel(const TIRCMessageServerError& aError) {
    // The channel could not be joined: no such channel, too many channels, full, invite only,
    // banned, wrong key, bad mask. The text starts with the channel's name.
    static constexpr int kRefusals[] = {403, 405, 471, 473, 474, 475, 476};
    if (std::find(std::begin(kRefusals), std::end(kRefusals), aError.ErrorCode) == std::end(kRefusals))
        return;
    // Empty sections are skipped, so "#room is full" gives #room even with a space in front. When
    // no page has that name, null is deleted, which does nothing.
    delete FindChannelPage(aError.ErrorMessage.section(u' ', 0, 0, QString::SectionSkipEmpty));
}

// Routes one slice of the received events. FToRoute holds the batch and FRouted the index of the
// next event; a new batch is fetched only when the last one is used up, so events keep their
// order.
void TChatPanel::DispatchEvents() {
    FDispatchQueued = false;
    if (FThread == nullptr)
        return;
    if (FRouted >= FToRoute.Count()) {
        FRouted = 0;
        if (!FThread->CopyToResultList(FToRoute))
            return;
    }
    // With a slice of 100, for example, a batch of 250 events takes three turns: 100, 100 and 50.
    const int end = std::min(FToRoute.Count(), FRouted + RouteSlice);
    // Asked once a slice: the worker's lock is not taken for every line of a flood.
    const QString own = OwnNickname();
    // FRouted moves on before Route is called, so an event whose handling throws is not routed
    // again.
    while (FRouted < end)
        Route(*FToRoute.Item(FRouted++), own);
    // The rest waits for a queued call, which lets the window handle input between slices.
    if (FRouted < FToRoute.Count() && !FDispatchQueued) {
        FDispatchQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!WaitingDestruction())
                    DispatchEvents();
            },
            Qt::QueuedConnection);
    }
}

void TChatPanel::TakeISupport(const TIRCMessage& aMessage) {
    const QStringList& parameters = static_cast<const TIRCMessageISupport&>(aMessage).Parameters;
    // A server may spread these parameters over several lines, so the current mapping is handed in
    // along with the new ones.
    FMapping = TIRCCaseMapping::FromISupport(parameters, FMapping);
    FModes.TakeISupport(parameters);
    // Open pages must compare nicknames the way the panel does, or a user could be missed in their
    // lists.
    for (int i = 0; i < FTabs->count(); ++i)
        if (auto* page = PageAt<TChatChannelPage>(FTabs, i))
            page->SetCaseMapping(FMapping);
}

// Shows one event where TIRCEventRoute sends it. The casts below rest on the message type just
// tested or on the kind of target, so a new target needs the matching type.
void TChatPanel::Route(const TIRCMessage& aMessage, const QString& aOwn) {
    // Comes before the route is worked out, because that already uses FMapping.
    if (aMessage.MsgType() == TIRCMessageISupport::TYPE)
        TakeISupport(aMessage);
    const TIRCEventRoute route = TIRCEventRoute::Of(aMessage, aOwn, FMapping);
    switch (route.Target) {
    case TIRCEventRoute::TTarget::Server:
        // Only the page of the refused channel goes; the error itself is still shown on the server
        // page below.
        if (aMessage.MsgType() == TIRCMessageServerError::TYPE)
            CloseRefusedChannel(static_cast<const TIRCMessageServerError&>(aMessage));
        if (aMessage.MsgType() == TIRCMessageNicknameChange::TYPE) {
            // Keeps every user list true, so a later part or quit of that user still finds them.
            const auto& change = static_cast<const TIRCMessageNicknameChange&>(aMessage);
            for (int i = 0; i < FTabs->count(); ++i)
                if (auto* page = PageAt<TChatChannelPage>(FTabs, i))
                    page->RenameUser(change.OldNickname, change.NewNickname);
        }
        // Without a server page the event is dropped here. The tab is marked only for events that
        // have a text to show.
        if (FServerPage != nullptr) {
            FServerPage->ProcessIRCMessage(aMessage);
            if (!aMessage.AsString().isEmpty())
                Highlight(FServerPage);
        }
        break;
    case TIRCEventRoute::TTarget::Channel:
        // Events for a channel without a page are ignored, so late ones do not reopen a tab the
        // user has closed.
        if (TChatChannelPage* page = FindChannelPage(route.Name)) {
            if (page->ProcessIRCMessage(aMessage, aOwn))
                Highlight(page);
            if (aMessage.MsgType() == TIRCMessagePrivateMessage::TYPE) {
                const auto& message = static_cast<const TIRCMessagePrivateMessage&>(aMessage);
                qCDebug(lcChatTabs).noquote() << "channel" << page->Channel() << "shows" << message.Nickname
                                              << ":" << message.CleanMsg();
            }
            qCDebug(lcChatTabs).noquote() << "channel" << page->Channel() << "lists" << UserRows(*page);
        }
        break;
    case TIRCEventRoute::TTarget::AllChannels:
        // Each channel page gets the event and says by its result whether its tab should be
        // marked.
        for (int i = FTabs->count() - 1; i >= 0; --i)
            if (auto* page = PageAt<TChatChannelPage>(FTabs, i);
                page != nullptr && page->ProcessIRCMessage(aMessage, aOwn))
                Highlight(page);
        break;
    case TIRCEventRoute::TTarget::Private:
        // Unlike a channel, a conversation without a page gets one here, so a first message from
        // someone is not lost.
        if (TChatPrivChannelPage* page = PrivPageFor(route.Name)) {
            const auto& message = static_cast<const TIRCMessagePrivateMessage&>(aMessage);
            page->ShowMessage(message.Nickname, message.Msg);
            Highlight(page);
            qCDebug(lcChatTabs).noquote()
                << "conversation" << page->DstNickname() << "shows" << message.Nickname << ":" << message.Msg;
        }
        break;
    case TIRCEventRoute::TTarget::UserInfoBox: {
        const QStringList lines = static_cast<const TIRCMessageWhoIs&>(aMessage).WhoIsResults;
        auto* box =
            new QMessageBox(QMessageBox::Information, DialogText(232, "User information"),
                            lines.isEmpty() ? DialogText(240, "There is no public information for that user.")
                                            : lines.join(u'\n'),
                            QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        break;
    }
    case TIRCEventRoute::TTarget::Nowhere:
        break;
    }
}

// Shows what became of a queued command. The breaks leave only the switch, so the command is
// marked as finished at the end even if its type is unknown or it could not be copied.
void TChatPanel::FollowUpCommand(uint32_t aID, bool aSent) {
    if (FThread == nullptr)
        return;
    switch (FThread->GetPendingType(aID)) {
    case TIRCMessageSay::TYPE: {
        TIRCMessageSay say;
        // Works on a copy of the command, as the original stays in the thread's pending list.
        if (!FThread->CopyPendingMsg(aID, say))
            break;
        // IRC servers do not normally send a user's own text back, so it is added here once it has
        // gone out. If the channel's page was closed meanwhile, nothing is shown.
        if (!aSent)
            ShowError(DialogText(252, "There was an error sending text to the channel."));
        else if (TChatChannelPage* page = FindChannelPage(say.Channel)) {
            page->ShowOwnText(OwnNickname(), say.Msg);
            qCDebug(lcChatTabs).noquote()
                << "channel" << page->Channel() << "shows" << OwnNickname() << ":" << say.Msg;
        }
        break;
    }
    case TIRCMessagePrivateMessage::TYPE: {
        TIRCMessagePrivateMessage message;
        if (!FThread->CopyPendingMsg(aID, message))
            break;
        // A conversation closed since the message was queued is opened again by PrivPageFor to
        // show it.
        if (!aSent)
            ShowError(DialogText(256, "There was an error sending the private message."));
        else if (TChatPrivChannelPage* page = PrivPageFor(message.Target))
            page->ShowMessage(OwnNickname(), message.Msg);
        break;
    }
    case TIRCMessageJoin::TYPE: {
        TIRCMessageJoin join;
        // Covers a join that could not be sent. One that the server refuses arrives as an error
        // event and ends in CloseRefusedChannel.
        if (!aSent && FThread->CopyPendingMsg(aID, join)) {
            delete FindChannelPage(join.Channel);
            ShowError(DialogText(257, "There was an error joining the channel."));
        }
        break;
    }
    case TIRCMessageServerList::TYPE:
        // The entries come on their own; only a failure is told here.
        if (!aSent)
            ShowError(DialogText(258, "There was an error getting the channel list from the server."));
        break;
    default:
        break;
    }
    // Marking comes before freeing, so that the command just handled can be among those released.
    static_cast<void>(FThread->SetPostProcessed(aID));
    if (FThread->CheckPending())
        FThread->FreePostProcessed();
}

// Errors go into the server page's log while there is one, and need no click there; a box is used
// only without that page.
void TChatPanel::ShowError(const QString& aText) {
    if (FServerPage != nullptr)
        FServerPage->Log()->AddEventLine(aText);
    else {
        auto* box = new QMessageBox(QMessageBox::Warning, DialogText(1044, "Network error"), aText,
                                    QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
}

QString TChatPanel::URI() const {
    return FThread != nullptr ? FThread->URI() : QString();
}

QString TChatPanel::TabCaption(int32_t /*aPageID*/) const {
    // Empty before IRC_CONNECTED and after IRC_DISCONNECTED, even though FSettings may already
    // name a host.
    if (!FConnected)
        return {};
    const std::lock_guard lock(FSettingsLock);
    return FSettings.FHost;
}
