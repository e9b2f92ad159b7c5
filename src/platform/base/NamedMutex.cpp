/*
 * Implements a recursive mutex that works between threads and, when it has a name, between
 * processes. Objects of the same name share one state that settles which thread of this process
 * may go on; that thread then takes a flock on a file derived from the name. Waiting passes the
 * threads' stage first and the file second, and releasing gives up the file before other threads
 * may try. An empty name gets a state of its own and no file.
 */
#include "platform/base/NamedMutex.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QUrl>

#include "platform/base/RuntimeFolder.h"

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

enum class TFileLock { Taken, Busy, Failed };

QByteArray LockFilePath(const QString& aName) {
    const QString folder = UserRuntimeFolder();
    if (folder.isEmpty())
        return {};
    // Encoding turns a slash into %2F, so the name "a/b" stays a single file name,
    // mutex-a%2Fb.lock, inside the folder.
    QByteArray fileName = QUrl::toPercentEncoding(aName);
    // Keeps long names inside the file-name limit.
    if (fileName.size() > 200)
        fileName = QCryptographicHash::hash(aName.toUtf8(), QCryptographicHash::Sha256).toHex();
    return folder.toLocal8Bit() + "/mutex-" + fileName + ".lock";
}

} // namespace

struct TNamedMutex::TShared {
    QString Name;
    std::mutex Mutex;
    std::condition_variable Changed;
    std::thread::id Owner;
    // 0 means free; otherwise the number of waits Owner has yet to release.
    uint32_t Depth = 0;
    // A thread of this process is taking the lock file; the others wait for it.
    bool Claiming = false;
    // Opened at the first claim and kept open across releases for later ones.
    int File = -1;

    ~TShared() {
        if (File >= 0)
            close(File);
    }

    // Only the claiming thread gets here, so the file needs no further guard.
    TFileLock LockFile(std::optional<Clock::time_point> aDeadline) {
        if (File < 0) {
            const QByteArray path = LockFilePath(Name);
            if (path.isEmpty())
                return TFileLock::Failed;
            File = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (File < 0)
                return TFileLock::Failed;
        }
        if (!aDeadline) {
            while (flock(File, LOCK_EX) != 0) {
                if (errno != EINTR)
                    return TFileLock::Failed;
            }
            return TFileLock::Taken;
        }
        // flock has no time-out: poll, backing off to a few milliseconds between tries.
        auto pause = std::chrono::milliseconds(1);
        // The lock is tried before the clock is read, so a time-out of 0 still gets one attempt.
        // Pauses run 1, 2, 4, 8, 16, then 20 ms, each cut to the time left.
        for (;;) {
            if (flock(File, LOCK_EX | LOCK_NB) == 0)
                return TFileLock::Taken;
            if (errno != EWOULDBLOCK && errno != EINTR)
                return TFileLock::Failed;
            const auto now = Clock::now();
            if (now >= *aDeadline)
                return TFileLock::Busy;
            std::this_thread::sleep_for(std::min<Clock::duration>(pause, *aDeadline - now));
            pause = std::min(pause * 2, std::chrono::milliseconds(20));
        }
    }
};

TNamedMutex::TNamedMutex(const QString& aName) {
    if (aName.isEmpty()) {
        FShared = std::make_shared<TShared>();
        return;
    }
    // One state per name matters because flock treats separately opened files as rivals even
    // within a process, which would break re-entry through a second object. Weak pointers let a
    // state die with its last user.
    struct TRegistry {
        std::mutex Mutex;
        std::map<QString, std::weak_ptr<TShared>> Mutexes;
    };
    static auto* registry = new TRegistry;
    const std::lock_guard lock(registry->Mutex);
    auto& entry = registry->Mutexes[aName];
    FShared = entry.lock();
    if (!FShared) {
        FShared = std::make_shared<TShared>();
        FShared->Name = aName;
        entry = FShared;
    }
    // Drops the entries of names nobody uses any more.
    std::erase_if(registry->Mutexes, [](const auto& aEntry) { return aEntry.second.expired(); });
}

TNamedMutex::~TNamedMutex() = default;

DWORD TNamedMutex::WaitFor(DWORD aTimeoutMs) {
    std::optional<Clock::time_point> deadline;
    // One deadline covers both stages, so time spent waiting for other threads is taken off the
    // wait for the file.
    if (aTimeoutMs != INFINITE)
        deadline = Clock::now() + std::chrono::milliseconds(aTimeoutMs);
    const auto me = std::this_thread::get_id();
    auto& shared = *FShared;
    std::unique_lock lock(shared.Mutex);
    // The owner enters again without touching the file, which it already holds.
    if (shared.Depth > 0 && shared.Owner == me) {
        ++shared.Depth;
        return WAIT_OBJECT_0;
    }
    const auto free = [&] { return shared.Depth == 0 && !shared.Claiming; };
    if (!deadline)
        shared.Changed.wait(lock, free);
    else if (!shared.Changed.wait_until(lock, *deadline, free))
        return WAIT_TIMEOUT;

    TFileLock result = TFileLock::Taken;
    if (!shared.Name.isEmpty()) {
        shared.Claiming = true;
        // The file wait can be long, so the state is unlocked for it and other threads can still
        // time out. Claiming keeps them from starting a claim of their own.
        lock.unlock();
        result = shared.LockFile(deadline);
        lock.lock();
        shared.Claiming = false;
    }
    // Threads may have gone to sleep because of Claiming, so a failed claim must wake them to try
    // for themselves. A successful one need not, as Depth keeps them waiting.
    if (result != TFileLock::Taken) {
        lock.unlock();
        shared.Changed.notify_all();
        return result == TFileLock::Busy ? WAIT_TIMEOUT : WAIT_FAILED;
    }
    shared.Owner = me;
    shared.Depth = 1;
    return WAIT_OBJECT_0;
}

bool TNamedMutex::Acquire() {
    return WaitFor(INFINITE) == WAIT_OBJECT_0;
}

bool TNamedMutex::Release() {
    auto& shared = *FShared;
    {
        const std::lock_guard lock(shared.Mutex);
        if (shared.Depth == 0 || shared.Owner != std::this_thread::get_id())
            return false;
        // Two waits need two releases; only the last one goes on to free the file.
        if (--shared.Depth > 0)
            return true;
        // Done while the state is still locked. Were it done later, another thread could already
        // have claimed the same descriptor, and this would drop its lock.
        if (shared.File >= 0)
            static_cast<void>(flock(shared.File, LOCK_UN));
        shared.Owner = {};
    }
    shared.Changed.notify_all();
    return true;
}

} // namespace plat
