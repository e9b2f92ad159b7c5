#include "irc/IRCBookmarkManager.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QInputDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "broker/hub/DownloadManager.h"
#include "irc/IRCBookmarkXBEL.h"
#include "irc/IRCConnectFrm.h"
#include "platform/base/MessageReceiver.h"
#include "storage/BookmarkList.h"
#include "storage/BookmarkMessages.h"
#include "storage/IRCBookmark.h"
#include "ui/DialogTexts.h"

namespace {

constexpr int BookmarkRole = Qt::UserRole;

// A list that frees its bookmarks.
class TOwnedBookmarkList final : public TBookmarkList {
public:
    ~TOwnedBookmarkList() { ClearAndFree(); }
};

bool IsFolder(const TIRCBookmark* aBookmark) {
    return aBookmark != nullptr && aBookmark->FBookmarkType != TCommonBookmark::BOOKMARK_ITEM;
}

} // namespace

TIRCBookmarkManager::TIRCBookmarkManager(TDownloadManager& aHub, QWidget* aParent)
    : TChildForm(aParent), FHub(aHub) {
    setObjectName(QStringLiteral("IRCBookmarkManager"));
    FReceiver =
        std::make_unique<plat::TMessageReceiver>([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) {
            if (aMsg == BMM_TREE_LOADED)
                TreeLoaded(aWParam != 0);
            else if (aMsg == BMM_ALL_IMPORTED)
                AllSaved(aWParam != 0);
            return plat::LRESULT(0);
        });
    auto* layout = new QHBoxLayout(this);
    FTree = new QTreeWidget(this);
    FTree->setHeaderHidden(true);
    FTree->setDragDropMode(QAbstractItemView::InternalMove);
    layout->addWidget(FTree, 1);
    auto* side = new QVBoxLayout;
    const auto button = [this, side](QPushButton*& aButton, const char* aName,
                                     void (TIRCBookmarkManager::*aSlot)()) {
        aButton = new QPushButton(this);
        aButton->setObjectName(QString::fromLatin1(aName));
        connect(aButton, &QPushButton::clicked, this, aSlot);
        side->addWidget(aButton);
    };
    button(FAddFolderBtn, "AddFolderBtn", &TIRCBookmarkManager::AddFolder);
    button(FAddBtn, "AddBtn", &TIRCBookmarkManager::AddServer);
    button(FEditBtn, "EditBtn", &TIRCBookmarkManager::EditSelected);
    button(FDeleteBtn, "DeleteBtn", &TIRCBookmarkManager::DeleteSelected);
    side->addSpacing(12);
    button(FImportBtn, "ImportBtn", &TIRCBookmarkManager::ImportXBEL);
    button(FExportBtn, "ExportBtn", &TIRCBookmarkManager::ExportXBEL);
    side->addStretch();
    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    FOkBtn = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    FCancelBtn = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TIRCBookmarkManager::SaveBookmarks);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    side->addWidget(buttons);
    layout->addLayout(side);
    connect(FTree, &QTreeWidget::currentItemChanged, this, &TIRCBookmarkManager::UpdateButtons);
    connect(FTree, &QTreeWidget::itemDoubleClicked, this, &TIRCBookmarkManager::EditSelected);
    UpdateTranslation();
    UpdateButtons();
}

TIRCBookmarkManager::~TIRCBookmarkManager() = default;

void TIRCBookmarkManager::UpdateTranslation() {
    setWindowTitle(DialogText(165, "Bookmarks manager"));
    FAddFolderBtn->setText(DialogText(480, "New folder"));
    FAddBtn->setText(DialogText(1181, "Add bookmark"));
    FEditBtn->setText(DialogText(1182, "Edit bookmark"));
    FDeleteBtn->setText(DialogText(665, "Delete"));
    FImportBtn->setText(DialogText(350, "Import from XBEL..."));
    FExportBtn->setText(DialogText(351, "Export to XBEL..."));
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
    if (FRootNode != nullptr)
        FRootNode->setText(0, DialogText(118, "Bookmarks"));
}

bool TIRCBookmarkManager::RequestBookmarks() {
    return FHub.IRCBookmark_SelectAll(FReceiver->Handle());
}

TIRCBookmark* TIRCBookmarkManager::BookmarkOf(const QTreeWidgetItem* aNode) const {
    if (aNode == nullptr)
        return nullptr;
    const qsizetype index = aNode->data(0, BookmarkRole).toLongLong();
    return index >= 0 && index < static_cast<qsizetype>(FBookmarks.size())
               ? FBookmarks[static_cast<size_t>(index)].get()
               : nullptr;
}

void TIRCBookmarkManager::ShowNode(QTreeWidgetItem* aNode) const {
    const TIRCBookmark* bookmark = BookmarkOf(aNode);
    if (bookmark == nullptr || aNode == FRootNode)
        return;
    aNode->setText(0, bookmark->FName);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (IsFolder(bookmark))
        flags |= Qt::ItemIsDropEnabled;
    aNode->setFlags(flags);
}

QTreeWidgetItem* TIRCBookmarkManager::AddNode(QTreeWidgetItem* aParent,
                                              std::unique_ptr<TIRCBookmark> aBookmark) {
    if (aParent == nullptr || aBookmark == nullptr)
        return nullptr;
    auto* node = new QTreeWidgetItem(aParent);
    node->setData(0, BookmarkRole, static_cast<qlonglong>(FBookmarks.size()));
    FBookmarks.push_back(std::move(aBookmark));
    ShowNode(node);
    return node;
}

void TIRCBookmarkManager::TreeLoaded(bool aResult) {
    TOwnedBookmarkList loaded;
    if (!aResult || !FHub.IRCBookmark_CopyAllResults(loaded))
        return;
    FRootID = FHub.IRCBookmark_RootBookmarkID();
    FTree->clear();
    FBookmarks.clear();
    auto root = std::make_unique<TIRCBookmark>();
    root->SetRoot();
    root->FID = FRootID;
    FRootNode = new QTreeWidgetItem(FTree);
    FRootNode->setData(0, BookmarkRole, 0);
    FRootNode->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
    FBookmarks.push_back(std::move(root));
    loaded.SortBookmarks();
    QHash<int32_t, QTreeWidgetItem*> nodes {{FRootID, FRootNode}};
    // Sorted by parent and position: a parent may still come after its children, so the walk goes
    // round until nothing more finds its place.
    std::vector<TIRCBookmark*> waiting;
    for (int32_t i = 0; i < loaded.Count(); ++i) {
        auto* bookmark = dynamic_cast<TIRCBookmark*>(loaded.Items[static_cast<size_t>(i)]);
        if (bookmark != nullptr && bookmark->FID != FRootID &&
            bookmark->FBookmarkType != TCommonBookmark::BOOKMARK_ROOT)
            waiting.push_back(bookmark);
    }
    for (bool placed = true; placed && !waiting.empty();) {
        placed = false;
        std::vector<TIRCBookmark*> rest;
        for (TIRCBookmark* bookmark : waiting) {
            QTreeWidgetItem* parent = nodes.value(bookmark->FParentID);
            if (parent == nullptr) {
                rest.push_back(bookmark);
                continue;
            }
            auto copy = std::make_unique<TIRCBookmark>();
            copy->CopyBookmark(bookmark);
            nodes.insert(bookmark->FID, AddNode(parent, std::move(copy)));
            placed = true;
        }
        waiting = std::move(rest);
    }
    UpdateTranslation();
    FTree->expandAll();
    FTree->setCurrentItem(FRootNode);
    FLoaded = true;
    UpdateButtons();
}

QTreeWidgetItem* TIRCBookmarkManager::TargetFolder() const {
    QTreeWidgetItem* node = FTree->currentItem();
    if (node == nullptr)
        return FRootNode;
    if (!IsFolder(BookmarkOf(node)))
        node = node->parent();
    return node != nullptr ? node : FRootNode;
}

void TIRCBookmarkManager::UpdateButtons() {
    QTreeWidgetItem* node = FTree->currentItem();
    const bool editable = FLoaded && node != nullptr && node != FRootNode;
    for (QPushButton* button : {FAddFolderBtn, FAddBtn, FImportBtn, FExportBtn, FOkBtn})
        button->setEnabled(FLoaded);
    FEditBtn->setEnabled(editable);
    FDeleteBtn->setEnabled(editable);
}

void TIRCBookmarkManager::AddFolder() {
    bool ok = false;
    const QString name = QInputDialog::getText(this, DialogText(480, "New folder"), DialogText(104, "Name"),
                                               QLineEdit::Normal, QString(), &ok);
    if (!ok || name.trimmed().isEmpty())
        return;
    auto folder = std::make_unique<TIRCBookmark>();
    folder->FBookmarkType = TCommonBookmark::BOOKMARK_FOLDER;
    folder->FName = name.trimmed();
    FTree->setCurrentItem(AddNode(TargetFolder(), std::move(folder)));
}

void TIRCBookmarkManager::AddServer() {
    TIRCConnectFrmViewer viewer;
    if (!viewer.Execute(false, true, this))
        return;
    auto server = std::make_unique<TIRCBookmark>();
    server->CopyBookmark(&viewer.ConnectionInfo());
    server->FBookmarkType = TCommonBookmark::BOOKMARK_ITEM;
    FTree->setCurrentItem(AddNode(TargetFolder(), std::move(server)));
}

void TIRCBookmarkManager::EditSelected() {
    QTreeWidgetItem* node = FTree->currentItem();
    TIRCBookmark* bookmark = BookmarkOf(node);
    if (bookmark == nullptr || node == FRootNode)
        return;
    if (IsFolder(bookmark)) {
        bool ok = false;
        const QString name =
            QInputDialog::getText(this, DialogText(481, "Edit folder"), DialogText(104, "Name"),
                                  QLineEdit::Normal, bookmark->FName, &ok);
        if (ok && !name.trimmed().isEmpty())
            bookmark->FName = name.trimmed();
    } else {
        TIRCConnectFrmViewer viewer;
        viewer.ConnectionInfo().CopyBookmark(bookmark);
        if (viewer.Execute(true, true, this))
            bookmark->CopyBookmark(&viewer.ConnectionInfo());
    }
    ShowNode(node);
}

void TIRCBookmarkManager::DeleteNode(QTreeWidgetItem* aNode) {
    if (aNode == nullptr || aNode == FRootNode)
        return;
    delete aNode; // its bookmark stays in the pool and is simply no longer saved
    UpdateButtons();
}

void TIRCBookmarkManager::DeleteSelected() {
    QTreeWidgetItem* node = FTree->currentItem();
    const TIRCBookmark* bookmark = BookmarkOf(node);
    if (bookmark == nullptr || node == FRootNode)
        return;
    const QString question =
        IsFolder(bookmark) && node->childCount() > 0
            ? DialogText(366, "All the bookmarks inside this folder will also be deleted.") +
                  QStringLiteral("\n\n") + DialogText(367, "Are you sure you want to delete the folder?")
            : bookmark->FName;
    if (AskYesNo(DialogText(665, "Delete"), question))
        DeleteNode(node);
}

bool TIRCBookmarkManager::ImportFile(const QString& aPath) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxXBELSize)
        return false;
    TOwnedBookmarkList imported;
    if (!ReadIRCBookmarksXBEL(file.readAll(), DialogText(346, "Imported XBEL bookmarks"), imported))
        return false;
    QHash<int32_t, QTreeWidgetItem*> nodes {{-1, FRootNode}};
    for (int32_t i = 0; i < imported.Count(); ++i) {
        const auto* bookmark = dynamic_cast<const TIRCBookmark*>(imported.Items[static_cast<size_t>(i)]);
        QTreeWidgetItem* parent = bookmark != nullptr ? nodes.value(bookmark->FParentID) : nullptr;
        if (parent == nullptr)
            continue;
        auto copy = std::make_unique<TIRCBookmark>();
        copy->CopyBookmark(bookmark);
        nodes.insert(bookmark->FID, AddNode(parent, std::move(copy)));
    }
    FTree->expandAll();
    return true;
}

bool TIRCBookmarkManager::ExportFile(const QString& aPath) const {
    TOwnedBookmarkList list;
    CollectTree(list);
    QSaveFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write(WriteIRCBookmarksXBEL(list, FRootID, false)) >= 0 &&
           file.commit();
}

void TIRCBookmarkManager::ImportXBEL() {
    const QString filter = DialogText(792, "XBEL files") + QStringLiteral(" (*.xbel *.xml)");
    const QString path =
        QFileDialog::getOpenFileName(this, DialogText(350, "Import from XBEL..."), QString(), filter);
    if (path.isEmpty())
        return;
    if (ImportFile(path))
        ShowInfoMsg(windowTitle(), DialogText(355, "Bookmarks imported successfully."));
    else
        ShowErrorMsg(windowTitle(), DialogText(354, "There was an error importing the bookmarks."));
}

void TIRCBookmarkManager::ExportXBEL() {
    const QString filter = DialogText(792, "XBEL files") + QStringLiteral(" (*.xbel)");
    const QString path =
        QFileDialog::getSaveFileName(this, DialogText(351, "Export to XBEL..."), QString(), filter);
    if (path.isEmpty())
        return;
    if (ExportFile(path))
        ShowInfoMsg(windowTitle(), DialogText(359, "Bookmarks exported successfully."));
    else
        ShowErrorMsg(windowTitle(), DialogText(358, "There was an error exporting the bookmarks."));
}

void TIRCBookmarkManager::CollectTree(TBookmarkList& aList) const {
    if (FRootNode == nullptr)
        return;
    int32_t nextID = 1;
    const auto newID = [&nextID, this] {
        if (nextID == FRootID)
            ++nextID;
        return nextID++;
    };
    struct TStep {
        const QTreeWidgetItem* Node;
        int32_t ID;
    };
    std::vector<TStep> stack {{FRootNode, FRootID}};
    while (!stack.empty()) {
        const TStep step = stack.back();
        stack.pop_back();
        for (int i = 0; i < step.Node->childCount(); ++i) {
            const QTreeWidgetItem* child = step.Node->child(i);
            const TIRCBookmark* bookmark = BookmarkOf(child);
            if (bookmark == nullptr)
                continue;
            auto copy = std::make_unique<TIRCBookmark>();
            copy->CopyBookmark(bookmark);
            copy->FID = newID();
            copy->FParentID = step.ID;
            copy->FPosition = i;
            if (IsFolder(bookmark))
                stack.push_back({child, copy->FID});
            aList.AddOwned(std::move(copy));
        }
    }
    aList.SortBookmarks();
}

void TIRCBookmarkManager::SaveBookmarks() {
    if (!FLoaded || FSaving != nullptr)
        return;
    auto list = std::make_unique<TOwnedBookmarkList>();
    CollectTree(*list);
    FSaving = std::move(list);
    setEnabled(false);
    if (!FHub.IRCBookmark_SaveAll(FReceiver->Handle(), *FSaving))
        AllSaved(false);
}

void TIRCBookmarkManager::AllSaved(bool aResult) {
    FSaving.reset();
    setEnabled(true);
    if (aResult) {
        accept();
        return;
    }
    // The edits stay: the user may try again or cancel.
    ShowErrorMsg(windowTitle(), DialogText(352, "There was an error saving the bookmarks."));
}

bool TIRCBookmarkManagerViewer::Execute(TDownloadManager& aHub, QWidget* aParent) {
    TIRCBookmarkManager manager(aHub, aParent);
    manager.AfterConstruction();
    if (const QScreen* screen = aParent != nullptr ? aParent->screen() : nullptr) {
        const QRect area = screen->availableGeometry();
        manager.resize(area.width() * 4 / 5, area.height() * 4 / 5);
    }
    // Without a running store there is nothing to arrange.
    if (!manager.RequestBookmarks())
        return false;
    return manager.exec() == QDialog::Accepted;
}
