#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include <QStringList>
#include <QThread>

#include "ftp/FTPSettings.h"
#include "ftp/explorer/FileInfoNode.h"
#include "platform/net/NetError.h"

namespace plat {
class TFTPClient;
struct TCertificateCheck;
} // namespace plat
class TTransferBatch;
struct TTransferFileInfo;

// Runs the FTP connection of one FTP tab. Requests are queued and done strictly one after the
// other; each is answered with Answered (queued to the receiver's thread) carrying only the request,
// a success flag and an identifier. The bulk results (the listing, the log lines, the last error)
// wait in the worker until the tab takes them; LogWaiting, Connected and Disconnected tell of new
// log lines and of the connection's changes as they happen. Between requests the worker looks at
// the idle connection, so that a server that drops it is seen at once; the next request that needs
// the connection makes it again. Transfers work through the tab's batch; a transfer has no
// deadline as a whole and ends only when its data stop coming for the transfer time-out.
class TFTPThread : public QThread {
    Q_OBJECT
public:
    enum class TRequest {
        Connect,
        Disconnect,
        DeleteFiles,
        RemoveFolder,
        MakeFolder,
        RenameFolder,
        RenameFile,
        FolderUp,
        ListFolder,
        ChangeFolder,
        Download,
        Upload
    };
    // 1 created, 2 idle, then what it is doing.
    enum TStatus : int32_t {
        Created = 1,
        Idle = 2,
        Connecting = 3,
        Disconnecting = 4,
        Listing = 5,
        ChangingFolder = 6,
        RemovingFolder = 7,
        DeletingFiles = 8,
        RenamingFolder = 9,
        RenamingFile = 10,
        MakingFolder = 11,
        Uploading = 12,
        Downloading = 13
    };
    // The certificate rule: one accepted earlier in the run passes; any other failed check is put
    // to the user (on the user-interface thread) and remembered when accepted.
    struct TCertificatePolicy {
        std::function<bool(const plat::TCertificateCheck&)> Accepted;
        std::function<bool(const plat::TCertificateCheck&)> Ask;
        std::function<void(const plat::TCertificateCheck&)> Remember;
    };

    explicit TFTPThread(std::shared_ptr<TTransferBatch> aBatch, QObject* aParent = nullptr);
    ~TFTPThread() override;

    void SetCertificatePolicy(TCertificatePolicy aPolicy);

    // Queue a request. aID travels back in the answer (a folder, file or batch identifier).
    void Connect(const TFTPServerSettings& aSettings);
    void Disconnect();
    void ListFolder(uint32_t aID, const QString& aPath);
    void ChangeFolder(uint32_t aID, const QString& aPath);
    void FolderUp(uint32_t aID, const QString& aPath);
    void MakeFolder(uint32_t aID, const QString& aPath);
    void RemoveFolder(uint32_t aID, const QString& aPath);
    void DeleteFiles(uint32_t aID, const QStringList& aPaths);
    void RenameFolder(uint32_t aID, const QString& aOldPath, const QString& aNewPath);
    void RenameFile(uint32_t aID, const QString& aOldPath, const QString& aNewPath);
    void Download(int64_t aBatchID);
    void Upload(int64_t aBatchID);
    // Any thread: the running transfer stops at its next block (the batch ends there).
    void AbortBatch() { FMustAbort = true; }
    // Ends the thread: the running request is cut short, the connection closed, queued ones dropped.
    void StopProcessing();

    [[nodiscard]] TStatus Status() const { return FStatus.load(); }
    [[nodiscard]] bool IsConnected() const { return FConnected.load(); }
    // The connection went without the user's Disconnect: the next request makes it again.
    [[nodiscard]] bool WillReconnect() const { return FReconnect.load(); }
    // The address of the connection (never with the password); empty while not connected.
    [[nodiscard]] QString URI() const;
    // Taken once: the entries of the last listing (identity 0, no parent).
    [[nodiscard]] TFileInfoNodes TakeResultList();
    [[nodiscard]] QStringList TakeLog();
    [[nodiscard]] QString LastErrorMsg() const;

Q_SIGNALS:
    void Ready();
    void LogWaiting();
    void Connected();
    void Disconnected();
    void Answered(TFTPThread::TRequest aRequest, bool aSuccess, qint64 aID);

protected:
    void run() override;

private:
    struct TJob {
        TRequest Request;
        qint64 ID = 0;
        QString Path;
        QString NewPath;
        QStringList Paths;
        TFTPServerSettings Settings;
    };

    void Post(TJob aJob);
    [[nodiscard]] bool Perform(const TJob& aJob);
    [[nodiscard]] bool DoConnect(const TFTPServerSettings& aSettings);
    [[nodiscard]] bool DoList(const QString& aPath);
    [[nodiscard]] bool DoBatch(qint64 aBatchID, bool aDownload);
    // False when the batch must stop (a local file could not be made).
    [[nodiscard]] bool DownloadFile(const TTransferFileInfo& aItem, bool& aStopBatch);
    [[nodiscard]] bool UploadFile(const TTransferFileInfo& aItem);
    // Whether the current item is to stop: the tab cancelled it, or the thread ends.
    [[nodiscard]] bool ItemStopped(uint32_t aID);
    // False when the request cannot run: not connected, and no lost connection could be made again.
    [[nodiscard]] bool NeedsConnection();
    // Between requests: a connection the server has dropped is reported at once.
    void WatchIdleConnection();
    void SetConnected(bool aConnected);
    // The connection went without the user's Disconnect: the next request makes it again.
    void ConnectionLost();
    void SetStatus(TStatus aStatus) { FStatus = aStatus; }
    void AddLog(const QString& aLine);
    void SetError(const QString& aText);
    void AppendError(const QString& aText);
    // aError's text with the server's last reply.
    [[nodiscard]] QString ErrorText(plat::TNetError aError) const;
    // Keeps the text of aError with the server's last reply; true for no error.
    [[nodiscard]] bool Fail(plat::TNetError aError);

    std::shared_ptr<TTransferBatch> FBatch;
    std::unique_ptr<plat::TFTPClient> FClient;
    TCertificatePolicy FPolicy;
    TFTPServerSettings FSettings;

    std::mutex FQueueLock;
    std::condition_variable FQueueWake;
    std::deque<TJob> FQueue;
    std::atomic<bool> FStopping {false};

    mutable std::mutex FResultsLock;
    TFileInfoNodes FResultList;
    QStringList FLog;
    QString FLastErrorMsg;
    // The address of the connection made last (never with the password).
    QString FURI;

    std::atomic<TStatus> FStatus {Created};
    std::atomic<bool> FConnected {false};
    std::atomic<bool> FMustAbort {false};
    std::atomic<bool> FReconnect {false};
    // Worker thread only.
    bool FItemCancelled = false;
};

Q_DECLARE_METATYPE(TFTPThread::TRequest)
