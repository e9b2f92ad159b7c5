/*
 * Runs a message loop on a worker thread that turns stored page HTML into analyses. A task has to
 * be stored with AddTaskInfo before ParseDocumentMsg is posted with the same document number,
 * since a message that finds no task does nothing. ParseDocument takes the task out, analyses it
 * without the lock, fills the single result slot and only then posts PageAnalysedMsg, so that
 * CopyResult finds the result. StatusCS guards the status, the task list and the result, while the
 * owner's window handle is atomic and read outside it.
 */
#include "webtabs/ie/HTTPIEThread.h"

#include "core/CriticalSectionLock.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "webtabs/WebTabsLog.h"

THTTPIEThread::THTTPIEThread(plat::HWND aOwnerWindow) : FCompHandle(aOwnerWindow) {}

THTTPIEThread::~THTTPIEThread() {
    // The thread has to end before the members it works on are destroyed.
    Stop();
}

int32_t THTTPIEThread::Status() {
    const TCriticalSectionLock lock(StatusCS);
    return lock.Owned() ? FStatus : 0;
}

bool THTTPIEThread::AddTaskInfo(uint32_t aDocID, const QString& aCurrentURI, const QString& aInitialURI,
                                const QString& aHTML) {
    if (aHTML.isEmpty())
        return false;
    const TCriticalSectionLock lock(StatusCS);
    if (!lock.Owned())
        return false;
    FTaskList.push_back({aDocID, aCurrentURI, aInitialURI, aHTML});
    // A fifth task pushes out the oldest of the four before it; a ParseDocumentMsg posted for that
    // one then finds nothing.
    while (FTaskList.size() > MaxTasks)
        FTaskList.pop_front();
    return true;
}

size_t THTTPIEThread::TaskCount() {
    const TCriticalSectionLock lock(StatusCS);
    return lock.Owned() ? FTaskList.size() : 0;
}

bool THTTPIEThread::CopyResult(uint32_t aDocID, TIEPageAnalysis& aResult, QString& aCurrentURI,
                               QString& aInitialURI) {
    const TCriticalSectionLock lock(StatusCS);
    // There is one result slot: once document 8 is analysed after 7, asking for 7 returns false
    // and leaves the out parameters untouched.
    if (!lock.Owned() || !FHasResult || FResultDocID != aDocID)
        return false;
    aResult = FResult;
    aCurrentURI = FResultCurrentURI;
    aInitialURI = FResultInitialURI;
    return true;
}

bool THTTPIEThread::Post(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    return Started() && !Finished() && plat::PostThreadMessage(ThreadID(), aMsg, aWParam, aLParam);
}

void THTTPIEThread::Stop() {
    if (!Started() || Finished())
        return;
    // The flag comes first: WM_QUIT only wakes a loop that sleeps in GetMessage, and if the queue
    // does not exist yet and the post fails, the loop still sees Terminated() before its first
    // wait.
    Terminate();
    static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
    static_cast<void>(WaitFor());
}

void THTTPIEThread::ReleaseUIReferences() {
    FCompHandle = 0;
    TBaseThread::ReleaseUIReferences();
}

void THTTPIEThread::Execute() {
    try {
        plat::MSG msg {};
        // Peeking makes Windows create this thread's message queue. It must precede the status
        // change and ThreadReadyMsg, because PostThreadMessage fails for a thread without a queue.
        static_cast<void>(plat::PeekMessage(&msg, 0, 0, 0, plat::PM_NOREMOVE));
        {
            const TCriticalSectionLock lock(StatusCS);
            if (lock.Owned())
                FStatus = 0;
        }
        if (const plat::HWND owner = FCompHandle.load(); owner != 0)
            static_cast<void>(plat::PostMessage(owner, ThreadReadyMsg, 0, 0));
        // GetMessage gives 0 for WM_QUIT and -1 for an error; both end the loop.
        while (!Terminated() && plat::GetMessage(&msg, 0, 0, 0) > 0) {
            // An exception from one document is logged here, so the loop goes on to the next
            // message.
            try {
                if (msg.message == ParseDocumentMsg)
                    ParseDocument(static_cast<uint32_t>(msg.wParam));
            } catch (...) {
                plat::LogSwallowedError(lcWebTabs());
            }
        }
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}

void THTTPIEThread::ParseDocument(uint32_t aDocID) {
    TTask task;
    {
        const TCriticalSectionLock lock(StatusCS);
        if (!lock.Owned())
            return;
        auto it = FTaskList.begin();
        while (it != FTaskList.end() && it->DocID != aDocID)
            ++it;
        if (it == FTaskList.end())
            return;
        task = std::move(*it);
        // Analysed once: the page's text need not be kept any longer.
        FTaskList.erase(it);
    }
    SetPriority(plat::TThreadPriority::tpLower);
    TIEPageAnalysis result =
        TIEPageAnalysis::Analyse(task.HTML, task.CurrentURI, [this] { return Terminated(); });
    SetPriority(plat::TThreadPriority::tpNormal);
    // An analysis may have been cut short by the same flag, so its result is not published.
    if (Terminated())
        return;
    {
        const TCriticalSectionLock lock(StatusCS);
        if (!lock.Owned())
            return;
        FResultDocID = aDocID;
        FHasResult = true;
        FResult = std::move(result);
        FResultCurrentURI = task.CurrentURI;
        FResultInitialURI = task.InitialURI;
    }
    if (const plat::HWND owner = FCompHandle.load(); owner != 0)
        static_cast<void>(plat::PostMessage(owner, PageAnalysedMsg, aDocID, 0));
}
