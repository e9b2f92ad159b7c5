/*
 * Runs a background thread that searches for dictionaries, works off the tasks already queued and
 * then sleeps on its message queue until a new task or another search is announced. Each task is
 * taken from the hub's queue, run against this thread's checker, reported back to the queue and
 * only then announced to the window that asked. The status is atomic because other threads may
 * read it while this one works.
 */
#include "compose/spelling/SpellCheckerThread.h"

#include "broker/spelling/HubSpellingQueue.h"
#include "broker/spelling/SpellingMessages.h"
#include "compose/spelling/SpellChecker.h"
#include "compose/spelling/SpellingTaskRunner.h"
#include "platform/base/Messages.h"

// The queue is held by reference and must outlive the thread.
TSpellCheckerThread::TSpellCheckerThread(THubSpellingQueue& aQueue, QStringList aDicPaths,
                                         std::function<void(const QStringList&)> aStoreNames)
    : FQueue(aQueue), FDicPaths(std::move(aDicPaths)), FStoreNames(std::move(aStoreNames)),
      FSpellChecker(std::make_unique<TSpellChecker>()), FSpellingTask(std::make_unique<TSpellingTask>()) {
    SetPriority(plat::TThreadPriority::tpLower);
}

// The flag is set before the quit message wakes a waiting loop, so the loop sees it at once.
// Waiting comes last, because Execute uses members that are destroyed after this body.
TSpellCheckerThread::~TSpellCheckerThread() {
    Terminate();
    (void)plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0);
    (void)WaitFor();
}

void TSpellCheckerThread::Execute() {
    plat::MSG msg;
    // The queue exists before the first task can be posted to it.
    (void)plat::PeekMessage(&msg, 0, plat::WM_USER, plat::WM_USER, plat::PM_NOREMOVE);
    if (!LoadDictionaries(0)) {
        FStatus = StatusFailed;
        return;
    }
    // Tasks queued before the thread had its message queue were posted to nobody: run them now.
    while (!Terminated() && RunNextTask()) {
    }
    FStatus = StatusIdle;
    // A result of 0 is the quit message and a negative one an error; both end the loop. The flag
    // is tested again after the wait, so a message that arrives during shutdown is not acted on.
    while (!Terminated() && plat::GetMessage(&msg, 0, 0, 0) > 0 && !Terminated()) {
        try {
            // One message runs at most one task. A message whose task was already run at startup
            // may find the queue empty, which is harmless.
            if (msg.message == SCM_TASK_QUEUED) {
                (void)RunNextTask();
            } else if (msg.message == SCM_FIND_DICTIONARIES) {
                (void)LoadDictionaries(plat::HWND(msg.wParam));
            }
        } catch (...) {
            // A failed task never ends the thread; its asker gets no answer.
        }
        // RunNextTask leaves the status at running, also when it throws, so it is reset here after
        // every message.
        FStatus = StatusIdle;
    }
}

bool TSpellCheckerThread::RunNextTask() {
    FStatus = StatusRunning;
    if (!FQueue.GetNextSpellingTask(FSpellingTask)) {
        return false;
    }
    RunSpellingTask(*FSpellChecker, *FSpellingTask, [this] { return Terminated(); });
    // A terminated run may be incomplete and is not reported. The queue is told first, so the
    // window's message never precedes the completion.
    if (Terminated() || !FQueue.SetSpellingTaskCompleted(*FSpellingTask)) {
        return false;
    }
    (void)plat::PostMessage(FSpellingTask->Handle, FSpellingTask->ResultMessage(),
                            plat::WPARAM(FSpellingTask->TaskID), 0);
    return true;
}

// The callback runs on this thread. At startup the window is 0 and nobody is notified; otherwise
// the message is sent even when no dictionary was found.
bool TSpellCheckerThread::LoadDictionaries(plat::HWND aWindow) {
    FSpellChecker->SetDicPaths(FDicPaths);
    if (FSpellChecker->FindDictioneries() && FStoreNames) {
        FStoreNames(FSpellChecker->AvlblDics());
    }
    if (aWindow != 0) {
        (void)plat::PostMessage(aWindow, DictionariesFound, 0, 0);
    }
    return true;
}
