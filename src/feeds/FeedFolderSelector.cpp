/*
 * Lets the user pick a feed folder and stores a subscription in it, with the store calls made by a
 * worker thread. Requests go out through Ask, with larger data placed in the shared FInfo
 * beforehand, and answers return as messages that Answered hands to the matching method. The
 * worker's Ready message starts the first folder read, and each successful folder change is
 * followed by another read that rebuilds the tree. FLoaded, FSaving and FWaiting together decide
 * what is allowed: changes need a loaded tree and no request under way, and closing is refused
 * while FSaving is set.
 */
#include "feeds/FeedFolderSelector.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "feeds/FeedFolderSelectorInfo.h"
#include "feeds/FeedFolderSelectorThread.h"
#include "feeds/FeedsLog.h"
#include "platform/base/MessageReceiver.h"
#include "storage/messages/FeedStoreRecords.h"
#include "ui/BusyCursor.h"
#include "ui/DialogTexts.h"

using namespace Qt::StringLiterals;

namespace {

// Each tree node keeps its folder's id under this role; FolderIDOf reads it back.
constexpr int FolderRole = Qt::UserRole;

QString SelectorCaption() {
    return DialogText(452, "Select the folder for the new subscription");
}

} // namespace

TFeedFolderSelector::TFeedFolderSelector(TFeedFolderStore& aStore, const TFeedSubscription& aSubscription,
                                         QWidget* aParent)
    : TChildForm(aParent), FSubscription(aSubscription), FInfo(std::make_shared<TFeedFolderSelectorInfo>()),
      FReceiver(std::make_unique<plat::TMessageReceiver>(
          [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM /*aLParam*/) -> plat::LRESULT {
              Answered(aMsg, aWParam != 0);
              return 0;
          })) {
    setObjectName(u"FeedFolderSelector"_s);
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    FAddFolderBtn = new QToolButton(this);
    FAddFolderBtn->setObjectName(u"AddFolderBtn"_s);
    FRemoveFolderBtn = new QToolButton(this);
    FRemoveFolderBtn->setObjectName(u"RemoveFolderBtn"_s);
    for (QToolButton* button : {FAddFolderBtn, FRemoveFolderBtn}) {
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        tools->addWidget(button);
    }
    tools->addStretch();
    layout->addLayout(tools);
    FTree = new QTreeWidget(this);
    FTree->setObjectName(u"FoldersTV"_s);
    FTree->setHeaderHidden(true);
    FTree->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(FTree, 1);
    auto* fields = new QFormLayout;
    FNameEdt = new QLineEdit(FSubscription.name, this);
    FNameEdt->setObjectName(u"NameEdt"_s);
    FURIEdt = new QLineEdit(FSubscription.Link, this);
    FURIEdt->setObjectName(u"URIEdt"_s);
    fields->addRow(DialogText(104, "Name"), FNameEdt);
    fields->addRow(DialogText(119, "URI"), FURIEdt);
    layout->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    FOkBtn = new QPushButton(this);
    FOkBtn->setObjectName(u"OkBtn"_s);
    FCancelBtn = new QPushButton(this);
    FCancelBtn->setObjectName(u"CancelBtn"_s);
    for (QPushButton* button : {FOkBtn, FCancelBtn}) {
        button->setFixedSize(75, 25);
        // Enter in an edit confirms nothing.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    for (QLineEdit* edit : {FNameEdt, FURIEdt})
        edit->installEventFilter(this);
    connect(FOkBtn, &QPushButton::clicked, this, [this] { Subscribe(); });
    connect(FCancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(FAddFolderBtn, &QToolButton::clicked, this, [this] { AddFolder(); });
    connect(FRemoveFolderBtn, &QToolButton::clicked, this, [this] { RemoveFolder(); });
    // Both the selected folder and the address decide which buttons are enabled, so a change of
    // either one recomputes them.
    connect(FTree, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    connect(FURIEdt, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    UpdateTranslation();
    // No folders are loaded yet, so this disables OK, add and remove until ShowFolders has run.
    UpdateButtons();
    // Started last, as the worker's answers lead to code that uses the widgets made above.
    FThread = std::make_unique<TFeedFolderSelectorThread>(&aStore, FInfo, FReceiver->Handle());
    FThread->Start();
}

// FThread is declared after FInfo and FReceiver, so it is also destroyed before them.
TFeedFolderSelector::~TFeedFolderSelector() {
    // The worker may be inside the store; it is stopped before the store can go.
    FThread->Stop();
}

void TFeedFolderSelector::UpdateTranslation() {
    setWindowTitle(SelectorCaption());
    FAddFolderBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    FAddFolderBtn->setToolTip(DialogText(1156, "Add folder"));
    FRemoveFolderBtn->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    FRemoveFolderBtn->setToolTip(DialogText(1157, "Remove folder"));
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
}

// Gives -1 for no node and 0 for a node without a stored id, so callers test for an id above 0
// before using it as a folder.
int32_t TFeedFolderSelector::FolderIDOf(const QTreeWidgetItem* aNode) {
    return aNode != nullptr ? aNode->data(0, FolderRole).toInt() : -1;
}

// On false nothing was posted and no answer will come, so the caller must run the failure path
// itself. On true FWaiting stays set until the answer's handler clears it.
bool TFeedFolderSelector::Ask(plat::UINT aMsg, plat::WPARAM aWParam) {
    if (!FThread->Post(aMsg, aWParam))
        return false;
    FWaiting = true;
    UpdateButtons();
    return true;
}

void TFeedFolderSelector::Answered(plat::UINT aMsg, bool aDone) {
    switch (aMsg) {
    case FeedSelectorMsg::Ready:
        // FWaiting has been true since construction and stays so through this first read, and the
        // -1 leads to the root being selected.
        RequestFolders(-1);
        return;
    case FeedSelectorMsg::FoldersLoaded:
        FoldersLoaded(aDone);
        return;
    case FeedSelectorMsg::FolderAdded:
        FolderChanged(aDone, DialogText(454, "There was an error creating the folder."));
        return;
    case FeedSelectorMsg::FolderDeleted:
        FolderChanged(aDone, DialogText(453, "There was an error deleting the folder."));
        return;
    case FeedSelectorMsg::SubscriptionInserted:
        // Cleared here because SubscribeAnswered, unlike the two folder handlers, leaves FWaiting
        // alone.
        FWaiting = false;
        SubscribeAnswered(aDone);
        return;
    default:
        return;
    }
}

// The id is kept in a member because the answer carries only success or failure.
void TFeedFolderSelector::RequestFolders(int32_t aSelectedID) {
    FSelectAfterLoad = aSelectedID;
    if (!Ask(FeedSelectorMsg::LoadFolders))
        FoldersLoaded(false);
}

void TFeedFolderSelector::FoldersLoaded(bool aLoaded) {
    FWaiting = false;
    // A change whose folders cannot be read again leaves the tree as it was, usable.
    FSaving = false;
    if (!aLoaded) {
        FAddedName.clear();
        qCDebug(lcFeeds) << "the feed folder selector could not read the folders";
        UpdateButtons();
        return;
    }
    // The walk below and ShowFolders keep pointers into this object, so it must live until both
    // are done.
    const TFeedFolder root = FInfo->Folders();
    // Starts as the folder asked for, which after an add is the parent. With parent 4 already
    // holding a "News" with id 9, adding another "News" as id 12 moves the choice from 4 to 9 or
    // 12 and ends at 12, whatever the order of the walk.
    int32_t selected = FSelectAfterLoad;
    if (!FAddedName.isEmpty()) {
        // The new folder is the newest child of its parent named so.
        std::vector<const TFeedFolder*> waiting {&root};
        while (!waiting.empty()) {
            const TFeedFolder* folder = waiting.back();
            waiting.pop_back();
            if (folder->FParentFolderID == FAddedParentID && folder->FName == FAddedName)
                selected = std::max(selected, folder->FID);
            for (const TFeedFolder& sub : folder->FSubFolders)
                waiting.push_back(&sub);
        }
        // Forgotten once used, or a later read would select this folder again.
        FAddedName.clear();
    }
    // No folder was asked for, so the current one is kept; on the first read the tree is empty and
    // the root is taken. This must happen before ShowFolders clears the tree.
    if (selected < 0)
        selected = FTree->currentItem() != nullptr ? FolderIDOf(FTree->currentItem()) : root.FID;
    ShowFolders(root, selected);
}

// On success FSaving stays set until FoldersLoaded, so the selector cannot close or take another
// change between the store's answer and the new tree. On failure the tree is left as it is and the
// buttons are enabled again before the error shows.
void TFeedFolderSelector::FolderChanged(bool aChanged, const QString& aFailure) {
    FWaiting = false;
    if (aChanged) {
        RequestFolders(FSelectAfterLoad);
        return;
    }
    FAddedName.clear();
    FSaving = false;
    UpdateButtons();
    ShowErrorMsg(SelectorCaption(), aFailure);
}

void TFeedFolderSelector::ShowFolders(const TFeedFolder& aRoot, int32_t aSelectedID) {
    // Deletes the old nodes, so no node pointer taken earlier may be used after this.
    FTree->clear();
    QTreeWidgetItem* selected = nullptr;
    // The store's tree, folders only; the walk keeps its own stack, as a tree may be deep.
    std::vector<std::pair<const TFeedFolder*, QTreeWidgetItem*>> waiting;
    auto* rootNode = new QTreeWidgetItem(FTree, {aRoot.FName});
    waiting.emplace_back(&aRoot, rootNode);
    while (!waiting.empty()) {
        const auto [folder, node] = waiting.back();
        waiting.pop_back();
        // A node gets its id when it is taken from the stack, not when it is made; the loop ends
        // only after all have theirs. Children are appended to their parent as they are made, so
        // taking the last one first does not change the order shown.
        node->setData(0, FolderRole, folder->FID);
        node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        if (folder->FID == aSelectedID)
            selected = node;
        for (const TFeedFolder& sub : folder->FSubFolders)
            waiting.emplace_back(&sub, new QTreeWidgetItem(node, {sub.FName}));
    }
    rootNode->setExpanded(true);
    if (selected != nullptr)
        for (QTreeWidgetItem* up = selected->parent(); up != nullptr; up = up->parent())
            up->setExpanded(true);
    // Never set back, so a later read that fails still leaves the shown tree usable.
    FLoaded = true;
    // The wanted folder may be gone from the store's tree, and then the root is selected.
    FTree->setCurrentItem(selected != nullptr ? selected : rootNode);
    UpdateButtons();
    // Where its buttons are, inside the dialog, for those who drive it from outside.
    const QPoint add = FAddFolderBtn->mapTo(this, FAddFolderBtn->rect().center());
    const QPoint ok = FOkBtn->mapTo(this, FOkBtn->rect().center());
    qCDebug(lcFeeds).noquote() << "the feed folder selector shows the folders, chosen:"
                               << FTree->currentItem()->text(0) << "; add folder at" << add.x() << add.y()
                               << "; OK at" << ok.x() << ok.y();
}

void TFeedFolderSelector::UpdateButtons() {
    const QTreeWidgetItem* node = FTree->currentItem();
    const bool ready = FLoaded && !FSaving && !FWaiting;
    // An empty name does not block OK, since Subscribe then uses the address as the name.
    FOkBtn->setEnabled(ready && node != nullptr && !FURIEdt->text().trimmed().isEmpty());
    FAddFolderBtn->setEnabled(ready && FolderIDOf(node) > 0);
    // The root has no parent node and so cannot be removed.
    FRemoveFolderBtn->setEnabled(ready && node != nullptr && node->parent() != nullptr);
}

// The selection and the flags are checked in AddFolderNamed, after the input box has closed, and
// not against the state from before it opened.
void TFeedFolderSelector::AddFolder() {
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, DialogText(483, "Add a new folder"), DialogText(484, "New folder name :"),
                              QLineEdit::Normal, QString(), &ok);
    if (ok)
        AddFolderNamed(name);
}

void TFeedFolderSelector::AddFolderNamed(const QString& aName) {
    const int32_t parentID = FolderIDOf(FTree->currentItem());
    const QString name = aName.trimmed();
    // Can be called without the button, so it repeats the conditions of UpdateButtons and also
    // refuses a blank name.
    if (!FLoaded || FSaving || FWaiting || parentID <= 0 || name.isEmpty())
        return;
    // The request itself carries no name or parent, so both must be in FInfo before it is posted.
    FInfo->SetNewFolder(name, parentID);
    FAddedName = name;
    FAddedParentID = parentID;
    // Selected when the new folder cannot be found among those read again.
    FSelectAfterLoad = parentID;
    // Held through the store's answer and the read that follows. If the request cannot be posted,
    // FolderChanged clears it along with FAddedName.
    FSaving = true;
    if (!Ask(FeedSelectorMsg::AddFolder))
        FolderChanged(false, DialogText(454, "There was an error creating the folder."));
}

void TFeedFolderSelector::RemoveFolder() {
    const QTreeWidgetItem* node = FTree->currentItem();
    // Checked before asking, so the question appears only when there is a folder to delete.
    // RemoveSelectedFolder checks again and reads the selection afresh, so the node here is not
    // used after the question.
    if (!FLoaded || FSaving || FWaiting || node == nullptr || node->parent() == nullptr)
        return;
    if (AskYesNo(DialogText(457, "Deleting folder"),
                 DialogText(458, "Are you sure you want to delete that folder?")))
        RemoveSelectedFolder();
}

void TFeedFolderSelector::RemoveSelectedFolder() {
    const QTreeWidgetItem* node = FTree->currentItem();
    if (!FLoaded || FSaving || FWaiting || node == nullptr || node->parent() == nullptr)
        return;
    // The deleted folder will be missing from the next tree, so its parent's id is noted while the
    // node still exists: removing 12 from under 4 selects 4.
    FSelectAfterLoad = FolderIDOf(node->parent());
    FSaving = true;
    // Unlike an add, a delete sends its folder id with the message and puts nothing in FInfo.
    if (!Ask(FeedSelectorMsg::DeleteFolder, static_cast<plat::WPARAM>(FolderIDOf(node))))
        FolderChanged(false, DialogText(453, "There was an error deleting the folder."));
}

void TFeedFolderSelector::Subscribe() {
    const int32_t folderID = FolderIDOf(FTree->currentItem());
    const QString address = FURIEdt->text().trimmed();
    if (!FLoaded || FSaving || FWaiting || folderID <= 0 || address.isEmpty())
        return;
    FSubscription.FolderID = folderID;
    FSubscription.Link = address;
    // A name that is blank after trimming is replaced by the address, so the subscription is
    // stored with a name.
    FSubscription.name = FNameEdt->text().trimmed().isEmpty() ? address : FNameEdt->text().trimmed();
    // Must come after the three fields are filled and before the request is posted, which carries
    // no data of its own.
    FInfo->SetSubscription(FSubscription);
    FSaving = true;
    // Ended by SubscribeAnswered, which also runs when the request below cannot be posted.
    ShowBusyCursor(*this, true);
    // The store refuses an address that is not fetched from the web; that answer is the same error.
    if (!Ask(FeedSelectorMsg::InsertSubscription)) {
        FWaiting = false;
        SubscribeAnswered(false);
    }
}

void TFeedFolderSelector::SubscribeAnswered(bool aSaved) {
    // Passes one answer per request and drops a repeated one, so the selector is not closed twice.
    if (!FSaving)
        return;
    FSaving = false;
    ShowBusyCursor(*this, false);
    qCDebug(lcFeeds).noquote() << (aSaved ? "the feed folder selector subscribed"
                                          : "the feed folder selector could not subscribe")
                               << FSubscription.name << "in folder" << FSubscription.FolderID;
    if (aSaved) {
        accept();
        return;
    }
    // The error is shown while the selector is still open, and then it closes unsubscribed; unlike
    // after a failed folder change, the user cannot try again in it.
    ShowErrorMsg(SelectorCaption(), DialogText(456, "There was an error adding the feed subscription."));
    TChildForm::reject();
}

// Reading the folders for the first time sets only FWaiting, so the selector can be closed during
// it; the destructor then stops the worker.
void TFeedFolderSelector::reject() {
    // Nothing closes the selector while the store saves but the store's answer.
    if (!FSaving)
        TChildForm::reject();
}

void TFeedFolderSelector::closeEvent(QCloseEvent* aEvent) {
    if (FSaving)
        aEvent->ignore();
    else
        TChildForm::closeEvent(aEvent);
}

bool TFeedFolderSelector::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // Watches the name and address edits only; other keys go on to them as usual.
    if (aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        // Enter and Escape in the edits neither confirm nor cancel.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
            return true;
    }
    return TChildForm::eventFilter(aWatched, aEvent);
}
