#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

// What the mail worker needs of the thread that keeps one IMAP account's connection: its account,
// whether it is connected, its queue, the cancel switch of its long downloads, and its stop.
class TIMAPAccountLink {
public:
    virtual ~TIMAPAccountLink() = default;

    [[nodiscard]] virtual int32_t ConfigID() const = 0;
    [[nodiscard]] virtual bool Connected() const = 0;
    [[nodiscard]] virtual bool SupportsGmailExtensions() const = 0;
    virtual void SetCancelTask(bool aValue) = 0;
    // False when the thread's queue does not take the message.
    [[nodiscard]] virtual bool PostRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) = 0;
    // Tells the thread to end, breaking off any server call.
    virtual void RequestStop() = 0;
    // Waits at most aTimeoutMs for the end of a thread told to stop; false when it did not end.
    [[nodiscard]] virtual bool WaitForStop(plat::DWORD aTimeoutMs) = 0;
};
