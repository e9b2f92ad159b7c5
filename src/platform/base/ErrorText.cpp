#include "platform/base/ErrorText.h"

#include <cstring>

#include <QString>

namespace plat {

QString SysErrorMessage(int aErrorCode) {
    char buffer[256] = {};
    // The GNU strerror_r answers a pointer that may or may not be the buffer.
    const char* text = strerror_r(aErrorCode, buffer, sizeof(buffer));
    return QString::fromLocal8Bit(text) + QStringLiteral(" (0x") +
           QStringLiteral("%1").arg(static_cast<uint32_t>(aErrorCode), 8, 16, QLatin1Char('0')).toUpper() +
           QStringLiteral(")");
}

} // namespace plat
