#pragma once

#include "platform/base/WinTypes.h"

// Window and thread messages under their Windows names.
namespace plat {

// Queues the message for the receiver behind aWnd, handled later on that receiver's thread. False
// for 0, an unknown or a destroyed handle, and for WM_COPYDATA, whose data would not outlive the call.
[[nodiscard]] bool PostMessage(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam);
// The receiver's answer. On the receiver's own thread the handler is called directly; from another
// thread the caller waits until it has run (serving calls addressed to itself meanwhile). 0 when
// there is no receiver, and when the calling worker thread is terminated before the call started.
LRESULT SendMessage(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam);
bool IsWindow(HWND aWnd);

// False when the thread has no message queue (not created yet, or the thread has ended).
[[nodiscard]] bool PostThreadMessage(DWORD aThreadId, UINT aMsg, WPARAM aWParam, LPARAM aLParam);
// Waits for the next message of the calling thread's queue: 1, 0 for WM_QUIT, -1 for a missing
// aMsg. aWnd is accepted for the Windows signature; the queue holds thread messages only.
BOOL GetMessage(MSG* aMsg, HWND aWnd, UINT aFilterMin, UINT aFilterMax);
// Like GetMessage without waiting: false when no message matches. aRemoveMsg is PM_REMOVE or
// PM_NOREMOVE.
bool PeekMessage(MSG* aMsg, HWND aWnd, UINT aFilterMin, UINT aFilterMax, UINT aRemoveMsg);

} // namespace plat
