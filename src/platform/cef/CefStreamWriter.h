#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include <QByteArray>
#include <QString>

namespace plat {

// Where a stream writer's bytes go. The defaults write nothing and refuse nothing.
class TCefWriteHandler {
public:
    virtual ~TCefWriteHandler() = default;
    // Writes aN items of aSize bytes; the number of items written.
    virtual size_t Write(const void* aPtr, size_t aSize, size_t aN);
    // aWhence: 0 from the start, 1 from the current position, 2 from the end. 0 when the position
    // moved, -1 when it was refused.
    virtual int32_t Seek(int64_t aOffset, int32_t aWhence);
    [[nodiscard]] virtual int64_t Tell();
    virtual int32_t Flush();
    [[nodiscard]] virtual bool MayBlock();
};
using ICefWriteHandler = std::shared_ptr<TCefWriteHandler>;

// Collects everything written in memory, in a buffer that grows by at least the step it was made
// with, so a handler made with the expected size takes that many bytes with one growth at most.
// It may be written from any thread. The data is what was written: positions up to the end of
// the buffer may be sought, and a gap a write leaves after such a seek reads as zero bytes.
class TCefBytesWriteHandler final : public TCefWriteHandler {
public:
    explicit TCefBytesWriteHandler(size_t aGrow);

    size_t Write(const void* aPtr, size_t aSize, size_t aN) override;
    // From the end (2) counts from the end of the data written.
    int32_t Seek(int64_t aOffset, int32_t aWhence) override;
    [[nodiscard]] int64_t Tell() override;

    // The bytes written, from the first to the furthest one; a copy.
    [[nodiscard]] QByteArray GetData() const;
    [[nodiscard]] int64_t GetDataSize() const;
    // The buffer's size, at least the data's.
    [[nodiscard]] int64_t GetBufferSize() const;

private:
    mutable std::mutex FLock;
    size_t FGrow;
    QByteArray FBuffer;
    int64_t FOffset {0};
    int64_t FDataSize {0};
};

// Writes a stream into a file or a handler.
class TCefStreamWriter;
using ICefStreamWriter = std::shared_ptr<TCefStreamWriter>;

class TCefStreamWriter {
public:
    explicit TCefStreamWriter(ICefWriteHandler aHandler) : FHandler(std::move(aHandler)) {}

    // A writer into aFileName, which is created or emptied; null when it cannot be opened.
    [[nodiscard]] static ICefStreamWriter CreateForFile(const QString& aFileName);
    // A writer into aHandler, which it keeps; null for a null handler.
    [[nodiscard]] static ICefStreamWriter CreateForHandler(const ICefWriteHandler& aHandler);

    size_t Write(const void* aPtr, size_t aSize, size_t aN) { return FHandler->Write(aPtr, aSize, aN); }
    int32_t Seek(int64_t aOffset, int32_t aWhence) { return FHandler->Seek(aOffset, aWhence); }
    [[nodiscard]] int64_t Tell() { return FHandler->Tell(); }
    int32_t Flush() { return FHandler->Flush(); }
    [[nodiscard]] bool MayBlock() { return FHandler->MayBlock(); }

private:
    ICefWriteHandler FHandler;
};

} // namespace plat
