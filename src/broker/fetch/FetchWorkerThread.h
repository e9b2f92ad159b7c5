#pragma once

#include <cstdint>

#include "broker/dispatch/ChildThread.h"
#include "resources/ResourceFetchWorker.h"

class TURI;

// What the download dispatcher needs of a pooled fetch worker to place requests on it. Every query
// may be called from other threads while the worker fetches.
class TFetchWorkerThread : public TChildThread, public TResourceFetchWorker {
public:
    using TChildThread::TChildThread;

    [[nodiscard]] bool IsDownloader() const override { return true; }
    [[nodiscard]] plat::DWORD ThreadID() const override { return TChildThread::ThreadID(); }
    void RemoveResource(uint32_t aID) override { TChildThread::RemoveResource(aID); }

    // Whether a worker can fetch addresses of that scheme.
    [[nodiscard]] static bool HandlesScheme(int32_t aScheme);
    [[nodiscard]] static bool IsMailScheme(int32_t aScheme);

    // True once the worker has taken an address for its connection.
    [[nodiscard]] virtual bool Initialized() const = 0;
    // True while the connection is open (or its scheme needs none).
    [[nodiscard]] virtual bool Connected() const = 0;
    // The scheme number of the connection; the scheme table's "unknown" without one.
    [[nodiscard]] virtual int32_t Protocol() const = 0;
    // The mail account whose configuration the worker loaded last; 0 before any.
    [[nodiscard]] virtual int32_t EmailConfigID() const = 0;
    // Whether the connection serves aURI: same scheme, host, port, user name and password.
    [[nodiscard]] virtual bool SameConnectionData(const TURI& aURI) const = 0;
    // Idle and unused for more than five minutes.
    [[nodiscard]] virtual bool Expired() const = 0;
};
