#pragma once

#include <memory>

#include <QMap>

#include "ftp/Trash.h"
#include "ftp/explorer/DirectoryExplorer.h"
#include "ftp/explorer/LocalExplorerThread.h"

// The computer's half of the FTP tab: the file system and the home folder as its two drives, the
// folders below them and their files. The disk work runs on the explorer's own thread; deleted
// items go to the desktop's trash, and a rename never replaces an existing file. Open file hands
// a file to the program the desktop registers for its type, never running a program itself.
class TLocalDirectoryExplorer : public TDirectoryExplorer {
    Q_OBJECT
public:
    static constexpr uint32_t FileSystemDriveID = 0x10000001;
    static constexpr uint32_t HomeDriveID = 0x10000002;

    explicit TLocalDirectoryExplorer(QWidget* aParent = nullptr, TTrash aTrash = TTrash());
    ~TLocalDirectoryExplorer() override;

    // The folder shown first (the downloads folder); set before AfterCreation.
    void SetStartFolder(const QString& aPath) { FStartFolder = aPath; }
    void AfterCreation() override;
    [[nodiscard]] QString RootInfoNodeName() const override;
    void EnableComponents() override;
    void OpenSelectedFile();
    // Whether a file may be handed to the desktop to open: not a program, script or launcher.
    [[nodiscard]] static bool MayOpen(const QString& aPath);

Q_SIGNALS:
    // The thread that reads the folders has started: requests are taken from now on.
    void ReadyForRequests();

protected:
    [[nodiscard]] QString GetNodePath(const TFileInfoNode& aNode) const override;
    void CreateButtons() override;
    void ArrangeButtons() override;
    void AddRootTreeNodes() override;
    void BuildRootNode() override;
    bool RequestFolder(uint32_t aID, const QString& aPath, bool aUpdated) override;
    bool RequestDeleteFiles(uint32_t aID, const QStringList& aPaths) override;
    bool RequestDeleteFolder(uint32_t aID, const QString& aPath) override;
    bool RequestAddFolder(uint32_t aID, const QString& aPath) override;
    bool RequestRenameFolder(uint32_t aID, const QString& aOldPath, const QString& aNewPath) override;
    bool RequestRenameFile(uint32_t aID, const QString& aOldPath, const QString& aNewPath) override;
    virtual void ShowError(int32_t aText, const QString& aDetail);

private:
    bool Post(TLocalExplorerThread::TRequest aRequest, uint32_t aID, const QStringList& aPaths);
    void ThreadAnswered(TLocalExplorerThread::TRequest aRequest, bool aSuccess, quint32 aID);

    std::unique_ptr<TLocalExplorerThread> FThread;
    QMap<uint32_t, QString> FDrivePaths;
    QString FStartFolder;
    uint32_t FStartID = TFileInfoNode::NoID;
    QToolButton* FExecuteBtn = nullptr;
};
