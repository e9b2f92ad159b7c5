/*
 * Passes a stream writer's calls on to a handler, which puts the bytes into a file or a growing
 * memory buffer. The file handler must be opened before use, which CreateForFile does before it
 * hands out a writer. The memory handler keeps a write position, the furthest byte written and a
 * larger buffer apart, and guards all three with one lock.
 */
#include "platform/cef/CefStreamWriter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <QFile>

namespace plat {

namespace {

// A file written through Qt; every call may wait for the disk.
class TFileWriteHandler final : public TCefWriteHandler {
public:
    explicit TFileWriteHandler(const QString& aFileName) : FFile(aFileName) {}

    [[nodiscard]] bool Open() { return FFile.open(QIODevice::WriteOnly | QIODevice::Truncate); }

    size_t Write(const void* aPtr, size_t aSize, size_t aN) override {
        // The division tests whether aSize * aN fits a qint64 without computing a product that
        // could overflow.
        if (aSize == 0 || aN == 0 || aPtr == nullptr || aN > std::numeric_limits<qint64>::max() / aSize)
            return 0;
        const qint64 written = FFile.write(static_cast<const char*>(aPtr), static_cast<qint64>(aSize * aN));
        // Only whole items count: 10 bytes written of 4-byte items give 2.
        return written > 0 ? static_cast<size_t>(written) / aSize : 0;
    }
    int32_t Seek(int64_t aOffset, int32_t aWhence) override {
        // The target stays -1 for an unknown aWhence and is then refused like a negative position.
        // From the end the offset is added, so -10 means ten bytes before it.
        qint64 target = -1;
        if (aWhence == 0)
            target = aOffset;
        else if (aWhence == 1)
            target = FFile.pos() + aOffset;
        else if (aWhence == 2)
            target = FFile.size() + aOffset;
        return target >= 0 && FFile.seek(target) ? 0 : -1;
    }
    [[nodiscard]] int64_t Tell() override { return FFile.pos(); }
    int32_t Flush() override { return FFile.flush() ? 0 : -1; }
    [[nodiscard]] bool MayBlock() override { return true; }

private:
    QFile FFile;
};

} // namespace

// Zero means no items written here, while in Seek and Flush it means success.
size_t TCefWriteHandler::Write(const void*, size_t, size_t) {
    return 0;
}

int32_t TCefWriteHandler::Seek(int64_t, int32_t) {
    return 0;
}

int64_t TCefWriteHandler::Tell() {
    return 0;
}

int32_t TCefWriteHandler::Flush() {
    return 0;
}

bool TCefWriteHandler::MayBlock() {
    return false;
}

TCefBytesWriteHandler::TCefBytesWriteHandler(size_t aGrow)
    : FGrow(std::max<size_t>(aGrow, 1)), FBuffer(static_cast<qsizetype>(FGrow), '\0') {}

size_t TCefBytesWriteHandler::Write(const void* aPtr, size_t aSize, size_t aN) {
    // The mutex is not recursive, so the locking methods of this class must not call one another.
    const std::lock_guard lock(FLock);
    if (aSize != 0 && aN > static_cast<size_t>(std::numeric_limits<qsizetype>::max()) / aSize)
        return 0;
    const auto count = static_cast<int64_t>(aSize * aN);
    if (count > 0 && aPtr == nullptr)
        return 0;
    // Seek keeps FOffset within the buffer and the step is at least count, so one growth always
    // makes room. With a step of 4, writing 3 bytes fits the first buffer; one more byte gives 3 +
    // 1 >= 4 and grows it to 8. The new bytes are zeroed, as a later seek may skip over them.
    if (FOffset + count >= FBuffer.size()) {
        const auto step = std::max<int64_t>(count, static_cast<int64_t>(FGrow));
        if (FBuffer.size() > std::numeric_limits<qsizetype>::max() - step)
            return 0;
        FBuffer.resize(FBuffer.size() + static_cast<qsizetype>(step), '\0');
    }
    if (count > 0)
        std::memcpy(FBuffer.data() + FOffset, aPtr, static_cast<size_t>(count));
    FOffset += count;
    FDataSize = std::max(FDataSize, FOffset);
    return aN;
}

int32_t TCefBytesWriteHandler::Seek(int64_t aOffset, int32_t aWhence) {
    const std::lock_guard lock(FLock);
    const int64_t size = FBuffer.size();
    int64_t target = -1;
    switch (aWhence) {
    case 0:
        target = aOffset;
        break;
    case 1:
        target = FOffset + aOffset;
        break;
    case 2:
        // Only what was written lies before the end.
        if (aOffset != std::numeric_limits<int64_t>::min() && std::abs(aOffset) <= FDataSize)
            target = FDataSize - std::abs(aOffset);
        break;
    default:
        break;
    }
    // The limit is the buffer's size and not the data's, and a refused seek leaves the position as
    // it was.
    if (target < 0 || target > size)
        return -1;
    FOffset = target;
    return 0;
}

int64_t TCefBytesWriteHandler::Tell() {
    const std::lock_guard lock(FLock);
    return FOffset;
}

QByteArray TCefBytesWriteHandler::GetData() const {
    const std::lock_guard lock(FLock);
    // Cuts off the spare bytes that the buffer holds beyond the data.
    return FBuffer.left(static_cast<qsizetype>(FDataSize));
}

int64_t TCefBytesWriteHandler::GetDataSize() const {
    const std::lock_guard lock(FLock);
    return FDataSize;
}

int64_t TCefBytesWriteHandler::GetBufferSize() const {
    const std::lock_guard lock(FLock);
    return FBuffer.size();
}

ICefStreamWriter TCefStreamWriter::CreateForFile(const QString& aFileName) {
    if (aFileName.isEmpty())
        return nullptr;
    auto handler = std::make_shared<TFileWriteHandler>(aFileName);
    // The file is opened before the writer is made, so a failure gives null and no writer exists
    // over a closed file.
    return handler->Open() ? std::make_shared<TCefStreamWriter>(std::move(handler)) : nullptr;
}

ICefStreamWriter TCefStreamWriter::CreateForHandler(const ICefWriteHandler& aHandler) {
    // The writer calls its handler without checking it, so a null one has to be turned away here.
    return aHandler != nullptr ? std::make_shared<TCefStreamWriter>(aHandler) : nullptr;
}

} // namespace plat
