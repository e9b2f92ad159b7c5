/*
 * Runs one news reader tab: it builds the widgets, turns user actions into requests for a worker
 * thread and shows what comes back. Requests go out through StartTask as thread messages; results
 * are left in FIncoming fields under FLock, and Answer then copies them into the fields the
 * widgets use. The tab shows either a newsgroup, held in FAddress, or a local folder, held in
 * FFolderID. StartTask drops requests until the WorkerReady answer. An address to open is worked
 * through step by step as answers arrive, and DestroyObjects has to end the thread before the hub
 * and the receiver go.
 */
#include "news/NNTPPanel.h"

#include <algorithm>
#include <limits>

#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QInputDialog>
#include <QMimeData>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QResizeEvent>
#include <QShortcut>
#include <QSplitter>
#include <QToolBox>
#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>
#include <QAction>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "broker/hub/DownloadManager.h"
#include "broker/settings/HubSettings.h"
#include "i18n/TranslationsEx.h"
#include "mail/dialogs/LabelMenu.h"
#include "mail/lists/MessageEnumerator.h"
#include "mail/viewer/MessageViewer.h"
#include "news/HubNewsWorkerHub.h"
#include "news/NNTPThread.h"
#include "news/NewsErrors.h"
#include "news/NewsLog.h"
#include "news/NewsMessages.h"
#include "news/NewsSender.h"
#include "news/NNTPConfigDlg.h"
#include "news/NewsgroupEditorDialog.h"
#include "news/ServerEditorDialog.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "shell/BrowserTabPage.h"
#include "shell/PageKinds.h"
#include "storage/messages/Article.h"
#include "storage/messages/ArticleInfo.h"

using namespace NewsMsg;
using namespace Qt::StringLiterals;

namespace {

// The text is looked up in the language in force at the call, so a widget that keeps the result
// has to be given it again later, which is the work of UpdateTranslation.
QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// Indexes into the translation table, passed to Text. Some commands have two entries, such as
// TextEditNewsgroup for the button and TextEditNewsgroupMenu for the tree's menu.
constexpr int32_t TextAllNewsgroups = 313;
constexpr int32_t TextSubscriptions = 314;
constexpr int32_t TextLocalFolders = 478;
constexpr int32_t TextHost = 1582;
constexpr int32_t TextPort = 793;
constexpr int32_t TextUser = 1583;
constexpr int32_t TextPassword = 803;
constexpr int32_t TextSearch = 91;
constexpr int32_t TextGo = 1141;
constexpr int32_t TextName = 104;
constexpr int32_t TextArticles = 106;
constexpr int32_t TextSubscribed = 107;
constexpr int32_t TextReply = 1168;
constexpr int32_t TextCompose = 1170;
constexpr int32_t TextRefreshNewsgroup = 1173;
constexpr int32_t TextEditNewsgroup = 1174;
constexpr int32_t TextEditNewsgroupMenu = 690;
constexpr int32_t TextUnsubscribe = 687;
constexpr int32_t TextAddSpellChkLang = 1263;
constexpr int32_t TextSettingsMenu = 164;
constexpr int32_t TextShowAllNewsgroups = 688;
constexpr int32_t TextRefreshNewsgroupMenu = 689;
constexpr int32_t TextRemoveNewsgroup = 1172;
constexpr int32_t TextConfiguration = 1155;
constexpr int32_t TextVerticalLayout = 82;
constexpr int32_t TextHorizontalLayout = 83;
constexpr int32_t TextEditServer = 1584;
constexpr int32_t TextAddFolder = 1156;
constexpr int32_t TextRemoveFolder = 1157;
constexpr int32_t TextEmptyTrash = 686;
constexpr int32_t TextNewFolderCaption = 483;
constexpr int32_t TextNewFolderLabel = 484;

// Header rows dragged onto a local folder of the tree, and a user folder dragged inside it.
constexpr const char* ArticlesMime = "application/x-corvalune-news-articles";
// Both payloads are ids written as decimal text. A drop reads the dragged folder's id back from
// its payload, but for header rows it just tests that the format is present and takes the rows
// from the list's selection.
constexpr const char* FolderMime = "application/x-corvalune-news-folder";

// Tree node kinds, kept in the node's data beside its id.
constexpr int KindRole = Qt::UserRole + 1;
// The id belongs to a server, a newsgroup or a folder depending on the node's kind, so a search
// such as FolderNode has to compare the kind as well as the id.
constexpr int IDRole = Qt::UserRole;
// Set on folder nodes alone. On other nodes toInt gives 0 for the missing value, so test the kind
// before trusting the flag.
constexpr int FolderFlagRole = Qt::UserRole + 2;
// A folder's stored name, to tell a rename from the node being built.
constexpr int NameRole = Qt::UserRole + 3;
// Zero is also what toInt gives for a node without kind data, so a node added to the tree must
// have its KindRole set. Code that may have no node at all uses -1 for the kind.
constexpr int KindNewsgroup = 0;
constexpr int KindServer = 1;
constexpr int KindFolder = 2;
constexpr int KindSubscriptionsRoot = 8;
constexpr int KindLocalFoldersRoot = 9;

// The standard NNTP port. The port field starts with it and shows it again for a server whose
// stored port is 0 or less.
constexpr int DefaultPort = 119;

// Public news servers offered in the host field's drop-down, in alphabetical order.
constexpr const char* PublicNewsServers[] = {
    "freenews.netfront.net",
    "news.aioe.org",
    "news.blueworldhosting.com",
    "news.chmurka.net",
    "news.cyber23.de",
    "news.digitalmars.com",
    "news.eternal-september.org",
    "news.gmane.io",
    "news.grc.com",
    "news.gwene.org",
    "news.i2pn2.org",
    "news.mixmin.net",
    "news.mozilla.org",
    "news.neodome.net",
    "news.novabbs.org",
    "news.php.net",
    "news.povray.org",
    "news.solani.org",
    "news.tota-refugium.de",
    "nntp.perl.org",
};

// A folder's own name; the store's special folders, which have none, by their kind.
QString FolderCaption(const TNNTPLocalFolderInfo& aFolder) {
    if (!aFolder.Name.isEmpty())
        return aFolder.Name;
    switch (aFolder.Flag) {
    case TNNTPDBThread::FolderSent:
        return Text(473);
    case TNNTPDBThread::FolderDraft:
        return Text(474);
    case TNNTPDBThread::FolderTemplate:
        return Text(476);
    case TNNTPDBThread::FolderTrash:
        return Text(472);
    default:
        // A nameless folder with another flag lands here as well, so a new special kind needs its
        // own case above to get a caption of its own.
        return Text(475);
    }
}

// The function is built at the first call and shared by the tabs of the whole program. It is empty
// until SetComposer stores one, and calling an empty std::function throws, so callers test it
// first.
TNNTPPanel::TComposer& Composer() {
    static TNNTPPanel::TComposer composer;
    return composer;
}

// Shared by the tabs in the same way as the composer. An empty function means that no languages
// can be added, and ConfigMenu then gives no menu.
TNNTPPanel::TLanguageAdder& LanguageAdder() {
    static TNNTPPanel::TLanguageAdder adder;
    return adder;
}

} // namespace

// Builds nothing itself. CreateObjects makes the widgets and starts the worker later, and several
// methods test a widget for null so that they can be called before that.
TNNTPPanel::TNNTPPanel(QWidget* aParent) : TTabContentsPanel(aParent) {}

// DestroyObjects may have run already. A second run finds FThread null and skips stopping the
// worker.
TNNTPPanel::~TNNTPPanel() {
    DestroyObjects();
}

// Takes ownership of the hub and has to be called before CreateObjects, which keeps a hub set here
// instead of building its own. The worker thread is built on a reference to *FHub, so replacing
// the hub later would destroy the one the thread was given.
void TNNTPPanel::SetWorkerHub(std::unique_ptr<TNewsWorkerHub> aHub) {
    FHub = std::move(aHub);
}

// Reaches the tabs at once for the commands themselves, but CreateObjects decides whether the
// compose and reply buttons are visible. Set the composer before a tab is created, or its buttons
// stay hidden.
void TNNTPPanel::SetComposer(TComposer aComposer) {
    Composer() = std::move(aComposer);
}

// ConfigMenu tests the adder each time the menu is asked for, so unlike the composer it can be set
// after the tabs were built.
void TNNTPPanel::SetLanguageAdder(TLanguageAdder aAdder) {
    LanguageAdder() = std::move(aAdder);
}

// The caller owns the menu although this panel is its Qt parent: deleting a child first takes it
// off the parent's list, so it is not deleted twice. Null means that there is nothing to choose
// from.
std::unique_ptr<QMenu> TNNTPPanel::ConfigMenu() {
    if (!LanguageAdder())
        return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName(QStringLiteral("ConfigMenu"));
    menu->addAction(Text(TextAddSpellChkLang), this, [this] {
        const bool added = LanguageAdder()(this);
        qCDebug(lcNews) << "spell checker language" << (added ? "added" : "not added");
    });
    menu->addSeparator();
    menu->addAction(Text(TextSettingsMenu), this, [this] { ShowSettingsDialog(); });
    return menu;
}

void TNNTPPanel::ConfigButtonClicked() {
    // Without a way to add languages the menu would hold only the settings: they open at once.
    const std::unique_ptr<QMenu> menu = ConfigMenu();
    if (menu == nullptr) {
        ShowSettingsDialog();
        return;
    }
    qCDebug(lcNews) << "configuration menu open";
    // The call returns when the menu closes, so the menu lives as long as its actions can run. The
    // point is the button's lower left corner, which makes the menu drop down from the button.
    menu->exec(FConfigBtn->mapToGlobal(QPoint(0, FConfigBtn->height())));
}

// The order carries the start-up: the receiver for the worker's answers comes first, then the
// widgets, then the stored layout and the texts, and the thread last, since its first answer
// already fills the tree.
void TNNTPPanel::CreateObjects() {
    TTabContentsPanel::CreateObjects();
    // Messages sent to WindowHandle end up in Answer through this receiver. It has to exist before
    // the thread starts and to outlive it, which is why DestroyObjects releases it last.
    FReceiver = std::make_unique<plat::TMessageReceiver>(
        [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
            return Answer(aMsg, aWParam, aLParam);
        });
    FSplitter = new QSplitter(Qt::Horizontal, this);
    FSplitter->setObjectName(QStringLiteral("NNTPSplitter"));
    CreateNewsgroupsColumn(FSplitter);
    // The commands sit above the header list and the viewer; those that do not fit go to the
    // bar's overflow menu.
    auto* articles = new QWidget(FSplitter);
    articles->setObjectName(QStringLiteral("ArticlesPanel"));
    auto* articlesLayout = new QVBoxLayout(articles);
    articlesLayout->setContentsMargins(0, 0, 0, 0);
    articlesLayout->setSpacing(0);
    auto* buttonBar = new QToolBar(articles);
    buttonBar->setObjectName(QStringLiteral("EnumButtonPanel"));
    buttonBar->setMovable(false);
    articlesLayout->addWidget(buttonBar);
    // Buttons start disabled, and RefreshCommandStates enables them by what the tab shows. The two
    // layout buttons are not handled there, so they are enabled by hand below.
    const auto addButton = [&](const char* aName, auto aCommand) {
        auto* button = new QToolButton(buttonBar);
        button->setObjectName(QLatin1String(aName));
        button->setEnabled(false);
        connect(button, &QToolButton::clicked, this, aCommand);
        // Shown and hidden through its action: the bar ignores the button's own visibility.
        button->setProperty("action", QVariant::fromValue(buttonBar->addWidget(button)));
        return button;
    };
    // One button does two jobs: with a local folder shown it opens the loaded article for editing,
    // otherwise it starts a new article for the newsgroup.
    FComposeBtn = addButton("ComposeBtn", [this] {
        if (FolderID() > 0)
            static_cast<void>(EditLocalArticle());
        else
            static_cast<void>(NewArticle());
    });
    FReplyBtn = addButton("ReplyBtn", [this] { static_cast<void>(ReplyToArticle()); });
    FRefreshBtn = addButton("RefreshNewsgroupBtn", [this] { RefreshNewsgroup(); });
    FEditNewsgroupBtn = addButton("EditNewsgroupBtn", [this] { EditNewsgroup(SubscribedNewsgroupID()); });
    // Without a composer in the program there is nothing to write articles with.
    for (QToolButton* button : {FComposeBtn.data(), FReplyBtn.data()})
        button->property("action").value<QAction*>()->setVisible(static_cast<bool>(Composer()));
    buttonBar->addSeparator();
    FLayoutLeftBtn = addButton("LayoutLeftBtn", [this] { SetPanelArrangement(0); });
    FLayoutTopBtn = addButton("LayoutTopBtn", [this] { SetPanelArrangement(1); });
    // Auto-exclusive buttons with the same parent behave like radio buttons: checking one unchecks
    // the other. ArrangePanels sets the checked one from FPanelArrangement.
    for (QToolButton* button : {FLayoutLeftBtn.data(), FLayoutTopBtn.data()}) {
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setEnabled(true);
    }
    FArticlesSplitter = new QSplitter(Qt::Horizontal, articles);
    FArticlesSplitter->setObjectName(QStringLiteral("ArticlesSplitter"));
    articlesLayout->addWidget(FArticlesSplitter, 1);
    FHeaderList = new TMessageEnumerator(FArticlesSplitter);
    FHeaderList->setObjectName(QStringLiteral("MessageEnumerator"));
    FHeaderList->AfterCreation();
    // Row data is taken from FHeaders by index at the moment of the call, so SetListCount has to
    // follow whenever FHeaders changes. An index outside the rows gives an empty row instead of a
    // read past the end.
    FHeaderList->OnListDataGet = [this](int aIndex) {
        TMessageRow row;
        if (aIndex < 0 || aIndex >= static_cast<int>(FHeaders.size()))
            return row;
        const TNNTPArticleHeader& header = FHeaders[static_cast<size_t>(aIndex)];
        row.Subject = header.Subject;
        row.From = NewsSenderText(header.From_name, header.From_address);
        row.Date = header.Date;
        row.Flags = static_cast<uint32_t>(header.Flags);
        return row;
    };
    FHeaderList->OnListClick = [this] { OpenArticle(FHeaderList->ListItemIndex()); };
    // A draft or template of a local folder opens in the composer again.
    FHeaderList->OnListDblClick = [this] {
        // With several rows selected a double click does nothing: EditLocalArticle hands the
        // composer one article, the one last loaded.
        if (FolderID() > 0 && FHeaderList->ListSelCount() <= 1)
            static_cast<void>(EditLocalArticle());
    };
    FHeaderList->OnHeaderClick = [this] {
        {
            // The new order has to be stored before ReloadView, which reads it back through
            // HeaderOrder and sends it with the request. The rows are not sorted here; they are
            // read again in the new order. The block releases FLock before that call, which takes
            // the lock itself.
            const std::lock_guard lock(FLock);
            FHeaderOrder = FHeaderList->HeaderOrderParam();
        }
        ReloadView();
    };
    FHeaderList->OnGetLabelPicture = [this](int aLabel) { return LabelMenu::PictureOf(FLabels, aLabel); };
    FHeaderList->OnDateResize = [this] {
        // ArrangePanels sets FArranging while it applies the stored width, so that step does not
        // count as a change by the user and does not mark the layout for saving.
        if (!FArranging && FHeaderList->DateWidth() != FEnumeratorDateWidth) {
            FEnumeratorDateWidth = FHeaderList->DateWidth();
            FConfigChanged = true;
        }
    };
    // An item view gets its mouse events on its viewport, not on the view itself, so the filter
    // has to sit there to notice the start of a drag.
    FHeaderList->List()->viewport()->installEventFilter(this);
    FHeaderList->List()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FHeaderList->List(), &QWidget::customContextMenuRequested, this, [this](const QPoint& aPoint) {
        if (const std::unique_ptr<QMenu> menu = HeaderMenu()) {
            qCDebug(lcNews) << "header menu open";
            menu->exec(FHeaderList->List()->viewport()->mapToGlobal(aPoint));
        }
    });
    FViewer = new TMessageViewer(FArticlesSplitter);
    FViewer->setObjectName(QStringLiteral("MessageViewer"));
    FViewer->SetDownloadManager(DownloadManager());
    FViewer->AfterCreation();
    connect(FViewer, &TMessageViewer::DeleteClicked, this, [this] { DeleteArticles(); });
    // Whether an article can be answered or deleted depends on the viewer having contents, so the
    // button states are worked out again once a message is shown.
    connect(FViewer, &TMessageViewer::MessageShown, this, [this] {
        RefreshStep();
        LogButtonPlaces();
    });
    // A resize goes to the viewer: the newsgroups column and the header list keep their sizes.
    FSplitter->setStretchFactor(0, 0);
    FSplitter->setStretchFactor(1, 1);
    FArticlesSplitter->setStretchFactor(0, 0);
    FArticlesSplitter->setStretchFactor(1, 1);
    connect(FSplitter, &QSplitter::splitterMoved, this, [this] { RecordLayout(); });
    connect(FArticlesSplitter, &QSplitter::splitterMoved, this, [this] { RecordLayout(); });
    // The layout is stored in the hub's settings. With a download manager of another class the
    // cast gives null, and the size members keep the values they have.
    if (auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager())) {
        const THubSettingValues values = hub->Settings().Values();
        // Any stored value other than 1 counts as 0, so ArrangePanels has just two cases to deal
        // with.
        FPanelArrangement = values.NNTPPanelArrangement == 1 ? 1 : 0;
        FNewsgroupsWidth = values.NNTPNewsgroupsWidth;
        FEnumeratorWidth = values.NNTPEnumeratorWidth;
        FEnumeratorHeight = values.NNTPEnumeratorHeight;
        FEnumeratorDateWidth = values.NNTPEnumeratorDateWidth;
    }
    // The splitter is placed by hand, here and in resizeEvent. This has to come before
    // ArrangePanels, which takes its measurements from the splitter's width and height.
    FSplitter->setGeometry(rect());
    ArrangePanels();
    {
        // Taken once here, so that the first folder opened is already requested in the list's own
        // order and not just after a click on a column header.
        const std::lock_guard lock(FLock);
        FHeaderOrder = FHeaderList->HeaderOrderParam();
    }
    UpdateTranslation();

    // A hub given through SetWorkerHub is kept. With neither that nor a TDownloadManager there is
    // no thread, and StartTask then drops the requests it gets.
    if (auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager()); hub != nullptr && FHub == nullptr)
        FHub = std::make_unique<THubNewsWorkerHub>(*hub);
    if (FHub != nullptr) {
        FThread = std::make_unique<TNNTPThread>(this, *FHub);
        FThread->Start();
    }
    // The parameters are read once the tab page has finished setting the panel up.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Runs later from the event loop, when the tab may already be closing, hence the test.
            // With the panel as the context object Qt discards the call if the panel has been
            // deleted by then.
            if (!WaitingDestruction() && DefaultTask() == PageTask::ReadParameters)
                CheckParameters();
        },
        Qt::QueuedConnection);
}

// Builds the left column: page 0 holds the subscriptions and local folders, page 1 the server form
// with its newsgroup list, and the status row lies below both. Other methods compare currentIndex
// with 0 and 1, so the pages must keep this order.
void TNNTPPanel::CreateNewsgroupsColumn(QSplitter* aParent) {
    auto* column = new QWidget(aParent);
    column->setObjectName(QStringLiteral("NewsgroupsPanel"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    FCategories = new QToolBox(column);
    FCategories->setObjectName(QStringLiteral("NewsgroupsCPG"));
    layout->addWidget(FCategories, 1);

    auto* subscriptions = new QWidget(FCategories);
    subscriptions->setObjectName(QStringLiteral("SubscriptionsPanel"));
    auto* subscriptionsLayout = new QVBoxLayout(subscriptions);
    subscriptionsLayout->setContentsMargins(0, 0, 0, 0);
    // Pictures with their texts as hints, so that the three fit the column. Buttons that still do
    // not fit go to the bar's overflow menu, which shows actions only: a button added as a widget
    // would be out of reach there. Each button is its action's, whose state and text it shows.
    auto* folderBar = new QToolBar(subscriptions);
    folderBar->setObjectName(QStringLiteral("ButtonPanel"));
    folderBar->setMovable(false);
    const auto addFolderButton = [&](const char* aName, QStyle::StandardPixmap aPicture, auto aCommand) {
        QAction* action = folderBar->addAction(style()->standardIcon(aPicture), QString());
        connect(action, &QAction::triggered, this, aCommand);
        // The toolbar makes a tool button whose default action is the one just added. Texts and
        // enabled states are therefore set through defaultAction later, and the overflow menu
        // shows the same state.
        auto* button = qobject_cast<QToolButton*>(folderBar->widgetForAction(action));
        button->setObjectName(QLatin1String(aName));
        return button;
    };
    FAddFolderBtn = addFolderButton("AddFolderBtn", QStyle::SP_FileDialogNewFolder, [this] { AddFolder(); });
    FRemoveFolderBtn = addFolderButton("RemoveFolderBtn", QStyle::SP_TrashIcon, [this] { RemoveFolder(); });
    FRemoveNewsgroupBtn =
        addFolderButton("RemoveNewsgroupBtn", QStyle::SP_DialogCancelButton, [this] { Unsubscribe(); });
    subscriptionsLayout->addWidget(folderBar);
    FTree = new QTreeWidget(subscriptions);
    FTree->setObjectName(QStringLiteral("SubscriptionsTV"));
    FTree->setHeaderHidden(true);
    subscriptionsLayout->addWidget(FTree, 1);
    // A user folder is renamed by editing its node; header rows dropped on a folder go into it.
    FTree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // The signal comes with other data changes too, not just with an edited text. Comparing with
    // NameRole lets through only a text that differs from the stored name.
    connect(FTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* aItem) {
        if (IsUserFolder(aItem) && aItem->text(0) != aItem->data(0, NameRole).toString())
            RenameFolder(aItem->data(0, IDRole).toInt(), aItem->text(0));
    });
    connect(FTree, &QTreeWidget::currentItemChanged, this, [this] {
        RefreshStep();
        LogButtonPlaces();
    });
    // Drag and drop events arrive at the viewport as well, where eventFilter answers them in place
    // of the tree's own drop handling.
    FTree->viewport()->setAcceptDrops(true);
    FTree->viewport()->installEventFilter(this);
    // Depending on the platform's settings one mouse action can raise both signals. TreeClicked
    // ignores the folder or newsgroup already shown, so the second call starts no second load.
    connect(FTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* aItem) { TreeClicked(aItem); });
    connect(FTree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* aItem) { TreeClicked(aItem); });
    // The menu acts on the selected node; the press does not select.
    FTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FTree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& aPoint) {
        if (const std::unique_ptr<QMenu> menu = SubscriptionsMenu()) {
            qCDebug(lcNews) << "tree menu open with" << menu->actions().size() << "items";
            menu->exec(FTree->viewport()->mapToGlobal(aPoint));
        }
    });
    FCategories->addItem(subscriptions, QString());

    auto* all = new QWidget(FCategories);
    all->setObjectName(QStringLiteral("AllNewsgroupsPanel"));
    auto* allLayout = new QVBoxLayout(all);
    allLayout->setContentsMargins(3, 3, 3, 3);
    auto* fields = new QFormLayout();
    auto* hostRow = new QHBoxLayout();
    FHostCb = new QComboBox(all);
    FHostCb->setObjectName(QStringLiteral("HostCb"));
    FHostCb->setEditable(true);
    FHostCb->setInsertPolicy(QComboBox::NoInsert);
    for (const char* host : PublicNewsServers)
        FHostCb->addItem(QString::fromLatin1(host));
    // The field starts empty, and what is typed stays out of the list: the list only offers.
    FHostCb->setCurrentIndex(-1);
    FHostCb->setEditText(QString());
    FGoBtn = new QToolButton(all);
    FGoBtn->setObjectName(QStringLiteral("GoBtn"));
    connect(FGoBtn, &QToolButton::clicked, this, [this] { ConnectServer(); });
    connect(FHostCb->lineEdit(), &QLineEdit::returnPressed, this, [this] { ConnectServer(); });
    hostRow->addWidget(FHostCb, 1);
    hostRow->addWidget(FGoBtn);
    FPortEdt = new QLineEdit(QString::number(DefaultPort), all);
    FPortEdt->setObjectName(QStringLiteral("PortEdt"));
    FPortEdt->setMaxLength(5);
    // The validator limits typing but does not guarantee a usable port: the field may be left
    // empty, and 99999 can still be entered because it has no more digits than 65535. TypedServer
    // therefore checks the range again.
    FPortEdt->setValidator(new QIntValidator(0, 65535, FPortEdt));
    FUsernameEdt = new QLineEdit(all);
    FUsernameEdt->setObjectName(QStringLiteral("UsernameEdt"));
    FPasswordEdt = new QLineEdit(all);
    FPasswordEdt->setObjectName(QStringLiteral("PasswordEdt"));
    FPasswordEdt->setEchoMode(QLineEdit::Password);
    auto* searchRow = new QHBoxLayout();
    FSearchEdt = new QLineEdit(all);
    FSearchEdt->setObjectName(QStringLiteral("SearchEdt"));
    FSearchBtn = new QToolButton(all);
    FSearchBtn->setObjectName(QStringLiteral("SearchBtn"));
    connect(FSearchBtn, &QToolButton::clicked, this, [this] { ApplyNewsgroupFilter(); });
    connect(FSearchEdt, &QLineEdit::returnPressed, this, [this] { ApplyNewsgroupFilter(); });
    searchRow->addWidget(FSearchEdt, 1);
    searchRow->addWidget(FSearchBtn);
    // The labels are created empty and get their texts by position: host, port, user, password,
    // search. UpdateTranslation finds them as direct children of this page, so a row added here
    // needs an entry at the same place in its list.
    fields->addRow(new QLabel(all), hostRow);
    fields->addRow(new QLabel(all), FPortEdt);
    fields->addRow(new QLabel(all), FUsernameEdt);
    fields->addRow(new QLabel(all), FPasswordEdt);
    fields->addRow(new QLabel(all), searchRow);
    allLayout->addLayout(fields);
    FGroupList = new QTreeWidget(all);
    FGroupList->setObjectName(QStringLiteral("NewsGroupsLb"));
    FGroupList->setRootIsDecorated(false);
    FGroupList->setColumnCount(3);
    // Without this the last column would take spare width too. Now the name column alone grows,
    // and the count and the check box stay narrow.
    FGroupList->header()->setStretchLastSection(false);
    FGroupList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // FFillingList keeps out changes made while the list is being filled. Column 2 holds the check
    // box, so a new article count in column 1 is not taken for a subscription change.
    connect(FGroupList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* aItem, int aColumn) {
        if (!FFillingList && aColumn == 2)
            SetRowSubscribed(FGroupList->indexOfTopLevelItem(aItem), aItem->checkState(2) == Qt::Checked);
    });
    connect(FGroupList, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* aItem) { OpenListedNewsgroup(FGroupList->indexOfTopLevelItem(aItem)); });
    // A click in column 2 is left to the check box, whose itemChanged signal does the work.
    // Opening the newsgroup here as well would start a second request for one click.
    connect(FGroupList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* aItem, int aColumn) {
        if (aColumn != 2)
            OpenListedNewsgroup(FGroupList->indexOfTopLevelItem(aItem));
    });
    // Space subscribes or unsubscribes the current row, as a click on its check box does.
    auto* toggle =
        new QShortcut(QKeySequence(Qt::Key_Space), FGroupList, nullptr, nullptr, Qt::WidgetShortcut);
    // Changing the check state raises itemChanged, so the key takes the same path through
    // SetRowSubscribed as the mouse. The shortcut works only while the list itself has the focus.
    connect(toggle, &QShortcut::activated, this, [this] {
        if (QTreeWidgetItem* row = FGroupList->currentItem())
            row->setCheckState(2, row->checkState(2) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    allLayout->addWidget(FGroupList, 1);
    FCategories->addItem(all, QString());
    connect(FCategories, &QToolBox::currentChanged, this, [this] { LogButtonPlaces(); });

    auto* statusRow = new QHBoxLayout();
    FConfigBtn = new QToolButton(column);
    FConfigBtn->setObjectName(QStringLiteral("ConfigBtn"));
    connect(FConfigBtn, &QToolButton::clicked, this, [this] { ConfigButtonClicked(); });
    statusRow->addWidget(FConfigBtn);
    FStatusLbl = new QLabel(column);
    FStatusLbl->setObjectName(QStringLiteral("StatusBar"));
    FProgress = new QProgressBar(column);
    FProgress->setObjectName(QStringLiteral("ProgressBar"));
    FProgress->setRange(0, 100);
    FProgress->setMaximumWidth(80);
    FProgress->setVisible(false);
    statusRow->addWidget(FStatusLbl, 1);
    statusRow->addWidget(FProgress);
    layout->addLayout(statusRow);
}

// The order matters. The layout is written first; the thread is then told to stop, woken by
// WM_QUIT in case it waits for a message, and waited for. Only after it has ended do the hub and
// the receiver go, since the worker can use both until then.
void TNNTPPanel::DestroyObjects() {
    SaveLayout();
    if (FThread != nullptr) {
        FThread->Terminate();
        static_cast<void>(plat::PostThreadMessage(FThread->ThreadID(), plat::WM_QUIT, 0, 0));
        static_cast<void>(FThread->WaitFor());
        FThread.reset();
    }
    FHub.reset();
    FReceiver.reset();
}

// A null event is accepted and just fits the splitter to the panel again. Before CreateObjects
// there is no splitter, and the base class alone handles the event.
void TNNTPPanel::resizeEvent(QResizeEvent* aEvent) {
    if (aEvent != nullptr)
        TTabContentsPanel::resizeEvent(aEvent);
    if (FSplitter != nullptr) {
        FSplitter->setGeometry(rect());
        // The stored sizes are laid out once the tab has a size of its own.
        if (!FArranged)
            ArrangePanels();
    }
}

// A tab that comes back into view with a local folder reads the folder's rows again, unless
// headers are already loading. A newsgroup is left as it is. Exceptions stop here because they
// must not travel through Qt's event delivery.
void TNNTPPanel::showEvent(QShowEvent* aEvent) {
    TTabContentsPanel::showEvent(aEvent);
    try {
        if (FReady && FolderID() > 0 && !FTasks.Has(TNewsTasks::Headers))
            UpdateLocalFolders(true);
    } catch (...) {
        plat::LogSwallowedError(lcNews());
    }
}

// CreateObjects calls this once the widgets exist, and a call before that returns at once. The
// toolbox stands for the whole set here: when it is there, the other widgets used below must have
// been made too.
void TNNTPPanel::UpdateTranslation() {
    if (FCategories == nullptr)
        return;
    FCategories->setItemText(0, Text(TextSubscriptions));
    FCategories->setItemText(1, Text(TextAllNewsgroups));
    const QList<QLabel*> labels = FCategories->widget(1)->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // Paired with the labels by position, in the order in which CreateNewsgroupsColumn made them.
    // The 5 in the loop is the length of this array and has to change with it.
    const int32_t texts[] = {TextHost, TextPort, TextUser, TextPassword, TextSearch};
    for (int i = 0; i < labels.size() && i < 5; ++i)
        labels[i]->setText(Text(texts[i]));
    FGoBtn->setText(Text(TextGo));
    FReplyBtn->setText(Text(TextReply));
    FComposeBtn->setText(Text(TextCompose));
    FRefreshBtn->setText(Text(TextRefreshNewsgroup));
    FEditNewsgroupBtn->setText(Text(TextEditNewsgroup));
    FConfigBtn->setText(Text(TextConfiguration));
    FAddFolderBtn->defaultAction()->setText(Text(TextAddFolder));
    FRemoveFolderBtn->defaultAction()->setText(Text(TextRemoveFolder));
    FRemoveNewsgroupBtn->defaultAction()->setText(Text(TextRemoveNewsgroup));
    FLayoutLeftBtn->setText(Text(TextVerticalLayout));
    FLayoutTopBtn->setText(Text(TextHorizontalLayout));
    FGoBtn->setToolTip(Text(TextGo));
    FSearchBtn->setText(Text(TextSearch));
    FSearchBtn->setToolTip(Text(TextSearch));
    FGroupList->setHeaderLabels({Text(TextName), Text(TextArticles), Text(TextSubscribed)});
    // The two root nodes are made in OnWorkerReady, so they do not exist yet when CreateObjects
    // sets the texts for the first time.
    if (FSubscriptionsRoot != nullptr)
        FSubscriptionsRoot->setText(0, Text(TextSubscriptions));
    if (FLocalFoldersRoot != nullptr)
        FLocalFoldersRoot->setText(0, Text(TextLocalFolders));
    FHeaderList->UpdateTranslation();
    FViewer->UpdateTranslation();
}

// Gives 0 before CreateObjects and after DestroyObjects, when nobody is there to take an answer.
plat::HWND TNNTPPanel::WindowHandle() const {
    return FReceiver != nullptr ? FReceiver->Handle() : 0;
}

plat::DWORD TNNTPPanel::OwnerThreadID() const {
    return FThread != nullptr ? FThread->ThreadID() : 0;
}

// Returns a copy, so the caller has a host, newsgroup and message id that belong together even if
// the address changes right after the lock is released.
TNewsAddress TNNTPPanel::Address() const {
    const std::lock_guard lock(FLock);
    return FAddress;
}

int32_t TNNTPPanel::HeaderOrder() const {
    const std::lock_guard lock(FLock);
    return FHeaderOrder;
}

// OpenFolder clears the newsgroup but keeps the host, so with a local folder shown this is still
// the server's address. It is empty as long as no server was chosen.
QString TNNTPPanel::URI() const {
    const std::lock_guard lock(FLock);
    return FAddress.Host.isEmpty() ? QString() : FAddress.Shown();
}

// The newsgroup goes before the host. With a local folder shown the newsgroup is empty, so the
// host is used, and without a server the caption is empty.
QString TNNTPPanel::TabCaption(int32_t /*aPageID*/) const {
    const std::lock_guard lock(FLock);
    return !FAddress.Newsgroup.isEmpty() ? FAddress.Newsgroup : FAddress.Host;
}

// Works only when the panel is a direct child of a browser tab page; under another parent the cast
// gives null and nothing happens.
void TNNTPPanel::UpdateTabCaption() {
    if (auto* page = qobject_cast<TBrowserTabPage*>(parentWidget())) {
        page->SetCustomCaption(TabCaption(0));
        RefreshTabs();
    }
}

// Leaves the list for OnNewsgroupsListed to pick up. The host goes along so that a list which
// arrives after the user has turned to another server can be told apart and dropped.
void TNNTPPanel::SetNewsGroupList(const std::vector<TNewsgroupInfo>& aGroups, const QString& aHost) {
    const std::lock_guard lock(FLock);
    FIncomingGroups = aGroups;
    FIncomingGroupsHost = aHost;
}

// Rows for something no longer shown are dropped here. A folder's rows need aFolderID equal to
// FFolderID: with folder 7 shown, rows of folder 5 are refused, and so are a newsgroup's rows with
// aFolderID 0, since FFolderID is not 0. A newsgroup's rows need the same host, in upper or lower
// case, and exactly the same newsgroup name.
void TNNTPPanel::SetHeaderArray(const QString& aHost, const QString& aNewsgroup,
                                std::vector<TNNTPArticleHeader> aHeaders, int32_t aFolderID) {
    const std::lock_guard lock(FLock);
    // Only the headers of what is shown now: the folder, or the server's newsgroup.
    if (aFolderID > 0 ? aFolderID != FFolderID
                      : FFolderID != 0 || aHost.compare(FAddress.Host, Qt::CaseInsensitive) != 0 ||
                            aNewsgroup != FAddress.Newsgroup)
        return;
    FIncomingHeaders = std::move(aHeaders);
    // Lets OnHeadersAvailable tell a report that brings new rows from one that brings just a new
    // percentage.
    FHeadersChanged = true;
}

// The message id travels with the bytes so that OnArticleLoaded can check whether this is still
// the article the user is waiting for.
void TNNTPPanel::SetArticle(const QByteArray& aArticle, const QString& aMessageID) {
    const std::lock_guard lock(FLock);
    FIncomingArticle = aArticle;
    FIncomingArticleID = aMessageID;
}

// A local article is recognised by its stored id instead of its message id. OnArticleLoaded sets
// that id back to 0 when it takes the article, so one delivery cannot be used twice.
void TNNTPPanel::SetLocalArticle(const QByteArray& aArticle, int32_t aArticleID, int32_t aFlags,
                                 const QString& aURI) {
    const std::lock_guard lock(FLock);
    FIncomingArticle = aArticle;
    FIncomingLocalID = aArticleID;
    FIncomingLocalFlags = aFlags;
    FIncomingLocalURI = aURI;
}

// Fills the waiting copy only. FSubscriptions, which the menus and lookups go through, changes in
// OnSubscriptionsRead, so it is not replaced while one of them walks it.
void TNNTPPanel::SetSubscriptionArray(const std::vector<TNNTPSubscriptionInfo>& aSubscriptions) {
    const std::lock_guard lock(FLock);
    FIncomingSubscriptions = aSubscriptions;
}

void TNNTPPanel::SetLocalFoldersArray(const std::vector<TNNTPLocalFolderInfo>& aFolders) {
    const std::lock_guard lock(FLock);
    FIncomingFolders = aFolders;
}

void TNNTPPanel::SetLabels(const TArticlesFlagsCfgArray& aLabels) {
    const std::lock_guard lock(FLock);
    FIncomingLabels = aLabels;
}

// The ids stay as TakeSelection left them until its next successful call. A request thus works on
// the rows that were selected when it was started, even if the selection has moved on since.
std::vector<int32_t> TNNTPPanel::SelectedArticles() const {
    const std::lock_guard lock(FLock);
    return FSelectedArticles;
}

void TNNTPPanel::SetResponseText(const QString& aText) {
    TTabContentsPanel::SetResponseText(aText);
}

// Hands each answer to its handler; as the handlers touch widgets, it has to run in the GUI
// thread. An answer that ends a request clears the request's task bit, here or in the handler,
// because a bit left set keeps the tab busy. Exceptions are logged and go no further, and the
// result is 0 in all cases.
plat::LRESULT TNNTPPanel::Answer(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    try {
        switch (aMsg) {
        case WorkerReady:
            OnWorkerReady();
            break;
        case NewsgroupsListed:
            OnNewsgroupsListed();
            break;
        case HeadersAvailable:
            OnHeadersAvailable(aLParam);
            break;
        case ArticleLoaded:
            OnArticleLoaded();
            break;
        case SubscriptionsRead:
            OnSubscriptionsRead(aWParam != 0);
            break;
        case LocalFoldersRead:
            OnLocalFoldersRead(aWParam != 0);
            break;
        case Failed:
            OnFailed(static_cast<int32_t>(aWParam));
            break;
        case LabelsRead:
            OnLabelsRead();
            break;
        // The inner block releases FLock before ClearTask. That call leads through RefreshStep to
        // Address and FolderID, which lock it again.
        case SignaturesRead: {
            const std::lock_guard lock(FLock);
            FSignatures = FIncomingSignatures;
        }
            ClearTask(TNewsTasks::Signatures);
            break;
        case SignaturesSaved:
            qCDebug(lcNews) << "signatures kept";
            ClearTask(TNewsTasks::SaveSignatures);
            // The tabs read the signatures from the store again, the one that saved them included,
            // so that they end up with the same state.
            ForEveryNewsTab([](TNNTPPanel& aTab) { aTab.UpdateSignatures(); });
            break;
        case LabelsSaved:
            qCDebug(lcNews) << "label rules kept";
            ClearTask(TNewsTasks::SaveLabels);
            ForEveryNewsTab([](TNNTPPanel& aTab) { aTab.UpdateArtFlags(); });
            break;
        case FlagsToggled:
            // The flags were changed in the store, not in FHeaders, so the rows have to be read
            // again to show them.
            ClearTask(TNewsTasks::ToggleFlags);
            ReloadView();
            break;
        case FolderAdded:
        case FolderDeleted:
        case FolderTrashed:
        case FolderRenamed:
        case FolderMoved:
        case TrashEmptied:
        case ArticlesDeleted:
        case ArticlesMoved:
            // ArticlesMoved has the folder for the log line in its second parameter, the other
            // answers have it in the first.
            OnFolderWorkDone(aMsg, static_cast<int32_t>(aMsg == ArticlesMoved ? aLParam : aWParam));
            break;
        default:
            break;
        }
        SetScreenCursor();
    } catch (...) {
        plat::LogSwallowedError(lcNews());
    }
    return 0;
}

// Marks a task as running and posts its message. Without a thread, or before WorkerReady, it
// returns without marking anything, so an early request is lost and not queued; OpenURI keeps its
// own pending state for that reason. The bit is set before the message goes out, so the answer
// cannot come ahead of it.
void TNNTPPanel::StartTask(uint32_t aTask, plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    if (FThread == nullptr || !FReady)
        return;
    FTasks.Start(aTask);
    SetStatus(StatusBusy);
    static_cast<void>(plat::PostThreadMessage(FThread->ThreadID(), aMsg, aWParam, aLParam));
    RefreshStep();
}

// The tab turns idle when the last bit is gone. With Headers and Article both running, the end of
// Article leaves the status busy until the headers are done.
void TNNTPPanel::ClearTask(uint32_t aTask) {
    FTasks.Clear(aTask);
    if (!FTasks.Any())
        SetStatus(StatusIdle);
    RefreshStep();
}

// Brings the status text, progress bar, buttons, tab and cursor into line with the tasks now
// running. StartTask and ClearTask both end here, so their callers need not do it, but code that
// changes FShownArticle or the address afterwards has to call it again. Text number 0 stands for
// no text.
void TNNTPPanel::RefreshStep() {
    if (FStatusLbl != nullptr) {
        const int32_t text = FTasks.StatusTextNumber();
        FStatusLbl->setText(text != 0 ? Text(text) : QString());
        FProgress->setVisible(FTasks.ShowsProgress());
        FProgress->setValue(ProgressStatusPct());
    }
    RefreshCommandStates();
    RefreshTabs();
    SetScreenCursor();
}

// Idle needs both no running task and a ready worker. With aAllowBusy false a tab that is not idle
// keeps the status it has.
void TNNTPPanel::UpdateStatus(bool aAllowBusy) {
    if (!FTasks.Any() && FReady)
        SetStatus(StatusIdle);
    else if (aAllowBusy)
        SetStatus(StatusBusy);
    RefreshStep();
}

bool TNNTPPanel::DrawIcon(plat::TCanvas& aDC, int32_t aPageID, const plat::RECT& aRect,
                          const plat::RECT& aClipRect) {
    if (Status() == StatusBusy && FTasks.ShowsProgress())
        return DrawProgressStatusIcon(aDC, aRect, aClipRect, ProgressStatus());
    return TTabContentsPanel::DrawIcon(aDC, aPageID, aRect, aClipRect);
}

void TNNTPPanel::GetErrorText(int32_t aCode, QString& aText) const {
    aText = NewsErrors::ErrorText(aCode);
}

void TNNTPPanel::GetErrorCaption(int32_t aCode, QString& aText) const {
    aText = NewsErrors::ErrorCaption(aCode);
}

void TNNTPPanel::ShowError(int32_t aCode) {
    ShowStatusError(aCode);
}

// The viewer is asked, but its answer is dropped: the base class decides whether the tab may
// close.
bool TNNTPPanel::CloseQuery(bool aMustClose) {
    if (FViewer != nullptr)
        static_cast<void>(FViewer->CloseQuery(aMustClose));
    return TTabContentsPanel::CloseQuery(aMustClose);
}

void TNNTPPanel::SetFocusedComponent() {
    if (FCategories != nullptr && FCategories->currentIndex() == 1)
        FGroupList->setFocus();
    else if (FTree != nullptr)
        FTree->setFocus();
}

// FReady has to be set first, since StartTask drops requests without it. Three reads start here;
// the local folders follow after the first answer about the subscriptions.
void TNNTPPanel::OnWorkerReady() {
    FReady = true;
    FTree->clear();
    FSubscriptionsRoot = new QTreeWidgetItem(FTree, {Text(TextSubscriptions)});
    FSubscriptionsRoot->setData(0, KindRole, KindSubscriptionsRoot);
    FLocalFoldersRoot = new QTreeWidgetItem(FTree, {Text(TextLocalFolders)});
    FLocalFoldersRoot->setData(0, KindRole, KindLocalFoldersRoot);
    // Id 0 stands for the top of the folder tree: folders with ParentID 0 are hung under this
    // node, and a folder added or moved here gets 0 as its parent.
    FLocalFoldersRoot->setData(0, IDRole, 0);
    qCDebug(lcNews) << "news worker ready";
    StartTask(TNewsTasks::Subscriptions, ReadSubscriptions, 0, 0);
    StartTask(TNewsTasks::Labels, ReadLabels, 0, 0);
    StartTask(TNewsTasks::Signatures, ReadSignatures, 0, 0);
    UpdateStatus(true);
}

// A failed read leaves the tree as it was but still ends the task. The first answer, good or bad,
// also starts the local folders read and an address that waits for the subscriptions.
void TNNTPPanel::OnSubscriptionsRead(bool aSuccess) {
    if (aSuccess) {
        {
            const std::lock_guard lock(FLock);
            FSubscriptions = FIncomingSubscriptions;
        }
        // Rebuilt for an empty answer too: the last unsubscribed newsgroup leaves the tree.
        qDeleteAll(FSubscriptionsRoot->takeChildren());
        QTreeWidgetItem* server = nullptr;
        for (const TNNTPSubscriptionInfo& entry : FSubscriptions) {
            // A new server node starts when the host differs from the one before, so a server's
            // entries have to follow one another. Hosts A, A, B give two nodes, while A, B, A
            // would give three.
            if (server == nullptr || server->text(0) != entry.host) {
                server = new QTreeWidgetItem(FSubscriptionsRoot, {entry.host});
                server->setData(0, KindRole, KindServer);
                server->setData(0, IDRole, entry.ServerID);
            }
            auto* group = new QTreeWidgetItem(server, {entry.newsgroup});
            group->setData(0, KindRole, KindNewsgroup);
            group->setData(0, IDRole, entry.NewsgroupID);
        }
        FTree->expandAll();
        qCDebug(lcNews) << "tree holds" << FSubscriptions.size() << "subscriptions";
    }
    ClearTask(TNewsTasks::Subscriptions);
    // exchange returns the old value and stores false, so this part runs after the first answer
    // and not after later reads of the subscriptions.
    if (std::exchange(FFirstSubscriptions, false)) {
        StartTask(TNewsTasks::LocalFolders, ReadLocalFolders, 0, 0);
        // An address given before this answer has waited for it, because one without a server
        // falls back to the first subscribed server.
        if (FPending == TPending::Startup)
            RunPendingAction();
    }
}

void TNNTPPanel::OnLocalFoldersRead(bool aSuccess) {
    if (aSuccess) {
        std::vector<TNNTPLocalFolderInfo> folders;
        {
            const std::lock_guard lock(FLock);
            folders = FIncomingFolders;
        }
        // Without the blocker, building a user folder's node would look like a rename: its flag is
        // set while NameRole is still empty, so the text differs from the stored name and
        // itemChanged would call RenameFolder. It covers setCurrentItem below as well; the button
        // states follow from ClearTask after this block.
        const QSignalBlocker building(FTree);
        qDeleteAll(FLocalFoldersRoot->takeChildren());
        // Adds the children of one parent and then calls itself for each of them, going through
        // the whole list every time, so the list needs no special order. With folder 3 under 0 and
        // folder 5 under 3, the call for 0 makes node 3 and the call for 3 makes node 5. A folder
        // whose parent is not reached gets no node.
        const std::function<void(QTreeWidgetItem*, int32_t)> add = [&](QTreeWidgetItem* aParent,
                                                                       int32_t aParentID) {
            for (const TNNTPLocalFolderInfo& folder : folders) {
                // An entry that is its own parent is left out: one with id 0 and parent 0 would
                // otherwise call add without end.
                if (folder.ParentID != aParentID || folder.ID == aParentID)
                    continue;
                auto* node = new QTreeWidgetItem(aParent, {FolderCaption(folder)});
                node->setData(0, KindRole, KindFolder);
                node->setData(0, IDRole, folder.ID);
                node->setData(0, FolderFlagRole, folder.Flag);
                node->setData(0, NameRole, node->text(0));
                // Qt edits just those items that have this flag, so the special folders cannot be
                // renamed although the edit triggers hold for the whole tree.
                if (folder.Flag == TNNTPDBThread::FolderOwn)
                    node->setFlags(node->flags() | Qt::ItemIsEditable);
                add(node, folder.ID);
            }
        };
        add(FLocalFoldersRoot, 0);
        FLocalFoldersRoot->setExpanded(true);
        // The folder shown was deleted: its rows are gone with it.
        const int32_t shown = FolderID();
        if (shown > 0 && std::ranges::none_of(folders, [&](const TNNTPLocalFolderInfo& aFolder) {
                return aFolder.ID == shown;
            })) {
            {
                // With FFolderID at 0, SetHeaderArray refuses rows of the deleted folder that are
                // still on their way.
                const std::lock_guard lock(FLock);
                FFolderID = 0;
            }
            FLocalArticleID = 0;
            ResetHeaders();
        } else if (shown > 0) {
            // The nodes are new: the folder shown is the selected one again.
            if (QTreeWidgetItem* node = FolderNode(shown))
                FTree->setCurrentItem(node);
        }
    }
    ClearTask(TNewsTasks::LocalFolders);
    LogButtonPlaces();
}

TNewsAddress TNNTPPanel::TypedServer() const {
    TNewsAddress server;
    server.Host = FHostCb->currentText().trimmed();
    bool ok = false;
    const int port = FPortEdt->text().trimmed().toInt(&ok);
    // An empty or unreadable port is the scheme's default, never a failed connection.
    server.Port = ok && port > 0 && port <= 65535 ? port : 0;
    server.Username = FUsernameEdt->text().trimmed();
    // Not trimmed, unlike the other fields, because blanks at the ends may be part of a password.
    server.Password = FPasswordEdt->text();
    return server;
}

// Connects to the server in the form. Without a host it stops after emptying the search field.
// Otherwise FAddress is replaced as a whole, so the former newsgroup and message id go too, and
// this has to happen before the request is posted, as the message itself carries no server.
void TNNTPPanel::ConnectServer() {
    if (WaitingDestruction() || FHostCb == nullptr)
        return;
    FSearchEdt->clear();
    const TNewsAddress server = TypedServer();
    if (server.Host.isEmpty())
        return;
    {
        const std::lock_guard lock(FLock);
        FAddress = server;
    }
    FNewsgroupID = -1;
    FGroups.clear();
    FGroupList->clear();
    ResetHeaders();
    UpdateTabCaption();
    StartTask(TNewsTasks::NewsgroupList, ListNewsgroups, 0, 0);
}

void TNNTPPanel::OnNewsgroupsListed() {
    std::vector<TNewsgroupInfo> groups;
    QString host;
    {
        const std::lock_guard lock(FLock);
        groups = std::move(FIncomingGroups);
        host = FIncomingGroupsHost;
        // A vector that was moved from is valid but its contents are unspecified, so it is emptied
        // explicitly for the next delivery.
        FIncomingGroups.clear();
    }
    // The task ends before the host is compared, so a list that is dropped for belonging to
    // another server does not leave the tab busy.
    ClearTask(TNewsTasks::NewsgroupList);
    if (host.compare(Address().Host, Qt::CaseInsensitive) != 0)
        return;
    FGroups = std::move(groups);
    FFillingList = true;
    FGroupList->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(FGroups.size()));
    // Row i of the widget stands for FGroups[i]: SetRowSubscribed, OpenListedNewsgroup and
    // UpdateListedCount go by that index. The rows must therefore not be sorted or taken out; the
    // filter hides them instead.
    for (const TNewsgroupInfo& group : FGroups) {
        auto* row = new QTreeWidgetItem({group.FNewsgroup, QString::number(group.Posts()), QString()});
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        row->setCheckState(2, group.FSubscribed ? Qt::Checked : Qt::Unchecked);
        rows.append(row);
    }
    FGroupList->addTopLevelItems(rows);
    FFillingList = false;
    // New rows start visible, so a search text typed while the list was loading has to be applied
    // to them now.
    ApplyNewsgroupFilter();
    FCategories->setCurrentIndex(1);
    FGroupList->setFocus();
    // The Space key works on the current row, so the first row becomes current when there is none.
    if (FGroupList->currentItem() == nullptr && FGroupList->topLevelItemCount() > 0)
        FGroupList->setCurrentItem(FGroupList->topLevelItem(0));
    qCDebug(lcNews).noquote() << "newsgroup list of" << host << "shows" << FGroups.size() << "newsgroups";
    UpdateTabCaption();
    if (FPending == TPending::Newsgroups)
        RunPendingAction();
}

// Shows the rows whose name contains the search text, with upper and lower case told apart. The
// text "linux" keeps comp.os.linux.misc and hides comp.lang.c, and an empty text shows everything
// again.
void TNNTPPanel::ApplyNewsgroupFilter() {
    const QString filter = FSearchEdt->text();
    for (int i = 0; i < FGroupList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = FGroupList->topLevelItem(i);
        row->setHidden(!filter.isEmpty() && !row->text(0).contains(filter));
    }
}

// Takes over a changed check box. A newsgroup that is not shown yet is opened as well, and the
// change of subscription travels with the request for its headers.
void TNNTPPanel::SetRowSubscribed(int aRow, bool aSubscribed) {
    if (aRow < 0 || aRow >= static_cast<int>(FGroups.size()))
        return;
    TNewsgroupInfo& group = FGroups[static_cast<size_t>(aRow)];
    group.FSubscribed = aSubscribed;
    // One bit says that the subscription is to change, the other to which state. Checking the box
    // sends both and unchecking sends the first alone, whereas flags of 0 load the headers and
    // leave the subscription as it is.
    const plat::LPARAM flags = ChangeSubscriptionBit | (aSubscribed ? SubscribeBit : 0);
    if (group.FNewsgroup == Address().Newsgroup) {
        // The shown newsgroup: only its subscription changes.
        StartTask(TNewsTasks::Subscriptions, ChangeSubscription,
                  static_cast<plat::WPARAM>(std::max(group.FID, 0)), aSubscribed ? 1 : 0);
        return;
    }
    OpenNewsgroup(group.FNewsgroup, group.FID, 0, flags);
}

// OpenNewsgroup sets the new name in the address at once, so a click followed by an activation of
// the same row finds it shown and starts one load.
void TNNTPPanel::OpenListedNewsgroup(int aRow) {
    if (aRow < 0 || aRow >= static_cast<int>(FGroups.size()))
        return;
    const TNewsgroupInfo& group = FGroups[static_cast<size_t>(aRow)];
    if (group.FNewsgroup != Address().Newsgroup)
        OpenNewsgroup(group.FNewsgroup, group.FID, 0, 0);
}

// Folders and newsgroups open; server nodes and the two roots do nothing. What is shown already is
// not loaded again.
void TNNTPPanel::TreeClicked(QTreeWidgetItem* aItem) {
    if (aItem == nullptr)
        return;
    const int kind = aItem->data(0, KindRole).toInt();
    if (kind == KindFolder) {
        if (const int32_t id = aItem->data(0, IDRole).toInt(); id != FolderID())
            OpenFolder(id);
        return;
    }
    // The parent is the server node, whose id tells OpenNewsgroup which stored login to use.
    if (kind == KindNewsgroup && aItem->parent() != nullptr) {
        const int32_t id = aItem->data(0, IDRole).toInt();
        if (id != FNewsgroupID)
            OpenNewsgroup(aItem->text(0), id, aItem->parent()->data(0, IDRole).toInt(), 0);
    }
}

// Turns the tab to a newsgroup. With aServerID above 0 the host and login come from the
// subscriptions, with 0 the present server is kept. Address, folder and waiting rows change under
// one lock, so SetHeaderArray cannot compare against a mix of old and new.
void TNNTPPanel::OpenNewsgroup(const QString& aName, int32_t aNewsgroupID, int32_t aServerID,
                               plat::LPARAM aFlags) {
    if (FThread == nullptr || aName.isEmpty())
        return;
    {
        const std::lock_guard lock(FLock);
        if (aServerID > 0) {
            // A subscribed newsgroup connects with its server's stored values.
            for (const TNNTPSubscriptionInfo& entry : FSubscriptions) {
                if (entry.ServerID != aServerID)
                    continue;
                FAddress.Host = entry.host;
                FAddress.Port = entry.port;
                FAddress.Username = entry.username;
                FAddress.Password = entry.password;
                break;
            }
        }
        FAddress.Newsgroup = aName;
        FAddress.MessageID.clear();
        FFolderID = 0;
        // Rows that were delivered but not yet picked up belong to the former view and would
        // otherwise appear under the new name.
        FIncomingHeaders.clear();
        FHeadersChanged = false;
    }
    // Any id that is not positive becomes -1, which stands for a newsgroup without a stored id.
    // Code that needs a stored one tests for more than 0.
    FNewsgroupID = aNewsgroupID > 0 ? aNewsgroupID : -1;
    ResetHeaders();
    // An article still loading belongs to the former view. Its id no longer matches the cleared
    // message id, so OnArticleLoaded will not show it.
    FTasks.Clear(TNewsTasks::Article);
    SetProgressPct(0);
    UpdateTabCaption();
    // WPARAM is unsigned, so an id of -1 is sent as 0 instead of turning into a huge number.
    StartTask(TNewsTasks::Headers, LoadHeaders, static_cast<plat::WPARAM>(std::max(aNewsgroupID, 0)), aFlags);
}

// Empties the rows, the list and the viewer together. With FShownArticle gone, reply and edit are
// switched off the next time the button states are worked out, which the callers bring about by
// starting or ending a task.
void TNNTPPanel::ResetHeaders() {
    FHeaders.clear();
    FHeaderList->SetListCount(0);
    FHeaderList->SelectTopIndex();
    FViewer->ClearMessage();
    FShownArticle.clear();
}

// Comes repeatedly during one load. The low byte of aProgress is the percentage, and LastReportBit
// marks the end of the load; until then the task stays set and the rows so far can already be
// used.
void TNNTPPanel::OnHeadersAvailable(plat::LPARAM aProgress) {
    bool changed = false;
    {
        const std::lock_guard lock(FLock);
        if (FHeadersChanged) {
            FHeaders = std::move(FIncomingHeaders);
            FIncomingHeaders.clear();
            FHeadersChanged = false;
            changed = true;
        }
    }
    if (changed) {
        // Saving before the new count and restoring after it lets the user's place in the list
        // survive the reports that come in while they read.
        FHeaderList->SaveItemListIndexes();
        FHeaderList->SetListCount(static_cast<int>(FHeaders.size()));
        FHeaderList->RestoreItemListIndexes(static_cast<int>(FHeaders.size()));
        FHeaderList->InvalidateList();
    }
    SetProgressPct(static_cast<int32_t>(aProgress & 0xFF));
    const int32_t folder = FolderID();
    qCDebug(lcNews).noquote() << "headers of"
                              << (folder > 0 ? u"folder %1"_s.arg(folder) : Address().Newsgroup)
                              << "shown:" << FHeaders.size() << "at" << (aProgress & 0xFF) << "percent";
    if ((aProgress & LastReportBit) != 0) {
        // Counts for the log alone. Label i is the bit MessageFlagFirstLabel shifted left by i
        // places, and a row counts once, however many of its labels have a picture.
        const auto labelled = std::ranges::count_if(FHeaders, [this](const TNNTPArticleHeader& aHeader) {
            for (int i = 0; i < ArticlesFlagsCfgCount; ++i)
                if ((aHeader.Flags & (MessageFlagFirstLabel << i)) != 0 &&
                    !LabelMenu::PictureOf(FLabels, i).isNull())
                    return true;
            return false;
        });
        qCDebug(lcNews) << labelled << "rows show a label picture";
        if (folder <= 0)
            UpdateListedCount();
        ClearTask(TNewsTasks::Headers);
        LogButtonPlaces();
        // The article of a pending address is looked for after the last report, when the rows are
        // complete.
        if (FPending == TPending::Headers)
            RunPendingAction();
    } else {
        RefreshStep();
    }
}

// Corrects the article count in the server's list from the headers just loaded. If the list says
// the highest number is 100 and the headers run from 95 to 104, FHigh becomes 104. FLow is filled
// in only where the list had none.
void TNNTPPanel::UpdateListedCount() {
    const QString shown = Address().Newsgroup;
    const auto group = std::ranges::find(FGroups, shown, &TNewsgroupInfo::FNewsgroup);
    if (shown.isEmpty() || group == FGroups.end() || FHeaders.empty())
        return;
    // The list was taken when the server was first listed; the headers know of the articles since.
    int64_t high = group->FHigh;
    int64_t low = std::numeric_limits<int64_t>::max();
    for (const TNNTPArticleHeader& header : FHeaders) {
        high = std::max<int64_t>(high, header.Number);
        low = std::min<int64_t>(low, header.Number);
    }
    // The headers hold nothing newer than the list knew, so its count stays.
    if (high == group->FHigh)
        return;
    group->FHigh = high;
    if (group->FLow <= 0)
        group->FLow = low;
    // The position in FGroups is also the row in the widget, as both were filled in the same
    // order.
    const auto row = static_cast<int>(group - FGroups.begin());
    if (QTreeWidgetItem* item = FGroupList->topLevelItem(row)) {
        const QSignalBlocker filling(FGroupList);
        item->setText(1, QString::number(group->Posts()));
    }
    qCDebug(lcNews).noquote() << "newsgroup" << shown << "now lists" << group->Posts() << "articles";
}

QTreeWidget* TNNTPPanel::SubscriptionTree() const {
    return FTree;
}

QTreeWidget* TNNTPPanel::NewsgroupList() const {
    return FGroupList;
}

TMessageEnumerator* TNNTPPanel::HeaderList() const {
    return FHeaderList;
}

TMessageViewer* TNNTPPanel::Viewer() const {
    return FViewer;
}

void TNNTPPanel::UpdateCfg() {
    TTabContentsPanel::UpdateCfg();
    if (FViewer != nullptr)
        FViewer->UpdateCfg();
}

int TNNTPPanel::HeaderCount() const {
    return static_cast<int>(FHeaders.size());
}

// A row outside the list gives 0, the same as a row without flags.
uint32_t TNNTPPanel::HeaderFlags(int aRow) const {
    return aRow >= 0 && aRow < HeaderCount()
               ? static_cast<uint32_t>(FHeaders[static_cast<size_t>(aRow)].Flags)
               : 0;
}

// Empties the viewer at once and asks for the article, which appears when ArticleLoaded arrives.
// In a folder the row's stored id goes with the message, while for a newsgroup the message id is
// left in FAddress and the message carries the newsgroup's id.
void TNNTPPanel::OpenArticle(int aRow) {
    if (aRow < 0 || aRow >= HeaderCount())
        return;
    const TNNTPArticleHeader& header = FHeaders[static_cast<size_t>(aRow)];
    FViewer->ClearMessage();
    FShownArticle.clear();
    if (FolderID() > 0) {
        {
            const std::lock_guard lock(FLock);
            FIncomingArticle.clear();
        }
        FLocalArticleID = header.ID;
        StartTask(TNewsTasks::Article, LoadLocalArticle, static_cast<plat::WPARAM>(std::max(header.ID, 0)),
                  0);
        return;
    }
    {
        const std::lock_guard lock(FLock);
        // Set before the request goes out. OnArticleLoaded also compares with it, so a click on
        // another row makes an answer for the earlier one count as late.
        FAddress.MessageID = header.MessageID;
        FIncomingArticle.clear();
    }
    StartTask(TNewsTasks::Article, LoadArticle, static_cast<plat::WPARAM>(std::max(FNewsgroupID, 0)), 0);
}

void TNNTPPanel::OnArticleLoaded() {
    QByteArray article;
    QString messageID;
    int32_t localID = 0;
    int32_t localFlags = 0;
    QString localURI;
    {
        const std::lock_guard lock(FLock);
        article = std::move(FIncomingArticle);
        messageID = FIncomingArticleID;
        localID = std::exchange(FIncomingLocalID, 0);
        localFlags = FIncomingLocalFlags;
        localURI = FIncomingLocalURI;
        FIncomingArticle.clear();
    }
    // The task ends first, because the returns below leave out empty and late articles and would
    // otherwise leave the tab busy.
    ClearTask(TNewsTasks::Article);
    // A late answer is recognised by its id. If row 12 is clicked and then row 15, FLocalArticleID
    // is 15 when article 12 arrives, so that one is dropped and the viewer waits for 15.
    if (FolderID() > 0) {
        // A local article, keyed by its id: its row takes the stored flags, read now.
        if (article.isEmpty() || localID <= 0 || localID != FLocalArticleID)
            return;
        static_cast<void>(FViewer->LoadFromBytes(article, false));
        FShownArticle = article;
        FLocalArtURI = localURI;
        for (auto it = FHeaders.rbegin(); it != FHeaders.rend(); ++it)
            if (it->ID == localID) {
                it->Flags = localFlags;
                break;
            }
        FHeaderList->InvalidateList();
        // ClearTask worked out the buttons while FShownArticle was still empty, so it has to be
        // done again now that the article is there.
        RefreshStep();
        qCDebug(lcNews).noquote() << "local article" << localID << "shown and marked read";
        LogButtonPlaces();
        return;
    }
    if (article.isEmpty() || messageID != Address().MessageID)
        return;
    static_cast<void>(FViewer->LoadFromBytes(article, false));
    FShownArticle = article;
    // Marks the article as seen in the tab's own rows, which saves reading the headers again.
    // Every row with this message id is marked.
    for (TNNTPArticleHeader& header : FHeaders)
        if (header.MessageID == messageID)
            header.Flags |= TMessageRow::FlagSeen;
    FHeaderList->InvalidateList();
    RefreshStep();
    qCDebug(lcNews).noquote() << "article" << messageID << "shown and marked read";
    UpdateTabCaption();
    LogButtonPlaces();
}

// A failure also ends a pending address, since its next step would build on an answer that did not
// come. FailedTask finds the task that belongs to the code; 0 means that none does, and just the
// display is brought up to date.
void TNNTPPanel::OnFailed(int32_t aCode) {
    FPendingURI.clear();
    FPending = TPending::None;
    if (const uint32_t task = NewsErrors::FailedTask(aCode); task != 0)
        ClearTask(task);
    else
        RefreshStep();
    qCDebug(lcNews) << "request failed with code" << aCode;
    // The node shows the name the store refused: the stored names come back.
    if (aCode == ErrRenameFolder)
        StartTask(TNewsTasks::LocalFolders, ReadLocalFolders, 0, 0);
    // Comes last because ClearTask and StartTask above set a status of their own.
    ShowError(aCode);
}

// Hands out the values that UpdateServer left behind. Just one update is kept, so the id is
// compared: if server 5 was stored after server 3 and 3 is asked for now, the result is false and
// aUpdate stays untouched.
bool TNNTPPanel::CopyUpdateServerInfo(int32_t aServerID, TNewsServerUpdate& aUpdate) {
    const std::lock_guard lock(FLock);
    if (FServerUpdate.ServerID != aServerID)
        return false;
    aUpdate = FServerUpdate;
    return true;
}

// A thread message carries just numbers, so the values wait in FServerUpdate and the id alone is
// posted. The message does not go through StartTask: the tab shows no busy state for it, and it is
// sent even before WorkerReady.
void TNNTPPanel::UpdateServer(const TNewsServerUpdate& aUpdate) {
    if (FThread == nullptr)
        return;
    {
        const std::lock_guard lock(FLock);
        FServerUpdate = aUpdate;
    }
    static_cast<void>(plat::PostThreadMessage(FThread->ThreadID(), NewsMsg::UpdateServer,
                                              static_cast<plat::WPARAM>(aUpdate.ServerID), 0));
}

void TNNTPPanel::EditServer(int32_t aServerID) {
    const auto found = std::ranges::find_if(
        FSubscriptions, [&](const TNNTPSubscriptionInfo& aEntry) { return aEntry.ServerID == aServerID; });
    if (found == FSubscriptions.end())
        return;
    TServerEditorDialog editor(
        *found, [this](const TNewsServerUpdate& aUpdate) { UpdateServer(aUpdate); }, this);
    // Only an accepted dialog makes the news tabs of this window read their subscriptions again,
    // this tab included.
    if (editor.exec() == QDialog::Accepted)
        ForEveryNewsTab([](TNNTPPanel& aTab) { aTab.RefreshNNTPServers(); });
}

// Gives null where there is nothing to choose: without a current node, on the two roots and on
// folders other than the trash. Past that test the node exists, because a missing one has kind -1.
std::unique_ptr<QMenu> TNNTPPanel::SubscriptionsMenu() {
    QTreeWidgetItem* node = FTree != nullptr ? FTree->currentItem() : nullptr;
    const int kind = node != nullptr ? node->data(0, KindRole).toInt() : -1;
    const bool trash =
        kind == KindFolder && node->data(0, FolderFlagRole).toInt() == TNNTPDBThread::FolderTrash;
    if (kind != KindServer && kind != KindNewsgroup && !trash)
        return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName(QStringLiteral("SubscriptionsMenu"));
    // The actions keep this id and not the node, since a fresh read of the subscriptions can
    // delete the nodes while the menu is open.
    const int32_t id = node->data(0, IDRole).toInt();
    if (trash) {
        menu->addAction(Text(TextEmptyTrash), this, [this] { EmptyTrash(); });
    } else if (kind == KindServer) {
        menu->addAction(Text(TextShowAllNewsgroups), this, [this, id] { ShowServerNewsgroups(id); });
        menu->addAction(Text(TextEditServer), this, [this, id] { EditServer(id); });
    } else {
        menu->addAction(Text(TextUnsubscribe), this, [this] { Unsubscribe(); });
        menu->addAction(Text(TextRefreshNewsgroupMenu), this, [this, id] {
            // Another newsgroup than the one shown is opened, which fetches its new articles too.
            if (id != FNewsgroupID)
                TreeClicked(FTree->currentItem());
            else
                RefreshNewsgroup();
        });
        menu->addAction(Text(TextEditNewsgroupMenu), this, [this, id] { EditNewsgroup(id); });
    }
    return menu;
}

// Works on the tree's current node, which need not be the newsgroup shown, but empties the view in
// either case. It does nothing unless the subscriptions page is open.
void TNNTPPanel::Unsubscribe() {
    QTreeWidgetItem* node = FTree != nullptr ? FTree->currentItem() : nullptr;
    if (node == nullptr || node->data(0, KindRole).toInt() != KindNewsgroup ||
        FCategories->currentIndex() != 0)
        return;
    const int32_t id = node->data(0, IDRole).toInt();
    if (id <= 0)
        return;
    // The worker stops every request before it unsubscribes: what the tab shows or loads goes.
    {
        const std::lock_guard lock(FLock);
        // With neither a newsgroup nor a folder set, SetHeaderArray refuses rows that still arrive
        // for the former view.
        FAddress.Newsgroup.clear();
        FAddress.MessageID.clear();
        FIncomingHeaders.clear();
        FHeadersChanged = false;
        FFolderID = 0;
    }
    FNewsgroupID = -1;
    FLocalArticleID = 0;
    ResetHeaders();
    // These bits are cleared by hand, because a bit of a request that was stopped could otherwise
    // keep the tab busy.
    FTasks.Clear(TNewsTasks::Headers | TNewsTasks::Article | TNewsTasks::NewsgroupList);
    UpdateTabCaption();
    qCDebug(lcNews).noquote() << "unsubscribes" << node->text(0);
    // The last parameter is the wanted state: 0 unsubscribes here, while SetRowSubscribed sends
    // the same message with 1 to subscribe.
    StartTask(TNewsTasks::Subscriptions, ChangeSubscription, static_cast<plat::WPARAM>(id), 0);
}

// Goes by way of the form, since ConnectServer reads the server from its fields. The stored login
// therefore stands in the form afterwards.
void TNNTPPanel::ShowServerNewsgroups(int32_t aServerID) {
    const auto found = std::ranges::find_if(
        FSubscriptions, [&](const TNNTPSubscriptionInfo& aEntry) { return aEntry.ServerID == aServerID; });
    if (found == FSubscriptions.end())
        return;
    FHostCb->setEditText(found->host);
    FPortEdt->setText(QString::number(found->port > 0 ? found->port : DefaultPort));
    FUsernameEdt->setText(found->username);
    FPasswordEdt->setText(found->password);
    ConnectServer();
    FCategories->setCurrentIndex(1);
}

void TNNTPPanel::RefreshNNTPServers() {
    StartTask(TNewsTasks::Subscriptions, ReadSubscriptions, 0, 0);
}

// Opens the last parameter the tab page was given. The page is marked as used only when OpenURI
// has accepted it, so an address that cannot be read leaves the parameters as they were.
void TNNTPPanel::CheckParameters() {
    auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
    if (page == nullptr || page->UsedParameters() || WaitingDestruction() || page->ParameterCount() == 0)
        return;
    QString parameter = page->GetParameters(page->ParameterCount() - 1).trimmed();
    // Takes off one pair of matching quotes, so "news:example" in quotes becomes news:example. The
    // length test keeps a lone quote sign from being taken for both ends of a pair.
    if (parameter.size() >= 2 && (parameter.front() == u'"' || parameter.front() == u'\'') &&
        parameter.back() == parameter.front())
        parameter = parameter.mid(1, parameter.size() - 2);
    if (OpenURI(parameter, false))
        page->SetUsedParameters(true);
}

// True means that the address could be read and was taken on, not that something is open yet.
// Until the first answer about the subscriptions it just waits, and OnSubscriptionsRead sets it
// going; after that it starts here.
bool TNNTPPanel::OpenURI(const QString& aURI, bool /*aLoadInitByUser*/) {
    if (WaitingDestruction() || !TNewsAddress::Parse(aURI))
        return false;
    FPendingURI = aURI;
    FPending = TPending::Startup;
    if (FReady && !FFirstSubscriptions)
        RunPendingAction();
    return true;
}

// Does one step of opening an address for each answer that arrives. Startup connects to the
// server, Newsgroups opens the newsgroup once the list is there, and Headers opens the article
// once the rows are complete. An address without a newsgroup stops after the first step and one
// without an article after the second.
void TNNTPPanel::RunPendingAction() {
    const std::optional<TNewsAddress> wanted = TNewsAddress::Parse(FPendingURI);
    if (!wanted || WaitingDestruction()) {
        FPending = TPending::None;
        return;
    }
    switch (FPending) {
    case TPending::Startup: {
        TNewsAddress server = *wanted;
        if (server.Host.isEmpty()) {
            // "news:" names no server: the one shown, else the first subscribed one.
            const TNewsAddress shown = Address();
            if (!shown.Host.isEmpty())
                server = shown;
            else if (!FSubscriptions.empty())
                server = {FSubscriptions.front().host,
                          FSubscriptions.front().port,
                          FSubscriptions.front().username,
                          FSubscriptions.front().password,
                          {},
                          {}};
            if (server.Host.isEmpty()) {
                FPending = TPending::None;
                return;
            }
            server.Newsgroup = wanted->Newsgroup;
            FPendingURI = server.WithLogin();
        }
        FHostCb->setEditText(server.Host);
        FPortEdt->setText(server.Port > 0 ? QString::number(server.Port) : QString::number(DefaultPort));
        FUsernameEdt->setText(server.Username);
        FPasswordEdt->setText(server.Password);
        // Decided before ConnectServer, whose answer looks at FPending to see whether a step is
        // left. A server without a newsgroup is finished once its list has been asked for.
        FPending = server.Newsgroup.isEmpty() ? TPending::None : TPending::Newsgroups;
        ConnectServer();
        break;
    }
    case TPending::Newsgroups: {
        // Set before the newsgroup is opened, because the last report of its headers is what
        // starts the next step.
        FPending = wanted->MessageID.isEmpty() ? TPending::None : TPending::Headers;
        for (int i = 0; i < static_cast<int>(FGroups.size()); ++i)
            if (FGroups[static_cast<size_t>(i)].FNewsgroup == wanted->Newsgroup) {
                FGroupList->setCurrentItem(FGroupList->topLevelItem(i));
                OpenListedNewsgroup(i);
                return;
            }
        // The server's list has no such newsgroup, so the address ends here with the list on show.
        FPending = TPending::None;
        break;
    }
    case TPending::Headers: {
        FPending = TPending::None;
        // The second segment is the article's message id; a plain number is taken as its number.
        bool isNumber = false;
        const qlonglong number = wanted->MessageID.toLongLong(&isNumber);
        // Goes from the last row to the first and opens the first match. For "4711" that is a row
        // with article number 4711 or one whose message id is exactly that text. If no row
        // matches, the newsgroup stays open without an article.
        for (int i = HeaderCount() - 1; i >= 0; --i) {
            const TNNTPArticleHeader& header = FHeaders[static_cast<size_t>(i)];
            if (header.MessageID == wanted->MessageID ||
                (isNumber && number > 0 && header.Number == number)) {
                FHeaderList->SetListItemIndex(i);
                FHeaderList->setFocus();
                OpenArticle(i);
                break;
            }
        }
        FPendingURI.clear();
        break;
    }
    case TPending::None:
        break;
    }
}

// Works the states out afresh from what is shown and what is running, so no caller has to track
// single buttons. The left column is built before FReplyBtn, so a null button means that the
// article side does not exist yet.
void TNNTPPanel::RefreshCommandStates() {
    if (FReplyBtn == nullptr)
        return;
    const TNewsAddress shown = Address();
    const bool newsgroup = !shown.Host.isEmpty() && !shown.Newsgroup.isEmpty();
    // The settings belong to the hub, and without it ShowSettingsDialog returns at once, so the
    // button is hidden then.
    FConfigBtn->setVisible(dynamic_cast<TDownloadManager*>(DownloadManager()) != nullptr);
    FConfigBtn->setEnabled(true);
    // The folder, the article's id and its bytes are all needed, the same conditions that
    // EditLocalArticle tests before it opens the composer.
    const bool localShown = FolderID() > 0 && FLocalArticleID > 0 && !FShownArticle.isEmpty();
    FComposeBtn->setEnabled(newsgroup || localShown);
    // A reply needs the shown article to come from a newsgroup. OpenFolder clears the newsgroup
    // and the message id, so the button is off while a folder is shown.
    FReplyBtn->setEnabled(newsgroup && !shown.MessageID.isEmpty() && !FShownArticle.isEmpty() &&
                          FViewer->HasContents());
    FRefreshBtn->setEnabled(newsgroup && !FTasks.Has(TNewsTasks::Headers));
    FEditNewsgroupBtn->setEnabled(newsgroup && SubscribedNewsgroupID() > 0);
    QTreeWidgetItem* node = FTree->currentItem();
    const int kind = node != nullptr ? node->data(0, KindRole).toInt() : -1;
    // Changes to folders and their articles run one at a time. The commands are off while one is
    // under way, and the methods behind them test this again, as some can also be reached through
    // keys, drops or menus.
    const bool folderWork = FTasks.Has(TNewsTasks::FolderWork);
    FAddFolderBtn->defaultAction()->setEnabled(!folderWork &&
                                               (kind == KindFolder || kind == KindLocalFoldersRoot));
    FRemoveFolderBtn->defaultAction()->setEnabled(!folderWork && IsUserFolder(node));
    FRemoveNewsgroupBtn->defaultAction()->setEnabled(
        kind == KindNewsgroup && FCategories->currentIndex() == 0 && !FTasks.Has(TNewsTasks::Subscriptions));
    const bool local = FolderID() > 0;
    FViewer->SetButtonVisible(TMessageViewer::TButton::Delete, local);
    FViewer->SetButtonEnabled(TMessageViewer::TButton::Delete,
                              local && !folderWork && FLocalArticleID > 0 && FViewer->HasContents());
}

// Gives -1 both for a newsgroup without a stored id and for one that is stored but not among the
// subscriptions, so callers need just the test for more than 0.
int32_t TNNTPPanel::SubscribedNewsgroupID() const {
    if (FNewsgroupID <= 0)
        return -1;
    const bool subscribed = std::ranges::any_of(FSubscriptions, [&](const TNNTPSubscriptionInfo& aEntry) {
        return aEntry.NewsgroupID == FNewsgroupID;
    });
    return subscribed ? FNewsgroupID : -1;
}

// Both callbacks refer to locals of this method, which works because exec returns before they go
// out of scope. The settings go straight to the hub with the dialog's own window as the address
// for the answer, so no task of the tab is involved.
void TNNTPPanel::EditNewsgroup(int32_t aNewsgroupID) {
    if (FHub == nullptr || aNewsgroupID <= 0)
        return;
    bool asked = false;
    TNewsgroupEditorDialog editor(
        [&](plat::HWND aAnswerTo) { return FHub->PostGetGroupSettings(aNewsgroupID, aAnswerTo); },
        [&](const TNNTPDBThread::TGroupSettings& aSettings, plat::HWND aAnswerTo) {
            asked = true;
            return FHub->PostSetGroupSettings(aNewsgroupID, aSettings, aAnswerTo);
        },
        this);
    static_cast<void>(editor.exec());
    // Stays false when the dialog is closed without a try to save, and nothing is logged then.
    if (asked)
        qCDebug(lcNews) << "newsgroup" << aNewsgroupID << "checked every" << editor.Settings().Minutes
                        << "minutes:" << (editor.Saved() ? "saved" : "not saved");
    LogButtonPlaces();
}

// Writes the screen positions of usable buttons, rows and tree nodes to the log and changes
// nothing in the tab. Callers use it after steps that show, hide, enable or move something.
void TNNTPPanel::LogButtonPlaces() {
    // Once the bars have laid out what the last step changed.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const std::pair<const QToolButton*, const char*> buttons[] = {
                {FConfigBtn, "configuration"},
                {FComposeBtn, "compose"},
                {FReplyBtn, "reply"},
                {FRefreshBtn, "refresh"},
                {FEditNewsgroupBtn, "edit newsgroup"},
                {FAddFolderBtn, "add folder"},
                {FRemoveFolderBtn, "remove folder"},
                {FRemoveNewsgroupBtn, "remove newsgroup"},
                {FViewer->Button(TMessageViewer::TButton::Delete), "delete"},
                {FLayoutLeftBtn, "vertical layout"},
                {FLayoutTopBtn, "horizontal layout"}};
            for (const auto& [button, name] : buttons) {
                // Buttons that are hidden or disabled are left out, so a button missing from the
                // log could not be clicked at that time.
                if (button == nullptr || !button->isVisible() || !button->isEnabled())
                    continue;
                const QPoint centre = button->mapToGlobal(button->rect().center());
                qCDebug(lcNews).noquote() << name << "button at" << centre.x() << centre.y();
            }
            // The current row, else the first.
            const int current = FHeaderList->ListItemIndex() >= 0 ? FHeaderList->ListItemIndex()
                                                                  : (HeaderCount() > 0 ? 0 : -1);
            if (FHeaderList->isVisible() && current >= 0) {
                const QListView* list = FHeaderList->List();
                const QRect row = list->visualRect(list->model()->index(current, 0));
                const QPoint centre = list->viewport()->mapToGlobal(row.center());
                qCDebug(lcNews).noquote() << "header row" << current << "at" << centre.x() << centre.y();
            }
            // The category headers and the local folders shown in the tree.
            const QList<QAbstractButton*> categories =
                FCategories->findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton"));
            // Qt gives the header buttons of a QToolBox the object name used above. They are taken
            // in page order: the first is the subscriptions page, the second the list of all
            // newsgroups.
            if (!categories.isEmpty() && categories.front()->isVisible()) {
                const QPoint centre = categories.front()->mapToGlobal(categories.front()->rect().center());
                qCDebug(lcNews).noquote() << "subscriptions button at" << centre.x() << centre.y();
            }
            if (categories.size() > 1 && categories[1]->isVisible()) {
                const QPoint centre = categories[1]->mapToGlobal(categories[1]->rect().center());
                qCDebug(lcNews).noquote() << "all newsgroups button at" << centre.x() << centre.y();
            }
            // The connection fields of the All newsgroups category.
            for (const auto& [field, name] :
                 {std::pair<const QWidget*, const char*> {FHostCb, "host field"},
                  std::pair<const QWidget*, const char*> {FPortEdt, "port field"}})
                if (field != nullptr && field->isVisible()) {
                    const QPoint centre = field->mapToGlobal(field->rect().center());
                    qCDebug(lcNews).noquote() << name << "at" << centre.x() << centre.y();
                }
            if (FTree->isVisible() && FSubscriptionsRoot != nullptr)
                for (int i = 0; i < FSubscriptionsRoot->childCount(); ++i) {
                    QTreeWidgetItem* server = FSubscriptionsRoot->child(i);
                    const QPoint place =
                        FTree->viewport()->mapToGlobal(FTree->visualItemRect(server).center());
                    qCDebug(lcNews).noquote()
                        << "server" << server->text(0) << "at" << place.x() << place.y();
                    for (int j = 0; j < server->childCount(); ++j) {
                        QTreeWidgetItem* node = server->child(j);
                        const QPoint centre =
                            FTree->viewport()->mapToGlobal(FTree->visualItemRect(node).center());
                        qCDebug(lcNews).noquote()
                            << "newsgroup" << node->text(0) << "at" << centre.x() << centre.y();
                    }
                }
            if (FTree->isVisible() && FLocalFoldersRoot != nullptr) {
                const QPoint root =
                    FTree->viewport()->mapToGlobal(FTree->visualItemRect(FLocalFoldersRoot).center());
                qCDebug(lcNews).noquote() << "local folders root at" << root.x() << root.y();
                // Goes through the top level of the folders; folders inside others are not logged.
                for (int i = 0; i < FLocalFoldersRoot->childCount(); ++i) {
                    QTreeWidgetItem* node = FLocalFoldersRoot->child(i);
                    const QPoint centre =
                        FTree->viewport()->mapToGlobal(FTree->visualItemRect(node).center());
                    qCDebug(lcNews).noquote() << "folder" << node->data(0, IDRole).toInt() << "of kind"
                                              << node->data(0, FolderFlagRole).toInt() << "at" << centre.x()
                                              << centre.y() << "named" << node->text(0);
                }
            }
        },
        Qt::QueuedConnection);
}

// An empty result doubles as the test for no newsgroup being shown in RefreshNewsgroup, NewArticle
// and ReplyToArticle. The message id is removed from a copy, so the tab's own address keeps it.
QString TNNTPPanel::NewsgroupURI() const {
    TNewsAddress newsgroup = Address();
    if (newsgroup.Host.isEmpty() || newsgroup.Newsgroup.isEmpty())
        return {};
    newsgroup.MessageID.clear();
    return newsgroup.Shown();
}

// Sends the same request as opening the newsgroup but leaves out ResetHeaders, so the rows and the
// open article stay in place while new ones come in. A load already running is not started twice.
void TNNTPPanel::RefreshNewsgroup() {
    if (NewsgroupURI().isEmpty() || FTasks.Has(TNewsTasks::Headers))
        return;
    SetProgressPct(0);
    // Only the articles the server got since: a full reload would drop the stored articles and
    // their read marks.
    StartTask(TNewsTasks::Headers, LoadHeaders, static_cast<plat::WPARAM>(std::max(FNewsgroupID, 0)), 0);
}

// The null article and the id -1 say that there is nothing to start from. The result tells whether
// the composer opened.
bool TNNTPPanel::NewArticle() {
    const QString newsgroup = NewsgroupURI();
    if (newsgroup.isEmpty() || !Composer())
        return false;
    const bool opened = Composer()(*this, newsgroup, TArticleInfo::ActionNew, nullptr, -1);
    qCDebug(lcNews).noquote() << "new article for" << newsgroup << (opened ? "opened" : "not opened");
    return opened;
}

// The article is parsed again from the bytes kept in FShownArticle. It is a local variable, so the
// pointer given to the composer is valid during that call only.
bool TNNTPPanel::ReplyToArticle() {
    const QString newsgroup = NewsgroupURI();
    TArticle article;
    if (newsgroup.isEmpty() || !Composer() || FShownArticle.isEmpty() ||
        !article.LoadFromBytes(FShownArticle))
        return false;
    const bool opened = Composer()(*this, newsgroup, TArticleInfo::ActionReply, &article, -1);
    qCDebug(lcNews).noquote() << "reply to" << article.MessageID() << (opened ? "opened" : "not opened");
    return opened;
}

// Opens a stored article for editing. Unlike the other two calls it hands over the address that
// came with the article and the article's own id, since no newsgroup is shown in a folder.
bool TNNTPPanel::EditLocalArticle() {
    TArticle article;
    if (FolderID() <= 0 || FLocalArticleID <= 0 || !Composer() || FShownArticle.isEmpty() ||
        !article.LoadFromBytes(FShownArticle))
        return false;
    const bool opened = Composer()(*this, FLocalArtURI, TArticleInfo::ActionEdit, &article, FLocalArticleID);
    qCDebug(lcNews).noquote() << "local article" << FLocalArticleID
                              << "edited again:" << (opened ? "opened" : "not opened");
    return opened;
}

// With 0 the header list lies to the left of the viewer, with 1 above it. Other values and the
// present one return early, so the layout is written just for a real change.
void TNNTPPanel::SetPanelArrangement(int32_t aArrangement) {
    if ((aArrangement != 0 && aArrangement != 1) || aArrangement == FPanelArrangement)
        return;
    FPanelArrangement = aArrangement;
    FConfigChanged = true;
    ArrangePanels();
    SaveLayout();
}

// Applies the stored sizes. FArranging stops a nested call and keeps the changes made here from
// being recorded as the user's. FArranged becomes true once both splitters had room for their
// sizes, and until then resizeEvent tries again.
void TNNTPPanel::ArrangePanels() {
    if (FArticlesSplitter == nullptr || FArranging)
        return;
    FArranging = true;
    const bool left = FPanelArrangement == 0;
    FLayoutLeftBtn->setChecked(left);
    FLayoutTopBtn->setChecked(!left);
    FArticlesSplitter->setOrientation(left ? Qt::Horizontal : Qt::Vertical);
    // The articles splitter is measured from the tab's own size: its layout may not have run yet.
    const int width = FSplitter->width();
    const int handle = FSplitter->handleWidth();
    if (width > FNewsgroupsWidth + handle) {
        // With a width of 1000, a column of 200 and a handle of 5, the articles get 795. Side by
        // side with a header list of 300 and a second handle of 5, the viewer is left with 490.
        FSplitter->setSizes({FNewsgroupsWidth, width - FNewsgroupsWidth - handle});
        const QWidget* bar =
            FArticlesSplitter->parentWidget()->findChild<QWidget*>(QStringLiteral("EnumButtonPanel"));
        // The length runs along the splitter: the width beside the newsgroups column when the list
        // is on the left, or the height below the button bar when it is on top.
        const int length = left ? width - FNewsgroupsWidth - handle
                                : FSplitter->height() - (bar != nullptr ? bar->sizeHint().height() : 0);
        const int enumerator = left ? FEnumeratorWidth : FEnumeratorHeight;
        if (length > enumerator + FArticlesSplitter->handleWidth()) {
            FArticlesSplitter->setSizes({enumerator, length - enumerator - FArticlesSplitter->handleWidth()});
            FArranged = true;
        }
    }
    // Has to stay before FArranging is reset, or the list's report of the new width could count as
    // a change by the user.
    FHeaderList->SetDateWidth(FEnumeratorDateWidth);
    FArranging = false;
    qCDebug(lcNews) << "layout" << FPanelArrangement << "newsgroups" << FNewsgroupsWidth << "headers"
                    << (left ? FEnumeratorWidth : FEnumeratorHeight)
                    << (FArranged ? "laid out" : "waits for a size") << "date" << FEnumeratorDateWidth;
}

// The header list's size goes to the width or to the height, whichever the present arrangement
// uses, so each arrangement keeps its own when the user switches. Nothing is written to the
// settings yet.
void TNNTPPanel::RecordLayout() {
    if (FArranging || FSplitter == nullptr)
        return;
    const QList<int> columns = FSplitter->sizes();
    const QList<int> articles = FArticlesSplitter->sizes();
    if (columns.size() < 2 || articles.size() < 2)
        return;
    FNewsgroupsWidth = columns.front();
    (FPanelArrangement == 0 ? FEnumeratorWidth : FEnumeratorHeight) = articles.front();
    FConfigChanged = true;
}

// Moving a splitter only marks the layout as changed. It is written here when the arrangement is
// switched and when the tab is taken down, which saves a write for every step of a drag.
void TNNTPPanel::SaveLayout() {
    auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager());
    if (!FConfigChanged || hub == nullptr)
        return;
    THubSettings& settings = hub->Settings();
    static_cast<void>(settings.SetValue(u"NNTPArrangement", TSettingValue(FPanelArrangement)));
    static_cast<void>(settings.SetValue(u"NNTPNewsgroupsWidth", TSettingValue(FNewsgroupsWidth)));
    static_cast<void>(settings.SetValue(u"NNTPEnumeratorWidth", TSettingValue(FEnumeratorWidth)));
    static_cast<void>(settings.SetValue(u"NNTPEnumeratorHeight", TSettingValue(FEnumeratorHeight)));
    static_cast<void>(settings.SetValue(u"NNTPEnumeratorDateWidth", TSettingValue(FEnumeratorDateWidth)));
    FConfigChanged = false;
    qCDebug(lcNews) << "layout" << FPanelArrangement << "kept";
}

// Fills the dialog from the hub's stored options and this tab's labels and signatures, and writes
// back after it was accepted. Labels and signatures go to the worker's store, the options to the
// hub.
void TNNTPPanel::ShowSettingsDialog() {
    auto* hub = dynamic_cast<TDownloadManager*>(DownloadManager());
    if (hub == nullptr)
        return;
    TNewsOptions options = StoredNewsOptions(*hub);
    // The arrangement is taken from this tab and not from the stored options, so the dialog shows
    // what the user sees.
    options.PanelArrangement = FPanelArrangement;
    TNNTPConfigDlg dialog(
        hub,
        [this](plat::HWND aAnswerTo) {
            return FHub != nullptr && FHub->PostDeleteUnsubscribedArticles(aAnswerTo);
        },
        this);
    dialog.AfterConstruction();
    dialog.SetOptions(options);
    dialog.SetLabels(FLabels);
    dialog.SetSignatures(FSignatures);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Saving makes the tabs read the labels again, so labels that did not change are not sent.
    if (dialog.Labels() != FLabels)
        SaveLabels(dialog.Labels());
    // One entry without an id, or one marked as modified or deleted, is enough to send the whole
    // array. Entries with an id and no mark would change nothing.
    if (std::ranges::any_of(dialog.Signatures(), [](const TSignatureInfo& aSignature) {
            return aSignature.id < 1 || aSignature.modified || aSignature.deleted;
        }))
        SaveSignatures(dialog.Signatures());
    options = dialog.Options();
    StoreNewsOptions(*hub, options);
    SetPanelArrangement(options.PanelArrangement);
    qCDebug(lcNews).noquote() << "news settings kept: old articles" << options.Config.DelOldArticles
                              << "unsubscribed articles deleted" << options.Config.DelUnsubsArts << "reply"
                              << options.ReplyOptions << "layout" << options.PanelArrangement
                              << "ask before links" << options.AskOpenLink << "external resources"
                              << options.LoadExternalLinks << "high quality pictures" << options.HQImageViewer
                              << "font" << options.DefaultFont;
    // Every open tab reads the reading settings again, the mail tabs' viewers too.
    RefreshParentTabPage();
    LogButtonPlaces();
}

// 0 means that no local folder is shown. Much of this class chooses between folder and newsgroup
// by testing for more than 0.
int32_t TNNTPPanel::FolderID() const {
    const std::lock_guard lock(FLock);
    return FFolderID;
}

// The counterpart of OpenNewsgroup: the folder is set and the newsgroup cleared under the same
// lock, so the two are not shown at once. The host stays, and the server's list in the other page
// remains usable.
void TNNTPPanel::OpenFolder(int32_t aFolderID) {
    if (FThread == nullptr || aFolderID <= 0)
        return;
    {
        const std::lock_guard lock(FLock);
        FFolderID = aFolderID;
        FAddress.Newsgroup.clear();
        FAddress.MessageID.clear();
        FIncomingHeaders.clear();
        FHeadersChanged = false;
    }
    FNewsgroupID = -1;
    FLocalArticleID = 0;
    ResetHeaders();
    FTasks.Clear(TNewsTasks::Article);
    SetProgressPct(0);
    UpdateTabCaption();
    // For folders the last parameter is the sort order, whereas LoadHeaders uses the same place
    // for the subscription bits.
    StartTask(TNewsTasks::Headers, ReadFolderHeaders, static_cast<plat::WPARAM>(aFolderID), HeaderOrder());
}

// The rows look up their label pictures in FLabels when they are drawn, so drawing the list again
// is enough and the headers need not be read.
void TNNTPPanel::OnLabelsRead() {
    {
        const std::lock_guard lock(FLock);
        FLabels = FIncomingLabels;
    }
    ClearTask(TNewsTasks::Labels);
    FHeaderList->InvalidateList();
    qCDebug(lcNews) << "labels in use:"
                    << std::ranges::count_if(FLabels, [](const TArticlesFlagsCfg& aLabel) {
                           return LabelMenu::Defined(aLabel);
                       });
}

std::unique_ptr<QMenu> TNNTPPanel::HeaderMenu() {
    if (FHeaderList == nullptr || FHeaderList->ListSelCount() < 1)
        return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName(QStringLiteral("PopupMenu"));
    LabelMenu::Fill(*menu, FLabels, [this](int32_t aFlag) { ToggleHeaderFlag(aFlag); });
    return menu;
}

// Collects the selected rows in two arrays of equal length, where the same index means the same
// article. Rows without a stored id are skipped: selected rows with the ids 12, 0 and 15 give 12
// and 15. If nothing is left, the result is false and the earlier selection stays.
bool TNNTPPanel::TakeSelection() {
    std::vector<int32_t> ids;
    std::vector<QString> messageIDs;
    for (int row = 0; row < HeaderCount(); ++row) {
        const TNNTPArticleHeader& header = FHeaders[static_cast<size_t>(row)];
        if (FHeaderList->ListSelItem(row) && header.ID > 0) {
            ids.push_back(header.ID);
            messageIDs.push_back(header.MessageID);
        }
    }
    if (ids.empty())
        return false;
    const std::lock_guard lock(FLock);
    FSelectedArticles = std::move(ids);
    FSelectedMessageIDs = std::move(messageIDs);
    return true;
}

std::vector<QString> TNNTPPanel::SelectedMessageIDs() const {
    const std::lock_guard lock(FLock);
    return FSelectedMessageIDs;
}

// A second toggle has to wait for the first, because TakeSelection replaces the ids that the
// running request may still have to read. The first parameter tells a folder's articles (1) from a
// newsgroup's (0).
void TNNTPPanel::ToggleHeaderFlag(int32_t aFlag) {
    if (FHeaderList == nullptr || FTasks.Has(TNewsTasks::ToggleFlags) || !TakeSelection())
        return;
    qCDebug(lcNews) << "flag" << aFlag << "flipped on" << SelectedArticles().size() << "articles";
    StartTask(TNewsTasks::ToggleFlags, ToggleFlags, FolderID() > 0 ? 1 : 0, aFlag);
}

// aJobID is compared with the id of the newsgroup shown, so news about another newsgroup is
// ignored. It is also ignored with a folder on show or while headers are loading.
void TNNTPPanel::UpdatePanelJob(int32_t aJobID, int32_t aNewItems) {
    if (aNewItems <= 0 || aJobID <= 0 || aJobID != FNewsgroupID || FolderID() > 0 ||
        FTasks.Has(TNewsTasks::Headers))
        return;
    // A scheduled check counts what the server got, a post from the composer its own article; the
    // tab fetches those headers as its refresh does.
    qCDebug(lcNews) << "newsgroup" << aJobID << "has" << aNewItems << "new articles on the server";
    RefreshNewsgroup();
}

// Reads the rows on show again in the present sort order. A folder goes first; otherwise a
// newsgroup is read, even one without a stored id, which is then sent as 0. With neither shown
// nothing is requested.
void TNNTPPanel::ReloadView() {
    if (const int32_t folder = FolderID(); folder > 0)
        StartTask(TNewsTasks::Headers, ReadFolderHeaders, static_cast<plat::WPARAM>(folder), HeaderOrder());
    else if (FNewsgroupID > 0 || !Address().Newsgroup.isEmpty())
        StartTask(TNewsTasks::Headers, ReadStoredHeaders,
                  static_cast<plat::WPARAM>(std::max(FNewsgroupID, 0)), HeaderOrder());
}

// Gives out the name for a folder being added or renamed, as the message itself carries just an
// id. For a new folder that is the parent's id, for a rename the folder's own. Another id or an
// empty name gives false and leaves aName alone.
bool TNNTPPanel::PendingFolderName(int32_t aFolderID, QString& aName) const {
    const std::lock_guard lock(FLock);
    if (aFolderID != FPendingFolderID || FPendingFolderName.isEmpty())
        return false;
    aName = FPendingFolderName;
    return true;
}

// Null is allowed, so the result of currentItem or itemAt can be passed in without a test.
bool TNNTPPanel::IsUserFolder(const QTreeWidgetItem* aNode) {
    return aNode != nullptr && aNode->data(0, KindRole).toInt() == KindFolder &&
           aNode->data(0, FolderFlagRole).toInt() == TNNTPDBThread::FolderOwn;
}

// Climbs from the node to the top, the node itself included, so the trash folder counts as lying
// in the trash. Null gives false.
bool TNNTPPanel::LiesInTrash(const QTreeWidgetItem* aNode) {
    for (const QTreeWidgetItem* node = aNode; node != nullptr; node = node->parent())
        if (node->data(0, KindRole).toInt() == KindFolder &&
            node->data(0, FolderFlagRole).toInt() == TNNTPDBThread::FolderTrash)
            return true;
    return false;
}

// Cancelling and entering nothing but blanks both give an empty string, and AddFolder takes that
// as nothing to do.
QString TNNTPPanel::AskFolderName() {
    bool ok = false;
    const QString name = QInputDialog::getText(this, Text(TextNewFolderCaption), Text(TextNewFolderLabel),
                                               QLineEdit::Normal, {}, &ok);
    return ok ? name.trimmed() : QString();
}

void TNNTPPanel::AddFolder() {
    QTreeWidgetItem* node = FTree->currentItem();
    const int kind = node != nullptr ? node->data(0, KindRole).toInt() : -1;
    if ((kind != KindFolder && kind != KindLocalFoldersRoot) || FTasks.Has(TNewsTasks::FolderWork))
        return;
    // Read before the dialog opens, because the tree can be rebuilt while it is up and the node
    // would then be gone. The root node stands for parent 0.
    const int32_t parent = kind == KindFolder ? node->data(0, IDRole).toInt() : 0;
    const QString name = AskFolderName();
    if (name.isEmpty())
        return;
    {
        const std::lock_guard lock(FLock);
        FPendingFolderID = parent;
        FPendingFolderName = name;
    }
    qCDebug(lcNews).noquote() << "adds folder" << name << "under" << parent;
    // The name needs its namespace here, since inside the class AddFolder alone means this method.
    // The same holds for the other messages written with NewsMsg.
    StartTask(TNewsTasks::AddFolder, NewsMsg::AddFolder, static_cast<plat::WPARAM>(parent), 0);
}

// Removal has two stages. A folder outside the trash is sent to TrashFolder; one that lies below
// the trash already is sent to DeleteFolder.
void TNNTPPanel::RemoveFolder() {
    QTreeWidgetItem* node = FTree->currentItem();
    if (!IsUserFolder(node) || FTasks.Has(TNewsTasks::FolderWork))
        return;
    const auto id = static_cast<plat::WPARAM>(node->data(0, IDRole).toInt());
    if (LiesInTrash(node->parent()))
        StartTask(TNewsTasks::DeleteFolder, DeleteFolder, id, 0);
    else
        StartTask(TNewsTasks::TrashFolder, TrashFolder, id, 0);
}

// Called after the node's text was edited, so the tree already shows the new name. Whatever the
// outcome, the folders are read again: here when the name is refused, in OnFailed after an error,
// and after FolderRenamed on success.
void TNNTPPanel::RenameFolder(int32_t aFolderID, const QString& aName) {
    const QString name = aName.trimmed();
    if (name.isEmpty() || FTasks.Has(TNewsTasks::FolderWork)) {
        // Nothing to rename to, or a change under way: the stored names stay.
        StartTask(TNewsTasks::LocalFolders, ReadLocalFolders, 0, 0);
        return;
    }
    {
        const std::lock_guard lock(FLock);
        FPendingFolderID = aFolderID;
        FPendingFolderName = name;
    }
    StartTask(TNewsTasks::RenameFolder, NewsMsg::RenameFolder, static_cast<plat::WPARAM>(aFolderID), 0);
}

void TNNTPPanel::EmptyTrash() {
    if (!FTasks.Has(TNewsTasks::FolderWork))
        StartTask(TNewsTasks::EmptyTrash, NewsMsg::EmptyTrash, 0, 0);
}

// Works in local folders only. Articles in the trash or in a folder below it get the message for
// deleting, those elsewhere the one for the trash.
void TNNTPPanel::DeleteArticles() {
    const int32_t folder = FolderID();
    if (folder <= 0 || FTasks.Has(TNewsTasks::FolderWork) || !TakeSelection())
        return;
    StartTask(TNewsTasks::DeleteArticles,
              LiesInTrash(FolderNode(folder)) ? NewsMsg::DeleteArticles : TrashArticles,
              static_cast<plat::WPARAM>(folder), 0);
}

// Also asked for every move of a drag over the tree, so it must not change anything. Dropping onto
// the folder already shown is refused: with folder 3 on show, target 3 gives false and target 5
// gives true.
bool TNNTPPanel::CanMoveSelectionTo(int32_t aFolderID) const {
    if (aFolderID <= 0 || FTasks.Has(TNewsTasks::FolderWork) || FHeaderList == nullptr ||
        FHeaderList->ListSelCount() < 1)
        return false;
    const int32_t shown = FolderID();
    // A newsgroup's articles are copied from the store: the newsgroup must be a stored one.
    return shown > 0 ? shown != aFolderID : FNewsgroupID > 0;
}

// Tests the target again and then fixes the selection. Rows of a folder are moved and rows of a
// newsgroup copied; both use the same task bit, so the answer can be handled in one way.
bool TNNTPPanel::MoveSelectionTo(int32_t aFolderID) {
    if (!CanMoveSelectionTo(aFolderID) || !TakeSelection())
        return false;
    const int32_t shown = FolderID();
    qCDebug(lcNews) << (shown > 0 ? "moves" : "copies") << SelectedArticles().size() << "articles into folder"
                    << aFolderID;
    if (shown > 0)
        StartTask(TNewsTasks::MoveArticles, MoveArticles, static_cast<plat::WPARAM>(shown), aFolderID);
    else
        StartTask(TNewsTasks::MoveArticles, CopyArticles, static_cast<plat::WPARAM>(FNewsgroupID), aFolderID);
    return true;
}

// The iterator starts at the local folders root and runs to the end of the tree. The kind is
// compared as well because ids are kept per kind, and the root itself has the id 0.
QTreeWidgetItem* TNNTPPanel::FolderNode(int32_t aFolderID) const {
    if (FLocalFoldersRoot == nullptr)
        return nullptr;
    for (QTreeWidgetItemIterator it(FLocalFoldersRoot); *it != nullptr; ++it)
        if ((*it)->data(0, KindRole).toInt() == KindFolder && (*it)->data(0, IDRole).toInt() == aFolderID)
            return *it;
    return nullptr;
}

// A parent of 0 or less means the root. Moving a folder to the parent it already has is refused.
// The last loop climbs from the target: with folder 6 inside folder 4, moving 4 under 6 goes from
// 6 to 4, meets the folder itself and gives false.
bool TNNTPPanel::CanMoveFolderTo(int32_t aFolderID, int32_t aParentID) const {
    const QTreeWidgetItem* folder = FolderNode(aFolderID);
    const QTreeWidgetItem* target = aParentID > 0 ? FolderNode(aParentID) : FLocalFoldersRoot;
    if (!IsUserFolder(folder) || target == nullptr || folder->parent() == target ||
        FTasks.Has(TNewsTasks::FolderWork))
        return false;
    // Neither onto itself nor below itself.
    for (const QTreeWidgetItem* node = target; node != nullptr; node = node->parent())
        if (node == folder)
            return false;
    return true;
}

// The tree is not touched here. The node shows up in its new place when the answer FolderMoved
// leads to a new read of the folders.
bool TNNTPPanel::MoveFolder(int32_t aFolderID, int32_t aParentID) {
    if (!CanMoveFolderTo(aFolderID, aParentID))
        return false;
    qCDebug(lcNews) << "moves folder" << aFolderID << "under" << std::max(aParentID, 0);
    StartTask(TNewsTasks::MoveFolder, NewsMsg::MoveFolder, static_cast<plat::WPARAM>(aFolderID),
              std::max(aParentID, 0));
    return true;
}

// exec returns when the drag is over, and the drop is handled in eventFilter meanwhile. The node
// is not used after that call, since a drop may lead to a rebuilt tree. The drag object takes over
// the mime data.
void TNNTPPanel::StartFolderDrag(QTreeWidgetItem* aNode) {
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(FolderMime), QByteArray::number(aNode->data(0, IDRole).toInt()));
    auto* drag = new QDrag(FTree);
    drag->setMimeData(mime);
    qCDebug(lcNews) << "folder" << aNode->data(0, IDRole).toInt() << "dragged";
    drag->exec(Qt::MoveAction);
}

// The table pairs each answer with the task it ends and says whether the folder tree changed. A
// change to the folders makes the tabs read tree and rows, one to articles just the rows. A new
// kind of folder work needs a line here and a case in Answer.
void TNNTPPanel::OnFolderWorkDone(plat::UINT aAnswer, int32_t aFolderID) {
    struct TDone {
        plat::UINT Answer;
        uint32_t Task;
        bool FoldersChanged;
    };
    static constexpr TDone Dones[] = {
        {FolderAdded, TNewsTasks::AddFolder, true},
        {FolderDeleted, TNewsTasks::DeleteFolder, true},
        {FolderTrashed, TNewsTasks::TrashFolder, true},
        {FolderRenamed, TNewsTasks::RenameFolder, true},
        {FolderMoved, TNewsTasks::MoveFolder, true},
        {TrashEmptied, TNewsTasks::EmptyTrash, true},
        {ArticlesDeleted, TNewsTasks::DeleteArticles, false},
        {ArticlesMoved, TNewsTasks::MoveArticles, false},
    };
    const auto done = std::ranges::find(Dones, aAnswer, &TDone::Answer);
    if (done == std::end(Dones))
        return;
    qCDebug(lcNews) << "local folder change" << (aAnswer - Base) << "done for folder" << aFolderID;
    ClearTask(done->Task);
    const bool headersOnly = !done->FoldersChanged;
    ForEveryNewsTab([headersOnly](TNNTPPanel& aTab) { aTab.UpdateLocalFolders(headersOnly); });
}

// The folders are asked for before the rows. If the folder shown is gone, OnLocalFoldersRead
// notices it and empties the view.
void TNNTPPanel::UpdateLocalFolders(bool aUpdateHeadersOnly) {
    if (!aUpdateHeadersOnly)
        StartTask(TNewsTasks::LocalFolders, ReadLocalFolders, 0, 0);
    if (FolderID() > 0)
        ReloadView();
}

void TNNTPPanel::UpdateArtFlags() {
    StartTask(TNewsTasks::Labels, ReadLabels, 0, 0);
}

void TNNTPPanel::UpdateSignatures() {
    StartTask(TNewsTasks::Signatures, ReadSignatures, 0, 0);
}

// Reaches the news tabs in the same window. findChildren does not return the object it is called
// on, so a panel that is itself the window would miss its own call without the append.
void TNNTPPanel::ForEveryNewsTab(const std::function<void(TNNTPPanel&)>& aCall) {
    QList<TNNTPPanel*> tabs = window()->findChildren<TNNTPPanel*>();
    if (!tabs.contains(this))
        tabs.append(this);
    for (TNNTPPanel* tab : tabs)
        aCall(*tab);
}

// Both actions are offered because the drop decides between them: rows of a folder are moved, rows
// of a newsgroup copied.
void TNNTPPanel::StartHeaderDrag() {
    if (FHeaderList->ListSelCount() < 1)
        return;
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(ArticlesMime), QByteArray::number(FolderID()));
    auto* drag = new QDrag(FHeaderList->List());
    drag->setMimeData(mime);
    qCDebug(lcNews) << "header rows dragged";
    drag->exec(Qt::MoveAction | Qt::CopyAction);
}

// Makes drags out of the mouse events of the two viewports and answers drags over the tree.
// Returning true keeps an event from the widget; the rest goes on to the base class, so clicks and
// selection work as usual.
bool TNNTPPanel::eventFilter(QObject* aWatched, QEvent* aEvent) {
    try {
        if (FHeaderList != nullptr && aWatched == FHeaderList->List()->viewport()) {
            // The cast is made for any event that arrives here, but the pointer is read just after
            // the event type was tested. The type test has to stay first in both conditions.
            const auto* mouse = static_cast<QMouseEvent*>(aEvent);
            if (aEvent->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
                FDragStart = mouse->position().toPoint();
            else if (aEvent->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton) != 0 &&
                     (mouse->position().toPoint() - FDragStart).manhattanLength() >=
                         QApplication::startDragDistance())
                StartHeaderDrag();
        } else if (FTree != nullptr && aWatched == FTree->viewport() &&
                   (aEvent->type() == QEvent::MouseButtonPress || aEvent->type() == QEvent::MouseMove)) {
            // A user folder dragged to another place of the tree.
            const auto* mouse = static_cast<QMouseEvent*>(aEvent);
            const QPoint at = mouse->position().toPoint();
            if (aEvent->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
                FTreeDragStart = at;
                QTreeWidgetItem* node = FTree->itemAt(at);
                // The id is kept instead of the node, because the tree may be rebuilt between the
                // press and the move. 0 means that the press was not on a user folder and no drag
                // can follow.
                FTreeDragFolderID = IsUserFolder(node) ? node->data(0, IDRole).toInt() : 0;
            } else if (aEvent->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton) != 0 &&
                       FTreeDragFolderID > 0 &&
                       (at - FTreeDragStart).manhattanLength() >= QApplication::startDragDistance()) {
                // Setting the id back to 0 lets one press start one drag, however many moves
                // follow. FolderNode gives null if the folder has gone in the meantime.
                if (QTreeWidgetItem* node = FolderNode(std::exchange(FTreeDragFolderID, 0)))
                    StartFolderDrag(node);
                return true;
            }
        } else if (FTree != nullptr && aWatched == FTree->viewport() &&
                   (aEvent->type() == QEvent::DragEnter || aEvent->type() == QEvent::DragMove ||
                    aEvent->type() == QEvent::Drop)) {
            auto* drop = static_cast<QDropEvent*>(aEvent);
            QTreeWidgetItem* target = FTree->itemAt(drop->position().toPoint());
            if (drop->mimeData()->hasFormat(QString::fromLatin1(FolderMime))) {
                const int32_t dragged = drop->mimeData()->data(QString::fromLatin1(FolderMime)).toInt();
                const int kind = target != nullptr ? target->data(0, KindRole).toInt() : -1;
                // A folder gives its own id and the root gives 0, which is a valid parent. So -1
                // marks a place that cannot take a folder, and the test below is for 0 or more.
                const int32_t parent = kind == KindFolder             ? target->data(0, IDRole).toInt()
                                       : kind == KindLocalFoldersRoot ? 0
                                                                      : -1;
                // Entering is accepted wherever the pointer is: Qt sends no further moves to a
                // widget that refused the enter event. Each move then decides by the node under
                // it.
                if (aEvent->type() == QEvent::DragEnter) {
                    drop->acceptProposedAction();
                } else if (parent >= 0 && CanMoveFolderTo(dragged, parent)) {
                    drop->setDropAction(Qt::MoveAction);
                    drop->accept();
                    if (aEvent->type() == QEvent::Drop)
                        static_cast<void>(MoveFolder(dragged, parent));
                } else {
                    drop->ignore();
                }
                return true;
            }
            // Anything that is not a folder gives 0, which CanMoveSelectionTo refuses, so rows
            // cannot be dropped on the root or on a newsgroup.
            const int32_t folder = target != nullptr && target->data(0, KindRole).toInt() == KindFolder
                                       ? target->data(0, IDRole).toInt()
                                       : 0;
            const bool ours = drop->mimeData()->hasFormat(QString::fromLatin1(ArticlesMime));
            if (aEvent->type() == QEvent::DragEnter && ours) {
                drop->acceptProposedAction();
            } else if (ours && CanMoveSelectionTo(folder)) {
                // Set explicitly so that the cursor and the result of the drag match what
                // MoveSelectionTo does, whatever action was proposed.
                drop->setDropAction(FolderID() > 0 ? Qt::MoveAction : Qt::CopyAction);
                drop->accept();
                if (aEvent->type() == QEvent::Drop)
                    static_cast<void>(MoveSelectionTo(folder));
            } else {
                drop->ignore();
            }
            // Drags from elsewhere end here as well, refused above, so the tree's own drop code
            // does not get to see them.
            return true;
        }
    } catch (...) {
        plat::LogSwallowedError(lcNews());
    }
    return TTabContentsPanel::eventFilter(aWatched, aEvent);
}

// The counterpart of SaveLabels: the message carries no data, so the labels to be written are
// fetched from here as a copy.
TArticlesFlagsCfgArray TNNTPPanel::LabelsToSave() const {
    const std::lock_guard lock(FLock);
    return FLabelsToSave;
}

// FLabels stays as it is for now. It changes when LabelsSaved makes the tabs read the labels
// again, so a failed save leaves the rows with the labels they had.
void TNNTPPanel::SaveLabels(const TArticlesFlagsCfgArray& aLabels) {
    {
        const std::lock_guard lock(FLock);
        FLabelsToSave = aLabels;
    }
    StartTask(TNewsTasks::SaveLabels, NewsMsg::SaveLabels, 0, 0);
}

// Fills the waiting copy; FSignatures, which the settings dialog is given, takes it over when
// Answer handles SignaturesRead.
void TNNTPPanel::SetSignatures(const TSignatureInfoArray& aSignatures) {
    const std::lock_guard lock(FLock);
    FIncomingSignatures = aSignatures;
}

TSignatureInfoArray TNNTPPanel::SignaturesToSave() const {
    const std::lock_guard lock(FLock);
    return FSignaturesToSave;
}

// The whole array is handed over, with the entries marked as deleted still in it. It has to be in
// place before the message goes out, since the message says no more than that there is something
// to save.
void TNNTPPanel::SaveSignatures(const TSignatureInfoArray& aSignatures) {
    {
        const std::lock_guard lock(FLock);
        FSignaturesToSave = aSignatures;
    }
    StartTask(TNewsTasks::SaveSignatures, NewsMsg::SaveSignatures, 0, 0);
}
