/*
 * Builds the feeds tab, a tree of folders and subscriptions beside an item list and an item page,
 * and keeps the three in step. A user command becomes a Request, which counts a pending task and
 * posts a message to the worker thread; the answer comes back through HandleMessage, which ends
 * the task and refreshes what changed. Bulk data does not travel in the messages: it is handed
 * over through setters and getters, each under its own lock. The selected IDs decide whether an
 * arriving list or page is still wanted, so they must be set before the request goes out.
 * CreateObjects has to run before there is anything to show, and DestroyObjects stops the worker
 * before the page is taken down.
 */
#include "feeds/FeedPanel.h"

#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "broker/stores/HubFeeds.h"
#include "core/MailValueHelpers.h"
#include "engine/document/DocumentHubLink.h"
#include "engine/view/DocPanel.h"
#include "feeds/FeedConfigDlg.h"
#include "feeds/FeedEditorForm.h"
#include "feeds/FeedLabelPicture.h"
#include "feeds/FeedMessages.h"
#include "feeds/FeedPageSanitizer.h"
#include "feeds/FeedThread.h"
#include "feeds/FeedsLog.h"
#include "i18n/TranslationsEx.h"
#include "mail/dialogs/LabelPictures.h"
#include "mail/lists/MessageEnumerator.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "shell/BrowserTabPage.h"
#include "shell/PageKinds.h"
#include "shell/PanelIconSource.h"
#include "ui/Colors.h"
#include "ui/DialogTexts.h"

using namespace Qt::StringLiterals;

namespace {

// These roles are the tree's only link back to the folder data: BuildTree writes them into column
// 0, and NodeKind, NodeID and the delegate read them. UnreadRole is set on subscriptions alone; on
// a folder the missing value reads as 0.
constexpr int IDRole = Qt::UserRole;
constexpr int KindRole = Qt::UserRole + 1;
constexpr int UnreadRole = Qt::UserRole + 2;
constexpr int IconSize = 16;
// A new subscription is updated every half hour until the user says otherwise.
constexpr uint32_t NewFeedMinutes = 30;
// Passed to ToggleFlag in the place of a label's index, so that the read mark and the labels
// travel through the same request.
constexpr plat::UINT ReadMarkTag = static_cast<plat::UINT>(ReadMarkFlagIndex);

// The command buttons of the left pane, in order.
enum TButton : uint8_t {
    // The values index both FButtons and ButtonRows, so a new command needs its row at the same
    // position in the table. They also give the place in the pane: AddFolderBtn is 4, which
    // CreateObjects puts at 6 + 4 * 26 = 110 pixels.
    AddFeedBtn,
    RemoveFeedBtn,
    EditFeedBtn,
    ConfigBtn,
    AddFolderBtn,
    RemoveFolderBtn,
    EditFolderBtn,
    RemoveItemBtn
};
// Name becomes the button's object name, Hint the number of its translated tooltip with English as
// the text that goes with it, and Icon the number that LoadImages asks the icon source for.
struct TButtonRow {
    const char* Name;
    int32_t Hint;
    const char* English;
    int32_t Icon;
};
constexpr TButtonRow ButtonRows[] = {
    {"AddFeedBtn", 1159, "Add feed", 9},        {"RemoveFeedBtn", 1160, "Remove feed", 181},
    {"EditFeedBtn", 1161, "Edit feed", 71},     {"ConfigBtn", 1155, "Configuration", 41},
    {"AddFolderBtn", 1156, "Add folder", 10},   {"RemoveFolderBtn", 1157, "Remove folder", 184},
    {"EditFolderBtn", 1162, "Edit folder", 73}, {"RemoveItemBtn", 1163, "Remove item", 182}};

// The position in ErrorRows is the error code less one, and the text numbers do not follow that
// order. Code 3 reads row 2 and gives text 433, while code 2 gives 434, so rows must not be sorted
// by their number.
struct TErrorRow {
    int32_t Text;
    const char* English;
};
constexpr TErrorRow ErrorRows[] = {{432, "There was an error loading the feed subscriptions."},
                                   {434, "There was an error deleting the feed subscription."},
                                   {433, "There was an error deleting the folder."},
                                   {436, "There was an error creating the new folder."},
                                   {437, "There was an error editing the folder."},
                                   {438, "There was an error loading the feed items."},
                                   {439, "There was an error loading the feed item content."},
                                   {440, "There was an error changing the labels."},
                                   {442, "There was an error saving the labels."},
                                   {441, "There was an error loading the labels."},
                                   {443, "There was an error moving the folder."},
                                   {444, "There was an error moving the subscription."},
                                   {445, "There was an error deleting the feed item."},
                                   {446, "There was an error exporting the feeds."},
                                   {447, "There was an error importing the feeds."}};

// Draws a subscription's unread count, in bold, after its name.
class TUnreadDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The standard painting comes first and draws icon, name and selection; the count is then
    // added on top of it. Folders and subscriptions with nothing unread leave after that first
    // step.
    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override {
        QStyledItemDelegate::paint(aPainter, aOption, aIndex);
        const int unread = aIndex.data(UnreadRole).toInt();
        if (aIndex.data(KindRole).toInt() != TFeedPanel::SubscriptionNode || unread <= 0)
            return;
        // The view's option arrives without the item's own text and font, so a copy is filled in
        // by initStyleOption before the name can be measured.
        QStyleOptionViewItem option = aOption;
        initStyleOption(&option, aIndex);
        const QRect text =
            option.widget->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
        QFont bold = option.font;
        bold.setBold(true);
        // The view uses one painter for the rows it draws, so the bold font and the pen must be
        // undone or they would carry over into the next row.
        aPainter->save();
        aPainter->setFont(bold);
        aPainter->setPen(option.palette.color(QPalette::Text));
        // The name is measured with the normal font because that is how the base class drew it;
        // bold applies to the count alone. With the text area starting at 20 and a name 80 pixels
        // wide, the count starts at 20 + 80 + 9 = 109.
        const int left = text.left() + option.fontMetrics.horizontalAdvance(option.text) + 9;
        aPainter->drawText(
            QRect(left, option.rect.top(), option.rect.right() - left, option.rect.height() - 1),
            Qt::AlignVCenter | Qt::AlignLeft, u'(' + QString::number(unread) + u')');
        aPainter->restore();
    }
};

// Shorthand for the dialog texts: a translation number together with its English wording.
QString Text(int32_t aIndex, const char* aEnglish) {
    return DialogText(aIndex, aEnglish);
}

QToolButton* NewButton(QWidget* aParent, const char* aName) {
    auto* button = new QToolButton(aParent);
    button->setObjectName(QString::fromLatin1(aName));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(23, 22);
    return button;
}

} // namespace

// The receiver exists from here on, so Handle has a window to give to the worker later. The labels
// get their initial values too, since the list can ask for row pictures before the stored labels
// have been loaded.
TFeedPanel::TFeedPanel(QWidget* aParent)
    : TTabContentsPanel(aParent), FReceiver(std::make_unique<plat::TMessageReceiver>(
                                      [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
                                          return HandleMessage(aMsg, aWParam, aLParam);
                                      })) {
    setObjectName(u"FeedPanel"_s);
    InitArticlesFlagsCfgArray(FArtFlags);
}

// DestroyObjects may have run already when the tab was closed; a second run finds the thread and
// the page null and has nothing left to do.
TFeedPanel::~TFeedPanel() {
    DestroyObjects();
}

plat::HWND TFeedPanel::Handle() const {
    return FReceiver != nullptr ? FReceiver->Handle() : 0;
}

// The order matters: stored sizes are read first, then the widgets are built, then captions and
// sizes are applied, and the worker starts last, because its first answer leads to requests that
// clear the list and the page. Without a hub the panel is still built, but no thread exists and
// every Request is refused.
void TFeedPanel::CreateObjects() {
    TTabContentsPanel::CreateObjects();
    THubAccess* hub = DownloadManager();
    if (hub != nullptr) {
        const THubSettingValues values = hub->Settings().Values();
        // Just two layouts exist, so any stored value other than 1 falls back to 0, the list
        // beside the page.
        FPanelArrangement = values.FeedPanelArrangement == 1 ? 1 : 0;
        FFeedSelectorWidth = values.FeedSelectorWidth;
        FEnumeratorWidth = values.FeedEnumeratorWidth;
        FEnumeratorHeight = values.FeedEnumeratorHeight;
        FEnumeratorDateWidth = values.FeedEnumeratorDateWidth;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FMainSplitter = new QSplitter(Qt::Horizontal, this);
    FMainSplitter->setObjectName(u"GripSplitter1"_s);
    FMainSplitter->setHandleWidth(5);
    FMainSplitter->setChildrenCollapsible(false);
    layout->addWidget(FMainSplitter);

    FFeedSelectorPnl = new QWidget(FMainSplitter);
    FFeedSelectorPnl->setObjectName(u"FeedSelectorPnl"_s);
    auto* left = new QVBoxLayout(FFeedSelectorPnl);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    auto* buttonPanel = new QWidget(FFeedSelectorPnl);
    buttonPanel->setFixedHeight(28);
    for (size_t i = 0; i < FButtons.size(); ++i) {
        QToolButton* button = NewButton(buttonPanel, ButtonRows[i].Name);
        button->move(6 + static_cast<int>(i) * 26, 3);
        // Buttons start disabled; UpdateButtons enables them according to the selected node.
        button->setEnabled(false);
        FButtons[i] = button;
    }
    connect(FButtons[AddFeedBtn], &QToolButton::clicked, this, [this] { AddFeed(); });
    connect(FButtons[EditFeedBtn], &QToolButton::clicked, this, [this] { EditFeed(); });
    connect(FButtons[RemoveFeedBtn], &QToolButton::clicked, this, [this] { RemoveFeed(); });
    connect(FButtons[ConfigBtn], &QToolButton::clicked, this, [this] { ShowConfigMenu(); });
    connect(FButtons[AddFolderBtn], &QToolButton::clicked, this, [this] { AddFolder(); });
    connect(FButtons[RemoveFolderBtn], &QToolButton::clicked, this, [this] { RemoveFolder(); });
    connect(FButtons[EditFolderBtn], &QToolButton::clicked, this, [this] { EditFolder(); });
    connect(FButtons[RemoveItemBtn], &QToolButton::clicked, this, [this] { RemoveItems(); });
    left->addWidget(buttonPanel);
    FFeedSelector = new QTreeWidget(FFeedSelectorPnl);
    FFeedSelector->setObjectName(u"FeedSelector"_s);
    FFeedSelector->setHeaderHidden(true);
    FFeedSelector->setItemDelegate(new TUnreadDelegate(FFeedSelector));
    FFeedSelector->setFrameShape(QFrame::NoFrame);
    FFeedSelector->setContextMenuPolicy(Qt::CustomContextMenu);
    // Folders and subscriptions move by dragging; the drop is the tab's, never the tree's own move.
    FFeedSelector->setDragEnabled(true);
    FFeedSelector->setAcceptDrops(true);
    FFeedSelector->setDragDropMode(QAbstractItemView::DragDrop);
    FFeedSelector->setDefaultDropAction(Qt::MoveAction);
    // An item view receives its drag events on the viewport, so the filter has to sit there and
    // not on the tree itself.
    FFeedSelector->viewport()->installEventFilter(this);
    // BuildTree clears the tree and selects the root, and both change the current item. Without
    // the flag each rebuild would run the selection logic on a half-built tree.
    connect(FFeedSelector, &QTreeWidget::currentItemChanged, this, [this] {
        if (!FBuildingTree)
            TreeSelectionChanged();
    });
    // The root has no parent, which is how it is told from the other folders; a double click
    // leaves it alone.
    connect(FFeedSelector, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* aNode) {
        if (NodeKind(aNode) == FolderNode && aNode->parent() != nullptr)
            EditFolder();
    });
    left->addWidget(FFeedSelector);

    FContentsSplitter = new QSplitter(FMainSplitter);
    FContentsSplitter->setObjectName(u"GripSplitter2"_s);
    FContentsSplitter->setHandleWidth(5);
    FContentsSplitter->setChildrenCollapsible(false);
    FEnumeratorPanel = new QWidget(FContentsSplitter);
    auto* enumerator = new QVBoxLayout(FEnumeratorPanel);
    enumerator->setContentsMargins(0, 0, 0, 0);
    enumerator->setSpacing(0);
    auto* layoutButtons = new QWidget(FEnumeratorPanel);
    layoutButtons->setFixedHeight(28);
    FLayoutLeftBtn = NewButton(layoutButtons, "LayoutLeftBtn");
    FLayoutLeftBtn->move(6, 3);
    FLayoutTopBtn = NewButton(layoutButtons, "LayoutTopBtn");
    FLayoutTopBtn->move(32, 3);
    for (QToolButton* button : {FLayoutLeftBtn, FLayoutTopBtn}) {
        button->setCheckable(true);
        connect(button, &QToolButton::clicked, this, [this, button] {
            const int32_t arrangement = button == FLayoutTopBtn ? 1 : 0;
            if (arrangement != FPanelArrangement) {
                qCDebug(lcFeeds) << "the layout buttons chose layout" << arrangement;
                FPanelArrangement = arrangement;
                // Raised before SaveLayout, which returns at once when nothing is marked as
                // changed.
                FConfigChanged = true;
                ArrangePanels();
                SaveLayout();
            }
            // Runs even when the layout did not change. A click flips a checkable button by
            // itself, so pressing the layout already in force would leave its button unchecked;
            // ArrangePanels ends in UpdateButtons, which sets both check marks from
            // FPanelArrangement again.
            ArrangePanels();
        });
    }
    FLoadExternalBtn = NewButton(layoutButtons, "LoadExternalBtn");
    FLoadExternalBtn->move(58, 3);
    FLoadExternalBtn->setEnabled(false);
    connect(FLoadExternalBtn, &QToolButton::clicked, this, [this] { LoadExternalResources(); });
    enumerator->addWidget(layoutButtons);
    FMessageEnumerator = new TMessageEnumerator(FEnumeratorPanel);
    FMessageEnumerator->setObjectName(u"FeedItemList"_s);
    FMessageEnumerator->AfterCreation();
    FMessageEnumerator->SetDateWidth(FEnumeratorDateWidth);
    // The newest items first.
    FMessageEnumerator->SortOrder().SetDate(THeaderOrder::Down);
    // The list holds no rows of its own and asks for each one here by index. An index beyond the
    // items, as can happen while the list is being replaced, gives a blank row.
    FMessageEnumerator->OnListDataGet = [this](int aIndex) {
        TMessageRow row;
        // The labels are copied before the item lock is taken, so the label lock and the item lock
        // are not held at the same time.
        const TArticlesFlagsCfgArray labels = Labels();
        const std::lock_guard lock(FItemListLock);
        if (aIndex >= 0 && aIndex < static_cast<int>(FFeedItemList.size())) {
            const TStoredFeedItem& item = FFeedItemList[static_cast<size_t>(aIndex)];
            row.Subject = item.Title;
            // The mail list's sender column carries the item's description here; UpdateTranslation
            // captions the column to match.
            row.From = item.Description;
            row.Date = item.Date;
            row.Flags = static_cast<uint32_t>(item.Flags);
            row.Picture = FeedLabelPicture(row.Flags, labels);
        }
        return row;
    };
    // The panel does not sort the rows itself. A header click asks for the items again, and
    // RequestItems sends the list's new order along.
    FMessageEnumerator->OnHeaderClick = [this] { RequestItems(); };
    // ArrangePanels sets the date width as well, so changes made while it runs are not taken for
    // the user's. The new width is only marked here and is written by the next SaveLayout.
    FMessageEnumerator->OnDateResize = [this] {
        if (!FArrangingPanels && FMessageEnumerator->DateWidth() != FEnumeratorDateWidth) {
            FEnumeratorDateWidth = FMessageEnumerator->DateWidth();
            FConfigChanged = true;
        }
    };
    // Both are watched because the events split: key presses reach the list widget, mouse releases
    // reach its viewport.
    FMessageEnumerator->List()->installEventFilter(this);
    FMessageEnumerator->List()->viewport()->installEventFilter(this);
    enumerator->addWidget(FMessageEnumerator);

    FResultPanel = new THTMLDocPanel(FContentsSplitter);
    FResultPanel->setObjectName(u"FeedItemPage"_s);
    // The page gets a hub link only when the hub is the download manager itself; otherwise
    // FHubLink stays null. The link is owned here and must outlive the page that uses it.
    if (auto* manager = dynamic_cast<TDownloadManager*>(hub)) {
        FHubLink = std::make_unique<TDocumentHubLink>(*manager);
        FResultPanel->SetHub(FHubLink.get());
    }
    THTMLDocPanel::TConfig config = FResultPanel->Config();
    // A link of an item opens in a web tab of its own; the item stays.
    config.InsideBrowserTab = false;
    FResultPanel->SetConfig(config);
    // The address is tested again at the moment of the click, independently of what the sanitizer
    // left in the page. Nothing opens when the panel does not sit in a browser tab page or when
    // the tab is on its way out.
    auto openLink = [this](const QString& aURI) {
        auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
        if (page != nullptr && TFeedPageSanitizer::IsSafeLink(aURI) && !WaitingDestruction())
            static_cast<void>(page->RequestNewTab_Web(PageType::HTTP, aURI, {}, {}, false, false, false));
    };
    FResultPanel->Events().OnOpenNewTab = openLink;
    FResultPanel->Events().OnOpenBackgroundTab = openLink;
    FResultPanel->Events().Text = [](int32_t aIndex) { return GlobalTranslations().GetItem(aIndex); };

    FMainSplitter->addWidget(FFeedSelectorPnl);
    FMainSplitter->addWidget(FContentsSplitter);
    // Only the page grows with the window; the tree and the list keep their sizes.
    FMainSplitter->setStretchFactor(0, 0);
    FMainSplitter->setStretchFactor(1, 1);
    FContentsSplitter->setStretchFactor(0, 0);
    FContentsSplitter->setStretchFactor(1, 1);
    // The width is noted and marked as changed but not saved on each step of the drag; SaveLayout
    // writes it on the next layout switch or when the tab goes.
    connect(FMainSplitter, &QSplitter::splitterMoved, this, [this] {
        if (!FArrangingPanels && FFeedSelectorPnl->width() != FFeedSelectorWidth) {
            FFeedSelectorWidth = FFeedSelectorPnl->width();
            FConfigChanged = true;
        }
    });
    connect(FContentsSplitter, &QSplitter::splitterMoved, this, [this] {
        if (FArrangingPanels)
            return;
        // One splitter serves both layouts, so the moved handle means a width in layout 0 and a
        // height in layout 1. Keeping two values lets each layout return to its own size after a
        // switch.
        int32_t& value = FPanelArrangement == 0 ? FEnumeratorWidth : FEnumeratorHeight;
        const int size = FPanelArrangement == 0 ? FEnumeratorPanel->width() : FEnumeratorPanel->height();
        if (size != value) {
            value = size;
            FConfigChanged = true;
        }
    });

    FConfigPop = new QMenu(this);
    FConfigPop->setObjectName(u"ConfigPop"_s);
    QAction* exportItem = FConfigPop->addAction(Text(114, "Export feed subscriptions"));
    exportItem->setObjectName(u"ExportMI"_s);
    connect(exportItem, &QAction::triggered, this, [this] { ExportFeeds(); });
    QAction* importItem = FConfigPop->addAction(Text(115, "Import feed subscriptions"));
    importItem->setObjectName(u"ImportMI"_s);
    connect(importItem, &QAction::triggered, this, [this] { ImportFeeds(); });
    FConfigPop->addSeparator();
    QAction* settingsItem = FConfigPop->addAction(Text(116, "Configuration"));
    settingsItem->setObjectName(u"ConfigurationMI"_s);
    connect(settingsItem, &QAction::triggered, this, [this] { EditSettings(); });

    // The menu is made anew for each request, with only the commands that fit the current node.
    // The commands work on the tree's current node and not on aPoint, which serves to place the
    // menu.
    connect(FFeedSelector, &QWidget::customContextMenuRequested, this, [this](const QPoint& aPoint) {
        QMenu menu(this);
        const QTreeWidgetItem* node = SelectedNode();
        const bool folder = NodeKind(node) == FolderNode;
        const bool notRoot = folder && node->parent() != nullptr;
        if (folder)
            connect(menu.addAction(Text(1156, "Add folder")), &QAction::triggered, this,
                    [this] { AddFolder(); });
        if (notRoot) {
            connect(menu.addAction(Text(1157, "Remove folder")), &QAction::triggered, this,
                    [this] { RemoveFolder(); });
            connect(menu.addAction(Text(1162, "Edit folder")), &QAction::triggered, this,
                    [this] { EditFolder(); });
        }
        // Feeds need a folder with an ID of 0 or more, whereas a folder can be added under any
        // folder node. For a root with the ID -1 the menu would offer the folder command alone;
        // UpdateButtons follows the same rule.
        if (folder && FSelectedFolderID >= 0) {
            menu.addSeparator();
            connect(menu.addAction(Text(1159, "Add feed")), &QAction::triggered, this, [this] { AddFeed(); });
        }
        if (NodeKind(node) == SubscriptionNode) {
            connect(menu.addAction(Text(1160, "Remove feed")), &QAction::triggered, this,
                    [this] { RemoveFeed(); });
            connect(menu.addAction(Text(1161, "Edit feed")), &QAction::triggered, this,
                    [this] { EditFeed(); });
        }
        if (!menu.isEmpty())
            menu.exec(FFeedSelector->viewport()->mapToGlobal(aPoint));
    });

    UpdateTranslation();
    ArrangePanels();
    if (hub != nullptr) {
        // The thread receives the receiver's handle to send its answers to, the panel itself to
        // exchange data with, and a folder name already translated here.
        FThread = std::make_unique<TFeedThread>(&hub->Feeds(), this, Handle(),
                                                Text(460, "Imported feed subscriptions"));
        FThread->Start();
    }
    UpdateButtons();
}

// The layout is saved only when a worker was running, and before it stops. Clearing FThread also
// makes any later Request return false, and clearing FResultPanel makes ShowItemPage and ClearPage
// do nothing.
void TFeedPanel::DestroyObjects() {
    if (FThread != nullptr) {
        SaveLayout();
        FThread->Stop();
        FThread.reset();
    }
    // The item's page and its documents go before the hub link they report to: a document
    // retired later still reached the freed link when the tab closed.
    delete FResultPanel;
    FResultPanel = nullptr;
    FHubLink.reset();
}

// May run before CreateObjects, hence the null tests on the buttons. Without an icon source
// everything keeps the icons it has.
void TFeedPanel::LoadImages() {
    TTabContentsPanel::LoadImages();
    const TPanelIconSource* source = CurrentIconSource();
    if (source == nullptr)
        return;
    const auto background = static_cast<uint32_t>(ColorToRGB(clBtnFace));
    // An icon number the source cannot load gives an empty icon, so a button shows none rather
    // than a stale one.
    auto iconOf = [&](int32_t aNumber) {
        QImage image;
        return source->LoadIcon(aNumber, IconSize, background, image) ? QIcon(QPixmap::fromImage(image))
                                                                      : QIcon();
    };
    for (size_t i = 0; i < FButtons.size(); ++i)
        if (FButtons[i] != nullptr)
            FButtons[i]->setIcon(iconOf(ButtonRows[i].Icon));
    // One test covers all three buttons, since CreateObjects makes them together.
    if (FLayoutLeftBtn != nullptr) {
        FLayoutLeftBtn->setIcon(iconOf(138));
        FLayoutTopBtn->setIcon(iconOf(140));
        FLoadExternalBtn->setIcon(iconOf(141));
    }
    // These are kept for later use: BuildTree gives the folder and feed icons to the nodes it
    // makes, and ShowLabelMenu uses the read icon. Nodes already in the tree keep their old icons
    // until the next rebuild.
    FReadIcon = iconOf(82);
    FFolderIcon = iconOf(111);
    FFeedIcon = iconOf(83);
}

void TFeedPanel::UpdateTranslation() {
    for (size_t i = 0; i < FButtons.size(); ++i)
        if (FButtons[i] != nullptr)
            FButtons[i]->setToolTip(Text(ButtonRows[i].Hint, ButtonRows[i].English));
    if (FLayoutLeftBtn != nullptr) {
        FLayoutLeftBtn->setToolTip(Text(82, "Vertical layout"));
        FLayoutTopBtn->setToolTip(Text(83, "Horizontal layout"));
        FLoadExternalBtn->setToolTip(Text(1171, "Download external resources"));
    }
    if (FMessageEnumerator != nullptr)
        FMessageEnumerator->SetHeaderCaptions(Text(113, "Title"), Text(88, "Description"), QString(),
                                              Text(99, "Date"));
}

// Only a subscription names the tab; for a folder, or with nothing selected, the caption is empty.
QString TFeedPanel::TabCaption(int32_t /*aPageID*/) const {
    const QTreeWidgetItem* node = SelectedNode();
    return NodeKind(node) == SubscriptionNode ? node->text(0) : QString();
}

void TFeedPanel::SetNextCompFocused() {
    if (FFeedSelector != nullptr && isVisible())
        FFeedSelector->setFocus();
    UpdateButtons();
}

// ---- Tasks ----

bool TFeedPanel::TaskPending(int aTask) const {
    const std::lock_guard lock(FTasksLock);
    return aTask >= 0 && aTask < static_cast<int>(FTasks.size()) && FTasks[static_cast<size_t>(aTask)] > 0;
}

// The count goes up before the post, because the answer could otherwise be handled before the task
// was counted and the panel would stay busy. A refused post takes the count back. The lock is
// released each time before RefreshBusyState, which takes it again through TaskPending. False
// means that no answer will come.
bool TFeedPanel::Request(int aTask, plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    if (FThread == nullptr)
        return false;
    {
        const std::lock_guard lock(FTasksLock);
        ++FTasks[static_cast<size_t>(aTask)];
    }
    const bool posted = FThread->Post(aMsg, aWParam, aLParam);
    if (!posted) {
        const std::lock_guard lock(FTasksLock);
        --FTasks[static_cast<size_t>(aTask)];
    }
    RefreshBusyState();
    return posted;
}

// Ends one task of the kind, not all of them: with two item lists under way the count goes from 2
// to 1 and the panel stays busy. A count never falls below 0, and a number outside the table,
// which an error code may lead to, changes no count but still refreshes the status.
void TFeedPanel::TaskDone(int aTask) {
    if (aTask >= 0 && aTask < static_cast<int>(FTasks.size())) {
        const std::lock_guard lock(FTasksLock);
        int& count = FTasks[static_cast<size_t>(aTask)];
        count = std::max(count - 1, 0);
    }
    RefreshBusyState();
}

// Passing false shows the idle state even while tasks are pending. Buttons, tab captions and the
// cursor follow here, so callers need not refresh them separately after a task starts or ends.
void TFeedPanel::UpdateStatus(bool aAllowBusy) {
    bool pending = false;
    for (int task = 0; task < FeedTask::Count; ++task)
        pending = pending || TaskPending(task);
    SetStatus(pending && aAllowBusy ? StatusBusy : StatusIdle);
    UpdateButtons();
    RefreshTabs();
    SetScreenCursor();
}

void TFeedPanel::RefreshBusyState() {
    UpdateStatus(true);
}

// Codes 1 to 15 have a text; others leave only the line with the number. Code 3 gives the folder
// deletion text followed by "(Error code : 3)" on a line of its own, while code 99 gives just that
// second line with 99.
void TFeedPanel::GetErrorText(int32_t aCode, QString& aText) const {
    aText =
        aCode >= 1 && aCode <= 15 ? Text(ErrorRows[aCode - 1].Text, ErrorRows[aCode - 1].English) : QString();
    aText += u"\r\n("_s + Text(200, "Error code") + u" : "_s + QString::number(aCode) + u')';
}

void TFeedPanel::GetErrorCaption(int32_t aCode, QString& aText) const {
    aText = aCode >= 1 && aCode <= 15 ? Text(1045, "Database error") : QString();
}

// ---- Answers ----

plat::LRESULT TFeedPanel::HandleMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    // No exception may leave through the message receiver that calls this, so anything thrown
    // while an answer is handled is logged here and the message counts as handled.
    try {
        switch (aMsg) {
        case FeedMsg::Ready:
            // The first requests wait for the worker's own message that it is ready.
            UpdateFolders();
            UpdateArtFlags();
            break;
        case FeedMsg::Error: {
            const auto code = static_cast<int32_t>(aWParam);
            qCDebug(lcFeeds) << "the worker reports error" << code;
            // The task ends first because TaskDone sets the status to busy or idle; the error
            // shown afterwards is then not overwritten by it.
            TaskDone(FeedTask::OfError(code));
            ShowStatusError(code);
            break;
        }
        case FeedMsg::FoldersLoaded:
            TaskDone(FeedTask::LoadFolders);
            // The answer returns in its first parameter what LoadFolders was given in its last
            // one, hence the cast. A counts-only load leaves the nodes and the user's selection in
            // place, whereas BuildTree throws both away.
            if (static_cast<plat::LPARAM>(aWParam) == CountsOnly)
                ShowStoredUnreadCounts();
            else
                BuildTree();
            break;
        case FeedMsg::SubscriptionDeleted:
        case FeedMsg::FolderDeleted:
        case FeedMsg::FolderAdded:
        case FeedMsg::FolderRenamed:
        case FeedMsg::FolderMoved:
        case FeedMsg::SubscriptionMoved:
        case FeedMsg::Imported: {
            // Each answer has to end the same kind of task that its command counted, or the busy
            // state would never clear. The last branch stands for the import, so a new message in
            // this group needs its own line above it.
            const int task = aMsg == FeedMsg::SubscriptionDeleted ? FeedTask::DeleteSubscription
                             : aMsg == FeedMsg::FolderDeleted     ? FeedTask::DeleteFolder
                             : aMsg == FeedMsg::FolderAdded       ? FeedTask::AddFolder
                             : aMsg == FeedMsg::FolderRenamed     ? FeedTask::RenameFolder
                             : aMsg == FeedMsg::FolderMoved       ? FeedTask::MoveFolder
                             : aMsg == FeedMsg::SubscriptionMoved ? FeedTask::MoveSubscription
                                                                  : FeedTask::ImportOPML;
            TaskDone(task);
            if (aMsg == FeedMsg::Imported)
                qCDebug(lcFeeds) << "imported the feed subscriptions";
            // Every feeds tab of the window shows the changed folders.
            for (TFeedPanel* panel : window()->findChildren<TFeedPanel*>())
                panel->UpdateFolders();
            break;
        }
        case FeedMsg::ItemsLoaded:
            // The parameters are the other way round in the two load answers: here the first is
            // the subscription and the second tells whether the list was taken, while
            // ItemPageLoaded carries the item in the second and the flag in the first.
            ItemsArrived(static_cast<int32_t>(aWParam), aLParam != 0);
            break;
        case FeedMsg::ItemPageLoaded:
            PageArrived(static_cast<int32_t>(aLParam), aWParam != 0);
            break;
        case FeedMsg::FlagToggled:
            TaskDone(FeedTask::ToggleFlag);
            // The list is read again instead of changing the rows in place, which also brings the
            // unread count up to date in ItemsArrived.
            RequestItems();
            break;
        case FeedMsg::LabelsSaved:
            TaskDone(FeedTask::SaveLabels);
            // Every feeds tab of the window keeps its own copy of the labels, so each one loads
            // them again.
            for (TFeedPanel* panel : window()->findChildren<TFeedPanel*>())
                panel->UpdateArtFlags();
            break;
        case FeedMsg::LabelsLoaded:
            TaskDone(FeedTask::LoadLabels);
            // The rows show the pictures of the labels now in force.
            if (FMessageEnumerator != nullptr)
                FMessageEnumerator->List()->viewport()->update();
            break;
        case FeedMsg::ItemsDeleted:
            TaskDone(FeedTask::DeleteItems);
            RequestItems();
            break;
        case FeedMsg::Exported:
            TaskDone(FeedTask::ExportOPML);
            QMessageBox::information(this, Text(450, "Feed subscriptions"),
                                     Text(448, "Feed subscriptions exported successfully."));
            break;
        default:
            break;
        }
    } catch (...) {
        plat::LogSwallowedError(lcFeeds());
    }
    return 0;
}

// ---- Folder tree ----

void TFeedPanel::UpdateFolders() {
    // The selection is dropped before the new load goes out, so a list or page still on its way
    // for the old selection is refused by SetItemList, SetItemContent or the arrival methods. The
    // tree keeps its old nodes until BuildTree runs, but the list and the page are emptied at
    // once.
    FSelectedFolderID = -1;
    FSelectedSubsID = -1;
    FSelectedItemID = -1;
    {
        const std::lock_guard lock(FRootFolderLock);
        FRootFolder = {};
        // Tells BuildTree that no folder data is held, so that it would show an empty tree rather
        // than a blank root.
        FHasRootFolder = false;
    }
    ClearItems();
    ClearPage();
    Request(FeedTask::LoadFolders, FeedMsg::LoadFolders);
}

// Stores the data without touching the tree. The nodes change only when the FoldersLoaded message
// is handled, by BuildTree or ShowStoredUnreadCounts.
void TFeedPanel::SetRootFolder(const TFeedFolder& aRoot) {
    const std::lock_guard lock(FRootFolderLock);
    FRootFolder = aRoot;
    FHasRootFolder = true;
}

void TFeedPanel::BuildTree() {
    if (FFeedSelector == nullptr)
        return;
    FBuildingTree = true;
    FFeedSelector->clear();
    QTreeWidgetItem* root = nullptr;
    int folders = 0;
    int subscriptions = 0;
    {
        // Held for the whole walk, because the list of pending folders points into FRootFolder and
        // a new root stored meanwhile would leave those pointers dangling.
        const std::lock_guard lock(FRootFolderLock);
        if (FHasRootFolder) {
            auto nodeOf = [this](const QString& aText, int32_t aID, int aKind) {
                auto* node = new QTreeWidgetItem(QStringList {aText});
                node->setData(0, IDRole, aID);
                node->setData(0, KindRole, aKind);
                node->setIcon(0, aKind == FolderNode ? FFolderIcon : FFeedIcon);
                return node;
            };
            root = nodeOf(FRootFolder.FName, FRootFolder.FID, FolderNode);
            FFeedSelector->addTopLevelItem(root);
            // The folders still to add, each with the node it goes under; no recursion.
            std::vector<std::pair<const TFeedFolder*, QTreeWidgetItem*>> pending {{&FRootFolder, root}};
            while (!pending.empty()) {
                const auto [folder, node] = pending.back();
                pending.pop_back();
                ++folders;
                // Subfolders are attached before subscriptions, so within each node the folders
                // stand above the feeds.
                std::vector<std::pair<const TFeedFolder*, QTreeWidgetItem*>> children;
                for (const TFeedFolder& sub : folder->FSubFolders) {
                    QTreeWidgetItem* child = nodeOf(sub.FName, sub.FID, FolderNode);
                    node->addChild(child);
                    children.emplace_back(&sub, child);
                }
                for (const TFeedSubscription& subscription : folder->FSubscriptions) {
                    QTreeWidgetItem* child = nodeOf(subscription.name, subscription.id, SubscriptionNode);
                    child->setData(0, UnreadRole, static_cast<int>(subscription.Unread));
                    node->addChild(child);
                    ++subscriptions;
                }
                // Added in reverse because the next folder is taken from the end: with subfolders
                // A and B, B goes in first and A is visited next. The place of each node in the
                // tree is settled already by addChild.
                pending.insert(pending.end(), children.rbegin(), children.rend());
            }
        }
    }
    FFeedSelector->expandAll();
    if (root != nullptr) {
        // Done while FBuildingTree is still set, so TreeSelectionChanged does not run, and the
        // folder ID has to be set by hand below.
        FFeedSelector->setCurrentItem(root);
        // The root is selected, so it is the folder that additions go under.
        FSelectedFolderID = NodeID(root);
    }
    FBuildingTree = false;
    qCDebug(lcFeeds) << "the tree holds" << folders << "folders and" << subscriptions << "subscriptions"
                     << "in rows of" << (root != nullptr ? FFeedSelector->visualItemRect(root).height() : 0)
                     << "pixels";
    LogUnreadCounts();
    UpdateButtons();
}

// The test for debug output spares the walk over the whole tree when nobody would see the result.
void TFeedPanel::LogUnreadCounts() {
    if (!lcFeeds().isDebugEnabled() || FFeedSelector == nullptr)
        return;
    QStringList counts;
    for (QTreeWidgetItemIterator it(FFeedSelector); *it != nullptr; ++it)
        if (NodeKind(*it) == SubscriptionNode)
            counts << (*it)->text(0) + u'=' + QString::number((*it)->data(0, UnreadRole).toInt());
    qCDebug(lcFeeds).noquote() << "unread:" << counts.join(u", "_s);
}

QTreeWidgetItem* TFeedPanel::SelectedNode() const {
    return FFeedSelector != nullptr ? FFeedSelector->currentItem() : nullptr;
}

// Without a node the kind is -1, which matches neither a folder nor a subscription, so callers can
// test the kind before they touch the node.
int TFeedPanel::NodeKind(const QTreeWidgetItem* aNode) {
    return aNode != nullptr ? aNode->data(0, KindRole).toInt() : -1;
}

int32_t TFeedPanel::NodeID(const QTreeWidgetItem* aNode) {
    return aNode != nullptr ? aNode->data(0, IDRole).toInt() : -1;
}

// The caller must hold FRootFolderLock and may use the pointer only as long as it does, since it
// points into FRootFolder. Folders still to search wait in a list instead of in recursive calls;
// an unknown ID gives null.
TFeedSubscription* TFeedPanel::FindSubscription(int32_t aID) {
    std::vector<TFeedFolder*> pending {&FRootFolder};
    while (!pending.empty()) {
        TFeedFolder* folder = pending.back();
        pending.pop_back();
        for (TFeedSubscription& subscription : folder->FSubscriptions)
            if (subscription.id == aID)
                return &subscription;
        for (TFeedFolder& sub : folder->FSubFolders)
            pending.push_back(&sub);
    }
    return nullptr;
}

// Reads the number shown in the tree, not the one in FRootFolder. A result of -1 means that the
// subscription has no node, which differs from 0, a subscription with nothing unread.
int32_t TFeedPanel::UnreadCount(int32_t aSubscriptionID) const {
    if (FFeedSelector == nullptr)
        return -1;
    for (QTreeWidgetItemIterator it(FFeedSelector); *it != nullptr; ++it)
        if (NodeKind(*it) == SubscriptionNode && NodeID(*it) == aSubscriptionID)
            return (*it)->data(0, UnreadRole).toInt();
    return -1;
}

void TFeedPanel::TreeSelectionChanged() {
    const QTreeWidgetItem* node = SelectedNode();
    // Remembered so that items are asked for only when another subscription was chosen. Going from
    // subscription 7 to folder 3 sets the folder to 3 and the subscription to -1; going back to 7
    // then counts as a change and loads its list again.
    const int32_t before = FSelectedSubsID;
    if (NodeKind(node) == FolderNode) {
        FSelectedFolderID = NodeID(node);
        FSelectedSubsID = -1;
        FSelectedItemID = -1;
    } else if (NodeKind(node) == SubscriptionNode) {
        FSelectedFolderID = -1;
        if (NodeID(node) != FSelectedSubsID) {
            FSelectedSubsID = NodeID(node);
            // The item belonged to the previous subscription, and keeping its ID would let a late
            // page of that item appear here.
            FSelectedItemID = -1;
        }
    } else {
        FSelectedFolderID = -1;
        FSelectedSubsID = -1;
        FSelectedItemID = -1;
    }
    if (NodeKind(node) == SubscriptionNode && FSelectedSubsID != before) {
        qCDebug(lcFeeds).noquote() << "selected the subscription" << node->text(0);
        // The old rows go at once, so they are not shown under the new subscription while its list
        // loads; RequestItems blanks the page.
        ClearItems();
        RequestItems();
    } else if (NodeKind(node) != SubscriptionNode) {
        ClearItems();
        ClearPage();
    }
    UpdateButtons();
    RefreshTabs();
}

void TFeedPanel::UpdateButtons() {
    // Status changes can call this before CreateObjects has made the buttons; the configuration
    // button stands for the whole row.
    if (FButtons[ConfigBtn] == nullptr)
        return;
    const QTreeWidgetItem* node = SelectedNode();
    const bool folder = NodeKind(node) == FolderNode;
    const bool subscription = NodeKind(node) == SubscriptionNode;
    const bool notRoot = folder && node->parent() != nullptr && FSelectedFolderID >= 0;
    FButtons[ConfigBtn]->setEnabled(true);
    FButtons[AddFolderBtn]->setEnabled(folder);
    FButtons[RemoveFolderBtn]->setEnabled(notRoot);
    FButtons[EditFolderBtn]->setEnabled(notRoot);
    FButtons[AddFeedBtn]->setEnabled(folder && FSelectedFolderID >= 0);
    FButtons[RemoveFeedBtn]->setEnabled(subscription && FSelectedSubsID >= 0);
    FButtons[EditFeedBtn]->setEnabled(subscription && FSelectedSubsID >= 0);
    // Removing items needs both a selection in the list and an opened item, as RemoveItems sends
    // the opened item's ID along.
    FButtons[RemoveItemBtn]->setEnabled(subscription && FMessageEnumerator != nullptr &&
                                        FMessageEnumerator->ListSelCount() > 0 && FSelectedItemID >= 0);
    if (FLayoutLeftBtn != nullptr) {
        FLayoutLeftBtn->setChecked(FPanelArrangement == 0);
        FLayoutTopBtn->setChecked(FPanelArrangement == 1);
        // Offered once per item: after the pictures from the web are shown, the button stays off
        // until another page arrives.
        FLoadExternalBtn->setEnabled(FSelectedItemID >= 0 && !FExternalLoaded);
    }
}

// aJobID is compared directly with the subscription's ID. For the subscription on screen the item
// list is read again, and ItemsArrived works out the count from it; for others only the counts are
// fetched.
void TFeedPanel::UpdatePanelJob(int32_t aJobID, int32_t aNewItems) {
    if (aNewItems <= 0 || FFeedSelector == nullptr)
        return;
    qCDebug(lcFeeds) << "the update of subscription" << aJobID << "brought" << aNewItems << "new items";
    if (aJobID == FSelectedSubsID) {
        RequestItems();
        return;
    }
    // The counts are read again rather than raised: a tree loaded after the update stored its items
    // but before this news came holds them already.
    Request(FeedTask::LoadFolders, FeedMsg::LoadFolders, 0, CountsOnly);
}

void TFeedPanel::ShowStoredUnreadCounts() {
    if (FFeedSelector == nullptr)
        return;
    {
        // Held over the whole loop because FindSubscription returns pointers into the stored
        // folders. A node whose subscription is not found there keeps the count it has.
        const std::lock_guard lock(FRootFolderLock);
        for (QTreeWidgetItemIterator it(FFeedSelector); *it != nullptr; ++it)
            if (NodeKind(*it) == SubscriptionNode)
                if (const TFeedSubscription* subscription = FindSubscription(NodeID(*it)))
                    (*it)->setData(0, UnreadRole, static_cast<int>(subscription->Unread));
    }
    LogUnreadCounts();
}

// ---- Folder commands ----

void TFeedPanel::AddFolder() {
    const QTreeWidgetItem* node = SelectedNode();
    if (NodeKind(node) != FolderNode)
        return;
    bool ok = false;
    const QString name = QInputDialog::getText(this, Text(483, "Add a new folder"),
                                               Text(484, "New folder name :"), QLineEdit::Normal, {}, &ok);
    if (!ok || name.isEmpty())
        return;
    {
        // The name does not fit into the message's numbers, so it waits here with its folder and
        // GetFolderInfo gives it out. Both are set under one lock so that they always belong
        // together, and before the request is posted.
        const std::lock_guard lock(FFolderInfoLock);
        FFolderName = name;
        // The selected node's own folder, also right after a reload.
        FFolderID = NodeID(node);
    }
    Request(FeedTask::AddFolder, FeedMsg::AddFolder);
}

void TFeedPanel::EditFolder() {
    // The root is not tested for here; the button, the menu entry and the double click each
    // require a folder with a parent.
    const QTreeWidgetItem* node = SelectedNode();
    if (NodeKind(node) != FolderNode || FSelectedFolderID < 0)
        return;
    bool ok = false;
    const QString old = node->text(0);
    const QString name = QInputDialog::getText(this, Text(485, "Edit a folder"), Text(486, "Folder name :"),
                                               QLineEdit::Normal, old, &ok);
    // Cancelling, an empty name and an unchanged name all end here without a request.
    if (!ok || name.isEmpty() || name == old)
        return;
    {
        const std::lock_guard lock(FFolderInfoLock);
        FFolderName = name;
        FFolderID = FSelectedFolderID;
    }
    Request(FeedTask::RenameFolder, FeedMsg::RenameFolder,
            static_cast<plat::WPARAM>(FSelectedFolderID.load()));
}

void TFeedPanel::RemoveFolder() {
    const QTreeWidgetItem* node = SelectedNode();
    if (NodeKind(node) == FolderNode && node->parent() != nullptr && FSelectedFolderID >= 0)
        Request(FeedTask::DeleteFolder, FeedMsg::DeleteFolder,
                static_cast<plat::WPARAM>(FSelectedFolderID.load()));
}

void TFeedPanel::RemoveFeed() {
    if (FSelectedSubsID >= 0)
        Request(FeedTask::DeleteSubscription, FeedMsg::DeleteSubscription,
                static_cast<plat::WPARAM>(FSelectedSubsID.load()));
}

void TFeedPanel::AddFeed() {
    if (NodeKind(SelectedNode()) != FolderNode || FSelectedFolderID < 0)
        return;
    TFeedSubscription subscription;
    // A new subscription carries -1, since stored ones are recognised by an ID of 0 or more
    // throughout the panel.
    subscription.id = -1;
    subscription.FolderID = FSelectedFolderID;
    subscription.update = NewFeedMinutes;
    RunFeedEditor(subscription);
}

void TFeedPanel::EditFeed() {
    if (NodeKind(SelectedNode()) != SubscriptionNode || FSelectedSubsID < 0)
        return;
    TFeedSubscription subscription;
    {
        // The subscription is copied out and the lock released before the editor opens, because a
        // dialog can stay open for long and loading folders needs the same lock. If the entry is
        // gone from the stored folders, no editor appears.
        const std::lock_guard lock(FRootFolderLock);
        const TFeedSubscription* found = FindSubscription(FSelectedSubsID);
        if (found == nullptr)
            return;
        subscription = *found;
    }
    RunFeedEditor(subscription);
}

// Shared by adding and editing. The editor works on the hub's feeds directly and not through the
// worker, so no answer message follows; the reload of all feeds tabs of the window is therefore
// started here, and only when the editor reports success.
void TFeedPanel::RunFeedEditor(const TFeedSubscription& aSubscription) {
    THubAccess* hub = DownloadManager();
    if (hub == nullptr || !TFeedEditorForm::Execute(hub->Feeds(), aSubscription, window()))
        return;
    for (TFeedPanel* panel : window()->findChildren<TFeedPanel*>())
        panel->UpdateFolders();
}

// The counterpart of AddFolder and EditFolder: returns name and folder as one consistent pair.
bool TFeedPanel::GetFolderInfo(QString& aName, int32_t& aFolderID) {
    const std::lock_guard lock(FFolderInfoLock);
    aName = FFolderName;
    aFolderID = FFolderID;
    return true;
}

QString TFeedPanel::FileName() {
    const std::lock_guard lock(FFileNameLock);
    return FFileName;
}

void TFeedPanel::ShowConfigMenu() {
    if (FConfigPop != nullptr && FButtons[ConfigBtn] != nullptr)
        FConfigPop->popup(FButtons[ConfigBtn]->mapToGlobal(QPoint(0, FButtons[ConfigBtn]->height())));
}

void TFeedPanel::EditSettings() {
    THubAccess* hub = DownloadManager();
    if (hub == nullptr)
        return;
    // Stays empty when the hub is not the download manager, so the dialog is given no way to start
    // a full check.
    TFeedConfigDlg::TCheckRequest check;
    if (auto* manager = dynamic_cast<TDownloadManager*>(hub))
        check = [manager](plat::HWND aWindow) { return manager->Feeds_FullCheck(aWindow); };
    TFeedConfigDlg dialog(check, window());
    dialog.AfterConstruction();
    const THubSettingValues values = hub->Settings().Values();
    dialog.SetAutoDelete(values.Feed.AutoDelete);
    dialog.SetArrangement(values.FeedPanelArrangement);
    dialog.SetLabels(Labels());
    if (dialog.exec() != QDialog::Accepted)
        return;
    THubSettings& settings = hub->Settings();
    static_cast<void>(settings.SetValue(u"FeedAutoDelete", TSettingValue(dialog.AutoDelete())));
    static_cast<void>(settings.SetValue(u"FeedPanelArrangement", TSettingValue(dialog.Arrangement())));
    // The panel's own labels must change before the request, since the message carries none of
    // them. When LabelsSaved comes back, the feeds tabs of the window load the stored labels
    // again.
    SetLabels(dialog.Labels());
    Request(FeedTask::SaveLabels, FeedMsg::SaveLabels);
    // The layout has already been written to the settings above, so it is applied here without
    // marking the configuration as changed.
    if (dialog.Arrangement() != FPanelArrangement) {
        FPanelArrangement = dialog.Arrangement();
        ArrangePanels();
    }
    UpdateButtons();
    qCDebug(lcFeeds) << "took the feeds settings: layout" << FPanelArrangement << "automatic deletion"
                     << dialog.AutoDelete();
}

void TFeedPanel::ExportFeeds() {
    const QString filter = Text(649, "OPML files") + u" (*.opml)"_s;
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QFileDialog dialog(this, Text(114, "Export feed subscriptions"), start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(u"opml"_s);
    // The replace question is the dialog's own, asked before it closes.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    {
        // The path is stored before the message is posted, which itself carries no file name;
        // FileName hands it out. Import uses the same field.
        const std::lock_guard lock(FFileNameLock);
        FFileName = dialog.selectedFiles().constFirst();
    }
    Request(FeedTask::ExportOPML, FeedMsg::ExportOPML);
}

void TFeedPanel::ImportFeeds() {
    const QString filter = Text(649, "OPML files") + u" (*.opml)"_s;
    QFileDialog dialog(this, Text(115, "Import feed subscriptions"), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(u"opml"_s);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    // A name can be typed that is no plain file, a folder for instance; such a choice ends here
    // without a request.
    if (!QFileInfo(file).isFile())
        return;
    {
        const std::lock_guard lock(FFileNameLock);
        FFileName = file;
    }
    qCDebug(lcFeeds).noquote() << "imports" << file;
    Request(FeedTask::ImportOPML, FeedMsg::ImportOPML);
}

// ---- Items ----

void TFeedPanel::ClearItems() {
    {
        // The lock covers only the data. The list widget is told after its release, since its row
        // callback OnListDataGet takes the same lock.
        const std::lock_guard lock(FItemListLock);
        FFeedItemList.clear();
    }
    if (FMessageEnumerator != nullptr)
        FMessageEnumerator->SetListCount(0);
}

void TFeedPanel::ClearPage() {
    // An empty text shows nothing new: a blank page takes the place of the item's.
    if (FResultPanel != nullptr)
        static_cast<void>(FResultPanel->LoadFromHTMLString(u"<html><body></body></html>"_s, false));
}

void TFeedPanel::RequestItems() {
    // Does nothing without a selected subscription, so callers such as the header click need not
    // check. The request names the subscription, which ItemsArrived later compares with the one
    // selected by then.
    if (FSelectedSubsID < 0 || FMessageEnumerator == nullptr)
        return;
    ClearPage();
    Request(FeedTask::LoadItems, FeedMsg::LoadItems, static_cast<plat::WPARAM>(FSelectedSubsID.load()),
            FMessageEnumerator->HeaderOrderParam());
}

// The items wait in FIncomingItems so that the rows on screen and their number stay matched until
// ItemsArrived swaps them in. A list for another subscription is refused and aItems is left
// untouched; the result is what the message later reports as taken.
bool TFeedPanel::SetItemList(std::vector<TStoredFeedItem>& aItems, int32_t aSubscriptionID) {
    const std::lock_guard lock(FItemListLock);
    if (aSubscriptionID != FSelectedSubsID)
        return false;
    FIncomingItems = std::move(aItems);
    return true;
}

void TFeedPanel::ItemsArrived(int32_t aSubscriptionID, bool aTaken) {
    // Comes before the tests below, because the task is over even when its list is dropped;
    // otherwise the panel would look busy for ever.
    TaskDone(FeedTask::LoadItems);
    // A list for a subscription the user has left is no error: it is dropped.
    if (!aTaken || aSubscriptionID != FSelectedSubsID || FMessageEnumerator == nullptr)
        return;
    uint32_t unread = 0;
    int count = 0;
    {
        const std::lock_guard lock(FItemListLock);
        FFeedItemList = std::move(FIncomingItems);
        FIncomingItems.clear();
        count = static_cast<int>(FFeedItemList.size());
        // An item is unread while its seen bit is clear. Of three items with one seen, the count
        // becomes 2, and this figure replaces the one loaded with the folders.
        for (const TStoredFeedItem& item : FFeedItemList)
            unread += (item.Flags & TMessageRow::FlagSeen) == 0 ? 1 : 0;
    }
    // Going through 0 makes the list take the rows as new even when their number is the same, and
    // the saved indexes bring selection and position back afterwards. While the update lasts,
    // eventFilter ignores clicks and keys in the list.
    FMessageEnumerator->BeginUpdate();
    FMessageEnumerator->SaveItemListIndexes();
    FMessageEnumerator->SetListCount(0);
    FMessageEnumerator->SetListCount(count);
    FMessageEnumerator->RestoreItemListIndexes(count);
    FMessageEnumerator->EndUpdate();
    {
        // The stored folders get the new count as well as the node, so that a later copy of the
        // subscription, as in EditFeed, agrees with what the tree shows.
        const std::lock_guard lock(FRootFolderLock);
        if (TFeedSubscription* subscription = FindSubscription(aSubscriptionID))
            subscription->Unread = unread;
    }
    if (QTreeWidgetItem* node = SelectedNode(); NodeKind(node) == SubscriptionNode)
        node->setData(0, UnreadRole, static_cast<int>(unread));
    FMessageEnumerator->InvalidateList();
    qCDebug(lcFeeds) << "lists" << count << "items," << unread << "unread";
    LogUnreadCounts();
    UpdateButtons();
}

void TFeedPanel::OpenFocusedItem() {
    // With several rows selected the user is marking items, not reading one, so the page stays as
    // it is.
    if (FMessageEnumerator == nullptr || FMessageEnumerator->ListSelCount() > 1)
        return;
    const int row = FMessageEnumerator->ListItemIndex();
    int32_t id = 0;
    {
        const std::lock_guard lock(FItemListLock);
        if (row >= 0 && row < static_cast<int>(FFeedItemList.size()))
            id = FFeedItemList[static_cast<size_t>(row)].id;
    }
    // The ID stays 0 when the row lies outside the list, and nothing is opened then. The item
    // already open is not loaded a second time, so a repeated click on it sends no request.
    if (id > 0 && id != FSelectedItemID) {
        // Must be set before the request, because SetItemContent accepts a page only for the ID
        // held here.
        FSelectedItemID = id;
        Request(FeedTask::LoadItemPage, FeedMsg::LoadItemPage, static_cast<plat::WPARAM>(id));
    }
    UpdateButtons();
}

void TFeedPanel::ShowItemPage() {
    if (FResultPanel == nullptr)
        return;
    QString page;
    {
        const std::lock_guard lock(FContentLock);
        // The page is kept as it arrived and cleaned on each showing. That is what lets
        // LoadExternalResources bring back pictures the first showing left out, without loading
        // the item again.
        page = FFeedItemContent;
    }
    // Pictures from the web tell their server who reads the item, and when: only on the user's word.
    const auto images =
        FExternalLoaded ? TFeedPageSanitizer::TImages::FromTheWeb : TFeedPageSanitizer::TImages::OwnOnly;
    qCDebug(lcFeeds) << "the item page shows" << (FExternalLoaded ? "with" : "without")
                     << "pictures from the web";
    static_cast<void>(
        FResultPanel->LoadFromHTMLString(TFeedPageSanitizer::Sanitize(page, images), FExternalLoaded));
}

void TFeedPanel::LoadExternalResources() {
    if (FSelectedItemID < 0 || FExternalLoaded)
        return;
    FExternalLoaded = true;
    ShowItemPage();
    UpdateButtons();
}

// Works like SetItemList: the page is kept only if its item is still the selected one, and the
// result reaches PageArrived as aTaken.
bool TFeedPanel::SetItemContent(const QString& aPage, int32_t aItemID) {
    const std::lock_guard lock(FContentLock);
    if (aItemID != FSelectedItemID)
        return false;
    FFeedItemContent = aPage;
    return true;
}

void TFeedPanel::PageArrived(int32_t aItemID, bool aTaken) {
    TaskDone(FeedTask::LoadItemPage);
    // A page of an item the user has left is no error: it is dropped.
    if (!aTaken || aItemID != FSelectedItemID || FResultPanel == nullptr)
        return;
    // Reset before the page is shown, or the permission given for the previous item would fetch
    // pictures for this one too.
    FExternalLoaded = false;
    ShowItemPage();
    uint32_t unread = 0;
    QString title;
    {
        const std::lock_guard lock(FItemListLock);
        for (TStoredFeedItem& item : FFeedItemList) {
            if (item.id == aItemID) {
                // Marked in the list's own copy before the line below counts, so the opened item
                // no longer counts as unread: with 3 unread items, one of them just opened, the
                // tree shows 2. Opening an item already seen leaves the number alone.
                item.Flags |= static_cast<int32_t>(TMessageRow::FlagSeen);
                title = item.Title;
            }
            unread += (item.Flags & TMessageRow::FlagSeen) == 0 ? 1 : 0;
        }
    }
    {
        const std::lock_guard lock(FRootFolderLock);
        if (TFeedSubscription* subscription = FindSubscription(FSelectedSubsID))
            subscription->Unread = unread;
    }
    if (QTreeWidgetItem* node = SelectedNode(); NodeKind(node) == SubscriptionNode)
        node->setData(0, UnreadRole, static_cast<int>(unread));
    qCDebug(lcFeeds).noquote() << "shows the item" << title << "and marks it read," << unread << "unread";
    LogUnreadCounts();
    if (FMessageEnumerator != nullptr)
        FMessageEnumerator->InvalidateList();
    UpdateButtons();
}

// Gives one entry per selected row. A row without an item behind it adds 0 instead of being
// skipped.
std::vector<int32_t> TFeedPanel::SelectedItemIDs() const {
    std::vector<int32_t> ids;
    if (FMessageEnumerator == nullptr)
        return ids;
    const std::lock_guard lock(FItemListLock);
    for (int row = 0; row < FMessageEnumerator->ListCount(); ++row)
        if (FMessageEnumerator->ListSelItem(row))
            ids.push_back(row < static_cast<int>(FFeedItemList.size())
                              ? FFeedItemList[static_cast<size_t>(row)].id
                              : 0);
    return ids;
}

void TFeedPanel::RemoveItems() {
    if (FSelectedItemID < 0 || FThread == nullptr)
        return;
    // The whole selection is handed to the thread before the message that acts on it; the message
    // itself carries only the opened item.
    FThread->SetSelection(SelectedItemIDs());
    Request(FeedTask::DeleteItems, FeedMsg::DeleteItems, static_cast<plat::WPARAM>(FSelectedItemID.load()));
}

// aIndex is a label's position in the label array, or ReadMarkTag for the read mark. It applies to
// all selected rows, and the FlagToggled answer reloads the list.
void TFeedPanel::ToggleFlag(int32_t aIndex) {
    if (FThread == nullptr || NodeKind(SelectedNode()) != SubscriptionNode)
        return;
    FThread->SetSelection(SelectedItemIDs());
    Request(FeedTask::ToggleFlag, FeedMsg::ToggleFlag, 0, static_cast<plat::LPARAM>(aIndex));
}

void TFeedPanel::ShowLabelMenu() {
    if (FMessageEnumerator == nullptr || FMessageEnumerator->ListSelCount() == 0)
        return;
    QMenu menu(this);
    menu.setObjectName(u"EnumPop"_s);
    QAction* read = menu.addAction(FReadIcon, Text(112, "Read"));
    connect(read, &QAction::triggered, this, [this] { ToggleFlag(static_cast<int32_t>(ReadMarkTag)); });
    const TArticlesFlagsCfgArray labels = Labels();
    // Each entry keeps the label's position in the array, not its place in the menu. When label 0
    // is left out, the first label offered still sends 1, so skipped labels do not shift the
    // others.
    for (int32_t i = 0; i < ArticlesFlagsCfgCount; ++i) {
        const TArticlesFlagsCfg& label = labels[static_cast<size_t>(i)];
        // A label is offered with the picture its rows show; one without either is not offered.
        const QImage picture = LabelPicture(label.ImageIdx);
        if (label.Field == 0 || label.SearchStr.isEmpty() || picture.isNull())
            continue;
        connect(menu.addAction(QIcon(QPixmap::fromImage(picture)), label.Description), &QAction::triggered,
                this, [this, i] { ToggleFlag(i); });
    }
    menu.exec(QCursor::pos());
}

// The dragged node is taken to be the tree's current one. Subscriptions may go into any folder,
// the root included; the stricter tests are for folders.
bool TFeedPanel::DropAllowed(const QTreeWidgetItem* aTarget) const {
    const QTreeWidgetItem* dragged = SelectedNode();
    if (NodeKind(aTarget) != FolderNode || dragged == nullptr)
        return false;
    if (NodeKind(dragged) == SubscriptionNode)
        return true;
    // Never the root, nor a folder into itself or below itself.
    if (NodeKind(dragged) != FolderNode || dragged->parent() == nullptr)
        return false;
    // Climbs from the target to the root looking for the dragged folder. Dropping folder 4 onto
    // folder 9, which lies inside 4, meets 4 on the way up and is refused. The nodes passed are
    // all folders, so a subscription with the same number cannot be mistaken for one.
    for (const QTreeWidgetItem* node = aTarget; node != nullptr; node = node->parent())
        if (NodeID(node) == NodeID(dragged))
            return false;
    return true;
}

// Returns true in every case, so the tree never sees the event and cannot move nodes by itself.
// The cast holds for all three events, since the enter and move events derive from QDropEvent.
bool TFeedPanel::TreeDragEvent(QEvent* aEvent) {
    auto* drag = static_cast<QDropEvent*>(aEvent);
    // Drags from elsewhere, another feeds tab's tree included, are turned away, because the
    // dragged node is looked up in this tree.
    if (drag->source() != FFeedSelector) {
        drag->ignore();
        return true;
    }
    const QTreeWidgetItem* target = FFeedSelector->itemAt(drag->position().toPoint());
    if (aEvent->type() == QEvent::DragEnter) {
        // Accepted whatever lies below, or the tree would hear nothing of the moves that follow.
        drag->acceptProposedAction();
        return true;
    }
    if (!DropAllowed(target)) {
        drag->ignore();
        return true;
    }
    drag->acceptProposedAction();
    if (aEvent->type() != QEvent::Drop)
        return true;
    const QTreeWidgetItem* dragged = SelectedNode();
    // A root with a negative ID is sent as folder 0. The nodes stay where they are for now; the
    // tree is rebuilt when the answer to the move arrives.
    const auto destination = static_cast<plat::LPARAM>(std::max(NodeID(target), 0));
    const auto id = static_cast<plat::WPARAM>(NodeID(dragged));
    qCDebug(lcFeeds).noquote() << "moves" << dragged->text(0) << "to the folder" << target->text(0);
    if (NodeKind(dragged) == SubscriptionNode)
        Request(FeedTask::MoveSubscription, FeedMsg::MoveSubscription, id, destination);
    else
        Request(FeedTask::MoveFolder, FeedMsg::MoveFolder, id, destination);
    UpdateButtons();
    return true;
}

bool TFeedPanel::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (FFeedSelector != nullptr && aWatched == FFeedSelector->viewport() &&
        (aEvent->type() == QEvent::DragEnter || aEvent->type() == QEvent::DragMove ||
         aEvent->type() == QEvent::Drop))
        return TreeDragEvent(aEvent);
    if (FMessageEnumerator != nullptr && !FMessageEnumerator->Updating()) {
        if (aEvent->type() == QEvent::MouseButtonRelease &&
            aWatched == FMessageEnumerator->List()->viewport()) {
            const auto* mouse = static_cast<QMouseEvent*>(aEvent);
            // A click on the empty space below the rows opens nothing and shows no menu.
            if (FMessageEnumerator->List()->indexAt(mouse->position().toPoint()).isValid()) {
                // The filter sees the release before the list does. Queuing the call lets the list
                // finish with the event first, so the opened item or the menu works on the settled
                // selection.
                if (mouse->button() == Qt::LeftButton)
                    QMetaObject::invokeMethod(
                        this, [this] { OpenFocusedItem(); }, Qt::QueuedConnection);
                else if (mouse->button() == Qt::RightButton)
                    QMetaObject::invokeMethod(
                        this, [this] { ShowLabelMenu(); }, Qt::QueuedConnection);
            }
        } else if (aEvent->type() == QEvent::KeyPress && aWatched == FMessageEnumerator->List()) {
            FListKeyPressed = static_cast<QKeyEvent*>(aEvent)->key();
        } else if (aEvent->type() == QEvent::KeyRelease && aWatched == FMessageEnumerator->List()) {
            const int key = static_cast<QKeyEvent*>(aEvent)->key();
            // Only a key pressed in the list: the Enter that closed a dialog is let go over it.
            const bool pressedHere = key == FListKeyPressed;
            // Cleared on every release, so one press allows one opening. A release without a press
            // here gives 0 below, which matches none of the keys.
            FListKeyPressed = 0;
            switch (pressedHere ? key : 0) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_End:
            case Qt::Key_Home:
            case Qt::Key_Up:
            case Qt::Key_Down:
                // Called directly, since the list has already moved its current row on the key
                // press. Opening on release means that holding an arrow key does not wait on a
                // page for each row pressed through.
                OpenFocusedItem();
                break;
            default:
                break;
            }
        }
    }
    return TTabContentsPanel::eventFilter(aWatched, aEvent);
}

// ---- Labels ----

void TFeedPanel::UpdateArtFlags() {
    Request(FeedTask::LoadLabels, FeedMsg::LoadLabels);
}

// Hands out a copy, so callers can use the labels after the lock is released and while SetLabels
// replaces them.
TArticlesFlagsCfgArray TFeedPanel::Labels() {
    const std::lock_guard lock(FLabelsLock);
    return FArtFlags;
}

void TFeedPanel::SetLabels(const TArticlesFlagsCfgArray& aLabels) {
    const std::lock_guard lock(FLabelsLock);
    FArtFlags = aLabels;
}

// ---- Layout ----

void TFeedPanel::ArrangePanels() {
    if (FMainSplitter == nullptr)
        return;
    // Kept up while sizes are set, so that the handlers for splitter and date width do not store
    // the program's own adjustments as the user's.
    FArrangingPanels = true;
    // Guards against a panel that is still narrow or not laid out yet. With a width of 150 and a
    // tree of 200 the total becomes 400, which leaves 400 - 200 - 5 = 195 for the right side; at a
    // width of 1000 it gets 795.
    const int total = std::max(width(), FFeedSelectorWidth + 200);
    FMainSplitter->setSizes({FFeedSelectorWidth, std::max(total - FFeedSelectorWidth - 5, 100)});
    FContentsSplitter->setOrientation(FPanelArrangement == 1 ? Qt::Vertical : Qt::Horizontal);
    // The list's size along the splitter: its height when it lies above the page, its width when
    // it stands beside it.
    const int first = FPanelArrangement == 1 ? FEnumeratorHeight : FEnumeratorWidth;
    FContentsSplitter->setSizes({first, std::max(first, 100)});
    if (FMessageEnumerator != nullptr)
        FMessageEnumerator->SetDateWidth(FEnumeratorDateWidth);
    FArrangingPanels = false;
    UpdateButtons();
}

// Writes all five values when any of them changed. Clearing the flag makes further calls cheap
// until the next change; without a hub the flag stays up and nothing is written.
void TFeedPanel::SaveLayout() {
    THubAccess* hub = DownloadManager();
    if (!FConfigChanged || hub == nullptr)
        return;
    THubSettings& settings = hub->Settings();
    static_cast<void>(settings.SetValue(u"FeedPanelArrangement", TSettingValue(FPanelArrangement)));
    static_cast<void>(settings.SetValue(u"FeedSelectorWidth", TSettingValue(FFeedSelectorWidth)));
    static_cast<void>(settings.SetValue(u"FeedEnumeratorWidth", TSettingValue(FEnumeratorWidth)));
    static_cast<void>(settings.SetValue(u"FeedEnumeratorHeight", TSettingValue(FEnumeratorHeight)));
    static_cast<void>(settings.SetValue(u"FeedEnumeratorDateWidth", TSettingValue(FEnumeratorDateWidth)));
    FConfigChanged = false;
}
