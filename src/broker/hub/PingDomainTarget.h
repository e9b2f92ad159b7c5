#pragma once

#include <QString>

#include "platform/base/WinTypes.h"

// The hub's ping thread as the hub hands it a host: the thread set holds it as a plain thread, and
// the thread's library lies above the hub's.
class TPingDomainTarget {
public:
    // Thread message, wParam and lParam 0: ping the host set last.
    static constexpr plat::UINT PingDomainMsg = 0x8111;

    // Any thread; the thread reads it when it takes PingDomainMsg.
    virtual void SetDomain(const QString& aDomain) = 0;

protected:
    ~TPingDomainTarget() = default;
};
