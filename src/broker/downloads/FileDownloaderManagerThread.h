#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <QString>

#include "broker/downloads/FileDownloaderThreadListItem.h"
#include "core/BaseThread.h"
#include "platform/base/WinTypes.h"

class TFileDownloaderServices;
class TDownloaderListItem;

// The thread of the user's file downloads: takes the hub's pending requests, starts a worker for
// each download of the program's own (no limit on how many run at once) or hands it to the main
// window core's background browser, keeps one entry per download with its progress and status,
// and answers the downloads window. Requests come as thread messages (FileDownloaderMessages.h);
// the direct queries run on the caller's thread. One lock guards the list and every entry.
class TFileDownloaderManagerThread final : public TBaseThread {
public:
    // aDownloadManager is observed; it may outlive the hub (it then does nothing).
    explicit TFileDownloaderManagerThread(TFileDownloaderServices* aDownloadManager);
    // Stops the loop and every worker.
    ~TFileDownloaderManagerThread() override;

    // 1 until the message loop runs, then 0.
    [[nodiscard]] int32_t Status() const { return FStatus; }
    // The index of the last entry whose address is exactly aFindString; -1 when none.
    [[nodiscard]] int32_t SearchItem(const QString& aFindString) const;
    // A copy of the entry at aIndex; false outside the list.
    [[nodiscard]] bool GetItem(int32_t aIndex, TDownloaderThreadInfo& aItem) const;
    // Whether some entry is still active (status below finished).
    [[nodiscard]] bool HasActiveDownloads() const;
    // The number of entries, ended ones included.
    [[nodiscard]] int32_t ActiveDownloads() const;
    // The web engine asks where to save a download: the last entry it runs (the background
    // browser's or a web tab's) that aURL or aOriginalURL names takes the engine's number aID and
    // gives its target in aPath; false when none does (aPath untouched).
    [[nodiscard]] bool SearchCEFDownloadItem(const QString& aURL, const QString& aOriginalURL, uint32_t aID,
                                             QString& aPath);
    // Whether some entry's engine original address is aURL, whatever the case.
    [[nodiscard]] bool CEFDownloadItemExists(const QString& aURL) const;
    // A progress report of the engine's download aID: the entry's address, counts, speed and
    // percentage take the report's, then its status follows the report (cancelled, failed, or
    // finished once every byte is in), and while it runs the entry keeps aCallBack. aFileName gets
    // the entry's file name when there is an entry. True exactly when this report finished it.
    [[nodiscard]] bool UpdateCEFDownloadItem(uint32_t aID, const QString& aURL, const QString& aOriginalUrl,
                                             int64_t aRecBytes, int64_t aTotalBytes, int64_t aSpeed,
                                             int32_t aPercent, bool aIsValid, bool aIsInProgress,
                                             bool aIsComplete, bool aIsCanceled,
                                             const std::shared_ptr<TCEFDownloadCallback>& aCallBack,
                                             QString& aFileName);
    // The engine could not fetch aURL: each of its active engine downloads of that address fails.
    void SetProcessingError(const QString& aURL);
    // An entry for a download a web tab's Chromium browser started itself.
    bool AddTabDownloadItem(uint16_t aID, int32_t aPageID, const QString& aDirectory, const QString& aPath,
                            const QString& aFileName, const QString& aURI, uint32_t aCEFID);
    // Stops every worker, waits for them (at most 3000 ms per 64) and frees every entry. Called
    // when the loop ends and by the destructor.
    void QuitAllChildThreads();

protected:
    void Execute() override;

private:
    void HandleMessage(const plat::MSG& aMsg);
    void StartPendingDownloads();
    // A worker of our own for the request, with its entry.
    void StartWorker(const TDownloaderListItem& aRequest);
    void AddThreadItem(std::unique_ptr<TFileDownloaderChildThread> aThread);
    void AddBrowserItem(const TDownloaderListItem& aItem);
    // Appends the entry with the counter and start time and tells the hub the new count.
    void AppendItem(std::unique_ptr<TFileDownloaderThreadListItem> aItem);
    void RemoveItem(size_t aIndex);
    void SendItemCount();
    // An engine download has come to an end: the hub's request hears of it as an own worker's
    // does. Only for the change from active to ended.
    void EngineDownloadEnded(TFileDownloaderThreadListItem& aItem, bool aWasActive);
    // The entry of the engine's download aID, searched from the last; null when none.
    [[nodiscard]] TFileDownloaderThreadListItem* FindByCEFID(uint32_t aID) const;
    // The entry of that download, searched from the last; null when none.
    [[nodiscard]] TFileDownloaderThreadListItem* FindByID(uint16_t aID) const;
    [[nodiscard]] TFileDownloaderThreadListItem* ItemAt(plat::WPARAM aIndex) const;

    TFileDownloaderServices* FDownloadManager = nullptr;
    mutable std::recursive_mutex ThreadListMutex;
    std::vector<std::unique_ptr<TFileDownloaderThreadListItem>> FThreadList;
    uint32_t FThreadCounter = 0;
    std::atomic<int32_t> FStatus = 1;
};
