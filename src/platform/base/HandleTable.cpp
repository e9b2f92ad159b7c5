/*
 * Maps window handles to live receivers in one process-wide table under a single mutex. Receivers
 * are not owned: each must be removed before it dies, and a removal waits while a visit is
 * running.
 */
#include "platform/base/HandleTable.h"

#include <mutex>
#include <unordered_map>

namespace plat {

namespace {

struct TTable {
    std::mutex Mutex;
    std::unordered_map<HWND, TMessageReceiver*> Receivers;
    HWND LastHandle = 0;
};

// Never deleted, so receivers destroyed late during program exit can still remove themselves.
TTable& Table() {
    static auto* table = new TTable;
    return *table;
}

} // namespace

HWND THandleTable::Add(TMessageReceiver* aReceiver) {
    auto& table = Table();
    const std::lock_guard lock(table.Mutex);
    // The search starts after the last id given out. After a wrap it skips 0 and ids still in use.
    HWND handle = table.LastHandle;
    do {
        ++handle;
    } while (handle == 0 || table.Receivers.count(handle) != 0);
    table.LastHandle = handle;
    table.Receivers.emplace(handle, aReceiver);
    return handle;
}

void THandleTable::Remove(HWND aHandle) {
    auto& table = Table();
    const std::lock_guard lock(table.Mutex);
    table.Receivers.erase(aHandle);
}

bool THandleTable::Visit(HWND aHandle, const std::function<void(TMessageReceiver&)>& aVisit) {
    if (aHandle == 0)
        return false;
    auto& table = Table();
    const std::lock_guard lock(table.Mutex);
    const auto found = table.Receivers.find(aHandle);
    if (found == table.Receivers.end())
        return false;
    aVisit(*found->second);
    return true;
}

} // namespace plat
