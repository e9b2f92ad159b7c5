#pragma once

#include <cstdint>
#include <memory>

#include "broker/hub/HubThreads.h"

class TDownloadManagerServices;
namespace plat {
class TThread;
}

// Makes the hub's threads, so that the hub's start-up and shutdown can run with stand-ins.
class THubThreadFactory {
public:
    virtual ~THubThreadFactory() = default;

    // The thread of one component, not yet started; null when the component has no thread yet.
    // aServices is what the thread reports to and may outlive the hub (it then does nothing).
    [[nodiscard]] virtual std::unique_ptr<plat::TThread>
    CreateThread(THubThread aThread, TDownloadManagerServices& aServices) = 0;
    // The readiness bits that no component reports yet; the hub reports them itself once its
    // threads have been started.
    [[nodiscard]] virtual uint32_t UnreportedComponents() const = 0;

protected:
    THubThreadFactory() = default;
};
