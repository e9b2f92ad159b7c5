#pragma once

#include <functional>

#include "platform/base/WinTypes.h"

namespace plat {

class TMessageReceiver;

// The process's window handles: 32-bit ids for the live message receivers. Ids are never 0 and are
// not handed out again while the counter has not wrapped, so a stale handle finds nothing.
class THandleTable {
public:
    static HWND Add(TMessageReceiver* aReceiver);
    static void Remove(HWND aHandle);
    // Runs aVisit on the receiver behind aHandle while holding the table lock, so the receiver
    // cannot be destroyed meanwhile; aVisit must not call back into the table. False when the
    // handle is 0, unknown or removed.
    static bool Visit(HWND aHandle, const std::function<void(TMessageReceiver&)>& aVisit);
};

} // namespace plat
