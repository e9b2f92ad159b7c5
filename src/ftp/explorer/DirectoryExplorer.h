#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QStringList>
#include <QWidget>

#include "ftp/TransferBatch.h"
#include "ftp/explorer/FileInfoNode.h"

class QHBoxLayout;
class QMenu;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFileEnumerator;

// The common base of the local and the remote explorer: a strip of tool buttons, the folder tree
// and the file list of the selected folder. It keeps the tree of entries behind the view and turns
// the user's actions into requests that the subclass carries out (the local one on its thread, the
// remote one through the FTP tab); the answer comes back through the subclass, which refreshes the
// affected folder and makes the explorer idle again. One request is outstanding at a time: the tree
// and the list are disabled while one is.
class TDirectoryExplorer : public QWidget {
    Q_OBJECT
public:
    enum TStatus { Idle = 0, NotReady = 1, Waiting = 2 };
    // Tree images, which also classify the selection.
    enum TImage { FolderImage = 0, DriveImage = 1, RootImage = 2 };

    explicit TDirectoryExplorer(QWidget* aParent = nullptr);
    ~TDirectoryExplorer() override;

    // Builds the controls; the owner calls it once after connecting to the signals.
    virtual void AfterCreation();

    [[nodiscard]] TStatus Status() const { return FStatus; }
    [[nodiscard]] uint32_t FolderID() const { return FFolderID; }
    [[nodiscard]] uint32_t FileID() const { return FFileID; }

    // Selection.
    [[nodiscard]] uint32_t SelectedID() const;
    [[nodiscard]] int SelectedImgIdx() const;
    [[nodiscard]] bool SelectedIsRoot() const { return SelectedID() == TFileInfoNode::RootID; }
    [[nodiscard]] bool SelectedIsFolder() const { return SelectedImgIdx() == FolderImage; }
    [[nodiscard]] bool SelectedIsDrive() const { return SelectedImgIdx() == DriveImage; }
    [[nodiscard]] uint32_t SelectedParentID() const;
    [[nodiscard]] QString SelectedFolderName() const;
    [[nodiscard]] QString SelectedFolderPath() const;
    [[nodiscard]] bool SelectedIsFile() const;
    [[nodiscard]] uint32_t SelectedFileID() const;
    [[nodiscard]] QString SelectedFileName() const;
    [[nodiscard]] QString SelectedFilePath() const;
    [[nodiscard]] int64_t SelectedFileSize() const;
    // One record per selected file row, in row order, with the folder path and its separator as
    // SrcPath; false when there is none.
    [[nodiscard]] bool GetSelectedFileInfoArray(TSelectedFileInfoArray& aArray) const;

    [[nodiscard]] virtual QChar Separator() const { return u'/'; }
    [[nodiscard]] virtual QString RootInfoNodeName() const { return {}; }

    // Navigation and refresh.
    void SelectRootNode();
    void SelectFolder(uint32_t aID);
    void SelectParentFolder();
    // Requests the selected folder again even when it was the last one requested.
    void ClickFolders();
    // Empties the folder (the selected one for NoID) and requests it anew.
    void RefreshChildren(uint32_t aFolderID);
    // Empties the folder that holds entry aID and requests it anew.
    void RefreshSiblings(uint32_t aID);
    void Clear();
    void ResetStatus();
    // A fresh root with one folder entry per segment of aPath; the deepest one's identity, or NoID.
    uint32_t AddPathInfoNode(const QString& aPath);
    void FillTreeWithFileInfo();
    void UpdateFileList(uint32_t aID);
    void ResetFolderContents(uint32_t aID);
    // Copies the entries into the folder under fresh identities and marks it read. An entry whose
    // name the folder holds already (a folder made along a start path) is merged into it.
    bool AddChildNodes(uint32_t aID, const TFileInfoNodes& aNodes);
    void FillFolderTree(uint32_t aID);
    void RebuildFolderTree();
    virtual void EnableComponents();
    // The hints, menu captions and column captions again, in the language now chosen.
    virtual void UpdateTranslation();

    [[nodiscard]] TFileEnumerator* FileList() const { return FFilesEn; }
    [[nodiscard]] QTreeWidget* FolderTree() const { return FFoldersTv; }

Q_SIGNALS:
    void NodeClicked();
    void ListDoubleClicked();
    void Updated();
    // The explorer started waiting for its work (true) or ended it.
    void WaitingChanged(bool aWaiting);

protected:
    // The full path of an entry in the subclass's notation.
    [[nodiscard]] virtual QString GetNodePath(const TFileInfoNode& aNode) const;
    virtual void CreateButtons();
    virtual void ArrangeButtons();
    virtual void AddRootTreeNodes() {}
    virtual void BuildRootNode() {}
    virtual void LoadImages();
    virtual bool RequestFolder(uint32_t aID, const QString& aPath, bool aUpdated);
    virtual bool RequestDeleteFiles(uint32_t aID, const QStringList& aPaths);
    virtual bool RequestDeleteFolder(uint32_t aID, const QString& aPath);
    virtual bool RequestAddFolder(uint32_t aID, const QString& aPath);
    virtual bool RequestRenameFolder(uint32_t aID, const QString& aOldPath, const QString& aNewPath);
    virtual bool RequestRenameFile(uint32_t aID, const QString& aOldPath, const QString& aNewPath);
    // Asks for a name; empty when cancelled.
    [[nodiscard]] virtual QString AskName(int32_t aCaption, int32_t aLabel, const QString& aName);
    [[nodiscard]] virtual bool AskYesNo(int32_t aCaption, int32_t aText);
    virtual void ShowExistingName();

    void SetStatus(TStatus aStatus);
    void ClearRequestData();
    // The root replaced by a new folder entry labelled aLabel (identity 0, not read).
    TFileInfoNode& ResetRootNode(const QString& aLabel);
    [[nodiscard]] TFileInfoNode* Root() const { return FRootNode.get(); }
    [[nodiscard]] TFileInfoNode* FolderNode(uint32_t aID) const;
    [[nodiscard]] TFileInfoNode* NodeByID(uint32_t aID) const;
    [[nodiscard]] uint32_t NextID() { return FDirIDGenerator++; }
    QTreeWidgetItem* AddTreeItem(QTreeWidgetItem* aParent, const QString& aName, uint32_t aID, TImage aImage);
    // A flat tool button with the icon aGlyph and the hint text aHint.
    QToolButton* MakeButton(int32_t aHint, int32_t aGlyph);

    // The pending request.
    QString FFolderPath;
    QString FOldPath;
    QString FNewPath;
    QStringList FFilePaths;
    uint32_t FFolderID = TFileInfoNode::NoID;
    uint32_t FFileID = TFileInfoNode::NoID;
    uint32_t FLastID = TFileInfoNode::NoID;

    QWidget* FButtonPnl = nullptr;
    QHBoxLayout* FButtonLayout = nullptr;
    QToolButton* FRefreshBtn = nullptr;
    QToolButton* FAddFolderBtn = nullptr;
    QToolButton* FDeleteFolderBtn = nullptr;
    QToolButton* FRenameFolderBtn = nullptr;
    QToolButton* FDeleteFileBtn = nullptr;
    QToolButton* FRenameFileBtn = nullptr;

private:
    void CreateComponents();
    void FoldersTreeClick();
    void ShowFoldersMenu(const QPoint& aPos);
    void ShowFilesMenu(const QPoint& aPos);
    // Row aRow of the file list; none outside it.
    [[nodiscard]] const TFileInfoNode* ShownFile(int aRow) const;
    void FileListDataGet(int aRow, QString& aName, int64_t& aSize, QDateTime& aDate) const;
    void AddFolderClick();
    void DeleteFolderClick();
    void RenameFolderClick();
    void DeleteFileClick();
    void RenameFileClick();
    [[nodiscard]] QTreeWidgetItem* FindTreeItem(uint32_t aID) const;
    // The entry aID's path with its last name replaced by aName.
    [[nodiscard]] static QString ReplaceLastName(const QString& aPath, QChar aSeparator,
                                                 const QString& aName);
    [[nodiscard]] QString ChildPath(const QString& aFolderPath, const QString& aName) const;

    TStatus FStatus = NotReady;
    uint32_t FDirIDGenerator = 1;
    std::unique_ptr<TFileInfoNode> FRootNode;
    // The files of the selected folder in list order: a row's entry without walking the folder.
    std::vector<const TFileInfoNode*> FShownFiles;
    QTreeWidget* FFoldersTv = nullptr;
    QSplitter* FSplitter = nullptr;
    TFileEnumerator* FFilesEn = nullptr;
    QMenu* FFoldersMenu = nullptr;
    QMenu* FFilesMenu = nullptr;
    QAction* FAddFolderMI = nullptr;
    QAction* FDeleteFolderMI = nullptr;
    QAction* FRefreshFolderMI = nullptr;
    QAction* FRenameFolderMI = nullptr;
};
