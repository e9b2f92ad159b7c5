/*
 * Shows the local disk as a tree with two drives and turns the user's actions into jobs for a
 * worker thread. A request stores its ID and paths, Post sets the status to Waiting and queues the
 * job, and ThreadAnswered later compares the returned ID with the stored one before it touches the
 * tree. AfterCreation has to run before requests are made, because it builds the nodes, connects
 * the signals and starts the thread. Paths are not kept in the nodes but put together from their
 * names by GetNodePath.
 */
#include "ftp/explorer/LocalDirectoryExplorer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QSysInfo>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include "ftp/explorer/FileEnumerator.h"
#include "i18n/TranslationsEx.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

} // namespace

TLocalDirectoryExplorer::TLocalDirectoryExplorer(QWidget* aParent, TTrash aTrash)
    : TDirectoryExplorer(aParent), FThread(std::make_unique<TLocalExplorerThread>(std::move(aTrash))) {
    // These keys are also the IDs BuildRootNode gives the drive nodes; GetNodePath relies on the
    // match to know where a path begins.
    FDrivePaths.insert(FileSystemDriveID, QStringLiteral("/"));
    FDrivePaths.insert(HomeDriveID, QDir::homePath());
}

// The thread is stopped and waited for here, while the explorer's members still exist.
TLocalDirectoryExplorer::~TLocalDirectoryExplorer() {
    // No answer reaches the explorer once it goes.
    FThread->disconnect(this);
    FThread->StopProcessing();
    FThread->wait();
}

QString TLocalDirectoryExplorer::RootInfoNodeName() const {
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? Text(124) : name;
}

// Climbs from the node to its drive, collecting names on the way, then puts the drive's path in
// front. The drive's display name, such as "[/]", is not part of the result. The root, or a node
// whose ancestors include no drive, gives an empty string, which RequestFolder refuses.
QString TLocalDirectoryExplorer::GetNodePath(const TFileInfoNode& aNode) const {
    QStringList names;
    const TFileInfoNode* node = &aNode;
    for (; node != nullptr && !node->IsRoot() && !FDrivePaths.contains(node->ID()); node = node->Parent())
        names.prepend(node->Name);
    if (node == nullptr || node->IsRoot())
        return {};
    const QString drive = FDrivePaths.value(node->ID());
    if (names.isEmpty())
        return drive;
    // The file system drive already ends in a slash: "/" and "etc" give "/etc", while "/home/me"
    // and "docs" need one added to give "/home/me/docs".
    return (drive.endsWith(u'/') ? drive : drive + u'/') + names.join(u'/');
}

void TLocalDirectoryExplorer::CreateButtons() {
    TDirectoryExplorer::CreateButtons();
    FExecuteBtn = MakeButton(471, 78);
    connect(FExecuteBtn, &QToolButton::clicked, this, &TLocalDirectoryExplorer::OpenSelectedFile);
}

// Needs the buttons from CreateButtons. The stretch at the end takes up the spare width, so the
// buttons stay together at the start of the row.
void TLocalDirectoryExplorer::ArrangeButtons() {
    FButtonLayout->addWidget(FRefreshBtn);
    FButtonLayout->addSpacing(3);
    for (QToolButton* button : {FAddFolderBtn, FDeleteFolderBtn, FRenameFolderBtn})
        FButtonLayout->addWidget(button);
    FButtonLayout->addSpacing(3);
    for (QToolButton* button : {FDeleteFileBtn, FRenameFileBtn, FExecuteBtn})
        FButtonLayout->addWidget(button);
    FButtonLayout->addStretch(1);
}

// Creates the two drives and, when the start folder exists, the chain of folders leading to it, so
// that it can be selected before anything has been listed. FStartID ends as the last node of that
// chain, as the drive itself when there is no chain, or as NoID when there is no usable start
// folder.
void TLocalDirectoryExplorer::BuildRootNode() {
    TFileInfoNode& root = ResetRootNode(RootInfoNodeName());
    // The drives are the root's whole content, so there is nothing to read from disk for it.
    root.Updated = true;
    const auto addDrive = [&root](uint32_t aID, const QString& aName) -> TFileInfoNode& {
        auto drive = std::make_unique<TFileInfoNode>(aID);
        drive->Name = aName;
        drive->Attr = TFileInfoNode::Folder;
        return root.Adopt(std::move(drive));
    };
    addDrive(FileSystemDriveID, QStringLiteral("[/]"));
    TFileInfoNode& home = addDrive(HomeDriveID, QDir(QDir::homePath()).dirName() + QStringLiteral(" [~]"));
    FStartID = TFileInfoNode::NoID;
    const QString start = QDir::cleanPath(FStartFolder);
    if (FStartFolder.isEmpty() || !QFileInfo(start).isDir())
        return;
    // Under the home drive when the folder lies there, else under the file system.
    const QString homePath = QDir::cleanPath(QDir::homePath());
    TFileInfoNode* parent = &home;
    // The slash after homePath keeps "/home/me2" from passing as a folder inside "/home/me". With
    // that home, "/home/me/Downloads" leaves "Downloads" under the home drive.
    QString rest = start.startsWith(homePath + u'/') ? start.mid(homePath.size() + 1) : QString();
    // An empty rest means either the home folder itself, which stays on the home drive, or a path
    // outside it. For "/srv/data" the parent becomes the file system drive and mid(1) drops the
    // leading slash, leaving "srv/data", which makes two nested nodes.
    if (rest.isEmpty() && start != homePath) {
        parent = root.Find(FileSystemDriveID, true);
        rest = start.mid(1);
    }
    FStartID = parent->ID();
    for (const QString& name : rest.split(u'/', Qt::SkipEmptyParts)) {
        // Updated stays false on these nodes: they hold just the next step of the path, not the
        // folder's real content, and have yet to be listed.
        auto folder = std::make_unique<TFileInfoNode>(NextID());
        folder->Name = name;
        folder->Attr = TFileInfoNode::Folder;
        FStartID = folder->ID();
        parent = &parent->Adopt(std::move(folder));
    }
}

void TLocalDirectoryExplorer::AddRootTreeNodes() {
    if (Root() == nullptr)
        return;
    QTreeWidgetItem* root = AddTreeItem(nullptr, Root()->Name, TFileInfoNode::RootID, RootImage);
    // A std::function rather than auto, because the lambda has to call itself to go down the
    // levels.
    const std::function<void(const TFileInfoNode&, QTreeWidgetItem*)> add = [&](const TFileInfoNode& aFolder,
                                                                                QTreeWidgetItem* aItem) {
        for (const auto& child : aFolder.Children())
            if (child->IsFolder())
                add(*child, AddTreeItem(aItem, child->Name, child->ID(), FolderImage));
    };
    for (const auto& drive : Root()->Children())
        add(*drive, AddTreeItem(root, drive->Name, drive->ID(), DriveImage));
}

void TLocalDirectoryExplorer::AfterCreation() {
    TDirectoryExplorer::AfterCreation();
    BuildRootNode();
    RebuildFolderTree();
    if (FStartID != TFileInfoNode::NoID)
        SelectFolder(FStartID);
    // Both connections are made before start, since the thread emits Ready as soon as it runs. The
    // signals come from the worker, so the slots are queued and run on the explorer's thread,
    // where widgets may be touched.
    connect(FThread.get(), &TLocalExplorerThread::Ready, this, [this] {
        SetStatus(Idle);
        EnableComponents();
        Q_EMIT ReadyForRequests();
    });
    connect(FThread.get(), &TLocalExplorerThread::Answered, this, &TLocalDirectoryExplorer::ThreadAnswered);
    FThread->start();
}

void TLocalDirectoryExplorer::EnableComponents() {
    TDirectoryExplorer::EnableComponents();
    // The button is null until CreateButtons has run; a call before that ends with the base
    // class's part.
    if (FExecuteBtn == nullptr)
        return;
    const bool idle = Status() == Idle;
    const bool file = idle && SelectedIsFile();
    FRefreshBtn->setEnabled(idle && SelectedID() != TFileInfoNode::NoID && !SelectedIsRoot());
    FAddFolderBtn->setEnabled(idle && (SelectedIsFolder() || SelectedIsDrive()));
    FDeleteFolderBtn->setEnabled(idle && SelectedIsFolder());
    FRenameFolderBtn->setEnabled(idle && SelectedIsFolder());
    FDeleteFileBtn->setEnabled(file);
    FRenameFileBtn->setEnabled(file);
    // MayOpen looks at the file on disk, so it comes last and is skipped unless a file is selected
    // and the explorer is idle.
    FExecuteBtn->setEnabled(file && MayOpen(SelectedFilePath()));
}

bool TLocalDirectoryExplorer::Post(TLocalExplorerThread::TRequest aRequest, uint32_t aID,
                                   const QStringList& aPaths) {
    // Waiting is accepted as well as Idle, so a request can queue behind one still running. In
    // another status nothing is sent and the caller gets false.
    if (Status() != Idle && Status() != Waiting)
        return false;
    SetStatus(Waiting);
    EnableComponents();
    FThread->Post(aRequest, aID, aPaths);
    return true;
}

bool TLocalDirectoryExplorer::RequestFolder(uint32_t aID, const QString& aPath, bool aUpdated) {
    // A folder read before shows what is stored; the root holds only the drives.
    if (aUpdated || aPath.isEmpty() || Status() != Idle)
        return false;
    FFolderID = aID;
    FFolderPath = aPath;
    FLastID = aID;
    return Post(TLocalExplorerThread::TRequest::ListFolder, aID, {aPath});
}

bool TLocalDirectoryExplorer::RequestDeleteFiles(uint32_t aID, const QStringList& aPaths) {
    FFileID = aID;
    FFilePaths = aPaths;
    return Post(TLocalExplorerThread::TRequest::DeleteFiles, aID, aPaths);
}

bool TLocalDirectoryExplorer::RequestDeleteFolder(uint32_t aID, const QString& aPath) {
    FFolderID = aID;
    FFolderPath = aPath;
    return Post(TLocalExplorerThread::TRequest::DeleteFolder, aID, {aPath});
}

bool TLocalDirectoryExplorer::RequestAddFolder(uint32_t aID, const QString& aPath) {
    FFolderID = aID;
    FFolderPath = aPath;
    return Post(TLocalExplorerThread::TRequest::AddFolder, aID, {aPath});
}

bool TLocalDirectoryExplorer::RequestRenameFolder(uint32_t aID, const QString& aOldPath,
                                                  const QString& aNewPath) {
    FFolderID = aID;
    FOldPath = aOldPath;
    FNewPath = aNewPath;
    // The order matters: the thread takes the first path as the old name and the second as the new
    // one, and refuses a rename without exactly two.
    return Post(TLocalExplorerThread::TRequest::RenameFolder, aID, {aOldPath, aNewPath});
}

bool TLocalDirectoryExplorer::RequestRenameFile(uint32_t aID, const QString& aOldPath,
                                                const QString& aNewPath) {
    FFileID = aID;
    FOldPath = aOldPath;
    FNewPath = aNewPath;
    return Post(TLocalExplorerThread::TRequest::RenameFile, aID, {aOldPath, aNewPath});
}

void TLocalDirectoryExplorer::ShowError(int32_t aText, const QString& aDetail) {
    QMessageBox::critical(this, Text(1043), Text(aText) + QStringLiteral("\n\n") + aDetail);
}

void TLocalDirectoryExplorer::ThreadAnswered(TLocalExplorerThread::TRequest aRequest, bool aSuccess,
                                             quint32 aID) {
    using TRequest = TLocalExplorerThread::TRequest;
    if (aRequest == TRequest::ListFolder) {
        // Taken before the ID is checked, so the entries of an answer nobody waits for are dropped
        // here instead of staying in the thread.
        TFileInfoNodes entries = FThread->TakeResultList();
        if (aID != FFolderID)
            return;
        if (aSuccess && AddChildNodes(aID, entries))
            FillFolderTree(aID);
        SetStatus(Idle);
        UpdateFileList(aID);
        // A failure without a text, such as one for an empty path, shows no message.
        if (!aSuccess && !FThread->LastErrorMsg().isEmpty())
            ShowError(178, FThread->LastErrorMsg());
        return;
    }
    // File requests keep their ID in FFileID and folder requests in FFolderID, so the kind decides
    // which one the answer must match.
    const bool fileRequest = aRequest == TRequest::DeleteFiles || aRequest == TRequest::RenameFile;
    if (aID != (fileRequest ? FFileID : FFolderID))
        return;
    // The error and both IDs are copied before ClearRequestData and the refreshes below, because a
    // new listing would overwrite FFolderID and the thread's error text.
    const QString error = FThread->LastErrorMsg();
    const uint32_t folder = FFolderID;
    const uint32_t file = FFileID;
    ClearRequestData();
    SetStatus(Idle);
    // A deletion refreshes even when it failed in part: some items may have gone.
    if (aSuccess || aRequest == TRequest::DeleteFiles) {
        switch (aRequest) {
        case TRequest::DeleteFiles:
        case TRequest::RenameFile:
            RefreshSiblings(file);
            break;
        case TRequest::DeleteFolder:
        case TRequest::RenameFolder:
            // The selection moves by way of the folder to its parent before the siblings are
            // refreshed, since the folder on disk is now gone or has another name.
            SelectFolder(folder);
            SelectParentFolder();
            RefreshSiblings(folder);
            break;
        case TRequest::AddFolder:
            RefreshChildren(folder);
            break;
        // Handled above; the case is here to keep the switch complete.
        case TRequest::ListFolder:
            break;
        }
    }
    EnableComponents();
    if (!aSuccess) {
        static const QMap<TRequest, int32_t> Texts = {{TRequest::DeleteFiles, 179},
                                                      {TRequest::DeleteFolder, 180},
                                                      {TRequest::AddFolder, 183},
                                                      {TRequest::RenameFolder, 182},
                                                      {TRequest::RenameFile, 181}};
        // Comes last because the message box blocks until it is closed; by then the tree and the
        // buttons are up to date.
        ShowError(Texts.value(aRequest), error);
    }
}

// Refuses missing files, folders and files with execute permission first, then judges by MIME
// type, so a script without that permission is still caught by its type.
bool TLocalDirectoryExplorer::MayOpen(const QString& aPath) {
    const QFileInfo info(aPath);
    if (!info.isFile() || info.isExecutable())
        return false;
    const QMimeDatabase types;
    const QMimeType type = types.mimeTypeForFile(info);
    // inherits matches the type itself and the types derived from it, so a subtype of a listed
    // type is refused too.
    for (const char* refused :
         {"application/x-executable", "application/x-sharedlib", "application/x-shellscript",
          "application/x-desktop", "application/x-msdownload", "application/x-ms-dos-executable",
          "application/x-perl", "application/x-python", "application/x-ruby", "application/x-java-archive",
          "application/vnd.appimage", "application/x-deb", "application/x-rpm"})
        if (type.inherits(QString::fromLatin1(refused)))
            return false;
    return true;
}

void TLocalDirectoryExplorer::OpenSelectedFile() {
    const QString path = SelectedFilePath();
    // Checked again at the click, as the file may have changed since the button was enabled.
    if (!path.isEmpty() && MayOpen(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
