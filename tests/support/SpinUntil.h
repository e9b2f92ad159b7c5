#pragma once

#include <functional>

#include <QEventLoop>
#include <QObject>
#include <QTimer>

// Runs the calling thread's event loop until aCondition holds. A short tick wakes the loop too, so a
// condition another thread makes true without posting an event here (a row in a file, a flag) is
// seen promptly. aLimitMs only keeps a broken test from hanging; it measures nothing.
inline bool SpinUntil(const std::function<bool()>& aCondition, int aLimitMs = 30000) {
    QEventLoop loop;
    QTimer limit;
    QTimer tick;
    bool expired = false;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] { expired = true; });
    QObject::connect(&tick, &QTimer::timeout, &loop, [] {});
    limit.start(aLimitMs);
    tick.start(10);
    // The answer seen last, not asked again: a state the engine leaves for a moment (a settled frame
    // working again on a resize) would turn a condition that held into a failure.
    bool held = aCondition();
    while (!held && !expired) {
        loop.processEvents(QEventLoop::WaitForMoreEvents);
        held = aCondition();
    }
    return held;
}
