/*
 * Edits a copy of the web bookmarks and the speed-dial tiles in one tree and writes both back on
 * OK. RequestBookmarks asks the store, whose answer arrives as a message and runs TreeLoaded,
 * which sets FLoaded and so opens the window for changes. Bookmark nodes hold indexes into the
 * FBookmarks pool, while tile rows mirror FSpeedDialEntries and are rebuilt by ShowSpeedDial after
 * a change. File jobs run on one worker thread, whose end is queued back to WorkerDone.
 * SaveBookmarks hands a renumbered copy of the tree to the store, and AllSaved applies the tiles
 * once that succeeded.
 */
#include "shell/WebBookmarkManager.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QInputDialog>
#include <QMenu>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bookmarks/BookmarkStoreNodes.h"
#include "broker/stores/BookmarkAccess.h"
#include "broker/stores/SpeedDialAccess.h"
#include "core/text/DateUtils.h"
#include "platform/base/MessageReceiver.h"
#include "shell/BookmarkManagerWindow.h"
#include "shell/BookmarkTreeMove.h"
#include "shell/ShellLog.h"
#include "storage/Bookmark.h"
#include "storage/BookmarkList.h"
#include "storage/BookmarkMessages.h"
#include "storage/SpeedDialItem.h"
#include "ui/DialogTexts.h"
#include "ui/DoubleInputBoxViewer.h"

namespace {

// A tree node's data: its bookmark's index in FBookmarks, 0 being the root. A node without this
// data would read as 0 and pass for the root, so every node made here has to set it.
constexpr int BookmarkRole = Qt::UserRole;
// The data of the speed-dial branch's nodes: no bookmark of the tree.
constexpr qlonglong NoBookmark = -1;

// A list that frees its bookmarks.
class TOwnedBookmarkList final : public TBookmarkList {
public:
    // Frees the contents when the list goes out of scope, also on an early return.
    ~TOwnedBookmarkList() { ClearAndFree(); }
};

// Whatever is not an item counts as a folder, so a root does too and can take children; null is no
// folder.
bool IsFolder(const TBookmark* aBookmark) {
    return aBookmark != nullptr && aBookmark->FBookmarkType != TCommonBookmark::BOOKMARK_ITEM;
}

// A site icon that is empty or cannot be decoded falls back to the style's file icon; folders skip
// the attempt.
QIcon IconOf(const TBookmark& aBookmark) {
    QPixmap site;
    if (aBookmark.FBookmarkType == TCommonBookmark::BOOKMARK_ITEM && !aBookmark.FavIcon().isEmpty() &&
        site.loadFromData(aBookmark.FavIcon()))
        return QIcon(site);
    return QApplication::style()->standardIcon(IsFolder(&aBookmark) ? QStyle::SP_DirIcon
                                                                    : QStyle::SP_FileIcon);
}

QString DocumentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString EmptyPlaceText() {
    return QStringLiteral("< ") + DialogText(1817, "Empty").toLower() + QStringLiteral(" >");
}

// Climbs to the branch a node belongs to. Comparing the result with FRootNode or FSpeedDialNode
// tells bookmarks from tiles; null stays null.
QTreeWidgetItem* TopLevelOf(QTreeWidgetItem* aNode) {
    while (aNode != nullptr && aNode->parent() != nullptr)
        aNode = aNode->parent();
    return aNode;
}

} // namespace

TWebBookmarkManager::TWebBookmarkManager(TBookmarkAccess& aStore, QWidget* aParent,
                                         TSpeedDialAccess* aSpeedDial)
    : TChildForm(aParent), FStore(aStore), FSpeedDial(aSpeedDial) {
    setObjectName(QStringLiteral("WebBookmarkManager"));
    // The store answers with messages to this receiver's handle, where a non-zero aWParam means
    // success. Other messages are ignored.
    FReceiver =
        std::make_unique<plat::TMessageReceiver>([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) {
            if (aMsg == BMM_TREE_LOADED)
                TreeLoaded(aWParam != 0);
            else if (aMsg == BMM_ALL_IMPORTED)
                AllSaved(aWParam != 0);
            return plat::LRESULT(0);
        });
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    // The buttons get no icon or tooltip here; UpdateTranslation sets both at the end of the
    // constructor.
    const auto button = [this, tools](QToolButton*& aButton, const char* aName) {
        aButton = new QToolButton(this);
        aButton->setObjectName(QString::fromLatin1(aName));
        tools->addWidget(aButton);
    };
    button(FAddItemBtn, "AddItemBtn");
    button(FRemoveBtn, "RemoveBtn");
    button(FAddFolderBtn, "AddFolderBtn");
    button(FEditBtn, "EditBtn");
    button(FUpBtn, "UpBtn");
    button(FDownBtn, "DownBtn");
    button(FToolsBtn, "ToolsBtn");
    tools->addStretch();
    layout->addLayout(tools);
    connect(FAddItemBtn, &QToolButton::clicked, this, &TWebBookmarkManager::AddItem);
    connect(FRemoveBtn, &QToolButton::clicked, this, &TWebBookmarkManager::DeleteSelected);
    connect(FAddFolderBtn, &QToolButton::clicked, this, &TWebBookmarkManager::AddFolder);
    connect(FEditBtn, &QToolButton::clicked, this, &TWebBookmarkManager::EditSelected);
    // FTree is read when the button is clicked, not here, as the tree is made further down.
    connect(FUpBtn, &QToolButton::clicked, this, [this] { MoveNode(FTree->currentItem(), -1); });
    connect(FDownBtn, &QToolButton::clicked, this, [this] { MoveNode(FTree->currentItem(), 1); });

    FToolsMenu = new QMenu(this);
    FToolsMenu->setObjectName(QStringLiteral("ToolsMenu"));
    FToolsBtn->setMenu(FToolsMenu);
    FToolsBtn->setPopupMode(QToolButton::InstantPopup);

    FTree = new QTreeWidget(this);
    FTree->setHeaderHidden(true);
    FTree->setDragDropMode(QAbstractItemView::InternalMove);
    // A row dropped beside the two branches would belong to neither and be lost on OK.
    FTree->invisibleRootItem()->setFlags(FTree->invisibleRootItem()->flags() & ~Qt::ItemIsDropEnabled);
    FTree->setIconSize(QSize(16, 16));
    // Lets eventFilter see a drag before the tree does, since the view must not carry out moves to
    // or from the speed dial itself.
    FTree->viewport()->installEventFilter(this);
    layout->addWidget(FTree, 1);
    FProgress = new QProgressBar(this);
    // A range from 0 to 0 makes the bar a busy indicator without a percentage.
    FProgress->setRange(0, 0);
    FProgress->hide();
    layout->addWidget(FProgress);
    auto* buttons = new QDialogButtonBox(this);
    FOkBtn = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    FCancelBtn = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TWebBookmarkManager::SaveBookmarks);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(FTree, &QTreeWidget::currentItemChanged, this, &TWebBookmarkManager::UpdateButtons);
    connect(FTree, &QTreeWidget::currentItemChanged, this, &TWebBookmarkManager::TellSelection);
    connect(FTree, &QTreeWidget::itemDoubleClicked, this, &TWebBookmarkManager::EditSelected);
    // A drag inside the tree moves rows through the model.
    connect(FTree->model(), &QAbstractItemModel::rowsInserted, this, [this] { SetModified(); });
    // Building the tree for the first time raises these signals too; SetModified ignores them
    // while FLoaded is false.
    connect(FTree->model(), &QAbstractItemModel::rowsRemoved, this, [this] { SetModified(); });
    UpdateTranslation();
    UpdateButtons();
}

// A file job still running is told to stop and waited for, as its thread must not outlive the
// object it reports to. A WorkerDone call still in the queue is dropped by Qt along with this
// object.
TWebBookmarkManager::~TWebBookmarkManager() {
    if (FWorker) {
        FWorker->Terminate();
        static_cast<void>(FWorker->WaitFor());
    }
}

// Runs in the constructor before there is a tree, hence the null tests of the two branch nodes,
// and again from TreeLoaded, which makes those nodes without a caption.
void TWebBookmarkManager::UpdateTranslation() {
    setWindowTitle(DialogText(1224, "Manage bookmarks"));
    const struct {
        QToolButton* Button;
        int32_t Text;
        const char* English;
        QStyle::StandardPixmap Icon;
    } buttons[] = {
        {FAddItemBtn, 1181, "Add bookmark", QStyle::SP_FileIcon},
        {FRemoveBtn, 1180, "Remove", QStyle::SP_TrashIcon},
        {FAddFolderBtn, 1156, "Add folder", QStyle::SP_FileDialogNewFolder},
        {FEditBtn, 1182, "Edit bookmark", QStyle::SP_FileDialogDetailedView},
        {FUpBtn, 1183, "Up", QStyle::SP_ArrowUp},
        {FDownBtn, 1184, "Down", QStyle::SP_ArrowDown},
        {FToolsBtn, 1150, "Tools", QStyle::SP_FileDialogContentsView},
    };
    for (const auto& b : buttons) {
        b.Button->setIcon(style()->standardIcon(b.Icon));
        b.Button->setToolTip(DialogText(b.Text, b.English));
    }
    // Emptied and built anew, so that a second call does not double the entries.
    FToolsMenu->clear();
    FToolsMenu->addAction(DialogText(350, "Import from XBEL..."), this, [this] {
        ImportFile(TBookmarkFileFormat::XBEL, 350,
                   DialogText(792, "XBEL files") + QStringLiteral(" (*.xbel *.xml)"));
    });
    FToolsMenu->addAction(DialogText(348, "Import from HTML..."), this, &TWebBookmarkManager::ImportHTMLFile);
    FToolsMenu->addAction(DialogText(1797, "Import JSON bookmarks"), this,
                          &TWebBookmarkManager::ImportJSONFile);
    FToolsMenu->addSeparator();
    FToolsMenu->addAction(DialogText(351, "Export to XBEL..."), this, [this] {
        ExportFile(TBookmarkFileFormat::XBEL, 351,
                   DialogText(792, "XBEL files") + QStringLiteral(" (*.xbel)"), QStringLiteral("xbel"),
                   DialogText(118, "Bookmarks"));
    });
    FToolsMenu->addAction(DialogText(349, "Export to HTML..."), this, [this] {
        ExportFile(TBookmarkFileFormat::NetscapeHTML, 349,
                   DialogText(645, "HTML files") + QStringLiteral(" (*.html)"), QStringLiteral("html"),
                   DialogText(118, "Bookmarks"));
    });
    if (FSpeedDial != nullptr) {
        FToolsMenu->addSeparator();
        QMenu* speedDial = FToolsMenu->addMenu(DialogText(1630, "Speed dial"));
        speedDial->setObjectName(QStringLiteral("SpeedDialMenu"));
        speedDial->addAction(DialogText(350, "Import from XBEL..."), this, [this] {
            ImportFile(TBookmarkFileFormat::SpeedDialXBEL, 350,
                       DialogText(792, "XBEL files") + QStringLiteral(" (*.xbel *.xml)"));
        });
        speedDial->addAction(DialogText(351, "Export to XBEL..."), this, [this] {
            ExportFile(TBookmarkFileFormat::SpeedDialXBEL, 351,
                       DialogText(792, "XBEL files") + QStringLiteral(" (*.xbel)"), QStringLiteral("xbel"),
                       DialogText(1630, "Speed dial"));
        });
    }
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
    if (FRootNode != nullptr)
        FRootNode->setText(0, DialogText(118, "Bookmarks"));
    if (FSpeedDialNode != nullptr) {
        FSpeedDialNode->setText(0, DialogText(1630, "Speed dial"));
        // A row with a tile shows its title or address, which is not translated; just the empty
        // places get a new text.
        for (int place = 0; place < FSpeedDialNode->childCount(); ++place)
            if (TileIndexOf(FSpeedDialNode->child(place)) < 0)
                FSpeedDialNode->child(place)->setText(0, EmptyPlaceText());
    }
}

// The tree is not filled when this returns, but later, when BMM_TREE_LOADED reaches the receiver
// and runs TreeLoaded.
bool TWebBookmarkManager::RequestBookmarks() {
    return FStore.Bookmark_SelectAll(FReceiver->Handle());
}

// Null for a null node and for the speed-dial branch, whose rows carry -1. The result belongs to
// the pool and stays valid as the pool grows, since the pool holds pointers; TreeLoaded is what
// clears it.
TBookmark* TWebBookmarkManager::BookmarkOf(const QTreeWidgetItem* aNode) const {
    if (aNode == nullptr)
        return nullptr;
    const qsizetype index = aNode->data(0, BookmarkRole).toLongLong();
    return index >= 0 && index < static_cast<qsizetype>(FBookmarks.size())
               ? FBookmarks[static_cast<size_t>(index)].get()
               : nullptr;
}

// Brings a row in line with its bookmark. The root is left out: its caption is translated and it
// must not become draggable. A bookmark that is no folder gets no drop flag, so the view cannot
// put rows under it.
void TWebBookmarkManager::ShowNode(QTreeWidgetItem* aNode) const {
    const TBookmark* bookmark = BookmarkOf(aNode);
    if (bookmark == nullptr || aNode == FRootNode)
        return;
    aNode->setText(0, bookmark->FName);
    aNode->setIcon(0, IconOf(*bookmark));
    aNode->setToolTip(0, bookmark->URI());
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (IsFolder(bookmark))
        flags |= Qt::ItemIsDropEnabled;
    aNode->setFlags(flags);
}

// The index is taken before the push: with 5 bookmarks in the pool, the new node gets 5. Taking a
// single bookmark out of the pool would shift the indexes behind it and make those nodes point at
// the wrong bookmarks. With a null parent the bookmark is freed and null is returned.
QTreeWidgetItem* TWebBookmarkManager::AddNode(QTreeWidgetItem* aParent,
                                              std::unique_ptr<TBookmark> aBookmark) {
    if (aParent == nullptr || aBookmark == nullptr)
        return nullptr;
    auto* node = new QTreeWidgetItem;
    node->setData(0, BookmarkRole, static_cast<qlonglong>(FBookmarks.size()));
    FBookmarks.push_back(std::move(aBookmark));
    ShowNode(node);
    aParent->addChild(node);
    return node;
}

// Turns the store's answer into the tree. On failure the user is told and the window closes with
// nothing changed.
void TWebBookmarkManager::TreeLoaded(bool aResult) {
    TOwnedBookmarkList loaded;
    if (!aResult || !FStore.Bookmark_CopyAllResults(loaded)) {
        ShowErrorMsg(windowTitle(), DialogText(354, "There was an error importing the bookmarks."));
        reject();
        return;
    }
    FRootID = FStore.Bookmark_RootBookmarkID();
    FTree->clear();
    // clear() has freed this node. LoadSpeedDial makes a new one if there is a speed dial;
    // otherwise null marks its absence.
    FSpeedDialNode = nullptr;
    FBookmarks.clear();
    // The root is made here rather than taken from the results, and has to be the first in the
    // pool, as its node carries index 0.
    auto root = std::make_unique<TBookmark>();
    root->SetRoot();
    root->FID = FRootID;
    FRootNode = new QTreeWidgetItem(FTree);
    FRootNode->setData(0, BookmarkRole, 0);
    FRootNode->setIcon(0, style()->standardIcon(QStyle::SP_DirHomeIcon));
    FRootNode->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
    FBookmarks.push_back(std::move(root));
    loaded.SortBookmarks();
    QHash<int32_t, QTreeWidgetItem*> nodes {{FRootID, FRootNode}};
    // Sorted by parent and position: a folder moved under a newer one comes after its children,
    // so the walk goes round until nothing more finds its place.
    std::vector<const TBookmark*> waiting;
    for (int32_t i = 0; i < loaded.Count(); ++i) {
        const auto* bookmark = dynamic_cast<const TBookmark*>(loaded.Items[static_cast<size_t>(i)]);
        if (bookmark != nullptr && bookmark->FID != FRootID &&
            bookmark->FBookmarkType != TCommonBookmark::BOOKMARK_ROOT)
            waiting.push_back(bookmark);
    }
    // Each round places the bookmarks whose parent already has a node. Say folder 9 lies under the
    // root, folder 5 under 9 and bookmark 12 under 5, walked as 9, 12, 5: round one places 9 and 5
    // and sets 12 aside, round two places 12. A round that places nothing ends the loop, so a
    // bookmark without a parent among the results cannot keep it running.
    for (bool placed = true; placed && !waiting.empty();) {
        placed = false;
        std::vector<const TBookmark*> rest;
        for (const TBookmark* bookmark : waiting) {
            QTreeWidgetItem* parent = nodes.value(bookmark->FParentID);
            if (parent == nullptr) {
                rest.push_back(bookmark);
                continue;
            }
            // The results are freed with the loaded list when this returns, so the pool gets
            // copies of its own.
            auto copy = std::make_unique<TBookmark>();
            copy->CopyBookmark(bookmark);
            nodes.insert(bookmark->FID, AddNode(parent, std::move(copy)));
            placed = true;
        }
        waiting = std::move(rest);
    }
    // Comes before UpdateTranslation, which gives both branches their captions.
    LoadSpeedDial();
    UpdateTranslation();
    FRootNode->setExpanded(true);
    FTree->setCurrentItem(FRootNode);
    // Set once the tree stands, so that on a first load the insertions and the selection above are
    // not taken for the user's. FModified is cleared after it for a repeated load, where the
    // insertions did count.
    FLoaded = true;
    FModified = false;
    UpdateButtons();
    // Where the buttons are, inside the window, for those who drive it from outside.
    const auto centre = [this](const QWidget* aButton) {
        return aButton->mapTo(this, aButton->rect().center());
    };
    const QPoint tools = centre(FToolsBtn);
    const QPoint ok = centre(FOkBtn);
    const QPoint addItem = centre(FAddItemBtn);
    const QPoint addFolder = centre(FAddFolderBtn);
    qCInfo(lcShell) << "the bookmark manager shows" << FSpeedDialEntries.size() << "tiles; Tools at"
                    << tools.x() << tools.y() << "; OK at" << ok.x() << ok.y() << "; Add bookmark at"
                    << addItem.x() << addItem.y() << "; Add folder at" << addFolder.x() << addFolder.y();
    // On a first load the selection made above went untold, as FLoaded was still false.
    TellSelection(FRootNode);
    if (FShowImportOffer) {
        // Cleared first, so that a later load does not ask again.
        FShowImportOffer = false;
        // After this answer of the store: the selection is modal.
        QMetaObject::invokeMethod(this, &TWebBookmarkManager::OfferImport, Qt::QueuedConnection);
    }
}

// Refusing the choice closes the whole manager, while cancelling the file dialog that follows
// leaves it open.
void TWebBookmarkManager::OfferImport() {
    switch (TBookmarkImportSelectionFrm::Ask(this)) {
    case TBookmarkImportSelectionFrm::TSelectedType::HTMLFile:
        ImportHTMLFile();
        break;
    case TBookmarkImportSelectionFrm::TSelectedType::JSONFile:
        ImportJSONFile();
        break;
    case TBookmarkImportSelectionFrm::TSelectedType::None:
        reject();
        break;
    }
}

void TWebBookmarkManager::TellSelection(QTreeWidgetItem* aNode) const {
    if (aNode == nullptr || !FLoaded)
        return;
    // Where the row is, inside the window, for those who drive it from outside.
    const QPoint at = FTree->viewport()->mapTo(this, FTree->visualItemRect(aNode).center());
    qCInfo(lcShell).noquote() << "the bookmark manager selects" << aNode->text(0) << "at" << at.x() << at.y();
}

// Called by the tree's row signals and by the editing methods themselves, so one change may run it
// several times. An edited name moves no row and depends on the direct call.
void TWebBookmarkManager::SetModified() {
    if (!FLoaded)
        return;
    FModified = true;
    UpdateButtons();
}

// Where a new bookmark or folder goes: into the selected folder, into the folder around the
// selected bookmark, or into the root when nothing or a speed-dial row is selected.
QTreeWidgetItem* TWebBookmarkManager::TargetFolder() const {
    QTreeWidgetItem* node = FTree->currentItem();
    if (node == nullptr || TopLevelOf(node) != FRootNode)
        return FRootNode;
    if (!IsFolder(BookmarkOf(node)))
        node = node->parent();
    return node != nullptr ? node : FRootNode;
}

// Works everything out from the current state, so it has to run after a change of the selection,
// FModified, FWorker or FSaving. The tree and the buttons set here are off until the bookmarks are
// loaded and while a file job or a save runs, which keeps the tree still meanwhile. Cancel is not
// touched and stays usable.
void TWebBookmarkManager::UpdateButtons() {
    QTreeWidgetItem* node = FTree->currentItem();
    const bool idle = FLoaded && FWorker == nullptr && FSaving == nullptr;
    const bool bookmark = idle && node != nullptr && node != FRootNode && BookmarkOf(node) != nullptr;
    const bool tile = idle && TileIndexOf(node) >= 0;
    QTreeWidgetItem* parent = bookmark ? node->parent() : nullptr;
    const int index = parent != nullptr ? parent->indexOfChild(node) : -1;
    // On the speed-dial branch "Add bookmark" adds a tile while the grid has room, and there are no
    // folders.
    const bool speedDial = SpeedDialSelected();
    FAddItemBtn->setEnabled(idle && (!speedDial || FreeTilePosition() >= 0));
    FAddFolderBtn->setEnabled(idle && !speedDial);
    FToolsBtn->setEnabled(idle);
    FRemoveBtn->setEnabled(bookmark || tile);
    FEditBtn->setEnabled(bookmark || tile);
    // Up and Down are for bookmarks; tiles are moved by dragging. Of three children, index 0 gets
    // Down, index 1 both and index 2 Up.
    FUpBtn->setEnabled(bookmark && index > 0);
    FDownBtn->setEnabled(bookmark && parent != nullptr && index + 1 < parent->childCount());
    // Off until something has changed, so the button cannot write back an untouched tree.
    FOkBtn->setEnabled(idle && FModified);
    FTree->setEnabled(idle);
}

void TWebBookmarkManager::AddFolder() {
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, DialogText(483, "Add a new folder"), DialogText(484, "New folder name :"),
                              QLineEdit::Normal, QString(), &ok);
    if (ok)
        AddFolderNamed(name);
}

// Checks the load state, the name and the branch itself, and so does not rely on the button being
// disabled.
void TWebBookmarkManager::AddFolderNamed(const QString& aName) {
    if (!FLoaded || aName.trimmed().isEmpty() || SpeedDialSelected())
        return;
    auto folder = std::make_unique<TBookmark>();
    folder->FBookmarkType = TCommonBookmark::BOOKMARK_FOLDER;
    folder->FName = aName.trimmed();
    folder->FLastModified = UTCNow();
    // Found before the new node becomes the current one: TargetFolder goes by the selection and
    // would then give the new folder itself.
    QTreeWidgetItem* target = TargetFolder();
    QTreeWidgetItem* node = AddNode(target, std::move(folder));
    target->setExpanded(true);
    FTree->setCurrentItem(node);
    SetModified();
}

// On the speed-dial branch the same button adds a tile instead. For a bookmark a valid address is
// required, while an empty name is replaced by the address.
void TWebBookmarkManager::AddItem() {
    if (SpeedDialSelected()) {
        AddSelectedTile();
        return;
    }
    TDoubleInputBoxViewer box({.Label1 = DialogText(104, "Name"),
                               .Label2 = DialogText(119, "URI"),
                               .FormCaption = DialogText(344, "New bookmark"),
                               .ErrorMsg = DialogText(34, "You need to fill all fields."),
                               .MinLength1 = 0,
                               .MinLength2 = 0},
                              this);
    if (!box.Execute())
        return;
    const QString address = box.ResultStr2().trimmed();
    // A script or data address opened from the bookmarks would run in whatever page is shown.
    if (!IsImportableBookmarkAddress(address)) {
        ShowErrorMsg(windowTitle(), DialogText(1809, "The URL is incorrect"));
        return;
    }
    auto bookmark = std::make_unique<TBookmark>();
    bookmark->SetURI(address);
    bookmark->FName = box.ResultStr1().trimmed().isEmpty() ? address : box.ResultStr1().trimmed();
    bookmark->FLastModified = UTCNow();
    QTreeWidgetItem* target = TargetFolder();
    FTree->setCurrentItem(AddNode(target, std::move(bookmark)));
    target->setExpanded(true);
    SetModified();
}

// A double click leads here from any row, so the root and the empty places of the speed dial are
// turned away here; the disabled Edit button would not stop them.
void TWebBookmarkManager::EditSelected() {
    QTreeWidgetItem* node = FTree->currentItem();
    if (const int tile = TileIndexOf(node); tile >= 0) {
        EditSelectedTile(tile);
        return;
    }
    TBookmark* bookmark = BookmarkOf(node);
    if (bookmark == nullptr || node == FRootNode)
        return;
    if (IsFolder(bookmark)) {
        bool ok = false;
        const QString name =
            QInputDialog::getText(this, DialogText(481, "Edit folder"), DialogText(104, "Name"),
                                  QLineEdit::Normal, bookmark->FName, &ok);
        if (!ok || name.trimmed().isEmpty())
            return;
        bookmark->FName = name.trimmed();
    } else {
        TDoubleInputBoxViewer box({.Label1 = DialogText(104, "Name"),
                                   .Label2 = DialogText(119, "URI"),
                                   .Text1 = bookmark->FName,
                                   .Text2 = bookmark->URI(),
                                   .FormCaption = DialogText(345, "Edit bookmark"),
                                   .ErrorMsg = DialogText(34, "You need to fill all fields."),
                                   .MinLength1 = 0,
                                   .MinLength2 = 0},
                                  this);
        if (!box.Execute())
            return;
        const QString address = box.ResultStr2().trimmed();
        if (!IsImportableBookmarkAddress(address)) {
            ShowErrorMsg(windowTitle(), DialogText(1809, "The URL is incorrect"));
            return;
        }
        bookmark->SetURI(address);
        bookmark->FName = box.ResultStr1().trimmed().isEmpty() ? address : box.ResultStr1().trimmed();
    }
    bookmark->FLastModified = UTCNow();
    // The bookmark in the pool has changed by now, but its row still shows the old name, icon and
    // address.
    ShowNode(node);
    SetModified();
}

// QTreeWidgetItem deletes its children with it, so a folder's contents drop out of the next save
// as well.
void TWebBookmarkManager::DeleteNode(QTreeWidgetItem* aNode) {
    if (aNode == nullptr || aNode == FRootNode || BookmarkOf(aNode) == nullptr)
        return;
    delete aNode; // its bookmark stays in the pool and is simply no longer saved
    SetModified();
}

// Asks before removing: a folder with contents gets a warning about them, an empty folder or a
// bookmark is asked about by its name, a tile by its row's text.
void TWebBookmarkManager::DeleteSelected() {
    QTreeWidgetItem* node = FTree->currentItem();
    if (const int tile = TileIndexOf(node); tile >= 0) {
        if (AskYesNo(DialogText(1180, "Remove"), node->text(0)))
            DeleteTile(tile);
        return;
    }
    const TBookmark* bookmark = BookmarkOf(node);
    if (bookmark == nullptr || node == FRootNode)
        return;
    const QString question =
        IsFolder(bookmark) && node->childCount() > 0
            ? DialogText(366, "All the bookmarks inside this folder will also be deleted.") +
                  QStringLiteral("\n\n") + DialogText(367, "Are you sure you want to delete the folder?")
            : bookmark->FName;
    if (AskYesNo(DialogText(1180, "Remove"), question))
        DeleteNode(node);
}

// aStep is -1 for up and 1 for down. The tree counts as changed when MoveBookmarkNode returns
// true.
void TWebBookmarkManager::MoveNode(QTreeWidgetItem* aNode, int aStep) {
    if (aNode != FRootNode && MoveBookmarkNode(aNode, aStep))
        SetModified();
}

// Tells whether a drop would copy from one branch to the other. A tile may go anywhere in the
// bookmarks, and a bookmark anywhere in the speed dial, but a folder may not, as a tile holds one
// address. The drag display and CopyDropped both ask here, so they agree.
bool TWebBookmarkManager::CopiesAcross(QTreeWidgetItem* aDragged, QTreeWidgetItem* aTarget) const {
    if (!FLoaded || FSpeedDialNode == nullptr || aDragged == nullptr || aTarget == nullptr)
        return false;
    if (TileIndexOf(aDragged) >= 0)
        return TopLevelOf(aTarget) == FRootNode;
    const TBookmark* bookmark = BookmarkOf(aDragged);
    return TopLevelOf(aTarget) == FSpeedDialNode && TopLevelOf(aDragged) == FRootNode &&
           aDragged != FRootNode && bookmark != nullptr && !IsFolder(bookmark);
}

// Both directions add a new entry and leave the dragged one where it is. False means nothing was
// added, for example because the address was refused or the grid is full.
bool TWebBookmarkManager::CopyDropped(QTreeWidgetItem* aDragged, QTreeWidgetItem* aTarget) {
    if (!CopiesAcross(aDragged, aTarget))
        return false;
    if (const int tile = TileIndexOf(aDragged); tile >= 0) {
        const TSpeedDialFileEntry& entry = FSpeedDialEntries[static_cast<size_t>(tile)];
        if (!IsImportableBookmarkAddress(entry.Address))
            return false;
        // A drop on a bookmark puts the copy into the folder around it.
        QTreeWidgetItem* folder = IsFolder(BookmarkOf(aTarget)) ? aTarget : aTarget->parent();
        auto bookmark = std::make_unique<TBookmark>();
        bookmark->SetURI(entry.Address);
        bookmark->FName = entry.Title.isEmpty() ? entry.Address : entry.Title;
        bookmark->FLastModified = UTCNow();
        QTreeWidgetItem* node = AddNode(folder, std::move(bookmark));
        folder->setExpanded(true);
        FTree->setCurrentItem(node);
        SetModified();
        return true;
    }
    const TBookmark* bookmark = BookmarkOf(aDragged);
    // Dropped on an empty place of the grid, the bookmark takes that place; on a tile or on the
    // branch's own row (place -1) it goes to the first free one. With a full grid that is -1 too,
    // which AddTileAt refuses.
    const int32_t place = PlaceOf(aTarget);
    return AddTileAt(PlaceIsFree(place) ? place : FreeTilePosition(), bookmark->FName, bookmark->URI());
}

// The target may be a taken or an empty place, but has to lie in the grid; a tile from beyond the
// grid can be dragged into it. The tile test comes before the grid is read: it fails without a
// speed dial, when FSpeedDial is null.
bool TWebBookmarkManager::MovesTile(QTreeWidgetItem* aDragged, QTreeWidgetItem* aTarget) const {
    return FLoaded && TileIndexOf(aDragged) >= 0 && PlaceOf(aTarget) >= 0 && aDragged != aTarget &&
           PlaceOf(aTarget) < FSpeedDial->SpeedDialCols() * FSpeedDial->SpeedDialRows();
}

bool TWebBookmarkManager::MoveTile(QTreeWidgetItem* aDragged, QTreeWidgetItem* aTarget) {
    if (!MovesTile(aDragged, aTarget))
        return false;
    const int from = TileIndexOf(aDragged);
    const int32_t place = PlaceOf(aTarget);
    const int to = TileIndexOf(aTarget);
    std::vector<TSpeedDialFileEntry>& tiles = FSpeedDialEntries;
    int32_t movedTo = place;
    // On an empty place the one tile moves, and its entry goes back where the list stays in
    // ascending order of Position, as ShowSpeedDial needs it. With tiles at 0, 1 and 4, moving the
    // first to 3 gives 1, 3, 4.
    if (to < 0) {
        TSpeedDialFileEntry moved = tiles[static_cast<size_t>(from)];
        tiles.erase(tiles.begin() + from);
        moved.Position = place;
        const auto after = std::ranges::find_if(
            tiles, [place](const TSpeedDialFileEntry& aEntry) { return aEntry.Position > place; });
        tiles.insert(after, std::move(moved));
    } else {
        // The tiles from the dragged one to the target keep their places between them, in the new
        // order.
        const auto first = static_cast<size_t>(std::min(from, to));
        const auto last = static_cast<size_t>(std::max(from, to));
        std::vector<int32_t> places;
        for (size_t i = first; i <= last; ++i)
            places.push_back(tiles[i].Position);
        // Puts the dragged tile just before the target. With A, B, C, D at places 0, 1, 2, 5,
        // dragging A onto D gives B, C, A, D, and dragging D onto A gives D, A, B, C. The places
        // 0, 1, 2, 5 are then dealt out again in the new order.
        if (from < to)
            std::rotate(tiles.begin() + from, tiles.begin() + from + 1, tiles.begin() + to);
        else
            std::rotate(tiles.begin() + to, tiles.begin() + from, tiles.begin() + from + 1);
        for (size_t i = first; i <= last; ++i)
            tiles[i].Position = places[i - first];
        // The dragged tile's new index: one below the target's when it came from before it, since
        // the target then keeps its index, otherwise the target's old index.
        movedTo = tiles[static_cast<size_t>(from < to ? to - 1 : to)].Position;
    }
    FSpeedDialChanged = true;
    ShowSpeedDial();
    // Row n of the branch is place n, so the place finds the row.
    FTree->setCurrentItem(FSpeedDialNode->child(movedTo));
    SetModified();
    return true;
}

// Steps in for drags that touch the speed-dial branch. Returning false leaves the event to the
// tree, which moves bookmarks itself; returning true keeps the tree from acting on it.
bool TWebBookmarkManager::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched != FTree->viewport() ||
        (aEvent->type() != QEvent::DragMove && aEvent->type() != QEvent::Drop))
        return TChildForm::eventFilter(aWatched, aEvent);
    // QDragMoveEvent derives from QDropEvent, so the cast fits both event types let through above.
    auto* event = static_cast<QDropEvent*>(aEvent);
    const QList<QTreeWidgetItem*> selected = FTree->selectedItems();
    // With no row or several rows selected there is no single dragged row, and the null makes the
    // copy and move tests refuse.
    QTreeWidgetItem* dragged = selected.size() == 1 ? selected.front() : nullptr;
    QTreeWidgetItem* target = FTree->itemAt(event->position().toPoint());
    if (FSpeedDialNode == nullptr || event->source() != FTree ||
        (TopLevelOf(dragged) != FSpeedDialNode && TopLevelOf(target) != FSpeedDialNode))
        return false; // a move inside the bookmarks
    if (aEvent->type() == QEvent::DragMove) {
        if (CopiesAcross(dragged, target) || MovesTile(dragged, target))
            event->acceptProposedAction();
        else
            event->ignore();
        return true;
    }
    // A drop that is no move of a tile may still be a copy; one that is neither changes nothing.
    if (!MoveTile(dragged, target))
        static_cast<void>(CopyDropped(dragged, target));
    // Never told as a move: the view would then remove the dragged row.
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
    return true;
}

// StartImport clears FAnnounceResult, so it is set afterwards. WorkerDone comes from the event
// loop and cannot run in between. An import started without this dialog ends without a message.
void TWebBookmarkManager::ImportFile(TBookmarkFileFormat aFormat, int32_t aCaption, const QString& aFilter) {
    const QString path =
        QFileDialog::getOpenFileName(this, DialogText(aCaption, ""), DocumentsFolder(), aFilter);
    if (!path.isEmpty() && StartImport(aFormat, path))
        FAnnounceResult = true;
}

// Proposes a name such as "Bookmarks (year-month-day).xbel". aSuffix comes without its dot and is
// also what the dialog appends to a typed name that has no suffix.
void TWebBookmarkManager::ExportFile(TBookmarkFileFormat aFormat, int32_t aCaption, const QString& aFilter,
                                     const QString& aSuffix, const QString& aProposedName) {
    QFileDialog dialog(this, DialogText(aCaption, ""), DocumentsFolder(), aFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(aSuffix);
    // The dialog itself asks before it replaces a file.
    dialog.selectFile(aProposedName + QStringLiteral(" (") + QDate::currentDate().toString(Qt::ISODate) +
                      QStringLiteral(").") + aSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    if (StartExport(aFormat, dialog.selectedFiles().front()))
        FAnnounceResult = true;
}

void TWebBookmarkManager::ImportHTMLFile() {
    ImportFile(TBookmarkFileFormat::NetscapeHTML, 348,
               DialogText(645, "HTML files") + QStringLiteral(" (*.html *.htm)"));
}

void TWebBookmarkManager::ImportJSONFile() {
    ImportFile(TBookmarkFileFormat::FirefoxJSON, 1797,
               DialogText(1798, "JSON files") + QStringLiteral(" (*.json)"));
}

// False means that no job was started. The direction and format are set before StartWorker,
// because it logs the direction and WorkerDone chooses by both what to do with the result.
bool TWebBookmarkManager::StartImport(TBookmarkFileFormat aFormat, const QString& aPath) {
    if (!FLoaded || FWorker != nullptr ||
        (aFormat == TBookmarkFileFormat::SpeedDialXBEL && FSpeedDial == nullptr))
        return false;
    // The same two tests pick the text's number here and its English wording below, so a new
    // format has to be added to both.
    const int32_t folderText = aFormat == TBookmarkFileFormat::NetscapeHTML  ? 581
                               : aFormat == TBookmarkFileFormat::FirefoxJSON ? 1796
                                                                             : 346;
    const char* folderName = aFormat == TBookmarkFileFormat::NetscapeHTML  ? "Imported HTML bookmarks"
                             : aFormat == TBookmarkFileFormat::FirefoxJSON ? "Imported JSON bookmarks"
                                                                           : "Imported XBEL bookmarks";
    FWorkerImports = true;
    FWorkerFormat = aFormat;
    FAnnounceResult = false;
    StartWorker({.Kind = TBookmarkFileJob::TKind::Import,
                 .Format = aFormat,
                 .Path = aPath,
                 .ImportFolderName = DialogText(folderText, folderName)});
    return true;
}

// JSON can be read but not written, so it is refused. The file gets what the window shows now,
// unsaved changes included.
bool TWebBookmarkManager::StartExport(TBookmarkFileFormat aFormat, const QString& aPath) {
    if (!FLoaded || FWorker != nullptr || aFormat == TBookmarkFileFormat::FirefoxJSON)
        return false;
    FWorkerImports = false;
    FWorkerFormat = aFormat;
    FAnnounceResult = false;
    if (aFormat == TBookmarkFileFormat::SpeedDialXBEL) {
        if (FSpeedDial == nullptr)
            return false;
        StartWorker({.Kind = TBookmarkFileJob::TKind::Export,
                     .Format = aFormat,
                     .Path = aPath,
                     .SpeedDial = FSpeedDialEntries});
        return true;
    }
    // This list is freed when the method returns, while the worker goes on; the job therefore gets
    // nodes made from it, not the list.
    TOwnedBookmarkList list;
    CollectTree(list);
    StartWorker({.Kind = TBookmarkFileJob::TKind::Export,
                 .Format = aFormat,
                 .Path = aPath,
                 .Nodes = BookmarkFileNodesOf(list),
                 .RootID = FRootID});
    return true;
}

// The file name is read before the job is moved away. The handler is set before Start, as a short
// job could end before a later line has run.
void TWebBookmarkManager::StartWorker(TBookmarkFileJob aJob) {
    const QString file = QFileInfo(aJob.Path).fileName();
    FWorker = std::make_unique<TBookmarkFileWorker>(std::move(aJob));
    // The worker waits while its end is told: the outcome is taken once it has let go.
    FWorker->SetOnTerminate([this](plat::TThread*) {
        QMetaObject::invokeMethod(this, &TWebBookmarkManager::WorkerDone, Qt::QueuedConnection);
    });
    FProgress->setRange(0, 0);
    FProgress->show();
    qCInfo(lcShell) << "the bookmark manager shows its progress bar while it"
                    << (FWorkerImports ? "reads" : "writes") << file;
    // FWorker is set by now, so this locks the tree and the buttons before the thread starts.
    UpdateButtons();
    FWorker->Start();
}

// Takes the worker out of FWorker first, so that UpdateButtons finds the window idle again; a
// repeated call finds null and leaves. The local pointer keeps the results alive to the end of the
// method.
void TWebBookmarkManager::WorkerDone() {
    const std::unique_ptr<TBookmarkFileWorker> worker = std::move(FWorker);
    if (worker == nullptr)
        return;
    // The thread may still be on its way out, and has to be finished before its results are read
    // and it is freed.
    static_cast<void>(worker->WaitFor());
    const bool succeeded = worker->Succeeded();
    // A failed read leaves the tree and the speed dial as they were.
    if (FWorkerImports && succeeded && FWorkerFormat == TBookmarkFileFormat::SpeedDialXBEL)
        ReplaceSpeedDial(worker->ImportedSpeedDial());
    else if (FWorkerImports && succeeded)
        MergeImported(worker->Imported());
    FProgress->hide();
    qCInfo(lcShell) << "the bookmark manager hides its progress bar:" << (FWorkerImports ? "read" : "written")
                    << (succeeded ? "whole" : "not") << "with" << worker->Imported().size() << "nodes";
    UpdateButtons();
    if (OnFileJobDone)
        OnFileJobDone(FWorkerImports, succeeded);
    // Tells the outcome of jobs begun from a file dialog; the flag is cleared in the same step,
    // before the message is shown.
    if (std::exchange(FAnnounceResult, false))
        ShowBookmarkFileOutcome(*this, FWorkerImports, succeeded);
}

// Adds the file's bookmarks to those in the tree; the store learns of them on OK. The ids serve
// here to find each parent's row, and CollectTree gives new ones when saving. maxID covers the
// whole pool, also bookmarks whose rows were deleted.
void TWebBookmarkManager::MergeImported(const TBookmarkFileNodes& aNodes) {
    if (aNodes.empty() || FRootNode == nullptr)
        return;
    int32_t maxID = 0;
    for (const std::unique_ptr<TBookmark>& bookmark : FBookmarks)
        maxID = std::max(maxID, bookmark->FID);
    std::vector<std::unique_ptr<TBookmark>> merged =
        MergedWebBookmarks(aNodes, maxID, FRootID, FRootNode->childCount());
    QHash<int32_t, QTreeWidgetItem*> nodes {{FRootID, FRootNode}};
    // The file's nodes come in file order: every folder before its contents.
    FTree->setUpdatesEnabled(false);
    for (std::unique_ptr<TBookmark>& bookmark : merged) {
        QTreeWidgetItem* parent = nodes.value(bookmark->FParentID);
        // Read before the move, which leaves the pointer null.
        const int32_t id = bookmark->FID;
        if (parent != nullptr)
            nodes.insert(id, AddNode(parent, std::move(bookmark)));
    }
    FTree->setUpdatesEnabled(true);
    FRootNode->setExpanded(true);
    SetModified();
}

// Reads the places in ascending order, which gives the list the order that ShowSpeedDial needs. A
// place without an address is no tile. Without a speed dial FSpeedDialNode stays null, which the
// row and tile lookups take as their sign that there is none.
void TWebBookmarkManager::LoadSpeedDial() {
    FSpeedDialEntries.clear();
    if (FSpeedDial == nullptr)
        return;
    const int32_t tiles = FSpeedDial->SpeedDialCols() * FSpeedDial->SpeedDialRows();
    for (int32_t position = 0; position < tiles; ++position) {
        QString address;
        QString title;
        if (FSpeedDial->GetSpeedDialInfo(position, address, title) && !address.isEmpty())
            FSpeedDialEntries.push_back({.Title = title, .Address = address, .Position = position});
    }
    FSpeedDialNode = new QTreeWidgetItem(FTree);
    FSpeedDialNode->setData(0, BookmarkRole, NoBookmark);
    FSpeedDialNode->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    // No drag or drop flags: the branch itself stays put, and eventFilter handles the drops on it.
    FSpeedDialNode->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    ShowSpeedDial();
}

// Builds the rows anew, row n for place n. The list is walked once alongside the places, so its
// positions have to ascend without repeats; otherwise the iterator would stay at an entry already
// passed and all later places would show as empty. A grid of 4 with tiles at 0 and 2 gives tile,
// empty, tile, empty.
void TWebBookmarkManager::ShowSpeedDial() {
    if (FSpeedDialNode == nullptr)
        return;
    // Frees the old rows, so a row pointer from before is no longer valid; callers select by place
    // or by the branch afterwards.
    qDeleteAll(FSpeedDialNode->takeChildren());
    // One row a place of the grid, and for tiles a file put beyond it.
    int32_t places = FSpeedDial->SpeedDialCols() * FSpeedDial->SpeedDialRows();
    // A file with 6 tiles for a grid of 4 gives 6 rows. The last two can be dragged into the grid;
    // ApplySpeedDial does not write those left outside.
    for (const TSpeedDialFileEntry& entry : FSpeedDialEntries)
        places = std::max(places, entry.Position + 1);
    auto entry = FSpeedDialEntries.cbegin();
    for (int32_t place = 0; place < places; ++place) {
        auto* node = new QTreeWidgetItem(FSpeedDialNode);
        node->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
        node->setData(0, BookmarkRole, NoBookmark);
        if (entry == FSpeedDialEntries.cend() || entry->Position != place) {
            node->setText(0, EmptyPlaceText());
            node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            continue;
        }
        node->setText(0, entry->Title.isEmpty() ? entry->Address : entry->Title);
        node->setToolTip(0, entry->Address);
        node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        ++entry;
    }
    FSpeedDialNode->setExpanded(true);
}

// Replaces all the tiles, whereas a bookmark import adds to the tree. aEntries must not be
// FSpeedDialEntries itself, which is cleared first. The size is read before each push, so the
// first entry gets position 0.
void TWebBookmarkManager::ReplaceSpeedDial(const std::vector<TSpeedDialFileEntry>& aEntries) {
    FSpeedDialEntries.clear();
    // The file's entries fill the grid from its first tile, in file order.
    for (const TSpeedDialFileEntry& entry : aEntries)
        FSpeedDialEntries.push_back({.Title = entry.Title,
                                     .Address = entry.Address,
                                     .Position = static_cast<int32_t>(FSpeedDialEntries.size())});
    FSpeedDialChanged = true;
    ShowSpeedDial();
    FTree->setCurrentItem(FSpeedDialNode);
    SetModified();
}

// The row's place number, or -1 for a node that is not directly under the speed-dial branch.
// indexOfChild wants a non-const pointer, hence the cast.
int32_t TWebBookmarkManager::PlaceOf(const QTreeWidgetItem* aNode) const {
    if (FSpeedDialNode == nullptr || aNode == nullptr || aNode->parent() != FSpeedDialNode)
        return -1;
    return FSpeedDialNode->indexOfChild(const_cast<QTreeWidgetItem*>(aNode));
}

// Gives an index into FSpeedDialEntries, not a place: with tiles at places 0 and 3, row 3 gives 1
// and the empty row 2 gives -1. The index holds until the list changes.
int TWebBookmarkManager::TileIndexOf(const QTreeWidgetItem* aNode) const {
    const int32_t place = PlaceOf(aNode);
    const auto entry = std::ranges::find(FSpeedDialEntries, place, &TSpeedDialFileEntry::Position);
    return place >= 0 && entry != FSpeedDialEntries.end()
               ? static_cast<int>(entry - FSpeedDialEntries.begin())
               : -1;
}

// Changes the entry where it is and keeps its position. The title may be empty, and the row then
// shows the address. False leaves the tile as it was.
bool TWebBookmarkManager::EditTile(int aIndex, const QString& aTitle, const QString& aAddress) {
    const QString address = aAddress.trimmed();
    // A tile opens its address in a web tab: scripts and data addresses are refused as for bookmarks.
    if (!FLoaded || aIndex < 0 || aIndex >= static_cast<int>(FSpeedDialEntries.size()) ||
        !IsImportableBookmarkAddress(address))
        return false;
    TSpeedDialFileEntry& entry = FSpeedDialEntries[static_cast<size_t>(aIndex)];
    entry.Address = address;
    entry.Title = aTitle.trimmed();
    FSpeedDialChanged = true;
    ShowSpeedDial();
    FTree->setCurrentItem(FSpeedDialNode->child(entry.Position));
    SetModified();
    return true;
}

// The other tiles keep their places, so the deleted one leaves an empty place behind.
void TWebBookmarkManager::DeleteTile(int aIndex) {
    if (!FLoaded || aIndex < 0 || aIndex >= static_cast<int>(FSpeedDialEntries.size()))
        return;
    FSpeedDialEntries.erase(FSpeedDialEntries.begin() + aIndex);
    FSpeedDialChanged = true;
    ShowSpeedDial();
    FTree->setCurrentItem(FSpeedDialNode);
    SetModified();
}

// True for the branch's own row, for tiles and for empty places alike.
bool TWebBookmarkManager::SpeedDialSelected() const {
    return FSpeedDialNode != nullptr && TopLevelOf(FTree->currentItem()) == FSpeedDialNode;
}

bool TWebBookmarkManager::PlaceIsFree(int32_t aPosition) const {
    // Only a place of the grid is saved.
    return FSpeedDial != nullptr && aPosition >= 0 &&
           aPosition < FSpeedDial->SpeedDialCols() * FSpeedDial->SpeedDialRows() &&
           std::ranges::find(FSpeedDialEntries, aPosition, &TSpeedDialFileEntry::Position) ==
               FSpeedDialEntries.end();
}

// The lowest free place of the grid: 2 with tiles at 0, 1 and 3. Gives -1 when the grid is full or
// there is no speed dial.
int32_t TWebBookmarkManager::FreeTilePosition() const {
    if (FSpeedDial == nullptr)
        return -1;
    const int32_t tiles = FSpeedDial->SpeedDialCols() * FSpeedDial->SpeedDialRows();
    for (int32_t position = 0; position < tiles; ++position)
        if (PlaceIsFree(position))
            return position;
    return -1;
}

bool TWebBookmarkManager::AddTile(const QString& aTitle, const QString& aAddress) {
    return AddTileAt(FreeTilePosition(), aTitle, aAddress);
}

// Refuses a taken place, which keeps the positions in the list unique, and inserts before the
// first higher one: with tiles at 0 and 4, a tile for place 2 goes between them.
bool TWebBookmarkManager::AddTileAt(int32_t aPosition, const QString& aTitle, const QString& aAddress) {
    const QString address = aAddress.trimmed();
    if (!FLoaded || FSpeedDialNode == nullptr || !PlaceIsFree(aPosition) ||
        !IsImportableBookmarkAddress(address))
        return false;
    // The branch lists the tiles in grid order.
    const auto after =
        std::ranges::find_if(FSpeedDialEntries, [aPosition](const TSpeedDialFileEntry& aEntry) {
            return aEntry.Position > aPosition;
        });
    FSpeedDialEntries.insert(after, {.Title = aTitle.trimmed(), .Address = address, .Position = aPosition});
    FSpeedDialChanged = true;
    ShowSpeedDial();
    FTree->setCurrentItem(FSpeedDialNode->child(aPosition));
    SetModified();
    return true;
}

void TWebBookmarkManager::AddSelectedTile() {
    TDoubleInputBoxViewer box({.Label1 = DialogText(113, "Title"),
                               .Label2 = DialogText(119, "URI"),
                               .FormCaption = DialogText(344, "New bookmark"),
                               .ErrorMsg = DialogText(34, "You need to fill all fields."),
                               .MinLength1 = 0,
                               .MinLength2 = 0},
                              this);
    // The Add button is off while the grid is full, so from there a refusal comes from the
    // address.
    if (box.Execute() && !AddTile(box.ResultStr1(), box.ResultStr2()))
        ShowErrorMsg(DialogText(344, "New bookmark"), DialogText(1809, "The URL is incorrect"));
}

// aIndex has to come fresh from TileIndexOf, as it is used here without a range check.
void TWebBookmarkManager::EditSelectedTile(int aIndex) {
    const TSpeedDialFileEntry& entry = FSpeedDialEntries[static_cast<size_t>(aIndex)];
    TDoubleInputBoxViewer box({.Label1 = DialogText(113, "Title"),
                               .Label2 = DialogText(119, "URI"),
                               .Text1 = entry.Title,
                               .Text2 = entry.Address,
                               .FormCaption = DialogText(345, "Edit bookmark"),
                               .ErrorMsg = DialogText(34, "You need to fill all fields."),
                               .MinLength1 = 0,
                               .MinLength2 = 0},
                              this);
    if (box.Execute() && !EditTile(aIndex, box.ResultStr1(), box.ResultStr2()))
        ShowErrorMsg(windowTitle(), DialogText(1809, "The URL is incorrect"));
}

// Reads each place's address and pictures as the store has them, before ApplySpeedDial replaces
// them. The caller has to make sure that FSpeedDial is not null. A negative count gives an empty
// list instead of turning into a huge size.
std::vector<TWebBookmarkManager::TStoredTile> TWebBookmarkManager::StoredTiles() const {
    const int32_t tiles = FSpeedDial->SpeedDialCols() * FSpeedDial->SpeedDialRows();
    std::vector<TStoredTile> stored(static_cast<size_t>(std::max(tiles, 0)));
    for (int32_t position = 0; position < tiles; ++position) {
        TStoredTile& tile = stored[static_cast<size_t>(position)];
        QString title;
        tile.Stored = FSpeedDial->GetSpeedDialInfo(position, tile.Address, title, tile.Snapshot, tile.FavIcon,
                                                   tile.CustomImg, tile.UsedImg) &&
                      !tile.Address.isEmpty();
    }
    return stored;
}

// An unchanged speed dial is not written at all; exchange tests the flag and clears it in one
// step.
void TWebBookmarkManager::ApplySpeedDial() {
    if (FSpeedDial == nullptr || !std::exchange(FSpeedDialChanged, false))
        return;
    // A tile that keeps its address keeps its pictures too, also when it was dragged to another
    // place: the pictures of its own place first, else those of a place that had the address and
    // kept no tile of it.
    std::vector<TStoredTile> stored = StoredTiles();
    // These pointers reach into the stored list, which therefore must not grow or shrink from here
    // on.
    std::vector<const TStoredTile*> pictures(FSpeedDialEntries.size(), nullptr);
    // Claimed hands each stored set of pictures to one tile at most: if an address was stored once
    // and now stands on two tiles, one gets the pictures and the other none.
    const auto holds = [](const TStoredTile& aTile, const TSpeedDialFileEntry& aEntry) {
        return aTile.Stored && !aTile.Claimed &&
               aTile.Address.compare(aEntry.Address, Qt::CaseInsensitive) == 0;
    };
    // First the tiles still in place: if the same address was stored at 0 and 1 and the tile at 0
    // was deleted, the tile at 1 keeps its own pictures instead of taking those of 0.
    for (size_t i = 0; i < FSpeedDialEntries.size(); ++i) {
        const TSpeedDialFileEntry& entry = FSpeedDialEntries[i];
        const auto place = static_cast<size_t>(entry.Position);
        if (entry.Position >= 0 && place < stored.size() && holds(stored[place], entry)) {
            stored[place].Claimed = true;
            pictures[i] = &stored[place];
        }
    }
    // Then the moved ones: after the tiles at 0 and 1 were exchanged, each finds its pictures at
    // the other's old place.
    for (size_t i = 0; i < FSpeedDialEntries.size(); ++i) {
        const auto found = std::ranges::find_if(
            stored, [&](const TStoredTile& aTile) { return holds(aTile, FSpeedDialEntries[i]); });
        if (pictures[i] == nullptr && found != stored.end()) {
            found->Claimed = true;
            pictures[i] = &*found;
        }
    }
    // Every tile at once, in one save; a slot without a tile stays an empty item, which is dropped.
    std::vector<std::unique_ptr<TSpeedDialItem>> list;
    for (int32_t position = 0; position < static_cast<int32_t>(stored.size()); ++position) {
        auto item = std::make_unique<TSpeedDialItem>();
        item->FPosition = position;
        const auto entry = std::ranges::find(FSpeedDialEntries, position, &TSpeedDialFileEntry::Position);
        if (entry != FSpeedDialEntries.end()) {
            // Null for a new or changed address that no stored place had; the item then gets no
            // pictures from here.
            if (const TStoredTile* tile = pictures[static_cast<size_t>(entry - FSpeedDialEntries.begin())]) {
                item->LoadSnapshotFromStream(tile->Snapshot);
                item->LoadFavIconFromStream(tile->FavIcon);
                item->LoadCustomImgFromStream(tile->CustomImg);
                item->FUsedImg = tile->UsedImg;
            }
            item->FURI = entry->Address;
            item->FTitle = entry->Title;
        }
        list.push_back(std::move(item));
    }
    // The bookmarks are saved by now and the window is about to close, so a failure is logged and
    // stops nothing.
    if (!FSpeedDial->SetSpeedDialList(list))
        qCWarning(lcShell) << "the bookmark manager could not replace the speed-dial tiles";
}

// Flattens the tree into copies, for saving and for exporting alike. The root itself is not in the
// list, but its id is the parent id of the first level.
void TWebBookmarkManager::CollectTree(TBookmarkList& aList) const {
    if (FRootNode == nullptr)
        return;
    int32_t nextID = 1;
    // Counts up from 1 and skips the root's id: with a root id of 1 the first child gets 2.
    const auto newID = [&nextID, this] {
        if (nextID == FRootID)
            ++nextID;
        return nextID++;
    };
    struct TStep {
        const QTreeWidgetItem* Node;
        int32_t ID;
    };
    // Ids are given anew from the root down, so that every node's id is above its parent's
    // whatever the user moved where.
    std::vector<TStep> stack {{FRootNode, FRootID}};
    while (!stack.empty()) {
        // A copy, as the entry is popped next and pushing folders may move the vector's storage.
        const TStep step = stack.back();
        stack.pop_back();
        for (int i = 0; i < step.Node->childCount(); ++i) {
            const QTreeWidgetItem* child = step.Node->child(i);
            const TBookmark* bookmark = BookmarkOf(child);
            if (bookmark == nullptr)
                continue;
            auto copy = std::make_unique<TBookmark>();
            copy->CopyBookmark(bookmark);
            copy->FID = newID();
            copy->FParentID = step.ID;
            // The row's index becomes the position, so the order on the screen is the order saved.
            copy->FPosition = i;
            if (IsFolder(bookmark))
                stack.push_back({child, copy->FID});
            aList.AddOwned(std::move(copy));
        }
    }
    // The stack takes the last folder pushed first, so the list is put in order at the end.
    aList.SortBookmarks();
}

// FSaving blocks a second save and keeps the list alive until the store's answer arrives as
// BMM_ALL_IMPORTED. If the store refuses at once, AllSaved is called directly instead.
void TWebBookmarkManager::SaveBookmarks() {
    if (!FLoaded || FSaving != nullptr || FWorker != nullptr)
        return;
    auto list = std::make_unique<TOwnedBookmarkList>();
    CollectTree(*list);
    FSaving = std::move(list);
    UpdateButtons();
    if (!FStore.Bookmark_SaveAll(FReceiver->Handle(), *FSaving))
        AllSaved(false);
}

// FSaving is released first, so that UpdateButtons finds the window idle. After a failure the
// window stays open with its tree and FModified as they were, and OK can be pressed again.
void TWebBookmarkManager::AllSaved(bool aResult) {
    FSaving.reset();
    UpdateButtons();
    if (aResult) {
        // Only now: a failed save must not leave the speed dial changed while the bookmarks are not.
        ApplySpeedDial();
        accept();
        return;
    }
    ShowBookmarkSaveError(*this);
}

// The window lives on this call's stack and the lambda refers to it, so the request has to be made
// before this returns. The offer is set before that, as TreeLoaded reads it.
bool TWebBookmarkManagerViewer::Execute(TBookmarkAccess& aStore, QWidget* aParent,
                                        TSpeedDialAccess* aSpeedDial, bool aShowImportOffer) {
    TWebBookmarkManager manager(aStore, aParent, aSpeedDial);
    manager.SetShowImportOffer(aShowImportOffer);
    return OpenBookmarkManager(manager, aParent, [&manager] { return manager.RequestBookmarks(); });
}

// ---- The import selection ----

TBookmarkImportSelectionFrm::TBookmarkImportSelectionFrm(QWidget* aParent)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("BookmarkImportSelectionFrm"));
    auto* layout = new QVBoxLayout(this);
    FSelectRGrp = new QGroupBox(this);
    FSelectRGrp->setObjectName(QStringLiteral("SelectRGrp"));
    auto* choices = new QVBoxLayout(FSelectRGrp);
    FHTMLRb = new QRadioButton(FSelectRGrp);
    FHTMLRb->setObjectName(QStringLiteral("HTMLRb"));
    FJSONRb = new QRadioButton(FSelectRGrp);
    FJSONRb->setObjectName(QStringLiteral("JSONRb"));
    choices->addWidget(FHTMLRb);
    choices->addWidget(FJSONRb);
    FHTMLRb->setChecked(true);
    layout->addWidget(FSelectRGrp);
    auto* buttons = new QDialogButtonBox(this);
    FOkBtn = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    FOkBtn->setObjectName(QStringLiteral("OKBtn"));
    FOkBtn->setDefault(true);
    FCancelBtn = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    FCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // The choice is read on confirmation; unless the JSON button is checked, it is the HTML file.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        FSelectedType = FJSONRb->isChecked() ? TSelectedType::JSONFile : TSelectedType::HTMLFile;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    UpdateTranslation();
}

void TBookmarkImportSelectionFrm::UpdateTranslation() {
    setWindowTitle(DialogText(1607, "Import bookmarks"));
    FSelectRGrp->setTitle(QLatin1Char(' ') + DialogText(1608, "Select the bookmarks you wish to import :") +
                          QLatin1Char(' '));
    FHTMLRb->setText(DialogText(1610, "HTML file"));
    FJSONRb->setText(DialogText(1799, "JSON file"));
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
}

// Cancelling or closing the dialog gives None, which OfferImport takes as leaving the manager.
TBookmarkImportSelectionFrm::TSelectedType TBookmarkImportSelectionFrm::Ask(QWidget* aParent) {
    TBookmarkImportSelectionFrm dialog(aParent);
    dialog.AfterConstruction();
    return dialog.exec() == QDialog::Accepted ? dialog.SelectedType() : TSelectedType::None;
}
