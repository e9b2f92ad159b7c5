#include "broker/dispatch/DownloadManagerWorkingThread.h"

#include <algorithm>

#include "broker/dispatch/ChildThreadFactory.h"
#include "broker/dispatch/DispatcherServices.h"
#include "broker/fetch/FetchWorkerThread.h"
#include "broker/hub/HubThreads.h"
#include "broker/dispatch/ThreadListItem.h"
#include "platform/base/Messages.h"
#include "core/CriticalSectionLock.h"
#include "resources/ResourceElement.h"

TDownloadManagerWorkingThread::TDownloadManagerWorkingThread(TDispatcherServices* aDownloadManager,
                                                             TChildThreadFactory* aFactory)
    : TManagerWorkingThread(aDownloadManager, aFactory) {}

TDownloadManagerWorkingThread::~TDownloadManagerWorkingThread() {
    StopLoop();
    QuitAllChildThreads();
}

uint32_t TDownloadManagerWorkingThread::ReadinessBit() const {
    return RB_DOWNLOAD_DISPATCHER;
}

QString TDownloadManagerWorkingThread::DispatcherInfo() const {
    return QStringLiteral("DownloadManagerWorkingThread (") + QString::number(ThreadID()) +
           QStringLiteral("), HasPendingResources : ") +
           (HasPendingResources() ? QStringLiteral("True") : QStringLiteral("False")) +
           TManagerWorkingThread::DispatcherInfo() + QStringLiteral("\r\n");
}

bool TDownloadManagerWorkingThread::HasPendingResources() const {
    return FHasPendingResources;
}

void TDownloadManagerWorkingThread::SignalPendingResources() {
    if (FHasPendingResources.exchange(true))
        return;
    if (!plat::PostThreadMessage(ThreadID(), PendingResourcesMsg, 0, 0))
        FHasPendingResources = false;
}

int32_t TDownloadManagerWorkingThread::IndexOfThreadID(plat::DWORD aThreadID) const {
    for (auto i = static_cast<int32_t>(FThreadList.size()) - 1; i >= 0; --i)
        if (FThreadList[static_cast<size_t>(i)]->ThreadID() == aThreadID)
            return i;
    return -1;
}

void TDownloadManagerWorkingThread::SetItemStatus(plat::DWORD aThreadID, int32_t aStatus) {
    const TCriticalSectionLock lock(ThreadListCS);
    if (!lock.Owned())
        return;
    const int32_t index = IndexOfThreadID(aThreadID);
    if (index >= 0)
        FThreadList[static_cast<size_t>(index)]->SetStatus(aStatus);
}

void TDownloadManagerWorkingThread::HandleMessage(const plat::MSG& aMsg) {
    switch (aMsg.message) {
    case TimerTickMsg:
        PruneIdleChildThreads();
        break;
    case PendingResourcesMsg:
        DispatchPendingResources();
        break;
    case ResumeDownloadsMsg:
        ResumeWaitingChildThreads();
        break;
    case FreeResourcesMsg:
        FreeUnusedResources();
        break;
    default:
        break;
    }
}

void TDownloadManagerWorkingThread::CreateInitialChildThreads() {
    if (DownloadManager() == nullptr)
        return;
    const int32_t count = std::min(2 * std::max(0, DownloadManager()->ConnectionsPerHost()), MaxFetchWorkers);
    for (int32_t i = 0; i < count && !Terminated(); ++i)
        if (!CreateChildThread(nullptr))
            break;
}

TFetchWorkerThread* TDownloadManagerWorkingThread::Worker(size_t aIndex) const {
    // Every child of this dispatcher is a fetch worker.
    return static_cast<TFetchWorkerThread*>(FThreadList[aIndex]->Thread());
}

bool TDownloadManagerWorkingThread::CreateChildThread(TResourceElement* aResourceObject) {
    if (Factory() == nullptr || DownloadManager() == nullptr || ChildrenStopped())
        return false;
    std::unique_ptr<TFetchWorkerThread> worker =
        Factory()->CreateFetchWorker(DownloadManager()->ChildServices(), ThreadCounter());
    if (!worker)
        return false;
    if (aResourceObject != nullptr) {
        aResourceObject->SetDownloaderThread(worker.get());
        worker->AddResource(aResourceObject);
    }
    return AppendChildThread(std::move(worker), TThreadListItem::Working);
}

TFetchWorkerThread* TDownloadManagerWorkingThread::LessLoaded(TFetchWorkerThread* aKept,
                                                              TFetchWorkerThread* aCandidate) {
    if (aKept == nullptr)
        return aCandidate;
    const uint32_t score = aCandidate->Score();
    const uint32_t keptScore = aKept->Score();
    const bool lighter =
        score < keptScore || (score == keptScore && ((aKept->IsBusy() && !aCandidate->IsBusy()) ||
                                                     aCandidate->ResourceCount() < aKept->ResourceCount()));
    return lighter ? aCandidate : aKept;
}

TFetchWorkerThread*
TDownloadManagerWorkingThread::LeastLoaded(const std::vector<TFetchWorkerThread*>& aCandidates) const {
    TFetchWorkerThread* kept = nullptr;
    for (TFetchWorkerThread* candidate : aCandidates)
        kept = LessLoaded(kept, candidate);
    return kept;
}

TFetchWorkerThread* TDownloadManagerWorkingThread::ChooseMailWorker(int32_t aScheme, int32_t aAccount) const {
    // The account's own connection first, so a mailbox is never opened twice; a worker already set
    // up for another account is left to that account.
    TFetchWorkerThread* fresh = nullptr;
    for (auto i = static_cast<int32_t>(FThreadList.size()) - 1; i >= 0; --i) {
        TFetchWorkerThread* worker = Worker(static_cast<size_t>(i));
        if (worker == nullptr || worker->Terminated())
            continue;
        if (!worker->Initialized()) {
            if (fresh == nullptr)
                fresh = worker;
        } else if (worker->Protocol() == aScheme && worker->EmailConfigID() == aAccount) {
            return worker;
        }
    }
    return fresh;
}

TFetchWorkerThread* TDownloadManagerWorkingThread::ChooseWorker(const TResourceElement& aResourceObject,
                                                                bool& aCreate) const {
    aCreate = false;
    const TURI& uri = aResourceObject.BaseURI();
    const int32_t scheme = aResourceObject.Scheme();
    // The least loaded worker of each kind, kept as the workers are looked at: this runs for every
    // element, and lists of the candidates cost an allocation each.
    TFetchWorkerThread* sameServerIdle = nullptr;
    TFetchWorkerThread* idle = nullptr;
    TFetchWorkerThread* sameServerBusy = nullptr;
    size_t sameServerBusyCount = 0;
    for (size_t i = 0; i < FThreadList.size(); ++i) {
        TFetchWorkerThread* worker = Worker(i);
        if (worker == nullptr || worker->Terminated())
            continue;
        const bool busy = worker->IsBusy();
        const bool initialized = worker->Initialized();
        const bool sameServer = initialized && worker->SameConnectionData(uri);
        if (!busy && sameServer) {
            sameServerIdle = LessLoaded(sameServerIdle, worker);
        } else if (!busy && (!initialized || worker->Protocol() == scheme)) {
            idle = LessLoaded(idle, worker);
        } else if (busy && sameServer) {
            sameServerBusy = LessLoaded(sameServerBusy, worker);
            ++sameServerBusyCount;
        }
    }
    if (sameServerIdle != nullptr)
        return sameServerIdle;
    if (idle != nullptr)
        return idle;
    const bool poolFull = static_cast<int64_t>(FThreadList.size()) >= MaxFetchWorkers;
    const auto perHost = static_cast<size_t>(std::max(0, DownloadManager()->ConnectionsPerHost()));
    if (!poolFull && (sameServerBusyCount < perHost || sameServerBusyCount == 0)) {
        aCreate = true;
        return nullptr;
    }
    if (sameServerBusy != nullptr)
        return sameServerBusy;
    TFetchWorkerThread* live = nullptr;
    for (size_t i = 0; i < FThreadList.size(); ++i)
        if (TFetchWorkerThread* worker = Worker(i); worker != nullptr && !worker->Terminated())
            live = LessLoaded(live, worker);
    return live;
}

bool TDownloadManagerWorkingThread::AssignToChildThread(TResourceElement* aResourceObject) {
    const TCriticalSectionLock lock(ThreadListCS);
    if (!lock.Owned() || ChildrenStopped() || aResourceObject == nullptr || DownloadManager() == nullptr)
        return false;
    const int32_t scheme = aResourceObject->Scheme();
    if (!TFetchWorkerThread::HandlesScheme(scheme)) {
        // No worker could ever take it; answering now keeps it from sitting in a queue for good.
        aResourceObject->SetStatus(TResourceElement::DOWNLOAD_ERROR);
        aResourceObject->OwnerSetCompleted();
        return false;
    }
    TFetchWorkerThread* chosen = nullptr;
    bool create = false;
    if (TFetchWorkerThread::IsMailScheme(scheme)) {
        chosen = ChooseMailWorker(scheme, DownloadManager()->EmailAccountID(*aResourceObject));
        if (chosen == nullptr) {
            create = static_cast<int64_t>(FThreadList.size()) < MaxFetchWorkers;
            if (!create) {
                std::vector<TFetchWorkerThread*> live;
                for (size_t i = 0; i < FThreadList.size(); ++i)
                    if (Worker(i) != nullptr && !Worker(i)->Terminated())
                        live.push_back(Worker(i));
                chosen = LeastLoaded(live);
            }
        }
    } else {
        chosen = ChooseWorker(*aResourceObject, create);
    }
    if (create)
        return CreateChildThread(aResourceObject);
    if (chosen == nullptr)
        return false;
    aResourceObject->SetDownloaderThread(chosen);
    chosen->AddResource(aResourceObject);
    return true;
}

void TDownloadManagerWorkingThread::DispatchPendingResources() {
    if (DownloadManager() == nullptr)
        return;
    static_cast<void>(DownloadManager()->RunUnderPendingLock([this] {
        // Cleared before the list is taken: an element added after this signals a drain of its own.
        FHasPendingResources = false;
        std::vector<TResourceElement*> pending;
        DownloadManager()->GetPendingResourcesList(pending);
        for (TResourceElement* element : pending) {
            const bool placed = !Terminated() && AssignToChildThread(element);
            if (!placed && element->Status() == TResourceElement::LOADING) {
                // It was taken off the pending road as loading; left so, its owners would wait for ever.
                element->SetStatus(TResourceElement::DOWNLOAD_ERROR);
                element->OwnerSetCompleted();
            }
        }
    }));
}

void TDownloadManagerWorkingThread::PruneIdleChildThreads() {
    if (DownloadManager() == nullptr)
        return;
    const auto keep = static_cast<size_t>(2 * std::max(0, DownloadManager()->ConnectionsPerHost()));
    std::vector<std::pair<std::unique_ptr<TThreadListItem>, bool>> retired;
    {
        const TCriticalSectionLock lock(ThreadListCS);
        if (!lock.Owned())
            return;
        for (auto i = static_cast<int32_t>(FThreadList.size()) - 1;
             i >= 0 && FThreadList.size() > keep && !Terminated(); --i) {
            TFetchWorkerThread* worker = Worker(static_cast<size_t>(i));
            if (worker == nullptr || worker->IsBusy() || !worker->Expired())
                continue;
            const bool posted = SignalStop(*worker);
            retired.emplace_back(ExtractItem(static_cast<size_t>(i)), posted);
        }
    }
    // Waited for outside the list lock: a stopping worker may be waiting for it.
    for (auto& [item, posted] : retired) {
        std::unique_ptr<TChildThread> thread = item->TakeThread();
        if (posted)
            static_cast<void>(thread->WaitFor());
        ChildThreadLeaving(*thread);
        thread.reset();
        item.reset();
    }
}

void TDownloadManagerWorkingThread::ResumeWaitingChildThreads() {
    const TCriticalSectionLock lock(ThreadListCS);
    if (!lock.Owned())
        return;
    for (auto it = FThreadList.rbegin(); it != FThreadList.rend(); ++it)
        if ((*it)->Status() == TThreadListItem::WaitingForLogin && (*it)->Thread() != nullptr)
            static_cast<void>(
                plat::PostThreadMessage((*it)->ThreadID(), TChildThread::LoginAnswersMsg, 0, 0));
}

void TDownloadManagerWorkingThread::FreeUnusedResources() {
    if (DownloadManager() != nullptr)
        DownloadManager()->FreeUnusedResources();
}

void TDownloadManagerWorkingThread::ChildThreadLeaving(TChildThread& aThread) {
    if (DownloadManager() != nullptr)
        DownloadManager()->CheckAndRemoveDownloaderThreadFromRsc(&static_cast<TFetchWorkerThread&>(aThread));
}
