/*
 * Routes messages along two paths. Window messages go through the handle table to a receiver,
 * either queued on its event loop or run as a call on its thread; thread messages go into the
 * target thread's own queue, from which that thread takes them.
 */
#include "platform/base/Messages.h"

#include <QThread>

#include "platform/base/CallInbox.h"
#include "platform/base/HandleTable.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Thread.h"
#include "platform/base/ThreadMessageQueue.h"

namespace plat {

bool PostMessage(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
    if (aMsg == WM_COPYDATA)
        return false;
    // Queuing happens inside the visit, under the table lock. The receiver's destructor removes
    // the handle first, so it waits until the message is queued.
    return THandleTable::Visit(
        aWnd, [&](TMessageReceiver& aReceiver) { aReceiver.Enqueue(aMsg, aWParam, aLParam); });
}

LRESULT SendMessage(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
    TMessageReceiver* receiver = nullptr;
    if (!THandleTable::Visit(aWnd, [&](TMessageReceiver& aReceiver) { receiver = &aReceiver; }))
        return 0;
    // A receiver is destroyed on its own thread, so on that thread it cannot vanish before the call.
    if (receiver->thread() == QThread::currentThread())
        return receiver->Deliver(aMsg, aWParam, aLParam);

    // Stays 0 when the work never runs or no longer finds the receiver.
    LRESULT result = 0;
    // Runs on the receiver's thread, where the receiver may have died since the look-up above.
    const auto work = [&] {
        // Looks up the handle again instead of using the earlier pointer. The handler runs after
        // the visit, since it may itself post or send, which needs the table lock.
        TMessageReceiver* target = nullptr;
        if (THandleTable::Visit(aWnd, [&](TMessageReceiver& aReceiver) { target = &aReceiver; }))
            result = target->Deliver(aMsg, aWParam, aLParam);
    };
    const auto terminated = [] {
        const TThread* current = TThread::CurrentThread();
        return current != nullptr && current->Terminated();
    };
    static_cast<void>(TCallInbox::CallAndWait(receiver, work, terminated));
    return result;
}

bool IsWindow(HWND aWnd) {
    return THandleTable::Visit(aWnd, [](TMessageReceiver&) {});
}

bool PostThreadMessage(DWORD aThreadId, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
    const auto queue = TThreadMessageQueue::Find(aThreadId);
    if (!queue)
        return false;
    queue->Post(MSG {0, aMsg, aWParam, aLParam});
    return true;
}

BOOL GetMessage(MSG* aMsg, HWND /*aWnd*/, UINT aFilterMin, UINT aFilterMax) {
    if (aMsg == nullptr)
        return -1;
    if (!TThreadMessageQueue::ForCurrentThread()->Take(*aMsg, aFilterMin, aFilterMax, true, true))
        return -1;
    return aMsg->message == WM_QUIT ? 0 : 1;
}

bool PeekMessage(MSG* aMsg, HWND /*aWnd*/, UINT aFilterMin, UINT aFilterMax, UINT aRemoveMsg) {
    const auto queue = TThreadMessageQueue::ForCurrentThread();
    // Taken into a local so that aMsg may be nullptr when the caller only wants to know whether a
    // message matches.
    MSG message;
    if (!queue->Take(message, aFilterMin, aFilterMax, (aRemoveMsg & PM_REMOVE) != 0, false))
        return false;
    if (aMsg != nullptr)
        *aMsg = message;
    return true;
}

} // namespace plat
