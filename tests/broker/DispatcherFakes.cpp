#include "DispatcherFakes.h"

#include "core/CriticalSectionLock.h"
#include "core/tables/NameTableNumbers.h"
#include "platform/base/Messages.h"

bool TChildJournal::WaitForQueues(size_t aCount, int aTimeoutMs) {
    std::unique_lock guard(Lock);
    return QueuesChanged.wait_for(guard, std::chrono::milliseconds(aTimeoutMs),
                                  [&] { return OpenQueues >= aCount; });
}

void TChildJournal::QueueOpened() {
    {
        const std::lock_guard guard(Lock);
        ++OpenQueues;
    }
    QueuesChanged.notify_all();
}

TFakeFetchWorker::TFakeFetchWorker(TChildThreadServices* aHub, uint32_t aThreadCount, TChildJournal& aJournal)
    : TFetchWorkerThread(aHub, aThreadCount), FJournal(aJournal) {}

TFakeFetchWorker::~TFakeFetchWorker() {
    if (Started() && !Finished()) {
        Terminate();
        static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
        static_cast<void>(WaitFor());
    }
    const std::lock_guard guard(FJournal.Lock);
    FJournal.Freed.push_back(ThreadCount());
}

bool TFakeFetchWorker::Initialized() const {
    const std::lock_guard guard(FLock);
    return FURI != nullptr;
}

int32_t TFakeFetchWorker::Protocol() const {
    const std::lock_guard guard(FLock);
    return FURI ? FURI->Scheme() : SchemeNumber::Unknown;
}

bool TFakeFetchWorker::SameConnectionData(const TURI& aURI) const {
    const std::lock_guard guard(FLock);
    return FURI && FURI->Scheme() == aURI.Scheme() && FURI->Host() == aURI.Host();
}

void TFakeFetchWorker::StopResourceDownload(TResourceElement* aElement, bool aSoftStop) {
    static_cast<void>(aElement);
    static_cast<void>(aSoftStop);
}

void TFakeFetchWorker::StopDownload(uint32_t aID, bool aSoftStop) {
    static_cast<void>(aID);
    static_cast<void>(aSoftStop);
}

void TFakeFetchWorker::Connect(const QString& aURI) {
    auto uri = std::make_unique<TURI>();
    uri->SetURI(aURI);
    const std::lock_guard guard(FLock);
    FURI = std::move(uri);
}

void TFakeFetchWorker::Execute() {
    OpenMessageQueue();
    FJournal.QueueOpened();
    plat::MSG msg {};
    while (plat::GetMessage(&msg, 0, 0, 0) > 0) {
        if (msg.message == LoginAnswersMsg) {
            const std::lock_guard guard(FJournal.Lock);
            ++FJournal.LoginAnswers[ThreadCount()];
        }
    }
    if (msg.message == plat::WM_QUIT) {
        const std::lock_guard guard(FJournal.Lock);
        FJournal.QuitReceived.push_back(ThreadCount());
    }
    CloseMessageQueue();
}

TFakeTaskThread::TFakeTaskThread(TChildThreadServices* aHub, uint32_t aThreadCount, TChildJournal& aJournal)
    : TTaskManagerChildThread(aHub, aThreadCount), FJournal(aJournal) {}

TFakeTaskThread::~TFakeTaskThread() {
    if (Started() && !Finished()) {
        Terminate();
        static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
        static_cast<void>(WaitFor());
    }
    const std::lock_guard guard(FJournal.Lock);
    FJournal.Freed.push_back(ThreadCount());
}

void TFakeTaskThread::Execute() {
    OpenMessageQueue();
    FJournal.QueueOpened();
    plat::MSG msg {};
    while (plat::GetMessage(&msg, 0, 0, 0) > 0) {
    }
    CloseMessageQueue();
}

std::unique_ptr<TFetchWorkerThread> TFakeChildFactory::CreateFetchWorker(TChildThreadServices* aHub,
                                                                         uint32_t aThreadCount) {
    auto worker = std::make_unique<TFakeFetchWorker>(aHub, aThreadCount, Journal);
    Workers.push_back(worker.get());
    return worker;
}

std::unique_ptr<TTaskManagerChildThread> TFakeChildFactory::CreateTaskThread(TChildThreadServices* aHub,
                                                                             uint32_t aThreadCount) {
    auto thread = std::make_unique<TFakeTaskThread>(aHub, aThreadCount, Journal);
    Tasks.push_back(thread.get());
    return thread;
}

void TFakeDispatcherHub::NextStatus(uint32_t aInitThread, bool aOK) {
    ReportedBit = aInitThread;
    ReportedOK = aOK;
    Reported.SetEvent();
}

bool TFakeDispatcherHub::RunUnderPendingLock(const std::function<void()>& aDrain) {
    const TCriticalSectionLock lock(PendingCS);
    if (!lock.Owned())
        return false;
    aDrain();
    return true;
}

void TFakeDispatcherHub::GetPendingResourcesList(std::vector<TResourceElement*>& aList) {
    aList = Pending;
    ++Drains;
    Drained.SetEvent();
}

int32_t TFakeDispatcherHub::EmailAccountID(const TResourceElement& aElement) {
    const auto it = Accounts.find(aElement.ID());
    return it == Accounts.end() ? 0 : it->second;
}

void TFakeDispatcherHub::CheckAndRemoveDownloaderThreadFromRsc(const TResourceFetchWorker* aThread) {
    const std::lock_guard guard(UnlinkedLock);
    Unlinked.push_back(aThread);
}
