#pragma once

#include <cstdint>

// What the cache store reads of the hub besides the services every store uses. The hub implements
// both; a store whose owner does not implement this one works without the hub's settings (no size
// check, no history longevity). Every call may come from any thread.
class TCacheStoreServices {
public:
    TCacheStoreServices(const TCacheStoreServices&) = delete;
    TCacheStoreServices& operator=(const TCacheStoreServices&) = delete;

    // Bytes; 0 or less means no disk cache.
    [[nodiscard]] virtual int64_t MaxDatabaseSize() const = 0;
    // The largest resource kept on disk, in bytes.
    [[nodiscard]] virtual int64_t MaxCacheItemSize() const = 0;
    // The user's choice of how long history is kept, 0 ("None") to 11 ("1 month").
    [[nodiscard]] virtual int32_t MaxHistoryLongevity() const = 0;
    // The decoding choice handed to every new image element.
    [[nodiscard]] virtual bool UseGDIPlus() const = 0;

protected:
    TCacheStoreServices() = default;
    virtual ~TCacheStoreServices() = default;
};
