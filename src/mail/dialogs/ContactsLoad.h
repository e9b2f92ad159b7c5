#pragma once

#include <functional>
#include <memory>

class TContactFolder;
class TDownloadManager;
namespace plat {
class TMessageReceiver;
}

// Asks the hub's contacts store for the whole contact tree and hands a copy to the window that
// asked, on its thread, or tells it the store failed. GUI thread.
class TContactsLoad {
public:
    // aLoaded gets the tree, or nullptr when the store could not give it.
    using TLoaded = std::function<void(std::unique_ptr<TContactFolder> aRoot)>;

    TContactsLoad(TDownloadManager* aHub, TLoaded aLoaded);
    ~TContactsLoad();

    // False, with nothing asked, without a hub or a running store.
    [[nodiscard]] bool Start();

private:
    void Answered(bool aSelected);

    TDownloadManager* FHub;
    TLoaded FLoaded;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
};
