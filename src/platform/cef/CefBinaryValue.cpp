/*
 * Copies raw memory into a byte block and ranges of it back out; a null or empty source gives an
 * empty block, not a null pointer.
 */
#include "platform/cef/CefBinaryValue.h"

#include <algorithm>
#include <cstring>

namespace plat {

ICefBinaryValue TCefBinaryValue::New(const void* aData, size_t aDataSize) {
    auto value = std::make_shared<TCefBinaryValue>();
    if (aData != nullptr && aDataSize > 0)
        value->FData = QByteArray(static_cast<const char*>(aData), static_cast<qsizetype>(aDataSize));
    return value;
}

size_t TCefBinaryValue::GetData(void* aBuffer, size_t aBufferSize, size_t aDataOffset) const {
    if (aBuffer == nullptr || aDataOffset >= GetSize())
        return 0;
    // Of 10 bytes, offset 8 and room for 5 copy 2.
    const size_t count = std::min(aBufferSize, GetSize() - aDataOffset);
    std::memcpy(aBuffer, FData.constData() + aDataOffset, count);
    return count;
}

} // namespace plat
