/*
 * Keeps the hub's start-up status and its mask of readiness bits behind one named mutex.
 * Components add bits or fail the start-up through Report, and Complete ends it by running the
 * last work and setting Ready. Both act only while the status is Starting, so the first failure or
 * completion decides the outcome.
 */
#include "broker/hub/HubReadiness.h"

#include <QString>

#include "broker/hub/BrokerLog.h"
#include "platform/base/NamedMutex.h"
#include "platform/base/SwallowedError.h"

using namespace Qt::StringLiterals;

namespace {

class TStatusLock {
public:
    explicit TStatusLock(plat::TNamedMutex* aMutex) : FMutex(aMutex) {
        FOwned = FMutex != nullptr && FMutex->Acquire();
    }
    ~TStatusLock() {
        if (FOwned)
            FMutex->Release();
    }
    TStatusLock(const TStatusLock&) = delete;
    TStatusLock& operator=(const TStatusLock&) = delete;
    [[nodiscard]] bool Owned() const { return FOwned; }

private:
    plat::TNamedMutex* FMutex = nullptr;
    bool FOwned = false;
};

} // namespace

THubReadiness::THubReadiness() {
    FMutex = std::make_unique<plat::TNamedMutex>(u"Corvalune_dmstts_mutex"_s);
}

THubReadiness::~THubReadiness() = default;

THubReadiness::TStatus THubReadiness::Status() const {
    if (!FMutex)
        return FStatus;
    const TStatusLock lock(FMutex.get());
    return lock.Owned() ? FStatus : Failed;
}

// Sets any status without looking at the current one; the value is dropped when the lock cannot be
// taken.
void THubReadiness::SetStatus(TStatus aValue) {
    if (!FMutex) {
        FStatus = aValue;
        return;
    }
    const TStatusLock lock(FMutex.get());
    if (lock.Owned())
        FStatus = aValue;
}

uint32_t THubReadiness::InitializedThreads() const {
    const TStatusLock lock(FMutex.get());
    return lock.Owned() ? FInitializedThreads : 0;
}

void THubReadiness::Report(uint32_t aBit, bool aOK, const TReportSink& aSink) {
    const TStatusLock lock(FMutex.get());
    if (!lock.Owned() || FStatus != Starting)
        return;
    if (aOK) {
        // With mask 0x1, a report of 0x4 passes 0x5 to the sink; a failed 0x4 passes 0x4 alone and
        // leaves the mask at 0x1.
        FInitializedThreads |= aBit;
        aSink(false, FInitializedThreads);
    } else {
        FStatus = Failed;
        aSink(true, aBit);
    }
}

bool THubReadiness::Complete(const std::function<void()>& aWork) {
    const TStatusLock lock(FMutex.get());
    if (!lock.Owned() || FStatus != Starting)
        return false;
    aWork();
    // Set after the work, so Status waits on the lock and never sees Ready before the work has
    // returned.
    FStatus = Ready;
    return true;
}
