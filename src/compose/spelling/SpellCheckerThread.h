#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <QStringList>

#include "platform/base/Thread.h"

class THubSpellingQueue;
class TSpellChecker;
class TSpellingTask;

// The spell checker's thread: it takes the hub's spelling tasks one at a time, in queue order, runs
// each against its own checker outside the queue's lock and tells the asking window. It serves the
// two thread messages of the queue (a task is queued; find the dictionaries again).
class TSpellCheckerThread : public plat::TThread {
public:
    enum TStatus : int { StatusIdle = 0, StatusStarting = 1, StatusRunning = 2, StatusFailed = 3 };
    // Sent to the window named with "find the dictionaries" once they were found again.
    static constexpr plat::UINT DictionariesFound = 0x8028;

    // aDicPaths: the folders to search, the user's first; aStoreNames receives the names found.
    TSpellCheckerThread(THubSpellingQueue& aQueue, QStringList aDicPaths,
                        std::function<void(const QStringList&)> aStoreNames);
    ~TSpellCheckerThread() override;

    [[nodiscard]] int Status() const { return FStatus.load(); }

protected:
    void Execute() override;

private:
    // False when no task was pending.
    bool RunNextTask();
    bool LoadDictionaries(plat::HWND aWindow);

    THubSpellingQueue& FQueue;
    QStringList FDicPaths;
    std::function<void(const QStringList&)> FStoreNames;
    std::unique_ptr<TSpellChecker> FSpellChecker;
    std::unique_ptr<TSpellingTask> FSpellingTask;
    std::atomic<int> FStatus {StatusStarting};
};
