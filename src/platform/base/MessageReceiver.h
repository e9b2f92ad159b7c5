#pragma once

#include <functional>

#include <QObject>

#include "platform/base/WinTypes.h"

namespace plat {

// The object behind a window handle: it owns an HWND from the handle table and hands every message
// posted or sent to that handle to its handler, on the thread it lives on (whose Qt event loop
// delivers posted messages). Destroying it removes the handle; messages still queued for it are
// dropped.
class TMessageReceiver : public QObject {
public:
    using THandler = std::function<LRESULT(UINT aMsg, WPARAM aWParam, LPARAM aLParam)>;

    explicit TMessageReceiver(THandler aHandler, QObject* aParent = nullptr);
    ~TMessageReceiver() override;

    HWND Handle() const { return FHandle; }

    // Calls the handler on the calling thread, which must be the receiver's; a handler that raises
    // answers 0.
    LRESULT Deliver(UINT aMsg, WPARAM aWParam, LPARAM aLParam);
    // Queues a message for the receiver's thread; safe from any thread while the handle table is
    // locked (THandleTable::Visit).
    void Enqueue(UINT aMsg, WPARAM aWParam, LPARAM aLParam);

protected:
    bool event(QEvent* aEvent) override;

private:
    THandler FHandler;
    HWND FHandle = 0;
};

} // namespace plat
