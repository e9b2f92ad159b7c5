#pragma once

#include <cstddef>

#include <QByteArray>

#include "platform/cef/CefValueTypes.h"

namespace plat {

// A block of bytes.
class TCefBinaryValue {
public:
    [[nodiscard]] static ICefBinaryValue New(const void* aData, size_t aDataSize);

    [[nodiscard]] bool IsValid() const { return true; }
    // Whether a list, dictionary or generic value holds it.
    [[nodiscard]] bool IsOwned() const { return FOwned; }
    [[nodiscard]] bool IsSame(const ICefBinaryValue& aThat) const { return aThat.get() == this; }
    [[nodiscard]] bool IsEqual(const ICefBinaryValue& aThat) const { return aThat && aThat->FData == FData; }
    [[nodiscard]] ICefBinaryValue Copy() const { return New(FData.constData(), GetSize()); }
    [[nodiscard]] size_t GetSize() const { return static_cast<size_t>(FData.size()); }
    // Copies at most aBufferSize bytes from aDataOffset on into aBuffer; the number copied.
    [[nodiscard]] size_t GetData(void* aBuffer, size_t aBufferSize, size_t aDataOffset) const;

    [[nodiscard]] const QByteArray& Bytes() const { return FData; }
    void SetOwned() { FOwned = true; }

private:
    QByteArray FData;
    bool FOwned {false};
};

} // namespace plat
