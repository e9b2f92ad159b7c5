#pragma once

#include <source_location>
#include <utility>

#include "broker/hub/BrokerLog.h"
#include "platform/base/SwallowedError.h"

// Runs one facade call of the hub: whatever the store lets escape is recorded at the caller's place
// and turns into the facade's default answer, so no facade ever throws.
template <typename TResult, typename TCall>
[[nodiscard]] TResult FacadeCall(TResult aDefault, TCall&& aCall,
                                 std::source_location aWhere = std::source_location::current()) noexcept {
    try {
        return std::forward<TCall>(aCall)();
    } catch (...) {
        plat::LogSwallowedError(lcBroker(), aWhere);
        return aDefault;
    }
}

template <typename TCall>
void FacadeRun(TCall&& aCall, std::source_location aWhere = std::source_location::current()) noexcept {
    try {
        std::forward<TCall>(aCall)();
    } catch (...) {
        plat::LogSwallowedError(lcBroker(), aWhere);
    }
}
