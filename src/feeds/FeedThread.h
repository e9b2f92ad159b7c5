#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include <QString>

#include "core/BaseThread.h"
#include "platform/base/WinTypes.h"

class THubFeeds;
class TFeedTabAccess;

// The worker of a feeds tab: takes the tab's requests (FeedMsg) one at a time, runs each against the
// hub's feed facades on its own thread, moves data into and out of the tab through TFeedTabAccess,
// and answers the tab's window with the request's answer or FeedMsg::Error and the request's error
// code. A tab that has moved to another subscription or item before its list or page arrives is
// answered with the normal answer marked as not taken, which is no error. Created suspended; the
// tab starts it and stops it with Stop.
class TFeedThread final : public TBaseThread {
public:
    // aFeeds and aTab are used until ReleaseUIReferences; aWindow receives the answers.
    // aImportedName names the folder an import makes.
    TFeedThread(THubFeeds* aFeeds, TFeedTabAccess* aTab, plat::HWND aWindow, QString aImportedName);
    ~TFeedThread() override;

    // Posts a request; false before the queue exists or once the thread has ended.
    [[nodiscard]] bool Post(plat::UINT aMsg, plat::WPARAM aWParam = 0, plat::LPARAM aLParam = 0);
    // The items a label toggle or a deletion works on, copied before it is posted.
    void SetSelection(std::vector<int32_t> aIDs);
    // 1 idle, otherwise the request it works on.
    [[nodiscard]] int32_t Status() const { return FStatus; }
    void Stop();

    void ReleaseUIReferences() override;

protected:
    void Execute() override;

private:
    // True when the request was served; false posts its error.
    [[nodiscard]] bool Handle(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void PostToOwner(plat::UINT aMsg, plat::WPARAM aWParam = 0, plat::LPARAM aLParam = 0);
    [[nodiscard]] std::vector<int32_t> Selection();

    std::atomic<THubFeeds*> FFeeds;
    std::atomic<TFeedTabAccess*> FTab;
    const plat::HWND FCompHandle;
    const QString FImportedName;
    std::atomic<int32_t> FStatus {0};
    std::mutex FSelectionLock;
    std::vector<int32_t> FSelectedIDs;
};
