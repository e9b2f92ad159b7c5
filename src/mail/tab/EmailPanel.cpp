/*
 * Runs the mail tab: a folder tree, a message list and a viewer, with the menus and buttons that
 * act on them. A command first claims its task in FAccounts or FTasks, then posts a request to the
 * worker's thread; the reply comes to WndProc, which ends the task and refreshes the widgets.
 * Loaded data does not travel in the message: the worker hands it over beforehand through the Set
 * and Copy methods. FHeadersLock, FFoldersLock and FDataLock guard what both sides touch. Requests
 * are refused until WorkerReady arrives.
 */
#include "mail/tab/EmailPanel.h"

#include <algorithm>
#include <utility>

#include <QActionGroup>
#include <QApplication>
#include <QDrag>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "broker/hub/DownloadManager.h"
#include "broker/settings/HubSettings.h"
#include "broker/settings/SettingsTable.h"
#include "broker/stores/HubMailNews.h"
#include "i18n/TranslationsEx.h"
#include "mail/lists/MessageEnumerator.h"
#include "mail/tab/CutWidgets.h"
#include "mail/tab/MailFilterBar.h"
#include "mail/tab/MailFolderTree.h"
#include "mail/tab/MailProgressPanel.h"
#include "mail/tab/MailStatusBar.h"
#include "mail/tab/MailTabLog.h"
#include "mail/viewer/MessageViewer.h"
#include "mail/workers/HubMailWorker.h"
#include "mail/workers/EmailThread.h"
#include "mail/workers/IMAPCustomMsgDownloadFrm.h"
#include "mail/workers/MailWorkerMessages.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "platform/gui/GuiHelpers.h"
#include "resources/EmailResourceElement.h"
#include "resources/ResourceOwner.h"
#include "shell/PanelIconSource.h"
#include "broker/stores/HubContacts.h"
#include "storage/contacts/ContactsStoreMessages.h"
#include "storage/contacts/SignatureDBThread.h"
#include "storage/messages/Article.h"
#include "storage/messages/MailStoreMessages.h"
#include "ui/Colors.h"

using namespace MailWorkerMsg;
using T = TEmailCfgTasks;

namespace {

// Pixels; both button rows use it, so the tree and the list start at the same height.
constexpr int ButtonRowHeight = 28;
constexpr int IconSize = 16;
constexpr int LabelPictureSize = 13;
// Icon numbers of the tab's buttons, the tree's connect glyph, the list's item and the Read entry.
constexpr int32_t CheckIcon = 36;
constexpr int32_t AddressBookIcon = 11;
constexpr int32_t ConfigIcon = 41;
constexpr int32_t AddFolderIcon = 10;
constexpr int32_t RemoveFolderIcon = 184;
constexpr int32_t CustomDownloadIcon = 186;
constexpr int32_t FilterIcon = 90;
constexpr int32_t LayoutLeftIcon = 138;
constexpr int32_t LayoutTopIcon = 140;
constexpr int32_t ConnectGlyph = 43;
constexpr int ConnectGlyphSize = 13;
constexpr int32_t ItemIcon = 75;
constexpr int32_t ReadIcon = 82;
// Goes to ToggleFlag in place of a label number. Labels use 0 to 15, so the two cannot be
// confused.
constexpr int32_t ReadFlagTag = 0x7FFFFFFF;
// The same bit values as TMessageRow's flags, because the header's flags are handed to the list
// unchanged.
constexpr int32_t FlagRead = 0x20;
constexpr int32_t FlagAttachments = 0x40;
constexpr int32_t FlagWhole = 0x80;
// Bit of a folder's extraflags: its list shows the recipients instead of the sender.
constexpr int32_t ExtraShowTo = 1;
// Bit of a folder's extraflags: the custom download has been started for it once, so ChooseFolder
// lists the folder without asking again.
constexpr int32_t ExtraOffered = 2;
// Folders of this type and of the next are passed over when unread messages are counted for the
// whole tree.
constexpr int32_t FolderNotShown = 6;
// Also the real target when something is dropped on an account node, see DropOn.
constexpr int32_t FolderRoot = 7;

// Texts.
constexpr int32_t TextCheckAll = 1153;
constexpr int32_t TextAddFolder = 1156;
constexpr int32_t TextRemoveFolder = 1157;
constexpr int32_t TextCustomDownload = 1818;
constexpr int32_t TextVertical = 82;
constexpr int32_t TextHorizontal = 83;
constexpr int32_t TextShowFilter = 1384;
constexpr int32_t TextEmptyTrash = 331;
constexpr int32_t TextCheckAccount = 1121;
// Downloads of at least this many messages show the progress panel; shorter ones only the tree's count.
constexpr int32_t LongDownload = 20;
constexpr int32_t TextAddNewFolder = 332;
constexpr int32_t TextDeleteFolder = 333;
constexpr int32_t TextConnect = 334;
constexpr int32_t TextDisconnect = 335;
constexpr int32_t TextExport = 1225;
constexpr int32_t TextImport = 1226;
constexpr int32_t TextShowFrom = 1389;
constexpr int32_t TextShowTo = 1464;
constexpr int32_t TextRead = 112;
constexpr int32_t TextNewFolderCaption = 483;
constexpr int32_t TextNewFolderLabel = 484;
constexpr int32_t TextSelectDirectory = 1227;
constexpr int32_t TextDeleteFolderQuestion = 367;
constexpr int32_t TextContinueQuestion = 7;
constexpr int32_t TextDelete = 1169;
constexpr int32_t TextNewTab = 57;

[[nodiscard]] QString Text(int32_t aNumber) {
    return GlobalTranslations().GetItem(aNumber);
}

[[nodiscard]] plat::WPARAM W(int32_t aValue) {
    // Goes through an unsigned 32-bit value so that a negative number is not sign-extended in a
    // wider parameter: -1 travels as 0xFFFFFFFF, and AsID turns it back into -1.
    return static_cast<plat::WPARAM>(static_cast<uint32_t>(aValue));
}

[[nodiscard]] int32_t AsID(plat::WPARAM aValue) {
    return static_cast<int32_t>(static_cast<uint32_t>(aValue));
}

[[nodiscard]] TEmailPanel::THooks& Hooks() {
    // One set for the whole program, made at first use, so SetHooks can run before any tab exists.
    static TEmailPanel::THooks hooks;
    return hooks;
}

// The mail tabs of the program, to reload them all after a change to the store.
[[nodiscard]] std::vector<TEmailPanel*>& Panels() {
    // Filled by the constructor and emptied by the destructor; it holds plain pointers and owns
    // nothing.
    static std::vector<TEmailPanel*> panels;
    return panels;
}

// The error texts by code, and whether the code names a network failure.
struct TErrorRow {
    // Translation number of the message; 0 means there is none and the notice carries the code
    // alone.
    int32_t Text;
    // Chooses between the two captions in GetErrorCaption.
    bool Network;
};
// The position is the failure code, 0 to 19. A new code needs a row here and one in FailureTask at
// the same place, and the bound of 20 in the readers raised with it.
constexpr TErrorRow ErrorRows[] = {
    {413, false}, {412, false}, {414, false}, {415, false}, {416, false}, {417, false}, {418, false},
    {419, false}, {420, true},  {421, true},  {422, true},  {0, false},   {423, true},  {424, true},
    {425, false}, {426, false}, {427, false}, {413, false}, {1850, true}, {414, false},
};

// The account request each failure ends; -1 for none.
[[nodiscard]] int32_t FailureTask(int32_t aCode) {
    // Indexed by failure code like ErrorRows. Several codes may end the same task, since loading a
    // message and checking an account can each fail in more than one way.
    static constexpr T Tasks[] = {
        T::EMAIL_LOADHEADERS_TASK,
        T::EMAIL_MESSAGE_TASK,
        T::EMAIL_MOVE_TASK,
        T::EMAIL_EMPTY_FOLDER_TASK,
        T::EMAIL_DELETE_TASK,
        T::EMAIL_TRASH_TASK,
        T::EMAIL_DELETE_FOLDER_TASK,
        T::EMAIL_TRASH_FOLDER_TASK,
        T::EMAIL_CHECK_ACCOUNT_TASK,
        T::EMAIL_IMAP_TOGGLE_CONNECTION_TASK,
        T::EMAIL_IMAP_GET_FOLDERS_TASK,
        T::EMAIL_RENAME_FOLDER_TASK,
        T::EMAIL_ADD_FOLDER_TASK,
        T::EMAIL_MOVE_FOLDER_TASK,
        T::EMAIL_CHECK_ACCOUNT_TASK,
        T::EMAIL_CHECK_ACCOUNT_TASK,
        T::EMAIL_TOGGLE_FLAG_TASK,
        T::EMAIL_REFRESHHEADERS_TASK,
        T::EMAIL_MESSAGE_TASK,
        T::EMAIL_ARCHIVE_TASK,
    };
    // Codes 8 (the check ends with its own reply), 14 and 15 (the tab's own work) end none.
    if (aCode < 0 || aCode >= 20 || aCode == CheckFailed || aCode == LoadSignaturesFailed ||
        aCode == SaveSignaturesFailed)
        return -1;
    // Codes 2 and 19, for example, give the move and the archive task.
    return static_cast<int32_t>(Tasks[aCode]);
}

[[nodiscard]] QString SenderOf(const TEmailHeaderInfo& aHeader) {
    // Without a name the bare address stands alone. With both, the result looks like "Ann"
    // <ann@host>, and with a name but no address the quoted name is all there is.
    if (aHeader.From_name.isEmpty())
        return aHeader.From_address;
    const QString name = QLatin1Char('"') + aHeader.From_name + QLatin1Char('"');
    return aHeader.From_address.isEmpty()
               ? name
               : name + QStringLiteral(" <") + aHeader.From_address + QLatin1Char('>');
}

} // namespace

// The tab as the owner of the account checks the hub runs for it: progress comes to the tab's
// window, the end of each check to its worker.
class TEmailPanel::TCheckOwner final : public TResourceOwner {
public:
    // Keeps a reference to the panel, which owns this object through FOwner.
    explicit TCheckOwner(TEmailPanel& aPanel) : FPanel(aPanel) {}
    [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override {
        return aClass == TOwnerClass::TabContentsPanel;
    }
    [[nodiscard]] int32_t PageID() const override { return FPageID; }
    [[nodiscard]] plat::DWORD OwnerThreadID() const override { return FThreadID; }
    // Asks the panel at the time of the call, so it answers 0 once the window is gone.
    [[nodiscard]] plat::HWND OwnerHandle() const override { return FPanel.WindowHandle(); }

    // Atomic, as both numbers are filled in by the tab and can be read through the overrides from
    // another thread.
    std::atomic<int32_t> FPageID {0};
    // Stays 0 until the worker exists, because the worker is built after this object.
    std::atomic<plat::DWORD> FThreadID {0};

private:
    TEmailPanel& FPanel;
};

void TEmailPanel::SetHooks(THooks aHooks) {
    // Replaces the whole set. Some hooks are looked at when a tab is built, such as the composer
    // and the contacts opener for their buttons, so they must be in place before the first tab;
    // the settings and language hooks are looked at again when the configuration menu opens.
    Hooks() = std::move(aHooks);
}

TEmailPanel::TEmailPanel(QWidget* aParent) : TTabContentsPanel(aParent) {
    setObjectName(QStringLiteral("EmailPanel"));
    // From here the static reloads reach this tab, though its widgets come later in CreateObjects;
    // methods called that way have to allow for null widgets.
    Panels().push_back(this);
}

TEmailPanel::~TEmailPanel() {
    // Leaves the list first, so no reload of the other tabs can reach a tab that is being taken
    // down. The layout is saved while the members it reads still stand.
    std::erase(Panels(), this);
    SaveLayout();
    DestroyObjects();
}

void TEmailPanel::ReloadAllPanels(bool aFolders) {
    // Loops over a copy, so that a tab opened or closed during a reload does not invalidate the
    // iteration.
    for (TEmailPanel* panel : std::vector<TEmailPanel*>(Panels())) {
        // Reloading folders also empties the list and the viewer of each tab; without it the
        // present folder is merely listed again and the shown message can stay.
        if (aFolders) {
            panel->LoadFolders();
        } else if (FolderIsListed(panel)) {
            panel->RefreshHeaders(panel->SelectedFolderID());
        }
        panel->RefreshPanelState();
    }
}

bool TEmailPanel::FolderIsListed(const TEmailPanel* aPanel) {
    return aPanel->FTree != nullptr && TMailFolderTree::IsFolderNode(aPanel->FTree->SelectedNode());
}

void TEmailPanel::ArrangeAllPanels() {
    // Tabs without a download manager have no settings to read and keep the arrangement they have.
    for (TEmailPanel* panel : std::vector<TEmailPanel*>(Panels()))
        if (THubAccess* hub = panel->DownloadManager())
            panel->SetPanelArrangement(hub->Settings().Values().EmailPanelArrangement);
}

void TEmailPanel::ReloadAllAccounts() {
    for (TEmailPanel* panel : std::vector<TEmailPanel*>(Panels())) {
        // Accounts are asked for before folders, because FoldersLoaded builds the tree from the
        // accounts held at that time.
        panel->LoadAccounts();
        panel->LoadFolders();
        panel->RefreshPanelState();
    }
}

void TEmailPanel::SetDownloadManager(THubAccess* aValue) {
    TTabContentsPanel::SetDownloadManager(aValue);
    if (aValue == nullptr)
        return;
    const THubSettingValues values = aValue->Settings().Values();
    // Only stores the sizes; the splitters get them in ArrangePanels once they exist.
    FAccountsWidth = values.EmailAccountsWidth;
    FEnumeratorWidth = values.EmailEnumeratorWidth;
    FEnumeratorHeight = values.EmailEnumeratorHeight;
    FEnumeratorDateWidth = values.EmailEnumeratorDateWidth;
    // Any stored value other than horizontal counts as vertical, so an odd setting cannot leave
    // the tab without an arrangement.
    FPanelArrangement = values.EmailPanelArrangement == LayoutHorizontal ? LayoutHorizontal : LayoutVertical;
    // The viewer may not exist yet; CreateMessagesSide hands it the manager in that case.
    if (FViewer != nullptr)
        FViewer->SetDownloadManager(aValue);
}

plat::HWND TEmailPanel::WindowHandle() const {
    // 0 before CreateObjects and after DestroyObjects.
    return FWindow ? FWindow->Handle() : 0;
}

TResourceOwner* TEmailPanel::CheckOwner() {
    return FOwner.get();
}

// ---- Construction ----

void TEmailPanel::CreateObjects() {
    TTabContentsPanel::CreateObjects();
    // The window that receives replies stands before the worker is built further down, so no reply
    // lacks a receiver.
    FWindow = std::make_unique<plat::TMessageReceiver>(
        [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
            return WndProc(aMsg, aWParam, aLParam);
        });
    FOwner = std::make_unique<TCheckOwner>(*this);
    // The owner must be complete but for the thread number, which is known only after the worker
    // has started.
    FOwner->FPageID = PageID();
    FMainSplitter = new QSplitter(Qt::Horizontal, this);
    FMainSplitter->setObjectName(QStringLiteral("GripSplitter1"));
    // A side dragged to nothing would be hard to find again, so neither can be collapsed.
    FMainSplitter->setChildrenCollapsible(false);
    auto* accounts = new QWidget(FMainSplitter);
    accounts->setObjectName(QStringLiteral("AccountsPanel"));
    CreateAccountsSide(accounts);
    auto* messages = new QWidget(FMainSplitter);
    messages->setObjectName(QStringLiteral("MessagesPanel"));
    CreateMessagesSide(messages);
    // Extra width of the window goes to the messages; the accounts side keeps its own.
    FMainSplitter->setStretchFactor(1, 1);
    connect(FMainSplitter, &QSplitter::splitterMoved, this, [this] {
        // Sizes set by ArrangePanels are not the user's choice and must not mark the layout as
        // changed.
        if (!FArrangingPanels && FMainSplitter->sizes().size() == 2 &&
            FMainSplitter->sizes().front() != FAccountsWidth) {
            FAccountsWidth = FMainSplitter->sizes().front();
            FConfigChanged = true;
        }
    });
    CreateMenus();
    // Needs both sides finished: it sets the layout buttons and the list's date width without
    // checking them for null.
    ArrangePanels();
    UpdateTranslation();
    // Without a real download manager the tab has no worker. Post then returns false and each
    // request ends as soon as it begins, so the tab stays usable but empty.
    if (auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager())) {
        // A worker that cannot start is logged and FWorker stays null, which the rest of the class
        // treats as having no worker.
        try {
            FWorker = std::make_unique<THubMailWorker>(*hub, *this);
            FOwner->FThreadID = FWorker->ThreadID();
        } catch (...) {
            plat::LogSwallowedError(lcMailTab());
        }
    }
    qCDebug(lcMailTab) << "mail tab created";
}

void TEmailPanel::CreateAccountsSide(QWidget* aParent) {
    auto* column = new QVBoxLayout(aParent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* buttons = new QWidget(aParent);
    buttons->setObjectName(QStringLiteral("ButtonPanel"));
    buttons->setFixedHeight(ButtonRowHeight);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(3);
    const auto addButton = [&](const char* aName, const std::function<void()>& aClick) {
        auto* button = new QToolButton(buttons);
        button->setObjectName(QString::fromLatin1(aName));
        button->setAutoRaise(true);
        // The buttons start disabled; RefreshControls enables those that fit the selection.
        button->setEnabled(false);
        connect(button, &QToolButton::clicked, this, aClick);
        row->addWidget(button);
        return button;
    };
    // -1 asks for a check of the accounts together rather than of a single one.
    FCheckBtn = addButton("CheckBtn", [this] { CheckAccount(-1); });
    FAddressBookBtn = addButton("AddressBookBtn", [this] {
        if (Hooks().ContactsOpener)
            Hooks().ContactsOpener(this);
    });
    // Decided once here, unlike the hooked entries of the configuration menu.
    FAddressBookBtn->setVisible(static_cast<bool>(Hooks().ContactsOpener));
    FConfigBtn = addButton("ConfigBtn", [this] { PopupConfigMenu(); });
    FAddFolderBtn = addButton("AddFolderBtn", [this] {
        // An empty name covers a cancelled dialog as well, so one test is enough.
        const QString name = AskFolderName();
        if (!name.isEmpty())
            AddFolder(FTree->SelectedNode(), name);
    });
    FRemoveFolderBtn = addButton("RemoveFolderBtn", [this] { DeleteFolder(); });
    FRefreshFolderBtn =
        addButton("RefreshFolderBtn", [this] { CustomMessageDownload(FTree->SelectedNode()); });
    row->addStretch();
    column->addWidget(buttons);
    FTree = new TMailFolderTree(aParent);
    // The tree keeps no counts of its own: it asks for the text, so new figures need no more than
    // a repaint of its viewport.
    FTree->CounterText = [this](const QTreeWidgetItem* aNode) { return CounterText(aNode); };
    FTree->CanDropOn = [this](const QMimeData* aMime, QTreeWidgetItem* aTarget) {
        return CanDropOn(aMime, aTarget);
    };
    FTree->OnDrop = [this](const QMimeData* aMime, QTreeWidgetItem* aTarget) { DropOn(aMime, aTarget); };
    FTree->Connected = [this](const QTreeWidgetItem* aNode) {
        // The lookup wants a non-const node, hence the cast. An account no longer in the list
        // counts as not connected.
        const std::optional<TMailAccount> account = FAccounts.Find(
            TMailFolderTree::IdOf(TMailFolderTree::AccountNodeOf(const_cast<QTreeWidgetItem*>(aNode))));
        return account && account->Config.Connected;
    };
    FTree->OnConnectClick = [this](QTreeWidgetItem* aNode) {
        ToggleConnection(TMailFolderTree::IdOf(TMailFolderTree::AccountNodeOf(aNode)));
    };
    // Mouse clicks come by this signal; keyboard moves are picked up in eventFilter.
    connect(FTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* aNode) { TreeClicked(aNode); });
    connect(FTree, &QTreeWidget::customContextMenuRequested, this, &TEmailPanel::PopupAccountsMenu);
    connect(FTree, &TMailFolderTree::CaptionEdited, this,
            [this](QTreeWidgetItem* aNode) { TreeEdited(aNode); });
    // Lets eventFilter see the tree's keys, so that a folder is opened by the keyboard too.
    FTree->installEventFilter(this);
    column->addWidget(FTree, 1);
    FStatusBar = new TMailStatusBar(aParent);
    FStatusBar->Text = [this] { return StatusText(); };
    FStatusBar->Progress = [this]() -> int32_t {
        // Just the message transfers report a percentage. For other work the bar gets -1 instead
        // of a leftover value.
        const TMailPanelTasks transfers =
            PanelTaskBit(TMailPanelTask::ExportMessages) | PanelTaskBit(TMailPanelTask::ImportMessages);
        return (FTasks & transfers) != 0 ? ProgressStatusPct() : -1;
    };
    FProgressPnl = new TMailProgressPanel(aParent);
    // Hides the panel at once instead of waiting for the download's end, so the tree and the
    // messages can be used again right away.
    connect(FProgressPnl, &TMailProgressPanel::Cancelled, this, [this](int32_t aAccountID) {
        // What came in so far stays; the account's thread ends the download at its next batch.
        if (FWorker)
            FWorker->Worker().CancelTask(aAccountID);
        HideProgressPnl();
    });
    column->addWidget(FProgressPnl);
    column->addWidget(FStatusBar);
}

void TEmailPanel::CreateMessagesSide(QWidget* aParent) {
    auto* column = new QVBoxLayout(aParent);
    column->setContentsMargins(0, 0, 0, 0);
    FMessagesSplitter = new QSplitter(Qt::Horizontal, aParent);
    FMessagesSplitter->setObjectName(QStringLiteral("GripSplitter2"));
    FMessagesSplitter->setChildrenCollapsible(false);
    column->addWidget(FMessagesSplitter);
    FEnumeratorPanel = new QWidget(FMessagesSplitter);
    FEnumeratorPanel->setObjectName(QStringLiteral("EnumeratorPanel"));
    auto* listColumn = new QVBoxLayout(FEnumeratorPanel);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    auto* buttons = new QWidget(FEnumeratorPanel);
    buttons->setObjectName(QStringLiteral("EnumButtonPanel"));
    buttons->setFixedHeight(ButtonRowHeight);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(3);
    // Unlike the buttons above the tree these start enabled, since layout and filter do not depend
    // on a selection.
    const auto addButton = [&](const char* aName, bool aCheckable) {
        auto* button = new QToolButton(buttons);
        button->setObjectName(QString::fromLatin1(aName));
        button->setAutoRaise(true);
        button->setCheckable(aCheckable);
        row->addWidget(button);
        return button;
    };
    FLayoutLeftBtn = addButton("LayoutLeftBtn", true);
    FLayoutTopBtn = addButton("LayoutTopBtn", true);
    FFilterBtn = addButton("FilterBtn", true);
    connect(FLayoutLeftBtn, &QToolButton::clicked, this, [this] {
        // Saved on the click itself and not first when the tab closes, so a tab opened next starts
        // with this layout.
        SetPanelArrangement(LayoutVertical);
        SaveLayout();
    });
    connect(FLayoutTopBtn, &QToolButton::clicked, this, [this] {
        SetPanelArrangement(LayoutHorizontal);
        SaveLayout();
    });
    // Listens to toggled, which also fires when code changes the button; TreeClicked has to block
    // the signal for that reason.
    connect(FFilterBtn, &QToolButton::toggled, this, [this](bool aDown) {
        // Opening lists the folder through ApplyFilter, so a refresh of its own is needed here
        // just for closing, after ShowFilter has emptied the filter.
        ShowFilter(aDown);
        // Closing the bar lists the folder whole again.
        if (!aDown)
            RefreshHeaders(SelectedFolderID());
    });
    row->addStretch();
    listColumn->addWidget(buttons);
    FFilterBar = new TMailFilterBar(FEnumeratorPanel);
    FFilterBar->hide();
    FFilterBar->setEnabled(false);
    FFilterBar->OnApply = [this] { ApplyFilter(); };
    FFilterBar->OnClear = [this] { ApplyFilter(); };
    listColumn->addWidget(FFilterBar);
    FList = new TMessageEnumerator(FEnumeratorPanel);
    FList->setObjectName(QStringLiteral("MessageEnumerator"));
    FList->AfterCreation();
    FList->SetDateWidth(FEnumeratorDateWidth);
    FList->OnListDataGet = [this](int aIndex) {
        TMessageRow message;
        // The worker replaces FHeaders from its own thread in SetHeaderArray, so the row is copied
        // out under the lock.
        const std::lock_guard lock(FHeadersLock);
        // The list's count follows a moment after the headers are replaced; an index past the new
        // end gives an empty row in between.
        if (aIndex < 0 || static_cast<size_t>(aIndex) >= FHeaders.size())
            return message;
        const TEmailHeaderInfo& header = FHeaders[static_cast<size_t>(aIndex)];
        message.Subject = header.Subject;
        message.From = SenderOf(header);
        message.To = header.Recipients;
        message.Date = header.Date;
        message.Flags = static_cast<uint32_t>(header.Flags);
        return message;
    };
    // A right-button release opens the list's menu instead.
    FList->OnListClick = [this] {
        // eventFilter notes the button at press and release, before the list reports the click.
        if (FLastListButton == Qt::LeftButton)
            LoadMessage(false);
    };
    // Sorting is the store's work: the packed order goes along with the request and the rows come
    // back in that order.
    FList->OnHeaderClick = [this] { RefreshHeaders(SelectedFolderID()); };
    FList->OnGetLabelPicture = [this](int aLabel) { return LabelPictureOf(aLabel); };
    // A draft opens in the composer for editing, a template as the start of a new message, any
    // other message in a viewer tab of its own.
    FList->OnListDblClick = [this] {
        // With several rows selected it would not be clear which message is meant.
        if (FList->ListSelCount() > 1)
            return;
        if (TMailFolderTree::IsSpecial(FTree->SelectedNode(), TMailFolderTree::Draft) ||
            TMailFolderTree::IsSpecial(FTree->SelectedNode(), TMailFolderTree::Template))
            OpenComposer(2);
        else
            OpenInItsOwnTab(FocusedMessageID());
    };
    FList->OnDateResize = [this] {
        // Compares before marking, so a resize that ends at the same stored width causes no write
        // to the settings.
        if (!FArrangingPanels && FList->DateWidth() != FEnumeratorDateWidth) {
            FEnumeratorDateWidth = FList->DateWidth();
            FConfigChanged = true;
        }
    };
    // Keys arrive at the list and mouse events at its viewport, so both need the filter.
    FList->List()->installEventFilter(this);
    FList->List()->viewport()->installEventFilter(this);
    FList->List()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FList->List(), &QListView::customContextMenuRequested, this, &TEmailPanel::PopupMessageMenu);
    // Keeps a copy of the selection current for the worker, which must not touch the widget from
    // its own thread.
    if (QItemSelectionModel* selection = FList->List()->selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                [this] { UpdateSelectionSnapshot(); });
    listColumn->addWidget(FList, 1);
    FViewer = new TMessageViewer(FMessagesSplitter);
    FViewer->setObjectName(QStringLiteral("MessageViewer"));
    // The body is never laid out narrower than a few words.
    FViewer->setMinimumSize(240, 160);
    FViewer->SetDownloadManager(DownloadManager());
    FViewer->AfterCreation();
    // The viewer's state counts towards the tab's status, so it is worked out again when a message
    // has appeared.
    connect(FViewer, &TMessageViewer::MessageShown, this, [this] { ResetStatus(true); });
    WireViewerButtons();
    FMessagesSplitter->setStretchFactor(1, 1);
    connect(FMessagesSplitter, &QSplitter::splitterMoved, this, [this] {
        if (FArrangingPanels || FMessagesSplitter->sizes().size() != 2)
            return;
        const int size = FMessagesSplitter->sizes().front();
        // Width and height of the list are kept apart, so switching the arrangement back finds the
        // size the user last gave it.
        int32_t& stored = FPanelArrangement == LayoutVertical ? FEnumeratorWidth : FEnumeratorHeight;
        if (size != stored) {
            stored = size;
            FConfigChanged = true;
        }
    });
}

void TEmailPanel::WireViewerButtons() {
    using B = TMessageViewer::TButton;
    // The composer's buttons show only once the program has a composer to open.
    const bool composer = static_cast<bool>(Hooks().Composer);
    // Decided when the tab is built; a composer hooked in afterwards does not bring the buttons
    // into tabs already open.
    for (const B button : {B::Compose, B::Reply, B::Forward})
        FViewer->SetButtonVisible(button, composer);
    FViewer->SetButtonVisible(B::Delete, true);
    FViewer->SetButtonVisible(B::Archive, true);
    // In the Draft, Template and Sent folders Compose starts from the shown message.
    connect(FViewer, &TMessageViewer::ComposeClicked, this, [this] {
        const QTreeWidgetItem* node = FTree->SelectedNode();
        const bool storedFolder = TMailFolderTree::IsSpecial(node, TMailFolderTree::Draft) ||
                                  TMailFolderTree::IsSpecial(node, TMailFolderTree::Template) ||
                                  TMailFolderTree::IsSpecial(node, TMailFolderTree::Sent);
        // Needs a message that is really loaded and no multiple selection. If the condition fails,
        // the composer opens with action 1 and no message.
        const bool fromShown =
            storedFolder && FList != nullptr && FList->ListSelCount() <= 1 && MessageID() > 0;
        OpenComposer(fromShown ? 2 : 1);
    });
    // Reply is action 3 and Forward action 4; both pass the shown message on, see OpenComposer.
    connect(FViewer, &TMessageViewer::ReplyClicked, this, [this] { OpenComposer(3); });
    connect(FViewer, &TMessageViewer::ForwardClicked, this, [this] { OpenComposer(4); });
    connect(FViewer, &TMessageViewer::DeleteClicked, this, [this] { DeleteMessages(); });
    connect(FViewer, &TMessageViewer::ArchiveClicked, this, [this] { ArchiveMessages(); });
    // The viewer sets its buttons by the shown message; which of them apply is the tab's.
    connect(FViewer, &TMessageViewer::ButtonStatesChanged, this, [this] { RefreshControls(); });
}

// Entries are made without text, which UpdateTranslation fills in, so a change of language needs
// no new menus. Which entries show is settled when a menu opens.
void TEmailPanel::CreateMenus() {
    FAccountsMenu = new QMenu(this);
    FAccountsMenu->setObjectName(QStringLiteral("AccountsMenu"));
    FEmptyTrashMI = FAccountsMenu->addAction(QString(), this, [this] { EmptyTrash(); });
    FCheckAccountMI =
        FAccountsMenu->addAction(QString(), this, [this] { CheckAccount(FTree->SelectedAccountID()); });
    FCustomMsgDownloadMI =
        FAccountsMenu->addAction(QString(), this, [this] { CustomMessageDownload(FTree->SelectedNode()); });
    FAddFolderMI = FAccountsMenu->addAction(QString(), this, [this] {
        const QString name = AskFolderName();
        if (!name.isEmpty())
            AddFolder(FTree->SelectedNode(), name);
    });
    FDeleteFolderMI = FAccountsMenu->addAction(QString(), this, [this] { DeleteFolder(); });
    FSeparator1MI = FAccountsMenu->addSeparator();
    FToggleConnectionMI =
        FAccountsMenu->addAction(QString(), this, [this] { ToggleConnection(FTree->SelectedAccountID()); });
    FSeparator2MI = FAccountsMenu->addSeparator();
    FExportMI = FAccountsMenu->addAction(QString(), this, [this] { ExportImport(true); });
    FImportMI = FAccountsMenu->addAction(QString(), this, [this] { ExportImport(false); });
    FSeparator6MI = FAccountsMenu->addSeparator();
    // An action group is exclusive by default: checking one of the two entries clears the other.
    auto* group = new QActionGroup(FAccountsMenu);
    FShowSbjFromDateMI = FAccountsMenu->addAction(QString(), this, [this] { ShowRecipients(false); });
    FShowSbjToDateMI = FAccountsMenu->addAction(QString(), this, [this] { ShowRecipients(true); });
    for (QAction* action : {FShowSbjFromDateMI, FShowSbjToDateMI}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    FShowSbjFromDateMI->setChecked(true);

    FConfigMenu = new QMenu(this);
    FConfigMenu->setObjectName(QStringLiteral("ConfigMenu"));
    FImportMsgMI = FConfigMenu->addAction(QString(), this, [this] { ExportImport(false); });
    FExportMsgMI = FConfigMenu->addAction(QString(), this, [this] { ExportImport(true); });
    FConfigMenu->addSeparator();
    FImportContactsMI = FConfigMenu->addAction(QString(), this, [this] { ContactsTransfer(false, false); });
    FExportContactsANSIMI =
        FConfigMenu->addAction(QString(), this, [this] { ContactsTransfer(true, false); });
    FExportContactsUTF8MI = FConfigMenu->addAction(QString(), this, [this] { ContactsTransfer(true, true); });
    FAddSpellChkLangMI = FConfigMenu->addAction(QString(), this, [this] {
        // Tested at the click as well, since the entry is built whether or not the hook is there.
        if (Hooks().LanguageAdder)
            static_cast<void>(Hooks().LanguageAdder(this));
    });
    // The account settings show once the program has its dialog.
    FSeparator5MI = FConfigMenu->addSeparator();
    FSettingsMI = FConfigMenu->addAction(QString(), this, [this] {
        if (!Hooks().AccountSettings)
            return;
        const bool stored = Hooks().AccountSettings(this);
        // The layout chosen there reaches every open mail tab, not only the next ones.
        ArrangeAllPanels();
        // Accounts and folders are loaded again in the open tabs only when the dialog reports
        // something stored; the layout above is applied either way.
        if (stored)
            ReloadAllAccounts();
    });

    FEnumMenu = new QMenu(this);
    FEnumMenu->setObjectName(QStringLiteral("EnumMenu"));
    FReadMI = FEnumMenu->addAction(QString(), this, [this] { ToggleFlag(ReadFlagTag); });
    // The loop number is both the tag sent to the worker and the index into the account's
    // FlagsCfg, as PopupMessageMenu uses it, so the order of FFlagMIs must not change.
    for (int32_t flag = 0; flag < 16; ++flag)
        FFlagMIs.push_back(FEnumMenu->addAction(QString(), this, [this, flag] { ToggleFlag(flag); }));
}

void TEmailPanel::DestroyObjects() {
    // Raised before the worker is destroyed, so a certificate question that polls the flag can
    // give up rather than hold up the end of the worker.
    FStopping->store(true);
    if (FWorker) {
        try {
            // Destroyed while the window and the data members still stand, because the worker can
            // call back into this tab until it has ended.
            FWorker.reset();
        } catch (...) {
            plat::LogSwallowedError(lcMailTab());
        }
    }
    // After the worker, so that a late reply still meets a window.
    FWindow.reset();
    {
        const std::lock_guard lock(FHeadersLock);
        FHeaders.clear();
    }
}

void TEmailPanel::LoadImages() {
    TTabContentsPanel::LoadImages();
    const TPanelIconSource* source = CurrentIconSource();
    // Without an icon source the buttons keep their texts and the menus go without pictures.
    if (source == nullptr)
        return;
    // Button icons are blended with the button face; the tree, the menus and the list get theirs
    // on white.
    const auto background = static_cast<uint32_t>(ColorToRGB(clBtnFace));
    const auto icon = [&](int32_t aNumber, uint32_t aBackground) {
        QImage image;
        // An icon that cannot be loaded gives an empty QIcon, and a tool button without an icon
        // shows its text instead.
        return source->LoadIcon(aNumber, IconSize, aBackground, image) ? QIcon(QPixmap::fromImage(image))
                                                                       : QIcon();
    };
    const std::pair<QToolButton*, int32_t> buttons[] = {
        {FCheckBtn, CheckIcon},
        {FAddressBookBtn, AddressBookIcon},
        {FConfigBtn, ConfigIcon},
        {FAddFolderBtn, AddFolderIcon},
        {FRemoveFolderBtn, RemoveFolderIcon},
        {FRefreshFolderBtn, CustomDownloadIcon},
        {FFilterBtn, FilterIcon},
        {FLayoutLeftBtn, LayoutLeftIcon},
        {FLayoutTopBtn, LayoutTopIcon},
    };
    for (const auto& [button, number] : buttons)
        if (button != nullptr)
            button->setIcon(icon(number, background));
    std::array<QIcon, TMailFolderTree::KindCount> images;
    // One icon number for each kind of tree node, in the order of TMailFolderTree's kinds; a
    // change of that order must be made here too.
    constexpr int32_t TreeIcons[TMailFolderTree::KindCount] = {111, 74, 131, 57, 197, 75, 113, 130, 58};
    for (int i = 0; i < TMailFolderTree::KindCount; ++i)
        images[static_cast<size_t>(i)] = icon(TreeIcons[i], 0xFFFFFF);
    if (FTree != nullptr) {
        FTree->SetImages(images);
        QImage glyph;
        // If this fails the tree keeps the glyph it had.
        if (source->LoadIcon(ConnectGlyph, ConnectGlyphSize, background, glyph))
            FTree->SetConnectGlyph(QIcon(QPixmap::fromImage(glyph)));
    }
    if (FReadMI != nullptr)
        FReadMI->setIcon(icon(ReadIcon, 0xFFFFFF));
    if (FList != nullptr) {
        QImage item;
        if (source->LoadIcon(ItemIcon, IconSize, 0xFFFFFF, item))
            FList->SetItemBitmap(item);
    }
}

void TEmailPanel::resizeEvent(QResizeEvent* aEvent) {
    TTabContentsPanel::resizeEvent(aEvent);
    // The splitter is not in a layout, so it has to be fitted to the tab by hand.
    if (FMainSplitter != nullptr)
        FMainSplitter->setGeometry(rect());
}

void TEmailPanel::SetPanelArrangement(int32_t aValue) {
    // Unknown values are ignored and leave the present arrangement.
    if (aValue != LayoutVertical && aValue != LayoutHorizontal)
        return;
    if (aValue != FPanelArrangement) {
        FPanelArrangement = aValue;
        FConfigChanged = true;
    }
    // Runs even when the value is unchanged: clicking the layout button that is already down would
    // release it, and ArrangePanels presses it again.
    ArrangePanels();
}

void TEmailPanel::ArrangePanels() {
    if (FMainSplitter == nullptr || FMessagesSplitter == nullptr)
        return;
    // Tells the splitter and date column handlers that the sizes changing now come from here.
    FArrangingPanels = true;
    // Early on the tab can be narrower than the stored accounts width; the bound keeps the second
    // size from becoming zero or negative.
    FMainSplitter->setSizes({FAccountsWidth, std::max(1, width() - FAccountsWidth)});
    const bool vertical = FPanelArrangement == LayoutVertical;
    // The two names look at different things: in the vertical arrangement the list stands beside
    // the viewer, which Qt calls a horizontal splitter.
    FMessagesSplitter->setOrientation(vertical ? Qt::Horizontal : Qt::Vertical);
    const int listSize = vertical ? FEnumeratorWidth : FEnumeratorHeight;
    // The 1000 is no real size. The splitter fits the figures to the room it has, and the stretch
    // factor favours the viewer.
    FMessagesSplitter->setSizes({listSize, 1000});
    FLayoutLeftBtn->setChecked(vertical);
    FLayoutTopBtn->setChecked(!vertical);
    // The pixel width depends on the screen's resolution, so the stored width is applied again
    // with each arrangement.
    FList->SetDateWidth(FEnumeratorDateWidth);
    FArrangingPanels = false;
}

void TEmailPanel::SaveLayout() {
    THubAccess* hub = DownloadManager();
    // Without a hub the mark stays set, so a later call can still store the layout.
    if (!FConfigChanged || hub == nullptr)
        return;
    THubSettings& settings = hub->Settings();
    // The five names must match those SetDownloadManager's settings values are read from; a result
    // that reports failure is not acted on.
    static_cast<void>(settings.SetValue(u"EmailPanelArrangement", TSettingValue(FPanelArrangement)));
    static_cast<void>(settings.SetValue(u"EmailAccountsWidth", TSettingValue(FAccountsWidth)));
    static_cast<void>(settings.SetValue(u"EmailEnumeratorWidth", TSettingValue(FEnumeratorWidth)));
    static_cast<void>(settings.SetValue(u"EmailEnumeratorHeight", TSettingValue(FEnumeratorHeight)));
    static_cast<void>(settings.SetValue(u"EmailEnumeratorDateWidth", TSettingValue(FEnumeratorDateWidth)));
    FConfigChanged = false;
}

void TEmailPanel::UpdateTranslation() {
    if (FProgressPnl != nullptr)
        FProgressPnl->UpdateTranslation();
    const std::pair<QToolButton*, int32_t> hints[] = {
        {FCheckBtn, TextCheckAll},
        {FAddressBookBtn, 1154},
        {FConfigBtn, 1155},
        {FAddFolderBtn, TextAddFolder},
        {FRemoveFolderBtn, TextRemoveFolder},
        {FRefreshFolderBtn, TextCustomDownload},
        {FLayoutLeftBtn, TextVertical},
        {FLayoutTopBtn, TextHorizontal},
        {FFilterBtn, TextShowFilter},
    };
    for (const auto& [button, text] : hints)
        if (button != nullptr) {
            button->setToolTip(Text(text));
            button->setText(Text(text));
        }
    const std::pair<QAction*, int32_t> items[] = {
        {FEmptyTrashMI, TextEmptyTrash},
        {FCheckAccountMI, TextCheckAccount},
        {FAddFolderMI, TextAddNewFolder},
        {FDeleteFolderMI, TextDeleteFolder},
        {FToggleConnectionMI, TextConnect},
        {FExportMI, TextExport},
        {FImportMI, TextImport},
        {FShowSbjFromDateMI, TextShowFrom},
        {FShowSbjToDateMI, TextShowTo},
        {FReadMI, TextRead},
        {FImportMsgMI, TextImport},
        {FExportMsgMI, TextExport},
        {FImportContactsMI, 647},
        {FExportContactsANSIMI, 646},
        {FExportContactsUTF8MI, 1249},
        {FSettingsMI, 164},
        {FAddSpellChkLangMI, 1263},
    };
    for (const auto& [item, text] : items)
        if (item != nullptr)
            item->setText(Text(text));
    // Not in the table because dots are added to the text the toolbar button uses plain.
    if (FCustomMsgDownloadMI != nullptr)
        FCustomMsgDownloadMI->setText(Text(TextCustomDownload) + QStringLiteral("..."));
    if (FList != nullptr) {
        FList->UpdateTranslation();
        FList->SetHeaderCaptions(Text(98), Text(92), Text(95), Text(99));
    }
    // The viewer, the filter bar and the tree translate themselves; null tests let this run before
    // they are built.
    if (FViewer != nullptr)
        FViewer->UpdateTranslation();
    if (FFilterBar != nullptr)
        FFilterBar->UpdateTranslation();
    if (FTree != nullptr)
        FTree->UpdateCaptions();
}

void TEmailPanel::UpdateCfg() {
    TTabContentsPanel::UpdateCfg();
    if (FViewer != nullptr)
        FViewer->UpdateCfg();
}

void TEmailPanel::SetNextCompFocused() {
    // A hidden tab must not take the focus from the one in front.
    if (FTree != nullptr && isVisible())
        FTree->setFocus();
}

void TEmailPanel::SetFocusedComponent() {
    SetNextCompFocused();
}

bool TEmailPanel::CloseQuery(bool aMustClose) {
    // The viewer is asked so that it can do its part, but its answer does not stop the tab from
    // closing.
    if (FViewer != nullptr)
        static_cast<void>(FViewer->CloseQuery(aMustClose));
    return true;
}

QString TEmailPanel::TabCaption(int32_t /*aPageID*/) const {
    if (FTree == nullptr)
        return {};
    // The tab is named after the account of the selected node, whichever folder of it is chosen;
    // with nothing selected the caption is empty.
    const QTreeWidgetItem* account = TMailFolderTree::AccountNodeOf(FTree->SelectedNode());
    return account != nullptr ? account->text(0) : QString();
}

void TEmailPanel::SetClosingTab(bool aValue) {
    // Closing is not taken back here: a false value leaves FStopping as it is.
    if (!aValue)
        return;
    // Also silences failure notices, see Failed, and lets a waiting certificate question end.
    FStopping->store(true);
    // An export or import of this tab ends with it.
    constexpr TMailPanelTasks transfers =
        PanelTaskBit(TMailPanelTask::ExportMessages) | PanelTaskBit(TMailPanelTask::ImportMessages);
    auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager());
    // Asked just when this tab has a transfer marked in FTasks, so closing a tab does not stop one
    // that another tab started.
    if ((FTasks & transfers) != 0 && hub != nullptr && hub->MailNews().EMAIL_StopProcessing())
        qCDebug(lcMailTab) << "stops the message transfer under way";
}

// ---- Task bookkeeping ----

bool TEmailPanel::Post(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    // False until WorkerReady has come, as the thread cannot take messages before that. Callers
    // use the result to undo the task they have just begun.
    return FWorker && FThreadInitialized &&
           plat::PostThreadMessage(FWorker->ThreadID(), aMsg, aWParam, aLParam);
}

void TEmailPanel::SetBusy() {
    SetStatus(StatusBusy);
}

void TEmailPanel::BeginPanelTask(TMailPanelTask aTask, plat::UINT aMsg) {
    // The bit is set before posting and taken back if the post fails. Otherwise a tab without a
    // worker would look busy for good, with no reply to end it.
    FTasks |= PanelTaskBit(aTask);
    SetBusy();
    if (!Post(aMsg, 0, 0))
        ClearPanelTask(aTask);
}

void TEmailPanel::ClearPanelTask(TMailPanelTask aTask) {
    FTasks &= ~PanelTaskBit(aTask);
    // Passes false: when other work is still going on the status stays as it is, and it falls to
    // idle once nothing is left.
    ResetStatus(false);
}

bool TEmailPanel::EndAccountTask(int32_t aAccountID, TEmailCfgTasks aTask) {
    // A download that ended short of its total (failed or cancelled) takes its panel with it.
    if (FProgressPnl != nullptr && aAccountID == FProgressPnl->AccountID())
        HideProgressPnl();
    // False means the account has no such task under way, for instance a late reply. The WndProc
    // branches that test this skip their follow-up work then.
    if (!FAccounts.End(aAccountID, aTask))
        return false;
    ResetStatus(true);
    return true;
}

void TEmailPanel::ShowProgressPnl(int32_t aAccountID, int32_t aTotal) {
    // The tree and the messages are locked during a long download; HideProgressPnl is the
    // counterpart that frees them, so every end of the download has to reach it.
    FTree->setEnabled(false);
    FMessagesSplitter->setEnabled(false);
    FProgressPnl->Start(aAccountID, StatusText(), aTotal);
    qCDebug(lcMailTab) << "progress panel of account" << aAccountID << "for" << aTotal << "messages";
}

void TEmailPanel::HideProgressPnl() {
    if (!FProgressPnl->isHidden())
        qCDebug(lcMailTab) << "progress panel hidden";
    // Runs also when the panel is hidden already; enabling the two sides twice does no harm.
    FProgressPnl->Finish();
    FTree->setEnabled(true);
    FMessagesSplitter->setEnabled(true);
}

void TEmailPanel::ResetStatus(bool aBusy) {
    const bool viewerBusy = FViewer != nullptr && FViewer->Status() == StatusBusy;
    // Idle needs three things at once: no task of the tab, none of an account, where -1 asks about
    // all of them, and a viewer that is not loading.
    if (FTasks == 0 && FAccounts.Idle(-1) && !viewerBusy)
        SetStatus(StatusIdle);
    else if (aBusy)
        SetStatus(StatusBusy);
    // Called even if the status did not change, since the status text can differ while the tab
    // stays busy.
    RefreshPanelState();
}

void TEmailPanel::UpdateStatus(bool aAllowBusy) {
    ResetStatus(aAllowBusy);
}

bool TEmailPanel::IncWaitStatus() {
    if (Status() == StatusBusy) {
        // Remembered so that the first call after the work ends returns true once more; the one
        // after it returns false.
        FMustRefreshTab = true;
        return TTabContentsPanel::IncWaitStatus();
    }
    if (FMustRefreshTab) {
        FMustRefreshTab = false;
        return true;
    }
    return false;
}

void TEmailPanel::RefreshPanelState() {
    if (FStatusBar != nullptr)
        FStatusBar->update();
    // The text is logged when it changes, not at each refresh, which happens many times during a
    // download.
    if (const QString status = StatusText(); status != FLastStatus) {
        FLastStatus = status;
        qCDebug(lcMailTab).noquote() << "status:" << (status.isEmpty() ? QStringLiteral("idle") : status);
    }
    RefreshControls();
    RefreshTabs();
    SetScreenCursor();
}

void TEmailPanel::RefreshControls() {
    // The viewer's ButtonStatesChanged can lead here before the tab is complete.
    if (FTree == nullptr)
        return;
    QTreeWidgetItem* node = FTree->SelectedNode();
    FCheckBtn->setEnabled(HasAccounts());
    constexpr TMailPanelTasks contactTransfers =
        PanelTaskBit(TMailPanelTask::ExportContacts) | PanelTaskBit(TMailPanelTask::ImportContacts);
    // The address book is closed to the user while contacts are exported or imported.
    FAddressBookBtn->setEnabled((FTasks & contactTransfers) == 0);
    FConfigBtn->setEnabled(true);
    FAddFolderBtn->setEnabled(node != nullptr);
    FRemoveFolderBtn->setEnabled(TMailFolderTree::IsUserFolder(node));
    const std::optional<TMailAccount> account = FAccounts.Find(FTree->SelectedAccountID());
    const bool remote = TMailFolderTree::IsSpecial(node, TMailFolderTree::RemoteFolders) ||
                        TMailFolderTree::LiesUnder(node, TMailFolderTree::RemoteFolders);
    // A custom download needs a server folder, the root of them included, and a live connection.
    FRefreshFolderBtn->setEnabled(remote && account && account->Config.Connected);
    // Combines the list's state with MessageID(), so that the buttons stay off while a folder is
    // listed but no message has been chosen.
    const bool shown =
        HasAccounts() && FList->ListCount() > 0 && FList->ListItemIndex() >= 0 && MessageID() > 0;
    using B = TMessageViewer::TButton;
    FViewer->SetButtonEnabled(B::Delete, shown);
    // A message that already lies in the archive or a folder below it cannot be archived again.
    FViewer->SetButtonEnabled(B::Archive, shown &&
                                              !TMailFolderTree::IsSpecial(node, TMailFolderTree::Archive) &&
                                              !TMailFolderTree::LiesUnder(node, TMailFolderTree::Archive));
    FViewer->SetButtonEnabled(B::Reply, shown);
    FViewer->SetButtonEnabled(B::Forward, shown);
    // A new message needs no shown one.
    FViewer->SetButtonEnabled(B::Compose, HasAccounts());
}

QString TEmailPanel::StatusText() const {
    const bool viewerBusy = FViewer != nullptr && FViewer->Status() == StatusBusy;
    // Derived from the running tasks each time instead of being stored; a negative number means
    // there is nothing to report.
    const int32_t number = MailStatusTextNumber(FAccounts.Collect(), FTasks, viewerBusy);
    return number >= 0 ? Text(number) : QString();
}

// ---- Requests of the tab's own ----

void TEmailPanel::LoadAccounts() {
    // The member function and the message constant share a name, hence the namespace in front of
    // the second.
    BeginPanelTask(TMailPanelTask::LoadAccounts, MailWorkerMsg::LoadAccounts);
}

void TEmailPanel::SaveAccounts() {
    BeginPanelTask(TMailPanelTask::SaveAccounts, MailWorkerMsg::SaveAccounts);
}

void TEmailPanel::LoadFolders() {
    // The tree will be rebuilt, so the chosen folder and message are dropped first; a header reply
    // still on its way then no longer matches the selection.
    ClearSelection();
    BeginPanelTask(TMailPanelTask::LoadFolders, MailWorkerMsg::LoadFolders);
}

void TEmailPanel::ClearHeaders() {
    {
        // The block ends the lock before SetListCount, because the list may ask for rows at once
        // and OnListDataGet takes the same lock.
        const std::lock_guard lock(FHeadersLock);
        FHeaders.clear();
    }
    if (FList != nullptr)
        FList->SetListCount(0);
    // The worker would otherwise still find the old IDs in the snapshot.
    UpdateSelectionSnapshot();
}

void TEmailPanel::ClearSelection() {
    // Both IDs go to 0 before the widgets are emptied, so anything that asks for them meanwhile
    // finds no selection.
    FSelectedFolderID = 0;
    FMessageID = 0;
    ClearHeaders();
    if (FViewer != nullptr)
        ClearShownMessage();
}

// ---- Replies ----

plat::LRESULT TEmailPanel::WndProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    // No exception may leave a window procedure, so whatever a branch throws is logged and the
    // message counts as handled.
    try {
        // What the two numbers mean depends on the message. Most replies carry the account first,
        // but the header replies carry the folder first and the account second.
        const int32_t first = AsID(aWParam);
        const auto second = static_cast<int32_t>(aLParam);
        switch (aMsg) {
        case WorkerReady:
            // Must be set before the requests below, which Post would refuse otherwise. Accounts
            // go ahead of folders because the tree is built from both.
            FThreadInitialized = true;
            BeginPanelTask(TMailPanelTask::LoadSignatures, LoadSignatures);
            LoadAccounts();
            LoadFolders();
            break;
        case AccountsLoaded:
            ClearPanelTask(TMailPanelTask::LoadAccounts);
            break;
        case AccountsSaved:
            ClearPanelTask(TMailPanelTask::SaveAccounts);
            // The other mail tabs hold their own copy of the accounts and have to fetch the saved
            // ones.
            ReloadAllAccounts();
            break;
        case MailWorkerMsg::FoldersLoaded:
            ClearPanelTask(TMailPanelTask::LoadFolders);
            // The tree is rebuilt after the task has ended, from the array the worker has already
            // stored through SetEmailFolderArray.
            FoldersLoaded();
            break;
        case HeadersLoaded:
        case StoredHeadersLoaded: {
            const bool refresh = aMsg == StoredHeadersLoaded;
            // LoadHeaders and RefreshHeaders begin different tasks, so the reply has to end the
            // one it belongs to.
            if (!EndAccountTask(second, refresh ? T::EMAIL_REFRESHHEADERS_TASK : T::EMAIL_LOADHEADERS_TASK))
                break;
            // -1 takes away the count of fetched messages, as it does in the other branches that
            // end a download.
            FAccounts.SetFetched(second, -1);
            HeadersArrived(first, refresh);
            // Listing can have changed what is unread, so the folder's figure is asked for again;
            // with no folder chosen the call does nothing.
            RequestUnseenCounts(SelectedFolderID());
            RefreshPanelState();
            break;
        }
        case MessageLoaded:
            if (!EndAccountTask(first, T::EMAIL_MESSAGE_TASK))
                break;
            // Here the second number is the message, and its body waits in FArrived.
            MessageArrived(second);
            RequestUnseenCounts(SelectedFolderID());
            RefreshPanelState();
            break;
        case MessagesMoved:
        case MessagesDeleted:
        case MessagesTrashed:
        case MessagesArchived: {
            const T task = aMsg == MessagesMoved     ? T::EMAIL_MOVE_TASK
                           : aMsg == MessagesDeleted ? T::EMAIL_DELETE_TASK
                           : aMsg == MessagesTrashed ? T::EMAIL_TRASH_TASK
                                                     : T::EMAIL_ARCHIVE_TASK;
            if (!EndAccountTask(first, task))
                break;
            qCDebug(lcMailTab) << "messages moved for account" << first;
            RequestUnseenCounts(SelectedFolderID());
            // Goes to the open mail tabs, since another one may show the same folder. After
            // archiving the folder trees are loaded again as well, which clears the selections.
            ReloadAllPanels(aMsg == MessagesArchived);
            RefreshPanelState();
            break;
        }
        case FolderEmptied:
        case FolderDeleted:
        case FolderTrashed:
        case FolderRenamed:
        case FolderAdded:
        case FolderMoved: {
            const T task = aMsg == FolderEmptied   ? T::EMAIL_EMPTY_FOLDER_TASK
                           : aMsg == FolderDeleted ? T::EMAIL_DELETE_FOLDER_TASK
                           : aMsg == FolderTrashed ? T::EMAIL_TRASH_FOLDER_TASK
                           : aMsg == FolderRenamed ? T::EMAIL_RENAME_FOLDER_TASK
                           : aMsg == FolderAdded   ? T::EMAIL_ADD_FOLDER_TASK
                                                   : T::EMAIL_MOVE_FOLDER_TASK;
            if (!EndAccountTask(first, task))
                break;
            if (aMsg == FolderRenamed) {
                // The rename is settled, so the kept names are cleared; a later failure would
                // otherwise put an outdated name back into the tree.
                const std::lock_guard lock(FFoldersLock);
                FRename = {};
            }
            qCDebug(lcMailTab) << "folders changed for account" << first;
            // Folder IDs or names have changed, so the trees are built anew in each open mail tab.
            ReloadAllPanels(true);
            RefreshPanelState();
            break;
        }
        case FlagToggled:
            if (!EndAccountTask(first, T::EMAIL_TOGGLE_FLAG_TASK))
                break;
            // The new flag may alter both the unread count and the look of rows, so both are
            // fetched again.
            if (FolderIsListed(this) && SelectedFolderID() > 0) {
                RequestUnseenCounts(SelectedFolderID());
                RefreshHeaders(SelectedFolderID());
            }
            RefreshPanelState();
            break;
        case AccountChecked:
            // The result is not tested: the fetched count and a waiting tree reload must be dealt
            // with even if the task is no longer marked.
            EndAccountTask(first, T::EMAIL_CHECK_ACCOUNT_TASK);
            FAccounts.SetFetched(first, -1);
            // NewMessageAvailable only notes that a folder is missing from the tree. Loading the
            // folders clears the selection, so it is put off to the end of the check and done
            // once.
            if (std::exchange(FFolderTreeStale, false))
                LoadFolders();
            FTree->viewport()->update();
            RefreshPanelState();
            break;
        case ConnectionToggled:
            if (!EndAccountTask(first, T::EMAIL_IMAP_TOGGLE_CONNECTION_TASK))
                break;
            // The second number is the new state, not a success mark; a failure comes as
            // FailedReply.
            FAccounts.SetConnected(first, second != 0);
            qCDebug(lcMailTab) << "account" << first << (second != 0 ? "connected" : "disconnected");
            // A fresh connection is followed by a listing of the server's mailboxes, whose reply
            // loads the folders.
            if (second != 0)
                ListMailBoxes(first);
            RefreshPanelState();
            break;
        case MailBoxesListed:
            if (!EndAccountTask(first, T::EMAIL_IMAP_GET_FOLDERS_TASK))
                break;
            LoadFolders();
            RefreshPanelState();
            break;
        case ConnectionState:
            // Such news arrives without a request, so no task is ended; the tree is repainted only
            // if the state really changed.
            if (FAccounts.SetConnected(first, second != 0))
                FTree->viewport()->update();
            RefreshPanelState();
            break;
        case AccountsChanged:
            // -1 asks for the counts of all countable folders, as it is not known which of them
            // changed.
            RequestUnseenCounts(-1);
            FTree->viewport()->update();
            RefreshPanelState();
            break;
        case DownloadTotal:
            FAccounts.SetTotal(first, second);
            // The account's total is stored in any case; the panel, which locks the tab, appears
            // from 20 messages on. A download of 19 shows just the count in the tree.
            if (second >= LongDownload)
                ShowProgressPnl(first, second);
            FTree->viewport()->update();
            RefreshPanelState();
            break;
        case NewMessageAvailable: {
            int32_t account = 0;
            int32_t folder = 0;
            // Two numbers share the first parameter here, so AsID's result in first is of no use
            // in this branch.
            TEmailResourceElement::UnpackAccountFolder(aWParam, account, folder);
            FAccounts.SetFetched(account, second);
            // The panel follows a single account, so messages of others do not move it.
            // SetPosition tells when it can be taken down.
            if (account != 0 && FProgressPnl != nullptr && account == FProgressPnl->AccountID() &&
                FProgressPnl->SetPosition(second))
                HideProgressPnl();
            if (account != 0)
                RequestUnseenCounts(folder);
            // A message can arrive in a folder the tree does not show yet; AccountChecked then has
            // the folders loaded.
            if (folder > 0 && FTree->FindNode(folder, false) == nullptr)
                FFolderTreeStale = true;
            FTree->viewport()->update();
            // New rows come into view as they arrive, without touching lists of other folders.
            if (folder > 0 && folder == SelectedFolderID())
                RefreshHeaders(folder);
            break;
        }
        case DownloadProgress:
            FAccounts.SetFetched(first, second);
            FTree->viewport()->update();
            break;
        case UnreadCounted:
            // The count is stored in the folder array, from which CounterText reads it at the next
            // repaint.
            if (first > 0) {
                const std::lock_guard lock(FFoldersLock);
                for (TEmailFolder& folder : FFolders)
                    if (folder.id == first)
                        folder.unseenmsgs = second;
            }
            FTree->viewport()->update();
            RefreshPanelState();
            break;
        case ServerHeadersFailed:
            // The server could not supply headers, so what is stored locally is listed for the
            // folder, provided the user is still there.
            if (first == SelectedFolderID())
                RefreshHeaders(first);
            break;
        case EMAILDB_PROGRESS:
            // This message carries the percentage of a transfer and no account.
            SetProgressPct(first);
            RefreshPanelState();
            break;
        case EMAILDB_EXPORT_DONE:
        case EMAILDB_IMPORT_DONE: {
            const bool exported = aMsg == EMAILDB_EXPORT_DONE;
            // Cleared before the notice, which waits for the user, so the status does not show a
            // finished transfer behind the box.
            ClearPanelTask(exported ? TMailPanelTask::ExportMessages : TMailPanelTask::ImportMessages);
            const QString caption = Text(exported ? 1234 : 1235);
            if (first != 0)
                QMessageBox::information(this, caption, Text(exported ? 1232 : 1233));
            else
                QMessageBox::critical(this, caption, Text(exported ? 1230 : 1231));
            // Imported messages belong in the list if their folder is the one shown; an export
            // changes nothing there.
            if (!exported && first != 0 && second == SelectedFolderID())
                RefreshHeaders(second);
            break;
        }
        case CDBM_EXPORTED:
        case CDBM_IMPORTED: {
            const bool exported = aMsg == CDBM_EXPORTED;
            const QString caption = Text(exported ? 1304 : 1305);
            if (first != 0)
                QMessageBox::information(this, caption, Text(exported ? 1250 : 1251));
            else
                QMessageBox::critical(this, caption, Text(exported ? 379 : 380));
            // Comes after the notice here, so the address book button stays disabled until the box
            // is closed.
            ClearPanelTask(exported ? TMailPanelTask::ExportContacts : TMailPanelTask::ImportContacts);
            break;
        }
        case SignaturesLoaded:
            ClearPanelTask(TMailPanelTask::LoadSignatures);
            break;
        case SignaturesSaved:
            ClearPanelTask(TMailPanelTask::SaveSignatures);
            break;
        case FailedReply:
            // A failure carries its code first and the account second.
            Failed(first, second);
            break;
        default:
            break;
        }
    } catch (...) {
        plat::LogSwallowedError(lcMailTab());
    }
    return 0;
}

void TEmailPanel::Failed(int32_t aCode, int32_t aAccountID) {
    qCDebug(lcMailTab) << "failure" << aCode << "of account" << aAccountID;
    const int32_t task = FailureTask(aCode);
    if (task >= 0) {
        // The bookkeeping is done first and for each failure, even when no notice follows, or the
        // account would stay busy.
        const bool ended = EndAccountTask(aAccountID, static_cast<T>(task));
        // The two header failures also end a download count; ended keeps a late failure from
        // wiping the count of a newer run.
        if (ended && (aCode == LoadHeadersFailed || aCode == LoadStoredHeadersFailed))
            FAccounts.SetFetched(aAccountID, -1);
        // The tree already shows the name the user typed, so the old one is put back.
        if (aCode == RenameFolderFailed)
            RestoreFolderName();
    } else if (aCode == CheckFailed) {
        // The check's own reply ends its task. Here just the fetched count goes.
        FAccounts.SetFetched(aAccountID, -1);
    } else if (aCode == LoadSignaturesFailed) {
        // Signature work belongs to the tab and not to an account, so its bit in FTasks is cleared
        // instead.
        ClearPanelTask(TMailPanelTask::LoadSignatures);
    } else if (aCode == SaveSignaturesFailed) {
        ClearPanelTask(TMailPanelTask::SaveSignatures);
    }
    RefreshPanelState();
    FTree->viewport()->update();
    QString caption;
    QString text;
    // A closing tab reports nothing more, and neither does a failure for which no text can be
    // composed.
    if (FStopping->load() || !ComposeStatusError(aCode, caption, text))
        return;
    qCDebug(lcMailTab).noquote() << "failure notice:" << text;
    // Shown on the window around the tab. While the tab itself is the top level, there is no form
    // to show it on.
    if (QWidget* form = window(); form != nullptr && form != this)
        ShowErrorMessageBox(form, caption, text);
}

void TEmailPanel::GetErrorText(int32_t aCode, QString& aText) const {
    aText.clear();
    if (aCode >= 0 && aCode < 20 && ErrorRows[aCode].Text != 0)
        aText = Text(ErrorRows[aCode].Text);
    // The code follows on a line of its own, also for codes outside the table or without text:
    // code 4 ends in ": 4)".
    aText += QStringLiteral("\r\n(") + Text(200) + QStringLiteral(" : ") + QString::number(aCode) +
             QLatin1Char(')');
}

void TEmailPanel::GetErrorCaption(int32_t aCode, QString& aText) const {
    // A failed rename has no caption, nor has a code outside the table.
    if (aCode == RenameFolderFailed || aCode < 0 || aCode >= 20)
        aText.clear();
    else
        aText = Text(ErrorRows[aCode].Network ? 1044 : 1045);
}

void TEmailPanel::FoldersLoaded() {
    bool hasFolders = false;
    {
        const std::lock_guard lock(FFoldersLock);
        hasFolders = !FFolders.empty();
        // Accounts are handed over as a copy and the folders under their lock, as the worker may
        // replace the array at any time.
        FTree->Rebuild(FAccounts.Copy(), FFolders);
    }
    qCDebug(lcMailTab).noquote() << "folder tree:" << FTree->topLevelItemCount() << "accounts," << [this] {
        // Walks the whole tree, since folders can be nested; account nodes are not counted.
        int count = 0;
        QTreeWidgetItemIterator it(FTree);
        for (; *it != nullptr; ++it)
            count += TMailFolderTree::IsFolderNode(*it) ? 1 : 0;
        return count;
    }() << "folders";
    // Runs when the event loop turns again, so positions are logged after the widgets have been
    // laid out.
    QTimer::singleShot(0, this, [this] { LogLayout(); });
    // Either branch clears FShowAccWizard, so the wizard comes up at most once in a tab and not
    // after an account has been seen.
    if (hasFolders && HasAccounts()) {
        RequestUnseenCounts(-1);
        FShowAccWizard = false;
    } else if (FShowAccWizard) {
        FShowAccWizard = false;
        // The flag is already down at this point, so a second folder reply during the dialog does
        // not start another wizard.
        RunAccountWizard();
    }
    RefreshPanelState();
}

void TEmailPanel::RunAccountWizard() {
    // Without the hook, or when the user gives up, the tab simply stays without accounts.
    if (!Hooks().AccountWizard)
        return;
    std::optional<TMailAccount> account = Hooks().AccountWizard(this);
    if (!account)
        return;
    account->DefaultCfg = true;
    // The new account becomes the whole list and the default one. Saving it brings AccountsSaved,
    // which reloads accounts and folders in the open tabs.
    FAccounts.Replace({*account});
    SaveAccounts();
}

void TEmailPanel::RequestUnseenCounts(int32_t aFolderID) {
    // A positive number asks for one folder, 0 for nothing, and a negative one for the whole tree.
    // Callers can therefore pass SelectedFolderID() without checking it.
    if (aFolderID > 0) {
        Post(CountUnread, W(aFolderID), 0);
        return;
    }
    if (aFolderID == 0)
        return;
    std::vector<int32_t> folders;
    {
        // The IDs are collected first so that the lock is free again while the requests are
        // posted.
        const std::lock_guard lock(FFoldersLock);
        for (const TEmailFolder& folder : FFolders)
            if (folder.FldrType != FolderNotShown && folder.FldrType != FolderRoot)
                folders.push_back(folder.id);
    }
    for (const int32_t folder : folders)
        Post(CountUnread, W(folder), 0);
}

void TEmailPanel::ListMailBoxes(int32_t aAccountID) {
    // A listing already under way for the account is not started a second time.
    if (!FAccounts.Begin(aAccountID, T::EMAIL_IMAP_GET_FOLDERS_TASK))
        return;
    SetBusy();
    // The task has been marked by now, so a refused post must end it here; no reply would. The
    // other commands follow the same pattern.
    if (!Post(MailWorkerMsg::ListMailBoxes, W(aAccountID), 0))
        EndAccountTask(aAccountID, T::EMAIL_IMAP_GET_FOLDERS_TASK);
}

void TEmailPanel::HeadersArrived(int32_t aFolderID, bool aRefresh) {
    // The user has moved to another folder since the request, so the arrived rows are not for this
    // view.
    if (aFolderID != SelectedFolderID())
        return;
    size_t count = 0;
    bool shownStays = false;
    {
        const std::lock_guard lock(FHeadersLock);
        count = FHeaders.size();
        // Checked under the lock together with the count, so both speak of the same set of
        // headers.
        shownStays = std::any_of(FHeaders.begin(), FHeaders.end(),
                                 [&](const TEmailHeaderInfo& aHeader) { return aHeader.ID == MessageID(); });
    }
    // Save, set the count, restore: setting the count may upset the selection, so it is saved
    // before and brought back after, within the new number of rows.
    FList->SaveItemListIndexes();
    FList->SetListCount(static_cast<int>(count));
    FList->RestoreItemListIndexes(static_cast<int>(count));
    FList->InvalidateList();
    // The same rows can now stand for other messages, so the IDs behind the selection are read
    // again.
    UpdateSelectionSnapshot();
    qCDebug(lcMailTab) << "lists folder" << aFolderID << "with" << count << "headers";
    QTimer::singleShot(0, this, [this] { LogLayout(); });
    // After a refresh the shown message may have gone, by a move or through the filter, and the
    // viewer must not keep it. A first load has already cleared the viewer.
    if (aRefresh && MessageID() > 0 && !shownStays) {
        FMessageID = 0;
        ClearShownMessage();
    }
}

void TEmailPanel::MessageArrived(int32_t aMessageID) {
    std::unique_ptr<TArticle> message;
    {
        // Takes the message out under the lock that SetMessage stores it with, and works on it
        // afterwards without the lock.
        const std::lock_guard lock(FDataLock);
        if (FArrivedID == aMessageID)
            message = std::move(FArrived);
        // Emptied even if the IDs differ: a message nobody waits for any more is freed here.
        FArrivedID = 0;
        FArrived.reset();
    }
    // No message means the reply had nothing to fetch; another ID means the user has chosen a
    // different row in the meantime.
    if (!message || aMessageID != MessageID())
        return;
    // The viewer takes over ownership of the message.
    FViewer->ReplaceMessage(std::move(message));
    if (!FViewer->ShowMessageInfo())
        return;
    {
        const std::lock_guard lock(FHeadersLock);
        for (TEmailHeaderInfo& header : FHeaders)
            if (header.ID == aMessageID) {
                // Mirrors in the list what the load has brought about, so the row loses its bold
                // type and its overlay without waiting for another listing.
                header.Flags |= FlagRead | FlagWhole;
                // With the body at hand the attachments are known, so the bit is corrected in
                // either direction.
                header.Flags = FViewer->HasAttachments() ? header.Flags | FlagAttachments
                                                         : header.Flags & ~FlagAttachments;
            }
    }
    FList->InvalidateList();
    FShownMessageID = aMessageID;
    qCDebug(lcMailTab) << "shows message" << aMessageID;
    QTimer::singleShot(0, this, [this] { LogLayout(); });
    // The wish is taken and cleared in one step. If another message was shown than the one
    // double-clicked, it lapses.
    if (std::exchange(FOpenWhenShown, 0) == aMessageID)
        OpenShownInItsOwnTab();
}

void TEmailPanel::ClearShownMessage() {
    // Also drops a pending wish to open a tab, so a message that arrives later does not open one
    // unexpectedly.
    FShownMessageID = 0;
    FOpenWhenShown = 0;
    FViewer->ClearMessage();
}

void TEmailPanel::OpenInItsOwnTab(int32_t aMessageID) {
    // FocusedMessageID answers 0 when no row has the focus.
    if (aMessageID <= 0)
        return;
    // A message already in the viewer opens at once. Otherwise MessageArrived does it, once the
    // load begun by the first click is through.
    if (aMessageID == FShownMessageID)
        OpenShownInItsOwnTab();
    else
        // The click before the double click asked for it; it opens once it is shown.
        FOpenWhenShown = aMessageID;
}

void TEmailPanel::OpenShownInItsOwnTab() {
    const bool opened = FViewer->OpenInItsOwnTab();
    qCDebug(lcMailTab) << (opened ? "opened message" : "could not open message") << FShownMessageID
                       << "in a tab of its own";
}

// ---- Data the workers ask for ----

void TEmailPanel::SetEmailConfigList(const std::vector<TMailAccount>& aAccounts) {
    // FAccounts guards itself, so no lock of the tab is taken here.
    FAccounts.Replace(aAccounts);
}

std::vector<TMailAccount> TEmailPanel::CopyToEmailConfigList() {
    return FAccounts.Copy();
}

void TEmailPanel::SetEmailFolderArray(const std::vector<TEmailFolder>& aFolders) {
    const std::lock_guard lock(FFoldersLock);
    FFolders = aFolders;
}

TFilterParameters TEmailPanel::CopyToFilterParameters() {
    // The filter is copied out, so the worker searches with a fixed set of values while the user
    // types on.
    const std::lock_guard lock(FDataLock);
    return FFilter;
}

void TEmailPanel::SetHeaderArray(int32_t aFolderID, const std::vector<TEmailHeaderInfo>& aHeaders) {
    // Runs before the reply message is sent. Rows for a folder no longer selected must not replace
    // those of the present one.
    if (aFolderID != SelectedFolderID())
        return;
    // The array counts up to the first entry without a valid ID: IDs 7, 9, 0, 4 leave the rows 7
    // and 9.
    const auto end = std::find_if(aHeaders.begin(), aHeaders.end(),
                                  [](const TEmailHeaderInfo& aHeader) { return aHeader.ID <= 0; });
    const std::lock_guard lock(FHeadersLock);
    // Just the data is replaced. The list's count changes on the GUI thread, in HeadersArrived.
    FHeaders.assign(aHeaders.begin(), end);
}

bool TEmailPanel::SetMessage(std::unique_ptr<TArticle>& aMessage, int32_t aMessageID,
                             int32_t /*aSignatureID*/, int32_t aFlags) {
    // On false aMessage is left with the caller; on true the tab has moved it out. The ID is
    // compared so that an outdated load is refused before it takes the place of another.
    if (!aMessage || aMessageID <= 0 || aMessageID != MessageID())
        return false;
    // KeepListFlags means the caller knows no flags for the row, so those in the list stay.
    if (aFlags != KeepListFlags) {
        const std::lock_guard lock(FHeadersLock);
        for (auto it = FHeaders.rbegin(); it != FHeaders.rend(); ++it)
            if (it->ID == aMessageID) {
                it->Flags = aFlags;
                break;
            }
    }
    // The header lock has been released by the inner block, so the two locks are never held
    // together here.
    const std::lock_guard lock(FDataLock);
    FArrived = std::move(aMessage);
    FArrivedID = aMessageID;
    return true;
}

bool TEmailPanel::GetRenameFolderInfo(int32_t aFolderID, QString& aOldName, QString& aNewName) {
    const std::lock_guard lock(FFoldersLock);
    // The kept rename must be that of the asked folder; if it is another's, the out parameters
    // stay untouched.
    if (aFolderID != FRename.FolderID)
        return false;
    aOldName = FRename.OldName;
    aNewName = FRename.NewName;
    return true;
}

bool TEmailPanel::GetAddFolderInfo(int32_t aParentFolderID, int32_t aAccountID, QString& aName) {
    const std::lock_guard lock(FFoldersLock);
    // Parent and account together identify the request, since a new folder has no ID yet.
    if (aParentFolderID != FAdd.ParentID || aAccountID != FAdd.AccountID)
        return false;
    aName = FAdd.Name;
    return true;
}

std::vector<TSignatureInfo> TEmailPanel::CopyToSignatureInfoArray() {
    const std::lock_guard lock(FDataLock);
    return FSignatures;
}

void TEmailPanel::CopyFromSignatureInfoArray(const std::vector<TSignatureInfo>& aSignatures) {
    // The whole array is exchanged under the lock that the copying method also takes.
    const std::lock_guard lock(FDataLock);
    FSignatures = aSignatures;
}

void TEmailPanel::UpdateSelectionSnapshot() {
    // The list is asked before any lock is taken: it belongs to the GUI thread and may call back
    // for rows, which needs FHeadersLock.
    std::vector<size_t> rows;
    if (FList != nullptr)
        for (int i = 0; i < FList->ListCount(); ++i)
            if (FList->ListSelItem(i))
                rows.push_back(static_cast<size_t>(i));
    std::vector<int32_t> ids;
    QStringList uids;
    {
        const std::lock_guard lock(FHeadersLock);
        for (const size_t row : rows)
            if (row < FHeaders.size()) {
                // IDs and UIDs are added in pairs, so equal positions in the two lists mean the
                // same message.
                ids.push_back(FHeaders[row].ID);
                uids.append(FHeaders[row].UID);
            }
    }
    const QTreeWidgetItem* node = FTree != nullptr ? FTree->SelectedNode() : nullptr;
    const std::lock_guard lock(FDataLock);
    // The three values change together under one lock, so the worker does not see the IDs of one
    // folder with the number of another.
    FSelectedIDs = std::move(ids);
    FSelectedUIDs = std::move(uids);
    // 0 when the selected node is no folder; SelectedMessageUIDs then returns nothing.
    FSelectionFolder = TMailFolderTree::IsFolderNode(node) ? TMailFolderTree::IdOf(node) : 0;
}

std::vector<int32_t> TEmailPanel::SelectedMessageIDs() {
    const std::lock_guard lock(FDataLock);
    return FSelectedIDs;
}

QStringList TEmailPanel::SelectedMessageUIDs(int32_t& aFolderID) {
    const std::lock_guard lock(FDataLock);
    // aFolderID is written only when there is a folder to report.
    if (FSelectionFolder <= 0)
        return {};
    aFolderID = FSelectionFolder;
    return FSelectedUIDs;
}

bool TEmailPanel::TakeCustomDownload(TIMAPCustomDownload& aDownload) {
    const std::lock_guard lock(FDataLock);
    // Can be taken once: a request that has been handed out is removed, and the next load of a
    // folder is an ordinary one.
    if (!FCustomDownload || !FCustomDownload->Pending())
        return false;
    aDownload = *FCustomDownload;
    FCustomDownload.reset();
    return true;
}

void TEmailPanel::SetResponseText(const QString& aText) {
    TTabContentsPanel::SetResponseText(aText);
}

bool TEmailPanel::AskCertificate(const plat::TCertificateCheck& aCheck) {
    auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager());
    // A shared copy of the flag goes into the question, so it can still be read there if the tab
    // is destroyed while the question is open.
    const std::shared_ptr<std::atomic<bool>> stopping = FStopping;
    // Without a hub to ask there is no consent, so the answer is false.
    return hub != nullptr && hub->AskCertificate(aCheck, [stopping] { return stopping->load(); });
}

// ---- Reading ----

bool TEmailPanel::LoadHeaders(int32_t aFolderID, bool aForce) {
    // Choosing the same folder again does nothing unless forced, as a custom download does.
    if (!FWorker || FList == nullptr || (!aForce && aFolderID == SelectedFolderID()))
        return false;
    const int32_t account = FTree->SelectedAccountID();
    // Claimed before anything is changed, so a refused request leaves the present list and viewer
    // in place.
    if (!FAccounts.Begin(account, T::EMAIL_LOADHEADERS_TASK))
        return false;
    // Must be set before the request is posted, since SetHeaderArray and HeadersArrived compare
    // their folder with it.
    FSelectedFolderID = aFolderID;
    FMessageID = 0;
    // The folder may be another account's, or the account's labels changed in the settings.
    FLabelPictures.clear();
    SetProgressPct(0);
    SetBusy();
    ClearHeaders();
    ClearShownMessage();
    const auto order = static_cast<plat::LPARAM>(FList->HeaderOrderParam());
    // The sort order travels above the account's lower 24 bits: order 0x40, subject ascending,
    // with account 5 gives 0x40000005.
    const bool posted = Post(MailWorkerMsg::LoadHeaders, W(aFolderID), (order << 24) | (account & 0xFFFFFF));
    if (!posted)
        EndAccountTask(account, T::EMAIL_LOADHEADERS_TASK);
    RefreshPanelState();
    return posted;
}

void TEmailPanel::RefreshHeaders(int32_t aFolderID) {
    // Lists what is stored, while LoadHeaders goes through the full load. The present rows and
    // message stay until the reply, so the list does not flicker empty.
    if (!FWorker || FList == nullptr || aFolderID <= 0)
        return;
    const int32_t account = FTree->SelectedAccountID();
    if (!FAccounts.Begin(account, T::EMAIL_REFRESHHEADERS_TASK))
        return;
    // The pictures are read again at the next drawing, so labels changed in the settings show
    // after a refresh.
    FLabelPictures.clear();
    FSelectedFolderID = aFolderID;
    SetBusy();
    const auto order = static_cast<plat::LPARAM>(FList->HeaderOrderParam());
    if (!Post(LoadStoredHeaders, W(aFolderID), (order << 24) | (account & 0xFFFFFF)))
        EndAccountTask(account, T::EMAIL_REFRESHHEADERS_TASK);
    RefreshPanelState();
}

void TEmailPanel::LoadMessage(bool aReload) {
    // With several rows selected there is no single message to show, and the viewer keeps what it
    // has.
    if (!FWorker || FList == nullptr || FList->ListSelCount() > 1)
        return;
    UpdateSelectionSnapshot();
    const int32_t account = FTree->SelectedAccountID();
    FList->SaveItemListIndexes();
    int32_t id = MessageID();
    // Without aReload the focused row decides; with it the present message is fetched again,
    // whatever row has the focus.
    if (!aReload) {
        const int index = FList->ListItemIndex();
        {
            const std::lock_guard lock(FHeadersLock);
            id = index >= 0 && static_cast<size_t>(index) < FHeaders.size()
                     ? FHeaders[static_cast<size_t>(index)].ID
                     : 0;
        }
        // The message is already shown or on its way, so a second click on its row costs nothing.
        if (id <= 0 || id == MessageID())
            return;
    } else if (id == 0) {
        // Nothing has been shown yet that could be loaded again.
        return;
    }
    if (!FAccounts.Begin(account, T::EMAIL_MESSAGE_TASK))
        return;
    // Set before posting because SetMessage refuses a message whose ID is not this one.
    FMessageID = id;
    SetBusy();
    if (!Post(MailWorkerMsg::LoadMessage, W(id), account))
        EndAccountTask(account, T::EMAIL_MESSAGE_TASK);
    RefreshPanelState();
}

void TEmailPanel::UpdatePanelJob(int32_t aJobID, int32_t aNewItems) {
    // Nothing new means neither a count to change nor a list to renew.
    if (aNewItems == 0)
        return;
    {
        const std::lock_guard lock(FFoldersLock);
        // Adds the new items at once to the account's folders of type 1, without asking the store
        // for a count.
        for (TEmailFolder& folder : FFolders)
            if (folder.accountid == aJobID && folder.FldrType == 1)
                folder.unseenmsgs += aNewItems;
    }
    FTree->viewport()->update();
    // Just a tab that stands in this account has a list that could show them.
    if (FTree->SelectedAccountID() == aJobID && SelectedFolderID() > 0)
        RefreshHeaders(SelectedFolderID());
}

QString TEmailPanel::CounterText(const QTreeWidgetItem* aNode) const {
    if (TMailFolderTree::KindOf(aNode) == TMailFolderTree::Account) {
        const std::optional<TMailAccount> account = FAccounts.Find(TMailFolderTree::IdOf(aNode));
        // During a download an account shows fetched and total, such as 3/20. A total of 0 or less
        // leaves the node without a counter.
        if (account && account->Config.TotalMsgs > 0)
            return QString::number(account->Config.AvlblMsgs) + QLatin1Char('/') +
                   QString::number(account->Config.TotalMsgs);
        return {};
    }
    const std::lock_guard lock(FFoldersLock);
    // Folders show their unread number in brackets, such as (4); a count of 0 and an unknown node
    // both give no text.
    for (const TEmailFolder& folder : FFolders)
        if (folder.id == TMailFolderTree::IdOf(aNode))
            return folder.unseenmsgs > 0
                       ? QLatin1Char('(') + QString::number(folder.unseenmsgs) + QLatin1Char(')')
                       : QString();
    return {};
}

void TEmailPanel::LogLayout() const {
    // Everything below is work for the log alone, so it is skipped when debug output is off.
    if (!lcMailTab().isDebugEnabled() || FTree == nullptr)
        return;
    const auto at = [](const QWidget* aWidget, const QRect& aRect) {
        // Logs the centre in screen coordinates, a point where the item can be hit with the mouse.
        const QPoint centre = aWidget->mapToGlobal(aRect.center());
        return QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y());
    };
    for (QTreeWidgetItemIterator it(FTree); *it != nullptr; ++it) {
        qCDebug(lcMailTab).noquote() << QStringLiteral("tree node %1 %2 \"%3\" at %4")
                                            .arg(TMailFolderTree::KindOf(*it))
                                            .arg(TMailFolderTree::IdOf(*it))
                                            .arg((*it)->text(0),
                                                 at(FTree->viewport(), FTree->visualItemRect(*it)));
        // Nodes without a connect button give an empty rectangle and are passed over.
        if (const QRect button = FTree->ConnectButtonRect(*it); !button.isEmpty())
            qCDebug(lcMailTab).noquote()
                << QStringLiteral("connect button of account %1 at %2")
                       .arg(TMailFolderTree::IdOf(TMailFolderTree::AccountNodeOf(*it)))
                       .arg(at(FTree->viewport(), button));
    }
    using B = TMessageViewer::TButton;
    // Buttons that are missing or hidden are left out, as they have no place on the screen.
    for (const QToolButton* button :
         {FViewer->Button(B::Compose), FCheckBtn, FAddressBookBtn, FFilterBtn, FViewer->Button(B::Delete),
          FConfigBtn, FViewer->Button(B::Reply), FViewer->Button(B::Forward)})
        if (button != nullptr && button->isVisible())
            qCDebug(lcMailTab).noquote()
                << QStringLiteral("button %1 at %2").arg(button->objectName(), at(button, button->rect()));
    if (FFilterBar->isVisible())
        for (const QWidget* field : std::initializer_list<const QWidget*> {
                 FFilterBar->FromEdit(), FFilterBar->SubjectEdit(), FFilterBar->ApplyButton()})
            qCDebug(lcMailTab).noquote()
                << QStringLiteral("field %1 at %2").arg(field->objectName(), at(field, field->rect()));
    if (QHeaderView* header = FList->Header(); header != nullptr && header->isVisible())
        for (int section = 0; section < header->count(); ++section)
            qCDebug(lcMailTab).noquote()
                << QStringLiteral("list header %1 at %2")
                       .arg(section)
                       .arg(at(header, QRect(header->sectionViewportPosition(section), 0,
                                             header->sectionSize(section), header->height())));
    // The subjects first: the list asks for its rows under the same lock while it lays them out.
    QStringList subjects;
    {
        const std::lock_guard lock(FHeadersLock);
        // The first 20 rows are enough for the log and keep a large folder from flooding it.
        for (size_t i = 0; i < FHeaders.size() && i < 20; ++i)
            subjects.append(FHeaders[i].Subject);
    }
    QAbstractItemModel* rows = FList->List()->model();
    // Bounded by both the list's count and the copied subjects, which may differ if the headers
    // changed after the copy.
    for (int i = 0; i < FList->ListCount() && i < subjects.size(); ++i)
        qCDebug(lcMailTab).noquote() << QStringLiteral("list row %1 \"%2\" at %3")
                                            .arg(i)
                                            .arg(subjects[i],
                                                 at(FList->List()->viewport(),
                                                    FList->List()->visualRect(rows->index(i, 0))));
    qCDebug(lcMailTab).noquote() << QStringLiteral("layout %1x%2, the accounts side at least %3 wide: %4")
                                        .arg(width())
                                        .arg(height())
                                        .arg(FMainSplitter->widget(0)->minimumSizeHint().width())
                                        .arg(DescribeCutWidgets(FindCutWidgets(*this)));
}

// ---- The tree ----

bool TEmailPanel::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // The keys that open what they lead to, in the tree and in the list. Others, such as letters
    // for searching, do not load anything.
    static constexpr int NavigationKeys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_PageUp, Qt::Key_PageDown,
                                             Qt::Key_End,    Qt::Key_Home,  Qt::Key_Up,     Qt::Key_Down};
    const auto navigation = [&] {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        return std::find(std::begin(NavigationKeys), std::end(NavigationKeys), key) !=
               std::end(NavigationKeys);
    };
    // A key counts when its press came here too: the Enter that chose a menu item is let go over
    // the list or tree that gets the focus back.
    const auto released = [&](int& aPressed) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        // The press is only remembered. The widget then moves its current item, so at the release
        // the new item is already current.
        if (aEvent->type() == QEvent::KeyPress)
            aPressed = key;
        if (aEvent->type() != QEvent::KeyRelease)
            return false;
        // The memory is cleared at each release, so one press leads to one action at most.
        const bool ours = aPressed == key;
        aPressed = 0;
        return ours && navigation();
    };
    const bool keyEvent = aEvent->type() == QEvent::KeyPress || aEvent->type() == QEvent::KeyRelease;
    if (aWatched == FTree && keyEvent) {
        // Goes to SelectNode directly and not through TreeClicked, so an open filter stays open on
        // keyboard moves.
        if (released(FTreePressedKey))
            SelectNode(FTree->currentItem());
    } else if (FList != nullptr && aWatched == FList->List() && keyEvent) {
        if (released(FListPressedKey)) {
            LoadMessage(false);
        } else if (aEvent->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_Delete) {
            // Delete acts on the press and the event is consumed, so the list does nothing of its
            // own with it.
            DeleteMessages();
            return true;
        }
    } else if (FList != nullptr && aWatched == FList->List()->viewport()) {
        // Kept for OnListClick, which gets no button and must tell a left click from a right one.
        if (aEvent->type() == QEvent::MouseButtonPress || aEvent->type() == QEvent::MouseButtonRelease)
            FLastListButton = static_cast<QMouseEvent*>(aEvent)->button();
        if (aEvent->type() == QEvent::MouseButtonPress) {
            FDragStart = static_cast<QMouseEvent*>(aEvent)->position().toPoint();
        } else if (aEvent->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(aEvent);
            // A drag starts after the system's minimum distance from the press, so a slightly
            // shaky click still counts as a click.
            if ((mouse->buttons() & Qt::LeftButton) != 0 &&
                (mouse->position().toPoint() - FDragStart).manhattanLength() >=
                    QApplication::startDragDistance() &&
                FList->ListSelCount() > 0) {
                StartMessageDrag();
                // Consumed, or the list would go on to treat the same movement as a selection.
                return true;
            }
        }
    }
    return TTabContentsPanel::eventFilter(aWatched, aEvent);
}

void TEmailPanel::TreeClicked(QTreeWidgetItem* aNode) {
    if (FFilterBtn->isChecked()) {
        // Blocks toggled, whose handler would list the old folder again just before the new one is
        // loaded.
        const QSignalBlocker blocker(FFilterBtn);
        FFilterBtn->setChecked(false);
        // Called by hand because of the blocked signal; it empties the filter so that the new
        // folder is listed whole.
        ShowFilter(false);
    }
    SelectNode(aNode);
}

void TEmailPanel::SelectNode(QTreeWidgetItem* aNode) {
    if (TMailFolderTree::IsFolderNode(aNode)) {
        ChooseFolder(aNode);
    } else {
        // The header caption goes back to the sender for nodes that are not folders.
        FList->SetShowFrom(true);
        // An account node has no messages, so list and viewer are emptied. Other nodes that are no
        // folders leave them as they were.
        if (TMailFolderTree::KindOf(aNode) == TMailFolderTree::Account) {
            ClearSelection();
            RefreshPanelState();
        }
    }
}

void TEmailPanel::ChooseFolder(QTreeWidgetItem* aNode) {
    const int32_t folder = TMailFolderTree::IdOf(aNode);
    const std::optional<TMailAccount> account = FAccounts.Find(FTree->SelectedAccountID());
    const bool remote = TMailFolderTree::IsSpecial(aNode, TMailFolderTree::RemoteFolders) ||
                        TMailFolderTree::LiesUnder(aNode, TMailFolderTree::RemoteFolders);
    // A connected account with no sync period does not fetch server folders by itself, so the
    // first visit offers the download dialog. After a started download ExtraOffered sends later
    // visits to the plain load.
    if (account && account->Config.Connected && account->SyncPeriod == 0 && remote &&
        (FolderExtraFlags(folder) & ExtraOffered) == 0) {
        CustomMessageDownload(aNode);
        return;
    }
    // Sent mail shows recipients whatever the folder's own flag says. It is set before
    // LoadHeaders, which packs it into the order parameter.
    FList->SetShowFrom(!TMailFolderTree::IsSpecial(aNode, TMailFolderTree::Sent) &&
                       (FolderExtraFlags(folder) & ExtraShowTo) == 0);
    static_cast<void>(LoadHeaders(folder, false));
}

void TEmailPanel::CustomMessageDownload(QTreeWidgetItem* aNode) {
    if (!TMailFolderTree::IsFolderNode(aNode) || !FWorker)
        return;
    const int32_t folder = TMailFolderTree::IdOf(aNode);
    TIMAPCustomMsgDownloadViewer dialog;
    // Set before the dialog runs, so it can offer what the account's server supports.
    dialog.SetSupportsGmailExtensions(FWorker->Worker().SupportsGmailExtensions(FTree->SelectedAccountID()));
    // Cancelling changes nothing: the folder is neither listed nor marked as offered.
    if (!dialog.Execute(this))
        return;
    {
        const std::lock_guard lock(FDataLock);
        // Stored before the load is posted, because the worker fetches it from there with
        // TakeCustomDownload. An untaken earlier request is replaced.
        FCustomDownload = std::make_unique<TIMAPCustomDownload>(dialog.Download());
    }
    FList->SetShowFrom(!TMailFolderTree::IsSpecial(aNode, TMailFolderTree::Sent) &&
                       (FolderExtraFlags(folder) & ExtraShowTo) == 0);
    // Forced, as the folder may be the one already listed. It is marked as offered only when the
    // request really went out.
    if (LoadHeaders(folder, true))
        SetFolderExtraFlags(folder, FolderExtraFlags(folder) | ExtraOffered);
}

int32_t TEmailPanel::FolderExtraFlags(int32_t aFolderID) const {
    const std::lock_guard lock(FFoldersLock);
    // An unknown folder has no flags set and so behaves like an ordinary one.
    for (const TEmailFolder& folder : FFolders)
        if (folder.id == aFolderID)
            return folder.extraflags;
    return 0;
}

int32_t TEmailPanel::FolderAttributes(int32_t aFolderID, bool& aFound) const {
    const std::lock_guard lock(FFoldersLock);
    // aFound tells a folder whose attributes are 0 from one that is not in the array.
    for (const TEmailFolder& folder : FFolders)
        if (folder.id == aFolderID) {
            aFound = true;
            return folder.attributes;
        }
    aFound = false;
    return 0;
}

void TEmailPanel::SetFolderExtraFlags(int32_t aFolderID, int32_t aFlags) {
    // Unchanged flags are not sent. If the post is refused the array stays as it is, so memory and
    // store do not drift apart.
    if (aFolderID <= 0 || aFlags == FolderExtraFlags(aFolderID) ||
        !Post(MailWorkerMsg::SetFolderExtraFlags, W(aFolderID), aFlags))
        return;
    const std::lock_guard lock(FFoldersLock);
    for (TEmailFolder& folder : FFolders)
        if (folder.id == aFolderID)
            folder.extraflags = aFlags;
}

void TEmailPanel::ShowRecipients(bool aRecipients) {
    QTreeWidgetItem* node = FTree->SelectedNode();
    if (!TMailFolderTree::IsFolderNode(node))
        return;
    const int32_t folder = TMailFolderTree::IdOf(node);
    const int32_t flags = FolderExtraFlags(folder);
    // Changes the one bit and keeps the others, ExtraOffered among them.
    SetFolderExtraFlags(folder, aRecipients ? flags | ExtraShowTo : flags & ~ExtraShowTo);
    // In the Sent folder the recipients stay on view whatever is chosen.
    FList->SetShowFrom(!aRecipients && !TMailFolderTree::IsSpecial(node, TMailFolderTree::Sent));
    FList->InvalidateList();
}

void TEmailPanel::PopupAccountsMenu(const QPoint& aPos) {
    QTreeWidgetItem* node = FTree->itemAt(aPos);
    // A right click selects the node first, as the commands work on the selected one. This raises
    // no itemClicked, so the folder is not loaded by it.
    if (node != nullptr)
        FTree->setCurrentItem(node);
    node = FTree->SelectedNode();
    const bool trash = TMailFolderTree::IsSpecial(node, TMailFolderTree::Trash);
    const int32_t accountID = FTree->SelectedAccountID();
    const std::optional<TMailAccount> account = FAccounts.Find(accountID);
    // The trash offers emptying and checking; folders cannot be added, deleted or connected there.
    if (trash) {
        FCheckAccountMI->setVisible(true);
        FEmptyTrashMI->setVisible(true);
        for (QAction* item :
             {FAddFolderMI, FDeleteFolderMI, FToggleConnectionMI, FCustomMsgDownloadMI, FSeparator1MI})
            item->setVisible(false);
    } else {
        FCheckAccountMI->setVisible(accountID >= 0);
        FEmptyTrashMI->setVisible(false);
        bool found = false;
        const int32_t attributes = FolderAttributes(TMailFolderTree::IdOf(node), found);
        // Attribute 1 marks a folder that takes no subfolders; AddFolder refuses it by the same
        // rule.
        FAddFolderMI->setVisible(node != nullptr && (!found || attributes != 1));
        FDeleteFolderMI->setVisible(TMailFolderTree::IsUserFolder(node));
        FToggleConnectionMI->setVisible(TMailFolderTree::IsSpecial(node, TMailFolderTree::RemoteFolders));
        // The line is drawn just when there are entries on both sides of it.
        FSeparator1MI->setVisible(FToggleConnectionMI->isVisible() &&
                                  (FAddFolderMI->isVisible() || FDeleteFolderMI->isVisible()));
        const bool connected = account && account->Config.Connected;
        // Shown for any mailbox below the server root, but enabled only with a connection, so the
        // user sees that it exists.
        FCustomMsgDownloadMI->setVisible(account.has_value() &&
                                         TMailFolderTree::LiesUnder(node, TMailFolderTree::RemoteFolders));
        FCustomMsgDownloadMI->setEnabled(connected);
        FToggleConnectionMI->setText(Text(connected ? TextDisconnect : TextConnect));
    }
    const bool folder = TMailFolderTree::IsFolderNode(node);
    for (QAction* item : {FSeparator2MI, FExportMI, FImportMI})
        item->setVisible(folder);
    // In the Sent folder the choice between sender and recipients has no effect, so it is not
    // offered.
    const bool columns = folder && !TMailFolderTree::IsSpecial(node, TMailFolderTree::Sent);
    for (QAction* item : {FSeparator6MI, FShowSbjFromDateMI, FShowSbjToDateMI})
        item->setVisible(columns);
    if (columns) {
        // The check marks are taken from the folder's stored flag each time, because one menu
        // serves the whole tree.
        const bool to = (FolderExtraFlags(TMailFolderTree::IdOf(node)) & ExtraShowTo) != 0;
        FShowSbjToDateMI->setChecked(to);
        FShowSbjFromDateMI->setChecked(!to);
    }
    // An empty menu is not opened. The transfer and column entries alone do not count here.
    if (FEmptyTrashMI->isVisible() || FAddFolderMI->isVisible() || FDeleteFolderMI->isVisible() ||
        FToggleConnectionMI->isVisible() || FCheckAccountMI->isVisible())
        FAccountsMenu->popup(FTree->viewport()->mapToGlobal(aPos));
}

// ---- Commands ----

void TEmailPanel::CheckAccount(int32_t aAccountID) {
    // A negative ID stands for the accounts together. If the check cannot begin, nothing else is
    // touched.
    const bool begun = aAccountID < 0 ? FAccounts.BeginAll(T::EMAIL_CHECK_ACCOUNT_TASK)
                                      : FAccounts.Begin(aAccountID, T::EMAIL_CHECK_ACCOUNT_TASK);
    if (!begun)
        return;
    SetBusy();
    SetProgressPct(0);
    qCDebug(lcMailTab) << "checks account" << aAccountID;
    // Sends any negative ID as -1, in the second parameter, with the first unused.
    static_cast<void>(Post(CheckAccounts, 0, aAccountID < 0 ? -1 : aAccountID));
    RefreshPanelState();
}

void TEmailPanel::ToggleConnection(int32_t aAccountID) {
    // The same command connects and disconnects; the reply says which state was reached.
    if (!FAccounts.Begin(aAccountID, T::EMAIL_IMAP_TOGGLE_CONNECTION_TASK))
        return;
    SetBusy();
    if (!Post(MailWorkerMsg::ToggleConnection, W(aAccountID), 0))
        EndAccountTask(aAccountID, T::EMAIL_IMAP_TOGGLE_CONNECTION_TASK);
    RefreshPanelState();
}

bool TEmailPanel::Confirm(const QString& aQuestion) {
    // No is the default button, so pressing Enter without reading deletes nothing.
    return QMessageBox::question(this, Text(TextDelete), aQuestion, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

QString TEmailPanel::AskFolderName() {
    bool ok = false;
    const QString name = QInputDialog::getText(this, Text(TextNewFolderCaption), Text(TextNewFolderLabel),
                                               QLineEdit::Normal, {}, &ok);
    // Cancelling and leaving the field empty both give an empty name, which callers take as no
    // folder wanted.
    return ok ? name : QString();
}

int32_t TEmailPanel::FocusedMessageID() const {
    const int index = FList->ListItemIndex();
    // The index is read before the lock is taken; the bound check covers headers that have become
    // fewer since.
    const std::lock_guard lock(FHeadersLock);
    return index >= 0 && static_cast<size_t>(index) < FHeaders.size()
               ? FHeaders[static_cast<size_t>(index)].ID
               : 0;
}

int32_t TEmailPanel::SelectedMessageOrFirst() {
    // The message in the viewer goes first. Without one, the first selected row serves, so a
    // command works on a selection that was never opened.
    if (MessageID() > 0)
        return MessageID();
    const std::vector<int32_t> selected = SelectedMessageIDs();
    return selected.empty() ? 0 : selected.front();
}

void TEmailPanel::DeleteMessages() {
    // Brought up to date first, because the worker fetches the IDs of the selected messages from
    // this snapshot.
    UpdateSelectionSnapshot();
    QTreeWidgetItem* node = FTree->SelectedNode();
    const int32_t message = SelectedMessageOrFirst();
    const QTreeWidgetItem* account = TMailFolderTree::AccountNodeOf(node);
    const int32_t folder = TMailFolderTree::IdOf(node);
    // The command comes by key and button alike, so it checks for itself what the buttons' states
    // would otherwise ensure.
    if (!TMailFolderTree::IsFolderNode(node) || message <= 0 || account == nullptr || folder <= 0)
        return;
    const int32_t accountID = TMailFolderTree::IdOf(account);
    // From the trash messages are deleted for good after a question; from other folders they move
    // to the trash without one.
    const bool forGood = TMailFolderTree::IsSpecial(node, TMailFolderTree::Trash);
    if (forGood && !Confirm(Text(TextContinueQuestion)))
        return;
    const T task = forGood ? T::EMAIL_DELETE_TASK : T::EMAIL_TRASH_TASK;
    if (!FAccounts.Begin(accountID, task))
        return;
    SetBusy();
    // Sends the folder in the second parameter, where ArchiveMessages sends the account.
    if (!Post(forGood ? MailWorkerMsg::DeleteMessages : TrashMessages, W(message), folder))
        EndAccountTask(accountID, task);
    RefreshPanelState();
}

void TEmailPanel::ArchiveMessages() {
    UpdateSelectionSnapshot();
    QTreeWidgetItem* node = FTree->SelectedNode();
    const int32_t message = SelectedMessageOrFirst();
    const QTreeWidgetItem* account = TMailFolderTree::AccountNodeOf(node);
    // Accepts a message in the archive itself too; that the button is off there is
    // RefreshControls' doing.
    if (!TMailFolderTree::IsFolderNode(node) || message <= 0 || account == nullptr)
        return;
    const int32_t accountID = TMailFolderTree::IdOf(account);
    if (!FAccounts.Begin(accountID, T::EMAIL_ARCHIVE_TASK))
        return;
    SetBusy();
    if (!Post(MailWorkerMsg::ArchiveMessages, W(message), accountID))
        EndAccountTask(accountID, T::EMAIL_ARCHIVE_TASK);
    RefreshPanelState();
}

void TEmailPanel::PopupMessageMenu(const QPoint& aPos) {
    // The menu changes flags of selected messages, so without a selection it has nothing to act
    // on.
    if (FList->ListSelCount() < 1)
        return;
    const std::optional<TMailAccount> account = FAccounts.Find(FTree->SelectedAccountID());
    if (!account)
        return;
    const TPanelIconSource* source = CurrentIconSource();
    QStringList labels;
    // Entry and label share their index, so FlagsCfg must hold at least as many labels as there
    // are entries.
    for (size_t flag = 0; flag < FFlagMIs.size(); ++flag) {
        const TArticlesFlagsCfg& label = account->Config.FlagsCfg[flag];
        // A label counts once it has a field and a text to search for; the entries of the others
        // are hidden, not removed, because another account may define them.
        const bool defined = label.Field != 0 && !label.SearchStr.isEmpty();
        FFlagMIs[flag]->setVisible(defined);
        if (!defined)
            continue;
        FFlagMIs[flag]->setText(label.Description);
        // The entries are shared by the accounts, so a label without a picture must clear the icon
        // left from the last one.
        QImage picture;
        if (source != nullptr && source->LoadIcon(label.ImageIdx, IconSize, 0xFFFFFF, picture))
            FFlagMIs[flag]->setIcon(QIcon(QPixmap::fromImage(picture)));
        else
            FFlagMIs[flag]->setIcon(QIcon());
        labels.append(QStringLiteral("%1 (picture %2)").arg(label.Description).arg(label.ImageIdx));
    }
    qCDebug(lcMailTab).noquote() << "label menu:" << labels.join(QStringLiteral(", "));
    FEnumMenu->popup(FList->List()->viewport()->mapToGlobal(aPos));
}

QImage TEmailPanel::LabelPictureOf(int aLabel) {
    // Loaded at the first drawing and kept, as the list asks for each matching label of each row.
    // LoadHeaders and RefreshHeaders empty the store.
    if (FLabelPictures.empty()) {
        const std::optional<TMailAccount> account = FAccounts.Find(FTree->SelectedAccountID());
        const TPanelIconSource* source = CurrentIconSource();
        // Nothing is kept in this case, so the next drawing tries again.
        if (!account || source == nullptr)
            return {};
        for (const TArticlesFlagsCfg& label : account->Config.FlagsCfg) {
            QImage picture;
            if (!source->LoadIcon(label.ImageIdx, LabelPictureSize, 0xFFFFFF, picture))
                picture = QImage();
            // A failed picture is stored as a null image instead of being skipped, so that a
            // position in the vector remains the label's number. The list draws nothing for it.
            FLabelPictures.push_back(picture);
        }
        QStringList pictures;
        for (const TArticlesFlagsCfg& label : account->Config.FlagsCfg)
            if (label.Field != 0 && !label.SearchStr.isEmpty())
                pictures.append(QString::number(label.ImageIdx));
        qCDebug(lcMailTab).noquote() << "label pictures of account" << account->Config.ID << ":"
                                     << pictures.join(u',');
    }
    return aLabel >= 0 && static_cast<size_t>(aLabel) < FLabelPictures.size()
               ? FLabelPictures[static_cast<size_t>(aLabel)]
               : QImage();
}

void TEmailPanel::ToggleFlag(int32_t aFlag) {
    // The worker takes the messages from the snapshot; the request itself names just the account
    // and the flag.
    UpdateSelectionSnapshot();
    const int32_t account = FTree->SelectedAccountID();
    // No account is selected when the ID is negative.
    if (account < 0 || !FAccounts.Begin(account, T::EMAIL_TOGGLE_FLAG_TASK))
        return;
    SetBusy();
    qCDebug(lcMailTab) << "toggles flag" << aFlag << "of" << SelectedMessageIDs().size() << "messages";
    if (!Post(MailWorkerMsg::ToggleFlag, W(account), aFlag))
        EndAccountTask(account, T::EMAIL_TOGGLE_FLAG_TASK);
    RefreshPanelState();
}

void TEmailPanel::AddFolder(QTreeWidgetItem* aNode, const QString& aName) {
    QTreeWidgetItem* account = TMailFolderTree::AccountNodeOf(aNode);
    // aNode can be null here, as callers pass the tree's selection unchecked.
    if (aNode == nullptr || account == nullptr || aName.isEmpty())
        return;
    bool found = false;
    if (FolderAttributes(TMailFolderTree::IdOf(aNode), found) == 1 && found)
        return;
    const int32_t accountID = TMailFolderTree::IdOf(account);
    // A folder directly below the account has no parent folder. INT32_MIN marks that in FAdd, and
    // the message carries TopLevelParent instead.
    const int32_t parent = aNode == account ? INT32_MIN : TMailFolderTree::IdOf(aNode);
    {
        const std::lock_guard lock(FFoldersLock);
        // Must be in place before the post, since the message has no room for the name and the
        // worker asks for it with GetAddFolderInfo.
        FAdd = {.ParentID = parent, .AccountID = accountID, .Name = aName};
    }
    if (!FAccounts.Begin(accountID, T::EMAIL_ADD_FOLDER_TASK))
        return;
    SetBusy();
    const plat::WPARAM parentParam = parent == INT32_MIN ? TopLevelParent : W(parent);
    if (!Post(MailWorkerMsg::AddFolder, parentParam, accountID))
        EndAccountTask(accountID, T::EMAIL_ADD_FOLDER_TASK);
    RefreshPanelState();
}

void TEmailPanel::DeleteFolder() {
    QTreeWidgetItem* node = FTree->SelectedNode();
    QTreeWidgetItem* account = TMailFolderTree::AccountNodeOf(node);
    // Only folders the user made can be deleted; the built-in ones are refused.
    if (!TMailFolderTree::IsUserFolder(node) || account == nullptr)
        return;
    const int32_t accountID = TMailFolderTree::IdOf(account);
    // A folder already below the trash is deleted for good and asked about first. Any other goes
    // to the trash, from where it can be brought back.
    const bool forGood = TMailFolderTree::LiesUnder(node, TMailFolderTree::Trash);
    if (forGood && !Confirm(Text(TextDeleteFolderQuestion)))
        return;
    const T task = forGood ? T::EMAIL_DELETE_FOLDER_TASK : T::EMAIL_TRASH_FOLDER_TASK;
    if (!FAccounts.Begin(accountID, task))
        return;
    SetBusy();
    if (!Post(forGood ? MailWorkerMsg::DeleteFolder : TrashFolder, W(TMailFolderTree::IdOf(node)), accountID))
        EndAccountTask(accountID, task);
    RefreshPanelState();
}

void TEmailPanel::EmptyTrash() {
    QTreeWidgetItem* node = FTree->SelectedNode();
    QTreeWidgetItem* account = TMailFolderTree::AccountNodeOf(node);
    // Accepts the trash node itself, not the folders below it.
    if (!TMailFolderTree::IsSpecial(node, TMailFolderTree::Trash) || account == nullptr)
        return;
    // Emptying the trash deletes its messages for good.
    if (!Confirm(Text(TextContinueQuestion)))
        return;
    const int32_t accountID = TMailFolderTree::IdOf(account);
    if (!FAccounts.Begin(accountID, T::EMAIL_EMPTY_FOLDER_TASK))
        return;
    SetBusy();
    if (!Post(EmptyFolder, W(TMailFolderTree::IdOf(node)), accountID))
        EndAccountTask(accountID, T::EMAIL_EMPTY_FOLDER_TASK);
    RefreshPanelState();
}

void TEmailPanel::TreeEdited(QTreeWidgetItem* aNode) {
    // Captions of built-in folders are not taken as renames.
    if (!TMailFolderTree::IsUserFolder(aNode))
        return;
    QString oldName;
    {
        const std::lock_guard lock(FFoldersLock);
        // The old name comes from the folder array, as the node already carries the edited text.
        for (const TEmailFolder& folder : FFolders)
            if (folder.id == TMailFolderTree::IdOf(aNode))
                oldName = folder.name;
    }
    // Ending the edit without a change must not cause a request.
    if (aNode->text(0) == oldName)
        return;
    // A rename that cannot even be sent is undone in the tree at once. One that fails later is
    // undone by RestoreFolderName.
    if (!RenameFolder(aNode, aNode->text(0)))
        aNode->setText(0, oldName);
}

bool TEmailPanel::RenameFolder(QTreeWidgetItem* aNode, const QString& aNewName) {
    QTreeWidgetItem* account = TMailFolderTree::AccountNodeOf(aNode);
    // A name of blanks alone is refused, though a name with blanks around it is passed on as
    // typed.
    if (!TMailFolderTree::IsUserFolder(aNode) || account == nullptr || aNewName.trimmed().isEmpty())
        return false;
    const int32_t accountID = TMailFolderTree::IdOf(account);
    const std::optional<TMailAccount> config = FAccounts.Find(accountID);
    // A server mailbox is renamed on the server, which needs the connection.
    if (TMailFolderTree::LiesUnder(aNode, TMailFolderTree::RemoteFolders) &&
        !(config && config->Config.Connected))
        return false;
    const int32_t folder = TMailFolderTree::IdOf(aNode);
    {
        const std::lock_guard lock(FFoldersLock);
        // Kept for two readers: the worker, which fetches both names with GetRenameFolderInfo, and
        // RestoreFolderName, which needs the old one after a failure.
        FRename.FolderID = folder;
        FRename.NewName = aNewName;
        for (const TEmailFolder& entry : FFolders)
            if (entry.id == folder)
                FRename.OldName = entry.name;
    }
    // Can refuse when a rename of this account is under way; false makes TreeEdited put the
    // caption back.
    if (!FAccounts.Begin(accountID, T::EMAIL_RENAME_FOLDER_TASK))
        return false;
    SetBusy();
    const bool posted = Post(MailWorkerMsg::RenameFolder, W(folder), accountID);
    if (!posted)
        EndAccountTask(accountID, T::EMAIL_RENAME_FOLDER_TASK);
    RefreshPanelState();
    return posted;
}

void TEmailPanel::RestoreFolderName() {
    TRenameInfo rename;
    {
        const std::lock_guard lock(FFoldersLock);
        // Copied out so that the lock is not held while node texts are changed.
        rename = FRename;
    }
    // No rename is waiting, so there is nothing to restore.
    if (rename.FolderID <= 0)
        return;
    QTreeWidgetItemIterator it(FTree);
    // The node is looked up by ID because the tree may have been rebuilt since the edit. If it is
    // gone nothing happens.
    for (; *it != nullptr; ++it)
        if (TMailFolderTree::IsUserFolder(*it) && TMailFolderTree::IdOf(*it) == rename.FolderID) {
            (*it)->setText(0, rename.OldName);
            break;
        }
}

void TEmailPanel::StartMessageDrag() {
    // Fixes which messages are being dragged before the drag begins, as CanDropOn consults these
    // IDs.
    UpdateSelectionSnapshot();
    auto* mime = new QMimeData;
    // The drag carries the folder's ID only. The messages are taken from the tab's own selection
    // when they are dropped.
    mime->setData(QString::fromLatin1(TMailFolderTree::MessagesMime), QByteArray::number(SelectedFolderID()));
    // The drag takes over the mime data set below, and Qt cleans up the drag itself after the
    // drop.
    auto* drag = new QDrag(FList->List());
    drag->setMimeData(mime);
    // Returns after the drop; DropOn has run by then if the target was in this tree.
    drag->exec(Qt::MoveAction);
}

bool TEmailPanel::CanDropOn(const QMimeData* aMime, QTreeWidgetItem* aTarget) const {
    QTreeWidgetItem* selected = FTree->SelectedNode();
    if (aMime == nullptr || aTarget == nullptr || selected == nullptr)
        return false;
    const QTreeWidgetItem* targetAccount = TMailFolderTree::AccountNodeOf(aTarget);
    const QTreeWidgetItem* selectedAccount = TMailFolderTree::AccountNodeOf(selected);
    // Moves stay within one account, and onto itself nothing can be moved.
    if (targetAccount == nullptr || targetAccount != selectedAccount ||
        TMailFolderTree::IdOf(aTarget) == TMailFolderTree::IdOf(selected))
        return false;
    if (aMime->hasFormat(QString::fromLatin1(TMailFolderTree::MessagesMime))) {
        // The drop test reads the snapshot the worker also reads, so it takes the same lock.
        const std::lock_guard lock(FDataLock);
        return TMailFolderTree::IsFolderNode(selected) && TMailFolderTree::IsFolderNode(aTarget) &&
               (MessageID() > 0 || !FSelectedIDs.empty());
    }
    // Folders can be dragged only if the user made them, and foreign mime data is refused here as
    // well.
    if (!aMime->hasFormat(QString::fromLatin1(TMailFolderTree::FolderMime)) ||
        !TMailFolderTree::IsUserFolder(selected))
        return false;
    // A folder must not be moved into its own subtree, which would cut that branch off from the
    // account.
    for (const QTreeWidgetItem* parent = aTarget->parent(); parent != nullptr; parent = parent->parent())
        if (parent == selected)
            return false;
    // The trash accepts a folder even if it already holds one of that name; the check for equal
    // names below is for the other targets.
    if (aTarget == selected || TMailFolderTree::IsSpecial(aTarget, TMailFolderTree::Trash))
        return aTarget != selected;
    // Two folders of one name under the same parent are refused. The comparison is exact, capitals
    // included.
    for (int i = 0; i < aTarget->childCount(); ++i)
        if (aTarget->child(i)->text(0) == selected->text(0))
            return false;
    return true;
}

void TEmailPanel::DropOn(const QMimeData* aMime, QTreeWidgetItem* aTarget) {
    // Tested again at the drop, since the selection or the tree can have changed after the last
    // move of the mouse.
    if (!CanDropOn(aMime, aTarget))
        return;
    const int32_t accountID = TMailFolderTree::IdOf(TMailFolderTree::AccountNodeOf(aTarget));
    int32_t target = TMailFolderTree::IdOf(aTarget);
    // An account node carries an account's ID, not a folder's, so its root folder becomes the
    // target. Without a root the account's ID would be left in target.
    if (TMailFolderTree::KindOf(aTarget) == TMailFolderTree::Account) {
        const std::lock_guard lock(FFoldersLock);
        for (const TEmailFolder& folder : FFolders)
            if (folder.accountid == accountID && folder.FldrType == FolderRoot)
                target = folder.id;
    }
    if (target <= 0 || accountID <= 0)
        return;
    if (aMime->hasFormat(QString::fromLatin1(TMailFolderTree::MessagesMime))) {
        // One message goes into the request as its handle; the rest of the selection comes from
        // the snapshot.
        const int32_t message = SelectedMessageOrFirst();
        if (message > 0 && FAccounts.Begin(accountID, T::EMAIL_MOVE_TASK)) {
            SetBusy();
            qCDebug(lcMailTab) << "moves" << SelectedMessageIDs().size() << "messages to folder" << target;
            if (!Post(MoveMessages, W(message), target))
                EndAccountTask(accountID, T::EMAIL_MOVE_TASK);
        }
    } else if (FAccounts.Begin(accountID, T::EMAIL_MOVE_FOLDER_TASK)) {
        SetBusy();
        // Moves the node selected in the tree, which CanDropOn has just checked, rather than
        // anything named in the mime data.
        if (!Post(MoveFolder, W(TMailFolderTree::IdOf(FTree->SelectedNode())), target))
            EndAccountTask(accountID, T::EMAIL_MOVE_FOLDER_TASK);
    }
    RefreshPanelState();
}

void TEmailPanel::ShowFilter(bool aShow) {
    if (aShow) {
        FFilterBar->setEnabled(true);
        FFilterBar->show();
        // Lists the folder with whatever the bar holds; with empty fields that is the plain
        // listing.
        ApplyFilter();
        QTimer::singleShot(0, this, [this] { LogLayout(); });
        return;
    }
    FFilterBar->setEnabled(false);
    FFilterBar->hide();
    // The fields are emptied along with the filter, so the bar opens blank next time.
    FFilterBar->Clear();
    {
        const std::lock_guard lock(FDataLock);
        // Does not refresh the list itself: closing by the button and choosing another folder each
        // load their rows afterwards.
        FFilter = {};
    }
}

void TEmailPanel::ApplyFilter() {
    {
        const std::lock_guard lock(FDataLock);
        // Stored before the refresh is requested, because the worker copies it out while it
        // handles that request.
        FFilter = FFilterBar->Parameters();
    }
    RefreshHeaders(SelectedFolderID());
}

void TEmailPanel::ExportImport(bool aExport) {
    THubAccess* hub = DownloadManager();
    const int32_t folder = SelectedFolderID();
    // Works on the folder whose messages are listed, so both a folder node and a loaded folder are
    // required.
    if (hub == nullptr || !TMailFolderTree::IsFolderNode(FTree->SelectedNode()) || folder <= 0)
        return;
    const QString directory = QFileDialog::getExistingDirectory(this, Text(TextSelectDirectory),
                                                                hub->Settings().Values().Config.DownloadsDir);
    if (directory.isEmpty())
        return;
    // The stores report straight to this tab's window, not by way of the mail worker, so the
    // transfer is tracked in FTasks and not in FAccounts.
    const bool accepted = aExport ? hub->MailNews().EMAIL_ExportMessages(directory, WindowHandle(), folder)
                                  : hub->MailNews().EMAIL_ImportMessages(directory, WindowHandle(), folder);
    // A refused transfer sends no closing message, so its bit must not be set.
    if (accepted) {
        FTasks |= PanelTaskBit(aExport ? TMailPanelTask::ExportMessages : TMailPanelTask::ImportMessages);
        SetBusy();
    }
    RefreshPanelState();
}

void TEmailPanel::PopupConfigMenu() {
    // Asked anew at each opening, since message transfers need a folder while the contact entries
    // do not.
    const bool folder = TMailFolderTree::IsFolderNode(FTree->SelectedNode()) && SelectedFolderID() > 0;
    FImportMsgMI->setEnabled(folder);
    FExportMsgMI->setEnabled(folder);
    // Entries whose hook is missing are hidden here, their separator with them; a hook set after
    // the tab was built is thus picked up.
    const bool settings = static_cast<bool>(Hooks().AccountSettings);
    FSeparator5MI->setVisible(settings);
    FSettingsMI->setVisible(settings);
    FAddSpellChkLangMI->setVisible(static_cast<bool>(Hooks().LanguageAdder));
    FConfigMenu->popup(FConfigBtn->mapToGlobal(FConfigBtn->rect().bottomLeft()));
}

// aUTF8 picks the encoding for an export and is ignored for an import.
void TEmailPanel::ContactsTransfer(bool aExport, bool aUTF8) {
    THubAccess* hub = DownloadManager();
    if (hub == nullptr)
        return;
    const QString directory = QFileDialog::getExistingDirectory(this, Text(aExport ? 377 : 378),
                                                                hub->Settings().Values().Config.DownloadsDir);
    if (directory.isEmpty())
        return;
    const bool accepted = aExport ? hub->Contacts().Contacts_Export(WindowHandle(), directory, aUTF8)
                                  : hub->Contacts().Contacts_Import(WindowHandle(), directory);
    // As with messages, the bit is set for an accepted transfer only. It disables the address book
    // until CDBM_EXPORTED or CDBM_IMPORTED has been dealt with.
    if (accepted) {
        FTasks |= PanelTaskBit(aExport ? TMailPanelTask::ExportContacts : TMailPanelTask::ImportContacts);
        SetBusy();
    }
    RefreshPanelState();
}

void TEmailPanel::OpenComposer(int32_t aAction) {
    const std::optional<TMailAccount> account = FAccounts.Find(FTree->SelectedAccountID());
    // Nothing happens without a composer or without an account to write from.
    if (!Hooks().Composer || !account)
        return;
    // Action 1 is a new message and gets message 0. Actions 2, edit or start from it, 3, reply,
    // and 4, forward, get the message chosen in the list.
    Hooks().Composer(*this, *account, aAction, aAction == 1 ? 0 : MessageID());
}
