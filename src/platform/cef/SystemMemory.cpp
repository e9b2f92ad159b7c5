/*
 * Reads memory figures from /proc: meminfo for the whole system, statm for one process.
 * ParseMemInfo works on text alone and does no reading itself; a file that cannot be read arrives
 * as empty text and ends as zeros.
 */
#include "platform/cef/SystemMemory.h"

#include <unistd.h>

#include <QFile>
#include <QList>

namespace plat {
namespace {

QByteArray ReadProcFile(const QString& aPath) {
    QFile file(aPath);
    // Files of /proc report no size; readAll reads to their end.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool ParseMemInfo(const QByteArray& aText, TSystemMemoryStatus& aStatus) {
    bool haveTotal = false;
    bool haveAvailable = false;
    uint64_t totalKB = 0;
    uint64_t availableKB = 0;
    for (const QByteArray& line : aText.split('\n')) {
        // simplified squeezes the padding, so "MemTotal:   16000 kB" splits into name, number and
        // unit.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        bool ok = false;
        const uint64_t value = fields.at(1).toULongLong(&ok);
        if (!ok)
            continue;
        if (fields.at(0) == "MemTotal:") {
            totalKB = value;
            haveTotal = true;
        } else if (fields.at(0) == "MemAvailable:") {
            availableKB = value;
            haveAvailable = true;
        }
    }
    // More available than total would wrap the unsigned subtraction below. aStatus is untouched on
    // failure.
    if (!haveTotal || !haveAvailable || totalKB == 0 || availableKB > totalKB)
        return false;
    aStatus.TotalBytes = totalKB * 1024;
    aStatus.AvailableBytes = availableKB * 1024;
    // Rounded down: 16000 kB in total with 4000 available gives 75.
    aStatus.LoadPercent = static_cast<uint32_t>((totalKB - availableKB) * 100 / totalKB);
    return true;
}

TSystemMemoryStatus ReadSystemMemoryStatus() {
    TSystemMemoryStatus status;
    if (!ParseMemInfo(ReadProcFile(QStringLiteral("/proc/meminfo")), status))
        return {};
    return status;
}

uint64_t ProcessResidentBytes(pid_t aProcess) {
    // "size resident shared ...", in pages.
    const QList<QByteArray> fields = ReadProcFile(QStringLiteral("/proc/%1/statm").arg(aProcess)).split(' ');
    // The file of a process that has ended cannot be opened, which leaves a single empty field.
    if (fields.size() < 2)
        return 0;
    bool ok = false;
    const uint64_t pages = fields.at(1).toULongLong(&ok);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // 2500 pages of 4096 bytes give 10240000.
    return ok && pageSize > 0 ? pages * static_cast<uint64_t>(pageSize) : 0;
}

} // namespace plat
