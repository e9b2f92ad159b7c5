#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "core/BaseThread.h"
#include "platform/base/WinTypes.h"

class TFeedFolderSelectorInfo;
class TFeedFolderStore;

// Requests of the feed folder selector to its worker, and the worker's answers (wParam 1 done, 0
// failed) to the selector's window.
namespace FeedSelectorMsg {
inline constexpr plat::UINT Ready = 0x8140;
inline constexpr plat::UINT LoadFolders = 0x8142; // into the shared information
inline constexpr plat::UINT FoldersLoaded = 0x8143;
inline constexpr plat::UINT InsertSubscription = 0x8144; // the shared subscription
inline constexpr plat::UINT SubscriptionInserted = 0x8145;
inline constexpr plat::UINT DeleteFolder = 0x8147; // wParam: the folder
inline constexpr plat::UINT FolderDeleted = 0x8149;
inline constexpr plat::UINT AddFolder = 0x814A; // the shared name and parent
inline constexpr plat::UINT FolderAdded = 0x814B;
} // namespace FeedSelectorMsg

// The worker of the feed folder selector: every store call the dialog needs runs here, one request
// at a time, so the dialog never waits on the store. Created suspended; the selector starts it and
// stops it with Stop before it goes.
class TFeedFolderSelectorThread final : public TBaseThread {
public:
    // aStore is used until ReleaseUIReferences; aWindow receives the answers.
    TFeedFolderSelectorThread(TFeedFolderStore* aStore, std::shared_ptr<TFeedFolderSelectorInfo> aInfo,
                              plat::HWND aWindow);
    ~TFeedFolderSelectorThread() override;

    // Posts a request; false before the queue exists or once the thread has ended.
    [[nodiscard]] bool Post(plat::UINT aMsg, plat::WPARAM aWParam = 0);
    // True while a request works.
    [[nodiscard]] bool Busy() const { return FBusy; }
    void Stop();

    void ReleaseUIReferences() override;

protected:
    void Execute() override;

private:
    [[nodiscard]] bool Handle(TFeedFolderStore& aStore, plat::UINT aMsg, plat::WPARAM aWParam);

    std::atomic<TFeedFolderStore*> FStore;
    const std::shared_ptr<TFeedFolderSelectorInfo> FInfo;
    const plat::HWND FCompHandle;
    std::atomic<bool> FBusy {false};
};
