#include "storage/FileChangeCounter.h"

#include <atomic>

#include <QtEndian>

namespace {

// The big-endian counter at offset 24 of the file header.
constexpr qint64 CounterOffset = 24;
constexpr qint64 HeaderBytes = CounterOffset + 4;

} // namespace

void TFileChangeCounter::Open(const QString& aPath) {
    Close();
    FFile.setFileName(aPath);
    static_cast<void>(FFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
}

void TFileChangeCounter::Close() {
    if (FHeader != nullptr)
        static_cast<void>(FFile.unmap(FHeader));
    FHeader = nullptr;
    FFile.close();
}

bool TFileChangeCounter::MapHeader() {
    if (!FFile.isOpen() || FFile.size() < HeaderBytes)
        return false;
    FHeader = FFile.map(0, HeaderBytes);
    return FHeader != nullptr;
}

std::optional<uint32_t> TFileChangeCounter::Read() {
    if (FHeader == nullptr && !MapHeader())
        return std::nullopt;
    // Another connection writes the word while it is read: one aligned load sees it whole.
    auto& word = *reinterpret_cast<uint32_t*>(FHeader + CounterOffset);
    return qFromBigEndian(std::atomic_ref<uint32_t>(word).load(std::memory_order_acquire));
}
