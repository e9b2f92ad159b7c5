#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include <QString>

#include "core/text/DateTime.h"
#include "platform/base/WinTypes.h"

class TCEFDownloadCallback;
class TFileDownloaderChildThread;

// A copy of one entry of the file download manager, as the downloads window reads it.
struct TDownloaderThreadInfo {
    int64_t WorkCount = 0;
    int64_t WorkCountMax = 0;
    QString URI;
    QString FileName;
    QString FullPath;
    QString Directory;
    QString LastError;
    uint32_t ThreadCounter = 0;
    TDateTime StartTime = 0;
    int32_t Status = 0;
    int32_t ItemType = 0;
    int64_t CEFSpeed = 0;
    bool Downloading = false;
};

// One download in the file download manager's list: its progress, its status and, for a download
// of the program's own, its worker, which the entry owns. The status has a lock of its own; the
// rest is guarded by the manager's list lock.
class TFileDownloaderThreadListItem {
public:
    // The values of Status; below FINISHED the download is active.
    static constexpr int32_t NOT_SET = 0;
    static constexpr int32_t DOWNLOADING = 1;
    static constexpr int32_t WAITING = 2;
    static constexpr int32_t FINISHED = 3;
    static constexpr int32_t FAILED = 4;
    static constexpr int32_t CANCELLED = 5;

    // The values of ItemType.
    static constexpr int32_t OWN_WORKER = 0;
    static constexpr int32_t BACKGROUND_BROWSER = 1;
    static constexpr int32_t WEB_TAB = 2;

    TFileDownloaderThreadListItem();
    ~TFileDownloaderThreadListItem();
    TFileDownloaderThreadListItem(const TFileDownloaderThreadListItem&) = delete;
    TFileDownloaderThreadListItem& operator=(const TFileDownloaderThreadListItem&) = delete;

    [[nodiscard]] int32_t Status() const;
    // Completed is set when an active download becomes FINISHED; any ended status clears
    // Downloading.
    void SetStatus(int32_t aValue);
    [[nodiscard]] bool Downloading() const;
    [[nodiscard]] bool Completed() const;
    [[nodiscard]] bool Active() const { return Status() < FINISHED; }

    // Tells the worker to stop (it ends cancelled unless it has ended already).
    void StopAndDisconnect();
    // Stops the worker and waits for it, then frees it; a download of the web engine is cancelled
    // through its callback instead.
    void StopThread();
    // The worker's error text and final target, once it has reported its end.
    void CopyLastErrorMessage();
    // Cancels the download: an own one through its worker, one of the web engine through the
    // callback it holds (the entry is then cancelled at once).
    void Cancel();
    // A download of the web engine whose callback is held pauses or resumes; Downloading follows.
    // Own downloads cannot pause.
    void Pause();
    void Resume();
    // Whether aURL names this download: its address or the engine's original address.
    [[nodiscard]] bool CheckURL(const QString& aURL) const;
    [[nodiscard]] bool IsEngineDownload() const {
        return ItemType == BACKGROUND_BROWSER || ItemType == WEB_TAB;
    }
    [[nodiscard]] TDownloaderThreadInfo Info() const;

    QString FLastErrorMessage;
    uint16_t ID = 0;
    std::unique_ptr<TFileDownloaderChildThread> Thread;
    plat::DWORD ThreadID = 0;
    uint32_t ThreadCounter = 0;
    int64_t WorkCountMax = 0;
    int64_t WorkCount = 0;
    QString URI;
    QString FileName;
    QString FullPath;
    QString Directory;
    TDateTime StartTime = 0;
    int32_t ItemType = OWN_WORKER;
    int32_t PageID = 0;
    uint32_t CEFID = 0;
    int64_t CEFSpeed = 0;
    int32_t CEFPercent = 0;
    QString CEFOriginalURI;
    // The engine's latest callback while its download runs; shared with the engine's report it came
    // with. Dropped once the download ends.
    std::shared_ptr<TCEFDownloadCallback> CEFCallBack;

private:
    void SetDownloading(bool aValue);

    mutable std::mutex StatusCS;
    int32_t FStatus = NOT_SET;
    bool FDownloading = true;
    bool FCompleted = false;
};
