/*
 * Runs a message loop that turns posted requests into changes of a list of download entries, one
 * entry per download. Pending requests are pulled from the hub and become either a worker thread
 * or an entry tied to the web engine, and progress comes back as messages from workers or as
 * direct calls for engine downloads. Both routes meet in the same list under one recursive lock,
 * so the private helpers rely on their callers to hold it. Ends of downloads and the number of
 * entries are passed on to the hub. The loop must have ended before the object goes, and workers
 * are told to stop before they are waited for and freed.
 */
#include "broker/downloads/FileDownloaderManagerThread.h"

#include <algorithm>

#include "broker/hub/BrokerLog.h"
#include "broker/downloads/CEFDownloadCallback.h"
#include "broker/downloads/DownloaderListItem.h"
#include "broker/downloads/FileDownloaderChildThread.h"
#include "broker/downloads/FileDownloaderMessages.h"
#include "broker/downloads/FileDownloaderServices.h"
#include "broker/hub/HubThreads.h"
#include "core/text/DateUtils.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"

namespace {

// The longest wait for a single worker at shutdown.
constexpr plat::DWORD WorkerWaitMs = 3000;
// When one worker of a group overruns its wait, the rest of that group is not waited for and the
// next group follows.
constexpr size_t WorkerWaitGroup = 64;

} // namespace

TFileDownloaderManagerThread::TFileDownloaderManagerThread(TFileDownloaderServices* aDownloadManager)
    : FDownloadManager(aDownloadManager) {}

// The order matters: the flag is set first, then WM_QUIT wakes a loop that is blocked waiting for
// a message, and only after the thread has ended may its members go. The last call finds an empty
// list if the thread already cleared it, and does the work otherwise.
TFileDownloaderManagerThread::~TFileDownloaderManagerThread() {
    Terminate();
    static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
    static_cast<void>(WaitFor());
    QuitAllChildThreads();
}

void TFileDownloaderManagerThread::Execute() {
    try {
        plat::MSG msg {};
        // A thread has no message queue until it first asks for messages, and posting to it fails
        // before that. This look creates the queue and removes nothing, so it has to come before
        // the status and the hub say the thread is ready.
        static_cast<void>(plat::PeekMessage(&msg, 0, plat::WM_USER, plat::WM_USER, plat::PM_NOREMOVE));
        FStatus = 0;
        if (FDownloadManager != nullptr)
            FDownloadManager->NextStatus(RB_FILE_DOWNLOADER, true);
        // GetMessage gives 0 for WM_QUIT and -1 for an error, so both end the loop. The flag is
        // tested again after the call because it may have been set during the wait.
        while (!Terminated() && plat::GetMessage(&msg, 0, 0, 0) > 0 && !Terminated())
            HandleMessage(msg);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
    }
    // The workers stop while the hub still waits for this thread.
    try {
        // In a try block of its own, so the workers are stopped even when the loop was left by an
        // exception.
        QuitAllChildThreads();
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
    }
}

void TFileDownloaderManagerThread::HandleMessage(const plat::MSG& aMsg) {
    try {
        // Held for the whole message, since the lookups below return plain pointers into the list.
        // An exception is caught per message, so one failing request does not end the loop.
        const std::lock_guard lock(ThreadListMutex);
        switch (aMsg.message) {
        case FDM_START_PENDING:
            StartPendingDownloads();
            break;
        case FDM_SET_ITEM_STATUS:
            // The download may have been removed since the message was posted; the report is then
            // dropped.
            if (TFileDownloaderThreadListItem* item = FindByID(static_cast<uint16_t>(aMsg.wParam & 0xFFFF))) {
                const auto status = static_cast<int32_t>(aMsg.lParam);
                item->CopyLastErrorMessage();
                item->SetStatus(status);
                const bool finished = status == TFileDownloaderThreadListItem::FINISHED;
                // The last progress report may have been below the total, so the entry is brought
                // up to it.
                if (finished)
                    item->WorkCount = item->WorkCountMax;
                // Told after the entry shows the end, so whoever hears of it finds the entry ended.
                if (status > TFileDownloaderThreadListItem::WAITING && FDownloadManager != nullptr)
                    FDownloadManager->FileDownloader_Ended(item->ID, finished ? item->FullPath : QString(),
                                                           finished);
            }
            break;
        case FDM_REMOVE_FINISHED:
            // From the back, because an erase shifts only the entries behind it, which have been
            // visited already.
            for (size_t i = FThreadList.size(); i > 0 && !Terminated(); --i) {
                if (FThreadList[i - 1]->Status() > TFileDownloaderThreadListItem::WAITING)
                    RemoveItem(i - 1);
            }
            break;
        case FDM_REMOVE_ITEM:
            // The index is looked up in the list as it stands now, not as it stood when the
            // message was posted.
            if (ItemAt(aMsg.wParam) != nullptr)
                RemoveItem(static_cast<size_t>(aMsg.wParam));
            break;
        case FDM_UPDATE_WORK_COUNT:
        case FDM_UPDATE_WORK_COUNT_MAX:
            if (TFileDownloaderThreadListItem* item = FindByID(PackedWorkCountID(aMsg.wParam))) {
                // Here the ID sits in the upper half of the low 32 bits, unlike in the status
                // message. For ID 5 and 5368709120 bytes, wParam is 0x50001 and lParam 0x40000000;
                // joined again they give 0x140000000, the same count.
                const int64_t count = PackedWorkCount(aMsg.wParam, aMsg.lParam);
                (aMsg.message == FDM_UPDATE_WORK_COUNT ? item->WorkCount : item->WorkCountMax) = count;
            }
            break;
        case FDM_UPDATE_START_TIME:
            // Replaces the time set when the entry was appended, so time spent before the transfer
            // does not count.
            if (TFileDownloaderThreadListItem* item = FindByID(static_cast<uint16_t>(aMsg.wParam & 0xFFFF)))
                item->StartTime = UTCNow();
            break;
        case FDM_CANCEL_ITEM:
            if (TFileDownloaderThreadListItem* item = ItemAt(aMsg.wParam)) {
                // Read before Cancel changes the status, since only the step from active to ended
                // is reported. An own worker is left out below because its end arrives as a status
                // message, and the hub would otherwise hear of it twice.
                const bool wasActive = item->Active();
                item->Cancel();
                if (item->IsEngineDownload())
                    EngineDownloadEnded(*item, wasActive);
            }
            break;
        case FDM_PAUSE_ITEM:
            if (TFileDownloaderThreadListItem* item = ItemAt(aMsg.wParam))
                item->Pause();
            break;
        case FDM_RESUME_ITEM:
            if (TFileDownloaderThreadListItem* item = ItemAt(aMsg.wParam))
                item->Resume();
            break;
        default:
            break;
        }
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
    }
}

void TFileDownloaderManagerThread::StartPendingDownloads() {
    if (FDownloadManager == nullptr)
        return;
    TDownloaderListItem request;
    // Takes requests until none is left, so one message is enough for several of them.
    while (!Terminated() && FDownloadManager->DownloaderList_GetNextPending(request)) {
        if (request.ItemType() == TDownloaderListItem::OWN_WORKER) {
            StartWorker(request);
        } else if (request.ItemType() == TDownloaderListItem::BACKGROUND_BROWSER) {
            // Without a background browser to take it, an entry would wait for it for ever; a
            // worker of our own fetches it instead.
            if (FDownloadManager->StartDownload(request.OrigURI()))
                AddBrowserItem(request);
            else
                StartWorker(request);
        }
    }
}

void TFileDownloaderManagerThread::StartWorker(const TDownloaderListItem& aRequest) {
    // The worker gets the counter before AppendItem raises it, so worker and entry carry the same
    // number: with the counter at 7 both get 7 and the next download gets 8.
    auto thread = std::make_unique<TFileDownloaderChildThread>(FDownloadManager, aRequest, FThreadCounter);
    // Ownership moves into the entry on the next line, so a plain pointer is kept for the start.
    TFileDownloaderChildThread* started = thread.get();
    AddThreadItem(std::move(thread));
    // Started last, so that its reports, which are matched by ID, find an entry in the list.
    started->Start();
}

void TFileDownloaderManagerThread::AddThreadItem(std::unique_ptr<TFileDownloaderChildThread> aThread) {
    auto item = std::make_unique<TFileDownloaderThreadListItem>();
    // Everything needed from the worker is read before it is moved into the entry.
    item->ID = aThread->ID();
    item->ThreadID = aThread->ThreadID();
    item->URI = aThread->URI();
    item->FullPath = aThread->Path();
    item->Directory = aThread->Directory();
    // For C:/Temp/a.zip the last slash is at 7 and the name starts at 8, giving a.zip. Without a
    // slash the search gives -1, so the whole path is the name.
    item->FileName = item->FullPath.mid(item->FullPath.lastIndexOf(u'/') + 1);
    item->ItemType = TFileDownloaderThreadListItem::OWN_WORKER;
    item->Thread = std::move(aThread);
    AppendItem(std::move(item));
}

// The entry has no worker thread. The engine's number is not known yet; SearchCEFDownloadItem
// fills it in when the engine asks for the target.
void TFileDownloaderManagerThread::AddBrowserItem(const TDownloaderListItem& aItem) {
    auto item = std::make_unique<TFileDownloaderThreadListItem>();
    item->ID = aItem.ID();
    item->URI = aItem.OrigURI();
    item->FileName = aItem.FileName();
    item->Directory = aItem.Directory();
    item->FullPath = aItem.Path();
    item->ItemType = TFileDownloaderThreadListItem::BACKGROUND_BROWSER;
    AppendItem(std::move(item));
}

bool TFileDownloaderManagerThread::AddTabDownloadItem(uint16_t aID, int32_t aPageID,
                                                      const QString& aDirectory, const QString& aPath,
                                                      const QString& aFileName, const QString& aURI,
                                                      uint32_t aCEFID) {
    // This runs on the caller's thread, outside HandleMessage, so it takes the lock itself.
    const std::lock_guard lock(ThreadListMutex);
    auto item = std::make_unique<TFileDownloaderThreadListItem>();
    item->ID = aID;
    item->PageID = aPageID;
    item->ItemType = TFileDownloaderThreadListItem::WEB_TAB;
    item->Directory = aDirectory;
    item->FullPath = aPath;
    item->FileName = aFileName;
    item->URI = aURI;
    // Known from the start here, so progress reports find the entry without a search by address.
    item->CEFID = aCEFID;
    AppendItem(std::move(item));
    return true;
}

void TFileDownloaderManagerThread::AppendItem(std::unique_ptr<TFileDownloaderThreadListItem> aItem) {
    aItem->ThreadCounter = FThreadCounter++;
    // -1 stands for not known yet, which keeps an unknown size apart from an empty file.
    aItem->WorkCount = -1;
    aItem->WorkCountMax = -1;
    aItem->StartTime = UTCNow();
    aItem->SetStatus(TFileDownloaderThreadListItem::DOWNLOADING);
    FThreadList.push_back(std::move(aItem));
    SendItemCount();
}

// The caller holds the lock and has checked the index. The entry leaves the list before its worker
// is stopped and freed, and the hub gets the new count last.
void TFileDownloaderManagerThread::RemoveItem(size_t aIndex) {
    std::unique_ptr<TFileDownloaderThreadListItem> item = std::move(FThreadList[aIndex]);
    FThreadList.erase(FThreadList.begin() + static_cast<std::ptrdiff_t>(aIndex));
    item->StopThread();
    item.reset();
    SendItemCount();
}

void TFileDownloaderManagerThread::SendItemCount() {
    if (FDownloadManager != nullptr)
        FDownloadManager->SendUpdateFDItemCount(static_cast<int32_t>(FThreadList.size()));
}

TFileDownloaderThreadListItem* TFileDownloaderManagerThread::FindByID(uint16_t aID) const {
    // Newest first: should a 16-bit ID occur twice, the later download answers. Once the thread is
    // told to end, the search stops and gives null.
    for (size_t i = FThreadList.size(); i > 0 && !Terminated(); --i) {
        if (FThreadList[i - 1]->ID == aID)
            return FThreadList[i - 1].get();
    }
    return nullptr;
}

TFileDownloaderThreadListItem* TFileDownloaderManagerThread::ItemAt(plat::WPARAM aIndex) const {
    // The index is unsigned, so a negative value sent in a message becomes a huge one and fails
    // this test too.
    return aIndex < FThreadList.size() ? FThreadList[aIndex].get() : nullptr;
}

TFileDownloaderThreadListItem* TFileDownloaderManagerThread::FindByCEFID(uint32_t aID) const {
    for (size_t i = FThreadList.size(); i > 0 && !Terminated(); --i) {
        TFileDownloaderThreadListItem& item = *FThreadList[i - 1];
        if (item.IsEngineDownload() && item.CEFID == aID)
            return &item;
    }
    return nullptr;
}

void TFileDownloaderManagerThread::EngineDownloadEnded(TFileDownloaderThreadListItem& aItem,
                                                       bool aWasActive) {
    // Lets an end through once: cancelling a finished download, or a second final report, stops
    // here.
    if (!aWasActive || aItem.Active())
        return;
    aItem.CEFCallBack.reset();
    const bool finished = aItem.Status() == TFileDownloaderThreadListItem::FINISHED;
    if (FDownloadManager != nullptr)
        FDownloadManager->FileDownloader_Ended(aItem.ID, finished ? aItem.FullPath : QString(), finished);
}

bool TFileDownloaderManagerThread::SearchCEFDownloadItem(const QString& aURL, const QString& aOriginalURL,
                                                         uint32_t aID, QString& aPath) {
    {
        const std::lock_guard lock(ThreadListMutex);
        for (size_t i = FThreadList.size(); i > 0 && !Terminated(); --i) {
            TFileDownloaderThreadListItem& item = *FThreadList[i - 1];
            if (!item.IsEngineDownload() || !(item.CheckURL(aURL) || item.CheckURL(aOriginalURL)))
                continue;
            // Ties the entry to the engine's number; UpdateCEFDownloadItem finds it by that number
            // from now on.
            item.CEFID = aID;
            aPath = item.FullPath;
            return true;
        }
    }
    return false;
}

bool TFileDownloaderManagerThread::CEFDownloadItemExists(const QString& aURL) const {
    const std::lock_guard lock(ThreadListMutex);
    // The address compared is filled in by UpdateCEFDownloadItem, so a download is found here only
    // after a progress report.
    return std::any_of(FThreadList.begin(), FThreadList.end(), [&](const auto& aItem) {
        return aItem->CEFOriginalURI.compare(aURL, Qt::CaseInsensitive) == 0;
    });
}

bool TFileDownloaderManagerThread::UpdateCEFDownloadItem(
    uint32_t aID, const QString& aURL, const QString& aOriginalUrl, int64_t aRecBytes, int64_t aTotalBytes,
    int64_t aSpeed, int32_t aPercent, bool aIsValid, bool /*aIsInProgress*/, bool aIsComplete,
    bool aIsCanceled, const std::shared_ptr<TCEFDownloadCallback>& aCallBack, QString& aFileName) {
    const std::lock_guard lock(ThreadListMutex);
    TFileDownloaderThreadListItem* item = FindByCEFID(aID);
    if (item == nullptr)
        return false;
    item->URI = aURL;
    item->CEFOriginalURI = aOriginalUrl;
    item->WorkCountMax = aTotalBytes;
    item->WorkCount = aRecBytes;
    item->CEFSpeed = aSpeed;
    item->CEFPercent = aPercent;
    aFileName = item->FileName;
    // Both are taken before the status changes, as the end report and the result depend on what
    // this call changed.
    const bool wasActive = item->Active();
    const bool wasCompleted = item->Completed();
    // Cancellation comes first, so a cancelled download whose bytes are all in still counts as
    // cancelled. Completion has three signs: 100 percent with an unknown size, equal counts such
    // as 500 of 500, or the engine's own flag. Equal counts of 0 are not enough, as a download
    // that has just begun may show them.
    if (aIsCanceled) {
        item->SetStatus(TFileDownloaderThreadListItem::CANCELLED);
    } else if (!aIsValid && wasActive) {
        item->SetStatus(TFileDownloaderThreadListItem::FAILED);
    } else if ((aPercent == 100 && item->WorkCountMax == -1) ||
               (aTotalBytes == aRecBytes && aTotalBytes > 0) || aIsComplete) {
        // A size never known is the size received.
        if (item->WorkCountMax == -1)
            item->WorkCountMax = item->WorkCount;
        item->SetStatus(TFileDownloaderThreadListItem::FINISHED);
    } else {
        item->CEFCallBack = aCallBack;
        return false;
    }
    EngineDownloadEnded(*item, wasActive);
    // A repeated final report finds the entry completed already and gives false, so the caller can
    // act on the finish once.
    return !wasCompleted && item->Completed();
}

void TFileDownloaderManagerThread::SetProcessingError(const QString& aURL) {
    const std::lock_guard lock(ThreadListMutex);
    for (const auto& item : FThreadList) {
        if (!item->IsEngineDownload() || !item->Active() || !item->CheckURL(aURL))
            continue;
        item->SetStatus(TFileDownloaderThreadListItem::FAILED);
        // The filter above let only active entries through, so the earlier state is known to be
        // active.
        EngineDownloadEnded(*item, true);
    }
}

int32_t TFileDownloaderManagerThread::SearchItem(const QString& aFindString) const {
    const std::lock_guard lock(ThreadListMutex);
    for (size_t i = FThreadList.size(); i > 0; --i) {
        // The match is exact, case included. The index holds only until the list next changes.
        if (FThreadList[i - 1]->URI == aFindString)
            return static_cast<int32_t>(i - 1);
    }
    return -1;
}

bool TFileDownloaderManagerThread::GetItem(int32_t aIndex, TDownloaderThreadInfo& aItem) const {
    const std::lock_guard lock(ThreadListMutex);
    // The sign is tested before the cast, which would turn -1 into a very large index.
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= FThreadList.size())
        return false;
    aItem = FThreadList[static_cast<size_t>(aIndex)]->Info();
    return true;
}

bool TFileDownloaderManagerThread::HasActiveDownloads() const {
    const std::lock_guard lock(ThreadListMutex);
    return std::any_of(FThreadList.begin(), FThreadList.end(),
                       [](const auto& aItem) { return aItem->Active(); });
}

int32_t TFileDownloaderManagerThread::ActiveDownloads() const {
    const std::lock_guard lock(ThreadListMutex);
    return static_cast<int32_t>(FThreadList.size());
}

void TFileDownloaderManagerThread::QuitAllChildThreads() {
    std::vector<std::unique_ptr<TFileDownloaderThreadListItem>> items;
    {
        const std::lock_guard lock(ThreadListMutex);
        // Emptying the list under the lock leaves each entry with this call alone; a second call
        // finds nothing to do, and queries meanwhile see an empty list.
        items.swap(FThreadList);
    }
    // Outside the lock: a stopping worker may still report, and nobody waits for the list then.
    for (const auto& item : items)
        item->StopAndDisconnect();
    // All workers have been told to stop by now, so they wind down side by side while this loop
    // waits. With 130 entries the groups are 0 to 63, 64 to 127, and 128 to 129.
    for (size_t first = 0; first < items.size(); first += WorkerWaitGroup) {
        const size_t last = std::min(items.size(), first + WorkerWaitGroup);
        for (size_t i = first; i < last; ++i) {
            // Entries of engine downloads have no thread and are passed over.
            if (items[i]->Thread && !items[i]->Thread->WaitFor(WorkerWaitMs))
                break;
        }
    }
    // Frees the entries and the workers they own, after the waits and without the lock.
    items.clear();
}
