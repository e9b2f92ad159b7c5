#pragma once

#include "broker/hub/HubThreadSet.h"
#include "broker/hub/HubThreads.h"
#include "platform/base/WinTypes.h"
#include "storage/DatabaseThread.h"

// Which of the hub's threads its facades may reach. A store counts only while it runs and has not
// failed: a store that could not open its file has left its message loop, so a request posted to it
// would never be answered and a direct call would only meet its failure. Any thread.
class THubStoreAccess {
public:
    explicit THubStoreAccess(const THubThreadSet& aThreads) : FThreads(aThreads) {}

    // The store as T while it runs and has not failed; null otherwise.
    template <typename T> [[nodiscard]] T* Store(THubThread aWhich) const {
        T* store = FThreads.Running<T>(aWhich);
        return store != nullptr && !Failed(aWhich) ? store : nullptr;
    }
    // Posts to the thread; false when it does not run, is a failed store, or took nothing.
    [[nodiscard]] bool Post(THubThread aWhich, plat::UINT aMsg, plat::WPARAM aWParam,
                            plat::LPARAM aLParam) const;

private:
    [[nodiscard]] bool Failed(THubThread aWhich) const;

    const THubThreadSet& FThreads;
};
