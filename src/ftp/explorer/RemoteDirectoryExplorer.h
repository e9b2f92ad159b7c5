#pragma once

#include "ftp/explorer/DirectoryExplorer.h"

// The server's half of the FTP tab. Its requests are not carried out here: each one is handed to the
// tab as a signal with the paths; the tab sends it to the FTP worker and, when the answer comes,
// calls ResultAvailable, RefreshChildren, RefreshSiblings, ResetDirectories or ResetStatus. The
// Connect, Bookmarks and Configuration buttons are only reported.
class TRemoteDirectoryExplorer : public TDirectoryExplorer {
    Q_OBJECT
public:
    explicit TRemoteDirectoryExplorer(QWidget* aParent = nullptr);

    void AfterCreation() override;
    [[nodiscard]] QString RootInfoNodeName() const override;

    // The label of the connected server; empty while not connected.
    [[nodiscard]] const QString& Server() const { return FServer; }
    void SetServer(const QString& aServer) { FServer = aServer; }
    [[nodiscard]] bool Connected() const { return !FServer.isEmpty(); }
    // True with a server builds the root; anything else clears everything.
    void SetConnected(bool aConnected);
    // The tab has work pending: the management buttons wait.
    void SetBusyParent(bool aBusy);
    [[nodiscard]] bool BusyParent() const { return FBusyParent; }
    // The Bookmarks button's bottom-left corner in the explorer; (0, 0) without it.
    [[nodiscard]] QPoint BookmarksPt() const;
    // The Bookmarks button shows only while something answers it.
    void SetBookmarksAvailable(bool aValue);

    // The answer to a listing of aID; the entries are copied.
    void ResultAvailable(uint32_t aID, bool aRequestResult, const TFileInfoNodes& aNodes);
    // The answer to entering aID without listing it.
    void ResultAvailable(uint32_t aID);
    // Starts over at the root and requests it.
    void ResetDirectories();
    void EnableComponents() override;

Q_SIGNALS:
    void Request(uint32_t aID, const QString& aPath, bool aUpdated);
    void DeleteFile(uint32_t aID, const QStringList& aPaths);
    void DeleteFolder(uint32_t aID, const QString& aPath);
    void AddFolder(uint32_t aID, const QString& aPath);
    void RenameFolder(uint32_t aID, const QString& aOldPath, const QString& aNewPath);
    void RenameFile(uint32_t aID, const QString& aOldPath, const QString& aNewPath);
    void ConnectClicked();
    void BookmarksClicked();
    void ConfigClicked();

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

private:
    QString FServer;
    bool FBusyParent = false;
    QToolButton* FConnectBtn = nullptr;
    QToolButton* FBookmarksBtn = nullptr;
    QToolButton* FConfigBtn = nullptr;
};
