#pragma once

#include <memory>

#include <QString>

class TNamedLock;

// A lock that browser panels share between their threads under a name. It guards state inside this
// process only, so it is a process-local lock: no other program can take it and freeze the
// interface by holding the name. Re-entrant for the thread that holds it, like the mutex it stands
// for; wrappers made with the same name share one lock, an empty name gives a lock of its own.
class TMutexWrapper {
public:
    // aLog is kept for the callers' signature and has no effect.
    explicit TMutexWrapper(const QString& aName, bool aLog = false);
    ~TMutexWrapper();
    TMutexWrapper(const TMutexWrapper&) = delete;
    TMutexWrapper& operator=(const TMutexWrapper&) = delete;

    // Waits without a time limit.
    void Acquire();
    // False when the calling thread does not hold the lock; the lock is then left as it was.
    [[nodiscard]] bool Release();

private:
    std::shared_ptr<TNamedLock> FLock; // shared with the other wrappers of the same name
};
