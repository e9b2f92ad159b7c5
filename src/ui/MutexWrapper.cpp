#include "ui/MutexWrapper.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

// A re-entrant lock that knows its holder, so that a release by another thread is refused rather
// than undefined.
class TNamedLock {
public:
    void Acquire() {
        std::unique_lock guard(FMutex);
        const std::thread::id self = std::this_thread::get_id();
        FFree.wait(guard, [&] { return FDepth == 0 || FOwner == self; });
        FOwner = self;
        ++FDepth;
    }

    bool Release() {
        std::lock_guard guard(FMutex);
        if (FDepth == 0 || FOwner != std::this_thread::get_id())
            return false;
        if (--FDepth == 0) {
            FOwner = {};
            FFree.notify_one();
        }
        return true;
    }

private:
    std::mutex FMutex;
    std::condition_variable FFree;
    std::thread::id FOwner;
    int FDepth = 0;
};

namespace {

// The locks alive in this process by name; a lock goes when its last wrapper does.
std::shared_ptr<TNamedLock> LockNamed(const QString& aName) {
    if (aName.isEmpty())
        return std::make_shared<TNamedLock>();
    static std::mutex registryMutex;
    static std::map<QString, std::weak_ptr<TNamedLock>> registry;
    std::lock_guard guard(registryMutex);
    std::weak_ptr<TNamedLock>& entry = registry[aName];
    std::shared_ptr<TNamedLock> lock = entry.lock();
    if (!lock) {
        lock = std::make_shared<TNamedLock>();
        entry = lock;
    }
    std::erase_if(registry, [](const auto& aItem) { return aItem.second.expired(); });
    return lock;
}

} // namespace

TMutexWrapper::TMutexWrapper(const QString& aName, bool /*aLog*/) : FLock(LockNamed(aName)) {}

TMutexWrapper::~TMutexWrapper() = default;

void TMutexWrapper::Acquire() {
    FLock->Acquire();
}

bool TMutexWrapper::Release() {
    return FLock->Release();
}
