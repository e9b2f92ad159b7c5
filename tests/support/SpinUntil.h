#pragma once

#include <functional>

#include <QEventLoop>
#include <QObject>
#include <QTimer>

// Runs the calling thread's event loop until aCondition holds, for conditions that events posted to
// this thread make true. aLimitMs only keeps a broken test from hanging; it measures nothing.
inline bool SpinUntil(const std::function<bool()>& aCondition, int aLimitMs = 30000) {
    QEventLoop loop;
    QTimer limit;
    bool expired = false;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] { expired = true; });
    limit.start(aLimitMs);
    while (!aCondition() && !expired)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return aCondition();
}
