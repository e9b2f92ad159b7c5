#include "storage/FileChangeCounter.h"

#include <array>

namespace {

// The big-endian counter at offset 24 of the file header.
constexpr qint64 CounterOffset = 24;

} // namespace

void TFileChangeCounter::Open(const QString& aPath) {
    FFile.close();
    FFile.setFileName(aPath);
    static_cast<void>(FFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
}

std::optional<uint32_t> TFileChangeCounter::Read() {
    std::array<unsigned char, 4> bytes {};
    if (!FFile.isOpen() || !FFile.seek(CounterOffset) ||
        FFile.read(reinterpret_cast<char*>(bytes.data()), bytes.size()) != static_cast<qint64>(bytes.size()))
        return std::nullopt;
    return (uint32_t {bytes[0]} << 24) | (uint32_t {bytes[1]} << 16) | (uint32_t {bytes[2]} << 8) | bytes[3];
}
