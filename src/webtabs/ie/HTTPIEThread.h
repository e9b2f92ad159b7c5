#pragma once

#include <atomic>
#include <cstdint>
#include <deque>

#include <QString>

#include "core/BaseThread.h"
#include "core/CriticalSectionWrapper.h"
#include "platform/base/WinTypes.h"
#include "webtabs/ie/IEPageAnalysis.h"

// The page-analysis worker of a third-engine tab: the tab hands it the HTML of each document that
// completed, and the worker parses the head with the own engine's parser off the window thread,
// keeps the feeds and icons it found and tells the tab's window, which copies them out. Only the
// newest few tasks are kept (the tab's document numbers only grow, so an older one is never asked
// for again), and a task goes once it was analysed: the worker never holds more than MaxTasks
// pages. Any thread, apart from Execute.
class THTTPIEThread final : public TBaseThread {
public:
    static constexpr size_t MaxTasks = 4;
    // To the tab's window.
    static constexpr plat::UINT ThreadReadyMsg = 0x81E0;
    // wParam the document number.
    static constexpr plat::UINT PageAnalysedMsg = 0x81E7;
    // To the worker's queue; wParam the document number.
    static constexpr plat::UINT ParseDocumentMsg = 0x8320;

    // Results go to aOwnerWindow. Created suspended.
    explicit THTTPIEThread(plat::HWND aOwnerWindow);
    ~THTTPIEThread() override;

    // 1 until the worker's queue exists, then 0.
    [[nodiscard]] int32_t Status();
    // Keeps a document's task, dropping the oldest one beyond MaxTasks; false for an empty HTML.
    [[nodiscard]] bool AddTaskInfo(uint32_t aDocID, const QString& aCurrentURI, const QString& aInitialURI,
                                   const QString& aHTML);
    [[nodiscard]] size_t TaskCount();
    // The analysis of that document, once PageAnalysedMsg announced it; false for any other.
    [[nodiscard]] bool CopyResult(uint32_t aDocID, TIEPageAnalysis& aResult, QString& aCurrentURI,
                                  QString& aInitialURI);
    [[nodiscard]] bool Post(plat::UINT aMsg, plat::WPARAM aWParam = 0, plat::LPARAM aLParam = 0);
    // Terminate, WM_QUIT and wait.
    void Stop();
    void ReleaseUIReferences() override;

protected:
    void Execute() override;

private:
    struct TTask {
        uint32_t DocID {0};
        QString CurrentURI;
        QString InitialURI;
        QString HTML;
    };

    void ParseDocument(uint32_t aDocID);

    TCriticalSectionWrapper StatusCS;
    int32_t FStatus = 1;
    std::atomic<plat::HWND> FCompHandle;
    std::deque<TTask> FTaskList;
    // The last analysis, of the document FResultDocID.
    uint32_t FResultDocID = 0;
    bool FHasResult = false;
    TIEPageAnalysis FResult;
    QString FResultCurrentURI;
    QString FResultInitialURI;
};
