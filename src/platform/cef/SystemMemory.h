#pragma once

#include <sys/types.h>

#include <cstdint>

#include <QByteArray>

namespace plat {

struct TSystemMemoryStatus {
    uint64_t TotalBytes {0};
    uint64_t AvailableBytes {0};
    // The part in use, in percent.
    uint32_t LoadPercent {0};
};

// Reads the text of /proc/meminfo ("MemTotal" and "MemAvailable", in kB); false when either is
// missing or the total is 0.
[[nodiscard]] bool ParseMemInfo(const QByteArray& aText, TSystemMemoryStatus& aStatus);
// The system's status now; all 0 when it cannot be read.
[[nodiscard]] TSystemMemoryStatus ReadSystemMemoryStatus();
// The resident memory of a process, in bytes; 0 when it cannot be read.
[[nodiscard]] uint64_t ProcessResidentBytes(pid_t aProcess);

} // namespace plat
