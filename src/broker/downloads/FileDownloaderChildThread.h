#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include <QString>

#include "core/BaseThread.h"
#include "core/BrowserConfigRecords.h"

class TDownloadTargetFile;
class TFileDownloaderServices;
class TDownloaderListItem;
namespace plat {
class TFTPClient;
class THTTPClient;
struct TCertificateCheck;
} // namespace plat

// Carries out one user download of the program's own (http, https, ftp, file or data) into one
// file: the bytes go to a temporary file that becomes the target only when complete, an interrupted
// HTTP or FTP transfer goes on from where it stopped when the server allows it, and a failed or
// cancelled download leaves no file behind. Progress and the outcome go to the file download
// manager through the hub. The manager makes, starts, stops and frees it.
class TFileDownloaderChildThread final : public TBaseThread {
public:
    // The values of Status.
    static constexpr uint32_t CREATED = 0;
    static constexpr uint32_t CONNECTING = 1;
    static constexpr uint32_t CONNECTED = 2;
    static constexpr uint32_t TRANSFERRING = 3;
    static constexpr uint32_t WAITING = 4;
    static constexpr uint32_t FINISHED = 6;
    static constexpr uint32_t FAILED = 7;
    static constexpr uint32_t CANCELLED = 8;

    // How often an interrupted transfer is taken up again before the download fails.
    static constexpr int32_t MaxResumes = 3;
    // Bytes a download may bring.
    static constexpr int64_t MaxDownloadSize = int64_t {1} << 40;

    // aDownloadManager is observed; without it the download fails at once. aThreadCount is the
    // manager's entry counter, kept for information.
    TFileDownloaderChildThread(TFileDownloaderServices* aDownloadManager, const TDownloaderListItem& aItem,
                               uint32_t aThreadCount);
    ~TFileDownloaderChildThread() override;

    [[nodiscard]] uint16_t ID() const { return FID; }
    [[nodiscard]] const QString& URI() const { return FURI; }
    // The target: the wished one until the download finished, then where the file went.
    [[nodiscard]] QString Path() const;
    [[nodiscard]] const QString& Directory() const { return FDirectory; }
    [[nodiscard]] uint32_t Status() const { return FStatus; }
    [[nodiscard]] QString LastErrorMessage() const;
    [[nodiscard]] uint32_t ThreadCount() const { return FThreadCount; }

    // From any thread: ends the transfer in progress or the wait for a login; the download ends
    // cancelled unless it has already ended.
    void StopDownload();
    // The entry status the manager shows for a worker state: 2 waiting, 3 finished, 4 failed,
    // 5 cancelled, 1 otherwise.
    [[nodiscard]] static int32_t EntryStatus(uint32_t aState);

protected:
    void Execute() override;
    void TerminatedSet() override;

private:
    [[nodiscard]] bool Stopped() const;
    void SetStatus(uint32_t aValue);
    void Fail(const QString& aText);
    void ReportCount(int64_t aCount, bool aForce);
    void ReportTotal(int64_t aTotal);
    // False (with the error set) when the target's folder has not aBytes free.
    [[nodiscard]] bool CheckFreeDiskSpace(int64_t aBytes);
    [[nodiscard]] bool CheckCertificate(const plat::TCertificateCheck& aCheck);

    // Each answers true when the target file holds the whole download.
    [[nodiscard]] bool DownloadHTTP(TDownloadTargetFile& aTarget);
    [[nodiscard]] bool DownloadFTP(TDownloadTargetFile& aTarget);
    [[nodiscard]] bool CopyLocalFile(TDownloadTargetFile& aTarget);
    [[nodiscard]] bool SaveDataURI(TDownloadTargetFile& aTarget);

    TFileDownloaderServices* FDownloadManager = nullptr;
    const uint16_t FID;
    const QString FURI;
    const QString FDirectory;
    const QString FReferrer;
    const uint32_t FThreadCount;
    TDMConfig FConfig;

    mutable std::mutex FLock;
    QString FFileName;
    QString FFinalPath;
    QString FLastErrorMessage;
    // The clients of the transfer in progress, for StopDownload from another thread.
    plat::THTTPClient* FActiveHTTP = nullptr;
    plat::TFTPClient* FActiveFTP = nullptr;

    std::atomic<uint32_t> FStatus = CREATED;
    std::atomic<bool> FStopProcessing = false;
    int64_t FReportedCount = -1;
};
