#include "storage/LogIndexHeader.h"

#include <atomic>
#include <cstring>

namespace {

// The index begins with two copies of its header; a writer updates one after the other, so a read
// that finds them different met a write.
constexpr qint64 HeaderWords = std::tuple_size_v<TLogIndexHeader::TMark>;
constexpr qint64 HeaderBytes = HeaderWords * 4;
// The layout the first word names, and the byte that tells an initialised header.
constexpr uint32_t KnownLayout = 3007000;
constexpr int InitialisedByte = 12;

[[nodiscard]] uint32_t LoadWord(const uchar* aAt) {
    // Another process writes the words while they are read: each load sees a word whole.
    auto& word = *reinterpret_cast<uint32_t*>(const_cast<uchar*>(aAt));
    return std::atomic_ref<uint32_t>(word).load(std::memory_order_acquire);
}

} // namespace

bool TLogIndexHeader::Open(const QString& aDBPath) {
    Close();
    FFile.setFileName(aDBPath + QStringLiteral("-shm"));
    if (!FFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || FFile.size() < 2 * HeaderBytes) {
        Close();
        return false;
    }
    // Mapped shared, so that the other connections' writes show at once.
    FHeader = FFile.map(0, 2 * HeaderBytes);
    if (FHeader == nullptr)
        Close();
    return FHeader != nullptr;
}

void TLogIndexHeader::Close() {
    if (FHeader != nullptr)
        static_cast<void>(FFile.unmap(const_cast<uchar*>(FHeader)));
    FHeader = nullptr;
    FFile.close();
}

bool TLogIndexHeader::Still(const TMark& aKnown) const {
    if (FHeader == nullptr)
        return false;
    for (qint64 i = 0; i < HeaderWords; ++i) {
        if (LoadWord(FHeader + i * 4) != aKnown[i])
            return false;
    }
    return true;
}

std::optional<TLogIndexHeader::TMark> TLogIndexHeader::Read() const {
    if (FHeader == nullptr)
        return std::nullopt;
    TMark first {};
    TMark second {};
    for (qint64 i = 0; i < HeaderWords; ++i)
        first[i] = LoadWord(FHeader + i * 4);
    for (qint64 i = 0; i < HeaderWords; ++i)
        second[i] = LoadWord(FHeader + HeaderBytes + i * 4);
    uchar initialised = 0;
    std::memcpy(&initialised, reinterpret_cast<const uchar*>(first.data()) + InitialisedByte, 1);
    if (first != second || first[0] != KnownLayout || initialised == 0)
        return std::nullopt;
    return first;
}
