#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include <QPointer>
#include <QString>

#include "ftp/FTPSettings.h"
#include "ftp/FTPThread.h"
#include "shell/PageContents.h"
#include "shell/TabContentsPanel.h"

class QPlainTextEdit;
class QSplitter;
class QToolButton;
class TBookmarkExplorer;
class TBookmarkExplorerDock;
class TCommonBookmark;
class TFTPBookmark;
class TLocalDirectoryExplorer;
class TRemoteDirectoryExplorer;
class TTransferBatch;
class TTransferQueueView;

// The FTP tab: the server's folders beside the computer's, a log of the conversation below the
// server's half and the transfer queue at the bottom. All network work runs on the tab's FTP
// worker: the remote explorer's requests go to it and its answers come back to the explorer.
// An ftp:// address (typed, clicked or on the command line) connects; the password it carries is
// used for the login only and never shown, saved or logged. GUI thread.
class TFTPPanel : public TTabContentsPanel, public TPageContents {
    Q_OBJECT
public:
    explicit TFTPPanel(QWidget* aParent = nullptr);
    ~TFTPPanel() override;

    // 0: the server's half on the left; 1: the computer's on the left.
    void SetPanelLayout(int32_t aLayout);
    [[nodiscard]] int32_t PanelLayout() const { return FPanelLayout; }

    // The folder the computer's half shows first; set before AfterCreation. Empty: the hub's
    // downloads folder.
    void SetLocalStartFolder(const QString& aPath) { FLocalStartFolder = aPath; }

    [[nodiscard]] TRemoteDirectoryExplorer* RemoteExplorer() const;
    [[nodiscard]] TLocalDirectoryExplorer* LocalExplorer() const;
    [[nodiscard]] TTransferQueueView* Queue() const;
    [[nodiscard]] QToolButton* DownloadButton() const;
    [[nodiscard]] QToolButton* UploadButton() const;
    [[nodiscard]] QPlainTextEdit* Log() const;
    // The saved sites, dropped down under the server half's Bookmarks button; nullptr without a
    // bookmark store.
    [[nodiscard]] TBookmarkExplorer* BookmarkExplorer() const;

    // Connects to an ftp:// address; false for anything else. Before the worker is ready the
    // address waits.
    [[nodiscard]] bool OpenURI(const QString& aURI, bool aLoadInitByUser) override;
    void CheckParameters() override;
    void UpdateTranslation() override;
    void UpdateCfg() override;
    void UpdateStatus(bool aAllowBusy) override;
    void SetFocusedComponent() override;
    void SetDownloadManager(THubAccess* aValue) override;

    // TPageContents: the connection's address without its password.
    [[nodiscard]] QString URI() const override;
    [[nodiscard]] QString TabCaption(int32_t aPageID) const override;

    // Nothing pending, the server's half connected and a folder chosen in the computer's half.
    [[nodiscard]] bool CanTransferFiles() const;
    void DownloadSelectedFiles();
    void UploadSelectedFiles();
    // The Bookmarks button: drops the explorer down, or takes it away.
    void ShowBookmarks();
    // The explorer's add row: the connection in use, named in the connect dialog, becomes a bookmark
    // in the folder on show.
    void AddServerBookmark();
    // A site chosen in the explorer: the tab connects with its settings.
    void OpenBookmark(const TCommonBookmark& aBookmark);

protected:
    void CreateObjects() override;
    void DestroyObjects() override;
    void resizeEvent(QResizeEvent* aEvent) override;
    // The error box of a failed request; a seam for the tests.
    virtual void ShowError(const QString& aCaption, const QString& aText);
    // The password of aUser at aHost, for an address without one; false when the user declined.
    [[nodiscard]] virtual bool AskPassword(const QString& aUser, const QString& aHost, QString& aPassword);

private:
    enum TTask : uint32_t {
        TaskDownload = 1u << 0,
        TaskUpload = 1u << 1,
        TaskMakeFolder = 1u << 2,
        TaskRemoveFolder = 1u << 3,
        TaskDeleteFiles = 1u << 4,
        TaskRenameFolder = 1u << 5,
        TaskRenameFile = 1u << 6,
        TaskDisconnect = 1u << 7,
        TaskConnect = 1u << 8,
        TaskFolderUp = 1u << 9,
        TaskChangeFolder = 1u << 10,
        TaskListFolder = 1u << 11,
        // The computer's half reads or changes its folders on its own thread.
        TaskLocalWork = 1u << 12
    };

    void CreateExplorers();
    void CreateBookmarkExplorer();
    void BindRemoteExplorer();
    // The settings dialog from the server half's button.
    void EditSettings();
    // The connect dialog on the current connection; OK connects with what it holds.
    void EditConnection();
    void WorkerReady();
    void Answered(TFTPThread::TRequest aRequest, bool aSuccess, qint64 aID);
    void Connected(bool aSuccess);
    // The answer of a request that changed the server's files.
    void ChangeAnswered(bool aSuccess, int32_t aErrorText, const std::function<void()>& aOnSuccess);
    void ListingAnswered(bool aSuccess, qint64 aID, bool aListed);
    void BatchAnswered(bool aDownload, bool aSuccess);
    // The worker's own notices: the connection made (again) or lost while no request asked.
    void WorkerConnected();
    void WorkerDisconnected();
    void ConnectTo(const TFTPServerSettings& aSettings);
    void AddTask(uint32_t aTask);
    void RemoveTask(uint32_t aTask);
    void UpdateButtons();
    void ShowLogLines();
    void ShowRequestError(int32_t aText);
    void ApplyLayout();

    std::shared_ptr<TTransferBatch> FBatch;
    // Set while the tab closes: a certificate question the worker waits on ends unanswered.
    std::shared_ptr<std::atomic<bool>> FStopping = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<TFTPThread> FThread;
    QPointer<QSplitter> FVerticalSplitter;
    QPointer<QSplitter> FExplorerSplitter;
    QPointer<QSplitter> FRemoteSplitter;
    QPointer<QWidget> FCentralPnl;
    QPointer<TRemoteDirectoryExplorer> FRemote;
    QPointer<TLocalDirectoryExplorer> FLocal;
    QPointer<TTransferQueueView> FQueue;
    QPointer<QPlainTextEdit> FLog;
    QPointer<QToolButton> FDownloadBtn;
    QPointer<QToolButton> FUploadBtn;
    QPointer<TBookmarkExplorer> FBookmarkExplorer;
    TBookmarkExplorerDock* FBookmarkDock = nullptr; // a child of the explorer
    TFTPServerSettings FConnection;
    // Every setting of the connection as the connect dialog edits it; the worker gets FConnection.
    std::unique_ptr<TFTPBookmark> FConnectionInfo;
    QString FPendingURI;
    QString FLocalStartFolder;
    uint32_t FTasks = 0;
    uint32_t FFolderID = 0xFFFFFFFF;
    bool FListInitDir = false;
    bool FReady = false;
    int32_t FPanelLayout = 0;
};
