/*
 * Shows a server's folders as a tree and passes the user's actions on as signals, doing no
 * transfer itself. A request stores its ID and paths, sets the status to Waiting and emits; the
 * receiver reports a folder's outcome through ResultAvailable, which updates the view and returns
 * to Idle. The buttons follow from three things together: the status, the connection and whether
 * the parent is busy.
 */
#include "ftp/explorer/RemoteDirectoryExplorer.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QTreeWidget>

#include "ftp/explorer/FileEnumerator.h"
#include "i18n/TranslationsEx.h"

TRemoteDirectoryExplorer::TRemoteDirectoryExplorer(QWidget* aParent) : TDirectoryExplorer(aParent) {}

void TRemoteDirectoryExplorer::AfterCreation() {
    TDirectoryExplorer::AfterCreation();
    // Ready at once: there is no thread of its own.
    SetStatus(Idle);
    EnableComponents();
}

QString TRemoteDirectoryExplorer::RootInfoNodeName() const {
    return FServer.isEmpty() ? GlobalTranslations().GetItem(125) : FServer;
}

// Joins the names from below the root down to the node. The root's own name is the server's and is
// left out, so the root gives "/" and a file a in pub gives "/pub/a".
QString TRemoteDirectoryExplorer::GetNodePath(const TFileInfoNode& aNode) const {
    QStringList names;
    for (const TFileInfoNode* node = &aNode; node != nullptr && !node->IsRoot(); node = node->Parent())
        names.prepend(node->Name);
    return u'/' + names.join(u'/');
}

void TRemoteDirectoryExplorer::CreateButtons() {
    TDirectoryExplorer::CreateButtons();
    FConnectBtn = MakeButton(1138, 42);
    FBookmarksBtn = MakeButton(118, 28);
    FConfigBtn = MakeButton(1155, 41);
    connect(FConnectBtn, &QToolButton::clicked, this, &TRemoteDirectoryExplorer::ConnectClicked);
    connect(FBookmarksBtn, &QToolButton::clicked, this, &TRemoteDirectoryExplorer::BookmarksClicked);
    connect(FConfigBtn, &QToolButton::clicked, this, &TRemoteDirectoryExplorer::ConfigClicked);
    // Shown once there is a store to answer it.
    FBookmarksBtn->setVisible(false);
}

// Needs the buttons from CreateButtons, the base class's as well as the three made here.
void TRemoteDirectoryExplorer::ArrangeButtons() {
    for (QToolButton* button : {FConnectBtn, FBookmarksBtn, FConfigBtn, FRefreshBtn})
        FButtonLayout->addWidget(button);
    FButtonLayout->addSpacing(3);
    for (QToolButton* button : {FAddFolderBtn, FDeleteFolderBtn, FRenameFolderBtn})
        FButtonLayout->addWidget(button);
    FButtonLayout->addSpacing(3);
    for (QToolButton* button : {FDeleteFileBtn, FRenameFileBtn})
        FButtonLayout->addWidget(button);
    FButtonLayout->addStretch(1);
}

// The lower left corner of the bookmarks button in the explorer's own coordinates, or the origin
// before the button exists.
QPoint TRemoteDirectoryExplorer::BookmarksPt() const {
    return FBookmarksBtn != nullptr ? FBookmarksBtn->mapTo(this, QPoint(0, FBookmarksBtn->height()))
                                    : QPoint();
}

void TRemoteDirectoryExplorer::SetBookmarksAvailable(bool aValue) {
    if (FBookmarksBtn != nullptr)
        FBookmarksBtn->setVisible(aValue);
}

void TRemoteDirectoryExplorer::BuildRootNode() {
    ResetRootNode(RootInfoNodeName());
}

void TRemoteDirectoryExplorer::AddRootTreeNodes() {
    if (Root() != nullptr)
        AddTreeItem(nullptr, Root()->Name, TFileInfoNode::RootID, RootImage);
}

// FServer has to be set before a connect is reported, as it names the root node; with an empty
// name the call acts as a disconnect. Connecting builds the bare root and does not ask for a
// listing.
void TRemoteDirectoryExplorer::SetConnected(bool aConnected) {
    if (aConnected && !FServer.isEmpty()) {
        BuildRootNode();
        RebuildFolderTree();
        return;
    }
    Clear();
    FServer.clear();
    SetBusyParent(false);
}

void TRemoteDirectoryExplorer::SetBusyParent(bool aBusy) {
    // An unchanged value returns early and spares the pass over the buttons.
    if (aBusy == FBusyParent)
        return;
    FBusyParent = aBusy;
    EnableComponents();
}

void TRemoteDirectoryExplorer::EnableComponents() {
    TDirectoryExplorer::EnableComponents();
    // The buttons are null until CreateButtons has run, so an earlier call stops here.
    if (FConnectBtn == nullptr)
        return;
    const bool idle = Status() == Idle;
    // A busy parent blocks the actions on files and folders, while connect, bookmarks and
    // configuration depend on the status alone.
    const bool ready = Connected() && idle && !FBusyParent;
    FConnectBtn->setEnabled(idle);
    FBookmarksBtn->setEnabled(idle);
    FConfigBtn->setEnabled(idle);
    FRefreshBtn->setEnabled(ready);
    // The root counts here because it stands for the server's "/", where a folder can be made; it
    // cannot be deleted or renamed.
    FAddFolderBtn->setEnabled(ready && (SelectedIsFolder() || SelectedIsRoot()));
    FDeleteFolderBtn->setEnabled(ready && SelectedIsFolder());
    FRenameFolderBtn->setEnabled(ready && SelectedIsFolder());
    FDeleteFileBtn->setEnabled(ready && SelectedIsFile());
    FRenameFileBtn->setEnabled(ready && SelectedIsFile());
}

void TRemoteDirectoryExplorer::ResultAvailable(uint32_t aID, bool aRequestResult,
                                               const TFileInfoNodes& aNodes) {
    // An answer for a folder that is no longer the requested one changes neither the tree nor the
    // status, though the buttons are still brought up to date. After a failed request the file
    // list is redrawn from the entries already stored.
    if (aID == FolderID()) {
        if (aRequestResult && AddChildNodes(aID, aNodes))
            FillFolderTree(aID);
        UpdateFileList(aID);
        SetStatus(Idle);
    }
    EnableComponents();
}

// The answer without new entries: the folder's stored nodes are shown as they are and the tree is
// not refilled.
void TRemoteDirectoryExplorer::ResultAvailable(uint32_t aID) {
    if (aID == FolderID()) {
        UpdateFileList(aID);
        SetStatus(Idle);
    }
    EnableComponents();
}

// Starts over on the same server: the old tree is cleared before a fresh root is built, and the
// root must be in the tree before it can be selected and clicked.
void TRemoteDirectoryExplorer::ResetDirectories() {
    ResetStatus();
    Clear();
    BuildRootNode();
    RebuildFolderTree();
    SelectRootNode();
    ClickFolders();
}

// Unlike the local explorer, this asks even for a folder read before and hands aUpdated on,
// leaving that choice to the receiver. The ID and the status are set before the signal because a
// directly connected slot may answer during the emit: ResultAvailable would then miss the ID, and
// a later Waiting would overwrite its Idle. The other requests keep the same order.
bool TRemoteDirectoryExplorer::RequestFolder(uint32_t aID, const QString& aPath, bool aUpdated) {
    FFolderID = aID;
    FFolderPath = aPath;
    FLastID = aID;
    SetStatus(Waiting);
    EnableComponents();
    Q_EMIT Request(aID, aPath, aUpdated);
    return true;
}

bool TRemoteDirectoryExplorer::RequestDeleteFiles(uint32_t aID, const QStringList& aPaths) {
    // File requests use FFileID and leave FFolderID alone, so the folder on show stays the one
    // ResultAvailable compares with.
    FFileID = aID;
    FFilePaths = aPaths;
    SetStatus(Waiting);
    EnableComponents();
    Q_EMIT DeleteFile(aID, aPaths);
    return true;
}

bool TRemoteDirectoryExplorer::RequestDeleteFolder(uint32_t aID, const QString& aPath) {
    FFolderID = aID;
    FFolderPath = aPath;
    SetStatus(Waiting);
    EnableComponents();
    Q_EMIT DeleteFolder(aID, aPath);
    return true;
}

bool TRemoteDirectoryExplorer::RequestAddFolder(uint32_t aID, const QString& aPath) {
    FFolderID = aID;
    FFolderPath = aPath;
    SetStatus(Waiting);
    EnableComponents();
    Q_EMIT AddFolder(aID, aPath);
    return true;
}

bool TRemoteDirectoryExplorer::RequestRenameFolder(uint32_t aID, const QString& aOldPath,
                                                   const QString& aNewPath) {
    // Both paths are stored next to the ID, so old and new name stay known while the answer is
    // pending.
    FFolderID = aID;
    FOldPath = aOldPath;
    FNewPath = aNewPath;
    SetStatus(Waiting);
    EnableComponents();
    Q_EMIT RenameFolder(aID, aOldPath, aNewPath);
    return true;
}

bool TRemoteDirectoryExplorer::RequestRenameFile(uint32_t aID, const QString& aOldPath,
                                                 const QString& aNewPath) {
    FFileID = aID;
    FOldPath = aOldPath;
    FNewPath = aNewPath;
    SetStatus(Waiting);
    EnableComponents();
    Q_EMIT RenameFile(aID, aOldPath, aNewPath);
    // True means the signal was emitted, not that the rename succeeded.
    return true;
}
